/*
 * Builds a window's controls, queries and data links in code. The helpers share one pattern:
 * create the component under the caller's owner, attach it to its parent, page control or dataset,
 * set what the caller gave and hand back a plain pointer that the owner will free. Data runs from
 * a query through a data source into a grid, so they are made in that order, and Gravacao adds the
 * statements that write the query's rows back. NovaConsulta differs in that a unique_ptr holds its
 * result.
 */
#include "framework/Componentes.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace framework {

TPanel* Painel(TComponent* owner, TWinControl* parent, const char* name) {
    auto* panel = CreateComponent<TPanel>(owner, name);
    panel->SetParent(parent);
    return panel;
}

TGroupBox* Grupo(TComponent* owner, TWinControl* parent, const char* name, const char* caption) {
    auto* group = CreateComponent<TGroupBox>(owner, name);
    group->SetParent(parent);
    group->SetCaption(caption);
    return group;
}

TLabel* Rotulo(TComponent* owner, TWinControl* parent, const char* name, const char* caption) {
    auto* label = CreateComponent<TLabel>(owner, name);
    label->SetParent(parent);
    label->SetCaption(caption);
    return label;
}

TSpeedButton* Botao(TComponent* owner, TWinControl* parent, const char* name, const char* caption, const char* hint) {
    auto* button = CreateComponent<TSpeedButton>(owner, name);
    button->SetParent(parent);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    return button;
}

TPageControl* Paginas(TComponent* owner, TWinControl* parent, const char* name) {
    auto* pages = CreateComponent<TPageControl>(owner, name);
    pages->SetParent(parent);
    return pages;
}

TTabSheet* Aba(TComponent* owner, TPageControl* pages, const char* name, const char* caption) {
    auto* sheet = CreateComponent<TTabSheet>(owner, name);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    return sheet;
}

TQuery* Consulta(TComponent* owner, const std::string& name, const std::string& sql) {
    auto* query = CreateComponent<TQuery>(owner, name);
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

std::unique_ptr<TQuery> NovaConsulta(TComponent* owner, const std::string& sql) {
    auto query = std::make_unique<TQuery>(owner);
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

TDataSource* Fonte(TComponent* owner, const char* name, TDataSet* dataSet) {
    auto* source = CreateComponent<TDataSource>(owner, name);
    source->SetDataSet(dataSet);
    return source;
}

TUpdateSQL* Gravacao(TComponent* owner, TQuery* query, const char* name, const char* insert, const char* modify,
                     const char* remove) {
    auto* update = CreateComponent<TUpdateSQL>(owner, name);
    update->InsertSQL().SetText(insert);
    update->ModifySQL().SetText(modify);
    update->DeleteSQL().SetText(remove);
    // Cached mode keeps edits in the dataset until they are applied, and the update object then
    // supplies the statement for an inserted, changed or deleted row. The two settings belong
    // together.
    query->SetCachedUpdates(true);
    query->SetUpdateObject(update);
    return update;
}

void F3Pesquisa(TWinControl* edit, TSpeedButton* botao) {
    // This replaces any key handler the edit already had. The lambda keeps only the button's
    // pointer, so the button must live as long as the edit can receive keys.
    edit->OnKeyDown = [botao](TComponent*, Word& key, TShiftState) {
        if (key != VK_F3) return;
        // The key is cleared even when the button is disabled, so F3 goes no further in either
        // case.
        key = 0;
        if (botao->Enabled()) botao->Click();
    };
}

TDBGrid* Grade(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source,
               std::initializer_list<ColunaGrade> colunas) {
    auto* grid = CreateComponent<TDBGrid>(owner, name);
    grid->SetParent(parent);
    grid->SetAlign(alClient);
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    // Adds row selection to the options the grid already has; dgRowSelect alone would drop the
    // others.
    grid->SetOptions(grid->Options() | dgRowSelect);
    for (const ColunaGrade& c : colunas) {
        TColumn* coluna = grid->Columns().Add();
        coluna->FieldName = c.campo;
        coluna->Title.Caption = c.titulo;
    }
    return grid;
}

} // namespace framework

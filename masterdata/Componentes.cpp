#include "masterdata/Componentes.h"

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace masterdata {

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

TQuery* Consulta(TComponent* owner, const char* name, const std::string& sql) {
    auto* query = CreateComponent<TQuery>(owner, name);
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

TDataSource* Fonte(TComponent* owner, const char* name, TDataSet* dataSet) {
    auto* source = CreateComponent<TDataSource>(owner, name);
    source->SetDataSet(dataSet);
    return source;
}

TDBLookupComboBox* Lista(TComponent* owner, TWinControl* parent, const char* name, TDataSource* lista,
                         const char* chave, const char* mostrado) {
    auto* combo = CreateComponent<TDBLookupComboBox>(owner, name);
    combo->SetParent(parent);
    combo->SetTabStop(true);
    combo->SetListSource(lista);
    combo->KeyField = chave;
    combo->ListField = mostrado;
    return combo;
}

TDBGrid* GradeLista(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source,
                    std::initializer_list<ColunaGrade> colunas) {
    auto* grid = CreateComponent<TDBGrid>(owner, name);
    grid->SetParent(parent);
    grid->SetAlign(alClient);
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    grid->SetOptions(grid->Options() | dgRowSelect);
    for (const ColunaGrade& c : colunas) {
        TColumn* coluna = grid->Columns().Add();
        coluna->FieldName = c.campo;
        coluna->Title.Caption = c.titulo;
    }
    return grid;
}

Variant Pesquisa(const std::string& sql, int campo, int operador, pgStyle estilo) {
    return F_PesquisaGlobal5->Open(sql, 1, campo, operador, estilo, "");
}

bool EmEdicao(const TDataSet* dataSet) {
    return dataSet && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert);
}

} // namespace masterdata

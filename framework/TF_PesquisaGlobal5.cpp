/*
 * Shows the rows of a caller's statement in a modal dialog, lets the user search and sort them,
 * and returns one field of the chosen row. Open prepares the query and the panel, then waits; the
 * handlers act on the component set in pesquisa_, which the framework helpers share. A search that
 * leaves a single row accepts the dialog by itself, so code that runs after a search click must
 * expect the dialog to be closing. ROWID columns are kept from view in both the grid and the list
 * of search fields.
 */
#include "framework/TF_PesquisaGlobal5.h"

#include "framework/AoSair.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

void TF_PesquisaGlobal5::CreateComponents() {
    pesquisa_ = framework::CriaComponentesPesquisa(
        this, {"B_Localiza", "&Localizar", "&Localizar",
               {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}});
    const auto& c = pesquisa_;
    ToolBar1 = c.ToolBar1;
    B_OK = c.B_OK;
    B_Cancela = c.B_Cancela;
    B_Localiza = c.B_Busca;
    B_Tabela = c.B_Tabela;
    Panel1 = c.Panel1;
    ComboBox1 = c.ComboBox1;
    ComboBox2 = c.ComboBox2;
    Word_Search = c.Word_Search;
    RadioMaiuscula = c.RadioMaiuscula;
    RadioMinuscula = c.RadioMinuscula;
    RadioIdentico = c.RadioIdentico;
    DBGrid1 = c.DBGrid1;
    DataSource1 = c.DataSource1;
    Query = c.Query;
    PopupMenu1 = c.PopupMenu1;
    Pesquisar1 = c.Pesquisar1;
    N1 = c.N1;
    OK1 = c.OK1;
    Cancela1 = c.Cancela1;
    PopupMenu2 = c.PopupMenu2;
    Localizar1 = c.Localizar1;

    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](TComponent* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](TComponent* s) { OK1Click(s); };
    Cancela1->OnClick = [this](TComponent* s) { Cancela1Click(s); };
    Localizar1->OnClick = [this](TComponent* s) { Localizar1Click(s); };
    Word_Search->OnChange = [this](TComponent* s) { Word_SearchChange(s); };
    DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* column) { DBGrid1TitleClick(column); };
    // Bound before Open runs its first statement, because EnsureCreated comes ahead of
    // AbreConsulta there.
    Query->AfterOpen = [this](TDataSet*) { QueryAfterOpen(); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField,
                                 const framework::ValoresPesquisa& Valores) {
    EnsureCreated();
    framework::AbreConsulta(*Query, SQL, OrderField, Valores);

    // Covers each way out after the query has opened; the return value is built before the guard
    // closes it.
    const framework::AoSair fechaConsulta([this] { Query->Close(); });

    const bool palavra = Style == pgWordSearch;
    framework::AplicaEstilo(*this, pesquisa_, palavra);
    if (palavra) {
        framework::PreparaPainel(pesquisa_, DefaultField, DefaultOperator);
        // The panel is prepared before ROWID is removed, so DefaultField still counts that column.
        // With ROWID, NOME and CIDADE and a DefaultField of 2, NOME stands at index 1 and moves to
        // 0 after the deletion; the choice is therefore found again by its text. The loop must
        // stop there, as the positions have shifted.
        for (int i = 0; i < ComboBox1->Items.Count(); ++i) {
            if (!SameText(ComboBox1->Items[i], "ROWID")) continue;
            const std::string escolhido = ComboBox1->Text();
            ComboBox1->Items.Delete(i);
            ComboBox1->SetItemIndex(ComboBox1->Items.IndexOf(escolhido));
            break;
        }
    }
    if (ShowModal() != mrOk) return Variant();
    return framework::CampoResultado(*Query, ResultField);
}

void TF_PesquisaGlobal5::FormShow(TComponent*) {
    // A Tag of 1 stands for the display with the search box; any other value sends the focus to
    // the grid.
    if (Tag() == 1) {
        if (Word_Search->CanFocus()) Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

// Runs after each opening, so the column is hidden again when a search or a sort reopens the
// query. The field itself stays in the query, so ResultField still counts it and may return it.
void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (TField* field : Query->FieldList())
        if (SameText(field->FieldName(), "ROWID")) field->SetVisible(false);
}

void TF_PesquisaGlobal5::B_OKClick(TComponent*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal5::DBGrid1DblClick(TComponent*) { B_OK->Click(); }

void TF_PesquisaGlobal5::OK1Click(TComponent*) { B_OK->Click(); }

void TF_PesquisaGlobal5::Cancela1Click(TComponent*) { B_Cancela->Click(); }

void TF_PesquisaGlobal5::Pesquisar1Click(TComponent*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::Localizar1Click(TComponent*) {
    B_Localiza->Click();
    // The click may already have accepted the dialog on a single row; moving the focus in a window
    // that is closing is avoided.
    if (!Visible() || ModalResult() != mrNone) return;
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// An empty search text disables the button; blanks count as text. The handler runs on changes
// only, so the state holds until the text is next edited.
void TF_PesquisaGlobal5::Word_SearchChange(TComponent*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

// The row count is looked at only when Pesquisa reports success. With no row or with several, the
// dialog stays open for another search or a choice in the grid.
void TF_PesquisaGlobal5::B_LocalizaClick(TComponent*) {
    // One row is the answer: no further click needed.
    if (framework::Pesquisa(pesquisa_) && Query->RecordCount() == 1) SetModalResult(mrOk);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* Column) {
    // The name is copied first, so the sort does not depend on the column object staying alive.
    const std::string campo = Column->FieldName;
    framework::OrdenaQuery(*Query, campo, framework::MarcaWhere::Nunca);
}

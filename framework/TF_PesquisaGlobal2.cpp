/*
 * Shows the rows of a caller's statement in a modal dialog and returns one field of the row
 * chosen. The components come from a shared builder, and the framework helpers that search, style
 * and prepare the panel work on the same set, kept in pesquisa_. Open opens the query, adapts the
 * dialog to the requested style and reads the result while the query is still open. Menu items,
 * double click and Enter in the grid all end in a button click.
 */
#include "framework/TF_PesquisaGlobal2.h"

#include "framework/AoSair.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

void TF_PesquisaGlobal2::CreateComponents() {
    // The order of the operators matters to callers, since DefaultOperator picks by position: 2
    // means "Iniciado" here but "Finalizado" in TF_PesquisaGlobal5.
    pesquisa_ = framework::CriaComponentesPesquisa(
        this, {"B_Pesquisa", "&Pesquisar", "&Pesquisar",
               {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}});
    // The members are second pointers to the components in pesquisa_. Replacing one of them alone
    // would leave the framework helpers working on the old component.
    const auto& c = pesquisa_;
    ToolBar1 = c.ToolBar1;
    B_OK = c.B_OK;
    B_Cancela = c.B_Cancela;
    B_Pesquisa = c.B_Busca;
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
    // Without a change handler on the search text, the button stays usable.
    B_Pesquisa->SetEnabled(true);

    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](TComponent* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](TComponent* s) { OK1Click(s); };
    Cancela1->OnClick = [this](TComponent* s) { Cancela1Click(s); };
    Localizar1->OnClick = [this](TComponent* s) { Localizar1Click(s); };
    DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* column) { DBGrid1TitleClick(column); };
    DBGrid1->OnKeyDown = [this](TComponent* s, Word& key, TShiftState shift) { DBGrid1KeyDown(s, key, shift); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    EnsureCreated();
    framework::AbreConsulta(*Query, SQL, "");

    // Set up once the query is open, so cancelling, accepting or an exception from the dialog
    // closes it again. The result is read before that happens.
    const framework::AoSair fechaConsulta([this] { Query->Close(); });

    const bool palavra = Style == pgWordSearch;
    framework::AplicaEstilo(*this, pesquisa_, palavra);
    if (palavra) framework::PreparaPainel(pesquisa_, DefaultField, DefaultOperator);
    if (ShowModal() != mrOk) return Variant();
    return framework::CampoResultado(*Query, ResultField);
}

// With the panel hidden the search box cannot take the focus, so the grid gets it. Selecting the
// whole text lets the user's typing replace what was there.
void TF_PesquisaGlobal2::FormShow(TComponent*) {
    if (Word_Search->CanFocus()) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal2::B_OKClick(TComponent*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal2::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal2::DBGrid1DblClick(TComponent*) { B_OK->Click(); }

void TF_PesquisaGlobal2::OK1Click(TComponent*) { B_OK->Click(); }

void TF_PesquisaGlobal2::Cancela1Click(TComponent*) { B_Cancela->Click(); }

void TF_PesquisaGlobal2::Pesquisar1Click(TComponent*) { B_Pesquisa->Click(); }

// Moves the user on to the rows found. The search here does not close the dialog, so the grid can
// take the focus without further checks.
void TF_PesquisaGlobal2::Localizar1Click(TComponent*) {
    B_Pesquisa->Click();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key != VK_RETURN) return;
    // Zeroing the key marks Enter as used, so the grid does not act on it as well.
    Key = 0;
    B_OK->Click();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TComponent*) { framework::Pesquisa(pesquisa_); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* Column) {
    // A copy of the name stays valid whatever the sort does to the grid's columns.
    const std::string campo = Column->FieldName;
    framework::OrdenaQuery(*Query, campo, framework::MarcaWhere::Nunca);
}

/*
 * Runs a modal search dialog over a statement supplied by the caller and turns the confirmed row
 * or rows into a list of texts. Open drives it: AbreBase wraps and opens the statement, CampoAtivo
 * and LigaColunas fit the filter panel and the grid to its fields, and ShowModal hands control to
 * the event handlers. B_LocalizaClick rebuilds the same query with the search condition, and
 * Resultado reads it after an mrOk. These steps share Query, campoAtivo_ and parametrosPesquisa,
 * so the statement must be open before the columns are bound, and Open resets the parameters after
 * the result is read.
 */
#include "framework/TF_PesquisaGlobal5Report.h"

#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
#include "framework/ValorFiltro.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

using namespace platform;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
// Background of the current row, drawn under a white font in cxGrid1DBTableView1CustomDrawCell.
constexpr TColor kCorSelecionada = 6956042;
// Last of the eleven slots of colunas_, kept for the active flag. Slot 0 is for SEL, which leaves
// slots 1 to 9 for the other fields. Moving it also touches the array size and the loop in
// CreateComponents.
constexpr int kColunaAtivo = 10;
// The grid's width in pixels, as the dialog is laid out.
constexpr int kLarguraGrade = 584;
} // namespace

// The shared search controls come first, because the members below are aliases of what pesquisa_
// holds. The operators must keep their order, since Open picks the default by position:
// DefaultOperator 3 becomes index 2, "Contendo".
void TF_PesquisaGlobal5Report::CreateComponents() {
    SetCaption("Pesquisa ");
    pesquisa_ = framework::CriaComponentesPesquisa(
        this, {"B_Localiza", "&Localizar", "&Localizar",
               {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}});
    B_OK = pesquisa_.B_OK;
    B_Cancela = pesquisa_.B_Cancela;
    B_Localiza = pesquisa_.B_Busca;
    Panel1 = pesquisa_.Panel1;
    ComboBox1 = pesquisa_.ComboBox1;
    ComboBox2 = pesquisa_.ComboBox2;
    Word_Search = pesquisa_.Word_Search;
    Query = pesquisa_.Query;
    // The rows show in the grid pack's grid; the selection flag is edited in memory only.
    pesquisa_.DBGrid1->SetVisible(false);
    Query->SetCachedUpdates(true);
    // Works with the cached updates: changes to SEL wait in the cache, and no statement for
    // writing them back is set here.
    updSelecao_ = CreateComponent<TUpdateSQL>(this, "updSelecao");
    Query->SetUpdateObject(updSelecao_);

    cxGrid1 = CreateComponent<TcxGrid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(alClient);
    cxGrid1->SetWidth(kLarguraGrade);
    cxGrid1DBTableView1 = CreateComponent<TcxGridDBTableView>(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.DataSource = pesquisa_.DataSource1;
    for (int i = 0; i < 11; ++i) {
        const std::string nome = i == 0 ? "grdColunSelecionado" : i == kColunaAtivo ? "grdAtivo" : "cxGrid1DBTableView1Column" + std::to_string(i);
        colunas_[i] = CreateComponent<TcxGridDBColumn>(this, nome);
        cxGrid1DBTableView1->AddColumn(colunas_[i]);
    }
    grdColunSelecionado = colunas_[0];
    grdAtivo = colunas_[kColunaAtivo];
    cxGrid1->SetActiveView(cxGrid1DBTableView1);

    pnlMultiplasSelecao = CreateComponent<TPanel>(this, "pnlMultiplasSelecao");
    pnlMultiplasSelecao->SetParent(this);
    b_SelecionarTodos = framework::CriaBotao(this, pnlMultiplasSelecao, "b_SelecionarTodos", "", "Selecionar Todos");
    b_DesmarcarTodos = framework::CriaBotao(this, pnlMultiplasSelecao, "b_DesmarcarTodos", "", "Desmarcar Todos");
    b_InverterSelecao = framework::CriaBotao(this, pnlMultiplasSelecao, "b_InverterSelecao", "", "Inverter Seleção");
    pnlAtivo = CreateComponent<TPanel>(this, "pnlAtivo");
    pnlAtivo->SetParent(this);
    chkAtivos = CreateComponent<TCheckBox>(this, "chkAtivos");
    chkAtivos->SetParent(pnlAtivo);
    chkAtivos->SetCaption("Ativos");
    chkAtivos->SetChecked(true);
    chkInativos = CreateComponent<TCheckBox>(this, "chkInativos");
    chkInativos->SetParent(pnlAtivo);
    chkInativos->SetCaption("Inativos");

    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    // The menu items press the buttons instead of calling the handlers, so a shortcut and a click
    // take the same path.
    pesquisa_.Pesquisar1->OnClick = [this](TComponent*) { B_Localiza->Click(); };
    pesquisa_.OK1->OnClick = [this](TComponent*) { B_OK->Click(); };
    pesquisa_.Cancela1->OnClick = [this](TComponent*) { B_Cancela->Click(); };
    pesquisa_.Localizar1->OnClick = [this](TComponent*) { B_Localiza->Click(); };
    // Typing enables the search button and clearing the text disables it. FormShow calls the
    // handler directly, so the opening search runs with an empty text too.
    Word_Search->OnChange = [this](TComponent*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); };
    chkAtivos->OnClick = [this](TComponent* s) { chkAtivosClick(s); };
    chkInativos->OnClick = [this](TComponent* s) { chkInativosClick(s); };
    b_SelecionarTodos->OnClick = [this](TComponent* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](TComponent* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](TComponent* s) { b_InverterSelecaoClick(s); };
    cxGrid1DBTableView1->OnCellDblClick = [this](TcxCustomGridView* v) { cxGrid1DBTableView1DblClick(v); };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](TcxCustomGridView* v, int r, TcxGridColumn* c, TcxCellColors& k) {
        cxGrid1DBTableView1CustomDrawCell(v, r, c, k);
    };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_PesquisaGlobal5Report::FormCreate(TComponent*) { ResetaParametros(); }

// Starts again from the caller's statement, so conditions from an earlier search do not pile up.
// Wrapping it as T lets a search name its output columns whatever joins or aliases it has inside:
// "SELECT ID, NOME FROM X" becomes "SELECT T.* FROM (SELECT ID, NOME FROM X) T". The two marker
// lines show where conditions and ordering belong.
void TF_PesquisaGlobal5Report::AbreBase() {
    Query->Close();
    Query->SQL().Clear();
    Query->SQL().Add("SELECT T.*  FROM (" + parametrosPesquisa.Sql + ") T ");
    Query->SQL().Add(framework::MarcadorWhere);
    Query->SQL().Add(framework::MarcadorOrderBy);
    Query->Open();
}

// Needs an open Query and a campoAtivo_ already set. Every column is unbound and hidden first,
// because the form can be opened again with a statement that has fewer fields.
void TF_PesquisaGlobal5Report::LigaColunas() {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    for (auto* coluna : colunas_) {
        coluna->DataBinding.FieldName.clear();
        coluna->Visible = false;
    }
    // With multiple selection field 0 is SEL and lands in slot 0. Otherwise the fields move one
    // slot to the right and slot 0 stays hidden: fields 0, 1 and 2 go to columns 1, 2 and 3.
    // Fields that would reach slot 10 are not shown.
    const int deslocamento = multipla ? 0 : 1;
    for (int i = 0; i < Query->FieldCount() && i + deslocamento < kColunaAtivo; ++i) {
        TcxGridColumn* coluna = colunas_[i + deslocamento];
        coluna->DataBinding.FieldName = Query->Fields(i)->FieldName();
        coluna->Caption = Query->Fields(i)->DisplayLabel();
        coluna->Visible = true;
    }
    if (multipla) grdColunSelecionado->Caption.clear();
    if (!campoAtivo_.empty()) {
        grdAtivo->DataBinding.FieldName = campoAtivo_;
        grdAtivo->Caption = campoAtivo_;
        grdAtivo->Visible = true;
    }
    // Many columns keep their own widths, fitted to what they show; a few
    // share the grid's width.
    const bool muitasColunas = Query->FieldCount() > 3;
    // SEL counts as a field here: SEL and three others make four, so the columns get fitted
    // widths.
    cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = !muitasColunas;
    if (muitasColunas) cxGrid1DBTableView1->ApplyBestFit();
}

// A platform Exception on the way, such as a statement that fails to open, gives the same nullptr
// as a cancel. The parameters return to their defaults on either outcome, so the caller fills them
// again before the next call.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
    EnsureCreated();
    std::unique_ptr<TStringList> resultado;
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multipla);
        AbreBase();
        // Comes after AbreBase because the flag is looked up among the fields of the open result,
        // and before LigaColunas, which binds the name found.
        campoAtivo_ = CampoAtivo();
        pnlAtivo->SetVisible(!campoAtivo_.empty());
        Panel1->SetVisible(true);
        B_Localiza->SetVisible(true);
        ComboBox1->Items.Clear();
        Query->GetFieldNames(ComboBox1->Items);
        LigaColunas();
        // The flag and SEL are not offered as search fields. The inner loop runs backwards so that
        // a deletion does not shift entries still to be checked.
        for (const std::string& fora : {campoAtivo_, std::string(multipla ? "SEL" : "")}) {
            if (fora.empty()) continue;
            for (int i = ComboBox1->Items.Count() - 1; i >= 0; --i)
                if (SameText(ComboBox1->Items[i], fora)) ComboBox1->Items.Delete(i);
        }
        // The default counts from 1 in the list as it stands after the removals: with SEL, ID and
        // NOME, DefaultField 2 is index 1, NOME.
        ComboBox1->SetItemIndex(static_cast<int>(parametrosPesquisa.DefaultField.AsInteger()) - 1);
        ComboBox2->SetItemIndex(static_cast<int>(parametrosPesquisa.DefaultOperator.AsInteger()) - 1);
        if (ShowModal() == mrOk) resultado = Resultado();
        if (resultado) ResetaParametros();
    } catch (const Exception&) {
        resultado.reset();
    }
    if (!resultado) ResetaParametros();
    Query->Close();
    return resultado;
}

std::string TF_PesquisaGlobal5Report::CampoAtivo() const {
    const std::string& pedido = parametrosPesquisa.nomeCampoAtivo;
    if (pedido.empty()) {
        // Only a result that has the column takes "ATIVO" as its flag: a
        // statement that merely mentions the word (INATIVO) has none.
        const TField* ativo = Query->FindField("ATIVO");
        return ativo ? ativo->FieldName() : std::string();
    }
    // Callers name the column in upper case, as Oracle folded it, while the
    // server here answers in lower case: the search quotes the name that the
    // statement's own field carries, and a name the statement lacks fails
    // here instead of reaching the search's SQL.
    return Query->FieldByName(pedido)->FieldName();
}

// ResultField counts from 1 and leaves SEL out. For ResultField 1, a single selection reads field
// 0, while a multiple selection reads field 1, the one after SEL.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Resultado() {
    auto lista = std::make_unique<TStringList>();
    const int campo = static_cast<int>(parametrosPesquisa.ResultField.AsInteger());
    // A row still being edited is posted first, so that its SEL value is stored before the rows
    // are read.
    if (Query->State() != TDataSetState::dsBrowse) Query->Post();
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        lista->Add(Query->Fields(campo - 1)->AsString());
        return lista;
    }
    // A lone row is returned whatever its SEL says, because B_LocalizaClick confirms a single
    // match before the user can mark it.
    if (Query->RecordCount() == 1) {
        Query->First();
        lista->Add(Query->Fields(campo)->AsString());
        return lista;
    }
    // With no row marked the list comes back empty, not null, so the caller can tell this from a
    // cancel.
    for (Query->First(); !Query->Eof(); Query->Next())
        if (Query->FieldByName("SEL")->AsInteger() == 1) lista->Add(Query->Fields(campo)->AsString());
    return lista;
}

// abrindo_ mutes the check box handlers while the boxes are set, so that one search runs at the
// end instead of one for each change. That search may find a single row and confirm the dialog at
// once.
void TF_PesquisaGlobal5Report::FormShow(TComponent*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    abrindo_ = true;
    chkAtivos->SetChecked(true);
    chkInativos->SetChecked(false);
    abrindo_ = false;
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::B_OKClick(TComponent*) { SetModalResult(mrOk); }
void TF_PesquisaGlobal5Report::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }

// Rebuilds the query from the base statement, adds the search and then the active filter. With the
// filter panel showing, at least one box must be ticked, or the current rows stay as they are.
void TF_PesquisaGlobal5Report::B_LocalizaClick(TComponent*) {
    const bool ativos = chkAtivos->Checked(), inativos = chkInativos->Checked();
    if (pnlAtivo->Visible() && !ativos && !inativos) {
        MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK}, 0);
        return;
    }
    framework::CursorAmpulheta ampulheta;
    AbreBase();
    if (!framework::AplicaPesquisa(*Query, ComboBox1->Text(), ComboBox2->Text(),
                                   framework::ModoEscolhido(pesquisa_), Word_Search->Text()))
        return;
    // Both boxes ticked means no condition. Only "Inativos" ticked compares the flag with 0. The
    // added line begins with AND, so it must follow a condition already in place, which is why it
    // goes in after AplicaPesquisa.
    if (pnlAtivo->Visible() && ativos != inativos) {
        const int where = framework::UltimaLinhaCom(Query->SQL(), framework::MarcadorWhere);
        Query->SQL().Insert(where + 2, " AND " + framework::NomeEntreAspas(campoAtivo_) + (ativos ? " = 1 " : " = 0 "));
    }
    // The inserted line takes effect only once the query is opened again.
    Query->Close();
    Query->Open();
    if (Query->RecordCount() == 1) SetModalResult(mrOk);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(TComponent* Sender) {
    if (!abrindo_) B_LocalizaClick(Sender);
}
void TF_PesquisaGlobal5Report::chkInativosClick(TComponent* Sender) {
    if (!abrindo_) B_LocalizaClick(Sender);
}

// Marks the row under the cursor before confirming, so it is returned along with rows marked
// earlier. An empty result is not edited.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TcxCustomGridView*) {
    if (parametrosPesquisa.utilizaMultiplasSelecao && !Query->IsEmpty()) {
        Query->Edit();
        Query->FieldByName("SEL")->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

// Walks the whole result, editing and posting row by row. The row number is saved first because
// the walk ends past the last row.
void TF_PesquisaGlobal5Report::MarcaTodos(int (*novo)(int atual)) {
    if (!Query->Active() || Query->IsEmpty()) return;
    const int atual = Query->RecNo();
    for (Query->First(); !Query->Eof(); Query->Next()) {
        Query->Edit();
        TField* sel = Query->FieldByName("SEL");
        sel->SetAsInteger(novo(static_cast<int>(sel->AsInteger())));
        Query->Post();
    }
    Query->SetRecNo(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TComponent*) { MarcaTodos([](int) { return 1; }); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TComponent*) { MarcaTodos([](int) { return 0; }); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TComponent*) {
    MarcaTodos([](int atual) { return atual == 1 ? 0 : 1; });
}

// Colours depend on the row and not on the column, so the whole row looks alike. The current row
// returns early and stays white on the selection colour even when inactive.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TcxCustomGridView*, int RecNo, TcxGridColumn*,
                                                                 TcxCellColors& Colors) {
    if (RecNo == Query->RecNo()) {
        Colors.font = clWhite;
        Colors.background = kCorSelecionada;
        return;
    }
    Colors.font = clBlack;
    if (pnlAtivo->Visible() && !campoAtivo_.empty() && Query->Active()) {
        const TField* flag = Query->FindField(campoAtivo_);
        // The flag is compared as displayed text: anything but "1", an empty value included, turns
        // the row red.
        if (flag && Query->DisplayTextAt(RecNo, flag) != "1") Colors.font = clRed;
    }
}

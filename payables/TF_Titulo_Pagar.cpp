/*
 * Runs the list of payable titles and the rules for saving and deleting them. A search restores
 * the query's saved SQL, fills its parameters from the window and opens it; the before-open
 * handler then switches on the SQL blocks that fit those parameters. New, change and delete pass
 * the same query to a shared detail window, and the query's events do the rest: defaults after
 * insert, a refresh after edit, checks before post, cost lines after post. The detail window is
 * created in FormCreate and has to exist before the action buttons are used.
 */
#include "payables/TF_Titulo_Pagar.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TituloPagarSQL.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"

#include <algorithm>
#include <memory>

using namespace platform;
using framework::Consulta;
using framework::NovaConsulta;

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

// Owner and parent are separate: most controls here have the form as both, but a toolbar button is
// owned by the form and shown in the toolbar. The caption is tested by its first character, so an
// empty string leaves it unset and a null pointer is not allowed.
template <typename T>
T* Controle(TComponent* owner, TWinControl* parent, const char* name, const char* caption = "") {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    if (*caption) control->SetCaption(caption);
    return control;
}

// The match is exact, including case. AplicaPesquisa uses it to hold a chosen operator against the
// list allowed for the field.
bool Contem(const std::vector<std::string>& lista, const std::string& valor) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// The state filters travel to the query as these letters, and Q_TituloPagarBeforeOpen joins three
// of them into one key such as "SNN".
std::string SimNao(bool valor) { return valor ? "S" : "N"; }

// A refusal of the save: its message, then a silent abort.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo) {
    MessageDlg(mensagem, tipo, {mbOK}, 0);
    Abort();
}

// The title's rebate: the sum of its rebate occurrences' amounts, read as the
// occurrence dialog reads a typed one. A complement stored before that check
// could hold anything; the save then names the occurrence to correct.
Decimal SomaAbatimentos(TQuery& ocorrencias) {
    Decimal soma;
    for (ocorrencias.First(); !ocorrencias.Eof(); ocorrencias.Next()) {
        const std::string complemento = ocorrencias.FieldByName("COMPLEMENTO")->AsString();
        const std::optional<Decimal> valor = ValorComplemento(complemento);
        // Recusa does not return, so the value below is read only when the complement could be
        // converted.
        if (!valor)
            Recusa("Atenção! O Complemento \"" + complemento + "\" da Ocorrência " +
                       ocorrencias.FieldByName("ID_HISTORICO_OCORRENCIA")->AsString() + " (" +
                       ocorrencias.FieldByName("DESCRICAO")->AsString() +
                       ") não é um valor numérico. Por favor, exclua esta ocorrência e inclua-a com o valor correto!",
                   mtError);
        soma += *valor;
    }
    return soma;
}

// The display formats of the row's amounts.
void FormataValores(TDataSet& dataSet) {
    // FindField gives null for a field the dataset lacks, and that name is then skipped, so one
    // list can serve datasets with different columns. The format groups thousands and shows two
    // places.
    for (const char* campo : {"VALOR", "VALOR_TITULO", "Valor_Pago", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                              "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                              "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR",
                              "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        if (TField* field = dataSet.FindField(campo)) field->SetDisplayFormat(",0.00");
    // These fields get four places; under the format above 5.4321 would show as 5.43.
    for (const char* campo : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField* field = dataSet.FindField(campo)) field->SetDisplayFormat(",0.0000");
}

} // namespace

// Builds the window from the inside out: the base part first, because ToolBar1 and the standard
// buttons are used below without being created here, then the queries, the filters, the grid and
// the events. A data source has to exist before the control that is bound to it, and the update
// object needs its three statements before the cache is applied.
void TF_Titulo_Pagar::CreateComponents() {
    TF_EntryGrid2::CreateComponents();
    SetCaption("Título a Pagar");

    Q_TituloPagar = Consulta(this, "Q_TituloPagar", titulopagar::SQLTituloPagar());
    // Posted rows stay in the local cache until they are applied; the update object then supplies
    // the statement for each inserted, changed or deleted row.
    Q_TituloPagar->SetCachedUpdates(true);
    UPD_TituloPagar = CreateComponent<TUpdateSQL>(this, "UPD_TituloPagar");
    UPD_TituloPagar->InsertSQL().SetText(titulopagar::InsertTituloPagar());
    UPD_TituloPagar->ModifySQL().SetText(titulopagar::ModifyTituloPagar());
    UPD_TituloPagar->DeleteSQL().SetText(titulopagar::DeleteTituloPagar());
    Q_TituloPagar->SetUpdateObject(UPD_TituloPagar);
    Q_TituloPagar->BeforeOpen = [this](TDataSet* d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar->AfterEdit = [this](TDataSet* d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar->BeforePost = [this](TDataSet* d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar->AfterPost = [this](TDataSet* d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet* d) { Q_TituloPagarBeforeDelete(d); };
    DS_TituloPagar = CreateComponent<TDataSource>(this, "DS_TituloPagar");
    DS_TituloPagar->SetDataSet(Q_TituloPagar);

    // Offers the companies the user has permission for, plus a row with key 0 for all of them.
    // FormShow selects that row, and Q_TituloPagarBeforeOpen adds no company condition for it. The
    // code is shown with two digits, so company 3 appears as "(03)" before its name.
    Q_Empresa = Consulta(this, "Q_Empresa", R"(SELECT /*PRG #4043*/ CODIGO_EMPRESA, DESCRICAO FROM (
  SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL DESCRICAO
    FROM TALPO_FIS.EMPRESA E
   WHERE TALPO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
  UNION ALL
  SELECT 0, '<Todas>') X
 ORDER BY DESCRICAO)");
    DS_Empresa = CreateComponent<TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    // Opened in FormCreate for the session's company and reopened by AlteraTituloPagar for the
    // company of the title about to be changed.
    Q_BloqueiaAlteracaoTitulo = Consulta(this, "Q_BloqueiaAlteracaoTitulo",
        "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM TALPO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // The rebates one by one: the save adds them up as the occurrence dialog
    // reads a typed amount, and names the one it cannot read.
    Q_Ocorrencias = Consulta(this, "Q_Ocorrencias", R"(SELECT /*PRG #4043*/ H.ID_HISTORICO_OCORRENCIA, O.DESCRICAO, H.COMPLEMENTO
  FROM TALPO_FIN.HISTORICO_OCORRENCIA H
  JOIN TALPO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A'
   AND O.ATUALIZA_TITULO = 1
 ORDER BY H.ID_HISTORICO_OCORRENCIA)");
    // A count gives a row even for a company that is not permitted, so the check in the save can
    // read the first field without testing for an empty result.
    Q_ValidaEmpresa = Consulta(this, "Q_ValidaEmpresa",
        "SELECT /*PRG #4043*/ COUNT(*) FROM TALPO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    Combo_Empresa = Controle<TDBLookupComboBox>(this, this, "Combo_Empresa");
    Combo_Empresa->SetListSource(DS_Empresa);
    Combo_Empresa->KeyField = "CODIGO_EMPRESA";
    Combo_Empresa->ListField = "DESCRICAO";
    Combo_Empresa->OnCloseUp = [this](TComponent* s) { Combo_EmpresaCloseUp(s); };
    ComboBox1 = Controle<TComboBox>(this, this, "ComboBox1");
    ComboBox1->SetStyle(csDropDownList);
    // The position in this combo is the position in CamposPesquisa, and AplicaPesquisa also turns
    // it into the number of an SQL block. Sorting or filtering the items would make a search use
    // the wrong field.
    for (const auto& campo : titulopagar::CamposPesquisa()) ComboBox1->Items.Add(campo.item);
    ComboBox1->OnChange = [this](TComponent* s) { ComboBox1Change(s); };
    ComboBox2 = Controle<TComboBox>(this, this, "ComboBox2");
    ComboBox2->SetStyle(csDropDownList);
    // The text operators are the starting list; ComboBox1Change replaces them when a number or
    // date field is chosen.
    for (const auto& operador : titulopagar::OperadoresPesquisa()) ComboBox2->Items.Add(operador);
    Word_Search = Controle<TEdit>(this, this, "Word_Search");
    RadioMaiuscula = Controle<TRadioButton>(this, this, "RadioMaiuscula", "Maiúscula");
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = Controle<TRadioButton>(this, this, "RadioMinuscula", "Minúscula");
    RadioIdentico = Controle<TRadioButton>(this, this, "RadioIdentico", "Idêntico");
    CheckBox1 = Controle<TCheckBox>(this, this, "CheckBox1", "Abertos");
    // With only this box ticked the list starts on the filter key "SNN".
    CheckBox1->SetChecked(true);
    CheckBox2 = Controle<TCheckBox>(this, this, "CheckBox2", "Liquidados");
    CheckBox3 = Controle<TCheckBox>(this, this, "CheckBox3", "Vencidos");
    CheckBox4 = Controle<TCheckBox>(this, this, "CheckBox4", "PagFor");
    CheckBox2->OnClick = [this](TComponent* s) { CheckBox2Click(s); };
    CheckBox4->OnClick = [this](TComponent* s) { CheckBox4Click(s); };
    B_Pesquisa = framework::CriaBotao(this, this, "B_Pesquisa", "&Pesquisa");
    B_Pesquisa->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
    B_Recibo = framework::CriaBotao(this, ToolBar1, "B_Recibo", "&Recibo");
    // Stays hidden until FormShow has read the setting that allows receipts.
    B_Recibo->SetVisible(false);
    b_solicitacao = framework::CriaBotao(this, ToolBar1, "b_solicitacao", "&Solicitação");
    b_solicitacao->SetVisible(false);

    DBGrid1 = Controle<TDBGrid>(this, this, "DBGrid1");
    DBGrid1->SetDataSource(DS_TituloPagar);
    // Rows are changed in the detail window, which a double click opens, so the grid itself takes
    // no input.
    DBGrid1->SetReadOnly(true);
    CriaColunasTitulos();
    DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };
    DBGrid1->OnMouseUp = [this](TComponent* s) { DBGrid1MouseUp(s); };
    DBGrid1->OnDrawColumnCell = [this](TCustomDBGrid*, int recNo, TColumn* coluna, bool selecionada,
                                       TDBGridCellColors& cores) { DBGrid1DrawColumnCell(recNo, coluna, selecionada, cores); };
    Grid = DBGrid1;

    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](TComponent* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](TComponent* s) { B_ExcluiClick(s); };
    B_Print->OnClick = [this](TComponent* s) { B_PrintClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// ---- Creation and release --------------------------------------------------------

void TF_Titulo_Pagar::FormCreate(TComponent* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    // The detail window works on this form's query, not on a copy, so the row edited there is the
    // current row of the list and its post runs the handlers here.
    Application->CreateForm(this, &F_Titulo_Pagar_Detalhe);
    CriaRecibos();
    MainTable = Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
    // While this is "O", Q_TituloPagarBeforeDelete does not refuse a title because of its origin.
    // FormShow sets "T", and from then on the rule applies.
    v_origem = "O";
    vCapitalGiro = false;
    // Keeps the statement as it was built. Opening the query switches blocks and may replace
    // operators in its text, so AbreComEmpresa has to start each search from this copy.
    sql_titulo_pagar = Q_TituloPagar->SQL().Text();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA")->SetValue(u_talpo::EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo->Open();
}

// FreeAndNil also clears the global pointer, which the edit and post handlers test before they use
// the detail window. The base handler runs while that window still exists.
void TF_Titulo_Pagar::FormDestroy(TComponent* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    FreeAndNil(F_Titulo_Pagar_Detalhe);
    LiberaRecibos();
}

// Reloads the companies, sets the filters back to all companies and the first search field, then
// searches at once. The combos have to be set before the search, because it reads them.
void TF_Titulo_Pagar::FormShow(TComponent* Sender) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->SetKeyValue(Variant(0));
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    B_PesquisaClick(Sender);
    B_Recibo->SetVisible(u_talpo::ValorConfiguracao("Recibo_Titulo_Pagar").AsString() == "1");
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    // The base show reads the rights; the list is already open.
    TF_EntryGrid2::FormShow(Sender);
}

// ---- Opening the titles ------------------------------------------------------------

Variant TF_Titulo_Pagar::EmpresaEscolhida() const {
    // A key in the combo wins, even 0. With no key, the current row of the company query is taken,
    // and without rows the answer is 0, which the search reads as all companies.
    const Variant escolhida = Combo_Empresa->KeyValue();
    if (!escolhida.IsNull()) return escolhida;
    if (Q_Empresa->Active() && !Q_Empresa->IsEmpty()) return Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsVariant();
    return Variant(0);
}

// Shapes the statement each time the query opens. The optional blocks are first switched off, then
// switched on again by user, company, PagFor return, and either a single key or the state filters.
// The typed search comes last and works on the text the other steps leave. An exception here keeps
// the query from opening.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet*) {
    TQuery& q = *Q_TituloPagar;
    // Without this step, blocks switched on by an earlier open would still filter when the query
    // is reopened without its text being restored.
    u_talpo::AtivaTrechoSQL(q, titulopagar::TodosOsBlocos(), false);
    q.ParamByName("HOJE")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
    q.ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));

    auto visualiza = NovaConsulta(this, "SELECT /*PRG #4043*/ MAX(VISUALIZAR_TITULO_PAGAR) FROM TALPO_RH.FUNCIONARIO "
                                        "WHERE USERNAME = :USUARIO");
    visualiza->ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));
    visualiza->Open();
    // MAX returns one row even for a user with no employee record. Null and 0 both mean that the
    // user does not see every title, so the user block is switched on.
    const bool todos = !visualiza->Fields(0)->IsNull() && visualiza->Fields(0)->AsInteger() != 0;
    if (!todos) u_talpo::AtivaTrechoSQL(q, {"CRITERIO-U"}, true);
    u_talpo::AtivaTrechoSQL(q, {"CRITERIO-U2"}, true);
    // Company 0 stands for all of them, so the block stays off and the list spans the companies.
    if (q.ParamByName("EMPRESA")->AsFloat() != 0) u_talpo::AtivaTrechoSQL(q, {"CRITERIO-E"}, true);
    // A null parameter counts as not asked for, the same as 0.
    if (!q.ParamByName("RETORNO_PAGFOR")->IsNull() && q.ParamByName("RETORNO_PAGFOR")->AsInteger() == 1)
        u_talpo::AtivaTrechoSQL(q, {"CRITERIO-R"}, true);

    // A key other than 0 asks for one title, and the state filters are then ignored: a settled
    // title is found even if only open ones are ticked. The user and company blocks above still
    // apply. Searches from this window pass 0 and take the other branch.
    if (!q.ParamByName("CHAVE")->IsNull() && q.ParamByName("CHAVE")->AsFloat() != 0) {
        u_talpo::AtivaTrechoSQL(q, {"CRITERIO-01"}, true);
    } else {
        // The letters stand in the order open, settled, overdue. Ticking open and settled gives
        // "SSN" and block F; open and overdue give "SNS" and block A. With all three ticked, or
        // none, no case matches and no state block is switched on.
        const std::string estados = q.ParamByName("ABERTO")->AsString() + q.ParamByName("LIQUIDADO")->AsString() +
                                    q.ParamByName("VENCIDO")->AsString();
        std::vector<std::string> blocos;
        if (estados == "SNN") blocos = {"CRITERIO-A", "CRITERIO-B"};
        else if (estados == "SSN") blocos = {"CRITERIO-F"};
        else if (estados == "SNS") blocos = {"CRITERIO-A"};
        else if (estados == "NSN") blocos = {"CRITERIO-D"};
        else if (estados == "NSS") blocos = {"CRITERIO-C"};
        else if (estados == "NNS") blocos = {"CRITERIO-A", "CRITERIO-C"};
        if (!blocos.empty()) u_talpo::AtivaTrechoSQL(q, blocos, true);
    }
    // Blanks alone count as no search.
    if (!Trim(Word_Search->Text()).empty()) AplicaPesquisa();
}

// The text search: the operator and the field come from the window's own
// lists and are checked against them before they reach the SQL text; the
// typed value is always a bound parameter.
void TF_Titulo_Pagar::AplicaPesquisa() {
    const auto& campos = titulopagar::CamposPesquisa();
    const int indice = ComboBox1->ItemIndex();
    // An index of -1, when nothing is selected, is caught here before it can be used to read the
    // list.
    if (indice < 0 || indice >= static_cast<int>(campos.size())) throw Exception("Campo de pesquisa inválido!");
    const auto& campo = campos[static_cast<size_t>(indice)];
    const std::string operador = ComboBox2->ItemIndex() >= 0 ? ComboBox2->Items[ComboBox2->ItemIndex()] : "";
    // Number and date fields take comparison operators only, so a pattern operator left over from
    // a text field is refused instead of being applied to a number.
    const auto& permitidos =
        campo.tipo == titulopagar::CampoPesquisa::Texto ? titulopagar::OperadoresPesquisa() : titulopagar::OperadoresComparacao();
    if (!Contem(permitidos, operador)) throw Exception("Operador de pesquisa inválido!");

    // The block number is the combo position in two digits: position 3 gives CRITERIO-03 and
    // position 12 gives CRITERIO-12. A field inserted in the middle of CamposPesquisa shifts the
    // later numbers, so the blocks in the statement have to be renumbered with it.
    const std::string bloco = std::string("CRITERIO-") + (indice < 10 ? "0" : "") + std::to_string(indice);
    TQuery& q = *Q_TituloPagar;
    u_talpo::AtivaTrechoSQL(q, {bloco}, true);
    const std::string comparacao = titulopagar::OperadorLike(operador) ? "LIKE" : operador;
    TStringList linhas;
    linhas.SetText(q.SQL().Text());
    // The block's name has to stand on the same line as its comparison, because only such lines
    // are changed, and each equals sign on them is replaced. With ">" a line holding "X = :P"
    // becomes "X > :P". The sign is there again for the next search because AbreComEmpresa
    // restores the saved text.
    for (int i = 0; i < linhas.Count(); ++i)
        if (linhas[i].find(bloco) != std::string::npos) linhas[i] = ReplaceAll(linhas[i], "=", comparacao);
    q.SQL().SetText(linhas.Text());

    std::string texto = Word_Search->Text();
    // Upper case is used unless one of the other two buttons is checked. Only the typed value is
    // converted, so a match also depends on how the stored text is written.
    if (RadioMinuscula->Checked()) texto = LowerCase(texto);
    else if (!RadioIdentico->Checked()) texto = UpperCase(texto);
    texto = Trim(texto);
    // The wildcards go on after the trim, or the blanks would end up inside the pattern: " nova "
    // in upper case with "Contendo" gives "%NOVA%". Other operators leave the text without
    // wildcards.
    if (operador == "Contendo") texto = "%" + texto + "%";
    else if (operador == "Iniciado") texto += "%";
    else if (operador == "Finalizado") texto = "%" + texto;

    TParam* parametro = q.ParamByName(campo.parametro);
    // The parameter gets the field's own type. Text that is no number or no date makes the
    // conversion throw, and the query stays closed.
    switch (campo.tipo) {
    case titulopagar::CampoPesquisa::Numero:
        parametro->SetAsFloat(StrToFloat(texto));
        break;
    case titulopagar::CampoPesquisa::Data:
        parametro->SetAsDateTime(StrToDateTime(texto));
        break;
    case titulopagar::CampoPesquisa::Texto:
        parametro->SetAsString(texto);
        break;
    }
}

// Runs after each open, so a search that reopens the query gets its display formats again.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet* DataSet) { FormataValores(*DataSet); }

// The common path of the search button and the company combo. The query is closed before its text
// changes, and the text is restored before the parameters are filled, because they belong to the
// statement. Open then calls Q_TituloPagarBeforeOpen, which reads these values, so each one has to
// be set before it.
void TF_Titulo_Pagar::AbreComEmpresa(bool comPagFor) {
    TQuery& q = *Q_TituloPagar;
    q.Close();
    q.SQL().SetText(sql_titulo_pagar);
    q.ParamByName("EMPRESA")->SetValue(EmpresaEscolhida());
    q.ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));
    // Zero means no single title, which lets the state filters below take effect.
    q.ParamByName("CHAVE")->SetAsFloat(0);
    q.ParamByName("ABERTO")->SetAsString(SimNao(CheckBox1->Checked()));
    q.ParamByName("LIQUIDADO")->SetAsString(SimNao(CheckBox2->Checked()));
    q.ParamByName("VENCIDO")->SetAsString(SimNao(CheckBox3->Checked()));
    // The company combo passes false, and the PagFor parameter is then not written here.
    if (comPagFor) q.ParamByName("RETORNO_PAGFOR")->SetAsInteger(CheckBox4->Checked() ? 1 : 0);
    q.Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(TComponent*) {
    framework::CursorAmpulheta ampulheta;
    AbreComEmpresa(true);
}

// Lists the titles of the chosen company without the typed search. The word is taken out for the
// open, because Q_TituloPagarBeforeOpen reads it from the edit, and is then put back for the next
// use of the search button.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp(TComponent*) {
    const std::string palavra = Word_Search->Text();
    Word_Search->SetText("");
    // The destructor restores the word even when the open throws. It holds only a reference, so
    // the saved word has to be declared before this object and thus outlive it.
    struct Devolve {
        TEdit* edit;
        const std::string& texto;
        ~Devolve() { edit->SetText(texto); }
    } devolve{Word_Search, palavra};
    AbreComEmpresa(false);
}

// Keeps the operators in step with the kind of field: text fields get the pattern list, numbers
// and dates the comparison list. The selection goes back to the first entry, since the old
// position may mean another operator in the new list.
void TF_Titulo_Pagar::ComboBox1Change(TComponent*) {
    const int indice = ComboBox1->ItemIndex();
    const auto& campos = titulopagar::CamposPesquisa();
    const bool comparacao = indice >= 0 && indice < static_cast<int>(campos.size()) &&
                            campos[static_cast<size_t>(indice)].tipo != titulopagar::CampoPesquisa::Texto;
    ComboBox2->Items.Clear();
    for (const auto& operador : comparacao ? titulopagar::OperadoresComparacao() : titulopagar::OperadoresPesquisa())
        ComboBox2->Items.Add(operador);
    ComboBox2->SetItemIndex(0);
}

// Ticking PagFor presets the other filters to open and overdue without settled, which is the key
// "SNS" at the next search. Clearing it leaves them as they are. No search is started here.
void TF_Titulo_Pagar::CheckBox4Click(TComponent*) {
    if (!CheckBox4->Checked()) return;
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    CheckBox2->SetChecked(false);
}

// A click on the settled filter in either direction clears PagFor, so choosing settled titles by
// hand ends the preset made by CheckBox4Click.
void TF_Titulo_Pagar::CheckBox2Click(TComponent*) { CheckBox4->SetChecked(false); }

void TF_Titulo_Pagar::DBGrid1DblClick(TComponent* Sender) { B_AlteraClick(Sender); }

// Column 10 holds the PagFor picture. Its width is set again after each mouse release, so dragging
// its edge has no lasting effect. The count is tested because the index is fixed.
void TF_Titulo_Pagar::DBGrid1MouseUp(TComponent*) {
    if (DBGrid1->Columns().Count() > 10) DBGrid1->Columns()[10]->Width = 40;
}

// Picks the font colour by row: white for a selected cell, none for a settled title, red for an
// overdue one and blue for the rest, including a title with no due date. Values are read by row
// number, because the row being drawn need not be the current one. Dates are compared by day: a
// title due on the 9th is blue all that day and red from the 10th.
TColor TF_Titulo_Pagar::CorDaLinha(int RecNo, bool celulaSelecionada) {
    if (celulaSelecionada) return clWhite;
    TQuery& q = *Q_TituloPagar;
    if (!q.Active() || q.IsEmpty() || !q.ValueAt(RecNo, q.FieldByName("DATA_BAIXA")).IsNull()) return clNone;
    const Variant vencimento = q.ValueAt(RecNo, q.FieldByName("DATA_VENCIMENTO"));
    if (!vencimento.IsNull() && DateOf(vencimento.AsDateTime()) < DateOf(workstation::Date())) return clRed;
    return clBlue;
}

void TF_Titulo_Pagar::DBGrid1DrawColumnCell(int RecNo, TColumn* Column, bool Selecionada, TDBGridCellColors& Cores) {
    const TColor cor = CorDaLinha(RecNo, Selecionada);
    // With clNone the grid's own font colour stays as it is.
    if (cor != clNone) {
        Cores.font = cor;
        if (DBGrid1->Columns().Count() > 10) DBGrid1->Columns()[10]->Alignment = taCenter;
    }
    // "PagFor": whether the title awaits the bank's return.
    if (Column && Column->Index() == 10) Cores.picture = RetornoPagFor(RecNo) ? ImagemAguardaRetorno : ImagemSemRetorno;
}

// Null and 0 both mean that no return is awaited. A closed or empty query answers false, since the
// grid may be drawn while there is no row to read.
bool TF_Titulo_Pagar::RetornoPagFor(int RecNo) const {
    TQuery& q = *Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) return false;
    const Variant retorno = q.ValueAt(RecNo, q.FieldByName("RETORNO"));
    return !retorno.IsNull() && retorno.AsFloat() != 0;
}

// The list's columns, in their order, each on its field of the title row.
void TF_Titulo_Pagar::CriaColunasTitulos() {
    // The order matters beyond the display: STATUS_PAGFOR is entry 10, counted from 0, and the
    // drawing and mouse handlers address it by that number. A column added before it means
    // changing the index in each of those places.
    const char* const colunas[][2] = {{"CODIGO_EMPRESA", "Empresa"},
                                      {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                      {"CODIGO_ESPECIE", "Espécie"},
                                      {"NUMERO_TITULO", "Número"},
                                      {"CODIGO_FORNECEDOR", "Fornecedor"},
                                      {"FAVORECIDO", "Favorecido"},
                                      {"DATA_VENCIMENTO", "Vencimento"},
                                      {"CIFRA", "Moeda"},
                                      {"VALOR", "Valor"},
                                      {"SITUACAO", "Situação"},
                                      {"STATUS_PAGFOR", "PagFor"},
                                      {"VALOR_ATUALIZADO", "Valor Atualizado"},
                                      {"VALOR_PAGO", "Valor Pago"},
                                      {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
                                      {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
                                      {"DATA_BAIXA", "Liquidação"},
                                      {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
                                      {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
                                      {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
                                      {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"},
                                      {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
                                      {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"},
                                      {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
                                      {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
                                      {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"}};
    for (const auto& [campo, titulo] : colunas) {
        TColumn* coluna = DBGrid1->Columns().Add();
        coluna->FieldName = campo;
        coluna->Title.Caption = titulo;
    }
    DBGrid1->Columns()[10]->Width = 40;
}

// ---- The title row's defaults ------------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet* DataSet) {
    // Gives a new row its defaults in steps that build on each other: the key, the company, then
    // the values looked up from that company. The user can still change them before the save,
    // which checks the row again.
    TDataSet& t = *DataSet;
    // The key is drawn when the row is started, not when it is saved, so the detail window and the
    // save rules can already use it. A row that is given up leaves a gap in the sequence.
    auto proximo = NovaConsulta(this, "SELECT /*PRG #4043*/ NEXTVAL('TALPO_FIN.SQ_TITULO_PAGAR') FROM DUAL");
    proximo->Open();
    t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(proximo->Fields(0)->AsVariant());

    const Variant sessao = u_talpo::EmpresaAtual();
    Variant empresa = EmpresaEscolhida();
    // The entry for all companies has key 0 and cannot own a title, so the session's company steps
    // in: with all companies listed in a session of company 2, the new title belongs to company 2.
    if (empresa.IsNull() || empresa.AsFloat() == 0) empresa = sessao;
    t.FieldByName("CODIGO_EMPRESA")->SetAsVariant(empresa);
    t.FieldByName("Razao_Social_Empresa")->SetAsVariant(
        u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa));

    // The collection place comes from the settings of the session's company, even when the title
    // is for another company chosen in the combo. Without a setting it is the session's company
    // itself.
    Variant local = u_talpo::BuscaValor("TALPO_FIN.PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "CODIGO_EMPRESA", "", sessao);
    if (local.IsNull()) local = sessao;
    t.FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(local);
    t.FieldByName("Razao_Social_Local")->SetAsVariant(
        u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", local));

    t.FieldByName("CODIGO_USUARIO")->SetAsInteger(u_talpo::CodigoUsuario());
    // With this origin a new title can pass habilitarDataEmissao; other origins are turned down
    // there.
    t.FieldByName("ORIGEM")->SetAsString("D");
    t.FieldByName("USUARIO_CRIACAO")->SetAsString(u_talpo::UsuarioBanco());
    t.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("00");

    // Amounts start at 0 instead of null, so a title saved without touching them holds numbers.
    for (const char* campo : {"Valor", "Valor_Pago", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                              "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                              "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        t.FieldByName(campo)->SetAsFloat(0);
    // The letter and the sign belong together: the save works the letter out again from the sign,
    // so setting only the letter would not last.
    t.FieldByName("TIPO_DESCONTO")->SetAsString("P");
    t.FieldByName("DESC_TIPO_DESCONTO")->SetAsString("%");

    // Proposes one species from those the user may use: DUP if present, else TIT, else the first
    // by code. A user with ABC and TIT gets TIT. LIMIT 1 leaves at most one row.
    auto especie = NovaConsulta(this, R"(SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE
  FROM TALPO_FIN.ESPECIE_TITULO_USUARIO U
  JOIN TALPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = U.SEQUENCIAL_ESPECIE_TITULO
 WHERE U.USUARIO = :USUARIO
 ORDER BY CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 1 WHEN 'TIT' THEN 2 ELSE 3 END, E.CODIGO_ESPECIE
 LIMIT 1)");
    especie->ParamByName("USUARIO")->SetAsString(UpperCase(Trim(u_talpo::UsuarioBanco())));
    especie->Open();
    // A user without any species gets a blank one, and the save will not accept the title until a
    // permitted code is entered.
    if (especie->IsEmpty()) {
        t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsFloat(0);
        t.FieldByName("CODIGO_ESPECIE")->SetAsString("");
        t.FieldByName("Descricao_Especie_Titulo")->SetAsString("");
    } else {
        t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(especie->Fields(0)->AsInteger());
        const std::string codigo = especie->Fields(1)->AsString();
        t.FieldByName("CODIGO_ESPECIE")->SetAsString(codigo);
        t.FieldByName("Descricao_Especie_Titulo")->SetAsVariant(
            u_talpo::BuscaValor("TALPO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "", Variant(codigo)));
    }

    // The index follows the title's company, not the session's. If the company has none, the
    // description is set to null without a lookup.
    const Variant indice = u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", "", empresa);
    t.FieldByName("codigo_indice")->SetAsVariant(indice);
    t.FieldByName("descricao_indice")->SetAsVariant(
        indice.IsNull() ? Variant() : u_talpo::BuscaValor("TALPO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice));

    const std::string formato = t.FieldByName("VALOR")->DisplayFormat();
    for (const char* campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        t.FieldByName(campo)->SetDisplayFormat(formato);
    // Today by the workstation's clock, the same clock the save uses when it checks the range of
    // issue dates.
    t.FieldByName("DATA_EMISSAO")->SetAsDateTime(DateOf(workstation::Date()));
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet* DataSet) {
    TDataSet& t = *DataSet;
    t.FieldByName("VALOR_LIQUIDO")->SetDisplayFormat("##,###,##0.00");
    if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->AjustaOrigens();
    // The list may have been loaded a while ago, so the approval state and the due date are read
    // again from the table when the edit begins. Otherwise the user could work on values that
    // another session has since changed.
    auto gravado = NovaConsulta(this, "SELECT /*PRG #4043*/ SITUACAO_APROVACAO, DATA_VENCIMENTO FROM "
                                      "TALPO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    gravado->ParamByName("CHAVE")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    gravado->Open();
    // A row that is not in the table yet keeps the values it has.
    if (gravado->IsEmpty()) return;
    const std::string situacao = gravado->Fields(0)->AsString();
    t.FieldByName("situacao_aprovacao")->SetAsString(situacao);
    // The text shown follows from the stored letter; a letter outside these four gives an empty
    // text.
    t.FieldByName("situacao")->SetAsString(situacao == "N"   ? "Pendente"
                                           : situacao == "V" ? "Vistado"
                                           : situacao == "A" ? "Aprovado"
                                           : situacao == "R" ? "Não Aprovado"
                                                             : "");
    const Variant vencimento = gravado->Fields(1)->AsVariant();
    // An equal value is not written, so the field is not touched without need.
    if (vencimento != t.FieldByName("data_vencimento")->AsVariant()) t.FieldByName("data_vencimento")->SetAsVariant(vencimento);
}

// ---- Actions -------------------------------------------------------------------------

void TF_Titulo_Pagar::AbreAbatimentos(const Variant& chave) {
    // The parameter takes effect only at an open, so the query is closed first. Each call
    // therefore reads the occurrences afresh and leaves the cursor on the first one.
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    Q_Ocorrencias->Open();
}

// Tests the rebates with the same query and the same conversion as the save, but answers false
// where SomaAbatimentos would show a message and abort. A title without rebates gives true. The
// cursor of Q_Ocorrencias is moved, so callers cannot rely on its position.
bool TF_Titulo_Pagar::AbatimentosLegiveis(const Variant& chave) {
    AbreAbatimentos(chave);
    for (Q_Ocorrencias->First(); !Q_Ocorrencias->Eof(); Q_Ocorrencias->Next())
        if (!ValorComplemento(Q_Ocorrencias->FieldByName("COMPLEMENTO")->AsString())) return false;
    return true;
}

// Reads whether a company lets titles with an approval or a visa be changed. No settings row and a
// null setting both give 0, the strict answer.
int TF_Titulo_Pagar::AlteraTituloPagar(const Variant& codigoEmpresa) {
    TQuery& q = *Q_BloqueiaAlteracaoTitulo;
    q.Close();
    q.ParamByName("CODIGO_EMPRESA")->SetValue(codigoEmpresa);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : static_cast<int>(q.Fields(0)->AsInteger());
}

void TF_Titulo_Pagar::B_AlteraClick(TComponent*) {
    TQuery& t = *Q_TituloPagar;
    if (!t.Active() || t.IsEmpty()) return;
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    // The lock is the title's company's, not the session's.
    const int altera = AlteraTituloPagar(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    // Either an approval or a visa locks the title. The company's setting can lift the lock: with
    // one approval and a setting of 1 the title opens for editing, with 0 it opens for viewing.
    const bool livre = t.FieldByName("EXISTE_APROVACAO")->AsFloat() <= 0 && t.FieldByName("EXISTE_VISTO")->AsFloat() <= 0;
    if (livre || altera != 0) {
        detalhe.AtivaOuDesativa = true;
        // Taken before the window opens, so the audit text holds the values from before the
        // change.
        Log_Talpo = TextoAuditoria(false);
        // Instalments are offered for a new title only; B_NovoClick switches the button on again,
        // as both share one detail window.
        detalhe.b_parcela->SetEnabled(false);
        detalhe.AlteraRegistro(&t);
    } else {
        // The locked title is shown without putting the row into edit, so Q_TituloPagarAfterEdit
        // does not run.
        detalhe.AtivaOuDesativa = false;
        detalhe.ShowModal();
    }
    detalhe.Q_Total->Close();
    // The row is looked at again after the window returns, since the dataset may have no rows by
    // then; a null key takes the place of the title's in that case.
    detalhe.Q_Total->ParamByName("Chave")->SetValue(t.IsEmpty() ? Variant() : t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    detalhe.Q_Total->Open();
}

// Works on an empty list too, unlike change and delete. Both settings are made again because an
// earlier change or view may have left them off.
void TF_Titulo_Pagar::B_NovoClick(TComponent*) {
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_ExcluiClick(TComponent*) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    // Built before the delete, because afterwards the fields would belong to another row or to
    // none.
    Log_Talpo = TextoAuditoria(true);
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_TituloPagar);
}

// Describes the current row for the audit log. A deletion is identified by the title's number and
// a change by its key, and only a change adds the collection place. The amounts go through a fixed
// format with two places, while the other fields appear as they are displayed.
std::string TF_Titulo_Pagar::TextoAuditoria(bool exclusao) const {
    const TQuery& t = *Q_TituloPagar;
    auto texto = [&](const char* campo) { return t.FieldByName(campo)->DisplayText(); };
    auto valor = [&](const char* campo) { return FormatFloat("###,###,##0.00", t.FieldByName(campo)->AsFloat()); };
    std::string log = exclusao ? "Número: " + texto("NUMERO_TITULO") : "Chave: " + texto("SEQUENCIAL_TITULO_PAGAR");
    log += "; Emissao: " + texto("DATA_EMISSAO") + "; Vencimento: " + texto("DATA_VENCIMENTO") + "; Valor: " +
           valor("VALOR") + "; Baixa: " + texto("DATA_BAIXA") + "; Valor Pago: " + valor("VALOR_PAGO");
    if (!exclusao) log += "; Local de cobrança: " + texto("CODIGO_EMPRESA_LOCAL");
    return log;
}

void TF_Titulo_Pagar::Registra_Log_Talpo(std::string& log, const std::string& action, const std::string& form) {
    if (u_talpo::ValorConfiguracao("ativa_log_auditoria").AsString() != "0") return;
    // The audit procedure commits the session inside its own block and
    // swallows an error of its own insert.
    auto insere = NovaConsulta(this, "CALL /*PRG #4043*/ TALPO.REGISTRA_LOG_TALPO(:FORM, :ACTION, :OBSERVACAO)");
    insere->ParamByName("FORM")->SetAsString(form);
    insere->ParamByName("ACTION")->SetAsString(action);
    insere->ParamByName("OBSERVACAO")->SetAsString(log);
    insere->ExecSQL();
    // The caller's own string is emptied, so the same text is not logged a second time.
    log.clear();
}

// The issue date may be chosen only on a row being inserted, with origin "D", and when the setting
// gives a number of days above 0. The cheap tests come first, so the setting is looked up only for
// rows that could qualify. A null dataset gives false.
bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet* DataSet) const {
    if (!DataSet || DataSet->State() != TDataSetState::dsInsert) return false;
    if (DataSet->FieldByName("ORIGEM")->AsString() != "D") return false;
    const Variant dias =
        u_talpo::BuscaValor("TALPO_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", "", Variant("p$dias_emissao_titulo_avulso"));
    return !dias.IsNull() && dias.AsFloat() > 0;
}

void TF_Titulo_Pagar::DadosDoFornecedor() {
    TDataSet& titulo = *Q_TituloPagar;
    auto fornecedor = NovaConsulta(this, titulopagar::FornecedorDoTitulo());
    fornecedor->ParamByName("CODIGO_FORNECEDOR")->SetValue(titulo.FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    fornecedor->Open();
    // Columns are copied by name, so each column of the supplier statement needs a field of the
    // same name in the title; FieldByName raises an error for one that has none. If the supplier
    // is not found, the fields are set to null, so nothing of the previous supplier stays behind.
    for (int i = 0; i < fornecedor->FieldCount(); ++i) {
        const TField* coluna = fornecedor->Fields(i);
        titulo.FieldByName(coluna->FieldName())->SetAsVariant(fornecedor->IsEmpty() ? Variant() : coluna->AsVariant());
    }
}

// ---- Save and delete rules -----------------------------------------------------------

namespace {

// The first row's first column of a statement with one parameter, or null.
Variant Valor(TComponent* owner, const std::string& sql, const char* parametro, const Variant& valor) {
    auto query = NovaConsulta(owner, sql);
    query->ParamByName(parametro)->SetValue(valor);
    query->Open();
    return query->IsEmpty() ? Variant() : query->Fields(0)->AsVariant();
}

// Moving the focus is a courtesy before an abort. An error from it is dropped, because it would
// otherwise take the place of the abort that the caller is about to raise.
void Foca(TWinControl* controle) {
    try {
        if (controle && controle->CanFocus()) controle->SetFocus();
    } catch (...) {
    }
}

} // namespace

// Completes the row and refuses the post if a rule is broken; each refusal ends in an abort, and
// the row stays in edit for correction. Derived values are set along the way, so the order counts:
// the species key has to be found before the permission check reads it. Values set before a
// refusal remain in the row and are worked out again at the next attempt.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet* DataSet) {
    TDataSet& t = *DataSet;
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    const Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();

    if (t.FieldByName("MODALIDADE_PAGAMENTO")->IsNull()) t.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("00");
    if (t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->IsNull()) Recusa("Fornecedor inexistente ou inativo!", mtError);

    // A species code without species fails the conversion and stops the save.
    const Variant especie = u_talpo::BuscaValor("TALPO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                                                "", t.FieldByName("Codigo_Especie")->AsVariant());
    // The code typed by the user decides, and the key follows from it; a key left from an earlier
    // code is overwritten.
    t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(StrToInt(especie.AsString()));
    t.FieldByName("FAVORECIDO")->SetAsString(
        Utf8Copy(Valor(this, "SELECT TALPO_FIN.DESCRICAO_TITULO(:CHAVE)", "CHAVE", chave).AsString(), 0, 40));

    const std::string origem = t.FieldByName("ORIGEM")->AsString();
    // For this origin the document field holds an enrolment number, and text that is no number
    // stops the save with a conversion error. The enrolment is followed through its series to the
    // course, whose company has to be the title's.
    if (origem == "C") {
        const int64_t matricula = StrToInt(t.FieldByName("DOCUMENTO")->AsString());
        auto curso = NovaConsulta(this, R"(SELECT COUNT(*) FROM TALPO_ACAD.MATRICULA M
  JOIN TALPO_ACAD.SERIE S ON M.ID_SERIE = S.ID_SERIE
  JOIN TALPO_ACAD.CURSO C ON S.ID_CURSO = C.ID_CURSO
 WHERE M.ID_MATRICULA = :MATRICULA AND C.CODIGO_EMPRESA = :EMPRESA)");
        curso->ParamByName("MATRICULA")->SetAsInteger(matricula);
        curso->ParamByName("EMPRESA")->SetValue(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
        curso->Open();
        if (curso->Fields(0)->AsInteger() == 0)
            Recusa("A matrícula informada não pertence a mesma empresa do título!", mtError);
    }

    // The limit on the due date concerns titles with cost lines only, and comes from the settings
    // of the collection place, not of the title's company. A missing setting or 0 means no limit.
    // With 30 days and an issue on 1 March, 31 March is 30 days away and passes, while 1 April is
    // refused.
    if (detalhe && detalhe->PossuiCustos()) {
        const Variant dias = u_talpo::BuscaValor("TALPO_FIN.PARAMETROS", "DIAS_VENCIMENTO_FUTURO_PAGAR", "CODIGO_EMPRESA",
                                                 "", t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
        const double limite = dias.IsNull() ? 0 : dias.AsFloat();
        const TField* emissao = t.FieldByName("DATA_EMISSAO");
        const TField* vencimento = t.FieldByName("DATA_VENCIMENTO");
        if (limite > 0 && !emissao->IsNull() && !vencimento->IsNull() &&
            DateOf(vencimento->AsDateTime()) - DateOf(emissao->AsDateTime()) > limite)
            Recusa("Data vencimento maior que " + dias.AsString() + " dias!", mtInformation);
    }

    const Variant fornecedor = t.FieldByName("CODIGO_FORNECEDOR")->AsVariant();
    if (!fornecedor.IsNull()) {
        auto f = NovaConsulta(this, "SELECT SITUACAO, ID_ENTIDADE FROM TALPO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F");
        f->ParamByName("F")->SetValue(fornecedor);
        f->Open();
        // A supplier can be blocked in two places, in its own record and in the entity it belongs
        // to. The entity is tested only when the supplier has one.
        if (!f->IsEmpty()) {
            if (f->Fields(0)->AsString() == "I") Recusa("ATENÇÃO: Este fornecedor está inativo !", mtError);
            if (!f->Fields(1)->IsNull() && u_talpo::EntidadeAtiva(f->Fields(1)->AsFloat()) != 1)
                Recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       mtError);
        }
    }

    // Titles of this origin need a contract unless they carry one of the two exchange contract
    // fields. The contract has to be of one of three types and belong to the title's supplier; one
    // with no supplier of its own is accepted for any.
    if (origem == "T" && t.FieldByName("CONTRATO_CAMBIO")->AsFloat() == 0 &&
        t.FieldByName("id_contrato_cambio")->AsFloat() == 0) {
        const Variant contrato = t.FieldByName("id_contrato")->AsVariant();
        if (contrato.IsNull() || contrato.AsFloat() == 0) Recusa("É necessário informar o contrato !", mtWarning);
        auto c = NovaConsulta(this, R"(SELECT COUNT(*) FROM TALPO_FIN.CONTRATO C
  JOIN TALPO_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO
 WHERE C.ID_CONTRATO = :CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')
   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR))");
        c->ParamByName("CONTRATO")->SetValue(contrato);
        c->ParamByName("FORNECEDOR")->SetValue(fornecedor);
        c->Open();
        if (c->Fields(0)->AsInteger() == 0) Recusa("Este contrato não pertence a este fornecedor !", mtWarning);
    }

    // The rebate is always the sum of the recorded occurrences, so an amount entered directly in
    // the field does not survive the save.
    AbreAbatimentos(chave);
    const Decimal abatimento = SomaAbatimentos(*Q_Ocorrencias);
    TField* atual = t.FieldByName("ABATIMENTO");
    // The comparison is made in decimals, not in floating point, so equal amounts are seen as
    // equal and the field is written only on a real difference.
    if (atual->IsNull() || atual->AsDecimal() != abatimento) atual->SetAsDecimal(abatimento);

    // One query serves both companies of the title, so it is closed and reopened with the other
    // value on the second call.
    auto permitida = [this](const Variant& empresa) {
        Q_ValidaEmpresa->Close();
        Q_ValidaEmpresa->ParamByName("CODIGO_EMPRESA")->SetValue(empresa);
        Q_ValidaEmpresa->Open();
        return Q_ValidaEmpresa->Fields(0)->AsInteger() > 0;
    };
    if (!permitida(t.FieldByName("CODIGO_EMPRESA")->AsVariant()))
        Recusa("Empresa não permitida para este usuário! ", mtError);
    if (!permitida(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()))
        Recusa("Local de Cobrança não permitido para este usuário! ", mtError);

    // The message is shown here and not through Recusa, because the focus has to go to the date
    // field between the message and the abort.
    if (t.FieldByName("DESCONTO")->AsFloat() != 0 && t.FieldByName("DATA_DESCONTO")->IsNull()) {
        MessageDlg("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, "
                   "verifique!",
                   mtError, {mbOK}, 0);
        if (detalhe) Foca(detalhe->DBDateEdit4);
        Abort();
    }

    // The species is checked against the user's own list at each save, even if the title was
    // created by somebody else. The user name is trimmed and put in upper case, as for the species
    // proposed on a new row.
    auto permissao = NovaConsulta(this, "SELECT COUNT(*) FROM TALPO_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = :USUARIO "
                                        "AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE");
    permissao->ParamByName("USUARIO")->SetAsString(UpperCase(Trim(u_talpo::UsuarioBanco())));
    permissao->ParamByName("ESPECIE")->SetValue(t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant());
    permissao->Open();
    if (permissao->Fields(0)->AsInteger() == 0) {
        MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", mtError, {mbOK}, 0);
        if (detalhe) Foca(detalhe->DBEdit15);
        Abort();
    }

    // The sign "%" gives "P"; anything else, an empty text included, gives "V".
    t.FieldByName("TIPO_DESCONTO")->SetAsString(t.FieldByName("DESC_TIPO_DESCONTO")->AsString() == "%" ? "P" : "V");

    if (habilitarDataEmissao(DataSet)) {
        const Variant dias =
            u_talpo::BuscaValor("TALPO_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", "", Variant("p$dias_emissao_titulo_avulso"));
        const TDateTime hoje = DateOf(workstation::Date());
        // The range includes both ends: with 5 days and today the 20th, dates from the 15th to the
        // 20th are accepted. A fraction in the setting is cut off.
        const TDateTime inicio = IncDay(hoje, -static_cast<int>(dias.AsFloat()));
        const TDateTime emissao = DateOf(t.FieldByName("DATA_EMISSAO")->AsDateTime());
        if (emissao >= inicio && emissao <= hoje) {
            // Once the date is accepted the field is closed, so it is not changed again after this
            // check.
            if (detalhe) {
                detalhe->DBDateEdit1->SetEnabled(false);
                detalhe->DBDateEdit1->SetColor(clBtnFace);
            }
        } else {
            Application->MessageBox("Data de Emissão não permitida!\r Informe uma data entre " + DateToStr(inicio) + " e " +
                                        DateToStr(hoje),
                                    "Atenção", MB_OK | MB_ICONWARNING);
            Abort();
        }
    }

    const Variant favorecido = t.FieldByName("CODIGO_FAVORECIDO")->AsVariant();
    TField* conta = t.FieldByName("ID_CONTA_CORRENTE_ENTIDADE");
    // Without a payee the link to a bank account is removed and the method ends. A rule placed
    // below this point would not run for such titles.
    if (favorecido.IsNull() || favorecido.AsFloat() == 0) {
        conta->Clear();
        return;
    }
    // Suppliers and accounts meet through their entities: the account has to belong to the
    // supplier's entity and name the payee's entity. If several fit, the one with the lowest key
    // is taken, so repeated saves choose the same account; if none fits, the link is cleared.
    auto cce = NovaConsulta(this, R"(SELECT CCE.ID_CONTA_CORRENTE_ENTIDADE
  FROM TALPO_FIN.CONTA_CORRENTE_ENTIDADE CCE
  JOIN TALPO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE
  JOIN TALPO_MAT.FORNECEDOR FAV ON FAV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO
 WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FAV.CODIGO_FORNECEDOR = :FAVORECIDO
 ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE LIMIT 1)");
    cce->ParamByName("FORNECEDOR")->SetValue(fornecedor);
    cce->ParamByName("FAVORECIDO")->SetValue(favorecido);
    cce->Open();
    if (cce->IsEmpty()) conta->Clear();
    else conta->SetAsVariant(cce->Fields(0)->AsVariant());
    // Only a changed payee on an existing title is tested. The approval state is read from the
    // table, because the title may have been approved after this row was loaded.
    if (t.State() == TDataSetState::dsEdit && favorecido != t.FieldByName("CODIGO_FAVORECIDO")->OldValue()) {
        const Variant situacao = u_talpo::BuscaValor("TALPO_FIN.TITULO_PAGAR", "SITUACAO_APROVACAO",
                                                     "SEQUENCIAL_TITULO_PAGAR", "", chave);
        if (situacao.AsString() == "A")
            Recusa("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo "
                   "de aprovação!",
                   mtError);
    }
}

// Runs once the row has been accepted. The cost lines are left to this point, so a title refused
// by the save rules gets none. Without the detail window there is nothing to update, and the
// method returns.
void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet* DataSet) {
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    if (!detalhe) return;
    detalhe->GeraCustoTituloPagar();
    // Where data replication is in use, a saved title keeps its company, so the field and its
    // search button are closed.
    if (u_talpo::ValorConfiguracao("utiliza_replicacao_dados").AsString() == "1" &&
        !DataSet->FieldByName("CODIGO_EMPRESA")->IsNull()) {
        detalhe->DBEdit20->SetReadOnly(true);
        detalhe->DBEdit20->SetColor(clBtnFace);
        detalhe->b_Empresa->SetEnabled(false);
    }
    detalhe->AjustaOrigens();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet* DataSet) {
    const std::string origem = DataSet->FieldByName("ORIGEM")->AsString();
    // These four origins are deleted from the windows that created them. The rule is skipped while
    // v_origem is "O", the value it has before the form is shown.
    if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        Recusa("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão "
               "por suas respectivas Telas!",
               mtInformation);
    // Without the approval process switched on, recorded approvals do not hold back a deletion.
    if (u_talpo::ValorConfiguracao("APROVACAO_PAGAMENTO").AsString() != "1") return;
    // One pass counts the three kinds of record. An aggregate returns a row even when the title
    // has none, so the fields can be read directly. The kinds are tested in turn and the first one
    // found gives the message: a title with one approval and one rejection is reported as
    // approved.
    auto aprovacoes = NovaConsulta(this, R"(SELECT COUNT(*) FILTER (WHERE TIPO = 'A'), COUNT(*) FILTER (WHERE TIPO = 'V'),
       COUNT(*) FILTER (WHERE TIPO = 'R')
  FROM TALPO_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE)");
    aprovacoes->ParamByName("CHAVE")->SetValue(DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    aprovacoes->Open();
    if (aprovacoes->Fields(0)->AsInteger() > 0) Recusa("Atenção! Não é permitido excluir um título já aprovado!", mtInformation);
    if (aprovacoes->Fields(1)->AsInteger() > 0) Recusa("Atenção! Não é permitido excluir um título já vistado!", mtInformation);
    if (aprovacoes->Fields(2)->AsInteger() > 0) Recusa("Atenção! Não é permitido excluir um título reprovado!", mtInformation);
}

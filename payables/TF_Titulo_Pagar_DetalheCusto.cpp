// The title detail's cost distribution: the cost-line dataset and its checks,
// the totals, the apportionment check, the regeneration from the entry
// invoice, the cost buttons with the user's permission, and the
// apportionment table.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"

#include "payables/CustoTituloSQL.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using custo_titulo::ObjetosDoUsuario;

namespace {

bool Editando(const TDataSet* d) { return framework::EmEdicao(d); }

// Shows the message and then throws EAbort, the silent exception, so the user sees one dialog and
// the operation under way stops there. It never returns: whatever a caller has to do before
// refusing must come ahead of this call, as in Verifica_Rateio.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo = mtWarning) {
    MessageDlg(mensagem, tipo, {mbOK}, 0);
    throw EAbort();
}


// The line's commitment, cost object (0 without one) and the title's company,
// each bound once, ahead of a check's statement.
constexpr const char* ValoresDaLinha = R"(WITH P AS (SELECT CAST(:EMPENHO AS numeric) EMPENHO,
       CAST(:OBJETO AS numeric) OBJETO, CAST(:EMPRESA AS numeric) EMPRESA)
)";

} // namespace

// ---- Components ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CriaDistribuicaoFinanceira() {
    using namespace framework;
    // The joins only add descriptions for the grid and the dialog. EMPENHO is an inner join, so a
    // line shows only if its commitment exists, while the object and the history are optional; a
    // line without an object gets an empty description instead of empty parentheses.
    Q_Custo_Titulo_Pagar = Consulta(this, "Q_Custo_Titulo_Pagar", R"(SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR,
       C.SEQUENCIAL_TITULO_PAGAR, C.VALOR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.ORIGEM, C.OBSERVACAO,
       C.ID_HISTORICO,
       CASE WHEN O.CODIGO_OBJETO_CUSTO IS NULL THEN ''
            ELSE '(' || O.CODIGO_OBJETO_CUSTO || ') ' || O.DESCRICAO END DESCRICAO_OBJETO_CUSTO,
       '(' || E.CODIGO_EMPENHO || ') ' || E.DESCRICAO DESCRICAO_EMPENHO,
       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO
  FROM TALPO_FIN.CUSTO_TITULO_PAGAR C
  JOIN TALPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO
  LEFT JOIN TALPO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO
  LEFT JOIN TALPO_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR)");
    // Only the table's own columns are written, never the joined descriptions, and ORIGEM is left
    // out of both statements. An empty VALOR is stored as 0, which keeps the sums free of nulls.
    // The OLD_ parameter finds the row by the key it had before the edit.
    Upd_Custo_Titulo_Pagar = Gravacao(
        this, Q_Custo_Titulo_Pagar, "Upd_Custo_Titulo_Pagar",
        "INSERT INTO TALPO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, "
        "ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, "
        ":CODIGO_EMPENHO, COALESCE(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)",
        "UPDATE TALPO_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO "
        "= :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = COALESCE(:VALOR, 0), OBSERVACAO = "
        ":OBSERVACAO, ID_HISTORICO = :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR",
        "DELETE FROM TALPO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    DS_Custo_Titulo_Pagar = Fonte(this, "DS_Custo_Titulo_Pagar", Q_Custo_Titulo_Pagar);

    // The grid is read-only, so lines change through the buttons, the menu items or a double
    // click, which all go through the permission check first. The column order matters:
    // Q_Custo_Titulo_PagarAfterOpen retitles the third column by its index.
    DBGrid2 = CreateComponent<TDBGrid>(this, "DBGrid2");
    DBGrid2->SetParent(TabSheet2);
    DBGrid2->SetDataSource(DS_Custo_Titulo_Pagar);
    DBGrid2->SetReadOnly(true);
    const char* colunas[][2] = {{"VALOR", "Valor"}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"}, {"DESCRICAO_EMPENHO", "Empenho"}};
    for (const auto& coluna : colunas) {
        TColumn* c = DBGrid2->Columns().Add();
        c->FieldName = coluna[0];
        c->Title.Caption = coluna[1];
    }
    b_adiciona = Botao(this, TabSheet2, "b_adiciona", "A&diciona");
    b_modifica = Botao(this, TabSheet2, "b_modifica", "M&odifica");
    b_exclui = Botao(this, TabSheet2, "b_exclui", "E&xclui");

    // The inner join with GROUP BY returns no row at all for a title without lines, not a row of
    // nulls or zeros. The code that reads this query therefore tests IsEmpty and falls back on the
    // title's VALOR. With a title of 1000 and lines of 300 and 200, it gives 500 distributed and
    // 500 to distribute.
    Q_Total_Custo = Consulta(this, "Q_Total_Custo", R"(SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO,
       T.VALOR - SUM(C.VALOR) A_DISTRIBUIR
  FROM TALPO_FIN.TITULO_PAGAR T
  JOIN TALPO_FIN.CUSTO_TITULO_PAGAR C ON C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 GROUP BY T.VALOR)");
    DS_Total_Custo = Fonte(this, "DS_Total_Custo", Q_Total_Custo);
    // The title's source is borrowed from DBEdit7, so the value shown on this tab follows the same
    // row as the main edit. DBEdit7, TabSheet2, the menu items and b_parcela are not created here
    // and must exist before this method runs.
    TDataSource* titulo = DBEdit7->DataSource();
    Rotulo(this, TabSheet2, "Label_ValorTituloCusto", "Valor Título");
    DBText_ValorTituloCusto = Campo<TDBText>(this, TabSheet2, "DBText_ValorTituloCusto", titulo, "VALOR");
    Rotulo(this, TabSheet2, "Label_Distribuido", "Distribuído");
    DBText_Distribuido = Campo<TDBText>(this, TabSheet2, "DBText_Distribuido", DS_Total_Custo, "VALOR_DISTRIBUIDO");
    Rotulo(this, TabSheet2, "Label_ADistribuir", "A Distribuir");
    DBText12 = Campo<TDBText>(this, TabSheet2, "DBText12", DS_Total_Custo, "A_DISTRIBUIR");

    Panel12 = Painel(this, TabSheet2, "Panel12");
    Rotulo(this, Panel12, "Label43", "Tabela");
    Edit2 = CreateComponent<TEdit>(this, "Edit2");
    Edit2->SetParent(Panel12);
    SpeedButton4 = Botao(this, Panel12, "SpeedButton4", "...");
    Label44 = Rotulo(this, Panel12, "Label44", "");
    SpeedButton5 = Botao(this, Panel12, "SpeedButton5", "Aplicar");

    // Handlers are attached once the controls above exist, because opening the cost query runs
    // code that uses Panel12 and the grid's columns, and the totals query's handler uses the text
    // controls.
    Q_Custo_Titulo_Pagar->AfterOpen = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterOpen(d); };
    Q_Custo_Titulo_Pagar->AfterInsert = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    Q_Custo_Titulo_Pagar->BeforePost = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar->AfterPost = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterPost(d); };
    Q_Custo_Titulo_Pagar->BeforeDelete = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterScroll(d); };
    Q_Total_Custo->AfterOpen = [this](TDataSet* d) { Q_Total_CustoAfterOpen(d); };
    b_adiciona->OnClick = [this](TComponent* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](TComponent* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](TComponent* s) { b_excluiClick(s); };
    // The double click and the menu items share the buttons' handlers, so the permission checks
    // and saves are the same whichever way the user starts.
    DBGrid2->OnDblClick = [this](TComponent* s) { b_modificaClick(s); };
    Adiciona1->OnClick = [this](TComponent* s) { b_adicionaClick(s); };
    Modifica1->OnClick = [this](TComponent* s) { b_modificaClick(s); };
    Exclui1->OnClick = [this](TComponent* s) { b_excluiClick(s); };
    SpeedButton4->OnClick = [this](TComponent* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TComponent* s) { SpeedButton5Click(s); };
    Edit2->OnExit = [this](TComponent* s) { Edit2Exit(s); };
    Edit2->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3) SpeedButton4Click(s);
    };
    b_parcela->OnClick = [this](TComponent* s) { b_parcelaClick(s); };
}

// The cost buttons use F_Titulo_Pagar_Detalhe_Custo without testing it, so this has to run before
// they can be clicked. The totals handler and the checks before post do test the pointer and also
// work while the dialog does not exist.
void TF_Titulo_Pagar_Detalhe::CriaDialogosDistribuicao() {
    Application->CreateForm(this, &F_Titulo_Pagar_Detalhe_Custo);
    Application->CreateForm(this, &F_GerarParcelasContasPagar);
}

// ---- The cost dataset -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreCustos(const Variant& chave) {
    // The query is closed first so that Open fetches again with the new key. GeraCustoTituloPagar
    // and SpeedButton5Click rely on this to show lines that a stored procedure has written behind
    // the dataset's back.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    Q_Custo_Titulo_Pagar->Open();
}

// Recomputes the totals from the database for the title's current row. A line or a title value
// that is still only being edited is not counted, which is why the buttons save a changed title
// before they open the cost dialog.
void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() {
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    Q_Total_Custo->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterOpen(TDataSet*) {
    Q_Custo_Titulo_Pagar->FieldByName("VALOR")->SetDisplayFormat("##,###,##0.00");
    // The apportionment table and the ledger account belong to the unified chart.
    Panel12->SetVisible(plano_contas_unificado == 1);
    // Index 2 is DESCRICAO_EMPENHO, the third column added in CriaDistribuicaoFinanceira; if the
    // columns are reordered there, this index must follow.
    DBGrid2->Columns()[2]->Title.Caption = plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho";
}

// Prepares a new line: its key from the sequence, the title's key, and as a suggested value
// whatever is still undistributed. The totals are reopened first so the suggestion counts the
// lines already stored: for a title of 1000 with 700 distributed it is 300, and for one without
// lines it is 1000.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(TDataSet*) {
    TQuery* custo = Q_Custo_Titulo_Pagar;
    custo->FieldByName("ID_CUSTO_TITULO_PAGAR")->SetAsFloat(u_talpo::ProximoSequencial("TALPO_FIN.SQ_CUSTO_TITULO_PAGAR"));
    custo->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    ReabreTotalCusto();
    const TField* resto = Q_Total_Custo->IsEmpty() ? MainTable->FieldByName("VALOR") : Q_Total_Custo->FieldByName("A_DISTRIBUIR");
    custo->FieldByName("VALOR")->SetAsVariant(resto->AsVariant());
}

// The cost dataset can move while the title is closed or empty, and ReabreTotalCusto reads the
// title's key, so the totals are refreshed only when there is a title row to read.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterScroll(TDataSet*) {
    if (MainTable && MainTable->Active() && !MainTable->IsEmpty()) ReabreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(TDataSet*) {
    // A title just inserted by the list carries no mask yet: its value's format stands in.
    std::string mascara = MainTable->FieldByName("MASCARA")->AsString();
    if (mascara.empty()) mascara = MainTable->FieldByName("VALOR")->DisplayFormat();
    for (const char* campo : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}) Q_Total_Custo->FieldByName(campo)->SetDisplayFormat(mascara);
    // Without lines the whole value is still to be distributed.
    TDataSource* fonte = Q_Total_Custo->IsEmpty() ? DBText_ValorTituloCusto->DataSource() : DS_Total_Custo;
    // The field name has to change together with the source chosen above: the title's dataset
    // supplies VALOR and the totals query supplies A_DISTRIBUIR.
    const char* campo = Q_Total_Custo->IsEmpty() ? "VALOR" : "A_DISTRIBUIR";
    // This form and the cost dialog each have a DBText12 showing the remaining amount, and both
    // are pointed at the same source. The dialog may not have been created yet, so its entry can
    // be null and is skipped.
    for (TDBText* texto : {DBText12, F_Titulo_Pagar_Detalhe_Custo ? F_Titulo_Pagar_Detalhe_Custo->DBText12 : nullptr}) {
        if (!texto) continue;
        texto->SetDataSource(fonte);
        texto->SetDataField(campo);
    }
}

// ---- Line checks before post ----------------------------------------------------------------

namespace {

// The values the checks compare, taken once from the cost line and the title so that the
// statements run through Conta all see the same ones.
struct Linha {
    Variant empenho, objeto, empresa;
};

// Puts ValoresDaLinha ahead of the statement and returns its first column as a count. The
// statement must follow on from a WITH clause and can use P for the three values as often as it
// needs. P holds exactly one row, so joining it does not multiply the count.
int Conta(TComponent* owner, const std::string& sql, const Linha& linha) {
    auto q = framework::NovaConsulta(owner, std::string(ValoresDaLinha) + sql);
    q->ParamByName("EMPENHO")->SetValue(linha.empenho);
    q->ParamByName("OBJETO")->SetValue(linha.objeto);
    q->ParamByName("EMPRESA")->SetValue(linha.empresa);
    q->Open();
    return static_cast<int>(q->Fields(0)->AsInteger());
}

// The user's active objects on one of the commitment's accounts (the line's object only, when asked).
std::string ObjetosNaConta(bool soObjeto) {
    // Without soObjeto this asks whether the user has anything at all on the account; with it,
    // whether the line's own object is among them. If the user's active objects on the account are
    // 10 and 20, the first form counts them both, and the second finds a match for 20 but gives 0
    // for 30. ObjetosDoUsuario has to complete the IN that ends the text.
    return std::string(R"(SELECT COUNT(*) FROM P, TALPO_GER.OBJETO_CUSTO O
  JOIN TALPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X ON X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO
  JOIN TALPO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL
  JOIN TALPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA
 WHERE C.CONTA = P.EMPENHO AND O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN )") +
           ObjetosDoUsuario + (soObjeto ? " AND O.CODIGO_OBJETO_CUSTO = P.OBJETO" : "");
}

// The user's objects tied for the company to the commitment.
std::string ObjetosDoEmpenho(bool soObjeto) {
    // The counterpart of ObjetosNaConta when the chart is not unified: the tie is looked up in
    // EMPENHO_CONTA and depends on the title's company, so the same commitment can be allowed in
    // one company and refused in another.
    return std::string(R"(SELECT COUNT(*) FROM P, TALPO_GER.EMPENHO_CONTA EC
 WHERE EC.CODIGO_EMPENHO = P.EMPENHO AND EC.CODIGO_EMPRESA = P.EMPRESA AND EC.CODIGO_OBJETO_CUSTO IN )") +
           ObjetosDoUsuario + (soObjeto ? " AND EC.CODIGO_OBJETO_CUSTO = P.OBJETO" : "");
}

} // namespace

// Runs the checks in order and stops at the first refusal: the exception from Recusa abandons the
// post. The order matters, since step f) may clear the line's object before step g) compares it
// with the old one, and the history key is filled in only after the line has passed everything.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(TDataSet* DataSet) {
    TDataSet& c = *DataSet;
    const TDataSet& t = *MainTable;
    const bool unificado = static_cast<int>(u_talpo::ValorConfiguracao("plano_contas_unificado").AsFloat()) == 1;
    TF_Titulo_Pagar_Detalhe_Custo* dialogo = F_Titulo_Pagar_Detalhe_Custo;
    // Reads a number from the account last loaded in the cost dialog, or 0 when there is no
    // dialog, no open query or no row. Under the unified chart the refusals in a) to c) need
    // POSSUI_OBJETO_CUSTO above 1, so with 0 or 1 they let the line pass and leave the decision to
    // the later steps.
    auto contaContabil = [dialogo](const char* campo) {
        TQuery* q = dialogo ? dialogo->Q_ContaContabil : nullptr;
        return q && q->Active() && !q->IsEmpty() ? static_cast<int>(q->FieldByName(campo)->AsFloat()) : 0;
    };
    // A line without an object is checked with object 0 in its place, and the checks of the object
    // against the user are skipped for it.
    const bool comObjeto = !c.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull();
    Linha linha{c.FieldByName("CODIGO_EMPENHO")->AsVariant(),
                comObjeto ? c.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant() : Variant(0),
                t.FieldByName("CODIGO_EMPRESA")->AsVariant()};
    // METODO_C skips step a) only. Step c) repeats the user's object check without this condition,
    // so a line with an object is still tested against the user under that method.
    const std::string calculo = u_talpo::ValorConfiguracao("calculo_faturamento").AsString();

    // a) the commitment and the object for the user
    if (calculo != "METODO_C") {
        // First the commitment alone: the user needs at least one object tied to it, whichever it
        // is. The line's own object is tested next, so the message can tell which of the two was
        // not accepted.
        if (Conta(this, unificado ? ObjetosNaConta(false) : ObjetosDoEmpenho(false), linha) == 0) {
            if (!unificado) Recusa("Empenho Inexistente ou não permitido para o usuário!");
            if (contaContabil("POSSUI_OBJETO_CUSTO") > 1) Recusa("Conta Contábil Inexistente ou não permitida para o usuário!");
        }
        if (comObjeto && Conta(this, unificado ? ObjetosNaConta(true) : ObjetosDoEmpenho(true), linha) == 0) {
            if (!unificado) Recusa("Objeto Custo Inexistente ou não permitido para o usuário!");
            if (contaContabil("POSSUI_OBJETO_CUSTO") > 1)
                Recusa("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique "
                       "no Plano de Contas Unificado, aba Objeto Custo!");
        }
    }
    // b) the commitment and the object together
    const std::string juntos = unificado ? R"(SELECT COUNT(*) FROM P, TALPO_FIS.CONTA_CONTABIL C
  JOIN TALPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA
  JOIN TALPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X ON X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL
 WHERE C.CONTA = P.EMPENHO AND X.CODIGO_OBJETO_CUSTO = P.OBJETO)"
                                         : R"(SELECT COUNT(*) FROM P, TALPO_GER.EMPENHO_CONTA EC
  JOIN TALPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO
 WHERE EC.CODIGO_EMPENHO = P.EMPENHO AND EC.CODIGO_EMPRESA = P.EMPRESA AND EC.CODIGO_OBJETO_CUSTO = P.OBJETO
   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1)";
    // This check does not depend on the user, only on the tie between commitment and object. A
    // line without an object is compared as object 0, so when the chart is not unified it passes
    // only if the commitment is tied to an object with code 0.
    if (Conta(this, juntos, linha) == 0) {
        if (!unificado) Recusa("Empenho não cadastrado ou não permitido para o objeto de custo!");
        if (contaContabil("POSSUI_OBJETO_CUSTO") > 1) Recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    }
    // c) the object for the user, again
    if (comObjeto && Conta(this, unificado ? ObjetosNaConta(true) : ObjetosDoEmpenho(true), linha) == 0 &&
        (!unificado || contaContabil("POSSUI_OBJETO_CUSTO") > 1))
        Recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    // d) the commitment's group
    if (Conta(this, R"(SELECT COUNT(*) FROM P, TALPO_GER.EMPENHO E
  JOIN TALPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO
 WHERE E.CODIGO_EMPENHO = P.EMPENHO AND G.TIPO IN ('D', 'I'))",
              linha) == 0)
        Recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError);
    VerificaPrazoMinimoCusto(linha.empenho);
    // f) the ledger account under the unified chart
    if (dialogo && dialogo->plano_contas_unificado == 1) VerificaContaContabilCusto();
    // g) the costs of an entry invoice's title follow the invoice
    const bool mudouDestino = c.State() == TDataSetState::dsInsert ||
                              c.FieldByName("CODIGO_EMPENHO")->OldValue() != c.FieldByName("CODIGO_EMPENHO")->AsVariant() ||
                              c.FieldByName("CODIGO_OBJETO_CUSTO")->OldValue() != c.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant();
    // Only a new line, or one whose commitment or object changed, is held to the invoice; a change
    // of the value or the note alone passes. The comparison is made after step f), so an object
    // cleared there counts as a change if the stored line had one.
    if (mudouDestino && CustoSegueNota()) Recusa(MensagemCustoDaNota, mtError);
    // h) the history's key
    c.FieldByName("ID_HISTORICO")
        ->SetAsVariant(c.FieldByName("CODIGO_HISTORICO")->IsNull()
                           ? Variant()
                           : u_talpo::BuscaValor("TALPO_FIS.HISTORICO", "ID_HISTORICO", "Codigo_Historico", "",
                                                 c.FieldByName("CODIGO_HISTORICO")->AsVariant()));
}

// e) The title's minimum due term: the local company's while it is unpaid,
// replaced by the commitment's when it has one; a released due date passes.
void TF_Titulo_Pagar_Detalhe::VerificaPrazoMinimoCusto(const Variant& empenho) {
    const TDataSet& t = *MainTable;
    // Both dates are cut to the day before they are subtracted, so the hours do not matter: issued
    // on the 1st at 18:00 and due on the 11th at 08:00 gives 10 days. The row is found by the
    // title's local company, whereas the commitment's term below is found by CODIGO_EMPRESA.
    auto prazo = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ P.DIAS_MINIMO_VENCIMENTO,
       CAST(date_trunc('day', CAST(:VENCIMENTO AS timestamp)) AS date) - CAST(date_trunc('day', CAST(:EMISSAO AS timestamp)) AS date) DIAS
  FROM TALPO_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = CAST(:LOCAL AS numeric))");
    prazo->ParamByName("VENCIMENTO")->SetValue(t.FieldByName("DATA_VENCIMENTO")->AsVariant());
    prazo->ParamByName("EMISSAO")->SetValue(t.FieldByName("DATA_EMISSAO")->AsVariant());
    prazo->ParamByName("LOCAL")->SetValue(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
    prazo->Open();
    const bool comParametro = !prazo->IsEmpty();
    double minimo = comParametro ? prazo->Fields(0)->AsFloat() : 0;
    const double dias = comParametro && !prazo->Fields(1)->IsNull() ? prazo->Fields(1)->AsFloat() : 0;
    if (!t.FieldByName("DATA_BAIXA")->IsNull()) minimo = 0;
    // MIN always returns one row, and -1 stands for a commitment without a term of its own. That
    // keeps it apart from a term of 0, which is a real setting and lifts the company's minimum.
    auto doEmpenho = framework::NovaConsulta(this, R"(SELECT COALESCE(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)
  FROM TALPO_FIN.PARAMETROS P
  JOIN TALPO_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO
 WHERE P.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric) AND PE.CODIGO_EMPENHO = CAST(:EMPENHO AS numeric))");
    doEmpenho->ParamByName("EMPRESA")->SetValue(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    doEmpenho->ParamByName("EMPENHO")->SetValue(empenho);
    doEmpenho->Open();
    const double minimoEmpenho = doEmpenho->Fields(0)->AsFloat();
    if (minimoEmpenho >= 0) minimo = minimoEmpenho;
    // The minimum itself is accepted: with a minimum of 10, a title due in 10 days passes and one
    // due in 9 goes on to the release lookup. A minimum of 0 means there is nothing to enforce.
    if (minimo <= 0 || dias >= minimo) return;
    // The release is looked up for this company, supplier, title number, user and due date, and
    // any result other than 0 lets the line pass. The lookup is made only for titles already found
    // to be short of the term.
    const int liberado = u_talpo::VerificaLiberacaoVencimento(
        t.FieldByName("CODIGO_EMPRESA")->AsFloat(), t.FieldByName("CODIGO_FORNECEDOR")->AsFloat(),
        t.FieldByName("NUMERO_TITULO")->AsString(), UpperCase(Trim(u_talpo::UsuarioBanco())),
        t.FieldByName("DATA_VENCIMENTO")->AsDateTime());
    if (liberado == 0)
        Recusa("O prazo de vencimento deve ser maior que " + FormatFloat("0", minimo) + " dias!", mtInformation);
}

// f) Under the unified chart the object must be one of the account's, and the
// account a visible, childless one of an active financial commitment.
void TF_Titulo_Pagar_Detalhe::VerificaContaContabilCusto() {
    TDataSet& c = *Q_Custo_Titulo_Pagar;
    TF_Titulo_Pagar_Detalhe_Custo& dialogo = *F_Titulo_Pagar_Detalhe_Custo;
    // The dialog is called for this line's commitment before its Q_ContaContabil is read, because
    // the query may still be on the account of another line. An empty result leaves both flags at
    // 0.
    dialogo.verifica_conta_contabil(c.FieldByName("CODIGO_EMPENHO")->AsFloat());
    TQuery& conta = *dialogo.Q_ContaContabil;
    const bool comConta = !conta.IsEmpty();
    const int objetos = comConta ? static_cast<int>(conta.FieldByName("POSSUI_OBJETO_CUSTO")->AsFloat()) : 0;
    const int centro = comConta ? static_cast<int>(conta.FieldByName("POSSUI_CENTRO_CUSTO")->AsFloat()) : 0;
    // From 1 upwards the account requires an active object tied to it. A missing object is looked
    // up as 0, so leaving it blank is normally refused here as well.
    if (objetos >= 1) {
        auto ligado = framework::NovaConsulta(this, R"(SELECT COUNT(*) FROM TALPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
  JOIN TALPO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO
 WHERE X.CODIGO_CONTA_CONTABIL = CAST(:CONTA AS numeric) AND O.ATIVO = 1
   AND X.CODIGO_OBJETO_CUSTO = CAST(:OBJETO AS numeric))");
        ligado->ParamByName("CONTA")->SetValue(conta.FieldByName("CODIGO_CONTA_CONTABIL")->AsVariant());
        ligado->ParamByName("OBJETO")->SetValue(c.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()
                                                    ? Variant(0)
                                                    : c.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant());
        ligado->Open();
        if (ligado->Fields(0)->AsInteger() == 0)
            Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mtError);
    }
    // With a cost centre flag of 0 the line is stored without an object. It is cleared only after
    // the check above has seen it, and it can still be changed here because the row is in edit
    // until the post completes.
    if (centro == 0 && !c.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) c.FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
    if (c.FieldByName("CODIGO_EMPENHO")->IsNull()) return;
    auto valida = framework::NovaConsulta(this, R"(SELECT COUNT(*) FROM TALPO_FIS.CONTA_CONTABIL C
  JOIN TALPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA
  JOIN TALPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO
 WHERE C.CONTA = CAST(:EMPENHO AS numeric)
   AND (C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALPO_FIS.FILIAL F
                                 WHERE F.CODIGO_EMPRESA_FILIAL = CAST(:FILIAL AS numeric)))
   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0
   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I'))");
    // EMPRESA and FILIAL receive the same value for two different questions: whether the account
    // belongs to the title's company, or to a company that has the title's company as a branch.
    // Either is enough.
    valida->ParamByName("EMPENHO")->SetValue(c.FieldByName("CODIGO_EMPENHO")->AsVariant());
    valida->ParamByName("EMPRESA")->SetValue(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
    valida->ParamByName("FILIAL")->SetValue(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
    valida->Open();
    if (valida->Fields(0)->AsInteger() == 0)
        Recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
               "Plano de Contas! ",
               mtError);
}

// g) An entry invoice's title whose costs the invoice keeps (the invoice is
// of origin "M" and entered on or after the date from which it does).
bool TF_Titulo_Pagar_Detalhe::CustoSegueNota() {
    const TDataSet& t = *MainTable;
    // The title's own fields are tested first, so a title that did not come from an entry invoice
    // costs no query. The origin is then tested again on the invoice itself.
    if (t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() || t.FieldByName("ORIGEM")->AsString() != "M") return false;
    const Variant desde = u_talpo::ValorConfiguracao("Data_Sistema_Custo_NE");
    // Without the configured date the invoice never takes over the costs, and lines can be changed
    // freely as far as this rule goes.
    if (desde.IsNull()) return false;
    auto nota = framework::NovaConsulta(this, R"(SELECT /*PRG #1754*/ N.ORIGEM, N.DATA_ENTRADA FROM TALPO_MAT.NOTA_ENTRADA N
 WHERE N.ID_NOTA_ENTRADA = CAST(:NOTA AS numeric))");
    nota->ParamByName("NOTA")->SetValue(t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsVariant());
    nota->Open();
    // The configured day itself counts: an invoice entered exactly at that date and time keeps its
    // costs. A missing invoice or an empty entry date gives false.
    return !nota->IsEmpty() && nota->FieldByName("ORIGEM")->AsString() == "M" && !nota->FieldByName("DATA_ENTRADA")->IsNull() &&
           desde.AsDateTime() <= nota->FieldByName("DATA_ENTRADA")->AsDateTime();
}

const char* const TF_Titulo_Pagar_Detalhe::MensagemCustoDaNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

// Deleting has no exception like the one for value changes in the post: where the invoice keeps
// the costs, no line of the title can be deleted here.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(TDataSet*) {
    if (CustoSegueNota()) Recusa(MensagemCustoDaNota, mtError);
}

// Right after a post the line set is normally not empty, so the regeneration goes on only if the
// title's VALOR was changed too; otherwise it returns at once.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(TDataSet*) { GeraCustoTituloPagar(); }

// ---- Apportionment check and regeneration ---------------------------------------------------

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    // Compares the stored lines with the title's value and refuses when they differ. It does
    // nothing when AtivaOuDesativa is off, when the value is null or zero, or when the title's
    // type does not require the distribution.
    if (!AtivaOuDesativa) return;
    TQuery& t = *MainTable;
    const TField* valorCampo = t.FieldByName("VALOR");
    const Decimal valor = valorCampo->IsNull() ? Decimal() : valorCampo->AsDecimal();
    if (valor.IsZero()) return;
    const Variant obrigatorio = u_talpo::BuscaValor("TALPO_FIN.ESPECIE_TITULO", "obrigatorio_rateio_custo_pagar",
                                                    "Codigo_especie", "", t.FieldByName("CODIGO_ESPECIE")->AsVariant());
    if (obrigatorio.IsNull() || obrigatorio.AsFloat() != 1) return;
    // COALESCE turns a title without lines into a sum of 0, so a type that requires the
    // distribution is refused until lines exist.
    auto soma = framework::NovaConsulta(this, "SELECT COALESCE(SUM(VALOR), 0) FROM TALPO_FIN.CUSTO_TITULO_PAGAR "
                                              "WHERE SEQUENCIAL_TITULO_PAGAR = CAST(:CHAVE AS numeric)");
    soma->ParamByName("CHAVE")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    soma->Open();
    // The comparison is made on the texts at two decimals, so differences too small to show are
    // ignored: 100.004 and 100.00 both read 100.00. The message then shows exactly the two figures
    // that were compared.
    const std::string textoSoma = FormatFloat("##,###,###,##0.00", soma->Fields(0)->AsDecimal());
    const std::string textoValor = FormatFloat("##,###,###,##0.00", valor);
    if (textoSoma == textoValor) return;
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // The title goes back into edit before the refusal, since nothing after Recusa runs, and the
    // user can then correct the amount straight away.
    if (!Editando(&t)) t.Edit();
    Recusa("O total do rateio custo ( " + textoSoma + " ) não confere com o \r\nvalor do título ( " + textoValor + " ) !",
           mtError);
}

// Tells whether the title's amount differs from the one the row held before the edit: 120 typed
// over 100 gives true, and typing 100 again gives false. It has to be asked before the title is
// saved, because it depends on the old value.
bool TF_Titulo_Pagar_Detalhe::ValorAlterado() const {
    const TField* valor = MainTable->FieldByName("VALOR");
    return valor->OldValue() != valor->AsVariant();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // The amount typed reaches the row as its edit is left (while its own exit
    // runs this, the focus has left it already).
    if (DBEdit7->Focused() && dbMultaPerc->CanFocus()) dbMultaPerc->SetFocus();
    TQuery* t = MainTable;
    if (!t || !t->Active() || t->IsEmpty() || t->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) return;
    // Existing lines are regenerated only when the title's amount changed. With the amount
    // untouched they are kept, so lines adjusted by hand are not overwritten; a title with no
    // lines gets them in either case.
    const bool semCustos = !Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty();
    if (!semCustos && !ValorAlterado()) return;
    // The configured date is compared here with the title's issue date, whereas CustoSegueNota
    // compares it with the invoice's entry date, so the two rules can differ for the same title.
    const Variant desde = u_talpo::ValorConfiguracao("Data_Sistema_Custo_NE");
    if (desde.IsNull() || t->FieldByName("DATA_EMISSAO")->IsNull() ||
        desde.AsDateTime() > t->FieldByName("DATA_EMISSAO")->AsDateTime())
        return;
    // The title's own save writes its value: a refused save leaves the stored
    // amount and the cost lines as they were.
    if (Editando(t) || t->UpdatesPending()) Gravar(t);
    // The procedure receives keys and the due date but not the amount, so the title has to be
    // saved before this call. The lines it writes appear only once the dataset is reopened below.
    auto gera = framework::NovaConsulta(this, "CALL PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(CAST(:NOTA AS numeric), "
                                              "CAST(:TITULO AS numeric), CAST(:VENCIMENTO AS timestamp))");
    gera->ParamByName("NOTA")->SetValue(t->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsVariant());
    gera->ParamByName("TITULO")->SetValue(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    gera->ParamByName("VENCIMENTO")->SetValue(t->FieldByName("DATA_VENCIMENTO")->AsVariant());
    gera->ExecSQL();
    ReabreCustos(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

// ---- Cost buttons -----------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int acao) {
    // acao is used directly as an index, so it must be 0, 1 or 2, as the three buttons pass it. It
    // only chooses the word in the messages; the rights tested are the same for every action.
    static const char* const palavras[] = {"adicionar", "alterar", "excluir"};
    const std::string palavra = palavras[acao];
    auto direito = framework::NovaConsulta(this, "SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO "
                                                 "FROM TALPO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    direito->ParamByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    direito->Open();
    // PERMITE_EXCLUIR_DISTRIB_FIN decides adding and altering as well as deleting. A user without
    // a row in FUNCIONARIO is refused.
    if (direito->IsEmpty() || direito->Fields(0)->AsFloat() == 0) {
        MessageDlg("Usuário não possui permissão para " + palavra + " a Distribuição Financeira !", mtInformation, {mbOK}, 0);
        return false;
    }
    const std::string situacao = MainTable->FieldByName("SITUACAO_APROVACAO")->AsString();
    // The second right matters only while payment approval is configured and the title's status is
    // A or V. In any other case the first right is enough.
    if (u_talpo::ValorConfiguracao("APROVACAO_PAGAMENTO").AsString() != "1" || (situacao != "A" && situacao != "V"))
        return true;
    // Titles of origin P are exempt from the second right. For example, a title with status A and
    // origin M needs ALTERAR_DISTRIBUICAO, while the same title with origin P does not.
    if (MainTable->FieldByName("ORIGEM")->AsString() != "P" && direito->Fields(1)->AsFloat() == 0) {
        MessageDlg("Usuário não possui permissão para " + palavra +
                       " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
                   mtInformation, {mbOK}, 0);
        return false;
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(TComponent*) {
    if (!VerificaPermissaoDistribuicao(0)) return;
    TQuery* t = MainTable;
    if (!Editando(t) && !ValorAlterado()) {
        t->Edit();
        desabilita_origem_avulso();
        return;
    }
    // The title is saved before the dialog inserts the line, because the line carries the title's
    // key and its suggested value is computed from the stored amount. The title is put back into
    // edit afterwards.
    Gravar(t);
    F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
    if (!Editando(t)) t->Edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(TComponent*) {
    if (!VerificaPermissaoDistribuicao(1)) return;
    // This handler also serves the grid's double click and the menu item, which a disabled button
    // would not stop by itself.
    if (!b_modifica->Enabled()) return;
    // A new title or a changed amount is saved first, so that the dialog's remaining amount is
    // worked out from the current value. Other pending edits of the title are left as they are.
    if (MainTable->State() == TDataSetState::dsInsert || ValorAlterado()) Gravar(MainTable);
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(TComponent*) {
    if (!VerificaPermissaoDistribuicao(2)) return;
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    // The totals are read again after the deletion so the warning reflects the lines that remain.
    // With a title of 1000 and 700 left it reports 300; with no lines left it reports the full
    // 1000; if the lines reach or exceed the title's value, nothing is shown.
    ReabreTotalCusto();
    std::string falta;
    // The amount as plain text, in the workstation's decimal separator.
    auto texto = [](const TField* f) { return FormatFloat("", f->AsDecimal()); };
    if (Q_Total_Custo->IsEmpty()) falta = texto(MainTable->FieldByName("VALOR"));
    else if (Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsFloat() > 0) falta = texto(Q_Total_Custo->FieldByName("A_DISTRIBUIR"));
    if (!falta.empty())
        MessageDlg("Atenção! Faltam " + falta + " a serem distribuídos na apuração dos custos!!!", mtWarning, {mbOK}, 0);
}

// ---- Apportionment table --------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(TComponent*) {
    if (Edit2->CanFocus()) Edit2->SetFocus();
    const Variant escolhido = F_PesquisaGlobal5->Open(
        R"(SELECT /*PRG #4044*/ ID_TABELA_RATEIO "Tabela", DESCRICAO "Descrição" FROM TALPO_GER.TABELA_RATEIO)", 1, 2, 1,
        pgWordSearch, "");
    if (escolhido.IsNull()) return;
    Edit2->SetText(escolhido.AsString());
    // Setting the text from code does not raise the exit event, so the handler is called directly
    // to show the chosen table's description at once.
    Edit2Exit(Edit2);
}

// Shows the description of the table typed. Text that is not a number, or a number that matches no
// table, leaves the label blank, and the same caption is used in the confirmation question of
// SpeedButton5Click.
void TF_Titulo_Pagar_Detalhe::Edit2Exit(TComponent*) {
    int64_t tabela = 0;
    const bool numero = TryStrToInt(Trim(Edit2->Text()), tabela);
    const Variant descricao = numero ? u_talpo::BuscaValor("TALPO_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "",
                                                           Variant(static_cast<double>(tabela)))
                                     : Variant();
    Label44->SetCaption(descricao.IsNull() ? std::string() : descricao.AsString());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(TComponent*) {
    TQuery* t = MainTable;
    // The title needs no save when it is not new, its amount is unchanged, and it is either not
    // being edited or already paid. A changed amount is saved even on a paid title.
    const bool semMudanca = t->State() != TDataSetState::dsInsert && !ValorAlterado() &&
                            (!Editando(t) || !t->FieldByName("DATA_BAIXA")->IsNull());
    if (!semMudanca) {
        Grava();
        if (!Editando(t)) t->Edit();
    }
    // This test comes after the save, so clicking with no table typed still saves the title and
    // then stops.
    if (Trim(Edit2->Text()).empty()) return;
    if (MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->Caption() + "?", mtConfirmation,
                   {mbYes, mbNo}, 0) != mrYes)
        return;
    // The procedure gets only the two keys and works in the database, which is why the title is
    // saved above and the cost lines are reopened afterwards.
    auto inclui = framework::NovaConsulta(this, "CALL PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR("
                                                "CAST(:P_ID_TABELA_RATEIO AS numeric), CAST(:P_SEQUENCIAL_TITULO_PAGAR AS numeric))");
    inclui->ParamByName("P_ID_TABELA_RATEIO")->SetAsInteger(StrToInt(Trim(Edit2->Text())));
    inclui->ParamByName("P_SEQUENCIAL_TITULO_PAGAR")->SetValue(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    inclui->ExecSQL();
    ReabreCustos(t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

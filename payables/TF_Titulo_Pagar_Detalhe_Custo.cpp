/*
 * Edits one cost line of a payable title directly in the title detail's Q_Custo_Titulo_Pagar, so
 * the detail form must exist while this one is in use. FormShow reads plano_contas_unificado
 * first, because that flag decides which SQL rules and messages the look-ups and exits use. Each
 * look-up button writes the chosen code to the line and then calls the matching exit handler, so
 * picked and typed codes go through the same steps. The commitment and cost object exits check the
 * code against the same SELECT that feeds their look-up, and stop with EAbort if it is not there.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/CustoTituloSQL.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using custo_titulo::ObjetosDoUsuario;

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

// A number read from a numeric field, written as a whole-number literal (the
// lookup dialogs take finished statements).
std::string Numero(const TField* field) {
    // The cast drops any fraction, so 120.0 becomes "120", and the result holds digits and at most
    // a sign, with no decimal or thousands separator. A null field becomes the word NULL, and
    // since a comparison with NULL is not true in SQL, a condition built on it selects no rows.
    return field->IsNull() ? std::string("NULL") : std::to_string(static_cast<long long>(field->AsFloat()));
}

// F3 follows the button's state, so a look-up that is switched off by disabling the button cannot
// be reached from the keyboard either. The button is captured as a plain pointer and must live as
// long as the edit can receive keys.
void F3Clica(TDBEdit* edit, TSpeedButton* button) {
    edit->OnKeyDown = [button](TComponent*, Word& key, TShiftState) {
        if (key == VK_F3 && button->Enabled() && button->OnClick) button->OnClick(button);
    };
}

void Foca(TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
}


} // namespace

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() {
    // Cleared only when it points here, so destroying another instance leaves it alone.
    if (F_Titulo_Pagar_Detalhe_Custo == this) F_Titulo_Pagar_Detalhe_Custo = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Custo::CreateComponents() {
    using namespace framework;
    TF_DetailGrid2::CreateComponents();
    SetCaption("Distribuição Financeira");
    // The form can be created without the title detail; its data controls then get a null source.
    // Custo() and EmpresaTitulo() have no such test, so the handlers that call them need the
    // detail.
    TDataSource* custo = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->DS_Custo_Titulo_Pagar : nullptr;
    TDataSource* total = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->DS_Total_Custo : nullptr;

    Rotulo(this, this, "Label1", "Valor");
    DBEdit1 = Campo<TDBEdit>(this, this, "DBEdit1", custo, "VALOR");
    Rotulo(this, this, "Label_Distribuido", "Distribuído");
    DBText13 = Campo<TDBText>(this, this, "DBText13", total, "VALOR_DISTRIBUIDO");
    Rotulo(this, this, "Label_ADistribuir", "A Distribuir");
    DBText12 = Campo<TDBText>(this, this, "DBText12", total, "A_DISTRIBUIR");

    GroupBox1 = Grupo(this, this, "GroupBox1", "Destino");
    Label3 = Rotulo(this, GroupBox1, "Label3", "Empenho");
    DBEdit3 = Campo<TDBEdit>(this, GroupBox1, "DBEdit3", custo, "CODIGO_EMPENHO");
    b_empenho = Botao(this, GroupBox1, "b_empenho", "...");
    DBText2 = Campo<TDBText>(this, GroupBox1, "DBText2", custo, "DESCRICAO_EMPENHO");
    Rotulo(this, GroupBox1, "Label2", "Objeto Custo");
    DBEdit2 = Campo<TDBEdit>(this, GroupBox1, "DBEdit2", custo, "CODIGO_OBJETO_CUSTO");
    b_objeto = Botao(this, GroupBox1, "b_objeto", "...");
    DBText1 = Campo<TDBText>(this, GroupBox1, "DBText1", custo, "DESCRICAO_OBJETO_CUSTO");
    L_Conta_Contabil = Rotulo(this, GroupBox1, "L_Conta_Contabil", "");
    DBMemo1 = Campo<TDBMemo>(this, GroupBox1, "DBMemo1", custo, "OBSERVACAO");
    DBMemo1->SetMaxLength(500);
    Panelhistorico = Painel(this, GroupBox1, "Panelhistorico");
    Panelhistorico->SetCaption("Histórico Contábil");
    DBEdit4 = Campo<TDBEdit>(this, Panelhistorico, "DBEdit4", custo, "CODIGO_HISTORICO");
    btn_historico = Botao(this, Panelhistorico, "btn_historico", "...");
    DBText4 = Campo<TDBText>(this, Panelhistorico, "DBText4", custo, "DESCRICAO_HISTORICO");

    // Finds the ledger account whose number equals the commitment's, in the title's company or its
    // head office. The sort puts the company's own account first, and the callers read only that
    // first row. The lateral subquery counts the cost objects tied to the account; the object's
    // code and description are returned only when the count is 1. With three objects, MIN still
    // yields one code, but the CASE turns it into null so that it is not taken as the only choice.
    Q_ContaContabil = Consulta(this, "Q_ContaContabil", R"(WITH P AS (SELECT CAST(:CODIGO_EMPENHO AS numeric) EMPENHO,
                  CAST(:CODIGO_EMPRESA AS numeric) EMPRESA)
SELECT /*PRG #4046*/ E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, O.N POSSUI_OBJETO_CUSTO,
       CASE WHEN O.N = 1 THEN O.UNICO END CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA,
       CASE WHEN O.N = 1 THEN OC.DESCRICAO END DESCRICAO
  FROM P
  JOIN TALPO_FIS.CONTA_CONTABIL C ON C.CONTA = P.EMPENHO
  JOIN TALPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA
  CROSS JOIN LATERAL (SELECT COUNT(*) N, MIN(X.CODIGO_OBJETO_CUSTO) UNICO
                        FROM TALPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X
                       WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) O
  LEFT JOIN TALPO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.UNICO
 WHERE C.CODIGO_EMPRESA = P.EMPRESA
    OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALPO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = P.EMPRESA)
 ORDER BY CASE WHEN C.CODIGO_EMPRESA = P.EMPRESA THEN 0 ELSE 1 END)");

    F3Clica(DBEdit3, b_empenho);
    F3Clica(DBEdit2, b_objeto);
    F3Clica(DBEdit4, btn_historico);
    b_empenho->OnClick = [this](TComponent* s) { b_empenhoClick(s); };
    b_objeto->OnClick = [this](TComponent* s) { b_objetoClick(s); };
    btn_historico->OnClick = [this](TComponent* s) { btn_historicoClick(s); };
    // These exits also run by direct call: the look-up buttons use them after a choice, and
    // FormShow uses the cost object's exit to fill in the account text.
    DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
    DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
    DBEdit4->OnExit = [this](TComponent* s) { DBEdit4Exit(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

// Fetched from the detail on each call and not kept, and the detail's pointer must not be null
// here.
TQuery* TF_Titulo_Pagar_Detalhe_Custo::Custo() const { return F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar; }

Variant TF_Titulo_Pagar_Detalhe_Custo::EmpresaTitulo() const {
    return F_Titulo_Pagar_Detalhe->MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant();
}

// ---- The commitment's account ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigo_empenho) {
    // Closed first so that the row read below belongs to the new commitment and company and not to
    // the previous pair.
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("CODIGO_EMPENHO")->SetAsFloat(codigo_empenho);
    Q_ContaContabil->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaTitulo());
    Q_ContaContabil->Open();
    TQuery* custo = Custo();
    if (!framework::EmEdicao(custo)) custo->Edit();
    // No account found counts as 0 and 0, which leads to the last branch: the cost object is
    // cleared and locked.
    const int centro = Q_ContaContabil->IsEmpty() ? 0 : static_cast<int>(Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsFloat());
    const int objetos = Q_ContaContabil->IsEmpty() ? 0 : static_cast<int>(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsFloat());
    // The account takes a cost centre and has exactly one cost object, so the object is filled in
    // and the user cannot change it. With a cost centre and 0 or 3 objects, the next branch leaves
    // the choice to the user.
    if (centro == 1 && objetos == 1) {
        custo->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant());
        custo->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsVariant(Q_ContaContabil->FieldByName("DESCRICAO")->AsVariant());
        b_objeto->SetEnabled(false);
        DBEdit2->SetReadOnly(true);
    } else if (centro != 0) {
        // FormShow disables the fields of lines with origin 'A'. Without this test, the call made
        // after that would switch the object button on again.
        if (custo->FieldByName("ORIGEM")->AsString() != "A") {
            b_objeto->SetEnabled(true);
            DBEdit2->SetReadOnly(false);
        }
    } else {
        // Without a cost centre the line may not carry an object, so a code left from an earlier
        // commitment is removed along with its description.
        custo->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        custo->FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
        b_objeto->SetEnabled(false);
        DBEdit2->SetReadOnly(true);
    }
}

// ---- Show, save and close ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(TComponent* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // Set after the base FormShow, so these three are enabled whatever state it left them in.
    B_Grava->SetEnabled(true);
    Grava1->SetEnabled(true);
    B_Novo->SetEnabled(true);
    // Must be read before the exit and account calls below, since both branch on it.
    plano_contas_unificado = static_cast<int>(u_talpo::ValorConfiguracao("plano_contas_unificado").AsFloat());
    TQuery* custo = Custo();
    // Lines with origin 'A' have their commitment and cost object fixed. Disabling DBEdit3 and
    // DBEdit2 also makes their exits skip the checks.
    const bool livre = custo->FieldByName("ORIGEM")->AsString() != "A";
    for (TControl* c : std::initializer_list<TControl*>{DBEdit3, DBEdit2, b_objeto, b_empenho}) c->SetEnabled(livre);
    // A new line has no account to show yet. For an existing one, the exit handler rebuilds the
    // account text, and it can raise EAbort if the stored object no longer passes the check.
    if (custo->State() == TDataSetState::dsInsert) L_Conta_Contabil->SetCaption("");
    else DBEdit2Exit(DBEdit2);
    // Applies the account's rule to the stored commitment, so the object field opens locked or
    // free as it would be after typing that code.
    if (custo->State() == TDataSetState::dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(custo->FieldByName("CODIGO_EMPENHO")->AsFloat());
    Label3->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    L_Conta_Contabil->SetVisible(plano_contas_unificado != 1);
    // The history panel appears only when this accounting parameter is 1; a null result hides it.
    const Variant historico = u_talpo::BuscaValor("talpo_fis.parametro_contabil", "valor_n", "nome", "",
                                                  Variant("p$_visualiza_historico_titulo_pagar"));
    Panelhistorico->SetVisible(!historico.IsNull() && historico.AsFloat() == 1);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(TComponent* Sender) {
    // Text made only of spaces counts as empty. The exception leaves before the base handler is
    // called, so nothing is saved and the user is back in the commitment field.
    if (Trim(DBEdit3->Text()).empty()) {
        MessageDlg("Cadastre um empenho válido!", mtInformation, {mbOK}, 0);
        Foca(DBEdit3);
        throw EAbort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(TComponent* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The detail's after-scroll handler is called by hand once the base close is done, with a test
    // because the detail may not exist.
    if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_PagarAfterScroll(nullptr);
}

// ---- Look-ups and exits --------------------------------------------------------------------

namespace {

// The commitments a line may take: under the unified chart, those numbered
// like a childless account of the company or its head office; otherwise those
// tied to one of the user's cost objects for the company.
std::string SqlEmpenhos(bool unificado, const std::string& empresa, const std::string& soEmpenho) {
    // Both forms end inside an open WHERE clause, so soEmpenho must be empty or begin with " AND".
    // The company goes in as literal text from Numero; if it is "NULL", no company condition
    // matches and the list is empty.
    if (unificado)
        return R"(SELECT E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Conta Contábil"
  FROM TALPO_GER.EMPENHO E
  JOIN TALPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')
 WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND EXISTS (SELECT 1 FROM TALPO_FIS.CONTA_CONTABIL C
                WHERE C.CONTA = E.CODIGO_EMPENHO
                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0
                  AND (C.CODIGO_EMPRESA = )" +
               empresa + R"( OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALPO_FIS.FILIAL F
                                                     WHERE F.CODIGO_EMPRESA_FILIAL = )" +
               empresa + ")))" + soEmpenho;
    // DISTINCT is needed because the join gives a row for each matching cost object: a commitment
    // tied to three of the user's objects would otherwise be listed three times.
    return R"(SELECT DISTINCT E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Código Empenho"
  FROM TALPO_GER.EMPENHO E
  JOIN TALPO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')
  JOIN TALPO_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = )" +
           empresa + R"(
 WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND EC.CODIGO_OBJETO_CUSTO IN )" +
           ObjetosDoUsuario + soEmpenho;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(TComponent*) {
    Foca(DBEdit3);
    const std::string empresa = Numero(F_Titulo_Pagar_Detalhe->MainTable->FieldByName("CODIGO_EMPRESA"));
    const Variant escolhido = F_PesquisaGlobal2->Open(SqlEmpenhos(plano_contas_unificado == 1, empresa, ""), 2, 1, 1,
                                                      pgWordSearch);
    // Null means nothing was chosen, and the line stays as it was.
    if (escolhido.IsNull()) return;
    TQuery* custo = Custo();
    if (!framework::EmEdicao(custo)) custo->Edit();
    custo->FieldByName("CODIGO_EMPENHO")->SetAsVariant(escolhido);
    // Checks the chosen code and fills in its description, as leaving the field would.
    DBEdit3Exit(DBEdit3);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(TComponent*) {
    // A blank code passes here so that the user can move on; B_GravaClick is what refuses it.
    if (!DBEdit3->Enabled() || Trim(DBEdit3->Text()).empty()) return;
    TQuery* custo = Custo();
    const bool unificado = plano_contas_unificado == 1;
    // Comes before the check, so under the unified chart a code without an account has already
    // cleared the line's cost object when the warning appears.
    if (unificado) verifica_conta_contabil(custo->FieldByName("CODIGO_EMPENHO")->AsFloat());
    const std::string empresa = Numero(F_Titulo_Pagar_Detalhe->MainTable->FieldByName("CODIGO_EMPRESA"));
    // Wraps the look-up's own SELECT, narrowed to the entered code, so the field accepts what the
    // look-up offers and nothing else. A change to SqlEmpenhos changes both. COUNT returns one row
    // even when nothing matches, which is why no IsEmpty test comes before reading it.
    auto existe = framework::NovaConsulta(
        this, "SELECT COUNT(*) FROM (" +
                  SqlEmpenhos(unificado, empresa, " AND E.CODIGO_EMPENHO = CAST(:EMPENHO AS numeric)") + ") X");
    existe->ParamByName("EMPENHO")->SetValue(custo->FieldByName("CODIGO_EMPENHO")->AsVariant());
    existe->Open();
    if (existe->Fields(0)->AsInteger() == 0) {
        MessageDlg(unificado ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                               "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                             : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                               "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!",
                   mtWarning, {mbOK}, 0);
        Foca(DBEdit3);
        // Also ends b_empenhoClick when it made the call, and the description below is not updated
        // for a refused code.
        throw EAbort();
    }
    // Builds the text shown beside the code, such as "(120) Energia" for commitment 120. Without a
    // row the field is set to null, so no older description remains.
    auto descricao = framework::NovaConsulta(this, "SELECT '(' || trim(CODIGO_EMPENHO::text) || ') ' || trim(DESCRICAO) "
                                                   "FROM TALPO_GER.EMPENHO WHERE CODIGO_EMPENHO = CAST(:EMPENHO AS numeric)");
    descricao->ParamByName("EMPENHO")->SetValue(custo->FieldByName("CODIGO_EMPENHO")->AsVariant());
    descricao->Open();
    custo->FieldByName("DESCRICAO_EMPENHO")->SetAsVariant(descricao->IsEmpty() ? Variant() : descricao->Fields(0)->AsVariant());
}

namespace {

// The cost objects the line may take, for the lookup and the exit's check.
std::string SqlObjetos(bool unificado, int possuiObjeto, const std::string& conta, const std::string& empenho,
                       const std::string& empresa) {
    // Starts from the active cost objects permitted to the user. The conditions added below only
    // narrow that list. The column aliases are part of the contract: DBEdit2Exit selects by
    // "Descrição" and "Código" from this statement.
    std::string sql = R"(SELECT O.DESCRICAO "Descrição", O.CODIGO_OBJETO_CUSTO "Código"
  FROM TALPO_GER.OBJETO_CUSTO O
 WHERE O.ATIVO = 1
   AND O.CODIGO_OBJETO_CUSTO IN )" + std::string(ObjetosDoUsuario);
    if (unificado) {
        // With 3 objects tied to the account, only those 3 can be chosen. With 0 or 1 there is no
        // limit by account here; the case of a single object is handled by
        // verifica_conta_contabil, which fills it in.
        if (possuiObjeto > 1)
            sql += "\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM TALPO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
                   "WHERE X.CODIGO_CONTA_CONTABIL = " + conta + ")";
    } else {
        // Without the unified chart, the object must be tied to this commitment in this company. A
        // line with no commitment yet gives "NULL" here, so no object qualifies.
        sql += "\n   AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM TALPO_GER.EMPENHO_CONTA EC "
               "WHERE EC.CODIGO_EMPENHO = " + empenho + " AND EC.CODIGO_EMPRESA = " + empresa + ")";
    }
    return sql;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(TComponent*) {
    Foca(DBEdit2);
    TQuery* custo = Custo();
    const bool unificado = plano_contas_unificado == 1;
    // Refreshes Q_ContaContabil, because the object count and account code read below must belong
    // to the commitment now on the line.
    if (unificado) verifica_conta_contabil(custo->FieldByName("CODIGO_EMPENHO")->AsFloat());
    // The query is opened only under the unified chart. While it is closed or empty, the count is
    // 0 and the account "NULL", and SqlObjetos does not use either value in the other mode.
    const int objetos = Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
                            ? static_cast<int>(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsFloat())
                            : 0;
    const std::string conta = Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
                                  ? Numero(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL"))
                                  : std::string("NULL");
    const Variant escolhido = F_PesquisaGlobal2->Open(
        SqlObjetos(unificado, objetos, conta, Numero(custo->FieldByName("CODIGO_EMPENHO")),
                   Numero(F_Titulo_Pagar_Detalhe->MainTable->FieldByName("CODIGO_EMPRESA"))),
        2, 1, 1, pgWordSearch);
    if (escolhido.IsNull()) return;
    if (!framework::EmEdicao(custo)) custo->Edit();
    custo->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsVariant(escolhido);
    DBEdit2Exit(DBEdit2);
}

std::string TF_Titulo_Pagar_Detalhe_Custo::ContaContabilTexto(bool pelaContaDoObjeto) {
    TQuery* custo = Custo();
    // The two statements differ in what they require. The first passes the line's commitment,
    // company and object straight to PROCURA_CONTA_EMPENHO. The second first needs an
    // EMPENHO_CONTA row for that same trio, so a line without an object gives an empty text. An
    // account number may occur in more than one row, and the lowest CODIGO_CONTA_CONTABIL is then
    // taken.
    auto conta = framework::NovaConsulta(
        this, pelaContaDoObjeto
                  ? R"(SELECT C.CONTA || ' - ' || C.DESCRICAO FROM TALPO_FIS.CONTA_CONTABIL C
 WHERE C.CONTA = TALPO_FIN.PROCURA_CONTA_EMPENHO(CAST(:EMPENHO AS numeric), CAST(:EMPRESA AS numeric), CAST(:OBJETO AS numeric))
 ORDER BY C.CODIGO_CONTA_CONTABIL LIMIT 1)"
                  : R"(SELECT C.CONTA || ' - ' || C.DESCRICAO FROM TALPO_GER.EMPENHO_CONTA EC
  JOIN TALPO_FIS.CONTA_CONTABIL C
    ON C.CONTA = TALPO_FIN.PROCURA_CONTA_EMPENHO(EC.CODIGO_EMPENHO, EC.CODIGO_EMPRESA, EC.CODIGO_OBJETO_CUSTO)
 WHERE EC.CODIGO_EMPENHO = CAST(:EMPENHO AS numeric) AND EC.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)
   AND EC.CODIGO_OBJETO_CUSTO = CAST(:OBJETO AS numeric)
 ORDER BY C.CODIGO_CONTA_CONTABIL LIMIT 1)");
    conta->ParamByName("EMPENHO")->SetValue(custo->FieldByName("CODIGO_EMPENHO")->AsVariant());
    conta->ParamByName("EMPRESA")->SetValue(EmpresaTitulo());
    conta->ParamByName("OBJETO")->SetValue(custo->FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant());
    conta->Open();
    return conta->IsEmpty() ? std::string() : conta->Fields(0)->AsString();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(TComponent*) {
    // A disabled field belongs to a line whose object is fixed, so only the account text is
    // refreshed and the object is not checked.
    if (!DBEdit2->Enabled()) {
        L_Conta_Contabil->SetCaption(ContaContabilTexto(false));
        return;
    }
    if (Trim(DBEdit2->Text()).empty()) return;
    TQuery* custo = Custo();
    const bool unificado = plano_contas_unificado == 1;
    // This can replace the object with the account's single one. The check below therefore reads
    // the dataset field afterwards and not the text tested above.
    if (unificado) verifica_conta_contabil(custo->FieldByName("CODIGO_EMPENHO")->AsFloat());
    const bool comConta = Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty();
    const int objetos = comConta ? static_cast<int>(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsFloat()) : 0;
    const std::string conta = comConta ? Numero(Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")) : "NULL";
    // Same idea as in DBEdit3Exit: the look-up's statement becomes a subquery filtered by the
    // code. It fetches the description in the same step, so one query both proves the object and
    // names it.
    auto objeto = framework::NovaConsulta(
        this, "SELECT X.\"Descrição\" FROM (" +
                  SqlObjetos(unificado, objetos, conta, Numero(custo->FieldByName("CODIGO_EMPENHO")),
                             Numero(F_Titulo_Pagar_Detalhe->MainTable->FieldByName("CODIGO_EMPRESA"))) +
                  ") X WHERE X.\"Código\" = CAST(:OBJETO AS numeric)");
    objeto->ParamByName("OBJETO")->SetValue(custo->FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant());
    objeto->Open();
    if (objeto->IsEmpty()) {
        MessageDlg(unificado ? "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode "
                               "não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta "
                               "Contábil!"
                             : "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode "
                               "não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!",
                   mtWarning, {mbOK}, 0);
        Foca(DBEdit2);
        // Stops the caller as well: b_objetoClick ends here, and FormShow does not reach the steps
        // after its call.
        throw EAbort();
    }
    // Needed when FormShow calls this for a line that is only being browsed, as the description is
    // about to be written.
    if (!framework::EmEdicao(custo)) custo->Edit();
    custo->FieldByName("DESCRICAO_OBJETO_CUSTO")->SetAsString(objeto->Fields(0)->AsString());
    // Runs last because the account depends on the object just accepted.
    L_Conta_Contabil->SetCaption(ContaContabilTexto(true));
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(TComponent*) {
    Foca(DBEdit4);
    const Variant escolhido = F_PesquisaGlobal2->Open(
        R"(SELECT /*PRG #6101*/ CODIGO_HISTORICO "Código", DESCRICAO "Descrição" FROM TALPO_FIS.HISTORICO ORDER BY DESCRICAO)",
        1, 2, 3, pgWordSearch);
    if (escolhido.IsNull()) return;
    TQuery* custo = Custo();
    if (!framework::EmEdicao(custo)) custo->Edit();
    custo->FieldByName("CODIGO_HISTORICO")->SetAsVariant(escolhido);
    // The user sees and types the code, while the line also stores the history's ID_HISTORICO,
    // looked up here from the chosen code.
    custo->FieldByName("ID_HISTORICO")
        ->SetAsVariant(u_talpo::BuscaValor("TALPO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", escolhido));
    DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(TComponent*) {
    TQuery* custo = Custo();
    // Leaving the field on a line that is not being edited changes nothing and does not put it
    // into edit state.
    if (!framework::EmEdicao(custo)) return;
    const Variant codigo = custo->FieldByName("CODIGO_HISTORICO")->AsVariant();
    // An empty code clears the description. Unlike the other two exits, this one gives no warning
    // and does not hold the user in the field.
    custo->FieldByName("DESCRICAO_HISTORICO")
        ->SetAsVariant(codigo.IsNull() ? Variant()
                                       : u_talpo::BuscaValor("TALPO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", "",
                                                             codigo));
}

// The title detail's header and payee look-ups: company, collection local,
// species, number, supplier, payee and its account, bearer bank and currency.
// Each button opens its look-up, writes the choice into the row and runs the
// field's exit, which checks a typed code the same way.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

#include <utility>

using namespace platform;

namespace {

// Fills the title's coded fields and the descriptions shown beside them. A look-up click and a
// typed code meet in the same exit handler: the click writes the chosen code into MainTable and
// calls the exit, which checks the code against the database and copies the related names into the
// row. A refusal leaves by exception or Abort, so the steps after it are skipped. The choice of
// company also drives the collection local through DefineLocalCobranca, and the supplier must be
// set before the payee, whose accounts are searched under it. F_PesquisaGlobal is shared by
// several look-ups, so each one sets its query and options again before opening it.
bool Editando(const TDataSet* dataSet) { return framework::EmEdicao(dataSet); }

// Skips a control that is disabled or cannot take the focus, so callers may ask for it without
// checking, even just before they raise a refusal.
void Foca(TWinControl* controle) {
    if (controle->Enabled() && controle->CanFocus()) controle->SetFocus();
}

// The session user as the permission tables keep it.
std::string Usuario() { return UpperCase(Trim(u_talpo::UsuarioBanco())); }

// "a-b", or null when either part is missing.
Variant Junta(const TField* a, const TField* b) {
    // Parts "1234" and "5" give "1234-5". With a null digit the result is null rather than
    // "1234-", so no dangling dash reaches the screen.
    if (a->IsNull() || b->IsNull()) return Variant();
    return Variant(a->AsString() + "-" + b->AsString());
}

// Shared by the company and collection local buttons. It filters by the same EMPRESAS_PERMITIDAS
// that VerificaEmpresaPermitida tests, so a company offered here passes the check that follows;
// change both together.
constexpr const char* SqlEmpresas = R"(SELECT /*PRG #4044*/ E.CODIGO_EMPRESA "Código Empresa", E.RAZAO_SOCIAL "Razão Social"
  FROM TALPO_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALPO.EMPRESAS_PERMITIDAS P))";

// The species the session user may use (bound :USUARIO).
constexpr const char* CondicaoEspecieDoUsuario =
    "EXISTS (SELECT 1 FROM TALPO_FIN.ESPECIE_TITULO_USUARIO U WHERE U.SEQUENCIAL_ESPECIE_TITULO = "
    "E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)";

// The payee's registered accounts for the title's supplier.
constexpr const char* FromFavorecidos = R"(  FROM TALPO_FIN.CONTA_CORRENTE_ENTIDADE CCE
  JOIN TALPO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO
  JOIN TALPO_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE)";

} // namespace

// ---- Components ----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CriaConsultasCabecalho() {
    // The data source is borrowed from DBEdit2, so that field must already exist and be bound when
    // this runs.
    TDataSource* titulo = DBEdit2->DataSource();
    framework::Rotulo(this, tbFavorecido, "Label_Favorecido", "Favorecido");
    edtFavorecido = framework::Campo<TDBEdit>(this, tbFavorecido, "edtFavorecido", titulo, "CODIGO_FAVORECIDO");
    btnFavorecido = framework::Botao(this, tbFavorecido, "btnFavorecido", "...");
    framework::Rotulo(this, tbFavorecido, "Label_RazaoFavorecido", "Razão Social");
    framework::Campo<TDBText>(this, tbFavorecido, "DBText_RazaoFavorecido", titulo, "RAZAO_FAVORECIDO");
    lblCNPJ = framework::Rotulo(this, tbFavorecido, "lblCNPJ", "CNPJ");
    DBEdit_CGCFavorecido = framework::Campo<TDBEdit>(this, tbFavorecido, "DBEdit_CGCFavorecido", titulo, "CGC_FAVORECIDO");
    // The document is not typed here: edtFavorecidoExit fills it from the payee's record.
    DBEdit_CGCFavorecido->SetReadOnly(true);
    framework::Rotulo(this, tbFavorecido, "Label_BancoFavorecido", "Banco");
    framework::Campo<TDBText>(this, tbFavorecido, "DBText_BancoFavorecido", titulo, "BANCO_FAV");
    framework::Rotulo(this, tbFavorecido, "Label_AgenciaFavorecido", "Agência");
    framework::Campo<TDBText>(this, tbFavorecido, "DBText_AgenciaFavorecido", titulo, "CODIGO_AGENCIA_FAV");
    framework::Rotulo(this, tbFavorecido, "Label_ContaFavorecido", "Conta");
    framework::Campo<TDBText>(this, tbFavorecido, "DBText_ContaFavorecido", titulo, "CONTA_CORRENTE_FAV");

    // The cast gives the parameter a text type for the comparison. 'J' returns the CNPJ mask and
    // 'F' the CPF mask; any other value returns a row with a null mask.
    Q_Aux = framework::Consulta(this, "Q_Aux", R"(SELECT /*PRG #4044*/
       CASE CAST(:TIPO_ENTIDADE AS varchar) WHEN 'J' THEN C.MASCARA_CNPJ WHEN 'F' THEN C.MASCARA_CPF END MASCARA
  FROM TALPO.CONFIG_TALPO C)");

    b_Empresa->OnClick = [this](TComponent* s) { b_EmpresaClick(s); };
    DBEdit20->OnExit = [this](TComponent* s) { DBEdit20Exit(s); };
    B_Local->OnClick = [this](TComponent* s) { B_LocalClick(s); };
    DBEdit13->OnExit = [this](TComponent* s) { DBEdit13Exit(s); };
    B_Especie->OnClick = [this](TComponent* s) { B_EspecieClick(s); };
    DBEdit15->OnExit = [this](TComponent* s) { DBEdit15Exit(s); };
    DBEdit1->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
    b_Fornecedor->OnClick = [this](TComponent* s) { b_FornecedorClick(s); };
    DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
    btnFavorecido->OnClick = [this](TComponent* s) { btnFavorecidoClick(s); };
    edtFavorecido->OnExit = [this](TComponent* s) { edtFavorecidoExit(s); };
    edtFavorecido->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { edtFavorecidoKeyDown(s, k, sh); };
    b_Banco->OnClick = [this](TComponent* s) { b_BancoClick(s); };
    DBEdit10->OnExit = [this](TComponent* s) { DBEdit10Exit(s); };
    b_indice->OnClick = [this](TComponent* s) { b_indiceClick(s); };
}

// F3 in a code field clicks its look-up button; the document and payee
// buttons only while enabled.
void TF_Titulo_Pagar_Detalhe::LigaTeclasF3() {
    // The pointers are copied into this table now, so all these fields and buttons must have been
    // created before the call. The payee's field is absent because edtFavorecidoKeyDown serves it.
    const std::pair<TWinControl*, TSpeedButton*> pares[] = {
        {DBEdit20, b_Empresa}, {DBEdit13, B_Local}, {DBEdit15, B_Especie}, {DBEdit2, b_Fornecedor},
        {DBEdit4, b_indice},   {DBEdit10, b_Banco}, {DBEdit18, B_Contrato}, {dbdtDocumento, b_Matricula}};
    for (const auto& [edit, botao] : pares) {
        const bool soHabilitado = botao == b_Matricula;
        // The button and the flag are captured by value, since the table they come from is gone
        // when a key is pressed.
        edit->OnKeyDown = [botao, soHabilitado](TComponent*, Word& key, TShiftState) {
            if (key != VK_F3 || (soHabilitado && !botao->Enabled())) return;
            // OnClick is looked up at the key press, not when the keys are wired, so a handler
            // assigned or replaced later still works. A button without a handler is ignored.
            if (botao->OnClick) botao->OnClick(botao);
        };
    }
}

// ---- Company and collection local ------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const Variant& codigoEmpresa, TWinControl* controle) {
    // Only the existence of a row matters, hence the constant 1. A null code matches nothing and
    // is refused like an unknown one.
    auto q = framework::NovaConsulta(this, "SELECT /*PRG #4044*/ 1 FROM TALPO.EMPRESAS_PERMITIDAS "
                                           "WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)");
    q->ParamByName("CODIGO_EMPRESA")->SetValue(codigoEmpresa);
    q->Open();
    if (!q->IsEmpty()) return;
    // The focus goes back to the field before the throw, because nothing after it in the caller's
    // exit runs.
    Foca(controle);
    throw Exception("Empresa não permitida!");
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(TComponent*) {
    Foca(DBEdit20);
    const Variant escolha = F_PesquisaGlobal5->Open(SqlEmpresas, 1, 2, 1, pgWordSearch, "");
    // A null choice means nothing was picked, and the row keeps its former company.
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_EMPRESA")->SetAsVariant(escolha);
    DBEdit20Exit(DBEdit20);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(TComponent*) {
    if (Trim(DBEdit20->Text()).empty() || !Editando(MainTable)) return;
    // The permission check comes first because it throws: a refused company must not go on to
    // change the collection local or the company name.
    VerificaEmpresaPermitida(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant(), DBEdit20);
    DefineLocalCobranca();
    const Variant nome = u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                                             MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
    // A company without a name found gets an empty text, which replaces the name left by the
    // previous code.
    MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA")->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(TComponent*) {
    Foca(DBEdit13);
    const Variant escolha = F_PesquisaGlobal5->Open(SqlEmpresas, 1, 2, 1, pgWordSearch, "");
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(escolha);
    DBEdit13Exit(DBEdit13);
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(TComponent*) {
    if (Trim(DBEdit13->Text()).empty() || !Editando(MainTable)) return;
    // The local passes the same permission test as the company, but does not call
    // DefineLocalCobranca, which would put the user's preset back in question.
    VerificaEmpresaPermitida(MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant(), DBEdit13);
    const Variant nome = u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                                             MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
    MainTable->FieldByName("RAZAO_SOCIAL_LOCAL")->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
}

// A user with a collection local set for the company gets it, and cannot
// choose another one; everybody else chooses freely.
void TF_Titulo_Pagar_Detalhe::DefineLocalCobranca() {
    // The rule applies only to titles whose ORIGEM is "M"; for the others neither the value nor
    // the state of the local's controls is touched.
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName("ORIGEM")->AsString() != "M") return;
    // Both sides of the user comparison are put in upper case, so the stored spelling of the user
    // does not matter here.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL
  FROM TALPO_FIN.PARAMETRO_LOCAL_COBRANCA P
  JOIN TALPO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL
 WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) AND upper(P.USUARIO) = upper(:USUARIO))");
    q->ParamByName("CODIGO_EMPRESA")->SetValue(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
    q->ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));
    q->Open();
    // The controls are enabled explicitly because a company chosen earlier may have locked them.
    if (q->IsEmpty()) {
        DBEdit13->SetEnabled(true);
        DBEdit13->SetColor(clWindow);
        B_Local->SetEnabled(true);
        return;
    }
    TField* local = MainTable->FieldByName("CODIGO_EMPRESA_LOCAL");
    // A preset overwrites the local while the title is being inserted, but on an existing title it
    // only fills a null or zero one. With preset 3, a new title gets 3, while a stored title with
    // local 7 keeps 7.
    if (MainTable->State() == TDataSetState::dsInsert || local->IsNull() || local->AsFloat() == 0) {
        local->SetAsVariant(q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
        MainTable->FieldByName("RAZAO_SOCIAL_LOCAL")->SetAsVariant(q->FieldByName("RAZAO_SOCIAL")->AsVariant());
    }
    // The lock applies even when the stored local was kept, so the user cannot move the title to
    // another one.
    DBEdit13->SetEnabled(false);
    DBEdit13->SetColor(clMenu);
    B_Local->SetEnabled(false);
}

// ---- Species and number ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(TComponent*) {
    Foca(DBEdit15);
    // The text is set before the parameter is filled, because the parameter comes from the
    // :USUARIO in that text. The condition is the one DBEdit15Exit uses, so the list and the typed
    // check agree.
    F_PesquisaGlobal->Query->SQL().SetText(std::string(R"(SELECT /*PRG #4044*/ E.DESCRICAO "Descrição", E.CODIGO_ESPECIE "Código"
  FROM TALPO_FIN.ESPECIE_TITULO E
 WHERE )") + CondicaoEspecieDoUsuario + "\n ORDER BY E.DESCRICAO");
    // The condition compares U.USUARIO as stored, without upper(), so the name has to arrive
    // trimmed and in upper case.
    F_PesquisaGlobal->Query->ParamByName("USUARIO")->SetAsString(Usuario());
    // The code is the second column of the select and is what goes into CODIGO_ESPECIE; reordering
    // the columns means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_ESPECIE")->SetAsVariant(escolha);
    DBEdit15Exit(DBEdit15);
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(TComponent*) {
    // A title shown without editing is not checked: the refusal would keep
    // the focus in a field nobody can change.
    if (!Editando(MainTable)) return;
    // Stays null for an empty code as well as for an unknown or forbidden one, so all three end in
    // the same refusal. Unlike the other code fields, this one cannot be left blank while editing.
    Variant descricao;
    if (!Trim(DBEdit15->Text()).empty()) {
        auto q = framework::NovaConsulta(this, std::string("SELECT /*PRG #4044*/ E.DESCRICAO, E.SEQUENCIAL_ESPECIE_TITULO "
                                                           "FROM TALPO_FIN.ESPECIE_TITULO E WHERE E.CODIGO_ESPECIE = "
                                                           ":CODIGO_ESPECIE AND ") +
                                                   CondicaoEspecieDoUsuario);
        q->ParamByName("CODIGO_ESPECIE")->SetAsString(MainTable->FieldByName("CODIGO_ESPECIE")->AsString());
        q->ParamByName("USUARIO")->SetAsString(Usuario());
        q->Open();
        if (!q->IsEmpty()) descricao = q->FieldByName("DESCRICAO")->AsVariant();
    }
    if (descricao.IsNull() || descricao.AsString().empty()) {
        MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", mtInformation, {mbOK}, 0);
        // The code and its description are wiped before Abort, so a refused species does not
        // remain in the row to be saved.
        DBEdit15->SetText("");
        MainTable->FieldByName("CODIGO_ESPECIE")->Clear();
        MainTable->FieldByName("DESCRICAO_ESPECIE_TITULO")->Clear();
        Abort();
    }
    MainTable->FieldByName("DESCRICAO_ESPECIE_TITULO")->SetAsVariant(descricao);
}

std::string NormalizaNumeroTitulo(const std::string& numero) {
    // Pairs of character and replacement: symbols become a full stop and accented vowels their
    // plain letter, keeping the case. Keys are whole UTF-8 characters, so this source must stay in
    // UTF-8. Characters not listed, such as "ç" or "-", pass unchanged.
    static const std::pair<const char*, const char*> trocas[] = {
        {"$", "."}, {"@", "."}, {"^", "."}, {"`", "."}, {"~", "."}, {"ª", "."}, {"´", "."}, {"º", "."},
        {"À", "A"}, {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"È", "E"}, {"É", "E"}, {"Ê", "E"},
        {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ò", "O"}, {"Ó", "O"}, {"Ô", "O"},
        {"Õ", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Ú", "U"}, {"Û", "U"}, {"Ü", "U"}, {"à", "a"}, {"á", "a"},
        {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"},
        {"í", "i"}, {"î", "i"}, {"ï", "i"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"},
        {"ù", "u"}, {"ú", "u"}, {"û", "u"}, {"ü", "u"}};
    std::string resultado;
    size_t i = 0;
    while (i < numero.size()) {
        // One character at a time: its UTF-8 bytes stay together.
        const unsigned char lead = static_cast<unsigned char>(numero[i]);
        // The lead byte tells the character's length. "º" is C2 BA: C2 shifted right by 5 is 6, so
        // two bytes are taken and "12º" becomes "12.". A stray continuation byte matches no
        // pattern and counts as one, so the loop always advances.
        size_t tamanho = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the text is taken byte by byte, which keeps the index
        // within the string and copies the bytes as they are.
        if (i + tamanho > numero.size()) tamanho = 1;
        const std::string caractere = numero.substr(i, tamanho);
        std::string troca = caractere;
        // No key appears twice in the table, so running on after a match cannot change the result.
        for (const auto& [de, para] : trocas)
            if (caractere == de) troca = para;
        resultado += troca;
        i += tamanho;
    }
    return resultado;
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(TComponent*) {
    if (!Editando(MainTable)) return;
    // Leaving the field again is harmless: the replacements are not keys themselves, so a
    // normalized number comes out the same.
    MainTable->FieldByName("NUMERO_TITULO")->SetAsString(NormalizaNumeroTitulo(DBEdit1->Text()));
}

// ---- Supplier and payee --------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(TComponent*) {
    Foca(DBEdit2);
    // EXISTS is used instead of a join so that a supplier appears once however many rows the view
    // holds for its entity.
    const Variant escolha = F_PesquisaGlobal5->Open(R"(SELECT /*PRG #4044*/ F.RAZAO_SOCIAL "Nome", F.CODIGO_FORNECEDOR "Código", F.CGC "CNPJ",
       F.NOME_FANTASIA "Nome Fantasia"
  FROM TALPO_MAT.FORNECEDOR F
 WHERE F.SITUACAO = 'A'
   AND EXISTS (SELECT 1 FROM TALPO_VEN.V_ENTIDADE V WHERE V.ID_ENTIDADE = F.ID_ENTIDADE))",
                                                    2, 1, 1, pgWordSearch, "");
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsVariant(escolha);
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(TComponent*) {
    if (Trim(DBEdit2->Text()).empty() || !Editando(MainTable)) return;
    // The result's SITUACAO is the function's value, not the table's column. The column is already
    // fixed to 'A' by the WHERE, so the test for "B" further down depends on this alias.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.CGC,
       TALPO_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) SITUACAO, F.TIPO_PESSOA, F.ID_ENTIDADE
  FROM TALPO_MAT.FORNECEDOR F
 WHERE F.SITUACAO = 'A' AND F.CODIGO_FORNECEDOR = CAST(:CODIGO_FORNECEDOR AS numeric))");
    q->ParamByName("CODIGO_FORNECEDOR")->SetValue(MainTable->FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    q->Open();
    if (q->IsEmpty()) {
        MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsVariant(q->FieldByName("RAZAO_SOCIAL")->AsVariant());
    MainTable->FieldByName("CGC_FORNECEDOR")->SetAsVariant(q->FieldByName("CGC")->AsVariant());
    MainTable->FieldByName("TIPO_PESSOA_FORNECEDOR")->SetAsVariant(q->FieldByName("TIPO_PESSOA")->AsVariant());
    const TField* entidade = q->FieldByName("ID_ENTIDADE");
    // A supplier without an entity skips this check. For the others, a zero from EntidadeAtiva is
    // taken as inactive and stops the exit.
    if (!entidade->IsNull() && u_talpo::EntidadeAtiva(entidade->AsFloat()) == 0)
        throw Exception("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    // An active supplier can still be blocked. The warning comes first, then the focus returns to
    // the code and Abort ends the exit.
    if (q->FieldByName("SITUACAO")->AsString() == "B") {
        Application->MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado", "Fornecedor bloqueado",
                   MB_ICONWARNING | MB_OK);
        Foca(DBEdit2);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(TComponent*) {
    const TField* fornecedor = MainTable->FieldByName("CODIGO_FORNECEDOR");
    // The list is built from the supplier's own registered accounts, so without a supplier there
    // is nothing to search.
    if (fornecedor->IsNull() || Trim(fornecedor->AsString()).empty()) throw Exception("Informe o Fornecedor!");
    Foca(edtFavorecido);
    // The supplier's code is a number the program puts into the text.
    const std::string sql = std::string(R"(SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR "Código", F.RAZAO_SOCIAL "Razão Social",
       CCE.CONTA || '-' || CCE.DIGITO_CONTA "Conta", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA "Agência", F.CGC "CNPJ"
)") + FromFavorecidos + "\n WHERE F2.CODIGO_FORNECEDOR = " +
                            FormatFloat("0", fornecedor->AsFloat());
    // FormatFloat with "0" writes the code as plain digits, so 1234 enters the condition as 1234,
    // with no decimals or separators.
    const Variant escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_FAVORECIDO")->SetAsVariant(escolha);
    edtFavorecidoExit(edtFavorecido);
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoKeyDown(TComponent*, Word& Key, TShiftState) {
    // F3 does nothing while the button is disabled, so the key cannot get round a payee that is
    // locked for the user.
    if (Key == VK_F3 && btnFavorecido->Enabled()) btnFavorecidoClick(btnFavorecido);
}

void TF_Titulo_Pagar_Detalhe::RotuloDocumentoFavorecido(const std::string& tipoPessoa) {
    // Anything other than "J", an empty type included, is labelled CPF.
    lblCNPJ->SetCaption(tipoPessoa == "J" ? "CNPJ" : "CPF");
    // The query is closed before its parameter changes, so that Open runs it again for the new
    // type instead of keeping the previous mask.
    Q_Aux->Close();
    Q_Aux->ParamByName("TIPO_ENTIDADE")->SetAsString(tipoPessoa);
    Q_Aux->Open();
    // A null mask reads as empty text, which leaves the document unformatted for a type other than
    // J or F.
    DBEdit_CGCFavorecido->SetEditMask(Q_Aux->IsEmpty() ? std::string() : Q_Aux->FieldByName("MASCARA")->AsString());
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(TComponent*) {
    const TField* codigo = MainTable->FieldByName("CODIGO_FAVORECIDO");
    // A null or zero code means the title has no payee; this returns before the query, so no
    // warning appears.
    if (codigo->IsNull() || codigo->AsFloat() == 0) return;
    // In the shared joins F is the payee and F2 the supplier holding the account, so both codes
    // must match one registered account. The join with BANCO also drops an account whose bank is
    // not registered. At most one row comes back.
    auto q = framework::NovaConsulta(this, std::string(R"(SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA,
       CCE.CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO,
       CCE.TIPO_PESSOA_FAVORECIDO
)") + FromFavorecidos + R"(
  JOIN TALPO_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO
 WHERE F.CODIGO_FORNECEDOR = CAST(:FAVORECIDO AS numeric) AND F2.CODIGO_FORNECEDOR = CAST(:FORNECEDOR AS numeric)
 LIMIT 1)");
    q->ParamByName("FAVORECIDO")->SetValue(codigo->AsVariant());
    q->ParamByName("FORNECEDOR")->SetValue(MainTable->FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    q->Open();
    if (q->IsEmpty()) {
        // The payee's displayed details are cleared before the warning, so those of the previous
        // payee do not stay beside an invalid code.
        for (const char* campo : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            MainTable->FieldByName(campo)->Clear();
        MessageDlg("Favorecido inválido, ou não ativo no Sistema!", mtWarning, {mbOK}, 0);
        Abort();
    }
    auto campo = [&q](const char* nome) { return q->FieldByName(nome); };
    MainTable->FieldByName("RAZAO_FAVORECIDO")->SetAsVariant(campo("RAZAO_SOCIAL")->AsVariant());
    MainTable->FieldByName("CGC_FAVORECIDO")->SetAsVariant(campo("CGC")->AsVariant());
    // Bank, agency and account are joined for display here, for instance agency "1234" and digit
    // "5" as "1234-5". The _CCE fields below keep the same parts separate.
    MainTable->FieldByName("BANCO_FAV")->SetAsVariant(Junta(campo("CODIGO_BANCO"), campo("NOME_BANCO")));
    MainTable->FieldByName("CODIGO_AGENCIA_FAV")->SetAsVariant(Junta(campo("AGENCIA"), campo("DIGITO_AGENCIA")));
    MainTable->FieldByName("CONTA_CORRENTE_FAV")->SetAsVariant(Junta(campo("CONTA"), campo("DIGITO_CONTA")));
    MainTable->FieldByName("CODIGO_BANCO_FAVORECIDO_CCE")->SetAsVariant(campo("CODIGO_BANCO")->AsVariant());
    MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsVariant(campo("TIPO_PESSOA_FAVORECIDO")->AsVariant());
    MainTable->FieldByName("CONTA_FAVORECIDO_CCE")->SetAsVariant(campo("CONTA")->AsVariant());
    MainTable->FieldByName("DIGITO_CONTA_FAVORECIDO_CCE")->SetAsVariant(campo("DIGITO_CONTA")->AsVariant());
    MainTable->FieldByName("AGENCIA_FAVORECIDO_CCE")->SetAsVariant(campo("AGENCIA")->AsVariant());
    MainTable->FieldByName("DIGITO_AGENCIA_CCE")->SetAsVariant(campo("DIGITO_AGENCIA")->AsVariant());
    // The label and mask follow the person type recorded on the account, not the F.TIPO_PESSOA
    // read by the same query.
    RotuloDocumentoFavorecido(campo("TIPO_PESSOA_FAVORECIDO")->AsString());
}

// ---- Bearer bank and currency ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_BancoClick(TComponent*) {
    Foca(DBEdit10);
    // The name is compared in upper case with :WordSearch, the typed text that the look-up
    // supplies; this is why WordSearch is switched on below, while the species and currency
    // queries have no such parameter and switch it off.
    F_PesquisaGlobal->Query->SQL().SetText(R"(SELECT /*PRG #4044*/ B.NOME "Banco", B.CODIGO_BANCO "Código"
  FROM TALPO_FIN.BANCO B
 WHERE upper(B.NOME) LIKE :WordSearch)");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_BANCO")->SetAsVariant(escolha);
    DBEdit10Exit(DBEdit10);
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(TComponent*) {
    if (Trim(DBEdit10->Text()).empty() || !Editando(MainTable)) return;
    // A bank that is not found leaves a null name in the row, replacing the previous bank's name.
    MainTable->FieldByName("NOME_BANCO")->SetAsVariant(u_talpo::BuscaValor(
        "TALPO_FIN.Banco", "Nome", "Codigo_Banco", "", MainTable->FieldByName("CODIGO_BANCO")->AsVariant()));
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(TComponent*) {
    Foca(DBEdit4);
    F_PesquisaGlobal->Query->SQL().SetText(
        R"(SELECT /*PRG #4044*/ I.DESCRICAO "Descricao", I.CODIGO_INDICE "Código" FROM TALPO_FIN.INDICE I)");
    // As in the species look-up, the code is the second column, and it is what goes into
    // CODIGO_INDICE.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNull()) return;
    MainTable->FieldByName("CODIGO_INDICE")->SetAsVariant(escolha);
    // Called directly, like the other look-ups' exits, so a picked currency gets the same
    // treatment as a typed one.
    DBEdit4Exit(DBEdit4);
}

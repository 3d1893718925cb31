/*
 * Keeps the bank list, builds the statements that save it and checks the default account before a
 * row is posted. New, Change and Delete all pass MainTable to one edit window, which is created
 * with the list and freed with it. The insert and update statements come from a single column
 * list, so both write the same fields. The account number is only looked up and shown; what is
 * stored is the account's key, which the BeforePost handler fills in.
 */
#include "payables/TF_Banco.h"

#include "payables/TF_BancoDetalhe.h"

#include "framework/Componentes.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

TF_Banco* F_Banco = nullptr;

namespace {

// The cheque layout's columns, 0 for a new bank.
constexpr const char* PosicoesCheque[] = {
    "QUANTIDADE_LINHAS",       "LARGURA",                 "IMPRESSAO_OITAVOS",       "LINHA_VALOR",
    "COLUNA_VALOR",            "LINHA_EXTENSO1",          "COLUNA_EXTENSO1",         "LINHA_EXTENSO2",
    "COLUNA_EXTENSO2",         "LINHA_NOMINAL",           "COLUNA_NOMINAL",          "LINHA_DATA",
    "COLUNA_DATA",             "LINHA_ANO",               "COLUNA_ANO",              "COLUNA_VALOR_CHEQUE2",
    "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2",  "COLUNA_DATA_CHEQUE2",
    "COLUNA_ANO_CHEQUE2",      "COLUNA_VALOR_CHEQUE3",    "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3",
    "COLUNA_NOMINAL_CHEQUE3",  "COLUNA_DATA_CHEQUE3",     "COLUNA_ANO_CHEQUE3"};

// Every written column: the bank, its name and page, the cheque layout, the
// default account and the boleto procedure.
std::string ColunasGravadas() {
    // NUMERO_CONTA and NOME_CONTA_CORRENTE are left out because they come from the joined account
    // table and are not columns of BANCO. A new stored column must be added here or to
    // PosicoesCheque, or edits to it are not saved.
    std::string colunas = "CODIGO_BANCO, NOME, HOME_PAGE, QUANTIDADE_CHEQUES, SEQUENCIAL_CONTA_CORRENTE, PROCEDURE_IMPRIME_BOLETO";
    for (const char* coluna : PosicoesCheque) colunas += std::string(", ") + coluna;
    return colunas;
}

// Applies a pattern to each name of a ", " separated list, every % standing for the name. "NOME,
// LARGURA" with "% = :%" gives "NOME = :NOME, LARGURA = :LARGURA", and with ":%" gives ":NOME,
// :LARGURA".
std::string Parametros(const std::string& colunas, const char* formato) {
    std::string texto;
    size_t inicio = 0;
    while (inicio < colunas.size()) {
        size_t fim = colunas.find(", ", inicio);
        if (fim == std::string::npos) fim = colunas.size();
        const std::string coluna = colunas.substr(inicio, fim - inicio);
        std::string item = formato;
        // Searches from the start again after each replacement, so a column name must not itself
        // contain %, or the loop would not end.
        for (size_t p; (p = item.find('%')) != std::string::npos;) item.replace(p, 1, coluna);
        texto += (texto.empty() ? "" : ", ") + item;
        // Skips the two characters of the separator; after the last name this lands past the end
        // and stops the loop.
        inicio = fim + 2;
    }
    return texto;
}

} // namespace

void TF_Banco::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_Banco");
    SetCaption("Banco");
    // The left join keeps banks that have no default account in the list, with an empty number and
    // account name.
    MainTable->SQL().SetText(R"(SELECT B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE
  FROM TALPO_FIN.BANCO B
  LEFT JOIN TALPO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
/* Clausula WHERE */
/* Clausula ORDER BY */
 ORDER BY B.CODIGO_BANCO)");
    const std::string colunas = ColunasGravadas();
    UPD_MainTable->InsertSQL().SetText("INSERT INTO TALPO_FIN.BANCO (" + colunas + ") VALUES (" +
                                       Parametros(colunas, ":%") + ")");
    // The row is found by its code as it was before the edit, so a changed CODIGO_BANCO still
    // updates the right row.
    UPD_MainTable->ModifySQL().SetText("UPDATE TALPO_FIN.BANCO SET " + Parametros(colunas, "% = :%") +
                                       " WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    UPD_MainTable->DeleteSQL().SetText("DELETE FROM TALPO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };

    DBGrid1 = framework::Grade(this, this, "DBGrid1", DS_MainTable,
                               {{"CODIGO_BANCO", "Código"}, {"NOME", "Nome"}, {"HOME_PAGE", "Home Page"}});
    LigaGradeLista(this);

    B_Filtro->SetVisible(false);
    LigaAcoesLista(this);
}

void TF_Banco::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The window is owned by this form and reused for every edit, so it must exist before any of
    // the buttons is clicked.
    F_BancoDetalhe = NewForm<TF_BancoDetalhe>(this);
}

void TF_Banco::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    FreeAndNil(F_BancoDetalhe);
}

void TF_Banco::B_NovoClick(TComponent*) { F_BancoDetalhe->NovoRegistro(MainTable); }

void TF_Banco::B_AlteraClick(TComponent*) { F_BancoDetalhe->AlteraRegistro(MainTable); }

void TF_Banco::B_ExcluiClick(TComponent*) { F_BancoDetalhe->ExcluiRegistro(MainTable, true, 0); }

void TF_Banco::B_LocalizaClick(TComponent* Sender) { ReabreLista(Sender); }

void TF_Banco::B_PrintClick(TComponent* Sender) { ImprimeGrade(DBGrid1, Sender); }

void TF_Banco::DBGrid1DblClick(TComponent*) { AlteraRegistroAtual(); }

void TF_Banco::MainTableAfterInsert(TDataSet* DataSet) {
    // The layout starts at 0 rather than null, and the next line sets one cheque. Columns added to
    // PosicoesCheque are both zeroed here and saved.
    for (const char* coluna : PosicoesCheque) DataSet->FieldByName(coluna)->SetAsInteger(0);
    DataSet->FieldByName("QUANTIDADE_CHEQUES")->SetAsInteger(1);
}

// The extern declaration in the header makes this constant visible to other units; a
// namespace-level const would otherwise be local to this one.
const char* const MensagemContaDeOutroBanco =
    "Atenção! A Conta Corrente informada não pertence a este Banco. Por favor, verifique!";

// Goes from account to branch to bank, since the same number may exist at several banks. If two
// branches of the bank share it, the lowest key is taken.
ContaCorrenteBanco ContaCorrenteDoBanco(const std::string& numeroConta, const Variant& codigoBanco) {
    auto conta = framework::NovaConsulta(nullptr, R"(SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME
  FROM TALPO_FIN.CONTA_CORRENTE C
  JOIN TALPO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
 WHERE C.NUMERO_CONTA = :NUMERO_CONTA
   AND A.CODIGO_BANCO = :CODIGO_BANCO
 ORDER BY C.SEQUENCIAL_CONTA_CORRENTE)");
    conta->ParamByName("NUMERO_CONTA")->SetAsString(numeroConta);
    conta->ParamByName("CODIGO_BANCO")->SetValue(codigoBanco);
    conta->Open();
    ContaCorrenteBanco resultado;
    // With no match, existe stays false and the key and name stay unset, so callers must test
    // existe first.
    if (conta->IsEmpty()) return resultado;
    resultado.existe = true;
    resultado.sequencial_conta_corrente = conta->Fields(0)->AsVariant();
    resultado.nome = conta->Fields(1)->AsString();
    return resultado;
}

// The default account is the one of that number among the bank's own
// branches; another bank's account is refused, and the link kept, rather
// than saved as if linked.
void TF_Banco::MainTableBeforePost(TDataSet* DataSet) {
    // A blank or all-space number skips the check and leaves the stored key untouched.
    const std::string numero = Trim(DataSet->FieldByName("NUMERO_CONTA")->AsString());
    if (numero.empty()) return;
    const ContaCorrenteBanco conta = ContaCorrenteDoBanco(numero, DataSet->FieldByName("CODIGO_BANCO")->AsVariant());
    if (!conta.existe) {
        MessageDlg(MensagemContaDeOutroBanco, mtError, {mbOK}, 0);
        // Abort raises the silent exception, so the post stops without a second message and the
        // row stays in edit.
        Abort();
    }
    DataSet->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(conta.sequencial_conta_corrente);
}

void AbreCadastroBancos() {
    F_Banco = NewForm<TF_Banco>(Application);
    try {
        F_Banco->ShowModal();
    } catch (...) {
        // The list is freed on both paths, so F_Banco is null again after the call even when the
        // modal run throws.
        FreeAndNil(F_Banco);
        throw;
    }
    FreeAndNil(F_Banco);
}

// The title detail's attachments: the page that lists them, adding, changing
// and deleting one through its dialog, storing the chosen file's bytes and
// opening a stored file; and the entry invoice's attachments.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/ArquivoAnexo.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <fstream>
#include <iterator>

using namespace platform;

namespace {

// Keeps a title's attachments in two steps, because the list query leaves the file contents out.
// CriaAnexos builds the page with its query and statements, AbreAnexos loads the rows, and
// CriaDialogoAnexos hooks the dialog's commit. A posted row first passes
// Q_TituloPagarAnexosBeforePost; the commit hook then runs GravaArquivoAnexado, which reads the
// path held in arquivoAnexado and writes the bytes by key. That key is drawn on insert, so the
// second write can find the row. Reopening the query resets the buttons.
Bytes LeArquivo(const std::string& caminho) {
    // Binary mode stops the runtime from translating line ends, which would alter the stored bytes
    // on Windows.
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada) throw Exception("Não foi possível ler o arquivo " + caminho);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A zero-length file gives empty Bytes.
    Bytes conteudo((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    if (entrada.bad()) throw Exception("Não foi possível ler o arquivo " + caminho);
    return conteudo;
}

} // namespace

void TF_Titulo_Pagar_Detalhe::CriaAnexos() {
    TPanel* botoes = framework::Painel(this, tabAnexos, "Panel_Anexos");
    botoes->SetAlign(alTop);
    B_AdicionaAnexos = framework::Botao(this, botoes, "B_AdicionaAnexos", "&Adiciona");
    B_ModificaAnexos = framework::Botao(this, botoes, "B_ModificaAnexos", "&Modifica");
    B_ExcluiAnexos = framework::Botao(this, botoes, "B_ExcluiAnexos", "E&xclui   ");
    // ARQUIVO is left out on purpose of the column list, so showing the page does not fetch every
    // file's contents.
    Q_TituloPagarAnexos = framework::Consulta(this, "Q_TituloPagarAnexos", R"(SELECT /*PRG #4044*/ A.ID_TITULO_PAGAR_ANEXOS,
       A.SEQUENCIAL_TITULO_PAGAR, A.DESCRICAO, A.NOME_ARQUIVO
  FROM TALPO_FIN.TITULO_PAGAR_ANEXOS A
 WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY A.ID_TITULO_PAGAR_ANEXOS)");
    // None of these statements sets ARQUIVO, so changing a description keeps the stored bytes. The
    // OLD_ parameter finds the row by the key it had before the edit.
    UPD_TituloPagarAnexos = framework::Gravacao(
        this, Q_TituloPagarAnexos, "UPD_TituloPagarAnexos",
        "INSERT INTO TALPO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
        "NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)",
        "UPDATE TALPO_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
        "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS",
        "DELETE FROM TALPO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    DS_TituloPagarAnexos = framework::Fonte(this, "DS_TituloPagarAnexos", Q_TituloPagarAnexos);
    cxGridAnexosDBTV = framework::Grade(this, tabAnexos, "cxGridAnexosDBTV", DS_TituloPagarAnexos,
                                                     {{"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}});

    tabAnexos->OnShow = [this](TComponent* s) { tabAnexosShow(s); };
    B_AdicionaAnexos->OnClick = [this](TComponent* s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->OnClick = [this](TComponent* s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->OnClick = [this](TComponent* s) { B_ExcluiAnexosClick(s); };
    // A double click shares the Modify handler, including its check that the button is enabled.
    cxGridAnexosDBTV->OnDblClick = [this](TComponent* s) { B_ModificaAnexosClick(s); };
    // The file-name column is a link: a click on it opens the file.
    cxGridAnexosDBTV->OnCellClick = [this](TColumn* coluna) {
        if (coluna && coluna->FieldName == "NOME_ARQUIVO") cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(cxGridAnexosDBTV);
    };
    // These three events fire for any open, insert or post of the query, so the dialog gets the
    // key, the title number and the checks without code of its own.
    Q_TituloPagarAnexos->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAnexosAfterOpen(d); };
    Q_TituloPagarAnexos->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAnexosAfterInsert(d); };
    Q_TituloPagarAnexos->BeforePost = [this](TDataSet* d) { Q_TituloPagarAnexosBeforePost(d); };
}

void TF_Titulo_Pagar_Detalhe::AbreAnexos() { AbrePorTitulo(Q_TituloPagarAnexos); }

void TF_Titulo_Pagar_Detalhe::CriaDialogoAnexos() {
    F_Titulo_Pagar_Detalhe_Anexos = NewForm<TF_Titulo_Pagar_Detalhe_Anexos>(Application);
    // Only a commit of tipo 0 writes file bytes; other values pass through untouched.
    F_Titulo_Pagar_Detalhe_Anexos->OnCommit = [this](int tipo) {
        if (tipo == 0) GravaArquivoAnexado();
    };
}

void TF_Titulo_Pagar_Detalhe::AtivaBotoesAnexos() {
    // Active is tested first, so a closed query disables both buttons without being asked whether
    // it is empty.
    const bool comAnexos = Q_TituloPagarAnexos->Active() && !Q_TituloPagarAnexos->IsEmpty();
    B_ModificaAnexos->SetEnabled(comAnexos);
    B_ExcluiAnexos->SetEnabled(comAnexos);
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow(TComponent*) {
    B_AdicionaAnexos->SetEnabled(true);
    AtivaBotoesAnexos();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen(TDataSet*) { AtivaBotoesAnexos(); }

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(TComponent*) {
    if (!B_AdicionaAnexos->Enabled()) return;
    if (framework::EmEdicao(MainTable)) {
        // A title still being inserted goes through Grava before the attachment is created,
        // because the attachment row refers to it by SEQUENCIAL_TITULO_PAGAR. Edit then puts the
        // title back in editing.
        if (MainTable->State() == TDataSetState::dsInsert) {
            Grava();
            MainTable->Edit();
        }
        F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
    }
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    // Reopening reads the list again and fires AfterOpen, so adding the first attachment also
    // enables Modify and Delete.
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert(TDataSet* DataSet) {
    // The key comes from the sequence at insert time, not at post, because GravaArquivoAnexado
    // needs it to address the row. A cancelled insert leaves a gap in the numbers.
    DataSet->FieldByName("ID_TITULO_PAGAR_ANEXOS")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_FIN.SQ_TITULO_PAGAR_ANEXOS"));
    DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")
        ->SetAsVariant(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(TDataSet* DataSet) {
    // Abort leaves by exception, so a refusal stops the post and the checks below it do not run.
    // With both fields empty, only the message about the file appears.
    auto recusa = [](const char* texto) {
        MessageDlg(texto, mtError, {mbOK}, 0);
        Abort();
    };
    if (DataSet->FieldByName("NOME_ARQUIVO")->AsString().empty())
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    if (DataSet->FieldByName("DESCRICAO")->AsString().empty())
        recusa("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
}

// The chosen file's bytes, beside the row the dialog's save has just written,
// inside the same transaction: a file that cannot be read takes the row back
// with it, and the row stays pending in the dialog for another try.
void TF_Titulo_Pagar_Detalhe::GravaArquivoAnexado() {
    TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
    // An empty path means no new file was chosen, as when only the description changes, and the
    // stored bytes stay as they are.
    if (!dialogo || dialogo->arquivoAnexado.empty()) return;
    auto grava = framework::NovaConsulta(this, "UPDATE TALPO_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO "
                                               "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS");
    // The file is read before ExecSQL, so a read failure leaves with no update sent.
    grava->ParamByName("ARQUIVO")->SetAsBlob(LeArquivo(dialogo->arquivoAnexado));
    // The key is taken from the current row, so the query must still stand on the row just saved.
    grava->ParamByName("ID_TITULO_PAGAR_ANEXOS")
        ->SetValue(Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsVariant());
    grava->ExecSQL();
    // Cleared only after the update succeeds: a failure keeps the path for the retry, and a later
    // save does not write the same file again.
    dialogo->arquivoAnexado.clear();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(TComponent*) {
    // Needed because a double click on the grid arrives here without going through the button,
    // even when the list is empty.
    if (!B_ModificaAnexos->Enabled()) return;
    if (MainTable->State() == TDataSetState::dsInsert) {
        Grava();
        MainTable->Edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(TComponent*) {
    if (!B_ExcluiAnexos->Enabled()) return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
    // The fresh read drops the deleted row, and AfterOpen disables Modify and Delete if it was the
    // last one.
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->Open();
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TComponent*) {
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty()) return;
    // The contents are fetched here for one row, at the moment they are needed. Name and bytes
    // come from the same read, so they belong together.
    auto q = framework::NovaConsulta(this, "SELECT NOME_ARQUIVO, ARQUIVO FROM TALPO_FIN.TITULO_PAGAR_ANEXOS "
                                           "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS");
    q->ParamByName("ID_TITULO_PAGAR_ANEXOS")
        ->SetValue(Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsVariant());
    q->Open();
    // The row may have been deleted elsewhere since the list was loaded; then nothing is opened.
    if (q->IsEmpty()) return;
    payables::AbreArquivoAnexo(q->FieldByName("NOME_ARQUIVO")->AsString(), q->FieldByName("ARQUIVO")->AsVariant().AsBytes());
}

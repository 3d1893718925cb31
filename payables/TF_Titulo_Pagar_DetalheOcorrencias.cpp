// The title detail's occurrences: the page that lists them, adding one through
// its dialog, deleting one under the employee's right and the creation order
// of the occurrences that change the title, and the cancelled settlements.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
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

#include <memory>

using namespace platform;

namespace {

// Builds the occurrence page and keeps its write rules in dataset events, so they hold for
// whichever code inserts, posts or deletes on the query. To add, the button saves the title if
// needed and hands the query to the dialog; AfterInsert fills the keys, BeforePost validates and
// AfterPost renews the audit text. To delete, the button checks the rights first and BeforeDelete
// then checks the order of creation. Completed operations end with the title read back and in edit
// state. CriaOcorrencias has to run before AbreOcorrencias, which opens the queries it creates.
void Recusa(const std::string& texto, TMsgDlgType tipo) {
    MessageDlg(texto, tipo, {mbOK}, 0);
    // Callers put no return after a refusal: they count on Abort to leave the handler, so the
    // statements that follow do not run.
    Abort();
}

// Focusing is optional here. Without the dialog, or with a field that cannot take the focus,
// nothing happens and the caller still goes on to its Abort.
void FocaOcorrencia() {
    if (!F_Titulo_Pagar_Detalhe_Ocorrencia) return;
    TWinControl* edit = F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1;
    if (edit->CanFocus()) edit->SetFocus();
}

} // namespace

// The order of creation follows the dependencies: the query first, then its update statements, its
// data source and the grid that shows it. The tab sheets used as parents must exist already.
void TF_Titulo_Pagar_Detalhe::CriaOcorrencias() {
    TPanel* botoes = framework::Painel(this, TabSheet5, "Panel_Ocorrencias");
    botoes->SetAlign(alTop);
    b_add_ocorrencia = framework::Botao(this, botoes, "b_add_ocorrencia", "Adiciona");
    b_del_ocorrencia = framework::Botao(this, botoes, "b_del_ocorrencia", "Exclui");
    // H.* is needed beyond the grid: BeforeDelete reads SEQUENCIAL_NOTA_ENTRADA, ORIGEM and
    // OBSERVACAO from it. The left joins keep an occurrence listed when it has no type row or no
    // logistics link, and a null ID_OCORRENCIA_LOGISTICA is how the delete button recognises the
    // unlinked ones.
    Q_HistoricoOcorrencia = framework::Consulta(this, "Q_HistoricoOcorrencia", R"(SELECT /*PRG #4044*/ H.*,
       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO,
       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA
  FROM TALPO_FIN.HISTORICO_OCORRENCIA H
  LEFT JOIN TALPO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
  LEFT JOIN TALPO_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR, H.ID_HISTORICO_OCORRENCIA)");
    // The query joins three tables, so these statements direct the writes to HISTORICO_OCORRENCIA
    // alone. The UPDATE leaves DATA_CRIACAO out, so editing an occurrence cannot change its place
    // in the creation order that BeforeDelete enforces. The OLD_ parameter finds the row by the
    // key it had before the edit.
    Upd_HistoricoOcorrencia = framework::Gravacao(
        this, Q_HistoricoOcorrencia, "Upd_HistoricoOcorrencia",
        "INSERT INTO TALPO_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:ID_HISTORICO_OCORRENCIA, "
        ":ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)",
        "UPDATE TALPO_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO = :COMPLEMENTO, "
        "OBSERVACAO = :OBSERVACAO WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA",
        "DELETE FROM TALPO_FIN.HISTORICO_OCORRENCIA /*PRG #4044*/ WHERE ID_HISTORICO_OCORRENCIA = "
        ":OLD_ID_HISTORICO_OCORRENCIA");
    DS_HistoricoOcorrencia = framework::Fonte(this, "DS_HistoricoOcorrencia", Q_HistoricoOcorrencia);
    // DBGrid4CellClick recognises its column by position, so moving or inserting a column here
    // also changes which one reacts to a click.
    DBGrid4 = framework::Grade(this, TabSheet5, "DBGrid4", DS_HistoricoOcorrencia,
                                            {{"ID_HISTORICO_OCORRENCIA", "Id"},
                                             {"DATA", "Data"},
                                             {"USUARIO", "Usuário"},
                                             {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                                             {"DESCRICAO_OCORRENCIA", "Descrição"},
                                             {"COMPLEMENTO", "Complemento"},
                                             {"OBSERVACAO_MOSTRAR", "Observação"}});

    // ID_DOCUMENTO is matched only within TIPO 'P', so rows of another TIPO with the same number
    // stay out. The newest cancellation comes first. The list is for reading: it gets no update
    // statements.
    Q_HistoricoCancelamento = framework::Consulta(this, "Q_HistoricoCancelamento", R"(SELECT /*PRG #4044*/ H.DATA_CRIACAO,
       H.USUARIO, H.DATA, H.VALOR
  FROM TALPO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H
 WHERE H.TIPO = 'P'
   AND H.ID_DOCUMENTO = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY H.DATA_CRIACAO DESC)");
    DS_HistoricoCancelamento = framework::Fonte(this, "DS_HistoricoCancelamento", Q_HistoricoCancelamento);
    DBGridHistoricoCancelamento = framework::Grade(
        this, tbHistoricoCancelamentoBaixa, "DBGridHistoricoCancelamento", DS_HistoricoCancelamento,
        {{"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}});

    b_add_ocorrencia->OnClick = [this](TComponent* s) { b_add_ocorrenciaClick(s); };
    b_del_ocorrencia->OnClick = [this](TComponent* s) { b_del_ocorrenciaClick(s); };
    PopupMenuOcorrencias = CreateComponent<TPopupMenu>(this, "PopupMenuOcorrencias");
    Adiciona2 = PopupMenuOcorrencias->AddItem(this, "Adiciona2", "Adiciona", "");
    Exclui2 = PopupMenuOcorrencias->AddItem(this, "Exclui2", "Exclui", "");
    Adiciona2->OnClick = [this](TComponent* s) { Adiciona2Click(s); };
    Exclui2->OnClick = [this](TComponent* s) { Exclui2Click(s); };
    DBGrid4->OnCellClick = [this](TColumn* c) { DBGrid4CellClick(c); };
    // These events sit on the query and not on the buttons, because the dialog receives the same
    // query and works on it directly.
    Q_HistoricoOcorrencia->AfterInsert = [this](TDataSet* d) { Q_HistoricoOcorrenciaAfterInsert(d); };
    Q_HistoricoOcorrencia->BeforePost = [this](TDataSet* d) { Q_HistoricoOcorrenciaBeforePost(d); };
    Q_HistoricoOcorrencia->AfterPost = [this](TDataSet* d) { Q_HistoricoOcorrenciaAfterPost(d); };
    Q_HistoricoOcorrencia->BeforeDelete = [this](TDataSet* d) { Q_HistoricoOcorrenciaBeforeDelete(d); };
    Q_HistoricoCancelamento->AfterOpen = [this](TDataSet* d) { Q_HistoricoCancelamentoAfterOpen(d); };
}

// Both queries declare the same parameter, SEQUENCIAL_TITULO_PAGAR, so one helper serves them and
// both lists belong to the same title.
void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    AbrePorTitulo(Q_HistoricoOcorrencia);
    AbrePorTitulo(Q_HistoricoCancelamento);
}

// ---- Adding ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(TComponent*) {
    // An empty DATA_BAIXA means the title is not settled. A title being inserted is saved whatever
    // this date holds, because the occurrence will carry its key; an existing one is saved only
    // while it is unsettled and in edit.
    const bool emAberto = MainTable->FieldByName("DATA_BAIXA")->IsNull();
    if ((emAberto && MainTable->State() == TDataSetState::dsEdit) || MainTable->State() == TDataSetState::dsInsert) {
        Grava();
        MainTable->Edit();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    // The occurrence may have changed the title's row, so the title is read again. The save above
    // comes first so that this reading does not discard what was typed.
    RecarregaTitulo();
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    // Reopening brings the joined description and logistics columns of the new row from the
    // database and puts it in its place in the sort order.
    Q_HistoricoOcorrencia->Close();
    Q_HistoricoOcorrencia->Open();
}

// Runs as soon as the row is inserted, before the user types, so the dialog starts with key,
// title, user and dates in place.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(TDataSet* DataSet) {
    // One reading of the server's clock serves both dates. An insert at 10:30 gets DATA at
    // midnight of that day and DATA_CRIACAO at 10:30; the time must stay in the latter, since the
    // delete rule tells occurrences of one day apart by it.
    const TDateTime agora = u_talpo::DataServidor();
    // The number is drawn from the sequence at insertion, not at posting, so a cancelled insertion
    // leaves a gap in the ids.
    DataSet->FieldByName("ID_HISTORICO_OCORRENCIA")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_fin.sq_historico_ocorrencia"));
    DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")
        ->SetAsVariant(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    DataSet->FieldByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    DataSet->FieldByName("DATA")->SetAsDateTime(DateOf(agora));
    DataSet->FieldByName("DATA_CRIACAO")->SetAsDateTime(agora);
}

// The checks run from the type to the complement, because the later ones depend on what was read
// about the type. Each refusal shows its message, moves the focus and aborts, so the row is not
// posted and can be corrected in the dialog.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(TDataSet* DataSet) {
    const TipoOcorrencia tipo = LeTipoOcorrencia(DataSet->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    // Without a known type the occurrence means nothing: it is not saved.
    if (!tipo.existe) {
        MessageDlg("Por Favor informe a Ocorrência!", mtWarning, {mbOK}, 0);
        FocaOcorrencia();
        Abort();
    }
    // Only 0 refuses; another value lets the user post this type.
    if (tipo.permissao_usuario == 0) {
        MessageDlg(MensagemOcorrenciaNaoPermitida(tipo.descricao), mtError, {mbOK}, 0);
        FocaOcorrencia();
        Abort();
    }
    // A complement of blanks alone trims to nothing and counts as missing.
    if (Trim(DataSet->FieldByName("COMPLEMENTO")->AsString()).empty()) {
        MessageDlg("Por Favor informe o Complemento!", mtWarning, {mbOK}, 0);
        FocaOcorrencia();
        Abort();
    }
    // Just the types marked "N" need a numeric complement; for the others a text that is not empty
    // is enough.
    if (tipo.tipo_complemento == "N" && !ComplementoNumericoValido(DataSet->FieldByName("COMPLEMENTO")->AsString())) {
        MessageDlg(MensagemComplementoNumerico, mtError, {mbOK}, 0);
        auto* dialogo = F_Titulo_Pagar_Detalhe_Ocorrencia;
        // Here the focus goes to the masked edit, not to the type field that FocaOcorrencia uses,
        // since the complement is what has to be corrected.
        if (dialogo && dialogo->AdrockMaskEdit1->CanFocus()) dialogo->AdrockMaskEdit1->SetFocus();
        Abort();
    }
}

// The audit text belongs to the main title window, so it is renewed only when this detail works on
// that window's own query. With another MainTable it stays as it was.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost(TDataSet*) {
    if (F_Titulo_Pagar && MainTable == F_Titulo_Pagar->Q_TituloPagar)
        F_Titulo_Pagar->Log_Talpo = F_Titulo_Pagar->TextoAuditoria(false);
}

// The menu item goes through the button, so disabling the button also disables the menu command
// and both run the same handler.
void TF_Titulo_Pagar_Detalhe::Adiciona2Click(TComponent*) {
    if (b_add_ocorrencia->Enabled()) b_add_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe::Exclui2Click(TComponent*) {
    if (b_del_ocorrencia->Enabled()) b_del_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(TColumn* Column) {
    if (!Column || DBGrid4->Columns().IndexOf(Column) != 4) return;
    if (!Q_HistoricoOcorrencia->Active() || Q_HistoricoOcorrencia->IsEmpty()) return;
    // This is the column the query cut at 250 characters: of an observation of 400 the viewer
    // shows the first 250.
    const std::string observacao = Q_HistoricoOcorrencia->FieldByName("OBSERVACAO_MOSTRAR")->AsString();
    if (observacao.empty()) return;
    // Without owner: released here, also when showing fails.
    const std::unique_ptr<TF_Titulo_Pagar_Ocorrencia, void (*)(TComponent*)> visor(
        NewForm<TF_Titulo_Pagar_Ocorrencia>(nullptr), [](TComponent* c) { Free(c); });
    visor->mObservacao->Lines().Add(observacao);
    visor->ShowModal();
    if (Q_HistoricoOcorrencia->State() == TDataSetState::dsBrowse) Q_HistoricoOcorrencia->Edit();
}

// ---- Deleting ----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(TComponent*) {
    if (!Q_HistoricoOcorrencia->Active() || Q_HistoricoOcorrencia->IsEmpty()) return;
    // A SELECT without FROM returns one row even when no employee has this user name, so the
    // fields can be read without testing for an empty result. MAX then yields null, which reads as
    // 0 and refuses the deletion.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/
       (SELECT MAX(F.PERMITE_EXCLUIR_OCORRENCIA) FROM TALPO_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO) PERMITE_EXCLUIR_OCORRENCIA,
       PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(CAST(:ID_OCORRENCIA_PAGAR AS numeric)) PERMISSAO_USUARIO)");
    // The user name is trimmed so that padding does not keep it from matching USERNAME.
    q->ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));
    q->ParamByName("ID_OCORRENCIA_PAGAR")->SetValue(Q_HistoricoOcorrencia->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    q->Open();
    if (q->FieldByName("PERMITE_EXCLUIR_OCORRENCIA")->AsInteger() == 0)
        Recusa("Usuário não possui permissão para excluir a Ocorrência !", mtInformation);
    if (q->FieldByName("PERMISSAO_USUARIO")->AsInteger() == 0)
        Recusa("Operação não permitida! Usuário: \"" + u_talpo::UsuarioBanco() +
                   "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
               mtError);
    // The title is saved first, so that reading it back after the delete
    // loses nothing typed. A title whose rebates hold a complement that is no
    // amount cannot be saved until that occurrence is gone: there the delete
    // goes first and the title is saved after it, still with what was typed.
    bool gravaDepois = false;
    // A settled title, or one not in edit, is not saved here. The rebates are tested only when the
    // detail works on the main window's query; otherwise gravaDepois stays false and the save goes
    // first.
    if (MainTable->FieldByName("DATA_BAIXA")->IsNull() && MainTable->State() == TDataSetState::dsEdit) {
        gravaDepois = F_Titulo_Pagar && MainTable == F_Titulo_Pagar->Q_TituloPagar &&
                      !F_Titulo_Pagar->AbatimentosLegiveis(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
        if (!gravaDepois) {
            Grava();
            MainTable->Edit();
        }
    }
    // Null or 0 means there is no logistics link. With 57 the deletion is refused and the message
    // names 57 as the occurrence to delete on the other screen.
    const TField* logistica = Q_HistoricoOcorrencia->FieldByName("ID_OCORRENCIA_LOGISTICA");
    if (!logistica->IsNull() && logistica->AsFloat() > 0)
        Recusa("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" + logistica->AsString() +
                   "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
               mtInformation);
    // The result is judged by the row count: 3 rows before and still 3 after means that nothing
    // was deleted.
    const int antes = Q_HistoricoOcorrencia->RecordCount();
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    if (gravaDepois) {
        // Leaving here skips both the save, which the remaining complement would still block, and
        // the reload, so what was typed stays in the title.
        if (Q_HistoricoOcorrencia->RecordCount() == antes) return; // not deleted
        Grava();
        MainTable->Edit();
    }
    RecarregaTitulo();
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(TDataSet* DataSet) {
    // All three signs are needed together: an invoice link, ORIGEM 'A' and a note that begins with
    // "(CVF)". The rfind from position 0 is a prefix test, so the mark further inside the text
    // does not count.
    if (!DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() && DataSet->FieldByName("ORIGEM")->AsString() == "A" &&
        DataSet->FieldByName("OBSERVACAO")->AsString().rfind("(CVF)", 0) == 0)
        Recusa("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias "
               "Fixo. Por favor verifique.",
               mtError);
    // One row comes back with two answers: whether this type updates the title, and the latest
    // creation among the title's occurrences whose types do.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/
       (SELECT O.ATUALIZA_TITULO FROM TALPO_FIN.OCORRENCIA_PAGAR O WHERE O.ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR) ATUALIZA_TITULO,
       (SELECT MAX(H.DATA_CRIACAO)
          FROM TALPO_FIN.HISTORICO_OCORRENCIA H
          JOIN TALPO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
         WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
           AND O.ATUALIZA_TITULO = 1) ULTIMA_CRIACAO)");
    q->ParamByName("ID_OCORRENCIA_PAGAR")->SetValue(DataSet->FieldByName("ID_OCORRENCIA_PAGAR")->AsVariant());
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    q->Open();
    // Occurrences that do not update the title can be deleted in whatever order; a missing type
    // reads as 0 and falls in this group.
    if (q->FieldByName("ATUALIZA_TITULO")->AsInteger() != 1) return;
    const TField* ultima = q->FieldByName("ULTIMA_CRIACAO");
    const TField* esta = DataSet->FieldByName("DATA_CRIACAO");
    // With updating occurrences created at 9:00 and 10:00 and a plain one at 11:00, the latest is
    // 10:00: deleting that one passes and the 9:00 one is refused. Two created at the same instant
    // both pass. An occurrence without a creation date is refused while a dated one exists.
    if (!ultima->IsNull() && (esta->IsNull() || ultima->AsDateTime() != esta->AsDateTime()))
        Recusa("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
               "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
               "excluída.",
               mtError);
}

// The format belongs to the field object, so it is set once the query is open: 1234.5 shows with a
// thousands separator and two decimals.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(TDataSet* DataSet) {
    DataSet->FieldByName("VALOR")->SetDisplayFormat("##,###,##0.00");
}

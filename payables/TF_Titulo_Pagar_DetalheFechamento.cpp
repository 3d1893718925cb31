// The title detail's frame rules beside its show and close: the cheque
// request notice, the collection local under the "METODO_C" billing, the page
// change, the minimum due term checked at the close, and Gravar, the save a
// child record needs before its own.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"

#include <string>

using namespace platform;

namespace {

bool Editando(const TDataSet* dataSet) { return framework::EmEdicao(dataSet); }

Variant Chave(const TDataSet* titulo) { return titulo->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant(); }

} // namespace

// Posts the pending edit, sends it to the database, runs DesvinculaNotasPendentes and puts the row
// back in edit. The caller therefore finds the dataset in edit on success and also after an error,
// which is passed on.
void TF_Titulo_Pagar_Detalhe::Gravar(TDataSet* DataSet) {
    // A dataset that is not a TQuery gives null here and is only posted, with no cached updates to
    // apply.
    auto* titulo = dynamic_cast<TQuery*>(DataSet);
    try {
        if (Editando(DataSet)) DataSet->Post();
        if (titulo) {
            // The order matters: if ApplyUpdates throws, CommitUpdates is not reached and the
            // cached changes are not marked as committed.
            titulo->ApplyUpdates();
            titulo->CommitUpdates();
        }
        DesvinculaNotasPendentes();
        DataSet->Edit();
    } catch (...) {
        // After a failed Post the row can still be in edit, so Edit is called only when that state
        // was lost. The rethrow keeps the caller from going on to its child record.
        if (!Editando(DataSet)) DataSet->Edit();
        throw;
    }
}

// Reads the flag from the stored title, not from the row on screen. A title not saved yet finds no
// row and gives no notice.
void TF_Titulo_Pagar_Detalhe::AvisaPedidoCheque() {
    auto q = framework::NovaConsulta(this, "SELECT /*PRG #4044*/ PEDIDO_CHEQUE FROM TALPO_FIN.TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric)");
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(Chave(MainTable));
    q->Open();
    if (!q->IsEmpty() && !q->Fields(0)->IsNull() && q->Fields(0)->AsInteger() == 1)
        MessageDlg("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", mtInformation, {mbOK}, 0);
}

// Under the "METODO_C" billing a title integrated from the old system keeps
// its local and supplier open; otherwise the local may change only while the
// due date is more than a day away, or while the title is pending approval.
void TF_Titulo_Pagar_Detalhe::RegrasLocalMetodoC() {
    if (u_talpo::ValorConfiguracao("CALCULO_FATURAMENTO").AsString() != "METODO_C") return;
    // The one-row SELECT with a LEFT JOIN returns a line even for a title not stored yet: its T
    // columns are null, while DIAS still comes from the due date on screen.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ T.NUMERO_RECNO_DATAFLEX, T.DATA_INTEGRACAO, T.SITUACAO_APROVACAO,
       date_trunc('day', CAST(:DATA_VENCIMENTO_ORIGINAL AS timestamp))::date - talpo.data_servidor()::date DIAS
  FROM (SELECT 1) X
  LEFT JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric))");
    q->ParamByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsVariant());
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(Chave(MainTable));
    q->Open();
    const bool integrado = !q->FieldByName("NUMERO_RECNO_DATAFLEX")->IsNull() &&
                           !q->FieldByName("NUMERO_RECNO_DATAFLEX")->AsString().empty();
    if (integrado) {
        // Done before the edit test below, so an integrated title gets these controls enabled even
        // while it is only being viewed.
        for (TControl* c : std::initializer_list<TControl*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor}) c->SetEnabled(true);
        DBEdit2->SetColor(clWindow);
    }
    if (!Editando(MainTable)) return;
    // The current state is the starting value, and a new title that is not integrated keeps it.
    bool local = DBEdit13->Enabled();
    if (integrado) local = true;
    else if (MainTable->State() == TDataSetState::dsEdit) {
        const TField* dias = q->FieldByName("DIAS");
        // With the server on the 10th, an original due date on the 12th gives 2 and leaves the
        // local open; the 11th gives 1 and closes it. A null date also closes it.
        local = !dias->IsNull() && dias->AsInteger() > 1;
        if (q->FieldByName("SITUACAO_APROVACAO")->AsString() == "N") local = true;
    }
    DBEdit13->SetEnabled(local);
    B_Local->SetEnabled(local);
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(TComponent*) {
    TTabSheet* pagina = PageControl1->ActivePage();
    if (pagina == TabSheet4) ReabreModalidades();
    if (pagina == TabSheet2) GeraCustoTituloPagar();
    // Runs on every page change, after GeraCustoTituloPagar when TabSheet2 is the page.
    desabilita_origem_avulso();
    if (pagina == TabSheet3) MostraHistoricoPagamento();
    if (pagina == tbFavorecido) RotuloDocumentoFavorecido(MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->AsString());
}

// The close's minimum due term: the company's (none once the title is
// settled), or, while a change is pending, the smallest of its cost lines'
// commitments. A conversion's destination is exempt.
bool TF_Titulo_Pagar_Detalhe::PrazoMinimoAtendido() {
    // With no title loaded there is nothing to check, and the close goes ahead.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return true;
    // Both dates come from the row on screen and lose their time of day: issued on the 1st and due
    // on the 11th gives 10 days.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ P.DIAS_VENCIMENTO_FUTURO_PAGAR, P.DIAS_MINIMO_VENCIMENTO,
       date_trunc('day', CAST(:DATA_VENCIMENTO AS timestamp))::date - date_trunc('day', CAST(:DATA_EMISSAO AS timestamp))::date DIAS
  FROM TALPO_FIN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA_LOCAL AS numeric))");
    q->ParamByName("DATA_VENCIMENTO")->SetValue(MainTable->FieldByName("DATA_VENCIMENTO")->AsVariant());
    q->ParamByName("DATA_EMISSAO")->SetValue(MainTable->FieldByName("DATA_EMISSAO")->AsVariant());
    q->ParamByName("CODIGO_EMPRESA_LOCAL")->SetValue(MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
    q->Open();
    int minimo = q->IsEmpty() || q->FieldByName("DIAS_MINIMO_VENCIMENTO")->IsNull()
                     ? 0
                     : q->FieldByName("DIAS_MINIMO_VENCIMENTO")->AsInteger();
    const int dias = q->IsEmpty() || q->FieldByName("DIAS")->IsNull() ? 0 : q->FieldByName("DIAS")->AsInteger();
    // Must stay before the commitment step: a settled title drops the company's minimum, but a
    // pending change can still bring in one from its cost lines.
    if (!MainTable->FieldByName("DATA_BAIXA")->IsNull()) minimo = 0;
    const bool alterado = (MainTable->CachedUpdates() && MainTable->UpdatesPending()) || u_talpo::RegistroAlterado(MainTable);
    if (alterado) {
        // An aggregate without GROUP BY returns one row, so the field is read without an empty
        // test. -1 means no commitment has a minimum; a 0 does replace the company's value. With 5
        // for the company and commitments of 10 and 3, the minimum becomes 3.
        auto empenho = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ COALESCE(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)
  FROM TALPO_FIN.CUSTO_TITULO_PAGAR C
  JOIN TALPO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)
  JOIN TALPO_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO
 WHERE C.SEQUENCIAL_TITULO_PAGAR = CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric))");
        empenho->ParamByName("CODIGO_EMPRESA")->SetValue(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
        empenho->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(Chave(MainTable));
        empenho->Open();
        const int doEmpenho = empenho->Fields(0)->AsInteger();
        if (doEmpenho >= 0) minimo = doEmpenho;
    }
    // Reaching the minimum exactly is enough: with a minimum of 10, 10 days pass and 9 go on to
    // the conversion check.
    if (minimo <= 0 || dias >= minimo) return true;
    Q_Conversao->Close();
    Q_Conversao->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(Chave(MainTable));
    Q_Conversao->Open();
    if (!Q_Conversao->IsEmpty() || u_talpo::RegistroAlterado(MainTable)) return true;
    MessageDlg("O prazo de vencimento deve ser maior que " + std::to_string(minimo) + " dias!", mtInformation, {mbOK}, 0);
    // The page is brought to the front before the date is tested for focus, since a control on a
    // hidden page cannot take it.
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    return false;
}

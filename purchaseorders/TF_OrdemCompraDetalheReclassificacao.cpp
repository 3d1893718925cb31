// The order detail's reclassification of the current lot's weighings
// ("Alterar Classificação" beside the price grid).

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/TF_ReclassificacaoPesagens.h"

using namespace platform;
using namespace ordemcompra::lotes;

// Pending edits of the lot and its prices are saved first, so the checks and the dialog start from
// stored rows. A settlement released for the order, or a lot released for invoicing, then refuses
// the action.
void TF_OrdemCompraDetalhe::SpeedButton4Click(TComponent*) {
    GravaSeEditando(Q_LoteAbate);
    GravaSeEditando(Q_LoteAbatePreco);
    if (Ordem().FieldByName("liberado_para_acerto")->AsFloat() == 1) {
        MessageDlg("Atenção! Acerto liberado!", mtError, {mbOK});
        return;
    }
    // Reclassifying rebuilds the lot's price lines, which a released lot keeps.
    if (Aberto(Q_LoteAbate) && LoteLiberadoFaturamento(Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant())) {
        MessageDlg(kMensagemLoteLiberado, mtError, {mbOK});
        return;
    }
    {
        F_ReclassificacaoPesagens = NewForm<TF_ReclassificacaoPesagens>(this);
        ordemcompra::JanelaDoPasso<TF_ReclassificacaoPesagens> libera(F_ReclassificacaoPesagens);
        // Declared after libera and therefore destroyed before it: the global pointer is already
        // null when the form's guard runs, also when ShowModal throws.
        struct Esquece {
            ~Esquece() { F_ReclassificacaoPesagens = nullptr; }
        } esquece;
        F_ReclassificacaoPesagens->Detalhe = this;
        F_ReclassificacaoPesagens->ShowModal();
    }
    // The prices are read again however the dialog ended. With no open lot the parameter is null
    // and the list comes back empty.
    Q_LoteAbatePreco->Close();
    Q_LoteAbatePreco->ParamByName("ID_LOTE_ABATE")->SetValue(
        Aberto(Q_LoteAbate) ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant());
    Q_LoteAbatePreco->Open();
}

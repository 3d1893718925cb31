// The order detail's futures-market negotiation (its group on the
// negotiation tab): the flag, the situation of the negotiation drawn in its
// colour, and the justification of a rejection, which are answered outside
// this library and only shown here.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/data/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;
using ordemcompra::EmEdicaoOuInsercao;

namespace {

constexpr TColor kCorAceita = 7978398;   // red 158, green 189, blue 121
constexpr TColor kCorRecusada = 7762365; // red 189, green 113, blue 118
constexpr TColor kCorPendente = 9696511; // red 255, green 244, blue 147

} // namespace

void TF_OrdemCompraDetalhe::LigaMercadoFuturo() {
    txtDescricaoSituacaoMercadoFuturo = CreateComponent<TDBText>(this, "txtDescricaoSituacaoMercadoFuturo");
    txtDescricaoSituacaoMercadoFuturo->SetParent(gbNegociacaoMercadoFuturo);
    txtDescricaoSituacaoMercadoFuturo->SetDataField("DESCR_SIT_NEGOCIACAO_M_FUTURO");
    txtDescricaoSituacaoMercadoFuturo->SetAlignment(taCenter);
    edtJustificativaMercadoFuturo = CreateComponent<TDBMemo>(this, "edtJustificativaMercadoFuturo");
    edtJustificativaMercadoFuturo->SetParent(gbNegociacaoMercadoFuturo);
    edtJustificativaMercadoFuturo->SetDataField("JUSTIFICA_RECUSA_NEGOCIACAO");
    edtJustificativaMercadoFuturo->SetReadOnly(true);
    ckbNegociacaoMercadoFuturo->OnClick = [this](TComponent* s) { ckbNegociacaoMercadoFuturoClick(s); };
    cxDBRadioGroupNegociacao->OnClick = [this](TComponent* s) { cxDBRadioGroupNegociacaoClick(s); };
}

void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick(TComponent*) {
    TabSheetPesoVivo->SetTabVisible(cxDBRadioGroupNegociacao->ItemIndex() == 1);
}

void TF_OrdemCompraDetalhe::ckbNegociacaoMercadoFuturoClick(TComponent*) {
    HabilitaNegociacaoMercadoFuturo(ckbNegociacaoMercadoFuturo->Checked());
}

void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    TQuery& ordem = Ordem();
    const bool editando = EmEdicaoOuInsercao(&ordem);
    if (!AHabilitar) {
        txtDescricaoSituacaoMercadoFuturo->SetVisible(false);
        edtJustificativaMercadoFuturo->SetVisible(false);
        if (editando)
            for (const char* campo : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                                      "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
                // A field already empty stays untouched: the row is not changed by merely showing it.
                if (!ordem.FieldByName(campo)->IsNull()) ordem.FieldByName(campo)->Clear();
        return;
    }
    if (editando && ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString().empty())
        ordemcompra::NegociacaoFuturaPendente(ordem);
    txtDescricaoSituacaoMercadoFuturo->SetVisible(true);
    edtJustificativaMercadoFuturo->SetVisible(true);
    edtJustificativaMercadoFuturo->SetReadOnly(true);
    const std::string situacao = ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString();
    txtDescricaoSituacaoMercadoFuturo->SetColor(situacao == "A" ? kCorAceita
                                                : situacao == "R" ? kCorRecusada
                                                                  : kCorPendente);
}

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

// Writes the field only when the value differs, so that showing an order
// whose futures data are already as they should be leaves the row unchanged.
void EscreveSeMudou(TDataSet& ordem, const char* campo, const Variant& valor) {
    TField* f = ordem.FieldByName(campo);
    if (valor.IsNull() ? f->IsNull() : (!f->IsNull() && f->AsString() == valor.AsString())) return;
    if (valor.IsNull())
        f->Clear();
    else
        f->SetAsString(valor.AsString());
}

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
    const bool semSituacao = ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString().empty();
    if (!AHabilitar) {
        txtDescricaoSituacaoMercadoFuturo->SetVisible(false);
        edtJustificativaMercadoFuturo->SetVisible(false);
        if (editando) {
            for (const char* campo : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                                      "JUSTIFICA_RECUSA_NEGOCIACAO"})
                EscreveSeMudou(ordem, campo, Variant());
            // Without a situation the text is the list's own wording for none,
            // not a negotiation: it goes only with a situation it described.
            if (!semSituacao) EscreveSeMudou(ordem, "DESCR_SIT_NEGOCIACAO_M_FUTURO", Variant());
        }
        return;
    }
    if (editando && semSituacao) {
        EscreveSeMudou(ordem, "SITUACAO_NEGOCIACAO_M_FUTURO", Variant(std::string("P")));
        EscreveSeMudou(ordem, "DESCR_SIT_NEGOCIACAO_M_FUTURO", Variant(std::string("Pendente")));
        EscreveSeMudou(ordem, "RESPOSTA_NEGOCIACAO_M_FUTURO", Variant());
        EscreveSeMudou(ordem, "JUSTIFICA_RECUSA_NEGOCIACAO", Variant());
    }
    txtDescricaoSituacaoMercadoFuturo->SetVisible(true);
    edtJustificativaMercadoFuturo->SetVisible(true);
    edtJustificativaMercadoFuturo->SetReadOnly(true);
    const std::string situacao = ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString();
    txtDescricaoSituacaoMercadoFuturo->SetColor(situacao == "A" ? kCorAceita
                                                : situacao == "R" ? kCorRecusada
                                                                  : kCorPendente);
}

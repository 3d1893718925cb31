#pragma once
// Small steps the order detail's lots and lot prices share.

#include "platform/core/Variant.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "purchaseorders/OrdemCompraComum.h"

#include <initializer_list>
#include <utility>

namespace ordemcompra::lotes {

inline bool Aberto(const platform::TDataSet* d) { return d && d->Active() && !d->IsEmpty(); }

inline void ReabreCom(platform::TQuery* query,
                      std::initializer_list<std::pair<const char*, platform::Variant>> params) {
    query->Close();
    for (const auto& [nome, valor] : params) query->ParamByName(nome)->SetValue(valor);
    query->Open();
}

inline void Habilita(std::initializer_list<platform::TControl*> controles, bool habilita) {
    for (platform::TControl* c : controles) c->SetEnabled(habilita);
}

// Posts a row being edited and stores it at once.
inline void GravaSeEditando(platform::TQuery* query) {
    if (!EmEdicaoOuInsercao(query)) return;
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
}

inline constexpr const char* kMensagemLoteLiberado =
    "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. "
    "Por favor, verifique.";

// Whether the lot is released for invoicing, directly or through the workflow,
// as stored now: its price lines and its weighings' grading can no longer change.
inline bool LoteLiberadoFaturamento(const platform::Variant& lote) {
    auto liberacao = AbreConsulta(R"(select coalesce(l.data_liberacao_fat, l.data_liberacao_fat_wf)
  from talpo_pec.lote_abate l
 where l.id_lote_abate = :ID_LOTE_ABATE)",
                                  {{"ID_LOTE_ABATE", lote}});
    return !liberacao->IsEmpty() && !liberacao->Fields(0)->IsNull();
}

// The net weight a price line's stored values give (alias p), as the line's post
// computes it: the weight less its applied discount (none when empty), times the
// line's own yield, less the weight discount. The check on leaving the order and
// its update both read it, so what the update writes the check finds agreeing.
inline constexpr const char* kPesoLiquidoDaLinha =
    "(nvl(p.peso, 0) - nvl(p.peso, 0) * nvl(p.desconto, 0) / 100) * nvl(p.percentual_aproveitamento, 100) / 100"
    " - nvl(p.desconto_peso, 0)";

} // namespace ordemcompra::lotes

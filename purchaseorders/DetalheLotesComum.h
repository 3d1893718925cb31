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

} // namespace ordemcompra::lotes

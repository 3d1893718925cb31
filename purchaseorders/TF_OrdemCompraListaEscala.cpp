// The order list's schedule buttons: each shows its dialog modally, releases
// it and refreshes the list, also after an exception.
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompraFecharPrevisaoEscala.h"
#include "purchaseorders/TF_OrdemCompraReprogramar.h"

using namespace platform;

namespace {

// Runs the dialog's step, then refreshes the list whatever happened.
template <typename Passo>
void ComAtualizacao(TF_OrdemCompra& lista, Passo passo) {
    // The refresh stands in both paths because a failing step must still refresh before its
    // exception goes on. If the refresh itself throws inside the handler, its exception replaces
    // the step's.
    try {
        passo();
    } catch (...) {
        lista.B_LocalizaClick(lista.B_Localiza);
        throw;
    }
    lista.B_LocalizaClick(lista.B_Localiza);
}

} // namespace

void TF_OrdemCompra::btnReprogramarClick(TComponent*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // Read before the dialog exists, so the dialog keeps this order's number whatever the list
    // does meanwhile.
    const double ordem = MainTable->FieldByName("Número Ordem Compra")->AsFloat();
    ComAtualizacao(*this, [&] {
        ordemcompra::JanelaDoPasso<TF_OrdemCompraReprogramar> janela(new TF_OrdemCompraReprogramar(this, ordem));
        janela->EnsureCreated();
        janela->ShowModal();
    });
}

void TF_OrdemCompra::btnFecharPrevisaoClick(TComponent*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    ComAtualizacao(*this, [&] {
        // janela goes out of scope when the lambda ends, which is before ComAtualizacao refreshes
        // the list.
        ordemcompra::JanelaDoPasso<TF_OrdemCompraFecharPrevisaoEscala> janela(
            NewForm<TF_OrdemCompraFecharPrevisaoEscala>(this));
        janela->vDataAbate = DateOf(MainTable->FieldByName("Data Abate")->AsDateTime());
        janela->vIdLinhaProducao = MainTable->FieldByName("ID_LINHA_PRODUCAO")->AsFloat();
        // The dialog's button takes the wording of the list button that was clicked, so both read
        // alike.
        janela->btnFechar->SetCaption(btnFecharPrevisao->Caption());
        janela->btnFechar->SetHint(btnFecharPrevisao->Hint());
        janela->ShowModal();
    });
}

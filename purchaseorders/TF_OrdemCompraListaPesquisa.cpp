// The order list's search: its dialog lives as long as the list and keeps its
// criteria between uses.
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/ui/Buttons.h"
#include "purchaseorders/TF_OrdemCompraPesquisa.h"

using namespace platform;

void TF_OrdemCompra::CriaPesquisa() {
    auto* pesquisa = new TF_OrdemCompraPesquisa(this); // owned by the list
    pesquisa->EnsureCreated();
    F_OrdemCompraPesquisa = pesquisa;
    B_Pesquisa_Principal->SetVisible(true);
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick(TComponent*) { F_OrdemCompraPesquisa->Show(); }

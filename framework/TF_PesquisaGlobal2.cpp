#include "framework/TF_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

void TF_PesquisaGlobal2::CreateComponents() {
    SetCaption("Pesquisa ");
}

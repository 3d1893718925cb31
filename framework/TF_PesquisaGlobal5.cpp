#include "framework/TF_PesquisaGlobal5.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

void TF_PesquisaGlobal5::CreateComponents() {
    SetCaption("Pesquisa ");
}

#include "framework/TF_PesquisaGlobal.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

void TF_PesquisaGlobal::CreateComponents() {
    SetCaption("Pesquisa ");
}

#include "framework/TF_PesquisaGlobal5Report.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

void TF_PesquisaGlobal5Report::CreateComponents() {
    SetCaption("Pesquisa ");
}

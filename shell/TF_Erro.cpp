/*
 * Passes the exception it receives to the application's ShowException, ignoring the sender.
 */
#include "shell/TF_Erro.h"

TF_Erro* F_Erro = nullptr;

void TF_Erro::CreateComponents() {
    SetCaption("Mensagem");
}

void TF_Erro::Translate(platform::TComponent*, const platform::Exception& E) {
    platform::Application->ShowException(E);
}

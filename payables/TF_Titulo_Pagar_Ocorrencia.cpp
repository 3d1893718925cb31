/*
 * Builds a form filled by a single read-only memo, which starts empty and gets its text from
 * outside these methods.
 */
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"

#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia = nullptr;

void TF_Titulo_Pagar_Ocorrencia::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_Titulo_Pagar_Ocorrencia");
    SetCaption("Observação");
    mObservacao = CreateComponent<TMemo>(this, "mObservacao");
    mObservacao->SetParent(this);
    mObservacao->SetAlign(alClient);
    mObservacao->SetReadOnly(true);
    // FormCreate clears the memo, so the memo has to exist before this handler can run.
    OnCreate = [this](TComponent* s) { FormCreate(s); };
}

void TF_Titulo_Pagar_Ocorrencia::FormCreate(TComponent* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    mObservacao->Clear();
}

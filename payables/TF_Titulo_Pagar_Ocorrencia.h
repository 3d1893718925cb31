/*
 * Declares a form whose memo is public, since the class has no method of its own for setting the
 * text shown.
 */
#pragma once
// "Observação": shows an occurrence's remark, read-only.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TMemo;
}

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TMemo* mObservacao = nullptr;

    void FormCreate(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

extern TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia;

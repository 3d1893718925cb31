#pragma once
// The mailbox password of the buyer, asked before the order document is
// e-mailed: the buyer's address (shown, not editable), the password (masked)
// and "Lembrar Senha". "&Confirmar" with an empty password says so and stays
// open; otherwise it sets Autenticou and closes. "C&ancelar" closes without it.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TEdit;
class TCheckBox;
class TSpeedButton;
} // namespace platform

class TF_AutenticaSenha : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TEdit* edtEmail = nullptr;
    platform::TEdit* edtSenha = nullptr;
    platform::TCheckBox* cbGravaSenha = nullptr;
    platform::TSpeedButton* btnConfirmar = nullptr;
    platform::TSpeedButton* btnCancelar = nullptr;

    bool Autenticou = false;

    void FormShow(platform::TComponent* Sender);
    void btnConfirmarClick(platform::TComponent* Sender);
    void btnCancelarClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

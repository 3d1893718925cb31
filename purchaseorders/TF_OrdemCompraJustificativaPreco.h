#pragma once
// The justification the buyer writes when an order is closed with prices
// above the price table: a memo, "Confirmar" and "Cancelar", both closing it.
// The caller reads the text after the dialog closes.

#include "platform/ui/Forms.h"

#include <string>

namespace platform {
class TMemo;
class TButton;
} // namespace platform

class TF_OrdemCompraJustificativaPreco : public platform::TForm {
public:
    using TForm::TForm;

    platform::TMemo* Memo1 = nullptr;
    platform::TButton* btnConfirmar = nullptr;
    platform::TButton* btnCancelar = nullptr;

    std::string Justificativa() const;

protected:
    void CreateComponents() override;
};

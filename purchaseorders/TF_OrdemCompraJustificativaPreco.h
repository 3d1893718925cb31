#pragma once
// The justification the buyer writes when an order is closed with prices
// above the price table: a memo filling the window, "Confirmar" and
// "Cancelar", both only closing it. The caller reads the text after the
// dialog closes, whichever button closed it.

#include "framework/TF_Single_Form5.h"

#include <string>

namespace platform {
class TMemo;
class TSpeedButton;
} // namespace platform

class TF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TMemo* MemoJustificativa = nullptr;
    platform::TSpeedButton* bCancelar = nullptr;

    void bCancelarClick(platform::TComponent* Sender);
    std::string Justificativa() const;

protected:
    void CreateComponents() override;
};

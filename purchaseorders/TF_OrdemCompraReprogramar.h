#pragma once
// "Reprogramar para Nova Data de Abate": moves one order to a new slaughter
// and loading date, unless its slaughter started or the rancher accepted its
// futures negotiation. The order list creates it modally for its current order.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TDateEdit;
class TLabel;
class TQuery;
class TSpeedButton;
} // namespace platform

class TF_OrdemCompraReprogramar : public TF_Single_Form5 {
public:
    TF_OrdemCompraReprogramar(platform::TComponent* AOwner, double AID);

    platform::TDateEdit* edtDataAbate = nullptr;    // "Nova Data de Abate"
    platform::TDateEdit* edtDataEmbarque = nullptr; // "Data Embarque"
    platform::TSpeedButton* btnReprogramar = nullptr;
    platform::TQuery* Q_OrdemCompra = nullptr;
    platform::TQuery* Q_Parametro = nullptr;
    platform::TQuery* Q_ExecutaAlteracao = nullptr;

    void btnReprogramarClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    // Each refusal shows its message; true when the order may move.
    bool ValidaReprogramacao();
    void Reprograma();

    double FIDOrdemCompraGado;
};

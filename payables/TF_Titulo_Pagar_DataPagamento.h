#pragma once
// "Informe a data": the payment date the receipts of one date print. The
// payables list creates it with itself and releases it with itself.

#include "framework/TFilter.h"

#include "platform/core/Variant.h"

#include <string>

namespace platform {
class TDateEdit;
class TLabel;
} // namespace platform

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
    using TFilter::TFilter;

    platform::TLabel* Label1 = nullptr; // "Data Pagamento"
    platform::TDateEdit* data_pagamento = nullptr;
    // "N": the receipts take the titles' own net values.
    std::string v_lista_valor_liquidado;
    double v_valor_titulo = 0;

    void FormCreate(platform::TComponent* Sender);
    void B_OKClick(platform::TComponent* Sender);
    // The date the receipts are dated with: the typed one from 01/01/1970 up
    // to ten years ahead, else null (the receipt then dates itself today).
    platform::Variant DataRecibo() const;

protected:
    void CreateComponents() override;
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;

#pragma once
// "Fechar Previsão de Abate": closes or reopens the slaughter forecast of one
// production line and day. The caller sets the day and line and copies its
// forecast button's caption ("&Fechar Previsão Abate" or "&Reabrir Previsão
// Abate") and hint onto btnFechar, which decides what the button does.

#include "framework/TF_Single_Form5.h"
#include "platform/core/DateTime.h"

namespace platform {
class TDateEdit;
class TSpeedButton;
} // namespace platform

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TDateTime vDataAbate;
    double vIdLinhaProducao = 0;

    platform::TDateEdit* edtDataAbate = nullptr; // "Data Abate"
    platform::TSpeedButton* btnFechar = nullptr;

    void FormShow(platform::TComponent* Sender);
    void btnFecharClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    // Each refusal warns; true when the forecast may be closed (reopened).
    bool PodeFechar(platform::TDateTime Data);
    bool PodeReabrir(platform::TDateTime Data);
    // Runs the package block and commits the session.
    void ExecutaPrevisao(const char* Procedimento, platform::TDateTime Data);
};

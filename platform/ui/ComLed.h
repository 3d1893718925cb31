#pragma once
// A light bound to a serial port's connection signal: it follows the port by
// itself and reports each change of state through OnChange.

#include "platform/ui/Controls.h"

#include <functional>

namespace platform {

class TComPort;

class TComLed : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    ~TComLed() override;
    const char* ClassName() const override { return "TComLed"; }

    void SetComPort(TComPort* port);
    TComPort* ComPort() const { return port_; }
    bool State() const { return aceso_; }
    std::function<void(TComponent* sender, bool state)> OnChange;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Muda(bool aceso);
    TComPort* port_ = nullptr;
    int ouvinte_ = 0;
    bool aceso_ = false;
};

} // namespace platform

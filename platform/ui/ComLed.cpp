/*
 * Subscribes a light to one port's connection signal and drops that subscription when the port is
 * replaced or the light is destroyed.
 */
#include "platform/ui/ComLed.h"

#include "platform/serial/ComPort.h"

namespace platform {

TComLed::~TComLed() { SetComPort(nullptr); }

void TComLed::SetComPort(TComPort* port) {
    if (port_) {
        port_->DeixaDeOuvir(ouvinte_);
        RemoveFreeNotification(port_);
    }
    port_ = port;
    if (!port_) return;
    FreeNotification(port_);
    ouvinte_ = port_->OuveConexao([this](bool conectado) { Muda(conectado); });
}

void TComLed::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Only the pointer is dropped here, so that a later SetComPort does not call into the freed
    // port.
    if (operation == TOperation::opRemove && component == port_) port_ = nullptr;
}

void TComLed::Muda(bool aceso) {
    if (aceso == aceso_) return;
    aceso_ = aceso;
    if (OnChange) OnChange(this, aceso);
}

} // namespace platform

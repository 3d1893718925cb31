#pragma once
// The settings dialog of a serial port: its name, speed, data bits, stop
// bits, parity and flow control. It starts from the port's settings; OK
// writes the choices into them (they take effect at the port's next Open),
// cancel leaves them as they were. A speed or data bits the lists do not
// hold show no item, and stay as they are unless the user picks one.

#include "platform/ui/Forms.h"

namespace platform {

class TBitBtn;
class TComboBox;
class TComPort;
class TEdit;

class TComPortSetupForm : public TForm {
public:
    using TForm::TForm;

    // The port whose settings are shown; set it before showing the window.
    TComPort* Port = nullptr;

    TEdit* edtPorta = nullptr;
    TComboBox* cbVelocidade = nullptr;
    TComboBox* cbBitsDados = nullptr;
    TComboBox* cbBitsParada = nullptr;
    TComboBox* cbParidade = nullptr;
    TComboBox* cbControleFluxo = nullptr;
    TBitBtn* btnOK = nullptr;
    TBitBtn* btnCancelar = nullptr;

protected:
    void CreateComponents() override;

private:
    void FormShow(TComponent* Sender);
    void btnOKClick(TComponent* Sender);
};

// Shows the settings dialog of `port` modally; true when the user chose OK.
bool ShowComPortSetup(TComPort& port);

} // namespace platform

#pragma once
// The library's error window and exception handler. Translate is the
// application's exception handler: the database turns the raw message into
// the text the user reads, which the window shows; the user can copy the
// shown and the raw text. Messages of the accounting layer ("CTB_ONLINE") are
// never shown: their inconsistencies are recorded, listed and reset.

#include "platform/ui/Forms.h"

#include <string>

namespace platform {
class TImage;
class TMemo;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
} // namespace platform

class TF_Erro : public platform::TForm {
public:
    using TForm::TForm;

    // The application's exception handler (Application->OnException).
    void Translate(platform::TComponent* Sender, const platform::Exception& E);
    void Copiarinformaestcnicas1Click(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);

    platform::TImage* Image1 = nullptr;
    platform::TImage* Image2 = nullptr;
    platform::TMemo* Memo1 = nullptr;
    platform::TSpeedButton* SpeedButton1 = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Copiarinformaestcnicas1 = nullptr;
    platform::TMenuItem* Fechar1 = nullptr;

    // The raw message of the exception being shown.
    std::string sMensagemTecnica;

protected:
    void CreateComponents() override;

private:
    void MostraMensagem(const std::string& mensagem);
    void ProcessaInconsistenciaContabil();
    void MostraFalhaContabil(const std::string& falha);
    bool translating_ = false;
};

extern TF_Erro* F_Erro;

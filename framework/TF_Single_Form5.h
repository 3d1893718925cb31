#pragma once
// A plain window or dialog with an exit button, Enter-key navigation and the
// bookkeeping of the last shown window. Descendants may bind their own
// handlers and call these from them.

#include "framework/TF_Global_Form5.h"

namespace platform {
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
} // namespace platform

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    using TF_Global_Form5::TF_Global_Form5;

    platform::TSpeedButton* B_Sair = nullptr;
    platform::TPopupMenu* PopupMenu3 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;

    void B_SairClick(platform::TComponent* Sender);
    void Sair1Click(platform::TComponent* Sender);
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);

protected:
    void CreateComponents() override;
};

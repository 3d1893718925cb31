#pragma once
// The small search tool window: stays on top of the window it searches,
// centred on the screen, and is shown modelessly so the user can keep it open
// beside that window. Its pop-up menu offers "&Localizar" (F9), which a
// descendant binds to its own search, and "&Sair" (Esc), which closes it.

#include "platform/ui/Forms.h"

namespace platform {
class TPopupMenu;
class TMenuItem;
} // namespace platform

class TF_Pesquisa5 : public platform::TForm {
public:
    using TForm::TForm;

    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Localizar1 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;

    void Sair1Click(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

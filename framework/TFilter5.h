#pragma once
// A small base for OK/Cancel dialogs: OK and Cancel first take the focus from
// every control (the edit being typed in posts its value), then close the
// dialog with their result. Enter moves to the next control, or in a data
// grid to the next column.

#include "platform/ui/Forms.h"

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
} // namespace platform

class TFilter5 : public platform::TForm {
public:
    using TForm::TForm;

    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TSpeedButton* SpeedButton2 = nullptr; // OK
    platform::TSpeedButton* SpeedButton1 = nullptr; // Cancel

    void SpeedButton2Click(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);

protected:
    void CreateComponents() override;
};

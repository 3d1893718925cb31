#pragma once
// A plain window with the standard white toolbar strip; no behaviour of its own.

#include "platform/ui/Forms.h"

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
} // namespace platform

class TF_Global_Form5 : public platform::TForm {
public:
    using TForm::TForm;

    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TPanel* Panel_Separator_1 = nullptr;

protected:
    void CreateComponents() override;
};

namespace framework {
// The white toolbar strip of the base windows, on `form`: Panel_ToolBar
// (top-aligned) holding Panel_TopToolBar, ToolBar1 (buttons 70 x 26) and Bevel_Panel.
struct FaixaFerramentas {
    platform::TPanel* Panel_ToolBar;
    platform::TPanel* Panel_TopToolBar;
    platform::TToolBar* ToolBar1;
    platform::TBevel* Bevel_Panel;
};
FaixaFerramentas CriaFaixaFerramentas(platform::TCustomForm* form, platform::TWinControl* parent = nullptr);
// A toolbar speed button (70 x 26) owned by `form`, shown on `parent`.
platform::TSpeedButton* CriaBotao(platform::TCustomForm* form, platform::TWinControl* parent, const char* name,
                                  const char* caption, const char* hint = "");
} // namespace framework

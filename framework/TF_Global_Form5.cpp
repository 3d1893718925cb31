#include "framework/TF_Global_Form5.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

namespace framework {

FaixaFerramentas CriaFaixaFerramentas(TCustomForm* form, TWinControl* parent) {
    FaixaFerramentas faixa{};
    faixa.Panel_ToolBar = CreateComponent<TPanel>(form, "Panel_ToolBar");
    faixa.Panel_ToolBar->SetParent(parent ? parent : form);
    faixa.Panel_ToolBar->SetAlign(alTop);
    faixa.Panel_ToolBar->SetColor(clWhite);
    faixa.Panel_ToolBar->SetBevelOuter(bvNone);
    faixa.Panel_TopToolBar = CreateComponent<TPanel>(form, "Panel_TopToolBar");
    faixa.Panel_TopToolBar->SetParent(faixa.Panel_ToolBar);
    faixa.Panel_TopToolBar->SetAlign(alTop);
    faixa.Panel_TopToolBar->SetColor(clWhite);
    faixa.Panel_TopToolBar->SetBevelOuter(bvNone);
    faixa.ToolBar1 = CreateComponent<TToolBar>(form, "ToolBar1");
    faixa.ToolBar1->SetParent(faixa.Panel_ToolBar);
    faixa.ToolBar1->SetAlign(alTop);
    faixa.ToolBar1->SetButtonWidth(70);
    faixa.ToolBar1->SetButtonHeight(26);
    faixa.ToolBar1->SetShowCaptions(true);
    faixa.ToolBar1->SetFlat(true);
    faixa.ToolBar1->SetColor(clWhite);
    faixa.Bevel_Panel = CreateComponent<TBevel>(form, "Bevel_Panel");
    faixa.Bevel_Panel->SetParent(faixa.Panel_ToolBar);
    faixa.Bevel_Panel->SetAlign(alBottom);
    faixa.Bevel_Panel->SetShape(bsBottomLine);
    return faixa;
}

TSpeedButton* CriaBotao(TCustomForm* form, TWinControl* parent, const char* name, const char* caption,
                        const char* hint) {
    auto* button = CreateComponent<TSpeedButton>(form, name);
    button->SetParent(parent);
    button->SetCaption(caption);
    if (*hint) {
        button->SetHint(hint);
        button->SetShowHint(true);
    }
    button->SetWidth(70);
    button->SetHeight(26);
    return button;
}

} // namespace framework

void TF_Global_Form5::CreateComponents() {
    const auto faixa = framework::CriaFaixaFerramentas(this);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    ToolBar1 = faixa.ToolBar1;
    Bevel_Panel = faixa.Bevel_Panel;
    Panel_Separator_1 = CreateComponent<TPanel>(this, "Panel_Separator_1");
    Panel_Separator_1->SetParent(this);
    Panel_Separator_1->SetAlign(alTop);
    Panel_Separator_1->SetBevelOuter(bvNone);
}

/*
 * Builds the toolbar of an OK/Cancel dialog and ties its two buttons and the form's key event to
 * the handlers. A button ends the dialog by setting its modal result, while the key handler only
 * moves the focus.
 */
#include "framework/TFilter5.h"

#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"

using namespace platform;

void TFilter5::CreateComponents() {
    // The form has to see each key before the focused control does, or FormKeyPress would miss an
    // Enter typed in an edit.
    SetKeyPreview(true);
    const auto faixa = framework::CriaFaixaFerramentas(this);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    ToolBar1 = faixa.ToolBar1;
    Bevel_Panel = faixa.Bevel_Panel;
    SpeedButton2 = framework::CriaBotao(this, ToolBar1, "SpeedButton2", "&OK");
    SpeedButton1 = framework::CriaBotao(this, ToolBar1, "SpeedButton1", "&Cancela");
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

void TFilter5::SpeedButton2Click(TComponent*) {
    // If leaving the control raises an exception, the next line is not reached and the dialog gets
    // no result.
    SetActiveControl(nullptr);
    SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(TComponent*) {
    SetActiveControl(nullptr);
    SetModalResult(mrCancel);
}

void TFilter5::FormKeyPress(TComponent*, char& Key) {
    try {
        framework::NavegaEnter(*this, Key, false);
    } catch (const Exception&) {
        // A control that refuses to be left keeps the focus; Enter says nothing more.
    }
}

/*
 * Builds a fixed-size, centred dialog with two toolbar buttons and Enter-key navigation. A
 * descendant binds its own button handlers after calling this CreateComponents, since later
 * bindings replace these.
 */
#include "framework/TFilter.h"

#include "framework/FormRotinas.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"

using namespace platform;

void TFilter::CreateComponents() {
    TF_Global_Form5::CreateComponents();
    // Without key preview the focused control would take Enter and FormKeyPress would not see it.
    SetKeyPreview(true);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    B_OK = framework::CriaBotao(this, ToolBar1, "B_OK", "&OK");
    B_Cancel = framework::CriaBotao(this, ToolBar1, "B_Cancel", "&Cancela");
    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    B_Cancel->OnClick = [this](TComponent* s) { B_CancelClick(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

void TFilter::B_OKClick(TComponent*) { Close(); }

void TFilter::B_CancelClick(TComponent*) { Close(); }

void TFilter::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, true); }

/*
 * Adds an exit button, a popup menu and default event handlers to the global form. The handlers
 * are not virtual: a descendant changes one by binding its own after calling this
 * CreateComponents, and calls the base version if it still needs its effect.
 */
#include "framework/TF_Single_Form5.h"

#include "framework/FormRotinas.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "helpers/U_TALPO.h"

using namespace platform;

void TF_Single_Form5::CreateComponents() {
    TF_Global_Form5::CreateComponents();
    // Lets the form see keys before the focused control, which FormKeyPress relies on.
    SetKeyPreview(true);
    SetBorderStyle(bsSizeable);
    B_Sair = CreateComponent<TSpeedButton>(this, "B_Sair");
    B_Sair->SetParent(ToolBar1);
    B_Sair->SetCaption("&Sair");
    B_Sair->SetHint("Fechar a tela");
    B_Sair->SetShowHint(true);
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    PopupMenu3 = CreateComponent<TPopupMenu>(this, "PopupMenu3");
    Sair1 = PopupMenu3->AddItem(this, "Sair1", "&Sair", "Esc", [this](TComponent* s) { Sair1Click(s); });
    SetPopupMenu(PopupMenu3);

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

void TF_Single_Form5::B_SairClick(TComponent*) { Close(); }

// Goes through the button, so a descendant that rebinds B_Sair's OnClick changes the menu item as
// well.
void TF_Single_Form5::Sair1Click(TComponent*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(TComponent*) {
    // Pending messages are handled first; code they run still sees the previous value of
    // FormularioCriado.
    Application->ProcessMessages();
    u_talpo::FormularioCriado = true;
}

void TF_Single_Form5::FormShow(TComponent*) { u_talpo::NomeFormAtivo = Name(); }

void TF_Single_Form5::FormDestroy(TComponent*) { u_talpo::NomeFormAtivo.clear(); }

void TF_Single_Form5::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, true); }

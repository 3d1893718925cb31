/*
 * Sets up a small tool window that stays on top and whose pop-up menu can close it.
 */
#include "framework/TF_Pesquisa5.h"

#include "platform/ui/Menus.h"

using namespace platform;

void TF_Pesquisa5::CreateComponents() {
    TForm::CreateComponents();
    SetBorderStyle(bsToolWindow);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    // No handler is bound here, so the item does nothing until a descendant gives it one.
    Localizar1 = PopupMenu1->AddItem(this, "Localizar1", "&Localizar", "F9", nullptr);
    Sair1 = PopupMenu1->AddItem(this, "Sair1", "&Sair", "Esc", [this](TComponent* s) { Sair1Click(s); });
    SetPopupMenu(PopupMenu1);
}

void TF_Pesquisa5::Sair1Click(TComponent*) { Close(); }

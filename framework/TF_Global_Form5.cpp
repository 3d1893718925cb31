/*
 * Builds the toolbar parts that windows share: the white strip, its buttons and separators, and
 * the popup menu of list windows. The helpers are free functions that take the form, so a window
 * can use them without deriving from TF_Global_Form5, as TF_FiltroGlobal2 does. Components are
 * created on the form and placed on a parent control, and the pointers go back to the caller, who
 * stores them in its own fields. A list window makes its buttons first, because CriaMenuLista
 * copies their pointers into the menu actions.
 */
#include "framework/TF_Global_Form5.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

using namespace platform;

namespace framework {

FaixaFerramentas CriaFaixaFerramentas(TCustomForm* form, TWinControl* parent) {
    FaixaFerramentas faixa{};
    faixa.Panel_ToolBar = CreateComponent<TPanel>(form, "Panel_ToolBar");
    // Without a parent the strip lies directly on the form; the form is the owner in both cases.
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
    // The text is read here, so it must not be null; an empty one leaves the button without a
    // hint.
    if (*hint) {
        button->SetHint(hint);
        button->SetShowHint(true);
    }
    button->SetWidth(70);
    button->SetHeight(26);
    return button;
}

TToolButton* CriaSeparador(TCustomForm* form, TWinControl* parent, const char* name) {
    auto* separator = CreateComponent<TToolButton>(form, name);
    separator->SetParent(parent);
    separator->SetStyle(tbsSeparator);
    return separator;
}

void CriaMenuLista(TCustomForm* form, const BotoesLista& botoes, const MenuLista& menu) {
    // The members of MenuLista are references, so each assignment reaches the window's own field
    // although the struct is const.
    menu.PopupMenu1 = CreateComponent<TPopupMenu>(form, "PopupMenu1");
    // The button pointer is captured by value and used when the item is picked, so it must be set
    // before this call and outlive the menu. Going through Click keeps one handler for button and
    // menu item alike.
    auto item = [&](const char* name, const char* caption, const char* shortCut, TSpeedButton* button) {
        return menu.PopupMenu1->AddItem(form, name, caption, shortCut, [button](TComponent*) { button->Click(); });
    };
    menu.Novo1 = item("Novo1", "&Novo", "Insert", botoes.B_Novo);
    menu.Altera1 = item("Altera1", "&Altera", "Alt+Enter", botoes.B_Altera);
    menu.Exclui1 = item("Exclui1", "&Exclui", "Ctrl+Del", botoes.B_Exclui);
    // A caption of a single dash makes a dividing line, so no shortcut or action is passed.
    menu.N1 = menu.PopupMenu1->AddItem(form, "N1", "-");
    menu.Filtro1 = item("Filtro1", "&Filtro", "Ctrl+F", botoes.B_Filtro);
    menu.Imprime1 = item("Imprime1", "&Imprime", "Ctrl+P", botoes.B_Print);
    menu.N2 = menu.PopupMenu1->AddItem(form, "N2", "-");
    menu.Sair1 = item("Sair1", "&Sair", "Alt+F4", botoes.B_Sair);
    form->SetPopupMenu(menu.PopupMenu1);
}

} // namespace framework

// Copies the strip's pointers into the fields and adds a borderless separator panel, top-aligned
// on the form itself.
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

#pragma once
// A plain window with the standard white toolbar strip; no behaviour of its own.

#include "platform/ui/Forms.h"

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
class TToolButton;
class TPopupMenu;
class TMenuItem;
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
// A toolbar separator owned by `form`, shown on `parent`.
platform::TToolButton* CriaSeparador(platform::TCustomForm* form, platform::TWinControl* parent, const char* name);

// The list windows' popup menu: each item clicks its toolbar button.
struct BotoesLista {
    platform::TSpeedButton* B_Novo;
    platform::TSpeedButton* B_Altera;
    platform::TSpeedButton* B_Exclui;
    platform::TSpeedButton* B_Filtro;
    platform::TSpeedButton* B_Print;
    platform::TSpeedButton* B_Sair;
};
// The window's own fields that the menu fills.
struct MenuLista {
    platform::TPopupMenu*& PopupMenu1;
    platform::TMenuItem*& Novo1;
    platform::TMenuItem*& Altera1;
    platform::TMenuItem*& Exclui1;
    platform::TMenuItem*& N1;
    platform::TMenuItem*& Filtro1;
    platform::TMenuItem*& Imprime1;
    platform::TMenuItem*& N2;
    platform::TMenuItem*& Sair1;
};
void CriaMenuLista(platform::TCustomForm* form, const BotoesLista& botoes, const MenuLista& menu);
} // namespace framework

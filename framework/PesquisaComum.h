#pragma once
// The components the lookup dialogs TF_PesquisaGlobal5 and TF_PesquisaGlobal2
// have in common, built in one place: toolbar, search panel, grid, query and menus.

#include "framework/FormRotinas.h"
#include "platform/core/Variant.h"
#include "platform/ui/Forms.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class TSpeedButton;
class TPanel;
class TComboBox;
class TEdit;
class TRadioButton;
class TDBGrid;
class TDataSource;
class TQuery;
class TPopupMenu;
class TMenuItem;
class TToolBar;
} // namespace platform

namespace framework {

struct ComponentesPesquisa {
    platform::TToolBar* ToolBar1;
    platform::TSpeedButton* B_OK;
    platform::TSpeedButton* B_Cancela;
    platform::TSpeedButton* B_Busca; // "B_Localiza" or "B_Pesquisa"
    platform::TSpeedButton* B_Tabela;
    platform::TPanel* Panel1;
    platform::TComboBox* ComboBox1;
    platform::TComboBox* ComboBox2;
    platform::TEdit* Word_Search;
    platform::TRadioButton* RadioMaiuscula;
    platform::TRadioButton* RadioMinuscula;
    platform::TRadioButton* RadioIdentico;
    platform::TDBGrid* DBGrid1;
    platform::TDataSource* DataSource1;
    platform::TQuery* Query;
    platform::TPopupMenu* PopupMenu1;
    platform::TMenuItem* Pesquisar1;
    platform::TMenuItem* N1;
    platform::TMenuItem* OK1;
    platform::TMenuItem* Cancela1;
    platform::TPopupMenu* PopupMenu2;
    platform::TMenuItem* Localizar1;
};

struct NomesPesquisa {
    const char* botao;         // the search button's name
    const char* captionBotao;  // its caption
    const char* captionMenu;   // the caption of Pesquisar1
    std::initializer_list<const char*> operadores;
};

ComponentesPesquisa CriaComponentesPesquisa(platform::TCustomForm* form, const NomesPesquisa& nomes);

// Values a caller binds by name to the parameters of its statement.
using ValoresPesquisa = std::vector<std::pair<std::string, platform::Variant>>;

// The dialog's statement: the caller's SQL as a named sub-select, the two
// marker lines and, with an OrderField, the first order. Opens the query with
// the caller's named values bound (a parameter not named stays null); the
// query keeps them through its later searches and sorts, which only rewrite
// the text after the sub-select.
void AbreConsulta(platform::TQuery& query, const std::string& SQL, const std::string& OrderField,
                  const ValoresPesquisa& Valores = {});

// Shows the search panel and its button for the word-search style, hides
// them for the single one; the dialog's tag tells which.
void AplicaEstilo(platform::TCustomForm& form, const ComponentesPesquisa& c, bool palavra);

// The case mode the radio buttons choose.
ModoCaixa ModoEscolhido(const ComponentesPesquisa& c);

// Fills the column list with the query's field names and selects the
// 1-based defaults (an out-of-range position selects nothing).
void PreparaPainel(const ComponentesPesquisa& c, int DefaultField, int DefaultOperator);

// The search the user asked for: the chosen column, operator and case mode
// with the text bound; reopens the query under the hourglass cursor. False
// when the text cannot be a value of the column (the user was told; the rows
// stay as they were).
bool Pesquisa(const ComponentesPesquisa& c);

// Column `ResultField` (1-based) of the query's current row.
platform::Variant CampoResultado(platform::TQuery& query, int ResultField);

} // namespace framework

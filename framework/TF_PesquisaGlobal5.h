#pragma once
// The lookup dialog of the newer windows: shows the rows of a caller's
// statement, lets the user narrow them by one column with an operator and a
// search text (always a bound parameter), sort by a column title, and returns
// one column of the chosen row, or null. One instance lives as long as the
// library, so the search panel keeps its last text, operator and case mode.

#include "framework/PesquisaComum.h"
#include "platform/core/Variant.h"
#include "platform/ui/Forms.h"

#include <string>

namespace platform {
class TSpeedButton;
class TPanel;
class TComboBox;
class TEdit;
class TRadioButton;
class TDBGrid;
class TColumn;
class TDataSource;
class TQuery;
class TPopupMenu;
class TMenuItem;
class TToolBar;
} // namespace platform

// pgSingle: the grid only; pgWordSearch: the grid and the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public platform::TForm {
public:
    using TForm::TForm;

    // SQL: any select (it becomes a sub-query); ResultField, DefaultField and
    // DefaultOperator are 1-based; OrderField: the first order, empty for none.
    // Valores: values bound by name to the parameters of SQL (":NOME"), kept
    // through the dialog's searches and sorts.
    platform::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style, const std::string& OrderField, const framework::ValoresPesquisa& Valores = {});

    platform::TToolBar* ToolBar1 = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TSpeedButton* B_Tabela = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TComboBox* ComboBox1 = nullptr;
    platform::TComboBox* ComboBox2 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    platform::TRadioButton* RadioMaiuscula = nullptr;
    platform::TRadioButton* RadioMinuscula = nullptr;
    platform::TRadioButton* RadioIdentico = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TDataSource* DataSource1 = nullptr;
    platform::TQuery* Query = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Pesquisar1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* OK1 = nullptr;
    platform::TMenuItem* Cancela1 = nullptr;
    platform::TPopupMenu* PopupMenu2 = nullptr;
    platform::TMenuItem* Localizar1 = nullptr;

    void B_OKClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void OK1Click(platform::TComponent* Sender);
    void Cancela1Click(platform::TComponent* Sender);
    void Pesquisar1Click(platform::TComponent* Sender);
    void Localizar1Click(platform::TComponent* Sender);
    void Word_SearchChange(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void QueryAfterOpen();
    void DBGrid1TitleClick(platform::TColumn* Column);
    void B_LocalizaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    framework::ComponentesPesquisa pesquisa_{};
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

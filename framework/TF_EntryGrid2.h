#pragma once
// The older list window, base of the accounts-payable list. Its descendant
// sets MainTable to its own query; show reads the rights, enables New and
// Delete by them (not by whether the list has rows) and opens the list.
// Change and Delete are the descendant's.

#include "platform/core/StringList.h"
#include "platform/ui/Forms.h"

#include <string>

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
class TToolButton;
class TPopupMenu;
class TMenuItem;
class TQuery;
class TDBGrid;
class TColumn;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
namespace report {
class TReport;
}
} // namespace platform

class TF_EntryGrid2 : public platform::TForm {
public:
    using TForm::TForm;

    void SetMaintableFiltro(platform::TQuery* Query);
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Imposes the list's own condition on top of the user's filter.
    void AplicaFiltro(const std::string& Condicao);
    // Refreshes the current row of MainTable from the database by its key
    // column, without writing anything.
    void AtualizaValueFields(const std::string& pChaveUnica);
    // Title-click sort that turns between ascending and descending.
    void OnCliqueTitulo(platform::TColumn* Column);

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);
    void B_SairClick(platform::TComponent* Sender);
    void B_FiltroClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender) {}
    void B_ExcluiClick(platform::TComponent* Sender) {}

    // ---- Components --------------------------------------------------------
    platform::TPanel* Template_Panel1 = nullptr;
    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TSpeedButton* B_Novo = nullptr;
    platform::TSpeedButton* B_Altera = nullptr;
    platform::TSpeedButton* B_Exclui = nullptr;
    platform::TSpeedButton* B_Filtro = nullptr;
    platform::TSpeedButton* B_Print = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    platform::TToolButton* Template_Separator1 = nullptr;
    platform::TToolButton* Template_Separator2 = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Novo1 = nullptr;
    platform::TMenuItem* Altera1 = nullptr;
    platform::TMenuItem* Exclui1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* Filtro1 = nullptr;
    platform::TMenuItem* Imprime1 = nullptr;
    platform::TMenuItem* N2 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;

    // ---- Fields ------------------------------------------------------------
    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    platform::TQuery* MainTableFiltro = nullptr;
    platform::report::TReport* Report = nullptr;
    platform::TDBGrid* Grid = nullptr;
    platform::TcxGridDBTableView* cxGridTV = nullptr;
    platform::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    platform::TQuery* MainTable = nullptr;
    platform::TStringList ReportFields;
    std::string Log_Talpo;

protected:
    void CreateComponents() override;

private:
    // The filter dialog on MainTableFiltro, shown or run at once; the list is
    // rewritten only when the statement or one of its values changed.
    void Filtra(bool Oculto);
};

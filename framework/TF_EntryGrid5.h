#pragma once
// The base of the list windows: a toolbar with New, Change, Delete, Search,
// Filter, Print and Exit over a grid that a descendant places, bound to the
// list's main dataset MainTable. The base opens the list, reads the user's
// rights, keeps the buttons in step with the rights and the current row,
// and rewrites the ORDER BY when the user clicks a column title. New, Change
// and Delete are the descendant's: it calls NovoRegistro, AlteraRegistro or
// ExcluiRegistro of its edit window with MainTable.

#include "platform/core/StringList.h"
#include "platform/ui/Forms.h"

#include <string>

class TF_FiltroGlobal2;

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
class TToolButton;
class TPopupMenu;
class TMenuItem;
class TQuery;
class TDataSet;
class TDataSource;
class TUpdateSQL;
class TDBGrid;
class TColumn;
class TsiLang;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TcxCustomGridTableView;
class TcxGridColumn;
namespace report {
class TReport;
}
} // namespace platform

class TF_EntryGrid5 : public platform::TForm {
public:
    using TForm::TForm;

    // Recomputes the buttons from the rights and whether the list has a row.
    void Ativa_Desativa_Botoes();
    void CliqueTitulo(platform::TColumn* Column);
    void CliqueTituloCxGrid(platform::TcxCustomGridTableView* pGrid, platform::TcxGridColumn* Column);
    // Copies the criteria rows (every field by position) from Origem into Destino.
    void CopiaCriterios(platform::TQuery*& Destino, platform::TQuery* Origem);

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void FormDestroy(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);
    void B_SairClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_FiltroClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender) {}
    void B_ExcluiClick(platform::TComponent* Sender) {}
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void MainTableAfterPost(platform::TDataSet* DataSet);
    void MainTableAfterDelete(platform::TDataSet* DataSet);

    // ---- Components --------------------------------------------------------
    platform::TPanel* Template_Panel1 = nullptr;
    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TSpeedButton* B_Novo = nullptr;
    platform::TSpeedButton* B_Altera = nullptr;
    platform::TSpeedButton* B_Exclui = nullptr;
    platform::TSpeedButton* B_Localiza = nullptr;
    platform::TSpeedButton* B_Pesquisa_Principal = nullptr;
    platform::TSpeedButton* B_Filtro = nullptr;
    platform::TSpeedButton* B_Print = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    platform::TToolButton* Template_Separator1 = nullptr;
    platform::TToolButton* Template_Separator2 = nullptr;
    platform::TToolButton* Template_Separator3 = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Novo1 = nullptr;
    platform::TMenuItem* Altera1 = nullptr;
    platform::TMenuItem* Exclui1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* Filtro1 = nullptr;
    platform::TMenuItem* Imprime1 = nullptr;
    platform::TMenuItem* N2 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;
    platform::TQuery* MainTable = nullptr;
    platform::TDataSource* DS_MainTable = nullptr;
    platform::TUpdateSQL* UPD_MainTable = nullptr;
    platform::TQuery* Q_Criterio_Filtro2 = nullptr;
    platform::TUpdateSQL* Upd_Criterio = nullptr;
    platform::TsiLang* siLang_F_EntryGrid5 = nullptr;

    // ---- Fields ------------------------------------------------------------
    platform::report::TReport* Report = nullptr;
    platform::TDBGrid* Grid = nullptr;
    platform::TcxGridDBTableView* cxGridTV = nullptr;
    platform::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    platform::TStringList ReportFields;
    std::string Log_Talpo;

    bool NoInsert() const { return NO_Insert; }
    bool NoUpdate() const { return NO_Update; }
    bool NoDelete() const { return NO_Delete; }

protected:
    void CreateComponents() override;
    // The Search of a list that only reads MainTable again.
    void ReabreLista(platform::TComponent* Sender);
    // The Print of a list over a plain grid.
    void ImprimeGrade(platform::TDBGrid* grade, platform::TComponent* Sender);
    // A double click on the list changes its row when the user may.
    void AlteraRegistroAtual();
    // False for a list whose own show binds MainTable's criteria and opens it:
    // opening it here first would run the statement once for nothing.
    bool AbreMainTableAoMostrar = true;

private:
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Binds a list's toolbar (New, Change, Delete, Search, Print), the form's
// create, show and destroy and MainTable's after-open and after-post to the
// list's own handlers of those names. A handler the list does not declare is
// the base's, which the base binds already.
template <class TLista>
void LigaAcoesLista(TLista* lista) {
    lista->B_Novo->OnClick = [lista](platform::TComponent* s) { lista->B_NovoClick(s); };
    lista->B_Altera->OnClick = [lista](platform::TComponent* s) { lista->B_AlteraClick(s); };
    lista->B_Exclui->OnClick = [lista](platform::TComponent* s) { lista->B_ExcluiClick(s); };
    lista->B_Localiza->OnClick = [lista](platform::TComponent* s) { lista->B_LocalizaClick(s); };
    lista->B_Print->OnClick = [lista](platform::TComponent* s) { lista->B_PrintClick(s); };
    lista->OnCreate = [lista](platform::TComponent* s) { lista->FormCreate(s); };
    lista->OnShow = [lista](platform::TComponent* s) { lista->FormShow(s); };
    lista->OnDestroy = [lista](platform::TComponent* s) { lista->FormDestroy(s); };
    lista->MainTable->AfterOpen = [lista](platform::TDataSet* d) { lista->MainTableAfterOpen(d); };
    lista->MainTable->AfterPost = [lista](platform::TDataSet* d) { lista->MainTableAfterPost(d); };
}

// The plain grid of a list, DBGrid1: a title click sorts by that column, a
// double click is the list's DBGrid1DblClick.
template <class TLista>
void LigaGradeLista(TLista* lista) {
    lista->DBGrid1->OnTitleClick = [lista](platform::TColumn* c) { lista->CliqueTitulo(c); };
    lista->DBGrid1->OnDblClick = [lista](platform::TComponent* s) { lista->DBGrid1DblClick(s); };
}

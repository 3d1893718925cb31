/*
 * Runs a list window that owns its main query, with cached updates, and keeps its buttons in step
 * with the rows and the user's rights. Showing the window opens the stored filter criteria, reads
 * the rights and then, if asked to, opens the list; the query's open, post and delete events all
 * lead back to the same button update. The criteria live in Q_Criterio_Filtro2 from show to close
 * and are copied into the filter dialog and back, so an accepted filter is offered again next
 * time. Sorting is left to shared routines, and printing to a temporary report form.
 */
#include "framework/TF_EntryGrid5.h"

#include "framework/AoSair.h"
#include "framework/FormRotinas.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/TF_Global_Form5.h"
#include "framework/TF_Listagem5.h"
#include "framework/ValorFiltro.h"
#include "platform/report/Report.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/lang/Translation.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxControls.h"
#include "helpers/U_TALPO.h"

using namespace platform;

void TF_EntryGrid5::CreateComponents() {
    SetPosition(poScreenCenter);
    Template_Panel1 = CreateComponent<TPanel>(this, "Template_Panel1");
    Template_Panel1->SetParent(this);
    Template_Panel1->SetAlign(alTop);
    Template_Panel1->SetBevelOuter(bvNone);
    const auto faixa = framework::CriaFaixaFerramentas(this, Template_Panel1);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    ToolBar1 = faixa.ToolBar1;
    Bevel_Panel = faixa.Bevel_Panel;

    B_Novo = framework::CriaBotao(this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = framework::CriaBotao(this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = framework::CriaBotao(this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    Template_Separator1 = framework::CriaSeparador(this, ToolBar1, "Template_Separator1");
    B_Localiza = framework::CriaBotao(this, ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = framework::CriaBotao(this, ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    // Created hidden and without a handler here, so a window that wants this search has to show it
    // and wire it.
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = framework::CriaBotao(this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
    Template_Separator2 = framework::CriaSeparador(this, ToolBar1, "Template_Separator2");
    B_Print = framework::CriaBotao(this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
    Template_Separator3 = framework::CriaSeparador(this, ToolBar1, "Template_Separator3");
    B_Sair = framework::CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Altera->OnClick = [this](TComponent* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](TComponent* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](TComponent* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](TComponent* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };

    framework::CriaMenuLista(this, {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair},
                             {PopupMenu1, Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2, Sair1});

    MainTable = CreateComponent<TQuery>(this, "MainTable");
    MainTable->SetDatabaseName("Data_Base");
    // Posts and deletes stay in the query's cache until they are applied, through the update
    // object attached below.
    MainTable->SetCachedUpdates(true);
    UPD_MainTable = CreateComponent<TUpdateSQL>(this, "UPD_MainTable");
    MainTable->SetUpdateObject(UPD_MainTable);
    // Each of these events can change whether the list has a current row, which decides the state
    // of the buttons.
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](TDataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](TDataSet* d) { MainTableAfterDelete(d); };
    DS_MainTable = CreateComponent<TDataSource>(this, "DS_MainTable");
    DS_MainTable->SetDataSet(MainTable);

    Q_Criterio_Filtro2 = CreateComponent<TQuery>(this, "Q_Criterio_Filtro2");
    Upd_Criterio = CreateComponent<TUpdateSQL>(this, "Upd_Criterio");
    framework::PreparaConsultaCriterios(*Q_Criterio_Filtro2, Upd_Criterio);

    siLang_F_EntryGrid5 = CreateComponent<TsiLang>(this, "siLang_F_EntryGrid5");
    siLang_F_EntryGrid5->AddMessage("IDS_0", {"Listagem ", "Listado", "Report"});

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

void TF_EntryGrid5::FormCreate(TComponent*) { u_talpo::GravaLogAuditoria = true; }

void TF_EntryGrid5::FormShow(TComponent*) {
    u_talpo::NomeFormAtivo = Name();
    // Opened before the user can reach the filter button, because B_FiltroClick reads its rows.
    Q_Criterio_Filtro2->Open();
    Application->ProcessMessages();
    const framework::Direitos direitos = framework::LeDireitos(this);
    // The rights must be in place before the list opens, since the AfterOpen event already uses
    // them.
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    if (AbreMainTableAoMostrar) MainTable->Open();
    // Needed when the list is not opened on show: no AfterOpen event runs then, and the buttons
    // would keep their initial state.
    Ativa_Desativa_Botoes();
}

// New depends on the insert right alone, the others on a current row as well. An empty list with
// all rights leaves New enabled and disables Change, Delete and Print. Change ignores NO_Update,
// so the record can still be opened without that right.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->SetEnabled(!NO_Insert);
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    // A button that a descendant has hidden keeps its enabled state, and its menu item below
    // copies that state.
    if (B_Altera->Visible()) B_Altera->SetEnabled(temLinha);
    if (B_Exclui->Visible()) B_Exclui->SetEnabled(temLinha && !NO_Delete);
    if (B_Print->Visible()) B_Print->SetEnabled(temLinha);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(TDataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(TDataSet*) { Ativa_Desativa_Botoes(); }

// The dialog works on its own copy of the criteria, which is brought back when it ends with OK; a
// cancelled dialog leaves the stored ones as they were.
void TF_EntryGrid5::B_FiltroClick(TComponent*) {
    F_FiltroGlobal2 = NewForm<TF_FiltroGlobal2>(this);
    try {
        CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
        F_FiltroGlobal2->Filtro(MainTable);
        if (F_FiltroGlobal2->OK) CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    } catch (...) {
        // The dialog pointer outlives this method, so it is freed and cleared on failure too
        // before the exception goes on.
        FreeAndNil(F_FiltroGlobal2);
        throw;
    }
    FreeAndNil(F_FiltroGlobal2);
}

// Adds the rows of Origem to what a fresh open of Destino returns; no row is deleted here. Fields
// are paired by position up to the shorter of the two, so both queries need the same column order.
// Origem must be open and is left at its end.
void TF_EntryGrid5::CopiaCriterios(TQuery*& Destino, TQuery* Origem) {
    Destino->Close();
    Destino->Open();
    Origem->First();
    while (!Origem->Eof()) {
        Destino->Append();
        for (int i = 0; i < Origem->FieldCount() && i < Destino->FieldCount(); ++i)
            Destino->Fields(i)->SetAsVariant(Origem->Fields(i)->AsVariant());
        Destino->Post();
        Origem->Next();
    }
}

void TF_EntryGrid5::B_PrintClick(TComponent*) {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    Application->CreateForm(Application, &F_Listagem5);
    framework::AoSair libera([] { FreeAndNil(F_Listagem5); });
    // When several grids are set, Grid wins over cxGridTV, and that one over cxGridBandTV.
    if (Grid) F_Listagem5->CriaRelatorio(Grid);
    else if (cxGridTV) F_Listagem5->CriaRelatorio(cxGridTV);
    else F_Listagem5->CriaRelatorio(cxGridBandTV);
    F_Listagem5->MostraPrevia(siLang_F_EntryGrid5->GetTextOrDefault("IDS_0") + Caption());
}

// Takes the focus off the current control, so a data-aware edit gets to hand over its value as it
// is left.
void TF_EntryGrid5::B_LocalizaClick(TComponent*) { SetActiveControl(nullptr); }

void TF_EntryGrid5::ReabreLista(TComponent* Sender) {
    // The focus is released before the query closes under the control. The qualified name runs
    // this class's own step even if a descendant has its own B_LocalizaClick.
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    MainTable->Open();
}

void TF_EntryGrid5::ImprimeGrade(TDBGrid* grade, TComponent* Sender) {
    // The grid stays set afterwards, so later prints from the button use it too.
    Grid = grade;
    TF_EntryGrid5::B_PrintClick(Sender);
}

void TF_EntryGrid5::AlteraRegistroAtual() {
    // Going through the button runs whatever handler it holds and obeys its state, so nothing
    // happens on a list without rows.
    if (B_Altera->Enabled()) B_Altera->Click();
}

void TF_EntryGrid5::B_SairClick(TComponent*) { Close(); }

void TF_EntryGrid5::FormClose(TComponent*, TCloseAction&) { Q_Criterio_Filtro2->Close(); }

// The list stays open after FormClose, which closes just the criteria, and is released here.
void TF_EntryGrid5::FormDestroy(TComponent*) { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, false); }

void TF_EntryGrid5::CliqueTitulo(TColumn* Column) {
    framework::OrdenaPorTitulo(Column, framework::MarcaWhere::SemWhere);
}

void TF_EntryGrid5::CliqueTituloCxGrid(TcxCustomGridTableView* pGrid, TcxGridColumn* Column) {
    auto* query = dynamic_cast<TQuery*>(pGrid ? pGrid->DataSet() : nullptr);
    if (!query || !Column) return;
    // The grid's own sort state gives the direction: ascending yields ASC, while descending or
    // unsorted yields DESC.
    const std::string sentido = Column->SortOrder == soAscending ? " ASC" : " DESC";
    const std::string campo = Column->DataBinding.FieldName;
    framework::OrdenaQuery(*query, campo, framework::MarcaWhere::SemWhere, sentido);
}

/*
 * Runs the older edit windows on the save and delete steps of TF_DetailGrid5, replacing its
 * handlers and some entry methods. The buttons and the close question reach Novo and Grava through
 * virtual calls, so a descendant's version runs. Grava includes the exit handling, which the
 * button handlers therefore leave out.
 */
#include "framework/TF_DetailGrid2.h"

#include "framework/FormRotinas.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

using namespace platform;

namespace {
constexpr const char* PerguntaExclui = "Deseja excluir registro?";
constexpr const char* PerguntaGrava = "Dados alterados. Deseja gravar o registro?";
} // namespace

void TF_DetailGrid2::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    B_Novo->SetHint("Grava e insere um novo registro");
    B_Grava->SetHint("Grava e fecha a tela");
    B_Sair->SetHint("Fechar a tela");
    // Assigned after the base's CreateComponents, so these replace its handlers; its activate, key
    // and exit-button handlers stay.
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

// ---- The protocol ----------------------------------------------------------

void TF_DetailGrid2::NovoRegistro(TQuery* MTable) {
    LeDireitos();
    // Must precede the reset of SavedObjectsCount, which limits the loop that restores the
    // controls.
    RestauraSomenteLeitura();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    MainTable = MTable;
    framework::CancelaAoFechar cancela(MainTable);
    Novo();
    ShowModal();
}

void TF_DetailGrid2::ExcluiRegistro(TQuery* MTable) {
    const int resposta = MessageDlg(PerguntaExclui, mtConfirmation, {mbYes, mbNo}, 0);
    // The question was asked here, so the base gets false and the answer, and deletes only on
    // mrYes.
    TF_DetailGrid5::ExcluiRegistro(MTable, false, resposta);
}

void TF_DetailGrid2::ConsultaRegistro(TQuery* MTable) {
    TF_DetailGrid5::ConsultaRegistro(MTable);
    // The base has put back the earlier states by now; these are enabled whatever those were.
    for (TSpeedButton* button : {B_Novo, B_Grava}) button->SetEnabled(true);
    for (TMenuItem* item : {Novo1, Grava1}) item->SetEnabled(true);
}

void TF_DetailGrid2::Novo() { TF_DetailGrid5::Novo(); }

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    TF_DetailGrid5::Grava();
}

void TF_DetailGrid2::ExecutaOnExit() {
    if (!dynamic_cast<TDBEdit*>(ActiveControl())) return;
    TF_DetailGrid5::ExecutaOnExit();
}

// ---- Handlers ----------------------------------------------------------------

void TF_DetailGrid2::B_NovoClick(TComponent* Sender) {
    Grava();
    Novo();
    // The window is already visible, so the show handler is called by hand to move the focus to
    // the first field.
    if (OnShow) OnShow(Sender);
}

void TF_DetailGrid2::B_GravaClick(TComponent*) {
    Grava();
    Close();
}

void TF_DetailGrid2::FormCreate(TComponent* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Drops the control the base noted; FormShow moves the focus only if a descendant sets one.
    FirstTabField = nullptr;
}

void TF_DetailGrid2::FormShow(TComponent*) {
    if (!FirstTabField) return;
    try {
        if (FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (...) {
    }
}

void TF_DetailGrid2::FormClose(TComponent*, TCloseAction& Action) {
    PerguntaSeGrava(PerguntaGrava, Action, [this] { Grava(); });
}

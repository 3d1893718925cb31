#pragma once
// The edit window of one record of a list, and the record-edit protocol the
// lists use: NovoRegistro, AlteraRegistro, ExcluiRegistro and
// ConsultaRegistro, built on Novo, Altera, Grava and Cancela. The record is
// the current row of the list's own main dataset (cached updates), saved in
// a database transaction. Without update right the window opens read-only:
// its speed buttons and menu items (but Sair) are disabled and its data grids
// made read-only until the next NovoRegistro puts them back.

#include "platform/ui/Forms.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
class TToolButton;
class TPopupMenu;
class TMenuItem;
class TQuery;
class TColumn;
class TWinControl;
class TsiLang;
} // namespace platform

// One control state saved by a read-only opening. Entry 0 of the table is
// reserved: its handler slot holds the window's parked show handler.
struct TSavedObject {
    platform::TComponent* Component = nullptr;
    std::string ClassName;
    bool State = false; // enabled (buttons, menu items) or read-only (grids)
    platform::TNotifyEvent Handler;
};

class TF_DetailGrid5 : public platform::TForm {
public:
    using TForm::TForm;

    // ---- The protocol ------------------------------------------------------
    void NovoRegistro(platform::TQuery* MTable);
    void AlteraRegistro(platform::TQuery* MTable);
    // Pergunta: ask first and take the answer as Retorno; only 6 (Yes) deletes.
    void ExcluiRegistro(platform::TQuery* MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(platform::TQuery* MTable);
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Runs the focused data-aware edit's exit handler once, after its value
    // reached the field; the handler is given back also when it fails.
    void ExecutaOnExit();
    void CliqueTitulo(platform::TColumn* Column);

    // ---- Handlers ----------------------------------------------------------
    void B_NovoClick(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);
    void Novo1Click(platform::TComponent* Sender);
    void Grava1Click(platform::TComponent* Sender);
    void Sair1Click(platform::TComponent* Sender);
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormActivate(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void FormKeyPress(platform::TComponent* Sender, char& Key);

    // ---- Components --------------------------------------------------------
    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TSpeedButton* B_Novo = nullptr;
    platform::TSpeedButton* B_Grava = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    platform::TToolButton* Template_Separator1 = nullptr;
    platform::TToolButton* Template_Separator2 = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Novo1 = nullptr;
    platform::TMenuItem* Grava1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;
    platform::TPopupMenu* PopupMenu2 = nullptr;
    platform::TMenuItem* Adiciona1 = nullptr;
    platform::TMenuItem* Modifica1 = nullptr;
    platform::TMenuItem* Exclui1 = nullptr;
    platform::TsiLang* siLang_F_DetailGrid5 = nullptr;

    // ---- Fields ------------------------------------------------------------
    platform::TQuery* MainTable = nullptr;
    platform::TModalResult ButtonResult = platform::mrNone;
    platform::TWinControl* FirstTabField = nullptr;
    // Run inside the save (Tipo 0) or delete (Tipo 1) transaction, before the commit.
    std::function<void(int Tipo)> OnCommit;
    // Run once the save's commit has succeeded.
    std::function<void()> AposCommit;
    // Held for descendants; the base never calls it.
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The saved control states (for tests and descendants that look).
    int SavedCount() const { return SavedObjectsCount; }

protected:
    void CreateComponents() override;
    void OnCommitPadrao(int Tipo) {}
    void OnCancelPadrao() {}

    // The close question: when the user may update and MainTable holds a
    // pending or changed row, asks `pergunta` (Yes/No/Cancel); Yes runs
    // `grava`, No cancels the cached updates, Cancel keeps the window open.
    // Returns the answer, or mrNone when nothing was asked.
    int PerguntaSeGrava(const std::string& pergunta, platform::TCloseAction& Action, const std::function<void()>& grava);
    // The answer of the last close question (mrNone when nothing was asked).
    int RespostaAoFechar = platform::mrNone;

    // Shared with the older edit window, which keeps the same protocol.
    void LeDireitos();
    void RestauraSomenteLeitura();
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

private:
    // A save of the row opened by AlteraRegistro was refused because another
    // user changed it: the list's copy is read again when the window closes.
    bool linhaRecusada_ = false;
    std::string LogTalpo;
    std::vector<TSavedObject> SavedObjects;
};

#pragma once
// The older edit window, base of the accounts-payable windows. It keeps the
// record-edit protocol of TF_DetailGrid5 and differs where the older windows
// rely on it: Novo and Grava are overridable (the buttons call them through
// the override), Grava runs the focused edit's exit handler itself, and the
// delete and close questions are fixed Portuguese texts.

#include "framework/TF_DetailGrid5.h"

class TF_DetailGrid2 : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // ---- The protocol ------------------------------------------------------
    void NovoRegistro(platform::TQuery* MTable);
    // Always asks "Deseja excluir registro?" first.
    void ExcluiRegistro(platform::TQuery* MTable);
    void ConsultaRegistro(platform::TQuery* MTable);
    virtual void Novo();
    virtual void Grava();
    // Acts only when the focused control is a data-aware edit.
    void ExecutaOnExit();

    // ---- Handlers ----------------------------------------------------------
    void B_NovoClick(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);

    platform::TWinControl* CurrentComponent = nullptr;

protected:
    void CreateComponents() override;
};

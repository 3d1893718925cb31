/*
 * Edits one field of a row that belongs to the caller. Liga has to run before the window is shown,
 * since CreateComponents gives the memo a field name but no dataset.
 */
#include "purchaseorders/TF_JustificativaOrdemCompraGado.h"

#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"

using namespace platform;

void TF_JustificativaOrdemCompraGado::CreateComponents() {
    SetCaption("Justificativa Ordem de Compra Gado");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    DBMemo1 = CreateComponent<TDBMemo>(this, "DBMemo1");
    DBMemo1->SetParent(this);
    DBMemo1->SetTabStop(true);
    DBMemo1->SetDataField("JUSTIFICATIVA_CANCELAMENTO");
    B_Gravar = CreateComponent<TSpeedButton>(this, "B_Gravar");
    B_Gravar->SetParent(this);
    B_Gravar->SetCaption("&Gravar");
    B_Gravar->OnClick = [this](TComponent* s) { B_GravarClick(s); };
}

void TF_JustificativaOrdemCompraGado::Liga(TDataSource* OrdemCompra, TQuery* M_Table) {
    DBMemo1->SetDataSource(OrdemCompra);
    ordem_ = M_Table;
}

void TF_JustificativaOrdemCompraGado::B_GravarClick(TComponent*) {
    // The memo's text reaches the field when the memo loses the focus.
    SetActiveControl(nullptr);
    Close();
    // Without a dataset from Liga there is nothing to write and the window just closes.
    if (!ordem_) return;
    if (ordem_->State() == TDataSetState::dsEdit || ordem_->State() == TDataSetState::dsInsert) ordem_->Post();
    ordem_->ApplyUpdates();
    // The row goes back into edit, so the code that runs next can keep setting its fields.
    ordem_->Edit();
}

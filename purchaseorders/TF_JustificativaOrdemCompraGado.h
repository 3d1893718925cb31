#pragma once
// The reason for cancelling a cattle purchase order: a memo bound to the
// order row's JUSTIFICATIVA_CANCELAMENTO (the list's row, through the data
// source given to Liga) and one button, "Gravar", that closes the dialog and
// then writes the row (post, apply, back into edit). The cancellation goes on
// whatever the user did here.

#include "platform/ui/Forms.h"

namespace platform {
class TDataSource;
class TDBMemo;
class TSpeedButton;
class TQuery;
} // namespace platform

class TF_JustificativaOrdemCompraGado : public platform::TForm {
public:
    using TForm::TForm;

    platform::TDBMemo* DBMemo1 = nullptr;
    platform::TSpeedButton* B_Gravar = nullptr;

    // Binds the memo to the order row and names the dataset "Gravar" writes.
    void Liga(platform::TDataSource* OrdemCompra, platform::TQuery* M_Table);

    void B_GravarClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    platform::TQuery* ordem_ = nullptr;
};

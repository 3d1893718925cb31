#include "purchaseorders/TF_OrdemCompraJustificativaPreco.h"

#include "platform/ui/StdCtrls.h"

using namespace platform;

void TF_OrdemCompraJustificativaPreco::CreateComponents() {
    SetCaption("Justifique Negociação Acima da Tabela de Preços");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    Memo1 = CreateComponent<TMemo>(this, "Memo1");
    Memo1->SetParent(this);
    Memo1->SetTabStop(true);
    btnConfirmar = CreateComponent<TButton>(this, "btnConfirmar");
    btnConfirmar->SetParent(this);
    btnConfirmar->SetCaption("&Confirmar");
    btnConfirmar->SetModalResult(mrOk);
    btnCancelar = CreateComponent<TButton>(this, "btnCancelar");
    btnCancelar->SetParent(this);
    btnCancelar->SetCaption("C&ancelar");
    btnCancelar->SetModalResult(mrCancel);
}

std::string TF_OrdemCompraJustificativaPreco::Justificativa() const { return Memo1->Text(); }

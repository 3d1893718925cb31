/*
 * Builds the window on the base form's toolbar and hands back the memo's text. The base form's own
 * button is only renamed here, so its click behaviour stays as inherited, while bCancelar gets a
 * handler that closes the window.
 */
#include "purchaseorders/TF_OrdemCompraJustificativaPreco.h"

#include "framework/Componentes.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using namespace framework;

void TF_OrdemCompraJustificativaPreco::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetCaption("Justifique Negociação Acima da Tabela de Preços");
    SetPosition(poScreenCenter);
    B_Sair->SetCaption("&Confirmar");
    bCancelar = Botao(this, ToolBar1, "bCancelar", "C&ancelar");
    bCancelar->SetHint("Fechar a tela");
    bCancelar->SetShowHint(true);
    bCancelar->OnClick = [this](TComponent* s) { bCancelarClick(s); };
    MemoJustificativa = CreateComponent<TMemo>(this, "MemoJustificativa");
    MemoJustificativa->SetParent(this);
    MemoJustificativa->SetAlign(alClient);
    MemoJustificativa->SetTabStop(true);
}

void TF_OrdemCompraJustificativaPreco::bCancelarClick(TComponent*) { Close(); }

// Reads the live control, so call it after CreateComponents has run and before the form is freed;
// until then MemoJustificativa is null.
std::string TF_OrdemCompraJustificativaPreco::Justificativa() const { return MemoJustificativa->Text(); }

// The title detail's payment-instruction buttons: each saves the title first
// where the instruction needs it stored, then opens the instruction window on
// the detail's instruction dataset through AbreModalidade.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"

using namespace platform;

void TF_Titulo_Pagar_Detalhe::CriaBotoesModalidade() {
    using namespace framework;
    TabSheet3 = Aba(this, PageControl1, "TabSheet3", "Modalidade Pagamento");
    SpeedButton1 = Botao(this, TabSheet3, "SpeedButton1", "Ad&iciona");
    SpeedButton2 = Botao(this, TabSheet3, "SpeedButton2", "&Modifica");
    SpeedButton3 = Botao(this, TabSheet3, "SpeedButton3", "Excl&ui");
    PopupMenu4 = CreateComponent<TPopupMenu>(this, "PopupMenu4");
    const struct {
        TMenuItem** item;
        const char* name;
        const char* caption;
        TSpeedButton* button;
    } itens[] = {{&MenuItem1, "MenuItem1", "Adiciona", SpeedButton1},
                 {&MenuItem2, "MenuItem2", "Modifica", SpeedButton2},
                 {&MenuItem3, "MenuItem3", "Exclui", SpeedButton3}};
    for (const auto& i : itens) {
        *i.item = CreateComponent<TMenuItem>(this, i.name);
        (*i.item)->SetCaption(i.caption);
        PopupMenu4->Items()->Add(*i.item);
        TSpeedButton* button = i.button;
        (*i.item)->OnClick = [button](TComponent*) { button->Click(); };
    }
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(TComponent*) {
    TQuery* t = MainTable;
    if (SpeedButton1->Enabled() && framework::EmEdicao(t)) {
        Grava();
        if (!framework::EmEdicao(t)) t->Edit();
        AbreModalidade(0);
    }
    if (!framework::EmEdicao(t)) t->Edit();
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(TComponent*) {
    TQuery* t = MainTable;
    if (t->State() == TDataSetState::dsInsert) {
        Grava();
        if (!framework::EmEdicao(t)) t->Edit();
    }
    AbreModalidade(1);
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(TComponent*) {
    if (!SpeedButton3->Enabled()) return;
    AbreModalidade(2);
    ReabreModalidades();
}

// The instruction window (new, change, delete on the detail's instruction
// dataset) and the instruction datasets come with the payment instructions;
// until they are part of the window these two do nothing.
void TF_Titulo_Pagar_Detalhe::AbreModalidade(int) {}
void TF_Titulo_Pagar_Detalhe::ReabreModalidades() {}

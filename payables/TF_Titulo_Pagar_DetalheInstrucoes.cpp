// The title detail's payment-instruction buttons and menu: add and change save
// the title first where the instruction needs it stored (AdicionaModalidade,
// ModificaModalidade); every action opens the instruction window on the
// detail's instruction dataset through AbreModalidade.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"

using namespace platform;

// The page, its grid and the instruction datasets are made by CriaModalidade.
void TF_Titulo_Pagar_Detalhe::CriaBotoesModalidade() {
    using namespace framework;
    SpeedButton1 = Botao(this, TabSheet4, "SpeedButton1", "Ad&iciona");
    SpeedButton2 = Botao(this, TabSheet4, "SpeedButton2", "&Modifica");
    SpeedButton3 = Botao(this, TabSheet4, "SpeedButton3", "Excl&ui");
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
    DBGrid3->OnDblClick = [this](TComponent* s) { DBGrid3DblClick(s); };
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(TComponent*) { AdicionaModalidade(); }

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(TComponent*) { ModificaModalidade(); }

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(TComponent*) {
    if (!SpeedButton3->Enabled()) return;
    AbreModalidade(2);
    ReabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::DBGrid3DblClick(TComponent*) {
    if (SpeedButton2->Enabled()) SpeedButton2->Click();
}

void TF_Titulo_Pagar_Detalhe::AbreModalidade(int acao) {
    AbreModalidadesDoTitulo();
    TF_Titulo_Pagar_Detalhe_Modalidade& janela = *F_Titulo_Pagar_Detalhe_Modalidade;
    // Change and delete act on the focused instruction: none, nothing to do.
    if (acao != 0 && Q_Titulo_Modalidade->IsEmpty()) return;
    janela.Liga(Q_Titulo_Modalidade, MainTable);
    if (acao == 0) janela.NovoRegistro(Q_Titulo_Modalidade);
    else if (acao == 1) janela.AlteraRegistro(Q_Titulo_Modalidade);
    else janela.ExcluiRegistro(Q_Titulo_Modalidade);
}

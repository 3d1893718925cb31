/*
 * Edits the cheque layout held in the bank's row and offers a sample cheque whose buttons each
 * open a dialog for one printed element. The caller sets DS_Banco's dataset before showing the
 * window, and MostraPosicao passes that dataset on, so all the dialogs work on the same row.
 * Nothing is posted here: the values stay in the row for the bank's window to save.
 */
#include "payables/TF_BancoDetalheCheque.h"

#include "payables/TCF_BancoDetalheChequeValores.h"

#include "framework/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

#include <memory>

using namespace platform;

// B_Sair is inherited, so the base call must come before its handler is attached below.
void TF_BancoDetalheCheque::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_BancoDetalheCheque");
    SetCaption("Cheque");
    DS_Banco = framework::Fonte(this, "DS_Banco", nullptr);
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alTop);
    framework::Rotulo(this, Panel1, "Label1", "Quantidade Linhas");
    DBEdit1 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit1", DS_Banco, "QUANTIDADE_LINHAS");
    framework::Rotulo(this, Panel1, "Label2", "Largura");
    DBEdit2 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit2", DS_Banco, "LARGURA");

    pnlCheque = framework::Painel(this, this, "pnlCheque");
    pnlCheque->SetAlign(alClient);
    // The captions are fixed sample text that imitates a filled cheque; no bank data goes into
    // them.
    B_Valor = framework::Botao(this, pnlCheque, "B_Valor", "&R$ 1.234,78");
    framework::Rotulo(this, pnlCheque, "Label3", "Pague por este cheque");
    B_Extenso1 = framework::Botao(this, pnlCheque, "B_Extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ");
    B_Extenso2 = framework::Botao(this, pnlCheque, "B_Extenso2", "&Oito Centavos)**********************************");
    framework::Rotulo(this, pnlCheque, "Label4", "Nominal a");
    B_Nominal = framework::Botao(this, pnlCheque, "B_Nominal", "Nome da Empresa");
    B_Data = framework::Botao(this, pnlCheque, "B_Data", "Cidade, Dia de Mês ");
    B_Ano = framework::Botao(this, pnlCheque, "B_Ano", "Ano");
    framework::Rotulo(this, pnlCheque, "Label5", "Assinatura");

    B_Valor->OnClick = [this](TComponent* s) { B_ValorClick(s); };
    B_Extenso1->OnClick = [this](TComponent* s) { B_Extenso1Click(s); };
    B_Extenso2->OnClick = [this](TComponent* s) { B_Extenso2Click(s); };
    B_Nominal->OnClick = [this](TComponent* s) { B_NominalClick(s); };
    B_Data->OnClick = [this](TComponent* s) { B_DataClick(s); };
    B_Ano->OnClick = [this](TComponent* s) { B_AnoClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
}

// T must be a form with a DS_Banco member. The six click handlers in this file are its users, so
// the template can stay in the .cpp.
template <typename T>
void TF_BancoDetalheCheque::MostraPosicao() {
    // Freed when the click ends, also on an exception, although this window is its owner.
    std::unique_ptr<T, void (*)(TComponent*)> dialogo(NewForm<T>(this), [](TComponent* c) { Free(c); });
    dialogo->DS_Banco->SetDataSet(DS_Banco->DataSet());
    dialogo->ShowModal();
}

void TF_BancoDetalheCheque::B_ValorClick(TComponent*) { MostraPosicao<TF_BancoDetalheChequeValores>(); }
void TF_BancoDetalheCheque::B_Extenso1Click(TComponent*) { MostraPosicao<TF_BancoDetalheChequeExtenso1>(); }
void TF_BancoDetalheCheque::B_Extenso2Click(TComponent*) { MostraPosicao<TF_BancoDetalheChequeExtenso2>(); }
void TF_BancoDetalheCheque::B_NominalClick(TComponent*) { MostraPosicao<TF_BancoDetalheChequeNominal>(); }
void TF_BancoDetalheCheque::B_DataClick(TComponent*) { MostraPosicao<TF_BancoDetalheChequeData>(); }
void TF_BancoDetalheCheque::B_AnoClick(TComponent*) { MostraPosicao<TF_BancoDetalheChequeAno>(); }

// Typed values reach the row as the focus passes through both edits.
void TF_BancoDetalheCheque::B_SairClick(TComponent*) {
    // Whichever edit was active loses the focus at some point: from DBEdit1 the move to DBEdit2
    // does it, from DBEdit2 the move to DBEdit1.
    for (TDBEdit* edit : {DBEdit2, DBEdit1})
        if (edit->CanFocus()) edit->SetFocus();
    // Takes the focus off DBEdit1 as well before the window closes.
    SetActiveControl(nullptr);
    Close();
}

/*
 * Builds and runs a dialog that collects a rural property, a priority and a remark for a request.
 * The components are created once; each showing then clears the previous confirmation and remark,
 * reruns the property query and starts on its first row. The request button only records the
 * confirmation and closes, so the caller must read the flag and the choices after the dialog
 * returns. The candidates come from a scratch list in the database, which has to be filled before
 * the dialog is shown.
 */
#include "integrations/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "framework/TF_Global_Form5.h"
#include "helpers/U_TALPO.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_OrdemCompraDetalhePrioridadeMonitoramento* F_OrdemCompraDetalhePrioridadeMonitoramento = nullptr;

void TF_OrdemCompraDetalhePrioridadeMonitoramento::CreateComponents() {
    // The base class goes first: ToolBar1 and B_Sair, used further down, are inherited and must
    // exist by then.
    TF_Single_Form5::CreateComponents();
    SetCaption("Prioridade Solicitação Monitoramento");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);

    Q_Propriedade = CreateComponent<TQuery>(this, "Q_Propriedade");
    Q_Propriedade->SetDatabaseName("Data_Base");
    // Ordering by id makes the lowest candidate id the default, since FormShow starts on the first
    // row. The quoted alias "Descrição" is also the combo's ListField, so the two must change
    // together.
    Q_Propriedade->SQL().SetText(R"(select p.id_propriedade_rural, p.descricao "Descrição", p.cep "Cep",
       p.endereco || ' ' || p.numero "Endereço", p.telefone "Telefone"
  from talpo_pec.propriedade_rural p
 where p.id_propriedade_rural in (select c.numero from talpo.clausula_in c where c.chave = 26)
 order by p.id_propriedade_rural)");
    DS_Propriedade = CreateComponent<TDataSource>(this, "DS_Propriedade");
    DS_Propriedade->SetDataSet(Q_Propriedade);

    pnlPropriedade = CreateComponent<TPanel>(this, "pnlPropriedade");
    pnlPropriedade->SetParent(this);
    lblPropriedade = CreateComponent<TLabel>(this, "lblPropriedade");
    lblPropriedade->SetParent(pnlPropriedade);
    lblPropriedade->SetCaption("Propriedade Rural");
    cmbPropriedade = CreateComponent<TDBLookupComboBox>(this, "cmbPropriedade");
    cmbPropriedade->SetParent(pnlPropriedade);
    cmbPropriedade->SetListSource(DS_Propriedade);
    cmbPropriedade->KeyField = "ID_PROPRIEDADE_RURAL";
    cmbPropriedade->ListField = "Descrição";
    cmbPropriedade->SetTabStop(true);

    rdgPrioridade = CreateComponent<TRadioGroup>(this, "rdgPrioridade");
    rdgPrioridade->SetParent(this);
    rdgPrioridade->SetCaption("Prioridade da Consulta");
    // The position of an item is its meaning: Prioridade and SetPrioridade treat index 1 as
    // urgent, so new items belong after these two.
    rdgPrioridade->Items.SetText("Normal\nUrgente");
    rdgPrioridade->SetItemIndex(0);
    rdgPrioridade->SetTabStop(true);

    grpObservacao = CreateComponent<TGroupBox>(this, "grpObservacao");
    grpObservacao->SetParent(this);
    grpObservacao->SetCaption("Observação");
    edtObservacao = CreateComponent<TMemo>(this, "edtObservacao");
    edtObservacao->SetParent(grpObservacao);
    edtObservacao->SetTabStop(true);

    btnSolicitar = framework::CriaBotao(this, ToolBar1, "btnSolicitar", "&Solicitar");
    btnSolicitar->SetTag(1);
    btnSolicitar->OnClick = [this](TComponent* s) { btnSolicitarClick(s); };
    B_Sair->SetCaption("&Cancelar");
    B_Sair->SetTag(2);

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormCreate(TComponent* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    vNovaSolicitacao = false;
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The dialog is reused, so without this reset a cancelled showing would still report the
    // confirmation of an earlier one. The priority is not reset, so a value given through
    // SetPrioridade before the showing survives.
    vConfirmaSolicitacao = false;
    u_talpo::OrganizaToolBar(ToolBar1);
    edtObservacao->Lines().Clear();
    // Closing first forces the query to run again and pick up the current content of the scratch
    // list.
    Q_Propriedade->Close();
    Q_Propriedade->Open();
    Q_Propriedade->First();
    // With no candidate the key becomes a null Variant instead of a value read from an empty
    // dataset.
    cmbPropriedade->SetKeyValue(Q_Propriedade->IsEmpty() ? Variant()
                                                         : Q_Propriedade->FieldByName("ID_PROPRIEDADE_RURAL")->AsVariant());
    // The choice appears only when there is one to make: candidates 7 and 12 show the panel with 7
    // selected, while a single candidate is taken silently.
    pnlPropriedade->SetVisible(Q_Propriedade->RecordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick(TComponent*) {
    vConfirmaSolicitacao = true;
    Close();
}

std::string TF_OrdemCompraDetalhePrioridadeMonitoramento::Prioridade() const {
    // No selection (index -1) also gives "0".
    return rdgPrioridade->ItemIndex() == 1 ? "1" : "0";
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::SetPrioridade(const std::string& Valor) {
    rdgPrioridade->SetItemIndex(Valor == "1" ? 1 : 0);
}

std::string TF_OrdemCompraDetalhePrioridadeMonitoramento::Propriedade() const {
    // Before the first showing the query is closed, and it may hold no candidates; both cases give
    // an empty string, which the caller must handle.
    if (!Q_Propriedade->Active() || Q_Propriedade->IsEmpty()) return {};
    return Q_Propriedade->FieldByName("ID_PROPRIEDADE_RURAL")->AsString();
}

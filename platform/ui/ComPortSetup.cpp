/*
 * Builds the dialog in code and copies settings between its controls and a port. ShowComPortSetup
 * creates the form, hands it the port and runs it modally; FormShow fills the controls, and
 * btnOKClick writes them back. The port is edited in place through a pointer, so it must outlive
 * the dialog. The lists and the tables at the top share their indexes, so the order of entries
 * matters in both directions.
 */
#include "platform/ui/ComPortSetup.h"

#include "platform/core/Text.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>

namespace platform {

namespace {

// Positions here are the item indexes of the list: item 2 is 9600, on loading and on saving alike.
// A value added here reaches the list, the lookup and the write-back together.
constexpr int kVelocidades[] = {2400, 4800, 9600, 14400, 19200, 38400};
constexpr int kBitsDados[] = {5, 6, 7, 8};
// The lists below follow the order of their settings' enumerations, so an
// item's index is the setting.
constexpr const char* kBitsParada[] = {"1", "1,5", "2"};
constexpr const char* kParidades[] = {"Nenhum", "Ímpar", "Par", "Marca", "Espaço"};
constexpr const char* kFluxos[] = {"Nenhum", "Hardware", "Software"};

// A control of the dialog with its label before it.
template <typename T>
T* Campo(TCustomForm* form, const char* rotulo, const char* nomeRotulo, const char* nome) {
    // The control is created first because the label needs it for SetFocusControl, yet the label
    // gets its parent first so that it comes before the control.
    auto* controle = CreateComponent<T>(form, nome);
    auto* label = CreateComponent<TLabel>(form, nomeRotulo);
    label->SetParent(form);
    label->SetCaption(rotulo);
    label->SetFocusControl(controle);
    controle->SetParent(form);
    return controle;
}

TComboBox* Lista(TCustomForm* form, const char* rotulo, const char* nomeRotulo, const char* nome) {
    auto* lista = Campo<TComboBox>(form, rotulo, nomeRotulo, nome);
    // The user can only pick an item, not type a value, so the index alone tells the choice.
    lista->SetStyle(csDropDownList);
    return lista;
}

// The index of `valor` in `valores`, or -1.
template <size_t N>
int Indice(const int (&valores)[N], int valor) {
    for (size_t i = 0; i < N; ++i)
        if (valores[i] == valor) return static_cast<int>(i);
    return -1;
}

} // namespace

void TComPortSetupForm::CreateComponents() {
    SetName("F_ComPortSetup");
    SetCaption("Configuração da Porta Serial");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);

    edtPorta = Campo<TEdit>(this, "Porta", "lblPorta", "edtPorta");

    cbVelocidade = Lista(this, "Velocidade (bits/s)", "lblVelocidade", "cbVelocidade");
    for (const int v : kVelocidades) cbVelocidade->Items.Add(std::to_string(v));
    cbBitsDados = Lista(this, "Bits de Dados", "lblBitsDados", "cbBitsDados");
    for (const int b : kBitsDados) cbBitsDados->Items.Add(std::to_string(b));
    cbBitsParada = Lista(this, "Bits de Parada", "lblBitsParada", "cbBitsParada");
    for (const char* p : kBitsParada) cbBitsParada->Items.Add(p);
    cbParidade = Lista(this, "Paridade", "lblParidade", "cbParidade");
    for (const char* p : kParidades) cbParidade->Items.Add(p);
    cbControleFluxo = Lista(this, "Controle de Fluxo", "lblControleFluxo", "cbControleFluxo");
    for (const char* f : kFluxos) cbControleFluxo->Items.Add(f);

    btnOK = CreateComponent<TBitBtn>(this, "btnOK");
    btnOK->SetParent(this);
    btnOK->SetKind(bkOK);
    btnOK->SetCaption("&OK");
    btnOK->OnClick = [this](TComponent* s) { btnOKClick(s); };
    btnCancelar = CreateComponent<TBitBtn>(this, "btnCancelar");
    btnCancelar->SetParent(this);
    btnCancelar->SetKind(bkCancel);
    btnCancelar->SetCaption("&Cancelar");

    SetActiveControl(edtPorta);
    // Filling waits for OnShow, as Port is assigned only after the form has been built.
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TComPortSetupForm::FormShow(TComponent*) {
    if (!Port) return;
    edtPorta->SetText(Port->Port);
    // A speed of 9600 selects item 2; 115200 is not in the table, so Indice gives -1 and nothing
    // is selected.
    cbVelocidade->SetItemIndex(Indice(kVelocidades, Port->BaudRate));
    cbBitsDados->SetItemIndex(Indice(kBitsDados, Port->DataBits));
    cbBitsParada->SetItemIndex(static_cast<int>(Port->StopBits));
    cbParidade->SetItemIndex(static_cast<int>(Port->Parity));
    cbControleFluxo->SetItemIndex(static_cast<int>(Port->FlowControl));
}

void TComPortSetupForm::btnOKClick(TComponent*) {
    if (!Port) return;
    Port->Port = Trim(edtPorta->Text());
    // An index of -1 means no choice: the test keeps the port's own value and prevents reading
    // before the start of the table.
    if (const int i = cbVelocidade->ItemIndex(); i >= 0) Port->BaudRate = kVelocidades[i];
    if (const int i = cbBitsDados->ItemIndex(); i >= 0) Port->DataBits = kBitsDados[i];
    if (const int i = cbBitsParada->ItemIndex(); i >= 0) Port->StopBits = static_cast<TStopBits>(i);
    if (const int i = cbParidade->ItemIndex(); i >= 0) Port->Parity = static_cast<TParityBits>(i);
    if (const int i = cbControleFluxo->ItemIndex(); i >= 0) Port->FlowControl = static_cast<TFlowControl>(i);
}

bool ShowComPortSetup(TComPort& port) {
    // The deleter hands the form to Free, also when ShowModal leaves by an exception.
    std::unique_ptr<TComPortSetupForm, void (*)(TComponent*)> dialogo(NewForm<TComPortSetupForm>(nullptr),
                                                                       [](TComponent* c) { Free(c); });
    dialogo->Port = &port;
    return dialogo->ShowModal() == mrOk;
}

} // namespace platform

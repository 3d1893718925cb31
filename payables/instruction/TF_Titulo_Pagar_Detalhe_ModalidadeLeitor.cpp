// The instruction window's serial bar-code reader: the port settings of the
// company and workstation, the lights of the bar-code pages, and each scanned
// code put into the bar-code edit that the instruction's bank and kind of
// payment select; that edit's own handlers decode it.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "helpers/U_TALPO_Texto.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComLed.h"
#include "platform/ui/ComPortSetup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>

using namespace platform;

namespace {

// A light, the page it sits on and the label it retitles.
struct Luz {
    // Name of the light component; ComLedChange compares the sender's name with it to find the
    // row.
    const char* luz;
    const char* aba;
    // Name of the label whose caption follows the light; CriaLeitor makes the label when the
    // window has none by that name.
    const char* rotulo;
};

constexpr Luz kLuzes[] = {
    {"ComLed1", "TabSheet_terceiro", "lblCodBarBrd"},
    {"ComLed2", "TabSheet2", "lblCodBarHSBC"},
    {"ComLed3", "TabDupBancariaBB", "lblCodBarBrasil"},
    {"ComLed4", "TabDupBancariaReal", "lblCodBarraReal"},
    {"ComLed5", "TabDupBancariaUnb", "lblCodBarraUnb"},
    {"ComLed6", "TabDupBancariaCtb", "lblCodBarraCtb"},
    {"ComLed7", "TabDupBancariaItau", "lblCodBarraItau"},
    {"ComLed8", "TabDupBancariaSantander", "lblCodBarraSantander"},
    {"ComLed11", "TabContasTributosComCodigoBarrasSantander", "Label269"},
    {"ComLed9", "TabDupBancariaBradesco", "Label235"},
    {"ComLed10", "TabContasTributosComCodigoBarras", "Label263"},
    {"ComLedSicoob", "TbSDupBancariaSicoob", "LblCodBarSicoob"},
    {"ComLedCtoSicoob", "TbSContasTributosComCodigoBarrasSicoob", "LblCodBarCtoSicoob"},
    {"ComLed12", "tabSofisaTT", "lblSofisaLeitorCodBarraDesativado"},
    {"ComLed13", "tabBanrisulTT", "lblBanrisulLeitorCodBarraDesativado"},
    {"ComLed14", "tabSafraTitulo", "lblSafraLeitorCodBarraDesativado"},
};

// The edit that takes a scanned code, by bank (and for bank 237 by layout):
// one for kind "11" (bills and taxes with a bar code), one for the others.
struct DestinoLeitura {
    // Compared with Banco(), the bank of the current instruction.
    int banco;
    int leiaute; // 0 any, 1 other than "CNAB 240", 2 "CNAB 240"
    const char* contasTributos;
    const char* outras;
};

// The first row that fits wins. Bank 237 has two rows, but their layouts 2 and 1 exclude each
// other, so their order does not matter. Rows that name the same edit twice take every kind of
// payment there.
constexpr DestinoLeitura kDestinos[] = {
    {1, 0, "edtCodBarBB", "edtCodBarBB"},
    {33, 0, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
    {41, 0, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
    {237, 2, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
    {237, 1, "ed_Codigo_Barra", "ed_Codigo_Barra"},
    {341, 0, "edtCodBarItau", "edtCodBarItau"},
    {356, 0, "edtCodBarReal", "edtCodBarReal"},
    {399, 0, "edtCodBarHSBC", "edtCodBarHSBC"},
    {409, 0, "edtCodBarUnb", "edtCodBarUnb"},
    {422, 0, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
    {637, 0, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
    {745, 0, "edtCodBarCtb", "edtCodBarCtb"},
    {756, 0, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
};

constexpr const char* LeitorAtivado = "Leitor CodBar ativado";
constexpr const char* LeitorDesativado = "Leitor CodBar desativado";

// A scanned code without the blanks and control characters around it.
std::string SemControles(const std::string& texto) {
    // The cast matters where char is signed: an accented letter's byte such as 0xC3 would read as
    // -61, count as below the blank and be cut off.
    auto fora = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    // The kept text is the half-open range from inicio to fim. For "\x02 123\r" (6 characters)
    // inicio stops at 2 and fim at 5, so substr(2, 3) gives "123". A text of blanks alone makes
    // the two meet and gives an empty string.
    size_t inicio = 0;
    size_t fim = texto.size();
    while (inicio < fim && fora(texto[inicio])) ++inicio;
    while (fim > inicio && fora(texto[fim - 1])) --fim;
    return texto.substr(inicio, fim - inicio);
}

} // namespace

// Creates the reader's parts and ties them together without opening anything; AbreLeitor does that
// later. The port comes first because the packet and every light are bound to it.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaLeitor() {
    ComPortLeitor = CreateComponent<TComPort>(this, "ComPortLeitor");
    // The port is read on its own thread; what it hands over runs on the windows' thread.
    ComPortLeitor->Sincroniza = [](std::function<void()> trabalho) { Application->PostFromThread(std::move(trabalho)); };
    ComDataPacketLeitor = CreateComponent<TComDataPacket>(this, "ComDataPacketLeitor");
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    ComDataPacketLeitor->OnPacket = [this](TComponent* s, const std::string& texto) {
        ComDataPacketLeitorPacket(s, texto);
    };
    // Only prepared here. AbreLeitor fills both parameters and opens it, so that each opening
    // reads the row afresh.
    Q_ParametroPerifericos = framework::Consulta(
        this, "Q_ParametroPerifericos",
        "SELECT /*PRG #6018 */ * FROM talpo_pcp.parametro_balanca WHERE codigo_empresa = :codigo_empresa "
        "AND estacao = :estacao");
    for (const Luz& l : kLuzes) {
        auto* aba = Controle<TWinControl>(l.aba);
        // A label already on the window keeps its caption. Of those made here only the first
        // light's starts as switched off; the others start with a neutral text until their light
        // first changes.
        if (!FindComponent(l.rotulo))
            framework::Rotulo(this, aba, l.rotulo, std::string(l.luz) == "ComLed1" ? LeitorDesativado : "Leitor CodBar");
        auto* luz = CreateComponent<TComLed>(this, l.luz);
        luz->SetParent(aba);
        luz->SetComPort(ComPortLeitor);
        luz->OnChange = [this](TComponent* s, bool aceso) { ComLedChange(s, aceso); };
    }
    B_Leitor->SetHint("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)");
    B_Leitor->OnClick = [this](TComponent* s) { B_LeitorClick(s); };
}

// Closes the port, loads the row of this company and workstation, copies its settings to the port
// and opens it again. It can be called repeatedly, since the port and the query are both closed
// before they are reused.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitor() {
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        Q_ParametroPerifericos->Close();
        Q_ParametroPerifericos->ParamByName("codigo_empresa")->SetAsInteger(u_talpo::EmpresaAtual().AsInteger());
        Q_ParametroPerifericos->ParamByName("estacao")->SetAsString(UpperCase(u_talpo::NomeTerminal()));
        Q_ParametroPerifericos->Open();
        // A workstation without a row has no reader: the port, closed above, stays closed and no
        // message is shown.
        if (Q_ParametroPerifericos->IsEmpty()) return;
        auto coluna = [this](const char* nome) { return Q_ParametroPerifericos->FieldByName(nome); };

        ComPortLeitor->Port = coluna("porta_leitor")->AsString();
        const int velocidade = static_cast<int>(coluna("bits_segundos_leitor")->AsInteger());
        // Only the listed speeds are taken. Any other number, such as 115200, matches none and
        // leaves the port's present speed as it was.
        for (const int v : {2400, 4800, 9600, 14400, 19200, 38400})
            if (velocidade == v) ComPortLeitor->BaudRate = v;
        const int dados = static_cast<int>(coluna("bits_dados_leitor")->AsInteger());
        // A number of data bits outside 5 to 8, including that of an unfilled column, leaves the
        // port's present setting.
        if (dados >= 5 && dados <= 8) ComPortLeitor->DataBits = dados;
        const Decimal parada = coluna("bits_parada_leitor")->IsNull() ? Decimal(0) : coluna("bits_parada_leitor")->AsDecimal();
        // Exactly 1 and 1.5 are recognised; every other value, with null counted as 0, selects two
        // stop bits.
        ComPortLeitor->StopBits = parada == Decimal(1)                 ? TStopBits::sbOneStopBit
                                  : parada == Decimal::Parse("1.5") ? TStopBits::sbOne5StopBits
                                                                    : TStopBits::sbTwoStopBits;
        const std::string paridade = coluna("paridade_leitor")->AsString();
        // The column holds the Portuguese captions, accents included, so the comparison is exact.
        // Any text not listed here, blank included, ends as space parity.
        ComPortLeitor->Parity = paridade == "Nenhum" ? TParityBits::prNone
                                : paridade == "Par"  ? TParityBits::prEven
                                : paridade == "Ímpar" ? TParityBits::prOdd
                                : paridade == "Marca" ? TParityBits::prMark
                                                      : TParityBits::prSpace;
        const std::string fluxo = coluna("controle_fluxo_leitor")->AsString();
        // Unlike parity, an unknown text has no fallback here: the port keeps the flow control it
        // had.
        if (fluxo == "Nenhum") ComPortLeitor->FlowControl = TFlowControl::fcNone;
        else if (fluxo == "Hardware") ComPortLeitor->FlowControl = TFlowControl::fcHardware;
        else if (fluxo == "Software") ComPortLeitor->FlowControl = TFlowControl::fcSoftware;
        ComDataPacketLeitor->StartString = "";
        // A code is complete at carriage return plus line feed, so the reader has to send both
        // after each scan.
        ComDataPacketLeitor->StopString = "\r\n";
        // Opened last, once every setting above is in place.
        ComPortLeitor->Open();
    } catch (const std::exception&) {
        // Failures of the query and of the port both end here. The user is told and the window
        // stays usable, with codes typed by hand.
        Application->MessageBox("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                                "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!",
                                Caption(), MB_OK | MB_ICONERROR);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(TComponent*) {
    // The settings chosen are not stored: the next showing reloads the
    // workstation's row. A port that will not open is simply left closed.
    try {
        // The port is closed while its settings are changed, then opened again below whatever the
        // user did in the dialog, unless it is already connected.
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        ShowComPortSetup(*ComPortLeitor);
        if (!ComPortLeitor->Connected()) ComPortLeitor->Open();
    } catch (const std::exception&) {
    }
}

// Routes one scanned code: the bank and layout choose the row of kDestinos, the kind of payment
// chooses the column. For bank 237 with "CNAB 240" and kind "11" the row {237, 2} fits and the
// code goes to edtCodBarraBradescoCtaTriComCodigoBarra.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(TComponent*, const std::string& Str) {
    const std::string codigo = SemControles(Str);
    // Without an open instruction there is no bank to choose by, so the scan is dropped without a
    // message.
    if (!MainTable || !MainTable->Active()) return;
    const bool contasTributos = Modalidade() == "11";
    // Every layout other than "CNAB 240", an empty one included, counts as 1. It matters only for
    // rows whose leiaute is not 0.
    const int leiaute = leiaute_pagfor == "CNAB 240" ? 2 : 1;
    for (const DestinoLeitura& d : kDestinos) {
        if (d.banco != Banco() || (d.leiaute != 0 && d.leiaute != leiaute)) continue;
        // Replaces whatever the edit held, so a second scan overwrites the first instead of being
        // added to it.
        Controle<TCustomEdit>(contasTributos ? d.contasTributos : d.outras)->SetText(codigo);
        return;
    }
    // Reached when no row fits: the bank is not filled in yet or is not in kDestinos. The code is
    // not kept and has to be scanned again.
    Application->MessageBox("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!", Caption(), MB_OK | MB_ICONERROR);
}

// One handler serves all lights. A sender whose name is not in kLuzes, or a null one, changes no
// label.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedChange(TComponent* Sender, bool AState) {
    for (const Luz& l : kLuzes)
        if (Sender && SameText(Sender->Name(), l.luz)) Controle(l.rotulo)->SetCaption(AState ? LeitorAtivado : LeitorDesativado);
}

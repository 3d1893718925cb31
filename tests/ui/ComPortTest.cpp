// The serial port against a pseudo-terminal pair: what the far end writes
// reaches the packet framer on the windows' thread, cut at the stop string;
// the lights follow the connection, also when the far end goes away. And the
// port's settings dialog.

#include "platform/serial/ComPort.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ComLed.h"
#include "platform/ui/ComPortSetup.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Feeds the framer by hand, without a port, so the test alone decides where the pieces break.
TEST(ComDataPacketTest, PacketsAreCutAtTheStopStringWhateverPiecesTheBytesArriveIn) {
    struct Caso {
        std::string inicio, fim;
        std::vector<std::string> pedacos;
        std::vector<std::string> pacotes;
    };
    // In the first case the stop string is split over two pieces: "12345" comes out once the "\n"
    // arrives, and the final "9" stays waiting. Two stop strings in a row give two empty packets,
    // and a lone "\r" stops nothing. With a start string, whatever lies outside the marks is
    // dropped, such as "lixo" and "x". With neither string, each piece is a packet as it comes.
    const Caso casos[] = {
        {"", "\r\n", {"123", "45\r", "\n678\r\n9"}, {"12345", "678"}},
        {"", "\r\n", {"\r\n\r\n"}, {"", ""}},
        {"", "\r\n", {"a\rb\r\n"}, {"a\rb"}},
        {"<", ">", {"lixo<ab", "c>x<d>"}, {"abc", "d"}},
        {"", "", {"ab", "c"}, {"ab", "c"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fim);
        // A new framer for each case, so an unfinished packet such as that "9" cannot leak into
        // the next.
        TComDataPacket framer(nullptr);
        framer.StartString = c.inicio;
        framer.StopString = c.fim;
        std::vector<std::string> recebidos;
        framer.OnPacket = [&](TComponent*, const std::string& p) { recebidos.push_back(p); };
        for (const std::string& p : c.pedacos) framer.Recebe(p);
        EXPECT_EQ(recebidos, c.pacotes);
    }
}

TEST(ComPortTest, PortNamesAndSettingsTheLineCannotTakeAreRefused) {
    // COM ports count from 1 and the devices from 0, so COM12 is ttyS11 and COM0 has no device. A
    // device path passes unchanged.
    EXPECT_EQ(TComPort::Dispositivo("COM1"), "/dev/ttyS0");
    EXPECT_EQ(TComPort::Dispositivo("COM12"), "/dev/ttyS11");
    EXPECT_EQ(TComPort::Dispositivo("/dev/pts/3"), "/dev/pts/3");
    EXPECT_THROW(TComPort::Dispositivo("LPT1"), Exception);
    EXPECT_THROW(TComPort::Dispositivo("COM0"), Exception);

    int mestre = -1, escravo = -1;
    char nome[256] = {};
    // A pseudo-terminal takes serial settings, so the first refusal can only come from the speed.
    // The speed is then put right before /dev/null is tried, which leaves the device as the only
    // cause of the second.
    ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    TComPort port(nullptr);
    port.Port = nome;
    port.BaudRate = 14400; // no such rate on the line
    EXPECT_THROW(port.Open(), Exception);
    EXPECT_FALSE(port.Connected());
    port.BaudRate = 9600;
    port.Port = "/dev/null"; // not a serial line
    EXPECT_THROW(port.Open(), Exception);
    EXPECT_FALSE(port.Connected());
    close(escravo);
    close(mestre);
}

// Runs the windows' queue until `pronto` holds; the reading thread delivers
// in its own time.
template <typename F>
bool Espera(F pronto) {
    // At most 500 turns of 10 ms, so about five seconds before giving up. The condition is asked
    // once more at the end, so one met in the last turn still counts.
    for (int i = 0; i < 500 && !pronto(); ++i) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pronto();
}

TEST(ComPortTest, WhatTheFarEndWritesArrivesAsPacketsOnTheWindowsThreadAndTheLightFollowsTheLine) {
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);

    TComponent dono;
    auto* port = CreateComponent<TComPort>(&dono, "port");
    port->Port = nome;
    port->FlowControl = TFlowControl::fcNone;
    // The port hands its notifications to this function as work to run. Posting them to the
    // windows' queue means they run inside ProcessMessages, which Espera calls; the thread check
    // in OnPacket guards this.
    port->Sincroniza = [](std::function<void()> f) { Application->PostFromThread(std::move(f)); };
    auto* framer = CreateComponent<TComDataPacket>(&dono, "framer");
    framer->SetComPort(port);
    std::vector<std::string> pacotes;
    const auto principal = std::this_thread::get_id();
    framer->OnPacket = [&](TComponent*, const std::string& p) {
        EXPECT_EQ(std::this_thread::get_id(), principal);
        pacotes.push_back(p);
    };
    auto* luz = CreateComponent<TComLed>(&dono, "luz");
    std::vector<bool> estados;
    luz->OnChange = [&](TComponent*, bool aceso) { estados.push_back(aceso); };
    // Tied to the port before Open, so that the first change, to lit, is recorded in estados as
    // well.
    luz->SetComPort(port);

    port->Open();
    EXPECT_TRUE(port->Connected());
    EXPECT_TRUE(luz->State());
    // The framer keeps its default StopString, which has to cut at "\r\n". The blank before it
    // belongs to the packet, and "8123" has no stop string yet, so only one packet may arrive.
    const std::string escrito = "34191999900001500001234567890123456789012345 \r\n8123";
    ASSERT_EQ(write(mestre, escrito.data(), escrito.size()), static_cast<ssize_t>(escrito.size()));
    ASSERT_TRUE(Espera([&] { return !pacotes.empty(); }));
    EXPECT_EQ(pacotes, std::vector<std::string>{"34191999900001500001234567890123456789012345 "});

    // The far end goes away: the port closes itself and the light goes out.
    close(mestre);
    EXPECT_TRUE(Espera([&] { return !port->Connected(); }));
    EXPECT_EQ(estados, (std::vector<bool>{true, false}));
    close(escravo);
}

using ComPortSetupTest = UiTest;

TEST_F(ComPortSetupTest, TheDialogStartsFromThePortsSettingsAndOnlyOkWritesTheChoicesIntoThem) {
    struct Caso {
        const char* botao;
        int velocidadeInicial;
        const char* velocidadeMostrada;
        bool muda;
    };
    // muda tells whether the port must change. The third case leaves the speed list alone, to see
    // what OK does when no item is chosen.
    const Caso casos[] = {
        {"btnOK", 9600, "9600", true},
        {"btnCancelar", 9600, "9600", false},
        // A speed the list does not hold shows no item.
        {"btnOK", 57600, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + std::to_string(c.velocidadeInicial));
        TComPort port(nullptr);
        // Only the speed and the parity are set here. The other values the dialog is expected to
        // show, COM2, 8, 1 and Hardware, are the defaults of a new port.
        port.BaudRate = c.velocidadeInicial;
        port.Parity = TParityBits::prSpace;
        std::vector<std::string> mostrado;
        // The script is laid down now and played when ShowComPortSetup opens the form. Do comes
        // first, so it records the texts before the steps after it change them.
        auto& roteiro = ui.When("TComPortSetupForm").Do([&](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Configuração da Porta Serial");
            for (const char* nome : {"edtPorta", "cbVelocidade", "cbBitsDados", "cbBitsParada", "cbParidade",
                                     "cbControleFluxo"})
                mostrado.push_back(dynamic_cast<TControl*>(f.FindComponent(nome))->Text());
        });
        // Items are chosen by index. The checks below tie them to their values: data bits 2 to 7,
        // stop bits 1 to one and a half, parity 1 to odd, flow control 2 to software and speed 4
        // to 19200.
        roteiro.Type("edtPorta", "/dev/ttyUSB0").Item("cbBitsDados", 2).Item("cbBitsParada", 1);
        roteiro.Item("cbParidade", 1).Item("cbControleFluxo", 2);
        if (c.velocidadeInicial == 9600) roteiro.Item("cbVelocidade", 4);
        roteiro.Click(c.botao);

        EXPECT_EQ(ShowComPortSetup(port), c.muda);
        EXPECT_EQ(mostrado, (std::vector<std::string>{"COM2", c.velocidadeMostrada, "8", "1", "Espaço", "Hardware"}));
        EXPECT_EQ(port.Port, c.muda ? "/dev/ttyUSB0" : "COM2");
        // OK gives 19200 only where the script picked a speed. Starting from 57600 the list stays
        // without a choice, and OK must keep 57600 and not write an empty or zero speed.
        EXPECT_EQ(port.BaudRate, c.muda && c.velocidadeInicial == 9600 ? 19200 : c.velocidadeInicial);
        EXPECT_EQ(port.DataBits, c.muda ? 7 : 8);
        EXPECT_EQ(port.StopBits, c.muda ? TStopBits::sbOne5StopBits : TStopBits::sbOneStopBit);
        EXPECT_EQ(port.Parity, c.muda ? TParityBits::prOdd : TParityBits::prSpace);
        EXPECT_EQ(port.FlowControl, c.muda ? TFlowControl::fcSoftware : TFlowControl::fcHardware);
        EXPECT_FALSE(port.Connected()) << "the dialog only writes the settings";
    }
}

} // namespace

// The serial port against a pseudo-terminal pair: what the far end writes
// reaches the packet framer on the windows' thread, cut at the stop string;
// the lights follow the connection, also when the far end goes away.

#include "platform/serial/ComPort.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ComLed.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

TEST(ComDataPacketTest, PacketsAreCutAtTheStopStringWhateverPiecesTheBytesArriveIn) {
    struct Caso {
        std::string inicio, fim;
        std::vector<std::string> pedacos;
        std::vector<std::string> pacotes;
    };
    const Caso casos[] = {
        {"", "\r\n", {"123", "45\r", "\n678\r\n9"}, {"12345", "678"}},
        {"", "\r\n", {"\r\n\r\n"}, {"", ""}},
        {"", "\r\n", {"a\rb\r\n"}, {"a\rb"}},
        {"<", ">", {"lixo<ab", "c>x<d>"}, {"abc", "d"}},
        {"", "", {"ab", "c"}, {"ab", "c"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fim);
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
    EXPECT_EQ(TComPort::Dispositivo("COM1"), "/dev/ttyS0");
    EXPECT_EQ(TComPort::Dispositivo("COM12"), "/dev/ttyS11");
    EXPECT_EQ(TComPort::Dispositivo("/dev/pts/3"), "/dev/pts/3");
    EXPECT_THROW(TComPort::Dispositivo("LPT1"), Exception);
    EXPECT_THROW(TComPort::Dispositivo("COM0"), Exception);

    int mestre = -1, escravo = -1;
    char nome[256] = {};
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
    luz->SetComPort(port);

    port->Open();
    EXPECT_TRUE(port->Connected());
    EXPECT_TRUE(luz->State());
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

} // namespace

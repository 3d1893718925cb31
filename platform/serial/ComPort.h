#pragma once
// A serial port over termios, read on a thread of its own, and a packet
// framer over it. What the port receives and each change of its connection
// reach the program through `Sincroniza`, which the user-interface layer sets
// so that they run on the thread of the windows.

#include "platform/core/Component.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace platform {

enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TFlowControl { fcNone, fcHardware, fcSoftware };

// Hands a piece of work to the thread that must run it.
using TSincronizador = std::function<void(std::function<void()>)>;

class TComPort : public TComponent {
public:
    explicit TComPort(TComponent* owner);
    ~TComPort() override;
    const char* ClassName() const override { return "TComPort"; }

    // Settings; they take effect at the next Open.
    std::string Port = "COM2";
    int BaudRate = 9600; // 2400, 4800, 9600, 14400, 19200, 38400 (and other standard rates)
    int DataBits = 8;    // 5 to 8
    TStopBits StopBits = TStopBits::sbOneStopBit;
    TParityBits Parity = TParityBits::prNone;
    TFlowControl FlowControl = TFlowControl::fcHardware;

    // The device of a port name: "COM1" is /dev/ttyS0, "COM2" /dev/ttyS1 ...;
    // a name starting with "/" is a device path used as is.
    static std::string Dispositivo(const std::string& porta);

    // Opens the device with the settings; raises EComPort when it cannot (a
    // speed or data bits the line does not know included).
    void Open();
    // Stops the reading thread and closes the device; nothing when closed.
    void Close();
    bool Connected() const { return fd_ >= 0; }

    // Runs a delivery on the right thread. Without it deliveries are dropped:
    // a reading thread never runs a window's handler itself.
    TSincronizador Sincroniza;
    // Bytes received, delivered through Sincroniza.
    std::function<void(const std::string&)> OnRxBuf;

    // Listeners of the connection signal, told at once and on each change
    // (through Sincroniza when the change comes from the reading thread).
    int OuveConexao(std::function<void(bool)> ouvinte);
    void DeixaDeOuvir(int id);

private:
    void Le();
    void AvisaConexao(bool conectado);
    void Entrega(std::function<void()> trabalho);

    int fd_ = -1;
    int parada_[2] = {-1, -1}; // wakes the reading thread to stop
    std::thread leitor_;
    std::map<int, std::function<void(bool)>> ouvintes_;
    int proximo_ = 0;
    // Deliveries already queued check it: a port closed or freed since drops them.
    std::shared_ptr<std::atomic<bool>> vivo_;
};

// Cuts what a port receives into packets: from StartString (when not empty)
// up to StopString, which the packet does not include.
class TComDataPacket : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TComDataPacket"; }
    void SetComPort(TComPort* port);
    std::string StartString;
    std::string StopString = "\r\n";
    std::function<void(TComponent* sender, const std::string& packet)> OnPacket;
    // What the port received; complete packets go to OnPacket.
    void Recebe(const std::string& bytes);

private:
    std::string buffer_;
    bool dentro_ = false; // the start string was seen
};

} // namespace platform

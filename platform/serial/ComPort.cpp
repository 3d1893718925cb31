/*
 * Runs a serial port with a reading thread and cuts the received bytes into packets. Open
 * configures the device and starts Le, which waits on both the device and a stop pipe. Bytes read,
 * and the loss of the device, are handed to Sincroniza as pieces of work that first check a shared
 * flag. Close lowers that flag, wakes the thread through the pipe and joins it before any
 * descriptor is closed. TComDataPacket takes the port's OnRxBuf and buffers the bytes until a
 * packet is complete.
 */
#include "platform/serial/ComPort.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

speed_t Velocidade(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: break;
    }
    throw Exception("Velocidade não suportada pela porta serial: " + std::to_string(baud));
}

tcflag_t Tamanho(int bits) {
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: throw Exception("Bits de dados não suportados pela porta serial: " + std::to_string(bits));
    }
}

// Resetting the descriptor to -1 makes a second call harmless and lets Connected() read the state
// from fd_.
void Fecha(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

TComPort::TComPort(TComponent* owner) : TComponent(owner) {}

TComPort::~TComPort() {
    // Freed with its window: no listener is told any more.
    ouvintes_.clear();
    // The reading thread uses this object, and destroying a joinable std::thread ends the program,
    // so it must be joined here.
    Close();
}

std::string TComPort::Dispositivo(const std::string& porta) {
    if (!porta.empty() && porta[0] == '/') return porta;
    if (porta.size() > 3 && (porta.compare(0, 3, "COM") == 0 || porta.compare(0, 3, "com") == 0)) {
        try {
            // "COM3" gives /dev/ttyS2. "COM0", or a suffix that is no number, ends in the
            // exception below.
            const int numero = std::stoi(porta.substr(3));
            if (numero >= 1) return "/dev/ttyS" + std::to_string(numero - 1);
        } catch (const std::exception&) {
        }
    }
    throw Exception("Porta serial desconhecida: " + porta);
}

void TComPort::Open() {
    Close();
    // The settings are translated before the device is opened, so a bad value throws with no
    // descriptor to release.
    const std::string dispositivo = Dispositivo(Port);
    const speed_t velocidade = Velocidade(BaudRate);
    const tcflag_t tamanho = Tamanho(DataBits);

    // O_NONBLOCK keeps open from waiting for a carrier, and O_NOCTTY keeps the port from becoming
    // the program's controlling terminal.
    int fd = ::open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Exception("Não foi possível abrir " + dispositivo + ": " + std::strerror(errno));
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        // The message is taken before Fecha, since close may overwrite errno.
        const std::string erro = std::strerror(errno);
        Fecha(fd);
        throw Exception("A porta " + dispositivo + " não é uma porta serial: " + erro);
    }
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, velocidade);
    ::cfsetospeed(&t, velocidade);
    // The data size is a field of several bits, not a flag: CS7 added over the CS8 left by
    // cfmakeraw would still read as CS8, so the field is cleared first.
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
#ifdef CMSPAR
    t.c_cflag &= ~CMSPAR;
#endif
    // CLOCAL ignores the modem control lines, and CREAD turns the receiver on.
    t.c_cflag |= tamanho | CLOCAL | CREAD;
    // termios has a single flag for more than one stop bit, so one and a half and two share it.
    if (StopBits != TStopBits::sbOneStopBit) t.c_cflag |= CSTOPB;
    switch (Parity) {
    case TParityBits::prNone: break;
    case TParityBits::prEven: t.c_cflag |= PARENB; break;
    case TParityBits::prOdd: t.c_cflag |= PARENB | PARODD; break;
#ifdef CMSPAR
    case TParityBits::prMark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case TParityBits::prSpace: t.c_cflag |= PARENB | CMSPAR; break;
#else
    case TParityBits::prMark:
    case TParityBits::prSpace: t.c_cflag |= PARENB; break;
#endif
    }
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (FlowControl == TFlowControl::fcHardware) t.c_cflag |= CRTSCTS;
    if (FlowControl == TFlowControl::fcSoftware) t.c_iflag |= IXON | IXOFF;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const std::string erro = std::strerror(errno);
        Fecha(fd);
        throw Exception("A porta " + dispositivo + " recusou a configuração: " + erro);
    }
    if (::pipe2(parada_, O_CLOEXEC) != 0) {
        Fecha(fd);
        throw Exception("Não foi possível abrir " + dispositivo + ": " + std::strerror(errno));
    }
    // Set only once every step has succeeded, so a failed Open leaves Connected() false, and
    // before the thread starts, since Le reads it.
    fd_ = fd;
    // Each opening gets a new flag; work queued by an earlier opening still holds the old one,
    // which stays false.
    vivo_ = std::make_shared<std::atomic<bool>>(true);
    leitor_ = std::thread([this] { Le(); });
    AvisaConexao(true);
}

void TComPort::Close() {
    if (fd_ < 0) return;
    if (vivo_) *vivo_ = false;
    if (parada_[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const auto escrito = ::write(parada_[1], &c, 1);
    }
    // The descriptors may be closed only after the join, because Le could still be polling them.
    // For the same reason Close must not run on the reading thread, which cannot join itself.
    if (leitor_.joinable()) leitor_.join();
    Fecha(fd_);
    Fecha(parada_[0]);
    Fecha(parada_[1]);
    AvisaConexao(false);
}

void TComPort::Le() {
    char bloco[512];
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {parada_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents) return; // Close asked
        if (fds[0].revents & POLLIN) {
            const ssize_t lidos = ::read(fd_, bloco, sizeof bloco);
            if (lidos > 0) {
                std::string bytes(bloco, static_cast<size_t>(lidos));
                // The work keeps its own reference to the flag, so it can test it before touching
                // `this`, even after the port was freed.
                auto vivo = vivo_;
                Entrega([this, vivo, bytes] {
                    if (*vivo && OnRxBuf) OnRxBuf(bytes);
                });
                continue;
            }
            if (lidos < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        }
        // POLLIN gets here only when the read gave end of file or a real error. While data still
        // comes, the loop goes round again, so what was received before a hang-up is delivered
        // first.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN)) break;
    }
    // The device went away: the port closes on the windows' thread.
    auto vivo = vivo_;
    Entrega([this, vivo] {
        if (*vivo) Close();
    });
}

void TComPort::Entrega(std::function<void()> trabalho) {
    if (Sincroniza) Sincroniza(std::move(trabalho));
}

// The listener hears the current state before it is stored. Ids start at 1 and are not reused.
int TComPort::OuveConexao(std::function<void(bool)> ouvinte) {
    const int id = ++proximo_;
    ouvinte(Connected());
    ouvintes_[id] = std::move(ouvinte);
    return id;
}

void TComPort::DeixaDeOuvir(int id) { ouvintes_.erase(id); }

void TComPort::AvisaConexao(bool conectado) {
    // The copy lets a listener add or remove listeners during the round without breaking the loop.
    const auto copia = ouvintes_;
    for (const auto& [id, ouvinte] : copia) ouvinte(conectado);
}

// ---- TComDataPacket --------------------------------------------------------------

void TComDataPacket::SetComPort(TComPort* port) {
    // A port has one OnRxBuf, so this replaces any handler set before. The handler points to this
    // packet object, which must live as long as the port may call it.
    if (port) port->OnRxBuf = [this](const std::string& bytes) { Recebe(bytes); };
}

// Reads can split a packet anywhere, so state is kept between calls. With the default StopString,
// "12\r" gives nothing; "\n34" then gives the packet "12" and leaves "34" waiting.
void TComDataPacket::Recebe(const std::string& bytes) {
    buffer_ += bytes;
    for (;;) {
        if (!StartString.empty() && !dentro_) {
            const size_t inicio = buffer_.find(StartString);
            // With a three-byte start string and ten bytes buffered, the last two are kept, as the
            // third may still arrive.
            if (inicio == std::string::npos) {
                // Keep only what could still begin a start string.
                if (buffer_.size() >= StartString.size()) buffer_.erase(0, buffer_.size() - StartString.size() + 1);
                return;
            }
            buffer_.erase(0, inicio + StartString.size());
            dentro_ = true;
        }
        // Without a StopString, whatever is buffered makes one packet; the next round finds the
        // buffer empty and returns.
        const size_t fim = StopString.empty() ? buffer_.size() : buffer_.find(StopString);
        if (fim == std::string::npos || (StopString.empty() && buffer_.empty())) return;
        const std::string pacote = buffer_.substr(0, fim);
        // The buffer and flag are brought up to date before OnPacket runs, so a handler that feeds
        // more bytes finds them consistent.
        buffer_.erase(0, fim + StopString.size());
        dentro_ = false;
        if (OnPacket) OnPacket(this, pacote);
    }
}

} // namespace platform

#include "bench/orders/DelayedRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Falha(const std::string& what) {
    throw std::runtime_error("relay: " + what + ": " + std::strerror(errno));
}

// Small requests and answers go out at once, as the client and the server
// themselves send them.
void SemAtraso(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int Conecta(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("relay: cannot resolve " + host + ":" + port);
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) Falha("cannot connect to " + host + ":" + port);
    SemAtraso(fd);
    return fd;
}

} // namespace

// One direction of a connection: a reader that takes chunks from `from` as
// they come and stamps each with the time it may leave, and a writer that
// sends them to `to` in order once that time has come. An empty chunk marked
// `fim` carries the end of the stream, which passes on as a half-close after
// the same delay.
class Sentido {
public:
    Sentido(int from, int to, std::chrono::microseconds delay) : from_(from), to_(to), delay_(delay) {}
    ~Sentido() { Junta(); }

    void Inicia() {
        leitor_ = std::thread([this] { Le(); });
        escritor_ = std::thread([this] { Escreve(); });
    }
    void Para() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            parar_ = true;
        }
        pronto_.notify_all();
    }
    void Junta() {
        if (leitor_.joinable()) leitor_.join();
        if (escritor_.joinable()) escritor_.join();
    }

private:
    struct Pedaco {
        Clock::time_point sai;
        std::string dados;
        bool fim = false;
    };

    void Le() {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = recv(from_, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            Pedaco pedaco{Clock::now() + delay_, n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "", n <= 0};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                fila_.push_back(std::move(pedaco));
            }
            pronto_.notify_all();
            if (n <= 0) return;
        }
    }

    void Escreve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            pronto_.wait(lock, [this] { return parar_ || !fila_.empty(); });
            if (parar_) return;
            const Clock::time_point sai = fila_.front().sai;
            if (pronto_.wait_until(lock, sai, [this] { return parar_; })) return;
            Pedaco pedaco = std::move(fila_.front());
            fila_.pop_front();
            lock.unlock();
            const bool seguiu = pedaco.fim ? (shutdown(to_, SHUT_WR), false) : Envia(pedaco.dados);
            lock.lock();
            if (!seguiu) {
                // The stream ended, or the peer is gone: stop reading what could not be delivered.
                if (!pedaco.fim) shutdown(from_, SHUT_RD);
                return;
            }
        }
    }

    bool Envia(const std::string& dados) const {
        size_t enviado = 0;
        while (enviado < dados.size()) {
            const ssize_t n = send(to_, dados.data() + enviado, dados.size() - enviado, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            enviado += static_cast<size_t>(n);
        }
        return true;
    }

    const int from_, to_;
    const std::chrono::microseconds delay_;
    std::mutex mutex_;
    std::condition_variable pronto_;
    std::deque<Pedaco> fila_;
    bool parar_ = false;
    std::thread leitor_, escritor_;
};

// A client's connection and the relay's own connection to the server, with
// the two directions between them.
class DelayedRelay::Connection {
public:
    Connection(int cliente, int servidor, std::chrono::microseconds delay)
        : cliente_(cliente), servidor_(servidor), ida_(cliente, servidor, delay), volta_(servidor, cliente, delay) {
        ida_.Inicia();
        volta_.Inicia();
    }
    ~Connection() {
        ida_.Para();
        volta_.Para();
        shutdown(cliente_, SHUT_RDWR);
        shutdown(servidor_, SHUT_RDWR);
        ida_.Junta();
        volta_.Junta();
        close(cliente_);
        close(servidor_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    const int cliente_, servidor_;
    Sentido ida_, volta_;
};

DelayedRelay::DelayedRelay(const std::string& host, const std::string& port, std::chrono::microseconds delay)
    : targetHost_(host), targetPort_(port), delay_(delay) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) Falha("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port, chosen by the system
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        const int error = errno;
        close(listener_);
        errno = error;
        Falha("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

DelayedRelay::~DelayedRelay() {
    const char end = 0;
    (void)!write(wake_[1], &end, 1);
    acceptor_.join();
    connections_.clear();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

void DelayedRelay::Accept() {
    for (;;) {
        pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents) return;
        const int cliente = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (cliente < 0) continue;
        SemAtraso(cliente);
        // The relay's own handshake with the server is not delayed: a link's
        // latency shows in the client's messages, which all pass the queues.
        int servidor = -1;
        try {
            servidor = Conecta(targetHost_, targetPort_);
        } catch (const std::exception&) {
            close(cliente);
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.push_back(std::make_unique<Connection>(cliente, servidor, delay_));
    }
}

} // namespace bench

#pragma once
// A TCP relay on the loopback that stands in for a wide-area link: it listens
// on 127.0.0.1 on a free port, forwards every connection to the given server
// and holds each chunk it reads for a fixed time before passing it on, in each
// direction. Chunks keep their order, and a chunk held in one direction never
// holds back the other, so a round trip costs twice the delay, as over a link
// with that latency, while the relay reads on at full speed.
//
// The relay runs in threads of its own from construction to destruction; the
// destructor ends every connection still open.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class DelayedRelay {
public:
    // Forwards to host:port (a loopback or local name) with `delay` each way.
    DelayedRelay(const std::string& host, const std::string& port, std::chrono::microseconds delay);
    ~DelayedRelay();
    DelayedRelay(const DelayedRelay&) = delete;
    DelayedRelay& operator=(const DelayedRelay&) = delete;

    const std::string& Host() const { return host_; }
    // The port the relay listens on.
    int Port() const { return port_; }

    class Connection;

private:
    void Accept();

    const std::string targetHost_, targetPort_;
    const std::chrono::microseconds delay_;
    const std::string host_ = "127.0.0.1";
    int listener_ = -1;
    int wake_[2] = {-1, -1}; // written to by the destructor to end Accept
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::thread acceptor_;
};

} // namespace bench

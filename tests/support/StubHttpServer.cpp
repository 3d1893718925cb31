/*
 * Runs a small HTTP or HTTPS server inside the test process on the loopback address. Every routed
 * request, whatever its method or path, ends in Impl::Answer, which records a copy, looks up the
 * handler for that method and path, and turns its StubResponse into the reply. Answer runs on the
 * server's threads while the test registers handlers and reads requests on its own, so one mutex
 * guards what they share. The constructor returns only once the server accepts connections, and
 * the destructor ends pending delays before it joins the thread.
 */
#include "tests/support/StubHttpServer.h"
#include "tests/support/TestCertificate.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <httplib.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

constexpr const char* kHost = "127.0.0.1";

bool SameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Decodes the credentials of an "Authorization: Basic ..." header.
std::pair<std::string, std::string> DecodeBasicAuth(const std::string& header) {
    // The scheme is matched without regard to case; another scheme, or no header at all, leaves
    // user and password empty.
    if (header.size() < 6 || !SameText(header.substr(0, 6), "Basic "))
        return {};
    std::string encoded = header.substr(6);
    encoded.erase(std::remove(encoded.begin(), encoded.end(), ' '), encoded.end());
    // Base64 yields three bytes for four characters, so a buffer as long as the input is large
    // enough.
    std::string decoded(encoded.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(encoded.data()),
                                       static_cast<int>(encoded.size()));
    if (length < 0)
        return {};
    // "YTo=" decodes to three bytes, the last of them a padding zero; its one '=' takes that byte
    // off and leaves "a:", so user "a" with an empty password.
    decoded.resize(static_cast<size_t>(length));
    // EVP_DecodeBlock counts the padding as zero bytes.
    for (auto it = encoded.rbegin(); it != encoded.rend() && *it == '='; ++it)
        decoded.pop_back();
    // Only the first colon separates, so a password may contain colons: "a:b:c" gives user "a" and
    // password "b:c".
    const size_t colon = decoded.find(':');
    if (colon == std::string::npos)
        return {decoded, {}};
    return {decoded.substr(0, colon), decoded.substr(colon + 1)};
}

StubRequest Record(const httplib::Request& req) {
    // Copies everything out of the httplib request, so the record stays usable after the exchange
    // is over. Repeated headers and query names are all kept.
    StubRequest recorded;
    recorded.method = req.method;
    recorded.path = req.path;
    recorded.target = req.target;
    for (const auto& [name, value] : req.params)
        recorded.query.emplace(name, value);
    for (const auto& [name, value] : req.headers)
        recorded.headers.emplace_back(name, value);
    recorded.body = req.body;
    for (const auto& [name, part] : req.files)
        recorded.form.push_back({part.name, part.content, part.filename, part.content_type});
    std::tie(recorded.basicAuthUser, recorded.basicAuthPassword) =
        DecodeBasicAuth(req.get_header_value("Authorization"));
    return recorded;
}

} // namespace

std::string StubRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameText(key, name))
            return value;
    return {};
}

std::string StubRequest::Query(const std::string& name) const {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

struct StubHttpServer::Impl {
    Scheme scheme = Scheme::Http;
    std::unique_ptr<SelfSignedCertificate> certificate;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    // Guards stopped, handlers and requests. The scheme, certificate and port are set before the
    // server thread starts and are read without it.
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::pair<std::string, std::string>, StubHandler> handlers;
    std::vector<StubRequest> requests;

    void Answer(const httplib::Request& req, httplib::Response& res) {
        // The request is recorded before its handler runs, so even one that gets a 404 or whose
        // handler throws is counted.
        StubRequest recorded = Record(req);
        StubHandler handler;
        {
            // The handler is copied out and called after the lock is released. It may therefore
            // call On or Requests on this same server, which would deadlock on the mutex
            // otherwise.
            std::lock_guard lock(mutex);
            requests.push_back(recorded);
            if (const auto found = handlers.find({req.method, req.path}); found != handlers.end())
                handler = found->second;
        }
        // Stays the answer when the lookup found nothing. The lookup uses the path without its
        // query, so a handler for "/a" also answers "/a?x=1".
        StubResponse answer{.status = 404, .body = "No stub handler for " + req.method + " " + req.path};
        if (handler) {
            try {
                answer = handler(recorded);
            } catch (const std::exception& error) {
                answer = StubResponse{.status = 500, .body = std::string("Stub handler failed: ") + error.what()};
            }
        }
        if (answer.delay.count() > 0) {
            // The wait gives up the mutex, so other requests are served meanwhile. The predicate
            // ends it at once if the server is already stopping.
            std::unique_lock lock(mutex);
            stopping.wait_for(lock, answer.delay, [this] { return stopped; });
        }
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            res.set_header(name, value);
        res.set_content(answer.body, answer.contentType);
    }
};

StubHttpServer::StubHttpServer(Scheme scheme) : impl_(std::make_unique<Impl>()) {
    impl_->scheme = scheme;
    if (scheme == Scheme::Https) {
        impl_->certificate = std::make_unique<SelfSignedCertificate>();
        impl_->server = std::make_unique<httplib::SSLServer>(impl_->certificate->cert.get(),
                                                              impl_->certificate->key.get());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *impl_->server;
    if (!server.is_valid())
        throw std::runtime_error("the stub HTTP server cannot be set up");
    // Limits to a second how long an idle kept-open connection can occupy a worker thread.
    server.set_keep_alive_timeout(1);
    // The raw pointer stays valid because the destructor joins the server thread before impl_ is
    // released.
    const auto answer = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Answer(req, res);
    };
    // The patterns match every path and leave the choice to Answer, so handlers can be added or
    // replaced while the server is running.
    server.Get(".*", answer);
    server.Post(".*", answer);
    server.Put(".*", answer);
    server.Patch(".*", answer);
    server.Delete(".*", answer);
    server.Options(".*", answer);

    // Binding happens here rather than on the thread, so the port is known, and a failure can be
    // thrown, before the thread exists.
    impl_->port = server.bind_to_any_port(kHost);
    if (impl_->port <= 0)
        throw std::runtime_error("the stub HTTP server cannot bind to 127.0.0.1");
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StubHttpServer::~StubHttpServer() {
    {
        // The flag is set under the mutex so that a delayed answer cannot miss the notification
        // between testing its predicate and going to sleep, which would hold up the join for the
        // whole delay.
        std::lock_guard lock(impl_->mutex);
        impl_->stopped = true;
    }
    impl_->stopping.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
}

int StubHttpServer::Port() const { return impl_->port; }

std::string StubHttpServer::BaseUrl() const {
    return std::string(impl_->scheme == Scheme::Https ? "https" : "http") + "://" + kHost + ":" +
           std::to_string(impl_->port);
}

std::string StubHttpServer::Url(const std::string& path) const { return BaseUrl() + path; }

const std::string& StubHttpServer::CertificatePem() const {
    // A static empty string gives plain HTTP servers something that outlives the call to refer to.
    static const std::string none;
    return impl_->certificate ? impl_->certificate->pem : none;
}

void StubHttpServer::On(const std::string& method, const std::string& path, StubResponse response) {
    // A fixed response becomes a handler that returns a copy each time, so Answer has only one
    // kind of entry to deal with.
    On(method, path, [response](const StubRequest&) { return response; });
}

void StubHttpServer::On(const std::string& method, const std::string& path, StubHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[{method, path}] = std::move(handler);
}

std::vector<StubRequest> StubHttpServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

size_t StubHttpServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

StubRequest StubHttpServer::LastRequest() const {
    std::lock_guard lock(impl_->mutex);
    if (impl_->requests.empty()) {
        // The failure is non-fatal: the test goes on with an empty request instead of reading the
        // back of an empty vector.
        ADD_FAILURE() << "the stub server has received no request";
        return {};
    }
    return impl_->requests.back();
}

void StubHttpServer::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

int StubHttpServer::UnusedPort() {
    // A socket bound to the port but never listening holds the port for the
    // whole test run, so nobody else can take it, and connections to it are refused.
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose; getsockname then reads the chosen number back into the
        // address.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot reserve a port on 127.0.0.1");
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

std::string StubHttpServer::RefusingUrl(const std::string& path) {
    return std::string("http://") + kHost + ":" + std::to_string(UnusedPort()) + path;
}

} // namespace testsupport

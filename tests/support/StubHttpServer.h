#pragma once
// A stand-in HTTP(S) server for tests: it listens on 127.0.0.1 on a port the
// system picks, answers from its own thread with the responses a test
// registers per method and path, and records every request it receives.
// Started by the constructor, stopped by the destructor.
//
//   testsupport::StubHttpServer server;
//   server.On("POST", "/api/orders", {.status = 201, .body = R"({"status":"OK"})"});
//   ... send to server.Url("/api/orders") ...
//   EXPECT_EQ(server.LastRequest().basicAuthUser, "erp");
//
// A path without a handler answers 404 (and is still recorded).

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct StubFormPart {
    std::string name;
    std::string value;    // the part's content
    std::string fileName; // set for a file part
    std::string contentType;
};

struct StubRequest {
    std::string method;
    std::string path;   // decoded, without the query
    std::string target; // as sent on the request line: path and raw query
    std::multimap<std::string, std::string> query; // decoded names and values
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<StubFormPart> form; // the parts of a multipart/form-data body
    // From an "Authorization: Basic" header; both empty when there is none.
    std::string basicAuthUser;
    std::string basicAuthPassword;

    // The first header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
    // The first value of a query parameter; empty when absent.
    std::string Query(const std::string& name) const;
};

struct StubResponse {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers{};
    // Waits this long before answering (a stopping server cuts the wait short).
    std::chrono::milliseconds delay{0};
};

using StubHandler = std::function<StubResponse(const StubRequest&)>;

class StubHttpServer {
public:
    enum class Scheme { Http, Https };

    // Https serves a self-signed certificate for 127.0.0.1, made for this
    // server; clients that do not trust CertificatePem() must reject it.
    explicit StubHttpServer(Scheme scheme = Scheme::Http);
    ~StubHttpServer();
    StubHttpServer(const StubHttpServer&) = delete;
    StubHttpServer& operator=(const StubHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:PORT" (or https).
    std::string BaseUrl() const;
    // BaseUrl() followed by the path.
    std::string Url(const std::string& path) const;
    // The PEM of the HTTPS server's certificate; empty for plain HTTP.
    const std::string& CertificatePem() const;

    // Registers (or replaces) the answer to a method ("GET", "POST", ...) and an exact path.
    void On(const std::string& method, const std::string& path, StubResponse response);
    void On(const std::string& method, const std::string& path, StubHandler handler);

    // Every request received so far, in order of arrival.
    std::vector<StubRequest> Requests() const;
    size_t RequestCount() const;
    // The newest request; fails the test (and returns an empty one) when there is none.
    StubRequest LastRequest() const;
    void ClearRequests();

    // A port on 127.0.0.1 on which nobody listens, so a connection is refused.
    static int UnusedPort();
    // "http://127.0.0.1:PORT" with such a port, followed by the path.
    static std::string RefusingUrl(const std::string& path = "/");

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testsupport

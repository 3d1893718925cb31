#pragma once
// A stand-in SMTP server for tests: it listens on 127.0.0.1 on a port the
// system picks, speaks enough SMTP for one client at a time (EHLO, AUTH PLAIN
// and LOGIN, STARTTLS with a self-signed certificate, MAIL, RCPT, DATA, RSET,
// QUIT) and records every message it accepts, decoded for the tests.
// Started by the constructor, stopped by the destructor.
//
//   testsupport::StubSmtpServer server({.user = "compras@x.com.br", .password = "s"});
//   ... send to 127.0.0.1:server.Port() ...
//   EXPECT_EQ(server.Messages().at(0).Subject(), "Referente à Ordem de Compra 7");

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct StubMailPart {
    std::string contentType; // without parameters, e.g. "application/pdf"
    std::string fileName;    // decoded; empty for the text part
    std::string content;     // decoded bytes
};

struct StubMail {
    std::string authUser; // empty when the client did not log in
    std::string authPassword;
    bool encrypted = false; // the message came over TLS
    std::string from;       // the envelope's sender, without "<" ">"
    std::vector<std::string> recipients;
    std::string data;       // the message as received, dot-unstuffed

    // A header's value, unfolded, with RFC 2047 words decoded; empty when absent.
    std::string Header(const std::string& name) const;
    std::string Subject() const { return Header("Subject"); }
    // The decoded text part (the whole body of a single-part message).
    std::string Body() const;
    // The decoded attachments, in order.
    std::vector<StubMailPart> Attachments() const;
};

class StubSmtpServer {
public:
    struct Options {
        // The login the server accepts; empty user: any login is accepted.
        std::string user{};
        std::string password{};
        std::vector<std::string> authMechanisms{"PLAIN", "LOGIN"};
        bool offerStartTls = false; // announce STARTTLS and switch to TLS when asked
        bool refuseData = false;    // answer 554 to the message's end
        bool silent = false;        // accept connections but never greet
        int port = 0;               // 0: a port the system picks
        // Runs for each message accepted, before the client hears it was
        // (on the server's thread): what it prints comes before what the
        // client does next.
        std::function<void(const StubMail&)> onMessage{};
    };

    StubSmtpServer();
    explicit StubSmtpServer(Options options);
    ~StubSmtpServer();
    StubSmtpServer(const StubSmtpServer&) = delete;
    StubSmtpServer& operator=(const StubSmtpServer&) = delete;

    int Port() const;
    // The PEM of the certificate served after STARTTLS.
    const std::string& CertificatePem() const;
    // Every accepted message so far, in order.
    std::vector<StubMail> Messages() const;
    // Login attempts so far, accepted or not.
    int LoginAttempts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testsupport

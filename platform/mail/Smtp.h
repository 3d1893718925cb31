#pragma once
// Sending one e-mail through an SMTP server (libcurl behind it).
//
// The message is composed here in full (headers, a UTF-8 text part and the
// attached files, each Base64-encoded), so what leaves the machine does not
// depend on the client library's defaults. Every exchange is bounded by a
// connect time-out and a total time-out. With `ssl` set the connection must be
// encrypted and the server's certificate verified: implicit TLS on port 465,
// STARTTLS on any other port; a server that offers neither is refused before
// anything is sent. Addresses are checked before connecting: an address that
// could add a header or a command (a line break, "<", ">", a space) is refused.
// The password never appears in an error message.

#include "platform/core/Exceptions.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform::mail {

struct SmtpServer {
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};

    std::string host{};
    int port = 25;
    // Log in before sending (the mechanism is the strongest both sides know).
    bool authenticate = false;
    std::string user{};
    std::string password{};
    // Encryption required and the certificate verified.
    bool ssl = false;
    // A PEM file of extra trusted certificate authorities. Verification itself stays on.
    std::string caBundleFile{};
    // Longest wait for the connection; zero or less: the default.
    std::chrono::milliseconds connectTimeout{0};
    // Longest time the whole exchange may take; zero or less: the default.
    std::chrono::milliseconds timeout{0};

    std::chrono::milliseconds EffectiveConnectTimeout() const;
    std::chrono::milliseconds EffectiveTimeout() const;
};

struct Attachment {
    std::string filePath{};  // read when the message is composed
    std::string name{};      // the name the recipient sees; empty: the file's own name
    std::string contentType = "application/octet-stream";
};

struct Message {
    std::string from{};
    std::vector<std::string> to{};
    std::string subject{};     // UTF-8
    std::string body{};        // UTF-8; line breaks are sent as CR LF
    std::string contentType = "text/plain";
    std::vector<Attachment> attachments{};
};

enum class MailErrorKind {
    InvalidMessage,    // an address, a name or an attachment that cannot be sent
    ConnectionRefused,
    HostNotFound,
    Timeout,
    Tls,               // no encryption offered, handshake failure or certificate not trusted
    LoginRefused,
    Refused,           // the server refused the sender, a recipient or the message
    Other,
};

class EMailError : public Exception {
public:
    EMailError(MailErrorKind kind, const std::string& message) : Exception(message), kind_(kind) {}
    const char* ClassName() const override { return "EMailError"; }
    MailErrorKind Kind() const { return kind_; }

private:
    MailErrorKind kind_;
};

// True when the address can stand in an envelope and a header as it is: not
// empty, one "@", no line break, space, control character, "<", ">", "," or ";".
// Whether it is a well-formed address is the caller's check.
bool AddressUsable(std::string_view address);

// A header value as sent: unchanged when it is printable ASCII, else as
// RFC 2047 encoded words ("=?UTF-8?B?...?="), folded to short lines.
std::string EncodeHeaderText(std::string_view utf8);

// The whole message (headers and body, CR LF line ends) as it is sent.
// Throws EMailError(InvalidMessage) for an unusable address or name, or an
// attachment that cannot be read.
std::string ComposeMessage(const Message& message);

// Sends the message and waits for the server to accept it.
// Throws EMailError when it was not accepted.
void Send(const SmtpServer& server, const Message& message);

} // namespace platform::mail

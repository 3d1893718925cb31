/*
 * Plays an SMTP server for tests on the loopback address, with optional STARTTLS and login. One
 * thread accepts clients and serves them one after another; each session reads commands line by
 * line, gathers sender, recipients, login and data in a StubMail, and stores it when the data
 * ends. Mail is kept as raw text and taken apart into headers, parts and decoded bodies only when
 * a test asks for them. A mutex guards the stored mails and the login count, while two atomics let
 * the destructor interrupt a blocked accept or read.
 */
#include "tests/support/StubSmtpServer.h"
#include "tests/support/TestCertificate.h"

#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

std::string Upper(std::string text) {
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values.
    // The length never changes, so offsets found in the result also hold in the original.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

bool SameText(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string DecodeBase64(std::string text) {
    // Encoded bodies are broken into lines, and the line ends have to go before decoding:
    // "Zm9v\r\nYg==" becomes "Zm9vYg==", which decodes to six bytes, and its two '=' take off two,
    // leaving "foob".
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    if (text.empty())
        return {};
    std::string decoded(text.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    // Input that is not valid base64 gives an empty string.
    if (length < 0)
        return {};
    decoded.resize(static_cast<size_t>(length));
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        decoded.pop_back();
    return decoded;
}

std::string EncodeBase64(const std::string& bytes) {
    // Each group of three bytes, the last one possibly incomplete, takes four characters: the nine
    // bytes of "Username:" need 4 * 3 = 12. The zero that EVP_EncodeBlock adds falls on the
    // string's own terminator.
    std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return encoded;
}

// Decodes the "=?UTF-8?B?...?=" words of a header value; the folding space
// between two encoded words goes, as RFC 2047 says.
std::string DecodeWords(const std::string& value) {
    std::string result;
    size_t at = 0;
    // Needs no reset to false: after the first word, the text before the next one always follows a
    // word directly.
    bool lastWasWord = false;
    while (at < value.size()) {
        const size_t start = value.find("=?", at);
        if (start == std::string::npos) {
            result += value.substr(at);
            break;
        }
        const std::string between = value.substr(at, start - at);
        // Blanks between two encoded words are dropped, so "=?UTF-8?B?QQ==?= =?UTF-8?B?Qg==?="
        // gives "AB". Any other text between words is kept, blanks included.
        if (!(lastWasWord && Trimmed(between).empty()))
            result += between;
        const size_t charsetEnd = value.find('?', start + 2);
        // A missing delimiter is passed on as npos, so the single test of `end` catches an
        // incomplete word, which is then copied as it stands.
        const size_t encodingEnd = charsetEnd == std::string::npos ? charsetEnd : value.find('?', charsetEnd + 1);
        const size_t end = encodingEnd == std::string::npos ? encodingEnd : value.find("?=", encodingEnd + 1);
        if (end == std::string::npos) {
            result += value.substr(start);
            break;
        }
        result += DecodeBase64(value.substr(encodingEnd + 1, end - encodingEnd - 1));
        at = end + 2;
        lastWasWord = true;
    }
    return result;
}

// Headers and body of either a whole mail or one part of it, since both have the same layout.
struct Section {
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Returns the first header of that name, ignoring case, with its encoded words decoded; empty
    // when absent.
    std::string Header(const std::string& name) const {
        for (const auto& [key, value] : headers)
            if (SameText(key, name))
                return DecodeWords(value);
        return {};
    }
    // A parameter of a header, e.g. boundary of Content-Type.
    std::string Parameter(const std::string& header, const std::string& name) const {
        const std::string value = Header(header);
        const std::string key = Upper(name) + "=";
        // The search runs on an upper-case copy, but the value is cut from the original, so a
        // boundary or file name keeps its case.
        const size_t at = Upper(value).find(key);
        if (at == std::string::npos)
            return {};
        std::string rest = value.substr(at + key.size());
        // A quoted value runs to its closing quote and may hold a ';', while an unquoted one ends
        // at the first ';' or at the end of the header.
        if (!rest.empty() && rest.front() == '"')
            return rest.substr(1, rest.find('"', 1) - 1);
        return Trimmed(rest.substr(0, rest.find(';')));
    }
    std::string MediaType() const {
        const std::string value = Header("Content-Type");
        return Trimmed(value.substr(0, value.find(';')));
    }
    // Only base64 is decoded; a body with another transfer encoding, or none, comes back
    // unchanged.
    std::string DecodedBody() const {
        return SameText(Trimmed(Header("Content-Transfer-Encoding")), "base64") ? DecodeBase64(body) : body;
    }
};

Section Split(const std::string& text) {
    // Headers run up to the first empty line and the rest is the body. A line that starts with a
    // space or tab belongs to the header before it, and a line without a colon is passed over.
    Section section;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty())
            break;
        if ((line[0] == ' ' || line[0] == '\t') && !section.headers.empty()) {
            section.headers.back().second += line.substr(1);
        } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
            section.headers.emplace_back(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
        }
    }
    // `at` can lie past the end when the last line has no line break, and substr would throw
    // there.
    section.body = at < text.size() ? text.substr(at) : std::string();
    return section;
}

std::vector<Section> Parts(const Section& message) {
    const std::string boundary = message.Parameter("Content-Type", "boundary");
    // Without a boundary the message itself is its only part, so callers treat plain and multipart
    // mails alike.
    if (boundary.empty())
        return {message};
    std::vector<Section> parts;
    const std::string marker = "--" + boundary;
    size_t at = message.body.find(marker);
    while (at != std::string::npos) {
        at += marker.size();
        // The marker followed by "--" closes the list, and what comes after it is ignored.
        if (message.body.compare(at, 2, "--") == 0)
            break;
        at = message.body.find("\r\n", at) + 2;
        // The line break before a marker belongs to the marker, so it is searched for along with
        // it and does not end up in the part.
        const size_t next = message.body.find("\r\n" + marker, at);
        const size_t end = next == std::string::npos ? message.body.size() : next;
        parts.push_back(Split(message.body.substr(at, end - at)));
        // Steps over that line break so that `at` points to the marker itself, as the top of the
        // loop expects.
        at = next == std::string::npos ? next : next + 2;
    }
    return parts;
}

bool IsAttachment(const Section& part) {
    // Tests only the beginning, because parameters such as the file name follow. A part without
    // the header is not an attachment.
    return Upper(part.Header("Content-Disposition")).starts_with("ATTACHMENT");
}

struct SslDeleter {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
struct SslContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

// One client connection: lines in, replies out, plain or over TLS.
class Connection {
public:
    // The descriptor is only borrowed: Serve closes it after the session, and SSL_set_fd leaves it
    // open when the SSL object is freed.
    explicit Connection(int fd) : fd_(fd) {}

    // Takes one line without its line break. Bytes received beyond it stay in buffer_ for the next
    // call, so a client may send several commands at once. Returns false when the connection ends
    // or fails, and an unfinished last line is then dropped.
    bool ReadLine(std::string& line) {
        for (;;) {
            if (const size_t end = buffer_.find("\r\n"); end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return true;
            }
            char chunk[4096];
            const int got = ssl_ ? SSL_read(ssl_.get(), chunk, sizeof chunk)
                                 : static_cast<int>(::recv(fd_, chunk, sizeof chunk, 0));
            if (got <= 0)
                return false;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

    void Write(const std::string& text) {
        if (ssl_)
            SSL_write(ssl_.get(), text.data(), static_cast<int>(text.size()));
        else
            ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
    }

    bool StartTls(SSL_CTX* context) {
        ssl_.reset(SSL_new(context));
        SSL_set_fd(ssl_.get(), fd_);
        // Bytes sent in plain text ahead of the handshake must not be read later as commands that
        // came over TLS.
        buffer_.clear();
        if (SSL_accept(ssl_.get()) <= 0) {
            // OpenSSL keeps errors in a queue per thread, and this thread goes on to serve other
            // clients, so a failed handshake must leave nothing behind.
            ERR_clear_error();
            ssl_.reset();
            return false;
        }
        return true;
    }

    bool Encrypted() const { return ssl_ != nullptr; }

private:
    int fd_;
    std::unique_ptr<SSL, SslDeleter> ssl_;
    std::string buffer_;
};

} // namespace

std::string StubMail::Header(const std::string& name) const { return Split(data).Header(name); }

std::string StubMail::Body() const {
    // The first part that is not an attachment counts as the body, so of a text and an HTML
    // version the one sent first is returned.
    for (const Section& part : Parts(Split(data)))
        if (!IsAttachment(part))
            return part.DecodedBody();
    return {};
}

std::vector<StubMailPart> StubMail::Attachments() const {
    std::vector<StubMailPart> attachments;
    for (const Section& part : Parts(Split(data)))
        if (IsAttachment(part))
            attachments.push_back({part.MediaType(), part.Parameter("Content-Disposition", "filename"),
                                   part.DecodedBody()});
    return attachments;
}

// The options, certificate, TLS context and listener are set up before the thread starts and only
// read by it.
struct StubSmtpServer::Impl {
    Options options;
    SelfSignedCertificate certificate;
    std::unique_ptr<SSL_CTX, SslContextDeleter> tls;
    int listener = -1;
    int port = 0;
    // The descriptor of the session in progress, or -1 between sessions; the destructor shuts it
    // down to end a blocked read.
    std::atomic<int> client{-1};
    std::atomic<bool> stopped{false};
    std::thread thread;

    // Guards messages and loginAttempts, which the server thread writes and the test reads.
    mutable std::mutex mutex;
    std::vector<StubMail> messages;
    int loginAttempts = 0;

    void Serve() {
        while (!stopped) {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                break;
            // Published before `stopped` is tested, while the destructor sets `stopped` before
            // reading `client`. Whichever comes first, either this thread skips the session or the
            // destructor sees the descriptor and shuts it down.
            client = fd;
            if (!stopped)
                Session(fd);
            // Cleared before the close, so that the destructor does not pick up a number that is
            // already closed.
            client = -1;
            ::close(fd);
        }
    }

    bool CheckLogin(const std::string& user, const std::string& password) {
        std::lock_guard lock(mutex);
        // Counts refused logins as well as accepted ones. With no user in the options, any login
        // is accepted.
        ++loginAttempts;
        return options.user.empty() || (user == options.user && password == options.password);
    }

    std::string Greeting(const Connection& connection) const {
        // In a reply of several lines "250-" announces another line and "250 " marks the last, so
        // the 8BITMIME line has to stay at the end.
        std::string reply = "250-127.0.0.1\r\n";
        if (options.offerStartTls && !connection.Encrypted())
            reply += "250-STARTTLS\r\n";
        if (!options.authMechanisms.empty()) {
            reply += "250-AUTH";
            for (const std::string& mechanism : options.authMechanisms)
                reply += " " + mechanism;
            reply += "\r\n";
        }
        return reply + "250 8BITMIME\r\n";
    }

    bool Offers(const std::string& mechanism) const {
        // The comparison is exact and Session passes the name in upper case, so the options must
        // list mechanisms in upper case.
        return std::find(options.authMechanisms.begin(), options.authMechanisms.end(), mechanism) !=
               options.authMechanisms.end();
    }

    // AUTH PLAIN or LOGIN; the login is kept on `mail` when accepted.
    bool Authenticate(Connection& connection, const std::string& mechanism, std::string argument, StubMail& mail) {
        // The result says whether the connection is still usable, not whether the login was
        // accepted: a refused login also returns true, and the client may try again.
        std::string user;
        std::string password;
        if (mechanism == "PLAIN") {
            // The client may send its credentials on the AUTH line itself; otherwise an empty
            // challenge asks for them.
            if (argument.empty()) {
                connection.Write("334 \r\n");
                if (!connection.ReadLine(argument))
                    return false;
            }
            const std::string decoded = DecodeBase64(argument);
            // PLAIN carries three fields separated by zero bytes, and the first is ignored. In
            // "\0erp\0pw" the zeros are at 0 and 4, so the user is the three bytes from 1 and the
            // password is what follows 4. With fewer than two zeros both stay empty.
            const size_t first = decoded.find('\0');
            const size_t second = first == std::string::npos ? first : decoded.find('\0', first + 1);
            if (second != std::string::npos) {
                user = decoded.substr(first + 1, second - first - 1);
                password = decoded.substr(second + 1);
            }
        } else {
            // LOGIN asks for user and password in turn, each prompt and reply in base64; a user
            // name already given on the AUTH line skips the first prompt.
            if (argument.empty()) {
                connection.Write("334 " + EncodeBase64("Username:") + "\r\n");
                if (!connection.ReadLine(argument))
                    return false;
            }
            user = DecodeBase64(argument);
            connection.Write("334 " + EncodeBase64("Password:") + "\r\n");
            if (!connection.ReadLine(argument))
                return false;
            password = DecodeBase64(argument);
        }
        if (!CheckLogin(user, password)) {
            connection.Write("535 5.7.8 Authentication credentials invalid\r\n");
            return true;
        }
        mail.authUser = user;
        mail.authPassword = password;
        connection.Write("235 2.7.0 Authentication successful\r\n");
        return true;
    }

    bool ReceiveData(Connection& connection, StubMail& mail) {
        connection.Write("354 End data with <CR><LF>.<CR><LF>\r\n");
        std::string line;
        // The same StubMail serves the whole session, so the text of an earlier mail has to go
        // first.
        mail.data.clear();
        while (connection.ReadLine(line)) {
            // A lone dot ends the data. Clients double the dot at the start of a line to tell it
            // apart, so "..x" is stored as ".x".
            if (line == ".") {
                if (options.refuseData) {
                    connection.Write("554 5.6.0 Message refused\r\n");
                } else {
                    mail.encrypted = connection.Encrypted();
                    {
                        // The lock covers only the push, so onMessage can call Messages() on this
                        // server without a deadlock.
                        std::lock_guard lock(mutex);
                        messages.push_back(mail);
                    }
                    if (options.onMessage) options.onMessage(mail);
                    // Sent after the mail is stored, so a test whose client has received this
                    // reply finds the mail without waiting.
                    connection.Write("250 2.0.0 OK queued\r\n");
                }
                return true;
            }
            mail.data += (line.starts_with("..") ? line.substr(1) : line) + "\r\n";
        }
        // The connection ended before the closing dot, so nothing is stored.
        return false;
    }

    static std::string Address(const std::string& argument) {
        // Takes what stands between the angle brackets and drops parameters after them:
        // "FROM:<erp> SIZE=10" gives "erp". Without brackets, everything after the colon is used.
        const size_t open = argument.find('<');
        const size_t close = argument.find('>', open);
        return open == std::string::npos || close == std::string::npos ? Trimmed(argument.substr(argument.find(':') + 1))
                                                                       : argument.substr(open + 1, close - open - 1);
    }

    void Session(int fd) {
        Connection connection(fd);
        std::string line;
        // A silent server accepts the connection but never sends even a greeting. It keeps reading
        // so that it notices when the client leaves or the destructor shuts the socket down.
        if (options.silent) {
            while (connection.ReadLine(line)) {
            }
            return;
        }
        connection.Write("220 127.0.0.1 ESMTP stand-in\r\n");
        StubMail mail;
        while (connection.ReadLine(line)) {
            // Commands are recognised in any case; a line without a space is all verb and has an
            // empty argument.
            const std::string verb = Upper(line.substr(0, line.find(' ')));
            const std::string argument = line.find(' ') == std::string::npos ? "" : Trimmed(line.substr(line.find(' ') + 1));
            if (verb == "EHLO") {
                connection.Write(Greeting(connection));
            } else if (verb == "HELO") {
                connection.Write("250 127.0.0.1\r\n");
            } else if (verb == "STARTTLS" && options.offerStartTls && !connection.Encrypted()) {
                // This reply must still go out in plain text, as the client starts its handshake
                // only after reading it.
                connection.Write("220 2.0.0 Ready to start TLS\r\n");
                if (!connection.StartTls(tls.get()))
                    return;
                // What was said before encryption, a login included, does not count afterwards.
                mail = StubMail{};
            } else if (verb == "AUTH") {
                const std::string mechanism = Upper(argument.substr(0, argument.find(' ')));
                const std::string initial =
                    argument.find(' ') == std::string::npos ? "" : Trimmed(argument.substr(argument.find(' ') + 1));
                if (!Offers(mechanism))
                    connection.Write("504 5.5.4 Unrecognized authentication type\r\n");
                else if (!Authenticate(connection, mechanism, initial, mail))
                    return;
            } else if (verb.starts_with("MAIL")) {
                // Starts a new envelope but leaves the login alone, so a second mail on the same
                // connection still carries the user who logged in.
                mail.from = Address(argument);
                mail.recipients.clear();
                connection.Write("250 2.1.0 OK\r\n");
            } else if (verb.starts_with("RCPT")) {
                mail.recipients.push_back(Address(argument));
                connection.Write("250 2.1.5 OK\r\n");
            } else if (verb == "DATA") {
                if (!ReceiveData(connection, mail))
                    return;
            } else if (verb == "RSET") {
                // Forgets sender and recipients, while the login stays in force.
                mail.from.clear();
                mail.recipients.clear();
                connection.Write("250 2.0.0 OK\r\n");
            } else if (verb == "NOOP") {
                connection.Write("250 2.0.0 OK\r\n");
            } else if (verb == "QUIT") {
                connection.Write("221 2.0.0 Bye\r\n");
                return;
            } else {
                connection.Write("502 5.5.2 Command not recognized\r\n");
            }
        }
    }
};

StubSmtpServer::StubSmtpServer() : StubSmtpServer(Options{}) {}

StubSmtpServer::StubSmtpServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->tls.reset(SSL_CTX_new(TLS_server_method()));
    // The certificate goes in before the key, so OpenSSL can check that the two belong together.
    if (!impl_->tls || SSL_CTX_use_certificate(impl_->tls.get(), impl_->certificate.cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(impl_->tls.get(), impl_->certificate.key.get()) != 1)
        throw std::runtime_error("the stub SMTP server cannot set up TLS");
    impl_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    // Lets a fixed port be bound again while connections of an earlier server on it are still
    // winding down.
    if (impl_->listener >= 0) ::setsockopt(impl_->listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With port 0 the system picks a free one, which getsockname reads back below.
    address.sin_port = htons(static_cast<uint16_t>(impl_->options.port));
    socklen_t length = sizeof(address);
    if (impl_->listener < 0 ||
        ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(impl_->listener, 4) != 0 ||
        ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        if (impl_->listener >= 0)
            ::close(impl_->listener);
        throw std::runtime_error("the stub SMTP server cannot listen on 127.0.0.1");
    }
    impl_->port = ntohs(address.sin_port);
    // Started last, when everything Serve uses is in place. A client that connects sooner waits in
    // the listen queue.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Serve(); });
}

StubSmtpServer::~StubSmtpServer() {
    impl_->stopped = true;
    // Shutting the sockets down wakes the blocked accept and read.
    ::shutdown(impl_->listener, SHUT_RDWR);
    if (const int fd = impl_->client; fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
    // The listener is closed only after the join, so its number cannot be reused while the thread
    // may still call accept on it.
    if (impl_->thread.joinable())
        impl_->thread.join();
    ::close(impl_->listener);
}

int StubSmtpServer::Port() const { return impl_->port; }

const std::string& StubSmtpServer::CertificatePem() const { return impl_->certificate.pem; }

std::vector<StubMail> StubSmtpServer::Messages() const {
    // Returns a copy, so the result does not change when further mails arrive.
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

int StubSmtpServer::LoginAttempts() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->loginAttempts;
}

} // namespace testsupport

/*
 * Builds a MIME message in memory and hands it to an SMTP server through libcurl. Send checks the
 * server settings, has ComposeMessage check the message and write it out, and only then sets up
 * the transfer, so bad input raises before any connection is made. Text and attachments travel as
 * Base64, and values placed in headers are checked or encoded first so that they cannot break a
 * header line. Failures surface as EMailError, with libcurl's codes and the server's reply mapped
 * to a MailErrorKind.
 */
#include "platform/mail/Smtp.h"

#include "platform/net/Curl.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace platform::mail {

namespace {

// A multiple of 4, so a line break never splits a Base64 group: 76 characters carry 57 bytes.
constexpr size_t kBase64LineLength = 76;

void EnsureCurlInitialized() {
    if (!net::InitialiseCurl()) throw EMailError(MailErrorKind::Other, "The mail client could not be initialised");
}

std::string Base64(std::string_view bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 8 characters.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    encoded.resize(static_cast<size_t>(length));
    return encoded;
}

// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    std::string lines;
    // Two more characters for each full line and for a last partial one: 100 encoded characters
    // make lines of 76 and 24, 104 in all.
    lines.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
    for (size_t at = 0; at < encoded.size(); at += kBase64LineLength)
        lines.append(encoded, at, kBase64LineLength).append("\r\n");
    return lines;
}

// Returns two digits per byte, high half first (0xa7 gives "a7"). When the generator fails it
// raises, because a predictable or repeated identifier must not go out.
std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw EMailError(MailErrorKind::Other, "No random bytes for the message identifiers");
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : raw) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// CR, LF, tab and bytes from 0x80 up all fail the test, so text that passes stays on its header
// line. Empty text passes.
bool PrintableAscii(std::string_view text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// The date in the form mail headers use, in the machine's local time.
std::string MailDate() {
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Minutes east of UTC. The sign is printed apart from the absolute value: -12600 seconds
    // become -210 minutes and print as -0330.
    const long offset = local.tm_gmtoff / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday],
                  local.tm_mday, months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

// Turns CR LF, a lone CR and a lone LF into one CR LF each. The LF after a CR is skipped, so
// "a\n\r\nb" keeps exactly two line ends.
std::string WithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            result += "\r\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

// Loads the whole file into memory as raw bytes; binary mode and the absence of WithCrLf keep its
// content unchanged.
std::string ReadAttachment(const Attachment& attachment) {
    std::ifstream file(attachment.filePath, std::ios::binary);
    if (!file)
        throw EMailError(MailErrorKind::InvalidMessage, "The attachment " + attachment.filePath + " cannot be read.");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The name ends up inside a quoted header parameter, where a quote, backslash or control character
// would end or distort it, so those raise. Bytes above 0x7f are allowed, since the caller encodes
// them.
std::string AttachmentName(const Attachment& attachment) {
    const std::string name =
        attachment.name.empty() ? std::filesystem::path(attachment.filePath).filename().string() : attachment.name;
    for (const unsigned char c : name)
        if (c < 0x20 || c == '"' || c == '\\' || c == 0x7f)
            throw EMailError(MailErrorKind::InvalidMessage, "The attachment name " + name + " cannot be sent.");
    if (name.empty())
        throw EMailError(MailErrorKind::InvalidMessage, "An attachment has no name.");
    return name;
}

// The type is written into the header as it is. Refusing ";" and quotes means it cannot bring
// parameters of its own: "text/plain; charset=x" raises.
void CheckType(const std::string& type) {
    if (type.empty() || !PrintableAscii(type) || type.find_first_of(";\"") != std::string::npos)
        throw EMailError(MailErrorKind::InvalidMessage, "The content type " + type + " cannot be sent.");
}

void CheckAddresses(const Message& message) {
    if (!AddressUsable(message.from))
        throw EMailError(MailErrorKind::InvalidMessage, "The sender address " + message.from + " cannot be used.");
    if (message.to.empty())
        throw EMailError(MailErrorKind::InvalidMessage, "The message has no recipient.");
    for (const std::string& address : message.to)
        if (!AddressUsable(address))
            throw EMailError(MailErrorKind::InvalidMessage, "The recipient address " + address + " cannot be used.");
}

// Ends without the blank line that closes a header block; the caller adds it. The same lines serve
// as message headers without attachments and as part headers with them.
std::string TextPartHeaders(const Message& message) {
    CheckType(message.contentType);
    return "Content-Type: " + message.contentType + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n";
}

std::string DescribeServer(const SmtpServer& server) { return server.host + ":" + std::to_string(server.port); }

// Must run while the handle is alive, because the server's last reply code is read from it. An
// empty detail falls back to libcurl's general text for the code.
[[noreturn]] void ThrowTransferError(CURL* curl, CURLcode code, const SmtpServer& server, const char* detail) {
    const std::string target = DescribeServer(server);
    const std::string why = detail[0] ? detail : curl_easy_strerror(code);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        throw EMailError(MailErrorKind::ConnectionRefused, "Connection refused by " + target + ".");
    case CURLE_COULDNT_RESOLVE_HOST:
        throw EMailError(MailErrorKind::HostNotFound, "Mail server not found: " + target + ".");
    case CURLE_OPERATION_TIMEDOUT:
        throw EMailError(MailErrorKind::Timeout, "The mail server " + target + " did not answer in time.");
    case CURLE_LOGIN_DENIED:
        throw EMailError(MailErrorKind::LoginRefused, "The mail server " + target + " refused the login.");
    case CURLE_USE_SSL_FAILED:
        throw EMailError(MailErrorKind::Tls, "The mail server " + target + " offers no encrypted connection.");
    case CURLE_PEER_FAILED_VERIFICATION:
        throw EMailError(MailErrorKind::Tls, "The certificate of " + target + " is not trusted: " + why);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        throw EMailError(MailErrorKind::Tls, "Secure connection to " + target + " failed: " + why);
    default:
        // Reached only when libcurl's code named no clearer cause. Replies 530, 534 and 535
        // concern authentication, so they count as a refused login; 550 becomes Refused, while a
        // temporary 451 falls through to Other.
        if (reply >= 500 && reply <= 599) {
            if (reply == 535 || reply == 534 || reply == 530)
                throw EMailError(MailErrorKind::LoginRefused, "The mail server " + target + " refused the login.");
            throw EMailError(MailErrorKind::Refused,
                             "The mail server " + target + " refused the message (" + std::to_string(reply) + ").");
        }
        throw EMailError(MailErrorKind::Other, "Sending mail through " + target + " failed: " + why);
    }
}

// Holds a view, so the composed text must outlive the transfer.
struct Upload {
    std::string_view data;
    size_t sent = 0;
};

// Copies at most what the buffer holds and remembers the position: 40000 bytes through a
// 16384-byte buffer go as 16384, 16384 and 7232. Once all is sent it returns 0, which libcurl
// reads as the end of the data.
size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t length = std::min(size * count, upload->data.size() - upload->sent);
    std::memcpy(buffer, upload->data.data() + upload->sent, length);
    upload->sent += length;
    return length;
}

// The host is pasted into a URL, so characters that would start a path, user part, query or
// fragment are refused.
std::string ServerUrl(const SmtpServer& server) {
    if (server.host.empty() || !PrintableAscii(server.host) ||
        server.host.find_first_of("/@?#[] ") != std::string::npos)
        throw EMailError(MailErrorKind::InvalidMessage, "The mail server name " + server.host + " cannot be used.");
    if (server.port <= 0 || server.port > 65535)
        throw EMailError(MailErrorKind::InvalidMessage, "The mail server port " + std::to_string(server.port) +
                                                             " cannot be used.");
    const bool implicitTls = server.ssl && server.port == 465;
    return std::string(implicitTls ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
}

} // namespace

std::chrono::milliseconds SmtpServer::EffectiveConnectTimeout() const {
    return connectTimeout.count() > 0 ? connectTimeout : kDefaultConnectTimeout;
}

// Zero or less selects the default; passed on to libcurl, a zero would mean no time limit at all.
std::chrono::milliseconds SmtpServer::EffectiveTimeout() const {
    return timeout.count() > 0 ? timeout : kDefaultTimeout;
}

// Takes a bare address only, since it is written into headers, joined by commas and wrapped in
// angle brackets. "a@b" passes; "a@b@c", "@b" and a form with a display name do not.
bool AddressUsable(std::string_view address) {
    if (address.empty())
        return false;
    size_t ats = 0;
    for (const unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '\\')
            return false;
        if (c == '@')
            ++ats;
    }
    return ats == 1 && address.front() != '@' && address.back() != '@';
}

std::string EncodeHeaderText(std::string_view utf8) {
    if (PrintableAscii(utf8))
        return std::string(utf8);
    // Encoded words of at most 45 bytes each (60 Base64 characters), cut
    // between characters, so no line of the header passes 78 characters.
    constexpr size_t kWordBytes = 45;
    std::string result;
    size_t at = 0;
    while (at < utf8.size()) {
        size_t end = at;
        // Adds whole characters while they fit: of 30 two-byte letters, 22 (44 bytes) go in the
        // first word, as one more would make 46, and 8 in the second.
        while (end < utf8.size()) {
            const size_t next = end + SequenceLength(static_cast<unsigned char>(utf8[end]));
            if (next - at > kWordBytes)
                break;
            // A sequence cut off at the end of the text claims more bytes than remain.
            end = std::min(next, utf8.size());
        }
        if (end == at)
            end = std::min(at + SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size());
        // A line break plus a space continues the header. Readers drop the white space between
        // adjacent encoded words, so the text joins up again.
        if (!result.empty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + Base64(utf8.substr(at, end - at)) + "?=";
        at = end;
    }
    return result;
}

std::string ComposeMessage(const Message& message) {
    CheckAddresses(message);
    std::string to;
    for (const std::string& address : message.to)
        to += (to.empty() ? "" : ", ") + address;
    // The check above guarantees exactly one "@", so find succeeds and a non-empty domain follows.
    const std::string domain = message.from.substr(message.from.find('@') + 1);

    std::string text = "Date: " + MailDate() + "\r\n";
    text += "From: " + message.from + "\r\n";
    text += "To: " + to + "\r\n";
    text += "Subject: " + EncodeHeaderText(message.subject) + "\r\n";
    text += "Message-ID: <" + RandomHex(16) + "@" + domain + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    // Line ends are made CR LF before encoding, because once in Base64 no mail server can adjust
    // them.
    const std::string body = Base64Lines(WithCrLf(message.body));
    if (message.attachments.empty())
        return text + TextPartHeaders(message) + "\r\n" + body;

    // "_" is not in the Base64 alphabet, so no line of an encoded part can be mistaken for the
    // boundary.
    const std::string boundary = "=_" + RandomHex(12);
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    text += "--" + boundary + "\r\n" + TextPartHeaders(message) + "\r\n" + body;
    for (const Attachment& attachment : message.attachments) {
        // The name is checked before it is encoded; afterwards a forbidden character could be
        // hidden inside the Base64.
        const std::string name = EncodeHeaderText(AttachmentName(attachment));
        CheckType(attachment.contentType);
        text += "--" + boundary + "\r\n";
        text += "Content-Type: " + attachment.contentType + "; name=\"" + name + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n";
        text += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        text += Base64Lines(ReadAttachment(attachment));
    }
    // The trailing "--" marks the last boundary. Base64Lines ends its output with CR LF, so each
    // boundary starts on a line of its own.
    return text + "--" + boundary + "--\r\n";
}

// Blocks until the server has taken the message or the transfer fails, and returns normally only
// on success.
void Send(const SmtpServer& server, const Message& message) {
    const std::string url = ServerUrl(server);
    const std::string composed = ComposeMessage(message);
    EnsureCurlInitialized();
    // The owner frees the handle on each way out, exceptions included.
    net::CurlEasy owner(curl_easy_init());
    if (!owner)
        throw EMailError(MailErrorKind::Other, "The mail client could not be created");
    CURL* curl = owner.get();
    // Starts empty so that ThrowTransferError can tell whether libcurl wrote a message.
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.EffectiveConnectTimeout().count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(server.EffectiveTimeout().count()));
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, rather than continue
    // in plain text and send the login unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(server.ssl ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, besides being signed by a known
    // authority.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file, libcurl keeps its default set of authorities.
    if (!server.caBundleFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, server.caBundleFile.c_str());
    if (server.authenticate) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
    }

    // The envelope sender, which the server uses for delivery; the From header in the composed
    // text is separate and takes the same address.
    const std::string from = "<" + message.from + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    net::CurlSlist recipients;
    for (const std::string& address : message.to) {
        // Append returns the head of the list, or null with the old list intact. The owner must
        // release the old head before taking the new one: it is the same list, and reset would
        // free it.
        curl_slist* grown = curl_slist_append(recipients.get(), ("<" + address + ">").c_str());
        if (!grown)
            throw EMailError(MailErrorKind::Other, "Out of memory building the recipient list");
        recipients.release();
        recipients.reset(grown);
    }
    // libcurl keeps the pointer without copying the list, so recipients must live until the
    // transfer is over.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());

    Upload upload{composed};
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // The size in bytes of the whole composed text, the same length OnRead hands out.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(composed.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK)
        ThrowTransferError(curl, code, server, errorText);
}

} // namespace platform::mail

#pragma once
// A small blocking HTTP client (libcurl behind it) and the text helpers that
// go with it: URL encoding, Base64 and MD5.
//
// Every exchange is bounded: a connect time-out and a read time-out are always
// set, with defaults when the caller gives none. Certificates are always
// verified; a caller that must trust a private authority names its file in
// `caBundleFile`. Redirects are followed only when asked.
//
// A transfer that fails (refused connection, time-out, unknown host, TLS) is
// thrown as ENetError. A server that answers with any status, 4xx and 5xx
// included, gives an HttpResponse: that is a valid exchange, not a failure.

#include "platform/core/Exceptions.h"

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

enum class HttpMethod { Get, Post, Put, Delete };

const char* MethodName(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart/form-data body: a plain field, or a file read from
// disk when `filePath` is set (sent with `value` ignored).
struct FormPart {
    std::string name{};
    std::string value{};
    std::string filePath{};
    std::string mimeType{}; // empty: let the client choose
};

struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{30000};

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;        // sent for POST, PUT and DELETE; ignored for GET
    std::string contentType; // the Content-Type header when not empty
    // Multipart form; when not empty it replaces `body` and `contentType`.
    std::vector<FormPart> form;

    // Basic authentication, sent with the first request, when `user` is not empty.
    std::string user;
    std::string password;

    // Longest wait for the connection (TCP and TLS handshake). Zero or less: the default.
    std::chrono::milliseconds connectTimeout{0};
    // Longest time the whole exchange may take, from the start of the request to
    // the last byte of the answer. Zero or less: the default.
    std::chrono::milliseconds readTimeout{0};

    // Largest answer body accepted, counted after decompression; a longer one
    // fails (NetErrorKind::ResponseTooLarge). Zero: the default.
    static constexpr size_t kDefaultMaxResponseBytes = 16 * 1024 * 1024;
    size_t maxResponseBytes = 0;

    bool followRedirects = false;
    // A PEM file of extra trusted certificate authorities. Verification itself stays on.
    std::string caBundleFile;

    std::chrono::milliseconds EffectiveConnectTimeout() const;
    std::chrono::milliseconds EffectiveReadTimeout() const;
    size_t EffectiveMaxResponseBytes() const;

    // The request as it may be written to a log: method, URL and headers, with
    // the password of the URL, the Authorization header, token-like headers and
    // password-like query values masked; the body only by its size.
    std::string RedactedForLog() const;
};

struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers; // of the final answer, in the order received
    std::string body;    // the answer's bytes, decompressed

    bool IsSuccess() const { return statusCode >= 200 && statusCode <= 299; }
    // The first header of that name (case-insensitive); empty when absent.
    std::string Header(std::string_view name) const;
};

enum class NetErrorKind {
    ConnectionRefused,
    ConnectTimeout,
    ReadTimeout,
    HostNotFound,
    Tls,          // handshake failure or certificate not trusted
    InvalidRequest, // a URL or option the client cannot use
    ResponseTooLarge, // the answer's body passed the request's bound
    Other,
};

class ENetError : public Exception {
public:
    ENetError(NetErrorKind kind, const std::string& message) : Exception(message), kind_(kind) {}
    const char* ClassName() const override { return "ENetError"; }
    NetErrorKind Kind() const { return kind_; }
    // The socket error number the windows know for this failure: 10061 refused,
    // 10060 connect time-out, 11001 host not found; 0 for the others.
    int SocketErrorCode() const;

private:
    NetErrorKind kind_;
};

// Sends the request and waits for the whole answer (within its time-outs).
// Throws ENetError when no answer arrives.
HttpResponse Send(const HttpRequest& request);

// Percent-encodes everything but the unreserved characters (letters, digits,
// "-", ".", "_", "~"), so a value can never add a parameter, a fragment or a
// line to the request. A space becomes "%20".
std::string UrlEncode(std::string_view text);
// Decodes "%XX" escapes; with `plusIsSpace`, "+" becomes a space (form encoding).
std::string UrlDecode(std::string_view text, bool plusIsSpace = false);
// "name=value&name=value" with names and values encoded.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters);
// The URL with the query appended after "?" (or "&" when it already has one).
std::string WithQuery(const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& parameters);

std::string Base64Encode(std::string_view bytes);
// Throws EConvertError when the text is not valid Base64.
std::string Base64Decode(std::string_view text);
// The MD5 digest of the bytes as 32 lower-case hexadecimal characters.
std::string Md5Hex(std::string_view bytes);

} // namespace platform::net

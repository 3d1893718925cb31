/*
 * Runs one blocking HTTP or HTTPS exchange through libcurl and turns its outcome into a response
 * or a typed exception. Send sets up a fresh handle from the request, and while the transfer runs
 * libcurl hands the answer to OnHeader and OnBody, which fill one shared Transfer. A failed
 * transfer goes to ThrowTransferError, which picks the error kind; an HTTP status such as 404 is
 * no failure and is returned like 200. A request can also be described for a log, with passwords
 * and secret-looking values masked.
 */
#include "platform/net/Http.h"

#include "platform/net/Curl.h"

#include "platform/core/Text.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::net {

namespace {

// InitialiseCurl keeps its first answer, so after one failed initialisation each later Send in the
// process fails here too.
void EnsureCurlInitialized() {
    if (!InitialiseCurl()) throw ENetError(NetErrorKind::Other, "The HTTP client could not be initialised");
}
struct CurlMimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// One URL parsed by libcurl; parts come back empty when absent.
class ParsedUrl {
public:
    explicit ParsedUrl(const std::string& url) : handle_(curl_url()) {
        // With flags 0 libcurl demands a scheme, so "example.org/x" is not valid here. The handle
        // may be null when memory runs out, hence the first test.
        valid_ = handle_ && curl_url_set(handle_.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    }
    bool Valid() const { return valid_; }
    std::string Part(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        if (!valid_ || curl_url_get(handle_.get(), part, &text, flags) != CURLUE_OK)
            return {};
        // The text belongs to libcurl's allocator. The temporary owner lives until the returned
        // string has been built from it, then frees it.
        return CurlText(text).get();
    }
    void SetPart(CURLUPart part, const std::string& value) {
        // A null value removes the part from the URL, so passing an empty string clears it.
        curl_url_set(handle_.get(), part, value.empty() ? nullptr : value.c_str(), 0);
    }

private:
    std::unique_ptr<CURLU, CurlUrlDeleter> handle_;
    bool valid_ = false;
};

// "host:port" of a URL, for error messages (never the user or the password).
std::string DescribeTarget(const std::string& url) {
    const ParsedUrl parsed(url);
    if (!parsed.Valid())
        return "the server";
    return parsed.Part(CURLUPART_HOST) + ":" + parsed.Part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

// A word counts anywhere in the name, so harmless names such as "author" are masked as well; for a
// log, too much masking costs less than too little.
bool LooksSecret(const std::string& name) {
    for (const char* word : {"auth", "token", "secret", "pass", "pwd", "senha", "cookie", "apikey", "api-key", "api_key"})
        if (ContainsText(name, word))
            return true;
    return false;
}

std::string MaskedQuery(const std::string& query) {
    std::string result;
    size_t start = 0;
    // "<=" lets an empty last item through, so "a=1&" keeps its "&". For "a=1&token=xyz" (13
    // characters) `start` goes 0, 4, 14, and the result is "a=1&token=***".
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string item = query.substr(start, end - start);
        const size_t equals = item.find('=');
        // The name is decoded for the test only, so "%74oken=x" is recognised as "token" while the
        // output keeps the original spelling.
        if (equals != std::string::npos && LooksSecret(UrlDecode(item.substr(0, equals), true)))
            item = item.substr(0, equals + 1) + "***";
        if (start > 0)
            result += '&';
        result += item;
        start = end + 1;
    }
    return result;
}

// What the two callbacks and Send share. maxBody has to be set before the transfer starts, since
// with 0 the first byte would already be too much.
struct Transfer {
    HttpResponse response;
    size_t maxBody = 0;
    bool tooLarge = false;
};

// The answer's bytes as they come, decompressed: past the bound the transfer stops.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The body never grows past maxBody, so the subtraction cannot wrap. With a bound of 100 and
    // 90 bytes held, a piece of 20 exceeds the remaining 10 and is dropped whole.
    if (bytes > transfer->maxBody - transfer->response.body.size()) {
        transfer->tooLarge = true;
        // A count other than the one offered makes libcurl stop with CURLE_WRITE_ERROR; tooLarge
        // then tells ThrowTransferError why.
        return 0;
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear(); // a new answer begins (after a redirect or "100 Continue")
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(Trim(std::string(line.substr(0, colon))), Trim(std::string(line.substr(colon + 1))));
    }
    return size * count;
}

// Has to run while the handle is still alive, because the connect cases read the operating
// system's error and the timings from it.
[[noreturn]] void ThrowTransferError(CURL* curl, CURLcode code, const HttpRequest& request, const char* detail,
                                     bool tooLarge) {
    const std::string target = DescribeTarget(request.url);
    // libcurl does not fill the error buffer for every failure; its general text for the code then
    // stands in.
    const std::string why = detail[0] ? detail : curl_easy_strerror(code);
    switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        // A write error means the bound only when OnBody set the flag. CURLE_FILESIZE_EXCEEDED
        // comes from libcurl's own size limit and needs no flag.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            throw ENetError(NetErrorKind::ResponseTooLarge,
                            "The answer of " + target + " is longer than " +
                                std::to_string(request.EffectiveMaxResponseBytes()) + " bytes; it was not read.");
        throw ENetError(NetErrorKind::Other, "HTTP exchange with " + target + " failed: " + why);
    case CURLE_COULDNT_CONNECT: {
        long osError = 0;
        curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osError);
        // Zero means libcurl recorded no system error; that is reported as a refusal too. Others,
        // such as an unreachable network, keep the system's text.
        if (osError == ECONNREFUSED || osError == 0)
            throw ENetError(NetErrorKind::ConnectionRefused,
                            "Socket Error # 10061 Connection refused by " + target + ".");
        throw ENetError(NetErrorKind::Other,
                        "Could not connect to " + target + ": " + std::strerror(static_cast<int>(osError)) + ".");
    }
    case CURLE_COULDNT_RESOLVE_HOST:
        throw ENetError(NetErrorKind::HostNotFound, "Socket Error # 11001 Host not found: " + target + ".");
    case CURLE_OPERATION_TIMEDOUT: {
        // libcurl has one code for both time-outs. A connect time of zero means no connection was
        // made, and for https a TLS time of zero means the handshake did not finish; both count as
        // connect time-outs.
        curl_off_t connected = 0;
        curl_off_t tlsDone = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
        curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &tlsDone);
        const bool secure = SameText(ParsedUrl(request.url).Part(CURLUPART_SCHEME), "https");
        if (connected == 0 || (secure && tlsDone == 0)) {
            // The total limit also runs during connecting, so the smaller one ended the attempt:
            // with 10000 ms to connect and 3000 ms in all, the message says 3000.
            const auto limit = std::min(request.EffectiveConnectTimeout(), request.EffectiveReadTimeout());
            throw ENetError(NetErrorKind::ConnectTimeout,
                            "Socket Error # 10060 Connection to " + target + " timed out after " +
                                std::to_string(limit.count()) + " ms.");
        }
        throw ENetError(NetErrorKind::ReadTimeout,
                        "Read timed out: " + target + " gave no complete answer within " +
                            std::to_string(request.EffectiveReadTimeout().count()) + " ms.");
    }
    case CURLE_PEER_FAILED_VERIFICATION:
        throw ENetError(NetErrorKind::Tls, "The certificate of " + target + " is not trusted: " + why);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        throw ENetError(NetErrorKind::Tls, "Secure connection to " + target + " failed: " + why);
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        throw ENetError(NetErrorKind::InvalidRequest, "The address of the request cannot be used: " + why);
    case CURLE_TOO_MANY_REDIRECTS:
        throw ENetError(NetErrorKind::Other, "Too many redirects from " + target + ".");
    default:
        throw ENetError(NetErrorKind::Other, "HTTP exchange with " + target + " failed: " + why);
    }
}

// For options whose value comes from the caller: a refusal by libcurl is reported as an invalid
// request, not as a network failure.
void Check(CURLcode code, const char* what) {
    if (code != CURLE_OK)
        throw ENetError(NetErrorKind::InvalidRequest,
                        std::string("The HTTP client rejected ") + what + ": " + curl_easy_strerror(code));
}

std::unique_ptr<curl_mime, CurlMimeDeleter> BuildForm(CURL* curl, const std::vector<FormPart>& form) {
    std::unique_ptr<curl_mime, CurlMimeDeleter> mime(curl_mime_init(curl));
    for (const FormPart& part : form) {
        curl_mimepart* field = curl_mime_addpart(mime.get());
        Check(curl_mime_name(field, part.name.c_str()), "a form field name");
        if (!part.filePath.empty()) {
            // libcurl tests here that the file is readable but reads it during the transfer, so it
            // must stay in place until then. Its base name is sent as the file name.
            if (curl_mime_filedata(field, part.filePath.c_str()) != CURLE_OK)
                throw ENetError(NetErrorKind::InvalidRequest, "Cannot read the file of form field " + part.name + ".");
        } else {
            // The explicit size lets a value hold zero bytes.
            Check(curl_mime_data(field, part.value.data(), part.value.size()), "a form field value");
        }
        if (!part.mimeType.empty())
            Check(curl_mime_type(field, part.mimeType.c_str()), "a form field type");
    }
    return mime;
}

} // namespace

const char* MethodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumeration.
    return "GET";
}

std::chrono::milliseconds HttpRequest::EffectiveConnectTimeout() const {
    return connectTimeout.count() > 0 ? connectTimeout : kDefaultConnectTimeout;
}

std::chrono::milliseconds HttpRequest::EffectiveReadTimeout() const {
    // Zero must not get through to libcurl, where a total time-out of 0 means no limit at all.
    return readTimeout.count() > 0 ? readTimeout : kDefaultReadTimeout;
}

size_t HttpRequest::EffectiveMaxResponseBytes() const {
    return maxResponseBytes > 0 ? maxResponseBytes : kDefaultMaxResponseBytes;
}

std::string HttpRequest::RedactedForLog() const {
    std::string shownUrl = "(invalid URL)";
    if (ParsedUrl parsed(url); parsed.Valid()) {
        if (!parsed.Part(CURLUPART_PASSWORD).empty())
            parsed.SetPart(CURLUPART_PASSWORD, "***");
        if (const std::string query = parsed.Part(CURLUPART_QUERY); !query.empty())
            parsed.SetPart(CURLUPART_QUERY, MaskedQuery(query));
        parsed.SetPart(CURLUPART_FRAGMENT, "");
        shownUrl = parsed.Part(CURLUPART_URL);
    }
    std::string text = std::string(MethodName(method)) + " " + shownUrl + "\n";
    if (!user.empty())
        text += "Basic authentication: user " + user + ", password ***\n";
    if (!contentType.empty())
        text += "Content-Type: " + contentType + "\n";
    for (const auto& [name, value] : headers)
        text += name + ": " + (LooksSecret(name) ? std::string("***") : value) + "\n";
    // A form is preferred to a body, as in Send, and only its size is shown, not its content.
    if (!form.empty())
        text += "Form: " + std::to_string(form.size()) + " parts\n";
    else if (!body.empty())
        text += "Body: " + std::to_string(body.size()) + " bytes\n";
    return text;
}

std::string HttpResponse::Header(std::string_view name) const {
    // The first match wins, so of several "Set-Cookie" lines one is returned. A missing header and
    // an empty one look the same.
    for (const auto& [key, value] : headers)
        if (SameText(key, std::string(name)))
            return value;
    return {};
}

// These are the Winsock numbers that ThrowTransferError writes into its messages; both places have
// to change together. Kinds without such a number, ReadTimeout included, give 0.
int ENetError::SocketErrorCode() const {
    switch (kind_) {
    case NetErrorKind::ConnectionRefused: return 10061;
    case NetErrorKind::ConnectTimeout: return 10060;
    case NetErrorKind::HostNotFound: return 11001;
    default: return 0;
    }
}

HttpResponse Send(const HttpRequest& request) {
    EnsureCurlInitialized();
    CurlEasy owner(curl_easy_init());
    if (!owner)
        throw ENetError(NetErrorKind::Other, "The HTTP client could not be created");
    CURL* curl = owner.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer;

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    Check(curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str()), "the URL");
    // Other schemes libcurl may know, such as file, are refused, both for the first URL and for
    // redirect targets.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.EffectiveConnectTimeout().count()));
    // This limit covers the whole exchange, connecting and redirects included, not the wait for a
    // single read.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.EffectiveReadTimeout().count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to name the host being contacted; the option above checks the
    // chain of trust.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caBundleFile.empty())
        Check(curl_easy_setopt(curl, CURLOPT_CAINFO, request.caBundleFile.c_str()), "the certificate file");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl can decode
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");      // cookies kept within the exchange
    transfer.maxBody = request.EffectiveMaxResponseBytes();
    // Stops early when the server declares too great a length. An undeclared length, or a body
    // that grows when decompressed, is caught by OnBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }

    CurlSlist headerList;
    auto addHeader = [&headerList](const std::string& line) {
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        if (!grown)
            throw ENetError(NetErrorKind::Other, "Out of memory building the request headers");
        // Appending to a non-empty list returns the same head, so reset without release would free
        // the list just extended. After a failed append the old list is still owned and is freed
        // by the throw.
        headerList.release();
        headerList.reset(grown);
    };
    addHeader("Expect:"); // no "100-continue" round trip before a body
    // For a form libcurl writes the multipart type itself, since only it knows the boundary
    // between the parts.
    if (!request.contentType.empty() && request.form.empty())
        addHeader("Content-Type: " + request.contentType);
    for (const auto& [name, value] : request.headers) {
        // A line break would start another header, and a colon in the name would shift where the
        // value begins.
        if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            throw ENetError(NetErrorKind::InvalidRequest, "The request header " + name + " holds a line break or colon.");
        // "Name;" is libcurl's way of sending a header with an empty value.
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    }
    // libcurl keeps only the pointer, so headerList has to outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    // Declared outside the branch to last through the transfer, and after `owner` so that it is
    // freed before the handle.
    std::unique_ptr<curl_mime, CurlMimeDeleter> mime;
    if (request.method != HttpMethod::Get) {
        if (!request.form.empty()) {
            mime = BuildForm(curl, request.form);
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
        } else {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // The bytes are not copied: request.body must stay unchanged until the transfer ends.
            // The size set above allows zero bytes and an empty body.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        }
        if (request.method != HttpMethod::Post)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, MethodName(request.method));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK)
        ThrowTransferError(curl, code, request, errorText, transfer.tooLarge);
    // libcurl writes a long through this pointer, so an int variable would be overrun where long
    // is wider.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.statusCode = static_cast<int>(status);
    // A member of a local object is not moved by itself on return; without std::move the whole
    // body would be copied.
    return std::move(transfer.response);
}

} // namespace platform::net

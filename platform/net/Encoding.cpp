// URL encoding, Base64 and MD5: the text helpers that requests are built with.

#include "platform/net/Http.h"

#include <openssl/evp.h>

#include <array>

namespace platform::net {

namespace {

// UrlEncode writes its escapes with the upper-case digits, Md5Hex its text with the lower-case
// ones, so the two tables cannot be merged without changing output.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kHexLower[] = "0123456789abcdef";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside this set, "/", "&" and "=" among them, get escaped, so UrlEncode suits a
// single name or value and not a whole URL.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// -1 marks a character that is no hex digit; UrlDecode relies on it to tell an escape from a stray
// "%".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string UrlEncode(std::string_view text) {
    std::string result;
    result.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the cast a byte above 127 could be negative where char is signed, and c >> 4
        // would index outside the table.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            result += ch;
        } else {
            result += '%';
            result += kHexDigits[c >> 4];
            result += kHexDigits[c & 0x0F];
        }
    }
    return result;
}

std::string UrlDecode(std::string_view text, bool plusIsSpace) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An incomplete or malformed escape is kept as it stands: "100%" and "%zz" come back
        // unchanged, while "%41" gives 4 * 16 + 1 = 65, "A". Decoded characters are not scanned
        // again, so "%2541" becomes "%41".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            result += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (text[i] == '+' && plusIsSpace) {
            result += ' ';
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        // The first pair leaves at least "=" behind, so this test holds even when a name and its
        // value are both empty.
        if (!query.empty())
            query += '&';
        query += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return query;
}

std::string WithQuery(const std::string& url, const std::vector<std::pair<std::string, std::string>>& parameters) {
    if (parameters.empty())
        return url;
    const size_t fragment = url.find('#');
    const std::string base = url.substr(0, fragment);
    std::string result = base;
    if (base.find('?') == std::string::npos)
        result += '?';
    else if (!base.ends_with('?') && !base.ends_with('&'))
        result += '&';
    result += BuildQuery(parameters);
    if (fragment != std::string::npos)
        result += url.substr(fragment);
    return result;
}

std::string Base64Encode(std::string_view bytes) {
    std::string result;
    result.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                               (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        result += kBase64Alphabet[(value >> 18) & 63];
        result += kBase64Alphabet[(value >> 12) & 63];
        result += kBase64Alphabet[(value >> 6) & 63];
        result += kBase64Alphabet[value & 63];
    }
    // One or two bytes are left over, and the missing ones count as zero bits. "M" (77) gives 77
    // >> 2 = 19, "T", then (77 & 3) << 4 = 16, "Q", so "TQ==".
    if (const size_t rest = bytes.size() - i; rest > 0) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        result += kBase64Alphabet[(value >> 18) & 63];
        result += kBase64Alphabet[(value >> 12) & 63];
        result += rest == 2 ? kBase64Alphabet[(value >> 6) & 63] : '=';
        result += '=';
    }
    return result;
}

std::string Base64Decode(std::string_view text) {
    std::string result;
    unsigned buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = Base64Value(c);
        // Once a "=" has been seen, only more padding or white space may follow.
        if (value < 0 || padding > 0)
            throw EConvertError("Invalid Base64 text");
        // Old bits fall off the top of the unsigned buffer harmlessly, because only the lowest
        // `bits` bits are still waiting for output.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Leftover bits must be the zero padding of a last, partial group.
    if (bits >= 6 || padding > 2 || (buffer & ((1u << bits) - 1)) != 0)
        throw EConvertError("Invalid Base64 text");
    return result;
}

std::string Md5Hex(std::string_view bytes) {
    // The buffer fits the largest digest OpenSSL knows; `length` reports the 16 bytes MD5 fills,
    // hence 32 characters of text.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        throw Exception("MD5 digest failed");
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHexLower[digest[i] >> 4];
        hex += kHexLower[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace platform::net

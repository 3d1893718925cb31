/*
 * Works on UTF-8 text by decoding one code point at a time, changing or counting it, and encoding
 * the result again. The case mappings share one loop, and the comparisons without regard to case
 * compare upper-cased copies of both sides. Trimming, splitting and replacing work on bytes
 * directly and need no decoding. The functions keep no state and return new strings; only the
 * encoder appends to a string of the caller.
 */
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"

#include <cctype>
#include <cstdint>

namespace platform {
namespace {

// Decodes one code point at i and advances i; invalid bytes pass as themselves.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The caller must pass i below s.size(). A last byte is returned at once whatever it is, so
    // the read of s[i + 1] below stays in range.
    if (b0 < 0x80 || i + 1 >= s.size()) {
        ++i;
        return b0;
    }
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80) {
        i += 2;
        // For "ç", the bytes C3 A7 give 0x03 << 6 | 0x27 = 0xE7.
        return ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
    }
    if ((b0 & 0xF0) == 0xE0 && i + 2 < s.size()) {
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
        i += 3;
        return ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    }
    if ((b0 & 0xF8) == 0xF0 && i + 3 < s.size()) {
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
        const auto b3 = static_cast<unsigned char>(s[i + 3]);
        i += 4;
        return ((b0 & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) | ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu);
    }
    // Stray continuation bytes and sequences cut short by the end of the string land here.
    // Advancing by one even then is what lets the callers' loops finish.
    ++i;
    return b0;
}

// The value's size picks one to four bytes: the lead byte carries the top bits and each further
// byte six more. 0xE7 becomes C3 A7, the reverse of the decoding above.
void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Latin-1 letters: upper case 0xC0-0xDE (but 0xD7 ×), lower case 0xE0-0xFE (but 0xF7 ÷).
uint32_t ToUpper(uint32_t cp) {
    if (cp < 0x80) return static_cast<uint32_t>(std::toupper(static_cast<int>(cp)));
    // The two cases of these letters lie 0x20 apart: 0xE7 (ç) becomes 0xC7 (Ç). ß (0xDF) and ÿ
    // (0xFF) fall outside the range and stay as they are.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    return cp;
}

uint32_t ToLower(uint32_t cp) {
    if (cp < 0x80) return static_cast<uint32_t>(std::tolower(static_cast<int>(cp)));
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    return cp;
}

// The loop has no step of its own because NextCodePoint advances i. The map gives one code point
// for one, so the number of characters is kept.
template <typename Map>
std::string MapCodePoints(const std::string& text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) AppendCodePoint(out, map(NextCodePoint(text, i)));
    return out;
}

// Without the cast, a signed char would make bytes from 0x80 up negative, and accented letters at
// the ends would be trimmed as blanks.
bool IsTrimmable(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

// Gives other units the encoder that is otherwise local to this one.
void AppendUtf8(std::string& out, uint32_t codePoint) { AppendCodePoint(out, codePoint); }

std::string UpperCase(const std::string& text) { return MapCodePoints(text, ToUpper); }
std::string LowerCase(const std::string& text) { return MapCodePoints(text, ToLower); }
// Accents still count: "Ç" equals "ç" but not "c".
bool SameText(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

std::string TrimLeft(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsTrimmable(text[i])) ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && IsTrimmable(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

int Utf8Length(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        NextCodePoint(text, i);
        ++n;
    }
    return n;
}

// Positions are turned into byte offsets by walking from the beginning, so the cost grows with
// start + count. From "ação", start 1 and count 2 give bytes 1 to 4, "çã". A start past the end
// gives an empty string, and a count past the end stops there.
std::string Utf8Copy(const std::string& text, int start, int count) {
    if (count <= 0 || start < 0) return {};
    size_t i = 0;
    for (int k = 0; k < start && i < text.size(); ++k) NextCodePoint(text, i);
    const size_t begin = i;
    for (int k = 0; k < count && i < text.size(); ++k) NextCodePoint(text, i);
    return text.substr(begin, i - begin);
}

bool StartsText(const std::string& prefix, const std::string& text) {
    // Searching backwards from position 0 can match only there, so the rest of the text is not
    // scanned. An empty prefix matches any text.
    return UpperCase(text).rfind(UpperCase(prefix), 0) == 0;
}

bool ContainsText(const std::string& text, const std::string& part) {
    return UpperCase(text).find(UpperCase(part)) != std::string::npos;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern would be found at pos again and again without moving on, and the loop would
    // never end.
    if (from.empty()) return text;
    std::string out;
    size_t pos = 0;
    // The search resumes behind the match in the source text, so inserted text is not searched
    // again: replacing "aa" by "a" in "aaa" gives "aa".
    for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(text, pos, hit - pos);
        out += to;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character to store the final part. "a;;b;" split at ';' gives
    // "a", "", "b" and "", and an empty text gives one empty part.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string RemoveAccents(const std::string& text) {
    // Latin-1 0xC0..0xFF mapped to their base letters ("" keeps the character).
    static const char* const kBase[64] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
        "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "",  "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "",  "y"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        // ç (0xE7) takes entry 39, "c". An entry may be two letters, so "ß" becomes "ss" and the
        // result can have more characters than the text. The signs ª and º lie below the table and
        // are mapped separately.
        if (cp >= 0xC0 && cp <= 0xFF && *kBase[cp - 0xC0]) out += kBase[cp - 0xC0];
        else if (cp == 0xAA) out += 'a';
        else if (cp == 0xBA) out += 'o';
        else AppendCodePoint(out, cp);
    }
    return out;
}

} // namespace platform

#pragma once
// Text helpers over UTF-8 strings. Case mapping covers ASCII and the Latin-1
// letters of Portuguese and Spanish (á, ç, ñ ...), which is what the
// business texts hold.

#include <string>
#include <vector>

namespace platform {

std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);
bool SameText(const std::string& a, const std::string& b);

// Blanks and control characters (as the platform's Trim) at either end.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Length in characters (code points) and a slice by character position.
int Utf8Length(const std::string& text);
std::string Utf8Copy(const std::string& text, int start, int count); // 0-based start

bool StartsText(const std::string& prefix, const std::string& text); // no regard to case
bool ContainsText(const std::string& text, const std::string& part); // no regard to case
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
std::vector<std::string> Split(const std::string& text, char separator);

// "á" -> "a", "Ç" -> "C" ...: the accented letters of the Latin-1 range
// without their marks; other characters unchanged.
std::string RemoveAccents(const std::string& text);

} // namespace platform

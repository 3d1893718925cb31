#pragma once
// Writing code points as UTF-8 (the encoder behind the text helpers).

#include <cstdint>
#include <string>

namespace platform {

// Appends one code point written in UTF-8.
void AppendUtf8(std::string& out, uint32_t codePoint);

} // namespace platform

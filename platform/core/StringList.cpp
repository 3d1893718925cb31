/*
 * Keeps the lines in one vector and derives names and values from them on demand by splitting at
 * the first '=', so a direct edit of a line counts at once. Searches run from the top and stop at
 * the first match, which hides later duplicates. A bad index raises Exception before the vector is
 * touched.
 */
#include "platform/core/StringList.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace platform {

const std::string& TStringList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[static_cast<size_t>(index)];
}

std::string& TStringList::operator[](int index) {
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[static_cast<size_t>(index)];
}

int TStringList::Add(const std::string& line) {
    lines_.push_back(line);
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& line) {
    // Unlike operator[], an index equal to Count() is valid and appends: with 3 lines, 3 is
    // accepted and 4 raises.
    if (index < 0 || index > Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index) {
    (void)(*this)[index];
    // The indexing above is there for its range check, since erasing past the end would be
    // undefined.
    lines_.erase(lines_.begin() + index);
}

int TStringList::IndexOf(const std::string& line) const {
    for (int i = 0; i < Count(); ++i)
        if (lines_[static_cast<size_t>(i)] == line) return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string TStringList::Join(const std::string& separator) const {
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) text += separator;
        text += lines_[i];
    }
    return text;
}

void TStringList::SetText(const std::string& text) {
    lines_.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(line);
            line.clear();
            // Skips the second half of "\r\n", which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // Only an unterminated last piece is left here, so "a\n" gives one line and "a\n\nb" gives
    // three.
    if (!line.empty()) lines_.push_back(line);
}

// A line without '=' has an empty name, so only an empty name finds it.
int TStringList::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Names(i), name)) return i;
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& line = (*this)[index];
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& line = (*this)[index];
    const auto eq = line.find('=');
    // Later '=' signs belong to the value: "A=b=c" gives "b=c".
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string TStringList::Value(const std::string& name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        // The name takes the caller's spelling: setting "NAME" to 2 turns "name=1" into "NAME=2".
        lines_[static_cast<size_t>(i)] = name + "=" + value;
    } else {
        Add(name + "=" + value);
    }
}

} // namespace platform

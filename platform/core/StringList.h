#pragma once
// TStringList: an ordered list of lines, with "NAME=VALUE" access by name
// (names compared without regard to case) and the whole list as one text.

#include <string>
#include <vector>

namespace platform {

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(const std::string& text) { SetText(text); }

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](int index) const;
    std::string& operator[](int index);
    const std::vector<std::string>& Lines() const { return lines_; }

    int Add(const std::string& line);
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear() { lines_.clear(); }
    // First line equal to the text (exact match), or -1.
    int IndexOf(const std::string& line) const;

    // The lines joined, each followed by a line break ("\n").
    std::string Text() const;
    // Replaces the lines; "\r\n", "\n" and "\r" all end a line.
    void SetText(const std::string& text);
    // The lines joined with the separator between them (no trailing one).
    std::string Join(const std::string& separator) const;

    // "NAME=VALUE" access.
    int IndexOfName(const std::string& name) const;
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Value(const std::string& name) const;
    // Sets the value of NAME; an empty value removes the line, as the platform does.
    void SetValue(const std::string& name, const std::string& value);

    bool operator==(const TStringList&) const = default;

private:
    std::vector<std::string> lines_;
};

} // namespace platform

/*
 * Converts between key codes with modifiers, packed shortcuts, shortcut text and typed characters,
 * and turns colours into text. A shortcut holds the key code in its low 12 bits and the modifiers
 * in bits above them; ShortCut packs the two and ShortCutToKey splits them again. The text
 * functions build on that pair and on one table of key names, searched in order by code or by
 * name. Nothing here keeps changing state, and a key or text that is not recognised comes back as
 * zero or an empty string.
 */
#include "platform/ui/Keys.h"
#include "platform/ui/Graphics.h"

#include "platform/core/Text.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

struct KeyName {
    Word key;
    const char* name;
};

// The first name of a key is the one ShortCutToText writes.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},       {VK_RETURN, "Enter"},  {VK_RETURN, "Return"},
    {VK_ESCAPE, "Esc"},  {VK_ESCAPE, "Escape"}, {VK_SPACE, "Space"},   {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},   {VK_END, "End"},       {VK_HOME, "Home"},     {VK_LEFT, "Left"},
    {VK_UP, "Up"},       {VK_RIGHT, "Right"},   {VK_DOWN, "Down"},     {VK_INSERT, "Ins"},
    {VK_INSERT, "Insert"}, {VK_DELETE, "Del"},  {VK_DELETE, "Delete"}, {VK_BACK, "Backspace"},
};

// The table comes first, then F1 to F12, then digits and capital letters, whose key codes equal
// their ASCII codes. VK_F5 is 0x74, so 0x74 - 0x70 + 1 gives "F5".
std::string KeyText(Word key) {
    for (const auto& k : kKeyNames)
        if (k.key == key) return k.name;
    if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    return {};
}

Word KeyFromText(const std::string& text) {
    for (const auto& k : kKeyNames)
        if (SameText(k.name, text)) return k.key;
    const std::string upper = UpperCase(text);
    // The size test leaves a lone "F" to the letter case below. "F3" gives n = 3 and so 0x70 + 3 -
    // 1 = 0x72.
    if (upper.size() >= 2 && upper[0] == 'F') {
        int n = 0;
        for (size_t i = 1; i < upper.size(); ++i) {
            if (upper[i] < '0' || upper[i] > '9') return 0;
            n = n * 10 + (upper[i] - '0');
        }
        return (n >= 1 && n <= 12) ? static_cast<Word>(VK_F1 + n - 1) : 0;
    }
    if (upper.size() == 1 && ((upper[0] >= '0' && upper[0] <= '9') || (upper[0] >= 'A' && upper[0] <= 'Z')))
        return static_cast<Word>(upper[0]);
    return 0;
}

} // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    // The mask keeps the key code out of the modifier bits: 'S' (0x53) with ssCtrl gives 0x4053.
    TShortCut result = key & 0x0FFF;
    if (shift & ssShift) result |= scShift;
    if (shift & ssCtrl) result |= scCtrl;
    if (shift & ssAlt) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut shortCut, Word& key, TShiftState& shift) {
    key = shortCut & 0x0FFF;
    shift = ssNone;
    if (shortCut & scShift) shift |= ssShift;
    if (shortCut & scCtrl) shift |= ssCtrl;
    if (shortCut & scAlt) shift |= ssAlt;
}

std::string ShortCutToText(TShortCut shortCut) {
    Word key;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    const std::string name = KeyText(key);
    // Modifiers without a nameable key give no text at all, so scNone comes out empty.
    if (name.empty()) return {};
    std::string prefix;
    if (shift & ssShift) prefix += "Shift+";
    if (shift & ssCtrl) prefix += "Ctrl+";
    if (shift & ssAlt) prefix += "Alt+";
    return prefix + name;
}

TShortCut TextToShortCut(const std::string& text) {
    std::string rest = Trim(text);
    TShiftState shift = ssNone;
    const std::pair<const char*, TShiftState> prefixes[] = {{"Shift+", ssShift}, {"Ctrl+", ssCtrl}, {"Alt+", ssAlt}};
    // Repeats until a whole pass strips nothing, so the prefixes may stand in any order.
    // "Ctrl+Shift+F3" loses "Ctrl+" in the first pass and "Shift+" in the second, which leaves
    // "F3" and the result 0x6072.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : prefixes) {
            const std::string p = prefix;
            if (rest.size() > p.size() && StartsText(p, rest)) {
                shift |= bit;
                rest = rest.substr(p.size());
                found = true;
            }
        }
    }
    const Word key = KeyFromText(rest);
    return key ? ShortCut(key, shift) : scNone;
}

char KeyToChar(Word key, TShiftState shift) {
    switch (key) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_TAB: return '\t';
    case VK_BACK: return 8;
    case VK_SPACE: return ' ';
    default: break;
    }
    // Tested after the switch, so Enter, Esc, Tab, Backspace and Space keep their character with
    // Ctrl or Alt down, while letters and digits lose theirs.
    if (shift & (ssCtrl | ssAlt)) return 0;
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    if (key >= 'A' && key <= 'Z') return static_cast<char>((shift & ssShift) ? key : key + ('a' - 'A'));
    return 0;
}

std::string ColorToString(TColor color) {
    static const std::pair<TColor, const char*> names[] = {
        {clBlack, "clBlack"},   {clMaroon, "clMaroon"}, {clGreen, "clGreen"},     {clOlive, "clOlive"},
        {clNavy, "clNavy"},     {clPurple, "clPurple"}, {clTeal, "clTeal"},       {clGray, "clGray"},
        {clSilver, "clSilver"}, {clRed, "clRed"},       {clLime, "clLime"},       {clYellow, "clYellow"},
        {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},     {clWhite, "clWhite"},
        {clMenu, "clMenu"},     {clWindow, "clWindow"}, {clBtnFace, "clBtnFace"}, {clInfoBk, "clInfoBk"},
        {clWindowText, "clWindowText"}, {clBtnText, "clBtnText"}, {clDefault, "clDefault"}, {clNone, "clNone"},
    };
    for (const auto& [value, name] : names)
        if (value == color) return name;
    char buffer[16];
    // The cast prints system colours, negative as int32_t, as plain hex: clGrayText has no entry
    // above and gives "$FF000011".
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(color));
    return buffer;
}

} // namespace platform

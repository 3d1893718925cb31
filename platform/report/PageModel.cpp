/*
 * Searches finished pages by exact line: FindText looks through the lines of each text, HasText
 * builds on it, and PagesWith asks each page in turn.
 */
#include "platform/report/PageModel.h"

#include <algorithm>

namespace platform::report {

std::string TPageText::Text() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

// A wrapped text is not found by its full wording. The pointer refers into `texts` and is valid
// until that vector changes.
const TPageText* TRenderedPage::FindText(const std::string& text) const {
    for (const TPageText& t : texts)
        if (std::find(t.lines.begin(), t.lines.end(), text) != t.lines.end()) return &t;
    return nullptr;
}

bool TRenderedPage::HasText(const std::string& text) const { return FindText(text) != nullptr; }

const TPageText* TRenderedPage::FindByName(const std::string& name) const {
    for (const TPageText& t : texts)
        if (t.name == name) return &t;
    return nullptr;
}

std::vector<int> TRenderedDocument::PagesWith(const std::string& text) const {
    std::vector<int> found;
    // Index 0 is reported as page 1.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].HasText(text)) found.push_back(static_cast<int>(i) + 1);
    return found;
}

} // namespace platform::report

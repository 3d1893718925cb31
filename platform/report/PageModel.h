#pragma once
// The finished pages of a report or of a text layout: positioned texts, lines,
// rectangles and images per page, in millimetres from the page's top-left
// corner. Devices render it (PDF, printer, preview); tests read it directly.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::report {

enum class TAlignment { Left, Center, Right };

struct TFontSpec {
    std::string family = "DejaVu Sans";
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
};

struct TPageText {
    std::string name;                // the printable's component name, when it has one
    double left = 0, top = 0, width = 0, height = 0;
    std::vector<std::string> lines;  // as printed, after word wrap and clipping
    TFontSpec font;
    TAlignment alignment = TAlignment::Left;
    // Fixed pitch in mm per character (the text layouts' character grid);
    // 0 keeps the font's own advance.
    double charPitch = 0;
    // The width (mm) the text needs in its font: the whole text on one line
    // for a text that is not wrapped, its widest line broken only between
    // words for a wrapped one. Above `width` when the box cut the text (or a
    // word of it); 0 when the layout did not measure it.
    double neededWidth = 0;

    std::string Text() const; // the lines joined with "\n"
};

struct TPageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double weight = 0.3; // mm
};

struct TPageRect {
    double left = 0, top = 0, width = 0, height = 0;
    double penWidth = 0.3; // mm; 0 draws no outline
    bool filled = false;
    uint32_t fillColor = 0xFFFFFF; // 0xRRGGBB
};

struct TPageImage {
    std::string name;
    double left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> data; // PNG or JPEG bytes
};

struct TRenderedPage {
    double width = 210, height = 297; // mm
    // Drawn in this order: rectangles, images, lines, texts.
    std::vector<TPageRect> rects;
    std::vector<TPageImage> images;
    std::vector<TPageLine> lines;
    std::vector<TPageText> texts;

    // Whether some text of the page equals `text` (a whole line of it).
    bool HasText(const std::string& text) const;
    // The first text whose line equals `text`, or nullptr.
    const TPageText* FindText(const std::string& text) const;
    // A printable by component name, or nullptr.
    const TPageText* FindByName(const std::string& name) const;
};

struct TRenderedDocument {
    std::string title;
    std::vector<TRenderedPage> pages;

    int PageCount() const { return static_cast<int>(pages.size()); }
    // 1-based numbers of the pages that hold `text` as a whole line.
    std::vector<int> PagesWith(const std::string& text) const;
};

} // namespace platform::report

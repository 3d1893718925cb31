/*
 * Measures and breaks text by laying it out with Pango and reading back the result. Each call
 * builds a short-lived layout on one shared context, gives it the font through SetLayoutFont, and
 * converts between millimetres and Pango units (1024 to a point) at the edges. Wrapping, widths
 * and clipping all come from such layouts, so their results agree with one another.
 */
#include "platform/report/TextMetrics.h"

#include "platform/core/Text.h"

#include <pango/pangocairo.h>

#include <memory>

namespace platform::report {

namespace {

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
struct FontDescriptionFree {
    void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
};

// One measuring context for the process; sizes are absolute, in points, as
// on the PDF surface, and metrics are not hinted.
PangoContext* MeasuringContext() {
    static std::unique_ptr<PangoContext, GObjectUnref> context = [] {
        // The default font map belongs to Pango and is not released here; the new context is ours.
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* ctx = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting would round glyph advances to the device grid, and the small errors would add up
        // along a line.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        return std::unique_ptr<PangoContext, GObjectUnref>(ctx);
    }();
    return context.get();
}

// The layout holds its own reference to the shared context and its own copy of the text, so the
// caller may drop the string.
std::unique_ptr<PangoLayout, GObjectUnref> MakeLayout(const std::string& text, const TFontSpec& font) {
    std::unique_ptr<PangoLayout, GObjectUnref> layout(pango_layout_new(MeasuringContext()));
    SetLayoutFont(layout.get(), font);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// Millimetres to Pango units, cut to a whole number: 25.4 mm is 72 points, or 73728 units.
int ToPango(double mm) { return static_cast<int>(mm * kPointsPerMm * PANGO_SCALE); }

} // namespace

void SetLayoutFont(PangoLayout* layout, const TFontSpec& font) {
    std::unique_ptr<PangoFontDescription, FontDescriptionFree> desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), font.family.c_str());
    pango_font_description_set_absolute_size(desc.get(), font.size * PANGO_SCALE);
    pango_font_description_set_weight(desc.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc.get(), font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, desc.get());
}

double TextWidthMm(const std::string& text, const TFontSpec& font) {
    auto layout = MakeLayout(text, font);
    PangoRectangle logical;
    // The logical rectangle counts advances and blanks, which the ink rectangle would leave out.
    // With several lines it gives the widest.
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return logical.width / static_cast<double>(PANGO_SCALE) / kPointsPerMm;
}

double LineHeightMm(const TFontSpec& font) {
    // The logical height covers the font's whole line, not just the ink of these two letters.
    auto layout = MakeLayout("Ág", font);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return logical.height / static_cast<double>(PANGO_SCALE) / kPointsPerMm;
}

std::vector<std::string> WrapLines(const std::string& text, const TFontSpec& font, double widthMm) {
    auto layout = MakeLayout(text, font);
    pango_layout_set_width(layout.get(), ToPango(widthMm));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    std::vector<std::string> lines;
    const int count = pango_layout_get_line_count(layout.get());
    for (int i = 0; i < count; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), i);
        // Pango's start index and length are byte offsets into the UTF-8 text, so they fit substr
        // directly.
        std::string piece = text.substr(static_cast<size_t>(line->start_index), static_cast<size_t>(line->length));
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
        lines.push_back(TrimRight(piece));
    }
    // Callers can count on at least one line, even for an empty text.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

double WordWrapWidthMm(const std::string& text, const TFontSpec& font, double widthMm) {
    auto layout = MakeLayout(text, font);
    pango_layout_set_width(layout.get(), ToPango(widthMm));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return logical.width / static_cast<double>(PANGO_SCALE) / kPointsPerMm;
}

std::string FitWidth(const std::string& text, const TFontSpec& font, double widthMm) {
    auto layout = MakeLayout(text, font);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    if (logical.width <= ToPango(widthMm)) return text;
    int index = 0, trailing = 0;
    // The index is the first byte of the character under the right edge, so cutting there drops
    // the character that straddles it and never splits a UTF-8 sequence. `trailing` is ignored
    // because it would bring that character back in.
    pango_layout_xy_to_index(layout.get(), ToPango(widthMm), 0, &index, &trailing);
    return text.substr(0, static_cast<size_t>(index));
}

} // namespace platform::report

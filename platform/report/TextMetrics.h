#pragma once
// Text measurement with the same fonts and metrics that the PDF output uses,
// so that word wrap and clipping in the page model match the printed page.

#include "platform/report/PageModel.h"

#include <string>
#include <vector>

struct _PangoLayout;

namespace platform::report {

// Gives a pango layout the font (absolute size in points, as on the PDF page).
void SetLayoutFont(_PangoLayout* layout, const TFontSpec& font);

constexpr double kPointsPerMm = 72.0 / 25.4;

double TextWidthMm(const std::string& text, const TFontSpec& font);
double LineHeightMm(const TFontSpec& font);
// Breaks a text into lines at most `widthMm` wide, at blanks where it can
// (a word longer than the width is cut), keeping the text's own line breaks.
std::vector<std::string> WrapLines(const std::string& text, const TFontSpec& font, double widthMm);
// The widest line of the text broken at `widthMm` only where words may
// break: above `widthMm` when a word is wider than that (WrapLines cuts it).
double WordWrapWidthMm(const std::string& text, const TFontSpec& font, double widthMm);
// The longest beginning of a one-line text that fits `widthMm`.
std::string FitWidth(const std::string& text, const TFontSpec& font, double widthMm);

} // namespace platform::report

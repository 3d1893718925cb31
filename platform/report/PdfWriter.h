#pragma once
// PDF output of finished pages, through cairo and pango with the DejaVu fonts.

#include "platform/report/PageModel.h"

#include <string>

namespace platform::report {

// Writes the pages to a PDF file; raises Exception when the file cannot be
// written. `pages` selects 1-based pages from..to (0 = from the first / to the last).
void WritePdf(const TRenderedDocument& document, const std::string& fileName, int fromPage = 0, int toPage = 0);
// The same PDF in memory, for a caller that writes the file itself.
std::string PdfBytes(const TRenderedDocument& document, int fromPage = 0, int toPage = 0);

} // namespace platform::report

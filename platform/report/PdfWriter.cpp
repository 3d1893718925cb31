/*
 * Turns rendered pages into PDF through cairo, either to a named file or to a string. Both entry
 * points create a surface sized for the first page and hand it to DrawDocument, which clamps the
 * page range, draws page by page and finishes the surface. DrawPage layers the shapes, and sends
 * pictures through ImageSurface and texts through ShowLine. Positions arrive in millimetres and
 * pass through Pt on their way to cairo. Helpers that change the clip, matrix or font scale do so
 * between cairo_save and cairo_restore, so nothing leaks into the next item.
 */
#include "platform/report/PdfWriter.h"

#include "platform/core/Exceptions.h"
#include "platform/report/TextMetrics.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::report {

namespace {

double Pt(double mm) { return mm * kPointsPerMm; }

// One deleter for both handle types; the overload is picked by the pointer type.
struct CairoDestroy {
    void operator()(cairo_t* p) const { cairo_destroy(p); }
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
};
struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};

using Surface = std::unique_ptr<cairo_surface_t, CairoDestroy>;

// PNG bytes read through cairo's stream reader.
struct ByteReader {
    const std::vector<uint8_t>* data;
    size_t offset = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // Cairo asks for an exact number of bytes, so a request past the end is an error, not a short
    // read. A truncated PNG therefore leaves its surface in an error status.
    if (reader->offset + length > reader->data->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

bool IsPng(const std::vector<uint8_t>& d) { return d.size() > 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G'; }
bool IsJpeg(const std::vector<uint8_t>& d) { return d.size() > 4 && d[0] == 0xFF && d[1] == 0xD8; }

// Width and height from a JPEG's frame header.
bool JpegSize(const std::vector<uint8_t>& d, int& width, int& height) {
    // Starts after the two-byte start marker and hops from segment to segment until a frame header
    // appears.
    size_t i = 2;
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF) return false;
        const uint8_t marker = d[i + 1];
        const size_t length = static_cast<size_t>(d[i + 2] << 8 | d[i + 3]);
        // C4, C8 and CC lie inside the range of the frame markers but are not frame headers, so
        // their bytes must not be read as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Both sizes are big-endian: bytes 0x01 0x90 give 1 * 256 + 144 = 400. The byte
            // skipped at i + 4 is the sample precision.
            height = d[i + 5] << 8 | d[i + 6];
            width = d[i + 7] << 8 | d[i + 8];
            return width > 0 && height > 0;
        }
        // The stored length counts its own two bytes but not the two marker bytes. A segment at 2
        // with length 16 puts the next one at 20.
        i += 2 + length;
    }
    return false;
}

// An image surface for the bytes; a JPEG goes into the PDF as it is (its
// bytes attached as the surface's mime data), so no decoder is needed.
Surface ImageSurface(const std::vector<uint8_t>& data) {
    if (IsPng(data)) {
        ByteReader reader{&data};
        Surface s(cairo_image_surface_create_from_png_stream(ReadBytes, &reader));
        // Cairo returns a surface object even on failure, so the status is tested, not the
        // pointer.
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
        return s;
    }
    int width = 0, height = 0;
    if (IsJpeg(data) && JpegSize(data, width, height)) {
        Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        // The surface owns this copy and frees it through the callback. Cairo can hold on to a
        // source surface until the page is written out, which is after DrawImage has returned, so
        // the caller's bytes are not lent directly.
        auto* copy = new std::vector<uint8_t>(data);
        cairo_surface_set_mime_data(s.get(), CAIRO_MIME_TYPE_JPEG, copy->data(), copy->size(),
                                    [](void* p) { delete static_cast<std::vector<uint8_t>*>(p); }, copy);
        return s;
    }
    return nullptr;
}

void DrawImage(cairo_t* cr, const TPageImage& image) {
    Surface surface = ImageSurface(image.data);
    if (!surface) return; // an unreadable picture prints nothing
    const double w = cairo_image_surface_get_width(surface.get());
    const double h = cairo_image_surface_get_height(surface.get());
    // Scaled to fit the box, keeping its proportions, at the box's top-left.
    const double scale = std::min(Pt(image.width) / w, Pt(image.height) / h);
    cairo_save(cr);
    // Moving before scaling keeps the box's offset in points; the other way round the offset would
    // be scaled too.
    cairo_translate(cr, Pt(image.left), Pt(image.top));
    // A 400 by 200 pixel picture in a box of 100 by 100 points gets min(0.25, 0.5) = 0.25 and
    // covers 100 by 50 points.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The layout is made before the text's horizontal scale is applied: pango
// would otherwise lay the glyphs out for the scaled matrix and undo it.
void ShowLine(cairo_t* cr, const TFontSpec& font, const std::string& line, double scaleX) {
    std::unique_ptr<PangoLayout, GObjectUnref> layout(pango_cairo_create_layout(cr));
    SetLayoutFont(layout.get(), font);
    pango_layout_set_text(layout.get(), line.c_str(), static_cast<int>(line.size()));
    // Stretches only the width, so the line height used by DrawText still holds.
    cairo_scale(cr, scaleX, 1.0);
    pango_cairo_show_layout(cr, layout.get());
}

void DrawText(cairo_t* cr, const TPageText& text) {
    const double lineHeight = LineHeightMm(text.font);
    cairo_save(cr);
    // The clip cuts at the box's width but grows downwards to hold every line: three lines of 5 mm
    // in a 4 mm high box get 15 mm.
    cairo_rectangle(cr, Pt(text.left), Pt(text.top), Pt(text.width),
                    Pt(std::max(text.height, lineHeight * static_cast<double>(text.lines.size()))));
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    double y = text.top;
    for (const std::string& line : text.lines) {
        // Widths measured with the same metrics the layout used (mm).
        double natural = TextWidthMm(line, text.font);
        double scaleX = 1.0;
        // An empty line has no natural width, and the test keeps it out of the division below.
        if (text.charPitch > 0 && natural > 0) {
            // Counts characters, not bytes, so an accented letter takes one cell. Ten characters
            // at 2.5 mm want 25 mm; if they measure 20 mm, the scale is 1.25.
            const double wanted = text.charPitch * static_cast<double>(g_utf8_strlen(line.c_str(), -1));
            scaleX = wanted / natural;
            // Alignment below must use the width after stretching.
            natural = wanted;
        }
        double x = text.left;
        // A line wider than its box starts left of it and loses its beginning to the clip: 40 mm
        // in a 30 mm box starts 10 mm early.
        if (text.alignment == TAlignment::Right) x = text.left + text.width - natural;
        else if (text.alignment == TAlignment::Center) x = text.left + (text.width - natural) / 2;
        cairo_save(cr);
        cairo_translate(cr, Pt(x), Pt(y));
        ShowLine(cr, text.font, line, scaleX);
        cairo_restore(cr);
        y += lineHeight;
    }
    cairo_restore(cr);
}

void DrawPage(cairo_t* cr, const TRenderedPage& page) {
    for (const TPageRect& r : page.rects) {
        cairo_rectangle(cr, Pt(r.left), Pt(r.top), Pt(r.width), Pt(r.height));
        if (r.filled) {
            cairo_set_source_rgb(cr, ((r.fillColor >> 16) & 0xFF) / 255.0, ((r.fillColor >> 8) & 0xFF) / 255.0,
                                 (r.fillColor & 0xFF) / 255.0);
            // A plain fill would consume the path that the outline still needs.
            if (r.penWidth > 0) cairo_fill_preserve(cr);
            else cairo_fill(cr);
        }
        if (r.penWidth > 0) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, Pt(r.penWidth));
            cairo_stroke(cr);
        }
        // With neither fill nor outline the path is still pending, and would otherwise be painted
        // along with the next rectangle.
        cairo_new_path(cr);
    }
    for (const TPageImage& image : page.images) DrawImage(cr, image);
    // The fills above may have left another colour set.
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const TPageLine& l : page.lines) {
        cairo_set_line_width(cr, Pt(l.weight));
        cairo_move_to(cr, Pt(l.x1), Pt(l.y1));
        cairo_line_to(cr, Pt(l.x2), Pt(l.y2));
        cairo_stroke(cr);
    }
    for (const TPageText& t : page.texts) DrawText(cr, t);
}

} // namespace

namespace {

// Draws the pages from..to onto a PDF surface and finishes it; false when
// cairo could not write the surface's output.
bool DrawDocument(cairo_surface_t* surface, const TRenderedDocument& document, int fromPage, int toPage) {
    const int count = document.PageCount();
    const int first = std::max(fromPage, 1);
    // With 7 pages, 0 to 3 gives 1..3, 5 to 0 gives 5..7, and 6 to 20 gives 6..7.
    const int last = toPage <= 0 ? count : std::min(toPage, count);
    if (!document.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    {
        std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface));
        cairo_font_options_t* options = cairo_font_options_create();
        // Without hinting, glyph advances are not rounded to whole device units.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(cr.get(), options);
        cairo_font_options_destroy(options);
        if (count == 0) cairo_show_page(cr.get()); // a PDF holds at least one page
        for (int i = first; i <= last; ++i) {
            const TRenderedPage& page = document.pages[static_cast<size_t>(i - 1)];
            // The size must be set before anything is drawn on the page, since cairo applies it to
            // the current page. This lets pages of different sizes share a document.
            cairo_pdf_surface_set_size(surface, Pt(page.width), Pt(page.height));
            DrawPage(cr.get(), page);
            cairo_show_page(cr.get());
        }
    }
    // Finishing writes out what is still pending, so only the status read afterwards covers the
    // whole output. The drawing context is already destroyed by the block above.
    cairo_surface_finish(surface);
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

// The size the surface starts with: the first page's (cairo needs one).
const TRenderedPage& FirstPage(const TRenderedDocument& document) {
    // Static, so the returned reference stays valid; its default size is 210 by 297 mm.
    static const TRenderedPage blank;
    return document.PageCount() > 0 ? document.pages.front() : blank;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void WritePdf(const TRenderedDocument& document, const std::string& fileName, int fromPage, int toPage) {
    const TRenderedPage& firstPage = FirstPage(document);
    Surface surface(cairo_pdf_surface_create(fileName.c_str(), Pt(firstPage.width), Pt(firstPage.height)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception("Não foi possível criar o arquivo " + fileName);
    if (!DrawDocument(surface.get(), document, fromPage, toPage))
        throw Exception("Não foi possível gravar o arquivo " + fileName);
}

std::string PdfBytes(const TRenderedDocument& document, int fromPage, int toPage) {
    // Declared before the surface so that it outlives it: after a failure, destroying the surface
    // may still write through AppendBytes.
    std::string bytes;
    const TRenderedPage& firstPage = FirstPage(document);
    Surface surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, Pt(firstPage.width), Pt(firstPage.height)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || !DrawDocument(surface.get(), document, fromPage, toPage))
        throw Exception("Não foi possível gerar o PDF");
    return bytes;
}

} // namespace platform::report

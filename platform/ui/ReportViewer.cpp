/*
 * Shows one page at a time of a rendered document it does not own. Only the page number, zoom and
 * scroll offsets are stored; the scale, the zoom percentage and the scroll limits are worked out
 * from them on each call. Moving to another page puts the scroll back at the top left, and
 * changing the zoom clamps the old offsets to the new limits.
 */
#include "platform/ui/ReportViewer.h"

#include "platform/report/PrintDevice.h"

#include <algorithm>
#include <sstream>

namespace platform {

namespace {
// 96 pixels per 25.4 mm is about 3.78, so a 210 mm wide page takes 793 whole pixels at 100%.
constexpr double kPixelsPerMm = 96.0 / 25.4;
}

TReportViewer::TReportViewer(TComponent* owner) : TCustomControl(owner) {
    SetWidth(800);
    SetHeight(600);
}

void TReportViewer::SetDocument(const report::TRenderedDocument* document) {
    document_ = document;
    // Zero differs from any real page, so GotoPage(1) sees a change and fires OnPageChange even if
    // page 1 was already shown.
    pageNo_ = 0;
    GotoPage(1);
    SetStatus(document_ ? std::to_string(PageCount()) + " página(s)" : std::string());
}

void TReportViewer::GotoPage(int page) {
    const int count = PageCount();
    // The empty case stands apart because std::clamp with an upper bound below the lower is
    // undefined. With 5 pages, 9 becomes 5 and 0 becomes 1.
    page = count == 0 ? 0 : std::clamp(page, 1, count);
    // NextPage on the last page ends here, keeping the scroll and firing no event.
    if (page == pageNo_) return;
    pageNo_ = page;
    vert_ = 0;
    horz_ = 0;
    if (OnPageChange) OnPageChange(this);
}

const report::TRenderedPage* TReportViewer::Page() const {
    if (!document_ || pageNo_ < 1 || pageNo_ > PageCount()) return nullptr;
    return &document_->pages[static_cast<size_t>(pageNo_ - 1)];
}

double TReportViewer::PixelsPerMm() const {
    const report::TRenderedPage* page = Page();
    switch (zoomSetting_) {
    case TViewerZoom::PageWidth: return page ? Width() / page->width : kPixelsPerMm;
    case TViewerZoom::WholePage:
        // The smaller ratio makes both sides fit: 800 x 600 pixels over 210 x 297 mm gives
        // min(3.81, 2.02).
        return page ? std::min(Width() / page->width, Height() / page->height) : kPixelsPerMm;
    case TViewerZoom::Percentage: break;
    }
    return kPixelsPerMm * percent_ / 100.0;
}

void TReportViewer::SetZoomSetting(TViewerZoom zoom) {
    // Must be set before the clamping below, which reads the scroll limits at the new scale.
    zoomSetting_ = zoom;
    SetVert(vert_);
    horz_ = std::min(horz_, HorzScrollMax());
}

int TReportViewer::ZoomPercentage() const { return static_cast<int>(PixelsPerMm() / kPixelsPerMm * 100 + 0.5); }

void TReportViewer::SetZoomPercentage(int percent) {
    percent_ = std::max(1, percent);
    SetZoomSetting(TViewerZoom::Percentage);
}

int TReportViewer::VertScrollMax() const {
    const report::TRenderedPage* page = Page();
    // A 297 mm page at 100% is 1122 pixels high, so a 600 pixel viewport scrolls up to 522; a page
    // that fits gives 0.
    return page ? std::max(0, static_cast<int>(page->height * PixelsPerMm()) - Height()) : 0;
}

int TReportViewer::HorzScrollMax() const {
    const report::TRenderedPage* page = Page();
    return page ? std::max(0, static_cast<int>(page->width * PixelsPerMm()) - Width()) : 0;
}

void TReportViewer::SetVert(int position) { vert_ = std::clamp(position, 0, VertScrollMax()); }

void TReportViewer::ScrollVert(int increments) { SetVert(vert_ + increments * ScrollIncrement); }

void TReportViewer::ScrollHorz(int increments) {
    horz_ = std::clamp(horz_ + increments * ScrollIncrement, 0, HorzScrollMax());
}

void TReportViewer::SetStatus(const std::string& status) {
    status_ = status;
    if (OnStatusChange) OnStatusChange(this);
}

void TReportViewer::Print(const std::string& jobName) {
    if (!document_) return;
    report::TPrintOptions options;
    // A cancelled dialog leaves the previous status in place.
    if (!report::RunPrintDialog(options)) return;
    SetStatus("Impresso: " + report::PrintDocument(*document_, jobName, options));
}

std::string TReportViewer::DisplayValue() const {
    if (!document_) return {};
    std::ostringstream out;
    out << "página " << pageNo_ << " de " << PageCount() << ", zoom " << ZoomPercentage() << "%, rolagem " << vert_
        << "/" << VertScrollMax();
    return out.str();
}

std::string TReportViewer::PageText() const {
    const report::TRenderedPage* page = Page();
    if (!page) return {};
    std::vector<const report::TPageText*> texts;
    for (const report::TPageText& text : page->texts) texts.push_back(&text);
    std::stable_sort(texts.begin(), texts.end(), [](const report::TPageText* a, const report::TPageText* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    std::string out;
    // Negative until the first text is placed, then the top of the text that began the current
    // line. With tops 10.0, 10.6 and 11.2 the second joins the first, but the third starts a new
    // line, being 1.2 from 10.0.
    double lineTop = -1;
    for (const report::TPageText* text : texts) {
        if (lineTop >= 0 && text->top - lineTop > 1.0) out += "\n";
        else if (lineTop >= 0) out += "  ";
        if (lineTop < 0 || text->top - lineTop > 1.0) lineTop = text->top;
        out += text->Text();
    }
    return out;
}

} // namespace platform

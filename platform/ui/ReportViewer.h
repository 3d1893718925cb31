#pragma once
// A report viewer over rendered pages: the page shown, the zoom, and a
// vertical and horizontal scroll over a viewport of fixed size (the
// control's Width and Height, in screen pixels of 96 per inch). The console
// shows the texts of the page shown; printing sends the pages to the
// printer device (a spool folder when no printer is configured).

#include "platform/report/PageModel.h"
#include "platform/ui/Controls.h"

#include <string>

namespace platform {

enum class TViewerZoom { PageWidth, WholePage, Percentage };

class TReportViewer : public TCustomControl {
public:
    explicit TReportViewer(TComponent* owner);
    const char* ClassName() const override { return "TReportViewer"; }

    // The pages to show (not owned; they must outlive the viewer's use);
    // shows the first page.
    void SetDocument(const report::TRenderedDocument* document);
    const report::TRenderedDocument* Document() const { return document_; }
    int PageCount() const { return document_ ? document_->PageCount() : 0; }

    // 1-based; 0 without pages.
    int AbsolutePageNo() const { return pageNo_; }
    // Goes to the page, clamped to the first and the last.
    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(pageNo_ - 1); }
    void NextPage() { GotoPage(pageNo_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    TViewerZoom ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TViewerZoom zoom);
    int ZoomPercentage() const;
    void SetZoomPercentage(int percent);

    // The scroll positions in pixels from the page's top and left.
    int VertScroll() const { return vert_; }
    int HorzScroll() const { return horz_; }
    int VertScrollMax() const;
    int HorzScrollMax() const;
    bool VertAtTop() const { return vert_ == 0; }
    bool VertAtBottom() const { return vert_ >= VertScrollMax(); }
    // Moves by increments of ScrollIncrement pixels, clamped to the page.
    void ScrollVert(int increments);
    void ScrollHorz(int increments);
    void ScrollToTop() { SetVert(0); }
    void ScrollToBottom() { SetVert(VertScrollMax()); }
    static constexpr int ScrollIncrement = 16;

    const std::string& Status() const { return status_; }
    // Prints the pages through the print dialog hook and the printer device;
    // the result (spool file or printer) becomes the status.
    void Print(const std::string& jobName);

    TNotifyEvent OnPageChange;
    TNotifyEvent OnStatusChange;

    std::string DisplayValue() const override;
    // The lines of the page shown, top to bottom (what the console prints).
    std::string PageText() const;

private:
    double PixelsPerMm() const;
    void SetVert(int position);
    void SetStatus(const std::string& status);
    const report::TRenderedPage* Page() const;

    const report::TRenderedDocument* document_ = nullptr;
    int pageNo_ = 0;
    TViewerZoom zoomSetting_ = TViewerZoom::PageWidth;
    int percent_ = 100;
    int vert_ = 0;
    int horz_ = 0;
    std::string status_;
};

} // namespace platform

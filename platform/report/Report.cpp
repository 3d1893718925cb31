/*
 * Turns a tree of bands into pages of positioned texts, lines, boxes and pictures, then hands them
 * to the screen, the printer or a PDF. A layout object lives for one rendering and keeps a
 * vertical cursor, a left origin and the growing document, which the printables write into as
 * their bands are placed. Rows are read from the pipeline in order, and a change in a break field
 * closes and reopens groups. Page numbers are filled in last, since the page count is known only
 * then. Printing renders first and then sends the stored pages out.
 */
#include "platform/report/Report.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Pipeline.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace platform::report {

// Lays the bands of a report (and of its sub-reports) out on pages.
class TLayout {
public:
    explicit TLayout(TReport& root) : root_(root) {}

    // The order matters: the last page's footer must be placed before the page numbers are
    // patched, because it may itself hold one. The document is moved out at the end, so a layout
    // can run only once.
    TRenderedDocument Run() {
        printTime_ = workstation::Now();
        originX_ = root_.MarginLeft;
        if (root_.BeforePrint) root_.BeforePrint(&root_);
        StartPage();
        RunBody(root_, true);
        EndPage();
        PatchPageNumbers();
        return std::move(doc_);
    }

    // This is the newest page, so after a page break anything still to be drawn lands on the new
    // page.
    TRenderedPage& Page() { return doc_.pages.back(); }
    int PageNo() const { return static_cast<int>(doc_.pages.size()); }
    TDateTime PrintTime() const { return printTime_; }

    // A text whose page number or page count is filled in at the end.
    void AddPageText(TPageText text, TSystemVar var, std::string format) {
        Page().texts.push_back(std::move(text));
        // Positions are kept as indexes, taken after the text was added, so they stay valid while
        // more pages and texts follow.
        patches_.push_back({doc_.pages.size() - 1, Page().texts.size() - 1, var, std::move(format)});
    }

    // Runs a sub-report from (x, y) of the current page; returns where it ended.
    double RunSubReport(TReport& child, double x, double y) {
        // Bands take their left edge from originX_, so moving it indents the whole child report.
        // It is put back for the parent's remaining printables and bands.
        const double savedX = originX_;
        const double savedY = y_;
        originX_ = x;
        y_ = y;
        if (child.BeforePrint) child.BeforePrint(&child);
        // The child shares this layout's pages and cursor, so its bands break pages like the
        // parent's own.
        RunBody(child, false);
        const double end = y_;
        originX_ = savedX;
        y_ = std::max(savedY, end);
        return end;
    }

private:
    struct Patch {
        size_t page;
        size_t text;
        TSystemVar var;
        std::string format;
    };

    // The lowest point a body band may reach, in mm from the top of the page. On A4 portrait with
    // a bottom margin of 10 and a visible footer of 10 it is 297 - 10 - 10 = 277.
    double BodyBottom() const {
        const double footer = root_.footer_ && root_.footer_->Visible ? root_.footer_->Height : 0.0;
        return root_.PageHeight() - root_.MarginBottom - footer;
    }

    // The page is added before any band is printed, because printables write to the last page and
    // PageNo() counts it. The bands come from the root report even when a sub-report caused the
    // break, so the origin goes back to the root's margin while they print and is then restored.
    void StartPage() {
        TRenderedPage page;
        page.width = root_.PageWidth();
        page.height = root_.PageHeight();
        doc_.pages.push_back(std::move(page));
        y_ = root_.MarginTop;
        const double savedX = originX_;
        originX_ = root_.MarginLeft;
        PrintFixed(root_.header_);
        if (PageNo() == 1) PrintFixed(root_.title_);
        PrintFixed(root_.columnHeader_);
        originX_ = savedX;
        // Recorded after the fixed bands, so a cursor still at this height means that no body band
        // has taken room on the page yet.
        bodyTop_ = y_;
    }

    void EndPage() {
        TReportBand* footer = root_.footer_;
        if (!footer) return;
        const double savedX = originX_;
        originX_ = root_.MarginLeft;
        // The footer is placed from the bottom edge up, wherever the body ended. The cursor's old
        // value is lost here; StartPage sets it again.
        y_ = root_.PageHeight() - root_.MarginBottom - footer->Height;
        PrintFixed(footer);
        originX_ = savedX;
    }

    void NewPage() {
        EndPage();
        StartPage();
    }

    // The band's own Height is the minimum. With Height 10, a memo at Top 4 that measures 12 makes
    // the band 16. Sub-reports are left out because their length is known only by running them;
    // PlaceBand adds it afterwards.
    static double NeededHeight(TReportBand* band) {
        double h = band->Height;
        for (TReportPrintable* item : band->Items())
            if (item->Visible && !dynamic_cast<TReportSubReport*>(item)) h = std::max(h, item->Top + MeasureItem(*item));
        return h;
    }

    static double MeasureItem(TReportPrintable& item);

    // A band at the cursor without a page check (page header, title, column
    // header, page footer).
    void PrintFixed(TReportBand* band) {
        if (!band) return;
        if (band->BeforePrint) band->BeforePrint(band);
        if (!band->Visible) return;
        PlaceBand(band, NeededHeight(band));
    }

    // A body band: moves to a new page first when it does not fit (unless the
    // page holds nothing else yet, where a new page would not help).
    void PrintBand(TReportBand* band) {
        if (!band) return;
        // The handler runs before measuring, since new captions or visibility change the height.
        // It also runs before the page check, so PageNo() inside it can still give the page that
        // is about to end.
        if (band->BeforePrint) band->BeforePrint(band);
        if (!band->Visible) return;
        const double height = NeededHeight(band);
        // The small tolerance keeps rounding in summed heights from forcing a break. With a bottom
        // of 277, a band of 10 fits at 267 but moves to the next page from 270.
        if (y_ + height > BodyBottom() + 1e-6 && y_ > bodyTop_ + 1e-6) NewPage();
        PlaceBand(band, height);
    }

    void PlaceBand(TReportBand* band, double height) {
        const double top = y_;
        double bottom = top + height;
        // Ordinary printables go first, while the band's own page is still the last one; a
        // sub-report may start new pages, and anything placed after it would land there.
        for (TReportPrintable* item : band->Items())
            if (item->Visible && !dynamic_cast<TReportSubReport*>(item)) item->Print(*this, originX_, top);
        y_ = bottom;
        for (TReportPrintable* item : band->Items())
            if (item->Visible && dynamic_cast<TReportSubReport*>(item)) {
                bottom = std::max(bottom, item->Print(*this, originX_, top));
                y_ = bottom;
            }
        y_ = bottom;
        // This runs after the sub-reports too, so the handler sees the band complete.
        if (band->AfterPrint) band->AfterPrint(band);
    }

    // Reads the current row's break values as text, outermost group first. The pipeline must be
    // set and stand on a row.
    static std::vector<std::string> GroupValues(const TReport& r) {
        std::vector<std::string> values;
        for (const TReportGroup* g : r.Groups()) values.push_back(r.DataPipeline->Value(g->BreakField).AsString());
        return values;
    }

    void GroupHeaders(TReport& r, size_t from, bool first) {
        for (size_t i = from; i < r.Groups().size(); ++i) {
            TReportGroup* g = r.Groups()[i];
            // An outer group that was just opened, or a page with nothing in its body, is told by
            // the cursor: no break is made while it is still at the top of the body.
            if (g->NewPage && !first && y_ > bodyTop_ + 1e-6) NewPage();
            PrintBand(g->Header());
        }
    }

    void GroupFooters(TReport& r, size_t downTo) {
        // Footers close from the innermost group outwards. With three groups and downTo 1, indexes
        // 2 and 1 print and the outermost group stays open.
        for (size_t i = r.Groups().size(); i-- > downTo;) PrintBand(r.Groups()[i]->Footer());
    }

    void RunBody(TReport& r, bool isRoot) {
        TReportPipeline* p = r.DataPipeline;
        if (p) {
            p->Open();
            // Going back to the first row lets a sub-report run again from the start each time its
            // parent band prints.
            p->First();
        }
        // The root's title is printed by StartPage on page 1, so only a sub-report prints its
        // title here.
        if (!isRoot) PrintBand(r.title_);
        if (!p) {
            // Without a pipeline the detail band prints once. With an empty one, neither detail
            // nor groups print, but the summary below still does.
            PrintBand(r.detail_);
        } else if (!p->IsEmpty()) {
            std::vector<std::string> keys = GroupValues(r);
            GroupHeaders(r, 0, true);
            for (;;) {
                PrintBand(r.detail_);
                p->Next();
                if (p->Eof()) break;
                const std::vector<std::string> next = GroupValues(r);
                size_t level = 0;
                while (level < keys.size() && keys[level] == next[level]) ++level;
                // The level is the outermost group that changed, and those inside it restart even
                // if their values are equal. From {A, 1} to {A, 2} it is 1, so only the inner
                // group turns over; from {A, 1} to {B, 1} it is 0, so both do. Equal keys leave
                // every group open.
                if (level < keys.size()) {
                    p->Prior(); // footers read the group's last row
                    GroupFooters(r, level);
                    p->Next();
                    GroupHeaders(r, level, false);
                }
                keys = next;
            }
            GroupFooters(r, 0);
        }
        PrintBand(r.summary_);
        if (r.AfterPrint) r.AfterPrint(&r);
    }

    // A non-empty format replaces the standard wording for all three kinds. For the third of five
    // pages, the default is "Página 3 de 5" and the format "{N}/{M}" gives "3/5".
    void PatchPageNumbers() {
        const std::string count = std::to_string(doc_.pages.size());
        for (const Patch& p : patches_) {
            const std::string number = std::to_string(p.page + 1);
            std::string text;
            switch (p.var) {
            case TSystemVar::PageNo: text = number; break;
            case TSystemVar::PageCount: text = count; break;
            default: text = "Página " + number + " de " + count; break;
            }
            if (!p.format.empty()) {
                text = p.format;
                text = ReplaceAll(text, "{N}", number);
                text = ReplaceAll(text, "{M}", count);
            }
            doc_.pages[p.page].texts[p.text].lines = {text};
        }
    }

    TReport& root_;
    TRenderedDocument doc_;
    std::vector<Patch> patches_;
    TDateTime printTime_;
    // The cursor: where the next band starts, in mm from the top of the page.
    double y_ = 0;
    double bodyTop_ = 0;
    // The left edge of the bands being printed: the root's margin, or a sub-report's own position.
    double originX_ = 0;
};

// ---------------------------------------------------------------------------
// Printables

namespace {

// The lines a textual printable shows, the width of its box (wider than the
// printable for an auto-sized text) and the width the text needs.
std::vector<std::string> LinesFor(const TReportPrintable& item, const std::string& text, double& width,
                                  double& needed) {
    width = item.Width;
    // Wrapping takes precedence over AutoSize, so a wrapped text keeps its width and grows
    // downwards.
    if (item.WordWrap) {
        needed = WordWrapWidthMm(text, item.Font, item.Width);
        return WrapLines(text, item.Font, item.Width);
    }
    // Measured before any clipping, so the page model can tell how much room the full text wanted.
    // Trailing spaces do not count.
    needed = TextWidthMm(TrimRight(text), item.Font);
    if (item.AutoSize) {
        width = std::max(item.Width, needed + 0.2);
        return {text};
    }
    return {FitWidth(text, item.Font, item.Width)};
}

// The text of a pipeline value through a display mask.
std::string Formatted(const TReportPipeline& pipeline, const std::string& field, const std::string& mask) {
    if (mask.empty()) return pipeline.DisplayText(field);
    const Variant v = pipeline.Value(field);
    // A null prints as nothing, not as a masked zero. Values that are neither dates nor numbers
    // ignore the mask.
    if (v.IsNull()) return {};
    if (v.Type() == VarType::DateTime) return FormatDateTime(mask, v.AsDateTime());
    if (v.IsNumeric()) return FormatFloat(mask, v.AsFloat());
    return v.AsString();
}

} // namespace

double TLayout::MeasureItem(TReportPrintable& item) {
    // Only wrapped texts grow; everything else keeps its height.
    if (!item.WordWrap) return item.Height;
    // Wraps with the same font and width as LinesFor, so the height reserved here matches the
    // lines printed later. Three lines of 4 mm make a printable of Height 5 measure 12.
    const auto lines = WrapLines(item.Text(), item.Font, item.Width);
    return std::max(item.Height, LineHeightMm(item.Font) * static_cast<double>(lines.size()));
}

double TReportPrintable::PrintText(TLayout& layout, double x, double y, const std::string& text) {
    TPageText t;
    t.name = Name();
    double width = Width;
    t.lines = LinesFor(*this, text, width, t.neededWidth);
    t.left = x + Left;
    // An auto-sized text that outgrew its box is shifted to keep its aligned edge in place. If 40
    // mm became 50.2, right alignment moves it left by 10.2 and centring by 5.1.
    if (width > Width && Alignment == TAlignment::Right) t.left -= width - Width;
    if (width > Width && Alignment == TAlignment::Center) t.left -= (width - Width) / 2;
    t.top = y + Top;
    t.width = width;
    t.height = std::max(Height, LineHeightMm(Font) * static_cast<double>(t.lines.size()));
    t.font = Font;
    t.alignment = Alignment;
    const double bottom = t.top + t.height;
    layout.Page().texts.push_back(std::move(t));
    return bottom;
}

double TReportPrintable::Print(TLayout& layout, double x, double y) { return PrintText(layout, x, y, Text()); }

std::string TReportDBText::Text() const {
    if (!DataPipeline || DataField.empty()) return {};
    return Formatted(*DataPipeline, DataField, DisplayFormat);
}

std::string TReportMemo::Text() const {
    // A configured field takes the place of Lines even when its value is empty.
    if (DataPipeline && !DataField.empty()) return DataPipeline->DisplayText(DataField);
    return Lines;
}

double TReportImage::Print(TLayout& layout, double x, double y) {
    Bytes data = Picture;
    // The field replaces Picture altogether; when it yields no bytes, nothing is drawn, yet the
    // box still counts in the returned bottom.
    if (DataPipeline && !DataField.empty()) data = DataPipeline->Value(DataField).AsBytes();
    if (!data.empty()) {
        TPageImage image;
        image.name = Name();
        image.left = x + Left;
        image.top = y + Top;
        image.width = Width;
        image.height = Height;
        image.data.assign(data.begin(), data.end());
        layout.Page().images.push_back(std::move(image));
    }
    return y + Top + Height;
}

double TReportLine::Print(TLayout& layout, double x, double y) {
    TPageLine line;
    line.x1 = x + Left;
    line.y1 = y + Top;
    line.x2 = Vertical ? line.x1 : line.x1 + Width;
    line.y2 = Vertical ? line.y1 + Height : line.y1;
    line.weight = Weight;
    layout.Page().lines.push_back(line);
    // The whole box counts, so a horizontal rule reports its bottom at Height below the line.
    return y + Top + Height;
}

double TReportShape::Print(TLayout& layout, double x, double y) {
    TPageRect rect;
    rect.left = x + Left;
    rect.top = y + Top;
    rect.width = Width;
    rect.height = Height;
    rect.penWidth = PenWidth;
    rect.filled = Filled;
    rect.fillColor = FillColor;
    layout.Page().rects.push_back(rect);
    return y + Top + Height;
}

// DisplayFormat has two meanings: a date mask for the print time, read once per run and so equal
// on all pages, and a template with {N} and {M} for page numbers.
double TReportSystemVariable::Print(TLayout& layout, double x, double y) {
    if (VarType == TSystemVar::PrintDateTime || VarType == TSystemVar::PrintDate || VarType == TSystemVar::PrintTime) {
        const char* standard = VarType == TSystemVar::PrintDate   ? "dd/mm/yyyy"
                               : VarType == TSystemVar::PrintTime ? "hh:nn:ss"
                                                                  : "dd/mm/yyyy hh:nn:ss";
        return PrintText(layout, x, y, FormatDateTime(DisplayFormat.empty() ? standard : DisplayFormat, layout.PrintTime()));
    }
    // Page numbers: placed now, filled in once the page count is known.
    TPageText t;
    t.name = Name();
    t.left = x + Left;
    t.top = y + Top;
    t.width = Width;
    t.height = Height;
    t.font = Font;
    t.alignment = Alignment;
    // A one-line placeholder that PatchPageNumbers replaces. The final text is unknown here, so it
    // is neither measured, wrapped nor clipped.
    t.lines = {""};
    layout.AddPageText(std::move(t), VarType, DisplayFormat);
    return y + Top + Height;
}

TReportSubReport::TReportSubReport(TComponent* owner) : TReportPrintable(owner), report_(new TReport(this)) {
    report_->SetName("Report");
}

double TReportSubReport::Print(TLayout& layout, double x, double y) {
    return layout.RunSubReport(*report_, x + Left, y + Top);
}

// ---------------------------------------------------------------------------
// Bands, groups, report

namespace {

// Returns the concrete type so callers can go on to set its own fields. Height keeps its default.
template <typename T>
T* Placed(T* item, double left, double top, double width) {
    item->Left = left;
    item->Top = top;
    item->Width = width;
    return item;
}

} // namespace

TReportLabel* TReportBand::AddLabel(const std::string& name, const std::string& caption, double left, double top,
                                    double width) {
    auto* label = Placed(Add<TReportLabel>(name), left, top, width);
    label->Caption = caption;
    return label;
}

TReportDBText* TReportBand::AddDBText(const std::string& name, TReportPipeline* pipeline, const std::string& field,
                                      double left, double top, double width, const std::string& displayFormat) {
    auto* text = Placed(Add<TReportDBText>(name), left, top, width);
    text->DataPipeline = pipeline;
    text->DataField = field;
    text->DisplayFormat = displayFormat;
    return text;
}

TReportSystemVariable* TReportBand::AddSystemVariable(const std::string& name, TSystemVar type, double left,
                                                      double top, double width, const std::string& displayFormat) {
    auto* variable = Placed(Add<TReportSystemVariable>(name), left, top, width);
    variable->VarType = type;
    variable->DisplayFormat = displayFormat;
    return variable;
}

// Add registers for this notice, so a printable that is freed drops out of the list and the layout
// does not follow a dangling pointer. The others keep their order.
void TReportBand::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove)
        items_.erase(std::remove(items_.begin(), items_.end(), component), items_.end());
}

// The two bands belong to the report; the group only points to them. Their height starts at 0
// instead of a band's usual 10, so an unused header or footer takes no room.
TReportGroup::TReportGroup(TComponent* owner, TReport& report, std::string breakField)
    : TComponent(owner),
      BreakField(std::move(breakField)),
      header_(new TReportBand(&report, TBandKind::GroupHeader)),
      footer_(new TReportBand(&report, TBandKind::GroupFooter)) {
    header_->Height = 0;
    footer_->Height = 0;
}

TReport::TReport(TComponent* owner) : TComponent(owner) {}
TReport::~TReport() = default;

// The layout skips bands that are still null, so the accessors below have an effect even when only
// read: asking for a band creates it, with its default height.
TReportBand* TReport::EnsureBand(TReportBand*& band, TBandKind kind) {
    if (!band) band = new TReportBand(this, kind); // owned by the report
    return band;
}

TReportBand* TReport::Title() { return EnsureBand(title_, TBandKind::Title); }
TReportBand* TReport::Header() { return EnsureBand(header_, TBandKind::PageHeader); }
TReportBand* TReport::ColumnHeader() { return EnsureBand(columnHeader_, TBandKind::ColumnHeader); }
TReportBand* TReport::Detail() { return EnsureBand(detail_, TBandKind::Detail); }
TReportBand* TReport::Summary() { return EnsureBand(summary_, TBandKind::Summary); }
TReportBand* TReport::Footer() { return EnsureBand(footer_, TBandKind::PageFooter); }

TReportGroup* TReport::AddGroup(const std::string& breakField) {
    groups_.push_back(new TReportGroup(this, *this, breakField));
    return groups_.back();
}

// The paper's short and long sides in mm.
static std::pair<double, double> PaperSides(TPaperSize size) {
    return size == TPaperSize::A4 ? std::pair{210.0, 297.0} : std::pair{215.9, 279.4};
}

double TReport::PageWidth() const {
    const auto [shortSide, longSide] = PaperSides(PaperSize);
    return Orientation == TOrientation::Portrait ? shortSide : longSide;
}

double TReport::PageHeight() const {
    const auto [shortSide, longSide] = PaperSides(PaperSize);
    return Orientation == TOrientation::Portrait ? longSide : shortSide;
}

// Gives 0 when the report is not being rendered.
int TReport::PageNo() const { return running_ ? running_->PageNo() : 0; }

const TRenderedDocument& TReport::Render() {
    // Stops an event handler from rendering the same report again while its layout is running.
    if (running_) throw Exception("O relatório já está sendo gerado");
    TLayout layout(*this);
    running_ = &layout;
    try {
        // Assigned only when the run succeeds, so a failure leaves the earlier pages in place.
        // running_ is cleared on both paths because it points to a local object.
        pages_ = layout.Run();
    } catch (...) {
        running_ = nullptr;
        throw;
    }
    running_ = nullptr;
    pages_.title = Caption.empty() ? Name() : Caption;
    return pages_;
}

void TReport::Print() {
    // Copied so that handlers run by Render cannot change the route midway. An unknown device or a
    // missing PDF name is refused before any page is laid out.
    const std::string device = DeviceType;
    if (device != "Screen" && device != "Printer" && device != "PDFFile")
        throw Exception("Dispositivo de impressão desconhecido: " + device);
    if (device == "PDFFile") {
        if (TextFileName.empty()) throw Exception("Nome do arquivo PDF não informado");
        Render();
        WritePdf(pages_, TextFileName);
        return;
    }
    TPrintOptions options;
    options.allowPrintToFile = AllowPrintToFile;
    // Asked before rendering, so cancelling costs no layout and keeps the earlier pages.
    if (device == "Printer" && ShowPrintDialog && !RunPrintDialog(options)) return; // cancelled
    Render();
    const std::string job = pages_.title;
    if (device == "Screen" || options.preview) {
        // The callback uses this report and its stored pages, so the report must outlive the
        // viewer, and rendering again changes what the button prints. The options are copied, and
        // no dialog is shown again.
        ShowPreview({job, &pages_, [this, job, options] { PrintDocument(pages_, job, options); }});
        return;
    }
    PrintDocument(pages_, job, options);
}

} // namespace platform::report

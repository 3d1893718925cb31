#pragma once
// Band reports over pipelines. A report has a page header, a title (first
// page), a column header, nested groups (header and footer around the rows
// that share a break field's value), a detail band per row, a summary after
// the last row and a page footer at the bottom of every page. Bands hold
// printables placed in millimetres from the band's top-left corner: labels,
// data texts, memos, images, lines, shapes, system texts and sub-reports.
//
// Every band's BeforePrint runs right before the band is laid out and may
// change captions, visibility and reopen datasets; the report's BeforePrint
// runs before its pipeline is opened. Generating gives a TRenderedDocument;
// the device (DeviceType) decides where it goes:
//   "Screen"   the preview hook (PrintDevice.h), which may print it again
//   "Printer"  the print dialog when ShowPrintDialog, then the printer device
//   "PDFFile"  a PDF written to TextFileName, no dialog

#include "platform/core/Component.h"
#include "platform/core/Variant.h"
#include "platform/report/PageModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::report {

class TReport;
class TReportBand;
class TReportPipeline;
class TLayout;

// Anything placed on a band.
class TReportPrintable : public TComponent {
public:
    explicit TReportPrintable(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TReportPrintable"; }

    double Left = 0, Top = 0, Width = 40, Height = 5; // mm, from the band's corner
    bool Visible = true;
    TFontSpec Font;
    TAlignment Alignment = TAlignment::Left;
    // Grow the width to the text (labels and data texts), keeping the
    // alignment's edge in place; otherwise the text is clipped at Width.
    bool AutoSize = false;
    // Break the text into lines at Width; the band grows to hold them.
    bool WordWrap = false;

    // Lays the printable out at (x, y) of the page; returns its bottom (mm).
    virtual double Print(TLayout& layout, double x, double y);
    // The text a textual printable shows now; empty for the others.
    virtual std::string Text() const { return {}; }

protected:
    double PrintText(TLayout& layout, double x, double y, const std::string& text);
};

class TReportLabel : public TReportPrintable {
public:
    using TReportPrintable::TReportPrintable;
    const char* ClassName() const override { return "TReportLabel"; }
    std::string Caption;
    std::string Text() const override { return Caption; }
};

// A field of a pipeline: with a DisplayFormat, numbers go through FormatFloat
// and dates through FormatDateTime; without one, the field's display text.
class TReportDBText : public TReportPrintable {
public:
    using TReportPrintable::TReportPrintable;
    const char* ClassName() const override { return "TReportDBText"; }
    TReportPipeline* DataPipeline = nullptr;
    std::string DataField;
    std::string DisplayFormat;
    std::string Text() const override;
};

// Lines of text, wrapped at the width; from a pipeline field when one is set.
class TReportMemo : public TReportPrintable {
public:
    explicit TReportMemo(TComponent* owner) : TReportPrintable(owner) { WordWrap = true; }
    const char* ClassName() const override { return "TReportMemo"; }
    std::string Lines;
    TReportPipeline* DataPipeline = nullptr;
    std::string DataField;
    std::string Text() const override;
};

// A picture (PNG or JPEG bytes), scaled into its box keeping its proportions;
// from a pipeline's blob field when one is set. No bytes print nothing.
class TReportImage : public TReportPrintable {
public:
    using TReportPrintable::TReportPrintable;
    const char* ClassName() const override { return "TReportImage"; }
    Bytes Picture;
    TReportPipeline* DataPipeline = nullptr;
    std::string DataField;
    double Print(TLayout& layout, double x, double y) override;
};

// A rule along the top of its box, or down its left side when Vertical.
class TReportLine : public TReportPrintable {
public:
    using TReportPrintable::TReportPrintable;
    const char* ClassName() const override { return "TReportLine"; }
    bool Vertical = false;
    double Weight = 0.3; // mm
    double Print(TLayout& layout, double x, double y) override;
};

// A rectangle, outlined and/or filled (row shading, frames).
class TReportShape : public TReportPrintable {
public:
    using TReportPrintable::TReportPrintable;
    const char* ClassName() const override { return "TReportShape"; }
    double PenWidth = 0.3; // mm; 0: no outline
    bool Filled = false;
    uint32_t FillColor = 0xFFFFFF; // 0xRRGGBB
    double Print(TLayout& layout, double x, double y) override;
};

enum class TSystemVar {
    PrintDateTime, // "dd/mm/yyyy hh:nn:ss" unless DisplayFormat says otherwise
    PrintDate,     // "dd/mm/yyyy"
    PrintTime,     // "hh:nn:ss"
    PageNo,        // N
    PageCount,     // M
    PageNoDesc,    // "Página N de M"
};

// A value of the run: the print time (taken once, when the report starts)
// or the page numbers, the page count being known once every page is laid out.
class TReportSystemVariable : public TReportPrintable {
public:
    using TReportPrintable::TReportPrintable;
    const char* ClassName() const override { return "TReportSystemVariable"; }
    TSystemVar VarType = TSystemVar::PrintDateTime;
    std::string DisplayFormat;
    double Print(TLayout& layout, double x, double y) override;
};

// A report of its own (own pipeline, bands and events) printed inside a band
// of its parent, from the printable's Top: its title, groups, one detail band
// per row and its summary flow down the parent's pages. Its page header and
// footer are not used; the parent's are.
class TReportSubReport : public TReportPrintable {
public:
    explicit TReportSubReport(TComponent* owner);
    const char* ClassName() const override { return "TReportSubReport"; }
    TReport& Report() { return *report_; }
    double Print(TLayout& layout, double x, double y) override;

private:
    TReport* report_; // owned as a component
};

enum class TBandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class TReportBand : public TComponent {
public:
    TReportBand(TComponent* owner, TBandKind kind) : TComponent(owner), kind_(kind) {}
    const char* ClassName() const override { return "TReportBand"; }

    TBandKind Kind() const { return kind_; }
    double Height = 10; // mm; grows to hold wrapped texts and sub-reports
    bool Visible = true;
    std::function<void(TReportBand* band)> BeforePrint;
    std::function<void(TReportBand* band)> AfterPrint;

    // A printable owned by the band, named for FindComponent and the page model.
    template <typename T>
    T* Add(const std::string& name = {}) {
        T* item = new T(this);
        item->SetName(name);
        // A printable freed on its own leaves the band.
        item->FreeNotification(this);
        items_.push_back(item);
        return item;
    }
    const std::vector<TReportPrintable*>& Items() const { return items_; }

    // The usual printables placed in one call: at (left, top) from the
    // band's corner, width wide, in mm.
    TReportLabel* AddLabel(const std::string& name, const std::string& caption, double left, double top,
                           double width);
    TReportDBText* AddDBText(const std::string& name, TReportPipeline* pipeline, const std::string& field,
                             double left, double top, double width, const std::string& displayFormat = {});
    TReportSystemVariable* AddSystemVariable(const std::string& name, TSystemVar type, double left, double top,
                                             double width, const std::string& displayFormat = {});

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TBandKind kind_;
    std::vector<TReportPrintable*> items_;
};

// Rows that share the value of BreakField (read from the report's pipeline)
// print between the group's header and footer.
class TReportGroup : public TComponent {
public:
    TReportGroup(TComponent* owner, TReport& report, std::string breakField);
    const char* ClassName() const override { return "TReportGroup"; }
    std::string BreakField;
    bool NewPage = false; // each group but the first starts a page
    TReportBand* Header() const { return header_; }
    TReportBand* Footer() const { return footer_; }

private:
    TReportBand* header_;
    TReportBand* footer_;
};

enum class TPaperSize { A4, Letter };
enum class TOrientation { Portrait, Landscape };

class TReport : public TComponent {
public:
    explicit TReport(TComponent* owner = nullptr);
    ~TReport() override;
    const char* ClassName() const override { return "TReport"; }

    TReportPipeline* DataPipeline = nullptr;
    std::string Caption;                 // the preview's and the print job's name
    TPaperSize PaperSize = TPaperSize::A4;
    TOrientation Orientation = TOrientation::Portrait;
    double MarginTop = 10, MarginBottom = 10, MarginLeft = 10, MarginRight = 10; // mm
    std::string DeviceType = "Screen";   // "Screen", "Printer" or "PDFFile"
    std::string TextFileName;            // the PDF file of "PDFFile"
    bool ShowPrintDialog = true;
    bool AllowPrintToFile = false;
    std::function<void(TReport* report)> BeforePrint;
    std::function<void(TReport* report)> AfterPrint;

    // The bands, made on first use.
    TReportBand* Title();
    TReportBand* Header();
    TReportBand* ColumnHeader();
    TReportBand* Detail();
    TReportBand* Summary();
    TReportBand* Footer();
    // Groups nest in the order they are added (the first is the outermost).
    TReportGroup* AddGroup(const std::string& breakField);
    const std::vector<TReportGroup*>& Groups() const { return groups_; }

    // Page size in mm after orientation, and the width between the margins.
    double PageWidth() const;
    double PageHeight() const;
    double PrintableWidth() const { return PageWidth() - MarginLeft - MarginRight; }

    // Generates the pages and sends them to the device.
    void Print();
    // Generates the pages without any device (also what tests read).
    const TRenderedDocument& Render();
    const TRenderedDocument& Pages() const { return pages_; }
    // While the report runs: the page being laid out (1-based).
    int PageNo() const;

private:
    friend class TLayout;
    friend class TReportSubReport;
    TReportBand* EnsureBand(TReportBand*& band, TBandKind kind);

    TReportBand* title_ = nullptr;
    TReportBand* header_ = nullptr;
    TReportBand* columnHeader_ = nullptr;
    TReportBand* detail_ = nullptr;
    TReportBand* summary_ = nullptr;
    TReportBand* footer_ = nullptr;
    std::vector<TReportGroup*> groups_;
    TRenderedDocument pages_;
    TLayout* running_ = nullptr;
};

} // namespace platform::report

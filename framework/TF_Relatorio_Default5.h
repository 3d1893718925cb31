#pragma once
// The frame of the system's run-time listings: an A4 portrait page with a
// header carrying the company logo and a right-aligned title, and a footer
// with the system's name, the print date and time and the page number.
//
// Positions and sizes of the frame and of the listings built on it are in
// the listing designer's units, 1/96 inch; the report engine places in mm.

#include "platform/ui/Forms.h"

namespace platform::report {
class TReport;
class TReportBand;
class TReportLabel;
class TReportImage;
class TReportLine;
class TReportSystemVariable;
class TReportPrintable;
} // namespace platform::report

namespace framework {
// Millimetres of a length in the listing's units, and back.
double UnidadesParaMm(double unidades);
double MmParaUnidades(double mm);
// Position and size of a printable in the listing's units.
double EsquerdaUnidades(const platform::report::TReportPrintable& item);
double LarguraUnidades(const platform::report::TReportPrintable& item);
void PosicionaUnidades(platform::report::TReportPrintable& item, double left, double top, double width, double height);
} // namespace framework

class TF_Relatorio_Default5 : public platform::TForm {
public:
    using TForm::TForm;

    void QuickRepBeforePrint(platform::report::TReport* Sender);
    void QRBand2BeforePrint(platform::report::TReportBand* Sender);
    // Loads the company logo once per report; a failure keeps the picture there was.
    void CarregaLogotipo();
    // The band's printable width in the listing's units (after the orientation).
    double LarguraBanda() const;

    platform::report::TReport* QuickRep = nullptr;
    platform::report::TReportBand* QRBand2 = nullptr; // page header
    platform::report::TReportLabel* QRLabel1 = nullptr;
    platform::report::TReportImage* QRImage1 = nullptr;
    platform::report::TReportLine* QRShape2 = nullptr;
    platform::report::TReportBand* QRBand4 = nullptr; // page footer
    platform::report::TReportLabel* QRLabel4 = nullptr;
    platform::report::TReportLabel* QRLabel5 = nullptr;
    platform::report::TReportSystemVariable* QRSysData1 = nullptr;
    platform::report::TReportLabel* QRLabel6 = nullptr;
    platform::report::TReportSystemVariable* QRSysData2 = nullptr;

protected:
    void CreateComponents() override;
};

/*
 * Builds the page frame that listings extend: a header band, a footer band and the events that
 * load the logo. Layout values are written in designer units and pass through PosicionaUnidades,
 * which stores millimetres in the printable. Both the report's and the header's BeforePrint lead
 * to CarregaLogotipo, where the image's Tag lets only the first attempt through.
 */
#include "framework/TF_Relatorio_Default5.h"

#include "helpers/U_TALPO.h"
#include "platform/report/Report.h"

using namespace platform;
using namespace platform::report;

namespace framework {

// An inch is 96 units or 25.4 mm, so the header's 60 units become 15.875 mm.
double UnidadesParaMm(double unidades) { return unidades * 25.4 / 96.0; }
double MmParaUnidades(double mm) { return mm * 96.0 / 25.4; }
double EsquerdaUnidades(const TReportPrintable& item) { return MmParaUnidades(item.Left); }
double LarguraUnidades(const TReportPrintable& item) { return MmParaUnidades(item.Width); }

void PosicionaUnidades(TReportPrintable& item, double left, double top, double width, double height) {
    item.Left = UnidadesParaMm(left);
    item.Top = UnidadesParaMm(top);
    item.Width = UnidadesParaMm(width);
    item.Height = UnidadesParaMm(height);
}

} // namespace framework

using framework::PosicionaUnidades;

void TF_Relatorio_Default5::CreateComponents() {
    QuickRep = CreateComponent<TReport>(this, "QuickRep");
    QuickRep->PaperSize = TPaperSize::A4;
    QuickRep->Orientation = TOrientation::Portrait;
    QuickRep->BeforePrint = [this](TReport* r) { QuickRepBeforePrint(r); };

    QRBand2 = QuickRep->Header();
    QRBand2->SetName("QRBand2");
    QRBand2->Height = framework::UnidadesParaMm(60);
    QRBand2->BeforePrint = [this](TReportBand* b) { QRBand2BeforePrint(b); };
    // Read after paper size and orientation are set, since it depends on them. The title, the line
    // and the page number are placed from this value once; changing the orientation later does not
    // move them.
    const double largura = LarguraBanda();
    QRImage1 = QRBand2->Add<TReportImage>("QRImage1");
    PosicionaUnidades(*QRImage1, 0, 2, 145, 50);
    QRLabel1 = QRBand2->Add<TReportLabel>("QRLabel1");
    QRLabel1->Caption = "Título do Relatório";
    QRLabel1->Alignment = TAlignment::Right;
    QRLabel1->Font.size = 14;
    QRLabel1->Font.bold = true;
    PosicionaUnidades(*QRLabel1, 150, 15, largura - 150, 24);
    QRShape2 = QRBand2->Add<TReportLine>("QRShape2");
    PosicionaUnidades(*QRShape2, 0, 56, largura, 2);

    QRBand4 = QuickRep->Footer();
    QRBand4->SetName("QRBand4");
    QRBand4->Height = framework::UnidadesParaMm(20);
    // Footer labels share top 3 and height 15, ending at 18 within the band's 20 units.
    auto rotulo = [this](const char* name, const char* caption, double left, double width) {
        auto* label = QRBand4->Add<TReportLabel>(name);
        label->Caption = caption;
        label->Font.size = 8;
        PosicionaUnidades(*label, left, 3, width, 15);
        return label;
    };
    QRLabel4 = rotulo("QRLabel4", " TALPO - Sistemas Corporativos", 0, 250);
    QRLabel5 = rotulo("QRLabel5", "Emissão:", 420, 48);
    QRSysData1 = QRBand4->Add<TReportSystemVariable>("QRSysData1");
    QRSysData1->VarType = TSystemVar::PrintDateTime;
    QRSysData1->Font.size = 8;
    PosicionaUnidades(*QRSysData1, 470, 3, 130, 15);
    QRLabel6 = rotulo("QRLabel6", "Página:", 610, 45);
    QRSysData2 = QRBand4->Add<TReportSystemVariable>("QRSysData2");
    QRSysData2->VarType = TSystemVar::PageNo;
    QRSysData2->Font.size = 8;
    QRSysData2->Alignment = TAlignment::Right;
    PosicionaUnidades(*QRSysData2, largura - 50, 3, 50, 15);
}

// Needs QuickRep to exist. For a printable width of 190 mm it gives about 718 units.
double TF_Relatorio_Default5::LarguraBanda() const { return framework::MmParaUnidades(QuickRep->PrintableWidth()); }

void TF_Relatorio_Default5::QuickRepBeforePrint(TReport*) { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint(TReportBand*) { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo() {
    // A hidden image returns before the tag is set, so it can still load if it is made visible
    // later.
    if (!QRImage1->Visible || QRImage1->Tag() != 0) return;
    // Marked before the attempt, so a failed or empty result is not tried again on every page
    // header.
    QRImage1->SetTag(1);
    try {
        if (auto logo = u_talpo::LogotipoEmpresa()) QRImage1->Picture = *logo;
    } catch (const Exception&) {
        // The picture there was stays.
    }
}

#include "weighing/RelatorioAcertoComum.h"

#include "helpers/U_TALPO.h"

#include <exception>

using namespace platform::report;

namespace relatorioacerto {

TReportLabel* Rotulo(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                     double topo, double largura) {
    auto* r = band->Add<TReportLabel>(nome);
    r->Caption = legenda;
    r->Left = esquerda;
    r->Top = topo;
    r->Width = largura;
    return r;
}

TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& campo, double esquerda,
                     double topo, double largura, const std::string& formato) {
    auto* t = band->Add<TReportDBText>("ppDB" + campo);
    t->DataPipeline = pipeline;
    t->DataField = campo;
    t->DisplayFormat = formato;
    t->Left = esquerda;
    t->Top = topo;
    t->Width = largura;
    if (!formato.empty()) t->Alignment = platform::report::TAlignment::Right;
    return t;
}

void CarregaLogotipo(TReportImage* imagem) {
    if (!imagem->Picture.empty()) return;
    try {
        if (auto bytes = u_talpo::LogotipoEmpresa()) imagem->Picture = *bytes;
    } catch (const std::exception&) {
    }
}

} // namespace relatorioacerto

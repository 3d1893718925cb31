/*
 * Places captions and fields on report bands in one common style. Legenda and Colunas build on
 * Rotulo and Texto, so a change of size or alignment there reaches them too.
 */
#include "purchaseorders/ImpressaoRotulos.h"

using namespace platform::report;

namespace impressaorotulos {

TReportLabel* Rotulo(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                     double topo, double largura, bool negrito) {
    auto* r = band->AddLabel(nome, legenda, esquerda, topo, largura);
    r->Font.bold = negrito;
    r->Font.size = 8;
    return r;
}

TReportDBText* Texto(TReportBand* band, TReportPipeline* pipeline, const std::string& campo, double esquerda,
                     double topo, double largura, const std::string& formato) {
    auto* t = band->AddDBText("ppDB" + campo, pipeline, campo, esquerda, topo, largura, formato);
    t->Font.size = 8;
    if (!formato.empty()) t->Alignment = TAlignment::Right;
    return t;
}

void Legenda(TReportBand* band, TReportPipeline* pipeline, const char* legenda, const char* campo, double esquerda,
             double topo, double largura, double larguraLegenda) {
    Rotulo(band, std::string("ppLabel") + campo, legenda, esquerda, topo, larguraLegenda, true);
    // The value starts where the caption's width ends: a caption at 125 with a width of 28 puts it
    // at 153.
    Texto(band, pipeline, campo, esquerda + larguraLegenda, topo, largura);
}

void Colunas(TReportBand* cabecalho, double topo, TReportBand* linha, TReportPipeline* pipeline,
             const std::string& prefixo, const std::vector<TColuna>& colunas) {
    for (const TColuna& c : colunas) {
        auto* legenda = Rotulo(cabecalho, "ppTitulo" + prefixo + c.campo, c.legenda, c.esquerda, topo, c.largura, true);
        // The same test as in Texto, so caption and value align alike. The format is dereferenced:
        // use "" for a text, not null.
        if (*c.formato) legenda->Alignment = TAlignment::Right;
        // Renames what Texto named without the prefix: "Resumo_" and "PESO" give
        // "ppDBResumo_PESO", distinct from the same field in another table.
        Texto(linha, pipeline, c.campo, c.esquerda, 0, c.largura, c.formato)->SetName("ppDB" + prefixo + c.campo);
    }
}

} // namespace impressaorotulos

#pragma once
// The printables the order detail's reports place over and over: a caption,
// a field, a caption beside its field and a row of columns, all in 8 pt.

#include "platform/report/Report.h"

#include <string>
#include <vector>

namespace impressaorotulos {

platform::report::TReportLabel* Rotulo(platform::report::TReportBand* band, const std::string& nome,
                                       const std::string& legenda, double esquerda, double topo, double largura,
                                       bool negrito = false);

// A number (one with a format) is aligned to the right.
platform::report::TReportDBText* Texto(platform::report::TReportBand* band, platform::report::TReportPipeline* pipeline,
                                       const std::string& campo, double esquerda, double topo, double largura,
                                       const std::string& formato = {});

// A caption followed by its field, on one line.
void Legenda(platform::report::TReportBand* band, platform::report::TReportPipeline* pipeline, const char* legenda,
             const char* campo, double esquerda, double topo, double largura, double larguraLegenda = 22);

struct TColuna {
    const char* campo;
    const char* legenda;
    double esquerda, largura;
    const char* formato;
};

// Captions in `cabecalho`, values in `linha`; the value printables are named
// "ppDB" + prefix + field.
void Colunas(platform::report::TReportBand* cabecalho, double topo, platform::report::TReportBand* linha,
             platform::report::TReportPipeline* pipeline, const std::string& prefixo,
             const std::vector<TColuna>& colunas);

} // namespace impressaorotulos

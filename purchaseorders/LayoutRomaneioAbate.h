#pragma once
// The slaughter list of layout "LAYOUT_H": one line per carcass with the
// numbers and weights of both halves, and in its summary the totals, a table
// by species, classification and typification (with subtotals per species and
// the "Resumo") and below it a table by species. The order detail previews it
// for a lot; the settlement e-mail attaches it as a PDF for the order's
// listed lots. Both print this one layout, each over its own datasets.
//
// Fields of the pipelines:
//   carcasses: PECUARISTA, PROPRIEDADE, ENDERECO, CIDADE, QUANTIDADE,
//     NUMERO_LOTE, ID_ORDEM_COMPRA_GADO, DATA_ABATE (text), MOEDA, CURRAL,
//     ESTABELECIMENTO; per line CATEGORIA, CG, BANDA_UM, PESO1, BANDA_DOIS,
//     PESO2, TOTAL, DESDE, ATE; TOTAL_BANDA_UM, TOTAL_BANDA_DOIS, TOTAL_GERAL
//   by classification: ESPECIE, CG, CLASSIFICACAO, QUANTIDADE, PESO, MEDIA,
//     QUANTIDADE_ESPECIE, PESO_ESPECIE, MEDIA_ESPECIE, QUANTIDADE_TOTAL,
//     PESO_TOTAL, MEDIA_TOTAL
//   by species: ESPECIE, QUANTIDADE, PESO, MEDIA, QUANTIDADE_TOTAL,
//     PESO_TOTAL, MEDIA_TOTAL

#include "platform/report/Report.h"

#include <string>

namespace layoutromaneioabate {

struct TPipelines {
    platform::report::TReportPipeline* carcacas = nullptr;
    platform::report::TReportPipeline* resumo = nullptr;
    platform::report::TReportPipeline* porEspecie = nullptr;
};

// What the callers' report events fill: the header's logo and the footer's user.
struct TRelatorioRomaneioAbate {
    platform::report::TReport* relatorio = nullptr;
    platform::report::TReportImage* logo = nullptr;
    platform::report::TReportLabel* usuario = nullptr;
};

// The report, owned by `dono` under the name "rbRelatorioRomaneioAbate", with
// `titulo` at the top of every page.
TRelatorioRomaneioAbate CriaRelatorio(platform::TComponent* dono, const std::string& titulo, const TPipelines& dados);

} // namespace layoutromaneioabate

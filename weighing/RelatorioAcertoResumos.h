#pragma once
// What the settlement statements of one lot sequence print below their
// amounts: the fetal weighings of the sequence's lot, then the quality
// summary ("Resumo por Acabamento de Carcaça") and, in its summary, the age
// summary ("Resumo por Idade do Animal"). Report B and the contract report
// each have their own datasets with the same statements.

#include "platform/report/Pipeline.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TComponent;
class TQuery;
namespace report {
class TReportBand;
class TReportSubReport;
} // namespace report
} // namespace platform

namespace relatorioacerto {

// Datasets of the fetal weighings (`id_lote_abate`) and of the two summaries
// (`ORDEM_COMPRA`, `SEQUENCIA`; sequence 0 takes every lot of the order).
platform::TQuery* ConsultaPesagemFeto(platform::TComponent* owner, const std::string& nome);
platform::TQuery* ConsultaResumoQualidade(platform::TComponent* owner, const std::string& nome);
platform::TQuery* ConsultaResumoIdade(platform::TComponent* owner, const std::string& nome);

struct TResumosAcerto {
    platform::TQuery* PesagemFeto = nullptr;
    platform::TQuery* ResumoQualidade = nullptr;
    platform::TQuery* ResumoIdade = nullptr;
    // Runs before the quality summary's own summary, which holds the age summary.
    std::function<void()> AntesResumoIdade;
};

// Places the fetal weighings ("Pesagem Feto") on `band` from `topo` (mm);
// returns the band below their totals, which always prints, for what follows
// them. `sub`, when given, receives the weighings' sub-report.
platform::report::TReportBand* CriaPesagemFeto(platform::report::TReportBand* band, double topo,
                                               platform::TQuery* pesagemFeto, const std::string& sufixo,
                                               std::vector<std::unique_ptr<platform::report::TReportPipeline>>& pipelines,
                                               platform::report::TReportSubReport** sub = nullptr);

// Places what follows a group's amounts on a band from a top (mm); answers
// where it ends.
using TValoresGrupo = std::function<double(platform::report::TReportBand* band, double topo)>;

// Places the fetal weighings on `rodape` from `topo` (mm), then `valores` (the
// group's amounts) below their totals, the quality summary after them and the
// age summary after that. Printables are named with `sufixo` so that each
// report's can be told apart; the pipelines go to `pipelines`, which must
// outlive the report. Returns the fetal weighings' sub-report, which the
// caller may move down past what it shows above it.
platform::report::TReportSubReport* CriaResumosAcerto(
    platform::report::TReportBand* rodape, double topo, const TResumosAcerto& resumos, const TValoresGrupo& valores,
    const std::string& sufixo, std::vector<std::unique_ptr<platform::report::TReportPipeline>>& pipelines);

// Reopens a summary for an order and a lot sequence.
void ReabreResumo(platform::TQuery* resumo, double ordemCompra, double sequencia);
// Reopens the fetal weighings of a lot.
void ReabrePesagemFeto(platform::TQuery* pesagemFeto, double loteAbate);

} // namespace relatorioacerto

#pragma once
// The slaughter report ("Romaneio Abate") of one slaughter lot, on screen:
// every slaughtered animal with its carcass weight and grading, the farm's,
// the plant scale's and the carcasses' weights with yields and shrink, the
// quality occurrences, the dead-weight price rows and the negotiation with
// funrural and fundesa. Never shown itself: the order window creates it,
// calls visualizarRomaneio for the lot and releases it.

#include "framework/TF_Print_Form5.h"
#include "platform/report/DataSetPipeline.h"

#include <memory>

namespace platform {
class TQuery;
namespace report {
class TReport;
class TReportBand;
class TReportImage;
class TReportLabel;
} // namespace report
} // namespace platform

class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
public:
    using TF_Print_Form5::TF_Print_Form5;

    platform::TQuery* QRelatorio = nullptr;
    platform::TQuery* Q_Ocorrencias = nullptr;
    platform::TQuery* Q_ResumoAbate = nullptr;
    platform::TQuery* Q_Negociacao = nullptr;

    platform::report::TReport* ppReport = nullptr;
    platform::report::TReport* ppSubOcorrencias = nullptr;
    platform::report::TReport* ppSubResumoAbate = nullptr;
    platform::report::TReport* ppSubNegociacao = nullptr;

    // Reopens the datasets for the lot and shows the report in a viewer,
    // released also when showing fails.
    void visualizarRomaneio(double id_lote_abate);

    void ppReportBeforePrint(platform::report::TReport* Sender);
    void ppTitleBand2BeforePrint(platform::report::TReportBand* Sender);

protected:
    void CreateComponents() override;

private:
    void AbreConsulta(platform::TQuery* consulta, double idLoteAbate);
    void CriaRelatorio();
    void CriaResumo(platform::report::TReportBand* sumario);
    void CriaSubOcorrencias(platform::report::TReportBand* banda);
    void CriaSubResumoAbate(platform::report::TReportBand* banda);
    void CriaSubNegociacao(platform::report::TReportBand* banda);

    std::unique_ptr<platform::report::TDataSetPipeline> pipelineRelatorio_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineOcorrencias_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineResumoAbate_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineNegociacao_;
    platform::report::TReportImage* logo_ = nullptr;
    platform::report::TReportLabel* tituloNegociacao_ = nullptr;
    platform::report::TReportLabel* legendaValorUnitario_ = nullptr;
};

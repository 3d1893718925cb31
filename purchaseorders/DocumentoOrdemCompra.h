#pragma once
// The printed cattle purchase order and its approval layout, over the order
// list's datasets: the order document (`ppReport1`: company header, the order's
// parties and terms, its items, totals, advances and the acceptance term) and
// the approval attachment (`ppReportAnexo`: the same order with unit prices
// against the price table, the justification above the table's margin, the
// negotiated prices and the payment terms).
//
// The list owns one TDocumentoOrdemCompra; the reports and their pipelines
// live as long as the list.

#include "platform/core/Component.h"
#include "platform/core/Variant.h"

#include <memory>
#include <vector>

namespace platform {
class TQuery;
namespace report {
class TReport;
class TReportBand;
class TReportImage;
class TReportLabel;
class TReportSubReport;
class TReportMemo;
class TReportShape;
class TDataSetPipeline;
} // namespace report
} // namespace platform

struct TDadosDocumentoOrdemCompra {
    platform::TQuery* Q_Relatorio = nullptr;
    platform::TQuery* Q_RelatorioAdiantamento = nullptr;
    platform::TQuery* QNegociacaoEspecie = nullptr;
    platform::TQuery* Q_Forma_Pagamento = nullptr;
};

class TDocumentoOrdemCompra : public platform::TComponent {
public:
    TDocumentoOrdemCompra(platform::TComponent* owner, const TDadosDocumentoOrdemCompra& dados);
    ~TDocumentoOrdemCompra() override;
    const char* ClassName() const override { return "TDocumentoOrdemCompra"; }

    platform::report::TReport* ppReport1 = nullptr;
    platform::report::TReport* ppReportAnexo = nullptr;

    // Report events.
    void ppReport1BeforePrint(platform::report::TReport* Report);
    void ppHeaderBand1BeforePrint();
    void ppGroupFooterBand1BeforePrint(bool Anexo);

private:
    void CriaDocumento();
    void CriaAnexo();
    platform::report::TDataSetPipeline* Pipeline(platform::TQuery* query);
    void CabecalhoDoGrupo(platform::report::TReport& report, bool Anexo);
    platform::report::TReportSubReport* Adiantamentos(platform::report::TReportBand* rodape, double topo);
    // Reopens the advances of the order being printed.
    void ReabreAdiantamentos();

    TDadosDocumentoOrdemCompra dados_;
    std::vector<std::unique_ptr<platform::report::TDataSetPipeline>> pipelines_;
    platform::report::TReportImage* logo_ = nullptr;
    platform::report::TReportLabel* titulo_ = nullptr;
    platform::report::TReportSubReport* adiantamentosDocumento_ = nullptr;
    platform::report::TReportShape* caixaJustificativa_ = nullptr;
    platform::report::TReportLabel* rotuloJustificativa_ = nullptr;
    platform::report::TReportMemo* justificativa_ = nullptr;
    platform::report::TReportLabel* tituloPrecos_ = nullptr;
};

#pragma once
// The printed supply contract, "Termo da Negociação de Compra de Bovinos":
// header, suppliers, base price and indexes, Funrural, the free texts,
// bonuses, enabled-destination bonuses and disqualifications, with the
// table rows shaded alternately. The contract list shows it and stores it as
// the contract's PDF.

#include "platform/core/Component.h"
#include "platform/core/Variant.h"

#include <memory>
#include <vector>

namespace platform {
class TQuery;
namespace report {
class TReport;
class TReportBand;
class TReportLabel;
class TReportShape;
class TDataSetPipeline;
} // namespace report
} // namespace platform

namespace masterdata {

class TRelatorioContratoMP : public platform::TComponent {
public:
    explicit TRelatorioContratoMP(platform::TComponent* owner);
    ~TRelatorioContratoMP() override;
    const char* ClassName() const override { return "TRelatorioContratoMP"; }

    // Opens the section queries and then the contract's own for the
    // contract; false when the contract query finds no row.
    bool Prepara(const platform::Variant& IdContratoMP);

    platform::report::TReport* Relatorio = nullptr;
    platform::TQuery* Q_Contrato = nullptr;
    platform::TQuery* Q_Fornecedores = nullptr;
    platform::TQuery* Q_Indices = nullptr;
    platform::TQuery* Q_Bonificacao = nullptr;
    platform::TQuery* Q_Habilitacao = nullptr;
    platform::TQuery* Q_Desclassificacao = nullptr;
    platform::report::TReportLabel* ppLabelUsuario = nullptr;

private:
    void CriaCabecalho();
    void CriaSecoes();
    void CriaRodape();
    // A section of table rows under a title, shaded every other row.
    platform::report::TReport& Tabela(platform::report::TReportBand* band, platform::TQuery* query,
                                      const char* titulo, const std::vector<const char*>& colunas,
                                      const std::vector<const char*>& campos, double top);

    std::vector<std::unique_ptr<platform::report::TDataSetPipeline>> pipelines_;
    platform::report::TDataSetPipeline* contrato_ = nullptr;
};

} // namespace masterdata

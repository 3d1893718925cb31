#pragma once
// TOrdemCompraAnimais: tells the company's webhook API that a cattle purchase
// order was approved (operation I) or that its approval was undone (D). It
// reads the order, its payment terms and its items through the host's session
// ("Data_Base"), so the document shows the order as the running approval has
// left it, and posts one compact JSON document through a TConexao of its own,
// which logs the exchange.
//
//   integrations::TOrdemCompraAnimais webhook;
//   const std::string result = webhook.Post_OrdemCompraAnimais("1234", "I", "N");
//   if (result != "OK") ... // the failure's text

#include "platform/core/Component.h"
#include "platform/core/StringList.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace platform {
class TDataSet;
class TQuery;
} // namespace platform

namespace integrations {

class TOrdemCompraAnimais : public platform::TComponent {
public:
    static constexpr const char* kNomeApi = "KestrovaWebhooks";
    static constexpr const char* kNomeRecurso = "OrdemCompraAnimais";

    // The connection of each post opens with the host's session parameters
    // (those of "Data_Base"), or with the ones given here.
    explicit TOrdemCompraAnimais(platform::TComponent* owner = nullptr);
    TOrdemCompraAnimais(platform::TComponent* owner, const platform::TStringList& sessionParams);
    ~TOrdemCompraAnimais() override;
    const char* ClassName() const override { return "TOrdemCompraAnimais"; }

    // Components: the header, payment-term and item queries on "Data_Base",
    // each with the parameter ID_ORDEM_COMPRA_GADO.
    platform::TQuery* TDadosOrdemCompraAnimais = nullptr;
    platform::TQuery* TFormaPagamentoOrdemCompraAnimais = nullptr;
    platform::TQuery* TItemOrdemCompraAnimal = nullptr;

    // Time-outs handed to the connection of each post (tests shorten them).
    std::optional<std::chrono::milliseconds> ConnectTimeout;
    std::optional<std::chrono::milliseconds> ReadTimeout;

    // Posts the order. AJsonRetorno "N" asks for the answer's status alone.
    // The result is "OK" when the webhook accepted the document or is not
    // enabled, else the failure's text; nothing is raised.
    std::string Post_OrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao,
                                        const std::string& AJsonRetorno);

private:
    void DataModuleCreate();
    void TItemOrdemCompraAnimalAfterOpen(platform::TDataSet* dataSet);
    void AbreConsultas(const std::string& AId_OrdemCompraAnimais);
    void MontaDocumento(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao,
                        nlohmann::ordered_json& documento);

    std::optional<platform::TStringList> sessionParams_;
};

} // namespace integrations

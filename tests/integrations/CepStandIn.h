#pragma once
// The ERP's postal-code service as the tests meet it: a stand-in on
// 127.0.0.1 that answers the SOAP endpoint, and the installation settings
// (through the workstation's environment seam) that point TF_CEP at it.

#include "platform/core/Workstation.h"
#include "tests/support/StubHttpServer.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ceptest {

constexpr const char* kCaminho = "/WS/ConsultaCepWS.dll/soap/IKDMCep";

struct Endereco {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

// The answer of an operation with these elements (none: an empty array).
inline std::string Resposta(const std::string& operacao, const std::vector<Endereco>& enderecos) {
    std::string itens;
    for (const Endereco& e : enderecos)
        itens += R"(<item xsi:type="NS2:CepStruct"><cod_munic xsi:type="xsd:string">)" + e.cod_munic +
                 "</cod_munic><cep>" + e.cep + "</cep><endereco>" + e.endereco + "</endereco><uf>" + e.uf +
                 "</uf><nome_munic>" + e.nome_munic + "</nome_munic><bairro>" + e.bairro + "</bairro></item>";
    return R"(<?xml version="1.0" encoding="utf-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/")"
           R"( xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
           R"( xmlns:NS2="urn:ActionWebService"><SOAP-ENV:Body><NS1:)" + operacao +
           R"(Response xmlns:NS1="urn:U_KDM-IKDMCep"><return xsi:type="SOAP-ENC:Array">)" + itens +
           "</return></NS1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

inline testsupport::StubResponse Falha() {
    return {.status = 500,
            .body = R"(<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
                    R"(<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>)"
                    R"(<faultstring>Hash de autenticação inválido</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>)",
            .contentType = "text/xml; charset=utf-8"};
}

// The settings of the installation while the object lives; an empty address
// leaves TALPO_CEP_URL unset.
class Configuracao {
public:
    explicit Configuracao(const std::string& url) {
        valores_ = {{"TALPO_CEP_URL", url},
                    {"TALPO_CEP_PREFIXO", "07"},
                    {"TALPO_CEP_SERVICO", "C"},
                    {"TALPO_CEP_SUFIXO", "1234567"}};
        if (url.empty()) valores_.erase("TALPO_CEP_URL");
        platform::workstation::SetEnvironment([this](const std::string& nome) -> std::optional<std::string> {
            const auto valor = valores_.find(nome);
            if (valor != valores_.end()) return valor->second;
            if (nome.rfind("TALPO_CEP_", 0) == 0) return std::nullopt;
            const char* doSistema = std::getenv(nome.c_str());
            return doSistema ? std::optional<std::string>(doSistema) : std::nullopt;
        });
    }
    ~Configuracao() { platform::workstation::SetEnvironment({}); }
    Configuracao(const Configuracao&) = delete;
    Configuracao& operator=(const Configuracao&) = delete;

private:
    std::map<std::string, std::string> valores_;
};

} // namespace ceptest

#pragma once
// tNicePlanetAPI: the client of the cattle-origin monitoring service's JSON
// API. The order detail's monitoring tab creates one for one action and calls
// obterMonitoramento to open a request for a property or to read an open
// request and its result. Every operation authenticates first (an X-Token
// header carries the token to the requests that follow) and writes its
// exchange to the integration log through pkg_integracao_log.inserir_log on
// the host's session.
//
// The API's address, user, password and domain come from its row of
// talpo_mat.integracao_api ("SMGEO"); the service paths from its resources.
// No secret leaves the client: the password and every token it received are
// masked in the log, in the records it returns and in its messages, wherever
// they stand as credentials (MascaraSegredo.h); the same text inside other
// data stays as it is.

#include "platform/core/DateTime.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TDatabase;
class TQuery;
} // namespace platform

namespace integrations {

enum class tMetodo { POST, GET, PUT };

// What one log row carries.
struct TResultado {
    bool result = false;
    std::string jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao, chave, situacao;
};

struct TAutenticacao {
    std::string status; // "Autenticado" or empty
    std::string smessage;
    std::string token;
    std::string jsonEnviado; // the password masked
    std::string jsonRetorno; // the token masked
};

struct TPecuarista {
    std::string idPecuarista, status;
};

struct TPropriedade {
    std::string idPropriedade;
    TPecuarista pecuarista;
    std::string idVinculo, status, jsonEnvio, jsonRetorno;
};

struct TArquivo {
    std::string idArquivo, url, status;
};
struct TNFe {
    std::string idNFe, status;
};
struct TGTA {
    std::string idGTA, status;
};
struct TVinculo {
    std::string idVinculo, status;
};

// The outcome of obterMonitoramento. A date the service did not give, or gave
// in a form that cannot be read, is zero.
struct TMonitoramento {
    std::string idSolicitacao;
    platform::TDateTime data_solicitacao;
    std::string observacoes; // not filled
    std::string parecer;
    std::string status_solicitacao;
    std::string status_solicitacao_descricao;
    platform::TDateTime data_conclusao;
    std::string status_compra; // not filled
    std::string status_servico;
    std::string status_monitoramento;
    std::string status_monitoramento_descricao;
    std::string smessage;
    std::string monitoramento;
    std::string bioma;
    std::string latitude, longitude;
    std::string coordenadas_alteradas;
    std::string tipo_monitoramento;
    platform::TDateTime data_monitoramento;
    std::string analista;
    std::string anotacoes;
    std::string status;
    std::string latitudeDecimal, longitudeDecimal;
    std::string id_smba;
    std::string nao_teve_comercializacao;
    platform::TDateTime data_cadastro_partida;
    std::string user_alteracao_partida;
    std::string blockChainHash;
    std::string analise_cartografica_complemento, analise_cartografica_parecer;
    std::string pdf;
};

// The texts of the request and monitoring status codes ("" for other codes).
std::string DescricaoSituacaoSolicitacao(const std::string& codigo);
std::string DescricaoSituacaoMonitoramento(const std::string& codigo);
// A service date "yyyy-mm-dd hh:nn:ss" read by position; zero when empty or unreadable.
platform::TDateTime DataServico(const std::string& texto);

class tNicePlanetAPI {
public:
    // Connect and read time-outs of every request (both always set).
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kReadTimeout{30000};

    // Keeps the host's connection and loads the settings of the API "SMGEO".
    explicit tNicePlanetAPI(platform::TDatabase* dataBase);
    ~tNicePlanetAPI();
    tNicePlanetAPI(const tNicePlanetAPI&) = delete;
    tNicePlanetAPI& operator=(const tNicePlanetAPI&) = delete;

    // Time-outs of the requests; tests shorten them.
    std::chrono::milliseconds ConnectTimeout = kConnectTimeout;
    std::chrono::milliseconds ReadTimeout = kReadTimeout;
    // A PEM file of an extra trusted certificate authority; verification stays on.
    std::string CaBundleFile;

    TAutenticacao autenticacao(const std::string& chave, const std::string& prefixo);

    // Opens a request (empty idSolicitacao) or reads an open one and its
    // result. Raises nothing: a failure comes back in status_servico and
    // smessage, and with exibirMensagem in a warning box.
    TMonitoramento obterMonitoramento(const std::string& car, const std::string& unidade_origem,
                                      const std::string& id_ordem_compra_gado, const std::string& idSolicitacao,
                                      bool exibirMensagem, const std::string& prioridade,
                                      const std::string& observacao, const std::string& id_propriedade_rural);

    // The property's and the rancher's ids at the service, from the database.
    TPropriedade listarPropriedadeOffline(const std::string& id_ordem_compra_gado,
                                          const std::string& id_propriedade_rural);
    TPecuarista listarPecuaristaOffline(const std::string& id_ordem_compra_gado,
                                        const std::string& id_propriedade_rural);

    // The registrations with the service. Each authenticates, sends, reads
    // the answer and logs the exchange; none raises: a failure comes back in
    // the record's status, and `retorno` receives the service's answer.
    TPecuarista listarPecuarista(const std::string& cpf, const std::string& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const std::string& car, const std::string& id_ordem_compra_gado,
                                   const std::string& token);
    TPecuarista inserirPecuarista(const std::string& id, const std::string& json, std::string& retorno);
    TPecuarista alterarPecuarista(const std::string& id, const std::string& json, std::string& retorno);
    TPropriedade inserirPropriedade(const std::string& id, const std::string& json, std::string& retorno);
    TPropriedade alterarPropriedade(const std::string& id, const std::string& json, std::string& retorno);
    TVinculo inserirVinculo(const std::string& id, const std::string& json, std::string& retorno);
    TVinculo alterarVinculo(const std::string& id, const std::string& json, std::string& retorno);
    TNFe inserirNFe(const std::string& id, const std::string& json, std::string& retorno);
    TNFe alterarNFe(const std::string& id, const std::string& json, std::string& retorno);
    TGTA inserirGTA(const std::string& id, const std::string& json, std::string& retorno);
    TArquivo inserirArquivoPecuarista(const std::string& id, const std::string& json, std::string& retorno);
    TArquivo alterarArquivoPecuarista(const std::string& id, const std::string& json, std::string& retorno);
    TArquivo inserirArquivoPropriedade(const std::string& id, const std::string& json, std::string& retorno);
    TArquivo alterarArquivoPropriedade(const std::string& id, const std::string& json, std::string& retorno);

    // One operation of the table above, as the registrations run it.
    struct TOperacao;

private:
    struct TLida {
        std::string id, status, url;
    };
    static TPropriedade PropriedadeLida(const TLida& lida, const std::string& json, const std::string& retorno);
    TLida executaOperacao(const TOperacao& operacao, const std::string& id, const std::string& json,
                          std::string& retorno);

    // Logs an operation's exchange when its resource was found; the failure
    // text of a log that could not be written, else empty.
    std::string LogaOperacao(const std::string& chave, const std::string& identificador, const std::string& falha,
                             const std::string& jsonEnvio, const std::string& resposta);
    std::unique_ptr<platform::TQuery> ConsultaOffline(const char* sql, const std::string& id_ordem_compra_gado,
                                                      const std::string& id_propriedade_rural) const;

    void carregarConfiguracao(const std::string& idApi = {});
    bool buscarRecurso(const std::string& nomeRecurso);
    std::string enviarRequisicao(const std::string& endereco, const std::string& json, std::string& resposta,
                                 tMetodo metodo, const std::string& token);
    std::string enviarFormulario(const std::string& endereco, const std::string& json, std::string& resposta,
                                 tMetodo metodo, const std::string& token);
    void gravarLog(const std::string& chave, const std::string& identificador, const TResultado& resultado,
                   const std::string& idRecurso);

    // The text with the password and the tokens received masked where they
    // stand as credentials.
    std::string Mascara(const std::string& texto) const;
    void GuardaSegredo(const std::string& segredo);

    platform::TDatabase* FDataBase = nullptr;
    std::string FHost, FUsuario, FSenha, FDominio;
    std::string FServico, FServicoHost, FServicoIdRecurso;
    std::string SQLBuscaRecurso;
    std::unique_ptr<platform::TQuery> QBuscaRecurso;
    std::unique_ptr<platform::TQuery> Q_InsereLog;
    std::vector<std::string> segredos_;
};

} // namespace integrations

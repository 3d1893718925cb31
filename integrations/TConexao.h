#pragma once
// TConexao: one exchange with an outside JSON API. It reads the API's address
// and credentials from the integration tables, sends one JSON document over
// HTTP(S), checks the answer and writes the exchange to the integration log.
//
// The module opens a database session of its own (Conexao) from the host's
// session parameters, so a log row is committed there at once and stays when
// the host's transaction, inside which the exchange runs, is rolled back.
// The look-ups of resources and the log's sequence go through the host's
// session ("Data_Base").
//
// No credential leaves the module: the API's password goes only into the
// request's Authorization header. Where an answer or a failure echoes it as a
// credential (a JSON member, a header line, a URL's user info), it is masked
// in the result, the log and the raised text; the same text elsewhere, in a
// date or an amount, stays as it is.

#include "platform/core/Component.h"
#include "platform/core/StringList.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class TDatabase;
class TQuery;
} // namespace platform

namespace integrations {

class TConexao : public platform::TComponent {
public:
    // Connect and read time-outs of every request (both are always set).
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kReadTimeout{30000};

    // Opens the module's own session from the host's session parameters
    // ("SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"; also
    // "DATABASE NAME" when given). A session that cannot be opened is shown
    // through the application's exception handler and creation goes on; the
    // exchange that follows then fails with the connection's error text.
    TConexao(platform::TComponent* owner, const platform::TStringList& sessionParams);
    // The same, with the parameters that the host handed to "Data_Base".
    explicit TConexao(platform::TComponent* owner = nullptr);
    ~TConexao() override;
    const char* ClassName() const override { return "TConexao"; }

    // Components.
    platform::TDatabase* Conexao = nullptr;
    platform::TQuery* TDadosAPI = nullptr;
    platform::TQuery* TIntegracaoRecurso = nullptr;
    platform::TQuery* TIntegracaoLog = nullptr;

    // Time-outs of the requests; tests shorten them.
    std::chrono::milliseconds ConnectTimeout = kConnectTimeout;
    std::chrono::milliseconds ReadTimeout = kReadTimeout;
    // A PEM file of an extra trusted certificate authority; verification stays on.
    std::string CaBundleFile;

    // Sends AJson to the API ANomeApi at its address, "/" and AServico, with
    // the request of the letter AOperacao (I POST, U PUT, D DELETE, others
    // none), and logs it under the kind of the letter AMetodoLog with
    // Aid_integracao as the record's key. AStatusCode receives the HTTP status.
    // AJsonRetorno "N": the answer's status ("OK"), any other status raises its
    // message; otherwise the whole answer. An HTTP error status comes back as
    // the result, without raising; other failures raise their text.
    std::string RequestJson(const std::string& ANomeApi, const std::string& AOperacao, const std::string& AServico,
                            const std::string& Aid_integracao, const nlohmann::ordered_json& AJson,
                            int& AStatusCode, const std::string& AMetodoLog, const std::string& AJsonRetorno);

    // Whether the resource exists for an API whose name contains ANomeApi and
    // that has an address (names without regard to case).
    bool RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso);
    // The resource's service path ("" when it has none); ANomeRecurso when
    // there is no such resource.
    std::string RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso);
    // "delete" for D, "insert" for I, "update" for anything else.
    static std::string RetornaOperacao(const std::string& AOperacao);
    // {"documento":..., "operacao":..., "id_integracao": number}.
    static nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                  const std::string& Aid_integracao);

    // The error document: {"errorCode":"404","status":"Erro","message":texto}.
    static std::string MontaJsonErro(const std::string& texto);
    // The log's kind of operation for a letter: INCLUSÃO, ALTERAÇÃO, EXCLUSÃO, CONSULTA, PATCH.
    static std::string RetornaMetodo(const std::string& letra);

private:
    void DataModuleCreate(const platform::TStringList& sessionParams);
    void ConexaoAfterConnect(platform::TComponent* sender);
    // Raises the connection's error text when the own session is not open.
    void CheckConexao() const;
    std::string RetornaNomeRecurso(const std::string& nomeApi, const std::string& servico);
    int64_t ProximoSequencialConexao(const std::string& sequence);
    void GravaLogIntegracao(const std::string& servico, const std::string& metodoLog, int statusCode,
                            const std::string& chave, const std::string& jsonEnvio, const std::string& resposta,
                            const std::string& nomeApi, const std::string& mensagemFalha = {});
    std::string GravaLogDaFalha(const std::function<void()>& grava);

    std::string Troca(const std::string& ANomeApi, const std::string& AOperacao, const std::string& AServico,
                      const std::string& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                      const std::string& AMetodoLog, const std::string& AJsonRetorno);
    // The text with the API's credentials of the running exchange masked
    // where they stand as credentials.
    std::string Mascara(const std::string& texto) const;

    std::string connectError_;
    std::vector<std::string> segredos_; // the running exchange's credentials, as they may be echoed
};

// The HTTP status codes of an exchange and what the log records for them.
struct ResultadoIntegracao {
    std::string situacao;       // the log row's outcome
    std::string ultimaMensagem; // the resource's last message
    int resolveIntegracao = 1;  // 0 settled, 1 pending
};
ResultadoIntegracao ResultadoPorStatus(int statusCode);

} // namespace integrations

/*
 * Sends a JSON document to the web service of a registered API and records how each exchange ended
 * in the integration log. The module opens a database session of its own, with parameters taken
 * from the host's session, for the API settings and the log rows; name look-ups and the log's
 * sequence go through the host's session. RequestJson clears the list of secrets and hands over to
 * Troca, which reads the address and credentials, sends, judges the answer and logs it. Failures
 * are logged as well and then raised with the credentials masked, while an HTTP error status comes
 * back as a result.
 */
#include "integrations/TConexao.h"

#include "integrations/FalhaDoLog.h"
#include "integrations/JsonValores.h"
#include "integrations/MascaraSegredo.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Forms.h"
#include "helpers/U_TALPO.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>

namespace integrations {

using platform::Exception;
using platform::TQuery;
using platform::Variant;
using nlohmann::ordered_json;

namespace {

constexpr const char* kHostAlias = "Data_Base";
constexpr const char* kSequenciaLog = "talpo_mat.sq_integracao_log";
constexpr const char* kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Kestrova ERP! Campos esperados: status e message, por favor verifique!";
// Lies far outside the HTTP status codes, so it can share one integer with them in
// ResultadoPorStatus without a clash.
constexpr int kConexaoRecusada = 10061;

// A query on the host's session, freed with the caller's scope.
std::unique_ptr<TQuery> HostQuery(const std::string& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(kHostAlias);
    query->SQL().SetText(sql);
    return query;
}

// Each module's own session gets an alias of its own, so that two modules
// alive at once never see each other's session.
std::string NovoAliasConexao() {
    // The counter is shared by the whole process and atomic, so modules created on different
    // threads still get distinct names: "TConexao_1", then "TConexao_2".
    static std::atomic<int> counter{0};
    return "TConexao_" + std::to_string(++counter);
}

// An empty text gives an empty letter rather than an exception, so callers fall through to their
// default case; "insert" and "i" both give "I".
std::string PrimeiraLetra(const std::string& texto) { return platform::UpperCase(texto.substr(0, 1)); }

// The first "mensagem" in quotes becomes "message" (later ones stay).
std::string TrocaMensagemPorMessage(std::string texto) {
    // The quotes are part of the search, so only the whole quoted word matches. It lets an answer
    // such as {"status":"OK","mensagem":"x"} pass Troca's check for "message".
    const std::string de = "\"mensagem\"";
    if (const size_t at = texto.find(de); at != std::string::npos)
        texto.replace(at, de.size(), "\"message\"");
    return texto;
}

// Only I, U and D have an HTTP method here. For another letter Troca sends no request, and its
// empty answer ends as one outside the expected pattern.
std::optional<platform::net::HttpMethod> MetodoHttp(const std::string& letra) {
    using platform::net::HttpMethod;
    const std::string l = PrimeiraLetra(letra);
    if (l == "I") return HttpMethod::Post;
    if (l == "U") return HttpMethod::Put;
    if (l == "D") return HttpMethod::Delete;
    return std::nullopt;
}

// The log's status code of a failure: the socket layer's text for a refused
// connection carries 10061 at characters 16 to 20.
int CodigoDaFalha(const std::string& texto) {
    const std::string trimmed = platform::Trim(texto);
    // substr counts from 0, so position 15 is the 16th character: "Socket Error # 10061" has 15
    // characters before the number and gives 10061. The size test comes first because substr
    // raises when its start lies beyond the end. Other texts are logged as 404.
    return trimmed.size() >= 20 && trimmed.substr(15, 5) == "10061" ? kConexaoRecusada : 404;
}

// An error of the HTTP exchange that the answer's status code reports.
std::string ResultadoErroHttp(int statusCode, const std::string& corpo) {
    // Tested first because a blank body would otherwise be wrapped as an error with an empty
    // message.
    if (statusCode == 403 && platform::Trim(corpo).empty())
        return TConexao::MontaJsonErro("403 : Permissão negada");
    // The search ignores case and also finds "error", since "ERROR" contains "ERRO". Such a body
    // already tells of an error and is passed on as it came; others are wrapped by MontaJsonErro.
    if (platform::UpperCase(corpo).find("ERRO") != std::string::npos)
        return corpo;
    return TConexao::MontaJsonErro(corpo);
}

std::string MensagemDoJson(const ordered_json& valor) {
    // A string is taken without its JSON quotes; another type is shown as JSON text, so the number
    // 5 gives "5".
    return valor.is_string() ? valor.get<std::string>() : valor.dump();
}

// In this pattern "mm" is the month and "nn" the minutes.
std::string AgoraComoTexto() { return platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", platform::workstation::Now()); }

} // namespace

// Turns a status code into the log row's situation, the resource's last message and the pending
// flag, where 0 means settled and 1 pending. Only 200 to 299 settles: 404 is a client pendency,
// 503 a server one, and a code between the ranges, such as 422, is "ERRO DESCONHECIDO" but still
// pending.
ResultadoIntegracao ResultadoPorStatus(int statusCode) {
    const std::string pendente = "Integração com pendências";
    if (statusCode >= 200 && statusCode <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (statusCode >= 300 && statusCode <= 414) return {"Integração Pendente (Cliente)", pendente, 1};
    if (statusCode >= 500 && statusCode <= 511) return {"Integração Pendente (Servidor)", pendente, 1};
    if (statusCode == kConexaoRecusada) return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", pendente, 1};
}

// ---------------------------------------------------------------- creation

TConexao::TConexao(platform::TComponent* owner, const platform::TStringList& sessionParams) : TComponent(owner) {
    DataModuleCreate(sessionParams);
}

// Copies the connection parameters of the host's session; when that session is not registered, an
// empty list is used and the parameters stay blank.
TConexao::TConexao(platform::TComponent* owner) : TComponent(owner) {
    platform::TDatabase* host = platform::FindDatabase(kHostAlias);
    DataModuleCreate(host ? host->Params() : platform::TStringList());
}

TConexao::~TConexao() = default; // the owned components close the session

// Builds the session and its three queries under one fresh alias, then tries to connect. A failed
// connection does not stop the construction: its text is kept for CheckConexao, which raises it
// when the session is first needed.
void TConexao::DataModuleCreate(const platform::TStringList& sessionParams) {
    const std::string alias = NovoAliasConexao();
    Conexao = new platform::TDatabase(this);
    Conexao->SetName("Conexao");
    Conexao->SetDatabaseName(alias);
    // Must be assigned before Open, because the handler sets up the role and the company as soon
    // as the session connects.
    Conexao->AfterConnect = [this](platform::TComponent* sender) { ConexaoAfterConnect(sender); };
    for (TQuery** query : {&TDadosAPI, &TIntegracaoRecurso, &TIntegracaoLog}) {
        *query = new TQuery(this);
        (*query)->SetDatabaseName(alias);
    }
    TDadosAPI->SetName("TDadosAPI");
    TIntegracaoRecurso->SetName("TIntegracaoRecurso");
    TIntegracaoLog->SetName("TIntegracaoLog");

    platform::TStringList& params = Conexao->Params();
    // Only these five parameters are carried over; other settings of the source session do not
    // reach this one.
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DATABASE NAME", "DEFAULT COMPANY"})
        params.SetValue(name, sessionParams.Value(name));
    try {
        Conexao->Open();
    } catch (const Exception& error) {
        connectError_ = error.Message();
        platform::Application->HandleException(this);
    }
}

void TConexao::ConexaoAfterConnect(platform::TComponent*) {
    // The application role carries the grants on the ERP's schemas.
    Conexao->Execute("SET ROLE talpo_user");
    int64_t empresa = 0;
    // A blank or non-numeric company is skipped, and the session then stays without a company set
    // here.
    if (platform::TryStrToInt(platform::Trim(Conexao->Params().Value("DEFAULT COMPANY")), empresa))
        Conexao->Execute("SELECT pkg_talpo.set_empresa($1)", std::vector<Variant>{Variant(static_cast<long long>(empresa))});
}

// Has to run before the module's own queries are used, since the constructor lets a failed
// connection pass. It raises the text kept from that failure, or a general one when none was kept.
void TConexao::CheckConexao() const {
    if (!Conexao->Connected())
        throw platform::EDatabaseError(connectError_.empty() ? "A conexão de integração não está aberta." : connectError_);
}

// ---------------------------------------------------------------- small helpers

std::string TConexao::MontaJsonErro(const std::string& texto) {
    // The ordered type keeps the fields in the order they are assigned. The code is the fixed text
    // "404", whatever the HTTP status was.
    ordered_json erro;
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = texto;
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would raise while an error is being reported.
    return erro.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The word is stored as the log row's "identificador" and is part of the match that settles
// earlier pending rows, so changing one leaves rows logged under the old word pending. An empty or
// unknown letter gives "PATCH".
std::string TConexao::RetornaMetodo(const std::string& letra) {
    const std::string l = PrimeiraLetra(letra);
    if (l == "I") return "INCLUSÃO";
    if (l == "U") return "ALTERAÇÃO";
    if (l == "D") return "EXCLUSÃO";
    if (l == "G") return "CONSULTA";
    return "PATCH";
}

std::string TConexao::RetornaOperacao(const std::string& AOperacao) {
    const std::string l = PrimeiraLetra(AOperacao);
    if (l == "D") return "delete";
    if (l == "I") return "insert";
    return "update";
}

ordered_json TConexao::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                       const std::string& Aid_integracao) {
    ordered_json head;
    head["documento"] = ADocumento;
    head["operacao"] = AOperacao;
    head["id_integracao"] = NumeroDeTexto(Aid_integracao);
    return head;
}

// ---------------------------------------------------------------- look-ups on the host's session

namespace {
// The resources of an API whose name contains the given one and that has an
// address (an empty one is none: the ERP's database stores empty text as null).
constexpr const char* kRecursosDaApi =
    "SELECT r.nome_recurso, r.stored_procedure"
    "  FROM talpo_mat.integracao_recurso r"
    "  JOIN talpo_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api"
    " WHERE strpos(upper(a.nome), upper(:NOME_API)) > 0"
    "   AND nullif(a.url, '') IS NOT NULL";

// The resources of the API where the column (one of ours) equals the value,
// without regard to case, in key order.
std::unique_ptr<TQuery> AbreRecursos(const std::string& nomeApi, const char* coluna, const std::string& valor) {
    // The column name becomes part of the SQL text because a name cannot be a bound parameter, so
    // it must be a literal from this code, as in both callers. The value itself is bound.
    auto query = HostQuery(std::string(kRecursosDaApi) + " AND upper(r." + coluna +
                           ") = upper(:VALOR) ORDER BY r.id_integracao_recurso");
    query->ParamByName("NOME_API")->SetAsString(nomeApi);
    query->ParamByName("VALOR")->SetAsString(valor);
    query->Open();
    return query;
}
} // namespace

bool TConexao::RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    return u_talpo::RecursoIntegracaoHabilitado(ANomeApi, ANomeRecurso);
}

std::string TConexao::RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    const auto query = AbreRecursos(ANomeApi, "nome_recurso", ANomeRecurso);
    // Several resources may match, as the API name is only searched for within the stored one; the
    // row with the lowest key is used. Without a match the given name comes back unchanged.
    return query->IsEmpty() ? ANomeRecurso : query->FieldByName("stored_procedure")->AsString();
}

// The reverse of RetornaNomeServico: from the service to the resource name, again falling back to
// the text received. GravaLogIntegracao uses it to find the resource it logs under.
std::string TConexao::RetornaNomeRecurso(const std::string& nomeApi, const std::string& servico) {
    const auto query = AbreRecursos(nomeApi, "stored_procedure", servico);
    return query->IsEmpty() ? servico : query->FieldByName("nome_recurso")->AsString();
}

int64_t TConexao::ProximoSequencialConexao(const std::string& sequence) {
    const std::string name = platform::Trim(sequence);
    try {
        // The cast makes the database resolve the name, so an unknown sequence raises here and is
        // reported by the message below. A number drawn is not given back on rollback, so gaps in
        // the keys are normal.
        auto query = HostQuery("SELECT nextval(CAST(:SEQUENCIA AS regclass)) AS sequencial");
        query->ParamByName("SEQUENCIA")->SetAsString(name);
        query->Open();
        return query->FieldByName("sequencial")->AsInteger();
    } catch (const std::exception&) {
        throw Exception("Sequence " + name + " não existe!");
    }
}

// ---------------------------------------------------------------- the log

void TConexao::GravaLogIntegracao(const std::string& servico, const std::string& metodoLog, int statusCode,
                                  const std::string& chave, const std::string& jsonEnvio, const std::string& resposta,
                                  const std::string& nomeApi, const std::string& mensagemFalha) {
    const std::string identificador = RetornaMetodo(metodoLog);
    const ResultadoIntegracao resultado = ResultadoPorStatus(statusCode);
    // Without a separate failure text the answer itself serves as the message. Masking happens
    // before anything is stored.
    const std::string mensagem = Mascara(mensagemFalha.empty() ? resposta : mensagemFalha);

    // This look-up uses the host's session; the check after it guards the module's own session, on
    // which the log rows are written.
    const std::string nomeRecurso = RetornaNomeRecurso(nomeApi, servico);
    CheckConexao();
    TIntegracaoRecurso->Close();
    TIntegracaoRecurso->SQL().SetText(
        "SELECT id_integracao_recurso FROM talpo_mat.integracao_recurso"
        " WHERE upper(nome_recurso) = upper(:NOME_RECURSO)"
        "   AND strpos(upper(stored_procedure), upper(:SERVICO)) > 0"
        " ORDER BY id_integracao_recurso LIMIT 1");
    TIntegracaoRecurso->ParamByName("NOME_RECURSO")->SetAsString(nomeRecurso);
    TIntegracaoRecurso->ParamByName("SERVICO")->SetAsString(servico);
    TIntegracaoRecurso->Open();
    // Without a registered resource there is nothing to attach the row to, so the exchange is left
    // unlogged and no error is raised.
    if (TIntegracaoRecurso->IsEmpty()) return;
    // Copied before Close, because the field's value belongs to the open row and is needed by
    // three later statements.
    const Variant idRecurso = TIntegracaoRecurso->FieldByName("id_integracao_recurso")->AsVariant();
    TIntegracaoRecurso->Close();

    // Drawn before the update below, which already writes this number into the older rows as the
    // one that resolves them.
    const int64_t idLog = ProximoSequencialConexao(kSequenciaLog);

    // The new row settles every earlier pending row of the same resource, kind and key.
    TIntegracaoLog->SQL().SetText(
        "UPDATE talpo_mat.integracao_log"
        "   SET id_resolve_integracao = :ID_LOG, resolve_integracao = 0"
        " WHERE id_integracao_recurso = :ID_RECURSO AND id_integracao_log < :ID_LOG"
        "   AND identificador = :IDENTIFICADOR AND chave = :CHAVE AND resolve_integracao = 1");
    TIntegracaoLog->ParamByName("ID_LOG")->SetAsInteger(idLog);
    TIntegracaoLog->ParamByName("ID_RECURSO")->SetValue(idRecurso);
    TIntegracaoLog->ParamByName("IDENTIFICADOR")->SetAsString(identificador);
    TIntegracaoLog->ParamByName("CHAVE")->SetAsString(chave);
    TIntegracaoLog->ExecSQL();
    // Read at once, because the same query object runs the INSERT next and the count would then be
    // that statement's.
    const bool haviaPendentes = TIntegracaoLog->RowsAffected() > 0;

    TIntegracaoLog->SQL().SetText(
        "INSERT INTO talpo_mat.integracao_log"
        " (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,"
        "  json_envio, json_retorno, mensagem_retorno, resolve_integracao)"
        " VALUES (:ID_LOG, :ID_RECURSO, :TIMESTAMP_LOG, :IDENTIFICADOR, :CHAVE, :SITUACAO,"
        "  :JSON_ENVIO, :JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO)");
    TIntegracaoLog->ParamByName("ID_LOG")->SetAsInteger(idLog);
    TIntegracaoLog->ParamByName("ID_RECURSO")->SetValue(idRecurso);
    TIntegracaoLog->ParamByName("TIMESTAMP_LOG")->SetAsString(AgoraComoTexto());
    TIntegracaoLog->ParamByName("IDENTIFICADOR")->SetAsString(identificador);
    TIntegracaoLog->ParamByName("CHAVE")->SetAsString(chave);
    TIntegracaoLog->ParamByName("SITUACAO")->SetAsString(resultado.situacao);
    TIntegracaoLog->ParamByName("JSON_ENVIO")->SetAsMemo(Mascara(jsonEnvio));
    TIntegracaoLog->ParamByName("JSON_RETORNO")->SetAsMemo(Mascara(resposta));
    TIntegracaoLog->ParamByName("MENSAGEM_RETORNO")->SetAsMemo(mensagem);
    // A failed exchange is stored with 1, so it stays pending until a later row of the same
    // resource, kind and key takes it over; a successful one is stored with 0.
    TIntegracaoLog->ParamByName("RESOLVE_INTEGRACAO")->SetAsInteger(resultado.resolveIntegracao);
    TIntegracaoLog->ExecSQL();

    // When earlier pending rows were settled, the resource's pointer and last message stay as they
    // were; they move on only when this row settled nothing.
    if (haviaPendentes) return;
    TIntegracaoRecurso->SQL().SetText(
        "UPDATE talpo_mat.integracao_recurso"
        "   SET ponteiro_integracao = :PONTEIRO, ultima_mensagem = :ULTIMA_MENSAGEM"
        " WHERE id_integracao_recurso = :ID_RECURSO");
    TIntegracaoRecurso->ParamByName("PONTEIRO")->SetAsString(AgoraComoTexto());
    TIntegracaoRecurso->ParamByName("ULTIMA_MENSAGEM")->SetAsString(resultado.ultimaMensagem);
    TIntegracaoRecurso->ParamByName("ID_RECURSO")->SetValue(idRecurso);
    TIntegracaoRecurso->ExecSQL();
}

// ---------------------------------------------------------------- the exchange

std::string TConexao::Mascara(const std::string& texto) const { return MascaraSegredos(texto, segredos_); }

// The entry point around Troca: it starts each exchange with an empty list of secrets and turns
// any standard exception into the platform's own type with a masked text. AStatusCode is written
// only once an HTTP answer has arrived, so after an earlier failure it still holds the caller's
// value.
std::string TConexao::RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                                  const std::string& AServico, const std::string& Aid_integracao,
                                  const ordered_json& AJson, int& AStatusCode, const std::string& AMetodoLog,
                                  const std::string& AJsonRetorno) {
    // A server may echo what it received: the credentials are masked where they
    // stand as such in the answer, the result and what is logged and raised.
    segredos_.clear();
    try {
        return Troca(ANomeApi, AOperacao, AServico, Aid_integracao, AJson, AStatusCode, AMetodoLog, AJsonRetorno);
    } catch (const std::exception& failure) {
        throw Exception(Mascara(failure.what()));
    }
}

// Ends in one of three ways: a returned answer, a raised exception after a failure was logged, or
// an HTTP error handed back as a result. A missing address also returns an error JSON, but without
// a log row.
std::string TConexao::Troca(const std::string& ANomeApi, const std::string& AOperacao, const std::string& AServico,
                            const std::string& Aid_integracao, const ordered_json& AJson, int& AStatusCode,
                            const std::string& AMetodoLog, const std::string& AJsonRetorno) {
    const std::string corpo = AJson.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    // Filled only when an answer arrived but does not fit the pattern, so that the handler below
    // can log what the server really sent, with the failure's text as the separate message.
    std::optional<std::string> respostaGuardada;
    std::optional<std::pair<int, std::string>> erroHttp;
    try {
        CheckConexao();
        TDadosAPI->Close();
        TDadosAPI->SQL().SetText(
            "SELECT nullif(url, '') AS url, usuario, senha FROM talpo_mat.integracao_api"
            " WHERE upper(nome) = upper(:NOME) ORDER BY id_integracao_api");
        TDadosAPI->ParamByName("NOME")->SetAsString(ANomeApi);
        TDadosAPI->Open();
        // Only the first row by key counts: if its address is empty, a later row of the same name
        // is not tried.
        if (TDadosAPI->IsEmpty() || TDadosAPI->FieldByName("url")->IsNull()) {
            TDadosAPI->Close();
            return MontaJsonErro("URL API não informado.");
        }
        std::string url = TDadosAPI->FieldByName("url")->AsString();
        if (!url.empty() && url.back() == '/') url.pop_back();

        platform::net::HttpRequest request;
        request.url = url + "/" + AServico;
        request.user = platform::Trim(TDadosAPI->FieldByName("usuario")->AsString());
        request.password = platform::Trim(TDadosAPI->FieldByName("senha")->AsString());
        TDadosAPI->Close();
        if (!request.password.empty()) {
            // Registered before the request is sent, so that whatever comes back is already
            // masked. The second entry is the form that HTTP basic authentication sends, where the
            // plain password would not be found.
            segredos_.push_back(request.password);
            segredos_.push_back(platform::net::Base64Encode(request.user + ":" + request.password));
        }
        request.body = corpo;
        request.contentType = "application/json";
        request.headers = {{"Content-Encoding", "UTF-8"},
                           {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                           {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
        request.connectTimeout = ConnectTimeout;
        request.readTimeout = ReadTimeout;
        request.caBundleFile = CaBundleFile;

        std::string resposta;
        if (const auto metodo = MetodoHttp(AOperacao)) {
            request.method = *metodo;
            const platform::net::HttpResponse answer = platform::net::Send(request);
            AStatusCode = answer.statusCode;
            // The status is kept aside instead of raised, so an HTTP error skips the pattern check
            // and is handled after the try block.
            if (!answer.IsSuccess())
                erroHttp.emplace(answer.statusCode, Mascara(answer.body));
            else
                resposta = Mascara(answer.body);
        }

        if (!erroHttp) {
            resposta = TrocaMensagemPorMessage(resposta);
            // A plain text search, not a parse: it only asks that both words occur somewhere in
            // the answer, whichever value the status has.
            if (resposta.find("status") == std::string::npos || resposta.find("message") == std::string::npos) {
                respostaGuardada = resposta;
                throw Exception(kForaDoPadrao);
            }
            // Logged under the HTTP status before the content is judged, so an answer whose status
            // is not "OK" is first recorded as a completed exchange.
            GravaLogIntegracao(AServico, AMetodoLog, AStatusCode, Aid_integracao, corpo, resposta, ANomeApi);
            // Unless "N" is asked for, the caller gets the whole answer and judges it alone. With
            // "N" it gets "OK", or an exception with the server's message.
            if (AJsonRetorno != "N") return resposta;
            // Words "status" and "message" in a text that is no JSON: outside
            // the expected pattern too, told in the system's own words.
            const ordered_json answer = ordered_json::parse(resposta, nullptr, false);
            if (answer.is_discarded()) {
                respostaGuardada = resposta;
                throw Exception(kForaDoPadrao);
            }
            // The text search also accepts an array or a nested "status"; without one at the top
            // level there is nothing to judge, and the answer is returned whole.
            if (!answer.is_object() || !answer.contains("status")) return resposta;
            if (answer["status"] == "OK") return "OK";
            // Caught just below, so a refusal by the server gets a second log row, pending and
            // normally under 404, after the one written above.
            throw Exception(answer.contains("message") ? MensagemDoJson(answer["message"]) : std::string());
        }
    } catch (const std::exception& failure) {
        const std::string texto = Mascara(failure.what());
        const std::string resultado = respostaGuardada ? *respostaGuardada : MontaJsonErro(texto);
        // The log is written through a guard so that its own failure cannot replace the error
        // being reported; both texts go into the exception raised below.
        const std::string falhaLog = GravaLogDaFalha([&] {
            GravaLogIntegracao(AServico, AMetodoLog, CodigoDaFalha(texto), Aid_integracao, corpo, resultado, ANomeApi,
                               respostaGuardada ? texto : std::string());
        });
        throw Exception(ComFalhaDoLog(texto, falhaLog));
    }

    // An HTTP error status is an answer, not a failure: it comes back as the
    // result, which the caller shows as the failure's text.
    const auto& [statusCode, corpoErro] = *erroHttp;
    const std::string resultado = ResultadoErroHttp(statusCode, corpoErro);
    const std::string falhaLog = GravaLogDaFalha([&] {
        GravaLogIntegracao(AServico, AMetodoLog, statusCode, Aid_integracao, corpo, resultado, ANomeApi, resultado);
    });
    // If the log could not be written, the result is raised together with the log's failure
    // instead of being returned.
    if (!falhaLog.empty()) throw Exception(ComFalhaDoLog(resultado, falhaLog));
    return resultado;
}

// The log's own failure ("" when the log was written).
std::string TConexao::GravaLogDaFalha(const std::function<void()>& grava) {
    // Turns a failure of the callback into text instead of letting it escape, since one caller is
    // already inside a catch block with an error of its own to raise.
    try {
        grava();
        return {};
    } catch (const std::exception& falha) {
        return Mascara(falha.what());
    }
}

} // namespace integrations

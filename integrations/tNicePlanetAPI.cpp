/*
 * Talks to a cattle-origin monitoring service over HTTP and JSON: it registers and edits records
 * there, looks them up, and requests or reads the monitoring of a purchase order's property. An
 * operation logs in for a token, finds its resource in the database, sends, reads the answer and
 * writes a log row. The look-up leaves the address and the resource id in shared fields that the
 * next send and the next log use, so look-up, send and log must keep that order and one object
 * serves one operation at a time. Registrations, look-ups and monitoring report failures as texts
 * in their results.
 */
#include "integrations/tNicePlanetAPI.h"

#include "integrations/FalhaDoLog.h"
#include "integrations/MascaraSegredo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Dialogs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace integrations {

using nlohmann::json;
using nlohmann::ordered_json;
using platform::Exception;
using platform::TQuery;

namespace {

constexpr const char* kSucesso = "Operação realizada com sucesso!";

// Writes on one line and puts the replacement character where bytes are not valid UTF-8; the
// default handling would throw, and this also has to carry failure texts that come from elsewhere.
std::string Compacto(const ordered_json& valor) {
    return valor.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// A whole number that a 64-bit integer holds.
bool InteiroDe64Bits(double valor) {
    // The upper bound, 2^63, is excluded because the largest 64-bit integer is one less, while
    // -2^63 itself fits. NaN fails the comparisons, so the cast in Texto stays defined.
    return valor >= -9223372036854775808.0 && valor < 9223372036854775808.0 && std::trunc(valor) == valor;
}

// A member read as text: strings as they are, numbers and Booleans written
// out, anything missing or null empty.
std::string Texto(const json& objeto, const char* membro) {
    if (!objeto.is_object()) return {};
    const auto it = objeto.find(membro);
    if (it == objeto.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A whole number sent as a float loses its fraction part: 5001.0 becomes "5001", where dump
    // would give "5001.0".
    if (it->is_number_float() && InteiroDe64Bits(it->get<double>()))
        return std::to_string(static_cast<long long>(it->get<double>()));
    // Integers, Booleans and the remaining floats take their JSON form, such as 12, true or 1.5; a
    // nested object or list comes out as JSON text.
    return it->dump();
}

// An id of the service: a text as it is, a whole number written out; a
// fraction or a number past 64 bits is no id, and the answer is refused.
std::string Identificador(const json& objeto, const char* membro) {
    if (objeto.is_object()) {
        const auto it = objeto.find(membro);
        // The parser stores an integer too long for 64 bits as a float, which may have lost
        // digits; refusing it keeps an altered id from being returned as if it were the service's.
        if (it != objeto.end() && it->is_number_float() && !InteiroDe64Bits(it->get<double>()))
            throw Exception("Identificador inválido na resposta do serviço: " + it->dump());
    }
    return Texto(objeto, membro);
}

// "error" set to true (or to a text or number that says so).
bool TemErro(const json& objeto) {
    // The const operator[] below requires the member to exist, so this check has to come first.
    if (!objeto.is_object() || !objeto.contains("error")) return false;
    const json& erro = objeto["error"];
    if (erro.is_boolean()) return erro.get<bool>();
    const std::string texto = platform::LowerCase(Texto(objeto, "error"));
    // The number 1 arrives here as the text "1". Null, 0, "false" and other values count as no
    // error.
    return texto == "true" || texto == "1";
}

// An answer that says it failed: "error" true, or the client's own
// {"status":"error"} of a request that could not be sent or read.
bool Falhou(const json& objeto) { return TemErro(objeto) || Texto(objeto, "status") == "error"; }

// The first element of a list answer (the answer itself when it is an object).
json Primeiro(const json& resposta) {
    // An empty list becomes JSON null, which Falhou takes as no failure and Texto reads as empty
    // members, so callers end up with empty ids and not with an exception.
    if (resposta.is_array()) return resposta.empty() ? json() : resposta.front();
    return resposta;
}

// Throws json::parse_error on empty or malformed text; callers rely on this to treat an unreadable
// answer as a failure.
json LeJson(const std::string& texto) { return json::parse(texto); }

// Undoes slashes that are still escaped after parsing: a\/b becomes a/b. It removes all
// backslashes, so it suits web addresses and not file paths.
std::string SemBarraInvertida(std::string texto) {
    texto.erase(std::remove(texto.begin(), texto.end(), '\\'), texto.end());
    return texto;
}

// An id the database reads as a number; a text that is not one is refused here.
double NumeroDoTexto(const std::string& texto) {
    // Ids go to the queries as doubles, which hold whole numbers exactly up to 2^53.
    double valor = 0;
    if (!platform::TryStrToFloat(platform::Trim(texto), valor))
        throw platform::EConvertError("'" + texto + "' não é um valor numérico válido");
    return valor;
}

// GET leaves the switch by break and shares the final return, which also gives a value outside the
// enumeration a defined result.
platform::net::HttpMethod MetodoHttp(tMetodo metodo) {
    switch (metodo) {
    case tMetodo::POST: return platform::net::HttpMethod::Post;
    case tMetodo::PUT: return platform::net::HttpMethod::Put;
    case tMetodo::GET: break;
    }
    return platform::net::HttpMethod::Get;
}

// Goes by the extension alone, lower-cased so that .PDF and .pdf agree; the file's content is not
// looked at.
std::string MimeDoArquivo(const std::string& caminho) {
    std::string extensao = platform::LowerCase(std::filesystem::path(caminho).extension().string());
    if (extensao == ".pdf") return "application/pdf";
    if (extensao == ".jpg" || extensao == ".jpeg") return "image/jpeg";
    if (extensao == ".png") return "image/png";
    if (extensao == ".xml") return "application/xml";
    if (extensao == ".txt") return "text/plain";
    return "application/octet-stream";
}

// A log row of an exchange: "Executada" with the success text, or "Falha" with the failure.
TResultado ResultadoDoLog(const std::string& falha, const std::string& jsonEnvio, const std::string& jsonRetorno) {
    // An empty falha is the sign of success: it decides the flag, the message and the situation
    // together, so the three cannot disagree.
    TResultado resultado;
    resultado.result = falha.empty();
    resultado.jsonEnvio = jsonEnvio;
    resultado.jsonRetorno = jsonRetorno;
    resultado.mensagemRetorno = falha.empty() ? std::string(kSucesso) : falha;
    resultado.situacaoIntegracao = falha.empty() ? "Executada" : "Falha";
    return resultado;
}

} // namespace

// ---------------------------------------------------------------- small readers

std::string DescricaoSituacaoSolicitacao(const std::string& codigo) {
    // An unknown or empty code gives an empty text. These codes differ from those of a monitoring:
    // 2 means answered here and an alert there.
    if (codigo == "0") return "Em Aberto";
    if (codigo == "1") return "Em Análise";
    if (codigo == "2") return "Respondida";
    if (codigo == "3") return "Dados Insuficientes";
    return {};
}

std::string DescricaoSituacaoMonitoramento(const std::string& codigo) {
    if (codigo == "0") return "Em Aberto";
    if (codigo == "1") return "Liberado";
    if (codigo == "2") return "Alerta";
    if (codigo == "3") return "Bloqueado";
    return {};
}

// Reads fixed positions without checking the separators: "2024-05-17 14:30:05" yields 2024, 05 and
// 17, and the trimmed rest "14:30:05" is the time. Unreadable text returns the default date
// instead of throwing, so one bad date does not cost the caller the rest of an answer.
platform::TDateTime DataServico(const std::string& texto) {
    // Year from characters 1 to 4, month 6 and 7, day 9 and 10, the time from 11 on.
    if (texto.size() < 10) return {};
    int64_t ano = 0, mes = 0, dia = 0;
    if (!platform::TryStrToInt(texto.substr(0, 4), ano) || !platform::TryStrToInt(texto.substr(5, 2), mes) ||
        !platform::TryStrToInt(texto.substr(8, 2), dia) || !platform::IsValidDate(int(ano), int(mes), int(dia)))
        return {};
    platform::TDateTime data = platform::EncodeDate(int(ano), int(mes), int(dia));
    // Trimming removes blanks alone, so the date and time must be parted by a blank; another
    // letter there would be read as part of the hour.
    const std::string hora = platform::Trim(texto.substr(10));
    if (hora.empty()) return data;
    int64_t h = 0, n = 0, s = 0;
    // Hour and minute are required. Seconds are read from eight characters on, so "14:30" means
    // 14:30:00. A time out of range discards the date as well.
    if (hora.size() < 5 || !platform::TryStrToInt(hora.substr(0, 2), h) || !platform::TryStrToInt(hora.substr(3, 2), n) ||
        (hora.size() >= 8 && !platform::TryStrToInt(hora.substr(6, 2), s)) || h > 23 || n > 59 || s > 59 || h < 0 ||
        n < 0 || s < 0)
        return {};
    return platform::TDateTime(data.value + platform::EncodeTime(int(h), int(n), int(s)).value);
}

// ---------------------------------------------------------------- creation

tNicePlanetAPI::tNicePlanetAPI(platform::TDatabase* dataBase) : FDataBase(dataBase) {
    // Without a database object the queries use the alias Data_Base. QBuscaRecurso must have its
    // alias before the configuration is loaded, because the other queries copy it from there.
    const std::string alias = FDataBase ? FDataBase->DatabaseName() : std::string("Data_Base");
    QBuscaRecurso = std::make_unique<TQuery>();
    QBuscaRecurso->SetDatabaseName(alias);
    Q_InsereLog = std::make_unique<TQuery>();
    Q_InsereLog->SetDatabaseName(alias);
    // The insert is a database function called through a select, which is why gravarLog opens this
    // query to run it.
    Q_InsereLog->SQL().SetText(
        "select pkg_integracao_log.inserir_log(:p_id_integracao_recurso, :p_identificador, :p_chave, :p_situacao,"
        " :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno, :p_resolve_pendencia, :p_id_kestrovaapi_contingencia)");
    // The resources of the monitoring API chosen in the purchase parameters
    // (or of the API that answers for it).
    SQLBuscaRecurso =
        "select r.id_integracao_recurso, r.id_integracao_api, r.stored_procedure"
        "  from talpo_mat.integracao_recurso r"
        "  join talpo_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api"
        " where coalesce(a.id_integracao_api_principal, a.id_integracao_api) ="
        "       (select min(p.niceplanet_id_api) from talpo_pec.parametro_ordem_compra_gado p)"
        "   and upper(r.nome_recurso) = upper(:NOME_RECURSO)"
        " order by r.id_integracao_recurso";
    // If the parameter names API 3 and API 7 has 3 as its principal, resources of both match.
    // buscarRecurso reads just the first row, so the lowest resource id wins. The resource's name
    // is compared without regard to case.
    QBuscaRecurso->SQL().SetText(SQLBuscaRecurso);
    // Fills address and credentials before the first look-up; creating the object therefore
    // already queries the database.
    carregarConfiguracao();
}

tNicePlanetAPI::~tNicePlanetAPI() = default;

// Copies one API's address and credentials into the shared fields. Without an id it reads the API
// named SMGEO, taking the lowest id if there are several; with an id it reads that API, and the id
// must be numeric.
void tNicePlanetAPI::carregarConfiguracao(const std::string& idApi) {
    TQuery api;
    api.SetDatabaseName(QBuscaRecurso->DatabaseName());
    if (idApi.empty()) {
        api.SQL().SetText("select url, usuario, senha, dominio from talpo_mat.integracao_api where nome = 'SMGEO'"
                          " order by id_integracao_api");
    } else {
        api.SQL().SetText("select url, usuario, senha, dominio from talpo_mat.integracao_api"
                          " where id_integracao_api = :ID_API");
        api.ParamByName("ID_API")->SetAsFloat(NumeroDoTexto(idApi));
    }
    api.Open();
    // Finding no row is not an error: the settings loaded earlier stay in force.
    if (api.IsEmpty()) return;
    FHost = api.FieldByName("url")->AsString();
    FUsuario = api.FieldByName("usuario")->AsString();
    FSenha = api.FieldByName("senha")->AsString();
    FDominio = api.FieldByName("dominio")->AsString();
    // Registered as soon as it is known, so that later calls of Mascara hide it.
    GuardaSegredo(FSenha);
}

// Points the shared fields at one resource: FServicoHost for the next send and FServicoIdRecurso
// for the next log. When the resource is missing, it throws if an API named SMGEO exists and
// returns false if there is none.
bool tNicePlanetAPI::buscarRecurso(const std::string& nomeRecurso) {
    QBuscaRecurso->Close();
    QBuscaRecurso->ParamByName("NOME_RECURSO")->SetAsString(nomeRecurso);
    QBuscaRecurso->Open();
    if (!QBuscaRecurso->IsEmpty()) {
        // The resource may belong to another API than the one loaded last, so its settings come
        // first: FServicoHost below is built from the FHost that this call loads.
        carregarConfiguracao(QBuscaRecurso->FieldByName("id_integracao_api")->AsString());
        FServicoIdRecurso = QBuscaRecurso->FieldByName("id_integracao_recurso")->AsString();
        FServico = QBuscaRecurso->FieldByName("stored_procedure")->AsString();
        // The two parts are joined with nothing between them, so the slash must already be in one
        // of the stored values.
        FServicoHost = FHost + FServico;
        QBuscaRecurso->Close();
        return true;
    }
    QBuscaRecurso->Close();
    FServico.clear();
    TQuery smgeo;
    smgeo.SetDatabaseName(QBuscaRecurso->DatabaseName());
    smgeo.SQL().SetText("select 1 from talpo_mat.integracao_api where upper(nome) = 'SMGEO'");
    smgeo.Open();
    if (!smgeo.IsEmpty())
        throw Exception("Recurso " + nomeRecurso + " não parametrizado na KestrovaAPI! Por farvor verifique");
    return false;
}

// ---------------------------------------------------------------- secrets

void tNicePlanetAPI::GuardaSegredo(const std::string& segredo) {
    // Holds each secret once and no empty text. Nothing is removed here, so tokens of earlier
    // logins stay masked beside the current one.
    if (!segredo.empty() && std::find(segredos_.begin(), segredos_.end(), segredo) == segredos_.end())
        segredos_.push_back(segredo);
}

// Works with the secrets known at the moment of the call, so a secret must be registered before a
// text that contains it is masked.
std::string tNicePlanetAPI::Mascara(const std::string& texto) const { return MascaraSegredos(texto, segredos_); }

// ---------------------------------------------------------------- requests

std::string tNicePlanetAPI::enviarRequisicao(const std::string& endereco, const std::string& jsonTexto,
                                             std::string& resposta, tMetodo metodo, const std::string& token) {
    // A failed send is written into resposta as {"status":"error","message":...}, which Falhou
    // recognises, so callers detect both kinds of failure in one way. Just the body of the answer
    // is kept; its HTTP status does not reach the caller.
    try {
        platform::net::HttpRequest request;
        request.method = MetodoHttp(metodo);
        request.url = endereco;
        request.contentType = "application/json";
        // Login passes an empty token and so sends no X-Token header.
        if (!token.empty()) request.headers.emplace_back("X-Token", token);
        // A GET ignores jsonTexto; its callers put the id in the address.
        if (metodo != tMetodo::GET) request.body = jsonTexto;
        request.connectTimeout = ConnectTimeout;
        request.readTimeout = ReadTimeout;
        request.caBundleFile = CaBundleFile;
        resposta = platform::net::Send(request).body;
    } catch (const std::exception& falha) {
        resposta = Compacto(ordered_json{{"status", "error"}, {"message", falha.what()}});
    }
    return resposta;
}

std::string tNicePlanetAPI::enviarFormulario(const std::string& endereco, const std::string& jsonTexto,
                                             std::string& resposta, tMetodo metodo, const std::string& token) {
    // Stands outside the try, so this failure is raised to the caller, while a parse error below
    // turns into an error answer.
    if (platform::Trim(jsonTexto).empty()) throw Exception("JSON de Envio está vazio.");
    try {
        platform::net::HttpRequest request;
        request.method = MetodoHttp(metodo);
        request.url = endereco;
        request.headers.emplace_back("X-Token", token);
        if (metodo != tMetodo::GET) {
            const json objeto = LeJson(jsonTexto);
            // The first pass sends the plain fields: texts without their quotes, other values in
            // JSON form, so 12 goes as 12 and null as the word null.
            for (const auto& [nome, valor] : objeto.items()) {
                if (platform::LowerCase(nome) == "file") continue;
                request.form.push_back({.name = nome, .value = valor.is_string() ? valor.get<std::string>() : valor.dump()});
            }
            // The second pass puts files after the plain fields, whatever their place in the JSON.
            // A "file" member that is not a text is dropped.
            for (const auto& [nome, valor] : objeto.items()) {
                if (platform::LowerCase(nome) != "file" || !valor.is_string()) continue;
                const std::string caminho = valor.get<std::string>();
                // With an error code the check below answers false for an unusable path instead of
                // throwing, which would abandon the whole form.
                std::error_code erro;
                // A file that cannot be read is left out of the form.
                if (std::filesystem::is_regular_file(caminho, erro))
                    request.form.push_back({.name = "file", .filePath = caminho, .mimeType = MimeDoArquivo(caminho)});
            }
        }
        request.connectTimeout = ConnectTimeout;
        request.readTimeout = ReadTimeout;
        request.caBundleFile = CaBundleFile;
        resposta = platform::net::Send(request).body;
    } catch (const std::exception& falha) {
        resposta = Compacto(ordered_json{{"status", "error"}, {"message", falha.what()}});
    }
    return resposta;
}

// ---------------------------------------------------------------- the log

void tNicePlanetAPI::gravarLog(const std::string& chave, const std::string& identificador,
                               const TResultado& resultado, const std::string& idRecurso) {
    // Masking at this last step covers the key, the JSON and the message even if a caller forgot
    // to. Failures are raised from here; autenticacao and LogaOperacao catch them and decide what
    // they mean for the operation.
    Q_InsereLog->Close();
    Q_InsereLog->ParamByName("p_id_integracao_recurso")->SetAsFloat(NumeroDoTexto(idRecurso));
    Q_InsereLog->ParamByName("p_identificador")->SetAsString(Mascara(identificador));
    Q_InsereLog->ParamByName("p_chave")->SetAsString(Mascara(chave));
    Q_InsereLog->ParamByName("p_situacao")->SetAsString(resultado.situacaoIntegracao);
    Q_InsereLog->ParamByName("p_jsonenvio")->SetAsMemo(Mascara(resultado.jsonEnvio));
    Q_InsereLog->ParamByName("p_jsonretorno")->SetAsMemo(Mascara(resultado.jsonRetorno));
    Q_InsereLog->ParamByName("p_mensagemretorno")->SetAsMemo(Mascara(resultado.mensagemRetorno));
    Q_InsereLog->ParamByName("p_resolve_pendencia")->SetAsInteger(0);
    Q_InsereLog->ParamByName("p_id_kestrovaapi_contingencia")->SetAsInteger(0);
    // Opening the select is what runs the insert; the value it returns is not read.
    Q_InsereLog->Open();
    Q_InsereLog->Close();
}

// ---------------------------------------------------------------- authentication

TAutenticacao tNicePlanetAPI::autenticacao(const std::string& chave, const std::string& prefixo) {
    // Gives back a token with the status "Autenticado", or an empty token with the refusal in
    // smessage, so callers must test the token. A missing resource or an unreadable answer is
    // raised instead, with a prefix and masked.
    TAutenticacao resultado;
    try {
        buscarRecurso("autenticacao");
        ordered_json envio;
        envio["email"] = FUsuario;
        envio["senha"] = FSenha;
        envio["dominio"] = FDominio;
        std::string resposta;
        enviarRequisicao(FServicoHost, Compacto(envio), resposta, tMetodo::POST, "");

        // The real password has been sent by now. Replacing it before the copy keeps it out of
        // jsonEnviado and so out of the log.
        envio["senha"] = kMascaraSegredo;
        resultado.jsonEnviado = Compacto(envio);
        std::string falha;
        try {
            const json lida = LeJson(resposta);
            resultado.token = Texto(lida, "X-Token");
            if (!resultado.token.empty()) {
                // The token is the client's own business: the answer keeps it masked.
                GuardaSegredo(resultado.token);
                resultado.status = "Autenticado";
            } else {
                // A request that could not be sent also ends here, because its error JSON has a
                // message but no X-Token.
                resultado.smessage = Mascara(Texto(lida, "message"));
            }
        } catch (const json::exception& erro) {
            // Held back so that the log row below is still written; it is raised at the end of the
            // outer try.
            falha = erro.what();
        }
        // Must follow GuardaSegredo, or the new token would stay readable in the stored answer.
        resultado.jsonRetorno = Mascara(resposta);

        // Without a resource id there is nothing to file the row under, so the log is skipped.
        if (!FServicoIdRecurso.empty()) {
            TResultado log;
            log.jsonEnvio = resultado.jsonEnviado;
            log.jsonRetorno = resultado.jsonRetorno;
            const bool autenticado = resultado.status == "Autenticado";
            log.result = autenticado;
            // A failed login carries its own situation text, while other operations use "Falha"
            // from ResultadoDoLog; a search of the log for failures has to allow for both.
            log.situacaoIntegracao = autenticado ? "Executada" : "Falha na Execução";
            log.mensagemRetorno = autenticado ? std::string() : (falha.empty() ? resultado.smessage : falha);
            // A refused authentication whose log cannot be written tells both.
            std::string falhaLog;
            try {
                gravarLog(prefixo + " " + chave, prefixo + " - " + chave, log, FServicoIdRecurso);
            } catch (const std::exception& erro) {
                falhaLog = Mascara(erro.what());
            }
            // Three cases: an unreadable answer gets the log's failure added to its own, a refusal
            // gets it added to smessage, and a successful login becomes an exception, so the
            // operation does not go on after a login that was not logged.
            if (!falhaLog.empty()) {
                if (!falha.empty()) falha = ComFalhaDoLog(falha, falhaLog);
                else if (!autenticado) resultado.smessage = ComFalhaDoLog(resultado.smessage, falhaLog);
                else throw Exception(falhaLog);
            }
        }
        if (!falha.empty()) throw Exception(falha);
    } catch (const std::exception& falha) {
        throw Exception(Mascara("Autenticação SMGEO - " + std::string(falha.what())));
    }
    return resultado;
}

// ---------------------------------------------------------------- ids from the database

std::unique_ptr<TQuery> tNicePlanetAPI::ConsultaOffline(const char* sql, const std::string& id_ordem_compra_gado,
                                                        const std::string& id_propriedade_rural) const {
    // Both parameters are set on each call, so the SQL passed in must contain :PROPRIEDADE and
    // :ORDEM and both ids must be numeric. A property of 0 makes the callers' SQL fall back on the
    // order. The query is returned open and belongs to the caller.
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(QBuscaRecurso->DatabaseName());
    query->SQL().SetText(sql);
    query->ParamByName("PROPRIEDADE")->SetAsFloat(NumeroDoTexto(id_propriedade_rural));
    query->ParamByName("ORDEM")->SetAsFloat(NumeroDoTexto(id_ordem_compra_gado));
    query->Open();
    return query;
}

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const std::string& id_ordem_compra_gado,
                                                      const std::string& id_propriedade_rural) {
    // The property asked for; the order's own property when none is given.
    const auto query = ConsultaOffline(
        "select p.codigo_fazenda_integracao, p.id_integracao_vinculo"
        "  from talpo_pec.propriedade_rural p"
        " where p.id_propriedade_rural = case when :PROPRIEDADE <> 0 then :PROPRIEDADE"
        "         else (select o.id_propriedade_rural from talpo_pec.ordem_compra_gado o"
        "                where o.id_ordem_compra_gado = :ORDEM) end"
        "   and p.codigo_fazenda_integracao is not null",
        id_ordem_compra_gado, id_propriedade_rural);
    // The query leaves out a property without a service code, so one that exists locally but lacks
    // the code is also reported as not found, with idPropriedade empty.
    TPropriedade resultado;
    if (query->IsEmpty()) {
        resultado.status = "Propriedade Rural não encontrado para este domínio!";
    } else {
        resultado.idPropriedade = query->FieldByName("codigo_fazenda_integracao")->AsString();
        resultado.idVinculo = query->FieldByName("id_integracao_vinculo")->AsString();
    }
    // Looked up even when the property was not found. obterMonitoramento tests the property first,
    // so that failure is the one it reports.
    resultado.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return resultado;
}

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const std::string& id_ordem_compra_gado,
                                                    const std::string& id_propriedade_rural) {
    // The owner of the property asked for; the order's rancher when none is given.
    const auto query = ConsultaOffline(
        "select c.id_integracao"
        "  from talpo_pec.pecuarista c"
        " where c.id_entidade = case when :PROPRIEDADE <> 0"
        "         then (select p.id_entidade from talpo_pec.propriedade_rural p"
        "                where p.id_propriedade_rural = :PROPRIEDADE)"
        "         else (select o.id_entidade_proprietario from talpo_pec.ordem_compra_gado o"
        "                where o.id_ordem_compra_gado = :ORDEM) end"
        "   and c.id_integracao is not null",
        id_ordem_compra_gado, id_propriedade_rural);
    // A found rancher leaves status empty; an empty idPecuarista is the sign of a miss, which
    // includes a rancher without an integration id.
    TPecuarista resultado;
    if (query->IsEmpty())
        resultado.status = "Pecuarista não encontrado para este domínio!";
    else
        resultado.idPecuarista = query->FieldByName("id_integracao")->AsString();
    return resultado;
}

// ---------------------------------------------------------------- the monitoring

namespace {

// Fills the monitoring's details from one element of the service's list;
// each member read on its own, missing ones left empty (dates zero).
void LeMonitoramento(const json& m, TMonitoramento& r) {
    r.status_monitoramento = Texto(m, "situacao");
    // Unlike the plain text members, this one can raise: a fraction is refused as an id, and
    // obterMonitoramento then reports the whole reading as failed.
    r.monitoramento = Identificador(m, "id");
    r.bioma = Texto(m, "biomas");
    r.latitude = Texto(m, "latitude");
    r.longitude = Texto(m, "longitude");
    r.coordenadas_alteradas = Texto(m, "coordenadas_alteradas");
    r.tipo_monitoramento = Texto(m, "tipo_monitoramento");
    r.data_monitoramento = DataServico(Texto(m, "data_monitoramento"));
    r.analista = Texto(m, "analista");
    r.anotacoes = Texto(m, "anotacoes");
    r.status = Texto(m, "status");
    r.latitudeDecimal = Texto(m, "latitudeDecimal");
    r.longitudeDecimal = Texto(m, "longitudeDecimal");
    r.id_smba = Texto(m, "id_smba");
    r.nao_teve_comercializacao = Texto(m, "nao_teve_comercializacao");
    r.data_cadastro_partida = DataServico(Texto(m, "data_cadastro_partida"));
    r.user_alteracao_partida = Texto(m, "user_alteracao_partida");
    r.blockChainHash = Texto(m, "blockChainHash");
    r.analise_cartografica_complemento = Texto(m, "analise_cartografica_complemento");
    r.analise_cartografica_parecer = Texto(m, "analise_cartografica_parecer");
    // The address can arrive with its slashes escaped, as the demo's service sends it, and would
    // not open in that form.
    r.pdf = SemBarraInvertida(Texto(m, "PDF"));
    // Replaces the opinion that came with the request's query; if the monitoring has none, the
    // field ends up empty.
    r.parecer = Texto(m, "parecer");
}

} // namespace

// Works in two modes. Without idSolicitacao it takes the ids from the database and registers a new
// request; with one it queries that request and then reads its monitoring. A failure in either
// mode is caught, put into status_servico and smessage, logged, and shown if exibirMensagem asks
// for it.
TMonitoramento tNicePlanetAPI::obterMonitoramento(const std::string& car, const std::string& unidade_origem,
                                                  const std::string& id_ordem_compra_gado,
                                                  const std::string& idSolicitacao, bool exibirMensagem,
                                                  const std::string& prioridade, const std::string& observacao,
                                                  const std::string& id_propriedade_rural) {
    const bool novaSolicitacao = idSolicitacao.empty();
    const std::string identificador = "Ordem Compra Gado - " + id_ordem_compra_gado;
    TMonitoramento resultado;
    // Forgets the resource of an earlier operation, so a failure before the first look-up, such as
    // a missing CAR, writes no log row. Later failures are logged under the resource found last.
    FServicoIdRecurso.clear();
    std::string jsonEnvio, resposta;
    bool consultaLida = false;
    std::string falha;
    try {
        if (car.empty()) throw Exception("Monitoramento Propriedade Rural - CAR não Informado");
        const TAutenticacao autenticado = autenticacao(id_ordem_compra_gado, "OC");
        // Until the request itself is built, the masked login exchange takes its place, so a new
        // request that fails on the local ids is logged with the login's JSON.
        jsonEnvio = autenticado.jsonEnviado;
        resposta = autenticado.jsonRetorno;
        // A refused login is returned and not raised, so it has to be turned into a failure here.
        if (autenticado.token.empty()) throw Exception(autenticado.smessage);

        if (novaSolicitacao) {
            const TPropriedade propriedade = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (propriedade.idPropriedade.empty()) throw Exception(propriedade.status);
            if (propriedade.pecuarista.idPecuarista.empty())
                throw Exception("Vínculo não localizado para a propriedade CAR " + car);
            // Must come after the login, which leaves the shared address and resource id pointing
            // at its own resource.
            buscarRecurso("solicitacao");
            ordered_json envio;
            envio["pecuarista"] = propriedade.pecuarista.idPecuarista;
            envio["propriedade"] = propriedade.idPropriedade;
            envio["unidade_origem"] = unidade_origem;
            envio["prioridade"] = prioridade;
            envio["observacoes"] = observacao;
            jsonEnvio = Compacto(envio);
            enviarRequisicao(FServicoHost, jsonEnvio, resposta, tMetodo::POST, autenticado.token);
            const json lida = LeJson(resposta);
            if (Falhou(lida)) {
                resultado.smessage = Texto(lida, "message");
                throw Exception(resultado.smessage);
            }
            resultado.status_solicitacao = Texto(lida, "status_solicitacao");
            resultado.idSolicitacao = Identificador(lida, "insert_id");
            resultado.data_solicitacao = DataServico(Texto(lida, "data_solicitacao"));
            resultado.data_conclusao = DataServico(Texto(lida, "data_conclusao"));
            resultado.status_servico = Texto(lida, "status");
        } else {
            // The request id goes into the address's path, encoded.
            const std::string caminho = "/" + platform::net::UrlEncode(idSolicitacao);
            jsonEnvio = "idSolicitacao: " + idSolicitacao;
            buscarRecurso("solicitacao_consulta");
            enviarRequisicao(FServicoHost + caminho, "", resposta, tMetodo::GET, autenticado.token);
            // The service answers with a list; an object, such as the client's own error JSON,
            // passes through Primeiro unchanged and is caught by the next test.
            const json solicitacao = Primeiro(LeJson(resposta));
            if (Falhou(solicitacao))
                throw Exception(Texto(solicitacao, "message"));
            resultado.status_servico = Texto(solicitacao, "status");
            resultado.status_solicitacao = Texto(solicitacao, "status_solicitacao");
            resultado.parecer = Texto(solicitacao, "parecer");
            resultado.data_conclusao = DataServico(Texto(solicitacao, "data_conclusao"));
            resultado.idSolicitacao = idSolicitacao;
            // The service has now confirmed the request, so a failure while reading the monitoring
            // keeps its id in the result and in the log key.
            consultaLida = true;
            // The query gets its row now, because the next look-up changes the resource id and the
            // next send overwrites resposta. If this row cannot be written, the monitoring is not
            // read.
            if (const std::string erroLog =
                    LogaOperacao("idSolicitacao: " + idSolicitacao, identificador, "", jsonEnvio, resposta);
                !erroLog.empty())
                throw Exception(erroLog);

            buscarRecurso("monitoramento");
            enviarRequisicao(FServicoHost + caminho, "", resposta, tMetodo::GET, autenticado.token);
            const json lida = LeJson(resposta);
            // Falhou understands objects alone; the usual list goes on to the checks below.
            if (lida.is_object() && Falhou(lida))
                throw Exception(Texto(lida, "message"));
            if (!lida.is_array() || lida.empty()) {
                resultado.status_monitoramento = "0";
                // Code 3 stands for insufficient data, and the request's opinion then explains
                // more than the general text would.
                if (resultado.status_solicitacao == "3" && !resultado.parecer.empty())
                    throw Exception(resultado.parecer);
                throw Exception("Monitoramento não localizado!");
            }
            LeMonitoramento(lida.front(), resultado);
            resultado.status_monitoramento_descricao = DescricaoSituacaoMonitoramento(resultado.status_monitoramento);
        }
        // An answer without a code counts as an open request, code 0.
        if (resultado.status_solicitacao.empty()) resultado.status_solicitacao = "0";
        resultado.status_solicitacao_descricao = DescricaoSituacaoSolicitacao(resultado.status_solicitacao);
    } catch (const std::exception& erro) {
        falha = Mascara(erro.what());
        // After a failure the result names a request only if its query had been read; otherwise
        // the log key below falls back on the order.
        if (!consultaLida) resultado.idSolicitacao.clear();
        resultado.status_servico = falha;
        resultado.smessage = falha;
        resultado.status_monitoramento = "0";
        // A new request that failed is marked as insufficient data, while a failed query keeps the
        // code it may already have read.
        if (novaSolicitacao) resultado.status_solicitacao = "3";
    }

    // With a known request the key is, for example, "idSolicitacao: 5001"; without one it is the
    // order's, such as "OC 1234".
    const std::string chave = resultado.idSolicitacao.empty() ? "OC " + id_ordem_compra_gado
                                                              : "idSolicitacao: " + resultado.idSolicitacao;
    // A log that cannot be written does not undo what the service did; the
    // user is told, after the service's own failure when there was one.
    falha = ComFalhaDoLog(
        falha, LogaOperacao(chave, identificador, falha, novaSolicitacao ? jsonEnvio : "idSolicitacao: " + idSolicitacao,
                            resposta));
    if (exibirMensagem) {
        if (falha.empty())
            platform::MessageDlg(kSucesso, platform::mtInformation, {platform::mbOK});
        else
            platform::MessageDlg(falha, platform::mtWarning, {platform::mbOK});
    }
    return resultado;
}

// ---------------------------------------------------------------- registrations

// How an operation reads the service's answer.
enum class TLeitura {
    InsertIdOuDados, // "insert_id", or "id" and "status" of the first element of "dados" (also on error)
    ErroMensagem,    // "error" and "message"
    InsertId,        // "insert_id"
    InsertIdUrl,     // "insert_id" and "url"
};

// Describes one registration as data for executaOperacao. recurso is the name looked up in the
// database; prefixo and identificador go before the record's id in the log, so id 12 of a rancher
// gives "PEC 12" and "Pecuarista - 12". The rows below fill the fields by position, so a change of
// order here must be made there too.
struct tNicePlanetAPI::TOperacao {
    const char* recurso;
    tMetodo metodo;
    bool formulario;
    const char* prefixo;
    const char* identificador;
    TLeitura leitura;
};

namespace {
using Op = tNicePlanetAPI::TOperacao;
// In this table inserts use POST and read an id from the answer, while edits use PUT and read just
// the error flag and the message. The resource names must match nome_recurso in the database,
// apart from case.
constexpr Op kInserirPecuarista{"pecuarista_novo", tMetodo::POST, false, "PEC", "Pecuarista - ", TLeitura::InsertIdOuDados};
constexpr Op kAlterarPecuarista{"pecuarista_editar", tMetodo::PUT, false, "PEC", "Pecuarista - ", TLeitura::ErroMensagem};
constexpr Op kInserirPropriedade{"propriedade_nova", tMetodo::POST, false, "PRO", "Propriedade - ", TLeitura::InsertIdOuDados};
constexpr Op kAlterarPropriedade{"propriedade_editar", tMetodo::PUT, false, "PRO", "Propriedade - ", TLeitura::ErroMensagem};
constexpr Op kInserirVinculo{"vinculo_novo", tMetodo::POST, false, "VCL", "Vinculo - ", TLeitura::InsertIdOuDados};
constexpr Op kAlterarVinculo{"vinculo_editar", tMetodo::PUT, false, "VCL", "Vinculo - ", TLeitura::ErroMensagem};
constexpr Op kInserirNFe{"nfe_nova", tMetodo::POST, false, "NFe", "NFe - ", TLeitura::InsertId};
constexpr Op kAlterarNFe{"nfe_editar", tMetodo::PUT, false, "NFe", "NFe - ", TLeitura::ErroMensagem};
constexpr Op kInserirGTA{"gta_nova", tMetodo::POST, false, "GTA", "GTA - ", TLeitura::InsertId};
// Sent as a form because the file itself is attached; editing the file's record, in the next row,
// sends plain JSON.
constexpr Op kInserirArquivoPecuarista{"pecuarista_files_novo", tMetodo::POST, true, "APC", "Arquivo Pecuarista - ",
                                       TLeitura::InsertIdUrl};
constexpr Op kAlterarArquivoPecuarista{"pecuarista_files_editar", tMetodo::PUT, false, "APC", "Arquivo Pecuarista - ",
                                       TLeitura::ErroMensagem};
constexpr Op kInserirArquivoPropriedade{"propriedade_files_novo", tMetodo::POST, true, "APR", "Arquivo Propriedade - ",
                                        TLeitura::InsertIdUrl};
constexpr Op kAlterarArquivoPropriedade{"propriedade_files_editar", tMetodo::PUT, false, "APR",
                                        "Arquivo Proprietario - ", TLeitura::ErroMensagem};
} // namespace

std::string tNicePlanetAPI::LogaOperacao(const std::string& chave, const std::string& identificador,
                                         const std::string& falha, const std::string& jsonEnvio,
                                         const std::string& resposta) {
    // An empty result means that the row was written or that there was no resource to file it
    // under. A failure of the log is returned as text and not raised, so it cannot displace the
    // outcome of the operation.
    if (FServicoIdRecurso.empty()) return {};
    try {
        // A failure that left no answer is reported as {"Erro": failure}.
        const std::string retorno = resposta.empty() ? Compacto(ordered_json{{"Erro", falha}}) : resposta;
        gravarLog(chave, identificador, ResultadoDoLog(falha, jsonEnvio, retorno), FServicoIdRecurso);
        return {};
    } catch (const std::exception& erro) {
        return Mascara(erro.what());
    }
}

// Authenticate, send, read, log: the one path of the registrations.
tNicePlanetAPI::TLida tNicePlanetAPI::executaOperacao(const TOperacao& operacao, const std::string& id,
                                                      const std::string& jsonTexto, std::string& retorno) {
    // Failures are not raised to the wrappers: they come back in lida.status, and retorno is
    // filled in either case.
    TLida lida;
    std::string falha, jsonEnvio = jsonTexto;
    retorno.clear();
    FServicoIdRecurso.clear();
    try {
        // Tested before the login, so an empty JSON is refused without a request and, with no
        // resource known yet, without a log row.
        if (platform::Trim(jsonTexto).empty()) throw Exception("JSON de Envio está vazio.");
        const TAutenticacao autenticado = autenticacao(id, operacao.prefixo);
        if (autenticado.token.empty()) throw Exception(autenticado.smessage);
        buscarRecurso(operacao.recurso);
        if (operacao.formulario)
            enviarFormulario(FServicoHost, jsonTexto, retorno, operacao.metodo, autenticado.token);
        else
            enviarRequisicao(FServicoHost, jsonTexto, retorno, operacao.metodo, autenticado.token);
        const json resposta = LeJson(retorno);
        const bool erro = Falhou(resposta);
        switch (operacao.leitura) {
        case TLeitura::InsertIdOuDados:
            // For {"error":true,"dados":[{"id":77,"status":"Ativo"}]} the second branch takes id
            // "77" and reports no failure, so the exchange is logged as "Executada". An error
            // without a filled "dados" is raised. An answer with neither leaves id and status
            // empty.
            if (resposta.contains("insert_id") && !erro) {
                lida.id = Identificador(resposta, "insert_id");
            } else if (resposta.is_object() && resposta.contains("dados") && resposta["dados"].is_array() &&
                       !resposta["dados"].empty()) {
                lida.id = Identificador(resposta["dados"].front(), "id");
                lida.status = Texto(resposta["dados"].front(), "status");
            } else if (erro) {
                throw Exception(Texto(resposta, "message"));
            }
            break;
        case TLeitura::ErroMensagem:
            if (erro) throw Exception(Texto(resposta, "message"));
            // An edit yields no id: lida.id stays empty and status carries the service's message.
            lida.status = Texto(resposta, "message");
            break;
        case TLeitura::InsertId:
        case TLeitura::InsertIdUrl:
            if (erro) throw Exception(Texto(resposta, "message"));
            lida.id = Identificador(resposta, "insert_id");
            if (operacao.leitura == TLeitura::InsertIdUrl) lida.url = SemBarraInvertida(Texto(resposta, "url"));
            break;
        }
    } catch (const std::exception& erro) {
        falha = Mascara(erro.what());
        lida.status = falha;
        // A failure before sending, such as a refused login, has no answer, so the caller gets the
        // failure in the same form that LogaOperacao would log.
        if (retorno.empty()) retorno = Compacto(ordered_json{{"Erro", falha}});
    }
    // Comes after the parsing, which needs the answer as it was sent; from here on the caller and
    // the log see the masked text.
    retorno = Mascara(retorno);
    const std::string erroLog =
        LogaOperacao(std::string(operacao.prefixo) + " " + id, operacao.identificador + id, falha, jsonEnvio, retorno);
    // A filled status does not by itself mean that the service failed: if the log alone failed,
    // the id is kept and status tells of the log.
    if (!falha.empty()) lida.status = ComFalhaDoLog(falha, erroLog);
    else if (!erroLog.empty()) lida.status = erroLog;
    return lida;
}

// The link and the rancher stay empty, since a registration does not ask for them.
TPropriedade tNicePlanetAPI::PropriedadeLida(const TLida& lida, const std::string& json, const std::string& retorno) {
    TPropriedade propriedade;
    propriedade.idPropriedade = lida.id;
    propriedade.status = lida.status;
    propriedade.jsonEnvio = json;
    propriedade.jsonRetorno = retorno;
    return propriedade;
}

TPecuarista tNicePlanetAPI::inserirPecuarista(const std::string& id, const std::string& json, std::string& retorno) {
    // The wrappers differ in the table row and the result type. Their braces fill the result by
    // position, here id and then status, so the order of the fields in those types matters.
    const TLida l = executaOperacao(kInserirPecuarista, id, json, retorno);
    return {l.id, l.status};
}
TPecuarista tNicePlanetAPI::alterarPecuarista(const std::string& id, const std::string& json, std::string& retorno) {
    const TLida l = executaOperacao(kAlterarPecuarista, id, json, retorno);
    return {l.id, l.status};
}
TPropriedade tNicePlanetAPI::inserirPropriedade(const std::string& id, const std::string& json, std::string& retorno) {
    // retorno is passed on by reference, so PropriedadeLida reads the text that executaOperacao
    // has just written. Taken by value, it could be copied before the call and hold the old text.
    return PropriedadeLida(executaOperacao(kInserirPropriedade, id, json, retorno), json, retorno);
}
TPropriedade tNicePlanetAPI::alterarPropriedade(const std::string& id, const std::string& json, std::string& retorno) {
    return PropriedadeLida(executaOperacao(kAlterarPropriedade, id, json, retorno), json, retorno);
}
TVinculo tNicePlanetAPI::inserirVinculo(const std::string& id, const std::string& json, std::string& retorno) {
    // As for ranchers and properties, the id may come from "dados" even when the answer is marked
    // as an error.
    const TLida l = executaOperacao(kInserirVinculo, id, json, retorno);
    return {l.id, l.status};
}
TVinculo tNicePlanetAPI::alterarVinculo(const std::string& id, const std::string& json, std::string& retorno) {
    const TLida l = executaOperacao(kAlterarVinculo, id, json, retorno);
    return {l.id, l.status};
}
TNFe tNicePlanetAPI::inserirNFe(const std::string& id, const std::string& json, std::string& retorno) {
    // Here an error answer is a failure even if it has a "dados" list, unlike the three inserts
    // above.
    const TLida l = executaOperacao(kInserirNFe, id, json, retorno);
    return {l.id, l.status};
}
TNFe tNicePlanetAPI::alterarNFe(const std::string& id, const std::string& json, std::string& retorno) {
    const TLida l = executaOperacao(kAlterarNFe, id, json, retorno);
    return {l.id, l.status};
}
TGTA tNicePlanetAPI::inserirGTA(const std::string& id, const std::string& json, std::string& retorno) {
    const TLida l = executaOperacao(kInserirGTA, id, json, retorno);
    return {l.id, l.status};
}
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const std::string& id, const std::string& json,
                                                  std::string& retorno) {
    // The JSON names the file by a local path in its member "file". If that file cannot be read,
    // the form still goes out without it. url is filled by the file inserts alone.
    const TLida l = executaOperacao(kInserirArquivoPecuarista, id, json, retorno);
    return {l.id, l.url, l.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const std::string& id, const std::string& json,
                                                  std::string& retorno) {
    // The id and url come back empty, because an edit reads just the message; a caller must keep
    // the values it already has.
    const TLida l = executaOperacao(kAlterarArquivoPecuarista, id, json, retorno);
    return {l.id, l.url, l.status};
}
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const std::string& id, const std::string& json,
                                                   std::string& retorno) {
    const TLida l = executaOperacao(kInserirArquivoPropriedade, id, json, retorno);
    return {l.id, l.url, l.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const std::string& id, const std::string& json,
                                                   std::string& retorno) {
    const TLida l = executaOperacao(kAlterarArquivoPropriedade, id, json, retorno);
    return {l.id, l.url, l.status};
}

// ---------------------------------------------------------------- look-ups at the service

TPecuarista tNicePlanetAPI::listarPecuarista(const std::string& cpf, const std::string& id_ordem_compra_gado) {
    TPecuarista resultado;
    std::string jsonEnvio = Compacto(ordered_json{{"cpf", cpf}}), resposta, falha;
    // As in the registrations, this keeps an early failure from being logged under the resource of
    // a previous operation.
    FServicoIdRecurso.clear();
    try {
        const TAutenticacao autenticado = autenticacao(id_ordem_compra_gado, "OC");
        if (autenticado.token.empty()) throw Exception(autenticado.smessage);
        buscarRecurso("pecuarista");
        enviarRequisicao(FServicoHost, jsonEnvio, resposta, tMetodo::POST, autenticado.token);
        const json lida = LeJson(resposta);
        // Catches an error object; a list passes and is reduced to its first element. An empty
        // list gives an empty id and status without a failure.
        if (Falhou(lida)) throw Exception(Texto(lida, "message"));
        const json primeiro = Primeiro(lida);
        resultado.idPecuarista = Identificador(primeiro, "id");
        resultado.status = Texto(primeiro, "status");
    } catch (const std::exception& erro) {
        falha = Mascara(erro.what());
        resultado.status = falha;
    }
    // Runs after success and failure alike. The text it returns is not used, so status tells of
    // the service's outcome alone.
    LogaOperacao("OC " + id_ordem_compra_gado, "Ordem Compra Gado - " + id_ordem_compra_gado, falha, jsonEnvio, resposta);
    return resultado;
}

// Makes two requests, the property by its CAR and then its links, and logs them as one exchange.
TPropriedade tNicePlanetAPI::listarPropriedade(const std::string& car, const std::string& id_ordem_compra_gado,
                                               const std::string& token) {
    TPropriedade resultado;
    std::string falha, resposta;
    resultado.jsonEnvio = Compacto(ordered_json{{"car", car}});
    FServicoIdRecurso.clear();
    try {
        std::string chave = token;
        // A caller that already holds a token passes it and saves a login; with an empty one the
        // method logs in, using the order as the log key.
        if (chave.empty()) {
            const TAutenticacao autenticado = autenticacao(id_ordem_compra_gado, "OC");
            if (autenticado.token.empty()) throw Exception(autenticado.smessage);
            chave = autenticado.token;
        }
        buscarRecurso("propriedade");
        enviarRequisicao(FServicoHost, resultado.jsonEnvio, resposta, tMetodo::POST, chave);
        const json propriedade = Primeiro(LeJson(resposta));
        if (Falhou(propriedade))
            throw Exception(Texto(propriedade, "message"));
        resultado.idPropriedade = Identificador(propriedade, "id");
        resultado.status = Texto(propriedade, "status");
        // The links of the property: the first one names its rancher.
        buscarRecurso("vinculos");
        // Overwrites resposta, so after a full run jsonRetorno and the log hold the answer about
        // the links, filed under that resource, and not the one about the property.
        enviarRequisicao(FServicoHost + "/" + platform::net::UrlEncode(resultado.idPropriedade), "", resposta,
                         tMetodo::GET, chave);
        // A property without links gives an empty list, and so an empty link and rancher without a
        // failure.
        const json vinculo = Primeiro(LeJson(resposta));
        if (Falhou(vinculo)) throw Exception(Texto(vinculo, "message"));
        resultado.idVinculo = Identificador(vinculo, "id");
        resultado.pecuarista.idPecuarista = Texto(vinculo, "pecuarista");
    } catch (const std::exception& erro) {
        falha = Mascara(erro.what());
        // Members read earlier are kept: if the links alone fail, idPropriedade is still filled
        // beside the failure's text.
        resultado.status = falha;
    }
    resultado.jsonRetorno = Mascara(resposta);
    LogaOperacao("OC " + id_ordem_compra_gado, "Ordem Compra Gado - " + id_ordem_compra_gado, falha,
                 resultado.jsonEnvio, resposta);
    return resultado;
}

} // namespace integrations

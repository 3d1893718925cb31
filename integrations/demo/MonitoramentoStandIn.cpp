/*
 * Answers the four monitoring routes from memory with fixed, favourable results, so a client can
 * log in, register a request, query it and read its monitoring without the real service. Login
 * compares the JSON body with credentials read once at construction and hands out the single token
 * drawn then; the other three handlers check that token first. Each handler builds its answer and
 * then prints the exchange under a mutex shared with the caller, while a second mutex guards the
 * request counter. No request is stored, so a query succeeds for whatever digits it names.
 */
#include "integrations/demo/MonitoramentoStandIn.h"

#include "integrations/MascaraSegredo.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>

namespace demo {

namespace {

// A variable that is set but empty counts as unset, so the default covers both cases.
std::string Ambiente(const char* nome, const char* padrao) {
    const char* valor = std::getenv(nome);
    return valor && *valor ? valor : padrao;
}

std::string NovoToken() {
    std::random_device aleatorio;
    std::ostringstream token;
    // Each draw is padded to eight hex digits, 32 in all; the width is set anew each time because
    // a stream forgets it after one output.
    for (int i = 0; i < 4; ++i) token << std::hex << std::setw(8) << std::setfill('0') << aleatorio();
    return token.str();
}

std::string Agora() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    // Fills a local struct, since handlers may run on several server threads and localtime's
    // shared buffer could change under them.
    localtime_r(&agora, &local);
    std::ostringstream texto;
    texto << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return texto.str();
}

void Json(httplib::Response& res, int status, const nlohmann::ordered_json& corpo) {
    res.status = status;
    res.set_content(corpo.dump(), "application/json");
}

} // namespace

MonitoramentoStandIn::MonitoramentoStandIn(std::mutex& output)
    : output_(output),
      usuario_(Ambiente("TALPO_DEMO_NICEPLANET_USER", "monitoramento@demo.invalid")),
      senha_(Ambiente("TALPO_DEMO_NICEPLANET_PASSWORD", "demo-monitoramento")),
      token_(NovoToken()) {}

void MonitoramentoStandIn::Registra(httplib::Server& server) {
    // The lambdas hold this, so the object must outlive the server's handling of requests.
    server.Post("/niceplanet/api/autenticacao", [this](const auto& req, auto& res) { Autenticacao(req, res); });
    server.Post("/niceplanet/api/solicitacao", [this](const auto& req, auto& res) { Solicitacao(req, res); });
    // The group admits digits alone and reaches the handlers as req.matches[1].
    server.Get(R"(/niceplanet/api/solicitacao_consulta/(\d+))", [this](const auto& req, auto& res) { Consulta(req, res); });
    server.Get(R"(/niceplanet/api/monitoramento/(\d+))", [this](const auto& req, auto& res) { Monitoramento(req, res); });
}

std::string MonitoramentoStandIn::Mascara(const std::string& texto) const {
    return integrations::MascaraSegredos(texto, {senha_, token_});
}

void MonitoramentoStandIn::Imprime(const httplib::Request& req, const std::string& corpo, const std::string& resposta) {
    // One lock around the whole block keeps the lines of two exchanges from mixing.
    std::lock_guard lock(output_);
    std::cout << req.method << ' ' << req.path << '\n'
              << "  token: " << (req.get_header_value("X-Token").empty() ? "absent" : "present") << '\n'
              << "  body: " << Mascara(corpo) << '\n'
              << "  answer: " << Mascara(resposta) << '\n'
              << std::flush;
}

bool MonitoramentoStandIn::Autorizado(const httplib::Request& req, httplib::Response& res) {
    // After a false result the 401 is already set and printed, so the handler just returns.
    if (req.get_header_value("X-Token") == token_) return true;
    Json(res, 401, {{"error", true}, {"message", "Token inválido ou expirado"}});
    Imprime(req, req.body, res.body);
    return false;
}

void MonitoramentoStandIn::Autenticacao(const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, malformed JSON gives a value that is no object and ends in the 401
    // branch.
    const auto corpo = nlohmann::json::parse(req.body, nullptr, false);
    const bool confere = corpo.is_object() && corpo.value("email", "") == usuario_ && corpo.value("senha", "") == senha_;
    if (confere)
        Json(res, 200, {{"message", "Autenticado"}, {"X-Token", token_}});
    else
        Json(res, 401, {{"error", true}, {"message", "Usuário ou senha inválidos"}});
    Imprime(req, req.body, res.body);
}

void MonitoramentoStandIn::Solicitacao(const httplib::Request& req, httplib::Response& res) {
    if (!Autorizado(req, res)) return;
    long id = 0;
    {
        // Only the counter needs the lock: the first request gets 5001, the next 5002.
        std::lock_guard lock(estado_);
        id = proximaSolicitacao_++;
    }
    Json(res, 200, {{"error", false}, {"insert_id", id}, {"status", "Solicitação registrada"},
                    {"status_solicitacao", "0"}, {"data_solicitacao", Agora()}, {"data_conclusao", ""}});
    Imprime(req, req.body, res.body);
}

// Every request of the demo is answered at once.
void MonitoramentoStandIn::Consulta(const httplib::Request& req, httplib::Response& res) {
    if (!Autorizado(req, res)) return;
    Json(res, 200, nlohmann::ordered_json::array({{{"status", "Concluída"}, {"status_solicitacao", "2"},
                                                   {"parecer", "Sem restrições socioambientais"},
                                                   {"data_conclusao", Agora()}}}));
    Imprime(req, "", res.body);
}

void MonitoramentoStandIn::Monitoramento(const httplib::Request& req, httplib::Response& res) {
    if (!Autorizado(req, res)) return;
    // Derived from the request's id, so repeated readings agree: 5001 gives 85001.
    const long id = 80000 + std::atol(req.matches[1].str().c_str());
    // The backslashes belong to the PDF value itself and survive parsing; the client has to strip
    // them.
    Json(res, 200, nlohmann::ordered_json::array({{{"situacao", "1"}, {"id", id}, {"biomas", "Cerrado"},
                                                   {"latitude", "-20.4711"}, {"longitude", "-55.7869"},
                                                   {"coordenadas_alteradas", "Não"},
                                                   {"tipo_monitoramento", "Origem direta"},
                                                   {"data_monitoramento", Agora()}, {"status", "Concluído"},
                                                   {"parecer", "Liberado para compra"},
                                                   {"PDF", "https:\\/\\/monitoramento.invalid\\/" + std::to_string(id) + ".pdf"}}}));
    Imprime(req, "", res.body);
}

} // namespace demo

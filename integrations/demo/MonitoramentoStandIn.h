#pragma once
// The monitoring API of the demo stand-in (see webhook_standin.cpp).

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <httplib.h>
#pragma GCC diagnostic pop

#include <mutex>
#include <string>

namespace demo {

class MonitoramentoStandIn {
public:
    explicit MonitoramentoStandIn(std::mutex& output);
    // The routes under /niceplanet/api/.
    void Registra(httplib::Server& server);

private:
    void Autenticacao(const httplib::Request& req, httplib::Response& res);
    void Solicitacao(const httplib::Request& req, httplib::Response& res);
    void Consulta(const httplib::Request& req, httplib::Response& res);
    void Monitoramento(const httplib::Request& req, httplib::Response& res);
    bool Autorizado(const httplib::Request& req, httplib::Response& res);
    void Imprime(const httplib::Request& req, const std::string& corpo, const std::string& resposta);
    // What it prints hides the password and the token where they stand as credentials.
    std::string Mascara(const std::string& texto) const;

    std::mutex& output_;
    std::mutex estado_;
    std::string usuario_, senha_, token_;
    long proximaSolicitacao_ = 5001;
};

} // namespace demo

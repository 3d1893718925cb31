// A stand-in for the demo's outside services: the company's webhook API and,
// under /niceplanet, the cattle-origin monitoring API.
//
//   talpo_webhook_standin [PORT]     (default 18089)
//
// Listens on 127.0.0.1 only. The webhook answers every POST, PUT or DELETE
// with {"status":"OK","message":"Recebido"} and prints what it received:
// method, path, content type, whether basic authentication came (never the
// credentials themselves) and the body. The monitoring API authenticates the
// user and password of the environment's TALPO_DEMO_NICEPLANET_USER and
// TALPO_DEMO_NICEPLANET_PASSWORD with a token of its own, registers requests
// and answers each reading as released; it prints every exchange with the
// password and the token masked. Stops on SIGINT or SIGTERM.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <httplib.h>
#pragma GCC diagnostic pop

#include "integrations/demo/MonitoramentoStandIn.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

namespace {

httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

bool StartsWithBasic(const std::string& header) {
    return header.size() > 6 && (header.compare(0, 6, "Basic ") == 0 || header.compare(0, 6, "basic ") == 0);
}

} // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 18089;
    if (port <= 0 || port > 65535) {
        std::cerr << "usage: talpo_webhook_standin [PORT]\n";
        return 2;
    }

    // Each line goes out as it is written: redirected to a file beside the
    // host's output, the lines stay in the order they happened.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    httplib::Server server;
    std::mutex output;
    const auto answer = [&output](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(output);
            std::cout << req.method << ' ' << req.path << '\n'
                      << "  content-type: " << req.get_header_value("Content-Type") << '\n'
                      << "  basic authentication: "
                      << (StartsWithBasic(req.get_header_value("Authorization")) ? "present" : "absent") << '\n'
                      << "  body: " << req.body << '\n'
                      << std::flush;
        }
        res.set_content(R"({"status":"OK","message":"Recebido"})", "application/json");
    };
    // The monitoring API's routes come first: the webhook's take every other path.
    demo::MonitoramentoStandIn monitoramento(output);
    monitoramento.Registra(server);
    server.Post(".*", answer);
    server.Put(".*", answer);
    server.Delete(".*", answer);

    running = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    if (!server.bind_to_port("127.0.0.1", port)) {
        std::cerr << "talpo_webhook_standin: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::cout << "webhook stand-in listening on http://127.0.0.1:" << port << '\n' << std::flush;
    server.listen_after_bind();
    running = nullptr;
    return 0;
}

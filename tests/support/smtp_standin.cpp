// A stand-in for the demo's mail server: the stand-in SMTP server of the
// tests, on 127.0.0.1, taking any login and every message.
//
//   talpo_smtp_standin [PORT]     (default 18025)
//
// For each message it prints the envelope (sender and recipients), whether a
// login came (never the credentials themselves), the subject and the names of
// the attached files; never the message's text or the files' contents.
// Stops on SIGINT or SIGTERM.

#include "tests/support/StubSmtpServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }

void Print(const testsupport::StubMail& mail) {
    std::cout << "[smtp stand-in] message from <" << mail.from << "> to";
    for (const std::string& to : mail.recipients) std::cout << " <" << to << ">";
    std::cout << (mail.authUser.empty() ? ", no login" : ", with login") << std::endl;
    std::cout << "[smtp stand-in]   subject: " << mail.Subject() << std::endl;
    for (const auto& attachment : mail.Attachments())
        std::cout << "[smtp stand-in]   attachment: " << attachment.fileName << " (" << attachment.content.size()
                  << " bytes)" << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 18025;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    // Each message is printed, line by line, before the sender hears it was
    // taken: its lines come before whatever the sender prints next.
    testsupport::StubSmtpServer server({.port = port, .onMessage = Print});
    std::cout << "[smtp stand-in] listening on 127.0.0.1:" << server.Port() << std::endl;
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}

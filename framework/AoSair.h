#pragma once
// A clean-up that runs when the block that holds it ends, however it ends
// (a return, a silent abort or any other exception): a lookup's query closed
// after its dialog, buttons given back their state after a modal window.

#include "platform/ui/Forms.h"

#include <exception>
#include <functional>
#include <utility>

namespace framework {

class AoSair {
public:
    explicit AoSair(std::function<void()> limpeza)
        : limpeza_(std::move(limpeza)), emCurso_(std::uncaught_exceptions()) {}
    // A destructor must not throw: a clean-up that fails (a query without its
    // session) goes to the application's handler when the block ended well;
    // while an exception passes, that one is what the user reads.
    ~AoSair() {
        if (!limpeza_) return;
        try {
            limpeza_();
        } catch (...) {
            if (std::uncaught_exceptions() == emCurso_) platform::Application->HandleException(nullptr);
        }
    }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    std::function<void()> limpeza_;
    int emCurso_;
};

} // namespace framework

#pragma once
// A clean-up that runs when the block that holds it ends, however it ends
// (a return, a silent abort or any other exception): a lookup's query closed
// after its dialog, buttons given back their state after a modal window.

#include <functional>
#include <utility>

namespace framework {

class AoSair {
public:
    explicit AoSair(std::function<void()> limpeza) : limpeza_(std::move(limpeza)) {}
    // The clean-up runs while an exception may be passing: it must not throw.
    ~AoSair() {
        if (limpeza_) limpeza_();
    }
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;

private:
    std::function<void()> limpeza_;
};

} // namespace framework

#pragma once
// The confirmation whose window shows nothing of itself: it stays on top with
// the focus in the password field while its visible region lies outside its
// controls, so the user types the password blind and presses Enter or Esc.
// A refused password closes it without a word; the caller acts only when
// `conectou` is true.

#include "purchaseorders/TCF_Login.h"

class TF_LoginFaturamento : public TCF_Login {
public:
    using TCF_Login::TCF_Login;

    // The window's visible region, in window coordinates (set when shown).
    struct TRegiao {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool operator==(const TRegiao&) const = default;
    };
    const TRegiao& Regiao() const { return regiao_; }
    bool StayOnTop() const { return true; }

    void FormShow(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
    void SenhaRecusada() override;

private:
    TRegiao regiao_;
};

#pragma once
// The visible password confirmation of the order actions (approval and its
// undoing, reopening an approved order, negotiated item values, lot prices).
// A refused password is told to the user and the dialog stays open for
// another try.

#include "purchaseorders/TCF_Login.h"

class TF_LoginOrdemCompra : public TCF_Login {
public:
    using TCF_Login::TCF_Login;

protected:
    void SenhaRecusada() override;
};

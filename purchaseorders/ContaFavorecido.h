#pragma once
// What the payee-account dialog of an order and the advance dialog share: the
// check that a register account is not inactive, and the search over the
// owner's bank accounts (the register's active ones, then the supplier row's
// bank data that the register does not hold yet).

#include "platform/core/Variant.h"

#include <memory>
#include <string>

namespace platform {
class TQuery;
}

namespace ordemcompra {

// False when the entity's account with that bank, agency and account is
// inactive (ATIVA 0) in the register; unknown accounts and an empty ATIVA pass.
bool ValidaContaFavorecido(double CodEntidade, double Banco, const std::string& Agencia, const std::string& Conta);

// The columns of the account search, in order; "Seq" is the running number
// that the lookup returns. With ChaveRegistro the list carries, before "Seq",
// "ID Conta Corrente": the register key of the row (for the supplier's bank
// data, that of an active register account of the owner at the same bank,
// whose presence the supplier row then needs) and each register row shows
// its own document.
std::string SqlPesquisaContaFavorecido(bool ChaveRegistro);
// The 1-based position of "Seq" in that list.
int ColunaSeqContaFavorecido(bool ChaveRegistro);

// The account type as the register and the supplier row store it: "1"
// current, "2" savings, empty when unknown; takes the stored value or the
// text a read row shows ("Corrente", "Poupança").
std::string TipoContaGravado(const std::string& TipoConta);

// Runs the search for the owner (ID_ENTIDADE); the chosen row's "Seq", or null.
platform::Variant PesquisaContaFavorecido(double IdEntidadeProprietario, bool ChaveRegistro);
// The search's row with that "Seq", read again (empty when gone).
std::unique_ptr<platform::TQuery> ContaFavorecidoEscolhida(double IdEntidadeProprietario, const platform::Variant& Seq,
                                                           bool ChaveRegistro);
// The document mask of the payee entity "Código Favorecido" by its own kind
// (MASCARA_CNPJ for a company, MASCARA_CPF for a person); empty when unknown.
std::string MascaraDoFavorecido(const platform::Variant& CodigoFavorecido);

} // namespace ordemcompra

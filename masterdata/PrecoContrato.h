#pragma once
// The contract price rule of a raw-material supply contract: the average of
// its indexes' quotes over the business days before a base date, then the
// term adjustment and the Funrural surcharge, in exact decimals.

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Variant.h"

#include <string>

namespace platform {
class TComponent;
}

namespace masterdata {

// How far the business-day search may move the window's start back beyond
// base date - N before it gives up.
inline constexpr int LimiteDiasBuscaUteis = 366;

struct PrecosContrato {
    bool TemCotacao = false; // some quote fell in the window
    platform::TDateTime Inicio; // the window's first day (the last is the base date - 1)
    platform::Decimal MediaMacho, MediaFemea;
    platform::Decimal PrazoMacho, PrazoFemea;
};

// round2: to two places with ties to the even neighbour.
platform::Decimal Redondo2(const platform::Decimal& valor);

// The term price from an average: "P" adjusts by a percentage (rounded), any
// other type adds the adjustment as a value (not rounded); then the Funrural
// surcharge in percent, rounded.
platform::Decimal PrecoAPrazo(const platform::Decimal& media, const platform::Decimal& ajuste,
                              const std::string& tipoAjuste, const platform::Decimal& funrural);

// The latest start whose range up to base - 1 holds at least `dias` business
// days of the company. Raises Exception when none is found within
// LimiteDiasBuscaUteis days beyond base - dias.
platform::TDateTime InicioJanelaIndicadores(platform::TComponent* owner, const platform::Variant& empresa,
                                            platform::TDateTime base, int dias);

// The contract's averages and term prices at the base date (all 0 without a
// quote in the window). The quotes are joined to the contract's index rows by
// index alone, so an index listed k times weighs k times.
PrecosContrato CalculaPrecos(platform::TComponent* owner, const platform::Variant& idContrato,
                             const platform::Variant& empresa, platform::TDateTime base, int dias,
                             const platform::Decimal& ajusteMacho, const std::string& tipoMacho,
                             const platform::Decimal& ajusteFemea, const std::string& tipoFemea,
                             const platform::Decimal& funrural);

} // namespace masterdata

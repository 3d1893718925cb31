/*
 * Works out a contract's average quotes and term prices at a base date. CalculaPrecos first gets
 * the window's start from InicioJanelaIndicadores, then averages the quotes in that window in one
 * query and passes each average to PrecoAPrazo. Amounts stay in Decimal throughout, and rounding
 * to two places goes through Redondo2.
 */
#include "masterdata/PrecoContrato.h"

#include "framework/Componentes.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/data/Query.h"

using namespace platform;

namespace masterdata {

namespace {

const Decimal Cem = Decimal(100);

// Dividing by 100 needs two more places than the product has, so the result is exact and the
// rounding mode has nothing to round. For 250.75 at 1.5 the product is 376.125 and the result
// 3.76125.
Decimal Percentual(const Decimal& valor, const Decimal& percentual) {
    return (valor * percentual).Divide(Cem, (valor * percentual).Scale() + 2, TRoundingMode::HalfEven);
}

Decimal LeDecimal(const std::string& texto) {
    Decimal valor;
    // Empty or unreadable text counts as zero instead of raising an error.
    if (texto.empty() || !Decimal::TryParseNearest(texto, valor)) return Decimal();
    return valor;
}

} // namespace

Decimal Redondo2(const Decimal& valor) { return valor.Round(2, TRoundingMode::HalfEven); }

Decimal PrecoAPrazo(const Decimal& media, const Decimal& ajuste, const std::string& tipoAjuste,
                    const Decimal& funrural) {
    // With an average of 300, an adjustment of 2 and a surcharge of 1.5, type "P" gives 306.00 and
    // then 310.59; any other type gives 302 and then 306.53.
    const Decimal preco = tipoAjuste == "P" ? Redondo2(media + Percentual(media, ajuste)) : media + ajuste;
    return Redondo2(preco + Percentual(preco, funrural));
}

TDateTime InicioJanelaIndicadores(TComponent* owner, const Variant& empresa, TDateTime base, int dias) {
    auto uteis = framework::NovaConsulta(owner, "select talpo.dias_uteis(:EMPRESA, :INICIO, :FIM) dias");
    const TDateTime fim = DateOf(base) - 1;
    // Starts with exactly dias calendar days, the shortest range that could be enough. For base
    // day 20 and dias 5 that is days 15 to 19; if two are not business days, the start moves back
    // from there.
    TDateTime inicio = DateOf(base) - dias;
    const TDateTime limite = inicio - LimiteDiasBuscaUteis;
    for (;;) {
        uteis->Close();
        uteis->ParamByName("EMPRESA")->SetValue(empresa);
        uteis->ParamByName("INICIO")->SetAsDateTime(inicio);
        uteis->ParamByName("FIM")->SetAsDateTime(fim);
        uteis->Open();
        if (dias <= uteis->FieldByName("dias")->AsInteger()) return inicio;
        // Tested after the count, so the limit day itself is still tried before giving up.
        if (inicio <= limite)
            throw Exception("Atenção! Não foram encontrados " + std::to_string(dias) + " dias úteis nos " +
                            std::to_string(LimiteDiasBuscaUteis + dias) +
                            " dias anteriores à Data Base. Por favor verifique o calendário de feriados da empresa!");
        inicio = inicio - 1;
    }
}

PrecosContrato CalculaPrecos(TComponent* owner, const Variant& idContrato, const Variant& empresa, TDateTime base,
                             int dias, const Decimal& ajusteMacho, const std::string& tipoMacho,
                             const Decimal& ajusteFemea, const std::string& tipoFemea, const Decimal& funrural) {
    PrecosContrato precos;
    precos.Inicio = InicioJanelaIndicadores(owner, empresa, base, dias);
    // The averages come as text, so no digit is lost on the way.
    auto media = framework::NovaConsulta(owner, R"(select count(*) quantidade,
       avg(m.valor_macho)::text media_macho, avg(m.valor_femea)::text media_femea
  from talpo_pec.contrato_mp_indice_preco_mp ci
  join talpo_pec.indice_preco_mp_movimento m on m.id_indice_preco_mp = ci.id_indice_mp
 where ci.id_contrato_mp = :ID_CONTRATO_MP
   and m.data_indicador >= :INICIO
   and m.data_indicador < :BASE)");
    media->ParamByName("ID_CONTRATO_MP")->SetValue(idContrato);
    media->ParamByName("INICIO")->SetAsDateTime(precos.Inicio);
    // The exclusive upper bound keeps the whole of the day before the base date, whatever time a
    // quote carries.
    media->ParamByName("BASE")->SetAsDateTime(DateOf(base));
    media->Open();
    // Inicio is already filled in at this point, so the caller learns the window even without a
    // quote.
    if (media->FieldByName("quantidade")->AsInteger() == 0) return precos;
    precos.TemCotacao = true;
    precos.MediaMacho = LeDecimal(media->FieldByName("media_macho")->AsString());
    precos.MediaFemea = LeDecimal(media->FieldByName("media_femea")->AsString());
    precos.PrazoMacho = PrecoAPrazo(precos.MediaMacho, ajusteMacho, tipoMacho, funrural);
    precos.PrazoFemea = PrecoAPrazo(precos.MediaFemea, ajusteFemea, tipoFemea, funrural);
    return precos;
}

} // namespace masterdata

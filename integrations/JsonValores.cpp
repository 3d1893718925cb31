#include "integrations/JsonValores.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace integrations {

using nlohmann::ordered_json;
using platform::TFieldType;

ordered_json NumeroJSON(double valor) {
    // Whole numbers below 2^53 are exact in a double: write them without a fraction.
    if (std::isfinite(valor) && std::fabs(valor) < 9007199254740992.0 && valor == std::trunc(valor))
        return static_cast<int64_t>(valor);
    return valor;
}

ordered_json NumeroJSON(const platform::Decimal& valor) {
    if (valor.Round(0, platform::TRoundingMode::TowardZero) == valor) {
        try {
            return valor.ToInt64();
        } catch (const platform::EOverflow&) {
            // Past 64 bits: written as the nearest double, as below.
        }
    }
    // A double prints its shortest round-trip text: the decimal's own digits
    // whenever it has no more than 15 significant ones.
    return valor.ToDouble();
}

ordered_json NumeroDeTexto(const std::string& texto) {
    const std::string t = platform::Trim(texto);
    int64_t inteiro = 0;
    if (platform::TryStrToInt(t, inteiro)) return inteiro;
    platform::Decimal decimal;
    if (platform::Decimal::TryParse(t, decimal)) return NumeroJSON(decimal);
    double aproximado = 0; // "1e5" and the like
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), aproximado);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return NumeroJSON(aproximado);
    return 0;
}

std::string DataHoraJSON(platform::TDateTime valor) {
    const platform::DateParts p = platform::DecodeDateTime(valor);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    return text;
}

std::string DataJSON(platform::TDateTime valor) { return DataHoraJSON(valor).substr(0, 10); }

namespace {

TJSONTipoCampo TipoDoCampo(TFieldType tipo) {
    switch (tipo) {
    case TFieldType::ftInteger: return TJSONTipoCampo::tpInteger;
    case TFieldType::ftFloat: return TJSONTipoCampo::tpNumeric;
    case TFieldType::ftCurrency: return TJSONTipoCampo::tpMoney;
    case TFieldType::ftBoolean: return TJSONTipoCampo::tpBoolean;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return TJSONTipoCampo::tpDateTime;
    default: return TJSONTipoCampo::tpString;
    }
}

// A number field's value from its exact digits when it holds them.
ordered_json NumeroDoCampo(const platform::TField& campo) {
    const platform::Variant valor = campo.AsVariant();
    if (valor.IsDecimal() || valor.Type() == platform::VarType::Integer) return NumeroJSON(valor.AsDecimal());
    return NumeroJSON(valor.AsFloat());
}

} // namespace

ordered_json ValorCampoJSON(const platform::TField& campo) { return ValorCampoJSON(campo, TipoDoCampo(campo.DataType())); }

ordered_json ValorCampoJSON(const platform::TField& campo, TJSONTipoCampo tipo) {
    const bool nulo = campo.IsNull();
    switch (tipo) {
    case TJSONTipoCampo::tpInteger: return nulo ? 0 : campo.AsInteger();
    case TJSONTipoCampo::tpNumeric:
    case TJSONTipoCampo::tpMoney: return nulo ? ordered_json(0) : NumeroDoCampo(campo);
    case TJSONTipoCampo::tpBoolean: return !nulo && campo.AsBoolean();
    case TJSONTipoCampo::tpDate: return nulo ? ordered_json(nullptr) : ordered_json(DataJSON(campo.AsDateTime()));
    case TJSONTipoCampo::tpDateTime:
        return nulo ? ordered_json(nullptr) : ordered_json(DataHoraJSON(campo.AsDateTime()));
    case TJSONTipoCampo::tpString: break;
    }
    return nulo ? std::string() : campo.AsString();
}

void LinhaParaJSON(const platform::TDataSet& dataSet, ordered_json& objeto) {
    for (const platform::TField* campo : dataSet.FieldList())
        objeto[platform::LowerCase(campo->FieldName())] = ValorCampoJSON(*campo);
}

} // namespace integrations

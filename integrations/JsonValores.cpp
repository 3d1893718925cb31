#include "integrations/JsonValores.h"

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

ordered_json NumeroDeTexto(const std::string& texto) {
    const std::string t = platform::Trim(texto);
    int64_t inteiro = 0;
    if (platform::TryStrToInt(t, inteiro)) return inteiro;
    double decimal = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), decimal);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return NumeroJSON(decimal);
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

} // namespace

ordered_json ValorCampoJSON(const platform::TField& campo) { return ValorCampoJSON(campo, TipoDoCampo(campo.DataType())); }

ordered_json ValorCampoJSON(const platform::TField& campo, TJSONTipoCampo tipo) {
    const bool nulo = campo.IsNull();
    switch (tipo) {
    case TJSONTipoCampo::tpInteger: return nulo ? 0 : campo.AsInteger();
    case TJSONTipoCampo::tpNumeric:
    case TJSONTipoCampo::tpMoney: return NumeroJSON(nulo ? 0.0 : campo.AsFloat());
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

#pragma once
// How the outside JSON interfaces write a dataset's values: numbers with a
// point, texts as JSON strings, dates as "yyyy-mm-dd hh:nn:ss" text.

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {
class TDataSet;
class TField;
} // namespace platform

namespace integrations {

// The kind of a JSON value in a column-to-JSON mapping.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// A JSON number written from a text: an integer when the text reads as one,
// else a decimal (point as separator); 0 when the text is not a number.
nlohmann::ordered_json NumeroDeTexto(const std::string& texto);
// A number as JSON: whole values as integers, others as decimals.
nlohmann::ordered_json NumeroJSON(double valor);
// An exact decimal as JSON: whole values as integers with every digit (up to
// 64 bits), others as the decimal's digits (exact up to 15 significant
// digits, which every numeric(15,2) amount has; past that the nearest double).
nlohmann::ordered_json NumeroJSON(const platform::Decimal& valor);
// "yyyy-mm-dd hh:nn:ss" and "yyyy-mm-dd".
std::string DataHoraJSON(platform::TDateTime valor);
std::string DataJSON(platform::TDateTime valor);

// The field's value by the field's own type: a null number is 0, a null text
// "", a null date JSON null. Numbers are written from the field's exact
// digits when it holds a decimal (a numeric column).
nlohmann::ordered_json ValorCampoJSON(const platform::TField& campo);
// The field's value written as the kind says (same null rules).
nlohmann::ordered_json ValorCampoJSON(const platform::TField& campo, TJSONTipoCampo tipo);
// Every field of the current row, in order, as members named by the column
// names in lower case.
void LinhaParaJSON(const platform::TDataSet& dataSet, nlohmann::ordered_json& objeto);

} // namespace integrations

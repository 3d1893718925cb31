#pragma once
// What the two criteria filters share: the list's field a criterion names
// and the value the user typed for it, turned into a parameter of the
// field's kind. Values are always bound, never written into the statement.

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/data/Field.h"

#include <string>
#include <vector>

namespace platform {
class TDataSet;
class TQuery;
class TUpdateSQL;
} // namespace platform

namespace framework {

// A value that does not fit its field: a date that is not dd/mm/yyyy, a
// number that is not one.
class EDataInvalida : public platform::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EDataInvalida"; }
};
class EValorInvalido : public platform::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EValorInvalido"; }
};

// The criteria rows of a filter: a statement that yields no row and only
// fixes the five text columns (conector, campo, operador, valor1, valor2);
// rows are appended in memory, cached by `update`, never applied.
void PreparaConsultaCriterios(platform::TQuery& query, platform::TUpdateSQL* update);

// The field of the list with this name (case ignored, blanks trimmed), or nullptr.
platform::TField* CampoDaLista(const platform::TDataSet& lista, const std::string& nome);

bool CampoTexto(const platform::TField& campo);
bool CampoData(const platform::TField& campo);
bool CampoNumero(const platform::TField& campo);

// The column as the windows show it, for a comparison with the text a user
// typed: a date as DD/MM/AAAA (and its time when it has one), a number with a
// decimal comma and no trailing zeros, anything else as its text. Never the
// server's own text of a date or a number ("2026-09-14 00:00:00", "312.00").
std::string ColunaComoExibida(const platform::TField& campo);

// The column as a condition names it: the field's own name in double quotes;
// for a LIKE on a field that is not text, the column as the windows show it.
std::string ColunaCondicao(const platform::TField& campo, bool like);

// A parameter value for the field, from what the user typed (trimmed):
// a date-time field reads "dd/mm/yyyy" (EDataInvalida otherwise); a number
// field a number as the windows show it ("50.000,00": "." between thousands,
// "," before the decimals) or with "." as decimal point ("450.5")
// (EValorInvalido otherwise), sent as exact text; anything else goes as text.
struct ValorTipado {
    platform::Variant valor;
    platform::TFieldType tipo = platform::TFieldType::ftString;
};
ValorTipado ValorParaCampo(const platform::TField& campo, const std::string& texto);
// The text as it is, for a LIKE pattern.
ValorTipado ValorTexto(const std::string& texto);

// The parameters a filter adds to the list's statement, in the order of the text.
struct ParametroFiltro {
    std::string nome;
    ValorTipado valor;
};
// Gives each parameter its value and type on the query (whose text names them).
void AplicaParametros(platform::TQuery& query, const std::vector<ParametroFiltro>& parametros);

} // namespace framework

#pragma once
// The condition a user types in the older filter dialog, read as a small
// grammar instead of being run as typed:
//
//   condition := term { OR term }          term := factor { AND factor }
//   factor    := NOT factor | ( condition ) | field test
//   test      := (= | <> | != | < | > | <= | >=) value | LIKE value
//              | BETWEEN value AND value | IS [NOT] NULL | IN ( value {, value} )
//   field     := a field of the list, "quoted" or bare, in any case
//   value     := 'text' (a quote inside doubled) | number
//              | TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')
//
// The statement it gives names each field in double quotes and binds each
// value as a parameter typed by its field; anything else is refused with
// the reason, and nothing runs.

#include "framework/ValorFiltro.h"

#include <string>
#include <vector>

namespace platform {
class TDataSet;
}

namespace framework {

class ECondicaoInvalida : public platform::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "ECondicaoInvalida"; }
};

struct CondicaoTraduzida {
    std::string sql;                          // the condition with :parameters
    std::vector<ParametroFiltro> parametros;  // in the order of the text
};

// Reads `texto` against the fields of `lista`; parameters are named
// `prefixo` + 1, 2 ... Raises ECondicaoInvalida with the reason.
CondicaoTraduzida TraduzCondicao(const std::string& texto, const platform::TDataSet& lista, const std::string& prefixo);

} // namespace framework

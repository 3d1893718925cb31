#pragma once
// The statements of the weighing lists: the weighings of a lot and the
// summaries over a key range of them plus the lot's sanitary slaughters
// (each one head with its average weight).
//
// The order window's lists count each side of a carcass as half a head in
// the typification, quality and combined tables (a side B without its own
// grading taking side A's); the e-mail list counts whole carcasses by side A.
// Parameters: ID_LOTE_ABATE (LOTE_ABATE in the totals), ID_ESPECIE_GADO (0
// for all species), PRIMEIRA_CABECA, ULTIMA_CABECA.

#include <string>

namespace romaneiopesagem {

enum class TContagem { MeiaPorBanda, CarcacaInteira };

// The weighings of a lot in ascending order of their key: "Item",
// "Espécie", "Número Carcaça1", "Peso", "Número Carcaça2", "Peso2", "Total",
// "Peso@", ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_TIPIFICACAO_GADO, PESAGEM_UNICA,
// SEQUENCIA_ABATE_REGISTRO. Parameter ID_LOTE_ABATE.
const std::string& SQLPesagens();

std::string SQLTotalEspecie();
std::string SQLTotalizacao();
std::string SQLCalcTotalClassif();
std::string SQLTotalTipificacao(TContagem Contagem);
std::string SQLTotalQualidade(TContagem Contagem);
std::string SQLTotalLayoutD(TContagem Contagem);
// The fixed layout's classification table with the lot's price per arroba:
// each weighing counted once, priced by its class's row of the order's
// weight kind that matches its typification and quality, else the one with
// the lowest key. Parameters ID_LOTE_ABATE, ID_ESPECIE_GADO, the key range.
std::string SQLClassificacaoPreco();

} // namespace romaneiopesagem

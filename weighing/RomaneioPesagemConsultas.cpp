/*
 * Builds the SQL texts for the weighing list: the rows themselves, the species present, overall
 * totals, and breakdowns by classification, typification, quality and price. Most breakdowns share
 * small text builders that fix the table aliases c and s and the parameter names, so a caller must
 * bind exactly the parameters its query contains. Quoted column names are the field names the
 * printing code looks up, so renaming one breaks the list. Weighings are limited by lot and, in
 * the summaries, by key range; sanitary slaughters have no weighing key and are limited by lot
 * alone.
 */
#include "weighing/RomaneioPesagemConsultas.h"

namespace romaneiopesagem {

namespace {

// The lot's weighings in the key range, of the species when asked (0: all),
// and the lot's sanitary slaughters likewise; Lote names the lot parameter.
std::string FiltroPesagens(bool PorEspecie, const std::string& Lote = "ID_LOTE_ABATE") {
    // Expects carcaca_pesagem under the alias c. The key range includes both ends, and species 0
    // switches the species condition off without changing the text.
    return "c.id_lote_abate = :" + Lote +
           (PorEspecie ? " and (c.id_especie_gado = :ID_ESPECIE_GADO or :ID_ESPECIE_GADO = 0)" : "") +
           " and c.id_carcaca_pesagem between :PRIMEIRA_CABECA and :ULTIMA_CABECA";
}
std::string Pesagens(bool PorEspecie, const std::string& Lote = "ID_LOTE_ABATE") {
    return " from talpo_pec.carcaca_pesagem c where " + FiltroPesagens(PorEspecie, Lote);
}
std::string Sanitarios(bool PorEspecie, const std::string& Lote = "ID_LOTE_ABATE") {
    return " from talpo_pec.abate_sanitario s where s.id_lote_abate = :" + Lote +
           (PorEspecie ? " and (s.id_especie_gado = :ID_ESPECIE_GADO or :ID_ESPECIE_GADO = 0)" : "");
}

// One row per graded part: the weighing's sides (half a head each, side B by
// its own grading or side A's) or its whole carcass by side A, and each
// sanitary slaughter as one head.
std::string Partes(TContagem Contagem, bool PorEspecie) {
    // The branches of the union are matched by position, so a new column must be added to each of
    // them in the same place; the names come from the first branch. Sides of 120.00 and 118.50 kg
    // with different grades give two rows of 0.5 head. If side B has no grade of its own, both
    // fall under side A's and add up to 1 head and 238.50 kg. A sanitary slaughter has no
    // classification, hence the null.
    const std::string colunas = "c.id_especie_gado, c.id_classificacao_pesagem, ";
    std::string sql;
    if (Contagem == TContagem::MeiaPorBanda) {
        sql = "select " + colunas + "c.id_tipificacao_gado tipificacao, c.id_qualidade_carcaca qualidade,"
              " c.id_tipificacao_gado tipificacao_d, c.peso1 peso, 0.5 quantidade" + Pesagens(PorEspecie) +
              " union all select " + colunas + "coalesce(c.id_tipificacao_gado_b, c.id_tipificacao_gado),"
              " coalesce(c.id_qualidade_carcaca_b, c.id_qualidade_carcaca),"
              " coalesce(c.id_tipificacao_gado_b, c.id_tipificacao_gado), c.peso2, 0.5" + Pesagens(PorEspecie);
    } else {
        sql = "select " + colunas + "c.id_tipificacao_gado tipificacao, c.id_qualidade_carcaca qualidade,"
              " c.id_tipificacao_gado tipificacao_d, c.peso1 + c.peso2 peso, 1 quantidade" + Pesagens(PorEspecie);
    }
    return sql + " union all select s.id_especie_gado, null, s.id_tipificacao_gado, s.id_qualidade_carcaca,"
                 " s.id_tipificacao_gado, s.peso_medio, 1" + Sanitarios(PorEspecie);
}

} // namespace

// Takes the lot alone, since the printer derives the key range from these rows. Ordering by key is
// therefore essential: first and last row must hold the lowest and highest key. The left joins
// keep weighings that lack a grade or a slaughter record; a second slaughter record for one
// weighing would repeat its row.
const std::string& SQLPesagens() {
    static const std::string sql = R"(select row_number() over (order by c.id_carcaca_pesagem) "Item",
       e.descricao "Espécie", c.carcaca1 "Número Carcaça1", c.peso1 "Peso", c.carcaca2 "Número Carcaça2",
       c.peso2 "Peso2", c.peso1 + c.peso2 "Total", round((c.peso1 + c.peso2) / 15, 2) "Peso@",
       c.id_carcaca_pesagem, c.id_lote_abate, c.id_tipificacao_gado, e.pesagem pesagem_unica,
       ra.sequencia_abate sequencia_abate_registro
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  left join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = c.id_qualidade_carcaca
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado
  left join talpo_pec.registro_abate ra on ra.id_carcaca_pesagem = c.id_carcaca_pesagem
 where c.id_lote_abate = :ID_LOTE_ABATE
 order by c.id_carcaca_pesagem)";
    return sql;
}

// The union removes duplicates, so a species with both weighings and sanitary slaughters is listed
// once.
std::string SQLTotalEspecie() {
    return R"(select e.id_especie_gado, e.descricao
  from talpo_pec.especie_gado e
 where e.id_especie_gado in (select c.id_especie_gado from talpo_pec.carcaca_pesagem c
                              where c.id_lote_abate = :ID_LOTE_ABATE
                                and c.id_carcaca_pesagem between :PRIMEIRA_CABECA and :ULTIMA_CABECA
                             union
                             select s.id_especie_gado from talpo_pec.abate_sanitario s
                              where s.id_lote_abate = :ID_LOTE_ABATE)
 order by e.descricao, e.id_especie_gado)";
}

std::string SQLTotalizacao() {
    // A lot or species without heads totals 0 instead of dividing by 0.
    const std::string partes = "select c.id_carcaca_pesagem, c.peso1 + c.peso2 peso" + Pesagens(true, "LOTE_ABATE") +
                               " union all select null, s.peso_medio" + Sanitarios(true, "LOTE_ABATE");
    // Without a group by this returns exactly one row, even for an empty lot, so callers read it
    // unchecked. Sanitary slaughters carry a null key, which keeps them out of the "_itens"
    // columns. Weighings of 240.50 and 250.00 plus a sanitary 230.00 give 720.50 kg, 3 heads, an
    // average of 240.17 and 48.03 arrobas (cut, not rounded); the "_itens" columns give 2 heads
    // and 490.50 kg.
    return R"(select coalesce(sum(x.peso), 0) "Total Final", count(*) "Qtde Cabeças",
       coalesce(round(sum(x.peso) / nullif(count(*), 0), 2), 0) "Média",
       coalesce(round(sum(x.peso) / nullif(count(*), 0) / 15, 2), 0) "Média Arroba",
       coalesce(trunc(sum(x.peso) / 15, 2), 0) "TOTAL@",
       count(x.id_carcaca_pesagem) qtde_cabecas_itens,
       coalesce(sum(case when x.id_carcaca_pesagem is not null then x.peso end), 0) total_final_itens,
       coalesce(round(sum(case when x.id_carcaca_pesagem is not null then x.peso end)
                      / greatest(count(x.id_carcaca_pesagem), 1), 2), 0) media_itens,
       coalesce(round(sum(case when x.id_carcaca_pesagem is not null then x.peso end)
                      / greatest(count(x.id_carcaca_pesagem), 1) / 15, 2), 0) media_arroba_item
  from ()" + partes + ") x";
}

// Counts weighings as whole heads. The inner join drops those without a classification, and
// sanitary slaughters are not read, so the rows can add up to less than the species total. A group
// has at least one row, so the division cannot meet 0.
std::string SQLCalcTotalClassif() {
    return R"(select cl.descricao, count(*) "Quantidade", sum(c.peso1 + c.peso2) "Peso",
       round(sum(c.peso1 + c.peso2) / count(*), 2) "Média"
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem
 where )" + FiltroPesagens(true) + R"(
 group by cl.descricao
 order by cl.descricao desc)";
}

// Parts without a typification drop out through the inner join.
std::string SQLTotalTipificacao(TContagem Contagem) {
    return R"(select t.id_tipificacao_gado, t.descricao, sum(x.peso) "Peso", sum(x.quantidade) "Quantidade"
  from ()" + Partes(Contagem, true) + R"() x
  join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = x.tipificacao
 group by t.id_tipificacao_gado, t.descricao
 order by t.descricao, t.id_tipificacao_gado)";
}

// Dividing by the head count makes the average per head, not per side: a lone side of 120.00 kg
// counts 0.5 and averages 240.00.
std::string SQLTotalQualidade(TContagem Contagem) {
    return R"(select q.descricao, sum(x.quantidade) "Quantidade", sum(x.peso) "Peso",
       round(sum(x.peso) / sum(x.quantidade), 2) "Média"
  from ()" + Partes(Contagem, true) + R"() x
  join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = x.qualidade
 group by q.descricao
 order by q.descricao)";
}

// Built without the species condition, so no species parameter may be bound. Left joins keep parts
// with missing grades, and unclassified ones come first within their species. A group of one
// single side is divided by 1, so 120.00 kg averages 120.00; larger groups divide by their heads,
// so three sides divide by 1.5.
std::string SQLTotalLayoutD(TContagem Contagem) {
    const std::string partes = Partes(Contagem, false);
    return R"(select e.descricao "Espécie", coalesce(cl.descricao, '') "Classificação", t.descricao "Tipificação",
       q.descricao "Qualidade", sum(x.quantidade) "Quantidade", sum(x.peso) "Peso",
       round(sum(x.peso) / case when sum(x.quantidade) = 0.5 then 1 else sum(x.quantidade) end, 2) "Média"
  from ()" + partes + R"() x
  join talpo_pec.especie_gado e on e.id_especie_gado = x.id_especie_gado
  left join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = x.id_classificacao_pesagem
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = x.tipificacao_d
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = x.qualidade
 group by e.descricao, cl.descricao, t.descricao, q.descricao
 order by e.descricao, cl.descricao nulls first, t.descricao, q.descricao)";
}

// The lateral query picks one price per weighing from its lot, classification and weight type
// ('Morto' when the order's peso_morto is 1 or null). A price for the exact typification and
// quality wins; otherwise the one with the lowest key is taken. Weighings without a price drop
// out, and so does a lot without a purchase order. Grouping by price as well gives a
// classification with two prices two rows.
std::string SQLClassificacaoPreco() {
    return R"(select cl.descricao, count(*) "Quantidade", sum(c.peso1 + c.peso2) "Peso",
       round(sum(c.peso1 + c.peso2) / count(*), 2) "Média",
       trunc((sum(c.peso1 + c.peso2) / 15) / count(*), 3) "Média@", p.valor_unitario "Valor@"
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem
  join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  join lateral (select lp.valor_unitario
                  from talpo_pec.lote_abate_preco lp
                 where lp.id_lote_abate = c.id_lote_abate
                   and lp.id_classificacao_pesagem = c.id_classificacao_pesagem
                   and lp.tipo_peso = case when coalesce(o.peso_morto, 1) = 1 then 'Morto' else 'Vivo' end
                 order by case when lp.id_tipificacao_gado = c.id_tipificacao_gado
                                and lp.id_qualidade_carcaca = c.id_qualidade_carcaca then 0 else 1 end,
                          lp.id_lote_abate_preco
                 limit 1) p on true
 where )" + FiltroPesagens(true) + R"(
 group by cl.descricao, p.valor_unitario
 order by cl.descricao, p.valor_unitario)";
}

} // namespace romaneiopesagem

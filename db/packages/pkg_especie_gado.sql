-- pkg_especie_gado: texts about the species of a purchase. especie_gado gives
-- the species of a lot's weighings (or, before any weighing, of the order's
-- items) as one text, the descriptions in alphabetical order joined by ", ".
CREATE SCHEMA pkg_especie_gado;

CREATE FUNCTION pkg_especie_gado.especie_gado(p_id_ordem_compra_gado numeric, p_id_propriedade_rural numeric,
                                              p_id_lote_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT string_agg(d.descricao, ', ' ORDER BY d.descricao)
              FROM (SELECT DISTINCT e.descricao
                      FROM talpo_pec.carcaca_pesagem c
                      JOIN talpo_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado
                     WHERE c.id_lote_abate = p_id_lote_abate) d),
           (SELECT string_agg(d.descricao, ', ' ORDER BY d.descricao)
              FROM (SELECT DISTINCT e.descricao
                      FROM talpo_pec.item_ordem_compra_gado i
                      JOIN talpo_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
                     WHERE i.id_ordem_compra_gado = p_id_ordem_compra_gado) d))
$$;

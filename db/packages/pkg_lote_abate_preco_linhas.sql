-- While an order detail window is open (g_gerar_registros is 1), a change to a
-- lot's carcass weighings rebuilds the lot's carcass-weight price lines: one
-- line per species, weight classification, typification and quality, with
-- its heads and weights; a line keeps its prices, a new line starts from the
-- order item's price per arroba of its species, a group without weighings
-- loses its line.
CREATE FUNCTION pkg_lote_abate_preco.gera_linhas_morto(p_id_lote_abate numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM talpo_pec.lote_abate_preco p
   WHERE p.id_lote_abate = p_id_lote_abate
     AND substr(p.tipo_peso, 1, 1) = 'M'
     AND p.id_lote_abate_preco_condenacao IS NULL
     AND NOT EXISTS (SELECT 1 FROM talpo_pec.carcaca_pesagem c
                      WHERE c.id_lote_abate = p.id_lote_abate
                        AND c.id_especie_gado IS NOT DISTINCT FROM p.id_especie_gado
                        AND c.id_classificacao_pesagem IS NOT DISTINCT FROM p.id_classificacao_pesagem
                        AND c.id_tipificacao_gado IS NOT DISTINCT FROM p.id_tipificacao_gado
                        AND c.id_qualidade_carcaca IS NOT DISTINCT FROM p.id_qualidade_carcaca);

  WITH grupos AS (
    SELECT c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado, c.id_qualidade_carcaca,
           count(*) cabecas, sum(nvl(c.peso1, 0) + nvl(c.peso2, 0)) peso
      FROM talpo_pec.carcaca_pesagem c
     WHERE c.id_lote_abate = p_id_lote_abate
     GROUP BY 1, 2, 3, 4)
  UPDATE talpo_pec.lote_abate_preco p
     SET quantidade = g.cabecas, quantidade_acerto = g.cabecas, peso = g.peso,
         peso_liquido = g.peso - nvl(p.desconto_peso, 0) - g.peso * nvl(p.desconto, 0) / 100
    FROM grupos g
   WHERE p.id_lote_abate = p_id_lote_abate
     AND substr(p.tipo_peso, 1, 1) = 'M'
     AND p.id_lote_abate_preco_condenacao IS NULL
     AND g.id_especie_gado IS NOT DISTINCT FROM p.id_especie_gado
     AND g.id_classificacao_pesagem IS NOT DISTINCT FROM p.id_classificacao_pesagem
     AND g.id_tipificacao_gado IS NOT DISTINCT FROM p.id_tipificacao_gado
     AND g.id_qualidade_carcaca IS NOT DISTINCT FROM p.id_qualidade_carcaca;

  INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem,
         id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso, desconto,
         desconto_peso, peso_liquido, valor_unitario, valor_unitario_original, id_especie_gado_nota, especie_pauta)
  SELECT p_id_lote_abate, g.id_especie_gado, g.id_classificacao_pesagem, g.id_tipificacao_gado,
         g.id_qualidade_carcaca, 'Morto', g.cabecas, g.cabecas, g.peso, 0, 0, g.peso,
         nvl(CASE WHEN pc.unidade_compra = 'KG' THEN round(i.valor_arroba / 15, 4) ELSE i.valor_arroba END, 0),
         CASE WHEN pc.unidade_compra = 'KG' THEN round(i.valor_arroba / 15, 4) ELSE i.valor_arroba END,
         g.id_especie_gado, g.id_especie_gado
    FROM (SELECT c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado, c.id_qualidade_carcaca,
                 count(*) cabecas, sum(nvl(c.peso1, 0) + nvl(c.peso2, 0)) peso
            FROM talpo_pec.carcaca_pesagem c
           WHERE c.id_lote_abate = p_id_lote_abate
           GROUP BY 1, 2, 3, 4) g
    JOIN talpo_pec.lote_abate l ON l.id_lote_abate = p_id_lote_abate
    LEFT JOIN talpo_pec.parametro_ordem_compra_gado pc ON pc.codigo_empresa = l.codigo_empresa
    LEFT JOIN talpo_pec.item_ordem_compra_gado i
      ON i.id_ordem_compra_gado = l.id_ordem_compra_gado AND i.id_especie_gado = g.id_especie_gado
   WHERE NOT EXISTS (SELECT 1 FROM talpo_pec.lote_abate_preco p
                      WHERE p.id_lote_abate = p_id_lote_abate
                        AND substr(p.tipo_peso, 1, 1) = 'M'
                        AND p.id_lote_abate_preco_condenacao IS NULL
                        AND g.id_especie_gado IS NOT DISTINCT FROM p.id_especie_gado
                        AND g.id_classificacao_pesagem IS NOT DISTINCT FROM p.id_classificacao_pesagem
                        AND g.id_tipificacao_gado IS NOT DISTINCT FROM p.id_tipificacao_gado
                        AND g.id_qualidade_carcaca IS NOT DISTINCT FROM p.id_qualidade_carcaca);
END
$$;

CREATE FUNCTION pkg_lote_abate_preco.carcaca_pesagem_alterada()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF pkg_lote_abate_preco.gerar_registros() = 1 THEN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
      PERFORM pkg_lote_abate_preco.gera_linhas_morto(OLD.id_lote_abate);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND (TG_OP = 'INSERT' OR NEW.id_lote_abate <> OLD.id_lote_abate) THEN
      PERFORM pkg_lote_abate_preco.gera_linhas_morto(NEW.id_lote_abate);
    END IF;
  END IF;
  RETURN NULL;
END
$$;

CREATE TRIGGER carcaca_pesagem_linhas_morto
  AFTER INSERT OR UPDATE OR DELETE ON talpo_pec.carcaca_pesagem
  FOR EACH ROW EXECUTE FUNCTION pkg_lote_abate_preco.carcaca_pesagem_alterada();

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_lote_abate_preco TO talpo_user;

-- The prices an order negotiates against its origination price table.
CREATE SCHEMA IF NOT EXISTS pkg_preco_originacao;

-- Loads the order's negotiated prices from its price table: every item of the
-- table gets a row (negotiated at the table's price when new); a row already
-- there takes the table's current price and keeps what was negotiated; rows of
-- items no longer in the order's table go.
CREATE OR REPLACE FUNCTION pkg_preco_originacao.carregar_precos_negociacao(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_tabela numeric;
BEGIN
  SELECT o.id_preco_originacao INTO v_tabela
    FROM talpo_pec.ordem_compra_gado o
   WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado;
  DELETE FROM talpo_pec.preco_originacao_item_oc n
   WHERE n.id_ordem_compra_gado = p_id_ordem_compra_gado
     AND NOT EXISTS (SELECT 1 FROM talpo_pec.preco_originacao_item i
                      WHERE i.id_preco_originacao_item = n.id_preco_originacao_item
                        AND i.id_preco_originacao = v_tabela);
  UPDATE talpo_pec.preco_originacao_item_oc n
     SET valor_tabela = i.valor_base, id_especie_gado = i.id_especie_gado
    FROM talpo_pec.preco_originacao_item i
   WHERE n.id_ordem_compra_gado = p_id_ordem_compra_gado
     AND i.id_preco_originacao_item = n.id_preco_originacao_item;
  INSERT INTO talpo_pec.preco_originacao_item_oc
         (id_ordem_compra_gado, id_preco_originacao_item, id_especie_gado, valor_tabela, valor_negociado)
  SELECT p_id_ordem_compra_gado, i.id_preco_originacao_item, i.id_especie_gado, i.valor_base, i.valor_base
    FROM talpo_pec.preco_originacao_item i
   WHERE i.id_preco_originacao = v_tabela
     AND NOT EXISTS (SELECT 1 FROM talpo_pec.preco_originacao_item_oc n
                      WHERE n.id_ordem_compra_gado = p_id_ordem_compra_gado
                        AND n.id_preco_originacao_item = i.id_preco_originacao_item);
END
$$;

-- The order list sums each order's items (average weight x arroba price x
-- quantity) for the orders it shows; with these columns in the index the sum
-- reads no table page.
CREATE INDEX IF NOT EXISTS item_ordem_compra_gado_valor
  ON talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado) INCLUDE (peso_medio, valor_arroba, quantidade);

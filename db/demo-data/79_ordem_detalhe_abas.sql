-- What the order detail's other tabs show on the demo orders.

-- Pending order 9 priced its oxen above the day's quota: the item waits for
-- a price release (drawn in red on the items tab).
UPDATE talpo_pec.item_ordem_compra_gado SET situacao = 'A'
 WHERE id_ordem_compra_gado = 9 AND id_especie_gado = 1;

-- Pending order 11 was negotiated against the first plant's price table, but
-- no prices were negotiated for it yet.
UPDATE talpo_pec.ordem_compra_gado SET id_preco_originacao = 1 WHERE id_ordem_compra_gado = 11;

-- Order 9 supplies an export contract of forequarters, sold in dollars
-- through a trader.
INSERT INTO talpo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cidade, uf) VALUES
  (401, 401, 'Kowloon Prime Meats Ltd.', 'J', 'Hong Kong', NULL),
  (402, 402, 'Pantanal Trading S.A.', 'J', 'Campo Grande', 'MS');
INSERT INTO talpo_pcp.contrato (id_contrato, descricao, data, valor, id_entidade_cliente, id_entidade_trader,
                                situacao, tipo, codigo_indice) VALUES
  (1, 'Dianteiro bovino congelado - 2 contêineres', current_date - 20, 186500.00, 401, 402, 2, 'E', 2);
INSERT INTO talpo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, id_ordem_compra_gado, id_contrato)
VALUES (nextval('talpo_pec.sq_ordem_compra_gado_contrato'), 9, 1);

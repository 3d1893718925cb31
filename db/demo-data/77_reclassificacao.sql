-- Order 5's closed lot is ready for its release for invoicing: its discounts
-- negotiated for every class, its lines with their tax-list and invoice
-- species, and the agent's commission typed.
-- The discounts are the order's own rows, negotiated with the rancher for its
-- heavy bulls by typification and quality, outside the company's table.
INSERT INTO talpo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, descricao, id_classificacao_pesagem,
                                       id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto)
SELECT 50 + row_number() OVER (ORDER BY t.id, q.id), NULL, 'Negociação da ordem 5', 2, t.id, q.id, 0
  FROM (VALUES (1), (4)) t(id) CROSS JOIN (VALUES (1), (4), (5), (6)) q(id)
ON CONFLICT (id_tabela_desconto) DO NOTHING;
INSERT INTO talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_gado, id_tabela_desconto, percentual_desconto)
SELECT 5, t.id_tabela_desconto, t.percentual_desconto
  FROM talpo_pec.tabela_desconto t
 WHERE t.descricao = 'Negociação da ordem 5'
   AND NOT EXISTS (SELECT 1 FROM talpo_pec.ordem_compra_tabela_desconto d
                    WHERE d.id_ordem_compra_gado = 5 AND d.id_tabela_desconto = t.id_tabela_desconto);
UPDATE talpo_pec.lote_abate_preco p
   SET especie_pauta = p.id_especie_gado, id_especie_gado_nota = p.id_especie_gado, desconto = nvl(p.desconto, 0)
  FROM talpo_pec.lote_abate l
 WHERE l.id_lote_abate = p.id_lote_abate AND l.id_ordem_compra_gado = 5;
UPDATE talpo_pec.ordem_compra_gado SET valor_comissao = 10 WHERE id_ordem_compra_gado = 5;

-- Order 5's closed lot is ready for its release for invoicing: its discounts
-- negotiated for every class, its lines with their tax-list and invoice
-- species, and the agent's commission typed.
INSERT INTO talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_gado, percentual_desconto)
SELECT 5, 0
 WHERE NOT EXISTS (SELECT 1 FROM talpo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 5);
UPDATE talpo_pec.lote_abate_preco p
   SET especie_pauta = p.id_especie_gado, id_especie_gado_nota = p.id_especie_gado, desconto = nvl(p.desconto, 0)
  FROM talpo_pec.lote_abate l
 WHERE l.id_lote_abate = p.id_lote_abate AND l.id_ordem_compra_gado = 5;
UPDATE talpo_pec.ordem_compra_gado SET valor_comissao = 10 WHERE id_ordem_compra_gado = 5;

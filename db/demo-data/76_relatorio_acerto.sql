-- The settled order's statement: its settlement withheld funrural at 1.5 %
-- and advanced 1,000.00; condemned carcasses go to rendering.
UPDATE talpo_pec.tipificacao_gado SET graxaria = CASE id_tipificacao_gado WHEN 3 THEN 1 ELSE 0 END;
UPDATE talpo_pec.acerto a
   SET aliquota_funrural = 1.5, valor_adiantamento = 1000.00,
       valor_funrural = (SELECT round(sum(p.peso_liquido * p.valor_unitario / 15) * 1.5 / 100, 2)
                           FROM talpo_pec.acerto_lote al
                           JOIN talpo_pec.lote_abate_preco p ON p.id_lote_abate = al.id_lote_abate
                          WHERE al.id_acerto = a.id_acerto)
 WHERE a.id_ordem_compra_gado = 1 AND a.cancelado = 0;

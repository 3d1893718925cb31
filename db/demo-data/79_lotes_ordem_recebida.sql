-- Received order 2: its slaughtered lot is enabled for the European Union and
-- takes part in the bonus programme (fidelity 2 %, European Union 1 %,
-- quality 0.5 + 0.3 + 0.2 %); a second lot scheduled for it was cancelled for
-- invoicing. The hidden "Visualizar Tudo" of the order detail answers Ctrl+F12
-- in the first plant.
UPDATE talpo_pec.lote_abate SET habilitado_ue = 1 WHERE id_ordem_compra_gado = 2 AND numero_lote = 21;
INSERT INTO talpo_pec.bonus_pecuarista (id_bonus_pecuarista, bonus_fidelidade, bonus_ue, bonus_peso,
                                        bonus_acabamento, bonus_idade)
VALUES (1, 2, 1, 0.5, 0.3, 0.2)
ON CONFLICT (id_bonus_pecuarista) DO NOTHING;
INSERT INTO talpo_pec.bonus_pecuarista_lote (id_bonus_pecuarista, id_lote_abate)
SELECT 1, l.id_lote_abate FROM talpo_pec.lote_abate l WHERE l.id_ordem_compra_gado = 2 AND l.numero_lote = 21
ON CONFLICT DO NOTHING;
INSERT INTO talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia, pecuarista,
                                  linha_abate, situacao)
SELECT l.id_ordem_compra_gado, l.codigo_empresa, 22, l.data, 2, l.pecuarista, l.linha_abate, 'C'
  FROM talpo_pec.lote_abate l
 WHERE l.id_ordem_compra_gado = 2 AND l.numero_lote = 21
   AND NOT EXISTS (SELECT 1 FROM talpo_pec.lote_abate x WHERE x.id_ordem_compra_gado = 2 AND x.numero_lote = 22);
UPDATE talpo_pec.parametros SET funcao = 'Ctrl+F12' WHERE codigo_empresa = 1;

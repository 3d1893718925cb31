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
-- The settlement of order 1 carries an expense, and its entry invoice the
-- income tax and social contribution credited on it, which the lot's general
-- value deducts.
UPDATE talpo_pec.acerto SET valor_despesas = 85.00 WHERE id_acerto = 1;
INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, codigo_fornecedor, numero_nota, data_entrada,
                                    id_ordem_compra_gado)
SELECT 1501, o.codigo_empresa, o.id_entidade_proprietario, 1501, a.data_acerto, o.id_ordem_compra_gado
  FROM talpo_pec.acerto a
  JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado
 WHERE a.id_acerto = 1
ON CONFLICT (id_nota_entrada) DO NOTHING;
INSERT INTO talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada, tipo_nota) VALUES (1, 1501, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO talpo_mat.tributacao_entrada (id_tributacao_entrada, id_nota_entrada, codigo_tipo_imposto,
                                          codigo_tipo_tributacao, imposto_creditado)
VALUES (1501, 1501, 5, 1, 37.40), (1502, 1501, 11, 1, 11.20)
ON CONFLICT (id_tributacao_entrada) DO NOTHING;

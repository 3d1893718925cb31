-- A settled order of Fazenda Santa Helena under its supply contract: one lot
-- of 8 oxen priced by the contract (base 312.00 plus the funrural surcharge,
-- a 2 % bonus on its best carcasses and 5.00 for the enabled destination),
-- with the ages of its carcasses and one fetal weighing. Slaughtered six weeks
-- ago, before the days the order planner opens on.
UPDATE talpo_pec.idade SET meses_inicio = CASE id_idade WHEN 1 THEN 0 WHEN 2 THEN 24 WHEN 3 THEN 30 ELSE 36 END;

WITH ordem AS (
  INSERT INTO talpo_pec.ordem_compra_gado (
    id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao, data_compra, data_emissao,
    data_embarque, data_abate, usuario, situacao, id_entidade_proprietario, id_propriedade_rural, cabeca,
    codigo_indice, id_destino_abate, peso_morto, id_contrato_mp, valor_base_macho, percentual_acrescimo_funrural,
    ajuste_macho_prazo, tipo_ajuste_macho_prazo, usuario_fechamento, data_fechamento, usuario_aprovacao,
    data_aprovacao)
  VALUES (nextval('talpo_pec.sq_ordem_compra_gado'), 'C', 1, 1, current_date - 53, current_date - 53,
          current_date - 46, current_date - 45, 'COMPRADOR', 'AC', 202, 303, 8, 1, 1, 1, 1, 312.00, 1.5, 0, 'P',
          'COMPRADOR', current_date - 52, 'COMPRADOR', current_date - 51)
  RETURNING id_ordem_compra_gado
), item AS (
  INSERT INTO talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, id_raca, quantidade,
                                                peso_medio, valor_arroba, valor_pauta, situacao, forma_pagamento)
  SELECT id_ordem_compra_gado, 1, 1, 8, 19.0, 316.68, 310.00, 'A', 'VI' FROM ordem
), pagamento AS (
  INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, porcentagem,
                                                      data, sequencial_especie_titulo, forma_pagamento)
  SELECT id_ordem_compra_gado, 1, 100, current_date - 44, 1, 'VI' FROM ordem
), lote AS (
  INSERT INTO talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia, pecuarista,
                                    linha_abate, quantidade_prevista, data_inicio, data_fim, situacao,
                                    observacoes_acerto)
  SELECT id_ordem_compra_gado, 1, 951, current_date - 45, 1, 'Fazenda Santa Helena', 1, 8,
         current_date - 45 + interval '6 hours', current_date - 45 + interval '7 hours', 'A',
         'Preço pelo contrato de fornecimento; pagamento no dia útil seguinte.' FROM ordem
  RETURNING id_lote_abate, id_ordem_compra_gado
), acerto AS (
  INSERT INTO talpo_pec.acerto (id_ordem_compra_gado, data_acerto, encerrado, cancelado, valor_adiantamento,
                                aliquota_funrural)
  SELECT id_ordem_compra_gado, current_date - 44, 1, 0, 0, 1.5 FROM ordem
  RETURNING id_acerto
), acerto_lote AS (
  INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) SELECT a.id_acerto, l.id_lote_abate FROM acerto a, lote l
)
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
                                        id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso,
                                        desconto, desconto_peso, peso_liquido, valor_unitario, id_idade,
                                        id_contrato_mp, valor_bonus_desconto, tipo_valor, acrescimo_habilitacao,
                                        tp_acrescimo_habilitacao, id_linha_abate, id_destino_abate)
SELECT id_lote_abate, 1, p.classificacao, 1, p.qualidade, 'Morto', p.cabecas, p.cabecas, p.peso, 0, 0, p.peso,
       p.valor, 2, 1, p.bonus, 'P', 5.00, 'V', 1, 1
  FROM lote,
       (VALUES (2, 1, 6, 1740.000, 328.01, 2), (1, 2, 2, 470.000, 321.68, 0))
         p(classificacao, qualidade, cabecas, peso, valor, bonus);

-- The lot's carcasses: both sides weighed but one; ages from the dentition.
INSERT INTO talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2, id_especie_gado,
                                       id_tipificacao_gado, id_classificacao_pesagem, data_pesagem)
SELECT nextval('talpo_pec.sq_carcaca_pesagem'), l.id_lote_abate, g, 140 + g * 2.5,
       CASE WHEN g = 8 THEN NULL ELSE 138 + g * 2.5 END, 1, 1, CASE WHEN g > 6 THEN 1 ELSE 2 END,
       l.data + interval '6 hours' + g * interval '2 minutes'
  FROM talpo_pec.lote_abate l, generate_series(1, 8) g
 WHERE l.numero_lote = 951 AND l.codigo_empresa = 1;
INSERT INTO talpo_pec.registro_abate (id_registro_abate, id_lote_abate, data_inicio, id_carcaca_pesagem,
                                      sequencia_abate, id_idade)
SELECT c.id_carcaca_pesagem, c.id_lote_abate, c.data_pesagem, c.id_carcaca_pesagem, c.sequencia,
       CASE WHEN c.sequencia <= 5 THEN 2 ELSE 3 END
  FROM talpo_pec.carcaca_pesagem c
  JOIN talpo_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate
 WHERE l.numero_lote = 951 AND l.codigo_empresa = 1;
INSERT INTO talpo_pec.pesagem_feto (id_registro_abate, peso, tara)
SELECT r.id_registro_abate, 14.250, 0.750
  FROM talpo_pec.registro_abate r
  JOIN talpo_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
 WHERE l.numero_lote = 951 AND l.codigo_empresa = 1 AND r.sequencia_abate = 4;

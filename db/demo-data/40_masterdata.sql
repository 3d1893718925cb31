-- Purchasing master data: operation natures and entry-note categories for the
-- purchase parameters, notification texts, slaughter lines, the payment kind
-- (cash or term) of the payment forms, and for the second plant, which
-- releases lot prices one by one: today's purchase quota and an order
-- slaughtered today at a price above it, waiting for the release.

INSERT INTO talpo_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (1352, 'Aquisição de serviço de transporte'),
  (2352, 'Aquisição de serviço de transporte (interestadual)');

INSERT INTO talpo_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao, ativa) VALUES
  (1, 'Conhecimento de Transporte', 1),
  (2, 'Frete Gado em Pé', 1),
  (3, 'Frete antigo (desativada)', 0);

UPDATE talpo_pec.parametro_ordem_compra_gado SET natureza_operacao_ct = 1352, categoria_entrada_ct = 1;

INSERT INTO talpo.auto_texto (id_auto_texto, nome, id_processo_notificacao, assunto, texto) VALUES
  (21, 'Aceite de negociação no mercado futuro', 2, 'Negociação mercado futuro',
   'Prezado fornecedor, confirme a negociação da ordem de compra.'),
  (81, 'Propriedade rural bloqueada', 8, 'Propriedade bloqueada',
   'A propriedade rural da ordem de compra está bloqueada.');

-- The first plant asks its suppliers to accept futures negotiations on the web.
UPDATE talpo_pec.parametro_ordem_compra_gado
   SET id_auto_texto_aceite_oc = 21,
       url_criptografia_aceite_oc = 'https://aceite.frigotaquari.example/cripto',
       url_processo_web_aceite_oc = 'https://aceite.frigotaquari.example/oc',
       termo_de_aceite = 'Declaro aceitar a negociação no mercado futuro nas condições desta ordem de compra.'
 WHERE aceite_negociacao_futura = 1;

INSERT INTO talpo_pec.linha_abate (id_linha_abate, codigo_linha_abate, descricao) VALUES
  (1, 1, 'CARCAÇA INTEIRA'),
  (2, 2, 'TRASEIRO ESPECIAL'),
  (3, 3, 'DIANTEIRO');
SELECT setval('talpo_pec.sq_linha_abate', 3);

INSERT INTO talpo_pec.faixa_idade (id_idade, descricao) VALUES
  (1, 'Até 24 meses'), (2, 'De 25 a 36 meses'), (3, 'Acima de 36 meses');

UPDATE talpo_mat.forma_pagamento SET tipo = CASE WHEN dias = 0 THEN 'VI' ELSE 'PR' END;
UPDATE talpo_pec.forma_pagamento_ordem_compra p SET forma_pagamento = f.tipo
  FROM talpo_mat.forma_pagamento f WHERE f.codigo_forma_pagamento = p.codigo_forma_pagamento;

-- The second plant releases prices lot by lot.
UPDATE talpo_pec.parametro_ordem_compra_gado SET utiliza_liberacao_preco = 1 WHERE codigo_empresa = 2;

INSERT INTO talpo_pec.cota_compra_gado (codigo_empresa, data) VALUES (2, current_date);
INSERT INTO talpo_pec.item_cota_compra_gado (id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo)
SELECT c.id_cota_compra_gado, e.especie, 'GO', e.avista, e.aprazo
  FROM talpo_pec.cota_compra_gado c
 CROSS JOIN (VALUES (1, 310.00, 318.00), (2, 290.00, 296.00)) e(especie, avista, aprazo)
 WHERE c.codigo_empresa = 2;

-- Order of the deboning line, slaughtered today, paid in cash: its ox carcasses
-- were priced at 325.00 per arroba against 300.00 negotiated and a quota of 310.00.
WITH ordem AS (
  INSERT INTO talpo_pec.ordem_compra_gado (
    id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao, data_compra, data_emissao,
    data_embarque, data_abate, usuario, situacao, id_entidade_acessor, id_entidade_proprietario,
    id_propriedade_rural, cabeca, codigo_indice, id_destino_abate, peso_morto,
    usuario_fechamento, data_fechamento, usuario_aprovacao, data_aprovacao)
  VALUES (nextval('talpo_pec.sq_ordem_compra_gado'), 'C', 2, 4, current_date - 7, current_date - 7,
          current_date - 1, current_date, 'COMPRADOR', 'AP', 102, 203, 304, 12, 1, 1, 1,
          'COMPRADOR', current_date - 6, 'COMPRADOR', current_date - 5)
  RETURNING id_ordem_compra_gado
), item AS (
  INSERT INTO talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, id_raca, quantidade,
                                                peso_medio, valor_arroba, valor_pauta, situacao, forma_pagamento)
  SELECT id_ordem_compra_gado, 1, 1, 12, 19.5, 325.00, 315.00, 'A', 'VI' FROM ordem
), pagamento AS (
  INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, porcentagem,
                                                      data, sequencial_especie_titulo, forma_pagamento)
  SELECT id_ordem_compra_gado, 1, 100, current_date, 1, 'VI' FROM ordem
), lote AS (
  INSERT INTO talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia, pecuarista,
                                    linha_abate, quantidade_prevista, data_inicio, data_fim, situacao)
  SELECT id_ordem_compra_gado, 2, 901, current_date, 1, 'Maria Aparecida O''Connor', 4, 12,
         current_date + interval '6 hours', current_date + interval '8 hours', 'A' FROM ordem
  RETURNING id_lote_abate
)
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
                                        id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso,
                                        desconto, desconto_peso, peso_liquido, valor_unitario, valor_unitario_original,
                                        valor_bonus, tipo_bonus, id_idade, id_especie_gado_nota, rastreado)
SELECT id_lote_abate, 1, 2, 1, 1, 'Morto', 12, 12, 3510, 0, 0, 3510, 325.00, 300.00, 0, 'V', 1, 1, 0 FROM lote;

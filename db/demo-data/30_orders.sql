-- Purchase orders around today's date, in every situation, with items, payment
-- terms and, for the orders already slaughtered, lots and a settlement.

CREATE TEMPORARY TABLE demo_ordem (
  n integer, empresa numeric, linha numeric, dias integer, situacao varchar(2),
  assessor numeric, pecuarista numeric, propriedade numeric, boi numeric, vaca numeric,
  destino numeric, futuro numeric, resposta_futuro varchar(1)
);
INSERT INTO demo_ordem VALUES
  ( 1, 1, 1, -12, 'AC', 101, 201, 301, 60, 20, 1, 0, NULL),
  ( 2, 1, 1,  -9, 'RE', 101, 202, 303, 90,  0, 3, 0, NULL),
  ( 3, 1, 1,  -6, 'AP', NULL, 201, 302, 35, 15, 1, 1, 'A'),
  ( 4, 1, 1,  -3, 'CA', 101, 205, 306, 40,  0, 1, 0, NULL),
  ( 5, 1, 1,  -1, 'AP', 101, 202, 303, 120, 0, 2, 0, NULL),
  ( 6, 1, 1,   0, 'FE', 101, 201, 301, 50, 30, 1, 1, 'P'),
  ( 7, 1, 1,   0, 'PE', NULL, 202, 303, 25, 25, 1, 0, NULL),
  ( 8, 1, 1,   0, 'AP', 101, 201, 302, 18,  0, 1, 0, NULL),
  ( 9, 1, 1,   2, 'PE', 101, 201, 301, 45,  0, 2, 1, 'R'),
  (10, 1, 1,   5, 'FE', 101, 202, 303, 80, 10, 3, 0, NULL),
  (11, 1, 1,   8, 'PE', NULL, 201, 302,  0, 40, 1, 0, NULL),
  (12, 1, 2,   1, 'PE', 101, 201, 301, 70,  0, 2, 0, NULL),
  (13, 1, 2,   4, 'FE', 101, 202, 303, 100, 0, 2, 0, NULL),
  (14, 2, 3, -10, 'AC', 102, 204, 305, 75, 25, 1, 0, NULL),
  (15, 2, 3,  -4, 'RE', 102, 203, 304, 30, 30, 1, 0, NULL),
  (16, 2, 3,  -2, 'AP', 102, 204, 305, 110, 0, 3, 0, NULL),
  (17, 2, 3,   0, 'PE', 102, 203, 304, 20, 20, 1, 0, NULL),
  (18, 2, 3,   3, 'FE', 102, 204, 305, 60,  0, 1, 0, NULL),
  (19, 2, 3,   6, 'CA', 102, 203, 304, 15,  0, 1, 0, NULL),
  (20, 2, 3,  12, 'PE', NULL, 204, 305, 90, 30, 1, 0, NULL);

INSERT INTO talpo_pec.ordem_compra_gado (
  id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao, data_compra, data_emissao,
  data_embarque, data_abate, usuario, codigo_funcionario, situacao, id_entidade_acessor,
  id_entidade_proprietario, id_propriedade_rural, pesar_balanca, peso_morto, funrural_livre, observacao,
  quantidade_caminhao, km_frete, cabeca, codigo_indice, tipo_frete, sequencial_transportadora, tipo_abate,
  id_destino_abate, rastreado, porcentagem_comissao, negociacao_mercado_futuro, situacao_negociacao_m_futuro,
  resposta_negociacao_m_futuro, justifica_recusa_negociacao, usuario_fechamento, data_fechamento,
  usuario_aprovacao, data_aprovacao, justificativa_cancelamento, participa_programa_bonus)
SELECT nextval('talpo_pec.sq_ordem_compra_gado'), 'C', d.empresa, d.linha,
       current_date + d.dias - 10, current_date + d.dias - 10,
       current_date + d.dias - 1, current_date + d.dias,
       'COMPRADOR', CASE d.empresa WHEN 1 THEN 10 ELSE 11 END, d.situacao, d.assessor,
       d.pecuarista, d.propriedade, 1, 1, CASE WHEN d.pecuarista IN (202, 204) THEN 1 ELSE 0 END,
       CASE d.n WHEN 6 THEN 'Embarque pela manhã; gado manso.' WHEN 2 THEN 'Lote padrão exportação.' END,
       ceil((d.boi + d.vaca) / 40.0), p.distancia_terra + p.distancia_asfalto, d.boi + d.vaca, 1,
       CASE WHEN d.n % 3 = 0 THEN 'P' ELSE 'C' END, CASE WHEN d.n % 3 = 0 THEN NULL ELSE 1 + d.n % 2 END, 'P',
       d.destino, CASE WHEN d.destino IN (2, 3) THEN 1 ELSE 0 END, CASE WHEN d.assessor IS NULL THEN 0 ELSE 1 END,
       d.futuro, d.resposta_futuro,
       CASE WHEN d.resposta_futuro IN ('A', 'R') THEN current_date + d.dias - 8 + interval '10 hours 30 minutes' END,
       CASE WHEN d.resposta_futuro = 'R' THEN 'Preço abaixo do mercado futuro do dia.' END,
       CASE WHEN d.situacao IN ('FE', 'AP', 'RE', 'AC') THEN 'COMPRADOR' END,
       CASE WHEN d.situacao IN ('FE', 'AP', 'RE', 'AC') THEN current_date + d.dias - 8 END,
       CASE WHEN d.situacao IN ('AP', 'RE', 'AC') THEN 'COMPRADOR' END,
       CASE WHEN d.situacao IN ('AP', 'RE', 'AC') THEN current_date + d.dias - 7 + interval '14 hours' END,
       CASE WHEN d.situacao = 'CA' THEN 'Pecuarista desistiu da venda.' END,
       CASE WHEN d.empresa = 1 THEN 1 ELSE 0 END
  FROM demo_ordem d
  JOIN talpo_pec.propriedade_rural p ON p.id_propriedade_rural = d.propriedade
 ORDER BY d.n;

-- Keep each demo row's order key at hand.
ALTER TABLE demo_ordem ADD COLUMN id numeric;
UPDATE demo_ordem d SET id = o.id_ordem_compra_gado
  FROM (SELECT id_ordem_compra_gado, row_number() OVER (ORDER BY id_ordem_compra_gado) AS n
          FROM talpo_pec.ordem_compra_gado) o
 WHERE o.n = d.n;

INSERT INTO talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, id_raca, quantidade,
                                              peso_medio, valor_arroba, valor_pauta, aliquota_comissao)
SELECT d.id, i.especie, 1 + d.n % 4, i.quantidade, i.peso, i.arroba, pc.valor,
       CASE WHEN d.assessor IS NOT NULL THEN 1.0 END
  FROM demo_ordem d
  JOIN talpo_pec.propriedade_rural p ON p.id_propriedade_rural = d.propriedade
  JOIN talpo_fin.cep c ON c.cep = p.cep
  JOIN talpo_fin.cidade ci ON ci.id_cidade = c.id_cidade
 CROSS JOIN LATERAL (VALUES (1, d.boi, 18.5 + d.n % 3, 312.00 + d.n),
                            (2, d.vaca, 13.2 + d.n % 2, 286.50 + d.n)) i(especie, quantidade, peso, arroba)
  JOIN talpo_pec.pauta_compra_gado pc ON pc.uf = ci.uf AND pc.id_especie_gado = i.especie
 WHERE i.quantidade > 0;

UPDATE talpo_pec.ordem_compra_gado o
   SET valor_total = t.total, total_pauta = t.pauta
  FROM (SELECT id_ordem_compra_gado, round(sum(peso_medio * valor_arroba * quantidade), 2) AS total,
               round(sum(peso_medio * valor_pauta * quantidade), 2) AS pauta
          FROM talpo_pec.item_ordem_compra_gado GROUP BY id_ordem_compra_gado) t
 WHERE t.id_ordem_compra_gado = o.id_ordem_compra_gado;

-- Payment terms: half on slaughter, half thirty days later. Order 7 is still
-- short of 100 % and order 11 has none, so closing them is refused.
INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, porcentagem,
                                                    data, valor_parcela, sequencial_especie_titulo)
SELECT d.id, f.codigo, CASE WHEN d.n = 7 AND f.codigo = 3 THEN 49.5 ELSE 50 END,
       o.data_abate + (f.dias || ' days')::interval, round(o.valor_total / 2, 2), 1
  FROM demo_ordem d
  JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = d.id
 CROSS JOIN (VALUES (1, 0), (3, 30)) f(codigo, dias)
 WHERE d.n <> 11;

-- Lots of the orders already slaughtered or about to be.
INSERT INTO talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia, pecuarista,
                                  linha_abate, quantidade_prevista, data_inicio, data_fim, situacao, data_fechamento,
                                  data_liberacao_fat, data_encerramento, usuario_encerramento)
SELECT d.id, d.empresa, d.n * 10 + 1, o.data_abate, 1, e.nome, d.linha, d.boi + d.vaca,
       CASE WHEN d.dias < 0 THEN o.data_abate + interval '6 hours' END,
       CASE WHEN d.dias < 0 THEN o.data_abate + interval '9 hours' END,
       'A', CASE WHEN d.dias <= 0 THEN o.data_abate - interval '1 day' END,
       CASE WHEN d.situacao IN ('AC') THEN o.data_abate + interval '2 days' END,
       CASE WHEN d.dias < 0 THEN o.data_abate + interval '1 day' END,
       CASE WHEN d.dias < 0 THEN 'COMPRADOR' END
  FROM demo_ordem d
  JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = d.id
  JOIN talpo_ven.entidade e ON e.id_entidade = d.pecuarista
 WHERE d.situacao IN ('AP', 'RE', 'AC') AND d.dias <= 0;

INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
                                        id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso,
                                        desconto, desconto_peso, peso_liquido, valor_unitario)
SELECT l.id_lote_abate, i.id_especie_gado, CASE i.id_especie_gado WHEN 1 THEN 2 ELSE 3 END, 1, 1, 'Morto',
       i.quantidade, i.quantidade, round(i.quantidade * i.peso_medio * 15, 3), 0, 0,
       round(i.quantidade * i.peso_medio * 15, 3), round(i.valor_arroba / 15, 4)
  FROM talpo_pec.lote_abate l
  JOIN talpo_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE l.data_inicio IS NOT NULL;

INSERT INTO talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2, id_especie_gado,
                                       id_tipificacao_gado, id_classificacao_pesagem, liberado_entrada, data_pesagem)
SELECT row_number() OVER (ORDER BY l.id_lote_abate, g), l.id_lote_abate, g,
       130 + (g * 7) % 25, 129 + (g * 11) % 25, 1, 1, 2, 1, l.data_inicio + g * interval '1 minute'
  FROM talpo_pec.lote_abate l
 CROSS JOIN generate_series(1, 10) g
 WHERE l.data_inicio IS NOT NULL;

-- Received orders have their reception; calculated ones their settlement.
INSERT INTO talpo_pec.recebimento_gado (id_ordem_compra_gado, numero, data_emissao, id_propriedade_rural,
                                        id_entidade_proprietario, pecuarista_principal, sequencial_transportadora, placa)
SELECT d.id, 5000 + d.n, o.data_embarque, d.propriedade, d.pecuarista, 0, 1, 'QAB-' || (1000 + d.n)
  FROM demo_ordem d JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = d.id
 WHERE d.situacao IN ('RE', 'AC');

INSERT INTO talpo_pec.acerto (id_ordem_compra_gado, data_acerto, encerrado, cancelado, data_liberacao_fat)
SELECT d.id, o.data_abate + interval '2 days', 1, 0, o.data_abate + interval '2 days'
  FROM demo_ordem d JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = d.id
 WHERE d.situacao = 'AC';
INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate)
SELECT a.id_acerto, l.id_lote_abate
  FROM talpo_pec.acerto a JOIN talpo_pec.lote_abate l ON l.id_ordem_compra_gado = a.id_ordem_compra_gado;

-- An advance paid on the order about to be slaughtered.
INSERT INTO talpo_pec.adiantamento_compra_gado (id_ordem_compra_gado, id_entidade, data, data_pagamento,
                                                valor, deduz_acerto_final, observacao)
SELECT d.id, d.pecuarista, current_date - 2, current_date + 1, 20000, 1, 'Adiantamento para frete e vacinas'
  FROM demo_ordem d WHERE d.n = 5;

-- Approval history of the approved orders, and one approval undone and redone.
INSERT INTO talpo_pec.historico_aprovacao_compra (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo, data, usuario)
SELECT nextval('talpo_pec.sq_historico_aprovacao_compra'), d.id, h.tipo,
       current_date + d.dias - 7 + h.horas * interval '1 hour', 'COMPRADOR'
  FROM demo_ordem d
 CROSS JOIN LATERAL (VALUES ('AP', 9), ('CA', 11), ('AP', 14)) h(tipo, horas)
 WHERE d.situacao IN ('AP', 'RE', 'AC')
   AND (h.horas = 14 OR d.n = 5);

-- Today's schedule forecast of the first line is closed; monitoring results of some properties.
INSERT INTO talpo_pec.previsao_escala (id_linha_producao, data, situacao, usuario, data_alteracao)
VALUES (1, current_date, 'F', 'COMPRADOR', current_date - 1 + interval '17 hours');

INSERT INTO talpo_pec.ordem_compra_monitoramento (id_ordem_compra_gado, id_propriedade_rural, data_solicitacao,
                                                  prioridade, protocolo, status, data_status)
SELECT d.id, d.propriedade, current_date + d.dias - 9, 0, 'NP-' || (70000 + d.n),
       CASE d.n % 3 WHEN 0 THEN 'Liberado' WHEN 1 THEN 'Em Análise' ELSE 'Bloqueado' END,
       current_date + d.dias - 8
  FROM demo_ordem d
 WHERE d.empresa = 2 AND d.n <> 20;

DROP TABLE demo_ordem;

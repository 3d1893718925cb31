-- The grading the weighing and slaughter lists print: typification
-- abbreviations and condemnations, carcass qualities, carcass numbers, side-B
-- grading, a weight discount, slaughter records (the last weighing of each
-- lot has none yet), a sanitary slaughter, and each lot's destination and remarks.
UPDATE talpo_pec.especie_gado SET pesagem = 'D' WHERE pesagem IS NULL;

UPDATE talpo_pec.tipificacao_gado SET sigla = 'N', condenacao = 0, desconto = 0 WHERE id_tipificacao_gado = 1;
UPDATE talpo_pec.tipificacao_gado SET sigla = 'CT', condenacao = 0, desconto = 0 WHERE id_tipificacao_gado = 2;
UPDATE talpo_pec.tipificacao_gado SET sigla = 'CD', condenacao = 1, desconto = 100 WHERE id_tipificacao_gado = 3;
INSERT INTO talpo_pec.tipificacao_gado (id_tipificacao_gado, descricao, percentual_aproveitamento, tipificacao_normal,
                                        sigla, condenacao, desconto) VALUES
  (4, 'TF', 80, 0, 'TF', 1, 20),
  (5, 'CONSERVA', 70, 0, 'CS', 1, 30);

INSERT INTO talpo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
  (4, 'NORMAL'), (5, 'REGULAR'), (6, 'FRACO');

UPDATE talpo_pec.carcaca_pesagem
   SET carcaca1 = sequencia * 2 - 1, carcaca2 = sequencia * 2,
       id_qualidade_carcaca = CASE sequencia WHEN 3 THEN 5 WHEN 6 THEN 6 ELSE 4 END,
       id_tipificacao_gado = CASE sequencia WHEN 9 THEN 4 ELSE id_tipificacao_gado END,
       id_tipificacao_gado_b = CASE sequencia WHEN 7 THEN 2 END,
       id_qualidade_carcaca_b = CASE sequencia WHEN 7 THEN 5 END,
       percentual_desconto_peso = CASE sequencia WHEN 9 THEN 2.5 ELSE 0 END;

INSERT INTO talpo_pec.registro_abate (id_registro_abate, id_lote_abate, data_inicio, id_carcaca_pesagem, sequencia_abate)
SELECT c.id_carcaca_pesagem, c.id_lote_abate, c.data_pesagem, c.id_carcaca_pesagem, c.sequencia
  FROM talpo_pec.carcaca_pesagem c
 WHERE c.sequencia < 10;

UPDATE talpo_pec.lote_abate l
   SET id_destino_abate = o.id_destino_abate,
       observacoes = 'Lote conferido na balança de carcaças; pesagens com tipificação do SIF.'
  FROM talpo_pec.ordem_compra_gado o
 WHERE o.id_ordem_compra_gado = l.id_ordem_compra_gado;

INSERT INTO talpo_pec.abate_sanitario (id_lote_abate, id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, peso_medio)
SELECT min(l.id_lote_abate), 2, 1, 4, 200
  FROM talpo_pec.lote_abate l
 WHERE l.data_inicio IS NOT NULL;

-- The animals of each received order went to a pen of its weighed lot: the
-- lists read the lot's rancher, property and heads through them.
INSERT INTO talpo_pec.lote_abate_curral (id_lote_abate, curral, quantidade)
SELECT l.id_lote_abate, 'CURRAL ' || l.numero_lote, l.quantidade_prevista
  FROM talpo_pec.lote_abate l
 WHERE EXISTS (SELECT 1 FROM talpo_pec.carcaca_pesagem c WHERE c.id_lote_abate = l.id_lote_abate)
   AND EXISTS (SELECT 1 FROM talpo_pec.recebimento_gado r WHERE r.id_ordem_compra_gado = l.id_ordem_compra_gado);
INSERT INTO talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             quantidade, curral)
SELECT 8000 + r.id_recebimento_gado, r.id_recebimento_gado, 1, c.quantidade, c.curral
  FROM talpo_pec.recebimento_gado r
  JOIN talpo_pec.lote_abate l ON l.id_ordem_compra_gado = r.id_ordem_compra_gado
  JOIN talpo_pec.lote_abate_curral c ON c.id_lote_abate = l.id_lote_abate;

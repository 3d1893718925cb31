-- What the slaughter report of a lot shows: each slaughter record graded
-- (sex by its species, age, carcass typification, quality and destination of
-- its weighing, a chamber), two quality occurrences, the farm and plant scale
-- weights of lot 21 with its producer invoice and GTA, the fundesa per head
-- and company 1 grouping its negotiation by unit value.
INSERT INTO talpo_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES
  (1, 'Castrado'), (2, 'Inteiro'), (3, 'Fêmea');

INSERT INTO talpo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao)
VALUES (90, 1, 'Câmaras de resfriamento');
INSERT INTO talpo_mat.camara (id_camara, codigo, descricao) VALUES (1, 1, 'Resfriamento 1'), (2, 2, 'Resfriamento 2');
INSERT INTO talpo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, id_camara)
VALUES (901, 90, 'Trilho 1', 1), (902, 90, 'Trilho 2', 2);

UPDATE talpo_pec.registro_abate r
   SET sexo = e.sexo,
       id_especie = c.id_especie_gado,
       id_qualidade = c.id_qualidade_carcaca,
       id_tipificacao = c.id_tipificacao_gado,
       id_idade = 1 + r.sequencia_abate::int % 3,
       id_tipificacao_carcaca = CASE WHEN e.sexo = 'F' THEN 3 ELSE 1 END,
       id_endereco_almoxarifado = 901 + r.sequencia_abate::int % 2
  FROM talpo_pec.carcaca_pesagem c
  JOIN talpo_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado
 WHERE c.id_carcaca_pesagem = r.id_carcaca_pesagem;

INSERT INTO talpo_pec.tipo_ocorrencia_qualidade (id_tipo_ocorrencia_qualidade, descricao) VALUES
  (1, 'Contusão'), (2, 'Abscesso vacinal');
INSERT INTO talpo_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, id_tipo_ocorrencia_qualidade,
                                            desconto_quilo) VALUES
  (1, 'CT01', 1, 1), (2, 'AB02', 2, 1), (3, 'OB03', 1, 0);
INSERT INTO talpo_pec.registro_abate_ocorrencia (id_registro_abate, descricao, desconto_quilos, id_ocorrencia_qualidade)
SELECT r.id_registro_abate, o.codigo, o.kg, o.id
  FROM talpo_pec.registro_abate r
  JOIN talpo_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
  JOIN (VALUES (3, 1, 'CT01', 4.500), (6, 2, 'AB02', 2.000), (6, 3, 'OB03', 0)) o(seq, id, codigo, kg)
    ON o.seq = r.sequencia_abate
 WHERE l.numero_lote = 21;

UPDATE talpo_pec.lote_abate SET peso_fazenda = 4800 WHERE numero_lote = 21;
INSERT INTO talpo_pec.balancao_lote (id_lote_abate, peso_bruto, peso_liquido, desconto_quilos)
SELECT id_lote_abate, 4710, 4650, 90 FROM talpo_pec.lote_abate WHERE numero_lote = 21;
INSERT INTO talpo_pec.lote_abate_nota_produtor (id_lote_abate, numero)
SELECT id_lote_abate, '004512' FROM talpo_pec.lote_abate WHERE numero_lote = 21;
INSERT INTO talpo_pec.lote_abate_gta (id_lote_abate, numero)
SELECT id_lote_abate, 'MS-778120' FROM talpo_pec.lote_abate WHERE numero_lote = 21;

UPDATE talpo_pec.especie_gado SET valor_fundesa_cabeca = 1.20 WHERE id_especie_gado IN (1, 2);
UPDATE talpo_pec.parametros SET agrupar_itens_valor_unitario = 1 WHERE codigo_empresa = 1;

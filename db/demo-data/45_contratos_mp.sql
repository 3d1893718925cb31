-- Purchase regions, price indexes with 90 days of quotes, and two supply
-- contracts of the first plant: an approved one for Fazenda Santa Helena
-- (whose orders run around today) and one still being typed for Fazenda
-- Santa Rita.

INSERT INTO talpo_pec.regiao_compra_materia_prima (id_regiao_compra_materia_prima, estado, descricao) VALUES
  (1, 'MS', 'Campo Grande e Região'),
  (2, 'MS', 'Bolsão Sul-Mato-Grossense'),
  (3, 'GO', 'Sudoeste Goiano');
SELECT setval('talpo_pec.sq_regiao_compra_materia_prima', 3);

INSERT INTO talpo_pec.indice_preco_mp (id_indice_preco_mp, descricao, segmentar) VALUES
  (1, 'Indicador Boi Gordo Estadual', 'E'),
  (2, 'Indicador Boi Gordo Regional', 'ER');
SELECT setval('talpo_pec.sq_indice_preco_mp', 2);

-- Weekday quotes of the last 90 days, today's still to be typed.
INSERT INTO talpo_pec.indice_preco_mp_movimento (id_indice_preco_mp_movimento, id_indice_preco_mp, data_indicador,
       uf, id_regiao_compra_materia_prima, valor_macho, valor_femea, data_lancamento, usuario_lancamento)
SELECT row_number() OVER (ORDER BY q.indice, q.uf, q.regiao, d.dia), q.indice, d.dia, q.uf, q.regiao,
       q.base + (extract(doy FROM d.dia)::integer % 9) * 0.75, q.base - 18 + (extract(doy FROM d.dia)::integer % 5) * 0.5,
       d.dia + interval '18 hours', 'TALPO'
  FROM (SELECT current_date - g AS dia FROM generate_series(1, 90) g) d,
       (VALUES (1, 'MS', NULL::numeric, 312.00), (1, 'GO', NULL, 318.50),
               (2, 'MS', 1, 314.00), (2, 'MS', 2, 309.00)) q(indice, uf, regiao, base)
 WHERE extract(isodow FROM d.dia) < 6;
SELECT setval('talpo_pec.sq_indice_preco_mp_movimento', (SELECT max(id_indice_preco_mp_movimento)
                                                           FROM talpo_pec.indice_preco_mp_movimento)::bigint);

INSERT INTO talpo.feriado_empresa (codigo_empresa, data, descricao)
SELECT 1, make_date(extract(year FROM current_date)::integer, 10, 11), 'Criação do Estado de Mato Grosso do Sul';

INSERT INTO talpo_ger.workflow (id_workflow, id_tabela_base, descricao, ativo) VALUES
  (33, 33, 'Aprovação de Contrato de Fornecimento de Matéria-Prima', 0);

INSERT INTO talpo_pec.motivo_desclassificacao (id_motivo_desclassificacao, sigla, descricao, ativo) VALUES
  (1, 'HEM', 'Hematoma extenso', 1),
  (2, 'CIS', 'Cisticercose', 1),
  (3, 'ABC', 'Abscesso', 1),
  (4, 'TUB', 'Tuberculose (em desuso)', 0);

INSERT INTO talpo_pec.idade (id_idade, descricao) VALUES
  (1, 'Dente de Leite'), (2, '2 Dentes'), (3, '4 Dentes'), (4, '6 Dentes');

INSERT INTO talpo_pec.contrato_mp (id_contrato_mp, codigo_empresa, id_pecuarista, id_propriedade_rural, data_cadastro,
       usuario_cadastro, data_vigencia_inicial, data_vigencia_final, situacao_aprovacao, data_aprovacao,
       usuario_aprovacao, dias_media_indicadores, ajuste_preco_macho_aprazo, tp_ajuste_preco_macho_aprazo,
       ajuste_preco_femea_aprazo, tp_ajuste_preco_femea_aprazo, acrescimo_percentual_funrural,
       observacao_quantidade_cabecas, observacao_trava_hedge, observacao_escala_abate, observacoes_gerais,
       desativa_bonus_lote_desclas, desativa_desconto_lote_desclas, preco_base_hedge) VALUES
  (1, 1, 2, 303, current_date - 90, 'TALPO', current_date - 90, current_date + 275, 'A', current_date - 89 + interval '10 hours',
   'TALPO', 5, 2.5, 'P', 1.5, 'P', 1.5,
   'Cerca de 1.200 cabeças ao longo da vigência, em lotes de 80 a 120.',
   'Travas de hedge pelo contrato negociado em bolsa.', 'Escala com 7 dias de antecedência.',
   'Pagamento à vista no dia útil seguinte ao abate.', 0, 1, 'C'),
  (2, 1, 1, 301, current_date, 'TALPO', current_date, current_date + 180, 'D', NULL,
   NULL, 3, 1.00, 'V', 0, 'P', 1.5,
   'Cerca de 300 cabeças.', NULL, NULL, NULL, 0, 0, 'C');
SELECT setval('talpo_pec.sq_contrato_mp', 2);

INSERT INTO talpo_pec.contrato_mp_propriedades (id_contrato_mp_propriedade, id_contrato_mp, id_pecuarista,
       id_propriedade_rural, principal) VALUES
  (1, 1, 2, 303, 1),
  (2, 2, 1, 301, 1);
SELECT setval('talpo_pec.sq_contrato_mp_propriedades', 2);

INSERT INTO talpo_pec.contrato_mp_indice_preco_mp (id_contrato_mp_indice_preco_mp, id_contrato_mp, id_indice_mp, uf,
       id_regiao_compra_materia_prima) VALUES
  (1, 1, 1, 'MS', NULL),
  (2, 1, 2, 'MS', 1),
  (3, 2, 1, 'MS', NULL);
SELECT setval('talpo_pec.sq_contrato_mp_indice_preco_mp', 3);

INSERT INTO talpo_pec.contrato_mp_bonificacao (id_contrato_mp_bonificacao, id_contrato_mp, id_qualidade, sexo, id_idade,
       id_linha_abate, peso_inicial, peso_final, valor, tipo_valor) VALUES
  (1, 1, 1, 'M', 1, 1, 270, 330, 3.00, 'V'),
  (2, 1, 1, 'M', 2, 1, 270, 330, 2.00, 'V'),
  (3, 1, 3, 'F', 4, 1, 0.01, 180, -2.5, 'P');
SELECT setval('talpo_pec.sq_contrato_mp_bonificacao', 3);

INSERT INTO talpo_pec.contrato_mp_bonifica_destino (id_contrato_mp_bonifica_dest, id_contrato_mp, id_destino_abate,
       valor_macho, valor_femea, tipo_valor) VALUES
  (1, 1, 2, 4.00, 3.00, 'V'),
  (2, 1, 3, 1.5, 1.0, 'P');
SELECT setval('talpo_pec.sq_contrato_mp_bonifica_dest', 2);

INSERT INTO talpo_pec.contrato_mp_condenacoes (id_contrato_mp_condenacoes, id_contrato_mp, sigla) VALUES
  (1, 1, 'CIS');
SELECT setval('talpo_pec.sq_contrato_mp_condenacoes', 1);

-- Purchasing master data: cities, entity kinds, livestock agents, ranchers with
-- their properties, species, breeds, carcass classes, carriers and buyers.

INSERT INTO talpo_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES
  (1, 'Campo Grande', 'MS', 5002704),
  (2, 'Aquidauana', 'MS', 5001102),
  (3, 'Ribas do Rio Pardo', 'MS', 5007208),
  (4, 'Rio Verde', 'GO', 5218805),
  (5, 'Jataí', 'GO', 5211909),
  (6, 'Cuiabá', 'MT', 5103403);

INSERT INTO talpo_fin.cep (cep, logradouro, bairro, id_cidade) VALUES
  ('79100-000', 'Zona Rural', 'Zona Rural', 1),
  ('79200-000', 'Zona Rural', 'Zona Rural', 2),
  ('79180-000', 'Zona Rural', 'Zona Rural', 3),
  ('75900-000', 'Zona Rural', 'Zona Rural', 4),
  ('75800-000', 'Zona Rural', 'Zona Rural', 5),
  ('78000-000', 'Zona Rural', 'Zona Rural', 6);

INSERT INTO talpo_ven.tipo_entidade (id_tipo_entidade, codigo, descricao) VALUES
  (1, 1, 'Cliente'),
  (2, 2, 'Fornecedor'),
  (5, 5, 'Proprietario'),
  (6, 6, 'Assessor'),
  (7, 7, 'Transportadora');

INSERT INTO talpo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, rg_inscricao,
                                cidade, uf, cep, telefone, e_mail, ativa) VALUES
  -- livestock agents
  (101, 1001, 'Antônio Carlos Bezerra', 'F', '41287365091', '1234567 SSP/MS', 'Campo Grande', 'MS', '79100-000', '(67) 99912-3344', 'antonio.bezerra@email.com', 1),
  (102, 1002, 'Marcos D''Ávila Assessoria Pecuária', 'J', '23456789000140', '283111222', 'Rio Verde', 'GO', '75900-000', '(64) 99845-1020', 'marcos@davila.agr.br', 1),
  (103, 1003, 'Luiz Fernando Prado', 'F', '52963148700', '9988776 SSP/GO', 'Jataí', 'GO', '75800-000', '(64) 99101-7788', NULL, 0),
  -- ranchers
  (201, 2001, 'João Batista Rezende', 'F', '31415926590', '4455667 SSP/MS', 'Aquidauana', 'MS', '79200-000', '(67) 99633-2211', 'joao.rezende@fazenda.com.br', 1),
  (202, 2002, 'Agropecuária Santa Helena Ltda', 'J', '45678912000155', '283765432', 'Ribas do Rio Pardo', 'MS', '79180-000', '(67) 3238-1100', 'financeiro@santahelena.agr.br', 1),
  (203, 2003, 'Maria Aparecida O''Connor', 'F', '27182818205', '7766554 SSP/GO', 'Rio Verde', 'GO', '75900-000', '(64) 99788-4433', NULL, 1),
  (204, 2004, 'Fazendas Reunidas Boa Vista S.A.', 'J', '11222333000181', '132456789', 'Jataí', 'GO', '75800-000', '(64) 3631-5000', 'compras@boavista.agr.br', 1),
  (205, 2005, 'Sebastião Ferreira Lima', 'F', '16180339805', '1122334 SSP/MT', 'Cuiabá', 'MT', '78000-000', NULL, NULL, 0),
  -- slaughter responsible (third-party slaughter)
  (301, 3001, 'Cooperativa dos Pecuaristas do Pantanal', 'J', '33444555000166', '283000111', 'Campo Grande', 'MS', '79100-000', '(67) 3345-9000', NULL, 1);

INSERT INTO talpo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES
  (101, 6), (102, 6), (103, 6),
  (201, 5), (202, 5), (203, 5), (204, 5), (205, 5),
  (201, 2), (202, 2), (204, 2), (301, 2);

INSERT INTO talpo_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, tipo_valor_percentual,
                                     alterar_aliquota_negociacao, aliquota_comissao) VALUES
  (1, 'Percentual por espécie', 'P', 'E', 1, NULL),
  (2, 'Valor fixo por cabeça', 'F', 'G', 0, NULL);

INSERT INTO talpo_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES
  (101, 1), (102, 2), (103, 1);

INSERT INTO talpo_pec.pecuarista (id_pecuarista, id_entidade, previdencia_contribuicao, destaca_funrural,
                                  tipo_pessoa, incidencia_funrural, aliquota_funrural, habilitado_ue, cnpj) VALUES
  (1, 201, 'I', 1, 'F', 'R', 1.5, 1, NULL),
  (2, 202, NULL, 1, 'J', 'R', 2.05, 0, '45678912000155'),
  (3, 203, 'S', 0, 'F', 'R', 1.5, 0, NULL),
  (4, 204, NULL, 1, 'J', 'F', 2.05, 1, '11222333000181'),
  (5, 205, 'I', 0, 'F', 'R', 1.5, 0, NULL);

INSERT INTO talpo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, endereco, numero,
       telefone, cnpj_propriedade, inscricao_estadual, numero_car, latitude, longitude,
       distancia_terra, distancia_asfalto, roteiro) VALUES
  (301, 201, 'Fazenda Santa Rita', '79200-000', 'Estrada do Taboco, km 38', 's/n', NULL, NULL, '284000101',
   'MS-5001102-A1B2C3D4E5F6', -20.4711, -55.7869, 38, 95, 'BR-262 sentido Aquidauana; entrar à direita no km 480.'),
  (302, 201, 'Sítio Boa Esperança', '79100-000', 'Estrada Três Barras, km 12', 's/n', NULL, NULL, '284000102',
   NULL, -20.5530, -54.4870, 12, 20, NULL),
  (303, 202, 'Fazenda Santa Helena', '79180-000', 'Rodovia MS-340, km 60', 's/n', '(67) 3238-1101',
   '45678912000214', '284000201', 'MS-5007208-F1E2D3C4B5A6', -20.4436, -53.7592, 60, 100, NULL),
  (304, 203, 'Fazenda Três Irmãos', '75900-000', 'GO-174, km 25', 's/n', NULL, NULL, '104000301',
   'GO-5218805-0A1B2C3D4E5F', -17.7923, -50.9192, 25, 18, NULL),
  (305, 204, 'Fazenda Boa Vista', '75800-000', 'BR-364, km 190', 's/n', '(64) 3631-5001',
   '11222333000262', '104000401', 'GO-5211909-ABCDEF123456', -17.8815, -51.7144, 40, 70, NULL),
  (306, 205, 'Fazenda Rio Claro', '78000-000', 'MT-251, km 80', 's/n', NULL, NULL, '134000501',
   NULL, -15.6010, -56.0974, 80, 600, NULL);

-- Fazenda Rio Claro is blocked pending an environmental review.
INSERT INTO talpo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data, tipo, situacao_aprovacao, motivo) VALUES
  (306, current_date - 40, 'B', 'A', 'Embargo ambiental do IBAMA'),
  (306, current_date - 20, 'D', 'A', 'Embargo suspenso por liminar'),
  (306, current_date - 5, 'B', 'P', 'Sobreposição com área de preservação permanente');

INSERT INTO talpo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, ativo, rastreado,
                                     exige_conferencia_assinatura) VALUES
  (1, 'MI', 'Mercado Interno', 'P', 1, 0, 0),
  (2, 'UE', 'Exportação União Européia (SISBOV)', 'P', 1, 1, 1),
  (3, 'CN', 'Exportação China', 'P', 1, 1, 0),
  (4, 'HL', 'Cota Hilton (desativada)', 'P', 0, 1, 0);

INSERT INTO talpo_pec.especie_gado (id_especie_gado, descricao, sexo, sigla) VALUES
  (1, 'Boi', 'M', 'BOI'),
  (2, 'Vaca', 'F', 'VACA'),
  (3, 'Novilha', 'F', 'NOV'),
  (4, 'Novilho', 'M', 'NOVO'),
  (5, 'Touro', 'M', 'TOU');

INSERT INTO talpo_pec.raca (id_raca, codigo_raca, descricao) VALUES
  (1, 1, 'Nelore'),
  (2, 2, 'Angus'),
  (3, 3, 'Brangus'),
  (4, 4, 'Cruzamento Industrial'),
  (5, 5, 'Senepol');

INSERT INTO talpo_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, aliquota_comissao)
SELECT 1, id_especie_gado, CASE sexo WHEN 'M' THEN 1.0 ELSE 0.8 END FROM talpo_pec.especie_gado;

INSERT INTO talpo_pec.pauta_compra_gado (uf, id_especie_gado, valor)
SELECT uf, e.id_especie_gado, CASE e.sexo WHEN 'M' THEN 310 ELSE 285 END + CASE uf WHEN 'GO' THEN 5 ELSE 0 END
  FROM (VALUES ('MS'), ('GO'), ('MT')) u(uf), talpo_pec.especie_gado e;

INSERT INTO talpo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao, peso_inicial, peso_final) VALUES
  (1, 1, 'Boi até 16@', 0, 240),
  (2, 1, 'Boi acima de 16@', 240.001, 9999),
  (3, 2, 'Vaca até 12@', 0, 180),
  (4, 2, 'Vaca acima de 12@', 180.001, 9999);

INSERT INTO talpo_pec.tipificacao_gado (id_tipificacao_gado, descricao, percentual_aproveitamento, tipificacao_normal) VALUES
  (1, 'Normal', 100, 1),
  (2, 'Contusão', 95, 0),
  (3, 'Condenado', 0, 0);

INSERT INTO talpo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
  (1, 'Acabamento uniforme'), (2, 'Acabamento escasso'), (3, 'Sem acabamento');

INSERT INTO talpo_ven.transportadora (sequencial_transportadora, razao_social, cnpj) VALUES
  (1, 'Transportes Boiadeiro Ltda', '55666777000188'),
  (2, 'Rodocarga Pantanal Ltda', '66777888000199');

INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa,
       permissao_ordem_compra_gado, permite_alterar_precos_lote, cancelar_ordem_compra_gado,
       altera_tab_desconto_gado, alterar_valor_negociado) VALUES
  (10, 'Carlos Eduardo Comprador', 'COMPRADOR', 1, 1, 1, 1, 1, 1),
  (11, 'Paulo Henrique Ramos', 'PRAMOS', 2, 1, 0, 0, 0, 0);

INSERT INTO talpo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, descricao, de_classificacao,
                                       para_classificacao, percentual_desconto) VALUES
  (1, 1, 'Desclassificação por acabamento', 1, 2, 3.5),
  (2, 1, 'Desclassificação por idade', 1, 3, 5.0);

INSERT INTO talpo_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, situacao, encerrada,
                                        vigencia_inicial, vigencia_final) VALUES
  (1, 1, 'Tabela de preços - quinzena atual', 'A', 0, current_date - 7, current_date + 7),
  (2, 2, 'Tabela de preços - mês atual', 'A', 0, date_trunc('month', current_date),
   date_trunc('month', current_date) + interval '1 month' - interval '1 day');

INSERT INTO talpo_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, id_especie_gado,
                                             valor_base, valor_margem_negociacao)
SELECT row_number() OVER (), p.id_preco_originacao, e.id_especie_gado,
       CASE e.sexo WHEN 'M' THEN 315 ELSE 290 END, 5
  FROM talpo_pec.preco_originacao p, talpo_pec.especie_gado e;


INSERT INTO talpo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES
  (1, 'KestrovaWebhooks', NULL, NULL, NULL);
INSERT INTO talpo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) VALUES
  (1, 1, 'OrdemCompraAnimais', 'api/ordemcompraanimais');

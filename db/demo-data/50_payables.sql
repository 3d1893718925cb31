-- Accounts payable: the ranchers as suppliers, the buyer's title species,
-- the finance parameters of the plants and an advance whose title is still to be made.

INSERT INTO talpo_fin.banco (codigo_banco, nome) VALUES
  (1, 'Banco do Brasil S.A.'),
  (237, 'Banco Bradesco S.A.'),
  (341, 'Itaú Unibanco S.A.'),
  (756, 'Banco Cooperativo Sicoob S.A.')
ON CONFLICT (codigo_banco) DO NOTHING;

INSERT INTO talpo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc, tipo_pessoa,
                                  situacao, codigo_banco, codigo_agencia, digito_agencia,
                                  conta_corrente_fornecedor, digito_conta_corrente, tipo_conta) VALUES
  (5201, 201, 'João Batista Rezende', 'Fazenda Rezende', '31415926590', 'F', 'A', 1, '2741', '5', '18233', '0', 1),
  (5202, 202, 'Agropecuária Santa Helena Ltda', 'Santa Helena', '45678912000155', 'J', 'A', 237, '0318', '2', '77412', '9', 1),
  (5203, 203, 'Maria Aparecida O''Connor', NULL, '27182818205', 'F', 'A', 756, '3021', '0', '90110', '4', 2),
  (5204, 204, 'Fazendas Reunidas Boa Vista S.A.', 'Boa Vista', '11222333000181', 'J', 'A', 341, '1520', '1', '44120', '7', 1),
  (5205, 205, 'Sebastião Ferreira Lima', NULL, '16180339805', 'F', 'I', NULL, NULL, NULL, NULL, NULL, NULL)
ON CONFLICT (codigo_fornecedor) DO NOTHING;

-- The buyer may issue duplicates and advances; the second plant's buyer duplicates only.
INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) VALUES
  ('COMPRADOR', 1), ('COMPRADOR', 2), ('PRAMOS', 1);

-- Titles are collected where they are issued; a due date may lie at most 60 days
-- after the issue; approved titles of the first plant stay locked.
INSERT INTO talpo_fin.parametros (codigo_empresa, codigo_empresa_local_tit_pagar, dias_vencimento_futuro_pagar,
                                  dias_minimo_vencimento, altera_titulo_pagar) VALUES
  (1, 1, 60, 0, 0),
  (2, 2, 60, 0, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO talpo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 5)
ON CONFLICT (nome) DO NOTHING;

-- The advance of the order about to be slaughtered: paid to the rancher's account
-- as part of the purchase, deducted in the settlement.
UPDATE talpo_pec.adiantamento_compra_gado a
   SET tipo = 'COMPRA', favorecido = e.nome, cnpj_cpf_favorecido = e.cpf_cnpj,
       tipo_pessoa_favorecido = e.tipo_entidade, codigo_banco = f.codigo_banco, agencia = f.codigo_agencia,
       digito_agencia = f.digito_agencia, conta_corrente = f.conta_corrente_fornecedor,
       digito_conta_corrente = f.digito_conta_corrente, tipo_conta = 1, sequencial_especie_titulo = 2,
       codigo_empresa_local = o.codigo_empresa
  FROM talpo_pec.ordem_compra_gado o, talpo_ven.entidade e, talpo_mat.fornecedor f
 WHERE o.id_ordem_compra_gado = a.id_ordem_compra_gado
   AND e.id_entidade = o.id_entidade_proprietario
   AND f.id_entidade = e.id_entidade;

-- An advance on today's pending order of the first plant, paid to the rancher's
-- account, whose payable title is still to be made.
INSERT INTO talpo_pec.adiantamento_compra_gado (id_ordem_compra_gado, id_entidade, data, data_pagamento, valor,
       deduz_acerto_final, observacao, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco,
       agencia, digito_agencia, conta_corrente, digito_conta_corrente, tipo_conta, sequencial_especie_titulo,
       codigo_empresa_local)
SELECT o.id_ordem_compra_gado, o.id_entidade_proprietario, current_date, current_date + 3, 20000, 1,
       'Adiantamento para compra do gado', 'COMPRA', e.nome, e.cpf_cnpj, e.tipo_entidade, f.codigo_banco,
       f.codigo_agencia, f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, 1, 2, o.codigo_empresa
  FROM talpo_pec.ordem_compra_gado o
  JOIN talpo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
  JOIN talpo_mat.fornecedor f ON f.id_entidade = e.id_entidade
 WHERE o.situacao = 'PE' AND o.codigo_empresa = 1 AND o.id_linha_producao = 1 AND o.data_abate = current_date;

-- Two meat-packing plants, their currencies, production lines and purchase parameters.

INSERT INTO talpo_fin.indice (codigo_indice, descricao, sigla, mascara) VALUES
  (1, 'Real', 'R$', ',0.00'),
  (2, 'Dólar Americano', 'US$', ',0.00');
UPDATE talpo.config_talpo SET moeda_nacional = 1, moeda_estrangeira1 = 2;

INSERT INTO talpo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
                               endereco, numero, bairro, cidade, uf, cep, telefone, email) VALUES
  (1, 'Frigorífico Vale do Taquari Ltda', 'Frigo Taquari', '12345678000195', '283456789',
   'Rodovia MS-080, km 12', 's/n', 'Distrito Industrial', 'Campo Grande', 'MS', '79100-000',
   '(67) 3345-1000', 'compras@frigotaquari.com.br'),
  (2, 'Frigorífico Serra Azul S.A.', 'Serra Azul Carnes', '98765432000110', '131234567',
   'Avenida das Indústrias', '2500', 'Setor Industrial', 'Rio Verde', 'GO', '75900-000',
   '(64) 3620-2000', 'gado@serraazul.com.br');

INSERT INTO talpo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa,
                                      pesagem_item_recebimento, utiliza_integ_api_kestrova) VALUES
  (1, 1, 'Abate Bovinos - Campo Grande', 'M', 1, 0, 0),
  (2, 1, 'Abate Bovinos Exportação UE', 'M', 1, 0, 0),
  (3, 2, 'Abate Bovinos - Rio Verde', 'M', 1, 1, 1),
  (4, 2, 'Desossa', 'D', 1, 0, 0),
  (5, 1, 'Linha desativada', 'M', 0, 0, 0);

INSERT INTO talpo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
  (1, 'DUP', 'Duplicata'),
  (2, 'ADT', 'Adiantamento a Fornecedor');

INSERT INTO talpo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, ativa_alcada_compra,
                                  dias_limite_abate, imprime_inss, utiliza_validade_oc) VALUES
  (1, 1, 0, 45, 1, 0),
  (2, 0, 0, 30, 0, 1);

INSERT INTO talpo_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra, programa_bonus,
       controle_desconto, conta_bancaria_favorecido, utiliza_fechamento_previsao, validar_cota_oc,
       utiliza_integracao_niceplanet, aceite_negociacao_futura, informar_comprador_oc) VALUES
  (1, 'A', 1, 1, 1, 1, 0, 0, 1, 0),
  (2, 'A', 0, 0, 0, 0, 0, 1, 0, 1);

INSERT INTO talpo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
  (1, 'À vista', 0),
  (2, '15 dias', 15),
  (3, '30 dias', 30),
  (4, '45 dias', 45);

INSERT INTO talpo_pec.parametro_forma_pagamento (id_parametro_ordem_compra_gado, codigo_forma_pagamento, porcentagem)
SELECT p.id_parametro_ordem_compra_gado, f.codigo, f.porcentagem
  FROM talpo_pec.parametro_ordem_compra_gado p
 CROSS JOIN (VALUES (1, 50), (3, 50)) f(codigo, porcentagem);

-- The demo buyer approves the orders of the first plant only.
INSERT INTO talpo_pec.permissao_aprovacao (codigo_empresa, usuario) VALUES (1, 'COMPRADOR');

INSERT INTO talpo_pec.alcada_compra_diaria (codigo_empresa, data, valor_limite, caixa_disponivel)
SELECT e, current_date + d, 1500000, 1500000
  FROM generate_series(-15, 60) d, (VALUES (1), (2)) c(e);

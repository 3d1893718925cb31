-- The closed order 10 has an advance that is paid: its title was paid by
-- cheque from the first plant's Banco do Brasil account three days ago, that
-- payment was reversed (the cheque bounced) the next day, and the title was
-- paid again by transfer yesterday. The currencies get their symbols for the
-- history's captions.

UPDATE talpo_fin.indice SET cifra = sigla WHERE cifra IS NULL;

INSERT INTO talpo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES
  (1, 'Cheque', 1, 'C'),
  (2, 'Transferência', 1, 'B'),
  (29, 'Débito em conta', 1, 'D')
ON CONFLICT (codigo_tipo_baixa) DO NOTHING;

INSERT INTO talpo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (7701, 1, '3344', 'Agência Centro')
ON CONFLICT (sequencial_agencia) DO NOTHING;
INSERT INTO talpo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, numero_conta, nome) VALUES
  (7701, 7701, '55012-3', 'Conta movimento')
ON CONFLICT (sequencial_conta_corrente) DO NOTHING;

INSERT INTO talpo_pec.adiantamento_compra_gado (id_ordem_compra_gado, id_entidade, data, data_pagamento, valor,
       deduz_acerto_final, observacao, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco,
       agencia, digito_agencia, conta_corrente, digito_conta_corrente, tipo_conta, sequencial_especie_titulo,
       codigo_empresa_local)
SELECT o.id_ordem_compra_gado, o.id_entidade_proprietario, current_date - 5, current_date - 3, 20000, 1,
       'Adiantamento para frete e vacinas', 'COMPRA', e.nome, e.cpf_cnpj, e.tipo_entidade, f.codigo_banco,
       f.codigo_agencia, f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, 1, 2, o.codigo_empresa
  FROM talpo_pec.ordem_compra_gado o
  JOIN talpo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
  JOIN talpo_mat.fornecedor f ON f.id_entidade = e.id_entidade
 WHERE o.id_ordem_compra_gado = 10
   AND NOT EXISTS (SELECT 1 FROM talpo_pec.adiantamento_compra_gado a WHERE a.id_ordem_compra_gado = 10);

INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
       numero_titulo, numero_titulo_banco, data_emissao, data_vencimento_original, data_vencimento, data_baixa,
       codigo_indice, origem, valor, valor_pago, sequencial_especie_titulo, usuario_criacao, observacao)
SELECT 9101, o.codigo_empresa, o.codigo_empresa, f.codigo_fornecedor, CAST(o.id_ordem_compra_gado AS varchar), '.',
       current_date - 5, current_date - 3, current_date - 3, current_date - 1, 1, 'A', a.valor, a.valor, 2,
       'COMPRADOR', 'Adiantamento para frete e vacinas'
  FROM talpo_pec.adiantamento_compra_gado a
  JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado
  JOIN talpo_mat.fornecedor f ON f.id_entidade = a.id_entidade
 WHERE a.id_ordem_compra_gado = 10
ON CONFLICT (sequencial_titulo_pagar) DO NOTHING;

UPDATE talpo_pec.adiantamento_compra_gado SET sequencial_titulo_pagar = 9101
 WHERE id_ordem_compra_gado = 10 AND sequencial_titulo_pagar IS NULL;

-- The bounced cheque, its reversal, and the transfer that paid the title.
INSERT INTO talpo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, documento,
       situacao, data, valor, usuario_criacao, data_criacao) VALUES
  (7701, 7701, 'CHQ', '000871', 'C', current_date - 3, -20000, 'COMPRADOR', current_date - 3 + interval '10 hours'),
  (7702, 7701, 'EST', '000871', 'C', current_date - 2, 20000, 'PRAMOS', current_date - 2 + interval '9 hours'),
  (7703, 7701, 'TED', '4410981', NULL, current_date - 1, -20000, 'COMPRADOR', current_date - 1 + interval '11 hours')
ON CONFLICT (id_movimento_bancario) DO NOTHING;

INSERT INTO talpo_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_bancario, id_movimento_estorno, data,
       usuario_criacao, data_criacao, observacao) VALUES
  (7701, 7701, 7702, current_date - 2, 'PRAMOS', current_date - 2 + interval '9 hours', 'Cheque devolvido')
ON CONFLICT (id_estorno_pagamento) DO NOTHING;
INSERT INTO talpo_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar, codigo_tipo_baixa,
       valor_bruto, valor_liquido, moeda_pagamento)
SELECT 7701, 9101, 1, 20000, 20000, 1
 WHERE EXISTS (SELECT 1 FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9101)
   AND NOT EXISTS (SELECT 1 FROM talpo_fin.estorno_pagamento_titulo WHERE id_estorno_pagamento = 7701);

INSERT INTO talpo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, codigo_banco, codigo_agencia,
       numero_conta, tipo_movimento, numero_documento, valor, data, id_movimento_bancario, codigo_tipo_baixa,
       valor_bruto, moeda_pagamento, usuario, data_criacao, observacao)
SELECT 7701, 9101, 1, '3344', '55012-3', 'TED', '4410981', 20000, current_date - 1, 7703, 2, 20000, 1, 'COMPRADOR',
       current_date - 1 + interval '11 hours', 'Transferência após devolução do cheque'
 WHERE EXISTS (SELECT 1 FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9101)
ON CONFLICT (id_pagamento_titulo) DO NOTHING;

-- Its whole amount is charged to cattle purchase, as the advance species asks.
INSERT INTO talpo_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor, percentual)
SELECT 9101, 3101, 10, 20000, 100
 WHERE EXISTS (SELECT 1 FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9101)
   AND NOT EXISTS (SELECT 1 FROM talpo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 9101);

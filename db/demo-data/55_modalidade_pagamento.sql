-- The company's paying banks and a supplier who takes PIX.

INSERT INTO talpo_fin.banco (codigo_banco, nome) VALUES
  (41, 'Banco do Estado do Rio Grande do Sul S.A.')
ON CONFLICT (codigo_banco) DO NOTHING;

UPDATE talpo_mat.fornecedor SET tipo_chave = '02', chave_pix = 'financeiro@santahelena.agr.br', tipo_conta = 2
 WHERE codigo_fornecedor = 5202;

INSERT INTO talpo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo_parametro, descricao) VALUES
  (1, '2100', 'Empresas em Geral CNPJ'),
  (2, '2607', 'Recolhimento sobre a Comercialização de Produto Rural CNPJ')
ON CONFLICT DO NOTHING;

INSERT INTO talpo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo) VALUES
  (41, '01', 'Crédito em Conta Corrente', 'CC'),
  (41, '03', 'DOC/TED', 'CC'),
  (41, '45', 'Transferências via PIX', 'PIX'),
  (41, '31', 'Liquidação de Títulos de outros Bancos', 'BOL')
ON CONFLICT DO NOTHING;

-- The company's paying banks, each with its electronic-payment layout, and the
-- kinds of payment of the banks whose pages read them from the database.

INSERT INTO talpo_fin.banco (codigo_banco, nome) VALUES
  (33, 'Banco Santander (Brasil) S.A.'),
  (356, 'Banco Real S.A.'),
  (399, 'HSBC Bank Brasil S.A.'),
  (409, 'Unibanco S.A.'),
  (422, 'Banco Safra S.A.'),
  (637, 'Banco Sofisa S.A.'),
  (745, 'Banco Citibank S.A.')
ON CONFLICT (codigo_banco) DO NOTHING;

UPDATE talpo_fin.banco SET remessa_pagamento_eletronico = 'S',
       leiaute_pagfor = CASE codigo_banco WHEN 237 THEN 'PAGFOR 500' ELSE 'CNAB 240' END
 WHERE codigo_banco IN (1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756);

INSERT INTO talpo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo) VALUES
  (756, '01', 'Crédito em Conta Corrente', 'CC'),
  (756, '03', 'DOC', 'CC'),
  (756, '05', 'Crédito em Conta Poupança', 'CC'),
  (756, '41', 'TED - Outra Titularidade', 'CC'),
  (756, '43', 'TED - Mesma Titularidade', 'CC'),
  (756, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CTB'),
  (756, '16', 'Tributo - DARF Normal', 'TRB'),
  (756, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRB'),
  (756, '18', 'Tributo - DARF Simples', 'TRB'),
  (756, '30', 'Liquidação de Títulos do Próprio Banco', 'BOL'),
  (756, '31', 'Pagamento de Títulos de Outros Bancos', 'BOL'),
  (637, '01', 'Crédito em Conta Corrente', 'CC'),
  (637, '03', 'DOC', 'CC'),
  (637, '41', 'TED - Outra Titularidade', 'CC'),
  (637, '44', 'TED para Transferência de Conta Investimento', 'CC'),
  (637, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CTB'),
  (637, '17', 'Tributo - GPS (Guia da Previdência Social)', 'TRB'),
  (637, '31', 'Pagamento de Títulos de Outros Bancos', 'BOL'),
  (637, '45', 'PIX Transferência', 'PIX'),
  (637, '47', 'PIX QR-Code', 'PIX'),
  (41, '03', 'DOC', 'CC'),
  (41, '10', 'Crédito em Conta Poupança Banrisul', 'CC'),
  (41, '41', 'TED - Outra Titularidade', 'CC'),
  (41, '20', 'Pagamento com Autenticação', 'BOL'),
  (41, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CTB'),
  (41, '16', 'Tributo - DARF Normal', 'TRB'),
  (422, 'CC', 'Crédito em Conta Corrente Safra', 'CC'),
  (422, 'DOC', 'DOC', 'CC'),
  (422, 'TED', 'TED', 'CC'),
  (422, 'CHQ', 'Cheque Administrativo', 'CC'),
  (422, 'COB', 'Liquidação de Cobrança Safra', 'BOL'),
  (422, 'CAB', 'Liquidação de Cobrança de Outros Bancos', 'BOL')
ON CONFLICT DO NOTHING;

INSERT INTO talpo_fin.finalidade_pagamento_banco (codigo_banco, tipo, codigo, descricao) VALUES
  (756, 'DOC', '20', 'Pagamento de Fornecedores'),
  (756, 'TED', '5', 'Pagamento de Fornecedores'),
  (756, 'SRV', '01', 'Pagamento a Fornecedores'),
  (637, 'DOC', '20', 'Pagamento de Fornecedores'),
  (637, 'TED', '5', 'Pagamento de Fornecedores'),
  (637, 'SRV', '01', 'Pagamento a Fornecedores'),
  (41, 'DOC', '10', 'Pagamento de Dividendos'),
  (41, 'DOC', '20', 'Pagamento de Fornecedores'),
  (41, 'TED', '5', 'Pagamento de Fornecedores'),
  (41, 'SRV', '01', 'Pagamento a Fornecedores')
ON CONFLICT DO NOTHING;

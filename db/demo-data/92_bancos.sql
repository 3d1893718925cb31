-- The company's account at Bradesco, and the positions of Bradesco's bar code and typed line.
INSERT INTO talpo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (1, 237, '1234', 'Bradesco Campo Grande')
ON CONFLICT (sequencial_agencia) DO NOTHING;
INSERT INTO talpo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, numero_conta, nome) VALUES
  (1, 1, '56789-0', 'Conta Movimento Bradesco')
ON CONFLICT (sequencial_conta_corrente) DO NOTHING;
UPDATE talpo_fin.banco SET sequencial_conta_corrente = 1, home_page = 'www.bradesco.com.br' WHERE codigo_banco = 237;

INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo)
SELECT v.ordem, 237, v.nome_campo, v.posicao, v.tamanho, v.descricao, v.tipo
  FROM (VALUES (1, 'CODIGO_BANCO', 1, 3, 'Banco', 0),
               (2, 'MOEDA', 4, 1, 'Moeda', 0),
               (3, 'DIGITO_CODIGO_BARRA', 5, 1, 'Dígito', 0),
               (4, 'FATOR_VENCIMENTO', 6, 4, 'Fator Vencimento', 0),
               (5, 'VALOR_DOCUMENTO', 10, 10, 'Valor', 0),
               (6, 'CAMPO_LIVRE', 20, 25, 'Campo Livre', 0),
               (7, 'CODIGO_BANCO', 1, 3, 'Banco', 1),
               (8, 'MOEDA', 4, 1, 'Moeda', 1),
               (9, 'FATOR_VENCIMENTO', 34, 4, 'Fator Vencimento', 1),
               (10, 'VALOR_DOCUMENTO', 38, 10, 'Valor', 1)) v(ordem, nome_campo, posicao, tamanho, descricao, tipo)
 WHERE NOT EXISTS (SELECT 1 FROM talpo_fin.config_boleto c WHERE c.codigo_banco = 237);

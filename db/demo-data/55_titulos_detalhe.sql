-- Two stored payable titles of the first plant to open in the title detail:
-- a supplier's invoice in US dollars, with the dollar's recent quotes, and a
-- duplicate already visaed and approved under payment approval.

INSERT INTO talpo_fin.cotacao_indice (codigo_indice, data, valor) VALUES
  (2, current_date - 2, 5.1234),
  (2, current_date - 1, 5.2010),
  (2, current_date, 5.1875)
ON CONFLICT (codigo_indice, data) DO NOTHING;

INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
       numero_titulo, data_emissao, data_vencimento_original, data_vencimento, codigo_indice, origem, valor,
       sequencial_especie_titulo, usuario_criacao, situacao_aprovacao, observacao) VALUES
  (9001, 1, 1, 5204, 'INV-2026-118', current_date - 2, current_date + 28, current_date + 28, 2, 'D', 12500.00, 1,
   'COMPRADOR', 'N', 'Importação de brincos de rastreabilidade'),
  (9002, 1, 1, 5202, '000.457-A', current_date - 5, current_date + 10, current_date + 10, 1, 'D', 3480.00, 1,
   'COMPRADOR', 'A', 'Frete de gado: aprovado')
ON CONFLICT (sequencial_titulo_pagar) DO NOTHING;

INSERT INTO talpo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) VALUES
  (9002, 'V', 'PRAMOS', current_date - 4),
  (9002, 'A', 'COMPRADOR', current_date - 3);

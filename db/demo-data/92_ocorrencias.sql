-- Occurrence types of payable titles: a text filled with the title's number,
-- a new due date typed as digits, and a suspension without complement.
INSERT INTO talpo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento,
                                        campo_modificacao, atualiza_titulo) VALUES
  (1, 'Número do título conferido', 1, 'C', 'U', 0),
  (2, 'Prorrogação de vencimento', 1, 'D', NULL, 0),
  (3, 'Cobrança suspensa', 0, NULL, NULL, 0)
ON CONFLICT (id_ocorrencia_pagar) DO NOTHING;

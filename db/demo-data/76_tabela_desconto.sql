-- The first plant's discount table by classification, typification and quality.
UPDATE talpo_pec.tabela_desconto SET id_classificacao_pesagem = de_classificacao, id_tipificacao_gado = 1,
       id_qualidade_carcaca = id_tabela_desconto
 WHERE id_classificacao_pesagem IS NULL;
INSERT INTO talpo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem,
                                       id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES
  (11, 1, 2, 2, 1, 4.0),
  (12, 1, 3, 1, 1, 2.5),
  (13, 1, 4, 2, 3, 6.0),
  (14, 2, 1, 1, 1, 1.5)
ON CONFLICT (id_tabela_desconto) DO NOTHING;

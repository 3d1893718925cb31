-- The standard quality and typification that generated carcass weighings take,
-- and a reason for changed lot prices.
INSERT INTO talpo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (24, 'Padrão')
  ON CONFLICT DO NOTHING;
INSERT INTO talpo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (54, 'Padrão')
  ON CONFLICT DO NOTHING;
INSERT INTO talpo_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao) VALUES
  (1, 'Erro de classificação na pesagem'), (2, 'Acordo comercial com o pecuarista')
  ON CONFLICT DO NOTHING;

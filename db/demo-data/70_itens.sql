-- Weighing classifications belong to a company: the demo's first plant keeps
-- the classifications it had, the second gets the same ones of its own.
UPDATE talpo_pec.classificacao_pesagem SET codigo_empresa = 1 WHERE codigo_empresa IS NULL;
INSERT INTO talpo_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, id_especie_gado, descricao,
                                             peso_inicial, peso_final)
SELECT id_classificacao_pesagem + 100, 2, id_especie_gado, descricao, peso_inicial, peso_final
  FROM talpo_pec.classificacao_pesagem
 WHERE codigo_empresa = 1
   AND EXISTS (SELECT 1 FROM talpo_fis.empresa WHERE codigo_empresa = 2);

-- The finance parameters' own key, which the minimum terms per commitment name.
UPDATE talpo_fin.parametros SET id_parametro = codigo_empresa WHERE id_parametro IS NULL;

-- The buyers as entities; the second has left and is inactive.
INSERT INTO talpo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, cidade, uf, ativa) VALUES
  (961, 9601, 'Carlos Eduardo Comprador', 'F', '70548445066', 'Campo Grande', 'MS', 1),
  (962, 9602, 'Paulo Henrique Ramos', 'F', '11144477735', 'Rio Verde', 'GO', 0);
UPDATE talpo_rh.funcionario SET id_entidade = 961 WHERE codigo_funcionario = 10;
UPDATE talpo_rh.funcionario SET id_entidade = 962 WHERE codigo_funcionario = 11;

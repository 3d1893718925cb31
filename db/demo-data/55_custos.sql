-- Cost distribution: each plant's finance parameters carry their own id, the
-- commitments a payable title may be charged to, the cost objects of the plants
-- and who may charge them, and an apportionment table of the two lines.

UPDATE talpo_fin.parametros SET id_parametro = codigo_empresa WHERE id_parametro IS NULL;

INSERT INTO talpo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
  (1, 'Despesas operacionais', 'D'),
  (2, 'Despesas não operacionais', 'I'),
  (3, 'Receitas', 'R')
ON CONFLICT DO NOTHING;

INSERT INTO talpo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) VALUES
  (3101, 'Compra de gado', 1, 1, 1),
  (3102, 'Fretes de gado', 1, 1, 1)
ON CONFLICT DO NOTHING;

INSERT INTO talpo_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
  (10, 'Abate Bovinos', 1),
  (20, 'Desossa', 1)
ON CONFLICT DO NOTHING;

INSERT INTO talpo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa) VALUES
  (3101, 10, 1), (3101, 20, 1), (3102, 10, 1)
ON CONFLICT DO NOTHING;

-- The buyer charges both objects and may change the distribution.
UPDATE talpo_rh.funcionario SET permite_excluir_distrib_fin = 1, alterar_distribuicao = 1 WHERE username = 'COMPRADOR';
INSERT INTO talpo_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (10, 10), (20, 10)
ON CONFLICT DO NOTHING;

INSERT INTO talpo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (1, 'Abate e desossa') ON CONFLICT DO NOTHING;
INSERT INTO talpo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho, codigo_objeto_custo,
                                          percentual) VALUES
  (1, 1, 3101, 10, 50), (2, 1, 3101, 20, 50)
ON CONFLICT DO NOTHING;

-- An advance's title must be distributed in full before its window closes.
UPDATE talpo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE codigo_especie = 'ADT';

-- pkg_classificacao_pesagem: valor_desconto_por_indice gives the value a weight
-- classification discounts per arroba in a currency, null when it has none.
CREATE SCHEMA IF NOT EXISTS pkg_classificacao_pesagem;

CREATE OR REPLACE FUNCTION pkg_classificacao_pesagem.valor_desconto_por_indice(p_id_classificacao_pesagem numeric,
                                                                               p_codigo_indice numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT c.valor_desconto FROM talpo_pec.classificacao_pesagem_indice c
   WHERE c.id_classificacao_pesagem = p_id_classificacao_pesagem AND c.codigo_indice = p_codigo_indice
$$;

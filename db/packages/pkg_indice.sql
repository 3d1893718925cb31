-- pkg_indice: texts of a currency or price index. cifra_moeda gives the
-- symbol a value in that currency prints with (its own symbol, else its
-- abbreviation).
CREATE SCHEMA IF NOT EXISTS pkg_indice;

CREATE OR REPLACE FUNCTION pkg_indice.cifra_moeda(p_codigo_indice numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(i.cifra, i.sigla) FROM talpo_fin.indice i WHERE i.codigo_indice = p_codigo_indice
$$;

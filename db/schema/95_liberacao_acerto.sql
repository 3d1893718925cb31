-- The settlement release of a contract-priced order: the quotes behind the
-- contract price are frozen here when the settlement is released, and
-- deleted again when the release is undone. A quote is frozen once per order.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_ordem_compra_gado_indicador;
CREATE TABLE IF NOT EXISTS talpo_pec.ordem_compra_gado_indicador (
  id_ordem_compra_gado_indicador numeric PRIMARY KEY,
  id_indice_preco_mp_movimento   numeric NOT NULL,
  data_indicador                 timestamp(0),
  id_regiao_compra_materia_prima numeric,
  uf                             varchar(2),
  valor_macho                    numeric(15, 2),
  valor_femea                    numeric(15, 2),
  id_ordem_compra_gado           numeric NOT NULL,
  CONSTRAINT ordem_compra_gado_indicador_uk UNIQUE (id_ordem_compra_gado, id_indice_preco_mp_movimento)
);

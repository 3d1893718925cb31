-- Schema talpo_pcp: production lines of the plants.

CREATE TABLE talpo_pcp.linha_producao (
  id_linha_producao          numeric PRIMARY KEY,
  codigo_empresa             numeric NOT NULL,
  descricao                  varchar(60) NOT NULL,
  tipo_processo              varchar(1) NOT NULL DEFAULT 'M',   -- M slaughter of raw material
  ativa                      numeric(1) NOT NULL DEFAULT 1,
  pesagem_item_recebimento   numeric(1) DEFAULT 0,
  utiliza_integ_api_kestrova numeric(1) DEFAULT 0
);

-- Production contracts: what a client (through a trader) ordered from a
-- plant, in a currency of talpo_fin.indice. situacao: 1 awaiting release,
-- 2 in production, 3 suspended, 4 concluded; tipo: "I" home market, "E" export.
CREATE TABLE talpo_pcp.contrato (
  id_contrato         numeric PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  data                timestamp(0),
  valor               numeric(15, 2),
  id_entidade_cliente numeric,
  id_entidade_trader  numeric,
  situacao            numeric(1),
  tipo                varchar(1),
  codigo_indice       numeric
);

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

-- Purchasing master data: the lists the purchase parameters pick from, the
-- slaughter lines, the day's purchase quotas and the releases of prices above
-- them, and the lot-price columns the release desk reads.

-- Operation natures of the freight notes and the categories of entry notes.
CREATE TABLE IF NOT EXISTS talpo_mat.natureza_operacao (
  codigo_natureza_operacao numeric PRIMARY KEY,
  nome                     varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS talpo_mat.categoria_nota_entrada (
  id_categoria_nota_entrada numeric PRIMARY KEY,
  descricao                 varchar(100) NOT NULL,
  ativa                     numeric(1) NOT NULL DEFAULT 1
);

-- Slaughter lines classify the carcasses of a slaughter.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_linha_abate;
CREATE TABLE IF NOT EXISTS talpo_pec.linha_abate (
  id_linha_abate     numeric PRIMARY KEY,
  codigo_linha_abate numeric NOT NULL,
  descricao          varchar(60) NOT NULL
);

-- The day's purchase quota of a company, with its prices per species and state.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_cota_compra_gado;
CREATE TABLE IF NOT EXISTS talpo_pec.cota_compra_gado (
  id_cota_compra_gado numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_cota_compra_gado'),
  codigo_empresa      numeric NOT NULL,
  data                timestamp(0) NOT NULL
);
CREATE INDEX IF NOT EXISTS cota_compra_gado_data ON talpo_pec.cota_compra_gado (codigo_empresa, data);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_item_cota_compra_gado;
CREATE TABLE IF NOT EXISTS talpo_pec.item_cota_compra_gado (
  id_item_cota_compra_gado numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_item_cota_compra_gado'),
  id_cota_compra_gado      numeric NOT NULL REFERENCES talpo_pec.cota_compra_gado ON DELETE CASCADE,
  id_especie_gado          numeric NOT NULL,
  uf                       varchar(2) NOT NULL,
  preco_avista             numeric(15, 2),
  preco_aprazo             numeric(15, 2)
);

-- Releases of an order item's price above the quota, by order and species.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_liberacao_cota;
CREATE TABLE IF NOT EXISTS talpo_pec.liberacao_cota (
  id_liberacao_cota     numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_liberacao_cota'),
  codigo_empresa        numeric NOT NULL,
  id_ordem_compra_gado  numeric NOT NULL,
  id_especie_gado       numeric NOT NULL,
  forma_pagamento       varchar(2),
  data_vencimento       timestamp(0),
  valor_arroba_anterior numeric(15, 2),
  valor_arroba_liberado numeric(15, 2),
  justificativa         varchar(4000),
  data                  timestamp(0),
  usuario               varchar(30)
);
CREATE INDEX IF NOT EXISTS liberacao_cota_ordem ON talpo_pec.liberacao_cota (id_ordem_compra_gado);

-- Releases of a lot price above what the negotiation and the quota allow.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_lote_abate_preco_liberado;
CREATE TABLE IF NOT EXISTS talpo_pec.lote_abate_preco_liberado (
  id_lote_abate_preco_liberado numeric PRIMARY KEY,
  id_lote_abate_preco          numeric NOT NULL REFERENCES talpo_pec.lote_abate_preco ON DELETE CASCADE,
  preco_anterior               numeric(15, 4),
  preco_liberado               numeric(15, 4),
  usuario_liberacao            varchar(30),
  data_liberacao               timestamp(0),
  justificativa                varchar(4000)
);
CREATE INDEX IF NOT EXISTS lote_abate_preco_liberado_preco ON talpo_pec.lote_abate_preco_liberado (id_lote_abate_preco);

-- Age ranges of the animals.
CREATE TABLE IF NOT EXISTS talpo_pec.faixa_idade (
  id_idade  numeric PRIMARY KEY,
  descricao varchar(60) NOT NULL
);

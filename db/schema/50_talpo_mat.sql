-- Schema talpo_mat: outside APIs, their resources and the integration log.

CREATE TABLE talpo_mat.integracao_api (
  id_integracao_api           numeric PRIMARY KEY,
  nome                        varchar(100) NOT NULL,
  url                         varchar(500),
  usuario                     varchar(100),
  senha                       varchar(200),
  dominio                     varchar(200),
  -- An API that answers for another (a contingency address) names the main one.
  id_integracao_api_principal numeric
);

CREATE TABLE talpo_mat.integracao_recurso (
  id_integracao_recurso numeric PRIMARY KEY,
  id_integracao_api     numeric NOT NULL REFERENCES talpo_mat.integracao_api,
  nome_recurso          varchar(100) NOT NULL,
  stored_procedure      varchar(200),      -- the resource's service path on the API
  frequencia            numeric,
  id_job                numeric,
  ponteiro_integracao   varchar(30),       -- time of the last exchange, as text
  ultima_mensagem       varchar(200),
  resolve_automatico    numeric(1) DEFAULT 0
);

CREATE SEQUENCE talpo_mat.sq_integracao_log;
CREATE TABLE talpo_mat.integracao_log (
  id_integracao_log     numeric PRIMARY KEY,
  id_integracao_recurso numeric NOT NULL REFERENCES talpo_mat.integracao_recurso,
  timestamp_log         varchar(30),
  identificador         varchar(30),
  chave                 varchar(100),
  situacao              varchar(100),
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    numeric(1) NOT NULL DEFAULT 1,
  id_resolve_integracao numeric
);
CREATE INDEX integracao_log_recurso ON talpo_mat.integracao_log (id_integracao_recurso, chave);

-- Payment forms (days to the instalment).
CREATE TABLE talpo_mat.forma_pagamento (
  codigo_forma_pagamento numeric PRIMARY KEY,
  descricao              varchar(60) NOT NULL,
  dias                   numeric NOT NULL DEFAULT 0,
  ativa                  numeric(1) NOT NULL DEFAULT 1,
  -- Payment forms are cash ('VI') or on term ('PR'); so are an order's terms and items.
  tipo                   varchar(2) DEFAULT 'PR',
  data                   timestamp(0)
);

CREATE TABLE talpo_mat.fornecedor (
  codigo_fornecedor         numeric PRIMARY KEY,
  id_entidade               numeric,
  razao_social              varchar(100),
  nome_fantasia             varchar(60),
  cgc                       varchar(20),
  tipo_pessoa               varchar(1) DEFAULT 'J',
  situacao                  varchar(1) DEFAULT 'A',  -- I inactive
  codigo_banco              numeric,
  codigo_agencia            varchar(10),
  digito_agencia            varchar(2),
  conta_corrente_fornecedor varchar(20),
  digito_conta_corrente     varchar(2),
  tipo_conta                numeric(1),
  -- A supplier's PIX key.
  tipo_chave                varchar(2),
  chave_pix                 varchar(100),
  -- A blocked supplier stays active but may not be used.
  bloqueado                 numeric(1) DEFAULT 0
);

-- Entry invoices, as the order windows read them.
CREATE TABLE talpo_mat.nota_entrada (
  id_nota_entrada           numeric PRIMARY KEY,
  codigo_empresa            numeric NOT NULL,
  codigo_fornecedor         numeric,
  numero_nota               varchar(20),
  data_entrada              timestamp(0),
  id_ordem_compra_gado      numeric,
  -- Entry invoices: their total, their origin and their cost lines.
  valor_total               numeric(15, 2),
  origem                    varchar(1),
  situacao                  varchar(1),
  -- Entry invoices as the title's invoice page shows them.
  especie                   varchar(10),
  serie                     varchar(10),
  data_emissao              timestamp(0),
  id_categoria_nota_entrada numeric,
  desconto_tfsa             numeric(15, 2) DEFAULT 0
);
CREATE INDEX nota_entrada_ordem ON talpo_mat.nota_entrada (id_ordem_compra_gado);

-- Warehouses; TERCEIROS 2 holds stock that belongs to ID_ENTIDADE_RELACIONADA.
CREATE TABLE talpo_mat.almoxarifado (
  codigo_almoxarifado     numeric PRIMARY KEY,
  codigo_empresa          numeric NOT NULL,
  descricao               varchar(60) NOT NULL,
  terceiros               numeric(1) NOT NULL DEFAULT 0,
  id_entidade_relacionada numeric
);
CREATE VIEW talpo_mat.v_almoxarifado AS SELECT * FROM talpo_mat.almoxarifado;

CREATE TABLE talpo_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric PRIMARY KEY,
  codigo_almoxarifado      numeric NOT NULL REFERENCES talpo_mat.almoxarifado,
  descricao                varchar(60),
  id_camara                numeric
);

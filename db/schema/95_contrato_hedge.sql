-- Hedge contracts: per company, supplier and maturity month, the live-cattle
-- futures contracts negotiated for the supplier, and the arrobas of each that
-- purchase orders applied.

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_hedge;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_hedge (
  id_contrato_hedge   numeric PRIMARY KEY,
  codigo_empresa      numeric NOT NULL,
  codigo_fornecedor   numeric,
  data_vencimento     timestamp(0),
  codigo_hedge        varchar(10),
  situacao_hedge      varchar(1) NOT NULL DEFAULT 'D',
  liberar_preco_medio numeric(1) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS contrato_hedge_empresa
  ON talpo_pec.contrato_hedge (codigo_empresa, data_vencimento);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_hedge_negociado;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_hedge_negociado (
  id_contrato_hedge_negociado numeric PRIMARY KEY,
  id_contrato_hedge           numeric NOT NULL REFERENCES talpo_pec.contrato_hedge ON DELETE CASCADE,
  data_trava                  timestamp(0),
  valor_arroba                numeric(15, 2),
  desconto_arroba             numeric(15, 2),
  quantidade_contratos        numeric,
  peso_arroba_por_contrato    numeric DEFAULT 330,
  valor_arroba_liberado       numeric,
  observacao                  varchar(500)
);
CREATE INDEX IF NOT EXISTS contrato_hedge_negociado_hedge
  ON talpo_pec.contrato_hedge_negociado (id_contrato_hedge);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_hedge_negociado_oc;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_hedge_negociado_oc (
  id_contrato_hedge_negociado_oc numeric PRIMARY KEY,
  id_contrato_hedge_negociado    numeric NOT NULL REFERENCES talpo_pec.contrato_hedge_negociado,
  id_ordem_compra_gado           numeric NOT NULL,
  peso_utilizado                 numeric
);
CREATE INDEX IF NOT EXISTS contrato_hedge_negociado_oc_ordem
  ON talpo_pec.contrato_hedge_negociado_oc (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS contrato_hedge_negociado_oc_contrato
  ON talpo_pec.contrato_hedge_negociado_oc (id_contrato_hedge_negociado);

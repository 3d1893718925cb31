-- What the payable title detail reads about a title's origin and header:
-- the entry invoices it pays, the advance's compensations and reimbursements,
-- conversions, contracts, enrolments, the collection local per user and the
-- commitments' minimum due terms.

-- Titles settled with an advance title's money.
CREATE TABLE IF NOT EXISTS talpo_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiantamento numeric PRIMARY KEY,
  sequencial_titulo_pagar           numeric NOT NULL,  -- the title paid
  sequencial_titulo_adiantamento    numeric NOT NULL,  -- the advance that paid it
  valor_pago                        numeric(15, 2) NOT NULL
);

-- Receivable titles, and the reimbursements of a supplier advance.
CREATE TABLE IF NOT EXISTS talpo_fin.titulo_receber (
  sequencial_titulo_receber numeric PRIMARY KEY,
  valor                     numeric(15, 2) NOT NULL,
  valor_recebido            numeric(15, 2) DEFAULT 0,
  data_baixa                timestamp(0)
);
CREATE TABLE IF NOT EXISTS talpo_fin.adiantamento_resarcimento (
  id_adiantamento_fornecedor numeric NOT NULL,
  sequencial_titulo_receber  numeric NOT NULL,
  CONSTRAINT pk_adiantamento_resarcimento PRIMARY KEY (id_adiantamento_fornecedor, sequencial_titulo_receber)
);

-- Trip advances, whose titles are not compensated here.
CREATE TABLE IF NOT EXISTS talpo_ven.adiantamento_viagem (
  id_adiantamento_viagem  numeric PRIMARY KEY,
  sequencial_titulo_pagar numeric
);

-- Conversions of titles: the titles one consumed and the titles it produced.
CREATE TABLE IF NOT EXISTS talpo_fin.conversao_titulo_pagar (
  sequencial_conversao numeric PRIMARY KEY,
  codigo_empresa       numeric NOT NULL,
  data                 timestamp(0)
);
CREATE TABLE IF NOT EXISTS talpo_fin.item_conversao_pagar (
  sequencial_conversao      numeric NOT NULL,
  sequencial_titulo_origem  numeric,
  sequencial_titulo_destino numeric,
  valor                     numeric(15, 2)
);

-- Enrolled people.
CREATE TABLE IF NOT EXISTS talpo_acad.pessoa (
  id_pessoa numeric PRIMARY KEY,
  nome      varchar(100) NOT NULL
);

-- The collection local a user's titles of a company get.
CREATE TABLE IF NOT EXISTS talpo_fin.parametro_local_cobranca (
  codigo_empresa       numeric NOT NULL,
  usuario              varchar(30) NOT NULL,
  codigo_empresa_local numeric NOT NULL,
  CONSTRAINT pk_parametro_local_cobranca PRIMARY KEY (codigo_empresa, usuario)
);

CREATE OR REPLACE FUNCTION talpo_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN f.bloqueado = 1 THEN 'B' ELSE f.situacao END
    FROM talpo_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;

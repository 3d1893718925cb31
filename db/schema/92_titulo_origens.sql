-- What the payable title detail reads about a title's origin and header:
-- the entry invoices it pays, the advance's compensations and reimbursements,
-- conversions, contracts, enrolments, the collection local per user and the
-- commitments' minimum due terms.

-- Entry invoices as the title's invoice page shows them.
ALTER TABLE talpo_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS especie                   varchar(10),
  ADD COLUMN IF NOT EXISTS serie                     varchar(10),
  ADD COLUMN IF NOT EXISTS data_emissao              timestamp(0),
  ADD COLUMN IF NOT EXISTS id_categoria_nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS valor_total               numeric(15, 2);
ALTER TABLE talpo_mat.vencimentos_nota
  ADD COLUMN IF NOT EXISTS valor_pago numeric(15, 2) DEFAULT 0;

-- A cattle settlement's payments, each by one payable title.
CREATE TABLE IF NOT EXISTS talpo_pec.acerto_forma_pagamento (
  id_acerto_forma_pagamento numeric PRIMARY KEY,
  id_acerto                 numeric NOT NULL,
  sequencial_titulo_pagar   numeric,
  valor                     numeric(15, 2)
);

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

-- The occurrence that compensates an advance, and the commitments' own minimum due terms.
ALTER TABLE talpo_fin.parametros
  ADD COLUMN IF NOT EXISTS ocorrencia_adiantamento numeric,
  ADD COLUMN IF NOT EXISTS id_parametro            numeric;
CREATE TABLE IF NOT EXISTS talpo_fin.parametros_empenho (
  id_parametro           numeric NOT NULL,
  codigo_empenho         numeric NOT NULL,
  dias_minimo_vencimento numeric,
  CONSTRAINT pk_parametros_empenho PRIMARY KEY (id_parametro, codigo_empenho)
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

-- Contracts: dates, value and company; a type may name the supplier of its titles.
ALTER TABLE talpo_fin.contrato
  ADD COLUMN IF NOT EXISTS codigo_empresa  numeric,
  ADD COLUMN IF NOT EXISTS data_emissao    timestamp(0),
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS valor           numeric(15, 2);
ALTER TABLE talpo_fin.tipo_contrato
  ADD COLUMN IF NOT EXISTS codigo_fornecedor_tit numeric;

-- Enrolled people.
CREATE TABLE IF NOT EXISTS talpo_acad.pessoa (
  id_pessoa numeric PRIMARY KEY,
  nome      varchar(100) NOT NULL
);
ALTER TABLE talpo_acad.matricula
  ADD COLUMN IF NOT EXISTS id_pessoa numeric,
  ADD COLUMN IF NOT EXISTS ano       numeric(4),
  ADD COLUMN IF NOT EXISTS situacao  varchar(20);

-- The collection local a user's titles of a company get.
CREATE TABLE IF NOT EXISTS talpo_fin.parametro_local_cobranca (
  codigo_empresa       numeric NOT NULL,
  usuario              varchar(30) NOT NULL,
  codigo_empresa_local numeric NOT NULL,
  CONSTRAINT pk_parametro_local_cobranca PRIMARY KEY (codigo_empresa, usuario)
);

-- A blocked supplier stays active but may not be used.
ALTER TABLE talpo_mat.fornecedor ADD COLUMN IF NOT EXISTS bloqueado numeric(1) DEFAULT 0;
CREATE OR REPLACE FUNCTION talpo_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN f.bloqueado = 1 THEN 'B' ELSE f.situacao END
    FROM talpo_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;

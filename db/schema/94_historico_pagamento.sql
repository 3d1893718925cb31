-- Payment history of a payable title: payments with their bank movements,
-- invoice payments (approved and pending), reversals, cancelled electronic
-- payments, and the settings that caption the currencies.

-- Kinds of settlement; `pagar` 1 marks those of accounts payable, `tipo` "B",
-- "C" or "D" those that are real payments.
CREATE TABLE IF NOT EXISTS talpo_fin.tipo_baixa (
  codigo_tipo_baixa numeric PRIMARY KEY,
  descricao         varchar(60) NOT NULL,
  pagar             numeric(1) DEFAULT 1,
  tipo              varchar(1)
);

-- Movements of the company's bank accounts; situation "C" once reconciled.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_movimento_bancario;
CREATE TABLE IF NOT EXISTS talpo_fin.movimento_bancario (
  id_movimento_bancario     numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_movimento_bancario'),
  sequencial_conta_corrente numeric,
  especie                   varchar(10),
  documento                 varchar(30),
  situacao                  varchar(1),
  data                      timestamp(0),
  valor                     numeric(15, 2),
  usuario_criacao           varchar(30),
  data_criacao              timestamp(0) DEFAULT talpo.data_servidor()
);

CREATE INDEX IF NOT EXISTS pagamento_titulo_titulo ON talpo_fin.pagamento_titulo (sequencial_titulo_pagar);

-- Titles settled through an invoice of the supplier, and those awaiting approval.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_pagamento_fatura;
CREATE TABLE IF NOT EXISTS talpo_fin.pagamento_fatura (
  id_pagamento_fatura     numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_pagamento_fatura'),
  sequencial_titulo_pagar numeric NOT NULL,
  codigo_tipo_baixa       numeric,
  data                    timestamp(0),
  acrescimo1              numeric(15, 2) DEFAULT 0,
  acrescimo2              numeric(15, 2) DEFAULT 0,
  desconto1               numeric(15, 2) DEFAULT 0,
  desconto2               numeric(15, 2) DEFAULT 0,
  valor_bruto             numeric(15, 2),
  valor_liquido           numeric(15, 2),
  usuario                 varchar(30),
  data_criacao            timestamp(0) DEFAULT talpo.data_servidor(),
  observacao              varchar(250)
);
CREATE SEQUENCE IF NOT EXISTS talpo_ger.sq_pagamento_fatura_wf;
CREATE TABLE IF NOT EXISTS talpo_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf  numeric PRIMARY KEY DEFAULT nextval('talpo_ger.sq_pagamento_fatura_wf'),
  sequencial_titulo_pagar numeric NOT NULL,
  situacao                varchar(1) DEFAULT 'P',
  codigo_tipo_baixa       numeric,
  data                    timestamp(0),
  acrescimo1              numeric(15, 2) DEFAULT 0,
  acrescimo2              numeric(15, 2) DEFAULT 0,
  desconto1               numeric(15, 2) DEFAULT 0,
  desconto2               numeric(15, 2) DEFAULT 0,
  valor_bruto             numeric(15, 2),
  valor_liquido           numeric(15, 2),
  usuario                 varchar(30),
  data_criacao            timestamp(0) DEFAULT talpo.data_servidor(),
  observacao              varchar(250)
);

-- Return invoices whose value was rebated from an invoice payment.
CREATE TABLE IF NOT EXISTS talpo_mat.nota_devolucao (
  id_nota_devolucao  numeric PRIMARY KEY,
  numero_nota_saida  varchar(20)
);
CREATE TABLE IF NOT EXISTS talpo_mat.nota_devolucao_abatimento (
  id_pagamento_fatura numeric NOT NULL,
  id_nota_devolucao   numeric NOT NULL
);

-- A reversal of a payment: the reversed movement, and the movement the
-- reversal generated; one line per title it touched.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_estorno_pagamento;
CREATE TABLE IF NOT EXISTS talpo_fin.estorno_pagamento (
  id_estorno_pagamento        numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_estorno_pagamento'),
  id_movimento_bancario       numeric NOT NULL,
  id_movimento_estorno        numeric,
  data                        timestamp(0),
  usuario_criacao             varchar(30),
  data_criacao                timestamp(0) DEFAULT talpo.data_servidor(),
  observacao                  varchar(250)
);
CREATE TABLE IF NOT EXISTS talpo_fin.estorno_pagamento_titulo (
  id_estorno_pagamento    numeric NOT NULL,
  sequencial_titulo_pagar numeric NOT NULL,
  codigo_tipo_baixa       numeric,
  acrescimo1              numeric(15, 2) DEFAULT 0,
  acrescimo2              numeric(15, 2) DEFAULT 0,
  desconto1               numeric(15, 2) DEFAULT 0,
  desconto2               numeric(15, 2) DEFAULT 0,
  valor_bruto             numeric(15, 2),
  valor_liquido           numeric(15, 2),
  moeda_pagamento         numeric
);

-- Electronic payments sent to the bank, and their cancellations.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_pagamento_eletronico;
CREATE TABLE IF NOT EXISTS talpo_fin.pagamento_eletronico (
  id_pagamento_eletronico    numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_pagamento_eletronico'),
  id_titulo_pagar_modalidade numeric,
  numero_pagamento           numeric,
  data_pagamento             timestamp(0),
  retorno                    varchar(1),
  data_baixa                 timestamp(0)
);
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_historico_cancelamento_pagfor;
CREATE TABLE IF NOT EXISTS talpo_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_historico_cancelamento_pagfor'),
  id_pagamento_eletronico          numeric NOT NULL,
  usuario                          varchar(30),
  data                             timestamp(0) DEFAULT talpo.data_servidor()
);

-- Payable titles with their supplier's and company's names, for the reports.
CREATE OR REPLACE VIEW talpo_fin.v_titulo_pagar AS
  SELECT t.*, f.razao_social razao_social_fornecedor, e.razao_social razao_social_empresa
    FROM talpo_fin.titulo_pagar t
    LEFT JOIN talpo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN talpo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa;

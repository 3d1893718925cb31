-- Cost distribution of payable titles: the cost lines' own columns, budget
-- commitments and their groups, cost objects and who may use them, ledger
-- accounts and their cost objects, accounting histories, apportionment tables,
-- minimum due terms per commitment and the cost lines of entry invoices.

-- Commitment groups: 'D' expenses, 'I' non-operating; others may not take a title's cost.
CREATE TABLE IF NOT EXISTS talpo_ger.grupo_empenho (
  codigo_grupo_empenho numeric PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  tipo                 varchar(1) NOT NULL
);

CREATE TABLE IF NOT EXISTS talpo_ger.objeto_custo (
  codigo_objeto_custo numeric PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  ativo               numeric(1) DEFAULT 1
);
-- The cost objects an employee may charge.
CREATE TABLE IF NOT EXISTS talpo_ger.objeto_custo_funcionario (
  codigo_objeto_custo numeric NOT NULL,
  codigo_funcionario  numeric NOT NULL,
  PRIMARY KEY (codigo_objeto_custo, codigo_funcionario)
);
-- Which cost objects a commitment may be charged to, per company.
CREATE TABLE IF NOT EXISTS talpo_ger.empenho_conta (
  codigo_empenho      numeric NOT NULL,
  codigo_objeto_custo numeric NOT NULL,
  codigo_empresa      numeric NOT NULL,
  PRIMARY KEY (codigo_empenho, codigo_objeto_custo, codigo_empresa)
);

-- Ledger accounts of the unified chart; an account's number may equal a commitment's code.
CREATE TABLE IF NOT EXISTS talpo_fis.conta_contabil (
  codigo_conta_contabil numeric PRIMARY KEY,
  codigo_empresa        numeric NOT NULL,
  conta                 numeric NOT NULL,
  descricao             varchar(100) NOT NULL,
  possui_centro_custo   numeric(1) DEFAULT 0,
  codigo_conta_pai      numeric
);
CREATE TABLE IF NOT EXISTS talpo_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil numeric NOT NULL,
  codigo_objeto_custo   numeric NOT NULL,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

CREATE TABLE IF NOT EXISTS talpo_fis.historico (
  id_historico     numeric PRIMARY KEY,
  codigo_historico numeric NOT NULL UNIQUE,
  descricao        varchar(100) NOT NULL
);

-- Apportionment tables: shares (percent) of commitment and cost object.
CREATE TABLE IF NOT EXISTS talpo_ger.tabela_rateio (
  id_tabela_rateio numeric PRIMARY KEY,
  descricao        varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS talpo_ger.tabela_rateio_item (
  id_tabela_rateio_item numeric PRIMARY KEY,
  id_tabela_rateio      numeric NOT NULL REFERENCES talpo_ger.tabela_rateio,
  codigo_empenho        numeric NOT NULL,
  codigo_objeto_custo   numeric,
  percentual            numeric(9, 4) NOT NULL
);

-- The minimum days to the due date a commitment (accounting account) needs.
CREATE TABLE IF NOT EXISTS talpo_fin.parametros_empenho (
  id_parametro           numeric NOT NULL,
  codigo_empenho         numeric NOT NULL,
  dias_minimo_vencimento numeric,
  dias_conta             numeric,
  PRIMARY KEY (id_parametro, codigo_empenho)
);

CREATE TABLE IF NOT EXISTS talpo_mat.nota_entrada_custo (
  id_nota_entrada_custo numeric PRIMARY KEY,
  id_nota_entrada       numeric NOT NULL,
  codigo_empenho        numeric NOT NULL,
  codigo_objeto_custo   numeric,
  valor                 numeric(15, 2) NOT NULL
);

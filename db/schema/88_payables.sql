-- Accounts payable: the payable title with every column its windows carry, the
-- tables its list and save rules read, and the cattle-purchase advance under
-- the names of its columns in the order windows.

------------------------------------------------------------------------------
-- The advance of a cattle purchase order, under its own names
------------------------------------------------------------------------------

ALTER TABLE talpo_pec.adiantamento_compra_gado RENAME COLUMN data_vencimento TO data_pagamento;
ALTER TABLE talpo_pec.adiantamento_compra_gado RENAME COLUMN valor_adiantamento TO valor;
ALTER TABLE talpo_pec.adiantamento_compra_gado
  ADD COLUMN IF NOT EXISTS tipo                      varchar(20) DEFAULT 'COMPRA',
  ADD COLUMN IF NOT EXISTS favorecido                varchar(100),
  ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido       varchar(20),
  ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido    varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS codigo_banco              numeric,
  ADD COLUMN IF NOT EXISTS agencia                   varchar(10),
  ADD COLUMN IF NOT EXISTS digito_agencia            varchar(2),
  ADD COLUMN IF NOT EXISTS conta_corrente            varchar(20),
  ADD COLUMN IF NOT EXISTS digito_conta_corrente     varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_conta                numeric(1) DEFAULT 1,   -- 1 checking, 2 savings
  ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa_local      numeric;

------------------------------------------------------------------------------
-- Suppliers and the payee bank-account register
------------------------------------------------------------------------------

ALTER TABLE talpo_mat.fornecedor
  ADD COLUMN IF NOT EXISTS nome_fantasia             varchar(60),
  ADD COLUMN IF NOT EXISTS cgc                       varchar(20),
  ADD COLUMN IF NOT EXISTS tipo_pessoa               varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS situacao                  varchar(1) DEFAULT 'A',  -- I inactive
  ADD COLUMN IF NOT EXISTS codigo_banco              numeric,
  ADD COLUMN IF NOT EXISTS codigo_agencia            varchar(10),
  ADD COLUMN IF NOT EXISTS digito_agencia            varchar(2),
  ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor varchar(20),
  ADD COLUMN IF NOT EXISTS digito_conta_corrente     varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_conta                numeric(1);

ALTER TABLE talpo_fin.cliente
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J';

-- The register of an entity's bank accounts (who pays into which account):
-- ID_ENTIDADE the supplier's entity, ID_ENTIDADE_FAVORECIDO the payee's.
ALTER TABLE talpo_fin.conta_corrente_entidade RENAME COLUMN codigo_agencia TO agencia;
ALTER TABLE talpo_fin.conta_corrente_entidade RENAME COLUMN conta_corrente TO conta;
ALTER TABLE talpo_fin.conta_corrente_entidade RENAME COLUMN digito_conta_corrente TO digito_conta;
ALTER TABLE talpo_fin.conta_corrente_entidade RENAME COLUMN favorecido TO nome;
ALTER TABLE talpo_fin.conta_corrente_entidade RENAME COLUMN ativo TO ativa;
ALTER TABLE talpo_fin.conta_corrente_entidade
  ADD COLUMN IF NOT EXISTS tipo                   varchar(20),   -- the kind of advance it serves
  ADD COLUMN IF NOT EXISTS id_entidade_favorecido numeric;

------------------------------------------------------------------------------
-- The payable title
------------------------------------------------------------------------------

ALTER TABLE talpo_fis.empresa ADD COLUMN IF NOT EXISTS codigo_indice numeric DEFAULT 1;

ALTER TABLE talpo_fin.titulo_pagar
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo           numeric,
  ADD COLUMN IF NOT EXISTS codigo_empenho                numeric,
  ADD COLUMN IF NOT EXISTS multa                         numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mora_diaria                   numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS abatimento                    numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS despesas                      numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto_diario               numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS juros_multa                   numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS juros_mora                    numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_juros                   numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto                      numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_desconto                 timestamp(0),
  ADD COLUMN IF NOT EXISTS tipo_desconto                 varchar(1) DEFAULT 'P',   -- P percent, V value
  ADD COLUMN IF NOT EXISTS valor_pago                    numeric(15, 2),
  ADD COLUMN IF NOT EXISTS usuario_baixa                 varchar(30),
  ADD COLUMN IF NOT EXISTS codigo_tipo_baixa             numeric,
  ADD COLUMN IF NOT EXISTS justificativa                 varchar(1000),
  ADD COLUMN IF NOT EXISTS numero_recno_dataflex         numeric,
  ADD COLUMN IF NOT EXISTS finalidade_cheque             varchar(100),
  ADD COLUMN IF NOT EXISTS finalidade_titulo             varchar(100),
  ADD COLUMN IF NOT EXISTS codigo_representante          numeric,
  ADD COLUMN IF NOT EXISTS codigo_cliente                numeric,
  ADD COLUMN IF NOT EXISTS pedido_cheque                 numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ano_nosso_numero              numeric,
  ADD COLUMN IF NOT EXISTS status_pagfor                 varchar(10),
  ADD COLUMN IF NOT EXISTS data_baixa_pagfor             timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_aprovacao_pagto       varchar(30),
  ADD COLUMN IF NOT EXISTS data_aprovacao_pagto          timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao_aprovacao            varchar(1) DEFAULT 'N',  -- N V A R
  ADD COLUMN IF NOT EXISTS usuario_redirecionamento      varchar(30),
  ADD COLUMN IF NOT EXISTS data_integracao               timestamp(0),
  ADD COLUMN IF NOT EXISTS data_envio                    timestamp(0),
  ADD COLUMN IF NOT EXISTS data_criacao                  timestamp(0) DEFAULT talpo.data_servidor(),
  ADD COLUMN IF NOT EXISTS excluir_fluxo_caixa           numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_redirecionamento         timestamp(0),
  ADD COLUMN IF NOT EXISTS id_integracao_contabil        numeric,
  ADD COLUMN IF NOT EXISTS titulo_icms_frete             numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pagamento_antecipado_liberado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigo_usuario                numeric,
  ADD COLUMN IF NOT EXISTS codigo_banco                  numeric,
  ADD COLUMN IF NOT EXISTS observacao                    varchar(1024),
  ADD COLUMN IF NOT EXISTS codigo_banco_fornecedor       numeric,
  ADD COLUMN IF NOT EXISTS codigo_agencia_fornecedor     varchar(10),
  ADD COLUMN IF NOT EXISTS digito_agencia_fornecedor     varchar(2),
  ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor     varchar(20),
  ADD COLUMN IF NOT EXISTS digito_conta_fornecedor       varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_conta                    numeric(1),
  ADD COLUMN IF NOT EXISTS nosso_numero                  varchar(30),
  ADD COLUMN IF NOT EXISTS carteira                      varchar(10),
  ADD COLUMN IF NOT EXISTS valor_documento               numeric(15, 2),
  ADD COLUMN IF NOT EXISTS fator_vencimento              numeric,
  ADD COLUMN IF NOT EXISTS modalidade_pagamento          varchar(2) DEFAULT '00',
  ADD COLUMN IF NOT EXISTS campo_livre                   varchar(30),
  ADD COLUMN IF NOT EXISTS finalidade_doc                varchar(5),
  ADD COLUMN IF NOT EXISTS digito_codigo_barra           varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_documento                varchar(5),
  ADD COLUMN IF NOT EXISTS instrucao                     varchar(100),
  ADD COLUMN IF NOT EXISTS valor_carteira                numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxa_boleto                   numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_contrato                   numeric,
  ADD COLUMN IF NOT EXISTS documento                     varchar(30),
  ADD COLUMN IF NOT EXISTS usuario_criacao               varchar(30),
  ADD COLUMN IF NOT EXISTS razao_social_favorecido       varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido        varchar(1),
  ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido           varchar(20),
  ADD COLUMN IF NOT EXISTS data_fechamento_cambio        timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_fechamento_cambio       numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev     numeric,
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_gnre    numeric,
  ADD COLUMN IF NOT EXISTS sequencial_tributacao_entrada numeric,
  ADD COLUMN IF NOT EXISTS id_cte_viagem                 numeric,
  ADD COLUMN IF NOT EXISTS codigo_favorecido             numeric,
  ADD COLUMN IF NOT EXISTS sequencial_romaneio           numeric,
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada       numeric,
  ADD COLUMN IF NOT EXISTS observacao_pagfor             varchar(40),
  ADD COLUMN IF NOT EXISTS id_conta_corrente_entidade    numeric,
  ADD COLUMN IF NOT EXISTS id_contrato_cambio            numeric;
CREATE INDEX IF NOT EXISTS titulo_pagar_empresa_vencimento ON talpo_fin.titulo_pagar (codigo_empresa, data_vencimento);
CREATE INDEX IF NOT EXISTS titulo_pagar_fornecedor ON talpo_fin.titulo_pagar (codigo_fornecedor);

-- Title species each user may use (USUARIO in upper case).
CREATE TABLE IF NOT EXISTS talpo_fin.especie_titulo_usuario (
  usuario                   varchar(30) NOT NULL,
  sequencial_especie_titulo numeric NOT NULL,
  CONSTRAINT pk_especie_titulo_usuario PRIMARY KEY (usuario, sequencial_especie_titulo)
);

-- Finance parameters per company.
CREATE TABLE IF NOT EXISTS talpo_fin.parametros (
  codigo_empresa numeric PRIMARY KEY
);
ALTER TABLE talpo_fin.parametros
  ADD COLUMN IF NOT EXISTS codigo_empresa_local_tit_pagar numeric,
  ADD COLUMN IF NOT EXISTS dias_vencimento_futuro_pagar   numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dias_minimo_vencimento         numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS altera_titulo_pagar            numeric(1) DEFAULT 0;

-- Accounting parameters by name.
CREATE TABLE IF NOT EXISTS talpo_fis.parametro_contabil (
  nome    varchar(60) PRIMARY KEY,
  valor_n numeric,
  valor_c varchar(200)
);

-- Employees: who sees every title, and who may change the cost lines of an approved one.
ALTER TABLE talpo_rh.funcionario
  ADD COLUMN IF NOT EXISTS visualizar_titulo_pagar numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS alterar_distribuicao    numeric(1) DEFAULT 0;

-- Visas (V), approvals (A) and rejections (R) of a title.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_titulo_pagar_aprovacao;
CREATE TABLE IF NOT EXISTS talpo_fin.titulo_pagar_aprovacao (
  id_titulo_pagar_aprovacao numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_titulo_pagar_aprovacao'),
  sequencial_titulo_pagar   numeric NOT NULL,
  tipo                      varchar(1) NOT NULL CHECK (tipo IN ('A', 'V', 'R')),
  usuario                   varchar(30),
  data                      timestamp(0) DEFAULT talpo.data_servidor()
);
CREATE INDEX IF NOT EXISTS titulo_pagar_aprovacao_titulo ON talpo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar);

-- Exchange contracts that fix the rate of a foreign-currency title.
CREATE TABLE IF NOT EXISTS talpo_fin.contrato_cambio (
  id_contrato_cambio      numeric PRIMARY KEY,
  sequencial_titulo_pagar numeric,
  valor_cambio            numeric(15, 4)
);

-- Daily values of the currency indexes.
CREATE TABLE IF NOT EXISTS talpo_fin.cotacao_indice (
  codigo_indice numeric NOT NULL,
  data          timestamp(0) NOT NULL,
  valor         numeric(15, 6) NOT NULL,
  CONSTRAINT pk_cotacao_indice PRIMARY KEY (codigo_indice, data)
);

-- The value of an index on a day: the latest quote up to that day; 1 for the
-- national currency without quotes, 0 for another.
CREATE OR REPLACE FUNCTION talpo_fin.valor_indice(p_codigo_indice numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT c.valor FROM talpo_fin.cotacao_indice c
             WHERE c.codigo_indice = p_codigo_indice AND c.data <= date_trunc('day', p_data)
             ORDER BY c.data DESC LIMIT 1),
           CASE WHEN p_codigo_indice = (SELECT moeda_nacional FROM talpo.config_talpo) THEN 1 ELSE 0 END)
$$;

-- Electronic-payment items sent to the bank, and whether the bank answered.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_item_pagamento_eletronico;
CREATE TABLE IF NOT EXISTS talpo_fin.item_pagamento_eletronico (
  id_item_pagamento_eletronico numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_item_pagamento_eletronico'),
  sequencial_titulo_pagar      numeric NOT NULL,
  data_envio                   timestamp(0),
  data_retorno                 timestamp(0)
);

-- Payment instructions of a title (the least the list reads).
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_titulo_pagar_modalidade;
CREATE TABLE IF NOT EXISTS talpo_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_titulo_pagar_modalidade'),
  sequencial_titulo_pagar    numeric NOT NULL
);
ALTER TABLE talpo_fin.titulo_pagar_modalidade
  ADD COLUMN IF NOT EXISTS descricao_modalidade_pagamento varchar(60);

-- Cost lines of a title.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_custo_titulo_pagar;
CREATE TABLE IF NOT EXISTS talpo_fin.custo_titulo_pagar (
  id_custo_titulo_pagar   numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_custo_titulo_pagar'),
  sequencial_titulo_pagar numeric NOT NULL
);
ALTER TABLE talpo_fin.custo_titulo_pagar
  ADD COLUMN IF NOT EXISTS codigo_empenho      numeric,
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric,
  ADD COLUMN IF NOT EXISTS valor               numeric(15, 2),
  ADD COLUMN IF NOT EXISTS percentual          numeric(9, 4);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_titulo ON talpo_fin.custo_titulo_pagar (sequencial_titulo_pagar);

-- Occurrence kinds and the occurrences of a title.
CREATE TABLE IF NOT EXISTS talpo_fin.ocorrencia_pagar (
  codigo_ocorrencia numeric PRIMARY KEY,
  descricao         varchar(60) NOT NULL,
  tipo_complemento  varchar(1),
  campo_modificacao varchar(1),
  tipo_modificacao  varchar(1),
  atualiza_titulo   numeric(1) DEFAULT 0
);
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_historico_ocorrencia;
CREATE TABLE IF NOT EXISTS talpo_fin.historico_ocorrencia (
  id_historico_ocorrencia numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_historico_ocorrencia'),
  sequencial_titulo_pagar numeric NOT NULL,
  codigo_ocorrencia       numeric NOT NULL,
  complemento             varchar(100),
  data                    timestamp(0) DEFAULT talpo.data_servidor(),
  usuario                 varchar(30)
);

-- Contracts a title may come from.
CREATE TABLE IF NOT EXISTS talpo_fin.tipo_contrato (
  id_tipo_contrato numeric PRIMARY KEY,
  tipo             varchar(2) NOT NULL,
  descricao        varchar(60)
);
CREATE TABLE IF NOT EXISTS talpo_fin.contrato (
  id_contrato       numeric PRIMARY KEY,
  id_tipo_contrato  numeric,
  codigo_fornecedor numeric
);

-- Academic enrolments, the origin of academic titles.
CREATE TABLE IF NOT EXISTS talpo_acad.curso (
  id_curso       numeric PRIMARY KEY,
  codigo_empresa numeric,
  descricao      varchar(100)
);
CREATE TABLE IF NOT EXISTS talpo_acad.serie (
  id_serie numeric PRIMARY KEY,
  id_curso numeric
);
CREATE TABLE IF NOT EXISTS talpo_acad.matricula (
  id_matricula numeric PRIMARY KEY,
  id_serie     numeric
);

-- Payments of a title with the bank movement that paid it.
CREATE TABLE IF NOT EXISTS talpo_fin.pagamento_titulo (
  id_pagamento_titulo     numeric PRIMARY KEY,
  sequencial_titulo_pagar numeric NOT NULL,
  codigo_banco            numeric,
  codigo_agencia          varchar(10),
  numero_conta            varchar(20),
  tipo_movimento          varchar(10),
  numero_documento        varchar(30),
  valor                   numeric(15, 2),
  data                    timestamp(0)
);

-- Export invoices behind an entry invoice (the sales orders a title pays for),
-- and the entry invoices whose due dates made a title.
CREATE TABLE IF NOT EXISTS talpo_mat.nota_entrada_exportacao (
  sequencial_nota_entrada        numeric NOT NULL,
  numero_ordem_venda             varchar(20),
  numero_referencia_frigorifico  varchar(30),
  numero_referencia_cliente      varchar(30)
);
CREATE TABLE IF NOT EXISTS talpo_mat.vencimentos_nota (
  sequencial_titulo_pagar numeric NOT NULL,
  sequencial_nota_entrada numeric NOT NULL
);

-- The companies the session user may use.
CREATE OR REPLACE VIEW talpo.empresas_permitidas AS
  SELECT e.codigo_empresa FROM talpo_fis.empresa e WHERE talpo.permissao_empresa(e.codigo_empresa) = 1;

-- A title's description: its payee's or supplier's name.
CREATE OR REPLACE FUNCTION talpo_fin.descricao_titulo(p_sequencial_titulo_pagar numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(t.razao_social_favorecido, l.razao_social, f.razao_social)
    FROM talpo_fin.titulo_pagar t
    LEFT JOIN talpo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN talpo_fin.cliente l ON l.codigo_cliente = t.codigo_cliente
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;
CREATE TABLE IF NOT EXISTS talpo_ger.empenho (
  codigo_empenho          numeric PRIMARY KEY,
  descricao               varchar(100) NOT NULL,
  ativo                   numeric(1) DEFAULT 1,
  tipo_empenho_financeiro numeric(1) DEFAULT 1
);

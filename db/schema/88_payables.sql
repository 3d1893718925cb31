-- Accounts payable: the tables the payable title's list and save rules read.

------------------------------------------------------------------------------
-- The payable title
------------------------------------------------------------------------------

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
  codigo_empresa numeric PRIMARY KEY,
  codigo_empresa_local_tit_pagar numeric,
  dias_vencimento_futuro_pagar numeric DEFAULT 0,
  dias_minimo_vencimento numeric DEFAULT 0,
  altera_titulo_pagar numeric(1) DEFAULT 0,
  -- Minimum due terms per commitment under a company's finance parameters.
  id_parametro numeric,
  -- The occurrence that compensates an advance, and the commitments' own minimum due terms.
  ocorrencia_adiantamento numeric,
  -- How many approvals a company's titles need; whether payment currencies other
  -- than the national one are shown as they were paid.
  qtde_aprovacao_financeira numeric
);

-- Accounting parameters by name.
CREATE TABLE IF NOT EXISTS talpo_fis.parametro_contabil (
  nome    varchar(60) PRIMARY KEY,
  valor_n numeric,
  valor_c varchar(200)
);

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
  data_retorno                 timestamp(0),
  -- The bank's answer to an electronic-payment item: O settled, R rejected.
  id_titulo_pagar_modalidade   numeric,
  retorno                      varchar(1)
);

-- Payment instructions of a title (the least the list reads).
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_titulo_pagar_modalidade;
CREATE TABLE IF NOT EXISTS talpo_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade     numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_titulo_pagar_modalidade'),
  sequencial_titulo_pagar        numeric NOT NULL,
  descricao_modalidade_pagamento varchar(60),
  codigo_banco_modalidade        numeric,
  modalidade_pagamento           varchar(3),
  descricao_modalidade           varchar(100),
  valor                          numeric(15, 2),
  codigo_indice                  numeric,
  codigo_empresa_local           numeric,
  razao_social_favorecido        varchar(100),
  tipo_pessoa_favorecido         varchar(1),
  cnpj_cpf_favorecido            varchar(20),
  codigo_banco_fornecedor        numeric,
  codigo_agencia_fornecedor      numeric,
  digito_agencia_fornecedor      varchar(2),
  conta_corrente_fornecedor      numeric,
  digito_conta_fornecedor        varchar(2),
  tipo_conta                     varchar(2),
  campo_livre                    varchar(25),
  finalidade_doc                 varchar(5),
  finalidade_ted                 varchar(5),
  comp_tipo_servico              varchar(5),
  codigo_compensacao             varchar(3),
  indicativo_forma_pagamento     varchar(2),
  tipo_documento                 varchar(2),
  hora_consulta_saldo            timestamp(0),
  instrucao                      varchar(40),
  codigo_filial                  varchar(3),
  codigo_barra_boleto            varchar(44),
  linha_digitavel_boleto         varchar(48),
  id_tipo_codbar                 numeric,
  codigo_banco                   numeric,
  moeda                          varchar(1),
  digito_codigo_barra            varchar(1),
  fator_vencimento               varchar(4),
  valor_documento                numeric(15, 2),
  carteira                       varchar(10),
  nosso_numero                   varchar(20),
  data_vencimento_boleto         timestamp(0),
  data_pagamento_boleto          timestamp(0),
  razao_social_pagador           varchar(100),
  tipo_pessoa_pagador            varchar(1),
  cnpj_cpf_pagador               varchar(20),
  razao_social_sacador           varchar(100),
  tipo_pessoa_sacador            varchar(1),
  cnpj_cpf_sacador               varchar(20),
  codigo_rastreamento            varchar(30),
  reconhecimento_divida          varchar(1),
  codigo_motivo_alegacao         varchar(5),
  tipo_contribuinte              numeric,
  id_contribuinte                varchar(20),
  nome_contribuinte              varchar(100),
  codigo_receita_tributo         varchar(10),
  numero_referencia_tributo      varchar(20),
  id_parametro_pagamento_inss    numeric,
  valor_outras_entidades         numeric(15, 2),
  valor_receita_bruta_acumulada  numeric(15, 2),
  valor_honorario                numeric(15, 2),
  codigo_divida_ativa            varchar(20),
  inscricao_estadual             varchar(20),
  numero_parcela_notificacao     varchar(20),
  exercicio                      varchar(10),
  renavam                        varchar(20),
  novo_renavam                   varchar(20),
  unidade_federativa             varchar(2),
  codigo_municipio               varchar(10),
  placa                          varchar(10),
  pagamento_fgts                 numeric(1) DEFAULT 0,
  id_fgts                        varchar(20),
  numero_lacre_conect_social     varchar(20),
  digito_lacre_conect_social     varchar(2),
  tipo_chave                     varchar(2),
  chave_pix                      varchar(100),
  pix_qrcode                     varchar(500)
);

-- Cost lines of a title.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_custo_titulo_pagar;
CREATE TABLE IF NOT EXISTS talpo_fin.custo_titulo_pagar (
  id_custo_titulo_pagar   numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_custo_titulo_pagar'),
  sequencial_titulo_pagar numeric NOT NULL,
  codigo_empenho          numeric,
  codigo_objeto_custo     numeric,
  valor                   numeric(15, 2),
  percentual              numeric(9, 4),
  origem                  varchar(1),
  observacao              varchar(500),
  id_historico            numeric
);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_titulo ON talpo_fin.custo_titulo_pagar (sequencial_titulo_pagar);

-- Occurrence kinds and the occurrences of a title.
CREATE TABLE IF NOT EXISTS talpo_fin.ocorrencia_pagar (
  -- The occurrence catalogue and the occurrences name the type by its id.
  id_ocorrencia_pagar numeric PRIMARY KEY,
  descricao         varchar(60) NOT NULL,
  tipo_complemento  varchar(1),
  campo_modificacao varchar(1),
  tipo_modificacao  varchar(1),
  atualiza_titulo   numeric(1) DEFAULT 0,
  -- complemento 1: the type takes a complement, whose form tipo_complemento gives
  -- (D a date, C a text, V, U); campo_modificacao (U, R, G) what a text one is filled with.
  complemento       numeric(1) DEFAULT 0
);
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_historico_ocorrencia;
CREATE TABLE IF NOT EXISTS talpo_fin.historico_ocorrencia (
  id_historico_ocorrencia numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_historico_ocorrencia'),
  sequencial_titulo_pagar numeric NOT NULL,
  id_ocorrencia_pagar     numeric NOT NULL,
  complemento             varchar(100),
  data                    timestamp(0) DEFAULT talpo.data_servidor(),
  usuario                 varchar(30),
  observacao              varchar(1024),
  data_criacao            timestamp(0),
  sequencial_nota_entrada numeric,
  origem                  varchar(1)
);

-- Contracts a title may come from.
CREATE TABLE IF NOT EXISTS talpo_fin.tipo_contrato (
  id_tipo_contrato      numeric PRIMARY KEY,
  tipo                  varchar(2) NOT NULL,
  descricao             varchar(60),
  codigo_fornecedor_tit numeric
);
CREATE TABLE IF NOT EXISTS talpo_fin.contrato (
  id_contrato       numeric PRIMARY KEY,
  id_tipo_contrato  numeric,
  codigo_fornecedor numeric,
  -- Contracts: dates, value and company; a type may name the supplier of its titles.
  codigo_empresa    numeric,
  data_emissao      timestamp(0),
  data_vencimento   timestamp(0),
  valor             numeric(15, 2)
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
  id_serie     numeric,
  id_pessoa    numeric,
  ano          numeric(4),
  situacao     varchar(20)
);

-- Payments of a title with the bank movement that paid it.
CREATE TABLE IF NOT EXISTS talpo_fin.pagamento_titulo (
  id_pagamento_titulo        numeric PRIMARY KEY,
  sequencial_titulo_pagar    numeric NOT NULL,
  codigo_banco               numeric,
  codigo_agencia             varchar(10),
  numero_conta               varchar(20),
  tipo_movimento             varchar(10),
  numero_documento           varchar(30),
  valor                      numeric(15, 2),
  data                       timestamp(0),
  id_titulo_pagar_modalidade numeric,
  -- A payment: `valor` is what left the account (its net value), `valor_bruto`
  -- the amount settled before additions and discounts.
  id_movimento_bancario      numeric,
  codigo_tipo_baixa          numeric,
  acrescimo1                 numeric(15, 2) DEFAULT 0,
  acrescimo2                 numeric(15, 2) DEFAULT 0,
  desconto1                  numeric(15, 2) DEFAULT 0,
  desconto2                  numeric(15, 2) DEFAULT 0,
  valor_bruto                numeric(15, 2),
  moeda_pagamento            numeric,
  valor_cotacao              numeric(15, 6) DEFAULT 0,
  usuario                    varchar(30),
  data_criacao               timestamp(0) DEFAULT talpo.data_servidor(),
  observacao                 varchar(250)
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
  sequencial_nota_entrada numeric NOT NULL,
  valor_pago numeric(15, 2) DEFAULT 0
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
  tipo_empenho_financeiro numeric(1) DEFAULT 1,
  codigo_grupo_empenho    numeric
);

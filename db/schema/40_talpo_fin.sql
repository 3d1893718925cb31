-- Schema talpo_fin: financial registers.

-- Due dates of payable titles released below the minimum term, per user.
CREATE TABLE talpo_fin.liberacao_vencimento_pagar (
  codigo_empresa    numeric NOT NULL,
  codigo_fornecedor numeric NOT NULL,
  numero_titulo     varchar(30) NOT NULL,
  usuario_liberado  varchar(30) NOT NULL,
  data_vencimento   timestamp(0) NOT NULL,
  data_liberacao    timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  CONSTRAINT pk_liberacao_vencimento_pagar
    PRIMARY KEY (codigo_empresa, codigo_fornecedor, numero_titulo, usuario_liberado, data_vencimento)
);

-- Currencies and price indexes.
CREATE TABLE talpo_fin.indice (
  codigo_indice numeric PRIMARY KEY,
  descricao     varchar(60) NOT NULL,
  sigla         varchar(10),
  mascara       varchar(20) DEFAULT ',0.00'
);

CREATE TABLE talpo_fin.cidade (
  id_cidade             numeric PRIMARY KEY,
  descricao             varchar(100) NOT NULL,
  uf                    varchar(2) NOT NULL,
  codigo_municipio_ibge numeric
);

CREATE TABLE talpo_fin.cep (
  cep        varchar(9) PRIMARY KEY,
  logradouro varchar(100),
  bairro     varchar(60),
  id_cidade  numeric REFERENCES talpo_fin.cidade
);

CREATE TABLE talpo_fin.banco (
  codigo_banco numeric PRIMARY KEY,
  nome         varchar(100) NOT NULL
);

CREATE TABLE talpo_fin.especie_titulo (
  sequencial_especie_titulo numeric PRIMARY KEY,
  codigo_especie            varchar(10) NOT NULL,
  descricao                 varchar(60)
);

CREATE SEQUENCE talpo_fin.sq_conta_corrente_entidade;
CREATE TABLE talpo_fin.conta_corrente_entidade (
  id_conta_corrente_entidade numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_conta_corrente_entidade'),
  id_entidade                numeric NOT NULL,
  codigo_banco               numeric,
  codigo_agencia             varchar(10),
  digito_agencia             varchar(2),
  conta_corrente             varchar(20),
  digito_conta_corrente      varchar(2),
  tipo_conta                 varchar(1) DEFAULT 'C',   -- C current, P savings
  cnpj_cpf_favorecido        varchar(20),
  tipo_pessoa_favorecido     varchar(1),
  favorecido                 varchar(100),
  ativo                      numeric(1) NOT NULL DEFAULT 1
);
CREATE INDEX conta_corrente_entidade_entidade ON talpo_fin.conta_corrente_entidade (id_entidade);

-- Payable titles, as far as purchasing reads them.
CREATE SEQUENCE talpo_fin.sq_titulo_pagar;
CREATE TABLE talpo_fin.titulo_pagar (
  sequencial_titulo_pagar    numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_titulo_pagar'),
  codigo_empresa             numeric NOT NULL,
  codigo_empresa_local       numeric,
  codigo_fornecedor          numeric,
  numero_titulo              varchar(30),
  numero_titulo_banco        varchar(30),
  data_emissao               timestamp(0),
  data_vencimento_original   timestamp(0),
  data_vencimento            timestamp(0),
  data_baixa                 timestamp(0),
  codigo_indice              numeric,
  origem                     varchar(1),
  valor                      numeric(15, 2),
  sequencial_especie_titulo  numeric,
  compra_gado_aprovada       numeric(1) DEFAULT 0,
  id_adiantamento_fornecedor numeric
);

CREATE SEQUENCE talpo_fin.sq_adiantamento_fornecedor;
CREATE TABLE talpo_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_adiantamento_fornecedor'),
  sequencial_titulo_pagar    numeric,
  codigo_fornecedor          numeric,
  valor                      numeric(15, 2),
  data                       timestamp(0)
);

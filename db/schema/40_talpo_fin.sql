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
  mascara       varchar(20) DEFAULT ',0.00',
  -- The symbol the title detail shows beside foreign amounts.
  cifra         varchar(10)
);

CREATE TABLE talpo_fin.cidade (
  id_cidade             numeric PRIMARY KEY,
  descricao             varchar(100) NOT NULL,
  uf                    varchar(2) NOT NULL,
  codigo_municipio_ibge numeric,
  codigo                numeric
);

CREATE TABLE talpo_fin.cep (
  cep        varchar(9) PRIMARY KEY,
  logradouro varchar(100),
  bairro     varchar(60),
  id_cidade  numeric REFERENCES talpo_fin.cidade
);

CREATE TABLE talpo_fin.banco (
  codigo_banco                 numeric PRIMARY KEY,
  nome                         varchar(100) NOT NULL,
  home_page                    varchar(100),
  quantidade_linhas            numeric DEFAULT 0,
  largura                      numeric DEFAULT 0,
  impressao_oitavos            numeric(1) DEFAULT 0,
  linha_valor                  numeric DEFAULT 0,
  coluna_valor                 numeric DEFAULT 0,
  linha_extenso1               numeric DEFAULT 0,
  coluna_extenso1              numeric DEFAULT 0,
  linha_extenso2               numeric DEFAULT 0,
  coluna_extenso2              numeric DEFAULT 0,
  linha_nominal                numeric DEFAULT 0,
  coluna_nominal               numeric DEFAULT 0,
  linha_data                   numeric DEFAULT 0,
  coluna_data                  numeric DEFAULT 0,
  linha_ano                    numeric DEFAULT 0,
  coluna_ano                   numeric DEFAULT 0,
  quantidade_cheques           numeric DEFAULT 1,
  coluna_valor_cheque2         numeric DEFAULT 0,
  coluna_extenso1_cheque2      numeric DEFAULT 0,
  coluna_extenso2_cheque2      numeric DEFAULT 0,
  coluna_nominal_cheque2       numeric DEFAULT 0,
  coluna_data_cheque2          numeric DEFAULT 0,
  coluna_ano_cheque2           numeric DEFAULT 0,
  coluna_valor_cheque3         numeric DEFAULT 0,
  coluna_extenso1_cheque3      numeric DEFAULT 0,
  coluna_extenso2_cheque3      numeric DEFAULT 0,
  coluna_nominal_cheque3       numeric DEFAULT 0,
  coluna_data_cheque3          numeric DEFAULT 0,
  coluna_ano_cheque3           numeric DEFAULT 0,
  sequencial_conta_corrente    numeric,
  procedure_imprime_boleto     varchar(100),
  taxa                         numeric(15, 2),
  endereco                     varchar(100),
  cidade                       varchar(60),
  cep                          varchar(9),
  sequencial_conta_garantida   numeric,
  incide_fluxo                 numeric(1),
  sequencial_conta_cobranca    numeric,
  -- The electronic-payment layout a bank takes ("CNAB 240" for Bradesco's second layout).
  leiaute_pagfor               varchar(20),
  -- Whether the company sends electronic-payment remittances through the bank:
  -- only such a bank can carry out a payment instruction.
  remessa_pagamento_eletronico varchar(20)
);

CREATE TABLE talpo_fin.especie_titulo (
  sequencial_especie_titulo      numeric PRIMARY KEY,
  codigo_especie                 varchar(10) NOT NULL,
  descricao                      varchar(60),
  -- Species whose titles must be fully distributed before the window closes.
  obrigatorio_rateio_custo_pagar numeric(1) DEFAULT 0
);

CREATE SEQUENCE talpo_fin.sq_conta_corrente_entidade;
CREATE TABLE talpo_fin.conta_corrente_entidade (
  id_conta_corrente_entidade numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_conta_corrente_entidade'),
  id_entidade                numeric NOT NULL,
  codigo_banco               numeric,
  -- The register of an entity's bank accounts (who pays into which account):
  -- ID_ENTIDADE the supplier's entity, ID_ENTIDADE_FAVORECIDO the payee's.
  agencia                    varchar(10),
  digito_agencia             varchar(2),
  conta                      varchar(20),
  digito_conta               varchar(2),
  tipo_conta                 varchar(1),   -- C current, P savings
  cnpj_cpf_favorecido        varchar(20),
  tipo_pessoa_favorecido     varchar(1),
  nome                       varchar(100),
  -- An empty ATIVA counts as active.
  ativa                      numeric(1) DEFAULT 1,
  tipo                       varchar(20),   -- the kind of advance it serves
  id_entidade_favorecido     numeric
);
CREATE INDEX conta_corrente_entidade_entidade ON talpo_fin.conta_corrente_entidade (id_entidade);

-- Payable titles, as far as purchasing reads them.
CREATE SEQUENCE talpo_fin.sq_titulo_pagar;
CREATE TABLE talpo_fin.titulo_pagar (
  sequencial_titulo_pagar       numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_titulo_pagar'),
  codigo_empresa                numeric NOT NULL,
  codigo_empresa_local          numeric,
  codigo_fornecedor             numeric,
  numero_titulo                 varchar(30),
  numero_titulo_banco           varchar(30),
  data_emissao                  timestamp(0),
  data_vencimento_original      timestamp(0),
  data_vencimento               timestamp(0),
  data_baixa                    timestamp(0),
  codigo_indice                 numeric,
  origem                        varchar(1),
  valor                         numeric(15, 2),
  sequencial_especie_titulo     numeric,
  compra_gado_aprovada          numeric(1) DEFAULT 0,
  id_adiantamento_fornecedor    numeric,
  codigo_objeto_custo           numeric,
  codigo_empenho                numeric,
  multa                         numeric(15, 2) DEFAULT 0,
  mora_diaria                   numeric(15, 2) DEFAULT 0,
  abatimento                    numeric(15, 2) DEFAULT 0,
  despesas                      numeric(15, 2) DEFAULT 0,
  desconto_diario               numeric(15, 2) DEFAULT 0,
  juros_multa                   numeric(15, 2) DEFAULT 0,
  juros_mora                    numeric(15, 2) DEFAULT 0,
  valor_juros                   numeric(15, 2) DEFAULT 0,
  desconto                      numeric(15, 2) DEFAULT 0,
  data_desconto                 timestamp(0),
  tipo_desconto                 varchar(1) DEFAULT 'P',   -- P percent, V value
  valor_pago                    numeric(15, 2),
  usuario_baixa                 varchar(30),
  codigo_tipo_baixa             numeric,
  justificativa                 varchar(1000),
  numero_recno_dataflex         numeric,
  finalidade_cheque             varchar(100),
  finalidade_titulo             varchar(100),
  codigo_representante          numeric,
  codigo_cliente                numeric,
  pedido_cheque                 numeric(1) DEFAULT 0,
  ano_nosso_numero              numeric,
  status_pagfor                 varchar(10),
  data_baixa_pagfor             timestamp(0),
  usuario_aprovacao_pagto       varchar(30),
  data_aprovacao_pagto          timestamp(0),
  situacao_aprovacao            varchar(1) DEFAULT 'N',  -- N V A R
  usuario_redirecionamento      varchar(30),
  data_integracao               timestamp(0),
  data_envio                    timestamp(0),
  data_criacao                  timestamp(0) DEFAULT talpo.data_servidor(),
  excluir_fluxo_caixa           numeric(1) DEFAULT 0,
  data_redirecionamento         timestamp(0),
  id_integracao_contabil        numeric,
  titulo_icms_frete             numeric(1) DEFAULT 0,
  pagamento_antecipado_liberado numeric(1) DEFAULT 0,
  codigo_usuario                numeric,
  codigo_banco                  numeric,
  observacao                    varchar(1024),
  codigo_banco_fornecedor       numeric,
  codigo_agencia_fornecedor     varchar(10),
  digito_agencia_fornecedor     varchar(2),
  conta_corrente_fornecedor     varchar(20),
  digito_conta_fornecedor       varchar(2),
  tipo_conta                    numeric(1),
  nosso_numero                  varchar(30),
  carteira                      varchar(10),
  valor_documento               numeric(15, 2),
  fator_vencimento              numeric,
  modalidade_pagamento          varchar(2) DEFAULT '00',
  campo_livre                   varchar(30),
  finalidade_doc                varchar(5),
  digito_codigo_barra           varchar(2),
  tipo_documento                varchar(5),
  instrucao                     varchar(100),
  valor_carteira                numeric(15, 2) DEFAULT 0,
  taxa_boleto                   numeric(15, 2) DEFAULT 0,
  id_contrato                   numeric,
  documento                     varchar(30),
  usuario_criacao               varchar(30),
  razao_social_favorecido       varchar(100),
  tipo_pessoa_favorecido        varchar(1),
  cnpj_cpf_favorecido           varchar(20),
  data_fechamento_cambio        timestamp(0),
  valor_fechamento_cambio       numeric(15, 4) DEFAULT 0,
  id_boletim_ocorrencia_dev     numeric,
  id_boletim_ocorrencia_gnre    numeric,
  sequencial_tributacao_entrada numeric,
  id_cte_viagem                 numeric,
  codigo_favorecido             numeric,
  sequencial_romaneio           numeric,
  sequencial_nota_entrada       numeric,
  observacao_pagfor             varchar(40),
  id_conta_corrente_entidade    numeric,
  id_contrato_cambio            numeric
);

CREATE SEQUENCE talpo_fin.sq_adiantamento_fornecedor;
CREATE TABLE talpo_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_adiantamento_fornecedor'),
  sequencial_titulo_pagar    numeric,
  codigo_fornecedor          numeric,
  valor                      numeric(15, 2),
  data                       timestamp(0)
);

-- Occurrences and attachments of a payable title, and the cancelled settlements it shows.

-- The users a type is reserved for; a type without rows is everybody's.
CREATE TABLE IF NOT EXISTS talpo_fin.ocorrencia_pagar_usuario (
  id_ocorrencia_pagar numeric NOT NULL,
  usuario             varchar(30) NOT NULL,
  CONSTRAINT pk_ocorrencia_pagar_usuario PRIMARY KEY (id_ocorrencia_pagar, usuario)
);

CREATE INDEX IF NOT EXISTS historico_ocorrencia_titulo ON talpo_fin.historico_ocorrencia (sequencial_titulo_pagar);

-- The occurrences that a logistics occurrence made.
CREATE TABLE IF NOT EXISTS talpo_fin.ocorrencia_logistica (
  id_historico_ocorrencia numeric NOT NULL,
  id_ocorrencia_logistica numeric NOT NULL,
  CONSTRAINT pk_ocorrencia_logistica PRIMARY KEY (id_historico_ocorrencia, id_ocorrencia_logistica)
);

-- Settlements that were cancelled, of payable (P) and receivable documents.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_historico_cancelamento_liq;
CREATE TABLE IF NOT EXISTS talpo_fin.historico_cancelamento_liquida (
  id_historico_cancelamento numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_historico_cancelamento_liq'),
  tipo                      varchar(1) NOT NULL,
  id_documento              numeric NOT NULL,
  data                      timestamp(0),
  valor                     numeric(15, 2),
  usuario                   varchar(30),
  data_criacao              timestamp(0)
);

-- Files attached to a title, and to an entry invoice.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_titulo_pagar_anexos;
CREATE TABLE IF NOT EXISTS talpo_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos  numeric PRIMARY KEY,
  sequencial_titulo_pagar numeric NOT NULL,
  descricao               varchar(250) NOT NULL,
  nome_arquivo            varchar(260) NOT NULL,
  arquivo                 bytea
);
CREATE INDEX IF NOT EXISTS titulo_pagar_anexos_titulo ON talpo_fin.titulo_pagar_anexos (sequencial_titulo_pagar);

CREATE SEQUENCE IF NOT EXISTS talpo_mat.sq_nota_entrada_anexos;
CREATE TABLE IF NOT EXISTS talpo_mat.nota_entrada_anexos (
  id_nota_entrada_anexos  numeric PRIMARY KEY DEFAULT nextval('talpo_mat.sq_nota_entrada_anexos'),
  sequencial_nota_entrada numeric NOT NULL,
  descricao               varchar(250),
  nome_arquivo            varchar(260),
  arquivo                 bytea
);

-- The titles a settlement paid.
CREATE TABLE IF NOT EXISTS talpo_pec.acerto_forma_pagamento (
  id_acerto                 numeric NOT NULL,
  sequencial_titulo_pagar   numeric,
  id_acerto_forma_pagamento numeric,
  codigo_forma_pagamento    numeric,
  sequencial_especie_titulo numeric,
  data                      timestamp(0),
  percentagem               numeric(9, 4),
  valor                     numeric(15, 2),
  codigo_empenho            numeric,
  situacao_pagamento        varchar(1)
);

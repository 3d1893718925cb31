-- Schema talpo: ERP-wide settings, the audit log, the session scratch tables,
-- company permissions per user and small shared functions.

-- One row of ERP-wide settings; windows read single columns by name.
CREATE TABLE talpo.config_talpo (
  id_config_talpo               integer PRIMARY KEY DEFAULT 1 CHECK (id_config_talpo = 1),
  ativa_log_auditoria           numeric(1) DEFAULT 1,   -- 0 writes the audit log
  layout_pesagem_carcaca        varchar(20) DEFAULT 'LAYOUT_A',
  layout_romaneio_ordem_compra  varchar(20) DEFAULT 'LAYOUT_A',
  utiliza_rastreabilidade       numeric(1) DEFAULT 0,
  gera_faturamento_ordem_compra numeric(1) DEFAULT 0,
  utiliza_ordem_recebimento     numeric(1) DEFAULT 0,
  plano_contas_unificado        numeric(1) DEFAULT 0,
  empenho_a_vista               numeric,
  empenho_a_prazo               numeric,
  grupo_empenho                 numeric,
  aprovacao_pagamento           numeric(1) DEFAULT 0,
  calculo_faturamento           varchar(20),
  data_sistema_custo_ne         timestamp(0),
  imprime_recibo_pagar          varchar(20) DEFAULT 'LAYOUT_A',
  recibo_titulo_pagar           varchar(20),
  utiliza_academico             numeric(1) DEFAULT 0,
  utiliza_replicacao_dados      numeric(1) DEFAULT 0,
  validar_cnpj_cpf              numeric(1) DEFAULT 1,
  codigo_pais_empresa           numeric DEFAULT 55,
  moeda_nacional                numeric DEFAULT 1,
  moeda_estrangeira1            numeric,
  moeda_estrangeira2            numeric,
  moeda_internacional1          numeric,
  moeda_internacional2          numeric,
  mascara_cnpj                  varchar(20) DEFAULT '99.999.999/9999-99',
  mascara_cpf                   varchar(20) DEFAULT '999.999.999-99',
  cnpj_cpf_favorecido           varchar(20),
  tipo_pessoa_favorecido        varchar(1),
  conta_moeda_internacional     numeric DEFAULT 0
);
INSERT INTO talpo.config_talpo DEFAULT VALUES;

-- Audit log: one row per logged action of a window.
CREATE SEQUENCE talpo.sq_log_talpo;
CREATE TABLE talpo.log_talpo (
  id_log_talpo numeric PRIMARY KEY DEFAULT nextval('talpo.sq_log_talpo'),
  usuario      varchar(30) NOT NULL,
  data         timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  form         varchar(100),
  action       varchar(100),
  observacao   varchar(4000)
);
CREATE INDEX log_talpo_data ON talpo.log_talpo (data);

-- Session-private tables. Oracle's global temporary tables become a base table
-- whose rows carry the backend that wrote them, read and written through a
-- view of the original name that shows only the current session's rows.
-- Inserts through the view take the session from the column default.

-- Parameters the host hands to the library at start-up.
CREATE TABLE talpo.talpo_session_all (
  sessao  integer NOT NULL DEFAULT pg_backend_pid(),
  name    varchar(100) NOT NULL,
  n_value numeric,
  c_value varchar(4000),
  d_value timestamp(0)
);
CREATE INDEX talpo_session_all_sessao ON talpo.talpo_session_all (sessao);
CREATE VIEW talpo.talpo_session AS
  SELECT name, n_value, c_value, d_value
    FROM talpo.talpo_session_all
   WHERE sessao = pg_backend_pid();

-- Scratch lists standing in for long IN lists: a window fills list CHAVE,
-- a later statement joins it.
CREATE TABLE talpo.clausula_in_all (
  sessao   integer NOT NULL DEFAULT pg_backend_pid(),
  chave    integer NOT NULL,
  numero   numeric,
  data     timestamp(0),
  caracter varchar(4000)
);
CREATE INDEX clausula_in_all_sessao ON talpo.clausula_in_all (sessao, chave);
CREATE VIEW talpo.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM talpo.clausula_in_all
   WHERE sessao = pg_backend_pid();

-- Rows left behind by sessions that ended (a new backend may reuse a pid).
CREATE PROCEDURE talpo.limpa_sessoes_encerradas()
LANGUAGE sql AS $$
  DELETE FROM talpo.talpo_session_all
   WHERE sessao NOT IN (SELECT pid FROM pg_stat_activity WHERE pid IS NOT NULL);
  DELETE FROM talpo.clausula_in_all
   WHERE sessao NOT IN (SELECT pid FROM pg_stat_activity WHERE pid IS NOT NULL);
$$;

-- The one-row table of Oracle, under the ERP's own schema.
CREATE VIEW talpo.dual AS SELECT 'X'::varchar(1) AS dummy;

-- Which companies a database user may see. A user without any row sees them all.
CREATE TABLE talpo.usuario_empresa (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric NOT NULL,
  CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa)
);

-- 1 when the session's user may see the company, else 0.
CREATE FUNCTION talpo.permissao_empresa(p_codigo_empresa numeric)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM talpo.usuario_empresa
                             WHERE usuario = upper(session_user)) THEN 1
           WHEN EXISTS (SELECT 1 FROM talpo.usuario_empresa
                         WHERE usuario = upper(session_user)
                           AND codigo_empresa = p_codigo_empresa) THEN 1
           ELSE 0
         END
$$;

-- Missing rights per user and program (1 = forbidden). programa '*' covers every
-- program; the session's program is the setting pkg_talpo.g_programa.
CREATE TABLE talpo.direito_usuario (
  usuario   varchar(30) NOT NULL,
  programa  varchar(60) NOT NULL DEFAULT '*',
  no_insert numeric(1) NOT NULL DEFAULT 0,
  no_update numeric(1) NOT NULL DEFAULT 0,
  no_delete numeric(1) NOT NULL DEFAULT 0,
  CONSTRAINT pk_direito_usuario PRIMARY KEY (usuario, programa)
);

-- Texts shown to the user for database messages that contain PADRAO
-- (case-insensitive); the longest matching pattern wins.
CREATE TABLE talpo.mensagem_erro (
  padrao   varchar(200) PRIMARY KEY,
  mensagem varchar(2000) NOT NULL
);

-- Taxpayer-registry answers, kept for a day.
CREATE TABLE talpo.cache_cadastro (
  cnpj varchar(20) NOT NULL,
  uf   varchar(2) NOT NULL,
  xml  varchar(4000),
  data timestamp(0) NOT NULL DEFAULT talpo.data_servidor()
);
CREATE INDEX cache_cadastro_cnpj ON talpo.cache_cadastro (cnpj, uf);

-- Notification texts and the mails queued from them.
CREATE TABLE talpo.auto_texto (
  id_auto_texto           numeric PRIMARY KEY,
  nome                    varchar(100) NOT NULL,
  id_processo_notificacao numeric,
  assunto                 varchar(200),
  texto                   text,
  mensagem                text
);
CREATE SEQUENCE talpo.sq_notificacao;
CREATE TABLE talpo.notificacao (
  id_notificacao          numeric PRIMARY KEY DEFAULT nextval('talpo.sq_notificacao'),
  id_auto_texto           numeric REFERENCES talpo.auto_texto,
  destinatario            varchar(4000),
  assunto                 varchar(200),
  mensagem                text,
  data_inclusao           timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  data_envio              timestamp(0),
  usuario                 varchar(30) DEFAULT upper(session_user),
  id_processo_notificacao numeric,
  data_criacao            timestamp(0),
  usuario_criacao         varchar(30),
  tipo                    varchar(1),
  remetente               varchar(200),
  enviado                 numeric(1) DEFAULT 0,
  tabela                  varchar(61),
  chave                   numeric,
  codigo_empresa          numeric
);
CREATE SEQUENCE talpo.sq_notificacao_anexo;
CREATE TABLE talpo.notificacao_anexo (
  id_notificacao_anexo numeric PRIMARY KEY DEFAULT nextval('talpo.sq_notificacao_anexo'),
  id_notificacao       numeric NOT NULL REFERENCES talpo.notificacao ON DELETE CASCADE,
  nome_arquivo         varchar(200),
  arquivo              bytea,
  anexo                bytea
);

-- The digits of a text.
CREATE FUNCTION talpo.so_numero(p_texto text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g')
$$;

-- A CNPJ written 99.999.999/9999-99 (a text of other length comes back as digits).
CREATE FUNCTION talpo.formata_cnpj(p_cnpj text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14
              THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
                   substr(d, 9, 4) || '-' || substr(d, 13, 2)
              ELSE d END
    FROM (SELECT talpo.so_numero(p_cnpj) AS d) x
$$;

-- Working days (Monday to Friday) from p_inicio up to p_fim, both included.
CREATE FUNCTION talpo.dias_uteis(p_inicio timestamp, p_fim timestamp)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT count(*)::integer
    FROM generate_series(date_trunc('day', p_inicio), date_trunc('day', p_fim), interval '1 day') d
   WHERE extract(isodow FROM d) < 6
$$;

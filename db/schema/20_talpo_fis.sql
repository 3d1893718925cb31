-- Schema talpo_fis: companies and the accounting inconsistencies of the session.

CREATE TABLE talpo_fis.empresa (
  codigo_empresa                numeric PRIMARY KEY,
  razao_social                  varchar(100) NOT NULL,
  nome_fantasia                 varchar(60),
  cgc                           varchar(20),          -- the company's CNPJ
  inscricao_estadual            varchar(20),
  endereco                      varchar(100),
  numero                        varchar(10),
  bairro                        varchar(60),
  cidade                        varchar(60),
  uf                            varchar(2),
  cep                           varchar(9),
  telefone                      varchar(20),
  email                         varchar(100),
  logotipo                      bytea,                -- the company's logo, a bitmap
  ativa                         numeric(1) NOT NULL DEFAULT 1,
  codigo_indice                 numeric DEFAULT 1,
  -- The company as the payer of a boleto.
  tipo_pessoa                   varchar(1) DEFAULT 'J',
  -- The company's fax, printed in the header of an advance's receipt.
  fax                           varchar(20),
  -- The company's purchasing mailbox. Its password is never stored in the
  -- database: a user who asks to keep it keeps it in a private file of the
  -- workstation.
  smtp                          varchar(100),
  porta                         numeric DEFAULT 25,
  pop3                          numeric DEFAULT 110,
  porta_internet                numeric,
  possui_conexao_segura_ssl     numeric(1) DEFAULT 0,
  e_mail_comprador              varchar(200),
  utiliza_autenticacao_servidor numeric(1) DEFAULT 0,
  gravar_senha_autenticacao     numeric(1) DEFAULT 0
);

CREATE TABLE talpo_fis.filial (
  codigo_empresa        numeric NOT NULL REFERENCES talpo_fis.empresa,
  codigo_filial         numeric NOT NULL,
  descricao             varchar(100),
  -- A branch's head office.
  codigo_empresa_filial numeric,
  CONSTRAINT pk_filial PRIMARY KEY (codigo_empresa, codigo_filial)
);

-- Inconsistencies of a failed accounting run, per session. The accounting layer
-- records them as pending (gravada = 0); pkg_inconsistencia_contabil.grava_inconsistencia
-- publishes the session's pending rows, which the view then shows.
CREATE TABLE talpo_fis.inconsistencia_contabilizacao_all (
  sessao         integer NOT NULL DEFAULT pg_backend_pid(),
  gravada        numeric(1) NOT NULL DEFAULT 1,
  codigo_empresa numeric,
  data           timestamp(0),
  chave          varchar(100),
  especie        varchar(30),
  documento      varchar(60),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_all_sessao
  ON talpo_fis.inconsistencia_contabilizacao_all (sessao);
CREATE VIEW talpo_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM talpo_fis.inconsistencia_contabilizacao_all
   WHERE sessao = pg_backend_pid()
     AND gravada = 1;

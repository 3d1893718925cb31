-- The order document, its e-mail to the supplier and its approval attachment.

-- The company's purchasing mailbox. Its password is never stored in the
-- database: a user who asks to keep it keeps it in a private file of the
-- workstation.
ALTER TABLE talpo_fis.empresa
  ADD COLUMN IF NOT EXISTS smtp                          varchar(100),
  ADD COLUMN IF NOT EXISTS porta                         numeric DEFAULT 25,
  ADD COLUMN IF NOT EXISTS pop3                          numeric DEFAULT 110,
  ADD COLUMN IF NOT EXISTS porta_internet                numeric,
  ADD COLUMN IF NOT EXISTS possui_conexao_segura_ssl     numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS e_mail_comprador              varchar(200),
  ADD COLUMN IF NOT EXISTS utiliza_autenticacao_servidor numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gravar_senha_autenticacao     numeric(1) DEFAULT 0;

ALTER TABLE talpo_ven.entidade ADD COLUMN IF NOT EXISTS fax varchar(20);
ALTER TABLE talpo_pec.pecuarista ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20);
ALTER TABLE talpo_pec.preco_originacao_item ADD COLUMN IF NOT EXISTS unidade_compra varchar(10) DEFAULT '@';

-- The order document the rancher accepts in a futures negotiation.
ALTER TABLE talpo_pec.ordem_compra_gado ADD COLUMN IF NOT EXISTS pdf_aceite_negociacao_m_futuro bytea;

-- Files attached to a record for its approval workflow (id_tabela_base 8: cattle purchase orders).
CREATE SEQUENCE IF NOT EXISTS talpo_ger.sq_workflow_anexo;
CREATE TABLE IF NOT EXISTS talpo_ger.workflow_anexo (
  id_workflow_anexo numeric PRIMARY KEY,
  id_tabela_base    numeric NOT NULL,
  chave             numeric NOT NULL,
  data_criacao      timestamp(0) NOT NULL,
  usuario_criacao   varchar(30) NOT NULL,
  nome_anexo        varchar(200) NOT NULL,
  anexo             bytea NOT NULL
);
CREATE INDEX IF NOT EXISTS workflow_anexo_chave ON talpo_ger.workflow_anexo (id_tabela_base, chave);

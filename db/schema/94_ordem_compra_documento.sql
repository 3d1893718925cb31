-- The order document, its e-mail to the supplier and its approval attachment.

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

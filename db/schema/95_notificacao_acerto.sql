-- The outgoing e-mail queue as the settlement e-mail writes it: the
-- notification processes with their default sender, the message text of an
-- auto text, and the queue row's own columns. A mailer outside the library
-- sends the rows with enviado = 0. The sender's mailbox password belongs to
-- that mailer and is not kept here.

CREATE TABLE IF NOT EXISTS talpo.processo_notificacao (
  id_processo_notificacao numeric PRIMARY KEY,
  descricao               varchar(100) NOT NULL,
  remetente_default       varchar(200)
);

ALTER TABLE talpo.auto_texto ADD COLUMN IF NOT EXISTS mensagem text;

ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS id_processo_notificacao numeric;
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS data_criacao timestamp(0);
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30);
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS tipo varchar(1);
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS remetente varchar(200);
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS enviado numeric(1) DEFAULT 0;
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS tabela varchar(61);
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS chave numeric;
ALTER TABLE talpo.notificacao ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

ALTER TABLE talpo.notificacao_anexo ADD COLUMN IF NOT EXISTS anexo bytea;


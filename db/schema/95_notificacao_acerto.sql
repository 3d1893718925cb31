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

-- The cattle-purchase notifications (process 8) with the settlement e-mail's
-- text: sent from the purchasing department's address, naming the rancher,
-- the slaughter date and the plant.
INSERT INTO talpo.processo_notificacao (id_processo_notificacao, descricao, remetente_default) VALUES
  (2, 'Aceite de ordem de compra', NULL),
  (8, 'Compra de gado', 'acertos@frigotaquari.com.br');

INSERT INTO talpo.auto_texto (id_auto_texto, nome, id_processo_notificacao, assunto, mensagem) VALUES
  (80, 'Acerto de compra de gado', 8, 'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA>',
   'Prezado(a) <NOME_PECUARISTA>,' || chr(13) || chr(10) || chr(13) || chr(10) ||
   'Segue em anexo o acerto do abate de <DATA_ABATE> na unidade <NOME_FANTASIA_EMPRESA> de <CIDADE_EMPRESA>/<UF_EMPRESA>.');

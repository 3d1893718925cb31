-- The purchasing mailbox of company 1: the demo's stand-in mail server on
-- loopback (the demo script sets its port), a login asked for each send.
UPDATE talpo_fis.empresa
   SET e_mail_comprador = 'compras@frigorificokestrova.com.br', smtp = '127.0.0.1', porta = 2525,
       possui_conexao_segura_ssl = 0, utiliza_autenticacao_servidor = 1, gravar_senha_autenticacao = 0
 WHERE codigo_empresa = 1;

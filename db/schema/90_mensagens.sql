-- Texts the error window shows for known database messages (pkg_erro.mensagem_erro).
INSERT INTO talpo.mensagem_erro (padrao, mensagem) VALUES
  ('fk_item_ordem_compra_gado',
   'Não é possível excluir a Ordem de Compra: existem itens lançados para ela.'),
  ('fk_forma_pagamento_ordem_compra',
   'Não é possível excluir a Ordem de Compra: existem formas de pagamento lançadas para ela.'),
  ('fk_lote_abate_ordem_compra',
   'Não é possível excluir a Ordem de Compra: existem lotes de abate lançados para ela.'),
  ('fk_adiantamento_compra_gado',
   'Não é possível excluir a Ordem de Compra: existem adiantamentos lançados para ela.'),
  ('pk_ordem_compra_gado',
   'Já existe uma Ordem de Compra com este número.'),
  ('canceling statement due to lock timeout',
   'O registro está sendo alterado por outro usuário. Tente novamente em instantes.'),
  ('could not obtain lock on row',
   'O registro está sendo alterado por outro usuário. Tente novamente em instantes.');

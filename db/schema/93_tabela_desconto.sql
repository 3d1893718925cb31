-- Discount tables: the company's table holds one percentage per weight
-- classification, carcass typification and carcass quality; an order keeps
-- its own copy of the rows it negotiates, stamped when copied and changed.

-- One table row copied into an order and committed on its own, as the
-- order detail's copy runs it row by row (the commit takes everything
-- pending in the session with it).
CREATE OR REPLACE PROCEDURE talpo_pec.copia_tabela_desconto_oc(p_id_tabela_desconto numeric,
                                                              p_id_ordem_compra_gado numeric)
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_tabela_desconto, id_tabela_desconto,
         id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)
  SELECT nextval('talpo_pec.sq_ordem_compra_tabela_descont'), t.id_tabela_desconto, p_id_ordem_compra_gado,
         t.percentual_desconto, talpo.data_servidor(), upper(session_user)
    FROM talpo_pec.tabela_desconto t
   WHERE t.id_tabela_desconto = p_id_tabela_desconto;
  COMMIT;
END
$$;
GRANT EXECUTE ON PROCEDURE talpo_pec.copia_tabela_desconto_oc(numeric, numeric) TO talpo_user;

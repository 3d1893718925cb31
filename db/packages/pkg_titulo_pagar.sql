-- pkg_titulo_pagar: payable-title rules kept in the database.
CREATE SCHEMA pkg_titulo_pagar;

-- 1 when the due date of the title was released for the user (a row of
-- talpo_fin.liberacao_vencimento_pagar for that company, supplier, title, user
-- and day), else 0.
CREATE FUNCTION pkg_titulo_pagar.liberacaovencimentopagar(
  p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo text,
  p_usuario_liberado text, p_data_vencimento timestamp)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM talpo_fin.liberacao_vencimento_pagar l
            WHERE l.codigo_empresa = p_codigo_empresa
              AND l.codigo_fornecedor = p_codigo_fornecedor
              AND l.numero_titulo = trim(p_numero_titulo)
              AND l.usuario_liberado = upper(trim(p_usuario_liberado))
              AND l.data_vencimento = date_trunc('day', p_data_vencimento))
         THEN 1 ELSE 0 END
$$;

GRANT USAGE ON SCHEMA pkg_titulo_pagar TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_titulo_pagar TO talpo_user;

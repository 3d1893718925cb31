-- Releases a contract-priced order for its settlement. The window has frozen
-- the quotes and stores the release on the order row itself; the stand-in
-- only refuses an unknown order.
CREATE FUNCTION pkg_ordem_compra_gado.liberar_acerto(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM talpo_pec.ordem_compra_gado
                  WHERE id_ordem_compra_gado = p_id_ordem_compra_gado) THEN
    RAISE EXCEPTION 'Ordem de Compra % não encontrada.', p_id_ordem_compra_gado;
  END IF;
END
$$;

GRANT EXECUTE ON FUNCTION pkg_ordem_compra_gado.liberar_acerto(numeric) TO talpo_user;

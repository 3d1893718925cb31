-- The daily balance of an order recomputed and committed in one call, as the
-- order detail runs it after a lot changes (the commit takes everything
-- pending in the session with it).
CREATE PROCEDURE pkg_alcada_compra_diaria.reprocessa_saldo_e_confirma(
  p_codigo_empresa numeric, p_id_ordem_compra_gado numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(p_codigo_empresa, p_id_ordem_compra_gado);
  COMMIT;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_alcada_compra_diaria.reprocessa_saldo_e_confirma(numeric, numeric) TO talpo_user;

-- The forecast's close and reopen as the schedule windows run them: the
-- change and the commit of the session in one block.
CREATE PROCEDURE pkg_escala_ordem_compra.fechar_previsao_escala_e_confirma(
  p_id_linha_producao numeric, p_data_abate timestamp)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_escala_ordem_compra.fechar_previsao_escala(p_id_linha_producao, p_data_abate);
  COMMIT;
END
$$;

CREATE PROCEDURE pkg_escala_ordem_compra.reabrir_previsao_escala_e_confirma(
  p_id_linha_producao numeric, p_data_abate timestamp)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_escala_ordem_compra.reabrir_previsao_escala(p_id_linha_producao, p_data_abate);
  COMMIT;
END
$$;

GRANT EXECUTE ON PROCEDURE pkg_escala_ordem_compra.fechar_previsao_escala_e_confirma(numeric, timestamp) TO talpo_user;
GRANT EXECUTE ON PROCEDURE pkg_escala_ordem_compra.reabrir_previsao_escala_e_confirma(numeric, timestamp) TO talpo_user;

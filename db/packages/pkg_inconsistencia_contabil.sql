-- pkg_inconsistencia_contabil: the accounting inconsistencies of the session.
-- The accounting layer records each inconsistency as pending (registra_inconsistencia)
-- before it fails with a message marked CTB_ONLINE; the error window then
-- publishes them (grava_inconsistencia), lists them and resets them (zera_inconsistencia).
CREATE SCHEMA pkg_inconsistencia_contabil;

CREATE FUNCTION pkg_inconsistencia_contabil.registra_inconsistencia(
  p_codigo_empresa numeric, p_data timestamp, p_chave text, p_especie text,
  p_documento text, p_descricao_erro text)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO talpo_fis.inconsistencia_contabilizacao_all
         (gravada, codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (0, p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia()
RETURNS void LANGUAGE sql AS $$
  UPDATE talpo_fis.inconsistencia_contabilizacao_all
     SET gravada = 1
   WHERE sessao = pg_backend_pid()
     AND gravada = 0;
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia()
RETURNS void LANGUAGE sql AS $$
  DELETE FROM talpo_fis.inconsistencia_contabilizacao_all
   WHERE sessao = pg_backend_pid();
$$;

GRANT USAGE ON SCHEMA pkg_inconsistencia_contabil TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_inconsistencia_contabil TO talpo_user;

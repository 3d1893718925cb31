-- pkg_integracao_log: integration log rows written on the caller's session.
CREATE SCHEMA pkg_integracao_log;

-- Inserts one settled log row and returns its id; with p_resolve_pendencia 1 it
-- also settles the earlier pending rows of the same resource, identifier and key.
-- p_id_kestrovaapi_contingencia names a contingency exchange; the log keeps no column for it.
CREATE FUNCTION pkg_integracao_log.inserir_log(
  p_id_integracao_recurso numeric, p_identificador text, p_chave text, p_situacao text,
  p_jsonenvio text, p_jsonretorno text, p_mensagemretorno text,
  p_resolve_pendencia numeric DEFAULT 0, p_id_kestrovaapi_contingencia numeric DEFAULT 0)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_id numeric := nextval('talpo_mat.sq_integracao_log');
BEGIN
  IF p_resolve_pendencia = 1 THEN
    UPDATE talpo_mat.integracao_log
       SET resolve_integracao = 0, id_resolve_integracao = v_id
     WHERE id_integracao_recurso = p_id_integracao_recurso
       AND identificador = p_identificador
       AND chave = p_chave
       AND resolve_integracao = 1;
  END IF;
  INSERT INTO talpo_mat.integracao_log
         (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,
          situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)
  VALUES (v_id, p_id_integracao_recurso, to_char(talpo.data_servidor(), 'DD/MM/YYYY HH24:MI:SS'),
          p_identificador, p_chave, p_situacao, p_jsonenvio, p_jsonretorno, p_mensagemretorno,
          0);
  RETURN v_id;
END $$;

GRANT USAGE ON SCHEMA pkg_integracao_log TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_integracao_log TO talpo_user;

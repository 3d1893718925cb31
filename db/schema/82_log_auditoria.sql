-- The audit-log insert of the windows. It commits the whole session inside its
-- own block, pending work of the window included, and an error of the insert
-- itself is swallowed so that logging never stops the action being logged.
-- A procedure, so that the window's values arrive as bound arguments.
CREATE PROCEDURE talpo.registra_log_talpo(p_form text, p_action text, p_log text)
LANGUAGE plpgsql AS $$
DECLARE
  v_gravado boolean := false;
BEGIN
  BEGIN
    INSERT INTO talpo.log_talpo (usuario, data, form, action, observacao)
    VALUES (upper(session_user), talpo.data_servidor(), p_form, p_action, p_log);
    v_gravado := true;
  EXCEPTION WHEN others THEN
    NULL;
  END;
  IF v_gravado THEN
    COMMIT;
  END IF;
END $$;

GRANT EXECUTE ON PROCEDURE talpo.registra_log_talpo(text, text, text) TO talpo_user;

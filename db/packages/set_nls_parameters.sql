-- talpo.set_nls_parameters: the session settings the windows expect of a fresh
-- connection: day-first dates and the ERP's time zone left as the server has it.
CREATE PROCEDURE talpo.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
END $$;

GRANT EXECUTE ON PROCEDURE talpo.set_nls_parameters() TO talpo_user;

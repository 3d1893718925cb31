-- A write the data layer sends in the same round trip as its COMMIT cannot
-- wait for its row count on the client, which refuses a row another user
-- changed or removed meanwhile ("Update failed"): the server checks it here
-- instead, so that the COMMIT behind it does not run. The layer turns the
-- SQLSTATE back into its own message.
CREATE FUNCTION talpo.exige_linha_gravada(p_linhas bigint) RETURNS bigint
LANGUAGE plpgsql AS $$
BEGIN
  IF p_linhas = 0 THEN
    RAISE EXCEPTION 'Update failed' USING ERRCODE = 'TL001';
  END IF;
  RETURN p_linhas;
END $$;

-- pkg_erro: the text the user reads for a raw database message.
CREATE SCHEMA pkg_erro;

-- A message that names a known pattern (a constraint name, a fixed phrase of the
-- server) becomes the registered Portuguese text. A server message loses its
-- severity prefix and the DETAIL/HINT/CONTEXT lines that follow it. Any other
-- text (the library's own messages) comes back unchanged.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_texto    text;
  v_traduzida text;
BEGIN
  IF p_mensagem IS NULL OR p_mensagem = '' THEN
    RETURN p_mensagem;
  END IF;

  SELECT m.mensagem INTO v_traduzida
    FROM talpo.mensagem_erro m
   WHERE strpos(upper(p_mensagem), upper(m.padrao)) > 0
   ORDER BY length(m.padrao) DESC, m.padrao
   LIMIT 1;
  IF v_traduzida IS NOT NULL THEN
    RETURN v_traduzida;
  END IF;

  v_texto := ltrim(p_mensagem, E' \t\r\n');
  IF v_texto !~ '^(ERROR|ERRO|FATAL|PANIC):' THEN
    RETURN p_mensagem;
  END IF;
  v_texto := regexp_replace(v_texto, '^(ERROR|ERRO|FATAL|PANIC):\s*', '');
  -- libpq appends the server's detail lines after a line break.
  v_texto := regexp_replace(v_texto,
               E'\\n(DETAIL|DETALHE|HINT|DICA|CONTEXT|CONTEXTO|LINE|LINHA|QUERY|CONSULTA|WHERE|ONDE)[ :].*$',
               '');
  RETURN rtrim(v_texto, E' \t\r\n');
END $$;

GRANT USAGE ON SCHEMA pkg_erro TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_erro TO talpo_user;

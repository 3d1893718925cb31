-- pkg_talpo: the session's company and the user's rights.
-- The current company and program are session settings, so each session keeps its own.
CREATE SCHEMA pkg_talpo;

-- The session's current company; before set_empresa, the first company the user may see.
CREATE FUNCTION pkg_talpo.get_empresa()
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_empresa text := current_setting('pkg_talpo.g_empresa', true);
BEGIN
  IF coalesce(v_empresa, '') <> '' THEN
    RETURN v_empresa::numeric;
  END IF;
  RETURN (SELECT min(codigo_empresa) FROM talpo_fis.empresa
           WHERE talpo.permissao_empresa(codigo_empresa) = 1);
END $$;

CREATE FUNCTION pkg_talpo.set_empresa(p_empresa numeric)
RETURNS void LANGUAGE sql AS $$
  SELECT set_config('pkg_talpo.g_empresa', coalesce(p_empresa::text, ''), false);
$$;

-- The program whose rights the getters answer for ('*' when none was set).
CREATE FUNCTION pkg_talpo.set_programa(p_programa text)
RETURNS void LANGUAGE sql AS $$
  SELECT set_config('pkg_talpo.g_programa', upper(coalesce(p_programa, '')), false);
$$;

CREATE FUNCTION pkg_talpo.get_programa()
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_talpo.g_programa', true), ''), '*');
$$;

-- One missing right of the session's user: 1 when a row for the user, for every
-- program or for the session's program, forbids it; else 0.
CREATE FUNCTION pkg_talpo.direito_negado(p_direito text)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(CASE p_direito WHEN 'INSERT' THEN no_insert
                                     WHEN 'UPDATE' THEN no_update
                                     WHEN 'DELETE' THEN no_delete END), 0)
    FROM talpo.direito_usuario
   WHERE usuario = upper(session_user)
     AND programa IN ('*', pkg_talpo.get_programa());
$$;

CREATE FUNCTION pkg_talpo.get_no_insert()
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT pkg_talpo.direito_negado('INSERT') $$;

CREATE FUNCTION pkg_talpo.get_no_update()
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT pkg_talpo.direito_negado('UPDATE') $$;

CREATE FUNCTION pkg_talpo.get_no_delete()
RETURNS numeric LANGUAGE sql STABLE AS $$ SELECT pkg_talpo.direito_negado('DELETE') $$;

GRANT USAGE ON SCHEMA pkg_talpo TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_talpo TO talpo_user;

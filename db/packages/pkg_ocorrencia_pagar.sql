-- Which occurrence types the session user may use: a type reserved for some
-- users (talpo_fin.ocorrencia_pagar_usuario) is theirs alone; any other is everybody's.
CREATE SCHEMA IF NOT EXISTS pkg_ocorrencia_pagar;

CREATE OR REPLACE FUNCTION pkg_ocorrencia_pagar.permissao_usuario(p_id_ocorrencia_pagar numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM talpo_fin.ocorrencia_pagar_usuario u
                             WHERE u.id_ocorrencia_pagar = p_id_ocorrencia_pagar) THEN 1
           WHEN EXISTS (SELECT 1 FROM talpo_fin.ocorrencia_pagar_usuario u
                         WHERE u.id_ocorrencia_pagar = p_id_ocorrencia_pagar AND u.usuario = upper(session_user)) THEN 1
           ELSE 0
         END::numeric
$$;

-- pkg_escala_ordem_compra: the slaughter-schedule forecast per production line and day.
CREATE SCHEMA pkg_escala_ordem_compra;

-- 'F' when the forecast of the line and day is closed, else 'P' (open).
CREATE FUNCTION pkg_escala_ordem_compra.situacao_previsao_empresa(
  p_id_linha_producao numeric, p_data_abate timestamp)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT e.situacao FROM talpo_pec.previsao_escala e
                    WHERE e.id_linha_producao = p_id_linha_producao
                      AND e.data = date_trunc('day', p_data_abate)), 'P')
$$;

CREATE FUNCTION pkg_escala_ordem_compra.grava_previsao(
  p_id_linha_producao numeric, p_data_abate timestamp, p_situacao text)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO talpo_pec.previsao_escala (id_linha_producao, data, situacao, usuario, data_alteracao)
  VALUES (p_id_linha_producao, date_trunc('day', p_data_abate), p_situacao, upper(session_user), talpo.data_servidor())
  ON CONFLICT (id_linha_producao, data)
  DO UPDATE SET situacao = excluded.situacao, usuario = excluded.usuario, data_alteracao = excluded.data_alteracao;
$$;

CREATE FUNCTION pkg_escala_ordem_compra.fechar_previsao_escala(
  p_id_linha_producao numeric, p_data_abate timestamp)
RETURNS void LANGUAGE sql AS $$
  SELECT pkg_escala_ordem_compra.grava_previsao(p_id_linha_producao, p_data_abate, 'F');
$$;

CREATE FUNCTION pkg_escala_ordem_compra.reabrir_previsao_escala(
  p_id_linha_producao numeric, p_data_abate timestamp)
RETURNS void LANGUAGE sql AS $$
  SELECT pkg_escala_ordem_compra.grava_previsao(p_id_linha_producao, p_data_abate, 'P');
$$;

GRANT USAGE ON SCHEMA pkg_escala_ordem_compra TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_escala_ordem_compra TO talpo_user;

-- pkg_lote_abate_preco: lot prices. The package variable g_gerar_registros is the
-- session setting pkg_lote_abate_preco.g_gerar_registros ('1' while an order
-- detail window is open); set it with set_config(..., false).
CREATE SCHEMA pkg_lote_abate_preco;

CREATE FUNCTION pkg_lote_abate_preco.gerar_registros()
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('pkg_lote_abate_preco.g_gerar_registros', true), ''), '0')::integer
$$;

GRANT USAGE ON SCHEMA pkg_lote_abate_preco TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_lote_abate_preco TO talpo_user;

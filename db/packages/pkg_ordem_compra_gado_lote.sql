-- Regenerates a lot's price lines after its live-weight negotiation changed:
-- the carcass-weight lines follow the lot's weighings again.
CREATE FUNCTION pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(p_id_lote_abate numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_lote_abate_preco.gera_linhas_morto(p_id_lote_abate);
END
$$;

GRANT EXECUTE ON FUNCTION pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(numeric) TO talpo_user;

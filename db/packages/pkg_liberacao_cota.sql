-- pkg_liberacao_cota: the price situation of an order's quota and price release.
CREATE SCHEMA pkg_liberacao_cota;

-- "Aguardando Liberação Preço" while an item of the order awaits a release
-- (situation 'A'), "Liberado" when every item is released ('L'), else empty.
CREATE FUNCTION pkg_liberacao_cota.situacao_liberacao_oc(p_id_ordem_compra_gado numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN bool_or(i.situacao = 'A') THEN 'Aguardando Liberação Preço'
           WHEN count(*) > 0 AND bool_and(i.situacao = 'L') THEN 'Liberado'
           ELSE ''
         END
    FROM talpo_pec.item_ordem_compra_gado i
   WHERE i.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

GRANT USAGE ON SCHEMA pkg_liberacao_cota TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_liberacao_cota TO talpo_user;

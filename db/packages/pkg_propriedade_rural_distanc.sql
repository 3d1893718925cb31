-- pkg_propriedade_rural_distanc: road distances from a rural property to a plant.
CREATE SCHEMA pkg_propriedade_rural_distanc;

-- Kilometres of dirt road ('T') or paved road ('A') from the property to the
-- company's plant; 0 for an unknown property or kind. One plant per company,
-- so the distances are the property's own.
CREATE FUNCTION pkg_propriedade_rural_distanc.distancia_propriedade_rural(
  p_id_propriedade_rural numeric, p_codigo_empresa numeric, p_tipo text)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT CASE upper(p_tipo) WHEN 'T' THEN p.distancia_terra
                                             WHEN 'A' THEN p.distancia_asfalto END
                     FROM talpo_pec.propriedade_rural p
                    WHERE p.id_propriedade_rural = p_id_propriedade_rural), 0)
$$;

GRANT USAGE ON SCHEMA pkg_propriedade_rural_distanc TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_propriedade_rural_distanc TO talpo_user;

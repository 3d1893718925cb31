-- What the slaughter report of a lot asks of the lot, the slaughter records
-- and the company's parameters: the lot's rural property, its producer
-- invoices and GTAs, the order's funrural rate and a species' fundesa per head.
CREATE SCHEMA IF NOT EXISTS pkg_registro_abate;
CREATE SCHEMA IF NOT EXISTS pkg_parametros;

-- The lot's own property text, else the order's property.
CREATE OR REPLACE FUNCTION pkg_lote_abate.propriedade_rural_lote(p_id_lote_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce(l.propriedade_rural_lote, p.descricao)
    FROM talpo_pec.lote_abate l
    JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    LEFT JOIN talpo_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
   WHERE l.id_lote_abate = p_id_lote_abate
$$;

-- The producer invoices of the lot, joined by ", ".
CREATE OR REPLACE FUNCTION pkg_lote_abate.notas_fiscais(p_id_lote_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(n.numero, ', ' ORDER BY n.numero)
    FROM talpo_pec.lote_abate_nota_produtor n
   WHERE n.id_lote_abate = p_id_lote_abate
$$;

-- The GTAs of the order's lot, joined by ", " (the third argument is kept
-- for callers that ask for one record; 0 asks for the whole lot).
CREATE OR REPLACE FUNCTION pkg_registro_abate.gta_lote_abate(p_id_ordem_compra_gado numeric,
                                                             p_id_lote_abate numeric, p_id_registro_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(g.numero, ', ' ORDER BY g.numero)
    FROM talpo_pec.lote_abate_gta g
    JOIN talpo_pec.lote_abate l ON l.id_lote_abate = g.id_lote_abate
   WHERE g.id_lote_abate = p_id_lote_abate
     AND l.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The order's funrural rate in percent, 0 when unset.
CREATE OR REPLACE FUNCTION pkg_parametros.aliquta_funrural_pecuarista(p_id_ordem_compra_gado numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT o.aliquota_funrural FROM talpo_pec.ordem_compra_gado o
                    WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)
$$;

-- The fundesa per head of a species, 0 when unset.
CREATE OR REPLACE FUNCTION pkg_parametros.valor_fundesa_cabeca(p_id_ordem_compra_gado numeric,
                                                               p_id_especie_gado numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT e.valor_fundesa_cabeca FROM talpo_pec.especie_gado e
                    WHERE e.id_especie_gado = p_id_especie_gado), 0)
$$;

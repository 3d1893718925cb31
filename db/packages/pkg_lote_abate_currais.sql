-- The pens of a lot for the printed slaughter list; the second argument is
-- the list's kind (1: the pens in name order, joined by ", ").
CREATE OR REPLACE FUNCTION pkg_lote_abate.currais(p_id_lote_abate numeric, p_tipo numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.curral, ', ' ORDER BY c.curral)
    FROM talpo_pec.lote_abate_curral c
   WHERE c.id_lote_abate = p_id_lote_abate
$$;
GRANT EXECUTE ON FUNCTION pkg_lote_abate.currais(numeric, numeric) TO talpo_user;

-- The slaughter schedule of a day: the pens of a lot and the moves of a lot
-- earlier or later in the day's sequence.

-- The pens the lot was allocated to, in name order, joined by ", ".
CREATE FUNCTION pkg_lote_abate.currais(p_id_lote_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.curral, ', ' ORDER BY c.curral)
    FROM talpo_pec.lote_abate_curral c
   WHERE c.id_lote_abate = p_id_lote_abate
$$;

-- Swaps the lot's sequence with its neighbour's among the lots of the day,
-- company and line (0: every line): the one before it (p_passo -1) or after
-- it (+1). Nothing happens at either end of the day.
CREATE FUNCTION pkg_lote_abate.troca_sequencia(p_id_lote_abate numeric, p_data timestamp, p_codigo_empresa numeric,
                                               p_id_linha_producao numeric, p_passo integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_vizinho numeric;
  v_sequencia numeric;
  v_sequencia_vizinho numeric;
BEGIN
  WITH dia AS (
    SELECT l.id_lote_abate, l.sequencia,
           row_number() OVER (ORDER BY l.sequencia, l.numero_lote, l.id_lote_abate) posicao
      FROM talpo_pec.lote_abate l
      JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
     WHERE l.data >= date_trunc('day', p_data) AND l.data < date_trunc('day', p_data) + interval '1 day'
       AND o.codigo_empresa = p_codigo_empresa
       AND (p_id_linha_producao = 0 OR o.id_linha_producao = p_id_linha_producao))
  SELECT v.id_lote_abate, a.sequencia, v.sequencia
    INTO v_vizinho, v_sequencia, v_sequencia_vizinho
    FROM dia a JOIN dia v ON v.posicao = a.posicao + p_passo
   WHERE a.id_lote_abate = p_id_lote_abate;
  IF v_vizinho IS NULL THEN
    RETURN;
  END IF;
  -- Equal sequences are told apart by the order the day shows them in.
  IF v_sequencia = v_sequencia_vizinho THEN
    v_sequencia_vizinho := v_sequencia + p_passo;
  END IF;
  UPDATE talpo_pec.lote_abate SET sequencia = v_sequencia_vizinho WHERE id_lote_abate = p_id_lote_abate;
  UPDATE talpo_pec.lote_abate SET sequencia = v_sequencia WHERE id_lote_abate = v_vizinho;
END
$$;

CREATE PROCEDURE pkg_lote_abate.adianta_abate(p_id_lote_abate numeric, p_data timestamp, p_codigo_empresa numeric,
                                              p_id_linha_producao numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_lote_abate.troca_sequencia(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, -1);
  COMMIT;
END
$$;

CREATE PROCEDURE pkg_lote_abate.retarda_abate(p_id_lote_abate numeric, p_data timestamp, p_codigo_empresa numeric,
                                              p_id_linha_producao numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_lote_abate.troca_sequencia(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, 1);
  COMMIT;
END
$$;

GRANT EXECUTE ON FUNCTION pkg_lote_abate.currais(numeric) TO talpo_user;
GRANT EXECUTE ON FUNCTION pkg_lote_abate.troca_sequencia(numeric, timestamp, numeric, numeric, integer) TO talpo_user;
GRANT EXECUTE ON PROCEDURE pkg_lote_abate.adianta_abate(numeric, timestamp, numeric, numeric) TO talpo_user;
GRANT EXECUTE ON PROCEDURE pkg_lote_abate.retarda_abate(numeric, timestamp, numeric, numeric) TO talpo_user;

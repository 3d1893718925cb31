-- Tying a receiving order ('R') to a purchase order moves its receptions to
-- the purchase order; undoing the tie moves them back. A receiving order is
-- tied to one purchase order at most.
CREATE FUNCTION pkg_ordem_compra_gado.vincular_ordem_recebimento(p_id_ordem_compra_gado numeric,
                                                                 p_id_ordem_recebimento numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM talpo_pec.ordem_compra_gado r
                  WHERE r.id_ordem_compra_gado = p_id_ordem_recebimento AND r.tipo_registro = 'R') THEN
    RAISE EXCEPTION 'Ordem de Recebimento % não encontrada!', p_id_ordem_recebimento;
  END IF;
  IF EXISTS (SELECT 1 FROM talpo_pec.ordem_compra_gado o
              WHERE o.id_ordem_recebimento = p_id_ordem_recebimento) THEN
    RAISE EXCEPTION 'Ordem de Recebimento % já vinculada a outra Ordem de Compra!', p_id_ordem_recebimento;
  END IF;
  UPDATE talpo_pec.ordem_compra_gado SET id_ordem_recebimento = p_id_ordem_recebimento
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
  UPDATE talpo_pec.recebimento_gado SET id_ordem_compra_gado = p_id_ordem_compra_gado,
         id_ordem_origem = p_id_ordem_recebimento
   WHERE id_ordem_compra_gado = p_id_ordem_recebimento;
END
$$;

CREATE FUNCTION pkg_ordem_compra_gado.desvincular_ordem_recebimento(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE talpo_pec.recebimento_gado SET id_ordem_compra_gado = id_ordem_origem, id_ordem_origem = NULL
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado AND id_ordem_origem IS NOT NULL;
  UPDATE talpo_pec.ordem_compra_gado SET id_ordem_recebimento = NULL
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END
$$;

GRANT EXECUTE ON FUNCTION pkg_ordem_compra_gado.vincular_ordem_recebimento(numeric, numeric) TO talpo_user;
GRANT EXECUTE ON FUNCTION pkg_ordem_compra_gado.desvincular_ordem_recebimento(numeric) TO talpo_user;

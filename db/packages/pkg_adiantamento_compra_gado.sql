-- pkg_adiantamento_compra_gado: what an order's purchase-ICMS advance comes to.
CREATE SCHEMA IF NOT EXISTS pkg_adiantamento_compra_gado;

-- The order's ICMS that its stored "ICMS COMPRA" advances do not cover yet (never below 0).
CREATE OR REPLACE FUNCTION pkg_adiantamento_compra_gado.valor_adiantamento_icms(p_id_ordem_compra_gado numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT greatest(coalesce(o.valor_icms, 0)
                  - coalesce((SELECT sum(a.valor) FROM talpo_pec.adiantamento_compra_gado a
                               WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado
                                 AND a.tipo = 'ICMS COMPRA'), 0), 0)
    FROM talpo_pec.ordem_compra_gado o
   WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- pkg_alcada_compra_diaria: the purchase cash committed per company and day.
CREATE SCHEMA pkg_alcada_compra_diaria;

-- Recomputes the days the order's instalments fall on: the cash committed by the
-- company's live orders (neither pending nor cancelled) and what is left of the
-- day's limit; the order's instalments get the day's available cash.
CREATE FUNCTION pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(
  p_codigo_empresa numeric, p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO talpo_pec.alcada_compra_diaria (codigo_empresa, data)
  SELECT DISTINCT p_codigo_empresa, date_trunc('day', f.data)
    FROM talpo_pec.forma_pagamento_ordem_compra f
   WHERE f.id_ordem_compra_gado = p_id_ordem_compra_gado
     AND f.data IS NOT NULL
  ON CONFLICT DO NOTHING;

  UPDATE talpo_pec.alcada_compra_diaria a
     SET valor_comprometido = c.total,
         caixa_disponivel = a.valor_limite - c.total
    FROM (SELECT d.data,
                 coalesce((SELECT sum(coalesce(f.valor_parcela, 0))
                             FROM talpo_pec.forma_pagamento_ordem_compra f
                             JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = f.id_ordem_compra_gado
                            WHERE o.codigo_empresa = p_codigo_empresa
                              AND coalesce(nullif(trim(o.situacao), ''), 'PE') NOT IN ('PE', 'CA')
                              AND date_trunc('day', f.data) = d.data), 0) AS total
            FROM (SELECT DISTINCT date_trunc('day', f.data) AS data
                    FROM talpo_pec.forma_pagamento_ordem_compra f
                   WHERE f.id_ordem_compra_gado = p_id_ordem_compra_gado
                     AND f.data IS NOT NULL) d) c
   WHERE a.codigo_empresa = p_codigo_empresa
     AND a.data = c.data;

  UPDATE talpo_pec.forma_pagamento_ordem_compra f
     SET caixa_disponivel = a.caixa_disponivel
    FROM talpo_pec.alcada_compra_diaria a
   WHERE f.id_ordem_compra_gado = p_id_ordem_compra_gado
     AND a.codigo_empresa = p_codigo_empresa
     AND a.data = date_trunc('day', f.data);
END $$;

GRANT USAGE ON SCHEMA pkg_alcada_compra_diaria TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_alcada_compra_diaria TO talpo_user;

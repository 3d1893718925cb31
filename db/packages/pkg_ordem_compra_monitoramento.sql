-- pkg_ordem_compra_monitoramento: the monitoring state of an order's property.
CREATE SCHEMA pkg_ordem_compra_monitoramento;

-- The monitoring status of the order's latest request for its own property:
-- "Liberado", "Alerta" or "Bloqueado" once the service answered, "Em Análise"
-- while the request waits, or "Não Solicitado".
CREATE FUNCTION pkg_ordem_compra_monitoramento.status_monitoramento(p_id_ordem_compra_gado numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT CASE m.situacao_monitoramento
                            WHEN 1 THEN 'Liberado' WHEN 2 THEN 'Alerta' WHEN 3 THEN 'Bloqueado'
                            ELSE 'Em Análise' END
                     FROM talpo_pec.ordem_compra_monitoramento m
                     JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = m.id_ordem_compra_gado
                    WHERE m.id_ordem_compra_gado = p_id_ordem_compra_gado
                      AND m.id_propriedade_rural IS NOT DISTINCT FROM o.id_propriedade_rural
                    ORDER BY m.data_solicitacao DESC, m.id_ordem_compra_monitoramento DESC
                    LIMIT 1), 'Não Solicitado')
$$;

GRANT USAGE ON SCHEMA pkg_ordem_compra_monitoramento TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_ordem_compra_monitoramento TO talpo_user;

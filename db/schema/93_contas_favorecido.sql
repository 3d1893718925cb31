-- Payee accounts of an order.
-- The register keeps the account type chosen for the payee (1 current,
-- 2 savings): no default, so an account read back shows what was chosen.
CREATE INDEX IF NOT EXISTS acerto_conta_bancaria_ordem ON talpo_pec.acerto_conta_bancaria (id_ordem_compra_gado);

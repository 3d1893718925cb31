-- Order items: the remark and the justification of an item added to an
-- approved order (the payment kind came with the purchasing master data).
ALTER TABLE talpo_pec.item_ordem_compra_gado ADD COLUMN IF NOT EXISTS observacao varchar(4000);
ALTER TABLE talpo_pec.item_ordem_compra_gado ADD COLUMN IF NOT EXISTS justificativa varchar(4000);

-- What the order totals read: the state's ICMS rate on cattle, the
-- property's Funrural rate and the reference price's ICMS reduction.
CREATE TABLE IF NOT EXISTS talpo_mat.estado (
  uf                 varchar(2) PRIMARY KEY,
  descricao          varchar(60),
  aliquota_icms_gado numeric(7, 4)
);
ALTER TABLE talpo_pec.propriedade_rural ADD COLUMN IF NOT EXISTS aliquota_funrural numeric(7, 4);
ALTER TABLE talpo_pec.pauta_compra_gado ADD COLUMN IF NOT EXISTS desconto_icms numeric(7, 4) DEFAULT 0;

-- Order items: the remark and the justification of an item added to an
-- approved order (the payment kind came with the purchasing master data).

-- What the order totals read: the state's ICMS rate on cattle, the
-- property's Funrural rate and the reference price's ICMS reduction.
CREATE TABLE IF NOT EXISTS talpo_mat.estado (
  uf                 varchar(2) PRIMARY KEY,
  descricao          varchar(60),
  aliquota_icms_gado numeric(7, 4)
);

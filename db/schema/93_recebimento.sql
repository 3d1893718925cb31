-- Receptions of cattle and the receiving order tied to a purchase order.
-- TIPO_PROCEDENCIA 'C' names the owner as a receiving order's origin; any
-- other value, its PROCEDENCIA text.
ALTER TABLE talpo_pec.ordem_compra_gado ADD COLUMN IF NOT EXISTS tipo_procedencia varchar(1);
ALTER TABLE talpo_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS conferente        varchar(60),
  ADD COLUMN IF NOT EXISTS observacao        varchar(2000),
  -- the receiving order a reception came from, while it is moved to a purchase order
  ADD COLUMN IF NOT EXISTS id_ordem_origem   numeric;

-- The amounts of a tax collection guide of an order, as the order detail's
-- "Guia Recolhimento ICMS" tab shows them.
ALTER TABLE talpo_pec.ordem_compra_guia_rec_icms ADD COLUMN IF NOT EXISTS valor_icms numeric(15, 2);
ALTER TABLE talpo_pec.ordem_compra_guia_rec_icms ADD COLUMN IF NOT EXISTS valor_pagamento numeric(15, 2);
ALTER TABLE talpo_pec.ordem_compra_guia_rec_icms ADD COLUMN IF NOT EXISTS frete numeric(15, 2);
ALTER TABLE talpo_pec.ordem_compra_guia_rec_icms ADD COLUMN IF NOT EXISTS icms_pauta numeric(15, 2);
ALTER TABLE talpo_pec.ordem_compra_guia_rec_icms ADD COLUMN IF NOT EXISTS taxa numeric(15, 2);
ALTER TABLE talpo_pec.ordem_compra_guia_rec_icms ADD COLUMN IF NOT EXISTS aproveitamento numeric(15, 2);

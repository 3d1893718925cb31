-- Columns the approved-order webhook reads: the material that receiving books
-- for each cattle species, and the monitoring's id at the outside service.
ALTER TABLE talpo_pec.especie_gado ADD COLUMN IF NOT EXISTS codigo_material_recebimento numeric;
ALTER TABLE talpo_pec.ordem_compra_monitoramento ADD COLUMN IF NOT EXISTS id_monitoramento numeric;

-- What the settlement statement reads beyond the lots, prices and settlements.
ALTER TABLE talpo_pec.parametros ADD COLUMN IF NOT EXISTS layout_acerto varchar(10) DEFAULT 'B';
ALTER TABLE talpo_pec.classificacao_pesagem ADD COLUMN IF NOT EXISTS percentual_desconto numeric(7, 4) DEFAULT 0;
ALTER TABLE talpo_pec.tipificacao_gado ADD COLUMN IF NOT EXISTS graxaria numeric(1) DEFAULT 0;
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS aliquota_funrural numeric(7, 4) DEFAULT 0;
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS valor_fundesa_cabeca numeric(15, 2) DEFAULT 0;

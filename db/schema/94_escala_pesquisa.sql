-- A lot that was weighed or whose slaughter started is kept: deleting it from
-- the slaughter schedule is refused instead of taking its weighings along.
ALTER TABLE talpo_pec.carcaca_pesagem DROP CONSTRAINT IF EXISTS carcaca_pesagem_id_lote_abate_fkey;
ALTER TABLE talpo_pec.carcaca_pesagem ADD CONSTRAINT carcaca_pesagem_id_lote_abate_fkey
  FOREIGN KEY (id_lote_abate) REFERENCES talpo_pec.lote_abate;
ALTER TABLE talpo_pec.registro_abate DROP CONSTRAINT IF EXISTS registro_abate_id_lote_abate_fkey;
ALTER TABLE talpo_pec.registro_abate ADD CONSTRAINT registro_abate_id_lote_abate_fkey
  FOREIGN KEY (id_lote_abate) REFERENCES talpo_pec.lote_abate;

-- What the weighing lists, the weighing report and the slaughter lists of a
-- lot read: carcass numbers, quality and side-B grading of each weighing with
-- its weight discount; how a species is weighed; the typification's
-- abbreviation and condemnation; the slaughter record of a weighing; the
-- lot's destination and remarks; the sanitary slaughters of a lot.
ALTER TABLE talpo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS carcaca1 numeric;
ALTER TABLE talpo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS carcaca2 numeric;
ALTER TABLE talpo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS id_qualidade_carcaca numeric;
ALTER TABLE talpo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS id_tipificacao_gado_b numeric;
ALTER TABLE talpo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS id_qualidade_carcaca_b numeric;
ALTER TABLE talpo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS percentual_desconto_peso numeric(7, 4) DEFAULT 0;

-- "U": the species is weighed as a single piece.
ALTER TABLE talpo_pec.especie_gado ADD COLUMN IF NOT EXISTS pesagem varchar(1);

ALTER TABLE talpo_pec.tipificacao_gado ADD COLUMN IF NOT EXISTS sigla varchar(10);
ALTER TABLE talpo_pec.tipificacao_gado ADD COLUMN IF NOT EXISTS condenacao numeric(1) DEFAULT 0;
ALTER TABLE talpo_pec.tipificacao_gado ADD COLUMN IF NOT EXISTS desconto numeric(7, 4) DEFAULT 0;
ALTER TABLE talpo_pec.tipificacao_gado ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS id_carcaca_pesagem numeric;
ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS sequencia_abate numeric;

ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS id_destino_abate numeric;
ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS observacoes varchar(4000);

-- The settlement's property and an entry invoice's situation ("C" cancelled).
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric;
ALTER TABLE talpo_mat.nota_entrada ADD COLUMN IF NOT EXISTS situacao varchar(1);
-- The pen of the lot that a received item went to.
ALTER TABLE talpo_pec.item_recebimento_gado ADD COLUMN IF NOT EXISTS curral varchar(20);

-- Animals slaughtered apart for health reasons: each counts one head of the
-- lot with its average weight.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_abate_sanitario;
CREATE TABLE IF NOT EXISTS talpo_pec.abate_sanitario (
  id_abate_sanitario numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_abate_sanitario')
);
ALTER TABLE talpo_pec.abate_sanitario ADD COLUMN IF NOT EXISTS id_lote_abate numeric;
ALTER TABLE talpo_pec.abate_sanitario ADD COLUMN IF NOT EXISTS id_especie_gado numeric;
ALTER TABLE talpo_pec.abate_sanitario ADD COLUMN IF NOT EXISTS id_tipificacao_gado numeric;
ALTER TABLE talpo_pec.abate_sanitario ADD COLUMN IF NOT EXISTS id_qualidade_carcaca numeric;
ALTER TABLE talpo_pec.abate_sanitario ADD COLUMN IF NOT EXISTS peso_medio numeric(10, 3);

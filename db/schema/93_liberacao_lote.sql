-- What the release of a lot for invoicing, the lot negotiation by live weight
-- and the weighing reclassification read and write.

-- The slaughter scheduling's own situation of a lot ("C" closed schedule),
-- apart from the invoicing situation SITUACAO.
ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS situacao_lote varchar(1);
-- Live-weight negotiation of a lot: weight at the farm and negotiated yield.
ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS peso_fazenda numeric(12, 3);
ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS rendimento_negociado numeric(7, 4);
-- Dead animals of a lot as counted at its closing.
ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS qtde_mortos_viagem numeric;
ALTER TABLE talpo_pec.lote_abate ADD COLUMN IF NOT EXISTS qtde_mortos_sequestro numeric;

-- Dead animals registered in a pen.
ALTER TABLE talpo_pec.lote_abate_curral ADD COLUMN IF NOT EXISTS quantidade_morto numeric;

-- Typifications whose carcasses go to rendering.
ALTER TABLE talpo_pec.tipificacao_gado ADD COLUMN IF NOT EXISTS graxaria numeric(1) DEFAULT 0;

-- Grading of a slaughter record.
ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS id_especie numeric;
ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS id_qualidade numeric;
ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS id_qualidade_b numeric;
ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS id_tipificacao numeric;
ALTER TABLE talpo_pec.registro_abate ADD COLUMN IF NOT EXISTS id_tipificacao_b numeric;

-- Occurrences of a slaughter record, with the kilos they take off the lot.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_registro_abate_ocorrencia;
CREATE TABLE IF NOT EXISTS talpo_pec.registro_abate_ocorrencia (
  id_registro_abate_ocorrencia numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_registro_abate_ocorrencia'),
  id_registro_abate            numeric NOT NULL REFERENCES talpo_pec.registro_abate ON DELETE CASCADE,
  descricao                    varchar(200),
  desconto_quilos              numeric(12, 3)
);
ALTER TABLE talpo_pec.registro_abate_ocorrencia ADD COLUMN IF NOT EXISTS desconto_quilos numeric(12, 3);
CREATE INDEX IF NOT EXISTS registro_abate_ocorrencia_registro
  ON talpo_pec.registro_abate_ocorrencia (id_registro_abate);

-- Which typification stands for animals dead in travel and in sequestration,
-- whether the two sides of a carcass are graded apart, and whether closing a
-- lot asks the dead animals' counts.
ALTER TABLE talpo_pec.parametros ADD COLUMN IF NOT EXISTS tipificacao_mortos numeric;
ALTER TABLE talpo_pec.parametros ADD COLUMN IF NOT EXISTS tipificacao_sequestro numeric;
ALTER TABLE talpo_pec.parametros ADD COLUMN IF NOT EXISTS utiliza_desclassificacao_banda numeric(1) DEFAULT 0;
ALTER TABLE talpo_pec.parametros ADD COLUMN IF NOT EXISTS informar_animais_mortos numeric(1) DEFAULT 0;

-- The live-weight negotiation by lot is kept on the lot itself.
DROP TABLE IF EXISTS talpo_pec.lote_abate_negociacao;
DROP SEQUENCE IF EXISTS talpo_pec.sq_lote_abate_negociacao;

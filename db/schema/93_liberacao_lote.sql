-- What the release of a lot for invoicing, the lot negotiation by live weight
-- and the weighing reclassification read and write.

-- Occurrences of a slaughter record, with the kilos they take off the lot.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_registro_abate_ocorrencia;
CREATE TABLE IF NOT EXISTS talpo_pec.registro_abate_ocorrencia (
  id_registro_abate_ocorrencia numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_registro_abate_ocorrencia'),
  id_registro_abate            numeric NOT NULL REFERENCES talpo_pec.registro_abate ON DELETE CASCADE,
  descricao                    varchar(200),
  desconto_quilos              numeric(12, 3),
  id_ocorrencia_qualidade      numeric
);
CREATE INDEX IF NOT EXISTS registro_abate_ocorrencia_registro
  ON talpo_pec.registro_abate_ocorrencia (id_registro_abate);

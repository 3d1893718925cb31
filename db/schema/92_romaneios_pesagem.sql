-- What the weighing lists, the weighing report and the slaughter lists of a
-- lot read: carcass numbers, quality and side-B grading of each weighing with
-- its weight discount; how a species is weighed; the typification's
-- abbreviation and condemnation; the slaughter record of a weighing; the
-- lot's destination and remarks; the sanitary slaughters of a lot.

-- Animals slaughtered apart for health reasons: each counts one head of the
-- lot with its average weight.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_abate_sanitario;
CREATE TABLE IF NOT EXISTS talpo_pec.abate_sanitario (
  id_abate_sanitario numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_abate_sanitario'),
  id_lote_abate numeric,
  id_especie_gado numeric,
  id_tipificacao_gado numeric,
  id_qualidade_carcaca numeric,
  peso_medio numeric(10, 3)
);

-- What the contract statement and the summaries of the settlement statements
-- read: the age of a slaughter record (and where an age range starts, to
-- order them), the fetal weighings of a slaughter record and the value
-- discount of a weight classification in a currency.

-- A reversed weighing keeps its row with the reversal's date.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_pesagem_feto;
CREATE TABLE IF NOT EXISTS talpo_pec.pesagem_feto (
  id_pesagem_feto numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_pesagem_feto'),
  id_registro_abate numeric REFERENCES talpo_pec.registro_abate ON DELETE CASCADE,
  peso numeric(10, 3),
  tara numeric(10, 3),
  data_estorno timestamp(0)
);
CREATE INDEX IF NOT EXISTS pesagem_feto_registro ON talpo_pec.pesagem_feto (id_registro_abate);

-- Classifications that discount a value ("V") say how much per currency.
CREATE TABLE IF NOT EXISTS talpo_pec.classificacao_pesagem_indice (
  id_classificacao_pesagem numeric NOT NULL REFERENCES talpo_pec.classificacao_pesagem ON DELETE CASCADE,
  codigo_indice            numeric NOT NULL,
  valor_desconto           numeric(15, 4) NOT NULL DEFAULT 0,
  CONSTRAINT pk_classificacao_pesagem_indice PRIMARY KEY (id_classificacao_pesagem, codigo_indice)
);

-- What the slaughter report of a lot reads: each record's sex, age, carcass
-- typification and storage address; the chambers of the storage addresses;
-- the quality occurrences with their kilo discount; the plant scale's weights
-- of a lot; the producer invoices and GTAs of a lot; the fundesa per head of
-- a species and whether the negotiation summary groups by unit value.

CREATE TABLE IF NOT EXISTS talpo_pec.tipificacao_carcaca (
  id_tipificacao_carcaca numeric PRIMARY KEY,
  descricao varchar(60)
);

CREATE TABLE IF NOT EXISTS talpo_mat.camara (
  id_camara numeric PRIMARY KEY,
  codigo numeric,
  descricao varchar(60)
);

CREATE TABLE IF NOT EXISTS talpo_pec.tipo_ocorrencia_qualidade (
  id_tipo_ocorrencia_qualidade numeric PRIMARY KEY,
  descricao varchar(60)
);
CREATE TABLE IF NOT EXISTS talpo_pec.ocorrencia_qualidade (
  id_ocorrencia_qualidade numeric PRIMARY KEY,
  codigo varchar(20),
  id_tipo_ocorrencia_qualidade numeric,
  desconto_quilo numeric(1) DEFAULT 0
);

-- The plant scale's weighing of a lot (gross, net and the kilos discounted
-- from the farm weight), seen from each carcass weighing of the lot.
CREATE TABLE IF NOT EXISTS talpo_pec.balancao_lote (
  id_lote_abate numeric PRIMARY KEY,
  peso_bruto numeric(12, 3),
  peso_liquido numeric(12, 3),
  desconto_quilos numeric(12, 3)
);
CREATE OR REPLACE VIEW talpo_pec.v_carcaca_pesagem_balancao AS
SELECT c.id_carcaca_pesagem, c.id_lote_abate, b.peso_bruto balancao_lote_bruto,
       b.peso_liquido balancao_lote_liquido, b.desconto_quilos desconto_quilos_lote
  FROM talpo_pec.carcaca_pesagem c
  JOIN talpo_pec.balancao_lote b ON b.id_lote_abate = c.id_lote_abate;

CREATE TABLE IF NOT EXISTS talpo_pec.lote_abate_nota_produtor (
  id_lote_abate numeric NOT NULL,
  numero        varchar(20) NOT NULL,
  PRIMARY KEY (id_lote_abate, numero)
);
CREATE TABLE IF NOT EXISTS talpo_pec.lote_abate_gta (
  id_lote_abate numeric NOT NULL,
  numero        varchar(20) NOT NULL,
  PRIMARY KEY (id_lote_abate, numero)
);

-- What settlement statement A (and B's fund amounts) read: the settlement's
-- expenses and fund rates, the invoices' species items and taxes, the
-- rancher's bonus, the commission and freight entries, GTAs and e-mails.

CREATE TABLE IF NOT EXISTS talpo_pec.item_especie_nota (
  id_item_especie_nota        numeric PRIMARY KEY,
  id_nota_entrada             numeric NOT NULL,
  id_especie_gado             numeric,
  quantidade                  numeric DEFAULT 0,
  valor_unit_pauta_fundepec   numeric(15, 4),
  valor_unit_pauta_fundeinfra numeric(15, 4)
);

CREATE TABLE IF NOT EXISTS talpo_mat.tributacao_entrada (
  id_tributacao_entrada  numeric PRIMARY KEY,
  id_nota_entrada        numeric NOT NULL,
  codigo_tipo_imposto    numeric NOT NULL, -- 5 IRRF, 11 CSLL
  codigo_tipo_tributacao numeric NOT NULL,
  imposto_creditado      numeric(15, 2) DEFAULT 0
);

CREATE TABLE IF NOT EXISTS talpo_pec.bonus_pecuarista (
  id_bonus_pecuarista numeric PRIMARY KEY,
  bonus_fidelidade    numeric(7, 4),
  bonus_ue            numeric(7, 4),
  bonus_peso          numeric(7, 4),
  bonus_acabamento    numeric(7, 4),
  bonus_idade         numeric(7, 4)
);
CREATE TABLE IF NOT EXISTS talpo_pec.bonus_pecuarista_lote (
  id_bonus_pecuarista numeric NOT NULL REFERENCES talpo_pec.bonus_pecuarista,
  id_lote_abate       numeric NOT NULL,
  CONSTRAINT pk_bonus_pecuarista_lote PRIMARY KEY (id_bonus_pecuarista, id_lote_abate)
);

CREATE TABLE IF NOT EXISTS talpo_fin.especie_comissao (
  id_especie_comissao numeric PRIMARY KEY,
  descricao           varchar(60),
  operacao            varchar(1) NOT NULL -- C credit, D debit
);
-- Commission and freight entries of the entities (sales side).
CREATE TABLE IF NOT EXISTS talpo_ven.conta_corrente_entidade (
  id_conta_corrente_entidade numeric PRIMARY KEY,
  id_entidade                numeric,
  id_tipo_entidade           numeric, -- 10 buyer, 7 carrier
  tipo                       varchar(2), -- CG commission, FG freight
  id_especie_comissao        numeric REFERENCES talpo_fin.especie_comissao,
  valor                      numeric(15, 2) DEFAULT 0,
  id_acerto                  numeric,
  id_recebimento_gado        numeric,
  id_nota_saida              numeric,
  documento                  varchar(30)
);

CREATE TABLE IF NOT EXISTS talpo_pec.gta (
  id_gta              numeric PRIMARY KEY,
  id_recebimento_gado numeric NOT NULL,
  numero_gta          varchar(20),
  valor_gta           numeric(15, 2) DEFAULT 0
);

CREATE TABLE IF NOT EXISTS talpo_ven.entidade_email (
  id_entidade numeric NOT NULL,
  e_mail      varchar(200) NOT NULL,
  tipo_mail   varchar(2) -- PE settlement statements
);

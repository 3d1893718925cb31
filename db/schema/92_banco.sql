-- The bank registry: cheque layout, the boleto procedure and the field
-- positions of the bank's bar code and typed line; the company's branches and accounts.

-- The company's branches and accounts at the banks.
CREATE TABLE IF NOT EXISTS talpo_fin.agencia (
  sequencial_agencia numeric PRIMARY KEY,
  codigo_banco       numeric NOT NULL,
  codigo_agencia     varchar(10),
  nome               varchar(60)
);
CREATE TABLE IF NOT EXISTS talpo_fin.conta_corrente (
  sequencial_conta_corrente numeric PRIMARY KEY,
  sequencial_agencia        numeric,
  numero_conta              varchar(20),
  nome                      varchar(60)
);

-- Field positions of a bank's bar code (tipo 0) and typed line (tipo 1).
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_config_boleto;
CREATE TABLE IF NOT EXISTS talpo_fin.config_boleto (
  sequencial_config_boleto numeric PRIMARY KEY DEFAULT nextval('talpo_fin.sq_config_boleto'),
  ordem                    numeric,
  codigo_banco             numeric NOT NULL REFERENCES talpo_fin.banco,
  nome_campo               varchar(30),
  posicao                  numeric,
  tamanho                  numeric,
  descricao                varchar(100),
  tipo                     numeric(1) NOT NULL DEFAULT 0,
  id_tipo_codbar           numeric
);
CREATE INDEX IF NOT EXISTS config_boleto_banco ON talpo_fin.config_boleto (codigo_banco, tipo);

CREATE OR REPLACE VIEW talpo_fin.v_config_boleto AS
  SELECT c.* FROM talpo_fin.config_boleto c;

-- The bank registry: cheque layout, the boleto procedure and the field
-- positions of the bank's bar code and typed line; the company's branches and accounts.

ALTER TABLE talpo_fin.banco
  ADD COLUMN IF NOT EXISTS home_page                 varchar(100),
  ADD COLUMN IF NOT EXISTS quantidade_linhas         numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS largura                   numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS impressao_oitavos         numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS linha_valor               numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_valor              numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS linha_extenso1            numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_extenso1           numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS linha_extenso2            numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_extenso2           numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS linha_nominal             numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_nominal            numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS linha_data                numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_data               numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS linha_ano                 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_ano                numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_cheques        numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS coluna_valor_cheque2      numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_extenso1_cheque2   numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_extenso2_cheque2   numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_nominal_cheque2    numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_data_cheque2       numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_ano_cheque2        numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_valor_cheque3      numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_extenso1_cheque3   numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_extenso2_cheque3   numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_nominal_cheque3    numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_data_cheque3       numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coluna_ano_cheque3        numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sequencial_conta_corrente numeric,
  ADD COLUMN IF NOT EXISTS procedure_imprime_boleto  varchar(100),
  ADD COLUMN IF NOT EXISTS taxa                      numeric(15, 2),
  ADD COLUMN IF NOT EXISTS endereco                  varchar(100),
  ADD COLUMN IF NOT EXISTS cidade                    varchar(60),
  ADD COLUMN IF NOT EXISTS cep                       varchar(9),
  ADD COLUMN IF NOT EXISTS sequencial_conta_garantida numeric,
  ADD COLUMN IF NOT EXISTS incide_fluxo              numeric(1),
  ADD COLUMN IF NOT EXISTS sequencial_conta_cobranca numeric;

-- The company's branches and accounts at the banks.
CREATE TABLE IF NOT EXISTS talpo_fin.agencia (
  sequencial_agencia numeric PRIMARY KEY,
  codigo_banco       numeric NOT NULL,
  codigo_agencia     varchar(10),
  nome               varchar(60)
);
ALTER TABLE talpo_fin.agencia
  ADD COLUMN IF NOT EXISTS codigo_banco   numeric,
  ADD COLUMN IF NOT EXISTS codigo_agencia varchar(10),
  ADD COLUMN IF NOT EXISTS nome           varchar(60);
CREATE TABLE IF NOT EXISTS talpo_fin.conta_corrente (
  sequencial_conta_corrente numeric PRIMARY KEY,
  sequencial_agencia        numeric,
  numero_conta              varchar(20),
  nome                      varchar(60)
);
ALTER TABLE talpo_fin.conta_corrente
  ADD COLUMN IF NOT EXISTS sequencial_agencia numeric,
  ADD COLUMN IF NOT EXISTS numero_conta       varchar(20),
  ADD COLUMN IF NOT EXISTS nome               varchar(60);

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

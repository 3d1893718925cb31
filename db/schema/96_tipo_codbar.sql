-- Kinds of boleto bar code per bank: the bank registry's field positions
-- (config_boleto.id_tipo_codbar) are kept per kind, and a payment instruction
-- names its kind. The library only reads the kinds.
CREATE TABLE IF NOT EXISTS talpo_fin.tipo_codbar (
  id_tipo_codbar      numeric PRIMARY KEY,
  codigo_banco        numeric NOT NULL,
  descricao           varchar(100) NOT NULL,
  codigo_barra_padrao numeric(1) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tipo_codbar_banco ON talpo_fin.tipo_codbar (codigo_banco);

-- The serial devices of a workstation, per company; the bar-code reader's
-- port settings are read by the payment-instruction window.
CREATE TABLE IF NOT EXISTS talpo_pcp.parametro_balanca (
  codigo_empresa        numeric NOT NULL,
  estacao               varchar(60) NOT NULL,
  porta_leitor          varchar(60),
  bits_segundos_leitor  numeric,
  bits_dados_leitor     numeric,
  bits_parada_leitor    numeric,
  paridade_leitor       varchar(20),
  controle_fluxo_leitor varchar(20),
  PRIMARY KEY (codigo_empresa, estacao)
);

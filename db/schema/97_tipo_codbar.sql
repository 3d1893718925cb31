-- The kinds of bar code of each bank: a boleto of the payee's bank takes the
-- bank's default kind (codigo_barra_padrao = 1) when its bank is typed.
CREATE TABLE IF NOT EXISTS talpo_fin.tipo_codbar (
  id_tipo_codbar numeric PRIMARY KEY
);
ALTER TABLE talpo_fin.tipo_codbar
  ADD COLUMN IF NOT EXISTS codigo_banco        numeric,
  ADD COLUMN IF NOT EXISTS codigo_barra_padrao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descricao           varchar(100);
CREATE INDEX IF NOT EXISTS tipo_codbar_banco ON talpo_fin.tipo_codbar (codigo_banco);

-- The title detail's currency: the symbol shown beside foreign amounts, and a
-- title's index must be a known one (the list joins the title to it).
ALTER TABLE talpo_fin.indice ADD COLUMN IF NOT EXISTS cifra varchar(10);

ALTER TABLE talpo_fin.titulo_pagar
  ADD CONSTRAINT fk_titulo_pagar_indice FOREIGN KEY (codigo_indice) REFERENCES talpo_fin.indice (codigo_indice);

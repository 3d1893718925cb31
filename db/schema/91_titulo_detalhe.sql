-- A title's index must be a known one (the list joins the title to it).
ALTER TABLE talpo_fin.titulo_pagar
  ADD CONSTRAINT fk_titulo_pagar_indice FOREIGN KEY (codigo_indice) REFERENCES talpo_fin.indice (codigo_indice);

-- The states of the demo cities, by name; no ICMS rate on cattle is set, so
-- the order totals read no ICMS as before.
INSERT INTO talpo_mat.estado (uf, descricao) VALUES
  ('GO', 'Goiás'), ('MS', 'Mato Grosso do Sul'), ('MT', 'Mato Grosso')
ON CONFLICT (uf) DO NOTHING;

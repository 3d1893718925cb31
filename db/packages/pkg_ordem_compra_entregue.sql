-- Purchase orders delivered by an entry invoice.
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra_entregue;

-- The invoice's purchase orders, separated by ", "; null when it has none.
CREATE OR REPLACE FUNCTION pkg_ordem_compra_entregue.concatena_ordem_compra(p_id_nota_entrada numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(DISTINCT n.id_ordem_compra_gado::text, ', ')
    FROM talpo_mat.nota_entrada n
   WHERE n.id_nota_entrada = p_id_nota_entrada AND n.id_ordem_compra_gado IS NOT NULL
$$;

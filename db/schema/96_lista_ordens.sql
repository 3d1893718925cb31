-- The order list filters on its situation through an expression (an empty
-- situation counts as pending). Without statistics on that expression the
-- planner guesses a few hundred rows where a busy line has thousands, and
-- builds its hash tables on the wrong side of the list's joins.
CREATE STATISTICS IF NOT EXISTS talpo_pec.ordem_compra_gado_situacao_lista
  ON (coalesce(nullif(trim(situacao), ''), 'PE')) FROM talpo_pec.ordem_compra_gado;

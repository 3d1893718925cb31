-- Receivable titles: what is still open of one on a day.
CREATE SCHEMA IF NOT EXISTS pkg_titulo_receber;

CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN r.data_baixa IS NOT NULL AND r.data_baixa <= p_data THEN 0
              ELSE r.valor - coalesce(r.valor_recebido, 0) END
    FROM talpo_fin.titulo_receber r WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

-- pkg_financeiro: the finance package's calendar.
CREATE SCHEMA pkg_financeiro;

-- The date itself when it is a working day of the company, else the next
-- working day after it (weekends and the company's holidays are skipped).
CREATE FUNCTION pkg_financeiro.dia_util(p_codigo_empresa numeric, p_data timestamp)
RETURNS timestamp LANGUAGE sql STABLE AS $$
  SELECT min(d)::timestamp(0)
    FROM generate_series(date_trunc('day', p_data), date_trunc('day', p_data) + interval '60 days',
                         interval '1 day') d
   WHERE talpo.dias_uteis(p_codigo_empresa, d, d) = 1
$$;

-- pkg_titulo_pagar: how much of a payable title is settled, open and owed on a day.

-- The amount paid on the title up to the day.
CREATE FUNCTION pkg_titulo_pagar.valor_liquidado(p_sequencial_titulo_pagar numeric, p_data timestamp,
                                                 p_codigo_indice numeric DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(
           (SELECT sum(p.valor) FROM talpo_fin.pagamento_titulo p
             WHERE p.sequencial_titulo_pagar = p_sequencial_titulo_pagar
               AND p.data < date_trunc('day', p_data) + interval '1 day'),
           (SELECT CASE WHEN t.data_baixa < date_trunc('day', p_data) + interval '1 day'
                        THEN t.valor_pago END
              FROM talpo_fin.titulo_pagar t
             WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar),
           0)
$$;

-- What is still open on the day: the amount less rebate and what was paid, never below 0.
CREATE FUNCTION pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                  - pkg_titulo_pagar.valor_liquidado(t.sequencial_titulo_pagar, p_data), 0)
    FROM talpo_fin.titulo_pagar t
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

-- What is owed on the day: the open amount with expenses, the fine and the
-- daily late charge once overdue, less the discount while it is valid.
CREATE FUNCTION pkg_titulo_pagar.valor_atualizado(p_sequencial_titulo_pagar numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN aberto = 0 THEN 0 ELSE round(
           aberto + coalesce(t.despesas, 0)
           + CASE WHEN t.data_vencimento < date_trunc('day', p_data)
                  THEN coalesce(t.multa, 0)
                       + coalesce(t.mora_diaria, 0) * (date_trunc('day', p_data)::date - t.data_vencimento::date)
                  ELSE 0 END
           - CASE WHEN t.data_desconto >= date_trunc('day', p_data)
                  THEN CASE t.tipo_desconto WHEN 'V' THEN coalesce(t.desconto, 0)
                                            ELSE round(aberto * coalesce(t.desconto, 0) / 100, 2) END
                  ELSE 0 END, 2) END
    FROM talpo_fin.titulo_pagar t
   CROSS JOIN LATERAL (SELECT pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, p_data) aberto) a
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_titulo_pagar TO talpo_user;

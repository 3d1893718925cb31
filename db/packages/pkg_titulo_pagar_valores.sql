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

-- What is owed on the day, reckoned as the title window reckons its net
-- value: the open amount with the fine and the daily late charge once past the
-- original due date (a Saturday or Sunday date shifted to a Monday day), the
-- fixed interest, less the discount while it is valid and the daily discount
-- before the due date, plus the boleto fee. Expenses are stored with the title
-- but are not owed through it.
CREATE FUNCTION pkg_titulo_pagar.valor_atualizado(p_sequencial_titulo_pagar numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN aberto = 0 THEN 0 ELSE round(
           coalesce(t.taxa_boleto, 0)
           + aberto + c.multa + c.mora + greatest(coalesce(t.valor_juros, 0), 0)
           - CASE WHEN coalesce(t.abatimento, 0) <= 0 THEN c.desconto + c.desconto_diario
                  WHEN c.desconto <= 0 THEN c.desconto_diario
                  ELSE c.desconto END, 2) END
    FROM talpo_fin.titulo_pagar t
   CROSS JOIN LATERAL (SELECT pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, p_data) aberto,
                              date_trunc('day', p_data)::date hoje,
                              t.data_vencimento_original::date vencimento) a
   CROSS JOIN LATERAL (SELECT CASE WHEN extract(isodow FROM a.hoje) = 1 AND extract(isodow FROM a.vencimento) = 6
                                   THEN a.vencimento + 2
                                   WHEN extract(isodow FROM a.hoje) = 1 AND extract(isodow FROM a.vencimento) = 7
                                   THEN a.vencimento + 1
                                   ELSE a.vencimento END efetivo) e
   CROSS JOIN LATERAL (
     SELECT CASE WHEN a.hoje - e.efetivo > 0 AND coalesce(t.multa, 0) > 0 THEN t.multa ELSE 0 END multa,
            CASE WHEN a.hoje - e.efetivo > 0 AND coalesce(t.mora_diaria, 0) > 0
                 THEN (a.hoje - e.efetivo) * t.mora_diaria ELSE 0 END mora,
            CASE WHEN t.data_desconto::date - a.hoje >= 0 AND coalesce(t.desconto, 0) > 0
                 THEN CASE WHEN t.tipo_desconto = 'P' THEN t.desconto / 100 * coalesce(t.valor, 0) ELSE t.desconto END
                 ELSE 0 END desconto,
            CASE WHEN a.vencimento - a.hoje > 0 AND coalesce(t.desconto_diario, 0) > 0
                 THEN t.desconto_diario * (a.vencimento - a.hoje) ELSE 0 END desconto_diario) c
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_titulo_pagar TO talpo_user;

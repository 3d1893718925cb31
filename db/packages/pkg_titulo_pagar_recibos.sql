-- pkg_titulo_pagar: the lists a payment receipt prints for a payee, over the
-- titles listed for the receipt (the session's scratch list 0).

-- Whether a listed title belongs on the receipt: always, except for the
-- layouts that print the payments of one date, which take the titles paid
-- on that date (today when it is null).
CREATE FUNCTION pkg_titulo_pagar.titulo_no_recibo(p_sequencial_titulo_pagar numeric, p_data timestamp)
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT imprime_recibo_pagar FROM talpo.config_talpo LIMIT 1), '') NOT IN ('LAYOUT_C', 'LAYOUT_D')
      OR EXISTS (SELECT 1 FROM talpo_fin.pagamento_titulo p
                  WHERE p.sequencial_titulo_pagar = p_sequencial_titulo_pagar
                    AND date_trunc('day', p.data) = date_trunc('day', coalesce(p_data, talpo.data_servidor())))
$$;

-- The payee's listed titles on the receipt, in title order.
CREATE FUNCTION pkg_titulo_pagar.titulos_recibo(p_tipo_favorecido varchar, p_codigo_favorecido numeric,
                                                p_data timestamp)
RETURNS SETOF talpo_fin.titulo_pagar LANGUAGE sql STABLE AS $$
  SELECT t.*
    FROM talpo_fin.titulo_pagar t
    JOIN talpo_fin.v_favorecido_titulo_pagar v ON v.sequencial_titulo_pagar = t.sequencial_titulo_pagar
   WHERE t.sequencial_titulo_pagar IN (SELECT c.numero FROM talpo.clausula_in c WHERE c.chave = 0)
     AND v.tipo_favorecido = p_tipo_favorecido AND v.codigo_favorecido = p_codigo_favorecido
     AND pkg_titulo_pagar.titulo_no_recibo(t.sequencial_titulo_pagar, p_data)
   ORDER BY t.numero_titulo, t.sequencial_titulo_pagar
$$;

CREATE FUNCTION pkg_titulo_pagar.lista_numero_titulo(p_tipo_favorecido varchar, p_codigo_favorecido numeric,
                                                     p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(t.numero_titulo, ', ')
    FROM pkg_titulo_pagar.titulos_recibo(p_tipo_favorecido, p_codigo_favorecido, p_data) t
$$;

CREATE FUNCTION pkg_titulo_pagar.lista_emissao(p_tipo_favorecido varchar, p_codigo_favorecido numeric,
                                               p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(to_char(t.data_emissao, 'DD/MM/YYYY'), ', ')
    FROM pkg_titulo_pagar.titulos_recibo(p_tipo_favorecido, p_codigo_favorecido, p_data) t
$$;

CREATE FUNCTION pkg_titulo_pagar.lista_vencimento(p_tipo_favorecido varchar, p_codigo_favorecido numeric,
                                                  p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(to_char(t.data_vencimento, 'DD/MM/YYYY'), ', ')
    FROM pkg_titulo_pagar.titulos_recibo(p_tipo_favorecido, p_codigo_favorecido, p_data) t
$$;

CREATE FUNCTION pkg_titulo_pagar.lista_observacao(p_tipo_favorecido varchar, p_codigo_favorecido numeric,
                                                  p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(t.observacao, '; ')
    FROM pkg_titulo_pagar.titulos_recibo(p_tipo_favorecido, p_codigo_favorecido, p_data) t
   WHERE nullif(trim(t.observacao), '') IS NOT NULL
$$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_titulo_pagar TO talpo_user;

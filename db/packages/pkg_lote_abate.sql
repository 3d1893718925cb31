-- A lot's release for invoicing and the closing of its weighing, and the due
-- dates of its settlement.
CREATE SCHEMA pkg_lote_abate;

-- Marks the lot released for invoicing, by whom and when.
CREATE FUNCTION pkg_lote_abate.liberar_faturamento(p_id_lote_abate numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE talpo_pec.lote_abate
     SET data_liberacao_fat = talpo.data_servidor(), usuario_liberacao_fat = upper(session_user)
   WHERE id_lote_abate = p_id_lote_abate;
END
$$;

CREATE FUNCTION pkg_lote_abate.desfazer_liberacao_faturamento(p_id_lote_abate numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE talpo_pec.lote_abate
     SET data_liberacao_fat = NULL, usuario_liberacao_fat = NULL
   WHERE id_lote_abate = p_id_lote_abate;
END
$$;

-- Reopens the lot's weighing.
CREATE FUNCTION pkg_lote_abate.liberar_pesagem(p_id_lote_abate numeric, p_codigo_empresa numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE talpo_pec.lote_abate
     SET data_encerramento = NULL, usuario_encerramento = NULL
   WHERE id_lote_abate = p_id_lote_abate;
END
$$;

-- Closes the lot's weighing and rebuilds its carcass-weight price lines from
-- the weighings as they are now.
CREATE FUNCTION pkg_lote_abate.encerrar_pesagem(p_id_lote_abate numeric, p_codigo_empresa numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE talpo_pec.lote_abate
     SET data_encerramento = talpo.data_servidor(), usuario_encerramento = upper(session_user)
   WHERE id_lote_abate = p_id_lote_abate;
  PERFORM pkg_lote_abate_preco.gera_linhas_morto(p_id_lote_abate);
END
$$;

-- Heads of the lot sent to rendering: its carcasses whose typification goes
-- to rendering (GRAXARIA = 1).
CREATE FUNCTION pkg_lote_abate.quantidade_graxaria(p_id_lote_abate numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric
    FROM talpo_pec.carcaca_pesagem c
    JOIN talpo_pec.tipificacao_gado t ON t.id_tipificacao_gado = c.id_tipificacao_gado
   WHERE c.id_lote_abate = p_id_lote_abate
     AND nvl(t.graxaria, 0) = 1
$$;

GRANT USAGE ON SCHEMA pkg_lote_abate TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_lote_abate TO talpo_user;

-- The due dates of the payments of the lot's settlements that stand, in date
-- order, as "DD/MM/YYYY" joined with ", "; null when there is none.
CREATE FUNCTION pkg_lote_abate.vencimento_acerto(p_id_lote_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(to_char(x.data, 'DD/MM/YYYY'), ', ' ORDER BY x.data)
    FROM (SELECT DISTINCT trunc(f.data) data
            FROM talpo_pec.acerto_lote al
            JOIN talpo_pec.acerto a ON a.id_acerto = al.id_acerto AND coalesce(a.cancelado, 0) = 0
            JOIN talpo_pec.acerto_forma_pagamento f ON f.id_acerto = a.id_acerto
           WHERE al.id_lote_abate = p_id_lote_abate AND f.data IS NOT NULL) x
$$;

-- pkg_ordem_compra_gado: situations of a cattle purchase order and the
-- modification of an approved order. Each action checks the stored situation,
-- writes the new one and raises a readable error when the move is not allowed.
-- None commits: the caller's transaction decides.
CREATE SCHEMA pkg_ordem_compra_gado;

-- The text of a situation code.
CREATE FUNCTION pkg_ordem_compra_gado.descricao_situacao(p_situacao text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE coalesce(nullif(trim(p_situacao), ''), 'PE')
           WHEN 'PE' THEN 'Pendente'
           WHEN 'FE' THEN 'Fechada'
           WHEN 'CA' THEN 'Cancelada'
           WHEN 'AC' THEN 'Calculada'
           WHEN 'AP' THEN 'Aprovada'
           WHEN 'RE' THEN 'Recebida'
           ELSE p_situacao
         END
$$;

-- The stored situation of an order ('PE' for blank), locking the row; an
-- unknown order is an error.
CREATE FUNCTION pkg_ordem_compra_gado.situacao_atual(p_id_ordem_compra_gado numeric)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  v_situacao text;
BEGIN
  SELECT coalesce(nullif(trim(situacao), ''), 'PE') INTO v_situacao
    FROM talpo_pec.ordem_compra_gado
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ordem de Compra % não encontrada!', p_id_ordem_compra_gado;
  END IF;
  RETURN v_situacao;
END $$;

-- Refuses the action unless the order is in one of the allowed situations.
CREATE FUNCTION pkg_ordem_compra_gado.exige_situacao(
  p_id_ordem_compra_gado numeric, p_permitidas text[], p_acao text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_situacao text := pkg_ordem_compra_gado.situacao_atual(p_id_ordem_compra_gado);
BEGIN
  IF NOT v_situacao = ANY (p_permitidas) THEN
    RAISE EXCEPTION 'Operação "%" não permitida: a Ordem de Compra % está %.',
      p_acao, p_id_ordem_compra_gado, lower(pkg_ordem_compra_gado.descricao_situacao(v_situacao));
  END IF;
END $$;

CREATE FUNCTION pkg_ordem_compra_gado.fechar(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_percentual numeric;
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['PE'], 'Fechar');
  SELECT coalesce(sum(porcentagem), 0) INTO v_percentual
    FROM talpo_pec.forma_pagamento_ordem_compra
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
  IF v_percentual <> 100 THEN
    RAISE EXCEPTION 'A soma dos percentuais das formas de pagamento da Ordem de Compra % é %, deve ser 100%%.',
      p_id_ordem_compra_gado, trim_scale(v_percentual) || '%';
  END IF;
  UPDATE talpo_pec.ordem_compra_gado
     SET situacao = 'FE',
         data_fechamento = date_trunc('day', talpo.data_servidor()),
         usuario_fechamento = upper(session_user)
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END $$;

CREATE FUNCTION pkg_ordem_compra_gado.desfazer_fechar(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['FE'], 'Desfazer fechamento');
  UPDATE talpo_pec.ordem_compra_gado
     SET situacao = 'PE', data_fechamento = NULL, usuario_fechamento = NULL
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END $$;

CREATE FUNCTION pkg_ordem_compra_gado.cancelar(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['PE', 'FE'], 'Cancelar');
  UPDATE talpo_pec.ordem_compra_gado
     SET situacao = 'CA', data_fechamento = NULL, usuario_fechamento = NULL
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END $$;

-- Undoing a cancellation brings the order back as pending.
CREATE FUNCTION pkg_ordem_compra_gado.desfazer_cancelar(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['CA'], 'Desfazer cancelamento');
  UPDATE talpo_pec.ordem_compra_gado
     SET situacao = 'PE', justificativa_cancelamento = NULL
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END $$;

-- Marks the payable titles of the order's advances: approved (1) once the
-- order is approved; while it is not, 0 when the company approves its orders
-- (the title awaits the approval) and 1 when it does not, as a new title is marked.
CREATE FUNCTION pkg_ordem_compra_gado.marca_titulos_adiantamento(
  p_id_ordem_compra_gado numeric, p_aprovada boolean)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE talpo_fin.titulo_pagar t
     SET compra_gado_aprovada = CASE
           WHEN p_aprovada THEN 1
           WHEN EXISTS (SELECT 1
                          FROM talpo_pec.ordem_compra_gado o
                          JOIN talpo_pec.parametros pa ON pa.codigo_empresa = o.codigo_empresa
                         WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado
                           AND pa.aprovacao_ordem_compra = 1) THEN 0
           ELSE 1
         END
   WHERE t.sequencial_titulo_pagar IN (SELECT a.sequencial_titulo_pagar
                                         FROM talpo_pec.adiantamento_compra_gado a
                                        WHERE a.id_ordem_compra_gado = p_id_ordem_compra_gado);
END $$;

-- Approving concludes an open modification of the order and marks its
-- advances' titles approved.
CREATE FUNCTION pkg_ordem_compra_gado.aprovar(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['FE'], 'Aprovar');
  PERFORM pkg_ordem_compra_gado.marca_titulos_adiantamento(p_id_ordem_compra_gado, true);
  UPDATE talpo_pec.modifica_oc m
     SET situacao = 'C', data_conclusao = talpo.data_servidor()
   WHERE m.id_ordem_compra_gado = p_id_ordem_compra_gado
     AND m.situacao <> 'C';
  UPDATE talpo_pec.ordem_compra_gado
     SET situacao = 'AP',
         data_aprovacao = talpo.data_servidor(),
         usuario_aprovacao = upper(session_user),
         id_modifica_oc = NULL
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END $$;

-- Undoing an approval leaves the order closed again, closed today by the user,
-- and its advances' titles awaiting the approval again.
CREATE FUNCTION pkg_ordem_compra_gado.desfazer_aprovar(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['AP'], 'Desfazer aprovação');
  PERFORM pkg_ordem_compra_gado.marca_titulos_adiantamento(p_id_ordem_compra_gado, false);
  UPDATE talpo_pec.ordem_compra_gado
     SET situacao = 'FE',
         data_aprovacao = NULL,
         usuario_aprovacao = NULL,
         data_fechamento = date_trunc('day', talpo.data_servidor()),
         usuario_fechamento = upper(session_user)
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
END $$;

-- Opens the modification of an approved (or received) order: records the items and
-- payment terms as they stand and stores the modification's id on the order. The
-- stored situation is left alone; the window writes the closed situation itself.
CREATE FUNCTION pkg_ordem_compra_gado.gera_log_modificao_oc(p_id_ordem_compra_gado numeric)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_id numeric;
BEGIN
  PERFORM pkg_ordem_compra_gado.exige_situacao(p_id_ordem_compra_gado, ARRAY['AP', 'RE'], 'Modificar');
  v_id := nextval('talpo_pec.sq_modifica_oc');
  INSERT INTO talpo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado)
  VALUES (v_id, p_id_ordem_compra_gado);
  INSERT INTO talpo_pec.modifica_oc_item
         (id_modifica_oc, id_ordem_compra_gado, id_item_ordem_compra_gado, id_especie_gado,
          quantidade, peso_medio, valor_arroba)
  SELECT v_id, i.id_ordem_compra_gado, i.id_item_ordem_compra_gado, i.id_especie_gado,
         i.quantidade, i.peso_medio, i.valor_arroba
    FROM talpo_pec.item_ordem_compra_gado i
   WHERE i.id_ordem_compra_gado = p_id_ordem_compra_gado;
  INSERT INTO talpo_pec.modifica_oc_prazo
         (id_modifica_oc, id_ordem_compra_gado, id_forma_pagamen_ordem_compra,
          codigo_forma_pagamento, porcentagem)
  SELECT v_id, f.id_ordem_compra_gado, f.id_forma_pagamen_ordem_compra,
         f.codigo_forma_pagamento, f.porcentagem
    FROM talpo_pec.forma_pagamento_ordem_compra f
   WHERE f.id_ordem_compra_gado = p_id_ordem_compra_gado;
  UPDATE talpo_pec.ordem_compra_gado
     SET id_modifica_oc = v_id
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
  RETURN v_id;
END $$;

-- Sends the order's open modification for approval.
CREATE FUNCTION pkg_ordem_compra_gado.gera_aprov_modificacao_oc(p_id_ordem_compra_gado numeric)
RETURNS void LANGUAGE sql AS $$
  UPDATE talpo_pec.modifica_oc m
     SET situacao = 'P', data_envio_aprovacao = talpo.data_servidor()
   WHERE m.id_modifica_oc = (SELECT o.id_modifica_oc FROM talpo_pec.ordem_compra_gado o
                              WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado)
     AND m.situacao = 'A';
$$;

-- Reschedules an order: its slaughter and shipping dates; the daily purchase
-- balance follows when the company controls it.
CREATE FUNCTION pkg_ordem_compra_gado.atualiza_ordem_compra_reproc(
  p_id_ordem_compra_gado numeric, p_data_abate timestamp, p_data_embarque timestamp,
  p_ativa_alcada_compra numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_empresa numeric;
BEGIN
  UPDATE talpo_pec.ordem_compra_gado
     SET data_abate = date_trunc('day', p_data_abate),
         data_embarque = date_trunc('day', p_data_embarque)
   WHERE id_ordem_compra_gado = p_id_ordem_compra_gado
  RETURNING codigo_empresa INTO v_empresa;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ordem de Compra % não encontrada!', p_id_ordem_compra_gado;
  END IF;
  IF p_ativa_alcada_compra = 1 THEN
    PERFORM pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(v_empresa, p_id_ordem_compra_gado);
  END IF;
END $$;

GRANT USAGE ON SCHEMA pkg_ordem_compra_gado TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_ordem_compra_gado TO talpo_user;

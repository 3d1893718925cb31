-- Grading of the carcass weighings of a lot.
CREATE SCHEMA IF NOT EXISTS pkg_carcaca_pesagem;

-- The typification bonus of the lot's weighings: no bonus rules are kept
-- here, so there is nothing to recompute.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.atualiza_bonus_tipificacao(p_id_lote_abate numeric,
                                                                         p_codigo_empresa numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  NULL;
END
$$;

-- Stores a weighing's grading and weight classification, marked modified,
-- under replication mode. Side B is written only when p_grava_banda_b is 1;
-- otherwise the stored side-B grading stays.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.reclassifica(
  p_id_carcaca_pesagem numeric, p_id_classificacao_pesagem numeric, p_id_qualidade_carcaca numeric,
  p_id_tipificacao_gado numeric, p_id_especie_gado numeric, p_grava_banda_b numeric,
  p_id_tipificacao_gado_b numeric, p_id_qualidade_carcaca_b numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_rpl.enable_replication_mode();
  BEGIN
    UPDATE talpo_pec.carcaca_pesagem
       SET id_classificacao_pesagem = p_id_classificacao_pesagem,
           id_qualidade_carcaca = p_id_qualidade_carcaca,
           id_tipificacao_gado = p_id_tipificacao_gado,
           id_especie_gado = p_id_especie_gado,
           id_tipificacao_gado_b = CASE WHEN p_grava_banda_b = 1 THEN p_id_tipificacao_gado_b
                                        ELSE id_tipificacao_gado_b END,
           id_qualidade_carcaca_b = CASE WHEN p_grava_banda_b = 1 THEN p_id_qualidade_carcaca_b
                                         ELSE id_qualidade_carcaca_b END,
           modificado = 1
     WHERE id_carcaca_pesagem = p_id_carcaca_pesagem;
  EXCEPTION WHEN OTHERS THEN
    PERFORM pkg_rpl.disable_replication_mode();
    RAISE;
  END;
  PERFORM pkg_rpl.disable_replication_mode();
END
$$;

-- The slaughter record of a weighing takes the weighing's grading, under
-- replication mode; side B as above.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.atualiza_registro(
  p_id_carcaca_pesagem numeric, p_id_especie numeric, p_id_qualidade numeric, p_id_tipificacao numeric,
  p_grava_banda_b numeric, p_id_tipificacao_b numeric, p_id_qualidade_b numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_rpl.enable_replication_mode();
  BEGIN
    UPDATE talpo_pec.registro_abate
       SET id_especie = p_id_especie,
           id_qualidade = p_id_qualidade,
           id_tipificacao = p_id_tipificacao,
           id_tipificacao_b = CASE WHEN p_grava_banda_b = 1 THEN p_id_tipificacao_b ELSE id_tipificacao_b END,
           id_qualidade_b = CASE WHEN p_grava_banda_b = 1 THEN p_id_qualidade_b ELSE id_qualidade_b END
     WHERE id_carcaca_pesagem = p_id_carcaca_pesagem;
  EXCEPTION WHEN OTHERS THEN
    PERFORM pkg_rpl.disable_replication_mode();
    RAISE;
  END;
  PERFORM pkg_rpl.disable_replication_mode();
END
$$;

GRANT USAGE ON SCHEMA pkg_carcaca_pesagem TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_carcaca_pesagem TO talpo_user;

-- Cost lines of payable titles written in the database: by an apportionment
-- table, from the title's entry invoice, and the ledger-account questions the
-- cost-line checks ask.

-- The title's value split over weights (in key order): each line its share
-- rounded to the cent, half away from zero, the remainder on the last line,
-- so the lines sum to the value. The title's previous lines are replaced.
CREATE OR REPLACE FUNCTION talpo_fin.grava_custo_por_peso(
  p_sequencial_titulo_pagar numeric, p_empenhos numeric[], p_objetos numeric[], p_pesos numeric[], p_origem text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_valor numeric;
  v_total numeric := 0;
  v_soma  numeric := 0;
  v_linha numeric;
  n       integer := coalesce(array_length(p_pesos, 1), 0);
BEGIN
  SELECT valor INTO v_valor FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  IF v_valor IS NULL OR n = 0 THEN RETURN; END IF;
  FOR i IN 1 .. n LOOP v_total := v_total + p_pesos[i]; END LOOP;
  IF v_total = 0 THEN RETURN; END IF;
  DELETE FROM talpo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  FOR i IN 1 .. n LOOP
    IF i < n THEN
      v_linha := round(v_valor * p_pesos[i] / v_total, 2);
      v_soma := v_soma + v_linha;
    ELSE
      v_linha := v_valor - v_soma;
    END IF;
    INSERT INTO talpo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                              codigo_objeto_custo, valor, origem)
    VALUES (nextval('talpo_fin.sq_custo_titulo_pagar'), p_sequencial_titulo_pagar, p_empenhos[i], p_objetos[i],
            v_linha, p_origem);
  END LOOP;
END $$;

CREATE SCHEMA IF NOT EXISTS pkg_tabela_rateio_item;
-- The title's cost lines by the table's shares; commits the session.
CREATE OR REPLACE PROCEDURE pkg_tabela_rateio_item.incluir_custo_titulo_pagar(
  p_id_tabela_rateio numeric, p_sequencial_titulo_pagar numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM talpo_fin.grava_custo_por_peso(p_sequencial_titulo_pagar,
            array_agg(i.codigo_empenho ORDER BY i.id_tabela_rateio_item),
            array_agg(i.codigo_objeto_custo ORDER BY i.id_tabela_rateio_item),
            array_agg(i.percentual ORDER BY i.id_tabela_rateio_item), 'R')
     FROM talpo_ger.tabela_rateio_item i
    WHERE i.id_tabela_rateio = p_id_tabela_rateio
   HAVING count(*) > 0;
  COMMIT;
END $$;

CREATE SCHEMA IF NOT EXISTS pkg_nota_entrada_custo;
-- The title's cost lines in the proportions of its entry invoice's cost lines; commits the session.
CREATE OR REPLACE PROCEDURE pkg_nota_entrada_custo.gera_custo_titulo_pagar(
  p_sequencial_nota_entrada numeric, p_sequencial_titulo_pagar numeric, p_data_vencimento timestamp)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM talpo_fin.grava_custo_por_peso(p_sequencial_titulo_pagar,
            array_agg(c.codigo_empenho ORDER BY c.id_nota_entrada_custo),
            array_agg(c.codigo_objeto_custo ORDER BY c.id_nota_entrada_custo),
            array_agg(c.valor ORDER BY c.id_nota_entrada_custo), 'N')
     FROM talpo_mat.nota_entrada_custo c
    WHERE c.id_nota_entrada = p_sequencial_nota_entrada
   HAVING count(*) > 0;
  COMMIT;
END $$;

-- The number of the ledger account a commitment is charged to for a company
-- (the account numbered like the commitment, of the company or its head
-- office), or null.
CREATE OR REPLACE FUNCTION talpo_fin.procura_conta_empenho(
  p_codigo_empenho numeric, p_codigo_empresa numeric, p_codigo_objeto_custo numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT min(c.conta)
    FROM talpo_fis.conta_contabil c
   WHERE c.conta = p_codigo_empenho
     AND (c.codigo_empresa = p_codigo_empresa
          OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM talpo_fis.filial f
                                   WHERE f.codigo_empresa_filial = p_codigo_empresa))
$$;

CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil;
-- 1 when the account has child accounts, else 0.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM talpo_fis.conta_contabil c
                            WHERE c.codigo_conta_pai = p_codigo_conta_contabil) THEN 1 ELSE 0 END
$$;

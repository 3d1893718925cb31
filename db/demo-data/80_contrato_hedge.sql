-- A hedge of Agropecuária Santa Helena (supplier 5202), not yet released,
-- maturing in the month its approved supply contract starts: two lots of
-- live-cattle futures locked at different prices.
INSERT INTO talpo_pec.contrato_hedge (id_contrato_hedge, codigo_empresa, codigo_fornecedor, data_vencimento,
       codigo_hedge, situacao_hedge, liberar_preco_medio)
SELECT 900, 1, 5202, last_day(c.data_vigencia_inicial),
       'BGI' || (array['F', 'G', 'H', 'J', 'K', 'M', 'N', 'Q', 'U', 'V', 'X', 'Z'])[extract(month FROM c.data_vigencia_inicial)::integer]
             || to_char(c.data_vigencia_inicial, 'YY'),
       'D', 1
  FROM talpo_pec.contrato_mp c
 WHERE c.id_contrato_mp = 1;
SELECT setval('talpo_pec.sq_contrato_hedge', 900);

INSERT INTO talpo_pec.contrato_hedge_negociado (id_contrato_hedge_negociado, id_contrato_hedge, data_trava,
       valor_arroba, desconto_arroba, quantidade_contratos, peso_arroba_por_contrato, observacao) VALUES
  (901, 900, current_date - 100, 312.00, 4.50, 10, 330, 'Trava inicial'),
  (902, 900, current_date - 95, 305.50, 4.50, 30, 330, 'Complemento');
SELECT setval('talpo_pec.sq_contrato_hedge_negociado', 902);

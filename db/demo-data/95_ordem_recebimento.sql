-- A receiving order of the yard (kind "R"): cattle bought at an auction and
-- received before a purchase order named them. The company works with
-- receiving orders, so a purchase order can be tied to it and take over its
-- reception.
UPDATE talpo.config_talpo SET utiliza_ordem_recebimento = 1;

INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao,
       data_compra, data_emissao, data_embarque, data_abate, usuario, situacao, codigo_indice, cabeca,
       tipo_procedencia, procedencia)
VALUES (nextval('talpo_pec.sq_ordem_compra_gado'), 'R', 1, 1, current_date - 2, current_date - 2, current_date - 1,
        current_date + 8, 'COMPRADOR', 'RE', 1, 12, 'L', 'Leilão Rural de Aquidauana');

INSERT INTO talpo_pec.recebimento_gado (id_ordem_compra_gado, numero, data_emissao, pecuarista_principal,
                                        sequencial_transportadora, placa, conferente)
VALUES (currval('talpo_pec.sq_ordem_compra_gado'), 6001, current_date - 1, 0, 1, 'QAB-6001', 'Conferente Pátio');
INSERT INTO talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (9000 + currval('talpo_pec.sq_recebimento_gado'), currval('talpo_pec.sq_recebimento_gado'), 1, 12);

-- Adds :count purchase orders (default 100000) to a database that holds the demo
-- data, spread over two years around today across the demo production lines, each
-- with two items and two payment terms, so that opening the order list can be
-- measured against a realistic volume. They are numbered and stored in the order
-- of their slaughter dates, as in a table filled over time (an order is written
-- days before its slaughter), so that one day's orders lie together on disk.
\if :{?count}
\else
  \set count 100000
\endif

BEGIN;

CREATE TEMPORARY TABLE bench_ordem ON COMMIT DROP AS
SELECT nextval('talpo_pec.sq_ordem_compra_gado') AS id, d.*
  FROM (SELECT g AS n, l.codigo_empresa, l.id_linha_producao,
               current_date + ((g * 7919) % 730 - 365)::integer AS data_abate,
               (ARRAY['PE', 'FE', 'CA', 'AC', 'AP', 'RE'])[1 + g % 6] AS situacao
          FROM generate_series(1, :count::bigint) g -- bigint: g * 7919 passes 2^31 past 271,000 orders
          JOIN (SELECT row_number() OVER (ORDER BY id_linha_producao) - 1 AS k, codigo_empresa, id_linha_producao
                  FROM talpo_pcp.linha_producao WHERE ativa = 1 AND tipo_processo = 'M') l
            ON l.k = g % (SELECT count(*) FROM talpo_pcp.linha_producao WHERE ativa = 1 AND tipo_processo = 'M')
         ORDER BY data_abate, g) d;

CREATE TEMPORARY TABLE bench_parte ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY p.id_propriedade_rural) - 1 AS k, p.id_propriedade_rural, p.id_entidade
  FROM talpo_pec.propriedade_rural p;

CREATE TEMPORARY TABLE bench_assessor ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY r.id_entidade) - 1 AS k, r.id_entidade
  FROM talpo_ven.relacionamento_entidade r
  JOIN talpo_ven.tipo_entidade t ON t.id_tipo_entidade = r.id_tipo_entidade AND t.codigo = 6;

INSERT INTO talpo_pec.ordem_compra_gado (
  id_ordem_compra_gado, tipo_registro, codigo_empresa, id_linha_producao, data_compra, data_emissao,
  data_embarque, data_abate, usuario, situacao, id_entidade_acessor, id_entidade_proprietario,
  id_propriedade_rural, cabeca, codigo_indice, tipo_frete, tipo_abate, id_destino_abate)
SELECT o.id, 'C', o.codigo_empresa, o.id_linha_producao, o.data_abate - 10, o.data_abate - 10,
       o.data_abate - 1, o.data_abate, 'COMPRADOR', o.situacao,
       a.id_entidade, p.id_entidade, p.id_propriedade_rural, 40, 1, 'C', 'P', 1
  FROM bench_ordem o
  JOIN bench_parte p ON p.k = o.n % (SELECT count(*) FROM bench_parte)
  LEFT JOIN bench_assessor a ON a.k = o.n % 4
 ORDER BY o.id;

INSERT INTO talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, id_raca, quantidade,
                                              peso_medio, valor_arroba, valor_pauta)
SELECT o.id, e.especie, 1, 20, e.peso, e.arroba, e.arroba - 5
  FROM bench_ordem o
 CROSS JOIN (VALUES (1, 18.5, 315.0), (2, 13.0, 290.0)) e(especie, peso, arroba)
 ORDER BY o.id, e.especie;

INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, data)
SELECT o.id, f.codigo, 50, o.data_abate + f.dias
  FROM bench_ordem o
 CROSS JOIN (VALUES (1, 0), (3, 30)) f(codigo, dias)
 ORDER BY o.id, f.codigo;

COMMIT;
-- As a database in use would be: vacuumed (so that index-only scans skip the
-- table) and analysed.
VACUUM ANALYZE talpo_pec.ordem_compra_gado;
VACUUM ANALYZE talpo_pec.item_ordem_compra_gado;
VACUUM ANALYZE talpo_pec.forma_pagamento_ordem_compra;

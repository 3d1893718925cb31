-- Objects the order detail window and its login confirmation read.

-- The database's users as the windows look them up: the name upper-cased,
-- as the windows see the session user, and the role's id.
CREATE OR REPLACE VIEW public.all_users AS
SELECT upper(r.rolname)::varchar(128) AS username,
       r.oid::bigint                  AS user_id,
       NULL::timestamp(0)             AS created
  FROM pg_roles r
 WHERE r.rolcanlogin;
GRANT SELECT ON public.all_users TO PUBLIC;

-- The signature check of a cattle receipt: whether the documentation that came
-- with the animals was accepted.
CREATE TABLE IF NOT EXISTS talpo_pec.recebimento_gado_assinatura (
  id_recebimento_gado_assinatura numeric PRIMARY KEY,
  documentacao_aceita            numeric(1) DEFAULT 0,
  data_conferencia               timestamp(0),
  usuario_conferencia            varchar(30),
  observacao                     varchar(1000)
);

-- Sales contracts an order supplies (the production contracts are talpo_pcp.contrato).
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_ordem_compra_gado_contrato;
CREATE TABLE IF NOT EXISTS talpo_pec.ordem_compra_gado_contrato (
  id_ordem_compra_gado_contrato numeric PRIMARY KEY,
  id_ordem_compra_gado          numeric NOT NULL,
  id_contrato                   numeric NOT NULL
);
CREATE INDEX IF NOT EXISTS ordem_compra_gado_contrato_ordem
  ON talpo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado);

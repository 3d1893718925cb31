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
ALTER TABLE talpo_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS id_recebimento_gado_assinatura numeric;

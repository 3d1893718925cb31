-- Payment terms of an order and the daily purchase cash they are checked
-- against: the payment forms' own date, the finance parameters' minimum
-- terms per commitment and the figures of the daily purchase cash.
ALTER TABLE talpo_mat.forma_pagamento ADD COLUMN IF NOT EXISTS data timestamp(0);

ALTER TABLE talpo_fin.parametros ADD COLUMN IF NOT EXISTS id_parametro numeric;

-- The minimum days to the due date a commitment (accounting account) needs.
CREATE TABLE IF NOT EXISTS talpo_fin.parametros_empenho (
  id_parametro   numeric NOT NULL,
  codigo_empenho numeric NOT NULL,
  dias_conta     numeric,
  CONSTRAINT pk_parametros_empenho PRIMARY KEY (id_parametro, codigo_empenho)
);
-- The table may come from another file first.
ALTER TABLE talpo_fin.parametros_empenho ADD COLUMN IF NOT EXISTS dias_conta numeric;

-- The figures of each day's purchase cash.
ALTER TABLE talpo_pec.alcada_compra_diaria ADD COLUMN IF NOT EXISTS caixa_previsto numeric(15, 2) DEFAULT 0;
ALTER TABLE talpo_pec.alcada_compra_diaria ADD COLUMN IF NOT EXISTS valor_comprado numeric(15, 2) DEFAULT 0;
ALTER TABLE talpo_pec.alcada_compra_diaria ADD COLUMN IF NOT EXISTS valor_faturado numeric(15, 2) DEFAULT 0;
ALTER TABLE talpo_pec.alcada_compra_diaria ADD COLUMN IF NOT EXISTS realizado numeric(15, 2);

-- The entity behind an employee (a buyer must be an active one).
ALTER TABLE talpo_rh.funcionario ADD COLUMN IF NOT EXISTS id_entidade numeric;

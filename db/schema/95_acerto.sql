-- A settlement as its windows read it: the entry invoice it made, its gross
-- and net values and the ICMS statement of the cattle's origin.
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric;
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS valor_bruto numeric(15, 2) DEFAULT 0;
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS icms_origem numeric(15, 2) DEFAULT 0;
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS valor_liquido numeric(15, 2) DEFAULT 0;
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS situacao_acerto varchar(1) DEFAULT 'C';
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS data_icms timestamp(0);
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS cidade_icms varchar(60);
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS especie_icms varchar(20);
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS documento_icms varchar(4000);
ALTER TABLE talpo_pec.acerto ADD COLUMN IF NOT EXISTS serie_icms varchar(10);

-- The producer's registration of a rural property.
ALTER TABLE talpo_pec.propriedade_rural ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(30);

-- How a settlement is paid: rows by payment form, title kind and due date,
-- each a share of the settlement charged to a budget item.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_acerto_forma_pagamento;
ALTER TABLE talpo_pec.acerto_forma_pagamento
  ADD COLUMN IF NOT EXISTS id_acerto_forma_pagamento numeric;
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS codigo_forma_pagamento numeric;
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric;
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS data timestamp(0);
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS percentagem numeric(9, 4);
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS valor numeric(15, 2);
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS codigo_empenho numeric;
ALTER TABLE talpo_pec.acerto_forma_pagamento ADD COLUMN IF NOT EXISTS situacao_pagamento varchar(1);

-- Whether the company sends electronic-payment remittances through the bank:
-- only such a bank can carry out a payment instruction.
ALTER TABLE talpo_fin.banco ADD COLUMN IF NOT EXISTS remessa_pagamento_eletronico varchar(20);

-- A settlement as its windows read it: the entry invoice it made, its gross
-- and net values and the ICMS statement of the cattle's origin.

-- How a settlement is paid: rows by payment form, title kind and due date,
-- each a share of the settlement charged to a budget item.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_acerto_forma_pagamento;

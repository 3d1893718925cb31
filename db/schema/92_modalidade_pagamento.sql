-- Payment instructions of a payable title: one row per way the title is paid
-- electronically (which of the company's banks pays, the bank's kind of
-- payment, the payee's account, boleto, tax or PIX data), and what the
-- instruction window reads around it.

CREATE INDEX IF NOT EXISTS titulo_pagar_modalidade_titulo
  ON talpo_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);

-- GPS payment codes.
CREATE TABLE IF NOT EXISTS talpo_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss numeric PRIMARY KEY,
  codigo_parametro            varchar(10) NOT NULL,
  descricao                   varchar(500),
  -- The GPS payment code as a whole number, as the payment-code lookups read it;
  -- the typed code stays in codigo_parametro.
  codigo                      numeric GENERATED ALWAYS AS (CASE WHEN codigo_parametro ~ '^\s*[0-9]{1,18}\s*$' THEN CAST(trim(codigo_parametro) AS numeric) END) STORED
);

-- The kinds of payment, purposes and service complements of the banks whose
-- pages read them from the database.
CREATE TABLE IF NOT EXISTS talpo_fin.modalidade_pagamento_banco (
  codigo_banco         numeric NOT NULL,
  modalidade_pagamento varchar(3) NOT NULL,
  descricao_modalidade varchar(100) NOT NULL,
  tipo                 varchar(10),
  eviar_observacao     numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_banco, modalidade_pagamento)
);
CREATE OR REPLACE VIEW talpo_fin.v_descricao_modalidade_pagto AS
  SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao
    FROM talpo_fin.modalidade_pagamento_banco;

CREATE TABLE IF NOT EXISTS talpo_fin.finalidade_pagamento_banco (
  codigo_banco numeric NOT NULL,
  tipo         varchar(3) NOT NULL,   -- DOC, TED or SRV (complement of the kind of service)
  codigo       varchar(5) NOT NULL,
  descricao    varchar(100) NOT NULL,
  PRIMARY KEY (codigo_banco, tipo, codigo)
);
CREATE OR REPLACE VIEW talpo_fin.v_finalidade_doc_pagto AS
  SELECT codigo finalidade_doc, descricao descricao_finalidade_doc, codigo_banco
    FROM talpo_fin.finalidade_pagamento_banco WHERE tipo = 'DOC';
CREATE OR REPLACE VIEW talpo_fin.v_finalidade_ted_pagto AS
  SELECT codigo finalidade_ted, descricao descricao_finalidade_ted, codigo_banco
    FROM talpo_fin.finalidade_pagamento_banco WHERE tipo = 'TED';
CREATE OR REPLACE VIEW talpo_fin.v_comp_tipo_servico_pagto AS
  SELECT codigo comp_tipo_servico, descricao descricao_comp_tipo_servico, codigo_banco
    FROM talpo_fin.finalidade_pagamento_banco WHERE tipo = 'SRV';

-- Payment instructions of a payable title: one row per way the title is paid
-- electronically (which of the company's banks pays, the bank's kind of
-- payment, the payee's account, boleto, tax or PIX data), and what the
-- instruction window reads around it.

ALTER TABLE talpo_fin.titulo_pagar_modalidade
  ADD COLUMN IF NOT EXISTS codigo_banco_modalidade       numeric,
  ADD COLUMN IF NOT EXISTS modalidade_pagamento          varchar(3),
  ADD COLUMN IF NOT EXISTS descricao_modalidade          varchar(100),
  ADD COLUMN IF NOT EXISTS valor                         numeric(15, 2),
  ADD COLUMN IF NOT EXISTS codigo_indice                 numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa_local          numeric,
  ADD COLUMN IF NOT EXISTS razao_social_favorecido       varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido        varchar(1),
  ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido           varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_banco_fornecedor       numeric,
  ADD COLUMN IF NOT EXISTS codigo_agencia_fornecedor     numeric,
  ADD COLUMN IF NOT EXISTS digito_agencia_fornecedor     varchar(2),
  ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor     numeric,
  ADD COLUMN IF NOT EXISTS digito_conta_fornecedor       varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_conta                    varchar(2),
  ADD COLUMN IF NOT EXISTS campo_livre                   varchar(25),
  ADD COLUMN IF NOT EXISTS finalidade_doc                varchar(5),
  ADD COLUMN IF NOT EXISTS finalidade_ted                varchar(5),
  ADD COLUMN IF NOT EXISTS comp_tipo_servico             varchar(5),
  ADD COLUMN IF NOT EXISTS codigo_compensacao            varchar(3),
  ADD COLUMN IF NOT EXISTS indicativo_forma_pagamento    varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_documento                varchar(2),
  ADD COLUMN IF NOT EXISTS hora_consulta_saldo           timestamp(0),
  ADD COLUMN IF NOT EXISTS instrucao                     varchar(40),
  ADD COLUMN IF NOT EXISTS codigo_filial                 varchar(3),
  ADD COLUMN IF NOT EXISTS codigo_barra_boleto           varchar(44),
  ADD COLUMN IF NOT EXISTS linha_digitavel_boleto        varchar(48),
  ADD COLUMN IF NOT EXISTS id_tipo_codbar                numeric,
  ADD COLUMN IF NOT EXISTS codigo_banco                  numeric,
  ADD COLUMN IF NOT EXISTS moeda                         varchar(1),
  ADD COLUMN IF NOT EXISTS digito_codigo_barra           varchar(1),
  ADD COLUMN IF NOT EXISTS fator_vencimento              varchar(4),
  ADD COLUMN IF NOT EXISTS valor_documento               numeric(15, 2),
  ADD COLUMN IF NOT EXISTS carteira                      varchar(10),
  ADD COLUMN IF NOT EXISTS nosso_numero                  varchar(20),
  ADD COLUMN IF NOT EXISTS data_vencimento_boleto        timestamp(0),
  ADD COLUMN IF NOT EXISTS data_pagamento_boleto         timestamp(0),
  ADD COLUMN IF NOT EXISTS razao_social_pagador          varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_pessoa_pagador           varchar(1),
  ADD COLUMN IF NOT EXISTS cnpj_cpf_pagador              varchar(20),
  ADD COLUMN IF NOT EXISTS razao_social_sacador          varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_pessoa_sacador           varchar(1),
  ADD COLUMN IF NOT EXISTS cnpj_cpf_sacador              varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_rastreamento           varchar(30),
  ADD COLUMN IF NOT EXISTS reconhecimento_divida         varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_motivo_alegacao        varchar(5),
  ADD COLUMN IF NOT EXISTS tipo_contribuinte             numeric,
  ADD COLUMN IF NOT EXISTS id_contribuinte               varchar(20),
  ADD COLUMN IF NOT EXISTS nome_contribuinte             varchar(100),
  ADD COLUMN IF NOT EXISTS codigo_receita_tributo        varchar(10),
  ADD COLUMN IF NOT EXISTS numero_referencia_tributo     varchar(20),
  ADD COLUMN IF NOT EXISTS id_parametro_pagamento_inss   numeric,
  ADD COLUMN IF NOT EXISTS valor_outras_entidades        numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_receita_bruta_acumulada numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_honorario               numeric(15, 2),
  ADD COLUMN IF NOT EXISTS codigo_divida_ativa           varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_estadual            varchar(20),
  ADD COLUMN IF NOT EXISTS numero_parcela_notificacao    varchar(20),
  ADD COLUMN IF NOT EXISTS exercicio                     varchar(10),
  ADD COLUMN IF NOT EXISTS renavam                       varchar(20),
  ADD COLUMN IF NOT EXISTS novo_renavam                  varchar(20),
  ADD COLUMN IF NOT EXISTS unidade_federativa            varchar(2),
  ADD COLUMN IF NOT EXISTS codigo_municipio              varchar(10),
  ADD COLUMN IF NOT EXISTS placa                         varchar(10),
  ADD COLUMN IF NOT EXISTS pagamento_fgts                numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_fgts                       varchar(20),
  ADD COLUMN IF NOT EXISTS numero_lacre_conect_social    varchar(20),
  ADD COLUMN IF NOT EXISTS digito_lacre_conect_social    varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_chave                    varchar(2),
  ADD COLUMN IF NOT EXISTS chave_pix                     varchar(100),
  ADD COLUMN IF NOT EXISTS pix_qrcode                    varchar(500);
CREATE INDEX IF NOT EXISTS titulo_pagar_modalidade_titulo
  ON talpo_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);

-- The bank's answer to an electronic-payment item: O settled, R rejected.
ALTER TABLE talpo_fin.item_pagamento_eletronico
  ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade numeric,
  ADD COLUMN IF NOT EXISTS retorno                    varchar(1);

ALTER TABLE talpo_fin.pagamento_titulo
  ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade numeric;

-- The electronic-payment layout a bank takes ("CNAB 240" for Bradesco's second layout).
ALTER TABLE talpo_fin.banco ADD COLUMN IF NOT EXISTS leiaute_pagfor varchar(20);

-- A supplier's PIX key.
ALTER TABLE talpo_mat.fornecedor
  ADD COLUMN IF NOT EXISTS tipo_chave varchar(2),
  ADD COLUMN IF NOT EXISTS chave_pix  varchar(100);

-- GPS payment codes.
CREATE TABLE IF NOT EXISTS talpo_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss numeric PRIMARY KEY,
  codigo_parametro            varchar(10) NOT NULL,
  descricao                   varchar(500)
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

-- The company as the payer of a boleto.
ALTER TABLE talpo_fis.empresa ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J';

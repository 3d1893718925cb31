-- Schema talpo_rh: employees, as purchasing reads them (buyers and their permissions).

CREATE TABLE talpo_rh.funcionario (
  codigo_funcionario            numeric PRIMARY KEY,
  nome                          varchar(100) NOT NULL,
  username                      varchar(30),       -- database user of the employee, upper case
  codigo_empresa                numeric,
  data_demissao                 timestamp(0),
  permissao_ordem_compra_gado   numeric(1) DEFAULT 1,
  permite_alterar_precos_lote   numeric(1) DEFAULT 0,
  cancelar_ordem_compra_gado    numeric(1) DEFAULT 0,
  altera_tab_desconto_gado      numeric(1) DEFAULT 0,
  alterar_valor_negociado       numeric(1) DEFAULT 0
);
CREATE INDEX funcionario_username ON talpo_rh.funcionario (username);

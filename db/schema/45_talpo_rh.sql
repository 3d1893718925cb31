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
  alterar_valor_negociado       numeric(1) DEFAULT 0,
  -- Employees: who sees every title, and who may change the cost lines of an approved one.
  visualizar_titulo_pagar       numeric(1) DEFAULT 0,
  alterar_distribuicao          numeric(1) DEFAULT 0,
  -- Who may touch the cost distribution at all.
  permite_excluir_distrib_fin   numeric(1) DEFAULT 0,
  -- The entity behind an employee (a buyer must be an active one).
  id_entidade                   numeric,
  -- Who may delete occurrences.
  permite_excluir_ocorrencia    numeric(1) DEFAULT 0
);
CREATE INDEX funcionario_username ON talpo_rh.funcionario (username);

-- Schema talpo_ven: entities (suppliers, ranchers, agents, payees) and carriers.

CREATE TABLE talpo_ven.entidade (
  id_entidade        numeric PRIMARY KEY,
  codigo_entidade    numeric NOT NULL,
  nome               varchar(100) NOT NULL,
  nome_fantasia      varchar(100),
  tipo_entidade      varchar(1) NOT NULL DEFAULT 'F' CHECK (tipo_entidade IN ('F', 'J')),
  cpf_cnpj           varchar(20),
  rg_inscricao       varchar(20),
  endereco           varchar(100),
  numero             varchar(10),
  bairro             varchar(60),
  cidade             varchar(60),
  uf                 varchar(2),
  cep                varchar(9),
  telefone           varchar(20),
  e_mail             varchar(200),
  ativa              numeric(1) NOT NULL DEFAULT 1,
  data_cadastro      timestamp(0) DEFAULT localtimestamp(0),
  CONSTRAINT uk_entidade_codigo UNIQUE (codigo_entidade)
);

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
  data_cadastro      timestamp(0) DEFAULT talpo.data_servidor(),
  fax                varchar(20),
  CONSTRAINT uk_entidade_codigo UNIQUE (codigo_entidade)
);

-- Entity kinds (5 owner/rancher, 6 livestock agent, ...) and which kinds each entity has.
CREATE TABLE talpo_ven.tipo_entidade (
  id_tipo_entidade numeric PRIMARY KEY,
  codigo           numeric NOT NULL UNIQUE,
  descricao        varchar(60) NOT NULL
);

CREATE TABLE talpo_ven.relacionamento_entidade (
  id_entidade      numeric NOT NULL REFERENCES talpo_ven.entidade,
  id_tipo_entidade numeric NOT NULL REFERENCES talpo_ven.tipo_entidade,
  CONSTRAINT pk_relacionamento_entidade PRIMARY KEY (id_entidade, id_tipo_entidade)
);

CREATE VIEW talpo_ven.v_entidade AS
  SELECT e.id_entidade, e.codigo_entidade, e.nome, e.nome_fantasia, e.tipo_entidade, e.cpf_cnpj,
         e.rg_inscricao, e.cidade, e.uf, e.ativa, r.id_tipo_entidade
    FROM talpo_ven.entidade e
    LEFT JOIN talpo_ven.relacionamento_entidade r ON r.id_entidade = e.id_entidade;

CREATE TABLE talpo_ven.transportadora (
  sequencial_transportadora numeric PRIMARY KEY,
  razao_social              varchar(100) NOT NULL,
  cnpj                      varchar(20),
  ativa                     numeric(1) NOT NULL DEFAULT 1
);

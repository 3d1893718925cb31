-- Purchase regions, raw-material price indexes with their daily quotes, and
-- the raw-material supply contracts priced on them.

------------------------------------------------------------------------------
-- Regions, indexes and quotes
------------------------------------------------------------------------------

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_regiao_compra_materia_prima;
CREATE TABLE IF NOT EXISTS talpo_pec.regiao_compra_materia_prima (
  id_regiao_compra_materia_prima numeric PRIMARY KEY,
  estado                         varchar(2),
  descricao                      varchar(100) NOT NULL
);

-- SEGMENTAR: 'E' quoted per state, 'ER' per state and purchase region.
CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_indice_preco_mp;
CREATE TABLE IF NOT EXISTS talpo_pec.indice_preco_mp (
  id_indice_preco_mp numeric PRIMARY KEY,
  descricao          varchar(100) NOT NULL,
  segmentar          varchar(2) NOT NULL DEFAULT 'E' CHECK (segmentar IN ('E', 'ER'))
);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_indice_preco_mp_movimento;
CREATE TABLE IF NOT EXISTS talpo_pec.indice_preco_mp_movimento (
  id_indice_preco_mp_movimento   numeric PRIMARY KEY,
  id_indice_preco_mp             numeric NOT NULL REFERENCES talpo_pec.indice_preco_mp,
  data_indicador                 timestamp(0) NOT NULL,
  uf                             varchar(2) NOT NULL,
  id_regiao_compra_materia_prima numeric REFERENCES talpo_pec.regiao_compra_materia_prima,
  valor_macho                    numeric(15, 2) DEFAULT 0,
  valor_femea                    numeric(15, 2) DEFAULT 0,
  data_lancamento                timestamp(0),
  usuario_lancamento             varchar(30)
);
-- One quote per index, date, state and region (no region counting as 0).
CREATE UNIQUE INDEX IF NOT EXISTS uk_indice_preco_mp_movimento
  ON talpo_pec.indice_preco_mp_movimento (id_indice_preco_mp, data_indicador, uf,
                                          coalesce(id_regiao_compra_materia_prima, 0));
CREATE INDEX IF NOT EXISTS indice_preco_mp_movimento_data
  ON talpo_pec.indice_preco_mp_movimento (data_indicador);

------------------------------------------------------------------------------
-- Company calendar and business days
------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS talpo.feriado_empresa (
  codigo_empresa numeric NOT NULL,
  data           date NOT NULL,
  descricao      varchar(100),
  CONSTRAINT pk_feriado_empresa PRIMARY KEY (codigo_empresa, data)
);

-- The company's business days from p_inicio to p_fim, both included: Monday
-- to Friday, less the company's holidays.
CREATE OR REPLACE FUNCTION talpo.dias_uteis(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT count(*)::integer
    FROM generate_series(date_trunc('day', p_inicio), date_trunc('day', p_fim), interval '1 day') d
   WHERE extract(isodow FROM d) < 6
     AND NOT EXISTS (SELECT 1 FROM talpo.feriado_empresa f
                      WHERE f.codigo_empresa = p_empresa AND f.data = d::date)
$$;

------------------------------------------------------------------------------
-- What the contracts refer to
------------------------------------------------------------------------------

-- Approval workflows by base table (33: supply contracts).
CREATE TABLE IF NOT EXISTS talpo_ger.workflow (
  id_workflow    numeric PRIMARY KEY,
  id_tabela_base numeric NOT NULL,
  descricao      varchar(100),
  ativo          numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS talpo_pec.motivo_desclassificacao (
  id_motivo_desclassificacao numeric PRIMARY KEY,
  sigla                      varchar(10) NOT NULL UNIQUE,
  descricao                  varchar(100) NOT NULL,
  ativo                      numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS talpo_pec.idade (
  id_idade     numeric PRIMARY KEY,
  descricao    varchar(60) NOT NULL,
  meses_inicio numeric
);

------------------------------------------------------------------------------
-- Supply contracts
------------------------------------------------------------------------------

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_mp;

CREATE INDEX IF NOT EXISTS contrato_mp_propriedades_contrato
  ON talpo_pec.contrato_mp_propriedades (id_contrato_mp);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_mp_indice_preco_mp;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_mp_indice_preco_mp (
  id_contrato_mp_indice_preco_mp numeric PRIMARY KEY,
  id_contrato_mp                 numeric NOT NULL REFERENCES talpo_pec.contrato_mp,
  id_indice_mp                   numeric NOT NULL REFERENCES talpo_pec.indice_preco_mp,
  uf                             varchar(2),
  id_regiao_compra_materia_prima numeric REFERENCES talpo_pec.regiao_compra_materia_prima
);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_mp_bonificacao;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_mp_bonificacao (
  id_contrato_mp_bonificacao numeric PRIMARY KEY,
  id_contrato_mp             numeric NOT NULL REFERENCES talpo_pec.contrato_mp,
  id_qualidade               numeric,
  sexo                       varchar(1),
  id_idade                   numeric,
  id_linha_abate             numeric,
  peso_inicial               numeric(15, 2),
  peso_final                 numeric(15, 2),
  valor                      numeric(15, 4),
  tipo_valor                 varchar(1) DEFAULT 'V'
);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_mp_bonifica_dest;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_mp_bonifica_destino (
  id_contrato_mp_bonifica_dest numeric PRIMARY KEY,
  id_contrato_mp               numeric NOT NULL REFERENCES talpo_pec.contrato_mp,
  id_destino_abate             numeric REFERENCES talpo_pec.destino_abate,
  valor_macho                  numeric(15, 4) DEFAULT 0,
  valor_femea                  numeric(15, 4) DEFAULT 0,
  tipo_valor                   varchar(1) DEFAULT 'V'
);

CREATE SEQUENCE IF NOT EXISTS talpo_pec.sq_contrato_mp_condenacoes;
CREATE TABLE IF NOT EXISTS talpo_pec.contrato_mp_condenacoes (
  id_contrato_mp_condenacoes numeric PRIMARY KEY,
  id_contrato_mp             numeric NOT NULL REFERENCES talpo_pec.contrato_mp,
  sigla                      varchar(10) NOT NULL REFERENCES talpo_pec.motivo_desclassificacao (sigla)
);

-- Contract and supplier rows: the contract's own rancher and property and
-- those of its supplier rows, with the contract's situation ("E" once ended)
-- and validity.
CREATE OR REPLACE VIEW talpo_pec.v_contrato_mp_fornecedores AS
  SELECT x.id_contrato_mp, x.codigo_empresa, x.situacao, x.id_pecuarista, e.codigo_entidade codigo_pecuarista,
         e.nome nome_pecuarista, x.id_propriedade_rural, pr.descricao descricao_propriedade,
         x.data_vigencia_inicial, x.data_vigencia_final
    FROM (SELECT c.id_contrato_mp, c.codigo_empresa,
                 CASE WHEN c.data_encerramento IS NOT NULL AND c.usuario_encerramento IS NOT NULL THEN 'E'
                      ELSE c.situacao_aprovacao END situacao,
                 f.id_pecuarista, f.id_propriedade_rural, c.data_vigencia_inicial, c.data_vigencia_final
            FROM talpo_pec.contrato_mp c
            CROSS JOIN LATERAL (SELECT c.id_pecuarista, c.id_propriedade_rural
                                UNION
                                SELECT p.id_pecuarista, p.id_propriedade_rural
                                  FROM talpo_pec.contrato_mp_propriedades p
                                 WHERE p.id_contrato_mp = c.id_contrato_mp) f) x
    LEFT JOIN talpo_pec.pecuarista pe ON pe.id_pecuarista = x.id_pecuarista
    LEFT JOIN talpo_ven.entidade e ON e.id_entidade = pe.id_entidade
    LEFT JOIN talpo_pec.propriedade_rural pr ON pr.id_propriedade_rural = x.id_propriedade_rural;

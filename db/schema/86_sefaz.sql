-- The customer registry as the taxpayer-registry check reads it: the state
-- registration a customer (by CNPJ) holds, to pick its own registration among
-- several that the registry answers for one CNPJ.
CREATE TABLE IF NOT EXISTS talpo_fin.cliente (
  codigo_cliente     numeric PRIMARY KEY,
  razao_social       varchar(100) NOT NULL,
  cgc                varchar(20),
  inscricao_estadual varchar(20),
  uf                 varchar(2),
  tipo_pessoa        varchar(1) DEFAULT 'J',
  -- A customer paid through accounts payable prints its address on the receipt.
  endereco           varchar(100),
  cidade             varchar(60),
  telefone           varchar(20)
);
CREATE INDEX IF NOT EXISTS cliente_cgc_numero ON talpo_fin.cliente (talpo.so_numero(cgc));

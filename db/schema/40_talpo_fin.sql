-- Schema talpo_fin: financial registers.

-- Due dates of payable titles released below the minimum term, per user.
CREATE TABLE talpo_fin.liberacao_vencimento_pagar (
  codigo_empresa    numeric NOT NULL,
  codigo_fornecedor numeric NOT NULL,
  numero_titulo     varchar(30) NOT NULL,
  usuario_liberado  varchar(30) NOT NULL,
  data_vencimento   timestamp(0) NOT NULL,
  data_liberacao    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  CONSTRAINT pk_liberacao_vencimento_pagar
    PRIMARY KEY (codigo_empresa, codigo_fornecedor, numero_titulo, usuario_liberado, data_vencimento)
);

-- Schema talpo_nfe: electronic-document settings per company.

CREATE TABLE talpo_nfe.parametros (
  codigo_empresa numeric PRIMARY KEY,
  edoc_host      varchar(200),
  edoc_porta     numeric,
  edoc_grupo     varchar(60),
  edoc_usuario   varchar(60),
  edoc_senha     varchar(200)
);

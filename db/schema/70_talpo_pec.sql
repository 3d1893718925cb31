-- Schema talpo_pec: cattle purchasing. Parameters per company, ranchers and their
-- properties, species and breeds, purchase orders with their items, payment terms,
-- advances, payee accounts, receptions, slaughter lots and lot prices.

------------------------------------------------------------------------------
-- Parameters per company
------------------------------------------------------------------------------

CREATE TABLE talpo_pec.parametros (
  codigo_empresa                 numeric PRIMARY KEY,
  filtra_ordem_fechada           numeric(1) DEFAULT 0,
  aprovacao_ordem_compra         numeric(1) DEFAULT 0,
  bloq_negociacao_oc_aprovada    numeric(1) DEFAULT 0,
  imprime_despesas_acessorias_oc numeric(1) DEFAULT 0,
  ativa_alcada_compra            numeric(1),
  utiliza_aliquota_desconto      numeric(1) DEFAULT 0,
  descricao_funrural             varchar(60) DEFAULT 'Funrural',
  empenho_adiantamento_icms      numeric,
  empenho_transferencia          numeric,
  utiliza_motivo_reclassificacao numeric(1) DEFAULT 0,
  cota_abate_data_digitacao      numeric(1) DEFAULT 0,
  imprime_inss                   numeric(1) DEFAULT 0,
  funcao                         varchar(60),
  impr_frete_comiss_despesa_gta  numeric(1) DEFAULT 0,
  pesagem_item_recebimento       numeric(1) DEFAULT 0,
  utiliza_workflow_preco_acerto  numeric(1) DEFAULT 0,
  forma_controle_workflow_acerto varchar(1),
  validar_especie_negociada_oc   numeric(1) DEFAULT 0,
  funrural_pessoa_fisica         numeric(7, 4) DEFAULT 1.5,
  funrural_pessoa_juridica       numeric(7, 4) DEFAULT 2.05,
  descricao_campo_fundepec       varchar(60),
  descricao_campo_fundeinfra     varchar(60),
  informar_animais_mortos        numeric(1) DEFAULT 0,
  imprimir_etiqueta_couro_p1     numeric(1) DEFAULT 0,
  dias_limite_abate              numeric NOT NULL DEFAULT 30,
  utiliza_validade_oc            numeric(1) DEFAULT 0,
  digita_funrural_ordem_compra   numeric(1) DEFAULT 0,
  utiliza_desclassificacao_banda numeric(1) DEFAULT 0,
  fechamento_escala_abate        numeric(1) DEFAULT 0,
  tipificacao_mortos             numeric,
  tipificacao_sequestro          numeric,
  codigo_indice                  numeric DEFAULT 1,
  -- What the settlement statement reads beyond the lots, prices and settlements.
  layout_acerto                  varchar(10) DEFAULT 'B',
  aliquota_fundepec              numeric(7, 4) DEFAULT 0,
  aliquota_fundeinfra            numeric(7, 4) DEFAULT 0,
  agrupar_itens_valor_unitario   numeric(1) DEFAULT 0
);

CREATE SEQUENCE talpo_pec.sq_parametro_ordem_compra_gado;
CREATE TABLE talpo_pec.parametro_ordem_compra_gado (
  id_parametro_ordem_compra_gado numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_parametro_ordem_compra_gado'),
  codigo_empresa                 numeric NOT NULL UNIQUE,
  sequencial_especie_titulo      numeric DEFAULT 1,
  natureza_operacao_ct           numeric,
  categoria_entrada_ct           numeric,
  exibicao_assessor_recebimento  varchar(1) DEFAULT 'R',
  unidade_compra                 varchar(2) DEFAULT 'A',    -- 'A' arroba, 'KG'
  visualiza_compra_transferencia numeric(1) DEFAULT 0,
  utiliza_liberacao_preco        numeric(1) DEFAULT 0,
  programa_bonus                 numeric(1) DEFAULT 0,
  valida_cadast_ambiental_rural  numeric(1) DEFAULT 0,
  informar_comprador_oc          numeric(1) DEFAULT 0,
  controle_desconto              numeric(1) DEFAULT 0,
  conta_bancaria_favorecido      numeric(1) DEFAULT 0,
  utiliza_fechamento_previsao    numeric(1) DEFAULT 0,
  visualiza_negociacao_peso_vivo numeric(1) DEFAULT 0,
  segmentar_acerto_vivo_destino  numeric(1),
  negociacao_peso_vivo_lote      numeric(1),
  acerto_por_idade_animal        numeric(1) DEFAULT 0,
  workflow_tabela_preco          numeric(1) DEFAULT 0,
  informar_guia_recolhimento     numeric(1) DEFAULT 0,
  validar_cota_oc                numeric(1) DEFAULT 0,      -- 0 off, 1 quota, 2 price table
  cota_abate_data_digitacao      numeric(1) DEFAULT 0,
  validar_cota_metodo            varchar(1) DEFAULT 'G',
  aprovacao_preco_acima_wf       numeric(1) DEFAULT 0,
  informar_preco_tabela_oc       numeric(1) DEFAULT 0,
  utiliza_contrato_mp            numeric(1) DEFAULT 0,
  utiliza_integracao_niceplanet  numeric(1) DEFAULT 0,
  niceplanet_id_api              numeric,
  niceplanet_codigo_unidade      varchar(30),
  obrigat_numero_monitoramento   numeric(1) DEFAULT 0,
  id_auto_texto_propriedade      numeric,
  email_dest_bloq_propriedade    varchar(1000),
  aceite_negociacao_futura       numeric(1) DEFAULT 0,
  id_auto_texto_aceite_oc        numeric,
  url_criptografia_aceite_oc     varchar(500),
  url_processo_web_aceite_oc     varchar(500),
  termo_de_aceite                text,
  preco_tabela_especie_dif_oc    numeric(1)
);

CREATE SEQUENCE talpo_pec.sq_parametro_forma_pagamento;
CREATE TABLE talpo_pec.parametro_forma_pagamento (
  id_parametro_forma_pagamento   numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_parametro_forma_pagamento'),
  id_parametro_ordem_compra_gado numeric NOT NULL REFERENCES talpo_pec.parametro_ordem_compra_gado ON DELETE CASCADE,
  codigo_forma_pagamento         numeric NOT NULL,
  porcentagem                    numeric(7, 4) NOT NULL,
  sequencial_especie_titulo      numeric
);

-- Users who may approve the orders of a company.
CREATE TABLE talpo_pec.permissao_aprovacao (
  codigo_empresa numeric NOT NULL,
  usuario        varchar(30) NOT NULL,
  CONSTRAINT pk_permissao_aprovacao PRIMARY KEY (codigo_empresa, usuario)
);

------------------------------------------------------------------------------
-- Species, breeds, carcass classes
------------------------------------------------------------------------------

CREATE TABLE talpo_pec.especie_gado (
  id_especie_gado             numeric PRIMARY KEY,
  descricao                   varchar(60) NOT NULL,
  sexo                        varchar(1) NOT NULL CHECK (sexo IN ('M', 'F')),
  sigla                       varchar(10),
  ativo                       numeric(1) NOT NULL DEFAULT 1,
  -- The material that receiving books for the species (the approved-order webhook reads it).
  codigo_material_recebimento numeric,
  -- "U": the species is weighed as a single piece.
  pesagem                     varchar(1),
  valor_fundesa_cabeca        numeric(15, 2) DEFAULT 0
);

CREATE TABLE talpo_pec.raca (
  id_raca     numeric PRIMARY KEY,
  codigo_raca numeric NOT NULL UNIQUE,
  descricao   varchar(60) NOT NULL,
  ativo       numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE talpo_pec.classificacao_pesagem (
  id_classificacao_pesagem numeric PRIMARY KEY,
  codigo_empresa           numeric,
  id_especie_gado          numeric REFERENCES talpo_pec.especie_gado,
  descricao                varchar(60) NOT NULL,
  peso_inicial             numeric(10, 3),
  peso_final               numeric(10, 3),
  -- Discounts of a weight classification and of a typification.
  tipo_desconto            varchar(1) DEFAULT 'P',
  percentual_desconto      numeric(7, 4) DEFAULT 0,
  -- Only active weight classifications classify new weighings.
  ativo                    numeric(1) DEFAULT 1
);

CREATE TABLE talpo_pec.tipificacao_gado (
  id_tipificacao_gado       numeric PRIMARY KEY,
  descricao                 varchar(60) NOT NULL,
  percentual_aproveitamento numeric(7, 4) DEFAULT 100,
  tipificacao_normal        numeric(1) DEFAULT 1,
  percentual_desconto       numeric(7, 4) DEFAULT 0,
  sigla                     varchar(10),
  condenacao                numeric(1) DEFAULT 0,
  desconto                  numeric(7, 4) DEFAULT 0,
  ativo                     numeric(1) DEFAULT 1,
  -- Typifications whose carcasses go to rendering.
  graxaria                  numeric(1) DEFAULT 0
);

CREATE TABLE talpo_pec.qualidade_carcaca (
  id_qualidade_carcaca numeric PRIMARY KEY,
  descricao            varchar(60) NOT NULL
);

-- Reference price per state and species.
CREATE TABLE talpo_pec.pauta_compra_gado (
  uf              varchar(2) NOT NULL,
  id_especie_gado numeric NOT NULL REFERENCES talpo_pec.especie_gado,
  valor           numeric(15, 2) NOT NULL,
  desconto_icms   numeric(7, 4) DEFAULT 0,
  CONSTRAINT pk_pauta_compra_gado PRIMARY KEY (uf, id_especie_gado)
);

------------------------------------------------------------------------------
-- Ranchers, agents, properties, slaughter destinations
------------------------------------------------------------------------------

CREATE TABLE talpo_pec.pecuarista (
  id_pecuarista            numeric PRIMARY KEY,
  id_entidade              numeric NOT NULL UNIQUE REFERENCES talpo_ven.entidade,
  previdencia_contribuicao varchar(1),        -- I individual, S special insured
  destaca_funrural         numeric(1) DEFAULT 0,
  tipo_pessoa              varchar(1) DEFAULT 'F',
  incidencia_funrural      varchar(1) DEFAULT 'R',
  aliquota_funrural        numeric(7, 4),
  habilitado_ue            numeric(1) DEFAULT 0,
  cnpj                     varchar(20),
  id_integracao            varchar(60),
  cpf_cnpj                 varchar(20)
);

CREATE SEQUENCE talpo_pec.sq_pecuarista_assinatura;
CREATE TABLE talpo_pec.pecuarista_assinatura (
  id_pecuarista_assinatura  numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_pecuarista_assinatura'),
  id_pecuarista             numeric NOT NULL REFERENCES talpo_pec.pecuarista,
  data_vigencia             timestamp(0),
  data_inclusao             timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  cartao_assinatura_nome    varchar(200),
  cartao_assinatura_arquivo bytea
);

CREATE TABLE talpo_pec.tipo_comissao (
  id_tipo_comissao            numeric PRIMARY KEY,
  descricao                   varchar(60) NOT NULL,
  metodo_calculo              varchar(1) NOT NULL DEFAULT 'P',   -- P percentage, F fixed value
  tipo_valor_percentual       varchar(1) DEFAULT 'G',            -- E per species, G general
  alterar_aliquota_negociacao numeric(1) DEFAULT 0,
  aliquota_comissao           numeric(7, 4)
);

CREATE TABLE talpo_pec.tipo_comissao_especie (
  id_tipo_comissao  numeric NOT NULL REFERENCES talpo_pec.tipo_comissao,
  id_especie_gado   numeric NOT NULL REFERENCES talpo_pec.especie_gado,
  aliquota_comissao numeric(7, 4) NOT NULL,
  CONSTRAINT pk_tipo_comissao_especie PRIMARY KEY (id_tipo_comissao, id_especie_gado)
);

CREATE TABLE talpo_pec.assessor_pecuario (
  id_entidade      numeric PRIMARY KEY REFERENCES talpo_ven.entidade,
  id_tipo_comissao numeric REFERENCES talpo_pec.tipo_comissao
);

CREATE TABLE talpo_pec.propriedade_rural (
  id_propriedade_rural      numeric PRIMARY KEY,
  id_entidade               numeric NOT NULL REFERENCES talpo_ven.entidade,   -- the owner
  descricao                 varchar(100) NOT NULL,
  cep                       varchar(9),
  endereco                  varchar(100),
  numero                    varchar(10),
  telefone                  varchar(20),
  cnpj_propriedade          varchar(20),
  inscricao_estadual        varchar(20),
  numero_car                varchar(60),        -- environmental registry
  latitude                  numeric(10, 6),
  longitude                 numeric(10, 6),
  distancia_terra           numeric(10, 2) DEFAULT 0,
  distancia_asfalto         numeric(10, 2) DEFAULT 0,
  roteiro                   varchar(2000),
  ativa                     numeric(1) NOT NULL DEFAULT 1,
  codigo_fazenda_integracao varchar(60),
  id_integracao_vinculo     varchar(60),
  aliquota_funrural         numeric(7, 4),
  habilitado_ue             numeric(1) DEFAULT 0,
  -- The producer's registration of a rural property.
  inscricao_produtor        varchar(30)
);
CREATE INDEX propriedade_rural_entidade ON talpo_pec.propriedade_rural (id_entidade);

-- Blocking history of a property: TIPO 'B' blocked, 'D' unblocked; the latest row counts.
CREATE SEQUENCE talpo_pec.sq_historico_bloqueio_propriedade;
CREATE TABLE talpo_pec.historico_bloqueio_propriedade (
  id_historico_bloqueio numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_historico_bloqueio_propriedade'),
  id_propriedade_rural  numeric NOT NULL REFERENCES talpo_pec.propriedade_rural,
  data                  timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  tipo                  varchar(1) NOT NULL CHECK (tipo IN ('B', 'D')),
  situacao_aprovacao    varchar(1),
  motivo                varchar(1000),
  usuario               varchar(30) DEFAULT upper(session_user)
);
CREATE INDEX historico_bloqueio_propriedade_prop ON talpo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data);

-- Where the cattle come from for traceability ("procedência").
CREATE TABLE talpo_pec.destino_abate (
  id_destino_abate             numeric PRIMARY KEY,
  sigla                        varchar(10) NOT NULL,
  descricao                    varchar(60) NOT NULL,
  tipo_destino                 varchar(1) NOT NULL DEFAULT 'P',
  ativo                        numeric(1),
  rastreado                    numeric(1) DEFAULT 0,
  exige_conferencia_assinatura numeric(1) DEFAULT 0
);

------------------------------------------------------------------------------
-- Price tables and supply contracts
------------------------------------------------------------------------------

CREATE TABLE talpo_pec.preco_originacao (
  id_preco_originacao      numeric PRIMARY KEY,
  codigo_empresa           numeric NOT NULL,
  descricao                varchar(100) NOT NULL,
  situacao                 varchar(1) NOT NULL DEFAULT 'A',
  encerrada                numeric(1) DEFAULT 0,
  vigencia_inicial         timestamp(0) NOT NULL,
  vigencia_final           timestamp(0) NOT NULL,
  utiliza_preco_dias_prazo numeric(1) DEFAULT 0
);

CREATE TABLE talpo_pec.preco_originacao_item (
  id_preco_originacao_item numeric PRIMARY KEY,
  id_preco_originacao      numeric NOT NULL REFERENCES talpo_pec.preco_originacao,
  id_especie_gado          numeric NOT NULL REFERENCES talpo_pec.especie_gado,
  valor_base               numeric(15, 2) NOT NULL,
  valor_margem_negociacao  numeric(15, 2) DEFAULT 0,
  unidade_compra           varchar(10) DEFAULT '@'
);

CREATE TABLE talpo_pec.contrato_mp (
  id_contrato_mp                 numeric PRIMARY KEY,
  codigo_empresa                 numeric NOT NULL,
  situacao_aprovacao             varchar(1) DEFAULT 'D',
  data_vigencia_inicial          timestamp(0) NOT NULL,
  data_vigencia_final            timestamp(0) NOT NULL,
  dias_media_indicadores         numeric DEFAULT 1,
  id_pecuarista                  numeric REFERENCES talpo_pec.pecuarista,
  id_propriedade_rural           numeric REFERENCES talpo_pec.propriedade_rural,
  data_cadastro                  timestamp(0),
  usuario_cadastro               varchar(30),
  data_aprovacao                 timestamp(0),
  usuario_aprovacao              varchar(30),
  ajuste_preco_macho_aprazo      numeric(15, 4) DEFAULT 0,
  tp_ajuste_preco_macho_aprazo   varchar(1) DEFAULT 'P',
  ajuste_preco_femea_aprazo      numeric(15, 4) DEFAULT 0,
  tp_ajuste_preco_femea_aprazo   varchar(1) DEFAULT 'P',
  acrescimo_percentual_funrural  numeric(7, 4) DEFAULT 0,
  observacao_quantidade_cabecas  varchar(4000),
  observacao_trava_hedge         varchar(4000),
  observacao_escala_abate        varchar(4000),
  observacoes_gerais             varchar(4000),
  desativa_bonus_lote_desclas    numeric(1) DEFAULT 0,
  desativa_desconto_lote_desclas numeric(1) DEFAULT 0,
  preco_base_hedge               varchar(1) DEFAULT 'C',
  data_encerramento              timestamp(0),
  usuario_encerramento           varchar(30),
  pdf_relatorio                  bytea
);

-- Suppliers of a contract: its own rancher and property (principal 1) and others.
CREATE SEQUENCE talpo_pec.sq_contrato_mp_propriedades;
CREATE TABLE talpo_pec.contrato_mp_propriedades (
  id_contrato_mp             numeric NOT NULL REFERENCES talpo_pec.contrato_mp,
  id_propriedade_rural       numeric NOT NULL REFERENCES talpo_pec.propriedade_rural,
  id_contrato_mp_propriedade numeric DEFAULT nextval('talpo_pec.sq_contrato_mp_propriedades') NOT NULL,
  id_pecuarista              numeric REFERENCES talpo_pec.pecuarista,
  principal                  numeric(1) DEFAULT 0,
  CONSTRAINT pk_contrato_mp_propriedades PRIMARY KEY (id_contrato_mp_propriedade)
);

------------------------------------------------------------------------------
-- Purchase orders
------------------------------------------------------------------------------

-- TIPO_REGISTRO 'C' purchase order, 'R' receiving order. SITUACAO: PE pending,
-- FE closed, CA cancelled, AC settlement calculated, AP approved, RE received.
CREATE SEQUENCE talpo_pec.sq_ordem_compra_gado;
CREATE TABLE talpo_pec.ordem_compra_gado (
  id_ordem_compra_gado           numeric CONSTRAINT pk_ordem_compra_gado PRIMARY KEY,
  tipo_registro                  varchar(1) NOT NULL DEFAULT 'C',
  codigo_empresa                 numeric NOT NULL,
  id_linha_producao              numeric,
  data_compra                    timestamp(0) NOT NULL,
  data_emissao                   timestamp(0),
  data_embarque                  timestamp(0),
  data_abate                     timestamp(0),
  data_validade                  timestamp(0),
  usuario                        varchar(30),          -- the buyer (database user)
  codigo_funcionario             numeric,
  situacao                       varchar(2) DEFAULT 'PE',
  valor_total                    numeric(15, 2) DEFAULT 0,
  id_entidade_acessor            numeric,
  id_entidade_proprietario       numeric,
  id_propriedade_rural           numeric,
  pesar_balanca                  numeric(1) DEFAULT 1,
  peso_morto                     numeric(1) DEFAULT 1,
  funrural_livre                 numeric(1) DEFAULT 0,
  observacao                     varchar(4000),
  observacao_recebimento         varchar(4000),
  observacao_transporte          varchar(4000),
  aliquota_icms                  numeric(7, 4) DEFAULT 0,
  reducao_icms                   numeric(7, 4) DEFAULT 0,
  valor_icms                     numeric(15, 2) DEFAULT 0,
  valor_funrural                 numeric(15, 2) DEFAULT 0,
  aliquota_funrural              numeric(7, 4) DEFAULT 0,
  usuario_fechamento             varchar(30),
  data_fechamento                timestamp(0),
  usuario_aprovacao              varchar(30),
  data_aprovacao                 timestamp(0),
  porcentagem_comissao           numeric(7, 4) DEFAULT 0,
  valor_comissao                 numeric(15, 2) DEFAULT 0,
  quantidade_caminhao            numeric DEFAULT 0,
  km_frete                       numeric(10, 2) DEFAULT 0,
  valor_total_frete              numeric(15, 2) DEFAULT 0,
  total_pauta                    numeric(15, 2) DEFAULT 0,
  cabeca                         numeric DEFAULT 0,
  compra_transferencia           numeric(1) DEFAULT 0,
  codigo_indice                  numeric NOT NULL DEFAULT 1,
  tipo_frete                     varchar(1) DEFAULT 'C',   -- C buyer, P producer
  sequencial_transportadora      numeric,
  tipo_abate                     varchar(1) DEFAULT 'P',   -- P own, T third-party stock
  participa_programa_bonus       numeric(1) DEFAULT 0,
  desconsidera_despesa_acessoria numeric(1) DEFAULT 0,
  rastreado                      numeric(1) DEFAULT 0,
  id_destino_abate               numeric,
  numero_monitoramento_tac       varchar(60),
  id_ordem_compra_integracao     numeric,
  peso_origem                    numeric(12, 3),
  peso_liquido_balancao          numeric(12, 3),
  rendimento_negociado           numeric(7, 4),
  rendimento_real                numeric(7, 4),
  quebra_peso_viagem_cb          numeric(12, 3),
  quebra_sobra_cb                numeric(12, 3),
  prejuizo_lucro_lote            numeric(15, 2),
  aumento_diminuicao_custo       numeric(15, 2),
  id_entidade_responsavel_abate  numeric,
  prioridade_solicitacao         numeric(1) DEFAULT 0,
  id_preco_originacao            numeric,
  justificativa_acima_tabela     varchar(4000),
  justificativa_cancelamento     varchar(4000),
  id_propriedade_rural_receb     numeric,
  numero_monit_tac_receb         varchar(60),
  id_entidade_proprietario_receb numeric,
  negociacao_mercado_futuro      numeric(1) DEFAULT 0,
  situacao_negociacao_m_futuro   varchar(1),               -- P pending, A accepted, R refused
  resposta_negociacao_m_futuro   timestamp(0),
  justifica_recusa_negociacao    varchar(4000),
  imprimir_etiqueta_couro        numeric(1) DEFAULT 0,
  dias_prazo_negociado           numeric,
  id_contrato_mp                 numeric,
  peso_aplicado_contrato         numeric(12, 3),
  valor_base_macho               numeric(15, 2) DEFAULT 0,
  percentual_acrescimo_funrural  numeric(7, 4),
  ajuste_macho_prazo             numeric(15, 2),
  tipo_ajuste_macho_prazo        varchar(1),
  liberado_para_acerto           numeric(1) DEFAULT 0,
  usuario_liberacao_acerto       varchar(30),
  data_liberacao_acerto          timestamp(0),
  id_modifica_oc                 numeric,                  -- the open modification of an approved order
  id_ordem_recebimento           numeric,                  -- the receiving order tied to this order
  procedencia                    varchar(200),              -- origin text of a receiving order
  -- TIPO_PROCEDENCIA 'C' names the owner as a receiving order's origin; any
  -- other value, its PROCEDENCIA text.
  tipo_procedencia               varchar(1),
  -- The order document the rancher accepts in a futures negotiation.
  pdf_aceite_negociacao_m_futuro bytea
);
-- The list reads one company's line by slaughter date; the planner counts per day.
CREATE INDEX ordem_compra_gado_abate ON talpo_pec.ordem_compra_gado (codigo_empresa, id_linha_producao, data_abate);
CREATE INDEX ordem_compra_gado_data_abate ON talpo_pec.ordem_compra_gado (data_abate);

CREATE SEQUENCE talpo_pec.sq_item_ordem_compra_gado;
CREATE TABLE talpo_pec.item_ordem_compra_gado (
  id_item_ordem_compra_gado numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_item_ordem_compra_gado'),
  id_ordem_compra_gado      numeric NOT NULL
    CONSTRAINT fk_item_ordem_compra_gado REFERENCES talpo_pec.ordem_compra_gado,
  id_especie_gado           numeric NOT NULL REFERENCES talpo_pec.especie_gado,
  id_raca                   numeric REFERENCES talpo_pec.raca,
  quantidade                numeric NOT NULL DEFAULT 0,
  peso_medio                numeric(12, 3) DEFAULT 0,
  valor_arroba              numeric(15, 2) DEFAULT 0,
  valor_arroba_liberado     numeric(15, 2),
  valor_pauta               numeric(15, 2) DEFAULT 0,
  preco_avista              numeric(15, 2),
  preco_aprazo              numeric(15, 2),
  aliquota_comissao         numeric(7, 4),
  situacao                  varchar(2),        -- A awaiting price release, AM above the margin
  id_cota_compra_gado       numeric,
  id_liberacao_cota         numeric,
  dias_prazo_negociado      numeric,
  data_criacao              timestamp(0) DEFAULT talpo.data_servidor(),
  usuario_criacao           varchar(30) DEFAULT upper(session_user),
  forma_pagamento           varchar(2) DEFAULT 'VI',
  observacao                varchar(4000),
  justificativa             varchar(4000)
);
CREATE INDEX item_ordem_compra_gado_ordem ON talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado);

CREATE SEQUENCE talpo_pec.sq_forma_pagamento_compra;
CREATE TABLE talpo_pec.forma_pagamento_ordem_compra (
  id_forma_pagamen_ordem_compra numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_forma_pagamento_compra'),
  id_ordem_compra_gado          numeric NOT NULL
    CONSTRAINT fk_forma_pagamento_ordem_compra REFERENCES talpo_pec.ordem_compra_gado,
  codigo_forma_pagamento        numeric NOT NULL,
  porcentagem                   numeric(7, 4) NOT NULL DEFAULT 0,
  data                          timestamp(0),      -- due date of the instalment
  valor_parcela                 numeric(15, 2),
  caixa_disponivel              numeric(15, 2),
  sequencial_especie_titulo     numeric,
  forma_pagamento               varchar(2)
);
CREATE INDEX forma_pagamento_ordem_compra_ordem ON talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado);

-- The purchase cash available per company and day.
CREATE TABLE talpo_pec.alcada_compra_diaria (
  codigo_empresa      numeric NOT NULL,
  data                timestamp(0) NOT NULL,
  valor_limite        numeric(15, 2) NOT NULL DEFAULT 0,
  valor_comprometido  numeric(15, 2) NOT NULL DEFAULT 0,
  caixa_disponivel    numeric(15, 2) NOT NULL DEFAULT 0,
  -- The figures of each day's purchase cash.
  caixa_previsto      numeric(15, 2) DEFAULT 0,
  valor_comprado      numeric(15, 2) DEFAULT 0,
  valor_faturado      numeric(15, 2) DEFAULT 0,
  realizado           numeric(15, 2),
  CONSTRAINT pk_alcada_compra_diaria PRIMARY KEY (codigo_empresa, data)
);

CREATE SEQUENCE talpo_pec.sq_historico_aprovacao_compra;
CREATE TABLE talpo_pec.historico_aprovacao_compra (
  id_historico_aprovacao_compra numeric PRIMARY KEY,
  id_ordem_compra_gado          numeric NOT NULL,
  tipo                          varchar(2) NOT NULL,   -- AP approval, CA approval undone
  data                          timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  usuario                       varchar(30) NOT NULL DEFAULT upper(session_user)
);
CREATE INDEX historico_aprovacao_compra_ordem ON talpo_pec.historico_aprovacao_compra (id_ordem_compra_gado);

-- Modifications of an approved order: the values before the change.
CREATE SEQUENCE talpo_pec.sq_modifica_oc;
CREATE TABLE talpo_pec.modifica_oc (
  id_modifica_oc        numeric PRIMARY KEY,
  id_ordem_compra_gado  numeric NOT NULL,
  data_inclusao         timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  usuario               varchar(30) NOT NULL DEFAULT upper(session_user),
  situacao              varchar(1) NOT NULL DEFAULT 'A',    -- A open, P awaiting approval, C concluded
  data_envio_aprovacao  timestamp(0),
  data_conclusao        timestamp(0)
);
CREATE TABLE talpo_pec.modifica_oc_item (
  id_modifica_oc            numeric NOT NULL REFERENCES talpo_pec.modifica_oc,
  id_ordem_compra_gado      numeric NOT NULL,
  id_item_ordem_compra_gado numeric NOT NULL,
  id_especie_gado           numeric,
  quantidade                numeric,
  peso_medio                numeric(12, 3),
  valor_arroba              numeric(15, 2)
);
CREATE TABLE talpo_pec.modifica_oc_prazo (
  id_modifica_oc                numeric NOT NULL REFERENCES talpo_pec.modifica_oc,
  id_ordem_compra_gado          numeric NOT NULL,
  id_forma_pagamen_ordem_compra numeric NOT NULL,
  codigo_forma_pagamento        numeric,
  porcentagem                   numeric(7, 4)
);

-- Slaughter-schedule forecast per production line and day: P open, F closed.
CREATE TABLE talpo_pec.previsao_escala (
  id_linha_producao numeric NOT NULL,
  data              timestamp(0) NOT NULL,
  situacao          varchar(1) NOT NULL DEFAULT 'P',
  usuario           varchar(30),
  data_alteracao    timestamp(0),
  CONSTRAINT pk_previsao_escala PRIMARY KEY (id_linha_producao, data)
);

CREATE SEQUENCE talpo_pec.sq_ordem_compra_monitoramento;
CREATE TABLE talpo_pec.ordem_compra_monitoramento (
  id_ordem_compra_monitoramento numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_ordem_compra_monitoramento'),
  -- A request may be opened for a property outside any order.
  id_ordem_compra_gado          numeric,
  id_propriedade_rural          numeric,
  data_solicitacao              timestamp(0) NOT NULL DEFAULT talpo.data_servidor(),
  prioridade                    numeric(1) DEFAULT 0,
  observacao                    varchar(4000),
  protocolo                     varchar(60),
  status                        varchar(200),     -- Liberado, Bloqueado, Em Análise
  data_status                   timestamp(0),
  json_retorno                  text,
  -- The monitoring's id at the outside service (the approved-order webhook reads it).
  id_monitoramento              numeric,
  id_solicitacao                varchar(60),
  usuario_solicitacao           varchar(30),
  situacao_solicitacao          numeric(1),    -- 0 open, 1 in analysis, 2 answered, 3 insufficient data
  data_conclusao                timestamp(0),
  situacao_monitoramento        numeric(1),    -- 0 open, 1 released, 2 alert, 3 blocked
  mensagem                      varchar(4000),
  bioma                         varchar(200),
  latitude                      varchar(60),
  longitude                     varchar(60),
  coordenadas_alteradas         varchar(60),
  parecer                       varchar(4000),
  tipo_monitoramento            varchar(200),
  data_monitoramento            timestamp(0),
  anotacoes                     varchar(4000),
  latitude_decimal              varchar(60),
  longitude_decimal             varchar(60),
  id_smba                       varchar(60),
  comercializacao               varchar(60),
  data_cadastro_partida         timestamp(0),
  usuario_alteracao_pertida     varchar(200),
  blockchainhash                varchar(400),
  analise_cartografica_compl    varchar(4000),
  analise_cartografica_parecer  varchar(4000),
  link_pdf_resultado            varchar(1000)
);
CREATE INDEX ordem_compra_monitoramento_ordem ON talpo_pec.ordem_compra_monitoramento (id_ordem_compra_gado);

CREATE SEQUENCE talpo_pec.sq_ordem_compra_guia_rec_icms;
CREATE TABLE talpo_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_guia_rec_icms numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_ordem_compra_guia_rec_icms'),
  id_ordem_compra_gado          numeric NOT NULL,
  numero_guia                   varchar(60),
  data_vencimento               timestamp(0),
  valor                         numeric(15, 2),
  -- The amounts of a tax collection guide of an order, as the order detail's
  -- "Guia Recolhimento ICMS" tab shows them.
  valor_icms                    numeric(15, 2),
  valor_pagamento               numeric(15, 2),
  frete                         numeric(15, 2),
  icms_pauta                    numeric(15, 2),
  taxa                          numeric(15, 2),
  aproveitamento                numeric(15, 2)
);

-- Transport plans of an order; a finished plan keeps the order closed.
CREATE TABLE talpo_pec.transporte_animal (
  id_transporte_animal numeric PRIMARY KEY,
  id_ordem_compra_gado numeric NOT NULL,
  data_planejamento    timestamp(0),
  data_encerramento    timestamp(0)
);

-- Weighings at the scale per order (trips).
CREATE TABLE talpo_pec.pesagem_gado (
  id_pesagem_gado      numeric PRIMARY KEY,
  id_ordem_compra_gado numeric NOT NULL,
  data                 timestamp(0),
  peso_bruto           numeric(12, 3),
  peso_tara            numeric(12, 3)
);
CREATE INDEX pesagem_gado_ordem ON talpo_pec.pesagem_gado (id_ordem_compra_gado);

CREATE SEQUENCE talpo_pec.sq_recebimento_gado;
CREATE TABLE talpo_pec.recebimento_gado (
  id_recebimento_gado            numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_recebimento_gado'),
  id_ordem_compra_gado           numeric NOT NULL,
  numero                         numeric,
  data_emissao                   timestamp(0),
  id_propriedade_rural           numeric,
  id_entidade_proprietario       numeric,
  pecuarista_principal           numeric(1) DEFAULT 0,
  sequencial_transportadora      numeric,
  placa                          varchar(10),
  id_recebimento_gado_assinatura numeric,
  conferente                     varchar(60),
  observacao                     varchar(2000),
  -- the receiving order a reception came from, while it is moved to a purchase order
  id_ordem_origem                numeric
);
CREATE INDEX recebimento_gado_ordem ON talpo_pec.recebimento_gado (id_ordem_compra_gado);

CREATE TABLE talpo_pec.item_recebimento_gado (
  id_item_recebimento_gado numeric PRIMARY KEY,
  id_recebimento_gado      numeric NOT NULL REFERENCES talpo_pec.recebimento_gado,
  id_especie_gado          numeric,
  quantidade               numeric,
  -- The pen of the lot that a received item went to.
  curral                   varchar(20)
);

CREATE SEQUENCE talpo_pec.sq_nota_fiscal_produtor;
CREATE TABLE talpo_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_nota_fiscal_produtor'),
  id_ordem_compra_gado    numeric NOT NULL,
  numero_nota             varchar(20),
  data_emissao            timestamp(0),
  id_propriedade_rural    numeric,
  id_entidade             numeric,
  id_especie_gado         numeric,
  quantidade              numeric,
  valor                   numeric(15, 2)
);
CREATE INDEX nota_fiscal_produtor_ordem ON talpo_pec.nota_fiscal_produtor (id_ordem_compra_gado);

-- Negotiated prices of an order against its price table.
CREATE SEQUENCE talpo_pec.sq_preco_originacao_item_oc;
CREATE TABLE talpo_pec.preco_originacao_item_oc (
  id_preco_originacao_item_oc numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_preco_originacao_item_oc'),
  id_ordem_compra_gado        numeric NOT NULL,
  id_preco_originacao_item    numeric REFERENCES talpo_pec.preco_originacao_item,
  id_especie_gado             numeric,
  valor_tabela                numeric(15, 2),
  valor_negociado             numeric(15, 2),
  dias_prazo                  numeric
);
CREATE INDEX preco_originacao_item_oc_ordem ON talpo_pec.preco_originacao_item_oc (id_ordem_compra_gado);

------------------------------------------------------------------------------
-- Advances, payee accounts, discount tables
------------------------------------------------------------------------------

CREATE SEQUENCE talpo_pec.sq_adiantamento_compra_gado;
CREATE TABLE talpo_pec.adiantamento_compra_gado (
  id_adiantamento_compra_gado numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_adiantamento_compra_gado'),
  id_ordem_compra_gado        numeric NOT NULL
    CONSTRAINT fk_adiantamento_compra_gado REFERENCES talpo_pec.ordem_compra_gado,
  id_entidade                 numeric,
  data                        timestamp(0),
  data_pagamento              timestamp(0),
  valor                       numeric(15, 2) NOT NULL DEFAULT 0,
  deduz_acerto_final          numeric(1) DEFAULT 1,
  sequencial_titulo_pagar     numeric,
  codigo_empenho              numeric,
  observacao                  varchar(1000),
  tipo                        varchar(20) DEFAULT 'COMPRA',
  favorecido                  varchar(100),
  cnpj_cpf_favorecido         varchar(20),
  tipo_pessoa_favorecido      varchar(1) DEFAULT 'J',
  codigo_banco                numeric,
  agencia                     varchar(10),
  digito_agencia              varchar(2),
  conta_corrente              varchar(20),
  digito_conta_corrente       varchar(2),
  tipo_conta                  numeric(1) DEFAULT 1,   -- 1 checking, 2 savings
  sequencial_especie_titulo   numeric,
  codigo_empresa_local        numeric
);

CREATE SEQUENCE talpo_pec.sq_acerto_conta_bancaria;
CREATE TABLE talpo_pec.acerto_conta_bancaria (
  id_acerto_conta_bancaria   numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_acerto_conta_bancaria'),
  id_ordem_compra_gado       numeric NOT NULL,
  id_acerto                  numeric,
  id_conta_corrente_entidade numeric,
  id_entidade                numeric,
  percentual                 numeric(7, 4)
);

CREATE TABLE talpo_pec.tabela_desconto (
  id_tabela_desconto       numeric PRIMARY KEY,
  codigo_empresa           numeric,
  descricao                varchar(60),
  de_classificacao         numeric,
  para_classificacao       numeric,
  percentual_desconto      numeric(7, 4),
  ativo                    numeric(1) DEFAULT 1,
  id_classificacao_pesagem numeric,
  id_tipificacao_gado      numeric,
  id_qualidade_carcaca     numeric
);

CREATE SEQUENCE talpo_pec.sq_ordem_compra_tabela_descont;
CREATE TABLE talpo_pec.ordem_compra_tabela_desconto (
  id_ordem_compra_tabela_desconto numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_ordem_compra_tabela_descont'),
  id_ordem_compra_gado            numeric NOT NULL,
  id_tabela_desconto              numeric,
  id_especie_gado                 numeric,
  de_classificacao                numeric,
  para_classificacao              numeric,
  percentual_desconto             numeric(7, 4),
  data_criacao                    timestamp(0),
  usuario_criacao                 varchar(30),
  data_alteracao                  timestamp(0),
  usuario_alteracao               varchar(30)
);

------------------------------------------------------------------------------
-- Slaughter lots, lot prices, carcass weighings, settlements
------------------------------------------------------------------------------

-- SITUACAO 'C' cancelled, 'A' or empty active. DATA_FECHAMENTO: the lot's schedule
-- is closed; DATA_LIBERACAO_FAT: released for invoicing; DATA_ENCERRAMENTO: weighing closed.
CREATE SEQUENCE talpo_pec.sq_lote_abate;
CREATE TABLE talpo_pec.lote_abate (
  id_lote_abate          numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_lote_abate'),
  id_ordem_compra_gado   numeric NOT NULL
    CONSTRAINT fk_lote_abate_ordem_compra REFERENCES talpo_pec.ordem_compra_gado,
  codigo_empresa         numeric,
  numero_lote            numeric,
  data                   timestamp(0),        -- the slaughter day of the lot
  sequencia              numeric,             -- place in the day's slaughter sequence
  pecuarista             varchar(100),
  rastreado              numeric(1) DEFAULT 0,
  linha_abate            numeric,
  id_especie_gado        numeric,
  quantidade_prevista    numeric DEFAULT 0,
  data_inicio            timestamp(0),
  data_fim               timestamp(0),
  situacao               varchar(1) DEFAULT 'A',
  data_fechamento        timestamp(0),
  data_liberacao_fat     timestamp(0),
  data_liberacao_fat_wf  timestamp(0),
  usuario_liberacao_fat  varchar(30),
  data_encerramento      timestamp(0),
  usuario_encerramento   varchar(30),
  propriedade_rural_lote varchar(100),
  observacoes_acerto     varchar(4000),
  -- European Union eligibility of a lot and of a rural property.
  habilitado_ue          numeric(1) DEFAULT 0,
  id_destino_abate       numeric,
  observacoes            varchar(4000),
  -- The slaughter scheduling's own situation of a lot ("C" closed schedule),
  -- apart from the invoicing situation SITUACAO.
  situacao_lote          varchar(1),
  -- Live-weight negotiation of a lot: weight at the farm and negotiated yield.
  peso_fazenda           numeric(12, 3),
  rendimento_negociado   numeric(7, 4),
  -- Dead animals of a lot as counted at its closing.
  qtde_mortos_viagem     numeric,
  qtde_mortos_sequestro  numeric
);
CREATE INDEX lote_abate_ordem ON talpo_pec.lote_abate (id_ordem_compra_gado);

-- Price lines of a lot by classification, typification and quality; TIPO_PESO Morto or Vivo.
CREATE SEQUENCE talpo_pec.sq_lote_abate_preco;
CREATE TABLE talpo_pec.lote_abate_preco (
  id_lote_abate_preco            numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_lote_abate_preco'),
  id_lote_abate                  numeric NOT NULL REFERENCES talpo_pec.lote_abate ON DELETE CASCADE,
  id_especie_gado                numeric,
  id_classificacao_pesagem       numeric,
  id_tipificacao_gado            numeric,
  id_qualidade_carcaca           numeric,
  tipo_peso                      varchar(5) NOT NULL DEFAULT 'Morto',
  quantidade                     numeric DEFAULT 0,
  quantidade_acerto              numeric DEFAULT 0,
  peso                           numeric(12, 3) DEFAULT 0,
  desconto                       numeric(7, 4),
  desconto_peso                  numeric(12, 3) DEFAULT 0,
  peso_liquido                   numeric(12, 3) DEFAULT 0,
  valor_unitario                 numeric(15, 4) DEFAULT 0,
  valor_unitario_original        numeric(15, 4),
  valor_desconto_funrural        numeric(15, 2) DEFAULT 0,
  valor_bonus                    numeric(15, 2) DEFAULT 0,
  justificativa_alteracao_valor  varchar(1000),
  -- The species and tax-list species a lot price is invoiced under.
  id_especie_gado_nota           numeric,
  especie_pauta                  numeric,
  -- A lot price's bonus, age and traceability, and for contract orders the
  -- contract's bonus or discount, the slaughter line and the enabled destination.
  tipo_bonus                     varchar(1),
  id_idade                       numeric,
  rastreado                      numeric(1) DEFAULT 0,
  id_contrato_mp                 numeric,
  valor_bonus_desconto           numeric(15, 4),
  tipo_valor                     varchar(1),
  acrescimo_habilitacao          numeric(15, 4),
  tp_acrescimo_habilitacao       varchar(1),
  id_linha_abate                 numeric,
  id_destino_abate               numeric,
  id_lote_abate_preco_condenacao numeric,
  situacao_aprovacao             varchar(1),
  percentual_aproveitamento      numeric(7, 4) DEFAULT 100,
  id_motivo_reclassificacao      numeric
);
CREATE INDEX lote_abate_preco_lote ON talpo_pec.lote_abate_preco (id_lote_abate);

CREATE TABLE talpo_pec.carcaca_pesagem (
  id_carcaca_pesagem       numeric PRIMARY KEY,
  -- A weighed lot is kept: deleting it from the slaughter schedule is refused
  -- instead of taking its weighings along.
  id_lote_abate            numeric NOT NULL REFERENCES talpo_pec.lote_abate,
  sequencia                numeric NOT NULL,
  peso1                    numeric(10, 3),
  peso2                    numeric(10, 3),
  id_especie_gado          numeric,
  id_tipificacao_gado      numeric,
  id_classificacao_pesagem numeric,
  liberado_entrada         numeric(1) DEFAULT 0,
  data_pesagem             timestamp(0),
  carcaca1                 numeric,
  carcaca2                 numeric,
  id_qualidade_carcaca     numeric,
  origem                   varchar(1),
  modificado               numeric(1) DEFAULT 0,
  id_tipificacao_gado_b    numeric,
  id_qualidade_carcaca_b   numeric,
  percentual_desconto_peso numeric(7, 4) DEFAULT 0
);
CREATE INDEX carcaca_pesagem_lote ON talpo_pec.carcaca_pesagem (id_lote_abate);

-- Settlements with the rancher.
CREATE SEQUENCE talpo_pec.sq_acerto;
CREATE TABLE talpo_pec.acerto (
  id_acerto               numeric PRIMARY KEY DEFAULT nextval('talpo_pec.sq_acerto'),
  id_ordem_compra_gado    numeric NOT NULL,
  data_acerto             timestamp(0),
  encerrado               numeric(1) DEFAULT 0,
  cancelado               numeric(1) DEFAULT 0,
  data_liberacao_fat      timestamp(0),
  valor_adiantamento      numeric(15, 2) DEFAULT 0,
  -- The Funrural a settlement withheld.
  valor_funrural          numeric(15, 2) DEFAULT 0,
  -- The settlement's property and an entry invoice's situation ("C" cancelled).
  id_propriedade_rural    numeric,
  aliquota_funrural       numeric(7, 4) DEFAULT 0,
  valor_fundesa_cabeca    numeric(15, 2) DEFAULT 0,
  valor_despesas          numeric(15, 2) DEFAULT 0,
  aliquota_fundepec       numeric(7, 4) DEFAULT 0,
  aliquota_fundeinfra     numeric(7, 4) DEFAULT 0,
  acerto_pessoa_juridica  numeric(1) DEFAULT 0,
  usuario                 varchar(30),
  sequencial_nota_entrada numeric,
  valor_bruto             numeric(15, 2) DEFAULT 0,
  icms_origem             numeric(15, 2) DEFAULT 0,
  valor_liquido           numeric(15, 2) DEFAULT 0,
  situacao_acerto         varchar(1) DEFAULT 'C',
  data_icms               timestamp(0),
  cidade_icms             varchar(60),
  especie_icms            varchar(20),
  documento_icms          varchar(4000),
  serie_icms              varchar(10)
);
CREATE INDEX acerto_ordem ON talpo_pec.acerto (id_ordem_compra_gado);

CREATE TABLE talpo_pec.acerto_lote (
  id_acerto     numeric NOT NULL REFERENCES talpo_pec.acerto,
  id_lote_abate numeric NOT NULL,
  CONSTRAINT pk_acerto_lote PRIMARY KEY (id_acerto, id_lote_abate)
);

CREATE TABLE talpo_pec.acerto_nota_fiscal (
  id_acerto       numeric NOT NULL REFERENCES talpo_pec.acerto,
  id_nota_entrada numeric NOT NULL,
  tipo_nota       varchar(1),                -- C complementary
  CONSTRAINT pk_acerto_nota_fiscal PRIMARY KEY (id_acerto, id_nota_entrada)
);

-- Pens a lot was allocated to in the slaughter schedule.
CREATE TABLE talpo_pec.lote_abate_curral (
  id_lote_abate    numeric NOT NULL REFERENCES talpo_pec.lote_abate ON DELETE CASCADE,
  curral           varchar(20) NOT NULL,
  quantidade       numeric,
  -- Dead animals registered in a pen.
  quantidade_morto numeric,
  CONSTRAINT pk_lote_abate_curral PRIMARY KEY (id_lote_abate, curral)
);

-- The slaughter of a lot has started once it has a slaughter record.
CREATE TABLE talpo_pec.registro_abate (
  id_registro_abate        numeric PRIMARY KEY,
  -- A lot whose slaughter started is kept, as one that was weighed.
  id_lote_abate            numeric NOT NULL REFERENCES talpo_pec.lote_abate,
  data_inicio              timestamp(0),
  id_carcaca_pesagem       numeric,
  sequencia_abate          numeric,
  -- Grading of a slaughter record.
  id_especie               numeric,
  id_qualidade             numeric,
  id_qualidade_b           numeric,
  id_tipificacao           numeric,
  id_tipificacao_b         numeric,
  id_idade                 numeric,
  sexo                     varchar(1),
  id_tipificacao_carcaca   numeric,
  id_endereco_almoxarifado numeric
);

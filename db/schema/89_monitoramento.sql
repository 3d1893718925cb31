-- Cattle-origin monitoring: the monitoring API's settings, the ids that the
-- outside service gives properties, links and ranchers, the requests and
-- results kept per order, and the address tables that the postal-code lookup
-- fills.

ALTER TABLE talpo_mat.integracao_api ADD COLUMN IF NOT EXISTS dominio varchar(200);
-- An API that answers for another (a contingency address) names the main one.
ALTER TABLE talpo_mat.integracao_api ADD COLUMN IF NOT EXISTS id_integracao_api_principal numeric;

ALTER TABLE talpo_pec.propriedade_rural ADD COLUMN IF NOT EXISTS codigo_fazenda_integracao varchar(60);
ALTER TABLE talpo_pec.propriedade_rural ADD COLUMN IF NOT EXISTS id_integracao_vinculo varchar(60);
ALTER TABLE talpo_pec.pecuarista ADD COLUMN IF NOT EXISTS id_integracao varchar(60);

-- A request may be opened for a property outside any order.
ALTER TABLE talpo_pec.ordem_compra_monitoramento ALTER COLUMN id_ordem_compra_gado DROP NOT NULL;
ALTER TABLE talpo_pec.ordem_compra_monitoramento ALTER COLUMN status TYPE varchar(200);
ALTER TABLE talpo_pec.ordem_compra_monitoramento
  ADD COLUMN IF NOT EXISTS id_solicitacao               varchar(60),
  ADD COLUMN IF NOT EXISTS usuario_solicitacao          varchar(30),
  ADD COLUMN IF NOT EXISTS situacao_solicitacao         numeric(1),    -- 0 open, 1 in analysis, 2 answered, 3 insufficient data
  ADD COLUMN IF NOT EXISTS data_conclusao               timestamp(0),
  ADD COLUMN IF NOT EXISTS situacao_monitoramento       numeric(1),    -- 0 open, 1 released, 2 alert, 3 blocked
  ADD COLUMN IF NOT EXISTS mensagem                     varchar(4000),
  ADD COLUMN IF NOT EXISTS bioma                        varchar(200),
  ADD COLUMN IF NOT EXISTS latitude                     varchar(60),
  ADD COLUMN IF NOT EXISTS longitude                    varchar(60),
  ADD COLUMN IF NOT EXISTS coordenadas_alteradas        varchar(60),
  ADD COLUMN IF NOT EXISTS parecer                      varchar(4000),
  ADD COLUMN IF NOT EXISTS tipo_monitoramento           varchar(200),
  ADD COLUMN IF NOT EXISTS data_monitoramento           timestamp(0),
  ADD COLUMN IF NOT EXISTS anotacoes                    varchar(4000),
  ADD COLUMN IF NOT EXISTS latitude_decimal             varchar(60),
  ADD COLUMN IF NOT EXISTS longitude_decimal            varchar(60),
  ADD COLUMN IF NOT EXISTS id_smba                      varchar(60),
  ADD COLUMN IF NOT EXISTS comercializacao              varchar(60),
  ADD COLUMN IF NOT EXISTS data_cadastro_partida        timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_alteracao_pertida    varchar(200),
  ADD COLUMN IF NOT EXISTS blockchainhash               varchar(400),
  ADD COLUMN IF NOT EXISTS analise_cartografica_compl   varchar(4000),
  ADD COLUMN IF NOT EXISTS analise_cartografica_parecer varchar(4000),
  ADD COLUMN IF NOT EXISTS link_pdf_resultado           varchar(1000);
CREATE INDEX IF NOT EXISTS ordem_compra_monitoramento_propriedade
    ON talpo_pec.ordem_compra_monitoramento (id_propriedade_rural);

ALTER TABLE talpo_fin.cidade ADD COLUMN IF NOT EXISTS codigo numeric;
-- New cities' ids; above the ids that the demo data gives by hand.
CREATE SEQUENCE IF NOT EXISTS talpo_fin.sq_cidade START WITH 1000;

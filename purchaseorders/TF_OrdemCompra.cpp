/*
 * Lists the cattle purchase orders of a production line in a grid and a day planner, and takes an
 * order through its situations. The chosen line and base date feed B_LocalizaClick, which binds
 * MainTable's criteria and opens it through AbreMainTable; the planner draws the same rows. The
 * action buttons create an order detail for one action, held in detalheAtual_ meanwhile, and write
 * the row with its result. A post runs ValidaOrdemCompra unless that detail says the situation is
 * merely being updated. AtivaBotoes then matches the buttons to the current row.
 */
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Planner.h"
#include "platform/ui/cxControls.h"
#include "integrations/TF_SEFAZ.h"
#include "framework/AoSair.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TCF_Login.h"
#include "purchaseorders/TF_LoginOrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraJustificativaPreco.h"
#include "helpers/U_TALPO.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

using namespace platform;
using namespace ordemcompra;

// Cleared by FormDestroy, and only when it still points to the window being destroyed, so a newer
// window is not forgotten.
TF_OrdemCompra* F_OrdemCompra = nullptr;
// The factory of the order detail. While it is empty CriaDetalhe tells the user so and returns
// null, and the actions that need a detail stop there.
TCriaDetalheOrdemCompra DetalheOrdemCompra;

namespace ordemcompra {

// It only informs; the caller has to stop the action itself.
void FuncaoNaoDisponivel(const std::string& Funcao) {
    MessageDlg("A função \"" + Funcao + "\" não está disponível nesta versão.", mtInformation, {mbOK});
}

} // namespace ordemcompra

namespace {

// ---- Statements ----------------------------------------------------------

// The criteria that MainTable and its totals share: every value a bound parameter.
const char* const kCriterios = R"(
 where c.tipo_registro = 'C'
   and c.codigo_empresa = :EMPRESA
   and (:ID_LINHA_PRODUCAO = 0 or c.id_linha_producao = :ID_LINHA_PRODUCAO)
   and coalesce(nullif(trim(c.situacao), ''), 'PE') in (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)
   and (:ORDEM_COMPRA = 0 or (c.data_compra >= :DATA_INICIO and c.data_compra < :DATA_FIM + interval '1 day'))
   and (:ABATE = 0 or (c.data_abate >= :DATA_INICIO and c.data_abate < :DATA_FIM + interval '1 day'))
   and (:FECHAMENTO = 0 or (c.data_fechamento >= :DATA_INICIO and c.data_fechamento < :DATA_FIM + interval '1 day'))
   and (:EMISSAO = 0 or (c.data_emissao >= :DATA_INICIO and c.data_emissao < :DATA_FIM + interval '1 day'))
   and (:ASSESSOR = 0 or coalesce(c.id_entidade_acessor, 0) = :ASSESSOR)
   and (:ID_ORDEM_COMPRA_GADO = 0 or c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)
   and (:ID_ESPECIE_GADO = 0 or exists (select 1 from talpo_pec.item_ordem_compra_gado ie
                                          where ie.id_ordem_compra_gado = c.id_ordem_compra_gado
                                            and ie.id_especie_gado = :ID_ESPECIE_GADO))
   and ((:PROPRIETARIO_NOTA = 0 and (:PROPRIETARIO = 0 or c.id_entidade_proprietario = :PROPRIETARIO))
     or (:PROPRIETARIO_NOTA = 1 and exists (
           select 1 from talpo_pec.acerto a
             join talpo_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto and coalesce(anf.tipo_nota, ' ') <> 'C'
             join talpo_mat.nota_entrada ne on ne.id_nota_entrada = anf.id_nota_entrada
            where a.id_ordem_compra_gado = c.id_ordem_compra_gado
              and (:PROPRIETARIO = 0 or ne.codigo_fornecedor = :PROPRIETARIO))))
)";

// The list's orders, read once from the table; their rank among the orders of
// the same slaughter date over a narrow projection of them, joined back in memory.
const char* const kOrdensDaLista = R"(select /*PRG# 3356*/ c.*
  from talpo_pec.ordem_compra_gado c
  join talpo_pec.parametros par on par.codigo_empresa = c.codigo_empresa
  join talpo_fin.indice ind on ind.codigo_indice = c.codigo_indice)";

// campo_resource is the order's place within its slaughter day, counted from 0 by order number.
// Three listed orders of the same day get 0, 1 and 2, and the planner uses that number as the
// position to draw them side by side. It ranks the orders that passed the criteria, so a narrower
// filter moves them up.
const char* const kPosicaoNaLista = R"(,
lista as (
select o.id_ordem_compra_gado, o.id_linha_producao, o.data_abate, o.id_propriedade_rural, o.codigo_empresa,
       o.id_entidade_proprietario, o.id_ordem_recebimento,
       row_number() over (partition by date_trunc('day', o.data_abate) order by o.id_ordem_compra_gado) - 1 campo_resource
  from ordens o))";

// What the row needs beyond its order, computed once per distinct argument
// (a line and day, a property and company, an owner, a receiving order) or
// grouped per order, not per row; the server's date once for the statement.
// A function-calling expression that is read once is materialized: inlined,
// PostgreSQL would evaluate its calls again for every row of the list.
const char* const kGruposDaLista = R"(,
escala as materialized (
select d.id_linha_producao, d.data_abate,
       pkg_escala_ordem_compra.situacao_previsao_empresa(d.id_linha_producao, d.data_abate) situacao
  from (select distinct id_linha_producao, data_abate from lista) d),
distancia as materialized (
select d.id_propriedade_rural, d.codigo_empresa,
       pkg_propriedade_rural_distanc.distancia_propriedade_rural(d.id_propriedade_rural, d.codigo_empresa, 'T') terra,
       pkg_propriedade_rural_distanc.distancia_propriedade_rural(d.id_propriedade_rural, d.codigo_empresa, 'A') asfalto
  from (select distinct id_propriedade_rural, codigo_empresa from lista) d),
viagem as (
select g.id_ordem_compra_gado, count(*) viagens
  from talpo_pec.pesagem_gado g
  join lista l on l.id_ordem_compra_gado = g.id_ordem_compra_gado
 group by g.id_ordem_compra_gado),
monitoramento as materialized (
select m.id_ordem_compra_gado, pkg_ordem_compra_monitoramento.status_monitoramento(m.id_ordem_compra_gado) status_monitoramento
  from (select distinct m.id_ordem_compra_gado
          from talpo_pec.ordem_compra_monitoramento m
          join lista l on l.id_ordem_compra_gado = m.id_ordem_compra_gado) m),
documento as materialized (
-- An order without owner (key -1) still gets the formatted empty document.
select coalesce(d.id_entidade_proprietario, -1) chave,
       case when length(talpo.so_numero(e.cpf_cnpj)) <= 11
            then regexp_replace(lpad(talpo.so_numero(e.cpf_cnpj), 11, '0'),
                                '(\d{3})(\d{3})(\d{3})(\d{2})', '\1.\2.\3-\4')
            else talpo.formata_cnpj(e.cpf_cnpj) end cpf_cnpj
  from (select distinct id_entidade_proprietario from lista) d
  left join talpo_ven.entidade e on e.id_entidade = d.id_entidade_proprietario),
recebimento as (
select r.id_ordem_compra_gado, r.procedencia
  from talpo_pec.ordem_compra_gado r
 where r.id_ordem_compra_gado in (select id_ordem_recebimento from lista)),
servidor as materialized (
select to_char(d, 'FMDD') || ' de ' ||
         (array['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
                'Outubro', 'Novembro', 'Dezembro'])[extract(month from d)::int] ||
         ' de ' || to_char(d, 'YYYY') emissao
  from (select talpo.data_servidor() d) s)
)";

// The quoted titles are also the field names the code uses, so renaming one breaks FieldByName
// calls and the write-back table. The people, property and freight joins are left joins and keep
// an order that lacks them; parameters and currency are inner joins and drop it. An order with a
// null line, date or property finds no partner in escala or distancia, since null equals nothing
// in SQL, and the coalesce then calls the function for that row.
const char* const kSelectMainTable = R"(select /*PRG# 3356*/
       c.id_ordem_compra_gado "Número Ordem Compra",
       c.id_ordem_compra_gado,
       c.data_compra "Data",
       ass.codigo_entidade "Código Assessor",
       ass.nome "Assessor Pecuário",
       pec.codigo_entidade "Código Pecuarista",
       pec.nome "Pecuarista",
       case pcu.previdencia_contribuicao when 'I' then 'Contribuinte Individual'
                                         when 'S' then 'Segurado Especial'
                                         else 'Não Informado' end previdencia,
       c.codigo_funcionario "Código Funcionário",
       fun.nome "Comprador Ordem Compra",
       coalesce(pro.cnpj_propriedade, doc.cpf_cnpj) cpf_cnpj,
       pec.rg_inscricao,
       c.usuario "Comprador",
       dis.terra "Distância Terra",
       dis.asfalto "Distância Asfalto",
       dis.terra + dis.asfalto "Distância Total",
       -- Summed per row from the items' covering index: cheaper than grouping
       -- the list's items apart and joining the sums back.
       coalesce((select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                   from talpo_pec.item_ordem_compra_gado i
                  where i.id_ordem_compra_gado = c.id_ordem_compra_gado), 0) "Valor Total",
       c.situacao "Situação",
       c.situacao,
       substr(pkg_ordem_compra_gado.descricao_situacao(c.situacao), 1, 10) "Descrição Situação",
       c.codigo_empresa "Empresa",
       c.id_propriedade_rural,
       pro.descricao "Propriedade Rural",
       c.id_entidade_acessor,
       c.id_entidade_proprietario,
       c.quantidade_caminhao "Quantidade Caminhão",
       c.data_embarque "Data Embarque",
       c.data_abate "Data Abate",
       c.pesar_balanca "Pesar Balança",
       c.peso_morto "Peso Morto",
       c.funrural_livre "Funrural",
       c.observacao "Observação",
       c.observacao_recebimento "Observação Recebimento",
       cid.descricao "Cidade",
       cid.uf,
       c.aliquota_icms, c.usuario_fechamento, c.data_fechamento, c.reducao_icms, c.valor_icms,
       c.valor_funrural, c.aliquota_funrural, c.data_aprovacao, c.usuario_aprovacao, c.data_emissao,
       c.porcentagem_comissao, c.valor_comissao, c.km_frete, c.valor_total_frete, c.total_pauta, c.cabeca,
       c.compra_transferencia,
       coalesce(pes.viagens, 0) "Viagens",
       c.km_frete * coalesce(pes.viagens, 0) "Total Km",
       srv.emissao "Emissão",
       c.codigo_indice "Código Moeda",
       ind.descricao "Descrição Moeda",
       c.tipo_frete "Tipo Frete",
       c.sequencial_transportadora "Código Transportadora",
       tra.razao_social "Razão Social Transportadora",
       c.id_linha_producao, c.tipo_abate, c.participa_programa_bonus,
       pro.numero_car, pro.longitude, pro.latitude,
       c.justificativa_cancelamento, c.data_validade,
       par.utiliza_validade_oc,
       c.id_ordem_recebimento,
       rec.procedencia procedencia_ordem_recebimento,
       c.id_modifica_oc,
       coalesce(c.desconsidera_despesa_acessoria, 0) desconsidera_despesa_acessoria,
       pro.cnpj_propriedade,
       pec.tipo_entidade,
       pec.id_entidade id_pecuarista,
       coalesce(c.rastreado, 0) rastreado,
       c.id_destino_abate, des.sigla, des.descricao descricao_destino_abate, des.exige_conferencia_assinatura,
       pcu.habilitado_ue,
       coalesce(esc.situacao, pkg_escala_ordem_compra.situacao_previsao_empresa(c.id_linha_producao, c.data_abate))
         situacao_escala_oc,
       c.numero_monitoramento_tac, c.id_ordem_compra_integracao, c.peso_origem, c.peso_liquido_balancao,
       c.rendimento_negociado, c.rendimento_real, c.quebra_peso_viagem_cb, c.quebra_sobra_cb,
       c.prejuizo_lucro_lote, c.observacao_transporte, c.aumento_diminuicao_custo,
       c.id_entidade_responsavel_abate, c.prioridade_solicitacao, c.id_preco_originacao,
       c.justificativa_acima_tabela, c.numero_monit_tac_receb, c.id_propriedade_rural_receb,
       c.id_entidade_proprietario_receb,
       rab.nome responsavel_abate,
       rab.codigo_entidade codigo_responsavel_abate,
       coalesce(mon.status_monitoramento, 'Não Solicitado') status_monitoramento,
       prr.descricao desc_propriedade_recebimento,
       ere.codigo_entidade codigo_entidade_receb,
       ere.nome nome_entidade_receb,
       c.negociacao_mercado_futuro, c.situacao_negociacao_m_futuro, c.resposta_negociacao_m_futuro,
       c.justifica_recusa_negociacao,
       case c.situacao_negociacao_m_futuro
            when 'A' then 'Aceita - ' || to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI')
            when 'R' then 'Recusada - ' || to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI')
            else 'Pendente' end descr_sit_negociacao_m_futuro,
       c.imprimir_etiqueta_couro, c.dias_prazo_negociado, c.id_contrato_mp, c.liberado_para_acerto,
       c.peso_aplicado_contrato, c.valor_base_macho, c.percentual_acrescimo_funrural, c.ajuste_macho_prazo,
       c.tipo_ajuste_macho_prazo, c.usuario_liberacao_acerto, c.data_liberacao_acerto,
       cmp.dias_media_indicadores, cmp.data_vigencia_inicial, cmp.data_vigencia_final,
       '<p align="center" bgcolor="#C0C0C0"><b>' ||
         case coalesce(mon.status_monitoramento, 'Não Solicitado')
              when 'Liberado' then '<font color="#008000">Liberado</font>'
              when 'Bloqueado' then '<font color="#FF0000">Bloqueado</font>'
              when 'Em Análise' then '<font color="#0000FF">Em Análise</font>'
              else '<font color="#FFFF00">Não Solicitado</font>' end || '</b></p>' ||
       'O.C: Nº ' || c.id_ordem_compra_gado || '<br>' ||
       substr('Pec: ' || coalesce(pec.nome, ''), 1, 25) || '<br>' ||
       substr('Ass: ' || coalesce(ass.nome, ''), 1, 25) || '<br>' ||
       'Cabeças: ' || coalesce(c.cabeca, 0) ||
       case when c.negociacao_mercado_futuro = 1 then
            '<p align="center" bgcolor="' ||
            case c.situacao_negociacao_m_futuro when 'A' then '#9EBD79' when 'R' then '#BD7176' else '#FFF493' end ||
            '"><b><font color="#000000">Mercado Futuro</font></b></p>'
       else '' end numero_descricao_oc,
       l.campo_resource,
       0::numeric media_indicadores, 0::numeric peso_aplicado_indicadores, 0::numeric media_hedge,
       0::numeric peso_aplicado_hedge, 0::numeric valor_fat_base, 0::numeric valor_fat_prazo,
       0::numeric valor_fat_funrural, 0::numeric valor_fat_acerto
  from lista l
  join ordens c on c.id_ordem_compra_gado = l.id_ordem_compra_gado
  join talpo_pec.parametros par on par.codigo_empresa = c.codigo_empresa
  join talpo_fin.indice ind on ind.codigo_indice = c.codigo_indice
  cross join servidor srv
  left join talpo_ven.entidade ass on ass.id_entidade = c.id_entidade_acessor
  left join talpo_ven.entidade pec on pec.id_entidade = c.id_entidade_proprietario
  left join talpo_ven.entidade rab on rab.id_entidade = c.id_entidade_responsavel_abate
  left join talpo_ven.entidade ere on ere.id_entidade = c.id_entidade_proprietario_receb
  left join documento doc on doc.chave = coalesce(c.id_entidade_proprietario, -1)
  left join talpo_pec.pecuarista pcu on pcu.id_entidade = c.id_entidade_proprietario
  left join talpo_pec.propriedade_rural pro on pro.id_propriedade_rural = c.id_propriedade_rural
  left join talpo_pec.propriedade_rural prr on prr.id_propriedade_rural = c.id_propriedade_rural_receb
  left join talpo_fin.cep cep on cep.cep = pro.cep
  left join talpo_fin.cidade cid on cid.id_cidade = cep.id_cidade
  left join talpo_pec.destino_abate des on des.id_destino_abate = c.id_destino_abate
  left join viagem pes on pes.id_ordem_compra_gado = c.id_ordem_compra_gado
  left join monitoramento mon on mon.id_ordem_compra_gado = c.id_ordem_compra_gado
  left join escala esc on esc.id_linha_producao = l.id_linha_producao and esc.data_abate = l.data_abate
  left join talpo_ven.transportadora tra on tra.sequencial_transportadora = c.sequencial_transportadora
  left join talpo_rh.funcionario fun on fun.codigo_funcionario = c.codigo_funcionario
  left join recebimento rec on rec.id_ordem_compra_gado = c.id_ordem_recebimento
  left join talpo_pec.contrato_mp cmp on cmp.id_contrato_mp = c.id_contrato_mp
  left join distancia dsi on dsi.id_propriedade_rural = l.id_propriedade_rural and dsi.codigo_empresa = l.codigo_empresa
  cross join lateral (select coalesce(dsi.terra, pkg_propriedade_rural_distanc.distancia_propriedade_rural(
                                         c.id_propriedade_rural, c.codigo_empresa, 'T')) terra,
                             coalesce(dsi.asfalto, pkg_propriedade_rural_distanc.distancia_propriedade_rural(
                                         c.id_propriedade_rural, c.codigo_empresa, 'A')) asfalto) dis)";

// Joining the items repeats an order once per item, hence the distinct count: two orders with 3
// and 2 items make five joined rows but a quantity of 2. The left join keeps an order without
// items, which is counted and adds nothing to the sums. Heads are split by the sex of the item's
// species.
const char* const kSelectTotal = R"(select /*PRG# 3356*/
       count(distinct c.id_ordem_compra_gado) "QUANTIDADE",
       coalesce(sum(case when e.sexo = 'M' then i.quantidade end), 0) "TOTAL BOI",
       coalesce(sum(case when e.sexo = 'F' then i.quantidade end), 0) "TOTAL VACA",
       coalesce(round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2), 0) "TOTAL REAIS"
  from talpo_pec.ordem_compra_gado c
  join talpo_pec.parametros par on par.codigo_empresa = c.codigo_empresa
  join talpo_fin.indice ind on ind.codigo_indice = c.codigo_indice
  left join talpo_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = c.id_ordem_compra_gado
  left join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado)";

// The order columns the list writes back, with the field of the row that holds each.
struct ColunaGravada {
    // Column name as it goes into the SQL text.
    const char* coluna;
    // Field of MainTable whose value is sent; it becomes the parameter's name, so it must match a
    // field of the list.
    const char* campo;
    // Written when an order is inserted. The columns that start empty, such as the reason for a
    // cancellation, have false here.
    bool naInclusao;
    // Written when an order is changed. Approval date, approval user and production line have
    // false here, so a change made to them in the row stays in memory.
    bool naAlteracao;
};

// The one place that decides what the list stores; EscreveGravacao builds both statements from it.
// A field of the list that is absent here, such as DATA_VALIDADE or PESO_LIQUIDO_BALANCAO, can be
// shown and even set in the row, but is not sent to the table.
const ColunaGravada kColunas[] = {
    {"DATA_COMPRA", "Data", true, true},
    {"USUARIO", "Comprador", true, true},
    {"VALOR_TOTAL", "Valor Total", true, true},
    {"SITUACAO", "Situação", true, true},
    {"CODIGO_EMPRESA", "Empresa", true, true},
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL", true, true},
    {"ID_ENTIDADE_ACESSOR", "ID_ENTIDADE_ACESSOR", true, true},
    {"ID_ENTIDADE_PROPRIETARIO", "ID_ENTIDADE_PROPRIETARIO", true, true},
    {"DATA_EMBARQUE", "Data Embarque", true, true},
    {"DATA_ABATE", "Data Abate", true, true},
    {"PESAR_BALANCA", "Pesar Balança", true, true},
    {"PESO_MORTO", "Peso Morto", true, true},
    {"FUNRURAL_LIVRE", "Funrural", true, true},
    {"OBSERVACAO", "Observação", true, true},
    {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS", true, true},
    {"USUARIO_FECHAMENTO", "USUARIO_FECHAMENTO", true, true},
    {"DATA_FECHAMENTO", "DATA_FECHAMENTO", true, true},
    {"REDUCAO_ICMS", "REDUCAO_ICMS", true, true},
    {"VALOR_ICMS", "VALOR_ICMS", true, true},
    {"VALOR_FUNRURAL", "VALOR_FUNRURAL", true, true},
    {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNRURAL", true, true},
    {"DATA_APROVACAO", "DATA_APROVACAO", true, false},
    {"USUARIO_APROVACAO", "USUARIO_APROVACAO", true, false},
    {"DATA_EMISSAO", "DATA_EMISSAO", true, true},
    {"PORCENTAGEM_COMISSAO", "PORCENTAGEM_COMISSAO", true, true},
    {"VALOR_COMISSAO", "VALOR_COMISSAO", true, true},
    {"QUANTIDADE_CAMINHAO", "Quantidade Caminhão", true, true},
    {"KM_FRETE", "KM_FRETE", true, true},
    {"VALOR_TOTAL_FRETE", "VALOR_TOTAL_FRETE", true, true},
    {"TOTAL_PAUTA", "TOTAL_PAUTA", true, true},
    {"CABECA", "CABECA", true, true},
    {"OBSERVACAO_RECEBIMENTO", "Observação Recebimento", true, true},
    {"COMPRA_TRANSFERENCIA", "COMPRA_TRANSFERENCIA", true, true},
    {"CODIGO_INDICE", "Código Moeda", true, true},
    {"TIPO_FRETE", "Tipo Frete", true, true},
    {"SEQUENCIAL_TRANSPORTADORA", "Código Transportadora", true, true},
    // An order's line never changes through the list.
    {"ID_LINHA_PRODUCAO", "ID_LINHA_PRODUCAO", true, false},
    {"TIPO_ABATE", "TIPO_ABATE", true, true},
    {"PARTICIPA_PROGRAMA_BONUS", "PARTICIPA_PROGRAMA_BONUS", true, true},
    {"CODIGO_FUNCIONARIO", "Código Funcionário", true, true},
    {"DESCONSIDERA_DESPESA_ACESSORIA", "DESCONSIDERA_DESPESA_ACESSORIA", true, true},
    {"RASTREADO", "RASTREADO", true, true},
    {"ID_DESTINO_ABATE", "ID_DESTINO_ABATE", true, true},
    {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC", true, true},
    {"ID_ORDEM_COMPRA_INTEGRACAO", "ID_ORDEM_COMPRA_INTEGRACAO", true, true},
    {"PESO_ORIGEM", "PESO_ORIGEM", true, true},
    {"RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO", true, true},
    {"RENDIMENTO_REAL", "RENDIMENTO_REAL", true, true},
    {"QUEBRA_PESO_VIAGEM_CB", "QUEBRA_PESO_VIAGEM_CB", true, true},
    {"QUEBRA_SOBRA_CB", "QUEBRA_SOBRA_CB", true, true},
    {"PREJUIZO_LUCRO_LOTE", "PREJUIZO_LUCRO_LOTE", true, true},
    {"OBSERVACAO_TRANSPORTE", "OBSERVACAO_TRANSPORTE", true, true},
    {"AUMENTO_DIMINUICAO_CUSTO", "AUMENTO_DIMINUICAO_CUSTO", true, true},
    {"ID_ENTIDADE_RESPONSAVEL_ABATE", "ID_ENTIDADE_RESPONSAVEL_ABATE", true, true},
    {"PRIORIDADE_SOLICITACAO", "PRIORIDADE_SOLICITACAO", true, true},
    {"ID_PRECO_ORIGINACAO", "ID_PRECO_ORIGINACAO", true, true},
    {"JUSTIFICATIVA_ACIMA_TABELA", "JUSTIFICATIVA_ACIMA_TABELA", true, true},
    {"ID_PROPRIEDADE_RURAL_RECEB", "ID_PROPRIEDADE_RURAL_RECEB", true, true},
    {"NUMERO_MONIT_TAC_RECEB", "NUMERO_MONIT_TAC_RECEB", true, true},
    {"ID_ENTIDADE_PROPRIETARIO_RECEB", "ID_ENTIDADE_PROPRIETARIO_RECEB", true, true},
    {"NEGOCIACAO_MERCADO_FUTURO", "NEGOCIACAO_MERCADO_FUTURO", true, true},
    {"SITUACAO_NEGOCIACAO_M_FUTURO", "SITUACAO_NEGOCIACAO_M_FUTURO", true, true},
    {"IMPRIMIR_ETIQUETA_COURO", "IMPRIMIR_ETIQUETA_COURO", true, true},
    {"DIAS_PRAZO_NEGOCIADO", "DIAS_PRAZO_NEGOCIADO", true, true},
    {"ID_CONTRATO_MP", "ID_CONTRATO_MP", true, true},
    {"JUSTIFICATIVA_CANCELAMENTO", "JUSTIFICATIVA_CANCELAMENTO", false, true},
    {"RESPOSTA_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", false, true},
    {"JUSTIFICA_RECUSA_NEGOCIACAO", "JUSTIFICA_RECUSA_NEGOCIACAO", false, true},
    {"PESO_APLICADO_CONTRATO", "PESO_APLICADO_CONTRATO", false, true},
    {"VALOR_BASE_MACHO", "VALOR_BASE_MACHO", false, true},
    {"PERCENTUAL_ACRESCIMO_FUNRURAL", "PERCENTUAL_ACRESCIMO_FUNRURAL", false, true},
    {"AJUSTE_MACHO_PRAZO", "AJUSTE_MACHO_PRAZO", false, true},
    {"TIPO_AJUSTE_MACHO_PRAZO", "TIPO_AJUSTE_MACHO_PRAZO", false, true},
    {"DATA_LIBERACAO_ACERTO", "DATA_LIBERACAO_ACERTO", false, true},
    {"USUARIO_LIBERACAO_ACERTO", "USUARIO_LIBERACAO_ACERTO", false, true},
    {"LIBERADO_PARA_ACERTO", "liberado_para_acerto", false, true},
};

// Builds the insert, update and delete texts from kColunas. For the entry DATA_COMPRA with field
// Data, the insert gains the column DATA_COMPRA and the value :"Data", and the update gains
// DATA_COMPRA = :"Data". Columns and values grow in the same pass, which keeps their order equal.
// The key is not in the table, so it is put first by hand.
void EscreveGravacao(TUpdateSQL& upd) {
    std::string colunas = "ID_ORDEM_COMPRA_GADO";
    std::string valores = ":\"Número Ordem Compra\"";
    std::string atribuicoes;
    for (const ColunaGravada& c : kColunas) {
        // Quoted because many field names hold spaces and accents, which a bare parameter name
        // could not carry.
        const std::string parametro = std::string(":\"") + c.campo + "\"";
        if (c.naInclusao) {
            colunas += std::string(", ") + c.coluna;
            valores += ", " + parametro;
        }
        // The separator goes before an assignment and is left out for the first one, so the flags
        // can change without leaving a stray comma.
        if (c.naAlteracao) atribuicoes += std::string(atribuicoes.empty() ? "" : ",\n       ") + c.coluna + " = " + parametro;
    }
    upd.InsertSQL().SetText("insert into talpo_pec.ordem_compra_gado (" + colunas + ")\nvalues (" + valores + ")");
    // The row is found by its number as it was read, through the OLD_ parameter, not by a value
    // changed since.
    upd.ModifySQL().SetText("update talpo_pec.ordem_compra_gado\n   set " + atribuicoes +
                            "\n where id_ordem_compra_gado = :\"OLD_Número Ordem Compra\"");
    upd.DeleteSQL().SetText("delete from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = :\"OLD_Número Ordem Compra\"");
}

void Aviso(const std::string& texto) { MessageDlg(texto, mtWarning, {mbOK}); }

// Releases the detail of one action when the action ends, whatever the outcome.
class AcaoDoDetalhe {
public:
    // Keeps a reference to the window's pointer and sets it at once. From then on the dataset's
    // events, which receive no detail, find the one in charge through detalheAtual_.
    AcaoDoDetalhe(TOrdemCompraDetalheAcoes*& atual, std::unique_ptr<TOrdemCompraDetalheAcoes> detalhe)
        : atual_(atual), detalhe_(std::move(detalhe)) {
        atual_ = detalhe_.get();
    }
    // The body runs before the members are destroyed, so the detail is still alive when its flag
    // is switched off. The pointer is set to null rather than to an earlier detail, so two of
    // these must not be nested on the same window.
    ~AcaoDoDetalhe() {
        if (detalhe_) detalhe_->SetAtualizandoSituacao(false);
        atual_ = nullptr;
    }
    // A copy would clear the window's pointer while the first holder is still at work.
    AcaoDoDetalhe(const AcaoDoDetalhe&) = delete;
    AcaoDoDetalhe& operator=(const AcaoDoDetalhe&) = delete;
    TOrdemCompraDetalheAcoes* operator->() const { return detalhe_.get(); }
    // False when no detail could be created; test it before using the arrow, which would otherwise
    // follow a null pointer.
    explicit operator bool() const { return detalhe_ != nullptr; }

private:
    TOrdemCompraDetalheAcoes*& atual_;
    std::unique_ptr<TOrdemCompraDetalheAcoes> detalhe_;
};

const char* const kDiasSemana[7] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

} // namespace

// ---- Creation --------------------------------------------------------------

void TF_OrdemCompra::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_OrdemCompra");
    SetCaption("Ordens de Compra de Matéria Prima");
    // The queries come before the planner, because CriaPlanejador hands the data source DS_Linha,
    // made here, to the line's combo box.
    CriaConsultas();
    CriaDocumento();
    CriaPlanejador();
    CriaBotoes();

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

void TF_OrdemCompra::CriaConsultas() {
    // The list's own statement is a sub-select, so that the filter's WHERE and
    // the title-click sort work on the columns the grid shows.
    MainTable->SQL().SetText("SELECT * FROM (\nwith ordens as (\n" + std::string(kOrdensDaLista) + kCriterios + ")" +
                             kPosicaoNaLista + kGruposDaLista + kSelectMainTable + ") x\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n"
                             "ORDER BY \"Data Abate\", id_ordem_compra_gado");
    EscreveGravacao(*UPD_MainTable);
    // The show's refresh opens the list with its criteria bound.
    AbreMainTableAoMostrar = false;
    // Until the first refresh binds the list's criteria, the list is empty.
    for (const char* p : {"EMPRESA", "ID_LINHA_PRODUCAO", "ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO", "ASSESSOR",
                          "ID_ORDEM_COMPRA_GADO", "ID_ESPECIE_GADO", "PROPRIETARIO", "PROPRIETARIO_NOTA"})
        MainTable->ParamByName(p)->SetAsFloat(0);
    // The numbering from 1 to 6 follows the parameters written in kCriterios; one more situation
    // there needs a longer loop here and in B_LocalizaClick.
    for (int i = 1; i <= 6; ++i) MainTable->ParamByName("SITUACAO" + std::to_string(i))->SetAsString("");
    MainTable->ParamByName("DATA_INICIO")->SetAsDateTime(TDateTime());
    MainTable->ParamByName("DATA_FIM")->SetAsDateTime(TDateTime());
    // Hooked on the dataset, not on the buttons, so these rules also hold for changes that come
    // from the detail or from dragging an order in the planner.
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    MainTable->BeforeDelete = [this](TDataSet* d) { MainTableBeforeDelete(d); };
    MainTable->AfterScroll = [this](TDataSet* d) { MainTableAfterScroll(d); };
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };

    // Offers the active lines of process M in the companies the user may see. Lines of the current
    // company sort first, so the First call in FormShow lands on one of them when there is one.
    Q_Empresa = Consulta(this, "Q_Empresa", R"(select /*PRG# 3356*/ l.id_linha_producao, l.codigo_empresa, l.descricao,
       l.pesagem_item_recebimento, l.utiliza_integ_api_kestrova
  from talpo_pcp.linha_producao l
 where l.ativa = 1
   and l.tipo_processo = 'M'
   and talpo.permissao_empresa(l.codigo_empresa) = 1
 order by case when l.codigo_empresa = pkg_talpo.get_empresa() then 0 else 1 end, l.descricao)");
    DS_Linha = CreateComponent<TDataSource>(this, "DS_Linha");
    DS_Linha->SetDataSet(Q_Empresa);

    // The purchase options of one company. Later checks read them from this open dataset and not
    // again from the database, so it has to be reopened when the company changes; AbreParametros
    // does that. A company without a row leaves it empty, which several readers test before
    // looking at a field.
    Q_Parametro_Compra = Consulta(this, "Q_Parametro_Compra", R"(select /*PRG# 3356*/ p.codigo_empresa, p.categoria_entrada_ct,
       case p.unidade_compra when 'A' then '@' else p.unidade_compra end unidade_compra,
       p.visualiza_compra_transferencia, p.utiliza_liberacao_preco, p.programa_bonus,
       p.valida_cadast_ambiental_rural, p.informar_comprador_oc, p.controle_desconto, p.conta_bancaria_favorecido,
       p.utiliza_fechamento_previsao, p.utiliza_integracao_niceplanet, p.niceplanet_codigo_unidade,
       p.visualiza_negociacao_peso_vivo, p.validar_cota_oc, p.validar_cota_metodo, p.cota_abate_data_digitacao,
       p.aprovacao_preco_acima_wf, p.segmentar_acerto_vivo_destino, p.aceite_negociacao_futura,
       p.negociacao_peso_vivo_lote, coalesce(p.informar_guia_recolhimento, 0) informar_guia_recolhimento,
       p.obrigat_numero_monitoramento, p.informar_preco_tabela_oc, coalesce(p.utiliza_contrato_mp, 0) utiliza_contrato_mp
  from talpo_pec.parametro_ordem_compra_gado p
 where p.codigo_empresa = :CODIGO_EMPRESA)");
    // Each open decides anew whether the forecast button belongs to the company's options.
    Q_Parametro_Compra->AfterOpen = [this](TDataSet* d) { Q_Parametro_CompraAfterOpen(d); };

    Q_Parametros = Consulta(this, "Q_Parametros", R"(select /*PRG# 3356*/ p.filtra_ordem_fechada, p.aprovacao_ordem_compra,
       p.bloq_negociacao_oc_aprovada, p.imprime_despesas_acessorias_oc,
       coalesce(p.ativa_alcada_compra, 0) ativa_alcada_compra
  from talpo_pec.parametros p
 where p.codigo_empresa = :CODIGO_EMPRESA)");

    // Finds the user among those who may approve for the company. LIKE can match more than the
    // exact name, so FormShow compares the name again.
    Q_Permissao = Consulta(this, "Q_Permissao", R"(select /*PRG# 3356*/ trim(p.usuario) usuario
  from talpo_pec.permissao_aprovacao p
 where p.codigo_empresa = :EMPRESA
   and trim(p.usuario) like :USUARIO)");

    // Built on the same criteria text as the list, so both cover the same orders as long as they
    // are given the same parameter values.
    Q_TotalOrdemCompra = Consulta(this, "Q_TotalOrdemCompra", std::string(kSelectTotal) + kCriterios);

    // Returns just the latest entry of a property's block history. The id settles the order of
    // entries that share a date.
    Q_VerificaSituacao = Consulta(this, "Q_VerificaSituacao", R"(select /*PRG# 3356*/ h.tipo "Tipo", h.situacao_aprovacao, h.motivo "Motivo"
  from talpo_pec.historico_bloqueio_propriedade h
 where h.id_propriedade_rural = :ID_PROPRIEDADE_RURAL
 order by h.data desc, h.id_historico_bloqueio desc
 limit 1)");

    // One row per species of each price table that is active, not ended and in force on the date.
    // Sorted by table, so when several tables apply the first row belongs to the lowest id, which
    // is the one ValidaTabelaPreco takes.
    QPrecoOriginacao = Consulta(this, "QPrecoOriginacao", R"(select /*PRG# 3356*/ p.id_preco_originacao, i.id_especie_gado, i.valor_base,
       i.valor_margem_negociacao, p.descricao
  from talpo_pec.preco_originacao p
  join talpo_pec.preco_originacao_item i on i.id_preco_originacao = p.id_preco_originacao
 where p.codigo_empresa = :CODIGO_EMPRESA
   and p.situacao = 'A'
   and coalesce(p.encerrada, 0) = 0
   and :data_filtro between p.vigencia_inicial and p.vigencia_final
 order by p.id_preco_originacao, i.id_especie_gado)");

    // Approved contracts that name the property and cover the slaughter date, first and last day
    // included. Sorted by id, so AtualizaContratoMP, which reads the first row, picks the lowest
    // one.
    Q_ContratoMP = Consulta(this, "Q_ContratoMP", R"(select /*PRG# 3356*/ c.id_contrato_mp, c.data_vigencia_inicial, c.data_vigencia_final,
       c.dias_media_indicadores, e.nome fornecedor, c.ajuste_preco_macho_aprazo, c.tp_ajuste_preco_macho_aprazo,
       c.acrescimo_percentual_funrural
  from talpo_pec.contrato_mp c
  left join talpo_pec.pecuarista pe on pe.id_pecuarista = c.id_pecuarista
  left join talpo_ven.entidade e on e.id_entidade = pe.id_entidade
 where c.codigo_empresa = :CODIGO_EMPRESA
   and c.situacao_aprovacao = 'A'
   and exists (select 1 from talpo_pec.contrato_mp_propriedades p
                where p.id_contrato_mp = c.id_contrato_mp and p.id_propriedade_rural = :ID_PROPRIEDADE_RURAL)
   and :DATA_ABATE between c.data_vigencia_inicial and c.data_vigencia_final
 order by c.id_contrato_mp)");
}

void TF_OrdemCompra::CriaPlanejador() {
    Panel1 = CreateComponent<TPanel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alTop);
    Label1 = CreateComponent<TLabel>(this, "Label1");
    Label1->SetParent(Panel1);
    Label1->SetCaption("Linha Produção");
    DBLookupComboBox1 = CreateComponent<TDBLookupComboBox>(this, "DBLookupComboBox1");
    DBLookupComboBox1->SetParent(Panel1);
    // The combo lists the rows of Q_Empresa. LinhaProducao and Empresa read that dataset's current
    // row, not the combo's key, so the two have to stay on the same line.
    DBLookupComboBox1->SetListSource(DS_Linha);
    DBLookupComboBox1->KeyField = "ID_LINHA_PRODUCAO";
    DBLookupComboBox1->ListField = "DESCRICAO";
    DBLookupComboBox1->OnCloseUp = [this](TComponent* s) { DBLookupComboBox1CloseUp(s); };
    Label2 = CreateComponent<TLabel>(this, "Label2");
    Label2->SetParent(Panel1);
    Label2->SetCaption("Data Base");
    cxDatePeriodo = CreateComponent<TcxDateEdit>(this, "cxDatePeriodo");
    cxDatePeriodo->SetParent(Panel1);

    DBPlanner2 = CreateComponent<TDBPlanner>(this, "DBPlanner2");
    DBPlanner2->SetParent(this);
    DBPlanner2->SetAlign(alClient);
    // The same number as NumberOfResources below. With places counted from 0, the orders of a day
    // fill positions 0 to 99.
    DBPlanner2->SetPositions(100);
    DBPlanner2->PositionWidth = 90;
    DBPlanner2->HeaderDateFormat = "dd/mm/yyyy";
    for (int i = 0; i < 7; ++i) DBPlanner2->DayNames[static_cast<size_t>(i)] = kDiasSemana[i];
    DBPlanner2->DefaultItem.ReadOnly = true;
    DBPlanner2->DefaultItem.Color = RGB(255, 255, 128);
    DBPlanner2->DefaultItem.FontName = "Tahoma";
    DBPlanner2->DefaultItem.FontSize = 9;
    DBPlanner2->KeyboardEnabled = false;
    DBPlanner2->HintPause = 2500;
    DBPlanner2->OnItemDblClick = [this](TComponent* s, TPlannerItem* i) { DBPlanner2ItemDblClick(s, i); };
    DBPlanner2->OnItemMove = [this](TComponent* s, const TPlannerItem& i, TDateTime fb, TDateTime fe, int fp,
                                    TDateTime tb, TDateTime te, int tp) {
        DBPlanner2ItemMove(s, i, fb, fe, fp, tb, te, tp);
    };

    DBPeriodSource1 = CreateComponent<TDBPeriodSource>(this, "DBPeriodSource1");
    DBPeriodSource1->KeyField = "Número Ordem Compra";
    // Start and end come from the same field, so an order takes up just its slaughter day.
    DBPeriodSource1->StartTimeField = "Data Abate";
    DBPeriodSource1->EndTimeField = "Data Abate";
    // The list's campo_resource, the order's place within the day.
    DBPeriodSource1->ResourceField = "CAMPO_RESOURCE";
    // The text drawn on the item. The list's statement composes it with markup, and
    // AtualizaPlanejamento writes a plain version after a change.
    DBPeriodSource1->NotesField = "NUMERO_DESCRICAO_OC";
    DBPeriodSource1->NumberOfResources = 100;
    DBPeriodSource1->AutoIncKey = false;
    DBPeriodSource1->UpdateByQuery = false;
    DBPeriodSource1->OnFieldsToItem = [this](TComponent* s, const TPlannerRow& r, TPlannerItem& i) {
        DBPeriodSource1FieldsToItem(s, r, i);
    };
    // Connected last, when the field names and the colouring handler are already in place for the
    // first rows that arrive.
    DBPeriodSource1->SetDataSource(DS_MainTable);
    DBPlanner2->SetItemSource(DBPeriodSource1);

    Panel_Legenda = CreateComponent<TPanel>(this, "Panel_Legenda");
    Panel_Legenda->SetParent(this);
    Panel_Legenda->SetAlign(alBottom);
    // Holds the address of each label member, so that one loop can create the labels and store
    // them in the window.
    struct Legenda {
        TLabel** label;
        const char* name;
        const char* caption;
        TColor color;
    } legendas[] = {
        {&lblLegenda, "lblLegenda", "Legenda:", clWindowText},
        {&lblAprovadas, "lblAprovadas", "Aprovadas", clBlue},
        {&lblPendentes, "lblPendentes", "Pendentes", clBlack},
        {&lblFechadas, "lblFechadas", "Fechadas", clRed},
        {&lblRecebidas, "lblRecebidas", "Recebidas", clGreen},
        {&lblCalculadas, "lblCalculadas", "Calculadas", clPurple},
        {&lblCanceladas, "lblCanceladas", "Canceladas", clFuchsia},
    };
    // The colours repeat those DBPeriodSource1FieldsToItem gives the items. A colour changed in
    // one place has to change in the other, or the legend no longer explains the planner.
    for (const Legenda& l : legendas) {
        *l.label = CreateComponent<TLabel>(this, l.name);
        (*l.label)->SetParent(Panel_Legenda);
        (*l.label)->SetCaption(l.caption);
        (*l.label)->SetFontColor(l.color); // each situation's name drawn in its items' colour
    }
}

void TF_OrdemCompra::CriaBotoes() {
    // New, Change and Delete share one handler; so do their menu items.
    for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    // The menu items send themselves as Sender, which is why B_NovoClick tests the button and the
    // menu item of each action.
    for (TMenuItem* m : {Novo1, Altera1, Exclui1}) m->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Pesquisa_Principal->OnClick = [this](TComponent* s) { B_Pesquisa_PrincipalClick(s); };
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    B_Print->OnClick = [this](TComponent* s) { B_PrintClick(s); };

    // Creates a button with its hint and handler and returns it, so each call can keep the pointer
    // in the window's member.
    auto botao = [this](TWinControl* parent, const char* name, const char* caption, const char* hint,
                        std::function<void(TComponent*)> click) {
        auto* b = CreateComponent<TSpeedButton>(this, name);
        b->SetParent(parent);
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->OnClick = std::move(click);
        return b;
    };
    b_enviar = botao(ToolBar1, "b_enviar", "&Enviar", "Enviar ordem de compra ao fornecedor",
                     [this](TComponent* s) { b_enviarClick(s); });
    btnReprogramar = botao(ToolBar1, "btnReprogramar", "&Reprogramar",
                           "Reprogramar ordem de compra para outra data de abate",
                           [this](TComponent* s) { btnReprogramarClick(s); });
    btnFecharPrevisao = botao(ToolBar1, "btnFecharPrevisao", "&Fechar Previsão Abate", "Fechar Previsão Escala Abate",
                              [this](TComponent* s) { btnFecharPrevisaoClick(s); });

    Panel_Situacao = CreateComponent<TPanel>(this, "Panel_Situacao");
    Panel_Situacao->SetParent(this);
    Panel_Situacao->SetAlign(alBottom);
    SpeedButton1 = botao(Panel_Situacao, "SpeedButton1", "&Fechar", "Fecha Ordem Compra",
                         [this](TComponent* s) { SpeedButton1Click(s); });
    SpeedButton2 = botao(Panel_Situacao, "SpeedButton2", "&Cancelar", "Cancela Aprovação",
                         [this](TComponent* s) { SpeedButton2Click(s); });
    SpeedButton3 = botao(Panel_Situacao, "SpeedButton3", "C&alcular", "Calcula Ordem Compra",
                         [this](TComponent* s) { SpeedButton3Click(s); });
    SpeedButton4 = botao(Panel_Situacao, "SpeedButton4", "A&provar", "Aprova Ordem Compra",
                         [this](TComponent* s) { SpeedButton4Click(s); });
    // Nothing can be closed, cancelled or approved before a row is known; AtivaBotoes enables them
    // according to its situation.
    for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) b->SetEnabled(false);
}

// ---- Opening and refresh -----------------------------------------------------

void TF_OrdemCompra::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    CriaPesquisa();
}

void TF_OrdemCompra::FormShow(TComponent* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // Set before the search below, which scrolls the planner to the base date only while this is
    // true.
    reposicionar_calendario = true;
    Q_Empresa->Close();
    Q_Empresa->Open();
    Q_Empresa->First();
    // With no line available the combo stays without a key, and LinhaProducao and Empresa answer
    // 0.
    DBLookupComboBox1->SetKeyValue(Q_Empresa->IsEmpty() ? Variant() : Q_Empresa->FieldByName("ID_LINHA_PRODUCAO")->AsVariant());
    // The server's day is used, not the workstation's, whose clock may differ. It must be set
    // before the search, which takes its period from it.
    cxDatePeriodo->SetDate(DateOf(u_talpo::DataServidor()));

    const std::string usuario = u_talpo::UsuarioBanco();
    Q_Permissao->Close();
    Q_Permissao->ParamByName("EMPRESA")->SetAsFloat(Empresa());
    Q_Permissao->ParamByName("USUARIO")->SetAsString(usuario);
    Q_Permissao->Open();
    // LIKE treats an underscore as any character: the user ANA_1 would also match a stored ANAX1.
    // The exact comparison makes sure the row read is the user's own.
    permissaoAprovacao_ = !Q_Permissao->IsEmpty() && Q_Permissao->FieldByName("USUARIO")->AsString() == usuario;

    // Runs after the line and date are set, because the search reads both.
    B_LocalizaClick(B_Localiza);
    form = "O";
    Q_Parametro_Compra->Close();
    Q_Parametro_Compra->ParamByName("CODIGO_EMPRESA")->SetAsFloat(Empresa());
    Q_Parametro_Compra->Open();
    AtivaBotoes(MainTable);
}

void TF_OrdemCompra::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_OrdemCompra == this) F_OrdemCompra = nullptr;
}

// Another line may mean another company, so the standard search runs again in full: parameters,
// criteria and period.
void TF_OrdemCompra::DBLookupComboBox1CloseUp(TComponent*) { B_LocalizaClick(B_Localiza); }

// Loads both parameter sets for the company of the current line. Opening Q_Parametro_Compra also
// shows or hides the forecast button through its AfterOpen event.
void TF_OrdemCompra::AbreParametros() {
    for (TQuery* q : {Q_Parametros, Q_Parametro_Compra}) {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(Empresa());
        q->Open();
    }
}

void TF_OrdemCompra::B_LocalizaClick(TComponent* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Loaded before the list opens, because the planner's items consult Q_Parametro_Compra for
    // their colour while the rows come in.
    AbreParametros();
    MainTable->Close();
    MainTable->ParamByName("EMPRESA")->SetAsFloat(Empresa());
    MainTable->ParamByName("ID_LINHA_PRODUCAO")->SetAsFloat(LinhaProducao());
    // In kCriterios 0 switches a criterion off, so this clears whatever an earlier search had
    // bound.
    for (const char* p : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO", "ID_ORDEM_COMPRA_GADO",
                          "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        MainTable->ParamByName(p)->SetAsFloat(0);
    // The period applies to the slaughter date alone; the purchase, closing and issue dates were
    // switched off above. This matches the planner, which places orders by slaughter date.
    MainTable->ParamByName("ABATE")->SetAsFloat(1);
    // The six situations the planner has colours for, so the standard search leaves none of them
    // out. An order with a blank situation is found too, as the criteria read it as PE.
    const char* situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    for (int i = 0; i < 6; ++i) MainTable->ParamByName("SITUACAO" + std::to_string(i + 1))->SetAsString(situacoes[i]);
    AbreMainTable();
}

void TF_OrdemCompra::AbreMainTable() {
    // Must come first: the two parameters below are taken from the period this call sets.
    PosicionaPlanejador();
    MainTable->ParamByName("DATA_INICIO")->SetAsDateTime(DBPeriodSource1->StartDate());
    // The criteria compare with less than this date plus one day, so orders with a time on the
    // last day still come in.
    MainTable->ParamByName("DATA_FIM")->SetAsDateTime(DBPeriodSource1->EndDate());
    MainTable->Open();
    if (reposicionar_calendario) ReposicionarCalendario();
}

// Sets the planner's month, year and period around the base date. The period spans 14 days on
// either side: a base date of 15 March gives 1 to 29 March, 29 days in all. AbreMainTable reads
// its limits back for the query, so list and planner cover the same days.
void TF_OrdemCompra::PosicionaPlanejador() {
    const TDateTime base = DataBase();
    const DateParts parts = DecodeDateTime(base);
    DBPlanner2->SetModeMonth(parts.month);
    DBPlanner2->SetModeYear(parts.year);
    DBPeriodSource1->SetStartDate(IncDay(base, -14));
    DBPeriodSource1->SetEndDate(IncDay(base, 14));
    if (reposicionar_calendario) ReposicionarCalendario();
}

// The period begins 14 days before the base date, so skipping 14 columns brings the base date to
// the left edge. The two numbers belong together.
void TF_OrdemCompra::ReposicionarCalendario() { DBPlanner2->SetLeftCol(14); }

void TF_OrdemCompra::MainTableAfterOpen(TDataSet*) {
    // Only money, rates, quantities and distances take two decimals: flags,
    // counts of days or trips and keys show as they are.
    static const char* const duasCasas[] = {
        "Valor Total", "VALOR_ICMS", "VALOR_FUNRURAL", "VALOR_COMISSAO", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA",
        "VALOR_BASE_MACHO", "AJUSTE_MACHO_PRAZO", "PREJUIZO_LUCRO_LOTE", "AUMENTO_DIMINUICAO_CUSTO",
        "media_indicadores", "media_hedge", "valor_fat_base", "valor_fat_prazo", "valor_fat_funrural",
        "valor_fat_acerto", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_FUNRURAL", "PORCENTAGEM_COMISSAO",
        "RENDIMENTO_NEGOCIADO", "RENDIMENTO_REAL", "Quantidade Caminhão", "CABECA", "PESO_APLICADO_CONTRATO",
        "peso_aplicado_indicadores", "peso_aplicado_hedge", "Distância Terra", "Distância Asfalto",
        "Distância Total", "KM_FRETE", "Total Km"};
    static const char* const tresCasas[] = {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB",
                                            "QUEBRA_SOBRA_CB"};
    // Each format change tells the grid and the planner the list changed, and
    // the planner rebuilds its items from every row: tell them once, at the end.
    MainTable->DisableControls();
    try {
        for (const char* nome : duasCasas) MainTable->FieldByName(nome)->SetDisplayFormat("##,###,##0.00");
        for (const char* nome : tresCasas) MainTable->FieldByName(nome)->SetDisplayFormat("##,###,##0.000");
        MainTable->FieldByName("PERCENTUAL_ACRESCIMO_FUNRURAL")->SetDisplayFormat("##,###,##0.0");
    } catch (...) {
        // Without this a failure would leave the grid and planner disconnected from the list for
        // good.
        MainTable->EnableControls();
        throw;
    }
    MainTable->EnableControls();
    // The inherited handling comes last, once the formats are set and the controls listen again.
    TF_EntryGrid5::MainTableAfterOpen(MainTable);
}

void TF_OrdemCompra::Q_Parametro_CompraAfterOpen(TDataSet*) {
    // The button needs a parameter row with the option at 1; a company without parameters does not
    // get it.
    btnFecharPrevisao->SetVisible(!Q_Parametro_Compra->IsEmpty() &&
                                  Q_Parametro_Compra->FieldByName("UTILIZA_FECHAMENTO_PREVISAO")->AsInteger() == 1);
}

TDateTime TF_OrdemCompra::DataBase() const { return DateOf(cxDatePeriodo->Date()); }

double TF_OrdemCompra::LinhaProducao() const {
    // 0 when no line is available. The criteria read a line of 0 as no restriction by line.
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("ID_LINHA_PRODUCAO")->AsFloat() : 0;
}

double TF_OrdemCompra::Empresa() const {
    // 0 when no line is available. Unlike the line, the company is compared directly, so here 0
    // does not mean every company.
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat() : 0;
}

bool TF_OrdemCompra::PermissaoAprovacao() const { return permissaoAprovacao_; }

// ---- Planner ---------------------------------------------------------------

void TF_OrdemCompra::DBPeriodSource1FieldsToItem(TComponent*, const TPlannerRow& Fields, TPlannerItem& Item) {
    // Trimmed so that padding from the database does not hide the code from the comparisons below.
    const std::string situacao = Trim(Fields.FieldValue("Situação").AsString());
    // The colours named in the legend. A situation that is not in the table leaves the item's font
    // colour as it was.
    const std::pair<const char*, TColor> cores[] = {{"PE", clBlack}, {"FE", clRed},    {"RE", clGreen},
                                                    {"AP", clBlue},  {"AC", clPurple}, {"CA", clFuchsia}};
    for (const auto& [s, cor] : cores)
        if (situacao == s) Item.FontColor = cor;
    // A closed forecast, F, greys the item's background, and only for a company that works with
    // forecasts. The font keeps the situation's colour, so both facts stay visible.
    if (Q_Parametro_Compra->Active() && !Q_Parametro_Compra->IsEmpty() &&
        Q_Parametro_Compra->FieldByName("UTILIZA_FECHAMENTO_PREVISAO")->AsInteger() == 1 &&
        Fields.FieldValue("SITUACAO_ESCALA_OC").AsString() == "F")
        Item.Color = clBtnFace;
}

void TF_OrdemCompra::DBPlanner2ItemDblClick(TComponent*, TPlannerItem*) {
    // Goes through the button, so a double-click cannot open an order for change while the button
    // is disabled.
    if (B_Altera->Enabled()) B_Altera->Click();
}

void TF_OrdemCompra::DBPlanner2ItemMove(TComponent*, const TPlannerItem&, TDateTime, TDateTime, int,
                                        TDateTime ToBegin, TDateTime, int) {
    // The planner has made the moved order the current row.
    if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    // Only the day counts. The position dropped on is ignored, because the post recomputes the
    // order's place within the new day.
    MainTable->FieldByName("Data Abate")->SetAsDateTime(DateOf(ToBegin));
    // Posting runs the same checks as any other change, including the permitted range of slaughter
    // dates. A refusal leaves by exception, so the two lines below do not send the move to the
    // database.
    MainTable->Post();
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}

// ---- New, Change, Delete -----------------------------------------------------

std::unique_ptr<TOrdemCompraDetalheAcoes> TF_OrdemCompra::CriaDetalhe(TComponent* Owner) {
    // The detail is looked up at the moment of use, so the list itself works without one.
    if (!DetalheOrdemCompra) {
        ordemcompra::FuncaoNaoDisponivel("Detalhe da Ordem de Compra");
        return nullptr;
    }
    // The caller receives ownership. The click handlers put the detail in an AcaoDoDetalhe, which
    // frees it when the action ends.
    return DetalheOrdemCompra(Owner);
}

void TF_OrdemCompra::B_NovoClick(TComponent* Sender) {
    const framework::AoSair reposiciona([this] { reposicionar_calendario = true; });
    // From here until the end of the handler the dataset's events can reach this detail;
    // MainTableAfterInsert, for one, resets its modification number.
    AcaoDoDetalhe detalhe(detalheAtual_, CriaDetalhe(Application));
    if (!detalhe) return;
    if (Sender == B_Novo || Sender == Novo1) {
        detalhe->NovoRegistro(MainTable);
    } else if (Sender == B_Altera || Sender == Altera1) {
        detalhe->AlteraRegistro(MainTable);
    } else if (Sender == B_Exclui || Sender == Exclui1) {
        detalhe->ExcluiRegistro(MainTable, true, 0);
        // Reloads the planner's items, so the deleted order disappears from the calendar as well.
        DBPeriodSource1->Reload();
    }
}

void TF_OrdemCompra::MainTableAfterInsert(TDataSet*) {
    // The number is drawn when the insert starts, so the order can be referred to before it is
    // saved. An insert given up leaves a gap, since a PostgreSQL sequence does not take numbers
    // back.
    const double id = u_talpo::ProximoSequencial("TALPO_PEC.SQ_ORDEM_COMPRA_GADO");
    MainTable->FieldByName("Número Ordem Compra")->SetAsFloat(id);
    // The same number under its second name. Only the titled field is written to the table, but
    // both are read, so they have to agree.
    MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(id);
    // Company and line come from the line chosen at the top of the window, and the situation
    // starts as pending.
    MainTable->FieldByName("Empresa")->SetAsFloat(Empresa());
    MainTable->FieldByName("ID_LINHA_PRODUCAO")->SetAsFloat(LinhaProducao());
    MainTable->FieldByName("Situação")->SetAsString("PE");
    const TDateTime hoje = DateOf(workstation::Date());
    for (const char* f : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        MainTable->FieldByName(f)->SetAsDateTime(hoje);
    MainTable->FieldByName("Comprador")->SetAsString(u_talpo::UsuarioBanco());
    for (const char* f : {"Peso Morto", "Pesar Balança", "VALOR_ICMS", "Código Moeda"})
        MainTable->FieldByName(f)->SetAsFloat(1);
    MainTable->FieldByName("Tipo Frete")->SetAsString("C");
    MainTable->FieldByName("TIPO_ABATE")->SetAsString("P");
    for (const char* f : {"Funrural", "ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_FUNRURAL",
                          "Valor Total", "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA",
                          "COMPRA_TRANSFERENCIA", "PARTICIPA_PROGRAMA_BONUS", "DESCONSIDERA_DESPESA_ACESSORIA",
                          "RASTREADO", "PRIORIDADE_SOLICITACAO", "NEGOCIACAO_MERCADO_FUTURO",
                          "IMPRIMIR_ETIQUETA_COURO", "VALOR_BASE_MACHO"})
        MainTable->FieldByName(f)->SetAsFloat(0);
    // A new order belongs to no earlier modification, so the detail's number is cleared.
    if (detalheAtual_) detalheAtual_->SetIdModificaOC(0);

    double posicao = 0;
    try {
        // The orders already on that day are counted to find the next free place. With three of
        // them at 0, 1 and 2, the new order gets 3. The day is given as a range, so stored times
        // do not matter.
        auto q = AbreConsulta(R"(select /*PRG# 7184*/ count(*) qtd
  from talpo_pec.ordem_compra_gado
 where data_abate >= :DATA_ABATE and data_abate < :DATA_ABATE + interval '1 day')",
                              {{"DATA_ABATE", Variant(hoje)}});
        posicao = q->FieldByName("QTD")->AsFloat();
    } catch (const Exception&) {
        posicao = 0; // a count that cannot be read puts the order in the first row
    }
    MainTable->FieldByName("CAMPO_RESOURCE")->SetAsFloat(posicao);
}

void TF_OrdemCompra::MainTableBeforePost(TDataSet*) {
    // A situation just read from the database is written back without checks.
    if (detalheAtual_ && detalheAtual_->AtualizandoSituacao()) return;
    ValidaOrdemCompra();
}

void TF_OrdemCompra::MainTableBeforeDelete(TDataSet*) {
    // The order's modification rows are removed before the order, with modifica_oc after its item
    // and term tables, so that none is left referring to a deleted order.
    const Variant id = MainTable->FieldByName("Número Ordem Compra")->AsVariant();
    for (const char* tabela : {"talpo_pec.modifica_oc_item", "talpo_pec.modifica_oc_prazo", "talpo_pec.modifica_oc"})
        ExecutaComando(std::string("delete from ") + tabela + " where id_ordem_compra_gado = :ID", {{"ID", id}});
}

void TF_OrdemCompra::MainTableAfterScroll(TDataSet*) {
    // Comes before the test for an empty list, because an empty list also has to disable the
    // buttons.
    AtivaBotoes(MainTable);
    if (MainTable->IsEmpty()) return;
    // Only P offers to close the forecast. Any other value, null included, offers to reopen it.
    if (MainTable->FieldByName("SITUACAO_ESCALA_OC")->AsString() != "P") {
        btnFecharPrevisao->SetCaption("&Reabrir Previsão Abate");
        btnFecharPrevisao->SetHint("Reabrir previsão de Escala de Abate por linha");
    } else {
        btnFecharPrevisao->SetCaption("&Fechar Previsão Abate");
        btnFecharPrevisao->SetHint("Fechar previsão de Escala de Abate por linha");
    }
}

// ---- The header checks of every post ---------------------------------------------

namespace {

TField* Campo(TDataSet* table, const char* nome) { return table->FieldByName(nome); }

bool Inserindo(const TDataSet* table) { return table->State() == TDataSetState::dsInsert; }

// An edited row whose field differs from its value as read.
bool Mudou(TDataSet* table, const char* nome) {
    // A new row has no value as read, so this answers false for an insert. A check that must also
    // run for new orders asks Inserindo as well.
    if (!EmAlteracao(table)) return false;
    const TField* f = Campo(table, nome);
    return !(f->AsVariant() == f->OldValue());
}

// Looks at the text, so blanks count as empty but a 0 does not. For keys and flags, where 0 also
// means unset, use Definido.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }
// A key or flag that is set: neither null nor 0.
bool Definido(const TField* f) { return !f->IsNull() && f->AsFloat() != 0; }
// Shows the message and leaves by an exception. Called inside a post, it stops the post, and no
// later check runs. The two variants below differ in how the message looks.
[[noreturn]] void Recusa(const std::string& texto) {
    Aviso(texto);
    Abort();
}

[[noreturn]] void RecusaComErro(const std::string& texto) {
    MessageDlg(texto, mtError, {mbOK});
    Abort();
}

[[noreturn]] void RecusaComCaixa(const std::string& texto) {
    Application->MessageBox(texto, "Atenção", MB_OK | MB_ICONWARNING);
    Abort();
}

// A null gives empty text instead of 0, so the planner's note shows a blank where there is no
// number.
std::string ChaveTexto(const Variant& v) { return v.IsNull() ? std::string() : FloatToStr(v.AsFloat()); }

} // namespace

void TF_OrdemCompra::FocaCampo(TCampoOrdem Campo) {
    // Without a detail there is no edit to focus, and the message alone has to do.
    if (!detalheAtual_) return;
    try {
        detalheAtual_->FocaCampo(Campo);
    } catch (const Exception&) {
        // The edit could not take the focus; the refusal stands on its own.
    }
}

void TF_OrdemCompra::ValidaOrdemCompra() {
    // The checks' questions travel together; after anything that may write
    // (the taxpayer lookup, the receptions' update) the rest ask one by one.
    std::optional<TReadAhead> adiante;
    // The checks build their queries with the same methods SentencasDaValidacao uses, so the
    // statements sent ahead are the ones they open later.
    adiante.emplace(MainTable->Database(), SentencasDaValidacao());
    // The refusals that depend on what others did to the order come first: a closed slaughter
    // schedule, then a situation changed in the meantime.
    ValidaEscalaFechada();
    ValidaSituacaoAtual();
    ValidaPartesInformadas();
    ValidaRecebimentoPecuaristaPrincipal();
    // True means the taxpayer lookup ran. The answers fetched ahead may be older than what it did,
    // so they are thrown away and the remaining checks ask afresh.
    if (ValidaCadastroContribuinte()) adiante.reset();
    // True means receptions were rewritten, so answers read before that no longer count.
    if (AtualizaRecebimentosENotas()) adiante.reset();
    TField* pecuarista = Campo(MainTable, "ID_ENTIDADE_PROPRIETARIO");
    TField* propriedade = Campo(MainTable, "ID_PROPRIEDADE_RURAL");
    // Ownership can be checked only when producer and property are both set. ValidaPropriedade has
    // shown its own message by then, so nothing but the stop is left to do here.
    if (Definido(pecuarista) && Definido(propriedade) &&
        !ValidaPropriedade(pecuarista->AsFloat(), propriedade->AsFloat()))
        Abort();
    ValidaOrdemFaturada();
    ValidaDataValidade();
    // The property of the purchase is checked in every case. The property of the reception is a
    // second, optional one and is checked when set.
    ValidaPropriedadeBloqueada(propriedade->AsVariant());
    if (TField* receb = Campo(MainTable, "ID_PROPRIEDADE_RURAL_RECEB"); Definido(receb))
        ValidaPropriedadeBloqueada(receb->AsVariant());
    ValidaDataAbate();
    // Comes after the slaughter date was accepted, so the place in the planner is not computed for
    // a date that is then refused.
    AtualizaPlanejamento();
    ValidaParametrosCompra();
    // The message names the producer, and the focus has to move between message and stop, so the
    // parts of a refusal are written out here.
    if (!validarOCTerceiro()) {
        Aviso("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista " +
              Campo(MainTable, "Código Pecuarista")->AsString() + " - " + Campo(MainTable, "Pecuarista")->AsString());
        FocaCampo(TCampoOrdem::Pecuarista);
        Abort();
    }
    ValidaProcedencia();
    ValidaEntidadesAtivas();
    if (!tcf_login::ValidaProcedenciaAbate(*MainTable)) Abort();
    // More than a check: it may also fill the order's price table. It runs inside the post, so the
    // value is saved with the row.
    ValidaTabelaPreco();
    ValidaPropriedadeRecebimento();
    ReprocessaAlcadaCompra();
    // Also fills fields of the row. Placed last, it works for an order that has passed the checks
    // above.
    AtualizaContratoMP();
}

void TF_OrdemCompra::ValidaEscalaFechada() {
    // Producer and property are frozen only once the schedule is closed, and other changes to the
    // order still pass. A new order leaves here too, because Mudou is false for an insert.
    if (!Mudou(MainTable, "Código Pecuarista") && !Mudou(MainTable, "ID_PROPRIEDADE_RURAL")) return;
    if (!VerificaExisteEscalaAbate()) return;
    Recusa("ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, não será possivel "
           "alterar Pecuarista e Propriedade Rural.");
}

// What the checks ask that waits for no answer of another, under the
// conditions each check asks it.
std::vector<TStatement> TF_OrdemCompra::SentencasDaValidacao() {
    // Gathers the questions for one trip to the database. The conditions here mirror those inside
    // the checks. When a check changes its condition or its parameters, change it here too;
    // otherwise a question is asked for nothing or asked again on its own.
    std::vector<TStatement> sentencas;
    const bool alterando = EmAlteracao(MainTable);
    if (Mudou(MainTable, "Código Pecuarista") || Mudou(MainTable, "ID_PROPRIEDADE_RURAL"))
        sentencas.push_back(ConsultaExisteEscalaAbate()->Statement());
    // Both look at what the database holds for an existing order, so a new order does not ask
    // them.
    if (alterando) {
        sentencas.push_back(ConsultaSituacaoAtual()->Statement());
        sentencas.push_back(ConsultaRecebimentoPecuaristaPrincipal()->Statement());
    }
    const TField* pecuarista = Campo(MainTable, "ID_ENTIDADE_PROPRIETARIO");
    const TField* propriedade = Campo(MainTable, "ID_PROPRIEDADE_RURAL");
    if (Definido(pecuarista) && Definido(propriedade))
        sentencas.push_back(ConsultaPropriedade(pecuarista->AsFloat(), propriedade->AsFloat())->Statement());
    sentencas.push_back(ConsultaOrdemFaturada()->Statement());
    // One query component serves both properties, so its statement is taken right after each
    // binding, before the next one replaces the parameter.
    auto bloqueio = [&](const Variant& id) {
        Q_VerificaSituacao->ParamByName("ID_PROPRIEDADE_RURAL")->SetValue(id);
        sentencas.push_back(Q_VerificaSituacao->Statement());
    };
    bloqueio(propriedade->AsVariant());
    if (const TField* receb = Campo(MainTable, "ID_PROPRIEDADE_RURAL_RECEB"); Definido(receb))
        bloqueio(receb->AsVariant());
    sentencas.push_back(ConsultaDiasLimiteAbate()->Statement());
    sentencas.push_back(u_talpo::SentencaDataServidor());
    // The two names that go into the planner's note, asked for under the same condition as in
    // AtualizaPlanejamento.
    for (const char* codigo : {"Código Pecuarista", "Código Assessor"})
        if (const TField* f = Campo(MainTable, codigo); Definido(f))
            sentencas.push_back(
                u_talpo::SentencaBuscaValor("talpo_ven.entidade", "nome", "codigo_entidade", "", f->AsVariant()));
    sentencas.push_back(ConsultaParametrosCompra()->Statement());
    // The same two conditions under which validarOCTerceiro gets as far as its query.
    if (Campo(MainTable, "TIPO_ABATE")->AsString() == "T" && Campo(MainTable, "Código Pecuarista")->AsFloat() != 0)
        sentencas.push_back(ConsultaOCTerceiro()->Statement());
    // ValidaProcedencia reads this setting only when the order is not itself marked as traced, so
    // a marked order has no need of it.
    if (Campo(MainTable, "RASTREADO")->AsFloat() != 1)
        sentencas.push_back(u_talpo::SentencaValorConfiguracao("UTILIZA_RASTREABILIDADE"));
    for (const char* entidade : {"ID_ENTIDADE_ACESSOR", "ID_ENTIDADE_PROPRIETARIO"})
        if (const TField* f = Campo(MainTable, entidade); Definido(f))
            sentencas.push_back(u_talpo::SentencaEntidadeAtiva(f->AsFloat()));
    sentencas.push_back(tcf_login::SentencaExigeConferencia(*MainTable));
    return sentencas;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaSituacaoAtual() {
    return NovaConsulta(R"(select /*PRG# 3356*/ situacao
  from talpo_pec.ordem_compra_gado
 where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
                        {{"ID_ORDEM_COMPRA_GADO", Campo(MainTable, "Número Ordem Compra")->OldValue()}});
}

void TF_OrdemCompra::ValidaSituacaoAtual() {
    if (!EmAlteracao(MainTable)) return;
    // The situation the user saw when the row was loaded. It is compared with the one now stored,
    // so that a change by someone else in the meantime is not overwritten.
    const std::string lida = Trim(Campo(MainTable, "Situação")->OldValue().AsString());
    auto q = ConsultaSituacaoAtual();
    q->Open();
    const std::string atual = q->IsEmpty() ? std::string() : Trim(q->FieldByName("SITUACAO")->AsString());
    // A blank situation means pending on both sides. Read as blank and stored as PE counts as
    // unchanged, while read as PE and stored as FE stops the post.
    if ((lida.empty() ? "PE" : lida) == (atual.empty() ? "PE" : atual)) return;
    Recusa("ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro processo!");
}

// Requires a producer and a property. Each refusal shows the message first, then puts the cursor
// in the field and only then stops, because nothing runs after the stop.
void TF_OrdemCompra::ValidaPartesInformadas() {
    if (Vazio(Campo(MainTable, "Código Pecuarista"))) {
        Aviso("ATENÇÃO! É necessário informar o Pecuarista!");
        FocaCampo(TCampoOrdem::Pecuarista);
        Abort();
    }
    if (Vazio(Campo(MainTable, "ID_PROPRIEDADE_RURAL"))) {
        Aviso("ATENÇÃO! É necessário informar a Propriedade Rural!");
        FocaCampo(TCampoOrdem::Propriedade);
        Abort();
    }
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaRecebimentoPecuaristaPrincipal() {
    // Takes the first reception of the order by id, with the code of its owner, so that it can be
    // compared with the code in the order.
    return NovaConsulta(R"(select /*PRG# 3356*/ r.pecuarista_principal, e.codigo_entidade
  from talpo_pec.recebimento_gado r
  left join talpo_ven.entidade e on e.id_entidade = r.id_entidade_proprietario
 where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by r.id_recebimento_gado
 limit 1)",
                        {{"ID_ORDEM_COMPRA_GADO", Campo(MainTable, "Número Ordem Compra")->AsVariant()}});
}

void TF_OrdemCompra::ValidaRecebimentoPecuaristaPrincipal() {
    if (!EmAlteracao(MainTable)) return;
    auto q = ConsultaRecebimentoPecuaristaPrincipal();
    q->Open();
    // No reception, or one not flagged as being of the main producer, leaves the order free.
    if (q->IsEmpty() || q->FieldByName("PECUARISTA_PRINCIPAL")->AsFloat() != 1) return;
    const TField* dono = q->FieldByName("CODIGO_ENTIDADE");
    // Refuses when the flagged reception belongs to the producer now in the order. With 120 in
    // both the post stops; with 95 in the reception and 120 in the order it goes on, and so does a
    // reception without an owner.
    if (dono->IsNull() || !(Campo(MainTable, "Código Pecuarista")->AsVariant() == dono->AsVariant())) return;
    RecusaComCaixa("Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista e/ou Propriedade "
                   "da Ordem de Compra, desmarque primeiro o flag de Fornecedor diferente no Recebimento!");
}

// Checks the taxpayer number of a producer that is a legal entity. The result says whether the
// outside lookup ran, not whether the number is good: a bad number leaves by Abort.
// ValidaOrdemCompra uses the answer to discard what it had read ahead.
bool TF_OrdemCompra::ValidaCadastroContribuinte() {
    // Asked for a new order or a changed property; saving anything else does not repeat the
    // outside lookup.
    if (!Inserindo(MainTable) && !Mudou(MainTable, "ID_PROPRIEDADE_RURAL")) return false;
    // A number or state recorded for the property comes before the one of the producer, so a
    // producer with several registrations is checked by the one in use.
    auto q = AbreConsulta(R"(select /*PRG# 3356*/ coalesce(pr.cnpj_propriedade, e.cpf_cnpj) cnpj,
       coalesce(cid.uf, e.uf) uf, e.tipo_entidade
  from talpo_ven.entidade e
  join talpo_pec.pecuarista p on p.id_entidade = e.id_entidade
  join talpo_pec.propriedade_rural pr on pr.id_entidade = e.id_entidade
  left join talpo_fin.cep cep on cep.cep = pr.cep
  left join talpo_fin.cidade cid on cid.id_cidade = cep.id_cidade
 where e.id_entidade = :ID_PECUARISTA
   and pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL)",
                          {{"ID_PECUARISTA", Campo(MainTable, "ID_PECUARISTA")->AsVariant()},
                           {"ID_PROPRIEDADE_RURAL", Campo(MainTable, "ID_PROPRIEDADE_RURAL")->AsVariant()}});
    // Only type J is looked up. A pair of producer and property that does not belong together
    // finds no row and is left to ValidaPropriedade.
    if (q->IsEmpty() || q->FieldByName("TIPO_ENTIDADE")->AsString() != "J") return false;

    JanelaDoPasso<TF_SEFAZ> sefaz(NewForm<TF_SEFAZ>(this));
    const int resultado = sefaz->ConsultaCNPJ(Campo(MainTable, "Empresa")->AsFloat(),
                                              q->FieldByName("CNPJ")->AsString(), q->FieldByName("UF")->AsString());
    // 1 stands for a number that is not active. Any result other than 1 and -1 lets the order go
    // on.
    if (resultado == 1) {
        Aviso("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.");
        FocaCampo(TCampoOrdem::Pecuarista);
        Abort();
    }
    // A lookup that could not be made stops the post as well, so an order is not saved with its
    // number unchecked.
    if (resultado == -1)
        Recusa("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por favor, "
               "tente novamente mais tarde.");
    return true;
}

// Carries a changed producer or property over to the order's receptions and producer invoices,
// after asking. Returns true only when it has written, which tells ValidaOrdemCompra that earlier
// reads are out of date.
bool TF_OrdemCompra::AtualizaRecebimentosENotas() {
    if (!Mudou(MainTable, "Código Pecuarista") && !Mudou(MainTable, "ID_PROPRIEDADE_RURAL")) return false;
    const Variant id = Campo(MainTable, "Número Ordem Compra")->AsVariant();
    bool atualizar = false;
    try {
        // There is something to carry over when the order has no settlement yet, and either a
        // reception still holds the old property and owner or an entry invoice refers to the
        // order. One settlement is enough to rule it out.
        auto q = AbreConsulta(R"(select /*PRG# 3356*/
       (not exists (select 1 from talpo_pec.acerto a where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)
        and (exists (select 1 from talpo_pec.recebimento_gado r
                      where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
                        and r.id_propriedade_rural = :PROPRIEDADE_ANTERIOR
                        and r.id_entidade_proprietario = :PROPRIETARIO_ANTERIOR)
          or exists (select 1 from talpo_mat.nota_entrada n where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)))::int
       atualizar)",
                              {{"ID_ORDEM_COMPRA_GADO", id},
                               {"PROPRIEDADE_ANTERIOR", Campo(MainTable, "ID_PROPRIEDADE_RURAL")->OldValue()},
                               {"PROPRIETARIO_ANTERIOR", Campo(MainTable, "ID_ENTIDADE_PROPRIETARIO")->OldValue()}});
        atualizar = q->FieldByName("ATUALIZAR")->AsInteger() == 1;
    } catch (const Exception&) {
        atualizar = false; // a lookup that fails finds nothing to update
    }
    if (!atualizar) return false;
    // Any answer but Yes stops the whole post, so the order does not end up with a producer that
    // differs from its receptions.
    if (MessageDlg("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e Notas Fiscais "
                   "desta Ordem de Compra. Deseja continuar?",
                   mtConfirmation, mbYesNo) != mrYes)
        Abort();
    const Variant propriedade = Campo(MainTable, "ID_PROPRIEDADE_RURAL")->AsVariant();
    const Variant proprietario = Campo(MainTable, "ID_ENTIDADE_PROPRIETARIO")->AsVariant();
    // Both statements take the same three parameters, so one loop serves them. The invoice table
    // names the owner id_entidade.
    const char* const atualizacoes[] = {R"(update talpo_pec.recebimento_gado
   set id_propriedade_rural = :ID_PROPRIEDADE_RURAL,
       id_entidade_proprietario = :ID_ENTIDADE_PROPRIETARIO
 where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
                                        R"(update talpo_pec.nota_fiscal_produtor
   set id_propriedade_rural = :ID_PROPRIEDADE_RURAL,
       id_entidade = :ID_ENTIDADE_PROPRIETARIO
 where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)"};
    for (const char* sql : atualizacoes)
        ExecutaComando(sql, {{"ID_PROPRIEDADE_RURAL", propriedade},
                             {"ID_ENTIDADE_PROPRIETARIO", proprietario},
                             {"ID_ORDEM_COMPRA_GADO", id}});
    return true;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaOrdemFaturada() {
    // A lot counts as invoiced when it has a settlement that is not cancelled and was released for
    // invoicing. Sorting by that flag puts a lot still open first, so the first row answers for
    // the order.
    return NovaConsulta(R"(select /*PRG# 3356*/ l.id_lote_abate,
       case when exists (select 1
                           from talpo_pec.acerto_lote al
                           join talpo_pec.acerto a on a.id_acerto = al.id_acerto
                          where al.id_lote_abate = l.id_lote_abate
                            and coalesce(a.cancelado, 0) = 0
                            and a.data_liberacao_fat is not null) then 1 else 0 end faturado
  from talpo_pec.lote_abate l
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by faturado, l.id_lote_abate)",
                        {{"ID_ORDEM_COMPRA_GADO", Campo(MainTable, "Número Ordem Compra")->AsVariant()}});
}

void TF_OrdemCompra::ValidaOrdemFaturada() {
    auto q = ConsultaOrdemFaturada();
    q->Open();
    // With lots flagged 0 and 1 the first row holds 0 and the order may change. The first row
    // holds 1 only when every lot is invoiced, and then the post stops. An order without lots
    // passes.
    if (q->IsEmpty() || q->FieldByName("FATURADO")->AsInteger() != 1) return;
    Recusa("Operação não Permitida!\r\nOrdem de Compra Faturada!");
}

void TF_OrdemCompra::ValidaDataValidade() {
    // Applies while an existing order is being changed in a visible detail. A date moved by
    // dragging in the planner has no detail and is not held to the validity.
    if (!EmAlteracao(MainTable) || !detalheAtual_ || !detalheAtual_->Mostrando()) return;
    if (Campo(MainTable, "utiliza_validade_oc")->AsFloat() != 1) return;
    const TField* validade = Campo(MainTable, "DATA_VALIDADE");
    // The validity date may equal the slaughter date. A missing validity date is refused, since
    // the company's option requires one.
    if (!validade->IsNull() && validade->AsDateTime() >= Campo(MainTable, "Data Abate")->AsDateTime()) return;
    Recusa("Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de Validade da Ordem de Compra!");
}

void TF_OrdemCompra::ValidaPropriedadeBloqueada(const Variant& IdPropriedade) {
    Q_VerificaSituacao->Close();
    Q_VerificaSituacao->ParamByName("ID_PROPRIEDADE_RURAL")->SetValue(IdPropriedade);
    Q_VerificaSituacao->Open();
    // The latest history entry decides. No entry, or one that is not of type B, leaves the
    // property free, and so does a B entry whose approval situation is A.
    if (Q_VerificaSituacao->IsEmpty() || Q_VerificaSituacao->FieldByName("Tipo")->AsString() != "B" ||
        Q_VerificaSituacao->FieldByName("SITUACAO_APROVACAO")->AsString() == "A")
        return;
    RecusaComCaixa("Atenção! Propriedade Rural Bloqueada!\rMotivo: " + Q_VerificaSituacao->FieldByName("Motivo")->AsString());
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaDiasLimiteAbate() {
    return NovaConsulta(R"(select /*PRG# 3356*/ dias_limite_abate
  from talpo_pec.parametros
 where codigo_empresa = :CODIGO_EMPRESA)",
                        {{"CODIGO_EMPRESA", Campo(MainTable, "Empresa")->AsVariant()}});
}

// Keeps the slaughter date within the company's number of days before and after the server's day.
// With 30 days and today at 10 June, the range runs from 11 May to 10 July, both ends accepted.
void TF_OrdemCompra::ValidaDataAbate() {
    auto q = ConsultaDiasLimiteAbate();
    q->Open();
    if (q->IsEmpty()) return; // the company without parameters is refused further on
    const double dias = q->FieldByName("DIAS_LIMITE_ABATE")->AsFloat();
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    // Whole days only: a fraction in the parameter is cut off.
    const TDateTime inicio = IncDay(hoje, -static_cast<int>(dias));
    const TDateTime fim = IncDay(hoje, static_cast<int>(dias));
    const TDateTime abate = DateOf(Campo(MainTable, "Data Abate")->AsDateTime());
    if (abate <= fim && abate >= inicio) return;
    Aviso("A Data do Abate deve estar entre: " + FormatDateTime("dd/mm/yyyy", inicio) + " A " +
          FormatDateTime("dd/mm/yyyy", fim));
    FocaCampo(TCampoOrdem::DataAbate);
    Abort();
}

void TF_OrdemCompra::AtualizaPlanejamento() {
    const Variant id = Campo(MainTable, "Número Ordem Compra")->AsVariant();
    // The place is recomputed only for a new order or another slaughter date; any other change
    // leaves the order where the planner shows it.
    if (Inserindo(MainTable) || Mudou(MainTable, "Data Abate")) {
        double posicao = 0;
        try {
            // Counts the other orders of the day. Leaving out the order itself keeps it from
            // pushing itself one place further. For a new order this replaces the place given at
            // the start of the insert, whose date may have changed since.
            auto q = AbreConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_pec.ordem_compra_gado
 where data_abate >= :DATA_ABATE and data_abate < :DATA_ABATE + interval '1 day'
   and id_ordem_compra_gado <> :ID_ORDEM_COMPRA_GADO)",
                                  {{"DATA_ABATE", Variant(DateOf(Campo(MainTable, "Data Abate")->AsDateTime()))},
                                   {"ID_ORDEM_COMPRA_GADO", id}});
            posicao = q->FieldByName("QTD")->AsFloat();
        } catch (const Exception&) {
            posicao = 0; // a count that cannot be read puts the order in the first row
        }
        Campo(MainTable, "CAMPO_RESOURCE")->SetAsFloat(posicao);
    }
    // A code that is null or 0 gives an empty name without a lookup. Names are cut to 20 so that
    // the note fits the narrow planner column.
    auto nome = [](const TField* codigo) {
        if (!Definido(codigo)) return std::string();
        const Variant v = u_talpo::BuscaValor("talpo_ven.entidade", "nome", "codigo_entidade", "", codigo->AsVariant());
        return Utf8Copy(v.AsString(), 0, 20);
    };
    // Puts the new names and head count on the planner's item without reading the list again. The
    // field is not in kColunas, so this text is not stored, and the next search replaces it with
    // the statement's own version.
    Campo(MainTable, "NUMERO_DESCRICAO_OC")
        ->SetAsString("O.C: Nº " + ChaveTexto(id) + "\r\n" +
                      "Pec: " + nome(Campo(MainTable, "Código Pecuarista")) + "\r\n" +
                      "Ass: " + nome(Campo(MainTable, "Código Assessor")) + "\r\n" +
                      "Cabeças: " + ChaveTexto(Campo(MainTable, "CABECA")->AsVariant()));
}

// Applies the company's optional requirements first, the rural registry number and the buyer. It
// then makes sure that the company has both kinds of purchase parameters at all.
void TF_OrdemCompra::ValidaParametrosCompra() {
    const std::string semCompra = "Não é possivel efetuar a compra para este pecuarista! \r\n";
    // An empty number matters only while the company's option asks for it.
    if (Vazio(Campo(MainTable, "NUMERO_CAR")) && FlagLigada(Q_Parametro_Compra, "VALIDA_CADAST_AMBIENTAL_RURAL"))
        Recusa(semCompra + "A propriedade rural não possui o Cadastro Ambiental.");
    if (Vazio(Campo(MainTable, "Código Funcionário")) && FlagLigada(Q_Parametro_Compra, "INFORMAR_COMPRADOR_OC"))
        Recusa(semCompra + "A propriedade rural não possui o Comprador Informado.");

    auto q = ConsultaParametrosCompra();
    q->Open();
    const std::string empresa = FloatToStr(Empresa());
    // The statement is two counts without a table of its own, so it returns one row in any case
    // and needs no test for an empty result.
    if (q->FieldByName("ORDEM_COMPRA")->AsInteger() == 0)
        Recusa("Não existe parametros de Ordem de Compra de Gado configurado para a empresa " + empresa + ".");
    if (q->FieldByName("COMPRA")->AsInteger() == 0)
        Recusa("Não existe parametros de Compra de Gado configurado para a empresa " + empresa + ".");
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaParametrosCompra() {
    return NovaConsulta(R"(select /*PRG# 3356*/
       (select count(*) from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = :CODIGO_EMPRESA) ordem_compra,
       (select count(*) from talpo_pec.parametros where codigo_empresa = :CODIGO_EMPRESA) compra)",
                        {{"CODIGO_EMPRESA", Variant(Empresa())}});
}

void TF_OrdemCompra::ValidaProcedencia() {
    // The order's own flag or the general setting is enough. The setting is read only when the
    // flag is off, because the second half of the condition is not evaluated otherwise.
    const bool rastreabilidade = Campo(MainTable, "RASTREADO")->AsFloat() == 1 ||
                                 u_talpo::ValorConfiguracao("UTILIZA_RASTREABILIDADE").AsFloat() == 1;
    if (rastreabilidade && Vazio(Campo(MainTable, "SIGLA"))) {
        Aviso("Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é obrigatório informar "
              "a procedência para todas as compras efetuadas, mesmo não sendo animais Rastreados!");
        FocaCampo(TCampoOrdem::Procedencia);
        Abort();
    }
    // A rule apart from traceability: a producer with this flag needs a destination even where the
    // first rule asks for none.
    if (Campo(MainTable, "HABILITADO_UE")->AsFloat() == 1 && Vazio(Campo(MainTable, "ID_DESTINO_ABATE"))) {
        Aviso("A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União Européia\" "
              "marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso.");
        FocaCampo(TCampoOrdem::Procedencia);
        Abort();
    }
}

void TF_OrdemCompra::ValidaEntidadesAtivas() {
    // A key that is null or 0 has nothing to look up. Only an answer of 0 refuses; the adviser is
    // checked first, then the producer.
    if (const TField* assessor = Campo(MainTable, "ID_ENTIDADE_ACESSOR");
        Definido(assessor) && u_talpo::EntidadeAtiva(assessor->AsFloat()) == 0)
        RecusaComErro("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                      "Entidades!");
    if (const TField* pecuarista = Campo(MainTable, "ID_ENTIDADE_PROPRIETARIO");
        Definido(pecuarista) && u_talpo::EntidadeAtiva(pecuarista->AsFloat()) == 0)
        RecusaComErro("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!");
}

void TF_OrdemCompra::ValidaTabelaPreco() {
    // Price tables are tied to orders only where this option holds 2. Other companies leave the
    // field as it is.
    if (!Q_Parametro_Compra->Active() || Q_Parametro_Compra->IsEmpty() ||
        Q_Parametro_Compra->FieldByName("VALIDAR_COTA_OC")->AsFloat() != 2)
        return;
    // The option chooses the day whose table applies: the purchase date when it is on, the
    // slaughter date when it is off. An order bought on 28 May for slaughter on 3 June can
    // therefore fall under either month's table.
    const bool digitacao = FlagLigada(Q_Parametro_Compra, "COTA_ABATE_DATA_DIGITACAO");
    const TDateTime data = DateOf(Campo(MainTable, digitacao ? "Data" : "Data Abate")->AsDateTime());
    QPrecoOriginacao->Close();
    QPrecoOriginacao->ParamByName("CODIGO_EMPRESA")->SetAsFloat(Empresa());
    QPrecoOriginacao->ParamByName("data_filtro")->SetAsDateTime(data);
    QPrecoOriginacao->Open();
    TField* tabela = Campo(MainTable, "ID_PRECO_ORIGINACAO");
    // A new order must find a table in force and takes the first one. A changed order keeps the
    // table it has, gets one only if it had none, and is not refused when none is found.
    if (Inserindo(MainTable)) {
        if (QPrecoOriginacao->IsEmpty())
            RecusaComErro("Atenção! Não existe tabela de Preço vigente na data " + DateToStr(data) +
                          ". Por favor verifique!");
        tabela->SetAsVariant(QPrecoOriginacao->FieldByName("ID_PRECO_ORIGINACAO")->AsVariant());
    } else if (tabela->IsNull() && !QPrecoOriginacao->IsEmpty()) {
        tabela->SetAsVariant(QPrecoOriginacao->FieldByName("ID_PRECO_ORIGINACAO")->AsVariant());
    }
}

void TF_OrdemCompra::ValidaPropriedadeRecebimento() {
    const TField* receb = Campo(MainTable, "ID_PROPRIEDADE_RURAL_RECEB");
    // No separate reception property, so there is nothing to compare.
    if (receb->IsNull()) return;
    const TField* propriedade = Campo(MainTable, "ID_PROPRIEDADE_RURAL");
    const Variant comparada = Inserindo(MainTable) ? propriedade->AsVariant() : propriedade->OldValue();
    if (!(receb->AsVariant() == comparada)) return;
    RecusaComErro("Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor verifique!");
}

void TF_OrdemCompra::ReprocessaAlcadaCompra() {
    // Concerns companies that work with daily purchase limits, and only while a detail is
    // modifying an order.
    if (!FlagLigada(Q_Parametros, "ATIVA_ALCADA_COMPRA") || !detalheAtual_ || !detalheAtual_->Modifica()) return;
    // Without a modification number there is no earlier version of the order whose balance would
    // need redoing.
    if (Campo(MainTable, "ID_MODIFICA_OC")->AsFloat() <= 0) return;
    // Called through a select for what the function does to the balances; its result is not read.
    NovaConsulta("select pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:codigo_empresa, :id_ordem_compra_gado)",
                 {{"codigo_empresa", Campo(MainTable, "Empresa")->AsVariant()},
                  {"id_ordem_compra_gado", Campo(MainTable, "Número Ordem Compra")->AsVariant()}})
        ->Open();
}

void TF_OrdemCompra::AtualizaContratoMP() {
    if (!Q_Parametro_Compra->Active() || Q_Parametro_Compra->IsEmpty()) return;
    const double contrato = Q_Parametro_Compra->FieldByName("UTILIZA_CONTRATO_MP")->AsFloat();
    // The contract option counts as on with either 1 or 2.
    if (contrato != 1 && contrato != 2) return;
    // The contract depends on producer, property and slaughter date. While none of them changes,
    // the contract already in the order stays.
    if (!Inserindo(MainTable) && !Mudou(MainTable, "ID_PECUARISTA") && !Mudou(MainTable, "ID_PROPRIEDADE_RURAL") &&
        !Mudou(MainTable, "Data Abate"))
        return;
    Q_ContratoMP->Close();
    Q_ContratoMP->ParamByName("CODIGO_EMPRESA")->SetValue(Campo(MainTable, "Empresa")->AsVariant());
    Q_ContratoMP->ParamByName("ID_PROPRIEDADE_RURAL")->SetValue(Campo(MainTable, "ID_PROPRIEDADE_RURAL")->AsVariant());
    Q_ContratoMP->ParamByName("DATA_ABATE")->SetAsDateTime(DateOf(Campo(MainTable, "Data Abate")->AsDateTime()));
    Q_ContratoMP->Open();
    // Finding no contract leaves the contract fields as they were.
    if (Q_ContratoMP->IsEmpty()) return;
    // Of these four only the contract's id is stored with the order. The dates and the days of the
    // average keep the row on screen in step until the list is read again.
    for (const char* f : {"ID_CONTRATO_MP", "DATA_VIGENCIA_INICIAL", "DATA_VIGENCIA_FINAL", "DIAS_MEDIA_INDICADORES"})
        Campo(MainTable, f)->SetAsVariant(Q_ContratoMP->FieldByName(f)->AsVariant());
}

// ---- Situation buttons -------------------------------------------------------

void TF_OrdemCompra::SetGlifo(TSpeedButton* Button, bool Desfazer) {
    // The two arrays run in parallel, button and its normal picture at the same index. The undo
    // picture is the same for all four, and a button that is not among them is left alone.
    const TSpeedButton* botoes[] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
    const char* normais[] = {"Fechar", "Cancelar", "Calcular", "Aprovar"};
    for (int i = 0; i < 4; ++i)
        if (botoes[i] == Button) Button->SetGlyph(Desfazer ? "Retorna" : normais[i]);
}

bool TF_OrdemCompra::AprovacaoLigada() const {
    // No parameter row counts as approval switched off.
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName("APROVACAO_ORDEM_COMPRA")->AsInteger() == 1;
}

// Matches the four situation buttons to the current order: which may be pressed, which picture
// they show and what their hint says. It runs on scrolling and again after an action, when the
// situation changes without a scroll.
void TF_OrdemCompra::AtivaBotoes(TQuery*& M_Table) {
    TSpeedButton* botoes[] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4};
    if (!M_Table->Active() || M_Table->IsEmpty()) {
        // No order, nothing to act on.
        for (TSpeedButton* b : botoes) b->SetEnabled(false);
        return;
    }
    // One line per situation, so a new rule is a change of data and not of code.
    struct Estado {
        const char* situacao;
        bool fechar, cancelar, aprovar; // aprovar: when approval is on and the user may approve
        // The button that led to the situation also takes the order out of it, so it changes
        // picture and hint instead of needing a second button.
        int desfazer;                   // the button (0-3) that shows the undo glyph, -1 none
        const char* dica;               // its hint
    };
    // For FE the close button stays enabled with the undo picture, cancelling is off and approval
    // is offered. For RE no button is enabled and none shows an undo. AC marks the calculate
    // button with the undo picture, although that button stays disabled further down.
    static const Estado estados[] = {
        {"PE", true, true, false, -1, ""},
        {"FE", true, false, true, 0, "Desfazer fechamento"},
        {"CA", false, true, false, 1, "Desfazer cancelamento"},
        {"AC", false, false, false, 2, "Desfazer calculo de acerto"},
        {"AP", false, false, true, 3, "Desfazer aprovação"},
        {"RE", false, false, false, -1, ""},
    };
    const std::string situacao = SituacaoDaOrdem(M_Table);
    for (const Estado& e : estados) {
        if (situacao != e.situacao) continue;
        const char* dicas[] = {"Fecha Ordem Compra", "Cancela Aprovação", "Calcula Ordem Compra", "Aprova Ordem Compra"};
        for (int i = 0; i < 4; ++i) {
            // Done for all four buttons, so the undo picture and hint of the row shown before are
            // taken back.
            SetGlifo(botoes[i], i == e.desfazer);
            botoes[i]->SetHint(i == e.desfazer ? e.dica : dicas[i]);
        }
        SpeedButton1->SetEnabled(e.fechar);
        SpeedButton2->SetEnabled(e.cancelar);
        SpeedButton3->SetEnabled(false); // the library offers no calculation
        // Three conditions together: the situation allows it, the company works with approval, and
        // the user was found among the approvers when the window opened.
        SpeedButton4->SetEnabled(e.aprovar && AprovacaoLigada() && permissaoAprovacao_);
        return;
    }
    // Any other situation leaves the buttons as they were.
}

void TF_OrdemCompra::GravaLinha() {
    // A transaction someone else holds open (the host's, an approval's) is
    // theirs to end: the row's write joins it and is not committed here.
    TDatabase& db = MainTable->Database();
    // Remembers who opened the transaction, because only that side may commit it or roll it back.
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    try {
        // The checks of MainTableBeforePost run here, unless the detail has its situation flag on.
        // A refusal lands in the catch below.
        if (EmEdicaoOuInsercao(MainTable)) MainTable->Post();
        // The row's write travels with the COMMIT.
        if (propria) db.CommitAfter([this] { MainTable->ApplyUpdates(); });
        else MainTable->ApplyUpdates();
    } catch (...) {
        // A commit that failed may already have ended the transaction, so this asks before rolling
        // back.
        if (propria && db.InTransaction()) db.Rollback();
        throw;
    }
    // Drops the pending changes of the dataset only after the database has taken them. After a
    // failure they are still there.
    MainTable->CommitUpdates();
    // The row goes back into edit, so the closing steps can set the next fields at once.
    MainTable->Edit();
}

void TF_OrdemCompra::SpeedButton1Click(TComponent*) {
    // A closed order is about to be reopened, which finished transport plans forbid. Closing a
    // pending one skips this question.
    if (SituacaoDaOrdem(MainTable) == "FE" && !ValidaPlanejamentos()) return;
    AcaoDoDetalhe detalhe(detalheAtual_, CriaDetalhe(this));
    if (!detalhe) return;
    const double id = MainTable->FieldByName("Número Ordem Compra")->AsFloat();
    // Leaves by Abort when the payment terms do not allow it. The detail is then released by its
    // holder on the way out.
    validaFormaPagamento(id);
    // Closing commits the situation it leaves; the closing's reads travel
    // behind that commit.
    std::optional<TReadAhead> juntas;
    // Prepared only when the order is about to be closed, since reopening does not ask these
    // questions. It lives until the handler ends, so the steps after the commit can use the
    // answers.
    if (SituacaoDaOrdem(MainTable) != "FE")
        juntas.emplace(MainTable->Database(), SentencasDoFechamento(), TReadAhead::kAfterNextCommit);
    // False means the detail did not carry the action out, and the row stays untouched by the
    // steps below.
    if (!detalhe->Fechar(MainTable)) return;

    const bool aceiteFuturo = NegociacaoFuturaAceita(Q_Parametro_Compra, MainTable);
    // The same button closes and reopens, so the situation the detail left behind tells which of
    // the two happened.
    if (SituacaoDaOrdem(MainTable) != "PE") {
        // The order was closed.
        if (!validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
        // Set before the row is written again: the posts that follow only record the new situation
        // and must not go through the checks of the whole order.
        detalhe->SetAtualizandoSituacao(true);
        fecharOrdemCompraGado();
        gerarAnexoParaAprovacao();
        if (aceiteFuturo) gravaPDFOrdemCompra(id);
        AtivaBotoes(MainTable);
    } else {
        // The closing was undone.
        if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
        // Reopening puts an accepted futures negotiation back to pending, since the order it was
        // accepted for can change again.
        if (aceiteFuturo) NegociacaoFuturaPendente(*MainTable);
        detalhe->SetAtualizandoSituacao(true);
        MainTable->Post();
        AtivaBotoes(MainTable);
    }
}

void TF_OrdemCompra::SpeedButton2Click(TComponent*) {
    AcaoDoDetalhe detalhe(detalheAtual_, CriaDetalhe(this));
    if (!detalhe || !detalhe->Cancelar(MainTable)) return;
    if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    // This button also undoes a cancellation, so the direction is read from the situation after
    // the detail has acted.
    if (SituacaoDaOrdem(MainTable) == "CA") {
        MainTable->FieldByName("Descrição Situação")->SetAsString("Cancelada");
        // A cancelled order keeps no closing date or user. An undone cancellation goes back to
        // pending instead.
        MainTable->FieldByName("DATA_FECHAMENTO")->Clear();
        MainTable->FieldByName("USUARIO_FECHAMENTO")->Clear();
    } else {
        MarcaPendente(*MainTable);
    }
    MainTable->Post();
    AtivaBotoes(MainTable);
}

void TF_OrdemCompra::SpeedButton3Click(TComponent*) { ordemcompra::FuncaoNaoDisponivel("Calcular Ordem de Compra"); }

void TF_OrdemCompra::SpeedButton4Click(TComponent*) {
    // The password is asked first, then the permission is tested, and only then is a detail
    // created. A user who fails either test causes no work on the order.
    JanelaDoPasso<TF_LoginOrdemCompra> login(NewForm<TF_LoginOrdemCompra>(this));
    login->ShowModal();
    if (!login->conectou) {
        Aviso("Usuário e Senha não conferem!");
        return;
    }
    if (!permissaoAprovacao_) {
        Aviso("Usuário sem permissão para esta operação!");
        return;
    }
    AcaoDoDetalhe detalhe(detalheAtual_, CriaDetalhe(this));
    if (!detalhe || !detalhe->Aprovar(MainTable)) return;
    const double id = MainTable->FieldByName("Número Ordem Compra")->AsFloat();
    if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    // Writes the outcome into the row and returns the code for the history, so the log and the
    // order cannot tell different stories.
    const std::string historico = EscreveResultadoAprovacao(*MainTable);
    MainTable->Post();
    // Written after the post, so an approval that the checks refuse leaves no history entry.
    InsereLog(id, historico);
    AtivaBotoes(MainTable);
}

// ---- Routines ----------------------------------------------------------------

void TF_OrdemCompra::validaFormaPagamento(double id_ordem_compra) {
    // Adds up the percentages of the order's payment rows. An order without payment rows gives 0
    // and is refused below.
    auto soma = AbreConsulta(R"(select /*PRG# 3356*/ coalesce(sum(f.porcentagem), 0) soma
  from talpo_pec.forma_pagamento_ordem_compra f
 where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
                             {{"ID_ORDEM_COMPRA_GADO", Variant(id_ordem_compra)}});
    const double percentual = soma->FieldByName("SOMA")->AsFloat();
    // Two payments of 60 and 30 add up to 90 and stop the action; 60 and 40 go on.
    if (percentual < 100) {
        MessageDlg("Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
                   "igual a 100%! \rPercentual informado na Ordem de Compra: " +
                       FloatToStr(percentual) + "%!",
                   mtError, {mbOK});
        Abort();
    }
    // The instalments are compared with the daily cash only for companies that use purchase
    // limits; for the others the percentage is enough.
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("ATIVA_ALCADA_COMPRA")->AsInteger() != 1) return;

    auto parcelas = AbreConsulta(R"(select /*PRG# 3356*/ f.data, coalesce(f.valor_parcela, 0) valor_parcela,
       coalesce((select a.caixa_disponivel from talpo_pec.alcada_compra_diaria a
                  where a.codigo_empresa = :CODIGO_EMPRESA and a.data = f.data), 0) caixa_disponivel,
       case when coalesce(f.valor_parcela, 0) <= coalesce(f.caixa_disponivel, 0) then 'OK' else 'Excedido' end status_cx
  from talpo_pec.forma_pagamento_ordem_compra f
 where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by f.data, f.id_forma_pagamen_ordem_compra)",
                                 {{"CODIGO_EMPRESA", Variant(Empresa())},
                                  {"ID_ORDEM_COMPRA_GADO", Variant(id_ordem_compra)}});
    // Goes through the instalments by date and stops at the first one over its limit, so the
    // message names the earliest. A missing amount or limit counts as 0, so an instalment of
    // 10,000 with no cash recorded is over.
    for (; !parcelas->Eof(); parcelas->Next()) {
        if (parcelas->FieldByName("STATUS_CX")->AsString() != "Excedido") continue;
        Aviso("Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento " +
              DateToStr(parcelas->FieldByName("DATA")->AsDateTime()) +
              " excedeu o \"Caixa Disponível\" para esta data na empresa " + FloatToStr(Empresa()) + "!\r\n" +
              "Valor Parcela: " + FormatFloat(",0.00", parcelas->FieldByName("VALOR_PARCELA")->AsFloat()) +
              ", Caixa Disponível: " + FormatFloat(",0.00", parcelas->FieldByName("CAIXA_DISPONIVEL")->AsFloat()));
        Abort();
    }
}

bool TF_OrdemCompra::ValidaPlanejamentos() {
    // Counts the order's transport plans that have an end date. One is enough to keep the order
    // closed; plans still open do not matter.
    auto q = AbreConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_pec.transporte_animal t
 where t.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and t.data_encerramento is not null)",
                          {{"ID_ORDEM_COMPRA_GADO", MainTable->FieldByName("Número Ordem Compra")->AsVariant()}});
    if (q->FieldByName("QTD")->AsInteger() == 0) return true;
    Aviso("ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de transporte finalizado "
          "para a mesma.\rPara realizar essa operação será necessário desfazer a finalização do(s) planejamento(s) "
          "de transporte desta ordem de compra!");
    return false;
}

std::vector<TStatement> TF_OrdemCompra::SentencasDoFechamento() {
    // The questions the steps after closing will ask. They have to be the same statements those
    // steps build, so a query added to the closing belongs in this list too.
    return {ConsultaAprovacaoPrecoAcimaTabela()->Statement(), ConsultaPrecisaJustificativa()->Statement(),
            u_talpo::SentencaDataServidor(), u_talpo::SentencaUsuarioBanco()};
}

bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela() {
    auto q = ConsultaAprovacaoPrecoAcimaTabela();
    q->Open();
    // The count is above 0 only for a combination that contradicts itself: automatic approval
    // within the price tolerance is on, while approval of orders as such is off. The method
    // returns true when the settings fit together.
    if (q->FieldByName("QTD")->AsInteger() == 0) return true;
    Aviso("Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É ncessário "
          "habilitar \"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima");
    return false;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaAprovacaoPrecoAcimaTabela() {
    // One parameter table holds the general approval switch and the other the price options, so
    // both are joined for the company. A company missing from either one counts as fitting.
    return NovaConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_pec.parametros p
  join talpo_pec.parametro_ordem_compra_gado o on o.codigo_empresa = p.codigo_empresa
 where p.codigo_empresa = :CODIGO_EMPRESA
   and p.aprovacao_ordem_compra = 0
   and o.aprovacao_preco_acima_wf = 1
   and o.validar_cota_oc = 2)",
                        {{"CODIGO_EMPRESA", Variant(Empresa())}});
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaPrecisaJustificativa() {
    // A reason is needed when an item stands in situation AM, or when a negotiated price lies
    // above the table price plus its margin. With a table price of 300 and a margin of 5, 305
    // needs no reason and 306 does. A missing margin counts as 0.
    return NovaConsulta(R"(select /*PRG# 3356*/
       (exists (select 1 from talpo_pec.item_ordem_compra_gado i
                 where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO and i.situacao = 'AM')
        or exists (select 1 from talpo_pec.preco_originacao_item_oc p
                     join talpo_pec.preco_originacao_item t on t.id_preco_originacao_item = p.id_preco_originacao_item
                    where p.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
                      and p.valor_negociado > p.valor_tabela + coalesce(t.valor_margem_negociacao, 0)))::int precisa)",
                        {{"ID_ORDEM_COMPRA_GADO", MainTable->FieldByName("Número Ordem Compra")->AsVariant()}});
}

// Gives the closed order its final situation, by one of three ways: with a reason for the price
// and closed, approved automatically, or simply closed. The caller has already set the detail's
// situation flag, so the posts in here skip the checks of the order.
void TF_OrdemCompra::fecharOrdemCompraGado() {
    const Variant id = MainTable->FieldByName("Número Ordem Compra")->AsVariant();
    auto q = ConsultaPrecisaJustificativa();
    q->Open();
    const bool precisaJustificativa = q->FieldByName("PRECISA")->AsInteger() == 1;

    // Changes still pending in the row are written first, apart from the closing itself.
    if (EmEdicaoOuInsercao(MainTable)) GravaLinha();

    // GravaLinha leaves the row in edit, so this serves the case in which it was not called.
    if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    if (precisaJustificativa) {
        JanelaDoPasso<TF_OrdemCompraJustificativaPreco> dialogo(NewForm<TF_OrdemCompraJustificativaPreco>(this));
        dialogo->ShowModal();
        // A reason made of blanks counts as none. The stop comes before the row is marked, so no
        // closing is written without a reason.
        const std::string texto = Trim(dialogo->Justificativa());
        if (texto.empty()) {
            Aviso("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços");
            Abort();
        }
        MainTable->FieldByName("JUSTIFICATIVA_ACIMA_TABELA")->SetAsString(texto);
        MarcaFechada(*MainTable);
        GravaLinha();
        // An order that needed a reason ends as closed, even where automatic approval is on.
        // Someone still has to approve it.
        return;
    }
    // Reached only when no price called for a reason. Automatic approval then needs both options,
    // tables compared by rule 2 and the approval of prices switched on.
    const bool aprovaAutomatico = !Q_Parametro_Compra->IsEmpty() &&
                                  Q_Parametro_Compra->FieldByName("VALIDAR_COTA_OC")->AsInteger() == 2 &&
                                  FlagLigada(Q_Parametro_Compra, "APROVACAO_PRECO_ACIMA_WF");
    if (aprovaAutomatico) {
        MainTable->FieldByName("Situação")->SetAsString("AP");
        MainTable->FieldByName("Descrição Situação")->SetAsString("Aprovada");
        GravaLinha();
        // An automatic approval goes into the history like one made by a person, after the row was
        // written.
        InsereLog(id.AsFloat(), "AP");
    } else {
        MarcaFechada(*MainTable);
        GravaLinha();
    }
}

// Prepares the history entry without running it; InsereLog does that. The id comes from the
// sequence, and just the order and the kind of entry are given, so other columns are left to the
// database.
std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaLog(double ordem_compra, const std::string& tipo) {
    auto q = NovaConsulta(R"(insert into talpo_pec.historico_aprovacao_compra
       (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)
values (nextval('talpo_pec.sq_historico_aprovacao_compra'), :ID_ORDEM_COMPRA_GADO, :TIPO))");
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem_compra);
    q->ParamByName("TIPO")->SetAsString(tipo);
    return q;
}

void TF_OrdemCompra::InsereLog(double ordem_compra, const std::string& tipo) { ConsultaLog(ordem_compra, tipo)->ExecSQL(); }

// Tells whether the order may still be changed, and explains a refusal to the user. It reads the
// stored situation and not the one in the row, which may be out of date.
bool TF_OrdemCompra::VerificaSituacao(bool validar_recebimento) {
    auto q = AbreConsulta(R"(select /*PRG# 3356*/ situacao, coalesce(id_modifica_oc, 0) id_modifica_oc
  from talpo_pec.ordem_compra_gado
 where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
                          {{"ID_ORDEM_COMPRA_GADO", MainTable->FieldByName("Número Ordem Compra")->AsVariant()}});
    // An order that is not stored yet has no situation that could forbid anything.
    if (q->IsEmpty()) return true;
    // An order with a modification number may be changed whatever its situation.
    if (q->FieldByName("ID_MODIFICA_OC")->AsFloat() > 0) return true;
    const std::string situacao = q->FieldByName("SITUACAO")->AsString();
    // This state of the detail lifts the refusal for approved and received orders. Cancelled and
    // calculated ones stay refused.
    const bool inclui = detalheAtual_ && detalheAtual_->HabilitaBotaoInclui();
    std::string mensagem;
    if (situacao == "AP" && !inclui)
        mensagem = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!";
    else if (situacao == "CA")
        mensagem = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!";
    else if (situacao == "AC")
        mensagem = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!";
    else if (situacao == "RE" && validar_recebimento && !inclui)
        mensagem = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!";
    // Pending and closed orders get this far without a message, and so does a received one when
    // the caller did not ask for that check.
    if (mensagem.empty()) return true;
    Application->MessageBox(mensagem, "Atenção", MB_OK | MB_ICONWARNING);
    return false;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaPropriedade(double id_proprietario, double id_propriedade) {
    // Counts the property under the given owner, so a property that exists but belongs to someone
    // else gives 0.
    return NovaConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_pec.propriedade_rural p
 where p.id_entidade = :ID_ENTIDADE
   and p.id_propriedade_rural = :ID_PROPRIEDADE_RURAL)",
                        {{"ID_ENTIDADE", Variant(id_proprietario)}, {"ID_PROPRIEDADE_RURAL", Variant(id_propriedade)}});
}

// Tells the user about a property of another owner and returns false. Stopping the post is left to
// the caller.
bool TF_OrdemCompra::ValidaPropriedade(double id_proprietario, double id_propriedade) {
    auto q = ConsultaPropriedade(id_proprietario, id_propriedade);
    q->Open();
    if (q->FieldByName("QTD")->AsInteger() > 0) return true;
    Aviso("ATENÇÃO! A proriedade rural informada não pertence a este produtor.");
    return false;
}

bool TF_OrdemCompra::validarOCTerceiro() {
    // Only slaughter of type T needs a warehouse for the producer's goods, and without a producer
    // code there is nobody to look one up for. Both cases count as valid.
    if (MainTable->FieldByName("TIPO_ABATE")->AsString() != "T") return true;
    if (MainTable->FieldByName("Código Pecuarista")->AsFloat() == 0) return true;
    auto q = ConsultaOCTerceiro();
    q->Open();
    return q->FieldByName("QTD")->AsInteger() > 0;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaOCTerceiro() {
    // Looks for a warehouse of third-party kind 2 linked to the producer. It must have at least
    // one address, so a warehouse registered without one is not enough.
    return NovaConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_mat.v_almoxarifado a
  join talpo_ven.entidade e on e.id_entidade = a.id_entidade_relacionada
 where a.terceiros = 2
   and e.codigo_entidade = :CODIGO_ENTIDADE
   and exists (select 1 from talpo_mat.endereco_almoxarifado ea
                where ea.codigo_almoxarifado = a.codigo_almoxarifado))",
                        {{"CODIGO_ENTIDADE", Variant(MainTable->FieldByName("Código Pecuarista")->AsFloat())}});
}

// True once a carcass of one of the order's lots was weighed and released for entry. Lots or
// weighings alone do not count.
bool TF_OrdemCompra::VerificaExisteAbate() {
    auto q = ConsultaExisteAbate();
    q->Open();
    return q->FieldByName("QTD")->AsInteger() > 0;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaExisteAbate() {
    return NovaConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_pec.lote_abate l
  join talpo_pec.carcaca_pesagem p on p.id_lote_abate = l.id_lote_abate
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and p.liberado_entrada = 1)",
                        {{"ID_ORDEM_COMPRA_GADO", MainTable->FieldByName("Número Ordem Compra")->AsVariant()}});
}

// True when at least one lot of the order has a closing date. ValidaEscalaFechada then refuses
// another producer or property.
bool TF_OrdemCompra::VerificaExisteEscalaAbate() {
    auto q = ConsultaExisteEscalaAbate();
    q->Open();
    return q->FieldByName("QTD")->AsInteger() > 0;
}

std::unique_ptr<TQuery> TF_OrdemCompra::ConsultaExisteEscalaAbate() {
    return NovaConsulta(R"(select /*PRG# 3356*/ count(*) qtd
  from talpo_pec.lote_abate l
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and l.data_fechamento is not null)",
                        {{"ID_ORDEM_COMPRA_GADO", MainTable->FieldByName("Número Ordem Compra")->AsVariant()}});
}

// ---- Functions of later builds ---------------------------------------------------




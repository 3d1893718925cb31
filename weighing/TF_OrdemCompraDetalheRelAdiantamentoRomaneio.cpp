// The slaughter list ("Romaneo de Faena") that the settlement e-mail attaches
// as a PDF when the company's list layout is "LAYOUT_H": every carcass of the
// order's selected lots with the numbers and weights of both sides, and two
// summaries (by species, class, typification and quality; by species), in the
// layout the order detail previews for one lot (LayoutRomaneioAbate.h).
//
// The summaries cover the same carcasses as the list (all the selected lots),
// so their totals agree with the list's.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "weighing/RelatorioAcertoComum.h"

#include "purchaseorders/LayoutRomaneioAbate.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

#include <string>

using namespace platform;
using namespace platform::report;

namespace {

// The carcass weighings of the order's lots in the list (every lot with the
// filter 0), graded, with the order's parties, property and currency.
std::string SqlCarcacas() {
    // The text stops after the "carcacas" block, so a caller must append either ", name as (...)"
    // and a select or a select alone. With a filter other than 0, the lot ids are read from
    // talpo.clausula_in under chave 1 and must be there when the query opens. The inner joins drop
    // a carcass without species, class, quality or typification, while a missing owner, adviser,
    // property or city only leaves blanks. A missing side weighs 0: 120 and null give a total of
    // 120.
    return R"(with param as (
  select :id_ordem_compra_gado::numeric ordem, :FILTRA_LOTE_ABATE::numeric filtra
), carcacas as (
  select c.id_carcaca_pesagem, c.carcaca1, l.id_lote_abate, o.codigo_empresa,
         left(coalesce(nullif(trim(l.pecuarista), ''), pro.nome, ass.nome), 100) pecuarista, pro.nome,
         pr.descricao propriedade, pr.endereco, ci.descricao cidade, l.data data_abate,
         to_char(l.data_fim, 'HH24:MI') hora_fim, o.data_compra, o.id_ordem_compra_gado, ind.descricao moeda,
         (coalesce(pr.distancia_asfalto, 0) + coalesce(pr.distancia_terra, 0)) || 'Km' distancia,
         e.descricao descricao_especie, coalesce(t.sigla, '') sigla, t.descricao tipificacao,
         q.descricao qualidade, cl.descricao classificacao, cl.peso_inicial, cl.peso_final,
         coalesce(t.condenacao, 0) = 1 and coalesce(t.desconto, 0) <> 0 condena,
         coalesce(c.peso1, 0) peso1, coalesce(c.peso2, 0) peso2, coalesce(c.peso1, 0) + coalesce(c.peso2, 0) total,
         l.numero_lote, e.pesagem,
         case e.descricao when 'NOVILLOS' then 1 when 'TOROS' then 2 when 'VAQUILLAS' then 3 when 'VACAS' then 4
              else 5 end ordem
    from param pm
    join talpo_pec.lote_abate l on l.id_ordem_compra_gado = pm.ordem
    join talpo_pec.carcaca_pesagem c on c.id_lote_abate = l.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
    join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem
    join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = c.id_qualidade_carcaca
    join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado
    left join talpo_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario
    left join talpo_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor
    left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
    left join talpo_fin.cep cp on cp.cep = pr.cep
    left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
    left join talpo_fin.indice ind on ind.codigo_indice = o.codigo_indice
   where pm.filtra = 0 or l.id_lote_abate in (select numero from talpo.clausula_in where chave = 1)
))";
}

std::string SqlRomaneioAbate() {
    // Each carcass takes two consecutive side numbers from its position n in the whole list: the
    // third one gets 2 * 3 - 1 = 0005 and 2 * 3 = 0006. Sorting by n keeps the printed numbers
    // ascending, so the window order and the final order must change together. An upper class
    // limit above 999.98 is shown as 0. The counts and sums use an empty window, so they repeat on
    // every row and can be read from whichever row is current.
    return SqlCarcacas() + R"(, numeradas as (
  select k.*, row_number() over (order by k.id_carcaca_pesagem, k.carcaca1) n from carcacas k
)
select case k.codigo_empresa when 50 then 'CENTRAL' when 54 then 'PLANTA 4' when 55 then 'PLANTA 5'
                             when 56 then 'PLANTA 35' else '' end estabelecimento,
       k.pecuarista, k.nome, upper(trim(session_user)) usuario, talpo.data_servidor() data_impressa,
       k.propriedade, k.endereco, k.cidade, to_char(k.data_abate, 'DD/MM/YYYY') data_abate, k.hora_fim,
       k.data_compra, k.id_ordem_compra_gado, k.moeda, k.distancia, k.id_lote_abate,
       rpad(k.descricao_especie || ' ' || case when k.condena then k.tipificacao else '' end, 20) "ESPÉCIE",
       k.descricao_especie categoria, k.sigla cg, k.peso1, k.peso2, k.total, k.tipificacao "TIPIFICAÇÃO",
       k.qualidade "QUALIDADE", k.classificacao "CLASSIFICAÇÃO", k.peso_inicial desde,
       case when k.peso_final > 999.98 then 0 else k.peso_final end ate,
       k.numero_lote, k.pesagem pesagem_unica, pkg_lote_abate.currais(k.id_lote_abate) curral,
       case when not k.condena then case k.qualidade when 'NORMAL' then 0 when 'REGULAR' then 1
                                                     when 'FRACO' then 2 else 5 end
            when k.tipificacao = 'TF' then 3 when k.tipificacao = 'CONSERVA' then 4 else 5 end ordenacao,
       k.ordem, to_char(2 * k.n - 1, 'FM0000') banda_um, to_char(2 * k.n, 'FM0000') banda_dois,
       count(*) over () quantidade, sum(k.peso1) over () total_banda_um, sum(k.peso2) over () total_banda_dois,
       sum(k.total) over () total_geral
  from numeradas k
 order by k.n)";
}

// By species, class, typification and quality, with the species' and the
// overall totals; species in their fixed order, then heaviest class first.
std::string SqlResumoRomaneioAbate() {
    // The averages divide summed weight by summed count instead of averaging the group averages: 2
    // carcasses of 500 kg together and 1 of 200 kg give 700 / 3 = 233.33, not 225. No divisor can
    // be 0, since a group exists only where there is at least one carcass. The sigla sorts before
    // the class weight, so the heaviest class comes first within one sigla. The fields ordem and
    // peso_inicial are in the grouping because the sort needs them.
    return SqlCarcacas() + R"(, grupos as (
  select k.ordem, k.descricao_especie, k.classificacao, k.tipificacao, k.sigla, k.qualidade, k.peso_inicial,
         count(*) quantidade, sum(k.total) peso
    from carcacas k
   group by k.ordem, k.descricao_especie, k.classificacao, k.tipificacao, k.sigla, k.qualidade, k.peso_inicial
)
select g.descricao_especie especie, g.sigla cg, g.classificacao, g.tipificacao, g.qualidade, g.peso_inicial,
       g.quantidade, g.peso, round(g.peso / g.quantidade, 2) media,
       sum(g.quantidade) over (partition by g.descricao_especie) quantidade_especie,
       sum(g.peso) over (partition by g.descricao_especie) peso_especie,
       round(sum(g.peso) over (partition by g.descricao_especie)
             / sum(g.quantidade) over (partition by g.descricao_especie), 2) media_especie,
       sum(g.quantidade) over () quantidade_total, sum(g.peso) over () peso_total,
       round(sum(g.peso) over () / sum(g.quantidade) over (), 2) media_total
  from grupos g
 order by g.ordem, g.descricao_especie, g.sigla, g.peso_inicial desc, g.qualidade)";
}

std::string SqlResumoRomaneioAbate2() {
    // Grouping by ordem as well does not split a species, because ordem is worked out from the
    // species description alone. Descriptions outside the four named ones share ordem 5 and are
    // then sorted by name. The overall totals equal those of the detailed summary, as both start
    // from the same carcasses.
    return SqlCarcacas() + R"(, grupos as (
  select k.ordem, k.descricao_especie, count(*) quantidade, sum(k.total) peso
    from carcacas k
   group by k.ordem, k.descricao_especie
)
select g.descricao_especie especie, g.quantidade, g.peso, round(g.peso / g.quantidade, 2) media,
       sum(g.quantidade) over () quantidade_total, sum(g.peso) over () peso_total,
       round(sum(g.peso) over () / sum(g.quantidade) over (), 2) media_total
  from grupos g
 order by g.ordem, g.descricao_especie)";
}

} // namespace

// The order detail's slaughter list, over the listed lots of the order.
void TF_OrdemCompraDetalheRelAdiantamento::CriaRelatorioRomaneioAbate() {
    // The order of the steps matters: the queries come first, then the pipelines that wrap them,
    // then the layout that receives the pipelines.
    Q_RomaneioAbate = framework::Consulta(this, "Q_RomaneioAbate", SqlRomaneioAbate());
    Q_ResumoRomaneioAbate = framework::Consulta(this, "Q_ResumoRomaneioAbate", SqlResumoRomaneioAbate());
    Q_ResumoRomaneioAbate2 = framework::Consulta(this, "Q_ResumoRomaneioAbate2", SqlResumoRomaneioAbate2());
    // Opening the list is enough to bring both summaries up to date; they need no separate call.
    Q_RomaneioAbate->AfterOpen = [this](TDataSet* d) { Q_RomaneioAbateAfterOpen(d); };

    // The layout gets raw pointers, so the pipelines are held in members and must stay alive as
    // long as the report uses them.
    pipelineRomaneioAbate_ = std::make_unique<TDataSetPipeline>(Q_RomaneioAbate);
    pipelineResumoRomaneioAbate_ = std::make_unique<TDataSetPipeline>(Q_ResumoRomaneioAbate);
    pipelineResumoRomaneioAbate2_ = std::make_unique<TDataSetPipeline>(Q_ResumoRomaneioAbate2);
    const layoutromaneioabate::TRelatorioRomaneioAbate feito = layoutromaneioabate::CriaRelatorio(
        this, "Romaneo de Faena",
        {pipelineRomaneioAbate_.get(), pipelineResumoRomaneioAbate_.get(), pipelineResumoRomaneioAbate2_.get()});
    // The logo and user printables are kept because their content is filled in by the handlers
    // below at print time, not here.
    rbRelatorioRomaneioAbate = feito.relatorio;
    logoRomaneioAbate_ = feito.logo;
    usuarioRomaneioAbate_ = feito.usuario;
    rbRelatorioRomaneioAbate->BeforePrint = [this](TReport* s) { rbRelatorioRomaneioAbateBeforePrint(s); };
    rbRelatorioRomaneioAbate->Header()->BeforePrint = [this](TReportBand*) { ppHeaderBand1BeforePrint(); };
}

// Runs after each opening of the list and passes its two parameters on, so the summaries cannot
// cover a different order or lot filter than the list just opened.
void TF_OrdemCompraDetalheRelAdiantamento::Q_RomaneioAbateAfterOpen(TDataSet*) {
    for (TQuery* resumo : {Q_ResumoRomaneioAbate, Q_ResumoRomaneioAbate2}) {
        // A summary still open from an earlier order has to be closed first, so that Open runs it
        // again with the new values.
        resumo->Close();
        resumo->ParamByName("id_ordem_compra_gado")->SetValue(Q_RomaneioAbate->ParamByName("id_ordem_compra_gado")->Value());
        resumo->ParamByName("FILTRA_LOTE_ABATE")->SetValue(Q_RomaneioAbate->ParamByName("FILTRA_LOTE_ABATE")->Value());
        resumo->Open();
    }
}

void TF_OrdemCompraDetalheRelAdiantamento::rbRelatorioRomaneioAbateBeforePrint(TReport*) {
    // The user is looked up when the report starts printing, so the caption does not depend on who
    // was connected when the report was built.
    usuarioRomaneioAbate_->Caption = "Usuário: " + u_talpo::UsuarioBanco();
}

void TF_OrdemCompraDetalheRelAdiantamento::ppHeaderBand1BeforePrint() {
    // The image is loaded when the header band is about to print, into the printable that
    // CriaRelatorioRomaneioAbate kept.
    relatorioacerto::CarregaLogotipo(logoRomaneioAbate_);
}

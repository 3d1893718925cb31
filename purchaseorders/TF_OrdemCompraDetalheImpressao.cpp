// The order detail's own print layouts of a lot: the slaughter list of layout
// "LAYOUT_H" (rbRelatorioRomaneioAbate) and the weighing list of layout
// "LAYOUT_M" (ppLayout_M), both previewed; the hidden "Visualizar Tudo" and
// the money columns of the tax collection guides.
//
// Arrobas are weights divided by 15; the weighing list cuts them to four
// decimals and rounds them to three, in SQL, so every figure of the report is
// the one the database computed.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/TF_LoginFaturamento.h"
#include "purchaseorders/ImpressaoRotulos.h"
#include "purchaseorders/LayoutRomaneioAbate.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;

namespace {

const char* const kSemDados = "Não há dados para impressão do relatório!";
// Three decimals match the rounding done in the SQL, so printing does not round a weight or an
// arroba figure a second time.
const char* const kPesoLayoutM = "#,##0.000";
// One decimal is needed because halves count as 0.5 head: twelve and a half heads print as 0012.5,
// with the locale's separator.
const char* const kCabecasLayoutM = "0000.0";

// The lot of the weighings `p`, its order, the rancher by the lot list's
// rule, the rural property with its city, and the weighing's species.
const char* const kJuncoesLote = R"(  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_ven.entidade pe on pe.id_entidade = o.id_entidade_proprietario
  left join talpo_ven.entidade ag on ag.id_entidade = o.id_entidade_acessor
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
  left join talpo_fin.cep ce on ce.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = ce.id_cidade
  left join talpo_pec.especie_gado e on e.id_especie_gado = p.id_especie_gado
)";

// ---- Slaughter list ("LAYOUT_H") ---------------------------------------------

// One row per carcass of the lot in weighing order, numbered 1, 2, 3 ...; the
// halves of carcass n are 2n - 1 and 2n. The header and the totals repeat on
// every row.
const std::string kSqlRomaneioAbate = R"(with pesagens as (
  select c.*, row_number() over (order by c.id_carcaca_pesagem) numero,
         coalesce(c.peso1, 0) + coalesce(c.peso2, 0) total
    from talpo_pec.carcaca_pesagem c
   where c.id_lote_abate = :ID_LOTE_ABATE
)
select p.numero, p.id_carcaca_pesagem, p.id_lote_abate,
       coalesce(nullif(l.pecuarista, ''), pe.nome, ag.nome) pecuarista,
       pr.descricao propriedade, trim(concat_ws(', ', pr.endereco, pr.numero)) endereco, ci.descricao cidade,
       count(*) over () quantidade, l.numero_lote, o.id_ordem_compra_gado, to_char(l.data, 'DD/MM/YYYY') data_abate,
       ix.descricao moeda, pkg_lote_abate.currais(l.id_lote_abate, 1) curral,
       case o.codigo_empresa when 50 then 'CENTRAL' when 54 then 'PLANTA 4' when 55 then 'PLANTA 5'
                             when 56 then 'PLANTA 35' else '' end estabelecimento,
       e.descricao categoria, t.sigla cg,
       to_char(2 * p.numero - 1, 'FM0000') banda_um, p.peso1,
       to_char(2 * p.numero, 'FM0000') banda_dois, p.peso2, p.total,
       cp.peso_inicial desde, case when cp.peso_final > 999.98 then 0 else cp.peso_final end ate,
       sum(p.peso1) over () total_banda_um, sum(p.peso2) over () total_banda_dois, sum(p.total) over () total_geral
  from pesagens p
)" + std::string(kJuncoesLote) + R"(  left join talpo_fin.indice ix on ix.codigo_indice = o.codigo_indice
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
  left join talpo_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = p.id_classificacao_pesagem
 order by p.numero)";

// The known species first, in this order, any other after them.
const char* const kOrdemEspecie = R"(case upper(e.descricao) when 'NOVILLOS' then 1 when 'TOROS' then 2
                               when 'VAQUILLAS' then 3 when 'VACAS' then 4 else 5 end)";

// By species, classification, typification and quality. With the company's
// UTILIZA_DESCLASSIFICACAO_BANDA each half counts 0.5 head under its own
// typification and quality (the carcass's when the half has none).
const std::string kSqlResumoRomaneioAbate = std::string(R"(with cabecas as (
  select c.id_especie_gado, c.id_classificacao_pesagem, c.id_tipificacao_gado tipificacao,
         c.id_qualidade_carcaca qualidade, 1.0 quantidade, coalesce(c.peso1, 0) + coalesce(c.peso2, 0) peso
    from talpo_pec.carcaca_pesagem c
    join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    left join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
   where c.id_lote_abate = :ID_LOTE_ABATE and coalesce(pa.utiliza_desclassificacao_banda, 0) <> 1
  union all
  select c.id_especie_gado, c.id_classificacao_pesagem, coalesce(m.tipificacao, c.id_tipificacao_gado),
         coalesce(m.qualidade, c.id_qualidade_carcaca), 0.5, coalesce(m.peso, 0)
    from talpo_pec.carcaca_pesagem c
    join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
    cross join lateral (values (c.id_tipificacao_gado, c.id_qualidade_carcaca, c.peso1),
                               (c.id_tipificacao_gado_b, c.id_qualidade_carcaca_b, c.peso2)) m(tipificacao, qualidade, peso)
   where c.id_lote_abate = :ID_LOTE_ABATE and pa.utiliza_desclassificacao_banda = 1
), linhas as (
  select e.descricao especie, t.sigla cg, cp.descricao classificacao, cp.peso_inicial, x.qualidade,
         )") + kOrdemEspecie + R"( ordem_especie,
         sum(x.quantidade) quantidade, sum(x.peso) peso
    from cabecas x
    left join talpo_pec.especie_gado e on e.id_especie_gado = x.id_especie_gado
    left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = x.tipificacao
    left join talpo_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = x.id_classificacao_pesagem
   group by e.descricao, t.sigla, cp.descricao, cp.peso_inicial, x.qualidade
)
select especie, cg, classificacao, quantidade, peso, round(peso / nullif(quantidade, 0), 2) media,
       sum(quantidade) over (partition by especie) quantidade_especie,
       sum(peso) over (partition by especie) peso_especie,
       round(sum(peso) over (partition by especie) / nullif(sum(quantidade) over (partition by especie), 0), 2)
         media_especie,
       sum(quantidade) over () quantidade_total, sum(peso) over () peso_total,
       round(sum(peso) over () / nullif(sum(quantidade) over (), 0), 2) media_total
  from linhas
 order by ordem_especie, especie, cg, peso_inicial desc)";

// Whole carcasses by species.
const std::string kSqlResumoEspecieRomaneioAbate = std::string(R"(with especies as (
  select e.descricao especie, )") + kOrdemEspecie + R"( ordem_especie,
         count(*) quantidade, sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) peso
    from talpo_pec.carcaca_pesagem c
    left join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
   where c.id_lote_abate = :ID_LOTE_ABATE
   group by e.descricao
)
select especie, quantidade, peso, round(peso / quantidade, 2) media,
       sum(quantidade) over () quantidade_total, sum(peso) over () peso_total,
       round(sum(peso) over () / sum(quantidade) over (), 2) media_total
  from especies
 order by ordem_especie, especie)";

// ---- Weighing list ("LAYOUT_M") ------------------------------------------------

// The lot's carcasses in weighing order with the totals of their species and
// of the lot; the header repeats on every row.
const std::string kSqlLayoutM = R"(with pesagens as (
  select c.id_carcaca_pesagem, c.id_lote_abate, c.id_especie_gado, c.peso1, c.peso2,
         coalesce(c.peso1, 0) + coalesce(c.peso2, 0) peso_liquido,
         round(trunc((coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) / 15, 4), 3) peso_arroba,
         row_number() over (order by c.id_carcaca_pesagem) numero_carcaca
    from talpo_pec.carcaca_pesagem c
   where c.id_lote_abate = :ID_LOTE_ABATE
), especies as (
  select p.*, count(*) over w qtd_especie, sum(p.peso_liquido) over w total_kg_especie,
         round(trunc(sum(p.peso_arroba) over w, 4), 3) total_arroba_especie
    from pesagens p
  window w as (partition by p.id_especie_gado)
), lote as (
  select count(*) qtd_lote, sum(peso_liquido) total_kg_lote, round(trunc(sum(peso_arroba), 4), 3) total_arroba_lote,
         min(id_carcaca_pesagem) primeira_cabeca, max(id_carcaca_pesagem) ultima_cabeca
    from pesagens
)
select p.numero_carcaca, p.id_carcaca_pesagem, p.id_especie_gado, e.descricao descricao_especie,
       p.peso1, p.peso2, p.peso_liquido, p.peso_arroba,
       p.qtd_especie, p.total_kg_especie, round(p.total_kg_especie / p.qtd_especie, 3) media_kg_especie,
       p.total_arroba_especie, round(trunc(p.total_arroba_especie / p.qtd_especie, 4), 3) media_arroba_especie,
       t.qtd_lote, t.total_kg_lote, round(trunc(t.total_kg_lote / t.qtd_lote, 4), 3) media_kg_lote,
       t.total_arroba_lote, round(trunc(t.total_arroba_lote / t.qtd_lote, 4), 3) media_arroba_lote,
       t.primeira_cabeca, t.ultima_cabeca,
       trim(coalesce(nullif(l.pecuarista, ''), pe.nome, ag.nome)) pecuarista, pr.descricao propriedade,
       ci.descricao cidade, ci.uf, t.qtd_lote quantidade,
       substr(pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, o.id_propriedade_rural, l.id_lote_abate), 1, 200)
         especie,
       da.sigla || ' - ' || da.descricao destino, l.observacoes, l.numero_lote, o.id_ordem_compra_gado,
       to_char(l.data_inicio, 'DD/MM/YYYY') data_inicio, to_char(l.data_inicio, 'HH24:MI') hora_inicio
  from especies p
  cross join lote t
)" + std::string(kJuncoesLote) + R"(  left join talpo_pec.destino_abate da on da.id_destino_abate = l.id_destino_abate
 order by p.numero_carcaca)";

// The species of the weighings printed and of the lot's sanitary slaughters.
const char* const kSqlTotalGeral = R"(select e.id_especie_gado, e.descricao
  from talpo_pec.especie_gado e
 where e.id_especie_gado in (select c.id_especie_gado from talpo_pec.carcaca_pesagem c
                              where c.id_lote_abate = :ID_LOTE_ABATE
                                and c.id_carcaca_pesagem between :PRIMEIRA_CABECA and :ULTIMA_CABECA
                             union
                             select s.id_especie_gado from talpo_pec.abate_sanitario s
                              where s.id_lote_abate = :ID_LOTE_ABATE)
 order by e.id_especie_gado)";

// The lot prices of the order's weight kind, without rendering.
const char* const kSqlClassificacao = R"(with linhas as (
  select cp.descricao classificacao, cp.peso_inicial, p.valor_unitario, sum(p.quantidade) quantidade, sum(p.peso) peso
    from talpo_pec.lote_abate_preco p
    join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    left join talpo_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = p.id_classificacao_pesagem
    left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
   where p.id_lote_abate = :ID_LOTE_ABATE and p.id_especie_gado = :ID_ESPECIE_GADO
     and substr(p.tipo_peso, 1, 1) = case when o.peso_morto = 1 then 'M' else 'V' end
     and coalesce(t.graxaria, 0) <> 1
   group by cp.id_classificacao_pesagem, cp.descricao, cp.peso_inicial, p.valor_unitario
), arrobas as (
  select x.*, round(trunc(x.peso / 15, 4), 3) total_arroba from linhas x
)
select a.classificacao, a.quantidade, a.peso, round(a.peso / nullif(a.quantidade, 0), 2) media, a.total_arroba,
       round(a.total_arroba / nullif(a.quantidade, 0), 3) media_arroba, a.valor_unitario,
       sum(a.quantidade) over () total_quantidade, sum(a.peso) over () total_peso,
       sum(a.total_arroba) over () total_arrobas
  from arrobas a
 order by a.peso_inicial, a.valor_unitario)";

// Each half of a weighing printed is 0.5 head under its own typification and
// quality (the carcass's when empty); a sanitary slaughter is one head at its
// average weight.
const char* const kSqlMetades = R"(with metades as (
  select coalesce(m.tipificacao, c.id_tipificacao_gado) id_tipificacao_gado,
         coalesce(m.qualidade, c.id_qualidade_carcaca) id_qualidade_carcaca, 0.5 quantidade, coalesce(m.peso, 0) peso
    from talpo_pec.carcaca_pesagem c
    cross join lateral (values (c.id_tipificacao_gado, c.id_qualidade_carcaca, c.peso1),
                               (c.id_tipificacao_gado_b, c.id_qualidade_carcaca_b, c.peso2)) m(tipificacao, qualidade, peso)
   where c.id_lote_abate = :ID_LOTE_ABATE and c.id_especie_gado = :ID_ESPECIE_GADO
     and c.id_carcaca_pesagem between :PRIMEIRA_CABECA and :ULTIMA_CABECA
  union all
  select s.id_tipificacao_gado, s.id_qualidade_carcaca, 1, coalesce(s.peso_medio, 0)
    from talpo_pec.abate_sanitario s
   where s.id_lote_abate = :ID_LOTE_ABATE and s.id_especie_gado = :ID_ESPECIE_GADO
)
)";

// Takes a carcass apart by half. If the halves weigh 120 and 118 kg and just the second has its
// own typification, 0.5 head and 118 kg go to that one and 0.5 head and 120 kg to the carcass's.
// Halves marked for rendering are left out; the coalesce keeps those without a typification, which
// a plain comparison with null would drop.
const std::string kSqlTipificacao = std::string(kSqlMetades) + R"(select t.descricao tipificacao,
       sum(m.quantidade) quantidade, sum(m.peso) peso
  from metades m
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = m.id_tipificacao_gado
 where coalesce(t.graxaria, 0) <> 1
 group by t.id_tipificacao_gado, t.descricao
 order by t.descricao)";

// The average divides by the number of rows, not by the summed heads: two halves of 120 and 118 kg
// make 1 head and 238 kg with an average of 119. Rendering is not filtered here, so this table's
// totals can be higher than those of the typification table beside it.
const std::string kSqlQualidade = std::string(kSqlMetades) + R"(select q.descricao qualidade,
       sum(m.quantidade) quantidade, sum(m.peso) peso, round(trunc(sum(m.peso), 4) / count(*), 3) media
  from metades m
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = m.id_qualidade_carcaca
 group by q.id_qualidade_carcaca, q.descricao
 order by q.descricao)";

// Common tail of the two price queries: each puts its own select list in front, and a "group by"
// may follow the where clause. The first letter of tipo_peso must be M when peso_morto is 1 and V
// otherwise, a null included. Unlike the classification query it does not exclude rendering, so
// its totals can be above the sum of the species tables.
const char* const kSqlPrecosDoPeso = R"(
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
 where p.id_lote_abate = :ID_LOTE_ABATE
   and substr(p.tipo_peso, 1, 1) = case when o.peso_morto = 1 then 'M' else 'V' end)";

// An aggregate without grouping returns one row even for a lot without prices, and the coalesces
// turn its nulls into 0, so the total line has figures to print. For 238 kg, 238 / 15 = 15.8666...
// is cut to 15.8666 and rounded to 15.867.
const std::string kSqlTotalGeralPreco =
    std::string(R"(select coalesce(sum(p.quantidade), 0) quantidade, coalesce(sum(p.peso), 0) peso,
       round(trunc(coalesce(sum(p.peso), 0) / 15, 4), 3) arrobas)") +
    kSqlPrecosDoPeso;

// Per species Σ over its unit prices of Σ(kg / 15) × price, each to three decimals.
const std::string kSqlValorAnimal =
    std::string(R"(with precos as (
  select p.id_especie_gado, p.valor_unitario, round(sum(p.peso / 15) * p.valor_unitario, 3) valor)") +
    kSqlPrecosDoPeso + R"(
   group by p.id_especie_gado, p.valor_unitario
)
select e.descricao animal, sum(x.valor) valor_total, sum(sum(x.valor)) over () total_romaneio
  from precos x
  left join talpo_pec.especie_gado e on e.id_especie_gado = x.id_especie_gado
 group by x.id_especie_gado, e.descricao
 order by e.descricao)";

// The carcasses whose typification goes to rendering.
const char* const kSqlCondenados = R"(with linhas as (
  select c.id_especie_gado, e.descricao descricao_especie, cp.descricao classificacao, cp.peso_inicial,
         t.descricao tipificacao, count(*) quantidade, sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) peso
    from talpo_pec.carcaca_pesagem c
    join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado
    left join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
    left join talpo_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem
   where c.id_lote_abate = :ID_LOTE_ABATE and t.graxaria = 1
   group by c.id_especie_gado, e.descricao, cp.id_classificacao_pesagem, cp.descricao, cp.peso_inicial,
            t.id_tipificacao_gado, t.descricao
)
select x.id_especie_gado, x.descricao_especie, x.classificacao || ' - ' || x.tipificacao classificacao,
       x.quantidade, x.peso, round(trunc(x.peso / 15 / x.quantidade, 4), 3) media_arroba,
       sum(x.quantidade) over () total_quantidade, sum(x.peso) over () total_peso
  from linhas x
 order by x.descricao_especie, x.id_especie_gado, x.peso_inicial, x.tipificacao)";

// ---- Report building ---------------------------------------------------------------

// Owns the pipelines of the window's reports (the reports keep plain pointers).
class TPipelinesImpressao : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TPipelinesImpressao"; }
    // Returns a plain pointer for a report to keep while this component stays the owner. Each
    // pipeline is allocated on its own, so the pointers given out earlier remain valid when the
    // vector grows.
    TDataSetPipeline* Novo(TDataSet* dataSet) {
        itens_.push_back(std::make_unique<TDataSetPipeline>(dataSet));
        return itens_.back().get();
    }

private:
    std::vector<std::unique_ptr<TDataSetPipeline>> itens_;
};

using impressaorotulos::Colunas;
using impressaorotulos::Legenda;
using impressaorotulos::Rotulo;
using impressaorotulos::TColuna;
using impressaorotulos::Texto;

// A sub-report of a band over a pipeline: its title holds the captions.
TReport& SubRelatorio(TReportBand* banda, const std::string& nome, double esquerda, double topo,
                      TReportPipeline* pipeline) {
    // The report returned belongs to the sub-report just added to the band, so the caller keeps a
    // reference and does not free it. The heights are starting values; a caller whose title or
    // detail prints nothing sets them to 0.
    auto* sub = banda->Add<TReportSubReport>(nome);
    sub->Left = esquerda;
    sub->Top = topo;
    TReport& r = sub->Report();
    r.DataPipeline = pipeline;
    r.Title()->Height = 5;
    r.Detail()->Height = 4;
    return r;
}

TReportImage* Logotipo(TReportBand* banda) {
    // The print handlers find the image by this name through Item, so it has to stay the same in
    // both places.
    auto* logo = banda->Add<TReportImage>("ppImageLogo");
    logo->Width = 30;
    logo->Height = 14;
    return logo;
}

// The company logo into `logo`; one that cannot be read leaves it empty.
void CarregaLogotipo(TReportImage* logo) {
    // Cleared before reading, so that a failed read cannot leave the picture of an earlier print.
    // The exception is swallowed because a missing logo should not stop the report.
    logo->Picture.clear();
    try {
        if (auto bytes = u_talpo::LogotipoEmpresa()) logo->Picture = *bytes;
    } catch (const std::exception&) {
    }
}

TReportSystemVariable* Variavel(TReportBand* banda, const std::string& nome, TSystemVar tipo, double esquerda,
                                double largura, const std::string& formato = {}) {
    auto* v = banda->Add<TReportSystemVariable>(nome);
    v->VarType = tipo;
    v->DisplayFormat = formato;
    v->Left = esquerda;
    v->Top = 1;
    v->Width = largura;
    v->Font.size = 8;
    return v;
}

template <typename T>
T* Item(TReportBand* banda, const char* nome) {
    // The cast is unchecked: the caller must ask for the type the component was created with, and
    // the name must be one that was given to a component of this band. Renaming a label or image
    // in the building code means changing the handlers that look it up.
    return static_cast<T*>(banda->FindComponent(nome));
}

// "Qtd. de Animais:", "Total Kg:", "Média Kg:", "Total @:" and "Média por
// cabeça @:" over their values, from the fields ending in `de` ("ESPECIE", "LOTE").
void TotaisLayoutM(TReportBand* banda, TReportPipeline* pipeline, const std::string& de, double topo) {
    const struct {
        const char* legenda;
        const char* campo;
        double esquerda;
        const char* formato;
    } totais[] = {{"Qtd. de Animais:", "QTD_", 0, "0"},
                  {"Total Kg:", "TOTAL_KG_", 38, kPesoLayoutM},
                  {"Média Kg:", "MEDIA_KG_", 76, kPesoLayoutM},
                  {"Total @:", "TOTAL_ARROBA_", 114, kPesoLayoutM},
                  {"Média por cabeça @:", "MEDIA_ARROBA_", 152, kPesoLayoutM}};
    for (const auto& t : totais) {
        // The field name is prefix plus suffix: "QTD_" with "LOTE" reads QTD_LOTE. The query must
        // therefore offer all five fields for each suffix passed in. The suffix also keeps the
        // label names of the species footer apart from those of the summary.
        const std::string campo = t.campo + de;
        Rotulo(banda, "ppLabel" + campo, t.legenda, t.esquerda, topo, 28, true)->AutoSize = true;
        Texto(banda, pipeline, campo, t.esquerda, topo + 4, 28, t.formato);
    }
}

// A viewer owned by the window shows the report; released also when it fails.
void Visualiza(TComponent* dono, TReport* relatorio) {
    relatorio->DeviceType = "Screen";
    // F_Preview is shared through a global pointer, so it is freed and set to null as soon as
    // Execute returns or throws. Without the catch, a failing report would leave the pointer to a
    // viewer that stays around until the window closes.
    F_Preview = CreateComponent<TF_Preview>(dono, "");
    try {
        F_Preview->Execute(relatorio);
    } catch (...) {
        FreeAndNil(F_Preview);
        throw;
    }
    FreeAndNil(F_Preview);
}

} // namespace

// The order matters: the queries come first because the pipelines take them as pointers, and the
// reports come last because they take the pipelines. The handler of Q_Condenados also needs
// ppSubCondenados, which is set while the second report is built, so these queries must not be
// opened before this method ends.
void TF_OrdemCompraDetalhe::LigaImpressao() {
    using framework::Consulta;
    Visualizar1->OnClick = [this](TComponent* s) { Visualizar1Click(s); };
    Qr_OrdemComprasGuia->AfterOpen = [this](TDataSet* d) { Qr_OrdemComprasGuiaAfterOpen(d); };

    // The rancher's name is the lot's own when filled in, else the proprietor entity's, else the
    // adviser entity's. The halves of the third carcass are numbered 0005 and 0006. An upper class
    // weight above 999.98 comes out as 0.
    Q_RomaneioAbate = Consulta(this, "Q_RomaneioAbate", kSqlRomaneioAbate);
    // Just one branch of the union gives rows for a lot, depending on the company's parameter; a
    // company without a parameter row counts whole carcasses. Quality splits the groups but is not
    // among the columns returned, so two rows may show the same species, class and typification
    // with different figures.
    Q_ResumoRomaneioAbate = Consulta(this, "Q_ResumoRomaneioAbate", kSqlResumoRomaneioAbate);
    // Counts one head per carcass whatever the parameter says, so it stays in whole heads where
    // the other summary may show halves.
    Q_ResumoEspecieRomaneioAbate = Consulta(this, "Q_ResumoEspecieRomaneioAbate", kSqlResumoEspecieRomaneioAbate);
    Q_RomaneioAbate->AfterOpen = [this](TDataSet* d) { Q_RomaneioAbateAfterOpen(d); };

    // Each carcass's arrobas are rounded first and the totals add the rounded values, so they
    // agree with the printed column. Two carcasses of 238 kg read 15.867 each and total 31.734,
    // although 476 / 15 would give 31.733.
    Q_LayoutM = Consulta(this, "Q_LayoutM", kSqlLayoutM);
    // The union with the sanitary slaughters gives a species its own group even when none of its
    // heads was weighed. The range of carcass ids is filled in by ImprimeLayoutM from the rows of
    // Q_LayoutM.
    Q_TotalGeral = Consulta(this, "Q_TotalGeral", kSqlTotalGeral);
    // Works from the lot's prices, not from the weighings, and groups the kilos by class and unit
    // price before dividing by 15. Its arrobas can therefore differ in the last decimal from those
    // added up carcass by carcass in the list above it.
    Q_Classificacao = Consulta(this, "Q_Classificacao", kSqlClassificacao);
    Q_Tipificacao = Consulta(this, "Q_Tipificacao", kSqlTipificacao);
    Q_Qualidade = Consulta(this, "Q_Qualidade", kSqlQualidade);
    Q_TotalGeralPreco = Consulta(this, "Q_TotalGeralPreco", kSqlTotalGeralPreco);
    // The value is rounded per species and unit price and then added, so 300 kg at 10.50 gives 300
    // / 15 = 20 arrobas and 210.000. The grand total is a window sum over the species groups and
    // is repeated on each of them.
    Q_ValorAnimal = Consulta(this, "Q_ValorAnimal", kSqlValorAnimal);
    // Goes by the carcass's own typification; a different one on the second half does not bring
    // the carcass into this list.
    Q_Condenados = Consulta(this, "Q_Condenados", kSqlCondenados);
    Q_LayoutM->AfterOpen = [this](TDataSet* d) { Q_LayoutMAfterOpen(d); };
    Q_Condenados->AfterOpen = [this](TDataSet* d) { Q_CondenadosAfterOpen(d); };

    // Owned by the window, as the reports are, because the reports use the pipelines through plain
    // pointers for as long as they can be printed.
    auto* pipelines = CreateComponent<TPipelinesImpressao>(this, "");
    CriaRelatorioRomaneioAbate(*pipelines);
    CriaLayoutM(*pipelines);
}

// ---- "LAYOUT_H" ------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::CriaRelatorioRomaneioAbate(TComponent& Pipelines) {
    // The pipeline owner is a class private to this file, so the methods receive it as a plain
    // component and cast it back. LigaImpressao has to pass that very object; another kind of
    // component would make the cast invalid.
    auto& donos = static_cast<TPipelinesImpressao&>(Pipelines);
    // The three pipelines are passed in a fixed order: the carcass list, the summary by class and
    // typification, and the summary by species.
    const layoutromaneioabate::TRelatorioRomaneioAbate feito = layoutromaneioabate::CriaRelatorio(
        this, "Romaneio de Abate",
        {donos.Novo(Q_RomaneioAbate), donos.Novo(Q_ResumoRomaneioAbate), donos.Novo(Q_ResumoEspecieRomaneioAbate)});
    rbRelatorioRomaneioAbate = feito.relatorio;
    rbRelatorioRomaneioAbate->BeforePrint = [this](TReport* s) { rbRelatorioRomaneioAbateBeforePrint(s); };
    rbRelatorioRomaneioAbate->Header()->BeforePrint = [this](TReportBand* b) { ppHeaderBand1BeforePrint(b); };
}

void TF_OrdemCompraDetalhe::ppHeaderBand1BeforePrint(TReportBand* Sender) {
    // The header prints on every page; the logo is read once per report.
    auto* logo = Item<TReportImage>(Sender, "ppImageLogo");
    if (rbRelatorioRomaneioAbate->PageNo() == 1) CarregaLogotipo(logo);
}

void TF_OrdemCompraDetalhe::rbRelatorioRomaneioAbateBeforePrint(TReport*) {
    // Set at each print, not when the report is built, so the footer shows the database user of
    // that moment.
    Item<TReportLabel>(rbRelatorioRomaneioAbate->Footer(), "ppLabelUsuario")->Caption =
        "Usuário: " + u_talpo::UsuarioBanco();
}

void TF_OrdemCompraDetalhe::Q_RomaneioAbateAfterOpen(TDataSet*) {
    // The summaries follow the main query: opening it for a lot reopens both for the lot current
    // in Q_LoteAbate. That record must not move between opening the list and printing it, or the
    // parts would belong to different lots.
    const Variant lote = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant();
    ordemcompra::lotes::ReabreCom(Q_ResumoRomaneioAbate, {{"ID_LOTE_ABATE", lote}});
    ordemcompra::lotes::ReabreCom(Q_ResumoEspecieRomaneioAbate, {{"ID_LOTE_ABATE", lote}});
}

void TF_OrdemCompraDetalhe::ImprimeRelatorioRomaneioAbate() {
    ordemcompra::lotes::ReabreCom(Q_RomaneioAbate, {{"ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
    // Opening the list has already refreshed both summaries. With no carcasses there is no row to
    // carry the header fields either, so the user gets a message and no viewer is created.
    if (Q_RomaneioAbate->IsEmpty()) {
        MessageDlg(kSemDados, mtInformation, {mbOK});
        return;
    }
    Visualiza(this, rbRelatorioRomaneioAbate);
}

// ---- "LAYOUT_M" ------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::CriaLayoutM(TComponent& Pipelines) {
    auto& donos = static_cast<TPipelinesImpressao&>(Pipelines);
    TReportPipeline* p = donos.Novo(Q_LayoutM);
    ppLayout_M = CreateComponent<TReport>(this, "ppLayout_M");
    TReport& r = *ppLayout_M;
    r.DataPipeline = p;
    r.Caption = "Romaneio de Abate";
    r.PaperSize = TPaperSize::Letter;
    r.MarginTop = r.MarginBottom = r.MarginLeft = r.MarginRight = 6.35;
    // Logo and user name are loaded here at each print, which keeps building the report free of
    // that database access.
    r.BeforePrint = [this](TReport* s) { ppLayout_MBeforePrint(s); };

    TReportBand* titulo = r.Title();
    titulo->Height = 46;
    Logotipo(titulo);
    auto* nome = Rotulo(titulo, "ppLabelTitulo", "Romaneio de Abate", 60, 3, 80, true);
    nome->Font.size = 14;
    nome->Alignment = report::TAlignment::Center;
    // The captions below read their values from the same pipeline as the carcass lines. That works
    // in the title because the query repeats the lot's header on each row, so the first row
    // already has it.
    Legenda(titulo, p, "Pecuarista:", "PECUARISTA", 0, 16, 110);
    Legenda(titulo, p, "Propriedade:", "PROPRIEDADE", 0, 20, 110);
    Legenda(titulo, p, "Cidade:", "CIDADE", 0, 24, 60);
    Legenda(titulo, p, "UF:", "UF", 85, 24, 10);
    Legenda(titulo, p, "Quantidade:", "QUANTIDADE", 0, 28, 30);
    Legenda(titulo, p, "Espécie:", "ESPECIE", 0, 32, 110);
    Legenda(titulo, p, "Destino:", "DESTINO", 0, 36, 110);
    Legenda(titulo, p, "OBS:", "OBSERVACOES", 0, 40, 170);
    Legenda(titulo, p, "Lote:", "NUMERO_LOTE", 145, 16, 30);
    Legenda(titulo, p, "OC:", "ID_ORDEM_COMPRA_GADO", 145, 20, 30);
    Legenda(titulo, p, "Data:", "DATA_INICIO", 145, 24, 30);
    Legenda(titulo, p, "Hora:", "HORA_INICIO", 145, 28, 30);

    // Carcass lines, a heading at each change of species and its totals after.
    TReportGroup* especie = r.AddGroup("ID_ESPECIE_GADO");
    TReportBand* cabecalho = especie->Header();
    cabecalho->Height = 10;
    Texto(cabecalho, p, "ID_ESPECIE_GADO", 0, 1, 10)->Font.bold = true;
    Rotulo(cabecalho, "ppLabelTracoEspecie", "-", 11, 1, 3, true);
    Texto(cabecalho, p, "DESCRICAO_ESPECIE", 14, 1, 60)->Font.bold = true;
    // The headings go into the group header, under the species line, and the values into the
    // detail band at the same left positions. Each entry gives field, heading, left, width and
    // format.
    Colunas(cabecalho, 5.5, r.Detail(), p, "",
            {{"NUMERO_CARCACA", "Seq", 0, 12, "0"},
             {"DESCRICAO_ESPECIE", "Produto", 15, 45, ""},
             {"PESO1", "Peso A", 62, 25, kPesoLayoutM},
             {"PESO2", "Peso B", 90, 25, kPesoLayoutM},
             {"PESO_LIQUIDO", "Peso Liquído", 118, 28, kPesoLayoutM},
             {"PESO_ARROBA", "Peso @", 150, 25, kPesoLayoutM}});
    r.Detail()->Height = 4;
    TReportBand* totalEspecie = especie->Footer();
    totalEspecie->Height = 9;
    // The suffix picks the fields computed over the species; the summary uses the same helper with
    // "LOTE" for those of the whole lot.
    TotaisLayoutM(totalEspecie, p, "ESPECIE", 1);

    TReportBand* rodape = r.Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSoftware", "KESTROVA Software", 0, 1, 40);
    Rotulo(rodape, "ppLabelEmissao", "Emissão:", 45, 1, 14);
    // In this format "nn" stands for minutes, since "mm" is the month.
    Variavel(rodape, "ppEmissao", TSystemVar::PrintDateTime, 59, 30, "dd/mm/yyyy hh:nn");
    Rotulo(rodape, "ppLabelPagina", "Pag.:", 95, 1, 10);
    Variavel(rodape, "ppPagina", TSystemVar::PageNo, 105, 12);
    Rotulo(rodape, "ppLabelNomeUsuario", "Nome Usuário:", 125, 1, 22);
    // Created empty; ppLayout_MBeforePrint finds it by name and fills in the user.
    Rotulo(rodape, "ppLabelUsuario", "", 147, 1, 50);

    CriaResumoLayoutM(donos.Novo(Q_TotalGeral), donos);
}

// The summary of "LAYOUT_M": the lot's totals, the species groups with their
// three tables, the total of the lot prices, the animals' values and the
// condemned carcasses, one below the other.
void TF_OrdemCompraDetalhe::CriaResumoLayoutM(TReportPipeline* Especies, TComponent& Pipelines) {
    auto& donos = static_cast<TPipelinesImpressao&>(Pipelines);
    // The summary reads the lot's totals through the main report's pipeline, so this method has to
    // run after CriaLayoutM has created the report and assigned it.
    TReportPipeline* p = ppLayout_M->DataPipeline;
    TReportBand* sumario = ppLayout_M->Summary();
    sumario->Height = 12;
    TotaisLayoutM(sumario, p, "LOTE", 2);

    // One group per species with its classification, typification and quality.
    TReport& grupos = SubRelatorio(sumario, "ppSubTotalGeral", 0, 12, Especies);
    // Title and detail take no room because all that is printed sits in the group header. The
    // species query returns one row per species, so each row opens its own group.
    grupos.Title()->Height = 0;
    grupos.Detail()->Height = 0;
    TReportGroup* grupo = grupos.AddGroup("ID_ESPECIE_GADO");
    TReportBand* cabecalho = grupo->Header();
    cabecalho->Height = 12;
    // The three tables inside this header belong to a single species, so their queries are opened
    // again just before the header prints. Without this step each species would show the rows
    // loaded for an earlier one.
    cabecalho->BeforePrint = [this](TReportBand* b) { ppGroupHeaderBand2BeforePrint(b); };
    Texto(cabecalho, Especies, "ID_ESPECIE_GADO", 0, 2, 10)->SetName("ppDBGrupo_ID_ESPECIE_GADO");
    Rotulo(cabecalho, "ppLabelTracoGrupo", "-", 11, 2, 3, true);
    Texto(cabecalho, Especies, "DESCRICAO", 14, 2, 60)->SetName("ppDBGrupo_DESCRICAO");

    TDataSetPipeline* classificacao = donos.Novo(Q_Classificacao);
    TReport& tabela = SubRelatorio(cabecalho, "ppSubClassificacao", 0, 7, classificacao);
    Colunas(tabela.Title(), 0, tabela.Detail(), classificacao, "Classificacao_",
            {{"CLASSIFICACAO", "Classificação", 0, 45, ""},
             {"QUANTIDADE", "Qtd", 46, 14, "0"},
             {"PESO", "Peso", 61, 25, kPesoLayoutM},
             {"MEDIA", "Média", 87, 20, "#,##0.00"},
             {"TOTAL_ARROBA", "Total@", 108, 25, kPesoLayoutM},
             {"MEDIA_ARROBA", "Média@", 134, 20, kPesoLayoutM},
             {"VALOR_UNITARIO", "Valor@", 155, 25, "#,##0.00##"}});
    // The table's summary prints after its last row, so the total and the two sub-reports placed
    // in it move down with the number of classes. Placed in the group header at a fixed height,
    // they would overlap a long table.
    TReportBand* produto = tabela.Summary();
    Rotulo(produto, "ppLabelTotalProduto", "Total Produto:", 0, 0.5, 40, true);
    // The totals are window sums repeated on each row of the query, so the summary can read them
    // from whichever row is current and the report does not add anything up itself.
    Texto(produto, classificacao, "TOTAL_QUANTIDADE", 46, 0.5, 14, "0")->SetName("ppDBClassificacao_TOTAL_QUANTIDADE");
    Texto(produto, classificacao, "TOTAL_PESO", 61, 0.5, 25, kPesoLayoutM)->SetName("ppDBClassificacao_TOTAL_PESO");
    Texto(produto, classificacao, "TOTAL_ARROBAS", 108, 0.5, 25, kPesoLayoutM)
        ->SetName("ppDBClassificacao_TOTAL_ARROBAS");

    // Typification and quality side by side below the classification table.
    produto->Height = 7;
    TDataSetPipeline* tipificacao = donos.Novo(Q_Tipificacao);
    TReport& tipos = SubRelatorio(produto, "ppSubTipificacao", 0, 6, tipificacao);
    Colunas(tipos.Title(), 0, tipos.Detail(), tipificacao, "Tipificacao_",
            {{"TIPIFICACAO", "Tipificação", 0, 40, ""},
             {"QUANTIDADE", "Qtd", 41, 16, kCabecasLayoutM},
             {"PESO", "Peso", 58, 25, kPesoLayoutM}});

    TDataSetPipeline* qualidade = donos.Novo(Q_Qualidade);
    // Starting at 95 clears the typification table, whose last column ends at 58 + 25 = 83. The
    // quality columns reach 95 + 79 + 20 = 194, so widening a column in either table means
    // checking these positions again.
    TReport& qualidades = SubRelatorio(produto, "ppSubQualidade", 95, 6, qualidade);
    Colunas(qualidades.Title(), 0, qualidades.Detail(), qualidade, "Qualidade_",
            {{"QUALIDADE", "Qualidade", 0, 35, ""},
             {"QUANTIDADE", "Qtd", 36, 16, kCabecasLayoutM},
             {"PESO", "Peso", 53, 25, kPesoLayoutM},
             {"MEDIA", "Média", 79, 20, kPesoLayoutM}});

    // The lot prices' totals, the animals' values and the condemned carcasses.
    TReportBand* fim = grupos.Summary();
    fim->Height = 10;
    // This query returns a single row for the lot, so its fields are placed directly in the band,
    // without a sub-report.
    TDataSetPipeline* geral = donos.Novo(Q_TotalGeralPreco);
    Rotulo(fim, "ppLabelTotalGeral", "Total Geral:", 0, 2, 30, true);
    Texto(fim, geral, "QUANTIDADE", 46, 2, 14, "0")->SetName("ppDBTotalGeral_QUANTIDADE");
    Texto(fim, geral, "PESO", 61, 2, 25, kPesoLayoutM)->SetName("ppDBTotalGeral_PESO");
    Texto(fim, geral, "ARROBAS", 108, 2, 25, kPesoLayoutM)->SetName("ppDBTotalGeral_ARROBAS");

    TDataSetPipeline* animais = donos.Novo(Q_ValorAnimal);
    TReport& valores = SubRelatorio(fim, "ppSubValorAnimal", 0, 8, animais);
    Colunas(valores.Title(), 0, valores.Detail(), animais, "ValorAnimal_",
            {{"ANIMAL", "Animal", 0, 40, ""}, {"VALOR_TOTAL", "Valor T.", 41, 30, "#,##0.000"}});
    TReportBand* romaneio = valores.Summary();
    romaneio->Height = 14;
    Rotulo(romaneio, "ppLabelTotalRomaneio", "Total Romaneio", 0, 0.5, 40, true);
    // Read from the query's repeated grand total, which adds values already rounded to three
    // decimals, so it equals the sum of the lines printed above it.
    Texto(romaneio, animais, "TOTAL_ROMANEIO", 41, 0.5, 30, "#,##0.000")->SetName("ppDBValorAnimal_TOTAL_ROMANEIO");

    TDataSetPipeline* condenados = donos.Novo(Q_Condenados);
    TReport& condenacoes = SubRelatorio(romaneio, "ppSubCondenados", 0, 6, condenados);
    // Kept as a member because Q_CondenadosAfterOpen has to reach the total labels and the species
    // headings after the report is built.
    ppSubCondenados = &condenacoes;
    Rotulo(condenacoes.Title(), "ppLabelCondenados", "Condenados", 0, 0, 40, true);
    condenacoes.Title()->Height = 5;
    // The query sorts by species description and then by id, so the rows of one species are
    // consecutive and each gets a single heading.
    TReportGroup* especie = condenacoes.AddGroup("ID_ESPECIE_GADO");
    TReportBand* cabecalhoEspecie = especie->Header();
    cabecalhoEspecie->Height = 9;
    Texto(cabecalhoEspecie, condenados, "ID_ESPECIE_GADO", 0, 0.5, 10)->SetName("ppDBCondenados_ID_ESPECIE_GADO");
    Rotulo(cabecalhoEspecie, "ppLabelTracoCondenados", "-", 11, 0.5, 3, true);
    Texto(cabecalhoEspecie, condenados, "DESCRICAO_ESPECIE", 14, 0.5, 60)
        ->SetName("ppDBCondenados_DESCRICAO_ESPECIE");
    Colunas(cabecalhoEspecie, 5, condenacoes.Detail(), condenados, "Condenados_",
            {{"CLASSIFICACAO", "Classificação", 0, 60, ""},
             {"QUANTIDADE", "Qtd", 61, 14, "0"},
             {"PESO", "Peso", 76, 25, kPesoLayoutM},
             {"MEDIA_ARROBA", "Media@", 102, 25, kPesoLayoutM}});
    TReportBand* totalCondenados = condenacoes.Summary();
    totalCondenados->Height = 5;
    Rotulo(totalCondenados, "ppLabelTotalCondenados", "Total Condenados:", 0, 0.5, 40, true);
    // These two are labels and not data fields, because an empty query has no row to take a total
    // from; their captions are set after the query opens.
    Rotulo(totalCondenados, "ppLabelCondenadosQuantidade", "", 61, 0.5, 14)->Alignment = report::TAlignment::Right;
    Rotulo(totalCondenados, "ppLabelCondenadosPeso", "", 76, 0.5, 25)->Alignment = report::TAlignment::Right;
}

void TF_OrdemCompraDetalhe::ppLayout_MBeforePrint(TReport*) {
    // The logo sits in the title, which prints once, so it is loaded once per print without the
    // page test that the other layout needs for its page header.
    CarregaLogotipo(Item<TReportImage>(ppLayout_M->Title(), "ppImageLogo"));
    Item<TReportLabel>(ppLayout_M->Footer(), "ppLabelUsuario")->Caption = u_talpo::UsuarioBanco();
}

void TF_OrdemCompraDetalhe::ppGroupHeaderBand2BeforePrint(TReportBand*) {
    const Variant lote = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant();
    // The species is that of the current row of Q_TotalGeral, the query that drives these groups,
    // so this works only while the report is walking it.
    const Variant especie = Q_TotalGeral->FieldByName("ID_ESPECIE_GADO")->AsVariant();
    // The prices are stored per lot and have no carcass ids, so this query takes no range. The
    // other two read the weighings and are limited to the carcasses between the first and last id.
    ordemcompra::lotes::ReabreCom(Q_Classificacao, {{"ID_LOTE_ABATE", lote}, {"ID_ESPECIE_GADO", especie}});
    for (TQuery* q : {Q_Tipificacao, Q_Qualidade})
        ordemcompra::lotes::ReabreCom(q, {{"ID_LOTE_ABATE", lote},
                                          {"ID_ESPECIE_GADO", especie},
                                          {"PRIMEIRA_CABECA", Variant(primeira_cabeca)},
                                          {"ULTIMA_CABECA", Variant(ultima_cabeca)}});
}

void TF_OrdemCompraDetalhe::Q_LayoutMAfterOpen(TDataSet*) {
    const Variant lote = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant();
    // These depend on the lot alone and can be opened once with the main query. The three tables
    // per species wait for ppGroupHeaderBand2BeforePrint, and Q_TotalGeral waits for the range of
    // carcass ids.
    for (TQuery* q : {Q_TotalGeralPreco, Q_ValorAnimal, Q_Condenados})
        ordemcompra::lotes::ReabreCom(q, {{"ID_LOTE_ABATE", lote}});
}

// Without condemned carcasses the totals read "0" and "0,0" and the species
// heading shows no "-".
void TF_OrdemCompraDetalhe::Q_CondenadosAfterOpen(TDataSet*) {
    // Runs each time the query opens, before the report prints, so captions from an earlier lot
    // are replaced in both cases. The totals are window sums, which makes the first row enough to
    // read them.
    const bool vazio = Q_Condenados->IsEmpty();
    TReportBand* total = ppSubCondenados->Summary();
    Item<TReportLabel>(total, "ppLabelCondenadosQuantidade")->Caption =
        vazio ? "0" : Q_Condenados->FieldByName("TOTAL_QUANTIDADE")->AsString();
    Item<TReportLabel>(total, "ppLabelCondenadosPeso")->Caption =
        vazio ? "0,0" : FormatFloat(kPesoLayoutM, Q_Condenados->FieldByName("TOTAL_PESO")->AsDecimal());
    // Made visible again as well as hidden, since the same report object serves later lots that
    // may have condemned carcasses.
    for (TReportGroup* g : ppSubCondenados->Groups())
        Item<TReportLabel>(g->Header(), "ppLabelTracoCondenados")->Visible = !vazio;
}

void TF_OrdemCompraDetalhe::ImprimeLayoutM() {
    const Variant lote = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant();
    ordemcompra::lotes::ReabreCom(Q_LayoutM, {{"ID_LOTE_ABATE", lote}});
    if (Q_LayoutM->IsEmpty()) {
        MessageDlg(kSemDados, mtInformation, {mbOK});
        return;
    }
    // The lowest and highest carcass ids of the lot stand on each row of Q_LayoutM. They are kept
    // in members because Q_TotalGeral needs them now and ppGroupHeaderBand2BeforePrint needs them
    // while the pages are built, so they must be set before the viewer starts.
    primeira_cabeca = Q_LayoutM->FieldByName("PRIMEIRA_CABECA")->AsFloat();
    ultima_cabeca = Q_LayoutM->FieldByName("ULTIMA_CABECA")->AsFloat();
    ordemcompra::lotes::ReabreCom(Q_TotalGeral, {{"ID_LOTE_ABATE", lote},
                                                 {"PRIMEIRA_CABECA", Variant(primeira_cabeca)},
                                                 {"ULTIMA_CABECA", Variant(ultima_cabeca)}});
    Visualiza(this, ppLayout_M);
}

// ---- "Visualizar Tudo" and the tax collection guides ----------------------------------

void TF_OrdemCompraDetalhe::Visualizar1Click(TComponent*) {
    // The login window is freed when this method ends, also if ShowModal throws, and does not wait
    // for its owner to close.
    std::unique_ptr<TF_LoginFaturamento> login(CreateComponent<TF_LoginFaturamento>(this, ""));
    login->ShowModal();
    // A successful login toggles the button, so a second one hides it again; a cancelled or failed
    // login leaves it as it was.
    if (login->conectou) SpeedButton2->SetVisible(!SpeedButton2->Visible());
}

// Field formats are set after the open, when the fields are there to be found. FindField returns
// null for a column the query does not have, so that name is skipped without an error.
void TF_OrdemCompraDetalhe::Qr_OrdemComprasGuiaAfterOpen(TDataSet*) {
    for (const char* campo : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
        if (TField* f = Qr_OrdemComprasGuia->FindField(campo)) f->SetDisplayFormat("##,###,##0.00");
}

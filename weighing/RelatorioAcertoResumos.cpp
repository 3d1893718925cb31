/*
 * Builds the tables that close a settlement group: fetal weighings, then carcass quality, then
 * age. Each table is a sub-report placed in the summary band of the one before, so it starts
 * wherever the previous one ends, however many rows that has. The queries are created first,
 * wrapped in pipelines that the caller's vector owns, and reopened with new parameters before each
 * group prints. Whether the fetal part shows is decided at print time from the rows then found,
 * while its summary band stays in place because the rest hangs from it.
 */
#include "weighing/RelatorioAcertoResumos.h"

#include "framework/Componentes.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

using namespace platform;
using namespace platform::report;

namespace relatorioacerto {

namespace {

// Fetal weighings that were not reversed, with the lot's totals on every row.
const char* const kSqlPesagemFeto = R"(select f.peso, f.tara, f.peso + coalesce(f.tara, 0) peso_bruto,
       r.sequencia_abate,
       sum(f.peso) over () total_peso, sum(f.peso + coalesce(f.tara, 0)) over () total_peso_bruto
  from talpo_pec.pesagem_feto f
  join talpo_pec.registro_abate r on r.id_registro_abate = f.id_registro_abate
 where r.id_lote_abate = :id_lote_abate
   and f.data_estorno is null
 order by r.sequencia_abate)";

// Heads and kilos per carcass quality, rendering left out. A quality of
// unweighed rows (no heads) averages 0, and an order of no heads at all
// gives 0 %.
const char* const kSqlResumoQualidade = R"(with param as (
  select :ORDEM_COMPRA::numeric ordem, :SEQUENCIA::numeric sequencia
), qualidades as (
  select q.descricao qualidade, sum(p.quantidade) quantidade, sum(p.peso_liquido) peso_liquido
    from param pm
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = pm.ordem
    join talpo_pec.lote_abate l on l.id_ordem_compra_gado = o.id_ordem_compra_gado
    join talpo_pec.lote_abate_preco p on p.id_lote_abate = l.id_lote_abate
    join talpo_pec.especie_gado e on e.id_especie_gado = coalesce(p.especie_pauta, p.id_especie_gado)
    join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
    join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
    join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
    join talpo_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario
   where (pm.sequencia = 0 or l.sequencia = pm.sequencia)
     and coalesce(t.graxaria, 1) <> 1
   group by q.descricao
)
select x.qualidade, x.quantidade, x.peso_liquido,
       coalesce(round(x.quantidade / nullif(sum(x.quantidade) over (), 0) * 100), 0) percentual,
       coalesce(round(x.peso_liquido / nullif(x.quantidade, 0), 2), 0) media_peso,
       coalesce(round(x.peso_liquido / 15 / nullif(x.quantidade, 0), 2), 0) media_arroba
  from qualidades x
 order by x.qualidade)";

// Slaughter records per age, each carcass weighing with both sides; a side
// not weighed counts 0. Records without an age are not counted.
const char* const kSqlResumoIdade = R"(with param as (
  select :ORDEM_COMPRA::numeric ordem, :SEQUENCIA::numeric sequencia
), idades as (
  select i.descricao idade, i.meses_inicio, count(*) quantidade,
         sum(coalesce(c.peso1, 0) + coalesce(c.peso2, 0)) peso_liquido
    from param pm
    join talpo_pec.lote_abate l on l.id_ordem_compra_gado = pm.ordem
    join talpo_pec.registro_abate r on r.id_lote_abate = l.id_lote_abate
    join talpo_pec.carcaca_pesagem c on c.id_carcaca_pesagem = r.id_carcaca_pesagem
    join talpo_pec.idade i on i.id_idade = r.id_idade
   where pm.sequencia = 0 or l.sequencia = pm.sequencia
   group by i.descricao, i.meses_inicio
)
select x.idade, x.quantidade, x.peso_liquido,
       round(x.peso_liquido / x.quantidade, 2) media_peso,
       round(x.peso_liquido / x.quantidade / 15, 2) media_arroba
  from idades x
 order by x.meses_inicio, x.idade)";

// Positions are written out in mm, unlike a table whose columns follow one another, so a change of
// width means moving the later columns by hand. An empty `formato` marks text, which wraps and
// stays left-aligned.
struct TColuna {
    const char* campo;
    const char* titulo;
    double esquerda, largura;
    const char* formato;
};

// Fetal weights keep three decimals; the carcass summaries below use two.
const char* const kPeso = "#,0.000;-#,0.000";
const char* const kValor = "#,0.00;-#,0.00";

// CriaPesagemFeto repeats the places of PESO (32) and PESO_BRUTO (59), both 25 wide, for the
// totals under them; change them together.
const TColuna kColunasFeto[] = {
    {"SEQUENCIA_ABATE", "Sequência Carcaça", 0, 30, ""},
    {"PESO", "Peso Líquido", 32, 25, kPeso},
    {"PESO_BRUTO", "Peso Bruto", 59, 25, kPeso},
    {"TARA", "Tara", 86, 20, kPeso},
};

// The percentage is of heads, not weight, and the query already rounds it to a whole number: 30 of
// 40 heads print 75. Three qualities of one head each print 33, adding up to 99.
const TColuna kColunasQualidade[] = {
    {"QUALIDADE", "Qualidade", 0, 40, ""},   {"QUANTIDADE", "Qtde.", 42, 15, "#,0.0;-#,0.0"},
    {"PESO_LIQUIDO", "Líquido", 59, 25, kValor}, {"PERCENTUAL", "%", 86, 10, "0"},
    {"MEDIA_PESO", "Média kg", 98, 20, kValor},  {"MEDIA_ARROBA", "Média @", 120, 18, kValor},
};

// Shares the quality table's positions so the two line up on paper; 86 to 96 stays blank because
// ages have no percentage.
const TColuna kColunasIdade[] = {
    {"IDADE", "Idade", 0, 40, ""},
    {"QUANTIDADE", "Qtde.", 42, 15, "#,0.0;-#,0.0"},
    {"PESO_LIQUIDO", "Líquido", 59, 25, kValor},
    {"MEDIA_PESO", "Média kg", 98, 20, kValor},
    {"MEDIA_ARROBA", "Média @", 120, 18, kValor},
};

// Sets 8 points for captions; Tabela raises its title to 9 through the returned label.
TReportLabel* Rotulo(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                     double topo, double largura, bool negrito) {
    auto* r = band->AddLabel(nome, legenda, esquerda, topo, largura);
    r->Font.bold = negrito;
    r->Font.size = 8;
    return r;
}

// Takes the component's name apart from the field's because tables share fields: PESO_LIQUIDO is
// in both the quality and the age table.
TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& nome, const std::string& campo,
                     double esquerda, double topo, double largura, const std::string& formato) {
    auto* t = band->AddDBText(nome, pipeline, campo, esquerda, topo, largura, formato);
    t->Font.size = 8;
    if (!formato.empty()) t->Alignment = TAlignment::Right;
    return t;
}

// A sub-report over `consulta`: its title and column captions in the title
// band, one line per row.
template <size_t N>
TReportSubReport* Tabela(TReportBand* band, double topo, TQuery* consulta, const std::string& nome, const char* titulo,
                const TColuna (&colunas)[N], const std::string& sufixo,
                std::vector<std::unique_ptr<TReportPipeline>>& pipelines) {
    // Names join the table's and the statement's, as in ppSubFetoContrato, so several tables and
    // statements can live side by side.
    auto* sub = band->Add<TReportSubReport>("ppSub" + nome + sufixo);
    sub->Top = topo;
    TReport& r = sub->Report();
    // The caller's vector keeps the pipeline alive for as long as the report may print. It is also
    // left as the last element, which CriaPesagemFeto relies on.
    pipelines.push_back(std::make_unique<TDataSetPipeline>(consulta));
    TReportPipeline* p = pipelines.back().get();
    r.DataPipeline = p;
    TReportBand* cabecalho = r.Title();
    // The title takes the first 5 mm and the column captions the next 5.
    cabecalho->Height = 10;
    Rotulo(cabecalho, "ppTitulo" + nome + sufixo, titulo, 0, 0, 120, true)->Font.size = 9;
    TReportBand* detalhe = r.Detail();
    detalhe->Height = 4;
    for (const TColuna& c : colunas) {
        Rotulo(cabecalho, "ppTitulo" + nome + c.campo + sufixo, c.titulo, c.esquerda, 5, c.largura, true);
        // Only text wraps; a figure stays on its one line.
        Campo(detalhe, p, "ppDB" + nome + c.campo + sufixo, c.campo, c.esquerda, 0, c.largura, c.formato)->WordWrap =
            !*c.formato;
    }
    return sub;
}

} // namespace

// Its one parameter, the lot, is set by ReabrePesagemFeto.
TQuery* ConsultaPesagemFeto(TComponent* owner, const std::string& nome) {
    return framework::Consulta(owner, nome, kSqlPesagemFeto);
}

// Opened by ReabreResumo. Heads come from the lots' price rows: 7200 kg over 30 heads average
// 240.00 kg and 16.00 @. A destination whose `graxaria` is null counts as rendering and is left
// out too.
TQuery* ConsultaResumoQualidade(TComponent* owner, const std::string& nome) {
    return framework::Consulta(owner, nome, kSqlResumoQualidade);
}

// Opened by ReabreResumo. Heads here are slaughter records, not price rows, so the totals need not
// equal the quality table's. Sides of 120 + 118 and 125 + 0 make 363 kg over 2 heads, 181.50 kg
// and 12.10 @ on average. No divisor can be 0, since a group has at least one record.
TQuery* ConsultaResumoIdade(TComponent* owner, const std::string& nome) {
    return framework::Consulta(owner, nome, kSqlResumoIdade);
}

// Returns the summary band, where the caller hangs what comes next, and through `sub`, which may
// be null, the sub-report itself.
TReportBand* CriaPesagemFeto(TReportBand* band, double topo, TQuery* pesagemFeto, const std::string& sufixo,
                             std::vector<std::unique_ptr<TReportPipeline>>& pipelines, TReportSubReport** sub) {
    // The fetal weighings print only when the lot has some; their summary
    // always prints, for it carries what follows them.
    TReportSubReport* tabela = Tabela(band, topo, pesagemFeto, "Feto", "Pesagem Feto", kColunasFeto, sufixo, pipelines);
    if (sub) *sub = tabela;
    TReport& fetos = tabela->Report();
    TReportBand* totaisFeto = fetos.Summary();
    totaisFeto->Height = 5;
    auto* legendaTotal = Rotulo(totaisFeto, "ppLabelTotalFeto" + sufixo, "Total", 0, 0, 30, true);
    // The last pipeline is still the one Tabela has just added; nothing may be pushed in between.
    // The totals are on every row of the query, so any row can supply them.
    auto* totalPeso = Campo(totaisFeto, pipelines.back().get(), "ppDBFetoTOTAL_PESO" + sufixo, "TOTAL_PESO", 32, 0,
                            25, kPeso);
    auto* totalBruto = Campo(totaisFeto, pipelines.back().get(), "ppDBFetoTOTAL_PESO_BRUTO" + sufixo,
                             "TOTAL_PESO_BRUTO", 59, 0, 25, kPeso);
    // Tested at each print, as the query is reopened per group and one lot may have weighings
    // where the next has none.
    fetos.Title()->BeforePrint = [pesagemFeto](TReportBand* b) { b->Visible = !pesagemFeto->IsEmpty(); };
    // Hides the three items and not the band, which would take the nested tables with it. The
    // pointers are captured by copy because this runs long after the function has returned.
    totaisFeto->BeforePrint = [=](TReportBand*) {
        const bool ha = !pesagemFeto->IsEmpty();
        legendaTotal->Visible = ha;
        totalPeso->Visible = ha;
        totalBruto->Visible = ha;
    };
    return totaisFeto;
}

// Nests the tables one in the other and returns the outermost, so setting its Top moves the whole
// chain.
TReportSubReport* CriaResumosAcerto(TReportBand* rodape, double topo, const TResumosAcerto& resumos,
                                    const TValoresGrupo& valores, const std::string& sufixo,
                                    std::vector<std::unique_ptr<TReportPipeline>>& pipelines) {
    TReportSubReport* fetos = nullptr;
    TReportBand* totaisFeto = CriaPesagemFeto(rodape, topo, resumos.PesagemFeto, sufixo, pipelines, &fetos);
    // 6 clears the 5 mm line of fetal totals. Without a `valores` callback the quality table
    // starts right there; with one, it starts where the callback says its amounts end.
    const double fimValores = valores ? valores(totaisFeto, 6) : 6;
    TReport& qualidade = Tabela(totaisFeto, fimValores, resumos.ResumoQualidade, "Qualidade",
                                "Resumo por Acabamento de Carcaça", kColunasQualidade, sufixo, pipelines)
                             ->Report();
    TReportBand* fimQualidade = qualidade.Summary();
    fimQualidade->Height = 2;
    // Copied because `resumos` is a reference that may be to a temporary, gone by the time the
    // band prints.
    const auto antes = resumos.AntesResumoIdade;
    // The last moment to reopen the age query before its table, nested in this band, reads it. An
    // empty callback leaves the query untouched.
    fimQualidade->BeforePrint = [antes](TReportBand*) {
        if (antes) antes();
    };
    Tabela(fimQualidade, 2, resumos.ResumoIdade, "Idade", "Resumo por Idade do Animal", kColunasIdade, sufixo,
           pipelines);
    return fetos;
}

// Closing first matters: opening an already open dataset would keep the old rows. A `sequencia` of
// 0 takes every lot of the order, while 2 takes only the lots of sequence 2.
void ReabreResumo(TQuery* resumo, double ordemCompra, double sequencia) {
    resumo->Close();
    resumo->ParamByName("ORDEM_COMPRA")->SetAsFloat(ordemCompra);
    resumo->ParamByName("SEQUENCIA")->SetAsFloat(sequencia);
    resumo->Open();
}

// The lot is matched exactly; unlike the sequence in ReabreResumo, 0 has no special meaning here.
// A lot without weighings leaves the query empty, which hides the fetal title and totals.
void ReabrePesagemFeto(TQuery* pesagemFeto, double loteAbate) {
    pesagemFeto->Close();
    pesagemFeto->ParamByName("id_lote_abate")->SetAsFloat(loteAbate);
    pesagemFeto->Open();
}

} // namespace relatorioacerto

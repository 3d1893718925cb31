// The settlement statement of an order with a supply contract: the layout of
// report B, landscape, with the contract price build-up of each row (base,
// bonus or discount, enabled-destination surcharge, negotiated, weight-range
// and destination discounts, settled).

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "framework/Componentes.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "weighing/RelatorioAcertoComum.h"
#include "weighing/RelatorioAcertoResumos.h"

#include <iterator>

using namespace platform;
using namespace platform::report;
using relatorioacerto::Rotulo;

namespace {

// One row per price row of the selected lots, priced by the order's contract.
// Averages over a divisor of 0 (unweighed rows) give 0; only settlements that
// were not cancelled lend their rates. Each statement nets and averages its own
// rows: one lot sequence, or every row with a single receipt, where each lot's
// funrural counts once.
std::string SqlRelatorioContrato() {
    // Each expression builds on the rounded price of the one before. A base of 300 with a bonus of
    // 5 in value and a surcharge of 2 % negotiates at 300 + 5 + 6 = 311.00. Weight-range and
    // destination discounts of 1 % and 2 % both apply to that 311, not to each other: 311 - 3.11 -
    // 6.22 = 301.67. The total uses the unrounded weight, so 100 kg gives 100 / 15 * 301.67 =
    // 2011.1333, while the printed 6.67 @ would give 2012.1389. `valor_total_bruto` spans all
    // rows, since the producer's invoices are summed per order.
    return "with " + relatorioacerto::SqlInicioLoteAcerto() + R"(
         e.descricao especie, c.descricao faixa_pesagem, la.descricao classificacao, da.sigla habilitacao,
         c.peso_inicial, t.descricao tipificacao, q.descricao qualidade, p.quantidade, i.descricao id_idade,
         p.peso_liquido,
         round(p.peso_liquido / 15, 2) arroba,
         coalesce(round(p.peso_liquido / 15 / nullif(p.quantidade, 0), 2), 0) arroba_media,
         coalesce(o.valor_base_macho + o.valor_base_macho * o.percentual_acrescimo_funrural / 100
                  + case when o.tipo_ajuste_macho_prazo = 'V' then o.ajuste_macho_prazo
                         else o.valor_base_macho * o.ajuste_macho_prazo / 100 end, 0) valor_base,
         coalesce(p.valor_bonus_desconto, 0) valor_bonus_desconto, p.tipo_valor,
         coalesce(p.acrescimo_habilitacao, 0) acrescimo_habilitacao, p.tp_acrescimo_habilitacao,
         case when p.tipo_valor = 'V' then pkg_indice.cifra_moeda(o.codigo_indice) else '%' end unidade_bonus_desconto,
         case when p.tp_acrescimo_habilitacao = 'V' then pkg_indice.cifra_moeda(o.codigo_indice) else '%' end
           unidade_acrescimo_habilitacao,
         c.tipo_desconto tipo_desconto_classificacao,
         coalesce(case when c.tipo_desconto = 'P' then c.percentual_desconto
                       else pkg_classificacao_pesagem.valor_desconto_por_indice(c.id_classificacao_pesagem,
                                                                                o.codigo_indice) end, 0)
           desconto_classificacao,
         case when c.tipo_desconto = 'P' then '%' else substr(pkg_indice.cifra_moeda(o.codigo_indice), 1, 5) end
           unidade_desconto_classificacao,
         coalesce(t.desconto, 0) desconto_tipificacao, '%' unidade_desconto_tipificacao,
         )" + relatorioacerto::SqlColunasLoteAcerto("funrural_lote") + R"(
         )" + relatorioacerto::SqlColunasEmailsAcerto() + R"(
    )" + relatorioacerto::SqlTabelasLoteAcerto() + R"(
    left join talpo_pec.linha_abate la on la.id_linha_abate = p.id_linha_abate
    left join talpo_pec.destino_abate da on da.id_destino_abate = p.id_destino_abate
    )" + relatorioacerto::SqlJuncoesLoteAcerto() + R"(
), negociado as (
  select b.*,
         round(b.valor_base
               + case when b.tipo_valor = 'V' then b.valor_bonus_desconto
                      else b.valor_bonus_desconto * b.valor_base / 100 end
               + case when b.tp_acrescimo_habilitacao = 'V' then b.acrescimo_habilitacao
                      else b.acrescimo_habilitacao * b.valor_base / 100 end, 2) valor_negociado
    from base b
), acertado as (
  select n.*,
         round(n.valor_negociado
               - case when n.tipo_desconto_classificacao = 'V' then n.desconto_classificacao
                      else n.desconto_classificacao * n.valor_negociado / 100 end
               - n.desconto_tipificacao * n.valor_negociado / 100, 2) valor_acerto
    from negociado n
), linhas as (
  select a.*, round(a.peso_liquido / 15 * a.valor_acerto, 4) valor_total
    from acertado a
), )" + relatorioacerto::SqlFundosNotasAcerto() + R"(), totais as (
  -- Each statement (a lot sequence, or every lot with one receipt) averages its own rows.
  select x.*,
         coalesce(round(sum(x.peso_liquido) over s / nullif(sum(x.quantidade) over s, 0) / 15, 2), 0) total_arroba,
         coalesce(round(sum(x.valor_total) over s / nullif(sum(x.peso_liquido) over s / 15, 0), 4), 0)
           media_valor_unitario,
         round(sum(x.valor_total) over (), 4) valor_total_bruto,
         coalesce(round(sum(x.arroba * x.valor_base) over s / nullif(sum(x.arroba) over s, 0), 2), 0) media_valor_base,
         coalesce(round(sum(x.arroba * x.valor_bonus_desconto) over s / nullif(sum(x.arroba) over s, 0), 2), 0)
           media_valor_bonus_desconto,
         coalesce(round(sum(x.arroba * x.acrescimo_habilitacao) over s / nullif(sum(x.arroba) over s, 0), 2), 0)
           media_acrescimo_habilitacao,
         coalesce(round(sum(x.arroba * x.valor_negociado) over s / nullif(sum(x.arroba) over s, 0), 2), 0)
           media_valor_negociado
    from linhas x
  window s as (partition by x.sequencia)
)
)" + relatorioacerto::SqlLinhasLoteAcerto("funrural_lote");
}

// Has no position: a column starts where the widths before it end, so the order of the table is
// the order on paper. An empty `titulo` marks a unit column, which shares the caption of the
// column before it; an empty `formato` marks text, left-aligned.
struct TColunaContrato {
    const char* campo;
    const char* titulo;
    double largura;
    const char* formato;
};

// The part after the semicolon formats negatives; a zero still prints as 0.00.
const char* const kDinheiro = "#,0.00;-#,0.00";

// Landscape A4: 277 mm between the margins; the columns follow one another.
// Figures get the room their largest values take at 7 points; descriptions,
// at 5.5 points, the room of the longest ones (a slaughter line, a quality, an
// age or a weight class such as "Vaca acima de 12@").
const TColunaContrato kColunasContrato[] = {
    {"ESPECIE", "Espécie", 10.7, ""},
    {"CLASSIFICACAO", "Classificação", 22, ""},
    {"QUALIDADE", "Qualidade", 23.5, ""},
    {"QUANTIDADE", "Qtde.", 9, "#,0.0;-#,0.0"},
    {"PESO_LIQUIDO", "Líquido", 13, kDinheiro},
    {"VALOR_BASE", "Valor Base", 12, "#,0.0000;-#,0.0000"},
    {"VALOR_BONUS_DESCONTO", "Bônus/Desconto", 9.5, kDinheiro},
    {"UNIDADE_BONUS_DESCONTO", "", 4, ""},
    {"ACRESCIMO_HABILITACAO", "(+) Habilitação", 9.5, kDinheiro},
    {"UNIDADE_ACRESCIMO_HABILITACAO", "", 4, ""},
    {"VALOR_NEGOCIADO", "Negociado", 12.5, kDinheiro},
    {"DESCONTO_CLASSIFICACAO", "(-) Faixa Peso", 9.5, kDinheiro},
    {"UNIDADE_DESCONTO_CLASSIFICACAO", "", 4, ""},
    {"DESCONTO_TIPIFICACAO", "(-) Destino", 9, kDinheiro},
    {"UNIDADE_DESCONTO_TIPIFICACAO", "", 3, ""},
    {"VALOR_ACERTO", "Valor Acerto", 11, kDinheiro},
    {"ARROBA", "@ Total", 12, kDinheiro},
    {"VALOR_TOTAL", "Valor Total", 15, kDinheiro},
    {"ARROBA_MEDIA", "@ Média", 10, kDinheiro},
    {"ID_IDADE", "Idade", 17, ""},
    {"FAIXA_PESAGEM", "Faixa de Pesagem", 21, ""},
    {"TIPIFICACAO", "Destino", 13, ""},
    {"HABILITACAO", "Habilitação", 14, ""},
};
// In mm. The 23 widths add up to 268.2 and the 22 gaps to 8.8, exactly the 277 available, so a
// wider column or a new one must take its room from others.
const double kEspaco = 0.4;

// The component's name comes from the field's, so placing a field twice through here would repeat
// a name. The font size is left to the caller.
TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& campo, double esquerda,
                     double topo, double largura, const std::string& formato = {}) {
    auto* t = band->AddDBText("ppDB" + campo + "Contrato", pipeline, campo, esquerda, topo, largura, formato);
    if (!formato.empty()) t->Alignment = TAlignment::Right;
    return t;
}

// Where a column starts.
double Esquerda(const char* campo) {
    // Adds up widths and gaps just as the loop of CriaRelatorioContrato does, so that a sum lands
    // under its column: QUALIDADE starts at 10.7 + 0.4 + 22 + 0.4 = 33.5.
    double esquerda = 0;
    for (const auto& c : kColunasContrato) {
        if (std::string(c.campo) == campo) return esquerda;
        esquerda += c.largura + kEspaco;
    }
    // A name the table lacks ends up here, at 277.4, past the right margin and with no error.
    return esquerda;
}

// Goes with Esquerda: the two together give a group sum the place and width of its detail column.
double Largura(const char* campo) {
    for (const auto& c : kColunasContrato)
        if (std::string(c.campo) == campo) return c.largura;
    // An unknown name gives a field of no width, so the names in `somas` must match the table's to
    // the letter.
    return 0;
}

} // namespace

// Builds the report once, from the query outwards: pipeline, frame, detail columns, group footer,
// page footer and summary. What depends on the group being printed is left to the BeforePrint
// handlers, which use the pointers kept here.
void TF_OrdemCompraDetalheRelAdiantamento::CriaRelatorioContrato() {
    Q_RelatorioContrato = framework::Consulta(this, "Q_RelatorioContrato", SqlRelatorioContrato());
    ppRelatorioContrato = CreateComponent<TReport>(this, "ppRelatorioContrato");
    ppRelatorioContrato->Orientation = TOrientation::Landscape;
    pipelinesAcerto_.push_back(std::make_unique<TDataSetPipeline>(Q_RelatorioContrato));
    // Points at the pipeline itself, not at its slot in the vector, so it stays valid when
    // CriaResumosAcerto adds further pipelines. The vector owns it and must outlive the report's
    // use of it.
    TReportPipeline* p = pipelinesAcerto_.back().get();
    ppRelatorioContrato->BeforePrint = [this](TReport* r) { ppRelatorioContratoBeforePrint(r); };

    // Ends the names of the shared parts' components, keeping them apart from those of another
    // statement on the same form.
    const relatorioacerto::TSufixos sufixos{"Contrato", "Contrato"};
    // With the 1 mm between caption and field, the left fields run from 35 to 155, the middle ones
    // from 195 to 243 and the right one from 254 to 274, so none meets the next column.
    const relatorioacerto::TQuadroLote quadro =
        relatorioacerto::CriaQuadroLote(ppRelatorioContrato, p, sufixos, 124,
                                        {{{0, 34, 120}, {160, 34, 48}, {245, 8, 20}}});
    logoContrato_ = quadro.logo;
    TReportGroup* grupo = quadro.grupo;
    TReportBand* cabecalho = grupo->Header();
    TReportBand* detalhe = ppRelatorioContrato->Detail();
    detalhe->Height = 4;
    const size_t colunas = std::size(kColunasContrato);
    double esquerda = 0;
    for (size_t i = 0; i < colunas; ++i) {
        // The index, rather than a range loop, is needed to look at the next column.
        const TColunaContrato& c = kColunasContrato[i];
        // A value's caption spans its unit's column (the next one, untitled) too.
        const bool comUnidade = i + 1 < colunas && std::string(kColunasContrato[i + 1].titulo).empty();
        // The bound is tested first, so the last column never reads past the table. Bônus/Desconto
        // gets 9.5 + 0.4 + 4 = 13.9 mm for its caption, while its value below keeps 9.5.
        const double largura = comUnidade ? c.largura + kEspaco + kColunasContrato[i + 1].largura : c.largura;
        auto* legenda =
            Rotulo(cabecalho, std::string("ppTitulo") + c.campo + "Contrato", c.titulo, esquerda, 21, largura);
        legenda->Font.bold = true;
        legenda->Font.size = 6;
        legenda->WordWrap = true; // narrow columns take their caption on two lines
        auto* valor = Campo(detalhe, p, c.campo, esquerda, 0, c.largura, c.formato);
        // Text with a title is a description, small and wrapped. A unit has neither format nor
        // title and so prints at 7 points, like the figure it follows.
        const bool descricao = !*c.formato && *c.titulo;
        valor->Font.size = descricao ? 5.5 : 7;
        valor->WordWrap = descricao; // a longer description goes on below
        // Kept so that ppRelatorioContratoBeforePrint can show or hide the age column. Hiding it
        // leaves its 17 mm blank, for the columns after it are placed here once.
        if (std::string(c.campo) == "ID_IDADE") {
            tituloIdadeContrato_ = legenda;
            idadeContrato_ = valor;
        }
        esquerda += c.largura + kEspaco;
    }

    TReportBand* rodapeGrupo = grupo->Footer();
    // Room for the line of sums; the producer-invoice region starts right below it.
    rodapeGrupo->Height = 6;
    rodapeGrupo->BeforePrint = [this](TReportBand*) { ppGroupFooterBand3BeforePrint(); };
    // `campo` is the query's group figure and `coluna` the detail column it prints under. Despite
    // its name, TOTAL_ARROBA is an average per head and so belongs under ARROBA_MEDIA: 3000 kg
    // over 10 heads give 3000 / 10 / 15 = 20.00.
    const struct {
        const char* campo;
        const char* coluna;
        const char* formato;
    } somas[] = {
        {"GRUPO_QUANTIDADE", "QUANTIDADE", "#,0.0;-#,0.0"},
        {"GRUPO_PESO_LIQUIDO", "PESO_LIQUIDO", kDinheiro},
        {"MEDIA_VALOR_BASE", "VALOR_BASE", kDinheiro},
        {"MEDIA_VALOR_BONUS_DESCONTO", "VALOR_BONUS_DESCONTO", kDinheiro},
        {"MEDIA_ACRESCIMO_HABILITACAO", "ACRESCIMO_HABILITACAO", kDinheiro},
        {"MEDIA_VALOR_NEGOCIADO", "VALOR_NEGOCIADO", kDinheiro},
        {"GRUPO_ARROBA", "ARROBA", kDinheiro},
        {"GRUPO_VALOR_TOTAL", "VALOR_TOTAL", kDinheiro},
        {"TOTAL_ARROBA", "ARROBA_MEDIA", kDinheiro},
    };
    // Places are looked up by name, so the sums follow when columns are reordered or resized.
    for (const auto& s : somas)
        Campo(rodapeGrupo, p, s.campo, Esquerda(s.coluna), 0, Largura(s.coluna), s.formato)->Font.size = 7;
    // Appends a caption and a value label for each of three lines. PreencheNotasProdutor writes to
    // items 1, 3 and 5, so the vector must be empty before this call.
    CriaNotasProdutor(rodapeGrupo, notasProdutorContrato_, "Contrato");
    // These three must exist before CriaResumosAcerto wraps them in pipelines; their parameters
    // are set per group, in the footer's handlers.
    Q_PesagemFetoContrato = relatorioacerto::ConsultaPesagemFeto(this, "Q_PesagemFetoContrato");
    Q_ResumoQualidadeContrato = relatorioacerto::ConsultaResumoQualidade(this, "Q_ResumoQualidadeContrato");
    Q_ResumoIdadeContrato = relatorioacerto::ConsultaResumoIdade(this, "Q_ResumoIdadeContrato");
    // The sums, the producer-invoice region, the fetal weighings, then the amounts.
    auto valores = [this, p, sufixos](TReportBand* band, double topo) {
        // Runs while the report is being built, not when it prints, so the label is set before
        // ppGroupFooterBand3BeforePrint uses it. Called with 6, it returns 6 + 12 = 18, where the
        // quality summary starts.
        LabelFundepecContrato = relatorioacerto::CriaTotaisLote(band, topo, p, sufixos);
        return topo + relatorioacerto::kAlturaTotaisLote;
    };
    // The place given here is only the first one: the footer's handler moves this sub-report for
    // each group, and what is nested in it moves along.
    pesagemFetoContrato_ = relatorioacerto::CriaResumosAcerto(
        rodapeGrupo, rodapeGrupo->Height,
        {Q_PesagemFetoContrato, Q_ResumoQualidadeContrato, Q_ResumoIdadeContrato,
         [this] { ppSummaryBand16BeforePrint(); }},
        valores, "Contrato", pipelinesAcerto_);

    relatorioacerto::CriaRodapeLote(ppRelatorioContrato, p, sufixos, 90, 170, 237);
    relatorioacerto::CriaSumarioLote(ppRelatorioContrato, p, sufixos, 251);
}

void TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioContratoBeforePrint(TReport*) {
    // Set at print time, so the choice may change after the report is built. Caption and value
    // must switch together.
    tituloIdadeContrato_->Visible = AgruparPorIdade;
    idadeContrato_->Visible = AgruparPorIdade;
    // The logo is read once per window; a logo that cannot be read leaves the image empty.
    relatorioacerto::CarregaLogotipo(logoContrato_);
}

// Runs before the footer's sub-reports print, while the statement's query stands on a row of the
// group. The age summary is not reopened here but later, by ppSummaryBand16BeforePrint.
void TF_OrdemCompraDetalheRelAdiantamento::ppGroupFooterBand3BeforePrint() {
    const double ordem = Q_RelatorioContrato->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat();
    relatorioacerto::ReabreResumo(Q_ResumoQualidadeContrato, ordem,
                                  Q_RelatorioContrato->FieldByName("SEQUENCIA")->AsFloat());
    relatorioacerto::ReabrePesagemFeto(Q_PesagemFetoContrato,
                                       Q_RelatorioContrato->FieldByName("ID_LOTE_ABATE")->AsFloat());
    // The label sits in the fetal sub-report's summary, inside this footer, so its caption must be
    // set before that prints.
    LabelFundepecContrato->Caption = relatorioacerto::LegendaFundepec(Q_RelatorioContrato);
    // 6 without the producer-invoice region, 22 in layout "C", where the region fills the room
    // between.
    pesagemFetoContrato_->Top = PreencheNotasProdutor(notasProdutorContrato_, Q_RelatorioContrato);
}

// Called through AntesResumoIdade when the quality table's summary is about to print, just ahead
// of the age table nested in it. It passes the same order and sequence as the quality summary, so
// both cover the same lots.
void TF_OrdemCompraDetalheRelAdiantamento::ppSummaryBand16BeforePrint() {
    relatorioacerto::ReabreResumo(Q_ResumoIdadeContrato, Q_RelatorioContrato->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat(),
                                  Q_RelatorioContrato->FieldByName("SEQUENCIA")->AsFloat());
}

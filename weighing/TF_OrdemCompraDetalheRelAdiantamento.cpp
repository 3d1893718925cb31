/*
 * Shows the settlement of a cattle purchase order on screen or prints it, in one of three reports
 * chosen by the contract flag and the company's layout. The window's fields hold the advance and
 * the options; B_VisualizaClick passes them to AbreConsultasAcerto, which reads the company's
 * parameters and opens the statement of the chosen report, and then previews or prints that
 * report. Q_Parametros stays open in between, as the report is chosen from it a second time. The
 * file also holds report B's statement, columns and bands, whose handlers fill in the lot's footer
 * while printing.
 */
#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "weighing/RelatorioAcertoComum.h"
#include "weighing/RelatorioAcertoResumos.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Decimal.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

using namespace platform;
using namespace platform::report;
using relatorioacerto::Campo;
using relatorioacerto::Rotulo;

namespace {

// The company is found through the order. An order whose company has no parameters gives no row,
// which LayoutAcerto turns into an empty layout.
const char* const kSqlParametros = R"(select p.codigo_empresa, p.layout_acerto
  from talpo_pec.parametros p
  join talpo_pec.ordem_compra_gado o on o.codigo_empresa = p.codigo_empresa
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)";

// The default replaces a unit left null; a company without a row still gives an empty result.
const char* const kSqlParametroCompra = R"(select coalesce(pc.unidade_compra, 'A') unidade_compra
  from talpo_pec.parametro_ordem_compra_gado pc
 where pc.codigo_empresa = :CODIGO_EMPRESA)";

// Cancelled settlements paid nothing in advance.
const char* const kSqlAdiantamento = R"(select coalesce(sum(a.valor_adiantamento), 0) valor_adiantamento
  from talpo_pec.acerto a
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and a.cancelado = 0)";

// One row per price row of the selected lots. Every average divides by a
// guarded divisor (an unweighed lot has rows of 0 heads or 0 kg) and gives 0
// then; only settlements that were not cancelled lend their rates and
// their invoices' fund amounts.
std::string SqlRelatorioB() {
    // An arroba is 15 kg: 450 kg from 2 heads at 300.00 make 30 arrobas, 15 per head and a value
    // of 9000. The value is computed from the unrounded weight, so 100 kg at 300.00 give 2000
    // although the arroba column shows 6.67. Despite its name, total_arroba is the average per
    // head of the statement. media_valor_unitario is weighted by arrobas: 30 at 300.00 and 10 at
    // 200.00 give 275. The gross total runs over all rows returned, across the statements.
    return "with " + relatorioacerto::SqlInicioLoteAcerto() + R"(
         e.descricao especie, c.descricao classificacao, coalesce(c.percentual_desconto, 0) percentual_desconto,
         c.peso_inicial, t.descricao tipificacao, q.descricao qualidade, p.quantidade, i.descricao id_idade,
         p.peso_liquido, p.valor_unitario,
         round(p.peso_liquido / 15, 2) arroba,
         coalesce(round(p.peso_liquido / 15 / nullif(p.quantidade, 0), 2), 0) arroba_media,
         round(p.peso_liquido / 15 * p.valor_unitario, 4) valor_total,
         )" + relatorioacerto::SqlColunasLoteAcerto("valor_funrural") + R"(
         )" + relatorioacerto::SqlColunasEmailsAcerto() + R"(
    )" + relatorioacerto::SqlTabelasLoteAcerto() + R"(
    )" + relatorioacerto::SqlJuncoesLoteAcerto() + R"(
), )" + relatorioacerto::SqlFundosNotasAcerto() + R"(), totais as (
  -- Each statement (a lot sequence, or every lot with one receipt) averages its own rows.
  select b.*,
         coalesce(round(sum(b.peso_liquido) over s / nullif(sum(b.quantidade) over s, 0) / 15, 2), 0) total_arroba,
         coalesce(round(sum(b.valor_total) over s / nullif(sum(b.peso_liquido) over s / 15, 0), 4), 0)
           media_valor_unitario,
         round(sum(b.valor_total) over (), 4) valor_total_bruto
    from base b
  window s as (partition by b.sequencia)
)
)" + relatorioacerto::SqlLinhasLoteAcerto("valor_funrural");
}

// Trims spaces and tabs at both ends, so "  1,5 " gives "1,5". Blank text has to leave early, as
// there is no first character from which to cut.
std::string SemEspacos(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1);
}

} // namespace


// Builds the controls, queries and reports in code. The queries come before the reports because
// CriaRelatorioB ties its pipeline to Q_RelatorioB, which must exist by then.
void TF_OrdemCompraDetalheRelAdiantamento::CreateComponents() {
    TF_Print_Form5::CreateComponents();
    SetName("F_OrdemCompraDetalheRelAdiantamento");
    SetCaption("Relatório de Acerto");
    B_Envia->SetVisible(true);
    B_Envia->OnClick = [this](TComponent* s) { B_EnviaClick(s); };
    // Viewing and printing share one handler, which tells them apart by the sender.
    B_Visualiza->OnClick = [this](TComponent* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](TComponent* s) { B_VisualizaClick(s); };

    ckbInformaValorAdiantamento = CreateComponent<TCheckBox>(this, "ckbInformaValorAdiantamento");
    ckbInformaValorAdiantamento->SetParent(this);
    ckbInformaValorAdiantamento->SetCaption("Valor do Adiantamento");
    ckbInformaValorAdiantamento->OnClick = [this](TComponent* s) { ckbInformaValorAdiantamentoClick(s); };
    edtValorAdiantamento = CreateComponent<TNumEdit>(this, "edtValorAdiantamento");
    edtValorAdiantamento->SetParent(this);
    edtValorAdiantamento->SetDecimals(2);
    edtValorAdiantamento->SetHint("Informe o Valor do Adiantamento");
    edtValorAdiantamento->OnChange = [this](TComponent* s) { edtValorAdiantamentoChange(s); };
    auto caixa = [this](const char* nome, const char* legenda) {
        auto* c = CreateComponent<TCheckBox>(this, nome);
        c->SetParent(this);
        c->SetCaption(legenda);
        return c;
    };
    chkRomaneioDoAbate = caixa("chkRomaneioDoAbate", "Enviar o Romaneio do Abate por e-mail");
    ckbImprimirGraxaria = caixa("ckbImprimirGraxaria", "Imprimir Graxaria");
    ckbImprimirContasBancarias =
        caixa("ckbImprimirContasBancarias", "Imprimir Contas Bancárias do Pecuarista no Cabeçalho");

    Q_Parametros = framework::Consulta(this, "Q_Parametros", kSqlParametros);
    Q_Parametro_Compra = framework::Consulta(this, "Q_Parametro_Compra", kSqlParametroCompra);
    Q_Adiantamento = framework::Consulta(this, "Q_Adiantamento", kSqlAdiantamento);
    Q_RelatorioB = framework::Consulta(this, "Q_RelatorioB", SqlRelatorioB());
    // The fetal weighings of the printing statement's lot (A, B).
    Q_PesagemFeto = relatorioacerto::ConsultaPesagemFeto(this, "Q_PesagemFeto");
    CriaRelatorioB();
    CriaRelatorioA();
    CriaResumosB();
    CriaRelatorioContrato();
    CriaConsultasEmail();
    CriaRelatorioRomaneioAbate();

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_OrdemCompraDetalheRelAdiantamento::FormCreate(TComponent* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    SetHeight(300);
    SetWidth(420);
}

// Each showing starts with the advance enabled and loaded from the order's settlements, the
// rendering option off and the romaneio file names empty.
void TF_OrdemCompraDetalheRelAdiantamento::FormShow(TComponent* Sender) {
    TF_Print_Form5::FormShow(Sender);
    ckbInformaValorAdiantamento->SetChecked(true);
    // Called by hand so that the colour, the read-only state and vINFORMA_ADTO match the tick,
    // whether or not setting it runs the click handler. It comes before the advance is loaded, as
    // it is the handler that can reset the amount.
    ckbInformaValorAdiantamentoClick(ckbInformaValorAdiantamento);
    ckbImprimirGraxaria->SetChecked(false);
    Q_Adiantamento->Close();
    Q_Adiantamento->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(vORDEM_COMPRA);
    Q_Adiantamento->Open();
    // The statement sums without grouping and so returns one row, with 0 for an order without
    // advances.
    if (!Q_Adiantamento->IsEmpty())
        edtValorAdiantamento->SetValue(Q_Adiantamento->FieldByName("VALOR_ADIANTAMENTO")->AsFloat());
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

// Unticking sets the amount to 0 and locks the field. vINFORMA_ADTO carries the choice to the
// statements as 1 or 0, so an advance of 0 that was entered differs from none being given.
void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick(TComponent*) {
    const bool informa = ckbInformaValorAdiantamento->Checked();
    if (!informa) edtValorAdiantamento->SetValue(0);
    edtValorAdiantamento->SetReadOnly(!informa);
    edtValorAdiantamento->SetColor(informa ? clWindow : clBtnFace);
    vINFORMA_ADTO = informa ? 1 : 0;
}

// Keeps the window's value in step with the field; B_VisualizaClick reads the field once more
// before it opens the statements.
void TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange(TComponent*) {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
}

// Takes the rate from the text of a caption: " 1,5 " is trimmed, its comma becomes a point and the
// result is 1.5. Text that is not a number, including an empty caption, gives 0.
double TF_OrdemCompraDetalheRelAdiantamento::AliquotaDaLegenda(const std::string& legenda) {
    std::string texto = SemEspacos(legenda);
    std::replace(texto.begin(), texto.end(), ',', '.');
    Decimal valor;
    return Decimal::TryParse(texto, valor) ? valor.ToDouble() : 0.0;
}

TF_OrdemCompraDetalheRelAdiantamento::TRelatorioAcerto
TF_OrdemCompraDetalheRelAdiantamento::RelatorioEscolhido(bool possuiContrato, const std::string& layoutAcerto) {
    // A contract decides before the layout is looked at, so an order with a contract gets its
    // report even when the company has no layout.
    if (possuiContrato) return TRelatorioAcerto::Contrato;
    // One rule chooses and opens: "A" alone is report A; "A1" is no layout at all.
    if (layoutAcerto == "A") return TRelatorioAcerto::A;
    // The first letter is enough here: "B", "B2" and "C" all give report B, while an empty layout
    // gives none.
    if (!layoutAcerto.empty() && (layoutAcerto[0] == 'B' || layoutAcerto[0] == 'C')) return TRelatorioAcerto::B;
    return TRelatorioAcerto::Nenhum;
}

// Reads what AbreConsultasAcerto last opened. Before that, or for a company without parameters,
// the layout is empty and no report is chosen unless there is a contract.
std::string TF_OrdemCompraDetalheRelAdiantamento::LayoutAcerto() const {
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName("LAYOUT_ACERTO")->AsString()
                                                               : std::string();
}

// Opens the two parameter queries and then the statement of the chosen report; the other reports'
// statements are left as they are. The order matters: the company code from Q_Parametros feeds
// Q_Parametro_Compra, and the layout decides which statement runs.
void TF_OrdemCompraDetalheRelAdiantamento::AbreConsultasAcerto(double ordem, double adiantamento, double filtraLote,
                                                               double informaAdto, double reciboUnico,
                                                               double graxaria) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    Q_Parametros->Open();
    Q_Parametro_Compra->Close();
    // Without a parameters row the company code is 0.
    Q_Parametro_Compra->ParamByName("CODIGO_EMPRESA")->SetAsFloat(
        Q_Parametros->IsEmpty() ? 0.0 : Q_Parametros->FieldByName("CODIGO_EMPRESA")->AsFloat());
    Q_Parametro_Compra->Open();

    const std::string layout = LayoutAcerto();
    switch (RelatorioEscolhido(vPOSSUI_CONTRATO, layout)) {
    case TRelatorioAcerto::A:
        // Report A has its own opening method and takes neither the layout nor the single receipt
        // option.
        AbreRelatorioA(ordem, adiantamento, filtraLote, informaAdto, graxaria);
        break;
    case TRelatorioAcerto::B:
        AbreRelatorioAcerto(Q_RelatorioB, layout, ordem, adiantamento, filtraLote, informaAdto, reciboUnico, graxaria);
        break;
    case TRelatorioAcerto::Contrato:
        AbreRelatorioAcerto(Q_RelatorioContrato, layout, ordem, adiantamento, filtraLote, informaAdto, reciboUnico,
                            graxaria);
        break;
    default: break;
    }
}

// Report B and the contract report take the same parameters, so both open through here. The
// statement is closed first so that it runs again with the new values. The layout is compared
// whole for the lot filter, unlike in RelatorioEscolhido: "C" lifts the filter, other layouts keep
// it.
void TF_OrdemCompraDetalheRelAdiantamento::AbreRelatorioAcerto(TQuery* relatorio, const std::string& layout,
                                                               double ordem, double adiantamento, double filtraLote,
                                                               double informaAdto, double reciboUnico,
                                                               double graxaria) {
    relatorio->Close();
    // Layout "C" reconciles the whole order with the producer's invoices.
    relatorio->ParamByName("FILTRA_LOTE_ABATE")->SetAsFloat(layout == "C" ? 0.0 : filtraLote);
    relatorio->ParamByName("ADIANTAMENTO")->SetAsFloat(adiantamento);
    relatorio->ParamByName("INFORMA_ADTO")->SetAsFloat(informaAdto);
    relatorio->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    relatorio->ParamByName("IMPRIME_RECIBO_UNICO")->SetAsFloat(reciboUnico);
    relatorio->ParamByName("GRAXARIA")->SetAsFloat(graxaria);
    // The rate comes from the text of CaptionFunrural; a caption that holds no number passes 0.
    relatorio->ParamByName("ALIQUOTA_FUNRURAL")->SetAsFloat(AliquotaDaLegenda(CaptionFunrural));
    relatorio->Open();
}

void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(TComponent* Sender) {
    // The fields are read again at this point, so the statements get what the window shows now.
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->Checked() ? 1 : 0;
    AbreConsultasAcerto(vORDEM_COMPRA, vVALOR_ADIANTAMENTO, vFILTRA_LOTE_ABATE, vINFORMA_ADTO, vIMPRIME_RECIBO_UNICO,
                        vIMPRIME_GRAXARIA);
    TReport* relatorio = nullptr;
    // Asked again after the queries have opened, with the same flag and the layout just read, so
    // the report matches the statement that is open. Asking before AbreConsultasAcerto would use
    // the layout of an earlier opening.
    switch (RelatorioEscolhido(vPOSSUI_CONTRATO, LayoutAcerto())) {
    case TRelatorioAcerto::A: relatorio = ppRelatorioA; break;
    case TRelatorioAcerto::B: relatorio = ppRelatorioB; break;
    case TRelatorioAcerto::Contrato: relatorio = ppRelatorioContrato; break;
    // Without a fitting layout no statement was opened and the window stays as it is, with nothing
    // shown or printed.
    case TRelatorioAcerto::Nenhum: return;
    }
    if (Sender == B_Imprime) {
        relatorio->DeviceType = "Printer";
        relatorio->Print();
    } else {
        relatorio->DeviceType = "Screen";
        Preview(Sender, relatorio);
    }
}

// ---- Report B -----------------------------------------------------------------

namespace {

// Portrait A4: 190 mm between the margins. Twelve columns fit only in a
// smaller type than the header's, and the descriptions take the room; a
// description wider than its column goes on in a second line of its row.
const double kFonteColunasB = 7;
// Each row gives the field, the caption, the left edge and width in mm, and the number format.
// Columns stand 1 mm apart and the last ends at 182 + 8 = 190, the full width, so widening one
// means narrowing another. An empty format marks text, which wraps and keeps its caption's default
// alignment.
const relatorioacerto::TColuna kColunasB[] = {
    {"ESPECIE", "Espécie", 0, 11, ""},
    {"CLASSIFICACAO", "Classificação", 12, 26, ""},
    {"TIPIFICACAO", "Tipificação", 39, 15, ""},
    {"QUALIDADE", "Qualidade", 55, 28, ""},
    {"QUANTIDADE", "Qtde.", 84, 9, "#,0.0;-#,0.0"},
    {"PESO_LIQUIDO", "Líquido", 94, 15, "#,0.00;-#,0.00"},
    {"VALOR_UNITARIO", "Unitário", 110, 14, "#,0.0000;-#,0.0000"},
    {"ARROBA", "@ Total", 125, 12, "#,0.00;-#,0.00"},
    {"VALOR_TOTAL", "Total", 138, 15, "#,0.00;-#,0.00"},
    {"ARROBA_MEDIA", "@ Média", 154, 12, "#,0.00;-#,0.00"},
    {"ID_IDADE", "Idade", 167, 14, ""},
    {"PERCENTUAL_DESCONTO", "Desc.", 182, 8, "0 %"},
};

// Finds a column of the table by its field name, so that the lot's sums can take over its
// position. A name missing from the table throws while the window is being built, before anything
// is printed.
const relatorioacerto::TColuna& ColunaB(const std::string& campo) {
    for (const auto& c : kColunasB)
        if (campo == c.campo) return c;
    throw std::logic_error("statement B has no column " + campo);
}

} // namespace

// Lays out report B from kColunasB: captions in the group header, values in the detail band, and
// the lot's sums and the producer's invoices in the group footer. The pipeline belongs to the
// window through pipelineB_ and the bands work with a plain pointer to it, so it has to live as
// long as the report is used.
void TF_OrdemCompraDetalheRelAdiantamento::CriaRelatorioB() {
    ppRelatorioB = CreateComponent<TReport>(this, "ppRelatorioB");
    pipelineB_ = std::make_unique<TDataSetPipeline>(Q_RelatorioB);
    TReportPipeline* p = pipelineB_.get();
    ppRelatorioB->BeforePrint = [this](TReport* r) { ppRelatorioBBeforePrint(r); };

    const relatorioacerto::TSufixos sufixos{"B", ""};
    const relatorioacerto::TQuadroLote quadro =
        relatorioacerto::CriaQuadroLote(ppRelatorioB, p, sufixos, 80, {{{0, 34, 84}, {120, 30, 24}, {176, 6, 7}}});
    logoB_ = quadro.logo;
    TReportGroup* grupo = quadro.grupo;
    TReportBand* cabecalho = grupo->Header();
    TReportBand* detalhe = ppRelatorioB->Detail();
    detalhe->Height = 5;
    for (const auto& c : kColunasB) {
        auto* legenda = Rotulo(cabecalho, std::string("ppTitulo") + c.campo, c.titulo, c.esquerda, 21, c.largura);
        legenda->Font.bold = true;
        legenda->Font.size = kFonteColunasB;
        // Figures' captions stand over the figures.
        if (*c.formato) legenda->Alignment = platform::report::TAlignment::Right;
        auto* valor = Campo(detalhe, p, c.campo, c.esquerda, 0, c.largura, c.formato);
        valor->Font.size = kFonteColunasB;
        // Text may go on in a second line; a figure stays in one, as it would be misread when
        // broken.
        valor->WordWrap = !*c.formato;
        // The age column's caption and value are remembered because their visibility is decided at
        // each printing, not here.
        if (std::string(c.campo) == "ID_IDADE") {
            tituloIdadeB_ = legenda;
            idadeB_ = valor;
        }
    }

    TReportBand* rodapeGrupo = grupo->Footer();
    rodapeGrupo->Height = 6;
    // The footer depends on the lot being printed, so it is filled in just before each printing of
    // the band.
    rodapeGrupo->BeforePrint = [this](TReportBand*) { ppGroupFooterBand1BeforePrint(); };
    // The lot's sums and averages under their columns.
    const std::pair<const char*, const char*> somas[] = {
        {"GRUPO_QUANTIDADE", "QUANTIDADE"},      {"GRUPO_PESO_LIQUIDO", "PESO_LIQUIDO"},
        {"MEDIA_VALOR_UNITARIO", "VALOR_UNITARIO"}, {"GRUPO_ARROBA", "ARROBA"},
        {"GRUPO_VALOR_TOTAL", "VALOR_TOTAL"},      {"TOTAL_ARROBA", "ARROBA_MEDIA"},
    };
    // Each sum takes the left edge, width and format of the detail column it belongs to, so a
    // change to the table moves both. TOTAL_ARROBA stands under the average column because it
    // holds arrobas per head.
    for (const auto& [campo, coluna] : somas) {
        const relatorioacerto::TColuna& c = ColunaB(coluna);
        Campo(rodapeGrupo, p, campo, c.esquerda, 0, c.largura, c.formato)->Font.size = kFonteColunasB;
    }
    CriaNotasProdutor(rodapeGrupo, notasProdutorB_, "B");

    relatorioacerto::CriaRodapeLote(ppRelatorioB, p, sufixos, 60, 110, 150);
    relatorioacerto::CriaSumarioLote(ppRelatorioB, p, sufixos, 164);
}

// The age column shows when the report is grouped by age. Hidden, it leaves its place empty, as
// the other columns have fixed positions.
void TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioBBeforePrint(TReport*) {
    tituloIdadeB_->Visible = AgruparPorIdade;
    idadeB_->Visible = AgruparPorIdade;
    // The logo is read once per window; a logo that cannot be read leaves the image empty.
    relatorioacerto::CarregaLogotipo(logoB_);
}

// Works on the lot at which Q_RelatorioB stands. The invoices have to be filled in before the
// fetal weighings are placed, since PreencheNotasProdutor returns the top edge for that block; the
// lot's summaries are opened last.
void TF_OrdemCompraDetalheRelAdiantamento::ppGroupFooterBand1BeforePrint() {
    LabelFundepecB->Caption = relatorioacerto::LegendaFundepec(Q_RelatorioB);
    pesagemFetoB_->Top = PreencheNotasProdutor(notasProdutorB_, Q_RelatorioB);
    AbreResumosB();
}

/*
 * Builds the slaughter report over three pipelines: the carcasses feed the page header, the rows
 * and the grand totals, and the other two feed summary tables. CriaRelatorio creates the report
 * and passes it to the helpers that fill its header, footer and summary. The tables are nested,
 * the one by species inside the summary of the one by classification. The logo and the user label
 * are handed back in the result, still without picture and name. No query is opened here, and
 * totals and averages are read from fields, not computed.
 */
#include "purchaseorders/LayoutRomaneioAbate.h"

#include "purchaseorders/ImpressaoRotulos.h"

#include <vector>

using namespace platform;
using namespace platform::report;

namespace layoutromaneioabate {

namespace {

const char* const kPeso = "##,###,##0.00";
// A final weight read as 0 (above 999.98) prints as a dash.
const char* const kPesoFinal = "#0.00;;  -    ";
// Heads of the first table may be halves.
const char* const kCabecas = "#,##0.0";
// Whole heads for the table by species: 12 prints as "12", where kCabecas would give "12.0".
const char* const kCabecasInteiras = "#,##0";

using impressaorotulos::Colunas;
using impressaorotulos::Legenda;
using impressaorotulos::Rotulo;
using impressaorotulos::TColuna;
using impressaorotulos::Texto;

// A sub-report of a band over a pipeline: its title holds the captions.
TReport& SubRelatorio(TReportBand* banda, const std::string& nome, double topo, TReportPipeline* pipeline) {
    // The sub-report holds a report of its own, and the reference returned is to that inner one.
    // The caller still has to place the columns on its title and detail.
    auto* sub = banda->Add<TReportSubReport>(nome);
    sub->Top = topo;
    TReport& r = sub->Report();
    r.DataPipeline = pipeline;
    r.Title()->Height = 5;
    r.Detail()->Height = 4;
    return r;
}

// "Quantidade de Animais", "Total" and "Média" of a table, each over its
// value; the value printables are named "ppDB" + prefix + field.
void Totais(TReportBand* banda, TReportPipeline* pipeline, const std::string& prefixo, const std::string& sufixo,
            double topo, const char* cabecas) {
    // Both tables have these three fields under the same names, so the prefix keeps the value
    // names apart and the suffix the caption names.
    const struct {
        const char* legenda;
        const char* campo;
        const char* formato;
    } totais[] = {{"Quantidade de Animais", "QUANTIDADE_TOTAL", cabecas},
                  {"Total", "PESO_TOTAL", kPeso},
                  {"Média", "MEDIA_TOTAL", kPeso}};
    for (const auto& t : totais) {
        Rotulo(banda, std::string("ppLabel") + t.campo + sufixo, t.legenda, 0, topo, 40);
        Texto(banda, pipeline, t.campo, 45, topo, 25, t.formato)->SetName("ppDB" + prefixo + t.campo);
        // Rows are 4 apart: starting at 5 they stand at 5, 9 and 13 and end at 17, within the
        // height of 18 that the first table's summary has.
        topo += 4;
    }
}

// Fills the page header and also the detail band, because the column captions belong in the
// header, where they repeat on each page above the rows.
void Cabecalho(TRelatorioRomaneioAbate& feito, const std::string& titulo, TReportPipeline* p) {
    TReportBand* cabecalho = feito.relatorio->Header();
    cabecalho->Height = 46;
    feito.logo = cabecalho->Add<TReportImage>("ppImageLogo");
    feito.logo->Width = 30;
    feito.logo->Height = 14;
    auto* nome = Rotulo(cabecalho, "ppLabelTitulo", titulo, 60, 3, 70, true);
    nome->Font.size = 14;
    nome->Alignment = TAlignment::Center;
    Legenda(cabecalho, p, "Pecuarista:", "PECUARISTA", 0, 16, 100);
    Legenda(cabecalho, p, "Propriedade:", "PROPRIEDADE", 0, 20, 100);
    Legenda(cabecalho, p, "Endereço:", "ENDERECO", 0, 24, 100);
    Legenda(cabecalho, p, "Cidade:", "CIDADE", 0, 28, 100);
    Legenda(cabecalho, p, "Quantidade:", "QUANTIDADE", 0, 32, 30);
    // The right-hand block: captions at 125, with 28 instead of the default 22 to fit the longer
    // ones. The left-hand values end at 22 + 100 = 122, so the two blocks do not touch.
    Legenda(cabecalho, p, "Lote:", "NUMERO_LOTE", 125, 16, 40, 28);
    Legenda(cabecalho, p, "OC:", "ID_ORDEM_COMPRA_GADO", 125, 20, 40, 28);
    Legenda(cabecalho, p, "Data de Abate:", "DATA_ABATE", 125, 24, 40, 28);
    Legenda(cabecalho, p, "Moeda:", "MOEDA", 125, 28, 40, 28);
    Legenda(cabecalho, p, "Curral:", "CURRAL", 125, 32, 40, 28);
    Legenda(cabecalho, p, "Estabelecimento:", "ESTABELECIMENTO", 125, 36, 40, 28);
    // The empty prefix leaves the names as "ppDB" plus the field. "Kilos" appears twice without a
    // clash, since names come from PESO1 and PESO2 and not from the captions.
    Colunas(cabecalho, 41, feito.relatorio->Detail(), p, "",
            {{"CATEGORIA", "Categoria", 0, 24, ""},
             {"CG", "CG", 25, 10, ""},
             {"BANDA_UM", "Banda Um", 36, 16, ""},
             {"PESO1", "Kilos", 53, 20, kPeso},
             {"BANDA_DOIS", "Banda Dois", 75, 18, ""},
             {"PESO2", "Kilos", 93, 20, kPeso},
             {"TOTAL", "Total", 116, 22, kPeso},
             {"DESDE", "Desde", 141, 20, "#0.00"},
             {"ATE", "Até", 164, 20, kPesoFinal}});
    feito.relatorio->Detail()->Height = 4;
}

void Rodape(TRelatorioRomaneioAbate& feito) {
    TReportBand* rodape = feito.relatorio->Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSistema", "Kestrova - Sistemas Corporativos", 0, 1, 50);
    // Holds just the prefix, with its trailing blank; the pointer goes back to the caller in the
    // result.
    feito.usuario = Rotulo(rodape, "ppLabelUsuario", "Usuário: ", 55, 1, 45);
    Rotulo(rodape, "ppLabelEmissao", "Emissão:", 105, 1, 14);
    // In this format "nn" stands for the minutes, "mm" being the month.
    rodape->AddSystemVariable("ppEmissao", TSystemVar::PrintDateTime, 119, 1, 32, "dd/mm/yyyy hh:nn")->Font.size = 8;
    rodape->AddSystemVariable("ppPagina", TSystemVar::PageNoDesc, 155, 1, 35)->Font.size = 8;
}

// The totals, then the table by classification; the table by species
// follows in that table's own summary, so it starts wherever the first ends.
void Sumario(TReport& r, const TPipelines& dados) {
    TReportPipeline* p = dados.carcacas;
    TReportBand* sumario = r.Summary();
    sumario->Height = 14;
    Rotulo(sumario, "ppLabelTotal", "TOTAL", 0, 1, 30, true);
    // The three totals repeat the left and width of the PESO1, PESO2 and TOTAL columns set in
    // Cabecalho; move them together.
    Texto(sumario, p, "TOTAL_BANDA_UM", 53, 1, 20, kPeso);
    Texto(sumario, p, "TOTAL_BANDA_DOIS", 93, 1, 20, kPeso);
    Texto(sumario, p, "TOTAL_GERAL", 116, 1, 22, kPeso);

    TReportPipeline* resumo = dados.resumo;
    TReport& tabela = SubRelatorio(sumario, "ppSubResumoRomaneio", 7, resumo);
    Colunas(tabela.Title(), 0, tabela.Detail(), resumo, "Resumo_",
            {{"ESPECIE", "Espécie", 0, 30, ""},
             {"CG", "CG", 31, 12, ""},
             {"CLASSIFICACAO", "Classificação Kg", 44, 45, ""},
             {"QUANTIDADE", "Quantidade", 90, 22, kCabecas},
             {"PESO", "Peso", 113, 28, kPeso},
             {"MEDIA", "Média", 142, 24, kPeso}});
    // A group closes when ESPECIE changes from one row to the next, so the rows must come sorted
    // by species; otherwise one species would print several subtotal lines.
    TReportGroup* especie = tabela.AddGroup("ESPECIE");
    especie->Footer()->Height = 5;
    const struct {
        const char* campo;
        double esquerda, largura;
        const char* formato;
    } subtotais[] = {{"QUANTIDADE_ESPECIE", 90, 22, kCabecas},
                     {"PESO_ESPECIE", 113, 28, kPeso},
                     {"MEDIA_ESPECIE", 142, 24, kPeso}};
    // Subtotals take the places of the quantity, weight and average columns above, in bold to tell
    // them from the rows.
    for (const auto& t : subtotais) {
        auto* texto = Texto(especie->Footer(), resumo, t.campo, t.esquerda, 0.5, t.largura, t.formato);
        texto->SetName(std::string("ppDBResumo_") + t.campo);
        texto->Font.bold = true;
    }
    TReportBand* fim = tabela.Summary();
    fim->Height = 18;
    Rotulo(fim, "ppLabelResumo", "Resumo", 0, 1, 30, true);
    Totais(fim, resumo, "Resumo_", "Resumo", 5, kCabecas);

    TReportPipeline* porEspecie = dados.porEspecie;
    // At 19, below the three total lines that end at 17. As part of the first table's summary, it
    // moves down as that table gains rows.
    TReport& especies = SubRelatorio(fim, "ppSubResumoEspecie", 19, porEspecie);
    Colunas(especies.Title(), 0, especies.Detail(), porEspecie, "Especie_",
            {{"ESPECIE", "Espécie", 0, 40, ""},
             {"QUANTIDADE", "Quantidade", 45, 22, kCabecasInteiras},
             {"PESO", "Peso", 70, 28, kPeso},
             {"MEDIA", "Média", 100, 24, kPeso}});
    TReportBand* totais = especies.Summary();
    totais->Height = 13;
    Totais(totais, porEspecie, "Especie_", "Especie", 1, kCabecasInteiras);
}

} // namespace

TRelatorioRomaneioAbate CriaRelatorio(TComponent* dono, const std::string& titulo, const TPipelines& dados) {
    TRelatorioRomaneioAbate feito;
    // Must be set before the helpers run, since they reach the report through this result.
    feito.relatorio = CreateComponent<TReport>(dono, "rbRelatorioRomaneioAbate");
    TReport& r = *feito.relatorio;
    r.DataPipeline = dados.carcacas;
    r.Caption = titulo;
    Cabecalho(feito, titulo, dados.carcacas);
    Rodape(feito);
    Sumario(r, dados);
    return feito;
}

} // namespace layoutromaneioabate

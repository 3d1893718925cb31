/*
 * Lays out two purchase order reports in code and adjusts them while they print. The constructor
 * builds both at once; values then flow from the queries, through one pipeline per report or
 * sub-report, into printables bound by field name. Both layouts share the builders of the order's
 * header and of its advances, so a change there shows in both. Printables that depend on the order
 * are kept in members, which the BeforePrint events fill, caption or hide. The group footer event
 * reads the current row of Q_Relatorio and reopens the advances from it before their sub-report
 * prints.
 */
#include "purchaseorders/DocumentoOrdemCompra.h"

#include "helpers/U_TALPO.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

#include <string>

using namespace platform;
using namespace platform::report;

namespace {

// Two decimals, for prices, weights and distances. Being a format other than the date one, it also
// makes Campo align the value to the right.
constexpr const char* kNumero = "#,##0.00";

TReportLabel* Rotulo(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                     double topo, double largura, bool negrito = false) {
    auto* r = band->AddLabel(nome, legenda, esquerda, topo, largura);
    r->Font.bold = negrito;
    r->AutoSize = true; // a caption is never cut
    return r;
}

// Places a field under the name "ppDB" plus the field name. Adiantamentos looks two of its columns
// up by that name, so the pattern here and the names there must agree.
TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& campo, double esquerda,
                     double topo, double largura, const std::string& formato = {}) {
    auto* t = band->AddDBText("ppDB" + campo, pipeline, campo, esquerda, topo, largura, formato);
    // The format tells the kind of value: "#,##0" is a number and goes to the right, while an
    // empty format (text) or exactly "dd/mm/yyyy" keeps the default alignment. A date written in
    // another format would be aligned as a number.
    if (!formato.empty() && formato != "dd/mm/yyyy") t->Alignment = TAlignment::Right;
    return t;
}

// A column of a table printed by a band: its title, its field, its place.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
    // Empty, never null, when there is no format: Campo takes it as a std::string, which cannot be
    // built from a null pointer.
    const char* formato;
};

// Titles on `titulos` and fields on `detalhe`, one per column.
void Colunas(TReportBand* titulos, double topo, TReportBand* detalhe, TReportPipeline* pipeline,
             std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        auto* titulo = Rotulo(titulos, std::string("ppTitulo") + c.campo, c.titulo, c.esquerda, topo, c.largura, true);
        auto* campo = Campo(detalhe, pipeline, c.campo, c.esquerda, 0, c.largura, c.formato);
        // The title follows its field, so a number's title ends over the digits and a text's title
        // starts over the text.
        titulo->Alignment = campo->Alignment;
    }
}

TReportSystemVariable* Sistema(TReportBand* band, const std::string& nome, TSystemVar tipo, double esquerda,
                               double largura, const std::string& formato = {}) {
    return band->AddSystemVariable(nome, tipo, esquerda, 1, largura, formato);
}

} // namespace

// Copies the query pointers, not the queries: they belong to the caller and must stay valid for as
// long as the reports can print. The print events use them without a null check.
TDocumentoOrdemCompra::TDocumentoOrdemCompra(TComponent* owner, const TDadosDocumentoOrdemCompra& dados)
    : TComponent(owner), dados_(dados) {
    CriaDocumento();
    CriaAnexo();
}

// Defaulted here and not in the header, where TDataSetPipeline is only declared: destroying the
// unique_ptrs needs the complete type.
TDocumentoOrdemCompra::~TDocumentoOrdemCompra() = default;

// Makes a new pipeline on each call, even for a query that already has one: Q_Relatorio gets one
// per report. The vector may grow and move its unique_ptrs, but the pipelines stay where they are,
// so the pointers returned earlier remain good.
TDataSetPipeline* TDocumentoOrdemCompra::Pipeline(TQuery* query) {
    pipelines_.push_back(std::make_unique<TDataSetPipeline>(query));
    return pipelines_.back().get();
}

// The order's parties, terms and notes, and the titles of its items: the same
// in both layouts but for the price columns.
void TDocumentoOrdemCompra::CabecalhoDoGrupo(TReport& report, bool Anexo) {
    // The report must already have its pipeline, which the header and item fields are bound to;
    // both callers set it before this call.
    TReportPipeline* p = report.DataPipeline;
    // This has to be the first group of the report: the callers fetch it again with
    // Groups().front() to fill its footer.
    TReportGroup* grupo = report.AddGroup("id_ordem_compra_gado");
    TReportBand* cabecalho = grupo->Header();
    cabecalho->Height = 92;
    const struct {
        const char* legenda;
        // Null when the line has no code; otherwise the code is printed between the caption and
        // the value.
        const char* codigo;
        const char* campo;
        // Left and top are the caption's; the width is the value's.
        double esquerda, topo, largura;
        const char* formato;
    } linhas[] = {
        {"Emissão:", nullptr, "data_emissao", 0, 0, 30, "dd/mm/yyyy"},
        {"Assessor:", "id_entidade_acessor", "Nome_Assessor", 0, 5, 120, ""},
        {"Pecuarista:", "id_entidade_proprietario", "Nome_pecuarista", 0, 10, 120, ""},
        {"Propriedade:", "Id_Propriedade_Rural", "descricao_propriedade_rural", 0, 15, 120, ""},
        {"Endereço:", nullptr, "endereco", 0, 20, 120, ""},
        {"CNPJ:", nullptr, "CPF_CNPJ", 0, 25, 45, ""},
        {"I.E.:", nullptr, "inscricao_produtor", 95, 25, 45, ""},
        {"Cidade:", nullptr, "descricao_cidade", 0, 30, 60, ""},
        {"Cep:", nullptr, "cep", 95, 30, 25, ""},
        {"Fone:", nullptr, "fone", 0, 35, 45, ""},
        {"Fax:", nullptr, "fax", 95, 35, 45, ""},
        {"Transportadora:", "sequencial_transportadora", "razao_transportadora", 0, 40, 120, ""},
        {"Qtde. Veículos:", nullptr, "quantidade_caminhao", 0, 45, 20, ""},
        {"Frete:", nullptr, "TipoFrete", 60, 45, 45, ""},
        {"KM Total:", nullptr, "km_frete", 135, 45, 25, kNumero},
    };
    // The values start past the widest caption ("Transportadora:").
    for (const auto& l : linhas) {
        Rotulo(cabecalho, std::string("ppLabel") + l.campo, l.legenda, l.esquerda, l.topo, 28);
        // "Assessor:" at 0 puts its code at 29 to 49 and its name at 50. "Frete:" at 60 has no
        // code, so its value runs from 89 to 134, just short of "KM Total:" at 135.
        double x = l.esquerda + 29;
        if (l.codigo) {
            Campo(cabecalho, p, l.codigo, x, l.topo, 20);
            x += 21;
        }
        // Undoes the right alignment that Campo gives to a number, so that the kilometres stand
        // next to their caption like the other values.
        Campo(cabecalho, p, l.campo, x, l.topo, l.largura, l.formato)->Alignment = TAlignment::Left;
    }
    Rotulo(cabecalho, "ppLabelObservacoes", "Observações Gerais", 0, 51, 95, true);
    // The two notes stand side by side, at 0 to 92 and 96 to 188, and end at 56 + 24 = 80, above
    // the item titles at 86.
    auto* observacao = cabecalho->Add<TReportMemo>("ppDBMemoObservacao");
    observacao->DataPipeline = p;
    observacao->DataField = "observacao";
    observacao->Top = 56;
    observacao->Width = 92;
    observacao->Height = 24;
    Rotulo(cabecalho, "ppLabelObservacoesRecebimento", "Observações Recebimento", 96, 51, 95, true);
    auto* recebimento = cabecalho->Add<TReportMemo>("ppDBMemoObservacaoRecebimento");
    recebimento->DataPipeline = p;
    recebimento->DataField = "observacao_recebimento";
    recebimento->Left = 96;
    recebimento->Top = 56;
    recebimento->Width = 92;
    recebimento->Height = 24;

    // Each caption whole in its column, two millimetres at least from the next.
    TReportBand* detalhe = report.Detail();
    detalhe->Height = 5;
    // Both tables print valor_arroba, under different titles. The attachment adds the table price
    // and its tolerance, the document has valor_pauta instead. The group footers repeat the left
    // and width of the quantity and item value columns for their totals, so a column moved here
    // must be moved there too.
    if (Anexo)
        Colunas(cabecalho, 86, detalhe, p,
                {{"Espécie do Gado", "descricao_especie", 0, 34, ""},
                 {"Quantidade", "quantidade", 36, 23, "#,##0"},
                 {"Média de Peso", "peso_medio", 62, 28, kNumero},
                 {"Valor Unitário", "valor_arroba", 93, 27, kNumero},
                 {"Valor Item", "ValorItem", 122, 23, kNumero},
                 {"Valor Tabela", "valor_tabela_preco", 147, 25, kNumero},
                 {"Tolerância", "valor_tabela_tolerancia", 174, 22, kNumero}});
    else
        Colunas(cabecalho, 86, detalhe, p,
                {{"Espécie do Gado", "descricao_especie", 0, 55, ""},
                 {"Quantidade", "quantidade", 56, 24, "#,##0"},
                 {"Média de Peso", "peso_medio", 82, 29, kNumero},
                 {"Valor Pauta", "valor_pauta", 113, 24, kNumero},
                 {"Valor Arroba", "valor_arroba", 139, 26, kNumero},
                 {"Valor Item", "ValorItem", 167, 25, kNumero}});
}

// The order's advances, summed as "Total Adiantamento".
TReportSubReport* TDocumentoOrdemCompra::Adiantamentos(TReportBand* rodape, double topo) {
    // Builds the sub-report inside the given footer, with a pipeline of its own, and returns it so
    // that the caller can hide it. It does not open the query: the rows are those that
    // ReabreAdiantamentos last loaded.
    auto* sub = rodape->Add<TReportSubReport>("ppSubReportAdiantamentos");
    sub->Top = topo;
    TReport& r = sub->Report();
    r.DataPipeline = Pipeline(dados_.Q_RelatorioAdiantamento);
    TReportBand* titulo = r.Title();
    titulo->Height = 11;
    Rotulo(titulo, "ppLabelAdiantamentos", "Adiantamentos", 0, 0, 60, true);
    TReportBand* detalhe = r.Detail();
    detalhe->Height = 5;
    Colunas(titulo, 6, detalhe, r.DataPipeline,
            {{"Data", "DATA_PAGAMENTO", 0, 20, "dd/mm/yyyy"},
             {"Tipo", "TIPO", 21, 22, ""},
             {"Favorecido", "FAVORECIDO", 44, 50, ""},
             {"Banco", "NOME_BANCO", 95, 28, ""},
             {"Agência", "AGENCIA", 124, 17, ""},
             {"Conta Corrente", "CONTA_CORRENTE", 142, 31, ""},
             {"Valor", "VALOR", 174, 23, kNumero}});
    // A long payee or bank name goes on in a second line of its row.
    for (const char* campo : {"ppDBFAVORECIDO", "ppDBNOME_BANCO"})
        static_cast<TReportPrintable*>(detalhe->FindComponent(campo))->WordWrap = true;
    TReportBand* sumario = r.Summary();
    sumario->Height = 6;
    Rotulo(sumario, "ppLabelTotalAdiantamento", "Total Adiantamento", 120, 1, 40, true);
    // The total is a field of the query, not a sum made by the report. It takes the left and width
    // of the "Valor" column to stand under it.
    Campo(sumario, r.DataPipeline, "TOTAL_ADIANTAMENTO", 174, 1, 23, kNumero);
    return sub;
}

// Builds the order document. The pipeline is set before the bands because the header, the group
// and the footers all bind their fields to it.
void TDocumentoOrdemCompra::CriaDocumento() {
    ppReport1 = CreateComponent<TReport>(this, "ppReport1");
    ppReport1->Caption = "Ordem de Compra";
    ppReport1->MarginTop = ppReport1->MarginBottom = ppReport1->MarginLeft = ppReport1->MarginRight = 6.35;
    ppReport1->DataPipeline = Pipeline(dados_.Q_Relatorio);
    ppReport1->BeforePrint = [this](TReport* r) { ppReport1BeforePrint(r); };
    TReportPipeline* p = ppReport1->DataPipeline;

    TReportBand* cabecalho = ppReport1->Header();
    cabecalho->Height = 34;
    cabecalho->BeforePrint = [this](TReportBand*) { ppHeaderBand1BeforePrint(); };
    // Starts without a picture; ppReport1BeforePrint loads it at the first print.
    logo_ = cabecalho->Add<TReportImage>("ppImage1");
    logo_->Width = 35;
    logo_->Height = 18;
    const struct {
        const char* legenda;
        const char* campo;
    } empresa[] = {{"Empresa:", "fornecedor"}, {"Endereço:", "EnderecoEmpresa"}, {"Município:", "cidadeEmpresa"},
                   {"Fone/Fax:", "FoneFax"},   {"CNPJ / I.E.", "CNPJ_INSCRICAO"}};
    // Five lines, 5 apart, from 0 to 20, starting at 38 to clear the logo's width of 35. The last
    // one ends at 25, above the title at 27.
    double topo = 0;
    for (const auto& e : empresa) {
        Rotulo(cabecalho, std::string("ppLabel") + e.campo, e.legenda, 38, topo, 22);
        Campo(cabecalho, p, e.campo, 61, topo, 90);
        topo += 5;
    }
    // This caption is a placeholder: ppHeaderBand1BeforePrint replaces it with the one that
    // carries the order's number.
    titulo_ = Rotulo(cabecalho, "ppLabelTitulo", "Ordem de Compra", 38, 27, 150, true);
    titulo_->Font.size = 12;

    CabecalhoDoGrupo(*ppReport1, false);
    TReportBand* rodapeGrupo = ppReport1->Groups().front()->Footer();
    rodapeGrupo->Height = 8;
    rodapeGrupo->BeforePrint = [this](TReportBand*) { ppGroupFooterBand1BeforePrint(false); };
    Rotulo(rodapeGrupo, "ppLabelTotais", "Totais", 0, 1, 30, true);
    // Same left and width as the "Quantidade" column of the items; valor_total below does the same
    // with "Valor Item".
    Campo(rodapeGrupo, p, "Quantidade_Cabecas", 56, 1, 24, "#,##0");
    Campo(rodapeGrupo, p, "valor_total", 167, 1, 25, kNumero);
    // Placed at 8, the height given to the band, so it starts right under the totals. Kept in a
    // member because the footer's event hides it for an order without advances.
    adiantamentosDocumento_ = Adiantamentos(rodapeGrupo, 8);

    TReportBand* sumario = ppReport1->Summary();
    sumario->Height = 10;
    auto* termo = sumario->Add<TReportMemo>("ppDBMemoTermoAceite");
    termo->DataPipeline = p;
    termo->DataField = "termo_de_aceite";
    termo->Top = 2;
    termo->Width = 190;

    TReportBand* rodape = ppReport1->Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSoftware", "KESTROVA Software", 0, 1, 40);
    Sistema(rodape, "ppSystemVariablePagina", TSystemVar::PageNo, 42, 12);
    Sistema(rodape, "ppSystemVariableData", TSystemVar::PrintDateTime, 56, 36, "dd/mm/yyyy hh:mm:ss");
    Campo(rodape, p, "usuario", 94, 1, 40);
    Rotulo(rodape, "ppLabelEmissao", "Emissão", 170, 1, 20);
}

// Builds the approval attachment from the same order query, through a second pipeline. It shares
// the order's header and the advances with the document, and stacks the other sections in group
// footers and the summary.
void TDocumentoOrdemCompra::CriaAnexo() {
    ppReportAnexo = CreateComponent<TReport>(this, "ppReportAnexo");
    ppReportAnexo->Caption = "Ordem de Compra";
    ppReportAnexo->MarginTop = ppReportAnexo->MarginBottom = ppReportAnexo->MarginLeft =
        ppReportAnexo->MarginRight = 6.35;
    ppReportAnexo->DataPipeline = Pipeline(dados_.Q_Relatorio);
    // The shared handler works on logo_, which belongs to ppReport1. Printing the attachment first
    // therefore just loads the document's logo ahead of time.
    ppReportAnexo->BeforePrint = [this](TReport* r) { ppReport1BeforePrint(r); };
    TReportPipeline* p = ppReportAnexo->DataPipeline;

    TReportBand* cabecalho = ppReportAnexo->Header();
    cabecalho->Height = 20;
    // The attachment's own image is never filled: it prints without the logo.
    auto* imagem = cabecalho->Add<TReportImage>("ppImageAnexo");
    imagem->Width = 35;
    imagem->Height = 18;
    Rotulo(cabecalho, "ppLabelOrdemCompraAnexo", "Ordem de Compra Nº", 100, 4, 50, true)->Font.size = 12;
    Campo(cabecalho, p, "id_ordem_compra_gado", 153, 4, 37)->Font.size = 12;

    CabecalhoDoGrupo(*ppReportAnexo, true);
    // One order per attachment: two more groups on the order give the bands
    // that stack its totals and justification, its advances, its negotiated
    // prices and (in the summary) its payment terms one below the other.
    TReportGroup* adiantamentos = ppReportAnexo->AddGroup("id_ordem_compra_gado");
    TReportGroup* totais = ppReportAnexo->AddGroup("id_ordem_compra_gado");
    // The added groups are there for their footers alone; with no height, their headers leave no
    // gap between the order's header and its items.
    adiantamentos->Header()->Height = 0;
    totais->Header()->Height = 0;

    // Group footers close from the innermost group outwards. This group was added last, so its
    // footer prints first, then the advances, then the footer of the first group. Changing the
    // order of the AddGroup calls changes the order of the sections.
    TReportBand* rodapeTotais = totais->Footer();
    rodapeTotais->Height = 8;
    // Runs before the other two footers, so the advances are already reloaded and the price title
    // already set when their sub-reports print.
    rodapeTotais->BeforePrint = [this](TReportBand*) { ppGroupFooterBand1BeforePrint(true); };
    Rotulo(rodapeTotais, "ppLabelTotais", "Totais", 0, 1, 30, true);
    Campo(rodapeTotais, p, "Quantidade_Cabecas", 36, 1, 23, "#,##0");
    Campo(rodapeTotais, p, "valor_total", 122, 1, 23, kNumero);
    // Frame, caption and memo make one block, shown or hidden together. The memo is inset by 2 on
    // both sides: 190 - 2 * 2 = 186.
    caixaJustificativa_ = rodapeTotais->Add<TReportShape>("ppShapeJustificativa");
    caixaJustificativa_->Top = 8;
    caixaJustificativa_->Width = 190;
    caixaJustificativa_->Height = 22;
    rotuloJustificativa_ = Rotulo(rodapeTotais, "ppLabelJustificativa",
                                  "Justificativa Negociação Acima da Tolerância da Tabela de Preços", 2, 9, 180, true);
    justificativa_ = rodapeTotais->Add<TReportMemo>("ppDBMemoJustificativa");
    justificativa_->DataPipeline = p;
    justificativa_->DataField = "justificativa_acima_tabela";
    justificativa_->Left = 2;
    justificativa_->Top = 14;
    justificativa_->Width = 186;

    TReportBand* rodapeAdiantamentos = adiantamentos->Footer();
    rodapeAdiantamentos->Height = 2;
    // The returned sub-report is not kept, since the attachment never hides it.
    Adiantamentos(rodapeAdiantamentos, 0);

    // The group made by CabecalhoDoGrupo: the outermost one, so its footer comes after the totals
    // and the advances.
    TReportBand* rodapePrecos = ppReportAnexo->Groups().front()->Footer();
    rodapePrecos->Height = 2;
    auto* precos = rodapePrecos->Add<TReportSubReport>("ppSubReportPrecosNegociados");
    TReport& rp = precos->Report();
    rp.DataPipeline = Pipeline(dados_.QNegociacaoEspecie);
    TReportBand* tituloPrecos = rp.Title();
    tituloPrecos->Height = 11;
    // The caption used until the query brings its own: ppGroupFooterBand1BeforePrint replaces it
    // when there are negotiated prices.
    tituloPrecos_ = Rotulo(tituloPrecos, "ppLabelPrecosNegociados", "Preços Negociados", 0, 0, 150, true);
    rp.Detail()->Height = 5;
    Colunas(tituloPrecos, 6, rp.Detail(), rp.DataPipeline,
            {{"Espécie", "id_especie_gado", 0, 20, ""},
             {"Descrição", "descricao", 21, 70, ""},
             {"Valor Tabela", "valor_tabela", 92, 30, kNumero},
             {"Valor Negociado", "valor_negociado", 123, 32, kNumero},
             {"Tolerância", "valor_margem_negociacao", 156, 32, kNumero}});

    // The summary prints after the last group footer, which puts the payment terms at the end.
    TReportBand* sumario = ppReportAnexo->Summary();
    sumario->Height = 2;
    auto* formas = sumario->Add<TReportSubReport>("ppSubReportFormasPagamento");
    TReport& rf = formas->Report();
    rf.DataPipeline = Pipeline(dados_.Q_Forma_Pagamento);
    TReportBand* tituloFormas = rf.Title();
    tituloFormas->Height = 11;
    Rotulo(tituloFormas, "ppLabelFormasPagamento", "Formas de Pagamento", 0, 0, 60, true);
    rf.Detail()->Height = 5;
    // The second string of a column is the query's field name, accents and case included; it is a
    // key and not a text to be edited along with the title.
    Colunas(tituloFormas, 6, rf.Detail(), rf.DataPipeline,
            {{"Código", "Código", 0, 15, ""},
             {"Descrição", "Descrição", 16, 60, ""},
             {"Espécie", "ESPECIE_TITULO", 77, 18, ""},
             {"Vencimento Prev.", "Data", 96, 36, "dd/mm/yyyy"},
             {"Valor Parcela", "VALOR_PARCELA", 134, 27, kNumero},
             {"Percentual", "Percentual", 163, 27, "0.00 %"}});

    TReportBand* rodape = ppReportAnexo->Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSoftware", "Kestrova SOFTWARE", 0, 1, 40);
    Sistema(rodape, "ppSystemVariablePagina", TSystemVar::PageNo, 42, 12);
    Sistema(rodape, "ppSystemVariableData", TSystemVar::PrintDateTime, 56, 36, "dd/mm/yyyy hh:mm:ss");
    Campo(rodape, p, "usuario", 94, 1, 40);
    Rotulo(rodape, "ppLabelEmissao", "Emissão", 170, 1, 20);
}

// Before either report: the document's logo, read once per window; a logo
// that cannot be read leaves the image empty.
void TDocumentoOrdemCompra::ppReport1BeforePrint(TReport*) {
    // A picture already loaded is kept. When no logo came back, or reading it failed, the picture
    // is still empty and the next print tries again.
    if (!logo_->Visible || !logo_->Picture.empty()) return;
    try {
        if (auto bytes = u_talpo::LogotipoEmpresa()) logo_->Picture = *bytes;
    } catch (const std::exception&) {
        // Drops whatever an interrupted assignment may have left, so that the missing logo does
        // not stop the printing.
        logo_->Picture.clear();
    }
}

// The page header prints before the rows are walked (and again after a first
// rendering left the cursor past the end): the order comes from the statement's
// parameter, the one order the document prints.
void TDocumentoOrdemCompra::ppHeaderBand1BeforePrint() {
    // Builds the whole caption anew, so repeated page headers do not pile up numbers: with 1234 as
    // the parameter it is "Ordem de Compra 1234" on each page.
    titulo_->Caption = "Ordem de Compra " + dados_.Q_Relatorio->ParamByName("id_ordem_compra_gado")->AsString();
}

// Takes the order from the current row of Q_Relatorio, so it must run while that query stands on
// the order being printed.
void TDocumentoOrdemCompra::ReabreAdiantamentos() {
    TQuery* q = dados_.Q_RelatorioAdiantamento;
    // Closed before the parameter changes, so that Open runs the statement for this order instead
    // of keeping the previous one's rows.
    q->Close();
    q->ParamByName("id_ordem_compra_gado")
        ->SetAsFloat(dados_.Q_Relatorio->FieldByName("id_ordem_compra_gado")->AsFloat());
    q->Open();
}

// The order document shows its advances only when there are some; the
// attachment always shows the sub-report, empty for an order without advances.
void TDocumentoOrdemCompra::ppGroupFooterBand1BeforePrint(bool Anexo) {
    // Must come first: the emptiness test below and the advances sub-report both need the rows of
    // this order, not those of the one printed before.
    ReabreAdiantamentos();
    if (!Anexo) {
        adiantamentosDocumento_->Visible = !dados_.Q_RelatorioAdiantamento->IsEmpty();
        return;
    }
    const bool temJustificativa =
        !dados_.Q_Relatorio->FieldByName("justificativa_acima_tabela")->AsString().empty();
    // Set on each run in both directions, so a block hidden for one order comes back for the next
    // that has a justification.
    caixaJustificativa_->Visible = temJustificativa;
    rotuloJustificativa_->Visible = temJustificativa;
    justificativa_->Visible = temJustificativa;
    // This class does not open the price query, so it may be closed here; it is asked for rows
    // only when active. Without rows the title stays as it is.
    if (dados_.QNegociacaoEspecie->Active() && !dados_.QNegociacaoEspecie->IsEmpty())
        tituloPrecos_->Caption = dados_.QNegociacaoEspecie->FieldByName("label_precos_negociados")->AsString();
}

/*
 * Lays out the printed purchase terms of one raw-material contract and loads their data. The
 * constructor creates the queries and the report, then builds header, sections and footer, without
 * opening any query. Prepara must run before printing: it sets the contract on each query, opens
 * them and fills in the user's name. The contract row drives the main report through contrato_,
 * while the lists print as subreports, each with a pipeline of its own kept in pipelines_.
 */
#include "masterdata/RelatorioContratoMP.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

using namespace platform;
using namespace platform::report;

namespace masterdata {

namespace {

// Most texts are put together here so that the layout only places fields. In SQL, joining with a
// null gives null, so vigencia is empty when either date is missing, whereas a missing Funrural
// percentage is shown as 0.
const char* const kContrato = R"(select c.id_contrato_mp, c.dias_media_indicadores, c.acrescimo_percentual_funrural,
       'Contrato: ' || c.id_contrato_mp texto_contrato,
       to_char(c.data_vigencia_inicial, 'DD/MM/YYYY') || ' à ' || to_char(c.data_vigencia_final, 'DD/MM/YYYY') vigencia,
       'Preço médio referente à ' || c.dias_media_indicadores ||
       ' dias anteriores à data de abate dos seguintes indicadores:' texto_preco_base,
       'Acréscimo Funrural: ' || coalesce(c.acrescimo_percentual_funrural, 0) texto_funrural,
       c.observacao_quantidade_cabecas, c.observacao_trava_hedge, c.observacao_escala_abate, c.observacoes_gerais
  from talpo_pec.contrato_mp c
 where c.id_contrato_mp = :ID_CONTRATO_MP)";

// The property on the contract itself and those in its property table are merged, and union drops
// a pair found in both. City and state come through left joins, so a property whose postal code is
// unknown is still listed, with blanks between the dashes.
const char* const kFornecedores = R"(select distinct e.nome nome_pecuarista,
       pr.descricao || ' - ' || coalesce(ci.descricao, '') || ' - ' || coalesce(ci.uf, '') propriedade
  from (select p.id_pecuarista, p.id_propriedade_rural
          from talpo_pec.contrato_mp_propriedades p
         where p.id_contrato_mp = :ID_CONTRATO_MP
        union
        select c.id_pecuarista, c.id_propriedade_rural
          from talpo_pec.contrato_mp c
         where c.id_contrato_mp = :ID_CONTRATO_MP) f
  join talpo_pec.pecuarista pe on pe.id_pecuarista = f.id_pecuarista
  join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = f.id_propriedade_rural
  join talpo_ven.entidade e on e.id_entidade = pr.id_entidade
  left join talpo_fin.cep cep on cep.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cep.id_cidade
 order by 1, 2)";

// An index listed twice for the contract prints once here, although it weighs twice in the average
// of CalculaPrecos.
const char* const kIndices = R"(select distinct '-' || i.descricao descricao
  from talpo_pec.contrato_mp_indice_preco_mp ci
  join talpo_pec.indice_preco_mp i on i.id_indice_preco_mp = ci.id_indice_mp
 where ci.id_contrato_mp = :ID_CONTRATO_MP
 order by 1)";

const char* const kBonificacao = R"(select case b.sexo when 'M' then 'Macho' else 'Fêmea' end sexo,
       coalesce(i.descricao, '<Todos>') idade, coalesce(q.descricao, '<Todas>') qualidade,
       coalesce(l.descricao, '<Todas>') classificacao,
       to_char(b.peso_inicial, 'FM999G999G990D00') peso_inicial, to_char(b.peso_final, 'FM999G999G990D00') peso_final,
       to_char(b.valor, 'FM999G999G990D00') valor, case b.tipo_valor when 'V' then 'R$' else '%' end tipo
  from talpo_pec.contrato_mp_bonificacao b
  left join talpo_pec.idade i on i.id_idade = b.id_idade
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = b.id_qualidade
  left join talpo_pec.linha_abate l on l.id_linha_abate = b.id_linha_abate
 where b.id_contrato_mp = :ID_CONTRATO_MP
 order by b.sexo, i.descricao, q.descricao, l.descricao, b.peso_inicial, b.peso_final, b.tipo_valor, b.valor)";

// The type test runs the other way round from kBonificacao: here only 'P' prints as a percentage
// and everything else, null included, as R$.
const char* const kHabilitacao = R"(select d.sigla, d.descricao, to_char(h.valor_macho, 'FM999G999G990D00') valor_macho,
       to_char(h.valor_femea, 'FM999G999G990D00') valor_femea, case h.tipo_valor when 'P' then '%' else 'R$' end tipo
  from talpo_pec.contrato_mp_bonifica_destino h
  join talpo_pec.destino_abate d on d.id_destino_abate = h.id_destino_abate
 where h.id_contrato_mp = :ID_CONTRATO_MP
 order by d.sigla)";

// Both flags belong to the contract, so they read the same on each row; null counts as "Não".
// Reasons are matched by sigla, so two reasons sharing one would both be listed.
const char* const kDesclassificacao = R"(select m.id_motivo_desclassificacao codigo, m.sigla, m.descricao,
       case c.desativa_bonus_lote_desclas when 1 then 'Sim' else 'Não' end nao_bonificar,
       case c.desativa_desconto_lote_desclas when 1 then 'Sim' else 'Não' end nao_descontar
  from talpo_pec.contrato_mp_condenacoes d
  join talpo_pec.contrato_mp c on c.id_contrato_mp = d.id_contrato_mp
  join talpo_pec.motivo_desclassificacao m on m.sigla = d.sigla
 where d.id_contrato_mp = :ID_CONTRATO_MP
 order by m.sigla)";

// The usable width that the whole layout adds up to: the title starts at 35 and is 155 wide, and
// the page number starts at 150 and is 40 wide.
constexpr double Largura = 190;

TReportLabel* Texto(TReportBand* band, const std::string& nome, const std::string& texto, double left, double top,
                    double width, bool negrito = false) {
    auto* label = band->AddLabel(nome, texto, left, top, width);
    label->Font.bold = negrito;
    return label;
}

TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& campo, double left, double top,
                     double width) {
    return band->AddDBText("ppDB" + campo, pipeline, campo, left, top, width);
}

} // namespace

TRelatorioContratoMP::TRelatorioContratoMP(TComponent* owner) : TComponent(owner) {
    // The queries come first because the pipelines are built on them, and contrato_ must be set
    // before the header and sections, which bind fields to it.
    Q_Contrato = framework::Consulta(this, "Q_Contrato", kContrato);
    Q_Fornecedores = framework::Consulta(this, "Q_Fornecedores", kFornecedores);
    Q_Indices = framework::Consulta(this, "Q_Indices", kIndices);
    Q_Bonificacao = framework::Consulta(this, "Q_Bonificacao", kBonificacao);
    Q_Habilitacao = framework::Consulta(this, "Q_Habilitacao", kHabilitacao);
    Q_Desclassificacao = framework::Consulta(this, "Q_Desclassificacao", kDesclassificacao);
    Relatorio = CreateComponent<TReport>(this, "ppReportContrato");
    Relatorio->Caption = "Termo da Negociação de Compra de Bovinos";
    pipelines_.push_back(std::make_unique<TDataSetPipeline>(Q_Contrato));
    // The vector owns the pipelines through unique pointers, so this plain pointer stays valid
    // when later sections add more.
    contrato_ = pipelines_.back().get();
    Relatorio->DataPipeline = contrato_;
    CriaCabecalho();
    CriaSecoes();
    CriaRodape();
}

// Defined here, where TDataSetPipeline is a complete type, as deleting through the unique pointers
// requires.
TRelatorioContratoMP::~TRelatorioContratoMP() = default;

// Closes each query before giving it the new contract, so one report object can be prepared again
// for another. Returns false when the contract does not exist; the other queries have been opened
// by then all the same.
bool TRelatorioContratoMP::Prepara(const Variant& IdContratoMP) {
    for (TQuery* q : {Q_Fornecedores, Q_Indices, Q_Bonificacao, Q_Habilitacao, Q_Desclassificacao, Q_Contrato}) {
        q->Close();
        q->ParamByName("ID_CONTRATO_MP")->SetValue(IdContratoMP);
        q->Open();
    }
    // Relies on CriaRodape having created the label, which the constructor guarantees.
    ppLabelUsuario->Caption = u_talpo::UsuarioBanco();
    return !Q_Contrato->IsEmpty();
}

void TRelatorioContratoMP::CriaCabecalho() {
    TReportBand* header = Relatorio->Header();
    header->Height = 24;
    auto* logo = header->Add<TReportImage>("ppImageLogo");
    logo->Width = 30;
    logo->Height = 18;
    // The logo is fetched when the header prints, not when the report is built, so it is the one
    // in force at that time. Without a logo the picture is emptied, and none from an earlier print
    // remains.
    header->BeforePrint = [logo](TReportBand*) {
        const auto imagem = u_talpo::LogotipoEmpresa();
        logo->Picture = imagem ? *imagem : Bytes();
    };
    auto* titulo = Texto(header, "ppLabelTitulo", "Termo da Negociação de Compra de Bovinos", 35, 0, 155, true);
    titulo->Font.size = 13;
    Campo(header, contrato_, "texto_contrato", 35, 8, 70);
    Texto(header, "ppLabelVigencia", "Vigência:", 110, 8, 18);
    Campo(header, contrato_, "vigencia", 129, 8, 61);
    auto* linha = header->Add<TReportLine>("ppLineCabecalho");
    linha->Top = 22;
    linha->Width = Largura;
}

// Adds a subreport that prints query as a table inside band. Captions and fields are matched by
// position, so colunas and campos need the same length and order. The columns share the width
// equally: eight columns get 23.75 each, so the third starts at 47.5. The returned report belongs
// to the subreport in the band.
TReport& TRelatorioContratoMP::Tabela(TReportBand* band, TQuery* query, const char* titulo,
                                      const std::vector<const char*>& colunas, const std::vector<const char*>& campos,
                                      double top) {
    auto* sub = band->Add<TReportSubReport>(std::string("ppSub") + query->Name());
    sub->Top = top;
    TReport& r = sub->Report();
    pipelines_.push_back(std::make_unique<TDataSetPipeline>(query));
    TDataSetPipeline* pipeline = pipelines_.back().get();
    r.DataPipeline = pipeline;
    const double largura = Largura / static_cast<double>(colunas.size());
    TReportBand* cabecalho = r.Title();
    // With a title the captions move down to 6 and the band doubles in height; with a null title
    // they start at the top.
    cabecalho->Height = titulo ? 12 : 6;
    if (titulo) Texto(cabecalho, std::string("ppTitulo") + query->Name(), titulo, 0, 0, Largura, true);
    for (size_t i = 0; i < colunas.size(); ++i)
        Texto(cabecalho, std::string("ppColuna") + query->Name() + std::to_string(i), colunas[i],
              largura * static_cast<double>(i), titulo ? 6 : 0, largura, true)
            ->Font.size = 8;
    TReportBand* detalhe = r.Detail();
    detalhe->Height = 5;
    // The shading starts off after the title and toggles with every row.
    auto* sombra = detalhe->Add<TReportShape>(std::string("ppSombra") + query->Name());
    sombra->Width = Largura;
    sombra->Height = 5;
    sombra->PenWidth = 0;
    sombra->Filled = true;
    sombra->FillColor = 0xE6E6E6;
    // Shared by both handlers, which outlive this function, so a local variable would not do. Rows
    // one and three print plain, rows two and four shaded, and the title's handler resets the flag
    // so that a second print starts the same way.
    auto sombreada = std::make_shared<bool>(false);
    cabecalho->BeforePrint = [sombreada](TReportBand*) { *sombreada = false; };
    detalhe->BeforePrint = [sombreada, sombra](TReportBand*) {
        sombra->Visible = *sombreada;
        *sombreada = !*sombreada;
    };
    for (size_t i = 0; i < campos.size(); ++i)
        Campo(detalhe, pipeline, campos[i], largura * static_cast<double>(i), 0, largura)->Font.size = 8;
    return r;
}

void TRelatorioContratoMP::CriaSecoes() {
    // Each section is a band of its own, so a long one pushes the next down:
    // group headers print before the row and group footers after it.
    std::vector<TReportGroup*> g;
    // All eight groups break on the contract's id and so open and close together. Headers print
    // from the first group to the last, then the detail, then footers from the last group back.
    // That gives suppliers, base price, Funrural, the four texts, bonuses, destination bonuses and
    // disqualifications.
    for (int i = 0; i < 8; ++i) g.push_back(Relatorio->AddGroup("id_contrato_mp"));

    Tabela(g[0]->Header(), Q_Fornecedores, "Fornecedores", {"Fornecedor", "Propriedade"},
           {"nome_pecuarista", "propriedade"}, 2);

    TReportBand* preco = g[1]->Header();
    preco->Height = 14;
    Texto(preco, "ppLabelPrecoBase", "Preço Base", 0, 2, Largura, true);
    Campo(preco, contrato_, "texto_preco_base", 0, 8, Largura);
    auto* indices = preco->Add<TReportSubReport>("ppSubIndices");
    indices->Top = 14;
    // The two uses of back() below mean this pipeline, so no other may be added in between.
    pipelines_.push_back(std::make_unique<TDataSetPipeline>(Q_Indices));
    indices->Report().DataPipeline = pipelines_.back().get();
    indices->Report().Detail()->Height = 5;
    Campo(indices->Report().Detail(), pipelines_.back().get(), "descricao", 4, 0, Largura - 4);

    TReportBand* funrural = g[2]->Header();
    funrural->Height = 8;
    Campo(funrural, contrato_, "texto_funrural", 0, 2, Largura);

    // The array order is the printing order, as entry i goes to the header of group 3 + i. Another
    // text would need the loop bound and the group count raised, and the footers used below moved
    // along.
    const struct {
        const char* titulo;
        const char* campo;
    } textos[] = {{"Quantidade", "observacao_quantidade_cabecas"},
                  {"Hedge", "observacao_trava_hedge"},
                  {"Programação de Escala", "observacao_escala_abate"},
                  {"Informações Gerais", "observacoes_gerais"}};
    for (size_t i = 0; i < 4; ++i) {
        TReportBand* band = g[3 + i]->Header();
        band->Height = 14;
        Texto(band, std::string("ppLabel") + textos[i].campo, textos[i].titulo, 0, 2, Largura, true);
        auto* memo = band->Add<TReportMemo>(std::string("ppMemo") + textos[i].campo);
        memo->DataPipeline = contrato_;
        memo->DataField = textos[i].campo;
        memo->Top = 8;
        memo->Width = Largura;
    }

    // The main query gives one row for the contract, so the detail band, and with it the bonus
    // table, prints once.
    Relatorio->Detail()->Height = 2;
    Tabela(Relatorio->Detail(), Q_Bonificacao, "Bonificações",
           {"Sexo", "Idade", "Qualidade", "Classificação", "Peso Inicial", "Peso Final", "Valor", "Tipo"},
           {"sexo", "idade", "qualidade", "classificacao", "peso_inicial", "peso_final", "valor", "tipo"}, 2);

    // Footers close from the innermost group outwards, so this one, of the last group, comes
    // straight after the bonuses.
    TReportBand* adicional = g[7]->Footer();
    adicional->Height = 16;
    Texto(adicional, "ppLabelHabilitacao", "Bonificação adicional por Habilitação", 0, 2, Largura, true);
    Texto(adicional, "ppLabelHabilitacaoTexto",
          "Gerar bonificação adicional caso o animal seja classificado para os seguintes destinos:", 0, 8, Largura);
    // No title is passed because the band already has a heading at 2 and a sentence at 8; the
    // table follows at 14.
    Tabela(adicional, Q_Habilitacao, nullptr, {"Sigla", "Descrição", "Macho", "Fêmea", "Tipo"},
           {"sigla", "descricao", "valor_macho", "valor_femea", "tipo"}, 14);

    // The footer of the group before the last prints after that of g[7], which puts this table at
    // the end.
    Tabela(g[6]->Footer(), Q_Desclassificacao, "Desclassificações",
           {"Código", "Sigla", "Descrição", "Não gerar bonificação", "Não gerar desconto"},
           {"codigo", "sigla", "descricao", "nao_bonificar", "nao_descontar"}, 2);
}

void TRelatorioContratoMP::CriaRodape() {
    TReportBand* footer = Relatorio->Footer();
    footer->Height = 8;
    auto* linha = footer->Add<TReportLine>("ppLineRodape");
    linha->Width = Largura;
    Texto(footer, "ppLabelKestrova", "KESTROVA Software", 0, 2, 45);
    // Kept in a member because Prepara replaces its caption each time the report is prepared.
    ppLabelUsuario = Texto(footer, "ppLabelUsuario", "Usuário:", 48, 2, 40);
    Texto(footer, "ppLabelEmissao", "Emissão:", 92, 2, 16);
    footer->AddSystemVariable("ppEmissao", TSystemVar::PrintDateTime, 109, 2, 40);
    auto* pagina = footer->AddSystemVariable("ppPagina", TSystemVar::PageNoDesc, 150, 2, 40);
    // Right alignment makes the page number end at 190, level with the line above.
    pagina->Alignment = TAlignment::Right;
}

} // namespace masterdata

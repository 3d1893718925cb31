/*
 * Builds and previews the slaughter report of one lot: a line per animal, a grid of weights and
 * yields, and three sub-reports, each nested in the summary of the one before. CreateComponents
 * makes the four queries and then the report, whose pipelines wrap those queries. Control enters
 * at visualizarRomaneio, which opens the four queries for the same lot and hands the report to a
 * viewer. Sums, averages and percentages are worked out in the SQL and repeated on the rows, so
 * the layout only prints fields. What depends on the moment of printing, such as logo, user and
 * negotiation captions, is set by BeforePrint handlers.
 */
#include "weighing/TF_OrdemCompraDetalheRomaneioAbate.h"

#include "weighing/RelatorioAcertoComum.h"

#include "framework/Componentes.h"
#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;

namespace {

// One row per slaughter record of the lot with its grading; the lot's totals,
// yields and averages repeat on every row. A carcass weight is side A + side B
// with a missing side counting 0, in its row and in every sum. Each division
// whose divisor can be 0 (no farm weight, a farm weight all discounted, no
// plant weight) gives 0.
const char* const kSqlRelatorio = R"(with param as (
  select :id_lote_abate::numeric lote
), registro as (
  select r.id_registro_abate, r.sequencia_abate, l.id_lote_abate, l.id_ordem_compra_gado, l.data data_abate,
         l.sequencia, l.numero_lote, l.peso_fazenda,
         to_char(pro.codigo_entidade, 'FM00000000') || ' - ' || pro.nome nome_fornecedor,
         to_char(ass.codigo_entidade, 'FM00000000') || ' - ' || ass.nome nome_assessor,
         substr(pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate), 1, 200) procedencia,
         pkg_lote_abate.notas_fiscais(l.id_lote_abate) notas_produtor,
         pkg_registro_abate.gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate, 0) gtas,
         case when r.sexo = 'F' then 'FÊMEA' else 'MACHO' end sexo,
         i.id_idade || ' - ' || i.descricao idade,
         tc.descricao tipificacao,
         q.id_qualidade_carcaca || ' - ' || q.descricao qualidade,
         cp.descricao classificacao_pesagem,
         tg.descricao destino,
         case when exists (select 1 from talpo_pec.registro_abate_ocorrencia ro
                            where ro.id_registro_abate = r.id_registro_abate) then 'Sim' else 'Não' end ocorrencia,
         cm.codigo || ' - ' || cm.descricao camara,
         coalesce(c.peso1, 0) + coalesce(c.peso2, 0) peso_carcaca,
         coalesce(tg.graxaria, 1) <> 1 sem_graxaria,
         b.desconto_quilos_lote, b.balancao_lote_bruto, b.balancao_lote_liquido
    from param pm
    join talpo_pec.registro_abate r on r.id_lote_abate = pm.lote
    join talpo_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    join talpo_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario
    left join talpo_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor
    join talpo_pec.carcaca_pesagem c on c.id_carcaca_pesagem = r.id_carcaca_pesagem
    join talpo_pec.idade i on i.id_idade = r.id_idade
    join talpo_pec.tipificacao_carcaca tc on tc.id_tipificacao_carcaca = r.id_tipificacao_carcaca
    join talpo_pec.tipificacao_gado tg on tg.id_tipificacao_gado = r.id_tipificacao
    join talpo_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = c.id_classificacao_pesagem
    join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = r.id_qualidade
    left join talpo_pec.v_carcaca_pesagem_balancao b on b.id_carcaca_pesagem = c.id_carcaca_pesagem
    left join talpo_mat.endereco_almoxarifado ea on ea.id_endereco_almoxarifado = r.id_endereco_almoxarifado
    left join talpo_mat.camara cm on cm.id_camara = ea.id_camara
), lote as (
  select coalesce(max(peso_fazenda), 0) fazenda_bruto,
         coalesce(max(peso_fazenda), 0) - coalesce(max(desconto_quilos_lote), 0) fazenda_liquido,
         coalesce(max(balancao_lote_bruto), 0) frigorifico_bruto,
         coalesce(max(balancao_lote_liquido), 0) frigorifico_liquido,
         count(*) cabecas,
         sum(peso_carcaca) carcacas,
         sum(case when sem_graxaria then peso_carcaca else 0 end) carcacas_sem_graxaria
    from registro
), medidas as (
  select t.*,
         case when t.fazenda_bruto > 0 then t.fazenda_bruto - t.frigorifico_bruto else 0 end quebra,
         case when t.frigorifico_liquido > 0
              then round(t.carcacas_sem_graxaria / t.frigorifico_liquido * 100, 2) else 0 end rend_frigorifico,
         case when t.fazenda_bruto > 0
              then coalesce(round(t.carcacas / nullif(t.fazenda_liquido, 0) * 100, 2), 0) else 0 end rend_propriedade
    from lote t
)
select r.id_ordem_compra_gado, r.data_abate, r.sequencia, r.numero_lote, r.nome_fornecedor, r.nome_assessor,
       r.procedencia, r.notas_produtor, r.gtas, r.sequencia_abate, r.sexo, r.idade, r.tipificacao, r.qualidade,
       r.classificacao_pesagem, r.destino, r.ocorrencia, r.camara, r.peso_carcaca,
       m.fazenda_bruto peso_propriedade_bruto, m.fazenda_liquido peso_propriedade_liquido,
       m.frigorifico_bruto peso_frigorifico_bruto, m.frigorifico_liquido peso_frigorifico_liquido,
       m.quebra, m.cabecas, m.carcacas peso_carcacas_liquido,
       replace(trim_scale(m.rend_frigorifico)::text, '.', ',') || ' %' rendimento_frigorifico,
       replace(trim_scale(m.rend_propriedade)::text, '.', ',') || ' %' rendimento_propriedade,
       round(m.fazenda_liquido / m.cabecas, 2) media_propriedade,
       round(m.frigorifico_liquido / m.cabecas, 2) media_frigorifico,
       round(m.carcacas / m.cabecas, 2) media_abate,
       round(m.quebra / m.cabecas, 2) media_quebra,
       replace(trim_scale(case when m.fazenda_bruto > 0 then round(m.quebra / m.fazenda_bruto * 100, 2) else 0 end)::text,
               '.', ',') || ' %' percentual_quebra
  from registro r cross join medidas m
 order by r.sequencia_abate)";

// Occurrences that take kilos off the lot; the total repeats on every row.
const char* const kSqlOcorrencias = R"(select r.sequencia_abate, e.descricao descricao_especie,
       t.descricao, oq.codigo, ro.desconto_quilos,
       sum(ro.desconto_quilos) over () total_desconto_quilos
  from talpo_pec.registro_abate r
  join talpo_pec.registro_abate_ocorrencia ro on ro.id_registro_abate = r.id_registro_abate
  join talpo_pec.ocorrencia_qualidade oq on oq.id_ocorrencia_qualidade = ro.id_ocorrencia_qualidade
  left join talpo_pec.tipo_ocorrencia_qualidade t on t.id_tipo_ocorrencia_qualidade = oq.id_tipo_ocorrencia_qualidade
  left join talpo_pec.especie_gado e on e.id_especie_gado = r.id_especie
 where r.id_lote_abate = :id_lote_abate
   and oq.desconto_quilo > 0
 order by r.sequencia_abate, oq.codigo)";

// The lot's dead-weight price rows; the totals repeat on every row.
const char* const kSqlResumoAbate = R"(select e.descricao descricao_especie, t.descricao destino,
       c.descricao classificacao, q.descricao qualidade, i.descricao idade, p.quantidade, p.peso_liquido,
       sum(p.quantidade) over () total_quantidade, sum(p.peso_liquido) over () total_peso_liquido
  from talpo_pec.lote_abate_preco p
  join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
  join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  left join talpo_pec.idade i on i.id_idade = p.id_idade
  join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
  join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
 where p.id_lote_abate = :id_lote_abate
   and p.tipo_peso = 'Morto'
 order by e.descricao, c.peso_inicial desc, q.descricao)";

// The lot's weighed price rows of the order's weight kind by invoice species,
// unit value and destination, only for companies that group items by unit
// value. A purchase per arroba values net kg / 15, per "KG" net kg.
const char* const kSqlNegociacao = R"(with linhas as (
  select 'Negociação ' || case when o.peso_morto = 1 then 'Peso de Carcaça (Morto)' else 'Peso Vivo' end
           descricao_negociacao,
         case when pc.unidade_compra = 'KG' then 'KG' else '@' end unidade_compra,
         e.descricao descricao_especie, t.descricao destino,
         pkg_parametros.aliquta_funrural_pecuarista(o.id_ordem_compra_gado) aliquota,
         pkg_parametros.valor_fundesa_cabeca(o.id_ordem_compra_gado, e.id_especie_gado) fundesa_cabeca,
         sum(p.quantidade) quantidade_cabeca, sum(p.peso) peso_bruto, sum(p.desconto_peso) desconto_peso,
         sum(p.peso_liquido) peso_liquido, p.valor_unitario,
         sum(p.valor_unitario * case when coalesce(pc.unidade_compra, 'A') = 'KG' then p.peso_liquido
                                     else p.peso_liquido / 15 end) valor_bruto
    from talpo_pec.lote_abate_preco p
    join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
    left join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
    join talpo_pec.especie_gado e on e.id_especie_gado = coalesce(p.especie_pauta, p.id_especie_gado)
    left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
   where p.id_lote_abate = :id_lote_abate
     and p.peso > 0
     and p.tipo_peso = case when o.peso_morto = 1 then 'Morto' else 'Vivo' end
     and pa.agrupar_itens_valor_unitario = 1
   group by o.id_ordem_compra_gado, o.peso_morto, pc.unidade_compra, e.id_especie_gado, e.descricao,
            p.valor_unitario, t.descricao
), valores as (
  select n.*, round(n.valor_bruto * n.aliquota / 100, 2) valor_funrural,
         n.quantidade_cabeca * n.fundesa_cabeca valor_fundesa
    from linhas n
), liquidos as (
  select v.*, v.valor_bruto - v.valor_funrural - v.valor_fundesa valor_liquido
    from valores v
)
select x.descricao_negociacao, x.unidade_compra, x.descricao_especie, x.destino, x.quantidade_cabeca, x.peso_bruto,
       x.desconto_peso, x.peso_liquido, x.valor_unitario, x.valor_bruto, x.valor_funrural, x.valor_fundesa,
       'R$ ' || to_char(x.fundesa_cabeca, 'FM90.00') fundesa_cabeca,
       to_char(x.aliquota, 'FM90.00') || '%' aliquota_funrural, x.valor_liquido,
       sum(x.quantidade_cabeca) over () total_quantidade_cabeca, sum(x.peso_bruto) over () total_peso_bruto,
       sum(x.desconto_peso) over () total_desconto_peso, sum(x.peso_liquido) over () total_peso_liquido,
       sum(x.valor_bruto) over () total_valor_bruto, sum(x.valor_funrural) over () total_valor_funrural,
       sum(x.valor_fundesa) over () total_valor_fundesa, sum(x.valor_liquido) over () total_valor_liquido
  from liquidos x
 order by x.descricao_especie, x.destino, x.valor_unitario)";

// kPeso and kValor hold the same mask but serve different columns, so the decimals of weights can
// change without touching amounts of money.
const char* const kPeso = "#,##0.00";
const char* const kValor = "#,##0.00";
const char* const kCabecas = "#,##0";

// Returns the label so that a caller can adjust its font or alignment in the same statement, or
// keep it to fill in later. Bold is written in both cases, so leaving the argument out makes the
// label plain.
TReportLabel* Rotulo(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                     double topo, double largura, bool negrito = false) {
    auto* r = band->AddLabel(nome, legenda, esquerda, topo, largura);
    r->Font.bold = negrito;
    return r;
}

using relatorioacerto::Campo;

// A column of a list: caption in the heading band, value in the detail band,
// total (when given) in the summary band, in a small font; the printables are
// named after the list and the field ("ppDB", "ppTitulo", "ppTotal" + list +
// field).
struct TColuna {
    const char* campo;
    const char* legenda;
    // Millimetres from the left margin. Neighbouring columns leave a gap of at least 1 mm: a
    // column at 8 with width 12 ends at 20 and the next starts at 21.
    double esquerda, largura;
    // Also decides the kind of column: a mask makes it a number, an empty text makes it a
    // description. Colunas reads the first character, so this must not be null, unlike total.
    const char* formato;
    const char* total; // field holding the column's total, or nullptr
};

// Lays out one list over three bands: captions in cabecalho, values in the detail, totals in the
// summary. The prefix lista keeps names apart between lists, so within one list a field may appear
// only once. The "ppTotal" prefix is also what SubRelatorio looks for when it hides totals, so the
// two must agree.
void Colunas(TReport& relatorio, TReportPipeline* pipeline, TReportBand* cabecalho, double topoCabecalho,
             const std::string& lista, const std::vector<TColuna>& colunas, double fonte = 8) {
    TReportBand* detalhe = relatorio.Detail();
    detalhe->Height = 4.5;
    for (const TColuna& c : colunas) {
        auto* legenda = Rotulo(cabecalho, "ppTitulo" + lista + c.campo, c.legenda, c.esquerda, topoCabecalho,
                               c.largura, true);
        legenda->Font.size = fonte;
        // Numbers grow to the left rather than lose digits.
        const bool numero = *c.formato;
        // The caption of a number is set to the right, over the digits, and may grow as its value
        // does.
        if (numero) {
            legenda->Alignment = TAlignment::Right;
            legenda->AutoSize = true;
        }
        // Top 0 puts every value of the list on the same line of the detail band.
        auto* valor = Campo(detalhe, pipeline, "ppDB" + lista + c.campo, c.campo, c.esquerda, 0, c.largura, c.formato);
        valor->Font.size = fonte;
        // A description wider than its column goes on in the row's next line.
        valor->AutoSize = numero;
        valor->WordWrap = !numero;
        // Nothing is added up here. The total is a field that the query repeats on its rows, so
        // the summary can print it from whichever row the pipeline stands on.
        if (c.total) {
            auto* total = Campo(relatorio.Summary(), pipeline, "ppTotal" + lista + c.campo, c.total, c.esquerda, 1,
                                c.largura, c.formato);
            total->Font.bold = true;
            total->Font.size = fonte;
            total->AutoSize = true;
        }
    }
}

// A sub-report of the summary chain: the next one goes into this one's summary.
TReport& SubRelatorio(TReportBand* banda, const std::string& nome, double topo, TReportPipeline* pipeline) {
    // The caller gets the inner report, not the sub-report printable, and adds its columns and the
    // next link of the chain to it.
    auto* sub = banda->Add<TReportSubReport>(nome);
    sub->Top = topo;
    TReport& r = sub->Report();
    r.DataPipeline = pipeline;
    // Room for a heading at 1 and the column captions at 7. CriaSubNegociacao raises this height
    // because it prints one more line.
    r.Title()->Height = 12;
    r.Summary()->Height = 7;
    // An empty list prints no totals.
    r.Summary()->BeforePrint = [pipeline](TReportBand* b) {
        // Only printables whose name begins with "ppTotal" are switched. The nested sub-report
        // sits in the same band and stays visible, so a lot without occurrences loses that total
        // but still prints the slaughter summary and the negotiation. Visible is set in both
        // directions, because the same report may next print a lot that has rows.
        for (TReportPrintable* item : b->Items())
            if (item->Name().rfind("ppTotal", 0) == 0) item->Visible = !pipeline->IsEmpty();
    };
    return r;
}

} // namespace

void TF_OrdemCompraDetalheRomaneioAbate::CreateComponents() {
    // The base form's components are created before this form adds its own.
    TF_Print_Form5::CreateComponents();
    SetName("F_OrdemCompraDetalheRomaneioAbate");
    SetCaption("Romaneio Abate");
    // The queries are only created here, with no lot yet; AbreConsulta supplies it. They must
    // precede CriaRelatorio, which passes their pointers to the pipelines.
    QRelatorio = framework::Consulta(this, "QRelatorio", kSqlRelatorio);
    Q_Ocorrencias = framework::Consulta(this, "Q_Ocorrencias", kSqlOcorrencias);
    Q_ResumoAbate = framework::Consulta(this, "Q_ResumoAbate", kSqlResumoAbate);
    Q_Negociacao = framework::Consulta(this, "Q_Negociacao", kSqlNegociacao);
    CriaRelatorio();
}

// Serves the four queries alike, so each SQL text has to keep a parameter called id_lote_abate.
// Closing first makes Open fetch the new lot instead of staying on the old one.
void TF_OrdemCompraDetalheRomaneioAbate::AbreConsulta(TQuery* consulta, double idLoteAbate) {
    consulta->Close();
    consulta->ParamByName("id_lote_abate")->SetAsFloat(idLoteAbate);
    consulta->Open();
}

// May be called repeatedly for different lots: the form and the report are reused, while the
// viewer is created anew for each call. The queries stay open afterwards until the next call
// closes them.
void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double id_lote_abate) {
    EnsureCreated(); // never shown itself
    // The sub-report queries are opened together with the main one, because the handlers test them
    // for emptiness and read their fields during printing. If one fails to open, the exception
    // leaves before a viewer exists.
    for (TQuery* consulta : {QRelatorio, Q_Ocorrencias, Q_ResumoAbate, Q_Negociacao})
        AbreConsulta(consulta, id_lote_abate);
    ppReport->DeviceType = "Screen";
    // A viewer owned by this window, released also when showing fails.
    F_Preview = CreateComponent<TF_Preview>(this, "");
    // The viewer is released as soon as Execute returns, so the preview has to be finished by
    // then.
    try {
        F_Preview->Execute(ppReport);
    } catch (...) {
        // Releasing here keeps F_Preview from pointing at a leftover viewer, and the bare throw
        // passes the original exception on to the caller.
        FreeAndNil(F_Preview);
        throw;
    }
    FreeAndNil(F_Preview);
}

void TF_OrdemCompraDetalheRomaneioAbate::ppReportBeforePrint(TReport*) {
    // Read at every run; a logo that cannot be read leaves the image empty.
    logo_->Picture.clear();
    try {
        // The picture was cleared before this attempt, so neither a missing logo nor a failed read
        // can leave the one from an earlier run. A std::exception is swallowed because the report
        // is still useful without its logo; other kinds of exception pass through.
        if (auto bytes = u_talpo::LogotipoEmpresa()) logo_->Picture = *bytes;
    } catch (const std::exception&) {
    }
}

void TF_OrdemCompraDetalheRomaneioAbate::ppTitleBand2BeforePrint(TReportBand*) {
    // The query has no rows when the company does not group items by unit value, or when the lot
    // has no weighed price rows of the order's weight kind. There is then no field to read and the
    // heading stays blank.
    const bool vazio = Q_Negociacao->IsEmpty();
    tituloNegociacao_->Caption = vazio ? std::string() : Q_Negociacao->FieldByName("DESCRICAO_NEGOCIACAO")->AsString();
    // The unit comes from the query as "KG" or "@", giving "Valor (KG)" or "Valor (@)"; a company
    // without a purchase unit counts as "@". With no rows the brackets stay empty.
    legendaValorUnitario_->Caption =
        "Valor (" + (vazio ? std::string() : Q_Negociacao->FieldByName("UNIDADE_COMPRA")->AsString()) + ")";
}

void TF_OrdemCompraDetalheRomaneioAbate::CriaRelatorio() {
    ppReport = CreateComponent<TReport>(this, "ppReport");
    // Held in a member because the report and its printables work with the raw pointer p;
    // replacing the pipeline later would leave them pointing at the old one.
    pipelineRelatorio_ = std::make_unique<TDataSetPipeline>(QRelatorio);
    TReportPipeline* p = pipelineRelatorio_.get();
    ppReport->DataPipeline = p;
    ppReport->Caption = "Romaneio Abate";
    ppReport->BeforePrint = [this](TReport* r) { ppReportBeforePrint(r); };

    TReportBand* titulo = ppReport->Title();
    // The last header line is at 36 and the list's captions at 42, so 47 leaves about 5 mm for the
    // captions.
    titulo->Height = 47;
    logo_ = titulo->Add<TReportImage>("ppImageLogo");
    logo_->Width = 30;
    logo_->Height = 14;
    auto* nome = Rotulo(titulo, "ppLabelTitulo", "Romaneio Abate", 60, 4, 70, true);
    nome->Font.size = 14;
    nome->Alignment = TAlignment::Center;
    // Header lines are 5 mm apart. A caption is 36 wide and its value starts 37 to the right of
    // it: "Lote" at 65 puts its value at 102. In the shared last line, the producer's invoices run
    // from 37 to 95 and so end before "GTA" at 100.
    const struct {
        const char* legenda;
        const char* campo;
        double esquerda, topo, largura;
        const char* formato;
    } cabecalhos[] = {
        {"Data Abate", "DATA_ABATE", 130, 2, 22, "dd/mm/yyyy"},
        {"Ordem de Compra", "ID_ORDEM_COMPRA_GADO", 0, 16, 20, ""},
        {"Lote", "NUMERO_LOTE", 65, 16, 20, ""},
        {"Sequência", "SEQUENCIA", 130, 16, 20, ""},
        {"Fornecedor", "NOME_FORNECEDOR", 0, 21, 150, ""},
        {"Assessor Pecuário", "NOME_ASSESSOR", 0, 26, 150, ""},
        {"Município", "PROCEDENCIA", 0, 31, 150, ""},
        {"NF Produtor", "NOTAS_PRODUTOR", 0, 36, 58, ""},
        {"GTA", "GTAS", 100, 36, 50, ""},
    };
    for (const auto& c : cabecalhos) {
        Rotulo(titulo, std::string("ppLabel") + c.campo, c.legenda, c.esquerda, c.topo, 36, true)->Font.size = 9;
        // The alignment is forced to the left so that dates and numbers also stand right beside
        // their captions.
        Campo(titulo, p, std::string("ppDB") + c.campo, c.campo, c.esquerda + 37, c.topo, c.largura, c.formato)
            ->Alignment = TAlignment::Left;
    }
    // The list's captions close the title; one line per animal below, in a
    // smaller type so that ten columns of whole descriptions fit the page.
    const std::vector<TColuna> colunas = {
        {"SEQUENCIA_ABATE", "Seq.", 0, 7, "", nullptr},
        {"PESO_CARCACA", "Peso", 8, 12, kPeso, "PESO_CARCACAS_LIQUIDO"},
        {"SEXO", "Sexo", 21, 10, "", nullptr},
        {"IDADE", "Idade", 32, 23, "", nullptr},
        {"TIPIFICACAO", "Tipificação", 56, 17, "", nullptr},
        {"QUALIDADE", "Qualidade", 74, 32, "", nullptr},
        {"CLASSIFICACAO_PESAGEM", "Classificação", 107, 25, "", nullptr},
        {"OCORRENCIA", "Ocorrência", 133, 15, "", nullptr},
        {"DESTINO", "Destino", 149, 16, "", nullptr},
        {"CAMARA", "Câmara", 166, 24, "", nullptr},
    };
    // The list prefix is empty here, so the values are named "ppDB" + field just like the
    // header's. A field already shown in the header must not be added to this list, or two
    // printables would share a name.
    Colunas(*ppReport, p, titulo, 42, "", colunas, 7);
    // Relies on "Seq." being the first column and on the detail band being empty before Colunas
    // ran. If another column is put first, this would align that one instead. The column has no
    // mask, so Colunas treated it as text.
    ppReport->Detail()->Items().front()->Alignment = TAlignment::Right; // "Seq." numbers

    TReportBand* rodape = ppReport->Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSoftware", "KESTROVA Software", 0, 1, 45);
    auto* usuario = Rotulo(rodape, "ppLabelUsuario", "", 50, 1, 45);
    // The label is created empty and filled whenever the footer prints, so it shows the user
    // connected at that time.
    rodape->BeforePrint = [usuario](TReportBand*) { usuario->Caption = u_talpo::UsuarioBanco(); };
    Rotulo(rodape, "ppLabelEmissao", "Emissão:", 100, 1, 16);
    rodape->AddSystemVariable("ppEmissao", TSystemVar::PrintDateTime, 116, 1, 35, "dd/mm/yyyy h:nn");
    Rotulo(rodape, "ppLabelPagina", "Pag.:", 165, 1, 10);
    auto* pagina = rodape->AddSystemVariable("ppPagina", TSystemVar::PageNo, 175, 1, 15);
    pagina->Alignment = TAlignment::Right;

    TReportBand* sumario = ppReport->Summary();
    // The grid goes first because it sets the height of the band; the sub-report is then placed
    // below it.
    CriaResumo(sumario);
    CriaSubOcorrencias(sumario);
}

// Σ of the carcass weights under the weight column, then the "Resumo" grid.
void TF_OrdemCompraDetalheRomaneioAbate::CriaResumo(TReportBand* sumario) {
    TReportPipeline* p = pipelineRelatorio_.get();
    // The rows lie at 13, 18, 23 and 28, which leaves the space from 36 on for the first
    // sub-report.
    sumario->Height = 40;
    // Five columns of 28 mm after the row captions, the last ending at the
    // right margin (190 mm from the left one).
    const double colunaX[] = {46, 75, 104, 133, 162};
    const char* const titulos[] = {"Propriedade", "Frigorífico", "Quebra", "Peso Carcaça", "Cabeças"};
    Rotulo(sumario, "ppLabelResumo", "Resumo", 0, 8, 40, true);
    for (int i = 0; i < 5; ++i)
        Rotulo(sumario, std::string("ppLabelResumo") + std::to_string(i + 1), titulos[i], colunaX[i], 8, 28, true)
            ->Alignment = TAlignment::Right;
    // A null field leaves its cell blank. Example with 20 head: farm weight 10000 less 200 of
    // discounts is 9800 net, and a plant weight of 9700 makes a loss of 300, or "3 %" of the
    // farm's gross. Carcasses of 5000 yield 5000 / 9800 = "51,02 %" for the farm. The plant's
    // yield leaves out carcasses whose destination has graxaria 1 or null: 4900 of them over 9500
    // net is "51,58 %". Per head, that is 490, 475, 15 and 250.
    const struct {
        const char* legenda;
        const char* campos[5];
    } linhas[] = {
        {"Peso Balança", {"PESO_PROPRIEDADE_BRUTO", "PESO_FRIGORIFICO_BRUTO", "QUEBRA", nullptr, nullptr}},
        {"Peso Liquido", {"PESO_PROPRIEDADE_LIQUIDO", "PESO_FRIGORIFICO_LIQUIDO", nullptr, "PESO_CARCACAS_LIQUIDO",
                          "CABECAS"}},
        {"Média Peso Liquido", {"MEDIA_PROPRIEDADE", "MEDIA_FRIGORIFICO", "MEDIA_QUEBRA", "MEDIA_ABATE", nullptr}},
        {"Rendimento/Quebra",
         {"RENDIMENTO_PROPRIEDADE", "RENDIMENTO_FRIGORIFICO", "PERCENTUAL_QUEBRA", nullptr, nullptr}},
    };
    double topo = 13;
    for (const auto& linha : linhas) {
        Rotulo(sumario, std::string("ppLabel") + linha.legenda, linha.legenda, 0, topo, 44, true);
        for (int i = 0; i < 5; ++i) {
            const char* campo = linha.campos[i];
            if (!campo) continue;
            // The yields are texts ("98,5 %"); the cabeças a count.
            const std::string nomeCampo = campo;
            // The name of the percentage is compared whole, so the plain QUEBRA, which is a
            // weight, still gets the weight mask. The texts arrive with their comma and percent
            // sign and must go without a mask.
            const bool texto = nomeCampo.rfind("RENDIMENTO", 0) == 0 || nomeCampo == "PERCENTUAL_QUEBRA";
            auto* t = Campo(sumario, p, "ppResumo" + nomeCampo, campo, colunaX[i], topo, 28,
                            texto ? "" : (nomeCampo == "CABECAS" ? kCabecas : kPeso));
            t->Alignment = TAlignment::Right;
        }
        // Moves on once per row, also past blank cells, so that the columns stay level with the
        // row captions.
        topo += 5;
    }
}

// First link of the chain. It lists only occurrences whose type takes kilos off, whereas the
// "Ocorrência" column of the animal list says "Sim" for any occurrence at all. An animal marked
// there may therefore be absent here.
void TF_OrdemCompraDetalheRomaneioAbate::CriaSubOcorrencias(TReportBand* banda) {
    pipelineOcorrencias_ = std::make_unique<TDataSetPipeline>(Q_Ocorrencias);
    // Position 36 is below the last grid row at 28; adding rows to the grid means moving this as
    // well.
    TReport& r = SubRelatorio(banda, "ppSubOcorrencias", 36, pipelineOcorrencias_.get());
    ppSubOcorrencias = &r;
    Rotulo(r.Title(), "ppLabelOcorrenciasAbate", "Ocorrências Abate", 0, 1, 80, true);
    // An animal with several occurrences has a line for each. "Seq." carries the mask "0" here, so
    // unlike in the animal list it is laid out as a number.
    Colunas(r, pipelineOcorrencias_.get(), r.Title(), 7, "Ocorrencia_",
            {{"SEQUENCIA_ABATE", "Seq.", 0, 12, "0", nullptr},
             {"DESCRICAO_ESPECIE", "Espécie", 14, 35, "", nullptr},
             {"CODIGO", "Ocorrência", 50, 22, "", nullptr},
             {"DESCRICAO", "Descrição", 73, 70, "", nullptr},
             {"DESCONTO_QUILOS", "Desconto (Kg)", 150, 30, kPeso, "TOTAL_DESCONTO_QUILOS"}});
    // The next sub-report hangs in this summary, so it follows the complete list of occurrences.
    CriaSubResumoAbate(r.Summary());
}

// Second link of the chain. Its rows are the lot's price rows for dead weight, not the carcass
// weighings, so head count and weight are summed independently of the animal list.
void TF_OrdemCompraDetalheRomaneioAbate::CriaSubResumoAbate(TReportBand* banda) {
    pipelineResumoAbate_ = std::make_unique<TDataSetPipeline>(Q_ResumoAbate);
    // The totals stand at 1 in the enclosing summary, so position 8 starts below them.
    TReport& r = SubRelatorio(banda, "ppSubResumoAbate", 8, pipelineResumoAbate_.get());
    ppSubResumoAbate = &r;
    Rotulo(r.Title(), "ppLabelResumoAbate", "Resumo do Abate", 0, 1, 80, true);
    // The prefix in the names keeps this list distinct from the main one, which also has quality,
    // age and destination columns.
    Colunas(r, pipelineResumoAbate_.get(), r.Title(), 7, "ResumoAbate_",
            {{"DESCRICAO_ESPECIE", "Espécie", 0, 20, "", nullptr},
             {"DESTINO", "Destino", 21, 20, "", nullptr},
             {"CLASSIFICACAO", "Classificação", 42, 28, "", nullptr},
             {"QUALIDADE", "Qualidade", 71, 36, "", nullptr},
             {"IDADE", "Idade", 108, 26, "", nullptr},
             {"QUANTIDADE", "Cabeças", 135, 20, kCabecas, "TOTAL_QUANTIDADE"},
             {"PESO_LIQUIDO", "Peso", 156, 30, kPeso, "TOTAL_PESO_LIQUIDO"}});
    CriaSubNegociacao(r.Summary());
}

// Last link of the chain, so nothing is nested in its summary. Price rows with the same species,
// destination and unit value are merged into one line, and a different price opens a new one.
void TF_OrdemCompraDetalheRomaneioAbate::CriaSubNegociacao(TReportBand* banda) {
    pipelineNegociacao_ = std::make_unique<TDataSetPipeline>(Q_Negociacao);
    TReport& r = SubRelatorio(banda, "ppSubNegociacao", 8, pipelineNegociacao_.get());
    ppSubNegociacao = &r;
    // Raised from the common 12 to make room for the rates printed at 11, under the captions at 7.
    r.Title()->Height = 16;
    // Only the summary's handler was set by SubRelatorio, so this one replaces nothing. The
    // captions depend on the lot and cannot be fixed when the report is built.
    r.Title()->BeforePrint = [this](TReportBand* b) { ppTitleBand2BeforePrint(b); };
    tituloNegociacao_ = Rotulo(r.Title(), "ppLabelNegociacao", "", 0, 1, 120, true);
    // Narrow columns: the whole negotiation fits the page's 190 mm.
    Colunas(r, pipelineNegociacao_.get(), r.Title(), 7, "Negociacao_",
            {{"DESCRICAO_ESPECIE", "Espécie", 0, 12, "", nullptr},
             {"DESTINO", "Destino", 13, 15, "", nullptr},
             {"QUANTIDADE_CABECA", "Cabeças", 29, 13, kCabecas, "TOTAL_QUANTIDADE_CABECA"},
             {"PESO_BRUTO", "Peso Bruto", 43, 16, kPeso, "TOTAL_PESO_BRUTO"},
             {"DESCONTO_PESO", "Ocorrências (Kg)", 60, 22, kPeso, "TOTAL_DESCONTO_PESO"},
             {"PESO_LIQUIDO", "Peso Líquido", 83, 17, kPeso, "TOTAL_PESO_LIQUIDO"},
             {"VALOR_UNITARIO", "Valor", 101, 13, kValor, nullptr},
             {"VALOR_BRUTO", "Total Bruto", 115, 19, kValor, "TOTAL_VALOR_BRUTO"},
             {"VALOR_FUNRURAL", "Funrural", 135, 16, kValor, "TOTAL_VALOR_FUNRURAL"},
             {"VALOR_FUNDESA", "Fundesa", 152, 16, kValor, "TOTAL_VALOR_FUNDESA"},
             {"VALOR_LIQUIDO", "Valor Líquido", 169, 21, kValor, "TOTAL_VALOR_LIQUIDO"}},
            7);
    // Finds the caption by the name Colunas built from "ppTitulo", the list prefix and the field,
    // so it must run after Colunas and follow a change to any of the three. The cast is unchecked,
    // and ppTitleBand2BeforePrint uses the pointer without testing it.
    legendaValorUnitario_ = static_cast<TReportLabel*>(r.Title()->FindComponent("ppTituloNegociacao_VALOR_UNITARIO"));
    // The rates under their captions.
    Campo(r.Title(), pipelineNegociacao_.get(), "ppDBNegociacao_ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNRURAL", 135, 11, 16, "")
        ->Font.size = 7;
    // This is the amount per head, with its currency sign from the SQL; the column below shows it
    // multiplied by the head count.
    Campo(r.Title(), pipelineNegociacao_.get(), "ppDBNegociacao_FUNDESA_CABECA", "FUNDESA_CABECA", 152, 11, 16, "")
        ->Font.size = 7;
}

// The slaughter list ("Romaneo de Faena") that the settlement e-mail attaches
// as a PDF when the company's list layout is "LAYOUT_H": every carcass of the
// order's selected lots with the numbers and weights of both sides, and two
// summaries (by species, class, typification and quality; by species).
//
// The summaries cover the same carcasses as the list (all the selected lots),
// so their totals agree with the list's.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "weighing/RelatorioAcertoComum.h"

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
using relatorioacerto::Campo;
using relatorioacerto::Rotulo;

namespace {

// The carcass weighings of the order's lots in the list (every lot with the
// filter 0), graded, with the order's parties, property and currency.
std::string SqlCarcacas() {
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
    return SqlCarcacas() + R"(, numeradas as (
  select k.*, row_number() over (order by k.id_carcaca_pesagem, k.carcaca1) n from carcacas k
)
select case k.codigo_empresa when 50 then 'CENTRAL' when 54 then 'PLANTA 4' when 55 then 'PLANTA 5'
                             when 56 then 'PLANTA 35' else '' end estabelecimento,
       k.pecuarista, k.nome, upper(trim(session_user)) usuario, talpo.data_servidor() data_impressa,
       k.propriedade, k.endereco, k.cidade, k.data_abate, k.hora_fim, k.data_compra, k.id_ordem_compra_gado,
       k.moeda, k.distancia, k.id_lote_abate,
       rpad(k.descricao_especie || ' ' || case when k.condena then k.tipificacao else '' end, 20) "ESPÉCIE",
       k.peso1 peso, k.peso2, k.total, k.descricao_especie, k.sigla, k.tipificacao "TIPIFICAÇÃO",
       k.qualidade "QUALIDADE", k.classificacao "CLASSIFICAÇÃO", k.peso_inicial,
       case when k.peso_final > 999.98 then 0 else k.peso_final end peso_final,
       k.numero_lote, k.pesagem pesagem_unica, pkg_lote_abate.currais(k.id_lote_abate) curral,
       case when not k.condena then case k.qualidade when 'NORMAL' then 0 when 'REGULAR' then 1
                                                     when 'FRACO' then 2 else 5 end
            when k.tipificacao = 'TF' then 3 when k.tipificacao = 'CONSERVA' then 4 else 5 end ordenacao,
       k.ordem, to_char(2 * k.n - 1, '0000') seqbanda1, to_char(2 * k.n, '0000') seqbanda2,
       count(*) over () quantidade_cabeca, sum(k.peso1) over () peso_total1, sum(k.peso2) over () peso_total2,
       sum(k.total) over () total_geral
  from numeradas k
 order by k.n)";
}

// By species, class, typification and quality, with the species' and the
// overall totals; species in their fixed order, then heaviest class first.
std::string SqlResumoRomaneioAbate() {
    return SqlCarcacas() + R"(, grupos as (
  select k.ordem, k.descricao_especie, k.classificacao, k.tipificacao, k.sigla, k.qualidade, k.peso_inicial,
         count(*) quantidade, sum(k.total) peso
    from carcacas k
   group by k.ordem, k.descricao_especie, k.classificacao, k.tipificacao, k.sigla, k.qualidade, k.peso_inicial
)
select g.*, round(g.peso / g.quantidade, 2) media,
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
    return SqlCarcacas() + R"(, grupos as (
  select k.ordem, k.descricao_especie, count(*) quantidade, sum(k.total) peso
    from carcacas k
   group by k.ordem, k.descricao_especie
)
select g.*, round(g.peso / g.quantidade, 2) media,
       sum(g.quantidade) over () quantidade_total, sum(g.peso) over () peso_total,
       round(sum(g.peso) over () / sum(g.quantidade) over (), 2) media_total
  from grupos g
 order by g.ordem, g.descricao_especie)";
}

const char* const kPeso = "##,###,##0.00";

TReport& SubRelatorio(TReportBand* banda, const std::string& nome, double topo, TReportPipeline* pipeline) {
    auto* sub = banda->Add<TReportSubReport>(nome);
    sub->Top = topo;
    TReport& r = sub->Report();
    r.DataPipeline = pipeline;
    return r;
}

void Legendas(TReportBand* banda, const std::string& prefixo,
              std::initializer_list<std::pair<const char*, double>> legendas, double topo, double largura) {
    int i = 0;
    for (const auto& [legenda, esquerda] : legendas)
        Rotulo(banda, prefixo + std::to_string(++i), legenda, esquerda, topo, largura)->Font.bold = true;
}

} // namespace

void TF_OrdemCompraDetalheRelAdiantamento::CriaRelatorioRomaneioAbate() {
    Q_RomaneioAbate = framework::Consulta(this, "Q_RomaneioAbate", SqlRomaneioAbate());
    Q_ResumoRomaneioAbate = framework::Consulta(this, "Q_ResumoRomaneioAbate", SqlResumoRomaneioAbate());
    Q_ResumoRomaneioAbate2 = framework::Consulta(this, "Q_ResumoRomaneioAbate2", SqlResumoRomaneioAbate2());
    Q_RomaneioAbate->AfterOpen = [this](TDataSet* d) { Q_RomaneioAbateAfterOpen(d); };

    rbRelatorioRomaneioAbate = CreateComponent<TReport>(this, "rbRelatorioRomaneioAbate");
    pipelineRomaneioAbate_ = std::make_unique<TDataSetPipeline>(Q_RomaneioAbate);
    TReportPipeline* p = pipelineRomaneioAbate_.get();
    TReport& r = *rbRelatorioRomaneioAbate;
    r.DataPipeline = p;
    r.Caption = "Romaneo de Faena";
    r.BeforePrint = [this](TReport* s) { rbRelatorioRomaneioAbateBeforePrint(s); };

    TReportBand* cabecalho = r.Header();
    cabecalho->Height = 48;
    cabecalho->BeforePrint = [this](TReportBand*) { ppHeaderBand1BeforePrint(); };
    logoRomaneioAbate_ = cabecalho->Add<TReportImage>("ppImageLogoRomaneio");
    logoRomaneioAbate_->Width = 30;
    logoRomaneioAbate_->Height = 14;
    auto* titulo = Rotulo(cabecalho, "ppLabelRomaneoFaena", "Romaneo de Faena", 70, 4, 60);
    titulo->Font.bold = true;
    titulo->Font.size = 12;
    const struct {
        const char* legenda;
        const char* campo;
        double esquerda, topo, largura;
        const char* formato;
    } dados[] = {
        {"Pecuarista:", "PECUARISTA", 0, 16, 90, ""},      {"Lote:", "NUMERO_LOTE", 130, 16, 25, ""},
        {"Propriedade:", "PROPRIEDADE", 0, 21, 90, ""},    {"OC:", "ID_ORDEM_COMPRA_GADO", 130, 21, 25, ""},
        {"Endereço:", "ENDERECO", 0, 26, 90, ""},          {"Data de Abate:", "DATA_ABATE", 130, 26, 25, "dd/mm/yyyy"},
        {"Cidade:", "CIDADE", 0, 31, 90, ""},              {"Moeda:", "MOEDA", 130, 31, 35, ""},
        {"Quantidade:", "QUANTIDADE_CABECA", 0, 36, 30, ""}, {"Curral:", "CURRAL", 130, 36, 35, ""},
        {"Estabelecimento:", "ESTABELECIMENTO", 60, 36, 30, ""},
    };
    for (const auto& d : dados) {
        Rotulo(cabecalho, std::string("ppLabel") + d.campo, d.legenda, d.esquerda, d.topo, 28);
        Campo(cabecalho, p, d.campo, d.esquerda + 29, d.topo, d.largura, d.formato)->Alignment = TAlignment::Left;
    }
    Legendas(cabecalho, "ppLabelColuna",
             {{"Categoria", 0}, {"CG", 40}, {"Banda Um", 60}, {"Kilos", 78}, {"Banda Dois", 98}, {"Kilos", 116},
              {"Total", 136}, {"Desde", 158}, {"Até", 175}},
             43, 18);

    TReportBand* detalhe = r.Detail();
    detalhe->Height = 5;
    Campo(detalhe, p, "DESCRICAO_ESPECIE", 0, 0, 39);
    Campo(detalhe, p, "ppDBTipificacao", "TIPIFICAÇÃO", 40, 0, 19);
    Campo(detalhe, p, "SEQBANDA1", 60, 0, 16);
    Campo(detalhe, p, "PESO", 78, 0, 18, kPeso);
    Campo(detalhe, p, "SEQBANDA2", 98, 0, 16);
    Campo(detalhe, p, "PESO2", 116, 0, 18, kPeso);
    Campo(detalhe, p, "TOTAL", 136, 0, 20, kPeso);
    Campo(detalhe, p, "PESO_INICIAL", 158, 0, 15, "#0.00");
    Campo(detalhe, p, "PESO_FINAL", 175, 0, 15, "#0.00;;  -    ");

    TReportBand* rodape = r.Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSistemasRomaneio", "Kestrova - Sistemas Corporativos", 0, 1, 60);
    usuarioRomaneioAbate_ = Rotulo(rodape, "ppLabelUsuarioRomaneio", "Usuário: ", 62, 1, 45);
    Rotulo(rodape, "ppLabelEmissaoRomaneio", "Emissão:", 108, 1, 16);
    rodape->AddSystemVariable("ppDataEmissaoRomaneio", TSystemVar::PrintDate, 124, 1, 20);
    rodape->AddSystemVariable("ppHoraEmissaoRomaneio", TSystemVar::PrintTime, 145, 1, 12, "hh:nn");
    auto* pagina = rodape->AddSystemVariable("ppPaginaRomaneio", TSystemVar::PageNoDesc, 158, 1, 32);
    pagina->Alignment = TAlignment::Right;

    TReportBand* sumario = r.Summary();
    sumario->Height = 20;
    Rotulo(sumario, "ppLabelTotalRomaneio", "TOTAL", 0, 1, 30)->Font.bold = true;
    Campo(sumario, p, "PESO_TOTAL1", 78, 1, 18, kPeso);
    Campo(sumario, p, "PESO_TOTAL2", 116, 1, 18, kPeso);
    Campo(sumario, p, "TOTAL_GERAL", 136, 1, 20, kPeso);

    // By species, class, typification and quality.
    pipelineResumoRomaneioAbate_ = std::make_unique<TDataSetPipeline>(Q_ResumoRomaneioAbate);
    TReportPipeline* r1 = pipelineResumoRomaneioAbate_.get();
    TReport& resumo = SubRelatorio(sumario, "ppSubResumoRomaneioAbate", 8, r1);
    resumo.Title()->Height = 6;
    Legendas(resumo.Title(), "ppLabelResumo",
             {{"Espécie", 0}, {"Classificação Kg", 40}, {"CG", 85}, {"Quantidade", 105}, {"Peso", 130},
              {"Média", 155}},
             0, 24);
    TReportGroup* especie = resumo.AddGroup("DESCRICAO_ESPECIE");
    especie->Header()->Height = 5;
    Campo(especie->Header(), r1, "DESCRICAO_ESPECIE", 0, 0, 60)->Font.bold = true;
    resumo.Detail()->Height = 5;
    Campo(resumo.Detail(), r1, "ppDBResumoClassificacao", "CLASSIFICACAO", 40, 0, 44);
    Campo(resumo.Detail(), r1, "ppDBResumoSigla", "SIGLA", 85, 0, 18);
    Campo(resumo.Detail(), r1, "ppDBResumoQuantidade", "QUANTIDADE", 105, 0, 22, "#,##0");
    Campo(resumo.Detail(), r1, "ppDBResumoPeso", "PESO", 130, 0, 22, kPeso);
    Campo(resumo.Detail(), r1, "ppDBResumoMedia", "MEDIA", 155, 0, 22, kPeso);
    especie->Footer()->Height = 6;
    Campo(especie->Footer(), r1, "ppDBQuantidadeEspecie", "QUANTIDADE_ESPECIE", 105, 0, 22, "#,##0");
    Campo(especie->Footer(), r1, "ppDBPesoEspecie", "PESO_ESPECIE", 130, 0, 22, kPeso);
    Campo(especie->Footer(), r1, "ppDBMediaEspecie", "MEDIA_ESPECIE", 155, 0, 22, kPeso);
    resumo.Summary()->Height = 6;
    Rotulo(resumo.Summary(), "ppLabelTotalGeralResumo", "Total Geral", 0, 0, 40)->Font.bold = true;
    Campo(resumo.Summary(), r1, "ppDBResumoQuantidadeTotal", "QUANTIDADE_TOTAL", 105, 0, 22, "#,##0");
    Campo(resumo.Summary(), r1, "ppDBResumoPesoTotal", "PESO_TOTAL", 130, 0, 22, kPeso);
    Campo(resumo.Summary(), r1, "ppDBResumoMediaTotal", "MEDIA_TOTAL", 155, 0, 22, kPeso);

    // By species.
    pipelineResumoRomaneioAbate2_ = std::make_unique<TDataSetPipeline>(Q_ResumoRomaneioAbate2);
    TReportPipeline* r2 = pipelineResumoRomaneioAbate2_.get();
    TReport& resumo2 = SubRelatorio(sumario, "ppSubResumoRomaneioAbate2", 14, r2);
    resumo2.Title()->Height = 6;
    Legendas(resumo2.Title(), "ppLabelResumo2", {{"Espécie", 0}, {"Quantidade", 105}, {"Peso", 130}, {"Média", 155}},
             0, 24);
    resumo2.Detail()->Height = 5;
    Campo(resumo2.Detail(), r2, "ppDBResumo2Especie", "DESCRICAO_ESPECIE", 0, 0, 60);
    Campo(resumo2.Detail(), r2, "ppDBResumo2Quantidade", "QUANTIDADE", 105, 0, 22, "#,##0");
    Campo(resumo2.Detail(), r2, "ppDBResumo2Peso", "PESO", 130, 0, 22, kPeso);
    Campo(resumo2.Detail(), r2, "ppDBResumo2Media", "MEDIA", 155, 0, 22, kPeso);
    resumo2.Summary()->Height = 12;
    Rotulo(resumo2.Summary(), "ppLabelQuantidadeAnimais", "Quantidade de Animais", 0, 1, 50);
    Campo(resumo2.Summary(), r2, "ppDBResumo2QuantidadeTotal", "QUANTIDADE_TOTAL", 105, 1, 22, "#,##0");
    Rotulo(resumo2.Summary(), "ppLabelTotalResumo2", "Total", 0, 6, 50);
    Campo(resumo2.Summary(), r2, "ppDBResumo2PesoTotal", "PESO_TOTAL", 130, 6, 22, kPeso);
    Rotulo(resumo2.Summary(), "ppLabelKgTotal", "Kg", 153, 6, 6);
    Campo(resumo2.Summary(), r2, "ppDBResumo2MediaTotal", "MEDIA_TOTAL", 160, 6, 22, kPeso);
    Rotulo(resumo2.Summary(), "ppLabelKgMedia", "Kg", 183, 6, 6);
}

void TF_OrdemCompraDetalheRelAdiantamento::Q_RomaneioAbateAfterOpen(TDataSet*) {
    for (TQuery* resumo : {Q_ResumoRomaneioAbate, Q_ResumoRomaneioAbate2}) {
        resumo->Close();
        resumo->ParamByName("id_ordem_compra_gado")->SetValue(Q_RomaneioAbate->ParamByName("id_ordem_compra_gado")->Value());
        resumo->ParamByName("FILTRA_LOTE_ABATE")->SetValue(Q_RomaneioAbate->ParamByName("FILTRA_LOTE_ABATE")->Value());
        resumo->Open();
    }
}

void TF_OrdemCompraDetalheRelAdiantamento::rbRelatorioRomaneioAbateBeforePrint(TReport*) {
    usuarioRomaneioAbate_->Caption = "Usuário: " + u_talpo::UsuarioBanco();
}

void TF_OrdemCompraDetalheRelAdiantamento::ppHeaderBand1BeforePrint() {
    relatorioacerto::CarregaLogotipo(logoRomaneioAbate_);
}

/*
 * Supplies the SQL fragments and the report layout pieces from which cattle settlement reports are
 * put together. The SQL builders return text that works only in sequence: the opening fragment
 * leaves a select unfinished, the column, table and join fragments complete it, and the final
 * fragment reads the totals and fund amounts defined before it. The layout functions then place
 * labels and fields bound by name to that query's columns, so renaming a column on one side breaks
 * the other. Name suffixes keep the components of different layouts apart, and money is worked out
 * in the SQL while the report only prints it.
 */
#include "weighing/RelatorioAcertoComum.h"

#include "helpers/U_TALPO.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <exception>

using namespace platform::report;

namespace relatorioacerto {

// Needs the aliases em and pe from SqlJuncoesEmailsAcerto, and pro for the owner's entity. The
// owner's own address comes first and the extra list follows after a ';'. A blank address counts
// as missing, and then the list alone is used. There is no trailing comma, so the caller adds one
// if more columns follow.
std::string SqlColunasEmailsAcerto() {
    return R"(em.email e_mail_comprador, em.cidade cidade_empresa, em.nome_fantasia nome_fantasia_empresa,
         em.uf uf_empresa,
         case when nullif(trim(pro.e_mail), '') is not null then trim(pro.e_mail) || ';' || coalesce(pe.lista, '')
              else pe.lista end e_mail_pecuarista)";
}

// Expects o to be the purchase order already in the from clause. The extra addresses are
// aggregated per entity before the join, so an owner with three of them still matches one row and
// the report's lines are not multiplied. Both joins are left joins, so a missing company or
// address list gives nulls instead of dropping the order.
std::string SqlJuncoesEmailsAcerto() {
    return R"(left join talpo_fis.empresa em on em.codigo_empresa = o.codigo_empresa
    left join (select ee.id_entidade, string_agg(ee.e_mail, ';')::varchar(200) lista from talpo_ven.entidade_email ee
                where ee.tipo_mail = 'PE' group by ee.id_entidade) pe on pe.id_entidade = o.id_entidade_proprietario)";
}

// Must come after the param CTE, whose order number it reads. A price is per kilo when the company
// buys in 'KG' and otherwise per 15 kg, also when the company has no parameter row: 300 kg at
// 200.00 is 300 * 200 / 15 = 4000.00, and at 1.5% gives 60.00. If a settlement holds 100.00 and
// its lots round to 33.33 and 66.66, the smallest lot id takes the missing 0.01 and becomes 33.34.
// A lot in several settlements gets the sum of its shares.
std::string SqlFunruralAcertoLote() {
    return R"(funrural_acerto_lote as (
  -- Each lot of a standing settlement that charged funrural: its price rows
  -- of the order's weight kind at the settlement's rate; the settlement's
  -- smallest lot also takes what the lots' rounded values leave of the
  -- settlement's own funrural, so that the lots add up to it.
  select x.id_lote_abate,
         sum(x.valor + case when x.id_lote_abate = x.menor then x.valor_funrural - x.soma else 0 end) funrural
    from (select f.*, min(f.id_lote_abate) over w menor, sum(f.valor) over w soma
            from (select al.id_lote_abate, a.id_acerto, a.valor_funrural,
                         round(coalesce((select sum(lp.peso_liquido * lp.valor_unitario
                                                    / case when coalesce(pc.unidade_compra, 'A') = 'KG' then 1 else 15 end)
                                           from talpo_pec.lote_abate_preco lp
                                          where lp.id_lote_abate = al.id_lote_abate
                                            and lp.tipo_peso = case when o.peso_morto = 1 then 'Morto' else 'Vivo' end),
                                        0) * a.aliquota_funrural / 100, 2) valor
                    from param pm
                    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = pm.ordem
                    left join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
                    join talpo_pec.acerto a on a.id_ordem_compra_gado = o.id_ordem_compra_gado and a.cancelado = 0
                    join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
                   where a.valor_funrural > 0) f
          window w as (partition by f.id_acerto)) x
   group by x.id_lote_abate
))";
}

// Per-lot and per-order values, repeated on each price row of the lot, so later steps must not
// simply add them up. The text ends with a comma and needs at least one more column after it. It
// reads the aliases pm, o, l and pc. The parameter is pasted in as a column alias, so it must be a
// plain SQL identifier, and the same one has to reach SqlLinhasLoteAcerto.
std::string SqlColunasLoteAcerto(const std::string& nomeFunrural) {
    // The funrural already charged by a settlement wins; only a lot without one is estimated, at
    // the rate passed in as a parameter. The advance likewise comes from the caller when
    // pm.informa is 1, and otherwise from the order's settlements that are not cancelled. Fundesa
    // is head count times rate, 20 head at 1.50 giving 30.00, and grouping by rate makes two
    // settlements with an equal rate count once. USER is quoted because it is a reserved word in
    // PostgreSQL.
    return std::string(R"(coalesce((select f.funrural from funrural_acerto_lote f where f.id_lote_abate = l.id_lote_abate),
                  (select round(sum(lp.peso_liquido * lp.valor_unitario
                                    / case when coalesce(pc.unidade_compra, 'A') = 'KG' then 1 else 15 end)
                                * pm.aliquota / 100, 2)
                     from talpo_pec.lote_abate_preco lp
                    where lp.id_lote_abate = l.id_lote_abate
                      and lp.tipo_peso = case when o.peso_morto = 1 then 'Morto' else 'Vivo' end)) )" + nomeFunrural + R"(,
         case when pm.informa = 1 then pm.adiantamento
              else (select coalesce(sum(a.valor_adiantamento), 0) from talpo_pec.acerto a
                     where a.id_ordem_compra_gado = o.id_ordem_compra_gado and a.cancelado = 0) end adiantamento_ordem,
         upper(session_user) "USER", l.observacoes_acerto observacao,
         (select max(f.data) from talpo_pec.forma_pagamento_ordem_compra f
           where f.id_ordem_compra_gado = o.id_ordem_compra_gado) vencimento,
         l.id_lote_abate,
         (select round(sum(x.cabecas * x.por_cabeca), 2)
            from (select a.valor_fundesa_cabeca por_cabeca,
                         (select coalesce(sum(lp.quantidade), 0) from talpo_pec.lote_abate_preco lp
                           where lp.id_lote_abate = l.id_lote_abate
                             and lp.tipo_peso = case when o.peso_morto = 1 then 'Morto' else 'Vivo' end) cabecas
                    from talpo_pec.acerto a
                    join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
                   where al.id_lote_abate = l.id_lote_abate and a.cancelado = 0
                   group by a.valor_fundesa_cabeca) x) valor_fundesa_lote,
)");
}

// Opens the param CTE, which gives each bound value a single typed home, and then the base CTE,
// which is left open after a trailing comma. The word "with" is not included, so the caller writes
// it first.
std::string SqlInicioLoteAcerto() {
    // With unico at 1 the sequence becomes 0 on every row, which puts all lots into one report
    // group, and the lot text lists the distinct numbers, such as "12, 15". Otherwise the text is
    // lot and sequence, such as "12 / 1". When filtra is not 0, the chosen lot ids must already be
    // in talpo.clausula_in under chave 1, and SqlJuncoesLoteAcerto applies the same filter to the
    // rows.
    return R"(param as (
  select :ID_ORDEM_COMPRA_GADO::numeric ordem, :FILTRA_LOTE_ABATE::numeric filtra,
         :IMPRIME_RECIBO_UNICO::numeric unico, :INFORMA_ADTO::numeric informa,
         round(:ADIANTAMENTO::numeric, 2) adiantamento, :ALIQUOTA_FUNRURAL::numeric aliquota,
         :GRAXARIA::numeric graxaria
), )" + SqlFunruralAcertoLote() + R"(, base as (
  select o.id_ordem_compra_gado,
         case when pm.unico = 1 then 0 else l.sequencia end sequencia,
         -- One receipt names every lot it covers.
         case when pm.unico = 1
              then (select string_agg(x.numero_lote::text, ', ' order by x.numero_lote)
                      from (select distinct l2.numero_lote from talpo_pec.lote_abate l2
                             where l2.id_ordem_compra_gado = pm.ordem
                               and (pm.filtra = 0
                                    or l2.id_lote_abate in (select numero from talpo.clausula_in where chave = 1))) x)
              else l.numero_lote || ' / ' || l.sequencia end lote,
         ass.nome assessor, pro.nome pecuarista, pr.descricao propriedade, ci.descricao cidade, ci.uf,
         o.data_abate, to_char(talpo.data_servidor(), 'HH24:MI:SS') hora,)";
}

// Yields one row per price row of each lot, so a lot without prices does not appear. The species
// set for the price table takes precedence over the animal's own. Age is optional, while a price
// row lacking any of the other classifications is dropped by the inner joins.
std::string SqlTabelasLoteAcerto() {
    return R"(from param pm
    join talpo_pec.lote_abate l on l.id_ordem_compra_gado = pm.ordem
    join talpo_pec.lote_abate_preco p on p.id_lote_abate = l.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    join talpo_pec.especie_gado e on e.id_especie_gado = coalesce(p.especie_pauta, p.id_especie_gado)
    join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
    join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
    join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
    left join talpo_pec.idade i on i.id_idade = p.id_idade)";
}

// Follows SqlTabelasLoteAcerto directly, since it uses its aliases. It already ends in a where
// clause, so only further "and" conditions or a group by can come after it. A null graxaria on the
// classification is treated as 1, which means such rows appear only when the caller asks for
// graxaria.
std::string SqlJuncoesLoteAcerto() {
    return R"(join talpo_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario
    left join talpo_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor
    left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
    left join talpo_fin.cep cp on cp.cep = pr.cep
    left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
    left join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
    )" + SqlJuncoesEmailsAcerto() + R"(
   where (pm.filtra = 0 or l.id_lote_abate in (select numero from talpo.clausula_in where chave = 1))
     and (pm.graxaria = 1 or coalesce(t.graxaria, 1) <> 1))";
}

// Starts with a comma and reads two earlier CTEs, totais and fundos. The parameter must name the
// lot's funrural column in totais, and must not be "funrural" itself: valores adds a column of
// that name beside g.*, and the reference to it would become ambiguous.
std::string SqlLinhasLoteAcerto(const std::string& funruralLote) {
    // linha_lote marks one row per lot, so a lot with three rows and 60.00 of funrural adds 60.00
    // to its group, not 180.00. The cross join keeps the row count because fundos is an aggregate
    // without group by and so has exactly one row. A group total of 10000.00 less funrural 150.00,
    // fundepec 20.00, advance 1000.00 and fundeinfra 30.00 leaves 8800.00 net. Sorting by sequence
    // first keeps each report group contiguous.
    return R"(, grupos as (
  select t.*,
         row_number() over (partition by t.sequencia, t.id_lote_abate
                            order by t.especie, t.peso_inicial desc, t.qualidade) linha_lote,
         t.sequencia = min(t.sequencia) over () primeiro_grupo
    from totais t
), valores as (
  -- A group counts each of its lots' funrural and fundesa once; what the
  -- order owes once (the advance, the invoices' fund amounts) comes off the
  -- first group alone.
  select g.*,
         sum(case when g.linha_lote = 1 then coalesce(g.)" + funruralLote + R"(, 0) else 0 end)
           over (partition by g.sequencia) funrural,
         sum(case when g.linha_lote = 1 then g.valor_fundesa_lote end) over (partition by g.sequencia) valor_fundesa,
         case when g.primeiro_grupo then g.adiantamento_ordem else 0 end adiantamento,
         case when g.primeiro_grupo then f.valor_fundepec_tmp end valor_fundepec_tmp,
         case when g.primeiro_grupo then f.valor_fundeinfra else 0 end valor_fundeinfra,
         sum(g.valor_total) over (partition by g.sequencia) soma_valor_total
    from grupos g cross join fundos f
)
select v.*,
       coalesce(case when v.valor_fundesa > 0 then v.valor_fundesa else v.valor_fundepec_tmp end, 0) valor_fundepec,
       v.soma_valor_total - v.funrural - coalesce(v.valor_fundepec_tmp, 0) - coalesce(v.valor_fundesa, 0)
         - coalesce(v.adiantamento, 0) - coalesce(v.valor_fundeinfra, 0) valor_liquido,
       sum(v.quantidade) over (partition by v.sequencia) grupo_quantidade,
       sum(v.peso_liquido) over (partition by v.sequencia) grupo_peso_liquido,
       sum(v.arroba) over (partition by v.sequencia) grupo_arroba,
       v.soma_valor_total grupo_valor_total
  from valores v
 order by v.sequencia, v.lote, v.especie, v.peso_inicial desc, v.qualidade)";
}

// Needs param before it and must itself precede SqlLinhasLoteAcerto; the caller supplies the
// separating comma. The supplier test uses exists, so several supplier rows for one owner do not
// repeat the items.
std::string SqlFundosNotasAcerto() {
    // A null invoice status is turned into a blank, because null compared with "not in" would
    // silently drop the invoice. For each fund the unit values on the invoice are tried first: 10
    // head at 50.00 and 2% give 10.00. Only when that whole sum is zero or null does the state's
    // price table replace it, so the switch is made for the total and not item by item. Without
    // items fundepec stays null, while fundeinfra becomes 0.
    return R"(itens_fundo as (
  -- The species items of the invoices of the order's settlements that stand,
  -- the owner being a supplier, each at its settlement's rates.
  select it.quantidade, it.valor_unit_pauta_fundepec, it.valor_unit_pauta_fundeinfra, pg.valor pauta,
         a.aliquota_fundepec, a.aliquota_fundeinfra
    from param pm
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = pm.ordem
    join talpo_pec.acerto a on a.id_ordem_compra_gado = o.id_ordem_compra_gado and a.cancelado = 0
    join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
    join talpo_mat.nota_entrada n on n.id_nota_entrada = an.id_nota_entrada
    join talpo_pec.item_especie_nota it on it.id_nota_entrada = n.id_nota_entrada
    left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
    left join talpo_fin.cep cp on cp.cep = pr.cep
    left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
    left join talpo_pec.pauta_compra_gado pg on pg.uf = ci.uf and pg.id_especie_gado = it.id_especie_gado
   where coalesce(n.situacao, ' ') not in ('C', 'R')
     and exists (select 1 from talpo_mat.fornecedor f where f.id_entidade = o.id_entidade_proprietario)
), fundos as (
  select coalesce(nullif(round(sum(i.valor_unit_pauta_fundepec * i.quantidade * i.aliquota_fundepec / 100), 2), 0),
                  round(sum(i.pauta * i.quantidade * i.aliquota_fundepec / 100), 2)) valor_fundepec_tmp,
         coalesce(coalesce(nullif(round(sum(i.valor_unit_pauta_fundeinfra * i.quantidade * i.aliquota_fundeinfra / 100), 2), 0),
                           round(sum(i.pauta * i.quantidade * i.aliquota_fundeinfra / 100), 2)), 0) valor_fundeinfra
    from itens_fundo i)";
}

TReportLabel* Rotulo(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                     double topo, double largura) {
    return band->AddLabel(nome, legenda, esquerda, topo, largura);
}

// Derives the component name from the column, so a column placed twice in one report needs the
// other overload with an explicit name.
TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& campo, double esquerda,
                     double topo, double largura, const std::string& formato) {
    return Campo(band, pipeline, "ppDB" + campo, campo, esquerda, topo, largura, formato);
}

TReportDBText* Campo(TReportBand* band, TReportPipeline* pipeline, const std::string& nome, const std::string& campo,
                     double esquerda, double topo, double largura, const std::string& formato) {
    auto* t = band->AddDBText(nome, pipeline, campo, esquerda, topo, largura, formato);
    // A format implies a number, so it also aligns right; callers that format a date set the
    // alignment back to left afterwards.
    if (!formato.empty()) t->Alignment = platform::report::TAlignment::Right;
    return t;
}

// Loads the logo at most once per image, since a filled picture returns early. If there is no logo
// or loading throws a standard exception, the picture stays empty, the report goes on without it,
// and a later call tries again.
void CarregaLogotipo(TReportImage* imagem) {
    if (!imagem->Picture.empty()) return;
    try {
        if (auto bytes = u_talpo::LogotipoEmpresa()) imagem->Picture = *bytes;
    } catch (const std::exception&) {
    }
}

namespace {

// Returns the image with no picture in it, so that the caller can fill it later through
// CarregaLogotipo.
TReportImage* CriaTituloLote(TReport* relatorio, const TSufixos& sufixos, double esquerdaTitulo) {
    TReportBand* titulo = relatorio->Title();
    titulo->Height = 16;
    auto* logo = titulo->Add<TReportImage>("ppImageLogo" + sufixos.rotulo);
    logo->Width = 30;
    logo->Height = 14;
    Rotulo(titulo, "ppLabelAcerto" + sufixos.rotulo, "Acerto", esquerdaTitulo, 4, 30)->Font.bold = true;
    return logo;
}

// Lays out the header from a table: each entry picks one of the three caller-defined columns by
// index and a row offset in steps of 5. In a column starting at 100 with a label width of 20, the
// field begins at 121. The labels here take the field suffix, unlike those in the other bands,
// which take the label suffix.
void CriaCabecalhoLote(TReportBand* cabecalho, TReportPipeline* pipeline, const TSufixos& sufixos,
                       const std::array<TColunaCabecalho, 3>& colunas) {
    const struct {
        const char* legenda;
        const char* campo;
        size_t coluna;
        double topo;
    } cabecalhos[] = {
        {"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 0}, {"Data:", "DATA_ABATE", 1, 0},
        {"Assessor Pecuário:", "ASSESSOR", 0, 5},       {"Hora:", "HORA", 1, 5},
        {"Pecuarista:", "PECUARISTA", 0, 10},           {"Lote / Sequencia:", "LOTE", 1, 10},
        {"Propriedade:", "PROPRIEDADE", 0, 15},         {"Cidade:", "CIDADE", 1, 15},
        {"UF:", "UF", 2, 15},
    };
    for (const auto& c : cabecalhos) {
        const TColunaCabecalho& coluna = colunas[c.coluna];
        const std::string campo = c.campo;
        Rotulo(cabecalho, "ppLabel" + campo + sufixos.campo, c.legenda, coluna.esquerda, c.topo, coluna.larguraRotulo);
        // The alignment is reset because the date format on DATA_ABATE would otherwise push that
        // one field to the right.
        Campo(cabecalho, pipeline, "ppDB" + campo + sufixos.campo, campo, coluna.esquerda + coluna.larguraRotulo + 1,
              c.topo, coluna.larguraCampo, campo == "DATA_ABATE" ? "dd/mm/yyyy" : "")
            ->Alignment = TAlignment::Left;
    }
}

} // namespace

// Breaks the report on SEQUENCIA, which relies on the query returning its rows ordered by that
// column; a single receipt has 0 throughout and so forms one group. The logo and the group are
// handed back because the caller still has to load the one and add to the other.
TQuadroLote CriaQuadroLote(TReport* relatorio, TReportPipeline* pipeline, const TSufixos& sufixos,
                           double esquerdaTitulo, const std::array<TColunaCabecalho, 3>& colunas) {
    relatorio->DataPipeline = pipeline;
    relatorio->Caption = "Acerto";
    TReportImage* logo = CriaTituloLote(relatorio, sufixos, esquerdaTitulo);
    TReportGroup* grupo = relatorio->AddGroup("SEQUENCIA");
    TReportBand* cabecalho = grupo->Header();
    cabecalho->Height = 26;
    CriaCabecalhoLote(cabecalho, pipeline, sufixos, colunas);
    return {logo, grupo};
}

// Prints two rows, half of kAlturaTotaisLote apart, so the band needs that much height below topo.
// The values are plain fields, not report sums, because the query already repeats each group's
// totals on every one of its rows. The fund label is returned so that its caption can follow
// LegendaFundepec.
TReportLabel* CriaTotaisLote(TReportBand* band, double topo, TReportPipeline* pipeline, const TSufixos& sufixos) {
    const char* const dinheiro = "#,0.00;-#,0.00";
    auto valor = [&](const std::string& campo, double esquerda, double linha, double largura) {
        Campo(band, pipeline, "ppDB" + campo + sufixos.campo, campo, esquerda, linha, largura, dinheiro);
    };
    const double segunda = topo + kAlturaTotaisLote / 2;
    Rotulo(band, "ppLabelValorLiquido" + sufixos.rotulo, "Valor Líquido:", 0, topo, 28);
    valor("VALOR_LIQUIDO", 28, topo, 30);
    Rotulo(band, "ppLabelFunrural" + sufixos.rotulo, "Funrural:", 62, topo, 20);
    valor("FUNRURAL", 82, topo, 25);
    Rotulo(band, "ppLabelAdiantamento" + sufixos.rotulo, "Adiantamento", 110, topo, 25);
    valor("ADIANTAMENTO", 135, topo, 25);
    auto* fundepec = Rotulo(band, "ppLabelFundepec" + sufixos.rotulo, "FundePec:", 0, segunda, 28);
    valor("VALOR_FUNDEPEC", 28, segunda, 30);
    Rotulo(band, "ppLabelFundeinfra" + sufixos.rotulo, "FundeInfra", 62, segunda, 20);
    valor("VALOR_FUNDEINFRA", 82, segunda, 25);
    return fundepec;
}

// Reads the dataset's current row, so it has to be asked again as the report moves between groups.
// The test matches the one in SqlLinhasLoteAcerto that puts fundesa into VALOR_FUNDEPEC when it is
// above zero, which keeps caption and amount in step.
const char* LegendaFundepec(platform::TDataSet* relatorio) {
    return relatorio->FieldByName("VALOR_FUNDESA")->AsFloat() > 0 ? "Fundesa" : "FundePec:";
}

// The user shown is the database session's login in upper case, taken from the query, not a name
// held by the program.
void CriaRodapeLote(TReport* relatorio, TReportPipeline* pipeline, const TSufixos& sufixos, double esquerdaUsuario,
                    double esquerdaEmissao, double esquerdaPagina) {
    TReportBand* rodape = relatorio->Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSoftware" + sufixos.rotulo, "KESTROVA Software", 0, 1, 50);
    Campo(rodape, pipeline, "ppDBUSER" + sufixos.campo, "USER", esquerdaUsuario, 1, 40)->Alignment =
        TAlignment::Left;
    rodape->AddSystemVariable("ppEmissao" + sufixos.rotulo, TSystemVar::PrintDateTime, esquerdaEmissao, 1, 35,
                              "dd/mm/yyyy hh:mm");
    auto* pagina =
        rodape->AddSystemVariable("ppPagina" + sufixos.rotulo, TSystemVar::PageNoDesc, esquerdaPagina, 1, 40);
    pagina->Alignment = TAlignment::Right;
}

// The due date is the latest among the order's payment forms, so it is the same on every row and
// can be read in the summary.
void CriaSumarioLote(TReport* relatorio, TReportPipeline* pipeline, const TSufixos& sufixos,
                     double larguraObservacao) {
    TReportBand* sumario = relatorio->Summary();
    sumario->Height = 12;
    Rotulo(sumario, "ppLabelVencimento" + sufixos.rotulo, "Vencimento:", 0, 0, 25);
    Campo(sumario, pipeline, "ppDBVENCIMENTO" + sufixos.campo, "VENCIMENTO", 26, 0, 40, "dd/mm/yyyy")->Alignment =
        TAlignment::Left;
    Rotulo(sumario, "ppLabelObservacoes" + sufixos.rotulo, "Observações:", 0, 6, 25);
    // The notes use a memo in place of Campo, which only creates a database text, so the pipeline
    // and column are bound by hand here.
    auto* observacao = sumario->Add<TReportMemo>("ppDBOBSERVACAO" + sufixos.campo);
    observacao->DataPipeline = pipeline;
    observacao->DataField = "OBSERVACAO";
    observacao->Left = 26;
    observacao->Top = 6;
    observacao->Width = larguraObservacao;
}

} // namespace relatorioacerto

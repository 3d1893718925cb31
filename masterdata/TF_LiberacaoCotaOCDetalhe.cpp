/*
 * Shows one order's items against the quota and, in lot mode, the lot prices that need a release,
 * and records or deletes those releases. The caller runs PodeAbrir first, which refuses an order
 * without a payment form; FormShow then picks the mode, arranges the grids and opens the queries.
 * Marks and typed prices stay in cached datasets. ExecutaLiberacao walks the marked lot rows
 * inside one database unit, reads the lot again and then updates the situation of the items and of
 * the list's row. The order comes from the list window's current row throughout.
 */
#include "masterdata/TF_LiberacaoCotaOCDetalhe.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_LiberacaoCotaOC.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "helpers/U_TALPO.h"

#include <memory>

using namespace platform;

namespace {

// This text is compared with the situation that the database returns for the order, and
// AtualizaSituacao writes it back into the list. A different spelling would leave the item prices
// closed for typing.
constexpr const char* kAguardando = "Aguardando Liberação Preço";

// The order's state and the quota's date, shared by both grids.
const char* const kOrdem = R"(oc as (
  select o.id_ordem_compra_gado, o.codigo_empresa, coalesce(o.peso_morto, 1) peso_morto,
         coalesce(o.id_contrato_mp, 0) id_contrato_mp, ci.uf,
         case when coalesce(%COTA_DIGITACAO%, 0) <> 0 then %DATA_DIGITACAO% else o.data_abate end data_cota,
         coalesce(o.valor_base_macho, 0) + coalesce(o.valor_base_macho, 0) * coalesce(o.percentual_acrescimo_funrural, 0) / 100
           + case when o.tipo_ajuste_macho_prazo = 'V' then coalesce(o.ajuste_macho_prazo, 0)
                  else coalesce(o.valor_base_macho, 0) * coalesce(o.ajuste_macho_prazo, 0) / 100 end valor_base,
         case when coalesce(poc.unidade_compra, 'A') = 'A' then 15 else 1 end divisor,
         coalesce(ind.sigla, 'R$') moeda
    from talpo_pec.ordem_compra_gado o
    left join talpo_pec.parametros par on par.codigo_empresa = o.codigo_empresa
    left join talpo_pec.parametro_ordem_compra_gado poc on poc.codigo_empresa = o.codigo_empresa
    left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
    left join talpo_fin.cep cep on cep.cep = pr.cep
    left join talpo_fin.cidade ci on ci.id_cidade = cep.id_cidade
    left join talpo_fin.indice ind on ind.codigo_indice = o.codigo_indice
   where o.id_ordem_compra_gado = :ID_ORDEM))";

// The quota price of a species in the order's state on the quota date.
std::string PrecoCota(const std::string& especie, const std::string& aVista) {
    // `aVista` is an SQL condition placed into the text, so the cash or term price is chosen by
    // the query itself. The max makes the subquery yield a single value even if several quota rows
    // match, and null if none does: the item grid then shows no quota, while the lot query turns
    // it into 0. Both dates are cut to the day before they are compared.
    return "(select max(case when " + aVista + " then ic.preco_avista else ic.preco_aprazo end)"
           "   from talpo_pec.cota_compra_gado c"
           "   join talpo_pec.item_cota_compra_gado ic on ic.id_cota_compra_gado = c.id_cota_compra_gado"
           "  where c.codigo_empresa = oc.codigo_empresa and c.data::date = oc.data_cota::date"
           "    and ic.id_especie_gado = " + especie + " and ic.uf = oc.uf)";
}

// `cotaDigitacao`: the parameter that moves the quota date to `dataDigitacao`.
std::string ComOrdem(const std::string& cotaDigitacao, const std::string& dataDigitacao) {
    // The replacements are column names from the two callers; the order's id remains a bound
    // parameter. The text also works out valor_base: with a base of 200, a funrural increase of
    // 1.5 percent and a term adjustment of 5, it gives 200 + 3 + 5 = 208 when the adjustment is a
    // value ('V'), and 200 + 3 + 10 = 213 when it is a percentage.
    return ReplaceAll(ReplaceAll(kOrdem, "%COTA_DIGITACAO%", cotaDigitacao), "%DATA_DIGITACAO%", dataDigitacao);
}

// The items, priced against the quota; the quota date is the slaughter date, or the
// purchase date when the company's parameters say so.
std::string SqlItens() {
    // The lateral join takes the newest release, by highest id, for the same order, species and
    // payment form, with a null form matching an empty one. An item without a release still
    // appears, with its release columns empty. "Preço OC" shows the price from before the release
    // when there is one, otherwise the item's own price.
    return "with " + ComOrdem("par.cota_abate_data_digitacao", "o.data_compra") + R"(
select 0 selecionado, i.id_item_ordem_compra_gado, i.situacao,
       e.descricao "Espécie",
       case i.forma_pagamento when 'VI' then 'A Vista' else 'A Prazo' end "Forma Pagamento",
       )" + PrecoCota("i.id_especie_gado", "i.forma_pagamento = 'VI'") + R"( "Preço Cota",
       coalesce(lc.valor_arroba_anterior, i.valor_arroba) "Preço OC",
       lc.valor_arroba_liberado "Preço Liberado",
       substr(lc.justificativa, 1, 100) "Observação",
       lc.data "Data",
       lc.usuario "Usuário"
  from talpo_pec.item_ordem_compra_gado i
  cross join oc
  join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
  left join lateral (select l.* from talpo_pec.liberacao_cota l
                      where l.codigo_empresa = oc.codigo_empresa
                        and l.id_ordem_compra_gado = i.id_ordem_compra_gado
                        and l.id_especie_gado = i.id_especie_gado
                        and coalesce(l.forma_pagamento, '') = coalesce(i.forma_pagamento, '')
                      order by l.id_liberacao_cota desc limit 1) lc on true
 where i.id_ordem_compra_gado = :ID_ORDEM
 order by e.descricao)";
}

// The lot prices above the calculated unit and the quota, or released before; the quota
// date is the slaughter date, or the issue date when the purchase parameters say so.
std::string SqlLote() {
    // Each step builds on the one before: negotiated unit, calculated unit, then the filter. For a
    // contract with base 200, a bonus of 10 in value and a qualification increase of 2 percent,
    // the negotiated unit is 214.00. A typification discount of 5 percent takes off 10.70 and a
    // lot bonus of 3 in value adds 3.00, giving 206.30. An adjusted unit of 210 is listed against
    // a quota of 208 but not against 215. Without a quota the comparison is with 0. Rows released
    // before stay listed whatever their price.
    return "with " + ComOrdem("poc.cota_abate_data_digitacao", "o.data_emissao") + R"(,
linha as (
  select lp.*, l.numero_lote, oc.divisor, oc.moeda, oc.id_contrato_mp contrato, oc.valor_base,
         case when oc.id_contrato_mp > 0 then
                round(oc.valor_base
                      + case when lp.tipo_valor = 'V' then coalesce(lp.valor_bonus_desconto, 0)
                             else oc.valor_base * coalesce(lp.valor_bonus_desconto, 0) / 100 end
                      + case when lp.tp_acrescimo_habilitacao = 'V' then coalesce(lp.acrescimo_habilitacao, 0)
                             else oc.valor_base * coalesce(lp.acrescimo_habilitacao, 0) / 100 end, 2)
              else lp.valor_unitario_original end valor_negociado,
         coalesce(tg.percentual_desconto, 0) desconto_tipificacao,
         coalesce()" + PrecoCota("lp.id_especie_gado_nota", ":A_VISTA = 1") + R"(, 0) preco_cota
    from talpo_pec.lote_abate_preco lp
    join talpo_pec.lote_abate l on l.id_lote_abate = lp.id_lote_abate
    cross join oc
    left join talpo_pec.tipificacao_gado tg on tg.id_tipificacao_gado = lp.id_tipificacao_gado
   where l.id_ordem_compra_gado = oc.id_ordem_compra_gado
     and (lp.tipo_peso = 'Morto' or oc.peso_morto = 0)),
calculo as (
  select linha.*,
         coalesce(valor_negociado, 0) - round(coalesce(valor_negociado, 0) * desconto_tipificacao / 100, 2)
           + round(case when tipo_bonus = 'V' then coalesce(valor_bonus, 0)
                        else coalesce(valor_negociado, 0) * coalesce(valor_bonus, 0) / 100 end, 2) unitario_calculado,
         round(coalesce(peso_liquido, 0) * coalesce(valor_unitario, 0) / divisor, 4) total
    from linha),
listado as (
  select c.*, lib.id_lote_abate_preco_liberado, lib.preco_liberado, lib.justificativa, lib.data_liberacao,
         lib.usuario_liberacao
    from calculo c
    left join lateral (select r.* from talpo_pec.lote_abate_preco_liberado r
                        where r.id_lote_abate_preco = c.id_lote_abate_preco
                        order by r.id_lote_abate_preco_liberado desc limit 1) lib on true
   where (coalesce(c.quantidade, 0) > 0 and c.valor_unitario > c.unitario_calculado and c.valor_unitario > c.preco_cota)
      or lib.id_lote_abate_preco_liberado is not null)
select 0 selecionado, x.id_lote_abate_preco, x.numero_lote "Lote", x.tipo_peso "Tipo Peso",
       ep.descricao "Espécie Pesagem", cp.descricao "Classificação",
       coalesce(cp.percentual_desconto, 0) "Desc. Classificação",
       case when cp.tipo_desconto = 'P' or cp.tipo_desconto is null then '%' else x.moeda end "Unid. Classificação",
       substr(tg.descricao, 1, 3) "Tipificação", x.desconto_tipificacao "Desc. Tipificação",
       qc.descricao "Qualidade", fi.descricao "Idade", x.quantidade "Quantidade", x.peso "Peso",
       case when x.rastreado = 1 then 'S' else 'N' end "Rastreado",
       eg.descricao "Espécie Guia", en.descricao "Espécie Nota",
       coalesce(x.quantidade_acerto, x.quantidade) "Qtde Acerto", coalesce(x.desconto, 0) "Desconto Efetuado",
       x.valor_bonus "Bônus", case when x.tipo_bonus = 'P' then '%' else x.moeda end "Unid. Bônus",
       x.valor_base "Valor Base", x.valor_bonus_desconto "Bônus/Desconto",
       case when coalesce(x.valor_bonus_desconto, 0) = 0 then '' when x.tipo_valor = 'V' then x.moeda else '%' end "Unid. Bônus/Desconto",
       la.descricao "Linha Abate", da.sigla "Habilitação", x.acrescimo_habilitacao "Bônus Habilitação",
       case when coalesce(x.acrescimo_habilitacao, 0) = 0 then '' when x.tp_acrescimo_habilitacao = 'V' then x.moeda else '%' end "Unid. Habilitação",
       x.peso_liquido "Peso Líquido", x.valor_negociado "Unit. Negociado", x.unitario_calculado "Unit. Calculado",
       x.valor_unitario "Unit. Ajustado", x.total "Total", coalesce(x.valor_desconto_funrural, 0) "Funrural",
       round(coalesce(100 * sum(x.total) over (partition by x.id_especie_gado) / nullif(sum(x.total) over (), 0), 0), 2) "% Espécie",
       round(coalesce(100 * x.total / nullif(sum(x.total) over (), 0), 0), 2) "% Total",
       round(sum(x.total) over (), 2) total_geral,
       x.preco_liberado "Unit. Liberado", x.justificativa "Justificativa", x.data_liberacao "Data",
       x.usuario_liberacao "Usuário"
  from listado x
  left join talpo_pec.especie_gado ep on ep.id_especie_gado = x.id_especie_gado
  left join talpo_pec.classificacao_pesagem cp on cp.id_classificacao_pesagem = x.id_classificacao_pesagem
  left join talpo_pec.tipificacao_gado tg on tg.id_tipificacao_gado = x.id_tipificacao_gado
  left join talpo_pec.qualidade_carcaca qc on qc.id_qualidade_carcaca = x.id_qualidade_carcaca
  left join talpo_pec.faixa_idade fi on fi.id_idade = x.id_idade
  left join talpo_pec.especie_gado eg on eg.id_especie_gado = x.especie_pauta
  left join talpo_pec.especie_gado en on en.id_especie_gado = x.id_especie_gado_nota
  left join talpo_pec.linha_abate la on la.id_linha_abate = x.id_linha_abate
  left join talpo_pec.destino_abate da on da.id_destino_abate = x.id_destino_abate
 order by x.tipo_peso, ep.descricao, x.id_lote_abate_preco)";
}

// `campo` must equal the alias in the select, accents and spaces included. `nome` is the component
// name that FindComponent searches for, and `banda` is the position of the band in the order in
// which the view adds them.
struct Coluna {
    const char* nome;
    const char* campo;
    int banda;
};

// Item grid: bands 0 (the negotiation) and 1 "Liberação".
const Coluna kColunasItem[] = {
    {"colItemSelecionado", "selecionado", 0},   {"colItemEspecie", "Espécie", 0},
    {"colItemFormaPagamento", "Forma Pagamento", 0}, {"colItemPrecoCota", "Preço Cota", 0},
    {"colItemPrecoOC", "Preço OC", 0},          {"colItemPrecoLiberado", "Preço Liberado", 1},
    {"colItemObservacao", "Observação", 1},     {"colItemData", "Data", 1},
    {"colItemUsuario", "Usuário", 1},
};

// Lot grid: bands 0 "Pesagem", 1 "Nota Fiscal de Entrada", 2 "Liberação".
const Coluna kColunasLote[] = {
    {"colLoteSelecionado", "selecionado", 0},  {"colLote", "Lote", 0},
    {"colTipoPeso", "Tipo Peso", 0},           {"colEspeciePesagem", "Espécie Pesagem", 0},
    {"colClassificacao", "Classificação", 0},  {"colDescClassificacao", "Desc. Classificação", 0},
    {"colUnidClassificacao", "Unid. Classificação", 0}, {"colTipificacao", "Tipificação", 0},
    {"colDescTipificacao", "Desc. Tipificação", 0}, {"colQualidade", "Qualidade", 0},
    {"colIdade", "Idade", 0},                  {"colQuantidade", "Quantidade", 0},
    {"colPeso", "Peso", 0},                    {"colRastreado", "Rastreado", 0},
    {"colEspecieGuia", "Espécie Guia", 1},     {"colEspecieNota", "Espécie Nota", 1},
    {"colQtdeAcerto", "Qtde Acerto", 1},       {"colDescontoEfetuado", "Desconto Efetuado", 1},
    {"colBonus", "Bônus", 1},                  {"colUnidBonus", "Unid. Bônus", 1},
    {"colValorBase", "Valor Base", 1},         {"colBonusDesconto", "Bônus/Desconto", 1},
    {"colUnidBonusDesconto", "Unid. Bônus/Desconto", 1}, {"colLinhaAbate", "Linha Abate", 1},
    {"colHabilitacao", "Habilitação", 1},      {"colBonusHabilitacao", "Bônus Habilitação", 1},
    {"colUnidHabilitacao", "Unid. Habilitação", 1}, {"colPesoLiquido", "Peso Líquido", 1},
    {"colUnitNegociado", "Unit. Negociado", 1}, {"colUnitCalculado", "Unit. Calculado", 1},
    {"colUnitAjustado", "Unit. Ajustado", 1},  {"colTotal", "Total", 1},
    {"colFunrural", "Funrural", 1},            {"colPercEspecie", "% Espécie", 1},
    {"colPercTotal", "% Total", 1},            {"colUnitLiberado", "Unit. Liberado", 2},
    {"colJustificativa", "Justificativa", 2},  {"colDataLiberacao", "Data", 2},
    {"colUsuarioLiberacao", "Usuário", 2},
};

// Columns start closed for typing; the callers open the few that may be edited after this has run.
// The owner makes a column reachable by name later through FindComponent, which FormShow and
// AtivaBotoes depend on.
TcxGridDBBandedColumn* Coluna_(TComponent* owner, TcxGridDBBandedTableView* view, const Coluna& c) {
    auto* column = CreateComponent<TcxGridDBBandedColumn>(owner, c.nome);
    column->DataBinding.FieldName = c.campo;
    // The selection column gets no caption, since its field name would mean nothing to the user.
    column->Caption = std::string(c.campo) == "selecionado" ? "" : c.campo;
    column->Position.BandIndex = c.banda;
    column->Options.Editing = false;
    view->AddColumn(column);
    return column;
}

// The selection column: a check cell of "1" and "0", posted at once.
void ColunaSelecao(TcxGridColumn* column) {
    // This undoes the closed state that Coluna_ sets, so it has to come after it.
    column->Options.Editing = true;
    column->Properties.ValueChecked = "1";
    column->Properties.ValueUnchecked = "0";
    column->Properties.ImmediatePost = true;
}

// The text "1" is the same value that the check cell and Seleciona write; the queries deliver 0,
// so rows start unmarked.
bool Selecionado(TDataSet* dataSet) { return dataSet->FieldByName("selecionado")->AsString() == "1"; }

// The query has no owner and is freed with the returned pointer at the end of the caller's scope.
// Commands run within ExecutaLiberacao's unit must use the same database as the lot query, or the
// unit would not cover them.
std::unique_ptr<TQuery> Comando(const std::string& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

} // namespace

// ---- Creation --------------------------------------------------------------

void TF_LiberacaoCotaOCDetalhe::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_LiberacaoCotaOCDetalhe");
    SetCaption("Detalhes Liberação Cotas por Ordem de Compra");
    B_Liberar = masterdata::Botao(this, ToolBar1, "B_Liberar", "&Liberar", "Libera os preços selecionados");
    B_ExcluirLiberacao = masterdata::Botao(this, ToolBar1, "B_ExcluirLiberacao", "&Excluir Liberação",
                                           "Exclui as liberações selecionadas");
    B_Liberar->OnClick = [this](TComponent* s) { B_LiberarClick(s); };
    B_ExcluirLiberacao->OnClick = [this](TComponent* s) { B_ExcluirLiberacaoClick(s); };

    Panel_Cabecalho = masterdata::Painel(this, this, "Panel_Cabecalho");
    Panel_Cabecalho->SetAlign(alTop);
    // Creation accepts a missing list window and leaves the header without a source. Ordem,
    // FormShow and AtivaBotoes read the list directly, so it must exist by the time the window
    // opens.
    TDataSource* ordem = F_LiberacaoCotaOC ? F_LiberacaoCotaOC->DS_OrdemCompra : nullptr;
    int n = 0;
    // The same text serves as label and as field name, so each entry must match an alias of the
    // list's query.
    for (const char* campo : {"Ordem Compra", "Pecuarista", "Propriedade Rural", "Cidade", "UF", "Data Abate",
                              "Data Digitação", "Usuário Digitação", "Situação Preço"}) {
        ++n;
        masterdata::Rotulo(this, Panel_Cabecalho, ("Label" + std::to_string(n)).c_str(), campo);
        masterdata::Campo<TDBText>(this, Panel_Cabecalho, ("DBText" + std::to_string(n)).c_str(), ordem, campo);
    }

    Panel_Selecao = masterdata::Painel(this, this, "Panel_Selecao");
    Panel_Selecao->SetAlign(alBottom);
    B_MarcarTodos = masterdata::Botao(this, Panel_Selecao, "B_MarcarTodos", "Marcar Todos", "Seleciona todos");
    B_DesmarcarTodos = masterdata::Botao(this, Panel_Selecao, "B_DesmarcarTodos", "Desmarcar Todos", "Limpa a seleção");
    B_InverterSelecao = masterdata::Botao(this, Panel_Selecao, "B_InverterSelecao", "Inverter Seleção",
                                          "Inverte a seleção");
    B_MarcarTodos->OnClick = [this](TComponent* s) { B_MarcarTodosClick(s); };
    B_DesmarcarTodos->OnClick = [this](TComponent* s) { B_DesmarcarTodosClick(s); };
    B_InverterSelecao->OnClick = [this](TComponent* s) { B_InverterSelecaoClick(s); };

    // The grids must exist before the window is shown, because FormShow finds their columns by
    // name.
    CriaGradeItens();
    CriaGradeLote();
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_LiberacaoCotaOCDetalhe::CriaGradeItens() {
    Q_Item = masterdata::Consulta(this, "Q_Item", SqlItens());
    Q_Item->SetCachedUpdates(true); // the selection lives in memory only
    DS_Item = masterdata::Fonte(this, "DS_Item", Q_Item);
    GroupBox_Negociacao = masterdata::Grupo(this, this, "GroupBox_Negociacao", "Negociação");
    cxGridItem = CreateComponent<TcxGrid>(this, "cxGridItem");
    cxGridItem->SetParent(GroupBox_Negociacao);
    cxGridItem->SetAlign(alClient);
    cxGridItemView = CreateComponent<TcxGridDBBandedTableView>(this, "cxGridItemView");
    cxGridItemView->DataController.DataSource = DS_Item;
    cxGridItemView->OptionsData.Inserting = false;
    cxGridItemView->OptionsData.Deleting = false;
    // The bands are added in the order of the numbers in kColunasItem: the unnamed one is 0 and
    // "Liberação" is 1.
    cxGridItemView->Bands.Add("");
    cxGridItemView->Bands.Add("Liberação");
    // The columns follow the order of the table, and the code after the loop takes column 0 to be
    // the selection. Its entry must therefore stay first.
    for (const Coluna& c : kColunasItem) Coluna_(this, cxGridItemView, c);
    // The selection is typed here, and the released price and its note while
    // the order awaits a release (AtivaBotoes).
    ColunaSelecao(cxGridItemView->Columns(0));
    cxGridItemView->OnCustomDrawCell = [this](TcxCustomGridView*, int recNo, TcxGridColumn*, TcxCellColors& cores) {
        cores.font = CorItem(recNo);
        // The focused row gets its own background here and a white font from CorItem; the two
        // belong together to keep the row readable.
        if (recNo == Q_Item->RecNo()) cores.background = CorFundoFocado;
    };
    cxGridItem->SetActiveView(cxGridItemView);
}

void TF_LiberacaoCotaOCDetalhe::CriaGradeLote() {
    Q_LoteAbatePreco = masterdata::Consulta(this, "Q_LoteAbatePreco", SqlLote());
    Q_LoteAbatePreco->SetCachedUpdates(true); // typed prices and the selection stay in memory until a release
    // The handler sets what may be typed in the row just reached, so it has to follow each move of
    // the cursor.
    Q_LoteAbatePreco->AfterScroll = [this](TDataSet* d) { Q_LoteAbatePrecoAfterScroll(d); };
    DS_LoteAbatePreco = masterdata::Fonte(this, "DS_LoteAbatePreco", Q_LoteAbatePreco);
    GroupBox_PrecosLote = masterdata::Grupo(this, this, "GroupBox_PrecosLote", "Preços do Lote");
    cxGridLote = CreateComponent<TcxGrid>(this, "cxGridLote");
    cxGridLote->SetParent(GroupBox_PrecosLote);
    cxGridLote->SetAlign(alClient);
    cxGridLoteView = CreateComponent<TcxGridDBBandedTableView>(this, "cxGridLoteView");
    cxGridLoteView->DataController.DataSource = DS_LoteAbatePreco;
    cxGridLoteView->OptionsData.Inserting = false;
    cxGridLoteView->OptionsData.Deleting = false;
    for (const char* banda : {"Pesagem", "Nota Fiscal de Entrada", "Liberação"}) cxGridLoteView->Bands.Add(banda);
    for (const Coluna& c : kColunasLote) Coluna_(this, cxGridLoteView, c);
    ColunaSelecao(cxGridLoteView->Columns(0));
    // The names must exist in kColunasLote, as the result of the search is used without a test.
    // These two columns are opened for the whole grid; released rows are closed again through
    // their fields in Q_LoteAbatePrecoAfterScroll.
    for (const char* nome : {"colUnitLiberado", "colJustificativa"})
        static_cast<TcxGridColumn*>(FindComponent(nome))->Options.Editing = true;
    // The rows stand under their lot number, then under their weight kind.
    static_cast<TcxGridColumn*>(FindComponent("colLote"))->GroupIndex = 0;
    static_cast<TcxGridColumn*>(FindComponent("colTipoPeso"))->GroupIndex = 1;
    cxGridLote->SetActiveView(cxGridLoteView);
}

// ---- Opening ---------------------------------------------------------------

Variant TF_LiberacaoCotaOCDetalhe::Ordem() const {
    // The id is read from the list each time instead of being kept, so the list's cursor must not
    // move while this window works on the order.
    return F_LiberacaoCotaOC->Q_OrdemCompra->FieldByName("id_ordem_compra_gado")->AsVariant();
}

bool TF_LiberacaoCotaOCDetalhe::PodeAbrir() {
    // A payment line's own form comes before the type of its registered form. Counting without
    // grouping returns one row even when the order has no payment lines, so both fields can be
    // read without an empty test.
    auto formas = Comando(R"(select count(*) filter (where coalesce(p.forma_pagamento, f.tipo) = 'VI') a_vista,
       count(*) filter (where coalesce(p.forma_pagamento, f.tipo) = 'PR') a_prazo
  from talpo_pec.forma_pagamento_ordem_compra p
  left join talpo_mat.forma_pagamento f on f.codigo_forma_pagamento = p.codigo_forma_pagamento
 where p.id_ordem_compra_gado = :ID_ORDEM)");
    formas->ParamByName("ID_ORDEM")->SetValue(Ordem());
    formas->Open();
    // One cash line is enough to make the whole order count as cash: with one 'VI' and two 'PR'
    // lines this is true, and AbreLote compares the lot prices with the quota's cash price.
    formaAVista_ = formas->FieldByName("a_vista")->AsInteger() > 0;
    // At least one 'VI' or 'PR' line is needed; lines of other types do not count and lead to the
    // warning below.
    if (formaAVista_ || formas->FieldByName("a_prazo")->AsInteger() > 0) return true;
    MessageDlg("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!", mtWarning, {mbOK});
    return false;
}

void TF_LiberacaoCotaOCDetalhe::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    const bool contrato = F_LiberacaoCotaOC->Q_OrdemCompra->FieldByName("id_contrato_mp")->AsFloat() > 0;
    // An order under a contract is handled by lot even if the company's parameters do not ask for
    // it.
    modoLote_ = F_LiberacaoCotaOC->vUtilizaLiberacaoPrecoLote || contrato;
    SetWindowState(wsMaximized);
    // In lot mode the release is made on the lot rows, so the item grid drops its selection and
    // release columns and serves as reference.
    for (const char* nome : {"colItemSelecionado", "colItemPrecoLiberado", "colItemObservacao", "colItemData",
                             "colItemUsuario"})
        static_cast<TcxGridColumn*>(FindComponent(nome))->Visible = !modoLote_;
    // In lot mode the items move to the top and leave the rest of the window to the lot prices;
    // otherwise they fill it alone.
    GroupBox_Negociacao->SetAlign(modoLote_ ? alTop : alClient);
    GroupBox_PrecosLote->SetAlign(alClient);
    GroupBox_PrecosLote->SetVisible(modoLote_);
    // The bonus columns and the contract columns exclude each other: an order shows one group or
    // the other, depending on whether it has a contract.
    for (const char* nome : {"colBonus", "colUnidBonus"})
        static_cast<TcxGridColumn*>(FindComponent(nome))->Visible = !contrato;
    for (const char* nome : {"colValorBase", "colBonusDesconto", "colUnidBonusDesconto", "colLinhaAbate",
                             "colHabilitacao", "colBonusHabilitacao", "colUnidHabilitacao"})
        static_cast<TcxGridColumn*>(FindComponent(nome))->Visible = contrato;
    // The datasets are opened before AtivaBotoes, which in lot mode counts the loaded rows.
    // Outside lot mode the lot query is left closed.
    AbreItens();
    if (modoLote_) AbreLote();
    AtivaBotoes();
}

void TF_LiberacaoCotaOCDetalhe::AbreItens() {
    // Reopening reads the items anew, and the marks made before are gone because the query
    // delivers 0 for each row.
    Q_Item->Close();
    Q_Item->ParamByName("ID_ORDEM")->SetValue(Ordem());
    Q_Item->Open();
    masterdata::Formata(Q_Item, {"Preço Cota", "Preço OC", "Preço Liberado"}, "##,###,##0.00");
}

void TF_LiberacaoCotaOCDetalhe::AbreLote() {
    Q_LoteAbatePreco->Close();
    Q_LoteAbatePreco->ParamByName("ID_ORDEM")->SetValue(Ordem());
    Q_LoteAbatePreco->ParamByName("A_VISTA")->SetAsInteger(formaAVista_ ? 1 : 0);
    // The percentage columns and total_geral are worked out by the query over the listed rows, not
    // over the whole lot. Row totals of 3000 and 1000 give 75.00 and 25.00 in "% Total"; if the
    // totals sum to zero, the shares are 0. A net weight of 300 at a unit of 250 with divisor 15
    // has a total of 5000.
    Q_LoteAbatePreco->Open();
    masterdata::Formata(Q_LoteAbatePreco, {"Quantidade", "Qtde Acerto"}, "##,###,##0.0");
    // The adjusted unit shows at least two and up to eight decimals, so 12.5 reads 12.50 and
    // 12.34567 stays whole. Small differences from the calculated unit remain visible.
    masterdata::Formata(Q_LoteAbatePreco, {"Unit. Ajustado"}, "##,########,##0.00######");
    masterdata::Formata(Q_LoteAbatePreco, {"Total"}, "##,###,##0.0000");
    masterdata::Formata(Q_LoteAbatePreco,
            {"Peso", "Peso Líquido", "Desc. Classificação", "Desc. Tipificação", "Desconto Efetuado", "Bônus",
             "Valor Base", "Bônus/Desconto", "Bônus Habilitação", "Unit. Negociado", "Unit. Calculado",
             "Unit. Liberado", "Funrural", "total_geral"},
            "##,###,##0.00");
    // The first row is set up explicitly, so its fields are right before the user has moved the
    // cursor.
    Q_LoteAbatePrecoAfterScroll(Q_LoteAbatePreco);
}

// The released unit and the justification are typed only on a row without a release.
void TF_LiberacaoCotaOCDetalhe::Q_LoteAbatePrecoAfterScroll(TDataSet* DataSet) {
    // A filled "Usuário" is the mark of a release throughout this window. The read-only state
    // belongs to the field, not to the row, so it holds for the whole dataset until the next row
    // sets it again.
    const bool liberado = !DataSet->IsEmpty() && !DataSet->FieldByName("Usuário")->AsString().empty();
    for (const char* campo : {"Unit. Liberado", "Justificativa"}) DataSet->FieldByName(campo)->SetReadOnly(liberado);
}

void TF_LiberacaoCotaOCDetalhe::AtivaBotoes() {
    // The price and note of an item can be typed only outside lot mode and while the order's
    // situation is exactly the awaiting text.
    const bool aguardando =
        !modoLote_ && F_LiberacaoCotaOC->Q_OrdemCompra->FieldByName("Situação Preço")->AsString() == kAguardando;
    for (const char* nome : {"colItemPrecoLiberado", "colItemObservacao"})
        static_cast<TcxGridColumn*>(FindComponent(nome))->Options.Editing = aguardando;
    if (!modoLote_) {
        B_Liberar->SetEnabled(aguardando);
        B_ExcluirLiberacao->SetEnabled(true);
        return;
    }
    bool semLiberacao = false, comLiberacao = false;
    TField* usuario = Q_LoteAbatePreco->FieldByName("Usuário");
    // Record numbers start at 1, and the texts are read without moving the cursor. Each row raises
    // one of the two flags: with three rows of which one is released, both become true and both
    // buttons are enabled. An empty list disables both.
    for (int recNo = 1; recNo <= Q_LoteAbatePreco->RecordCount(); ++recNo)
        (Q_LoteAbatePreco->DisplayTextAt(recNo, usuario).empty() ? semLiberacao : comLiberacao) = true;
    B_Liberar->SetEnabled(semLiberacao);
    B_ExcluirLiberacao->SetEnabled(comLiberacao);
}

TColor TF_LiberacaoCotaOCDetalhe::CorItem(int RecNo) const {
    if (RecNo == Q_Item->RecNo()) return clWhite;
    // "A" is the situation that AtualizaSituacao stores while a lot price still awaits its
    // release; such items appear in red.
    return Q_Item->DisplayTextAt(RecNo, Q_Item->FieldByName("situacao")) == "A" ? clRed : clBlack;
}

// ---- Selection -------------------------------------------------------------

void TF_LiberacaoCotaOCDetalhe::Seleciona(int modo) {
    // `modo` 1 marks, 0 clears and 2 inverts. Both grids are handled in one go, and a query that
    // is closed or empty is skipped, as the lot query is outside lot mode.
    for (TQuery* dados : {Q_Item, Q_LoteAbatePreco}) {
        if (!dados->Active() || dados->IsEmpty()) continue;
        // A value still being typed is posted first, so it is kept in its row before the loop
        // moves away.
        if (masterdata::EmEdicao(dados)) dados->Post();
        // The bookmark brings the user back to the same row, and the controls are switched off so
        // that the grid does not follow the loop row by row.
        const TBookmark marca = dados->GetBookmark();
        dados->DisableControls();
        for (dados->First(); !dados->Eof(); dados->Next()) {
            // Inverting reads the row's present mark: rows marked 1, 0, 1 become 0, 1, 0. The
            // other two modes ignore it.
            const bool marcado = modo == 2 ? !Selecionado(dados) : modo == 1;
            dados->Edit();
            dados->FieldByName("selecionado")->SetAsString(marcado ? "1" : "0");
            dados->Post();
        }
        dados->GotoBookmark(marca);
        dados->EnableControls();
    }
}

void TF_LiberacaoCotaOCDetalhe::B_MarcarTodosClick(TComponent*) { Seleciona(1); }
void TF_LiberacaoCotaOCDetalhe::B_DesmarcarTodosClick(TComponent*) { Seleciona(0); }
void TF_LiberacaoCotaOCDetalhe::B_InverterSelecaoClick(TComponent*) { Seleciona(2); }

// ---- Release and undo ------------------------------------------------------

void TF_LiberacaoCotaOCDetalhe::B_LiberarClick(TComponent*) {
    if (MessageDlg("Confirma a liberação de preços para os itens selecionados?", mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (modoLote_) ExecutaLiberacao(true);
}

void TF_LiberacaoCotaOCDetalhe::B_ExcluirLiberacaoClick(TComponent*) {
    if (MessageDlg("Confirma a exclusão das liberações de preço?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (modoLote_) ExecutaLiberacao(false);
}

void TF_LiberacaoCotaOCDetalhe::ExecutaLiberacao(bool liberar) {
    // A price, justification or mark still in the editor must be posted, or the loops below would
    // work with the row's old values.
    if (masterdata::EmEdicao(Q_LoteAbatePreco)) Q_LoteAbatePreco->Post();
    // The count is declared outside the try and passed by reference, so it can still be read after
    // the unit has ended.
    int contados = 0;
    try {
        // The run's rows go in together or not at all, whichever way the run
        // ends: in a transaction of their own, or as one unit of the
        // transaction already open.
        masterdata::EmUmaUnidade(Q_LoteAbatePreco->Database(),
                                 [&] { liberar ? LiberaLinhas(contados) : ExcluiLiberacoes(contados); });
        // The lot is read again before the situation is worked out, because AtualizaSituacao
        // judges by the loaded "Usuário" values and would otherwise see the state from before the
        // run.
        AbreLote();
        AtualizaSituacao();
    } catch (const EAbort&) {
        // A silent abort passes on without a message. This handler stands first so that the
        // general one below does not show it as an error.
        throw;
    } catch (const Exception& e) {
        // An error within the unit skips the reload above, so the marks and typed prices are still
        // there for the user to correct.
        MessageDlg("Erro " + e.Message(), mtWarning, {mbOK});
    }
    if (contados == 0) MessageDlg("É Necessário selecionar um registro!", mtWarning, {mbOK});
    AtivaBotoes();
}

void TF_LiberacaoCotaOCDetalhe::LiberaLinhas(int& contados) {
    auto insere = Comando(R"(insert into talpo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado,
       id_lote_abate_preco, preco_anterior, preco_liberado, usuario_liberacao, data_liberacao, justificativa)
values (:ID, :ID_LOTE_ABATE_PRECO, 0, :PRECO_LIBERADO, :USUARIO, :DATA, :JUSTIFICATIVA))");
    // User and date are read once, so the releases of one run carry the same values; the date is
    // stored without its time.
    const std::string usuario = Trim(u_talpo::UsuarioBanco());
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    Variant anterior;
    for (Q_LoteAbatePreco->First(); !Q_LoteAbatePreco->Eof(); Q_LoteAbatePreco->Next()) {
        if (!Selecionado(Q_LoteAbatePreco)) continue;
        TField* preco = Q_LoteAbatePreco->FieldByName("Unit. Liberado");
        // A marked row without a positive price stops the whole run. If two rows were inserted and
        // the third has no price, the exception takes back those two as well. The same holds for a
        // missing justification.
        if (preco->IsNull() || preco->AsFloat() <= 0) throw Exception("Informe um valor a ser liberado");
        TField* justificativa = Q_LoteAbatePreco->FieldByName("Justificativa");
        if (justificativa->AsString().empty()) throw Exception("Informe uma Justificativa");
        const Variant id = Q_LoteAbatePreco->FieldByName("id_lote_abate_preco")->AsVariant();
        // A lot price that appears twice is released once. Only the previous marked row is
        // compared, so this relies on repeated ids standing next to each other, which the query's
        // sorting by id within weight kind and species provides.
        if (id == anterior) continue;
        anterior = id;
        if (!Q_LoteAbatePreco->FieldByName("Usuário")->AsString().empty()) continue;
        // The id is drawn from the sequence only after the tests above, so skipped rows use up no
        // number.
        insere->ParamByName("ID")->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_LOTE_ABATE_PRECO_LIBERADO"));
        insere->ParamByName("ID_LOTE_ABATE_PRECO")->SetValue(id);
        insere->ParamByName("PRECO_LIBERADO")->SetValue(preco->AsVariant());
        insere->ParamByName("USUARIO")->SetAsString(usuario);
        insere->ParamByName("DATA")->SetAsDateTime(hoje);
        insere->ParamByName("JUSTIFICATIVA")->SetAsString(justificativa->AsString());
        insere->ExecSQL();
        ++contados;
    }
}

void TF_LiberacaoCotaOCDetalhe::ExcluiLiberacoes(int& contados) {
    // The delete goes by lot price, not by release, and removes all its entries. Taking away just
    // the newest would let an older one show up as the current release.
    auto exclui = Comando("delete from talpo_pec.lote_abate_preco_liberado where id_lote_abate_preco = :ID");
    for (Q_LoteAbatePreco->First(); !Q_LoteAbatePreco->Eof(); Q_LoteAbatePreco->Next()) {
        if (!Selecionado(Q_LoteAbatePreco)) continue;
        exclui->ParamByName("ID")->SetValue(Q_LoteAbatePreco->FieldByName("id_lote_abate_preco")->AsVariant());
        exclui->ExecSQL();
        // The count is of marked rows, whether or not the delete found a release for them.
        ++contados;
    }
}

// Every item reads released when no listed lot price awaits a release.
void TF_LiberacaoCotaOCDetalhe::AtualizaSituacao() {
    bool aguardando = false;
    TField* usuario = Q_LoteAbatePreco->FieldByName("Usuário");
    // One row without a user is enough, so the loop ends at the first. Of four listed rows with
    // three released, the order still awaits; with all four released, or with no row listed, it
    // counts as released.
    for (int recNo = 1; recNo <= Q_LoteAbatePreco->RecordCount() && !aguardando; ++recNo)
        aguardando = Q_LoteAbatePreco->DisplayTextAt(recNo, usuario).empty();
    auto atualiza = Comando("update talpo_pec.item_ordem_compra_gado set situacao = :SITUACAO "
                            "where id_ordem_compra_gado = :ID_ORDEM");
    // The same result goes to all items of the order, as "A" or "L", and not just to the species
    // of the rows handled.
    atualiza->ParamByName("SITUACAO")->SetAsString(aguardando ? "A" : "L");
    atualiza->ParamByName("ID_ORDEM")->SetValue(Ordem());
    atualiza->ExecSQL();
    TQuery* ordens = F_LiberacaoCotaOC->Q_OrdemCompra;
    // The list's row is changed in its cached dataset, so the new situation appears in the list
    // and in this window's header without a new search.
    ordens->Edit();
    ordens->FieldByName("Situação Preço")->SetAsString(aguardando ? kAguardando : "Liberado");
    ordens->Post();
    // The items are read again last, so that their colours follow the situation just stored.
    AbreItens();
}

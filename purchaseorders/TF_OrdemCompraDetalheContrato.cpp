// The order detail's contract prices ("Preço Contratual" of the lots tab): the
// order's supply contract, the quotes of its indexes over the business days
// before the slaughter, the hedge contracts applied to the order, and the
// price per arroba they give: the base for males, the term adjustment, the
// Funrural increase and the settlement price. The values live on the order
// row; the stored ones reach the database when the window saves.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "masterdata/PrecoContrato.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include <algorithm>

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;

namespace {

// The quotes of the contract's indexes in the window, of every state and region.
const char* const kIndice = R"(select distinct m.id_indice_preco_mp_movimento, m.data_indicador,
       i.descricao descricao_indice, m.uf, r.descricao descricao_regiao, m.valor_macho,
       m.id_regiao_compra_materia_prima, m.valor_femea
  from talpo_pec.contrato_mp_indice_preco_mp ci
  join talpo_pec.indice_preco_mp i on i.id_indice_preco_mp = ci.id_indice_mp
  join talpo_pec.indice_preco_mp_movimento m on m.id_indice_preco_mp = ci.id_indice_mp
  left join talpo_pec.regiao_compra_materia_prima r
         on r.id_regiao_compra_materia_prima = m.id_regiao_compra_materia_prima
 where ci.id_contrato_mp = :ID_CONTRATO_MP
   and m.data_indicador >= :DATA_INICIAL
   and m.data_indicador < :DATA_FINAL + interval '1 day'
 order by m.data_indicador, i.descricao, m.uf, r.descricao, m.id_indice_preco_mp_movimento)";

// Their averages: a quote counts once for each link of its index to the
// contract. Read as text, so no digit is lost on the way.
const char* const kValorIndicadores = R"(select count(*) quantidade,
       avg(m.valor_macho)::text media_macho, avg(m.valor_femea)::text media_femea
  from talpo_pec.contrato_mp_indice_preco_mp ci
  join talpo_pec.indice_preco_mp_movimento m on m.id_indice_preco_mp = ci.id_indice_mp
 where ci.id_contrato_mp = :ID_CONTRATO_MP
   and m.data_indicador >= :DATA_INICIAL
   and m.data_indicador < :DATA_FINAL + interval '1 day')";

// The left joins keep an application listed even when its negotiated contract or hedge is not
// found; its price and code then come back null. Of these columns, UPD_ContratoHedge writes those
// of the application itself (a), while the joined ones are there for the grid and the mean.
const char* const kContratoHedge = R"(select a.id_contrato_hedge_negociado_oc, a.id_contrato_hedge_negociado,
       a.id_ordem_compra_gado, a.peso_utilizado, n.observacao, n.valor_arroba_liberado, n.data_trava,
       n.valor_arroba, h.id_contrato_hedge, h.codigo_hedge
  from talpo_pec.contrato_hedge_negociado_oc a
  left join talpo_pec.contrato_hedge_negociado n on n.id_contrato_hedge_negociado = a.id_contrato_hedge_negociado
  left join talpo_pec.contrato_hedge h on h.id_contrato_hedge = n.id_contrato_hedge
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by a.id_contrato_hedge_negociado_oc)";

// Released negotiated contracts of the order's rancher, locked by the
// slaughter date, whose capacity exceeds what the order already applied.
const char* const kHedgesDisponiveis = R"(select n.id_contrato_hedge_negociado "ID", h.codigo_hedge "Código",
       n.observacao "Observação", n.data_trava "Data", n.valor_arroba "Valor@"
  from talpo_pec.contrato_hedge_negociado n
  join talpo_pec.contrato_hedge h on h.id_contrato_hedge = n.id_contrato_hedge
  join talpo_mat.fornecedor f on f.codigo_fornecedor = h.codigo_fornecedor
 where h.situacao_hedge = 'L'
   and f.id_entidade = :ID_PECUARISTA
   and n.data_trava <= :DATA_ABATE
   and coalesce(n.peso_arroba_por_contrato, 0) * coalesce(n.quantidade_contratos, 0) > :PESO_APLICADO)";

// Quotients of the contract price keep this many places; nothing else is rounded.
constexpr int kCasas = 10;

// Reads a null as zero, so the sums and products below need no null test of their own.
Decimal Numero(const TField* campo) { return campo->IsNull() ? Decimal() : campo->AsDecimal(); }

// For amounts the queries cast to text. A null gives zero, as avg does over no values, and so does
// text that is not a number.
Decimal Texto(const TField* campo) {
    Decimal valor;
    if (campo->IsNull() || !Decimal::TryParseNearest(campo->AsString(), valor)) return Decimal();
    return valor;
}

// Dividing by 100 moves the point two places, so two more places than the product has keep the
// result exact: 1.5% of 200.25 is 300.375 / 100 = 3.00375, with no rounding.
Decimal Percentual(const Decimal& percentual, const Decimal& valor) {
    const Decimal produto = percentual * valor;
    return produto.Divide(Decimal(100), produto.Scale() + 2);
}

// A value of the order row with its caption; the window binds it to the row when it is created.
TDBText* Valor(TComponent* owner, TWinControl* parent, const char* nome, const char* rotulo, const char* campo) {
    // The label's component name is derived from the value's, so a unique nome keeps both unique
    // under the same owner.
    framework::Rotulo(owner, parent, (std::string("Label_") + nome).c_str(), rotulo);
    return framework::Campo<TDBText>(owner, parent, nome, nullptr, campo);
}

} // namespace

// ---- Building -------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::LigaContratos() {
    // The queries are created here but not opened: their parameters depend on the order and its
    // slaughter date, and AbreIndicadores fills them. Q_ValorIndicadores gets no data source,
    // since atualizaPrecosContratos reads it directly.
    Q_Indice = framework::Consulta(this, "Q_Indice", kIndice);
    Q_Indice->AfterOpen = [this](TDataSet* d) { Q_IndiceAfterOpen(d); };
    DS_Indice = framework::Fonte(this, "DS_Indice", Q_Indice);
    Q_ValorIndicadores = framework::Consulta(this, "Q_ValorIndicadores", kValorIndicadores);
    Q_ContratoHedge = framework::Consulta(this, "Q_ContratoHedge", kContratoHedge);
    // An update changes nothing but the applied weight; to move an application to another
    // contract, delete it and add a new one. The OLD_ parameter finds the row by the key it was
    // read with.
    framework::Gravacao(this, Q_ContratoHedge, "UPD_ContratoHedge",
                        "insert into talpo_pec.contrato_hedge_negociado_oc (id_contrato_hedge_negociado_oc, "
                        "id_contrato_hedge_negociado, id_ordem_compra_gado, peso_utilizado) values "
                        "(:id_contrato_hedge_negociado_oc, :id_contrato_hedge_negociado, :id_ordem_compra_gado, "
                        ":peso_utilizado)",
                        "update talpo_pec.contrato_hedge_negociado_oc set peso_utilizado = :peso_utilizado "
                        "where id_contrato_hedge_negociado_oc = :OLD_id_contrato_hedge_negociado_oc",
                        "delete from talpo_pec.contrato_hedge_negociado_oc "
                        "where id_contrato_hedge_negociado_oc = :OLD_id_contrato_hedge_negociado_oc");
    Q_ContratoHedge->AfterOpen = [this](TDataSet* d) { Q_ContratoHedgeAfterOpen(d); };
    Q_ContratoHedge->AfterInsert = [this](TDataSet* d) { Q_ContratoHedgeAfterInsert(d); };
    Q_ContratoHedge->AfterPost = [this](TDataSet* d) { Q_ContratoHedgeAfterPost(d); };
    // A deletion shares the post's handler, because both leave a cached change that has to be sent
    // to the database.
    Q_ContratoHedge->AfterDelete = [this](TDataSet* d) { Q_ContratoHedgeAfterPost(d); };
    DS_ContratoHedge = framework::Fonte(this, "DS_ContratoHedge", Q_ContratoHedge);

    // The panel fills TabSheet1, the page pgContratosChange compares with to decide whether the
    // prices are recomputed.
    pnlPrecoContratual = framework::Painel(this, TabSheet1, "pnlPrecoContratual");
    pnlPrecoContratual->SetAlign(alClient);
    lblContratoMP = framework::Rotulo(this, pnlPrecoContratual, "lblContratoMP", "");
    DBTextDiasMedia =
        Valor(this, pnlPrecoContratual, "DBTextDiasMedia", "Dias Úteis", "DIAS_MEDIA_INDICADORES");

    cxGridIndice = CreateComponent<TcxGrid>(this, "cxGridIndice");
    cxGridIndice->SetParent(pnlPrecoContratual);
    tvIndice = CreateComponent<TcxGridDBBandedTableView>(this, "tvIndice");
    tvIndice->DataController.DataSource = DS_Indice;
    tvIndice->OptionsData.Editing = false;
    // The order of these two calls fixes the band numbers: the banda value in the table below is 0
    // for "Indicadores" and 1 for "Cotação". A band added before them would shift the columns.
    tvIndice->Bands.Add("Indicadores");
    tvIndice->Bands.Add("Cotação");
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int banda;
    } colunasIndice[] = {{"tvIndiceData", "data_indicador", "Data", 0},
                         {"tvIndiceIndicador", "descricao_indice", "Indicador", 0},
                         {"tvIndiceUF", "uf", "UF", 0},
                         {"tvIndiceRegiao", "descricao_regiao", "Região", 0},
                         {"tvIndiceMacho", "valor_macho", "Macho", 1}};
    for (const auto& c : colunasIndice) {
        auto* coluna = CreateComponent<TcxGridDBBandedColumn>(this, c.nome);
        coluna->DataBinding.FieldName = c.campo;
        coluna->Caption = c.titulo;
        coluna->Position.BandIndex = c.banda;
        tvIndice->AddColumn(coluna);
    }
    cxGridIndice->SetActiveView(tvIndice);
    DBTextMediaIndicadores =
        Valor(this, pnlPrecoContratual, "DBTextMediaIndicadores", "Média Indicadores", "media_indicadores");
    DBTextPesoIndicadores = Valor(this, pnlPrecoContratual, "DBTextPesoIndicadores", "Peso @ Indicadores",
                                  "peso_aplicado_indicadores");

    cxGridContratoHedge = CreateComponent<TcxGrid>(this, "cxGridContratoHedge");
    cxGridContratoHedge->SetParent(pnlPrecoContratual);
    tvContratoHedge = CreateComponent<TcxGridDBTableView>(this, "tvContratoHedge");
    tvContratoHedge->DataController.DataSource = DS_ContratoHedge;
    // The grid takes no typing. Applications come and go through the two buttons below, whose
    // handlers check the release and recompute the price.
    tvContratoHedge->OptionsData.Editing = false;
    // Both prices of the negotiated contract are shown, but the hedge mean is computed from
    // valor_arroba_liberado, not from valor_arroba.
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
    } colunasHedge[] = {{"tvContratoHedgeID", "id_contrato_hedge_negociado", "ID"},
                        {"tvContratoHedgeCodigo", "codigo_hedge", "Código"},
                        {"tvContratoHedgeObservacao", "observacao", "Observação"},
                        {"tvContratoHedgeValor", "valor_arroba", "Valor @"},
                        {"tvContratoHedgeLiberado", "valor_arroba_liberado", "Liberado @"},
                        {"tvContratoHedgePeso", "peso_utilizado", "Peso @"}};
    for (const auto& c : colunasHedge) {
        auto* coluna = CreateComponent<TcxGridDBColumn>(this, c.nome);
        coluna->DataBinding.FieldName = c.campo;
        coluna->Caption = c.titulo;
        tvContratoHedge->AddColumn(coluna);
    }
    cxGridContratoHedge->SetActiveView(tvContratoHedge);
    btnAddContrato = framework::Botao(this, pnlPrecoContratual, "btnAddContrato", "Incluir Contrato Hedge");
    btnAddContrato->OnClick = [this](TComponent* s) { btnAddContratoClick(s); };
    btnExcluirContrato = framework::Botao(this, pnlPrecoContratual, "btnExcluirContrato", "Excluir Contrato Hedge");
    btnExcluirContrato->OnClick = [this](TComponent* s) { btnExcluirContratoClick(s); };
    // The values from here on are columns of the order row that atualizaPrecosContratos fills, so
    // they follow the row without a refresh of their own.
    DBTextMediaHedge = Valor(this, pnlPrecoContratual, "DBTextMediaHedge", "Média Hedge", "media_hedge");
    DBTextPesoHedge =
        Valor(this, pnlPrecoContratual, "DBTextPesoHedge", "Peso @ Hedge", "PESO_APLICADO_CONTRATO");

    DBTextValorBaseMacho =
        Valor(this, pnlPrecoContratual, "DBTextValorBaseMacho", "Valor Base Macho", "VALOR_BASE_MACHO");
    DBTextAjusteMachoPrazo = Valor(this, pnlPrecoContratual, "DBTextAjusteMachoPrazo", "Ajuste a Prazo",
                                   "AJUSTE_MACHO_PRAZO");
    DBTextFunrural = Valor(this, pnlPrecoContratual, "DBTextFunrural", "Acréscimo Funrural (%)",
                           "PERCENTUAL_ACRESCIMO_FUNRURAL");
    DBTextValorFatAcerto =
        Valor(this, pnlPrecoContratual, "DBTextValorFatAcerto", "Valor Acerto @", "valor_fat_acerto");
    // The settlement release belongs to this sub-tab; its click is wired with the release itself.
    btnLiberarAcerto->SetParent(pnlPrecoContratual);

    // Coming back to the contract page recomputes the prices, so a change made on another page,
    // such as the slaughtered weight, is taken in.
    pgContratos->OnChange = [this](TComponent* s) { pgContratosChange(s); };

    // Links to sales contracts are a separate matter from the hedge applications: they hold no
    // weight or price and do not enter the contract price.
    framework::Gravacao(this, Q_ContratoVenda, "UPD_ContratoVenda",
                        "insert into talpo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, "
                        "id_ordem_compra_gado, id_contrato) values (:id_ordem_compra_gado_contrato, "
                        ":id_ordem_compra_gado, :id_contrato)",
                        "update talpo_pec.ordem_compra_gado_contrato set id_contrato = :id_contrato "
                        "where id_ordem_compra_gado_contrato = :OLD_id_ordem_compra_gado_contrato",
                        "delete from talpo_pec.ordem_compra_gado_contrato "
                        "where id_ordem_compra_gado_contrato = :OLD_id_ordem_compra_gado_contrato");
    Q_ContratoVenda->AfterInsert = [this](TDataSet* d) { Q_ContratoVendaAfterInsert(d); };
}

// ---- Datasets -----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_IndiceAfterOpen(TDataSet* DataSet) {
    // The format affects the display alone; the mean is taken by the database over the full
    // values.
    DataSet->FieldByName("valor_macho")->SetDisplayFormat("##,###,##0.00");
}

void TF_OrdemCompraDetalhe::Q_ContratoHedgeAfterOpen(TDataSet* DataSet) {
    // Set on each open, so the format is there again after the reopenings that follow every
    // application.
    for (const char* campo : {"valor_arroba", "peso_utilizado"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_OrdemCompraDetalhe::Q_ContratoHedgeAfterInsert(TDataSet* DataSet) {
    // Runs inside Append, before btnAddContratoClick sets the contract and the weight. The order
    // and the key must be in place by the Post, because the insert statement takes both from the
    // row.
    DataSet->FieldByName("id_ordem_compra_gado")->SetAsFloat(IdOrdem());
    DataSet->FieldByName("id_contrato_hedge_negociado_oc")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_hedge_negociado_oc"));
}

// Each posted or deleted application is written at once; a failed write
// keeps the cached change until the applications are reopened.
void TF_OrdemCompraDetalhe::Q_ContratoHedgeAfterPost(TDataSet*) {
    // CommitUpdates discards the cached changes, so it has to come after ApplyUpdates: if the
    // write throws, it is not reached.
    Q_ContratoHedge->ApplyUpdates();
    Q_ContratoHedge->CommitUpdates();
}

// ---- The contract price ---------------------------------------------------------------------

void TF_OrdemCompraDetalhe::AbreIndicadores(TQuery& Ordem) {
    // Both queries get the same contract and dates, so the mean describes the quotes the grid
    // lists. The contract is the one stored on the order row, not the one the lookup in
    // atualizaPrecosContratos found. With a null ID_CONTRATO_MP the comparison in the SQL matches
    // nothing and the count is zero.
    for (TQuery* q : {Q_Indice, Q_ValorIndicadores}) {
        q->Close();
        q->ParamByName("ID_CONTRATO_MP")->SetValue(Ordem.FieldByName("ID_CONTRATO_MP")->AsVariant());
        q->ParamByName("DATA_INICIAL")->SetAsDateTime(InicioIndicadores);
        // The SQL compares with less than DATA_FINAL plus one day, so a quote stamped at any hour
        // of the last day is still included.
        q->ParamByName("DATA_FINAL")->SetAsDateTime(FimIndicadores);
        q->Open();
    }
    // The applications are read again from the database, so the means that follow use the stored
    // weights and the current released prices.
    Q_ContratoHedge->Close();
    Q_ContratoHedge->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_ContratoHedge->Open();
}

namespace {

// The order's amounts the contract price computes.
constexpr const char* kPrecosContratos[] = {"media_indicadores",      "peso_aplicado_indicadores",
                                            "media_hedge",            "PESO_APLICADO_CONTRATO",
                                            "AJUSTE_MACHO_PRAZO",     "PERCENTUAL_ACRESCIMO_FUNRURAL",
                                            "VALOR_BASE_MACHO",       "valor_fat_acerto"};

} // namespace

// Writes zero, not null, in the eight columns of the list. TIPO_AJUSTE_MACHO_PRAZO is not among
// them and keeps its value. The row must already be in edit or insert state.
void TF_OrdemCompraDetalhe::ZeraPrecosContratos(TQuery& Ordem) {
    for (const char* campo : kPrecosContratos) Ordem.FieldByName(campo)->SetAsDecimal(Decimal());
}

// Takes a snapshot of the prices as the show computed them, for DesfazPrecosContratosDaAbertura to
// compare with. It therefore has to run after the computation and before the user can change
// anything.
void TF_OrdemCompraDetalhe::GuardaPrecosContratosDaAbertura() {
    precosContratosDaAbertura.clear();
    const TQuery& ordem = Ordem();
    // Only a row being edited has earlier values to go back to. For a new order or a row merely
    // browsed the list stays empty, and the undo then finds no column it may restore.
    if (ordem.State() != TDataSetState::dsEdit) return;
    for (const char* campo : kPrecosContratos)
        precosContratosDaAbertura.emplace_back(campo, ordem.FieldByName(campo)->AsVariant());
    // Added apart from the list because it is text, and the list is also what ZeraPrecosContratos
    // fills with a decimal zero.
    precosContratosDaAbertura.emplace_back("TIPO_AJUSTE_MACHO_PRAZO",
                                           ordem.FieldByName("TIPO_AJUSTE_MACHO_PRAZO")->AsVariant());
}

// What the show computed of the contract prices is no change of the user's:
// while the order row holds no other change, and those columns are still as
// the show left them, they go back to the values read, so that leaving an
// order nobody changed asks nothing. A price a later hedge application
// recomputed stays a change.
void TF_OrdemCompraDetalhe::DesfazPrecosContratosDaAbertura() {
    TQuery& ordem = Ordem();
    if (ordem.State() != TDataSetState::dsEdit) return;
    // Finds the recorded value of a column, or null when it was not recorded. The comparison
    // ignores case, since the names here are written in both upper and lower case.
    const auto daAbertura = [this](const TField& campo) -> const Variant* {
        for (const auto& [nome, valor] : precosContratosDaAbertura)
            if (SameText(nome, campo.FieldName())) return &valor;
        return nullptr;
    };
    // The fields are collected first and restored only after the whole row was checked. Restoring
    // inside the loop would leave the row half undone when a later column turned out to be the
    // user's change.
    std::vector<TField*> calculados;
    for (TField* campo : ordem.FieldList()) {
        // Calculated and lookup fields are no columns of the row and do not count as changes. Old
        // and new values are compared as text, as are the recorded ones below.
        if (campo->FieldKind() != TFieldKind::fkData || campo->NewValue().AsString() == campo->OldValue().AsString())
            continue;
        const Variant* calculado = daAbertura(*campo);
        // One changed column that was not recorded, or no longer holds the recorded value, ends
        // the undo with nothing restored. Example: a price read as 150 and computed as 152 on show
        // goes back to 150, but if an observation was also typed, the price stays at 152.
        if (campo->IsBlob() || !calculado || calculado->AsString() != campo->AsVariant().AsString()) return;
        calculados.push_back(campo);
    }
    for (TField* campo : calculados) campo->SetAsVariant(campo->OldValue());
}

// Recomputes the contract price from scratch and puts it on the order row, without posting it. The
// steps depend on each other: the contract gives the window, the window gives the index mean, the
// applications give the hedge mean, and the two means weighted by arrobas give the base to which
// the adjustment and the increase are added.
void TF_OrdemCompraDetalhe::atualizaPrecosContratos() {
    // With any other value of the parameter the method does nothing, and the prices already on the
    // row stay as they are.
    const double uso = ValorParametroCompra("UTILIZA_CONTRATO_MP");
    if (uso != 1 && uso != 2) return;
    if (!MainTable && !(F_OrdemCompra && F_OrdemCompra->MainTable)) return;
    TQuery& ordem = Ordem();
    // An empty dataset may still hold a new row being inserted, so emptiness stops the computation
    // only when nothing is being edited.
    if (!ordem.Active() || (ordem.IsEmpty() && !EmEdicaoOuInsercao(&ordem))) return;

    TQuery* contrato = F_OrdemCompra->Q_ContratoMP;
    // The time of day is dropped so that the window below is counted in whole days.
    const TDateTime abate = DateOf(ordem.FieldByName("Data Abate")->AsDateTime());
    // The contract is looked up again on each call by company, rural property and slaughter date,
    // so changing one of these on the order changes the terms used here.
    contrato->Close();
    contrato->ParamByName("CODIGO_EMPRESA")->SetValue(ordem.FieldByName("Empresa")->AsVariant());
    contrato->ParamByName("ID_PROPRIEDADE_RURAL")->SetValue(ordem.FieldByName("ID_PROPRIEDADE_RURAL")->AsVariant());
    contrato->ParamByName("DATA_ABATE")->SetAsDateTime(abate);
    contrato->Open();
    const bool temContrato = !contrato->IsEmpty();
    lblContratoMP->SetCaption(
        temContrato ? "Contrato " + FormatFloat("0", contrato->FieldByName("id_contrato_mp")->AsFloat()) + " - " +
                          DateToStr(contrato->FieldByName("data_vigencia_inicial")->AsDateTime()) + " a " +
                          DateToStr(contrato->FieldByName("data_vigencia_final")->AsDateTime()) + " - " +
                          contrato->FieldByName("fornecedor")->AsString()
                    : "");

    // The window ends the day before the slaughter and starts the contract's
    // number of days before it, moved back until it holds the order's number
    // of business days of the company.
    const int diasContrato = temContrato ? static_cast<int>(contrato->FieldByName("dias_media_indicadores")->AsFloat()) : 0;
    // The earlier of the two starts wins. For a slaughter on the 20th and a contract of 5 days the
    // first start is the 15th; if the order's business days reach back to the 13th, the window
    // runs from the 13th to the 19th.
    const int diasOrdem = static_cast<int>(ordem.FieldByName("DIAS_MEDIA_INDICADORES")->AsFloat());
    InicioIndicadores = std::min(abate - diasContrato, masterdata::InicioJanelaIndicadores(
                                                           this, ordem.FieldByName("Empresa")->AsVariant(), abate, diasOrdem));
    FimIndicadores = abate - 1;
    // Must follow the two assignments above, since it passes them as parameters, and come before
    // any reading of the mean or the applications.
    AbreIndicadores(ordem);

    // From here on the row is written, so it has to be in edit state. This happens even when the
    // results equal the stored ones.
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    // A count without grouping returns one row even when no quote matches, so the field can be
    // read without testing for an empty result. With no quotes everything is zeroed, the hedge
    // weight and mean included, even if the order has applications.
    if (Q_ValorIndicadores->FieldByName("quantidade")->AsInteger() == 0) {
        ZeraPrecosContratos(ordem);
        return;
    }
    // Quotes without a male price count in quantidade but not in the average; if none has one, the
    // mean is zero and the computation goes on.
    const Decimal mediaIndicadores = Texto(Q_ValorIndicadores->FieldByName("media_macho"));
    ordem.FieldByName("media_indicadores")->SetAsDecimal(mediaIndicadores);

    Decimal pesoHedge;
    Decimal valorHedge;
    // Sums weight and value for a mean weighted by arrobas: 100 at 300 and 50 at 330 give 46500 /
    // 150 = 310. An application without a weight or a released price contributes zero to the
    // value.
    for (Q_ContratoHedge->First(); !Q_ContratoHedge->Eof(); Q_ContratoHedge->Next()) {
        const Decimal peso = Numero(Q_ContratoHedge->FieldByName("peso_utilizado"));
        pesoHedge += peso;
        valorHedge += Numero(Q_ContratoHedge->FieldByName("valor_arroba_liberado")) * peso;
    }
    // Brings the cursor back from the end. The grid then stands on the first application, which is
    // also the one the delete button would take.
    Q_ContratoHedge->First();
    // Without any applied weight there is nothing to divide by, and the mean is zero.
    const Decimal mediaHedge = pesoHedge.IsZero() ? Decimal() : valorHedge.Divide(pesoHedge, kCasas);
    ordem.FieldByName("PESO_APLICADO_CONTRATO")->SetAsDecimal(pesoHedge);
    ordem.FieldByName("media_hedge")->SetAsDecimal(mediaHedge);

    // Negative when the applications exceed the slaughtered weight.
    const Decimal pesoIndicadores = Decimal::FromDouble(pesoAbateArroba()).Round(1) - pesoHedge;
    // The arrobas left to be priced by the indexes. A slaughtered weight of 200.04 is rounded to
    // 200.0, and 150 applied to hedges leave 50.
    ordem.FieldByName("peso_aplicado_indicadores")->SetAsDecimal(pesoIndicadores);
    // Adding the hedge weight back gives the rounded slaughtered weight again, so the base is zero
    // when nothing was slaughtered. With 50 arrobas at an index mean of 280 and 150 at a hedge
    // mean of 310, it is (14000 + 46500) / 200 = 302.5. A negative index weight enters the same
    // sum with its sign.
    const Decimal pesoTotal = pesoIndicadores + pesoHedge;
    const Decimal base = pesoTotal.IsZero() ? Decimal()
                                            : (mediaIndicadores * pesoIndicadores + mediaHedge * pesoHedge)
                                                  .Divide(pesoTotal, kCasas);
    ordem.FieldByName("VALOR_BASE_MACHO")->SetAsDecimal(base);

    // Quotes can exist while the lookup finds no contract. The adjustment and the increase are
    // then zero, and the settlement price equals the base.
    const Decimal ajuste = temContrato ? Numero(contrato->FieldByName("ajuste_preco_macho_aprazo")) : Decimal();
    const std::string tipoAjuste = temContrato ? contrato->FieldByName("tp_ajuste_preco_macho_aprazo")->AsString() : "";
    const Decimal funrural = temContrato ? Numero(contrato->FieldByName("acrescimo_percentual_funrural")) : Decimal();
    // A payment query that is closed or empty counts as not being this payment form, so the
    // adjustment is then shown.
    const bool aVista = Q_Forma_Pagamento->Active() && !Q_Forma_Pagamento->IsEmpty() &&
                        Q_Forma_Pagamento->FieldByName("forma_pagamento")->AsString() == "VI";
    // The payment form changes only this column. It may hold zero while the settlement price below
    // includes the adjustment, so that price cannot be worked out again from the row's columns
    // alone.
    ordem.FieldByName("AJUSTE_MACHO_PRAZO")->SetAsDecimal(aVista ? Decimal() : ajuste);
    ordem.FieldByName("PERCENTUAL_ACRESCIMO_FUNRURAL")->SetAsDecimal(funrural);
    ordem.FieldByName("TIPO_AJUSTE_MACHO_PRAZO")->SetAsString(tipoAjuste);

    // The contract's adjustment counts whatever the payment form, and the
    // Funrural increase applies to the base, not to the adjusted price.
    const Decimal acrescimo = tipoAjuste == "P" ? Percentual(ajuste, base) : ajuste;
    // With a base of 302.5, an adjustment of 2 of type P and an increase of 1.5%, this is 302.5 +
    // 6.05 + 4.5375 = 313.0875. Any other type adds the 2 as an amount per arroba, giving
    // 309.0375. The result is not rounded.
    ordem.FieldByName("valor_fat_acerto")->SetAsDecimal(base + acrescimo + Percentual(funrural, base));
}

// ---- Hedge applications ---------------------------------------------------------------------

void TF_OrdemCompraDetalhe::PostaOrdem() {
    // Posts what was typed on the order, so the checks that follow see it, and puts the row back
    // in edit state so the user can go on. A row not being edited is left alone.
    TQuery& ordem = Ordem();
    if (!EmEdicaoOuInsercao(&ordem)) return;
    ordem.Post();
    ordem.Edit();
}

// Asks the database instead of adding up the grid, so the sum covers the applications stored for
// the order. An order without any gives zero.
Decimal TF_OrdemCompraDetalhe::PesoAplicadoHedge() {
    auto aplicado = AbreConsulta("select coalesce(sum(peso_utilizado), 0)::text peso "
                                 "from talpo_pec.contrato_hedge_negociado_oc where id_ordem_compra_gado = :ID",
                                 {{"ID", Variant(IdOrdem())}});
    return Texto(aplicado->FieldByName("peso"));
}

// Applies a negotiated hedge contract to the order. The checks come before the search, so the user
// is not asked to choose a contract that could not be added. Abort ends the click after the
// message, and nothing has been appended by then.
void TF_OrdemCompraDetalhe::btnAddContratoClick(TComponent*) {
    PostaOrdem();
    TQuery& ordem = Ordem();
    // Once the settlement is released the applications are frozen, because adding one would change
    // the settlement price. btnExcluirContratoClick makes the same check.
    if (ordem.FieldByName("liberado_para_acerto")->AsFloat() == 1) {
        MessageDlg("Atenção! Acerto liberado!", mtError, {mbOK});
        Abort();
    }
    // A single lot without a closing date is enough to refuse. The application is sized from the
    // slaughtered weight, which is read just below.
    auto abertos = AbreConsulta("select count(*) from talpo_pec.lote_abate "
                                "where id_ordem_compra_gado = :ID and data_encerramento is null",
                                {{"ID", Variant(IdOrdem())}});
    if (abertos->Fields(0)->AsInteger() > 0) {
        MessageDlg("Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!",
                   mtInformation, {mbOK});
        Abort();
    }
    // Needed twice: to find the weight still open and as the PESO_APLICADO limit of the search.
    const Decimal aplicado = PesoAplicadoHedge();
    // Rounded to one place exactly as in atualizaPrecosContratos, so an application that fills the
    // order leaves an index weight of zero there and not a small remainder.
    const Decimal emAberto = Decimal::FromDouble(pesoAbateArroba()).Round(1) - aplicado;

    const Variant escolhido = F_PesquisaGlobal5->Open(
        kHedgesDisponiveis, 1, 2, 3, pgWordSearch, "",
        {{"ID_PECUARISTA", ordem.FieldByName("id_pecuarista")->AsVariant()},
         {"DATA_ABATE", ordem.FieldByName("Data Abate")->AsVariant()},
         {"PESO_APLICADO", Variant(aplicado)}});
    // Closing the search without a choice ends quietly, with the applications untouched.
    if (escolhido.IsNull()) return;
    // The search returns only the chosen key, so the size and number of contracts are read from
    // the record itself.
    const auto negociado = u_talpo::BuscaRegistro("talpo_pec.contrato_hedge_negociado",
                                                  "peso_arroba_por_contrato, quantidade_contratos",
                                                  "id_contrato_hedge_negociado", "", escolhido);
    if (!negociado) return;
    // With the slaughtered weight already covered there is nothing left to
    // price by the chosen contract.
    if (emAberto <= Decimal()) {
        MessageDlg("Atenção! O peso abatido da Ordem de Compra já está coberto por Contratos Hedge!", mtInformation,
                   {mbOK});
        Abort();
    }
    Decimal porContrato, quantidade;
    Decimal::TryParseNearest(negociado->ParamByName("peso_arroba_por_contrato")->AsString(), porContrato);
    Decimal::TryParseNearest(negociado->ParamByName("quantidade_contratos")->AsString(), quantidade);
    // Capacity in arrobas: 330 per contract times 2 contracts gives 660.
    const Decimal capacidade = porContrato * quantidade;

    // Append fires Q_ContratoHedgeAfterInsert, which fills the key and the order; Post fires
    // Q_ContratoHedgeAfterPost, which writes the row at once.
    Q_ContratoHedge->Append();
    Q_ContratoHedge->FieldByName("id_contrato_hedge_negociado")->SetValue(escolhido);
    // The smaller of the two limits applies. With 1000 arrobas open and a capacity of 660, 660 are
    // applied and 340 stay with the indexes or a further contract; with 50 open, only 50 are
    // applied.
    Q_ContratoHedge->FieldByName("peso_utilizado")->SetAsDecimal(std::min(emAberto, capacidade));
    Q_ContratoHedge->Post();
    // The appended row lacks the joined code and prices, and reopening loads them.
    // atualizaPrecosContratos also reopens the applications, but it can return before that point,
    // and the grid would then show an incomplete row.
    Q_ContratoHedge->Close();
    Q_ContratoHedge->Open();
    atualizaPrecosContratos();
}

// Removes the application under the grid's cursor. The weight it covered goes back to the indexes
// when the price is recomputed.
void TF_OrdemCompraDetalhe::btnExcluirContratoClick(TComponent*) {
    PostaOrdem();
    if (Ordem().FieldByName("liberado_para_acerto")->AsFloat() == 1) {
        MessageDlg("Atenção! Acerto liberado!", mtError, {mbOK});
        Abort();
    }
    if (!Q_ContratoHedge->Active() || Q_ContratoHedge->IsEmpty()) return;
    if (MessageDlg("Deseja Excluir o registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Delete fires the shared handler that writes the removal, so the recomputation below already
    // reads the applications without it.
    Q_ContratoHedge->Delete();
    atualizaPrecosContratos();
}

// ---- Sub-tab change ---------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::pgContratosChange(TComponent*) {
    if (pgContratos->ActivePage() == TabSheet1) {
        atualizaPrecosContratos();
        return;
    }
    // The lot prices show the columns of the order's pricing: by contract or not.
    const bool comContrato = Ordem().FieldByName("ID_CONTRATO_MP")->AsFloat() > 0;
    // The two groups of columns are switched in opposite ways, so one pricing's columns never
    // stand beside the other's. A column the grid does not have is skipped.
    for (const char* campo : {"VALOR_BONUS", "UNIDADE_BONUS"})
        if (TcxGridColumn* c = cxGrid1DBBandedTableView1->GetColumnByFieldName(campo)) c->Visible = !comContrato;
    for (const char* campo : {"VALOR_BASE", "VALOR_BONUS_DESCONTO", "UNIDADE_BONUS_DESCONTO", "LINHA_ABATE",
                              "HABILITACAO", "ACRESCIMO_HABILITACAO", "UNIDADE_ACRESCIMO_HABILITACAO"})
        if (TcxGridColumn* c = cxGrid1DBBandedTableView1->GetColumnByFieldName(campo)) c->Visible = comContrato;
}

// ---- Sales-contract links ------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_ContratoVendaAfterInsert(TDataSet* DataSet) {
    // Gives a new link its key and its order; the contract itself is left for whoever inserts the
    // row.
    DataSet->FieldByName("id_ordem_compra_gado_contrato")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_ordem_compra_gado_contrato"));
    DataSet->FieldByName("id_ordem_compra_gado")->SetAsFloat(IdOrdem());
}

// The question comes last, after the checks for a row and for the order's situation, so the user
// confirms only what can go ahead.
void TF_OrdemCompraDetalhe::b_exclui_contratoClick(TComponent*) {
    if (!Q_ContratoVenda->Active() || Q_ContratoVenda->IsEmpty()) return;
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(true)) return;
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    TDatabase& database = Q_ContratoVenda->Database();
    // A transaction already open is used instead of starting a second one; the commit below then
    // ends that one, with whatever else it holds.
    if (!database.InTransaction()) database.StartTransaction();
    try {
        Q_ContratoVenda->Delete();
        Q_ContratoVenda->ApplyUpdates();
        database.Commit();
    } catch (...) {
        // The error is passed on after the rollback, so the caller still learns of it.
        if (database.InTransaction()) database.Rollback();
        throw;
    }
    // Left until after the commit: if the write or the commit fails, the deletion stays cached
    // instead of being taken as done.
    Q_ContratoVenda->CommitUpdates();
}

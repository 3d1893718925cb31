/*
 * Shows one negotiated contract from MainTable's current row, with a read-only grid of the
 * purchase orders that drew on it below. The controls are built against a data source that has no
 * dataset yet; showing the window attaches MainTable, reruns the grid's query for that contract
 * and takes the right to edit from the hedge window that owns this one. Leaving a number field
 * rewrites the derived fields of the same row, and the bound texts follow. The grid's balances
 * come from the database, so they reflect the stored contract and not edits still pending here.
 */
#include "masterdata/TF_HedgeContratoDetalheMateriaPrima.h"

#include "helpers/U_TALPO.h"
#include "masterdata/Componentes.h"
#include "masterdata/TF_HedgeContrato.h"
#include "masterdata/TF_HedgeContratoDetalhe.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxControls.h"

using namespace platform;
using framework::EmEdicao;

namespace {

// The orders that applied the negotiated contract, by slaughter date, with
// the head count and carcass weight of their weighings and the contract's
// balance after each.
const char* const kAplicacoes = R"(select o.id_ordem_compra_gado, o.data_abate, e.codigo_entidade, e.nome,
       pr.descricao propriedade, cid.descricao cidade, cid.uf,
       coalesce(p.cabecas, 0) cabecas, coalesce(p.peso, 0) peso_carcaca,
       a.peso_utilizado, a.peso_utilizado * n.valor_arroba_liberado valor_utilizado,
       330 * coalesce(n.quantidade_contratos, 0) * (n.valor_arroba - coalesce(n.desconto_arroba, 0))
         - sum(coalesce(a.peso_utilizado * n.valor_arroba_liberado, 0))
             over (order by o.data_abate, o.id_ordem_compra_gado, a.id_contrato_hedge_negociado_oc) saldo_valor,
       330 * coalesce(n.quantidade_contratos, 0)
         - sum(coalesce(a.peso_utilizado, 0))
             over (order by o.data_abate, o.id_ordem_compra_gado, a.id_contrato_hedge_negociado_oc) saldo_peso
  from talpo_pec.contrato_hedge_negociado_oc a
  join talpo_pec.contrato_hedge_negociado n on n.id_contrato_hedge_negociado = a.id_contrato_hedge_negociado
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
  left join talpo_ven.entidade e on e.id_entidade = o.id_entidade_proprietario
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
  left join talpo_fin.cep cep on cep.cep = pr.cep
  left join talpo_fin.cidade cid on cid.id_cidade = cep.id_cidade
  left join lateral (select count(*) cabecas, sum(coalesce(cp.peso1, 0) + coalesce(cp.peso2, 0)) peso
                       from talpo_pec.carcaca_pesagem cp
                       join talpo_pec.lote_abate l on l.id_lote_abate = cp.id_lote_abate
                      where l.id_ordem_compra_gado = o.id_ordem_compra_gado) p on true
 where a.id_contrato_hedge_negociado = :ID_CONTRATO_HEDGE_NEGOCIADO
 order by o.data_abate, o.id_ordem_compra_gado, a.id_contrato_hedge_negociado_oc)";

// A null field gives a default Decimal instead of being read, so the totals can be worked out
// while only some of the numbers are filled in.
Decimal Valor(TField* campo) { return campo->IsNull() ? Decimal() : campo->AsDecimal(); }

} // namespace

void TF_HedgeContratoDetalheMateriaPrima::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_HedgeContratoDetalheMateriaPrima");
    SetCaption("Contratos HEDGE - Compra Matéria-Prima - Detalhe - Contratos");
    // Created without a dataset, as MainTable is attached only in FormShow. The controls below
    // just name their field and come alive then.
    DS_Negociado = masterdata::Fonte(this, "DS_Negociado", nullptr);
    Panel_Contrato = masterdata::Painel(this, this, "Panel_Contrato");
    Panel_Contrato->SetAlign(alTop);
    DBTextHedge = masterdata::Campo<TDBText>(this, Panel_Contrato, "DBTextHedge", DS_Negociado, "descricao_hedge");
    masterdata::Rotulo(this, Panel_Contrato, "Label_Data", "Data");
    DBDateEditTrava = masterdata::Campo<TDBDateEdit>(this, Panel_Contrato, "DBDateEditTrava", DS_Negociado, "data_trava");
    // Builds the label and the number edit together and hooks the exit, so price, discount and
    // quantity share one recalculation. The label's name is derived from the edit's:
    // "DBEditDesconto" gives "Label_DBEditDesconto".
    auto numero = [this](const char* nome, const char* rotulo, const char* campo) {
        masterdata::Rotulo(this, Panel_Contrato, (std::string("Label_") + nome).c_str(), rotulo);
        auto* edit = masterdata::Campo<TDBNumEdit>(this, Panel_Contrato, nome, DS_Negociado, campo);
        edit->OnExit = [this](TComponent* s) { CalculaTotais(s); };
        return edit;
    };
    DBEditValorArroba = numero("DBEditValorArroba", "Valor @", "valor_arroba");
    DBEditDesconto = numero("DBEditDesconto", "Desconto @", "desconto_arroba");
    DBEditQuantidade = numero("DBEditQuantidade", "Quantidade", "quantidade_contratos");
    masterdata::Rotulo(this, Panel_Contrato, "Label_Observacao", "Observação");
    DBEditObservacao = masterdata::Campo<TDBEdit>(this, Panel_Contrato, "DBEditObservacao", DS_Negociado, "observacao");
    masterdata::Rotulo(this, Panel_Contrato, "Label_Liquido", "Líquido @");
    // This text and the two after it show the fields written by CalculaTotais, so the user cannot
    // type over a derived value.
    DBTextLiquido = masterdata::Campo<TDBText>(this, Panel_Contrato, "DBTextLiquido", DS_Negociado, "valor_liquido");
    masterdata::Rotulo(this, Panel_Contrato, "Label_Peso", "Peso @");
    DBTextPeso = masterdata::Campo<TDBText>(this, Panel_Contrato, "DBTextPeso", DS_Negociado, "peso_contrato");
    masterdata::Rotulo(this, Panel_Contrato, "Label_Total", "Total");
    DBTextTotal = masterdata::Campo<TDBText>(this, Panel_Contrato, "DBTextTotal", DS_Negociado, "valor_contrato");
    // The contract panel is aligned to the top, and the grid added here takes the client area that
    // remains under it.
    CriaAplicacoes();
    SetActiveControl(DBDateEditTrava);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_HedgeContratoDetalheMateriaPrima::CriaAplicacoes() {
    // The balances are running sums over date, order and application number; the last key
    // separates two applications by the same order. For 2 contracts priced 300 with discount 5,
    // the weight starts at 330 * 2 = 660 and the value at 660 * 295 = 194700. An order using 200
    // at a released price of 290 leaves 460 and 194700 - 58000 = 136700. The opening value uses
    // the negotiated net price, while each use is charged at the released price.
    Q_Aplicacao = masterdata::Consulta(this, "Q_Aplicacao", kAplicacoes);
    // Hooked before the first opening, so the number formats are applied each time the query is
    // reopened.
    Q_Aplicacao->AfterOpen = [this](TDataSet* d) { Q_AplicacaoAfterOpen(d); };
    DS_Aplicacao = masterdata::Fonte(this, "DS_Aplicacao", Q_Aplicacao);
    cxGridAplicacao = CreateComponent<TcxGrid>(this, "cxGridAplicacao");
    cxGridAplicacao->SetParent(this);
    cxGridAplicacao->SetAlign(alClient);
    tvAplicacao = CreateComponent<TcxGridDBBandedTableView>(this, "tvAplicacao");
    tvAplicacao->DataController.DataSource = DS_Aplicacao;
    tvAplicacao->OptionsData.Editing = false;
    // The order matters: the last number of each column entry below is a position in this list. 0
    // is the untitled band with the order's own data, 1 what it used and 2 what was left. Three
    // columns are titled "Peso @", so the band is what tells them apart.
    for (const char* banda : {"", "Utilizado", "Saldo"}) tvAplicacao->Bands.Add(banda);
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int banda;
    } colunas[] = {{"colAbate", "data_abate", "Abate", 0},
                   {"colOrdem", "id_ordem_compra_gado", "O.C.", 0},
                   {"colFornecedor", "codigo_entidade", "Fornecedor", 0},
                   {"colRazaoSocial", "nome", "Razão Social", 0},
                   {"colPropriedade", "propriedade", "Propriedade", 0},
                   {"colCidade", "cidade", "Cidade", 0},
                   {"colUF", "uf", "UF", 0},
                   {"colCabecas", "cabecas", "Cabeças", 0},
                   {"colPesoCarcaca", "peso_carcaca", "Peso @", 0},
                   {"colPesoUtilizado", "peso_utilizado", "Peso @", 1},
                   {"colValorUtilizado", "valor_utilizado", "Valor", 1},
                   {"colSaldoPeso", "saldo_peso", "Peso @", 2},
                   {"colSaldoValor", "saldo_valor", "Valor", 2}};
    for (const auto& c : colunas) masterdata::ColunaBanda(this, tvAplicacao, c.nome, c.campo, c.titulo, c.banda);
    cxGridAplicacao->SetActiveView(tvAplicacao);
}

void TF_HedgeContratoDetalheMateriaPrima::FormShow(TComponent* Sender) {
    // Attached before the base class shows the window, so the bound controls already have their
    // row by then.
    DS_Negociado->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    // Closed before the parameter changes, so that showing the window for another contract does
    // not keep the previous one's orders.
    Q_Aplicacao->Close();
    Q_Aplicacao->ParamByName("ID_CONTRATO_HEDGE_NEGOCIADO")
        ->SetAsFloat(MainTable->FieldByName("id_contrato_hedge_negociado")->AsFloat());
    Q_Aplicacao->Open();
    // An owner of another type makes the cast null, and the contract is then editable. With a
    // hedge window as owner, a released hedge gives false and an unreleased one gives true.
    const auto* hedge = dynamic_cast<TF_HedgeContratoDetalhe*>(Owner());
    const bool editavel = !(hedge && hedge->Liberado());
    // The flag is applied in both directions, so a window last shown read-only becomes editable
    // again once its hedge is no longer released. Panel, save button and menu item must change
    // together, or one way of saving would stay open. The grid is left out, so its orders can
    // still be browsed.
    u_talpo::HabilitaControles(Panel_Contrato, editavel);
    B_Grava->SetEnabled(editavel);
    Grava1->SetEnabled(editavel);
}

// Works on the fields of the opened query: weights get one decimal and money two, so 1234.56 is
// rounded for display in a weight column and shown in full in a value column. The stored numbers
// do not change.
void TF_HedgeContratoDetalheMateriaPrima::Q_AplicacaoAfterOpen(TDataSet* DataSet) {
    for (const char* campo : {"peso_carcaca", "peso_utilizado", "saldo_peso"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.0");
    for (const char* campo : {"valor_utilizado", "saldo_valor"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_HedgeContratoDetalheMateriaPrima::CalculaTotais(TComponent*) {
    // The exits also fire while the row is only being browsed, as when the user tabs through the
    // fields. Writing the totals is limited to a row already in insert or edit.
    if (!EmEdicao(MainTable)) return;
    const Decimal liquido =
        Valor(MainTable->FieldByName("valor_arroba")) - Valor(MainTable->FieldByName("desconto_arroba"));
    // Weight depends on the number of contracts alone. The grid's query has its own factor, 330,
    // written in the SQL text, so a change to this constant does not reach the balances.
    const Decimal peso = Valor(MainTable->FieldByName("quantidade_contratos")) * Decimal(masterdata::ArrobasPorContrato);
    MainTable->FieldByName("valor_liquido")->SetAsDecimal(liquido);
    MainTable->FieldByName("peso_contrato")->SetAsDecimal(peso);
    // Multiplies the two local values instead of reading the fields back, so a field's own
    // rounding cannot enter the total. A price of 300 with discount 5 gives a net price of 295,
    // and the total is 295 times the weight; without a quantity it is zero.
    MainTable->FieldByName("valor_contrato")->SetAsDecimal(peso * liquido);
}

/*
 * Builds and runs the edit window of one hedge: the header fields are bound to the row in
 * MainTable, and a read-only grid lists the contracts negotiated under it. Showing the window
 * connects DS_Hedge to MainTable, opens Q_Negociado for that hedge's id and then sets the controls
 * by its state. The contract buttons first post the hedge, then hand Q_Negociado to a second
 * window that adds, changes or deletes the row. Release is delegated to the list's
 * liberarOperacao. The exit handlers write into MainTable, so the code puts the row back in edit
 * after each post or release.
 */
#include "masterdata/TF_HedgeContratoDetalhe.h"

#include "helpers/U_TALPO.h"
#include "masterdata/Componentes.h"
#include "masterdata/TF_HedgeContrato.h"
#include "masterdata/TF_HedgeContratoDetalheMateriaPrima.h"
#include "platform/core/DateTime.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/cxControls.h"

using namespace platform;
using framework::EmEdicao;

TF_HedgeContratoDetalhe* F_HedgeContratoDetalhe = nullptr;

namespace {

// The negotiated contracts of a hedge with their derived values; the hedge's
// company, supplier name and description go with each row for its window.
const char* const kNegociados = R"(select x.*,
       x.peso_contrato - x.peso_utilizado saldo_peso, x.valor_contrato - x.valor_utilizado saldo_valor
  from (select n.id_contrato_hedge_negociado, n.id_contrato_hedge, n.data_trava, n.valor_arroba, n.desconto_arroba,
               n.valor_arroba - coalesce(n.desconto_arroba, 0) valor_liquido, n.valor_arroba_liberado,
               n.quantidade_contratos, n.peso_arroba_por_contrato, n.observacao,
               330 * coalesce(n.quantidade_contratos, 0) peso_contrato,
               330 * coalesce(n.quantidade_contratos, 0) * (n.valor_arroba - coalesce(n.desconto_arroba, 0)) valor_contrato,
               coalesce(u.peso, 0) peso_utilizado,
               coalesce(u.peso, 0) * (n.valor_arroba - coalesce(n.desconto_arroba, 0)) valor_utilizado,
               h.codigo_empresa, f.razao_social razao_fornecedor,
               h.codigo_hedge || ' - ' ||
               (array['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
                      'Outubro', 'Novembro', 'Dezembro'])[extract(month from h.data_vencimento)::integer]
               || ' / ' || to_char(h.data_vencimento, 'YYYY') descricao_hedge
          from talpo_pec.contrato_hedge_negociado n
          join talpo_pec.contrato_hedge h on h.id_contrato_hedge = n.id_contrato_hedge
          left join talpo_mat.fornecedor f on f.codigo_fornecedor = h.codigo_fornecedor
          left join lateral (select sum(a.peso_utilizado) peso
                               from talpo_pec.contrato_hedge_negociado_oc a
                              where a.id_contrato_hedge_negociado = n.id_contrato_hedge_negociado) u on true
         where n.id_contrato_hedge = :ID_CONTRATO_HEDGE) x
 order by x.data_trava, x.id_contrato_hedge_negociado)";

// The parameters carry the names of the query's fields. Net price, weights, balances and the
// hedge's texts are computed or joined on reading, so they have no column here, and
// valor_arroba_liberado is not written either.
const char* const kInsertNegociado = R"(insert into talpo_pec.contrato_hedge_negociado (id_contrato_hedge_negociado,
       id_contrato_hedge, data_trava, valor_arroba, desconto_arroba, quantidade_contratos, peso_arroba_por_contrato,
       observacao)
values (:id_contrato_hedge_negociado, :id_contrato_hedge, :data_trava, :valor_arroba, :desconto_arroba,
        :quantidade_contratos, :peso_arroba_por_contrato, :observacao))";

// Finds the row by the key's old value. The hedge id and peso_arroba_por_contrato are left out, so
// a change to them in the dataset would not reach the table.
const char* const kUpdateNegociado = R"(update talpo_pec.contrato_hedge_negociado
   set data_trava = :data_trava, valor_arroba = :valor_arroba, desconto_arroba = :desconto_arroba,
       quantidade_contratos = :quantidade_contratos, observacao = :observacao
 where id_contrato_hedge_negociado = :OLD_id_contrato_hedge_negociado)";

TSpeedButton* BotaoAcao(TComponent* owner, TWinControl* parent, const char* nome, const char* texto,
                        std::function<void(TComponent*)> clique) {
    TSpeedButton* botao = masterdata::Botao(owner, parent, nome, texto);
    botao->OnClick = std::move(clique);
    return botao;
}

} // namespace

// ---- Creation -------------------------------------------------------------------

void TF_HedgeContratoDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_HedgeContratoDetalhe");
    SetCaption("Contratos HEDGE - Compra Matéria - Prima");
    // Starts without a dataset; FormShow connects it to MainTable, so the controls below are bound
    // by field name alone until then.
    DS_Hedge = masterdata::Fonte(this, "DS_Hedge", nullptr);
    CriaCabecalho();
    CriaNegociados();
    SetActiveControl(DBEditFornecedor);
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

// The header controls all have Panel_Cabecalho as parent, which lets AtualizaSituacao switch them
// with one call on the panel. A field added for editing belongs on it too, or it would stay open
// on a released hedge.
void TF_HedgeContratoDetalhe::CriaCabecalho() {
    Panel_Cabecalho = masterdata::Painel(this, this, "Panel_Cabecalho");
    Panel_Cabecalho->SetAlign(alTop);
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Empresa", "Empresa");
    DBTextEmpresa = masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextEmpresa", DS_Hedge, "descricao_empresa");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Fornecedor", "Fornecedor");
    DBEditFornecedor =
        masterdata::Campo<TDBEdit>(this, Panel_Cabecalho, "DBEditFornecedor", DS_Hedge, "codigo_fornecedor");
    DBEditFornecedor->OnExit = [this](TComponent* s) { DBEditFornecedorExit(s); };
    btnFornecedor = masterdata::Botao(this, Panel_Cabecalho, "btnFornecedor");
    btnFornecedor->OnClick = [this](TComponent* s) { btnFornecedorClick(s); };
    framework::F3Pesquisa(DBEditFornecedor, btnFornecedor);
    DBTextFornecedor =
        masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextFornecedor", DS_Hedge, "razao_fornecedor");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Vencimento", "Vencimento");
    DBDateEditVencimento =
        masterdata::Campo<TDBDateEdit>(this, Panel_Cabecalho, "DBDateEditVencimento", DS_Hedge, "data_vencimento");
    DBDateEditVencimento->OnExit = [this](TComponent* s) { DBDateEditVencimentoExit(s); };
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Codigo", "Código");
    DBTextCodigo = masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextCodigo", DS_Hedge, "codigo_hedge");
    DBTextDescricaoCodigo =
        masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextDescricaoCodigo", DS_Hedge, "descricao_codigo");
    DBCheckBoxPrecoMedio = masterdata::Campo<TDBCheckBox>(this, Panel_Cabecalho, "DBCheckBoxPrecoMedio", DS_Hedge,
                                                          "liberar_preco_medio", "Utilizar Preço Médio");
    // The check box stores these two texts in liberar_preco_medio, so the field holds 1 or 0 and
    // not true or false.
    DBCheckBoxPrecoMedio->ValueChecked = "1";
    DBCheckBoxPrecoMedio->ValueUnchecked = "0";
}

void TF_HedgeContratoDetalhe::CriaNegociados() {
    // The derived values come from the query. Ten contracts at 300.00 with a discount of 5.00 give
    // a net 295.00, a weight of 330 * 10 = 3,300 and a value of 973,500. With 1,000 used, the used
    // value is 295,000 and the balances are 2,300 and 678,500. An empty discount or no use counts
    // as 0.
    Q_Negociado = masterdata::Consulta(this, "Q_Negociado", kNegociados);
    // The select joins tables and computes columns, so changes are written through these separate
    // statements, which touch contrato_hedge_negociado alone.
    framework::Gravacao(this, Q_Negociado, "UPD_Negociado", kInsertNegociado, kUpdateNegociado,
                        "delete from talpo_pec.contrato_hedge_negociado "
                        "where id_contrato_hedge_negociado = :OLD_id_contrato_hedge_negociado");
    Q_Negociado->AfterOpen = [this](TDataSet* d) { Q_NegociadoAfterOpen(d); };
    Q_Negociado->AfterInsert = [this](TDataSet* d) { Q_NegociadoAfterInsert(d); };
    DS_Negociado = masterdata::Fonte(this, "DS_Negociado", Q_Negociado);

    Panel_Botoes = masterdata::Painel(this, this, "Panel_Botoes");
    Panel_Botoes->SetAlign(alBottom);
    btnIncluirContrato = BotaoAcao(this, Panel_Botoes, "btnIncluirContrato", "Incluir Contrato",
                                   [this](TComponent* s) { btnIncluirContratoClick(s); });
    btnExcluirContrato = BotaoAcao(this, Panel_Botoes, "btnExcluirContrato", "Excluir Contrato",
                                   [this](TComponent* s) { btnExcluirContratoClick(s); });
    btnAlterarContrato = BotaoAcao(this, Panel_Botoes, "btnAlterarContrato", "Alterar Contrato",
                                   [this](TComponent* s) { btnAlterarContratoClick(s); });
    // The caption for "D" is just a starting value; AtualizaSituacao sets it from the hedge's
    // state each time the window is shown.
    btnLiberar = BotaoAcao(this, Panel_Botoes, "btnLiberar", TF_HedgeContrato::CaptionLiberacao("D"),
                           [this](TComponent* s) { btnLiberarClick(s); });

    cxGridNegociado = CreateComponent<TcxGrid>(this, "cxGridNegociado");
    cxGridNegociado->SetParent(this);
    cxGridNegociado->SetAlign(alClient);
    tvNegociado = CreateComponent<TcxGridDBBandedTableView>(this, "tvNegociado");
    tvNegociado->DataController.DataSource = DS_Negociado;
    // Cells can't be typed in, so contracts change through the second window and its own handling,
    // not straight in the grid.
    tvNegociado->OptionsData.Editing = false;
    // The order matters: the last number of each entry in colunas is the index of one of these
    // bands, with the untitled one as 0. A band put in between shifts the columns after it.
    for (const char* banda : {"", "Contratos Hedge Negociados", "Utilizado", "Saldo"}) tvNegociado->Bands.Add(banda);
    const struct {
        const char* nome;
        const char* campo;
        const char* titulo;
        int banda;
    } colunas[] = {{"colId", "id_contrato_hedge_negociado", "ID", 0},
                   {"colData", "data_trava", "Data", 0},
                   {"colBruto", "valor_arroba", "Bruto", 0},
                   {"colDesconto", "desconto_arroba", "Desconto", 0},
                   {"colLiquido", "valor_liquido", "Líquido", 0},
                   {"colLiberado", "valor_arroba_liberado", "Liberado", 0},
                   {"colQuantidade", "quantidade_contratos", "Quantidade", 0},
                   {"colObservacao", "observacao", "Observação", 0},
                   {"colPesoContrato", "peso_contrato", "Peso @", 1},
                   {"colValorContrato", "valor_contrato", "Valor", 1},
                   {"colPesoUtilizado", "peso_utilizado", "Peso @", 2},
                   {"colValorUtilizado", "valor_utilizado", "Valor", 2},
                   {"colSaldoPeso", "saldo_peso", "Peso @", 3},
                   {"colSaldoValor", "saldo_valor", "Valor", 3}};
    for (const auto& c : colunas) masterdata::ColunaBanda(this, tvNegociado, c.nome, c.campo, c.titulo, c.banda);
    // Double-clicking does what the change button does, released hedges included; the handler
    // itself ignores clicks on an empty grid.
    tvNegociado->OnCellDblClick = [this](TcxCustomGridView*) { btnAlterarContratoClick(this); };
    cxGridNegociado->SetActiveView(tvNegociado);
}

void TF_HedgeContratoDetalhe::FormCreate(TComponent* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    F_HedgeContratoDetalhe = this;
    // The contract window is made once and reused for each contract, so the button handlers can
    // rely on the global pointer from here until FormDestroy.
    F_HedgeContratoDetalheMateriaPrima = NewForm<TF_HedgeContratoDetalheMateriaPrima>(this);
}

void TF_HedgeContratoDetalhe::FormDestroy(TComponent*) {
    FreeAndNil(F_HedgeContratoDetalheMateriaPrima);
    // Clears the global only if it still points to this window, so destroying one instance doesn't
    // cut off another that has since taken its place.
    if (F_HedgeContratoDetalhe == this) F_HedgeContratoDetalhe = nullptr;
}

// ---- Opening ----------------------------------------------------------------------------

TF_HedgeContrato* TF_HedgeContratoDetalhe::Lista() const {
    // The list normally owns this window; with an owner of another type, the global list is used
    // instead.
    auto* lista = dynamic_cast<TF_HedgeContrato*>(Owner());
    return lista ? lista : F_HedgeContrato;
}

double TF_HedgeContratoDetalhe::IdHedge() const { return MainTable->FieldByName("id_contrato_hedge")->AsFloat(); }

bool TF_HedgeContratoDetalhe::Liberado() const {
    // Only "L" counts as released. Any other state, an empty one or a missing MainTable reads as
    // not released and so leaves the window editable.
    return MainTable && MainTable->FieldByName("situacao_hedge")->AsString() == "L";
}

void TF_HedgeContratoDetalhe::AbreNegociados() {
    // The hedge id takes effect when the query opens, so it is closed first. Reopening also
    // recomputes the weights and balances and loses the current row; callers that need it must
    // locate it again.
    Q_Negociado->Close();
    Q_Negociado->ParamByName("ID_CONTRATO_HEDGE")->SetAsFloat(IdHedge());
    Q_Negociado->Open();
}

void TF_HedgeContratoDetalhe::FormShow(TComponent* Sender) {
    // The order counts: the controls need their dataset before the inherited show code runs, and
    // the contracts need the id of the hedge in MainTable.
    DS_Hedge->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    AbreNegociados();
    AtualizaSituacao();
}

void TF_HedgeContratoDetalhe::AtualizaSituacao() {
    const bool editavel = !Liberado();
    u_talpo::HabilitaControles(Panel_Cabecalho, editavel);
    btnIncluirContrato->SetEnabled(editavel);
    btnExcluirContrato->SetEnabled(editavel);
    B_Grava->SetEnabled(editavel);
    // A released hedge's negotiated contracts can still be opened, read-only.
    btnAlterarContrato->SetEnabled(true);
    // The caption is more than text: liberarOperacao decides between releasing and undoing by what
    // the button reads. It must therefore be refreshed whenever situacao_hedge may have changed,
    // or the click would do the opposite.
    btnLiberar->SetCaption(TF_HedgeContrato::CaptionLiberacao(MainTable->FieldByName("situacao_hedge")->AsString()));
}

// ---- The hedge's fields ---------------------------------------------------------------

void TF_HedgeContratoDetalhe::DBEditFornecedorExit(TComponent*) {
    TField* codigo = MainTable->FieldByName("codigo_fornecedor");
    // An empty code or 0 is accepted here and just removes the supplier's name, so that no name of
    // an earlier supplier stays beside it.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        MainTable->FieldByName("razao_fornecedor")->Clear();
        return;
    }
    const Variant nome =
        u_talpo::BuscaValor("talpo_mat.fornecedor", "razao_social", "codigo_fornecedor", "", codigo->AsVariant());
    if (nome.IsNull()) {
        // An unknown code puts the focus back in the field, and Abort raises a silent exception.
        // Callers that run this handler stop there too, before any step that follows.
        MessageDlg("Atenção! Fornecedor não localizado no Sistema! ", mtError, {mbOK});
        DBEditFornecedor->SetFocus();
        Abort();
    }
    MainTable->FieldByName("razao_fornecedor")->SetAsString(nome.AsString());
}

void TF_HedgeContratoDetalhe::btnFornecedorClick(TComponent* Sender) {
    const Variant escolhido = masterdata::PesquisaFornecedor(false);
    if (escolhido.IsNull()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("codigo_fornecedor")->SetValue(escolhido);
    // Setting the field from code doesn't fire the edit's exit event, so the handler is called
    // directly to fill in the supplier's name.
    DBEditFornecedorExit(Sender);
}

void TF_HedgeContratoDetalhe::DBDateEditVencimentoExit(TComponent*) {
    TField* vencimento = MainTable->FieldByName("data_vencimento");
    // Without a date nothing is derived, and the code and description keep their values. Otherwise
    // both are rewritten together: a maturity in October 2025 gives a code ending in 25 and a
    // description ending in 2025.
    if (vencimento->IsNull()) return;
    const masterdata::CodigoHedge codigo = masterdata::CodigoHedgeDoVencimento(vencimento->AsDateTime());
    MainTable->FieldByName("codigo_hedge")->SetAsString(codigo.Codigo);
    MainTable->FieldByName("descricao_codigo")->SetAsString(codigo.Descricao);
}

// ---- Negotiated contracts ---------------------------------------------------------------

void TF_HedgeContratoDetalhe::Q_NegociadoAfterOpen(TDataSet* DataSet) {
    // Formats are set at each opening, since AbreNegociados reopens the query often. They affect
    // display only: weights show one decimal and money two, while the fields keep their full
    // value.
    for (const char* campo : {"peso_contrato", "peso_utilizado", "saldo_peso"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.0");
    for (const char* campo : {"valor_arroba", "desconto_arroba", "valor_liquido", "valor_arroba_liberado",
                              "valor_contrato", "valor_utilizado", "saldo_valor"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_HedgeContratoDetalhe::Q_NegociadoAfterInsert(TDataSet* DataSet) {
    auto f = [DataSet](const char* nome) { return DataSet->FieldByName(nome); };
    // The key is drawn from the sequence at insertion, before the post, so a cancelled contract
    // leaves a gap in the numbers.
    f("id_contrato_hedge_negociado")->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_hedge_negociado"));
    f("id_contrato_hedge")->SetAsFloat(IdHedge());
    // This constant must stay equal to the 330 written in kNegociados, which computes weights from
    // that literal and not from the stored column.
    f("peso_arroba_por_contrato")->SetAsFloat(masterdata::ArrobasPorContrato);
    // These three fields aren't stored with the contract. The query's join fills them for rows
    // read from the database, so a new row needs them copied from the hedge, with the description
    // in the same "code - month / year" form.
    f("codigo_empresa")->SetValue(MainTable->FieldByName("codigo_empresa")->AsVariant());
    f("razao_fornecedor")->SetAsString(MainTable->FieldByName("razao_fornecedor")->AsString());
    f("descricao_hedge")->SetAsString(MainTable->FieldByName("codigo_hedge")->AsString() + " - " +
                                      MainTable->FieldByName("descricao_codigo")->AsString());
    // Zero stands in until the query is reopened after saving and computes the real figures.
    for (const char* campo : {"peso_contrato", "valor_contrato", "peso_utilizado", "valor_utilizado", "saldo_peso",
                              "saldo_valor"})
        f(campo)->SetAsFloat(0);
}

void TF_HedgeContratoDetalhe::GravaHedgeAntes() {
    // With no edit under way there is nothing to post. Otherwise the hedge is posted before its
    // contracts are touched, because kNegociados joins to the hedge's table and would not return
    // contracts of a hedge that isn't there. If the post fails, the exception keeps the caller
    // from opening the contract window.
    if (!EmEdicao(MainTable)) return;
    // A TSpeedButton doesn't take the focus, so clicking one doesn't fire the exit event of the
    // field being typed in; this call comes first so that the post follows that handling.
    ExecutaOnExit();
    MainTable->Post();
    MainTable->Edit();
}

void TF_HedgeContratoDetalhe::btnIncluirContratoClick(TComponent*) {
    if (Liberado()) return;
    GravaHedgeAntes();
    F_HedgeContratoDetalheMateriaPrima->NovoRegistro(Q_Negociado);
    AbreNegociados();
}

void TF_HedgeContratoDetalhe::btnAlterarContratoClick(TComponent*) {
    if (!Q_Negociado->Active() || Q_Negociado->IsEmpty()) return;
    GravaHedgeAntes();
    // The id is kept because the reopening below moves to the first row; Locate then returns to
    // the contract that was opened.
    const double id = Q_Negociado->FieldByName("id_contrato_hedge_negociado")->AsFloat();
    F_HedgeContratoDetalheMateriaPrima->AlteraRegistro(Q_Negociado);
    AbreNegociados();
    Q_Negociado->Locate("id_contrato_hedge_negociado", Variant(id));
}

void TF_HedgeContratoDetalhe::btnExcluirContratoClick(TComponent*) {
    if (Liberado() || !Q_Negociado->Active() || Q_Negociado->IsEmpty()) return;
    GravaHedgeAntes();
    // The query isn't reopened here: each row's weights and balances depend on that contract
    // alone, so removing one leaves the others' figures right.
    F_HedgeContratoDetalheMateriaPrima->ExcluiRegistro(Q_Negociado, true, 0);
}

// ---- Release ----------------------------------------------------------------------------------

void TF_HedgeContratoDetalhe::btnLiberarClick(TComponent*) {
    // Runs before the try, so a rejected field value ends the click before the release starts and
    // without the recovery below.
    ExecutaOnExit();
    try {
        Lista()->liberarOperacao(btnLiberar);
    } catch (...) {
        // A failed release may have left the row posted or its state changed back. The row returns
        // to edit and the controls follow its present state before the exception goes on to the
        // caller.
        if (!EmEdicao(MainTable)) MainTable->Edit();
        AtualizaSituacao();
        throw;
    }
    // The protocol goes on with the hedge in edit.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    // Reading the contracts again brings in valor_arroba_liberado as now stored, a column this
    // window's own statements don't write.
    AbreNegociados();
    AtualizaSituacao();
}

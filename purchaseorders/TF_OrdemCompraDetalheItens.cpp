// The order detail's items tab: the item buttons and the item dialog, the
// item dataset's defaults, checks and price situation, the order's discount
// tables that follow its species, and the order totals the items give.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "helpers/U_TALPO.h"
#include "platform/core/Decimal.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraItens.h"
#include "framework/TF_PesquisaGlobal.h"
#include "platform/ui/Keys.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;
using ordemcompra::JanelaDoPasso;

namespace {

// Mask of the permitted price quoted in SituacaoPorCota's refusal; it shows two decimals even for
// a whole number.
constexpr const char* kMascaraCota = "###,###0.00";

// A refusal of the item's post: the message, then a silent abort.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo = mtWarning) {
    MessageDlg(mensagem, tipo, {mbOK});
    // Abort leaves by an exception, so callers need no return after Recusa, and raised inside
    // BeforePost it keeps the item from being stored. The buyer's exit handler uses it too, to end
    // its own event.
    Abort();
}

// Null, empty and all-blank values count as not informed. A numeric zero does not, since its text
// is "0".
bool Vazio(const TField* field) { return field->IsNull() || Trim(field->AsString()).empty(); }

// The query is closed first because a new parameter value takes effect only at the next open; an
// open query would keep showing the rows of the previous value.
void Reabre(TQuery* query, const char* parametro, const Variant& valor) {
    query->Close();
    query->ParamByName(parametro)->SetValue(valor);
    query->Open();
}

// Shortcut for the queries keyed by the order. It accepts a null query and does nothing then; the
// general overload above has no such test.
void Reabre(TQuery* query, double ordem) {
    if (!query) return;
    Reabre(query, "ID_ORDEM_COMPRA_GADO", Variant(ordem));
}

// Covers the situation codes of the quota rule. Whatever is not "O" or "L", including "A" and an
// empty code, reads as waiting for release. The price table rule has codes of its own and writes
// its own descriptions in SituacaoPorTabela.
const char* DescricaoSituacao(const std::string& situacao) {
    if (situacao == "O") return "Ok";
    if (situacao == "L") return "Liberado";
    return "Ag. Liberação";
}

// The dialog made for one item action, released when the action ends.
JanelaDoPasso<TF_OrdemCompraItens> CriaDialogoItens(TComponent* owner) {
    // The global is set as well as the returned owner, because BeforePost reaches the open dialog
    // through F_OrdemCompraItens to learn whether it asks for a justification.
    F_OrdemCompraItens = NewForm<TF_OrdemCompraItens>(owner);
    return JanelaDoPasso<TF_OrdemCompraItens>(F_OrdemCompraItens);
}

// Clears the global when the scope ends, by a normal end, an early return or an exception. It must
// be declared before the dialog's owner: locals are destroyed in reverse order, so the dialog goes
// first and the pointer is cleared right after, leaving no stale address for a later BeforePost.
struct EsqueceDialogo {
    ~EsqueceDialogo() { F_OrdemCompraItens = nullptr; }
};

} // namespace

// Connects the item buttons, the matching menu entries, the grid, the item dataset and the buyer
// field to their methods. It needs those components to exist already, and it must run before the
// item dataset opens, or that first open would miss the display formats set in AfterOpen.
void TF_OrdemCompraDetalhe::LigaItens() {
    SpeedButton6->SetHint("Inclui Item na Ordem de Compra");
    SpeedButton11->SetHint("Altera Item da Ordem de Compra");
    SpeedButton13->SetHint("Exclui Item da Ordem de Compra");
    SpeedButton6->OnClick = [this](TComponent* s) { SpeedButton6Click(s); };
    SpeedButton11->OnClick = [this](TComponent* s) { SpeedButton11Click(s); };
    SpeedButton13->OnClick = [this](TComponent* s) { SpeedButton13Click(s); };
    Adiciona1->OnClick = [this](TComponent* s) { SpeedButton6Click(s); };
    Modifica1->OnClick = [this](TComponent* s) { SpeedButton11Click(s); };
    Exclui1->OnClick = [this](TComponent* s) { SpeedButton13Click(s); };
    // Only the font comes from the row's method; the other colours of the cell keep the values the
    // grid passed in.
    DBGrid13->OnDrawColumnCell = [this](TCustomDBGrid*, int recNo, TColumn*, bool selecionada, TDBGridCellColors& cores) {
        cores.font = DBGrid13DrawColumnCell(recNo, selecionada);
    };
    Q_Item_Ordem_Compra_Gado->AfterOpen = [this](TDataSet* d) { Q_Item_Ordem_Compra_GadoAfterOpen(d); };
    Q_Item_Ordem_Compra_Gado->AfterInsert = [this](TDataSet* d) { Q_Item_Ordem_Compra_GadoAfterInsert(d); };
    Q_Item_Ordem_Compra_Gado->BeforePost = [this](TDataSet* d) { Q_Item_Ordem_Compra_GadoBeforePost(d); };
    Q_Item_Ordem_Compra_Gado->BeforeDelete = [this](TDataSet* d) { Q_Item_Ordem_Compra_GadoBeforeDelete(d); };
    // CalculaTotais sums the rows stored in the database, so it has to wait until the post or the
    // delete is through; from a Before event it would still count the old rows.
    Q_Item_Ordem_Compra_Gado->AfterPost = [this](TDataSet*) { CalculaTotais(); };
    Q_Item_Ordem_Compra_Gado->AfterDelete = [this](TDataSet*) { CalculaTotais(); };
    SpeedButton14->OnClick = [this](TComponent* s) { SpeedButton14Click(s); };
    DBEdit7->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit7KeyDown(s, k, sh); };
    DBEdit7->OnExit = [this](TComponent* s) { DBEdit7Exit(s); };
}

// ---- The order's buyer --------------------------------------------------------------

void TF_OrdemCompraDetalhe::SpeedButton14Click(TComponent*) {
    // The search window's query is shared through the global F_PesquisaGlobal, so it is closed
    // before its SQL is replaced.
    TQuery& pesquisa = *F_PesquisaGlobal->Query;
    pesquisa.Close();
    pesquisa.SQL().SetText(R"(Select /*PRG #1754*/  f.nome "Nome", f.codigo_funcionario "Código"
  from talpo_rh.funcionario f
  join talpo_ven.v_entidade e on e.id_entidade = f.id_entidade
 where f.data_demissao is null
   and upper(f.nome) like :WordSearch
 order by f.nome)");
    // The result is the second column of the select, the employee's code; the name in the first
    // column is there for the user to search by.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.IsNull()) return;
    TQuery& ordem = Ordem();
    // DBEdit7Exit returns at once when the order is not being edited, so the order must enter edit
    // mode before the code is written and the handler is called to fill in the name.
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    ordem.FieldByName("Código Funcionário")->SetValue(escolhido);
    DBEdit7Exit(DBEdit7);
}

void TF_OrdemCompraDetalhe::DBEdit7KeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key == VK_F3) SpeedButton14->Click();
}

void TF_OrdemCompraDetalhe::DBEdit7Exit(TComponent*) {
    TQuery& ordem = Ordem();
    // Leaving the field while merely browsing must neither query nor change the order.
    if (!EmEdicaoOuInsercao(&ordem)) return;
    TField* codigo = ordem.FieldByName("Código Funcionário");
    TField* nome = ordem.FieldByName("Comprador Ordem Compra");
    // A null code and a 0 both mean no buyer, so the name is cleared with them and no old name
    // stays beside an empty code.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        nome->Clear();
        return;
    }
    auto funcionario = AbreConsulta(R"(select f.nome, f.id_entidade
  from talpo_rh.funcionario f
 where f.codigo_funcionario = :CODIGO_FUNCIONARIO)",
                                    {{"CODIGO_FUNCIONARIO", codigo->AsVariant()}});
    // An unknown code is removed together with the name, and the focus returns to the field, so
    // the order does not keep a buyer that has no employee row.
    if (funcionario->IsEmpty()) {
        MessageDlg("O Código selecionado não é um Funcionário Comprador válido! ", mtInformation, {mbOK});
        codigo->Clear();
        if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
        nome->Clear();
        return;
    }
    nome->SetValue(funcionario->FieldByName("NOME")->AsVariant());
    // Activity is a property of the entity and not of the employee, which is why the query above
    // also brings ID_ENTIDADE. The result 0 is the one treated as inactive.
    if (u_talpo::EntidadeAtiva(funcionario->FieldByName("ID_ENTIDADE")->AsFloat()) == 0)
        Recusa("Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", mtError);
}

// ---- Buttons ---------------------------------------------------------------------

// A slaughter lot of the order already closed ends any item change while the
// negotiated species are checked.
bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC() {
    // With the parameter off, closed lots do not block anything and no query is made.
    if (!Parametro("VALIDAR_ESPECIE_NEGOCIADA_OC")) return true;
    // A lot counts as closed only when both the closing date and the closing user are filled in.
    // One such lot is enough to block, hence the limit of 1.
    auto encerrado = AbreConsulta(R"(select 1 from talpo_pec.lote_abate
 where id_ordem_compra_gado = :ID and data_encerramento is not null and usuario_encerramento is not null
 limit 1)", {{"ID", Variant(IdOrdem())}});
    if (encerrado->IsEmpty()) return true;
    Application->MessageBox("Atenção!! O Lote já foi encerrado.", "Atenção", MB_ICONWARNING);
    return false;
}

// The order's negotiated prices, read for it when the window has not read
// them yet (an order without a price table has none).
bool TF_OrdemCompraDetalhe::SemPrecosNegociados() {
    // A query that is already open is used as it stands, so prices typed on the window's page
    // count without being read again.
    if (!QNegociacaoEspecie->Active()) Reabre(QNegociacaoEspecie, IdOrdem());
    return QNegociacaoEspecie->IsEmpty();
}

// A new order is stored before its first item; the payment terms follow it.
void TF_OrdemCompraDetalhe::GravaOrdemAntesDoItem() {
    // An order that is only being browsed has nothing pending, so it is neither saved nor are its
    // payment terms reread.
    if (!EmEdicaoOuInsercao(&Ordem())) return;
    Grava();
    Altera();
    Reabre(Q_Forma_Pagamento, IdOrdem());
}

// Takes the values from the dataset's current row. The callers run it before the dialog opens, so
// the log holds the item as it was before the change or the deletion; called later it would record
// the new values or another row.
void TF_OrdemCompraDetalhe::RegistraLogItem() {
    TQuery& item = *Q_Item_Ordem_Compra_Gado;
    LogTalpo = "Espécie: " + item.FieldByName("Espécie do Gado")->AsString() +
               " - Quantidade: " + item.FieldByName("Quantidade")->AsString() +
               " - Peso: " + item.FieldByName("Média de Peso")->AsString() +
               " - Valor: " + item.FieldByName("Valor Arroba")->AsString();
    u_talpo::Registra_Log_Talpo(LogTalpo, "update", "F_OrdemCompraItens");
}

void TF_OrdemCompraDetalhe::SpeedButton6Click(TComponent*) {
    // Without an order window there is no situation to verify and the check is passed over; with
    // one, a false answer ends the action before anything is saved.
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(true)) return;
    if (!SpeedButton6->Enabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    // The order is saved before the price check, since the negotiated prices are read by the
    // order's id.
    GravaOrdemAntesDoItem();
    // The prices are required only while their tab is visible. SemPrecosNegociados stands second,
    // so it does not open its query for orders that do not use that tab.
    if (TabSheetPrecosNegociados->TabVisible() && SemPrecosNegociados()) {
        MessageDlg("Atenção! Preços negociados não informados!", mtWarning, {mbOK});
        Reabre(QPrecoOriginacao, "ID_PRECO_ORIGINACAO", Ordem().FieldByName("ID_PRECO_ORIGINACAO")->AsVariant());
        // The emptiness test comes first, so the flag is read only from an existing row; an order
        // without a price table simply hides the panel.
        pnlPrecoNegociadoDiasPrazo->SetVisible(!QPrecoOriginacao->IsEmpty() &&
                                               QPrecoOriginacao->FieldByName("UTILIZA_PRECO_DIAS_PRAZO")->AsFloat() == 1);
        // The prices are typed on their own page: the user is taken there.
        pageControlItens->SetActivePage(TabSheetPrecosNegociados);
        if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
        return;
    }
    {
        // The inner block ends the dialog's life before the advance and the totals are refreshed,
        // so both run with the dialog released and the global already null.
        EsqueceDialogo esquece;
        auto dialogo = CriaDialogoItens(this);
        dialogo->NovoRegistro(Q_Item_Ordem_Compra_Gado);
    }
    Ativa_Adiantamento();
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::SpeedButton11Click(TComponent*) {
    if (Q_Item_Ordem_Compra_Gado->IsEmpty()) return;
    RegistraLogItem();
    if (!SpeedButton11->Enabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    GravaOrdemAntesDoItem();
    {
        EsqueceDialogo esquece;
        auto dialogo = CriaDialogoItens(this);
        // Authorization is skipped only when the include button is enabled and habilitaBotaoInclui
        // answers false. With the button disabled the second test is not even called and
        // AutorizaAlteracaoNegociado decides. A refusal returns from inside the block, so the
        // dialog and the global are still released, while the totals are left alone because
        // nothing changed.
        if ((!SpeedButton6->Enabled() || habilitaBotaoInclui()) && !AutorizaAlteracaoNegociado()) return;
        dialogo->AlteraRegistro(Q_Item_Ordem_Compra_Gado);
    }
    Ativa_Adiantamento();
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::SpeedButton13Click(TComponent*) {
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(true)) return;
    if (Q_Item_Ordem_Compra_Gado->IsEmpty()) return;
    // Logged while the row still exists; after the deletion the dataset would stand on another
    // item or on none.
    RegistraLogItem();
    if (!SpeedButton13->Enabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    // Saves pending changes of the order as the other two buttons do, but does not reopen the
    // payment terms.
    if (EmEdicaoOuInsercao(&Ordem())) {
        Grava();
        Altera();
    }
    {
        EsqueceDialogo esquece;
        auto dialogo = CriaDialogoItens(this);
        dialogo->ExcluiRegistro(Q_Item_Ordem_Compra_Gado, true, 0);
    }
    Ativa_Adiantamento();
    CalculaTotais();
}

// ---- The item dataset ----------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterOpen(TDataSet* DataSet) {
    // Weight and unit price are shown with four decimals, the other two values with two. The
    // formats affect display only, so the stored precision is not reduced.
    DataSet->FieldByName("Média de Peso")->SetDisplayFormat("##,###,##0.0000");
    DataSet->FieldByName("Valor Arroba")->SetDisplayFormat("##,###,##0.0000");
    DataSet->FieldByName("Valor Pauta")->SetDisplayFormat("##,###,##0.00");
    DataSet->FieldByName("ALIQUOTA_COMISSAO")->SetDisplayFormat("##,###,##0.00");
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoAfterInsert(TDataSet* DataSet) {
    // The key is assigned at insert time and not at post, so BeforePost can already use it to tell
    // this item from the others of the order.
    DataSet->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_ITEM_ORDEM_COMPRA_GADO"));
    DataSet->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    // "VI" is the cash form that SituacaoPorCota compares with the cash price, so a new item is
    // judged on cash terms unless the form is changed.
    DataSet->FieldByName("FORMA_PAGAMENTO")->SetAsString("VI");
    DataSet->FieldByName("USUARIO_CRIACAO")->SetAsString(u_talpo::UsuarioBanco());
    DataSet->FieldByName("DATA_CRIACAO")->SetAsDateTime(u_talpo::DataServidor());
    // Starting value, kept when no price check is configured; with VALIDAR_COTA_OC at 1 or 2 it is
    // replaced during the post.
    DataSet->FieldByName("SITUACAO")->SetAsString("O");
}

// The checks of an item before it is posted. The discount tables of the
// order's species are brought in line last, once no check can refuse the
// item any more, so a refused item leaves them as they were.
void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforePost(TDataSet* DataSet) {
    auto& item = static_cast<TQuery&>(*DataSet);
    TQuery& ordem = Ordem();
    const TComissaoEspecie comissao = ComissaoEspecie(ordem.FieldByName("Código Assessor")->AsString());

    // The required fields are tested before the lookups, so the queries below run with a breed and
    // a species filled in and the user hears first about what is missing.
    if (Vazio(item.FieldByName("CODIGO_RACA"))) Recusa("ATENÇÃO: Raça não informada! ");
    if (Vazio(item.FieldByName("Código"))) Recusa("ATENÇÃO: Espécie não informada! ");
    if (Vazio(item.FieldByName("Quantidade"))) Recusa("ATENÇÃO: Quantidade não informada! ");
    if (Vazio(item.FieldByName("Média de Peso"))) Recusa("ATENÇÃO: Média de peso não informada! ");
    if (Vazio(item.FieldByName("Valor Arroba"))) Recusa("ATENÇÃO: Valor unitário não informado! ");

    const Variant raca = item.FieldByName("CODIGO_RACA")->AsVariant();
    if (AbreConsulta("select id_raca from talpo_pec.raca where codigo_raca = :CODIGO", {{"CODIGO", raca}})->IsEmpty())
        Recusa("Atenção: Raça não cadastrada!");
    const Variant especie = item.FieldByName("Código")->AsVariant();
    if (AbreConsulta("select 1 from talpo_pec.especie_gado where id_especie_gado = :ID", {{"ID", especie}})->IsEmpty())
        Recusa("Atenção: Espécie não cadastrada!");

    // The species the stored item has (none for a new item).
    const Variant chave = item.FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->AsVariant();
    // The old species must come from the database, because the dataset already holds the value
    // being posted.
    auto guardado = AbreConsulta(
        "select id_especie_gado from talpo_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = :ID",
        {{"ID", chave}});
    // A row missing from the database counts as new even if the dataset is not in insert state.
    // With species 3 stored and 5 now typed, especieAnterior is 3 and trocouEspecie is true; for a
    // new item they are 0 and false.
    const bool novo = item.State() == TDataSetState::dsInsert || guardado->IsEmpty();
    const double especieAnterior = novo ? 0 : guardado->FieldByName("ID_ESPECIE_GADO")->AsFloat();
    const bool trocouEspecie = !novo && especieAnterior != especie.AsFloat();
    // An order takes one item per species. The test runs only when the species is new to this
    // item, so changing just the quantity or the price is not held up by it, and the item's own
    // row is left out by its key.
    if (novo || trocouEspecie) {
        auto repetida = AbreConsulta(R"(select 1 from talpo_pec.item_ordem_compra_gado
 where id_ordem_compra_gado = :ORDEM and id_especie_gado = :ESPECIE and id_item_ordem_compra_gado <> :ID)",
                                     {{"ORDEM", Variant(IdOrdem())}, {"ESPECIE", especie}, {"ID", chave}});
        if (!repetida->IsEmpty())
            Recusa("Atenção: A espécie informada já foi cadastrada para esta ordem de compra.", mtError);
    }

    auto idRaca = AbreConsulta("select id_raca from talpo_pec.raca where codigo_raca = :CODIGO", {{"CODIGO", raca}});
    // The user types CODIGO_RACA; the internal ID_RACA is derived from it at each post, so a
    // changed breed code cannot leave the old id behind.
    item.FieldByName("ID_RACA")->SetAsVariant(idRaca->IsEmpty() ? Variant() : idRaca->FieldByName("ID_RACA")->AsVariant());

    auto pauta = AbreConsulta(R"(select distinct p.valor from talpo_pec.pauta_compra_gado p
 where p.uf = :UF and p.id_especie_gado = :ESPECIE)",
                              {{"UF", ordem.FieldByName("UF")->AsVariant()}, {"ESPECIE", especie}});
    // Taken by the order's state and the species. Without a row for that pair, the value already
    // in the item stays.
    if (!pauta->IsEmpty()) item.FieldByName("Valor Pauta")->SetAsVariant(pauta->FieldByName("VALOR")->AsVariant());

    // This call can also refuse the item, so it belongs among the checks, ahead of any change to
    // the discount tables. It sets SITUACAO, which the next step translates.
    SituacaoPrecoItem(item);
    // With the value 2 the description was already written by SituacaoPorTabela, and its codes
    // would all be turned into the waiting text here.
    if (ValorParametroCompra("VALIDAR_COTA_OC") != 2)
        item.FieldByName("DESCRICAO_SITUACAO")->SetAsString(DescricaoSituacao(item.FieldByName("SITUACAO")->AsString()));

    // The justification is demanded only while the item dialog is open and asks for it. A post
    // made without the dialog finds the global null and passes, and so does one made while
    // vLiberandoFaturamento is set.
    if (F_OrdemCompraItens && F_OrdemCompraItens->PedeJustificativa() && !vLiberandoFaturamento &&
        Vazio(item.FieldByName("JUSTIFICATIVA")))
        Recusa("É necessário informar uma Justificativa para a inclusão do item!");

    const Variant empresa = ordem.FieldByName("Empresa")->AsVariant();
    // The species is tied to the discount tables through its weight classifications, so a species
    // with none for this company is refused before those tables are handled.
    if (AbreConsulta("select 1 from talpo_pec.classificacao_pesagem where id_especie_gado = :ESPECIE and "
                     "codigo_empresa = :EMPRESA",
                     {{"ESPECIE", especie}, {"EMPRESA", empresa}})
            ->IsEmpty())
        Recusa("Atenção! Não existe classificação pesagem para a Espécie Informada!");

    // Only a null rate is filled from the species; a rate typed by the user, 0 included, is kept.
    if (comissao.utiliza == 1 && item.FieldByName("ALIQUOTA_COMISSAO")->IsNull())
        item.FieldByName("ALIQUOTA_COMISSAO")
            ->SetAsFloat(aliquotaComissaoEspecie(comissao.idEspecieComissao, especie.AsInteger()));

    if (ValorParametroCompra("CONTROLE_DESCONTO") == 1) {
        if (novo) {
            InsereTabelasDescontoEspecie(IdOrdem(), especie.AsFloat(), empresa.AsFloat());
        } else if (trocouEspecie) {
            // The removal must come before the insertion, because one discount table can touch
            // both species through its two classifications. Going from species 3 to 5 with such a
            // shared table, the removal takes it out and the insertion puts it back under 5. In
            // the opposite order the insertion would skip it as already present and the removal
            // would then delete it.
            RemoveTabelasDescontoEspecie(chave.AsFloat(), IdOrdem(), especieAnterior, empresa.AsFloat());
            InsereTabelasDescontoEspecie(IdOrdem(), especie.AsFloat(), empresa.AsFloat());
        }
    }
}

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoBeforeDelete(TDataSet* DataSet) {
    if (ValorParametroCompra("CONTROLE_DESCONTO") != 1) return;
    const Variant chave = DataSet->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->AsVariant();
    // The stored species is used and not the one in the dataset, as the order's tables were
    // brought in for the species that was saved. This runs before the delete, while that row can
    // still be read.
    auto guardado = AbreConsulta(
        "select id_especie_gado from talpo_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = :ID",
        {{"ID", chave}});
    // An item that was never stored brought no discount tables, so there is nothing to remove.
    if (guardado->IsEmpty()) return;
    RemoveTabelasDescontoEspecie(chave.AsFloat(), IdOrdem(), guardado->FieldByName("ID_ESPECIE_GADO")->AsFloat(),
                                 Ordem().FieldByName("Empresa")->AsFloat());
}

// ---- Price situation ------------------------------------------------------------------

void TF_OrdemCompraDetalhe::SituacaoPrecoItem(TQuery& Item) {
    // Chooses the price rule: 1 compares with the daily quota, 2 with a price table, and any other
    // value leaves the item's situation untouched. Under rule 2, INFORMAR_PRECO_TABELA_OC at 0
    // takes base and margin from the origination table; otherwise they come from the prices
    // negotiated for the order.
    const double validar = ValorParametroCompra("VALIDAR_COTA_OC");
    if (validar == 1) {
        SituacaoPorCota(Item);
        return;
    }
    if (validar != 2) return;
    TQuery& ordem = Ordem();
    const Variant especie = Item.FieldByName("Código")->AsVariant();
    if (ValorParametroCompra("INFORMAR_PRECO_TABELA_OC") == 0) {
        const Variant tabela = ordem.FieldByName("ID_PRECO_ORIGINACAO")->AsVariant();
        auto preco = AbreConsulta(R"(select i.valor_base, i.valor_margem_negociacao
  from talpo_pec.preco_originacao_item i
 where i.id_preco_originacao = :TABELA and i.id_especie_gado = :ESPECIE)",
                                  {{"TABELA", tabela}, {"ESPECIE", especie}});
        // A species outside the order's price table has no base to compare with, so the item is
        // refused; the table's description is fetched just for this message.
        if (preco->IsEmpty()) {
            const Variant descricao = u_talpo::BuscaValor("talpo_pec.preco_originacao", "descricao",
                                                          "id_preco_originacao", "", tabela);
            Recusa("Atenção! Espécie " + Item.FieldByName("Código")->AsString() + "-" +
                   Item.FieldByName("Espécie do Gado")->AsString() + " não localizada na Tabela de Preço Originação " +
                   ordem.FieldByName("ID_PRECO_ORIGINACAO")->AsString() + " - " + descricao.AsString());
        }
        SituacaoPorTabela(Item, preco->FieldByName("VALOR_BASE")->AsVariant(),
                          preco->FieldByName("VALOR_MARGEM_NEGOCIACAO")->AsVariant());
        return;
    }
    // Locate also moves the query to the row of the species, and the lines below read their values
    // from that row. A query that is not open counts as not found.
    if (!QNegociacaoEspecie->Active() || !QNegociacaoEspecie->Locate("ID_ESPECIE_GADO", especie))
        Recusa("Atenção! Espécie não informada em \"Preços Negociados\"");
    // The margin column may be absent from this query, so it is looked up with FindField first;
    // without it a null margin is passed, which SituacaoPorTabela counts as zero.
    SituacaoPorTabela(Item, QNegociacaoEspecie->FieldByName("VALOR_TABELA")->AsVariant(),
                      QNegociacaoEspecie->FindField("VALOR_MARGEM_NEGOCIACAO")
                          ? QNegociacaoEspecie->FieldByName("VALOR_MARGEM_NEGOCIACAO")->AsVariant()
                          : Variant());
}

// Grades the unit price against base and margin, both limits inclusive. With base 300 and margin
// 10, a price of 300 gives "PO", 310 gives "DM" and 310.01 gives "AM". A null base or margin
// counts as zero, and Decimal keeps the comparison at the limits exact.
void TF_OrdemCompraDetalhe::SituacaoPorTabela(TQuery& Item, const Variant& Base, const Variant& Margem) {
    const Decimal preco = Item.FieldByName("Valor Arroba")->AsDecimal();
    const Decimal base = Base.IsNull() ? Decimal() : Base.AsDecimal();
    const Decimal margem = Margem.IsNull() ? Decimal() : Margem.AsDecimal();
    const char* situacao = "AM";
    const char* descricao = "Preço Acima da Margem";
    if (preco <= base) {
        situacao = "PO";
        descricao = "Preço Ok";
    } else if (preco <= base + margem) {
        situacao = "DM";
        descricao = "Preço Dentro da Margem";
    }
    Item.FieldByName("SITUACAO")->SetAsString(situacao);
    Item.FieldByName("DESCRICAO_SITUACAO")->SetAsString(descricao);
}

// The daily quota of the species and state, and the order's newest release
// of its price, decide the situation; the hard method refuses a price above
// what they allow.
void TF_OrdemCompraDetalhe::SituacaoPorCota(TQuery& Item) {
    TQuery& ordem = Ordem();
    // The parameter decides which day's quota applies: any value but 0 uses the order's date, 0
    // the slaughter date. The same day is used for the quota and for the release below.
    const Variant data = ordem.FieldByName(ValorParametroCompra("COTA_ABATE_DATA_DIGITACAO") != 0 ? "Data" : "Data Abate")
                             ->AsVariant();
    const Variant empresa = ordem.FieldByName("Empresa")->AsVariant();
    const Variant especie = Item.FieldByName("Código")->AsVariant();
    const std::string forma = Item.FieldByName("FORMA_PAGAMENTO")->AsString();
    // Both dates are cut to the day, so the time of day does not matter. When several quotas
    // match, the one with the highest id wins.
    auto cota = AbreConsulta(R"(select coalesce(i.preco_avista, 0) preco_avista, coalesce(i.preco_aprazo, 0) preco_aprazo
  from talpo_pec.item_cota_compra_gado i
  join talpo_pec.cota_compra_gado c on c.id_cota_compra_gado = i.id_cota_compra_gado
 where cast(c.data as date) = cast(:DATA as date) and c.codigo_empresa = :EMPRESA
   and i.id_especie_gado = :ESPECIE and i.uf = :UF
 order by c.id_cota_compra_gado desc
 limit 1)",
                             {{"DATA", data}, {"EMPRESA", empresa}, {"ESPECIE", especie},
                              {"UF", ordem.FieldByName("UF")->AsVariant()}});
    const bool temCota = !cota->IsEmpty();
    const Decimal precoAvista = temCota ? cota->FieldByName("PRECO_AVISTA")->AsDecimal() : Decimal();
    const Decimal precoAprazo = temCota ? cota->FieldByName("PRECO_APRAZO")->AsDecimal() : Decimal();
    // A release counts only for the same order, species and payment form, and only if its due date
    // is the very day being checked. The newest one replaces earlier ones.
    auto liberacao = AbreConsulta(R"(select l.forma_pagamento, l.valor_arroba_liberado
  from talpo_pec.liberacao_cota l
 where l.codigo_empresa = :EMPRESA and l.id_ordem_compra_gado = :ORDEM and l.id_especie_gado = :ESPECIE
   and l.forma_pagamento = :FORMA and cast(l.data_vencimento as date) = cast(:DATA as date)
 order by l.id_liberacao_cota desc
 limit 1)",
                                  {{"EMPRESA", empresa}, {"ORDEM", Variant(IdOrdem())}, {"ESPECIE", especie},
                                   {"FORMA", Variant(forma)}, {"DATA", data}});
    const bool liberado = !liberacao->IsEmpty();
    const bool liberadoAVista = liberado && liberacao->FieldByName("FORMA_PAGAMENTO")->AsString() == "VI";
    const Decimal precoLiberado = liberado ? liberacao->FieldByName("VALOR_ARROBA_LIBERADO")->AsDecimal() : Decimal();
    // The release replaces the quota price as the limit, and only for its own payment form; the
    // other form keeps the quota's price.
    const Decimal limiteAVista = liberadoAVista ? precoLiberado : precoAvista;
    const Decimal limiteAPrazo = liberado && !liberadoAVista ? precoLiberado : precoAprazo;

    const Decimal preco = Item.FieldByName("Valor Arroba")->AsDecimal();
    const bool aVista = forma == "VI";
    // A form that is neither "VI" nor "PR" is never above the limit, though the next line still
    // measures it against the term price of the quota.
    const bool acimaDoLimite = aVista ? preco > limiteAVista : forma == "PR" && preco > limiteAPrazo;
    const bool acimaDaCota = preco > (aVista ? precoAvista : precoAprazo);
    TField* situacao = Item.FieldByName("SITUACAO");
    if (Trim(F_OrdemCompra->Q_Parametro_Compra->FieldByName("VALIDAR_COTA_METODO")->AsString()) != "G") {
        // The soft method only marks the item. With a cash quota of 300 and a release of 320, a
        // cash price of 300 gives "O", 310 gives "L" and 325 gives "A". Without the release the
        // limit is 300 itself, so 310 gives "A". A missing quota also gives "A", whatever the
        // price.
        situacao->SetAsString(!temCota || acimaDoLimite ? "A" : acimaDaCota ? "L" : "O");
        return;
    }
    // The hard method, "G", refuses here what the soft one marks "A". The missing quota is tested
    // first, because the limits are then zero unless a release exists and the message about them
    // would mislead.
    if (!temCota) Recusa("Não existe Cota para esta data! ");
    if (acimaDoLimite)
        Recusa(std::string("Valor ultrapassa a Cota! O Valor ") + (aVista ? "à Vista" : "à Prazo") + " permitido é " +
               FormatFloat(kMascaraCota, aVista ? limiteAVista : limiteAPrazo));
    situacao->SetAsString(acimaDaCota ? "L" : "O");
}

// ---- Discount tables --------------------------------------------------------------------

void TF_OrdemCompraDetalhe::InsereTabelasDescontoEspecie(double IdOrdem, double IdEspecie, double Empresa) {
    // A table is brought in when either of its two classifications belongs to the species;
    // "exists" yields it once even if both do. The percentage is copied into the order's own row,
    // and a table already in the order is skipped, so repeating the call adds no duplicates.
    ExecutaComando(R"(insert into talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_tabela_desconto,
       id_tabela_desconto, id_ordem_compra_gado, percentual_desconto, id_especie_gado, data_criacao, usuario_criacao)
select nextval('talpo_pec.sq_ordem_compra_tabela_descont'), t.id_tabela_desconto, :ORDEM, t.percentual_desconto,
       :ESPECIE, talpo.data_servidor(), upper(session_user)
  from talpo_pec.tabela_desconto t
 where t.codigo_empresa = :EMPRESA
   and exists (select 1 from talpo_pec.classificacao_pesagem c
                where c.id_especie_gado = :ESPECIE
                  and c.id_classificacao_pesagem in (t.de_classificacao, t.para_classificacao))
   and not exists (select 1 from talpo_pec.ordem_compra_tabela_desconto o
                    where o.id_ordem_compra_gado = :ORDEM and o.id_tabela_desconto = t.id_tabela_desconto)
 order by t.id_tabela_desconto)",
                   {{"ORDEM", Variant(IdOrdem)}, {"ESPECIE", Variant(IdEspecie)}, {"EMPRESA", Variant(Empresa)}});
    // The tab's list is refreshed only if it is open; a closed one reads the current rows when it
    // is opened.
    if (Q_TabelaDesconto->Active()) Reabre(Q_TabelaDesconto, IdOrdem);
}

void TF_OrdemCompraDetalhe::RemoveTabelasDescontoEspecie(double IdItem, double IdOrdem, double IdEspecie,
                                                          double Empresa) {
    // The tables stay while another item of the order has the same species. The item being changed
    // or deleted is still stored at this point, so it is excluded by its key.
    auto outroItem = AbreConsulta(R"(select 1 from talpo_pec.item_ordem_compra_gado
 where id_ordem_compra_gado = :ORDEM and id_especie_gado = :ESPECIE and id_item_ordem_compra_gado <> :ITEM)",
                                  {{"ORDEM", Variant(IdOrdem)}, {"ESPECIE", Variant(IdEspecie)}, {"ITEM", Variant(IdItem)}});
    if (outroItem->IsEmpty()) {
        // Finds the tables through the same two classifications the insertion uses, so what
        // entered through either end leaves the same way. It affects this order's rows only.
        ExecutaComando(R"(delete from talpo_pec.ordem_compra_tabela_desconto o
 where o.id_ordem_compra_gado = :ORDEM
   and o.id_tabela_desconto in (select t.id_tabela_desconto
                                  from talpo_pec.tabela_desconto t
                                  join talpo_pec.classificacao_pesagem c
                                    on c.id_classificacao_pesagem in (t.de_classificacao, t.para_classificacao)
                                 where t.codigo_empresa = :EMPRESA and c.id_especie_gado = :ESPECIE))",
                       {{"ORDEM", Variant(IdOrdem)}, {"ESPECIE", Variant(IdEspecie)}, {"EMPRESA", Variant(Empresa)}});
    }
    if (Q_TabelaDesconto->Active()) Reabre(Q_TabelaDesconto, IdOrdem);
}

// ---- Totals -------------------------------------------------------------------------------

// The order's totals from its stored items; the window's save stores them.
void TF_OrdemCompraDetalhe::CalculaTotais() {
    // Items are grouped by their rates, and the taxes are rounded to two decimals per group before
    // being added. A desconto_icms of 0 means the full tax, otherwise it is the percentage that
    // remains: a pauta total of 10000 at 12 gives 1200 with 0 and 600 with 50. The pauta price of
    // the property's state comes first, then the value in the item, then 0. An order without items
    // gives zeros through the outer coalesce.
    auto totais = AbreConsulta(R"(select /*PRG# 3362*/
       coalesce(sum(g.valor_total), 0) valor_total, coalesce(sum(g.total_pauta), 0) total_pauta,
       coalesce(sum(g.cabeca), 0) cabeca,
       coalesce(sum(round(g.total_pauta * g.aliquota_icms_gado / 100
                          * case when g.desconto_icms = 0 then 1 else g.desconto_icms / 100 end, 2)), 0) valor_icms,
       coalesce(sum(round(g.total_pauta * g.aliquota_funrural / 100, 2)), 0) valor_funrural
  from (select es.aliquota_icms_gado, pr.aliquota_funrural, pa.desconto_icms,
               sum(i.peso_medio * i.valor_arroba * i.quantidade) valor_total,
               sum(i.quantidade * coalesce(pa.valor, i.valor_pauta, 0)) total_pauta,
               sum(i.quantidade) cabeca
          from talpo_pec.item_ordem_compra_gado i
          join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = i.id_ordem_compra_gado
          left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
          left join talpo_fin.cep cp on cp.cep = pr.cep
          left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
          left join talpo_mat.estado es on es.uf = ci.uf
          left join talpo_pec.pauta_compra_gado pa on pa.id_especie_gado = i.id_especie_gado and pa.uf = ci.uf
         where i.id_ordem_compra_gado = :ORDEM
         group by es.aliquota_icms_gado, pr.aliquota_funrural, pa.desconto_icms) g)",
                               {{"ORDEM", Variant(IdOrdem())}});
    TQuery& ordem = Ordem();
    // The fields can be written only in edit mode, and this also runs from the dataset events,
    // when the order may be just browsing.
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    // The rates at order level are set to 0 because the amounts already come calculated from the
    // query, which may combine groups with different rates.
    ordem.FieldByName("ALIQUOTA_FUNRURAL")->SetAsFloat(0);
    ordem.FieldByName("VALOR_FUNRURAL")->SetAsDecimal(totais->FieldByName("VALOR_FUNRURAL")->AsDecimal());
    ordem.FieldByName("ALIQUOTA_ICMS")->SetAsFloat(0);
    ordem.FieldByName("REDUCAO_ICMS")->SetAsFloat(0);
    ordem.FieldByName("VALOR_ICMS")->SetAsDecimal(totais->FieldByName("VALOR_ICMS")->AsDecimal());
    ordem.FieldByName("Valor Total")->SetAsDecimal(totais->FieldByName("VALOR_TOTAL")->AsDecimal());
    ordem.FieldByName("CABECA")->SetAsDecimal(totais->FieldByName("CABECA")->AsDecimal());
    ordem.FieldByName("TOTAL_PAUTA")->SetAsDecimal(totais->FieldByName("TOTAL_PAUTA")->AsDecimal());
    // Runs last, so the payment instalments are updated with the new totals already in the order.
    AtualizaParcelasFormaPagamento();
}

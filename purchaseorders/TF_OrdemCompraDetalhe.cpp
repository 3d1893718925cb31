/*
 * Drives the edit window of one cattle purchase order, working on the same order row the list
 * window holds. Creation wires the events; each showing then runs a fixed chain of steps that
 * reads the company's parameters and the order's details first, and shows, hides or locks controls
 * from them afterwards. Leaving a header code field turns the code into ids, names and checks, and
 * the searches feed those same exit handlers. Closing, cancelling and approving call a database
 * function, then copy the situation it left back into the row, from which the button states are
 * derived. The order list reaches the same steps through a small adapter, and the end of the code
 * creates or opens the payable title of an advance.
 */
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "platform/core/FormatFloat.h"
#include "integrations/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "integrations/TOrdemCompraAnimais.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_JustificativaOrdemCompraGado.h"
#include "purchaseorders/TF_LoginOrdemCompra.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "helpers/U_TALPO.h"

#include <filesystem>
#include <memory>

using namespace platform;
using namespace ordemcompra;

TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;

namespace {

// A missing dataset, a closed one, an empty one and an absent field all give 0, so a caller can't
// tell them from a stored zero. That is what lets tests such as "== 1" run on a query that has not
// been opened yet.
double Numero(const TDataSet* dataSet, const char* field) {
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return 0;
    const TField* f = dataSet->FindField(field);
    return f ? f->AsFloat() : 0;
}

// Closes before binding, so the rows always come from the new value, even when it equals the old
// one. Whatever row the query stood on is lost.
void Reabre(TQuery* query, const char* param, const Variant& value) {
    query->Close();
    query->ParamByName(param)->SetValue(value);
    query->Open();
}

// Reopens a query of the order's rows, prepared once.
void ReabreDaOrdem(TQuery* query, double ordem) {
    query->Close();
    // Preparing happens on the first call alone; later calls just bind another order id and run
    // the prepared statement again.
    if (!query->Prepared()) query->Prepare();
    query->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    query->Open();
}

// Posts a cached dataset that is being edited and writes its change at once.
void GravaSeEditando(TQuery* query) {
    // Outside edit and insert nothing is written, so callers use it without testing first. The
    // order of the calls counts: Post moves the row into the update cache, ApplyUpdates sends the
    // cache to the database, and CommitUpdates empties it so that the same change isn't sent a
    // second time.
    if (!EmEdicaoOuInsercao(query)) return;
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
}

void Habilita(std::initializer_list<TControl*> controls, bool enabled) {
    for (TControl* c : controls) c->SetEnabled(enabled);
}

// Holds a flag set for as long as it lives, whatever ends the step.
class Sinaliza {
public:
    explicit Sinaliza(bool& flag) : flag_(flag) { flag_ = true; }
    // The destructor stores false, not the value the flag had before, so two holders of one flag
    // must not be nested: the inner one would drop it while the outer step is still running.
    ~Sinaliza() { flag_ = false; }
    Sinaliza(const Sinaliza&) = delete;
    Sinaliza& operator=(const Sinaliza&) = delete;

private:
    bool& flag_;
};

// A query's statement with one parameter set as the show sets it, to read it ahead.
TStatement ComParametro(TQuery* query, const char* param, const Variant& value) {
    // The parameter stays set on the query, which is not opened here. The later opening has to
    // bind the same value, or the statement read ahead is not the one that gets asked.
    query->ParamByName(param)->SetValue(value);
    return query->Statement();
}

TStatement DaOrdem(TQuery* query, double ordem) {
    // Repeats what ReabreDaOrdem does up to the opening, with the same prepare and the same float
    // binding, so both yield the same statement. A change in one belongs in the other.
    if (!query->Prepared()) query->Prepare();
    query->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    return query->Statement();
}

double ChaveDe(const TDataSet* table) { return table->FieldByName("Número Ordem Compra")->AsFloat(); }

bool Pergunta(const std::string& texto) { return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}) == mrYes; }

} // namespace

// ---- Building ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::CreateComponents() {
    // Has to run first: the lines below dereference the controls and queries directly, with no
    // test for null.
    TCF_OrdemCompraDetalhe::CreateComponents();
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    SpeedButton25->OnClick = [this](TComponent* s) { SpeedButton25Click(s); };
    SpeedButton28->OnClick = [this](TComponent* s) { SpeedButton28Click(s); };
    SpeedButton38->OnClick = [this](TComponent* s) { SpeedButton38Click(s); };
    SpeedButton7->OnClick = [this](TComponent* s) { SpeedButton7Click(s); };
    Q_Adiantamento->AfterScroll = [this](TDataSet* d) { Q_AdiantamentoAfterScroll(d); };
    btnModificar->OnClick = [this](TComponent* s) { btnModificarClick(s); };
    PageControl1->OnChange = [this](TComponent* s) { PageControl1Change(s); };
    PageControl2->OnChange = [this](TComponent* s) { PageControl2Change(s); };
    pageControlItens->OnChange = [this](TComponent* s) { pageControlItensChange(s); };
    Q_Principal->BeforeOpen = [this](TDataSet* d) { Q_PrincipalBeforeOpen(d); };
    Q_ContratoVenda->AfterOpen = [this](TDataSet* d) { Q_ContratoVendaAfterOpen(d); };
    LigaDadosGerais();
    LigaMonitoramento();
    LigaItens();
    LigaFormaPagamento();
    LigaLotes();
    LigaLiberacao();
    LigaNegociacao();
    LigaPesoVivo();
    LigaMercadoFuturo();
    LigaRomaneios();
    LigaImpressao();
    LigaContasBancarias();
    LigaTabelaDesconto();
    LigaRecebimento();
    LigaPropriedadeRecebimento();
    LigaAcerto();
    LigaAdiantamentos();
    LigaEscalaAbate();
    LigaContratos();
}

// The header's look-ups: enter, exit and F3 of each code field, its search
// button, the radio groups and the signature card's button.
void TF_OrdemCompraDetalhe::LigaDadosGerais() {
    using Saida = void (TF_OrdemCompraDetalhe::*)(TComponent*);
    using Tecla = void (TF_OrdemCompraDetalhe::*)(TComponent*, Word&, TShiftState);
    // Takes pointers to member functions and skips the null ones, so a field without a given
    // handler keeps that event as it was. DBEdit2, for instance, passes null for the entry and
    // gets just its exit and key handlers.
    auto liga = [this](TWinControl* campo, Saida entrada, Saida saida, Tecla tecla) {
        if (entrada) campo->OnEnter = [this, entrada](TComponent* s) { (this->*entrada)(s); };
        if (saida) campo->OnExit = [this, saida](TComponent* s) { (this->*saida)(s); };
        if (tecla) campo->OnKeyDown = [this, tecla](TComponent* s, Word& k, TShiftState sh) { (this->*tecla)(s, k, sh); };
    };
    using T = TF_OrdemCompraDetalhe;
    liga(DBEdit1, &T::DBEdit1Enter, &T::DBEdit1Exit, &T::DBEdit1KeyDown);
    liga(DBEdit2, nullptr, &T::DBEdit2Exit, &T::DBEdit2KeyDown);
    liga(DBEdit3, &T::DBEdit3Enter, &T::DBEdit3Exit, &T::DBEdit3KeyDown);
    // The integration-origin field runs the property's handlers.
    liga(edtIdOrdemCompraIntegracao, &T::DBEdit3Enter, &T::DBEdit3Exit, &T::DBEdit3KeyDown);
    liga(DBEdt_Procedencia, nullptr, &T::DBEdt_ProcedenciaExit, &T::DBEdt_ProcedenciaKeyDown);
    liga(DBEDT_ResponsavelAbate, nullptr, &T::DBEDT_ResponsavelAbateExit, nullptr);
    liga(DBEdit6, nullptr, &T::DBEdit6Exit, &T::DBEdit6KeyDown);
    liga(DBEdit4, nullptr, &T::DBEdit4Exit, &T::DBEdit4KeyDown);
    liga(DBEdit5, &T::DBEdit5Enter, &T::DBEdit5Exit, nullptr);
    auto clique = [this](TControl* botao, Saida acao) { botao->OnClick = [this, acao](TComponent* s) { (this->*acao)(s); }; };
    clique(SpeedButton12, &T::SpeedButton12Click);
    clique(SpeedButton9, &T::SpeedButton9Click);
    clique(SpeedButton10, &T::SpeedButton10Click);
    clique(b_destino_abate, &T::b_destino_abateClick);
    clique(BTN_ResponsavelAbate, &T::BTN_ResponsavelAbateClick);
    clique(b_transportadora, &T::b_transportadoraClick);
    clique(b_moeda, &T::b_moedaClick);
    clique(AdrockDBRadioGroup1, &T::AdrockDBRadioGroup1Click);
    clique(bVisualizarCartaoAssinatura, &T::bVisualizarCartaoAssinaturaClick);
    // Wired to the change of value rather than to a click, so the handler can also run when no one
    // is editing; it tests the row's state itself for that reason.
    cxDBRadioGroup1->OnEditValueChanged = [this](TComponent* s) { cxDBRadioGroup1Click(s); };
}

void TF_OrdemCompraDetalhe::FormCreate(TComponent* Sender) {
    // Runs before the wrapping below, which copies the OnCommit present at that moment. A handler
    // assigned to OnCommit after this method would replace the wrapper, and the settlement release
    // would no longer be stored with the row.
    TF_DetailGrid5::FormCreate(Sender);
    // Whatever stores the order row stores the settlement release with it.
    OnCommit = [this, padrao = OnCommit](int Tipo) {
        // The earlier handler was copied into the lambda when it was built, so wrapping does not
        // lose it, and it runs before the release is written.
        if (padrao) padrao(Tipo);
        if (Tipo == 0) GravaLiberacaoAcerto();
    };
    // The pending release is forgotten only once it is committed: a failed
    // commit rolls its quotes back and the next save writes them again.
    AposCommit = [this] { liberacaoAcerto_ = TLiberacaoAcerto::Nenhuma; };
    // The controls are tied to the list's own data source, so this window and the list edit one
    // and the same row. Without a list window they are left unlinked here.
    if (F_OrdemCompra) LigaControles(F_OrdemCompra->DS_MainTable);
    Application->CreateForm(this, &F_OrdemCompraDetalhePrioridadeMonitoramento);
}

void TF_OrdemCompraDetalhe::FormDestroy(TComponent*) {
    // No statement runs here: a window is freed also after its session is
    // gone. Closing the window resets the package variable (FormClose).
    FreeAndNil(F_OrdemCompraDetalhePrioridadeMonitoramento);
    // Clears the global just when it still points here, so destroying one window does not wipe the
    // pointer to another created since.
    if (F_OrdemCompraDetalhe == this) F_OrdemCompraDetalhe = nullptr;
}

// ---- Small readers -----------------------------------------------------------------

TQuery& TF_OrdemCompraDetalhe::Ordem() const {
    // Gives a reference that is never null: the window's own table first, then the list's, and an
    // exception when neither exists. Callers can therefore use the result without testing it.
    if (MainTable) return *MainTable;
    if (F_OrdemCompra && F_OrdemCompra->MainTable) return *F_OrdemCompra->MainTable;
    throw Exception("A ordem de compra não está aberta");
}

double TF_OrdemCompraDetalhe::IdOrdem() const { return Ordem().FieldByName("Número Ordem Compra")->AsFloat(); }

std::string TF_OrdemCompraDetalhe::SituacaoAtual() const { return SituacaoDaOrdem(&Ordem()); }

bool TF_OrdemCompraDetalhe::ParametroCompra(const char* Campo) const {
    // Without the list window the flag reads as off, since these purchase parameters live in a
    // query the list owns.
    return F_OrdemCompra && FlagLigada(F_OrdemCompra->Q_Parametro_Compra, Campo);
}

double TF_OrdemCompraDetalhe::ValorParametroCompra(const char* Campo) const {
    // Returns the number itself, for parameters with more values than on and off:
    // UTILIZA_CONTRATO_MP, for example, is compared with 1 and with 2. Without the list window it
    // gives 0.
    return Numero(F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr, Campo);
}

bool TF_OrdemCompraDetalhe::Parametro(const char* Campo) const { return FlagLigada(Q_Parametros, Campo); }

double TF_OrdemCompraDetalhe::ValorParametro(const char* Campo) const { return Numero(Q_Parametros, Campo); }

bool TF_OrdemCompraDetalhe::PermissaoFuncionario(const char* Campo) const { return FlagLigada(Q_Funcionario, Campo); }

std::string TF_OrdemCompraDetalhe::situacao_ordem_compra() { return situacao_ordem_compra(IdOrdem()); }

std::string TF_OrdemCompraDetalhe::situacao_ordem_compra(double v_id_ordem_comrpa) {
    // Asks the database, whereas SituacaoAtual reads the row in memory; the two differ between a
    // call to the order's package and the refresh of the row. A null or blank situation counts as
    // pending, so "  " gives "PE", while "AP" comes back as stored.
    const Variant situacao = u_talpo::BuscaValor("talpo_pec.ordem_compra_gado", "situacao", "id_ordem_compra_gado", "",
                                                 Variant(v_id_ordem_comrpa));
    return Trim(situacao.AsString()).empty() ? "PE" : situacao.AsString();
}

// A settlement without "cancelado" is not cancelled, as the advances read it.
bool TF_OrdemCompraDetalhe::TemAcertoNaoCancelado() const {
    auto acertos = ConsultaAcertoNaoCancelado();
    acertos->Open();
    // A count returns one row even when nothing matches, so the value decides, not the presence of
    // a row.
    return !acertos->IsEmpty() && acertos->Fields(0)->AsFloat() > 0;
}

std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaAcertoNaoCancelado() const {
    // Built apart from its execution so that the opening can send the statement ahead and
    // TemAcertoNaoCancelado can ask the very same one later.
    return NovaConsulta("select count(*) from talpo_pec.acerto where id_ordem_compra_gado = :ID "
                        "and coalesce(cancelado, 0) = 0",
                        {{"ID", Variant(IdOrdem())}});
}

// Concerns adding items to an order that is already approved or in "RE"; a pending order gives
// false here, and AtivaBotoes enables the button for it directly. Past the situation, either the
// list's quota parameter equal to 1 or the company's species check is enough.
bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    const std::string situacao = SituacaoAtual();
    if (situacao != "AP" && situacao != "RE") return false;
    if (ValorParametroCompra("VALIDAR_COTA_OC") == 1) return true;
    return Parametro("VALIDAR_ESPECIE_NEGOCIADA_OC");
}

void TF_OrdemCompraDetalhe::DefineGlifo(TSpeedButton* Button, const char* Glyph, const char* Hint) {
    Button->SetGlyph(Glyph);
    Button->SetHint(Hint);
}

TColor TF_OrdemCompraDetalhe::DBGrid13DrawColumnCell(int RecNo, bool FocusedSelected) const {
    // The focused selection wins over the red of situation "A". The value is taken by record
    // number because the row being painted is usually not the dataset's current one.
    if (FocusedSelected) return clWhite;
    const TField* situacao = Q_Item_Ordem_Compra_Gado->FindField("SITUACAO");
    if (situacao && Q_Item_Ordem_Compra_Gado->ValueAt(RecNo, situacao).AsString() == "A") return clRed;
    return clWindowText;
}

// ---- Showing -----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::GravaSituacaoLida() {
    // Rewrites the row with the situation the database holds, stores it and returns to editing, so
    // the rest of the opening works from the current situation. Outside edit mode nothing is
    // touched.
    if (!EmAlteracao(&Ordem())) return;
    // Stays raised through both the save and the return to editing, as it lives until the method
    // ends.
    const Sinaliza atualizando(v_atualizando_situacao);
    Ordem().FieldByName("Situação")->SetAsString(situacao_ordem_compra());
    Grava();
    Altera();
}

std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaGerarRegistros(bool Ativo) {
    // The assignment of the package variable, as a session setting.
    auto query = NovaConsulta("select set_config('pkg_lote_abate_preco.g_gerar_registros', :VALOR, false)");
    // The value travels as text, "1" or "0". The last argument of set_config, false, makes it last
    // for the session and not just for the current transaction, so what the showing turns on stays
    // on until the closing sends "0".
    query->ParamByName("VALOR")->SetAsString(Ativo ? "1" : "0");
    return query;
}

void TF_OrdemCompraDetalhe::GerarRegistros(bool Ativo) {
    auto query = ConsultaGerarRegistros(Ativo);
    query->Open();
}

std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaPermissaoLotes(const std::string& Usuario) {
    auto query = NovaConsulta(R"(select permissao_ordem_compra_gado
  from talpo_rh.funcionario
 where username = :USUARIO)");
    query->ParamByName("USUARIO")->SetAsString(Usuario);
    return query;
}

void TF_OrdemCompraDetalhe::LePermissaoLotes() {
    auto query = ConsultaPermissaoLotes(u_talpo::UsuarioBanco());
    query->Open();
    // A user without an employee row leaves the lots page as it was. With a row, the page is shown
    // for the value 1 and hidden for any other.
    if (!query->IsEmpty()) TabSheet12->SetTabVisible(query->Fields(0)->AsFloat() == 1);
}

void TF_OrdemCompraDetalhe::AtivaQuery() { ReabreDaOrdem(Q_Item_Ordem_Compra_Gado, IdOrdem()); }

void TF_OrdemCompraDetalhe::AbreDadosDaOrdem() {
    // Both codes bound before it opens: once, not once per code.
    Q_Tipo_Entidade->Close();
    // The same codes are bound in SentencasDaAbertura and used by the searches for agents and
    // owners, so they have to change together. This query must be open before anything calls
    // TemTipoEntidade, which takes the relationship type ids from it and would compare with 0
    // otherwise.
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_ASSESSOR")->SetAsInteger(6);
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_POPRIETARIO")->SetAsInteger(5);
    Q_Tipo_Entidade->Open();
    const Variant id(IdOrdem());
    Reabre(Q_Forma_Pagamento, "ID_ORDEM_COMPRA_GADO", id);
    AtivaQuery();
    Reabre(Q_EspecieGado, "ID_ORDEM_COMPRA_GADO", id);
    Reabre(Q_EspecieGadoPauta, "ID_ORDEM_COMPRA_GADO", id);
}

void TF_OrdemCompraDetalhe::ReabreLotes() { ReabreDaOrdem(Q_LoteAbate, IdOrdem()); }

void TF_OrdemCompraDetalhe::AplicaSomenteLeitura() {
    // The sweep comes first and the exit button is enabled after it, so the user can still leave.
    // Menu items are handled one by one below. Nothing here undoes the state; New enables the
    // window's controls again with the opposite sweep.
    u_talpo::HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    for (TMenuItem* item : {Detalhe1, Detalhe2, MenuItem7, Adiciona1, Adiciona2, Adiciona5, Modifica1, Modifica2,
                            Exclui1, Exclui2, Exclui5, Detalhes1, MenuItem12})
        item->SetEnabled(false);
    Habilita({DBCheckBox2, cxDBRadioGroupNegociacao, DBCheckBox4, SpeedButton3}, false);
}

void TF_OrdemCompraDetalhe::ConfiguraMonitoramento() {
    const bool niceplanet = ParametroCompra("UTILIZA_INTEGRACAO_NICEPLANET");
    pnlNumeroMonitoramentoTac->SetVisible(niceplanet);
    tbPropriedadeRecebimento->SetTabVisible(niceplanet);
    // The monitoring numbers can be typed while the order is pending and are locked in any other
    // situation.
    const bool pendente = SituacaoAtual() == "PE";
    DBEdtNumeroTAC->SetEnabled(pendente);
    edtMonitTacReceb->SetEnabled(pendente);
    if (!niceplanet) {
        tabMonitoramento->SetTabVisible(false);
        return;
    }
    // Emptied before the inserts because this method runs more than once in a showing, from the
    // opening itself and from AtivaBotoes; without it the ids of earlier runs would still be
    // there.
    u_talpo::LimpaClausulaIn(25);
    // A new order may have no property yet: nothing to list for it.
    const TField* propriedade = Ordem().FieldByName("ID_PROPRIEDADE_RURAL");
    if (!propriedade->IsNull()) u_talpo::InsereClausulaIn(25, Variant(propriedade->AsFloat()));
    const TField* recebimento = Ordem().FindField("ID_PROPRIEDADE_RURAL_RECEB");
    // The receiving property is optional twice over: the column may be absent from the row, and 0
    // means none was given.
    if (recebimento && recebimento->AsFloat() != 0) u_talpo::InsereClausulaIn(25, Variant(recebimento->AsFloat()));
    tabMonitoramento->SetTabVisible(true);
    Reabre(Q_OrdemCompraMonitoramento, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    AtualizaBotoesMonitoramento();
}

void TF_OrdemCompraDetalhe::VerificaPecuarista() {
    const TField* codigo = Ordem().FieldByName("Código Pecuarista");
    // An order with no rancher yet is left alone, without the message about an invalid code.
    if (codigo->IsNull() || codigo->AsFloat() == 0) return;
    Reabre(Q_Entidade, "CODIGO_ENTIDADE", Variant(codigo->AsFloat()));
    // A code that matches no entity is no rancher either.
    const bool existe = !Q_Entidade->IsEmpty();
    const double entidade = existe ? Q_Entidade->FieldByName("ID_ENTIDADE")->AsFloat() : 0;
    // Both questions on the entity travel together.
    std::vector<TStatement> sentencas;
    // Filled in the order the two questions are asked below, and left empty for an unknown entity,
    // which needs neither of them.
    if (existe)
        sentencas = {ConsultaTipoEntidade(Variant(entidade), "ID_TIPO_PROPRIETARIO")->Statement(),
                     u_talpo::SentencaBuscaValor("talpo_pec.pecuarista", "destaca_funrural", "id_entidade", "",
                                                 Variant(entidade))};
    const TReadAhead juntas(Q_Entidade->Database(), sentencas);
    if (existe && TemTipoEntidade(Variant(entidade), "ID_TIPO_PROPRIETARIO")) {
        // The name is refreshed just when the row is already being edited; a consultation must not
        // put it into edit.
        if (EmEdicaoOuInsercao(&Ordem()))
            Ordem().FieldByName("Pecuarista")->SetAsString(Q_Entidade->FieldByName("NOME")->AsString());
    } else {
        MessageDlg("O Código selecionado não é um pecuarista válido! ", mtInformation, {mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        if (EmEdicaoOuInsercao(&Ordem())) Ordem().FieldByName("Pecuarista")->Clear();
    }
    if (!existe) return;
    const Variant destaca =
        u_talpo::BuscaValor("talpo_pec.pecuarista", "destaca_funrural", "id_entidade", "", Variant(entidade));
    // With no value stored for the rancher the check box keeps the hidden state
    // LeConfiguracaoFaturamento gave it earlier in the same showing.
    if (!destaca.IsNull()) DBCheckBox4->SetVisible(destaca.AsFloat() == 1);
}

// The steps run when the window is first shown and again after each New, in
// this order; each reads the order row and the company's parameters.
void TF_OrdemCompraDetalhe::FormShow(TComponent*) {
    // Raised again by btnModificarClick; when the window closes it tells whether the purchase
    // limit balance has to be worked out anew.
    v_modifica = false;
    TDatabase& database = Ordem().Database();
    // Holds the first two questions of the showing: the situation, asked by GravaSituacaoLida, and
    // the database user, asked on the next line.
    const TReadAhead lidas(database, {u_talpo::SentencaBuscaValor("talpo_pec.ordem_compra_gado", "situacao",
                                                                     "id_ordem_compra_gado", "", Variant(IdOrdem())),
                                         u_talpo::SentencaUsuarioBanco()});
    const std::string usuario = u_talpo::UsuarioBanco();
    // Runs before the statements are collected, because collecting them binds values taken from
    // the order row, and this save can change that row.
    GravaSituacaoLida();
    // What the steps below ask that waits for no answer of another travels together.
    const TReadAhead juntas(database, SentencasDaAbertura(usuario));
    // Has to open the chain: it loads the company's parameters, which most steps below consult and
    // which would read as off or 0 while the query is closed.
    IniciaEstado();
    MostraValidadeERecebimento();
    LeConfiguracaoFaturamento();
    MostraNegociacaoPesoVivo();
    LeFuncionario();
    // Opens the entity types that VerificaPecuarista needs further down, so it can't be moved
    // below that step.
    AbreDadosDaOrdem();
    AbreContratosEOpcoesDaEmpresa();
    AplicaModoDaLista();
    // The lots must be loaded before BloqueiaPorEscalaEAcerto, which looks for a settlement of the
    // current lot and stops when there is none.
    ReabreLotes();
    DescreveSituacao();
    GerarRegistros(true);
    BloqueiaPorEscalaEAcerto();
    LeDigitacaoFunrural();
    // Read from the row again, since the steps above may have stored a new value. The cancelled
    // situation is locked here too, although AtivaBotoes applies the approval lock to "AP", "RE"
    // and "FE" alone.
    const std::string situacao = SituacaoAtual();
    if (Parametro("APROVACAO_ORDEM_COMPRA") &&
        (situacao == "AP" || situacao == "RE" || situacao == "FE" || situacao == "CA"))
        BloqueioAprovacao(true);
    MostraProgramaBonus();
    MostraInssEFunrural();
    MostraCarECompradorEFoca();
    VerificaPecuarista();
    MostraTabelaDesconto();
    DBCheckDesconsideraDespesaAcessoria->SetEnabled(!TemAcertoNaoCancelado());
    // Sets the flag from the stored agent before DigitaValorComissao turns it into the visibility
    // of the commission field.
    digita_comissao = ComissaoDigitada(Ordem().FieldByName("ID_ENTIDADE_ACESSOR")->AsVariant());
    DigitaValorComissao();
    MostraContasBancarias();
    Reabre(Q_PropriedadeRural, "ID_PROPRIEDADE_RURAL", Ordem().FieldByName("ID_PROPRIEDADE_RURAL")->AsVariant());
    ConfiguraMonitoramento();
    MostraIntegracaoEFuturos();
    ConfiguraMonitoramento();
    HabilitaLotesETipoAbate();
    SelecionaPaginasIniciais();
    MostraGuiaEEtiqueta();
    // Placed after the locks by situation because, with the daily limit in use, it decides editing
    // by itself and must have the last word.
    HabilitaEdicaoPorAlcada();
    HabilitaBotoesLote();
    MostraPrecosNegociadosEContratos();
    RotulaLiberacaoAcerto();
    MostraDadosGerais();
}

std::vector<TStatement> TF_OrdemCompraDetalhe::SentencasDaAbertura(const std::string& usuario) {
    TQuery& ordem = Ordem();
    const Variant empresa = ordem.FieldByName("Empresa")->AsVariant();
    const double id = IdOrdem();
    // The list follows the order in which the steps ask. Two entries are repeated because the
    // showing asks twice: the user by LeFuncionario and LePermissaoLotes, the lots by AtivaBotoes
    // and ReabreLotes. When a step gains, loses or changes a query, its entry here has to follow.
    std::vector<TStatement> sentencas{
        ComParametro(Q_Parametros, "CODIGO_EMPRESA", empresa),
        u_talpo::SentencaValorConfiguracao("UTILIZA_ORDEM_RECEBIMENTO"),
        ConsultaVinculoRecebimento()->Statement(),
        u_talpo::SentencaValorConfiguracao("gera_faturamento_ordem_compra"),
        u_talpo::SentencaUsuarioBanco(),
        ComParametro(Q_Funcionario, "USUARIO", Variant(usuario)),
        u_talpo::SentencaUsuarioBanco(),
        ConsultaPermissaoLotes(usuario)->Statement(),
        DaOrdem(Q_Forma_Pagamento, id),
        DaOrdem(Q_Item_Ordem_Compra_Gado, id),
        ComParametro(Q_EspecieGado, "ID_ORDEM_COMPRA_GADO", Variant(id)),
        ComParametro(Q_EspecieGadoPauta, "ID_ORDEM_COMPRA_GADO", Variant(id)),
        ComParametro(Q_ContratoVenda, "ID_ORDEM_COMPRA_GADO", Variant(id)),
        DaOrdem(Q_LoteAbate, id),
        DaOrdem(Q_LoteAbate, id),
        u_talpo::SentencaBuscaValor("talpo_pec.parametros", "digita_funrural_ordem_compra", "codigo_empresa", "",
                                    empresa),
        ComParametro(Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO", Variant(id)),
        ConsultaAcertoNaoCancelado()->Statement(),
        ConsultaComissao(ordem.FieldByName("ID_ENTIDADE_ACESSOR")->AsVariant())->Statement(),
        ComParametro(Q_AcertoContasBancarias, "ID_ORDEM_COMPRA_GADO", Variant(id)),
        ComParametro(Q_PropriedadeRural, "ID_PROPRIEDADE_RURAL", ordem.FieldByName("ID_PROPRIEDADE_RURAL")->AsVariant()),
        ComParametro(Qr_OrdemComprasGuia, "ID_ORDEM_COMPRA_GADO", ordem.FieldByName("ID_ORDEM_COMPRA_GADO")->AsVariant()),
    };
    // This query has two parameters, so it is bound by hand instead of through ComParametro, with
    // the codes AbreDadosDaOrdem will bind.
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_ASSESSOR")->SetAsInteger(6);
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_POPRIETARIO")->SetAsInteger(5);
    sentencas.push_back(Q_Tipo_Entidade->Statement());
    // These three queries belong to the list window and exist just when it does.
    if (F_OrdemCompra) {
        sentencas.push_back(ComParametro(F_OrdemCompra->Q_Parametro_Compra, "CODIGO_EMPRESA", empresa));
        sentencas.push_back(F_OrdemCompra->ConsultaExisteEscalaAbate()->Statement());
        sentencas.push_back(F_OrdemCompra->ConsultaExisteAbate()->Statement());
    }
    const TField* pecuarista = ordem.FieldByName("Código Pecuarista");
    // The same condition as in VerificaPecuarista: without a rancher code that step asks nothing,
    // so nothing is read ahead for it.
    if (!pecuarista->IsNull() && pecuarista->AsFloat() != 0)
        sentencas.push_back(ComParametro(Q_Entidade, "CODIGO_ENTIDADE", Variant(pecuarista->AsFloat())));
    return sentencas;
}

// The state a showing starts from, and the company's parameters.
void TF_OrdemCompraDetalhe::IniciaEstado() {
    TQuery& ordem = Ordem();
    quantidade_inicial = 0;
    vLiberandoFaturamento = false;
    // Runs the freight handler by hand, so that the carrier field matches the stored option
    // without the user clicking it.
    if (AdrockDBRadioGroup1->Enabled() && AdrockDBRadioGroup1->OnClick) AdrockDBRadioGroup1->OnClick(AdrockDBRadioGroup1);
    v_aliquota_funrural = 0;
    // The modification id as it stood on opening. FormClose compares it with the final one to know
    // whether a modification was started in the meantime.
    v_id_modifica_oc = ordem.FieldByName("ID_MODIFICA_OC")->AsFloat();
    Reabre(Q_Parametros, "CODIGO_EMPRESA", ordem.FieldByName("Empresa")->AsVariant());
    // AtualizaComissaoEspecie compares the agent with this value, so opening an order does not
    // recalculate the rates of its items.
    vAssessorAnterior = static_cast<int>(ordem.FieldByName("Código Assessor")->AsInteger());
}

void TF_OrdemCompraDetalhe::MostraValidadeERecebimento() {
    // Read through Numero because the column may be missing from the row, which then counts as not
    // using a validity.
    const bool validade = Numero(&Ordem(), "utiliza_validade_oc") == 1;
    lblValidadeOc->SetVisible(validade);
    DBTextValidade->SetVisible(validade);
    pnlOrdemRecebimento->SetVisible(u_talpo::ValorConfiguracao("UTILIZA_ORDEM_RECEBIMENTO").AsFloat() == 1);
    AtualizaVinculoRecebimento(false);
}

void TF_OrdemCompraDetalhe::LeConfiguracaoFaturamento() {
    gera_faturamento_ordem_compra =
        static_cast<int>(u_talpo::ValorConfiguracao("gera_faturamento_ordem_compra").AsInteger());
    // Hidden until the rancher is known; VerificaPecuarista shows it when the rancher has the
    // Funrural highlighted.
    DBCheckBox4->SetVisible(false);
    if (!Q_ValorNegociado->Prepared()) Q_ValorNegociado->Prepare();
    if (!Q_LoteAbatePrecoLiberado->Prepared()) Q_LoteAbatePrecoLiberado->Prepare();
}

// The list's purchase parameters, read again for the order's company, decide
// the live-weight tabs.
void TF_OrdemCompraDetalhe::MostraNegociacaoPesoVivo() {
    if (F_OrdemCompra)
        Reabre(F_OrdemCompra->Q_Parametro_Compra, "CODIGO_EMPRESA", Ordem().FieldByName("Empresa")->AsVariant());
    const bool pesoVivo = ParametroCompra("VISUALIZA_NEGOCIACAO_PESO_VIVO");
    // The two pages exclude each other. With the live-weight view on, a lot parameter of 0 shows
    // the page of the whole order and the flag turned on shows the page by lot; with the view off
    // both stay hidden.
    TabPesoVivo->SetTabVisible(pesoVivo && ValorParametroCompra("NEGOCIACAO_PESO_VIVO_LOTE") == 0);
    TabPesoVivoLote->SetTabVisible(pesoVivo && ParametroCompra("NEGOCIACAO_PESO_VIVO_LOTE"));
}

void TF_OrdemCompraDetalhe::LeFuncionario() {
    Reabre(Q_Funcionario, "USUARIO", Variant(u_talpo::UsuarioBanco()));
    DBCheckBox1->SetVisible(ParametroCompra("VISUALIZA_COMPRA_TRANSFERENCIA"));
    // The permission for the lots page is applied just when the list was opened in mode "O"; in
    // the other modes the page keeps its visibility.
    if (F_OrdemCompra && F_OrdemCompra->form == "O") LePermissaoLotes();
}

void TF_OrdemCompraDetalhe::AbreContratosEOpcoesDaEmpresa() {
    // A company without a parameter row gets an empty shortcut, where reading the field of an
    // empty query would give no usable value.
    Visualizar1->SetShortCut(Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("FUNCAO")->AsString());
    Reabre(Q_ContratoVenda, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    DBCheckBox4->SetCaption(Parametro("UTILIZA_ALIQUOTA_DESCONTO") ? "Funrural Livre" : "Desconto Livre");
    DBCheckDesconsideraDespesaAcessoria->SetVisible(ValorParametro("IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);
}

// Consultation mode makes the window read-only; normal mode sets the buttons.
void TF_OrdemCompraDetalhe::AplicaModoDaLista() {
    if (F_OrdemCompra && F_OrdemCompra->form == "C") AplicaSomenteLeitura();
    else AtivaBotoes(MainTable);
}

// The window's own description of the situation; an unknown one keeps its text.
void TF_OrdemCompraDetalhe::DescreveSituacao() {
    TQuery& ordem = Ordem();
    // Writing a field needs the row in edit or insert. The text written here marks the row as
    // changed, which DesfazDescricaoDaAbertura takes back on leaving.
    if (!EmEdicaoOuInsercao(&ordem)) return;
    static const std::pair<const char*, const char*> descricoes[] = {
        {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
    const std::string situacao = ordem.FieldByName("Situação")->AsString();
    for (const auto& [codigo, descricao] : descricoes)
        if (situacao == codigo) ordem.FieldByName("Descrição Situação")->SetAsString(descricao);
}

// The description the opening wrote only renames the situation the list
// read: while the situation is the one read, the list's text comes back, so
// that leaving an order nobody changed asks nothing.
void TF_OrdemCompraDetalhe::DesfazDescricaoDaAbertura() {
    TQuery& ordem = Ordem();
    // An inserted row is left out, as it has no earlier text to go back to.
    if (ordem.State() != TDataSetState::dsEdit) return;
    // A situation that differs from the one read means the order really moved, and its new
    // description has to stay.
    if (ordem.FieldByName("Situação")->AsString() != ordem.FieldByName("Situação")->OldValue().AsString()) return;
    TField* descricao = ordem.FieldByName("Descrição Situação");
    if (descricao->AsString() != descricao->OldValue().AsString()) descricao->SetAsVariant(descricao->OldValue());
}

// Without invoicing from the order: a closed slaughter schedule locks the
// parties, and a closed settlement of the current lot the whole window.
void TF_OrdemCompraDetalhe::BloqueiaPorEscalaEAcerto() {
    // With invoicing from the order in use, the locks come from AtivaBotoes instead, and neither
    // schedule nor settlement is looked at here.
    if (gera_faturamento_ordem_compra != 0) {
        AtivaBotoes(MainTable);
        return;
    }
    if (!EmAlteracao(&Ordem())) return;
    // Once slaughter is scheduled, the rancher, the property and the party responsible for
    // slaughter can't change; the rest of the header stays open.
    if (F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate())
        Habilita({DBEdit2, DBEdit3, SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate}, false);
    if (Q_LoteAbate->IsEmpty()) return;
    Reabre(Q_Consulta_Acerto, "ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant());
    if (Q_Consulta_Acerto->IsEmpty()) return;
    AplicaSomenteLeitura();
    // Switched off separately, because the grid's editing is an option of its view and not the
    // enabled state of a control.
    view_FormaPagamento->OptionsData.Editing = false;
}

void TF_OrdemCompraDetalhe::LeDigitacaoFunrural() {
    const Variant digita = u_talpo::BuscaValor("talpo_pec.parametros", "digita_funrural_ordem_compra",
                                               "codigo_empresa", "", Ordem().FieldByName("Empresa")->AsVariant());
    // A company with no value stored counts as 0, which hides the typed discount column.
    digita_funrural_ordem_compra = digita.IsNull() ? 0 : static_cast<int>(digita.AsInteger());
    cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL->Visible = digita_funrural_ordem_compra != 0;
    // Enabled here and possibly disabled again by BloqueioAprovacao, which the opening calls after
    // this step; swapping the two would leave the freight choice open on an approved order.
    AdrockDBRadioGroup1->SetEnabled(true);
}

void TF_OrdemCompraDetalhe::MostraProgramaBonus() {
    const bool bonus = ParametroCompra("PROGRAMA_BONUS");
    const bool inss = Parametro("IMPRIME_INSS");
    for (TControl* c : std::initializer_list<TControl*>{DBCheckBox5, Panel3, Label21, Label24, Label28, Label29})
        c->SetVisible(bonus);
    cxGrid2DBTableView1HABILITADO_UE->Visible = bonus;
    // The species column gives up width to the column shown beside it: 54 when the bonus program
    // is on and that column appears, 154 when it is hidden.
    cxGrid2DBTableView1ESPECIE->Width = bonus ? 54 : 154;
    // This label and its value serve both the bonus and the INSS display, so either one keeps them
    // visible.
    Label26->SetVisible(bonus || inss);
    DBText19->SetVisible(bonus || inss);
    for (TControl* c : std::initializer_list<TControl*>{DBText21, DBText22, DBText16, DBText17}) c->SetVisible(bonus);
    Label75->SetCaption(bonus ? "Valor Bruto" : "Valor Total");
}

void TF_OrdemCompraDetalhe::MostraInssEFunrural() {
    const bool inss = Parametro("IMPRIME_INSS");
    const std::initializer_list<TControl*> funrural{Label27, Label31, DBText20, lblFunrural};
    for (TControl* c : funrural) c->SetVisible(inss);
    if (!inss) return;
    // A nonzero value marks the order as free of Funrural, so the group just made visible is
    // hidden again. The hidden label also makes atualizaAliquotaFunrural return at once later in
    // the opening.
    if (Ordem().FieldByName("Funrural")->AsFloat() != 0) {
        // A Funrural-free order.
        lblFunrural->SetCaption("0");
        Label27->SetCaption("");
        for (TControl* c : funrural) c->SetVisible(false);
    } else {
        // A starting caption with the natural person's rate; atualizaAliquotaFunrural replaces it
        // at the end of the opening according to the rancher's own data.
        lblFunrural->SetCaption(FloatToStr(ValorParametro("FUNRURAL_PESSOA_FISICA")));
        Label27->SetCaption(Q_Parametros->IsEmpty() ? std::string()
                                                     : Q_Parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString());
    }
}

void TF_OrdemCompraDetalhe::MostraCarECompradorEFoca() {
    LbCar->SetVisible(true);
    DBCar->SetVisible(true);
    Panel5->SetVisible(ParametroCompra("INFORMAR_COMPRADOR_OC"));
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
    else if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_OrdemCompraDetalhe::MostraTabelaDesconto() {
    const bool desconto = ParametroCompra("CONTROLE_DESCONTO");
    tabTabelaDesconto->SetTabVisible(desconto);
    if (desconto) Reabre(Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    pageControlItens->SetActivePageIndex(0);
}

void TF_OrdemCompraDetalhe::MostraContasBancarias() {
    tabContaBancaria->SetTabVisible(ParametroCompra("CONTA_BANCARIA_FAVORECIDO"));
    Reabre(Q_AcertoContasBancarias, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    Habilita({btn_NovoContaBancaria, btn_ExcluiContaBancaria}, true);
}

void TF_OrdemCompraDetalhe::MostraIntegracaoEFuturos() {
    tabApiIntegracao->SetTabVisible(F_OrdemCompra && FlagLigada(F_OrdemCompra->Q_Empresa, "utiliza_integ_api_kestrova"));
    PageControl2->SetActivePage(TabSheet2);
    gbNegociacaoMercadoFuturo->SetVisible(ParametroCompra("ACEITE_NEGOCIACAO_FUTURA"));
    HabilitaNegociacaoMercadoFuturo(Ordem().FieldByName("NEGOCIACAO_MERCADO_FUTURO")->AsFloat() == 1);
}

void TF_OrdemCompraDetalhe::HabilitaLotesETipoAbate() {
    Habilita({cxGrid2, cxGrid1}, true);
    DBCheckRastreado->SetReadOnly(true);
    // With a slaughter already recorded for the order, the slaughter type panel is frozen. Without
    // the list window there is nobody to ask, and the panel stays enabled.
    u_talpo::HabilitaControles(pnlTipoAbate, !(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
}

void TF_OrdemCompraDetalhe::SelecionaPaginasIniciais() {
    PageControl2->SetActivePage(TabSheet2);
    PageControl1->SetActivePageIndex(1);
    PageControl1->SetActivePageIndex(0);
    PageControl1->SetActivePage(TabGeral);
    // The live-weight price page makes sense only for an order not priced by dead weight, that is,
    // with 0 in that field.
    TabSheetPesoVivo->SetTabVisible(Ordem().FieldByName("Peso Morto")->AsFloat() == 0);
    PageControlPrecosLote->SetActivePage(TabSheetPesoMorto);
    PoeGradePrecosNaAba();
    // The negotiation by lot is read just when its page can be opened; PageControl1Change reads it
    // again on each entry.
    if (TabPesoVivoLote->TabVisible()) Reabre(Q_LoteAbateNegociacao, "id_ordem_compra", Variant(IdOrdem()));
}

void TF_OrdemCompraDetalhe::MostraGuiaEEtiqueta() {
    const bool guia = ParametroCompra("INFORMAR_GUIA_RECOLHIMENTO");
    TbS_GuiaRecolhimentoICMS->SetTabVisible(guia);
    if (guia)
        Reabre(Qr_OrdemComprasGuia, "ID_ORDEM_COMPRA_GADO", Ordem().FieldByName("ID_ORDEM_COMPRA_GADO")->AsVariant());
    DBCheckBoxEtiquetaCouro->SetVisible(Parametro("IMPRIMIR_ETIQUETA_COURO_P1"));
}

void TF_OrdemCompraDetalhe::MostraPrecosNegociadosEContratos() {
    TQuery& ordem = Ordem();
    const bool tabelaPreco = ParametroCompra("INFORMAR_PRECO_TABELA_OC");
    // The origination price and the negotiation by species are loaded only for an order that has a
    // price table attached, with an id above 0; the page itself follows the parameter alone.
    if (tabelaPreco && ordem.FieldByName("id_preco_originacao")->AsFloat() > 0) {
        Reabre(QPrecoOriginacao, "ID_PRECO_ORIGINACAO", ordem.FieldByName("id_preco_originacao")->AsVariant());
        Reabre(QNegociacaoEspecie, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
        pnlPrecoNegociadoDiasPrazo->SetVisible(FlagLigada(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO"));
    }
    TabSheetPrecosNegociados->SetTabVisible(tabelaPreco);
    const double contrato = ValorParametroCompra("UTILIZA_CONTRATO_MP");
    TabSheet1->SetTabVisible(contrato == 1 || contrato == 2);
    atualizaPrecosContratos();
    // Taken after the contract prices were refreshed, so that FormClose can undo what the opening
    // itself changed and leave the user's own changes in place.
    GuardaPrecosContratosDaAbertura();
}

void TF_OrdemCompraDetalhe::RotulaLiberacaoAcerto() {
    btnLiberarAcerto->SetCaption(Ordem().FieldByName("liberado_para_acerto")->AsFloat() != 0 ? "Desfazer Liberação Acerto"
                                                                                            : "Liberar Acerto");
}

// The general data's own show steps.
void TF_OrdemCompraDetalhe::MostraDadosGerais() {
    // On opening, the agent equals the one IniciaEstado remembered, so this sets the rate column's
    // visibility and leaves the items' rates alone.
    AtualizaComissaoEspecie();
    if (Parametro("IMPRIME_INSS")) atualizaAliquotaFunrural();
    AtualizaCartaoAssinatura();
    PNL_ResponsavelAbate->SetVisible(Ordem().FieldByName("TIPO_ABATE")->AsString() == "T");
}

// ---- Buttons and locks ---------------------------------------------------------------

namespace {

// What a situation does to a button: enable, disable, keep, or follow a permission.
enum class Estado { Sim, Nao, Mantem, PermCancelar, Aprovador, PermDesconto };

// One line of the table of button states: the situation it applies to, the effect on six groups of
// buttons, and the glyph and hint of the close, cancel and approve buttons, which change when the
// same button means undoing the step.
struct LinhaSituacao {
    const char* situacao;
    int modificacao; // -1 any, 0 null, 1 above 0
    Estado fechar, cancelar, aprovar, modificar, desconto, futuro;
    const char *glifoFechar, *glifoCancelar, *glifoAprovar;
    const char *dicaFechar, *dicaCancelar, *dicaAprovar;
};

// Searched from the top, the first match applies. Most situations take one line whatever the
// modification; "FE" has two. A closed order with no modification id offers "Retorna" on an
// enabled close button, while with id 12 that button is disabled. A situation absent from the
// table leaves the buttons unchanged.
const LinhaSituacao Situacoes[] = {
    {"PE", -1, Estado::Sim, Estado::Sim, Estado::Nao, Estado::Mantem, Estado::Sim, Estado::Sim, "Fechar", "Cancelar",
     "Aprovar", "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"FE", 0, Estado::Sim, Estado::PermCancelar, Estado::Aprovador, Estado::Nao, Estado::PermDesconto, Estado::Nao,
     "Retorna", "Cancelar", "Aprovar", "Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"CA", -1, Estado::Nao, Estado::Sim, Estado::Nao, Estado::Nao, Estado::Sim, Estado::Nao, "Fechar", "Retorna",
     "Aprovar", "Fecha Ordem Compra", "Desfazer cancelamento", "Aprova Ordem Compra"},
    {"AC", -1, Estado::Nao, Estado::Nao, Estado::Nao, Estado::Nao, Estado::Sim, Estado::Nao, "Fechar", "Cancelar",
     "Aprovar", "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"FE", 1, Estado::Nao, Estado::PermCancelar, Estado::Aprovador, Estado::Nao, Estado::PermDesconto, Estado::Nao,
     "Fechar", "Cancelar", "Aprovar", "Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"AP", -1, Estado::Nao, Estado::PermCancelar, Estado::Aprovador, Estado::Sim, Estado::PermDesconto, Estado::Nao,
     "Fechar", "Cancelar", "Retorna", "Fecha Ordem Compra", "Cancela Aprovação", "Desfazer aprovação"},
    {"RE", -1, Estado::Nao, Estado::Nao, Estado::Nao, Estado::Sim, Estado::PermDesconto, Estado::Nao, "Fechar",
     "Cancelar", "Aprovar", "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra"},
};

} // namespace

void TF_OrdemCompraDetalhe::AtivaBotoes(TQuery*& M_Table) {
    ConfiguraMonitoramento();
    // The parameter may be a null table, as when the window has no table of its own; then just the
    // monitoring panel is refreshed.
    if (!M_Table) return;
    const std::string situacao = SituacaoDaOrdem(M_Table);
    const TField* modifica = M_Table->FieldByName("ID_MODIFICA_OC");
    // Reduces the modification id to the codes used in the table: null gives 0, an id such as 57
    // gives 1, and 0 or a negative number gives -2, which matches neither of the two "FE" lines.
    const int modificacao = modifica->IsNull() ? 0 : modifica->AsFloat() > 0 ? 1 : -2;

    const bool permCancelar = PermissaoFuncionario("CANCELAR_ORDEM_COMPRA_GADO");
    const bool permDesconto = PermissaoFuncionario("ALTERA_TAB_DESCONTO_GADO");
    // Approval needs the company's parameter and a row in the list's permission query, which must
    // be open; any of these missing disables the button where the table says "Aprovador".
    const bool aprovador = Parametro("APROVACAO_ORDEM_COMPRA") && F_OrdemCompra && F_OrdemCompra->Q_Permissao &&
                           F_OrdemCompra->Q_Permissao->Active() && !F_OrdemCompra->Q_Permissao->IsEmpty();
    auto aplica = [&](Estado estado, std::initializer_list<TControl*> controls) {
        bool valor = false;
        switch (estado) {
        // Leaves before the common call at the end, so the controls keep the state they had
        // instead of being set to either value.
        case Estado::Mantem: return;
        case Estado::Sim: valor = true; break;
        case Estado::Nao: valor = false; break;
        case Estado::PermCancelar: valor = permCancelar; break;
        case Estado::Aprovador: valor = aprovador; break;
        case Estado::PermDesconto: valor = permDesconto; break;
        }
        Habilita(controls, valor);
    };

    for (const LinhaSituacao& linha : Situacoes) {
        if (situacao != linha.situacao) continue;
        if (linha.modificacao != -1 && linha.modificacao != modificacao) continue;
        aplica(linha.fechar, {SpeedButton25});
        aplica(linha.cancelar, {SpeedButton28});
        aplica(linha.aprovar, {SpeedButton38});
        aplica(linha.modificar, {btnModificar});
        aplica(linha.desconto, {btnIncluirTabelaDesconto, btnAlterarTabelaDesconto});
        aplica(linha.futuro, {ckbNegociacaoMercadoFuturo});
        DefineGlifo(SpeedButton25, linha.glifoFechar, linha.dicaFechar);
        DefineGlifo(SpeedButton28, linha.glifoCancelar, linha.dicaCancelar);
        DefineGlifo(SpeedButton38, linha.glifoAprovar, linha.dicaAprovar);
        break;
    }

    // Item and payment editing by situation.
    if (situacao == "PE" || (situacao == "FE" && modificacao == 1)) {
        // An order closed and under modification is edited like a pending one as far as items go,
        // but the payment grid is opened for pending orders alone.
        Habilita({SpeedButton15, SpeedButton16, SpeedButton6, cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13},
                 true);
        cxGridDBTableView1ValorNegociado->Options.Editing = true;
        if (situacao == "PE") view_FormaPagamento->OptionsData.Editing = true;
    } else if (situacao == "RE") {
        // Here adding an item depends on the quota or species parameters, and the negotiated
        // values stay locked.
        SpeedButton6->SetEnabled(habilitaBotaoInclui());
        cxGridDBTableView1ValorNegociado->Options.Editing = false;
        cxButtonAlteraPrecoNegociado->SetEnabled(false);
        Habilita({SpeedButton11, SpeedButton13}, true);
    }

    // The approval lock.
    if (Parametro("APROVACAO_ORDEM_COMPRA") && (situacao == "AP" || situacao == "RE" || situacao == "FE"))
        BloqueioAprovacao(false);

    // The discount tables follow the order's first lot.
    ReabreLotes();
    // Comes after the table was applied, because it overrides the permission for the discount
    // buttons: once the first lot has a release date for invoicing, nobody may change the discount
    // tables.
    if (!Q_LoteAbate->IsEmpty() && !Q_LoteAbate->FieldByName("DATA_LIBERACAO_FAT")->IsNull())
        Habilita({btnIncluirTabelaDesconto, btnAlterarTabelaDesconto}, false);

    if (gera_faturamento_ordem_compra == 1) BotaoAcerto();
}

// Called with true by the opening and with false by AtivaBotoes. Both lock the parties, the dates
// and the negotiated values; the opening also locks the freight choice and the carrier. The last
// part can reopen some of this, so the order of the blocks matters.
void TF_OrdemCompraDetalhe::BloqueioAprovacao(bool DoShow) {
    const std::string situacao = SituacaoAtual();
    SpeedButton6->SetEnabled(habilitaBotaoInclui());
    cxGridDBTableView1ValorNegociado->Options.Editing = false;
    Habilita({cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13, DBEdit1, DBEdit2, DBEdit3, SpeedButton12,
              SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate},
             false);
    if (DoShow) {
        AdrockDBRadioGroup1->SetEnabled(false);
        DBEdit6->SetReadOnly(true);
        b_transportadora->SetEnabled(false);
        // In situation "RE" the item buttons are locked just when the current lot already has a
        // settlement; in "AP" they are locked in any case. Lots not loaded count as having no
        // settlement.
        const bool acertado = situacao == "RE" && Numero(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        if (acertado || situacao == "AP") Habilita({SpeedButton15, SpeedButton16}, false);
    } else if (situacao == "RE" || situacao == "AP") {
        Habilita({SpeedButton15, SpeedButton16}, false);
    }
    Habilita({AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}, false);
    view_FormaPagamento->OptionsData.Editing = false;

    const bool bloqueia = Parametro("BLOQ_NEGOCIACAO_OC_APROVADA");
    // One parameter of the company decides these negotiation fields in both directions: on locks
    // them, off enables them.
    Habilita({cxDBRadioGroup1, DBCheckBox2, cxDBRadioGroupNegociacao, DBEdit4, b_moeda}, !bloqueia);
    if (bloqueia) {
        Habilita({SpeedButton15, SpeedButton16}, false);
        Habilita({AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}, true);
        view_FormaPagamento->OptionsData.Editing = false;
    } else if (!DoShow) {
        // Takes back the lock applied above. With situation "AP", the parameter off and a call
        // from AtivaBotoes, the two item buttons are first disabled and then enabled here, so they
        // end enabled, and the payment grid can be edited.
        Habilita({SpeedButton15, SpeedButton16}, true);
        view_FormaPagamento->OptionsData.Editing = true;
    }
}

void TF_OrdemCompraDetalhe::BotaoAcerto() {
    // Counts the price lines, over all lots of the order, that have value, invoice species,
    // schedule species, discount and net weight filled. With none complete there is nothing to
    // settle and the button is disabled.
    auto precos = NovaConsulta(R"(select count(*) quantidade
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and p.valor_unitario is not null and p.id_especie_gado_nota is not null and p.especie_pauta is not null
   and p.desconto is not null and p.peso_liquido is not null)");
    precos->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    precos->Open();
    if (precos->Fields(0)->AsFloat() == 0) {
        btnAcerto->SetEnabled(false);
        return;
    }
    // Gives one row per value of "encerrado" with the highest entry invoice id of that group.
    // PostgreSQL puts nulls last in ascending order, so a group that has an invoice comes before
    // one that has none, and the code below reads the first row.
    auto acertos = NovaConsulta(R"(select a.encerrado, max(n.id_nota_entrada) sequencial_nota_entrada
  from talpo_pec.acerto a
  left join talpo_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 group by a.encerrado
 order by 2)");
    acertos->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    acertos->Open();
    if (acertos->IsEmpty()) {
        btnAcerto->SetEnabled(false);
        return;
    }
    // In any situation other than "AC" the button keeps the state it had.
    if (SituacaoAtual() != "AC") return;
    const TField* nota = acertos->FieldByName("sequencial_nota_entrada");
    // In "AC" the button opens for a settlement without an entry invoice, or for one already
    // closed.
    if (nota->IsNull() || acertos->FieldByName("encerrado")->AsFloat() == 1) btnAcerto->SetEnabled(true);
}

void TF_OrdemCompraDetalhe::HabilitaEdicaoPorAlcada() {
    // With the limit control off, nothing is touched and the locks by situation remain. With it
    // on, one test rules all of the item and payment editing: pending opens it and any other
    // situation closes it, which is why callers run this after AtivaBotoes.
    if (ValorParametro("ATIVA_ALCADA_COMPRA") != 1) return;
    const bool pendente = SituacaoAtual() == "PE";
    DBGrid13->SetReadOnly(!pendente);
    view_FormaPagamento->OptionsData.Editing = pendente;
    cxGridDBTableView1ValorNegociado->Options.Editing = pendente;
    Habilita({SpeedButton6, SpeedButton11, SpeedButton13, cxButtonAlteraPrecoNegociado, SpeedButton15, SpeedButton16},
             pendente);
}

void TF_OrdemCompraDetalhe::HabilitaBotoesLote() {
    if (ValorParametro("ATIVA_ALCADA_COMPRA") != 1) {
        btnCancelaLote->SetVisible(false);
        btnRetornaLote->SetVisible(false);
        return;
    }
    const bool lote = Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty();
    // Stands for the case without a lot, in which the count is not asked; the lot test below still
    // keeps both buttons disabled.
    bool semPreco = true;
    if (lote) {
        const Variant precos = u_talpo::BuscaValor("talpo_pec.lote_abate_preco", "count(*)", "id_lote_abate", "",
                                                   Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant());
        semPreco = precos.AsFloat() == 0;
    }
    // A lot can be cancelled or brought back just while it is empty: quantity 0 and no price line.
    const bool habilita = lote && Q_LoteAbate->FieldByName("QUANTIDADE")->AsFloat() == 0 && semPreco;
    Habilita({btnCancelaLote, btnRetornaLote}, habilita);
    const std::string situacao = lote ? Q_LoteAbate->FieldByName("SITUACAO_LOTE_ABATE")->AsString() : "";
    // Situation "A" shows the cancel button and "C" the return button, so at most one is visible;
    // with no lot the text is empty and both are hidden.
    btnCancelaLote->SetVisible(situacao == "A");
    btnRetornaLote->SetVisible(situacao == "C");
}

// ---- Page changes ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::PageControl1Change(TComponent*) {
    if (PageControl1->ActivePage() == TabPesoVivoLote) Reabre(Q_LoteAbateNegociacao, "id_ordem_compra", Variant(IdOrdem()));
}

void TF_OrdemCompraDetalhe::PageControl2Change(TComponent*) {
    // Stores a price line still being edited before the page's queries are closed and read again,
    // which would drop it.
    GravaSeEditando(Q_LoteAbatePreco);
    TTabSheet* page = PageControl2->ActivePage();
    if (page == TabSheet2) {
        AtivaQuery();
    } else if (page == TabSheet9) {
        ReabreDaOrdem(Q_Recebimento, IdOrdem());
        // Without a receipt a null id is bound, so the detail query doesn't keep showing the
        // cattle of a receipt read earlier.
        Reabre(Q_GadoRecebido, "ID_RECEBIMENTO_GADO",
               Q_Recebimento->IsEmpty() ? Variant() : Q_Recebimento->FieldByName("ID_RECEBIMENTO_GADO")->AsVariant());
        if (Q_GadoRecebido->IsEmpty())
            for (TMenuItem* item : {Adiciona3, Modifica3, Exclui3}) item->SetEnabled(false);
    } else if (page == TabSheet5) {
        Ativa_Adiantamento();
    } else if (page == TabSheet12) {
        // The lots page works from stored data, so a header being edited is saved first and put
        // back into edit. With a settlement not cancelled the order is left as it is.
        if (!TemAcertoNaoCancelado() && EmAlteracao(&Ordem())) {
            Grava();
            Altera();
        }
        ReabreLotes();
        cxGrid2DBTableView1FaixaIdade->Visible = AgruparPorIdade();
        cxGrid2DBTableView1FocusedRecordChanged(cxGrid2DBTableView1);
        DigitaValorComissao();
        for (int i = 0; i < cxGrid1DBBandedTableView1->ColumnCount(); ++i) {
            TcxGridColumn* column = cxGrid1DBBandedTableView1->Columns(i);
            // Columns are found by field name, without regard to case, and locked at each entry.
            // Together with the two flags cleared below, this means that a permission to change
            // prices has to be obtained again after leaving the page.
            for (const char* field : {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
                if (SameText(column->DataBinding.FieldName, field)) {
                    column->Options.Editing = false;
                    column->Options.Focusing = false;
                }
        }
        permite_alterar_precos_lote = false;
        login_alteracao_LoteAbatePreco = false;
    }
    // Runs for every page, since a slaughter may have been recorded while the window was open.
    u_talpo::HabilitaControles(pnlTipoAbate, !(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
}

void TF_OrdemCompraDetalhe::pageControlItensChange(TComponent*) {
    const bool alcada = ValorParametro("ATIVA_ALCADA_COMPRA") == 1;
    view_FormaPagamentoValorParcela->Visible = alcada;
    view_FormaPagamentoCaixaDisponivel->Visible = alcada;
    view_FormaPagamentoStatusCx->Visible = alcada;
    btnDisponibilidadeCaixa->SetVisible(alcada);
    HabilitaEdicaoPorAlcada();
    if (pageControlItens->ActivePage() == TabSheetPrecosNegociados) {
        // Read on each entry to the page, because the price attached to the order may have been
        // changed since the opening.
        Reabre(QPrecoOriginacao, "ID_PRECO_ORIGINACAO", Ordem().FieldByName("id_preco_originacao")->AsVariant());
        pnlPrecoNegociadoDiasPrazo->SetVisible(FlagLigada(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO"));
    }
}

void TF_OrdemCompraDetalhe::Q_PrincipalBeforeOpen(TDataSet*) {
    // Binds the current lot at the moment of opening, or null when there is none, so whoever opens
    // the query needn't set the parameter.
    Q_Principal->ParamByName("ID_LOTE_ABATE")->SetValue(
        Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty() ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant());
}

void TF_OrdemCompraDetalhe::Q_ContratoVendaAfterOpen(TDataSet*) {
    TField* mascara = Q_ContratoVenda->FieldByName("MASCARA_MOEDA");
    // The mask field is captured, not its text, so it is read while each row is displayed and
    // every contract uses its own currency mask. An empty mask falls back to ",0.00", with which
    // 1234.5 shows thousands and two decimals; a null value shows as empty text.
    Q_ContratoVenda->FieldByName("VALOR")->OnGetText = [mascara](TField* sender, std::string& text, bool) {
        const std::string mask = mascara->AsString().empty() ? ",0.00" : mascara->AsString();
        text = sender->IsNull() ? std::string() : FormatFloat(mask, sender->AsFloat());
    };
}

// ---- Saving, New, Exit, Close --------------------------------------------------------------

void TF_OrdemCompraDetalhe::B_GravaClick(TComponent* Sender) {
    TF_DetailGrid5::B_GravaClick(Sender);
    // Each on its own, after the order row is committed.
    GravaSeEditando(Q_Forma_Pagamento);
    GravaSeEditando(Q_LoteAbate);
    GravaSeEditando(Q_LoteAbatePreco);
}

void TF_OrdemCompraDetalhe::B_NovoClick(TComponent* Sender) {
    // The base class creates the new row first; everything after it loads or unlocks data for that
    // row.
    TF_DetailGrid5::B_NovoClick(Sender);
    LePermissaoLotes();
    liberaDadosNegociacao(true);
    PageControl2->SetActivePage(TabSheet2);
    // Enables the whole window, possibly locked by the order shown before, ahead of AtivaBotoes,
    // which then applies the locks of the new order's situation. In the opposite order the sweep
    // would undo them.
    u_talpo::HabilitaControles(this, true);
    AtivaBotoes(MainTable);
    Habilita({DBEdit1, DBEdit7, DBEdit2, DBEDT_ResponsavelAbate, DBEdit3}, true);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    if (AdrockDBRadioGroup1->Enabled() && AdrockDBRadioGroup1->OnClick) AdrockDBRadioGroup1->OnClick(AdrockDBRadioGroup1);
    AbreDadosDaOrdem();
    Reabre(Q_Parametros, "CODIGO_EMPRESA", Ordem().FieldByName("Empresa")->AsVariant());
    Reabre(Q_ContratoVenda, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    view_FormaPagamento->OptionsData.Editing = true;
}

void TF_OrdemCompraDetalhe::B_SairClick(TComponent* Sender) {
    // Moving the focus makes the control being left run its exit handling, so a value still being
    // typed reaches the dataset before the base class decides about leaving.
    if (PageControl2->ActivePage() == TabSheet12 && cxGrid2->CanFocus()) cxGrid2->SetFocus();
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_OrdemCompraDetalhe::FormKeyPress(TComponent* Sender, char& Key) {
    // While the payment grid has the focus, keys are left to it and the form's general key
    // handling is skipped.
    if (grd_FormaPagamento->Focused()) return;
    TF_DetailGrid5::FormKeyPress(Sender, Key);
}

// The lots with a price line whose stored net weight is not what its weight,
// discounts and own yield give. A lot released for invoicing is left out: its
// lines can no longer change. The stored weight holds three decimals, so a
// difference within half a gram is its rounding, not a divergence.
std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaPesosDivergentes() {
    // The net weight formula is a shared constant, so this check and the other code for the lots
    // can't drift apart. A calculated 250.1234 against a stored 250.123 differs by 0.0004 and is
    // left out; against a stored 250.120 it differs by 0.0034 and the lot is listed.
    auto divergentes = NovaConsulta(std::string(R"(select l.id_lote_abate
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and coalesce(l.data_liberacao_fat, l.data_liberacao_fat_wf) is null
   and abs()") + ordemcompra::lotes::kPesoLiquidoDaLinha + R"( - p.peso_liquido) > 0.0005
 order by l.id_lote_abate)");
    divergentes->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    return divergentes;
}

void TF_OrdemCompraDetalhe::VerificaPesosDivergentes() {
    auto divergentes = ConsultaPesosDivergentes();
    divergentes->Open();
    if (divergentes->IsEmpty()) return;
    if (MessageDlg("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The rows come ordered by lot, so the lowest id is the one updated. Lots that still diverge
    // are found again the next time the window closes.
    Q_Atualiza_Pesos->ParamByName("ID_LOTE_ABATE")->SetValue(divergentes->Fields(0)->AsVariant());
    Q_Atualiza_Pesos->ExecSQL();
}

void TF_OrdemCompraDetalhe::GravaPendentes() {
    // A payment term still being typed when the user chose not to save is
    // dropped with the rest of what was typed, never stored on the way out.
    if (RespostaAoFechar == mrNo && EmEdicaoOuInsercao(Q_Forma_Pagamento)) Q_Forma_Pagamento->Cancel();
    // A payment term without a code is not posted: it is a line the user began and never filled.
    if (EmEdicaoOuInsercao(Q_Forma_Pagamento) && !Q_Forma_Pagamento->FieldByName("Código")->IsNull())
        Q_Forma_Pagamento->Post();
    if (Q_LoteAbatePreco->Active() && Q_LoteAbatePreco->State() == TDataSetState::dsEdit) Q_LoteAbatePreco->Post();
    if (EmEdicaoOuInsercao(Q_LoteAbate)) Q_LoteAbate->Post();
    if (Q_LoteAbateNegociacao->Active() && Q_LoteAbateNegociacao->State() == TDataSetState::dsEdit)
        Q_LoteAbateNegociacao->Post();
}

void TF_OrdemCompraDetalhe::AtualizaLista() {
    TQuery& lista = Ordem();
    // Reopening the query loses the position, so the row is marked first. It may be gone after the
    // new reading, hence the validity test before going back. The mark is released in both cases.
    TBookmark marca = lista.GetBookmark();
    lista.Close();
    lista.Open();
    if (!lista.IsEmpty() && lista.BookmarkValid(marca)) lista.GotoBookmark(marca);
    lista.FreeBookmark(marca);
}

void TF_OrdemCompraDetalhe::FormClose(TComponent* Sender, TCloseAction& Action) {
    // Takes the focus to the first header field so that the control being left writes its value
    // into the row before the base class looks for changes.
    if (DBEdit1->Enabled() && EmEdicaoOuInsercao(&Ordem()) && DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // This and the next step take back what the opening itself wrote. They must precede the base
    // class's closing, which would otherwise find the row changed and ask about saving an order
    // nobody touched.
    DesfazDescricaoDaAbertura();
    DesfazPrecosContratosDaAbertura();
    TF_DetailGrid5::FormClose(Sender, Action);
    // The closing was refused and the window stays open, so the session setting must stay on and
    // nothing more is stored.
    if (Action == caNone) return;
    {
        // The reset and the weights' question travel together.
        const TReadAhead juntas(Ordem().Database(),
                                {ConsultaGerarRegistros(false)->Statement(), ConsultaPesosDivergentes()->Statement()});
        GerarRegistros(false);
        VerificaPesosDivergentes();
    }
    GravaPendentes();
    const double modifica = Ordem().FieldByName("ID_MODIFICA_OC")->AsFloat();
    // True when a modification was started since the opening. Opened with id 12 and now holding
    // 13, the order gets its approval records; the new id is remembered afterwards, so closing
    // again without another modification doesn't create them twice.
    if (modifica > 0 && modifica != v_id_modifica_oc) {
        auto aprovacao = NovaConsulta("select pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:ID)");
        aprovacao->ParamByName("ID")->SetAsFloat(IdOrdem());
        aprovacao->Open();
        TDatabase& database = aprovacao->Database();
        // The function writes although it is called by a select, so a transaction left open by the
        // query has to be committed here.
        if (database.InTransaction()) database.Commit();
        v_id_modifica_oc = modifica;
    }
    // The daily balance is worked out again just when the limit control is on and the modify
    // button ran in this showing.
    if (ValorParametro("ATIVA_ALCADA_COMPRA") == 1 && v_modifica && modifica > 0) {
        auto saldo = NovaConsulta(
            "select pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:CODIGO_EMPRESA, :ID_ORDEM_COMPRA_GADO)");
        saldo->ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
        saldo->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
        saldo->Open();
    }
    // Kept for the end, since it rereads the list and with it the row all the steps above read
    // from.
    AtualizaLista();
}

// ---- Situations ------------------------------------------------------------------------------

namespace {

std::unique_ptr<TQuery> ChamadaDoPacote(const char* Procedimento, double Ordem) {
    // The procedure name becomes part of the SQL text, as a name can't be bound, so callers must
    // pass fixed names and never typed text. The order id is bound as a parameter.
    auto bloco = NovaConsulta(
        ("select pkg_ordem_compra_gado." + std::string(Procedimento) + "(:ID_ORDEM_COMPRA_GADO)").c_str());
    bloco->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(Ordem);
    return bloco;
}

TStatement SentencaSituacao(double Ordem) {
    // The same lookup situacao_ordem_compra makes, built as a statement to be sent ahead; the two
    // have to keep the same table, columns and value.
    return u_talpo::SentencaBuscaValor("talpo_pec.ordem_compra_gado", "situacao", "id_ordem_compra_gado", "",
                                       Variant(Ordem));
}

} // namespace

// Opening the select is what runs the function; there is no result to read.
void TF_OrdemCompraDetalhe::ChamaPacote(const char* Procedimento, double Ordem) { ChamadaDoPacote(Procedimento, Ordem)->Open(); }

void TF_OrdemCompraDetalhe::AtualizaSituacao(TQuery*& M_Table) {
    // Used after a call to the order's package, which changed the situation behind the row's back.
    // The value is read from the database and stored, so that the row's old value matches it
    // again, and the row is left in edit for the caller.
    if (!EmEdicaoOuInsercao(M_Table)) M_Table->Edit();
    const Sinaliza atualizando(v_atualizando_situacao);
    M_Table->FieldByName("Situação")->SetAsString(situacao_ordem_compra(ChaveDe(M_Table)));
    M_Table->Post();
    M_Table->ApplyUpdates();
    M_Table->CommitUpdates();
    M_Table->Edit();
}

// After a rolled-back approval the row's cache still holds the situation
// written inside the transaction. The database holds the one from before, so
// the row takes that one as its read value (nothing is written: the database
// already has it), and the next save passes the concurrent-change check.
void TF_OrdemCompraDetalhe::MostraSituacaoGravada(TQuery* M_Table) {
    // A change still in the cache stops this: the CommitUpdates below, which has no ApplyUpdates
    // before it, would mark that change as stored without its ever reaching the database.
    if (!M_Table->Active() || M_Table->IsEmpty() || M_Table->UpdatesPending()) return;
    const std::string gravada = situacao_ordem_compra(ChaveDe(M_Table));
    TField* situacao = M_Table->FieldByName("Situação");
    // Both values are compared, because the one on screen may already be right while the one kept
    // for the concurrency check is not.
    if (situacao->OldValue().AsString() == gravada && situacao->AsString() == gravada) return;
    const Sinaliza atualizando(v_atualizando_situacao);
    if (!EmEdicaoOuInsercao(M_Table)) M_Table->Edit();
    situacao->SetAsString(gravada);
    M_Table->Post();
    M_Table->CommitUpdates();
    M_Table->Edit();
}

void TF_OrdemCompraDetalhe::ValidaFormaPagamento(double Ordem) {
    // The windowed sum repeats the total on each row, so the first row is enough, and an order
    // without payment terms is still told apart by having no rows at all.
    auto Q_ValidaFormaPagamento = NovaConsulta(R"(select p.id_forma_pagamen_ordem_compra, p.porcentagem,
       sum(p.porcentagem) over () soma_porcentagem
  from talpo_pec.forma_pagamento_ordem_compra p
 where p.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)");
    Q_ValidaFormaPagamento->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(Ordem);
    Q_ValidaFormaPagamento->Open();
    std::string erro;
    if (Q_ValidaFormaPagamento->IsEmpty()) {
        erro = "É necessário cadastrar as Formas de Pagamento! ";
    } else {
        const double soma = Q_ValidaFormaPagamento->FieldByName("SOMA_PORCENTAGEM")->AsFloat();
        // The total must be exactly 100: 50 and 50 pass, while three terms of 33.33 give 99.99 and
        // are refused as too low.
        if (soma < 100) erro = "A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ";
        else if (soma > 100) erro = "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ";
    }
    if (erro.empty()) return;
    MessageDlg(erro, mtError, {mbOK});
    // Raises the silent exception: the message was already shown, and whoever called must not go
    // on to close the order.
    Abort();
}

bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramento() {
    // Both parameters have to be on for the number to be demanded; otherwise the check passes
    // without looking at the field.
    if (!ParametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") || !ParametroCompra("OBRIGAT_NUMERO_MONITORAMENTO")) return true;
    // Looks at the text in the control, so a number typed and not yet stored counts, and blanks
    // alone do not.
    if (!Trim(DBEdtNumeroTAC->Text()).empty()) return true;
    MessageDlg("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" ", mtWarning, {mbOK});
    if (DBEdtNumeroTAC->CanFocus()) DBEdtNumeroTAC->SetFocus();
    return false;
}

bool TF_OrdemCompraDetalhe::Fechar(TQuery*& M_Table) {
    const double ordem = ChaveDe(M_Table);
    // One button serves both ways: the situation in the row decides whether this closes the order
    // or undoes the closing. The payment and monitoring checks apply to closing alone.
    const bool desfazer = SituacaoDaOrdem(M_Table) == "FE";
    if (!desfazer) {
        if (!Pergunta("Deseja fechar a ordem selecionada?")) return false;
        ValidaFormaPagamento(ordem);
        if (!ValidaNumeroMonitoramento()) Abort();
    } else if (!Pergunta("Deseja desfazer o fechamento?")) {
        // False means the user answered no; failed checks leave through Abort and database errors
        // through their exception, so a caller can take true as done.
        return false;
    }
    const char* pacote = desfazer ? "desfazer_fechar" : "fechar";
    // The call and the situation it leaves travel together.
    const TReadAhead juntas(M_Table->Database(), {ChamadaDoPacote(pacote, ordem)->Statement(), SentencaSituacao(ordem)});
    ChamaPacote(pacote, ordem);
    AtualizaSituacao(M_Table);
    return true;
}

bool TF_OrdemCompraDetalhe::Cancelar(TQuery*& M_Table) {
    const double ordem = ChaveDe(M_Table);
    if (SituacaoDaOrdem(M_Table) != "CA") {
        // One query answers for both kinds of records: any cattle receipt or producer's invoice of
        // the order gives 1 and stops the cancelling before the user is asked. Undoing a
        // cancellation skips this.
        auto lancados = NovaConsulta(R"(select (exists (select 1 from talpo_pec.recebimento_gado r
                         where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)
        or exists (select 1 from talpo_pec.nota_fiscal_produtor n
                    where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO))::int lancados)");
        lancados->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
        lancados->Open();
        if (lancados->Fields(0)->AsInteger() == 1) {
            MessageDlg("Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de "
                       "Compra,antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas Fiscais "
                       "sejam excluídos!",
                       mtInformation, {mbOK});
            Abort();
        }
        if (!Pergunta("Deseja cancelar a ordem selecionada?")) return false;
        {
            // The justification is asked after the confirmation and before the package call. The
            // inner block ends the window, along with the data source it owns, before the order is
            // cancelled.
            JanelaDoPasso<TF_JustificativaOrdemCompraGado> justificativa(NewForm<TF_JustificativaOrdemCompraGado>(this));
            auto* fonte = CreateComponent<TDataSource>(justificativa.get(), "DS_OrdemCompra");
            fonte->SetDataSet(M_Table);
            justificativa->Liga(fonte, M_Table);
            justificativa->ShowModal();
        }
        ChamaPacote("cancelar", ordem);
    } else {
        if (!Pergunta("Deseja desfazer o cancelamento?")) return false;
        ChamaPacote("desfazer_cancelar", ordem);
    }
    // Common to both ways: the package has changed the situation in the database, and the row has
    // to follow.
    AtualizaSituacao(M_Table);
    return true;
}

bool TF_OrdemCompraDetalhe::Aprovar(TQuery*& M_Table) {
    TDatabase& database = M_Table->Database();
    // The approval, the refreshed row and the notice to the outside system share one transaction,
    // joined if one is already open and started here otherwise.
    if (!database.InTransaction()) database.StartTransaction();
    bool executou = false;
    try {
        const double ordem = ChaveDe(M_Table);
        const bool desfazer = SituacaoDaOrdem(M_Table) == "AP";
        // The situation "AP" turns the button into its opposite. On a refused question nothing
        // runs, and the commit below just ends the transaction.
        if (Pergunta(desfazer ? "Deseja desfazer aprovação?" : "Deseja aprovar a ordem selecionada?")) {
            const char* pacote = desfazer ? "desfazer_aprovar" : "aprovar";
            // The call, then the situation it leaves and whether the webhook is in use,
            // travel in one round trip; each answer, or failure, is taken in its place.
            const TReadAhead juntas(database, {ChamadaDoPacote(pacote, ordem)->Statement(), SentencaSituacao(ordem),
                                               u_talpo::SentencaRecursoIntegracao(
                                                   integrations::TOrdemCompraAnimais::kNomeApi,
                                                   integrations::TOrdemCompraAnimais::kNomeRecurso)});
            ChamaPacote(pacote, ordem);
            AtualizaSituacao(M_Table);
            // Sent before the commit on purpose of order: a failed notice throws, and the approval
            // is rolled back with it. "I" goes with an approval and "D" with its undoing; the id
            // is written without decimals, so 1234 travels as "1234".
            EnviaWebhookOrdemCompra(FormatFloat("0", ordem), desfazer ? "D" : "I");
            executou = true;
        }
        if (database.InTransaction()) database.Commit();
    } catch (...) {
        // The rollback comes before the row is corrected, because MostraSituacaoGravada reads the
        // situation from the database and must find the one from before the approval.
        if (database.InTransaction()) database.Rollback();
        try {
            MostraSituacaoGravada(M_Table);
        } catch (const std::exception&) {
            // The original failure is the one to report.
        }
        // Passes the original exception on, so the caller sees the failure and skips its follow-up
        // steps.
        throw;
    }
    return executou;
}

void TF_OrdemCompraDetalhe::EnviaWebhookOrdemCompra(const std::string& Id, const std::string& Operacao) {
    // With the integration resource turned off, the approval goes on without any notice.
    if (!u_talpo::RecursoIntegracaoHabilitado(integrations::TOrdemCompraAnimais::kNomeApi,
                                              integrations::TOrdemCompraAnimais::kNomeRecurso))
        return;
    try {
        integrations::TOrdemCompraAnimais webhook;
        // The call waits inside the approval's open transaction, so these limits also bound how
        // long that transaction can be held by a slow answer.
        webhook.ConnectTimeout = WebhookConnectTimeout;
        webhook.ReadTimeout = WebhookReadTimeout;
        const std::string resultado = webhook.Post_OrdemCompraAnimais(Id, Operacao, "N");
        // Any answer but "OK" is thrown here and caught just below, so a refusal and a
        // communication failure reach the user with the same opening words.
        if (resultado != "OK") throw Exception(resultado);
    } catch (const std::exception& erro) {
        throw Exception(std::string("Erro ao comunicar com o WebHooks \r") + erro.what());
    }
}

void TF_OrdemCompraDetalhe::HabilitaPartes(bool Habilitar) {
    // The parties are locked and unlocked this way only in companies that use approval; elsewhere
    // their state is left alone.
    if (!Parametro("APROVACAO_ORDEM_COMPRA")) return;
    Habilita({DBEdit1, DBEdit2, DBEdit3, SpeedButton12, SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate,
              BTN_ResponsavelAbate},
             Habilitar);
}

// The list's Q_Permissao, read when the list was shown, answers for both windows.
bool TF_OrdemCompraDetalhe::PermissaoAprovacao() const {
    return F_OrdemCompra && F_OrdemCompra->PermissaoAprovacao();
}

// The header once an approval ran or was undone, when approval is in use.
void TF_OrdemCompraDetalhe::BloqueioAposAprovacao() {
    if (!Parametro("APROVACAO_ORDEM_COMPRA")) return;
    const std::string situacao = SituacaoAtual();
    const bool travada = situacao == "AP" || situacao == "RE" || situacao == "FE";
    if (travada) {
        SpeedButton6->SetEnabled(habilitaBotaoInclui());
        // In "RE" the item buttons are locked when the current lot has a settlement; in "AP"
        // regardless. In the other locked situation, "FE", they keep their state.
        const bool acertado = situacao == "RE" && Numero(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        if (acertado || situacao == "AP") Habilita({SpeedButton15, SpeedButton16}, false);
    } else {
        SpeedButton6->SetEnabled(true);
    }
    cxGridDBTableView1ValorNegociado->Options.Editing = !travada;
    Habilita({cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2},
             !travada);
    HabilitaPartes(!travada);
    // Applied whether or not the order ended locked, so after this button the payment terms can't
    // be typed until another step enables the grid.
    view_FormaPagamento->OptionsData.Editing = false;
}

// The list's row, saved when it is being edited, and put back into edit.
void TF_OrdemCompraDetalhe::GravaOrdemEmEdicao() {
    // Tests the window's own table and not Ordem(), so without one this does nothing instead of
    // throwing.
    if (!MainTable || !EmEdicaoOuInsercao(MainTable)) return;
    Grava();
    Altera();
}

void TF_OrdemCompraDetalhe::SpeedButton25Click(TComponent*) {
    // Typed payment terms and the header go to the database first, because ValidaFormaPagamento
    // adds up the stored percentages and would miss what is still in the grid.
    GravaSeEditando(Q_Forma_Pagamento);
    GravaOrdemEmEdicao();
    TQuery* tabela = &Ordem();
    const double ordem = ChaveDe(tabela);
    // Concerns undoing a closing: the list can refuse it because of the plannings, and then
    // nothing is asked or changed.
    if (SituacaoDaOrdem(tabela) == "FE" && F_OrdemCompra && !F_OrdemCompra->ValidaPlanejamentos()) return;
    if (F_OrdemCompra) F_OrdemCompra->validaFormaPagamento(ordem);
    GravaSeEditando(Q_LoteAbate);
    if (!Fechar(tabela)) {
        // The user said no, but saving the row above may have changed what can be edited, so the
        // limit's rule is applied again.
        HabilitaEdicaoPorAlcada();
        return;
    }
    const bool futuro = NegociacaoFuturaAceita(F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr, tabela);
    // Fechar has refreshed the row, so its situation tells which way the step went: pending means
    // the closing was undone, and the row is marked back as such.
    if (SituacaoDaOrdem(tabela) == "PE") {
        if (!EmEdicaoOuInsercao(tabela)) tabela->Edit();
        MarcaPendente(*tabela);
        if (futuro) NegociacaoFuturaPendente(*tabela);
        AtivaBotoes(tabela);
        HabilitaPartes(true);
        HabilitaEdicaoPorAlcada();
        return;
    }
    if (!F_OrdemCompra) return;
    const TReadAhead juntas(tabela->Database(), F_OrdemCompra->SentencasDoFechamento());
    // A false answer ends the step here, after the order is closed in the database, with the
    // closing documents not generated and the buttons not refreshed.
    if (!F_OrdemCompra->validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
    {
        // The list's closing steps write the row as the re-read left it.
        const Sinaliza atualizando(v_atualizando_situacao);
        F_OrdemCompra->fecharOrdemCompraGado();
        F_OrdemCompra->gerarAnexoParaAprovacao();
        // The PDF is stored just for an order with an accepted future negotiation, after the
        // closing and the approval attachment are done.
        if (futuro) F_OrdemCompra->gravaPDFOrdemCompra(tabela->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat());
    }
    AtivaBotoes(tabela);
    HabilitaPartes(false);
    HabilitaEdicaoPorAlcada();
}

void TF_OrdemCompraDetalhe::SpeedButton28Click(TComponent*) {
    GravaOrdemEmEdicao();
    TQuery* tabela = &Ordem();
    try {
        // Whether it ends well, by a refused question or by an exception, the limit's rule is
        // applied again; the exception itself goes on to the caller.
        if (Cancelar(tabela)) AtivaBotoes(tabela);
    } catch (...) {
        HabilitaEdicaoPorAlcada();
        throw;
    }
    HabilitaEdicaoPorAlcada();
}

void TF_OrdemCompraDetalhe::SpeedButton38Click(TComponent*) {
    // The approver identifies himself for each use of this button, whoever opened the window; the
    // permission is looked at once the login succeeded.
    JanelaDoPasso<TF_LoginOrdemCompra> login(NewForm<TF_LoginOrdemCompra>(this));
    login->ShowModal();
    if (!login->conectou) {
        MessageDlg("Usuário e Senha não conferem!", mtWarning, {mbOK});
        return;
    }
    if (!PermissaoAprovacao()) {
        MessageDlg("Usuário sem permissão para esta operação!", mtWarning, {mbOK});
        return;
    }
    TQuery* tabela = &Ordem();
    // Works on the window the global points to, and on this one when the global is empty.
    TF_OrdemCompraDetalhe* janela = F_OrdemCompraDetalhe ? F_OrdemCompraDetalhe : this;
    if (janela->Aprovar(tabela)) {
        const double ordem = ChaveDe(tabela);
        if (!EmEdicaoOuInsercao(tabela)) tabela->Edit();
        const std::string historico = EscreveResultadoAprovacao(*tabela);
        // The history row, then the lots the buttons read again, in one round trip.
        std::vector<TStatement> juntas{DaOrdem(Q_LoteAbate, IdOrdem())};
        // Put ahead of the lots because InsereLog runs first and AtivaBotoes asks for the lots
        // after it; the order of the list follows the order of the questions.
        if (F_OrdemCompra) juntas.insert(juntas.begin(), F_OrdemCompra->ConsultaLog(ordem, historico)->Statement());
        const TReadAhead adiante(tabela->Database(), juntas);
        if (F_OrdemCompra) F_OrdemCompra->InsereLog(ordem, historico);
        AtivaBotoes(tabela);
    }
    // Reached also when the approval question was refused, which reapplies the locks of the
    // unchanged situation.
    BloqueioAposAprovacao();
}

// Returns true or leaves through Abort: an existing settlement, a failed login and a missing
// permission each end the caller's step, so it never returns false.
bool TF_OrdemCompraDetalhe::AutorizaAlteracaoNegociado() {
    if (TemAcertoNaoCancelado()) {
        MessageDlg("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!", mtWarning,
                   {mbOK});
        Abort();
    }
    JanelaDoPasso<TF_LoginOrdemCompra> login(NewForm<TF_LoginOrdemCompra>(this));
    login->ShowModal();
    if (!login->conectou) Abort();
    // The right to change negotiated values sits in the employee's row of the database user, with
    // 1 as the value that grants it.
    auto funcionario = NovaConsulta(R"(select 1
  from talpo_rh.funcionario f
 where f.username = :USUARIO
   and f.alterar_valor_negociado = 1)");
    funcionario->ParamByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    funcionario->Open();
    if (funcionario->IsEmpty()) {
        MessageDlg("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no cadastro "
                   "de funcionário.",
                   mtWarning, {mbOK});
        Abort();
    }
    return true;
}

void TF_OrdemCompraDetalhe::btnModificarClick(TComponent*) {
    GravaOrdemEmEdicao();
    TQuery* tabela = &Ordem();
    const double ordem = ChaveDe(tabela);
    const Variant recebimentos = u_talpo::BuscaValor("talpo_pec.recebimento_gado", "count(*)", "id_ordem_compra_gado",
                                                     "", Variant(ordem));
    // A receipt was made under the terms agreed before, so the order can't be modified until it is
    // deleted. The check comes before the login, to spare the user a pointless one.
    if (recebimentos.AsFloat() > 0) {
        Application->MessageBox("Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento "
                                "para modificar!",
                                Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!AutorizaAlteracaoNegociado()) return;
    try {
        // The package records the modification; its id is then read back from the order instead of
        // being worked out here, and placed in the row, where AtivaBotoes and FormClose look for
        // it.
        ChamaPacote("gera_log_modificao_oc", ordem);
        v_modifica = true;
        const Variant modificacao = u_talpo::BuscaValor("talpo_pec.ordem_compra_gado", "id_modifica_oc",
                                                        "id_ordem_compra_gado", "", Variant(ordem));
        if (!EmEdicaoOuInsercao(tabela)) tabela->Edit();
        tabela->FieldByName("ID_MODIFICA_OC")->SetAsVariant(modificacao);
        // An approved order returns to closed, is saved and gets a history entry, so it has to be
        // approved again. In another situation the new id stays in the row being edited, to be
        // stored by a later save.
        if (SituacaoDaOrdem(tabela) == "AP") {
            MarcaFechada(*tabela);
            GravaOrdemEmEdicao();
            if (F_OrdemCompra) F_OrdemCompra->InsereLog(ordem, "CA");
            AtivaBotoes(tabela);
        }
    } catch (const std::exception&) {
        MessageDlg("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.", mtError, {mbOK});
    }
}

// ---- General data of the order: the header's look-ups -------------------------------------

namespace {

void Foca(TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
}

bool NuloOuZero(const TField* field) { return field->IsNull() || field->AsFloat() == 0; }

void Limpa(TQuery& ordem, std::initializer_list<const char*> campos) {
    // Fields already null are skipped, so clearing an empty group doesn't mark the row as changed.
    // The row must be in edit or insert for the others.
    for (const char* campo : campos)
        if (TField* field = ordem.FieldByName(campo); !field->IsNull()) field->Clear();
}

// A number that came from the database, written into a lookup's SQL text.
std::string NumeroSQL(const TField* field) { return field->IsNull() ? "null" : FormatFloat("0", field->AsFloat()); }

} // namespace

TQuery& TF_OrdemCompraDetalhe::LinhaEmEdicao() {
    TQuery& ordem = Ordem();
    // Puts the row into edit when it isn't, so callers can write at once; merely calling this is
    // enough to change the row's state.
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    return ordem;
}

void TF_OrdemCompraDetalhe::AtivaEntidade(const Variant& Codigo) { Reabre(Q_Entidade, "CODIGO_ENTIDADE", Codigo); }

// The entity has a relationship of the agent ("ID_TIPO_ASSESSOR") or owner
// ("ID_TIPO_PROPRIETARIO") type of Q_Tipo_Entidade.
bool TF_OrdemCompraDetalhe::TemTipoEntidade(const Variant& IdEntidade, const char* CampoTipo) const {
    auto relacao = ConsultaTipoEntidade(IdEntidade, CampoTipo);
    relacao->Open();
    return !relacao->IsEmpty();
}

std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaTipoEntidade(const Variant& IdEntidade,
                                                                    const char* CampoTipo) const {
    auto relacao = NovaConsulta(R"(select 1
  from talpo_ven.relacionamento_entidade r
 where r.id_entidade = :ID_ENTIDADE
   and r.id_tipo_entidade = :ID_TIPO_ENTIDADE)");
    relacao->ParamByName("ID_ENTIDADE")->SetValue(IdEntidade);
    // The type id comes from Q_Tipo_Entidade, opened by AbreDadosDaOrdem. While that query is
    // closed this binds 0, and no relationship would be expected to match.
    relacao->ParamByName("ID_TIPO_ENTIDADE")->SetAsFloat(Numero(Q_Tipo_Entidade, CampoTipo));
    return relacao;
}

std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaComissao(const Variant& IdEntidade) const {
    auto comissao = NovaConsulta(R"(select t.metodo_calculo
  from talpo_pec.assessor_pecuario a
  join talpo_pec.tipo_comissao t on t.id_tipo_comissao = a.id_tipo_comissao
 where a.id_entidade = :ID_ENTIDADE)");
    comissao->ParamByName("ID_ENTIDADE")->SetValue(IdEntidade);
    return comissao;
}

// The agent's commission type is a value typed per order.
bool TF_OrdemCompraDetalhe::ComissaoDigitada(const Variant& IdEntidade) const {
    auto comissao = ConsultaComissao(IdEntidade);
    comissao->Open();
    // An agent without a commission type gives false, like any calculation method other than "F".
    return !comissao->IsEmpty() && comissao->Fields(0)->AsString() == "F";
}

void TF_OrdemCompraDetalhe::DBEdit1Enter(TComponent*) {
    // Remembered on entry so that AtualizaComissaoEspecie, called on exit, can tell a changed
    // agent from one merely visited.
    vAssessorAnterior = static_cast<int>(Ordem().FieldByName("Código Assessor")->AsInteger());
}

void TF_OrdemCompraDetalhe::DBEdit1Exit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    // Starts from false so that the early return for an empty code doesn't keep the answer of the
    // agent typed before.
    digita_comissao = false;
    TField* codigo = ordem.FieldByName("Código Assessor");
    TField* entidade = ordem.FieldByName("ID_ENTIDADE_ACESSOR");
    if (codigo->IsNull()) {
        entidade->Clear();
    } else {
        AtivaEntidade(codigo->AsVariant());
        // The user types the code, while the checks and the stored link use the entity's id, so
        // the id is resolved before anything else is tested.
        entidade->SetAsVariant(Q_Entidade->FieldByName("ID_ENTIDADE")->AsVariant());
    }
    if (NuloOuZero(codigo)) {
        ordem.FieldByName("Assessor Pecuário")->Clear();
        return;
    }
    if (u_talpo::EntidadeAtiva(entidade->AsFloat()) == 0) {
        MessageDlg("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
                   "Entidades! ",
                   mtError, {mbOK});
        Abort();
    }
    // Being an active entity isn't enough; it must have the agent relationship. Otherwise the code
    // is cleared and the focus returns, without an Abort, so the commission steps below still run.
    if (TemTipoEntidade(entidade->AsVariant(), "ID_TIPO_ASSESSOR")) {
        ordem.FieldByName("Assessor Pecuário")
            ->SetAsVariant(u_talpo::BuscaValor("talpo_ven.entidade", "nome", "codigo_entidade", "", codigo->AsVariant()));
    } else {
        MessageDlg("O Código selecionado não é um assessor valido! ", mtInformation, {mbOK});
        codigo->Clear();
        Foca(DBEdit1);
        ordem.FieldByName("Assessor Pecuário")->Clear();
    }
    digita_comissao = ComissaoDigitada(entidade->AsVariant());
    DigitaValorComissao();
    // Comes last: the rates of the items depend on the agent just accepted.
    AtualizaComissaoEspecie();
}

void TF_OrdemCompraDetalhe::DBEdit2Exit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    TField* codigo = ordem.FieldByName("Código Pecuarista");
    TField* proprietario = ordem.FieldByName("ID_ENTIDADE_PROPRIETARIO");
    if (!codigo->IsNull()) {
        AtivaEntidade(codigo->AsVariant());
        const Variant id = Q_Entidade->FieldByName("ID_ENTIDADE")->AsVariant();
        proprietario->SetAsVariant(id);
        // The order stores the rancher's entity id in two fields, and both are set together so
        // that the checks on either see the same person.
        ordem.FieldByName("ID_PECUARISTA")->SetAsVariant(id);
        // The signature card belongs to the rancher, so its panel is refreshed as soon as the id
        // changes.
        AtualizaCartaoAssinatura();
    }
    if (NuloOuZero(codigo)) {
        ordem.FieldByName("Pecuarista")->Clear();
    } else {
        if (u_talpo::EntidadeAtiva(proprietario->AsFloat()) == 0) {
            MessageDlg("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                       "Entidades! ",
                       mtError, {mbOK});
            Abort();
        }
        if (TemTipoEntidade(proprietario->AsVariant(), "ID_TIPO_PROPRIETARIO")) {
            ordem.FieldByName("Pecuarista")->SetAsString(Q_Entidade->FieldByName("NOME")->AsString());
        } else {
            MessageDlg("O Código selecionado não é um pecuarista válido! ", mtInformation, {mbOK});
            Foca(DBEdit2);
            ordem.FieldByName("Pecuarista")->Clear();
        }
        auto pecuarista = NovaConsulta(R"(select case p.previdencia_contribuicao
            when 'I' then 'Contribuinte Individual'
            when 'S' then 'Segurado Especial'
            else 'Não Informado' end previdencia,
       p.destaca_funrural, p.tipo_pessoa
  from talpo_pec.pecuarista p
 where p.id_entidade = :ID_ENTIDADE)");
        pecuarista->ParamByName("ID_ENTIDADE")->SetValue(proprietario->AsVariant());
        pecuarista->Open();
        if (!pecuarista->IsEmpty()) {
            ordem.FieldByName("PREVIDENCIA")->SetAsString(pecuarista->FieldByName("PREVIDENCIA")->AsString());
            TField* funrural = ordem.FieldByName("Funrural");
            // A rancher without the highlight gets the check box hidden and the exemption set to
            // 0, even if the order was marked free before.
            if (pecuarista->FieldByName("DESTACA_FUNRURAL")->AsFloat() != 1) {
                DBCheckBox4->SetVisible(false);
                funrural->SetAsInteger(0);
            } else {
                DBCheckBox4->SetVisible(true);
                // A legal entity is free of Funrural; decided only when the rancher is new to the row.
                const bool novo = ordem.State() == TDataSetState::dsInsert ||
                                  (ordem.State() == TDataSetState::dsEdit &&
                                   codigo->AsString() != codigo->OldValue().AsString());
                // For a new rancher, type "F" gives 0 and any other type gives 1. When the code is
                // the one the row was read with, the value stays, so leaving the field again
                // doesn't undo what the user marked.
                if (novo) funrural->SetAsInteger(pecuarista->FieldByName("TIPO_PESSOA")->AsString() != "F" ? 1 : 0);
            }
        }
        if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
            MessageDlg("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista " +
                           codigo->AsString() + " - " + ordem.FieldByName("Pecuarista")->AsString(),
                       mtWarning, {mbOK});
            Foca(DBEdit2);
            Abort();
        }
    }
    // Runs also for an emptied code, and proposes the accepted rancher as responsible when the
    // slaughter type asks for one.
    AtualizaResponsavelAbate(ordem.FieldByName("TIPO_ABATE")->AsString());
}

// Keeps the property code as it stood on entry, despite the name; the exit compares it with the
// accepted one to decide whether the items' schedule prices need work.
void TF_OrdemCompraDetalhe::DBEdit3Enter(TComponent*) { GuardaEntradaUF = DBEdit3->Text(); }

void TF_OrdemCompraDetalhe::DBEdit3Exit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    TField* propriedade = ordem.FieldByName("ID_PROPRIEDADE_RURAL");
    if (NuloOuZero(propriedade)) {
        Limpa(ordem, {"Propriedade Rural", "cidade", "Distância Asfalto", "Distância Terra", "UF", "Distância Total"});
    } else {
        const double id = propriedade->AsFloat();
        // The property has to be valid for the order's rancher, so the rancher must be filled in
        // first.
        if (F_OrdemCompra && !F_OrdemCompra->ValidaPropriedade(ordem.FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat(), id)) {
            Foca(DBEdit3);
            Abort();
        }
        if (F_OrdemCompra) {
            TQuery* bloqueio = F_OrdemCompra->Q_VerificaSituacao;
            Reabre(bloqueio, "ID_PROPRIEDADE_RURAL", Variant(id));
            // A block stops the property unless the situation of its approval is "A"; no row in
            // the query means no block.
            if (!bloqueio->IsEmpty() && bloqueio->FieldByName("Tipo")->AsString() == "B" &&
                bloqueio->FieldByName("SITUACAO_APROVACAO")->AsString() != "A") {
                Application->MessageBox("Atenção! Propriedade Rural Bloqueada!\rMotivo: " +
                                            bloqueio->FieldByName("Motivo")->AsString(),
                                        "Atenção", MB_OK | MB_ICONWARNING);
                Foca(DBEdit3);
                Abort();
            }
        }
        AceitaPropriedade(id);
    }
    // Entering with 15 and leaving with 22 differs, so the items take the prices of the new
    // property's state. Leaving with 15 again makes both texts equal, and nothing is rewritten.
    if (GuardaEntradaUF != GuardaSaidaUF) AtualizaPautaItens();
    // Runs after AceitaPropriedade and replaces the three distances it copied from the property
    // with the ones calculated for the company.
    if (EmEdicaoOuInsercao(&ordem)) CalculaDistancias(propriedade->AsFloat());
}

// The property's name, city, state, distances, registry number and coordinates.
void TF_OrdemCompraDetalhe::AceitaPropriedade(double IdPropriedade) {
    TQuery& ordem = Ordem();
    ordem.FieldByName("Propriedade Rural")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_pec.propriedade_rural", "descricao", "id_propriedade_rural", "",
                                           Variant(IdPropriedade)));
    // The counterpart of GuardaEntradaUF, taken just for a property that passed the checks.
    GuardaSaidaUF = DBEdit3->Text();
    // The joins go through the postal code to the city, so a property without either returns
    // nothing and the row keeps its earlier values. In the total a null stretch counts as 0: 30 of
    // asphalt and no dirt distance give 30.
    auto dados = NovaConsulta(R"(select c.descricao cidade, p.distancia_asfalto, p.distancia_terra, p.numero_car,
       p.latitude, p.longitude, c.uf, nvl(p.distancia_asfalto, 0) + nvl(p.distancia_terra, 0) distancia_total
  from talpo_pec.propriedade_rural p
  join talpo_fin.cep e on e.cep = p.cep
  join talpo_fin.cidade c on c.id_cidade = e.id_cidade
 where p.id_propriedade_rural = :ID_PROPRIEDADE_RURAL)");
    dados->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(IdPropriedade);
    dados->Open();
    if (dados->IsEmpty()) return;
    static const std::pair<const char*, const char*> campos[] = {
        {"cidade", "CIDADE"},
        {"NUMERO_CAR", "NUMERO_CAR"},
        {"Distância Asfalto", "DISTANCIA_ASFALTO"},
        {"Distância Terra", "DISTANCIA_TERRA"},
        {"UF", "UF"},
        {"Distância Total", "DISTANCIA_TOTAL"},
        {"LATITUDE", "LATITUDE"},
        {"LONGITUDE", "LONGITUDE"},
    };
    for (const auto& [campo, coluna] : campos) ordem.FieldByName(campo)->SetAsVariant(dados->FieldByName(coluna)->AsVariant());
    Reabre(Q_PropriedadeRural, "ID_PROPRIEDADE_RURAL", Variant(IdPropriedade));
}

// The state's schedule price of each item's species, written at once.
void TF_OrdemCompraDetalhe::AtualizaPautaItens() {
    if (!Q_Item_Ordem_Compra_Gado->Active() || Q_Item_Ordem_Compra_Gado->IsEmpty()) return;
    // Prices depend on state and species. One query looks the price up and another writes it, both
    // reused for each item with new parameters.
    auto Q_AtualizaPauta = NovaConsulta(R"(select p.valor
  from talpo_pec.pauta_compra_gado p
 where p.uf = :UF
   and p.id_especie_gado = :ID_ESPECIE_GADO)");
    auto grava = NovaConsulta(R"(update talpo_pec.item_ordem_compra_gado
   set valor_pauta = :VALOR_PAUTA
 where id_item_ordem_compra_gado = :ID_ITEM_ORDEM_COMPRA_GADO)");
    const Variant uf = Ordem().FieldByName("UF")->AsVariant();
    Q_Item_Ordem_Compra_Gado->First();
    while (!Q_Item_Ordem_Compra_Gado->Eof()) {
        Q_AtualizaPauta->Close();
        Q_AtualizaPauta->ParamByName("UF")->SetValue(uf);
        Q_AtualizaPauta->ParamByName("ID_ESPECIE_GADO")
            ->SetValue(Q_Item_Ordem_Compra_Gado->FieldByName("Código")->AsVariant());
        Q_AtualizaPauta->Open();
        // A species without a price for the state gets null, so a price from the former state
        // doesn't remain.
        grava->ParamByName("VALOR_PAUTA")
            ->SetValue(Q_AtualizaPauta->IsEmpty() ? Variant() : Q_AtualizaPauta->Fields(0)->AsVariant());
        grava->ParamByName("ID_ITEM_ORDEM_COMPRA_GADO")
            ->SetValue(Q_Item_Ordem_Compra_Gado->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->AsVariant());
        grava->ExecSQL();
        Q_Item_Ordem_Compra_Gado->Next();
    }
    // The updates went straight to the table, so the grid has to be read again to show them.
    AtivaQuery();
}

void TF_OrdemCompraDetalhe::CalculaDistancias(double IdPropriedade) {
    auto distancias = NovaConsulta(R"(select
  pkg_propriedade_rural_distanc.distancia_propriedade_rural(:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'T') terra,
  pkg_propriedade_rural_distanc.distancia_propriedade_rural(:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'A') asfalto)");
    distancias->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(IdPropriedade);
    // The distance depends on the company it is measured to: the one chosen in the list, or the
    // order's own when there is no list window.
    distancias->ParamByName("CODIGO_EMPRESA")
        ->SetValue(F_OrdemCompra ? Variant(F_OrdemCompra->Empresa()) : Ordem().FieldByName("Empresa")->AsVariant());
    distancias->Open();
    const double terra = distancias->FieldByName("TERRA")->AsFloat();
    const double asfalto = distancias->FieldByName("ASFALTO")->AsFloat();
    TQuery& ordem = Ordem();
    ordem.FieldByName("Distância Asfalto")->SetAsFloat(asfalto);
    ordem.FieldByName("Distância Terra")->SetAsFloat(terra);
    ordem.FieldByName("Distância Total")->SetAsFloat(asfalto + terra);
}

// ---- Searches ---------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Pesquisa(TDBEdit* Campo, const char* NomeCampo, const std::string& SQL,
                                     void (TF_OrdemCompraDetalhe::*Saida)(TComponent*)) {
    // The search puts the focus on the field and, after a choice, runs that field's exit handler
    // by hand, so a picked code goes through the same checks and fills the same fields as a typed
    // one. Giving up the search returns null and leaves the row untouched, not even in edit.
    Foca(Campo);
    const Variant escolhido = F_PesquisaGlobal5->Open(SQL, 1, 2, 3, pgWordSearch, "");
    if (escolhido.IsNull()) return;
    LinhaEmEdicao().FieldByName(NomeCampo)->SetAsVariant(escolhido);
    (this->*Saida)(Campo);
}

namespace {

// Entities with a relationship of the given type code (6 agent, 5 owner).
std::string EntidadesDoTipo(const char* codigoTipo, const char* restricao) {
    // "distinct" keeps an entity with several relationships of the type on one line. Both
    // arguments are joined into the SQL text, so they must be fixed text from the code, and the
    // restriction has to begin with its own "and".
    return std::string(R"(select distinct e.codigo_entidade "Entidade", e.nome "Nome", e.cpf_cnpj "CPF_CNPJ"
  from talpo_ven.v_entidade e
  join talpo_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade
 where r.id_tipo_entidade = (select t.id_tipo_entidade from talpo_ven.tipo_entidade t where t.codigo = )") +
           codigoTipo + ")" + restricao;
}

bool F3(Word key) { return key == VK_F3; }

} // namespace

void TF_OrdemCompraDetalhe::SpeedButton12Click(TComponent*) {
    Pesquisa(DBEdit1, "Código Assessor", EntidadesDoTipo("6", ""), &TF_OrdemCompraDetalhe::DBEdit1Exit);
}

void TF_OrdemCompraDetalhe::SpeedButton9Click(TComponent*) {
    Pesquisa(DBEdit2, "Código Pecuarista",
             EntidadesDoTipo("5", "\n   and exists (select 1 from talpo_pec.pecuarista p where p.id_entidade = e.id_entidade)"),
             &TF_OrdemCompraDetalhe::DBEdit2Exit);
}

void TF_OrdemCompraDetalhe::SpeedButton10Click(TComponent*) {
    // Both memories are emptied so that a comparison left over from an earlier property can't
    // decide whether the items are priced again for the one about to be chosen.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    // Lists the properties of the order's rancher. Without a rancher the comparison is with null
    // and nothing is listed. Of the blocking history the latest entry counts, by date and then by
    // id: a "B" hides the property, and one without history passes because the missing value
    // becomes a blank.
    const std::string sql = R"(select p.id_propriedade_rural "Propriedade Rural", p.descricao "Descrição", p.cep "Cep",
       p.endereco || ', ' || p.numero "Endereço", p.telefone "Telefone"
  from talpo_pec.propriedade_rural p
 where p.id_entidade = )" + NumeroSQL(Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")) + R"(
   and nvl((select h.tipo
              from talpo_pec.historico_bloqueio_propriedade h
             where h.id_propriedade_rural = p.id_propriedade_rural
             order by h.data desc, h.id_historico_bloqueio desc
             limit 1), ' ') <> 'B')";
    Pesquisa(DBEdit3, "ID_PROPRIEDADE_RURAL", sql, &TF_OrdemCompraDetalhe::DBEdit3Exit);
}

void TF_OrdemCompraDetalhe::b_destino_abateClick(TComponent*) {
    // The same conditions the exit handler tests, so a destination picked here is also accepted
    // there. A null "ativo" counts as active.
    Pesquisa(DBEdt_Procedencia, "SIGLA", R"(select d.sigla "Sigla", d.descricao "Descrição"
  from talpo_pec.destino_abate d
 where d.tipo_destino = 'P'
   and nvl(d.ativo, 1) = 1)",
             &TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit);
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick(TComponent*) {
    Pesquisa(DBEDT_ResponsavelAbate, "CODIGO_RESPONSAVEL_ABATE",
             R"(select e.codigo_entidade "Entidade", e.nome "Nome", e.cpf_cnpj "CPF_CNPJ"
  from talpo_ven.entidade e
 where e.ativa = 1)",
             &TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit);
}

void TF_OrdemCompraDetalhe::b_transportadoraClick(TComponent*) {
    Pesquisa(DBEdit6, "Código Transportadora", R"(select t.sequencial_transportadora "Código", t.razao_social "Razão Social"
  from talpo_ven.transportadora t)",
             &TF_OrdemCompraDetalhe::DBEdit6Exit);
}

namespace {

// The national currency and the two foreign ones of the configuration.
const char* const kMoedasConfiguradas = R"(i.codigo_indice in (select c.moeda_nacional from talpo.config_talpo c
                           union all select c.moeda_estrangeira1 from talpo.config_talpo c
                           union all select c.moeda_estrangeira2 from talpo.config_talpo c))";

} // namespace

void TF_OrdemCompraDetalhe::b_moedaClick(TComponent*) {
    Pesquisa(DBEdit4, "Código Moeda",
             std::string(R"(select i.codigo_indice "Código", i.descricao "Descrição"
  from talpo_fin.indice i
 where )") + kMoedasConfiguradas + "\n order by i.codigo_indice",
             &TF_OrdemCompraDetalhe::DBEdit4Exit);
}

void TF_OrdemCompraDetalhe::DBEdit1KeyDown(TComponent*, Word& Key, TShiftState) {
    if (F3(Key)) SpeedButton12Click(SpeedButton12);
}

void TF_OrdemCompraDetalhe::DBEdit2KeyDown(TComponent*, Word& Key, TShiftState) {
    if (F3(Key)) SpeedButton9Click(SpeedButton9);
}

void TF_OrdemCompraDetalhe::DBEdit3KeyDown(TComponent*, Word& Key, TShiftState) {
    if (F3(Key)) SpeedButton10Click(SpeedButton10);
}

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaKeyDown(TComponent*, Word& Key, TShiftState) {
    if (F3(Key)) b_destino_abateClick(b_destino_abate);
}

void TF_OrdemCompraDetalhe::DBEdit4KeyDown(TComponent*, Word& Key, TShiftState) {
    // The key obeys the state of the button, so locking the button closes the keyboard's way into
    // the search as well.
    if (F3(Key) && b_moeda->Enabled()) b_moedaClick(b_moeda);
}

void TF_OrdemCompraDetalhe::DBEdit6KeyDown(TComponent*, Word& Key, TShiftState) {
    // Follows the carrier button, which AdrockDBRadioGroup1Click and the approval lock disable.
    if (F3(Key) && b_transportadora->Enabled()) b_transportadoraClick(b_transportadora);
}

// ---- Destination, slaughter type, responsible --------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    // Taken from the control's text, since the row's field may not hold what was just typed.
    const std::string sigla = DBEdt_Procedencia->Text();
    if (!sigla.empty()) {
        // Looked up as typed: no case folding.
        auto destino = NovaConsulta(R"(select d.sigla, d.rastreado, d.descricao, d.id_destino_abate,
       d.exige_conferencia_assinatura
  from talpo_pec.destino_abate d
 where d.sigla = :SIGLA
   and d.tipo_destino = 'P'
   and nvl(d.ativo, 1) = 1)");
        destino->ParamByName("SIGLA")->SetAsString(sigla);
        destino->Open();
        if (!destino->IsEmpty()) {
            ordem.FieldByName("RASTREADO")->SetAsVariant(destino->FieldByName("RASTREADO")->AsVariant());
            ordem.FieldByName("Descricao_Destino_Abate")->SetAsVariant(destino->FieldByName("DESCRICAO")->AsVariant());
            ordem.FieldByName("ID_DESTINO_ABATE")->SetAsVariant(destino->FieldByName("ID_DESTINO_ABATE")->AsVariant());
            ordem.FieldByName("EXIGE_CONFERENCIA_ASSINATURA")
                ->SetAsVariant(destino->FieldByName("EXIGE_CONFERENCIA_ASSINATURA")->AsVariant());
        } else {
            ordem.FieldByName("Descricao_Destino_Abate")->Clear();
            MessageDlg("Sigla não cadastrada ou inativa!!", mtWarning, {mbOK});
            Foca(DBEdt_Procedencia);
            ordem.FieldByName("SIGLA")->Clear();
            // Set to 0 so that AtualizaCartaoAssinatura, called at the end, hides the signature
            // panel for a destination that was not found.
            ordem.FieldByName("EXIGE_CONFERENCIA_ASSINATURA")->SetAsInteger(0);
        }
    } else {
        Limpa(ordem, {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"});
    }
    AtualizaCartaoAssinatura();
}

void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click(TComponent*) {
    TQuery& ordem = Ordem();
    // The event can fire while the row is merely being displayed, and then nothing may be written.
    if (!EmEdicaoOuInsercao(&ordem)) return;
    // The second option gives "T"; anything else, including no option selected, gives "P".
    const std::string tipo = cxDBRadioGroup1->ItemIndex() == 1 ? "T" : "P";
    ordem.FieldByName("TIPO_ABATE")->SetAsString(tipo);
    // The responsible party is filled in or cleared automatically only for a new order. On a
    // stored one, changing the type shows or hides the panel and leaves the recorded responsible
    // alone.
    if (ordem.State() == TDataSetState::dsInsert) AtualizaResponsavelAbate(tipo);
    PNL_ResponsavelAbate->SetVisible(tipo == "T");
    if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
        MessageDlg("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista " +
                       ordem.FieldByName("Código Pecuarista")->AsString() + " - " +
                       ordem.FieldByName("Pecuarista")->AsString(),
                   mtWarning, {mbOK});
        Abort();
    }
}

void TF_OrdemCompraDetalhe::AtualizaResponsavelAbate(const std::string& TipoAbate) {
    TQuery& ordem = Ordem();
    // Every type but "T" does without a responsible party, so the panel goes and its three fields
    // are emptied if the row is open for writing.
    if (TipoAbate != "T") {
        PNL_ResponsavelAbate->SetVisible(false);
        if (EmEdicaoOuInsercao(&ordem))
            Limpa(ordem, {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"});
        return;
    }
    PNL_ResponsavelAbate->SetVisible(true);
    const TField* pecuarista = ordem.FieldByName("Código Pecuarista");
    // A responsible already chosen is kept, and nothing is proposed while the field is locked or
    // the order has no rancher.
    if (!DBEDT_ResponsavelAbate->Enabled() || !ordem.FieldByName("CODIGO_RESPONSAVEL_ABATE")->IsNull() ||
        pecuarista->IsNull())
        return;
    TQuery& linha = LinhaEmEdicao();
    // By default the rancher answers for the slaughter: id, code and name are filled together so
    // that they describe the same entity.
    linha.FieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE")->SetAsVariant(linha.FieldByName("ID_PECUARISTA")->AsVariant());
    linha.FieldByName("CODIGO_RESPONSAVEL_ABATE")->SetAsVariant(pecuarista->AsVariant());
    linha.FieldByName("RESPONSAVEL_ABATE")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_ven.entidade", "nome", "id_entidade", "",
                                           linha.FieldByName("ID_PECUARISTA")->AsVariant()));
}

void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    if (Trim(DBEDT_ResponsavelAbate->Text()).empty()) {
        Limpa(ordem, {"ID_ENTIDADE_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"});
        return;
    }
    TField* codigo = ordem.FieldByName("CODIGO_RESPONSAVEL_ABATE");
    TField* responsavel = ordem.FieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE");
    if (!codigo->IsNull()) {
        AtivaEntidade(codigo->AsVariant());
        responsavel->SetAsVariant(Q_Entidade->FieldByName("ID_ENTIDADE")->AsVariant());
    }
    // Covers both an unknown code and a text without a code. Fields are cleared before the message
    // and Abort, so a name from the earlier responsible doesn't stay beside a missing id.
    if (responsavel->AsFloat() == 0) {
        Limpa(ordem, {"RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE"});
        MessageDlg("Responsável não encontrado, ou não cadastrado", mtWarning, {mbOK});
        Foca(DBEDT_ResponsavelAbate);
        Abort();
    }
    // The order's rancher, not the responsible, must be active.
    if (u_talpo::EntidadeAtiva(ordem.FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat()) == 0) {
        MessageDlg("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   mtError, {mbOK});
        Abort();
    }
    ordem.FieldByName("RESPONSAVEL_ABATE")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_ven.entidade", "nome", "id_entidade", "", responsavel->AsVariant()));
}

// ---- Freight, carrier, currency, negotiated term ------------------------------------------------

void TF_OrdemCompraDetalhe::AdrockDBRadioGroup1Click(TComponent*) {
    // With the second freight option no carrier applies: the field turns grey and read-only and
    // its search is disabled; the first option restores all three.
    const bool produtor = AdrockDBRadioGroup1->ItemIndex() == 1;
    DBEdit6->SetReadOnly(produtor);
    DBEdit6->SetColor(produtor ? clBtnFace : clWindow);
    b_transportadora->SetEnabled(!produtor);
    if (!produtor) return;
    TQuery& ordem = Ordem();
    if (!ordem.Active() || ordem.IsEmpty()) return;
    // Returns before LinhaEmEdicao when there is nothing to clear. The opening also calls this
    // handler, and the order would otherwise go into edit for no change.
    if (ordem.FieldByName("Código Transportadora")->IsNull() && ordem.FieldByName("Razão Social Transportadora")->IsNull())
        return;
    Limpa(LinhaEmEdicao(), {"Código Transportadora", "Razão Social Transportadora"});
}

void TF_OrdemCompraDetalhe::DBEdit6Exit(TComponent*) {
    TQuery& ordem = Ordem();
    if (!EmEdicaoOuInsercao(&ordem)) return;
    // The name takes whatever the lookup returns, with no message for a code that isn't found.
    ordem.FieldByName("Razão Social Transportadora")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_ven.transportadora", "razao_social", "sequencial_transportadora", "",
                                           ordem.FieldByName("Código Transportadora")->AsVariant()));
}

void TF_OrdemCompraDetalhe::DBEdit4Exit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    // Accepts the same currencies the search offers. A code outside them leaves the description
    // null, which is the user's sign, as the code itself is not refused.
    auto moeda = NovaConsulta((std::string(R"(select i.descricao
  from talpo_fin.indice i
 where i.codigo_indice = :CODIGO_INDICE
   and )") + kMoedasConfiguradas)
                                  .c_str());
    moeda->ParamByName("CODIGO_INDICE")->SetValue(ordem.FieldByName("Código Moeda")->AsVariant());
    moeda->Open();
    ordem.FieldByName("Descrição Moeda")->SetAsVariant(moeda->IsEmpty() ? Variant() : moeda->Fields(0)->AsVariant());
}

void TF_OrdemCompraDetalhe::DBEdit5Enter(TComponent*) {
    if (!EmEdicaoOuInsercao(&Ordem())) return;
    // The header is stored before the price is read, and the check box for prices by term follows
    // the table found.
    GravaOrdemEmEdicao();
    Reabre(QPrecoOriginacao, "ID_PRECO_ORIGINACAO", Ordem().FieldByName("id_preco_originacao")->AsVariant());
    pnlPrecoNegociadoDiasPrazo->SetVisible(FlagLigada(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO"));
}

void TF_OrdemCompraDetalhe::DBEdit5Exit(TComponent*) {
    TQuery& ordem = Ordem();
    if (!EmEdicaoOuInsercao(&ordem)) return;
    TField* prazo = ordem.FieldByName("DIAS_PRAZO_NEGOCIADO");
    // The smallest accepted term is 1 day: 0 and -3 are cleared after the message, and the
    // negotiation isn't read again.
    if (prazo->AsFloat() <= 0) {
        MessageDlg("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia ", mtWarning, {mbOK});
        prazo->Clear();
        return;
    }
    // Stored first, so that the negotiation by species is read against the term the database now
    // holds.
    GravaOrdemEmEdicao();
    Reabre(QNegociacaoEspecie, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
}

// ---- Commission by species ------------------------------------------------------------------------

TComissaoEspecie TF_OrdemCompraDetalhe::ComissaoEspecie(const std::string& CodigoAssessor) {
    // Starts from the default object, which is also the answer for a blank code or an agent
    // without a commission type, so callers needn't handle an error. The entity code is compared
    // as text, so typed characters that aren't digits find nothing instead of failing in a
    // conversion.
    TComissaoEspecie comissao;
    const std::string codigo = Trim(CodigoAssessor);
    if (codigo.empty()) return comissao;
    auto tipo = NovaConsulta(R"(select t.id_tipo_comissao, t.metodo_calculo, t.tipo_valor_percentual,
       t.alterar_aliquota_negociacao
  from talpo_ven.entidade e
  join talpo_pec.assessor_pecuario a on a.id_entidade = e.id_entidade
  join talpo_pec.tipo_comissao t on t.id_tipo_comissao = a.id_tipo_comissao
 where e.codigo_entidade::text = :CODIGO_ENTIDADE)");
    tipo->ParamByName("CODIGO_ENTIDADE")->SetAsString(codigo);
    tipo->Open();
    if (tipo->IsEmpty()) return comissao;
    comissao.idEspecieComissao = static_cast<int>(tipo->FieldByName("ID_TIPO_COMISSAO")->AsInteger());
    // Rates by species apply when the method is "P" and the kind of value is "E", both at once.
    comissao.utiliza = tipo->FieldByName("METODO_CALCULO")->AsString() == "P" &&
                       tipo->FieldByName("TIPO_VALOR_PERCENTUAL")->AsString() == "E";
    comissao.permite_alterar_aliquota = static_cast<int>(tipo->FieldByName("ALTERAR_ALIQUOTA_NEGOCIACAO")->AsInteger());
    return comissao;
}

double TF_OrdemCompraDetalhe::aliquotaComissaoEspecie(int IdTipoComissao, int IdEspecie) {
    auto aliquota = NovaConsulta(R"(select c.aliquota_comissao
  from talpo_pec.tipo_comissao_especie c
 where c.id_tipo_comissao = :ID_TIPO_COMISSAO
   and c.id_especie_gado = :ID_ESPECIE_GADO)");
    aliquota->ParamByName("ID_TIPO_COMISSAO")->SetAsInteger(IdTipoComissao);
    aliquota->ParamByName("ID_ESPECIE_GADO")->SetAsInteger(IdEspecie);
    aliquota->Open();
    // A missing rate is an error and not 0, as the agent would otherwise go without commission on
    // that species unnoticed; the message names the commission type to complete.
    if (aliquota->IsEmpty())
        throw Exception("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies informadas "
                        "nos itens no Tipo de Comissão [" +
                        IntToStr(IdTipoComissao) + "]");
    return aliquota->Fields(0)->AsFloat();
}

void TF_OrdemCompraDetalhe::AtualizaComissaoEspecie() {
    TQuery& ordem = Ordem();
    const TField* assessor = ordem.FieldByName("Código Assessor");
    const TComissaoEspecie comissao = ComissaoEspecie(assessor->AsString());
    TDBGridColumns& colunas = DBGrid13->Columns();
    for (int i = 0; i < colunas.Count(); ++i)
        if (SameText(colunas[i]->FieldName, "ALIQUOTA_COMISSAO")) colunas[i]->Visible = comissao.utiliza == 1;
    const bool modificacao = SituacaoAtual() == "FE" && ordem.FieldByName("ID_MODIFICA_OC")->AsFloat() > 0;
    // Two ways lead on: a closed order under modification, or an order where adding items is
    // allowed and the species check is 0. In other cases this stops after setting the column's
    // visibility.
    if (!modificacao && (!habilitaBotaoInclui() || ValorParametro("VALIDAR_ESPECIE_NEGOCIADA_OC") != 0)) return;
    const int codigo = static_cast<int>(assessor->AsInteger());
    // Same agent, same rates: the items are rewritten just when the agent changed.
    if (codigo == vAssessorAnterior || !Q_Item_Ordem_Compra_Gado->Active() || Q_Item_Ordem_Compra_Gado->IsEmpty())
        return;
    vAssessorAnterior = codigo;
    Q_Item_Ordem_Compra_Gado->First();
    while (!Q_Item_Ordem_Compra_Gado->Eof()) {
        // A missing rate stops here; the items already done keep their new rate.
        const double aliquota =
            comissao.utiliza == 1
                ? aliquotaComissaoEspecie(comissao.idEspecieComissao,
                                          static_cast<int>(Q_Item_Ordem_Compra_Gado->FieldByName("Código")->AsInteger()))
                : 0;
        Q_Item_Ordem_Compra_Gado->Edit();
        Q_Item_Ordem_Compra_Gado->FieldByName("ALIQUOTA_COMISSAO")->SetAsFloat(aliquota);
        // Each item is stored by itself before moving on. For an agent without rates by species
        // the rate becomes 0, so nothing of the earlier agent remains.
        GravaSeEditando(Q_Item_Ordem_Compra_Gado);
        Q_Item_Ordem_Compra_Gado->Next();
    }
}

void TF_OrdemCompraDetalhe::DigitaValorComissao() {
    lb_Comissao->SetVisible(digita_comissao);
    DBE_Comissao->SetVisible(digita_comissao);
}

void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool Habilita) {
    // Inside this method the parameter hides the helper of the same name, so the control is set
    // directly. A hidden commission field is left as it is.
    if (!DBE_Comissao->Visible()) return;
    DBE_Comissao->SetEnabled(Habilita);
    DBE_Comissao->SetColor(Habilita ? clWindow : clMenu);
}

// ---- Signature card ---------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaCartaoAssinatura() {
    TQuery& ordem = Ordem();
    // Hidden at the start and shown again just at the end, so every early return below leaves the
    // button unavailable.
    bVisualizarCartaoAssinatura->SetVisible(false);
    const bool exige = Numero(&ordem, "EXIGE_CONFERENCIA_ASSINATURA") == 1;
    pnlCartaoAssinatura->SetVisible(exige);
    const TField* pecuarista = ordem.FieldByName("ID_PECUARISTA");
    // No card is looked up without a rancher or when the destination doesn't ask for the check; in
    // the latter case the panel is hidden as well.
    if (pecuarista->IsNull() || !exige) return;
    Reabre(Q_PecuaristaCartaoAssinatura, "ID_ENTIDADE", pecuarista->AsVariant());
    if (Q_PecuaristaCartaoAssinatura->IsEmpty()) {
        pnlCartaoAssinatura->SetColor(clRed);
        lblCartaoAssinatura->SetCaption("Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
        return;
    }
    const TField* vigencia = Q_PecuaristaCartaoAssinatura->FieldByName("DATA_VIGENCIA");
    if (!vigencia->IsNull()) {
        // Any validity date counts as expired, whatever its value.
        pnlCartaoAssinatura->SetColor(clRed);
        lblCartaoAssinatura->SetCaption("Cartão de Assinatura Expirado em " +
                                        FormatDateTime("dd/mm/yyyy", vigencia->AsDateTime()));
        return;
    }
    pnlCartaoAssinatura->SetColor(RGB(0, 185, 0));
    lblCartaoAssinatura->SetCaption("Cartão de Assinatura Anexado");
    // The card's button goes to the last place on the tool bar, after Exit.
    bVisualizarCartaoAssinatura->SetParent(nullptr);
    bVisualizarCartaoAssinatura->SetParent(ToolBar1);
    bVisualizarCartaoAssinatura->SetVisible(true);
}

void TF_OrdemCompraDetalhe::bVisualizarCartaoAssinaturaClick(TComponent*) { AbreCartaoAssinatura(); }

void TF_OrdemCompraDetalhe::AbreCartaoAssinatura() {
    const bool lido = Q_PecuaristaCartaoAssinatura->Active() && !Q_PecuaristaCartaoAssinatura->IsEmpty();
    // The card is opened from the row AtualizaCartaoAssinatura read last; a query never opened and
    // an empty one both give an empty name and the message.
    const std::string nome = lido ? Q_PecuaristaCartaoAssinatura->FieldByName("CARTAO_ASSINATURA_NOME")->AsString() : "";
    if (nome.empty()) {
        MessageDlg("Cartão de Assinatura não Anexado! Verifique.", mtInformation, {mbOK});
        return;
    }
    try {
        // The process's private temporary folder: no other user reads the card
        // or plants a link where it is written. It goes when the library is
        // unloaded, since the program that shows it may still be reading it.
        const std::string pasta = MakePrivateFolder(ProcessTemporaryFolder() + "KESTROVA");
        // Only the file's own name: a stored name never leaves the folder.
        const std::string arquivo = std::filesystem::path(nome).filename().string();
        // The content is taken from the row before the earlier file is removed, so a failed
        // reading leaves that file in place.
        const Bytes conteudo = Q_PecuaristaCartaoAssinatura->FieldByName("CARTAO_ASSINATURA_ARQUIVO")->AsVariant().AsBytes();
        // Opening the card again writes it anew.
        std::error_code semArquivo;
        // The error code form doesn't throw, so a first opening, with no file to remove, goes on.
        // The removal is needed because the file is then created exclusively.
        std::filesystem::remove(pasta + arquivo, semArquivo);
        Application->Driver().OpenDocument(
            CreateExclusiveFile(pasta, arquivo, std::string(conteudo.begin(), conteudo.end())));
    } catch (const std::exception& erro) {
        throw Exception(std::string("Erro ao Carregar o Cartão de Assinatura!") + erro.what());
    }
}

// ---- Funrural rate ------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {
    // Label27 works as the switch: MostraInssEFunrural hides it when the company doesn't print
    // INSS or the order is free of Funrural, and then no rate is worked out.
    if (!Label27->Visible()) return;
    TQuery& ordem = Ordem();
    auto pecuarista = NovaConsulta(R"(select p.destaca_funrural, p.tipo_pessoa, nvl(p.incidencia_funrural, 'R') incidencia,
       nvl(p.aliquota_funrural, 0) aliquota_funrural
  from talpo_pec.pecuarista p
 where p.id_entidade = :ID_ENTIDADE)");
    AtivaEntidade(ordem.FieldByName("Código Pecuarista")->AsVariant());
    pecuarista->ParamByName("ID_ENTIDADE")->SetValue(Q_Entidade->FieldByName("ID_ENTIDADE")->AsVariant());
    pecuarista->Open();
    if (pecuarista->IsEmpty()) return;
    const bool destaca = pecuarista->FieldByName("DESTACA_FUNRURAL")->AsFloat() == 1;
    const std::string incidencia = pecuarista->FieldByName("INCIDENCIA")->AsString();
    // Caption and number are set together, so the rate shown is the rate kept for calculation.
    auto aplica = [this](double aliquota) {
        lblFunrural->SetCaption(FloatToStr(aliquota));
        v_aliquota_funrural = aliquota;
    };
    // Incidence "R", also the default for null, takes the company's rate: a rancher of type "F"
    // gets the natural person's and any other type the legal entity's. Incidence "F" takes the
    // rancher's own rate. Without the highlight, the caption MostraInssEFunrural set remains.
    if (destaca && incidencia == "R") {
        aplica(ValorParametro(pecuarista->FieldByName("TIPO_PESSOA")->AsString() != "F" ? "FUNRURAL_PESSOA_JURIDICA"
                                                                                       : "FUNRURAL_PESSOA_FISICA"));
    } else if (destaca && incidencia == "F") {
        aplica(pecuarista->FieldByName("ALIQUOTA_FUNRURAL")->AsFloat());
    }
    // Tested last because an exemption marked on the order outweighs any rate found above: empty
    // caption, rate 0.
    if (ordem.FieldByName("Funrural")->AsFloat() == 1) {
        lblFunrural->SetCaption("");
        v_aliquota_funrural = 0;
    }
}

// ---- The order list's view of this window ----------------------------------------------------

namespace {

// The detail window of one action of the list, released when the action ends.
class DetalheDaLista : public TOrdemCompraDetalheAcoes {
public:
    // The window is created into the global, which other code reads, and its address is also kept
    // here, so the adapter goes on using its own window even if the global changes.
    explicit DetalheDaLista(TComponent* owner) {
        Application->CreateForm(owner, &F_OrdemCompraDetalhe);
        janela_ = F_OrdemCompraDetalhe;
    }
    ~DetalheDaLista() override {
        TF_OrdemCompraDetalhe* janela = janela_;
        janela_ = nullptr;
        // The global is emptied before the window is freed, so nothing can reach through it a
        // window that is being destroyed; a global that already names another window is left
        // alone.
        if (F_OrdemCompraDetalhe == janela) F_OrdemCompraDetalhe = nullptr;
        Free(janela);
    }
    DetalheDaLista(const DetalheDaLista&) = delete;
    DetalheDaLista& operator=(const DetalheDaLista&) = delete;

    void NovoRegistro(TQuery*& MTable) override { janela_->NovoRegistro(MTable); }
    void AlteraRegistro(TQuery*& MTable) override { janela_->AlteraRegistro(MTable); }
    void ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno) override {
        janela_->ExcluiRegistro(MTable, Pergunta, Retorno);
    }
    // These three run the same steps as the window's own buttons; the list's table is handed over
    // by reference, and the refresh of buttons is up to the caller.
    bool Fechar(TQuery*& M_Table) override { return janela_->Fechar(M_Table); }
    bool Cancelar(TQuery*& M_Table) override { return janela_->Cancelar(M_Table); }
    bool Aprovar(TQuery*& M_Table) override { return janela_->Aprovar(M_Table); }
    bool AtualizandoSituacao() const override { return janela_->v_atualizando_situacao; }
    void SetAtualizandoSituacao(bool value) override { janela_->v_atualizando_situacao = value; }
    bool Modifica() const override { return janela_->v_modifica; }
    bool HabilitaBotaoInclui() const override { return janela_->habilitaBotaoInclui(); }
    void SetIdModificaOC(double value) override { janela_->v_id_modifica_oc = value; }
    bool Mostrando() const override { return janela_->Visible(); }
    void FocaCampo(TCampoOrdem Campo) override {
        TWinControl* edit = nullptr;
        switch (Campo) {
        case TCampoOrdem::Pecuarista: edit = janela_->DBEdit2; break;
        case TCampoOrdem::Propriedade: edit = janela_->DBEdit3; break;
        case TCampoOrdem::DataAbate: edit = janela_->AdrockDBDateTimeEdit2; break;
        case TCampoOrdem::Procedencia: edit = janela_->DBEdt_Procedencia; break;
        }
        // A hidden or disabled control is skipped, since giving it the focus would fail.
        if (edit && edit->CanFocus()) edit->SetFocus();
    }

private:
    TF_OrdemCompraDetalhe* janela_ = nullptr;
};

} // namespace

namespace ordemcompradetalhe {

void Instala() {
    // Registers the factory through which the list gets a detail window without knowing this
    // class. It must have run before the list's first action; each call gives a new adapter owned
    // by the caller, whose release also frees the window.
    DetalheOrdemCompra = [](TComponent* owner) -> std::unique_ptr<TOrdemCompraDetalheAcoes> {
        return std::make_unique<DetalheDaLista>(owner);
    };
}

} // namespace ordemcompradetalhe

// ---- The payable title of an advance -------------------------------------------------

void TF_OrdemCompraDetalhe::Ativa_Adiantamento() {
    ReabreDaOrdem(Q_Adiantamento, IdOrdem());
    Q_Adiantamento->FieldByName("Valor")->SetDisplayFormat("##,###,##0.00");
    ReabreDaOrdem(Q_Total_Adiantamento, IdOrdem());
    const std::string situacao = ordemcompra::SituacaoDaOrdem(&Ordem());
    // An approved order locks its advances just where approval is in use, while "RE" and "CA" lock
    // them in any company.
    const bool travado = (situacao == "AP" && Parametro("APROVACAO_ORDEM_COMPRA")) || situacao == "RE" || situacao == "CA";
    for (TSpeedButton* b : {SpeedButton18, SpeedButton19, SpeedButton20}) b->SetEnabled(!travado);
    SpeedButton7->SetEnabled(!Q_Adiantamento->IsEmpty());
    SpeedButton8->SetEnabled(!Q_Adiantamento->IsEmpty());
    // Called by hand to make sure the title button's hint fits the rows just read, including when
    // there are none.
    Q_AdiantamentoAfterScroll(Q_Adiantamento);
}

void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterScroll(TDataSet* DataSet) {
    // An empty list and an advance without a title both mean that the next click would create one.
    const bool semTitulo = DataSet->IsEmpty() || DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->IsNull();
    SpeedButton7->SetHint(semTitulo ? "Gera Título" : "Modifica Título");
}

void TF_OrdemCompraDetalhe::SpeedButton7Click(TComponent*) {
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    if (!Q_Adiantamento->Active() || Q_Adiantamento->IsEmpty()) return;
    // The title key in the advance decides between creating and editing, which is why the link
    // stored with the title matters: without it a second click would create another title.
    if (Q_Adiantamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->IsNull()) GeraTituloAdiantamento();
    else AlteraTituloAdiantamento();
}

namespace {

// The payables list for one action: created into its global, released
// (and the global cleared) whatever ends the action.
class ListaDeTitulos {
public:
    explicit ListaDeTitulos(TComponent* owner) {
        // The window lives in a global, so one such object may exist at a time; a second would
        // overwrite the pointer the first has to free.
        Application->CreateForm(owner, &F_Titulo_Pagar);
        F_Titulo_Pagar->Q_Empresa->Open();
    }
    ~ListaDeTitulos() {
        FreeAndNil(F_Titulo_Pagar);
    }
    ListaDeTitulos(const ListaDeTitulos&) = delete;
    ListaDeTitulos& operator=(const ListaDeTitulos&) = delete;
    TF_Titulo_Pagar& operator*() const { return *F_Titulo_Pagar; }
    TF_Titulo_Pagar* operator->() const { return F_Titulo_Pagar; }
};

void AbreTitulos(TF_Titulo_Pagar& lista, const Variant& chave, bool todosOsEstados) {
    TQuery& titulos = *lista.Q_TituloPagar;
    titulos.Close();
    // All parameters are set while the query is closed, and the key narrows it to the wanted
    // title.
    titulos.ParamByName("CHAVE")->SetValue(chave);
    titulos.ParamByName("EMPRESA")->SetAsFloat(0);
    titulos.ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));
    // When not asked for, the three state parameters keep the values they already had.
    if (todosOsEstados)
        for (const char* estado : {"ABERTO", "LIQUIDADO", "VENCIDO"}) titulos.ParamByName(estado)->SetAsString("S");
    titulos.Open();
}

} // namespace

void TF_OrdemCompraDetalhe::GeraTituloAdiantamento() {
    TQuery& adiantamento = *Q_Adiantamento;
    const Variant fornecedor = u_talpo::BuscaValor("TALPO_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", "ID_ENTIDADE", "",
                                                   Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant());
    // An owner not registered as supplier gives 0, and the title then starts without a supplier
    // instead of being refused.
    const double codigoFornecedor = fornecedor.IsNull() ? 0 : fornecedor.AsFloat();
    const Variant especie = adiantamento.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant();
    // The user's right to this kind of title is checked before any payables window is created,
    // with the name trimmed and in capitals. An advance with no kind at all is refused with the
    // same message.
    auto permitida = NovaConsulta("SELECT COUNT(*) FROM TALPO_FIN.ESPECIE_TITULO_USUARIO "
                                  "WHERE USUARIO = :USUARIO AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE");
    permitida->ParamByName("USUARIO")->SetAsString(UpperCase(Trim(u_talpo::UsuarioBanco())));
    permitida->ParamByName("ESPECIE")->SetValue(especie);
    permitida->Open();
    if (especie.IsNull() || permitida->Fields(0)->AsInteger() == 0) {
        MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", mtWarning, {mbOK}, 0);
        return;
    }

    ListaDeTitulos lista(this);
    AbreTitulos(*lista, Variant(1), false);
    lista->titulo = true;
    TQuery& titulo = *lista->Q_TituloPagar;
    titulo.Insert();
    const Variant chaveSorteada = titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    // Tells whether the key the new row received is still unused among stored titles. If it is
    // taken, a stored title with that key proves nothing about this one, so neither the link nor
    // the later update is done.
    const bool chaveLivre = u_talpo::BuscaValor("TALPO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR",
                                                "SEQUENCIAL_TITULO_PAGAR", "", chaveSorteada)
                                .IsNull();

    // The title copies the advance's amount and dates as they are.
    titulo.FieldByName("CODIGO_EMPRESA")->SetAsVariant(Ordem().FieldByName("Empresa")->AsVariant());
    titulo.FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(adiantamento.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
    if (codigoFornecedor != 0) {
        titulo.FieldByName("CODIGO_FORNECEDOR")->SetAsFloat(codigoFornecedor);
        // Name, document and account as a stored title's row holds them: the
        // title's first instruction, saved before the title is left, reads them.
        lista->DadosDoFornecedor();
    }
    titulo.FieldByName("DATA_EMISSAO")->SetAsDateTime(u_talpo::DataServidor());
    // The advance's payment date serves as both the original and the current due date.
    const Variant pagamento = adiantamento.FieldByName("Data Pagamento")->AsVariant();
    titulo.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsVariant(pagamento);
    titulo.FieldByName("DATA_VENCIMENTO")->SetAsVariant(pagamento);
    titulo.FieldByName("CODIGO_INDICE")->SetAsInteger(1);
    titulo.FieldByName("ORIGEM")->SetAsString("A");
    titulo.FieldByName("VALOR")->SetAsVariant(adiantamento.FieldByName("Valor")->AsVariant());
    // The title carries the order's number, written without decimals: order 4821 gives "4821".
    titulo.FieldByName("NUMERO_TITULO")->SetAsString(FormatFloat("0", IdOrdem()));
    titulo.FieldByName("NUMERO_TITULO_BANCO")->SetAsString(".");
    titulo.FieldByName("Codigo_Empenho")->SetAsVariant(adiantamento.FieldByName("CODIGO_EMPENHO")->AsVariant());
    titulo.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsVariant(especie);
    // With approval in use the title starts as not approved, 0; without it there is nothing to
    // wait for, and it starts as 1.
    titulo.FieldByName("COMPRA_GADO_APROVADA")->SetAsInteger(Parametro("APROVACAO_ORDEM_COMPRA") ? 0 : 1);
    titulo.FieldByName("Descricao_Especie_Titulo")->SetAsVariant(
        u_talpo::BuscaValor("TALPO_FIN.ESPECIE_TITULO", "DESCRICAO", "SEQUENCIAL_ESPECIE_TITULO", "", especie));
    titulo.FieldByName("codigo_especie")->SetAsVariant(
        u_talpo::BuscaValor("TALPO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", "", especie));

    // The title's detail window comes from the payables side and is used while the list object
    // above is alive. Origin, supplier and the New command are blocked so that the title stays the
    // one prepared for this advance.
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.AtivaOuDesativa = true;
    detalhe.RG_Origem->SetReadOnly(true);
    detalhe.RG_Origem->SetEnabled(false);
    detalhe.DBEdit2->SetEnabled(false);
    detalhe.b_Fornecedor->SetEnabled(false);
    detalhe.B_Novo->SetEnabled(false);
    detalhe.Novo1->SetEnabled(false);
    detalhe.DBEdit7->SetReadOnly(true);
    // The advance is linked inside the transaction of the title's save, so
    // that a failure leaves both or neither: never a stored title that the
    // advance does not name (the next "Título" would make a second one).
    if (chaveLivre) VinculaNaGravacaoDoTitulo(detalhe, titulo, chaveSorteada);
    // Returns when the user closes the title, saved or not. The commit handler set above refers to
    // the title's query, which lives as long as the list object, past this call.
    detalhe.ShowModal();
    // The advances as stored: linked when the title's save committed.
    if (adiantamento.UpdatesPending()) adiantamento.CancelUpdates();
    Ativa_Adiantamento();
    if (!chaveLivre) return;
    // The user may have left without saving, so the stored table is asked; with no title there,
    // nothing remains to be linked.
    const Variant gravado = u_talpo::BuscaValor("TALPO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR",
                                                "SEQUENCIAL_TITULO_PAGAR", "", chaveSorteada);
    if (gravado.IsNull()) return;

    // If a supplier advance was recorded for this title, the title is made to point back to it;
    // without one there is nothing to update.
    const Variant adiantamentoFornecedor = u_talpo::BuscaValor(
        "TALPO_FIN.ADIANTAMENTO_FORNECEDOR", "ID_ADIANTAMENTO_FORNECEDOR", "SEQUENCIAL_TITULO_PAGAR", "", chaveSorteada);
    if (adiantamentoFornecedor.IsNull()) return;
    auto vinculo = NovaConsulta("UPDATE TALPO_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = :ID "
                             "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    vinculo->ParamByName("ID")->SetValue(adiantamentoFornecedor);
    vinculo->ParamByName("CHAVE")->SetValue(chaveSorteada);
    vinculo->ExecSQL();
}

// Run by the title's save before its commit: the advance takes the title's
// key (its before- and after-post run) and is written in that transaction.
// Only the title drawn for it, and only the advance as this window read it
// (no title yet): otherwise the save fails and nothing is stored.
void TF_OrdemCompraDetalhe::VinculaNaGravacaoDoTitulo(TF_Titulo_Pagar_Detalhe& detalhe, TQuery& titulo,
                                                      const Variant& chave) {
    detalhe.OnCommit = [this, &titulo, chave, anterior = detalhe.OnCommit](int tipo) {
        // The handler set before is kept and runs first, so linking adds to the title's save
        // without replacing anything in it.
        if (anterior) anterior(tipo);
        // Other kinds of commit, and a title other than the one prepared here, leave the advance
        // alone.
        if (tipo != 0 || titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant() != chave) return;
        TQuery& adiantamento = *Q_Adiantamento;
        // Linked by an earlier save of the same title that committed: nothing
        // to write again (and no second question about the payee's account).
        // What is stored decides, since a failed save leaves the row's copy
        // holding the key it could not write.
        const Variant ligado = u_talpo::BuscaValor("TALPO_PEC.ADIANTAMENTO_COMPRA_GADO", "SEQUENCIAL_TITULO_PAGAR",
                                                   "ID_ADIANTAMENTO_COMPRA_GADO", "",
                                                   adiantamento.FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->AsVariant());
        if (!ligado.IsNull() && ligado == chave) return;
        // Reached when the stored advance has no title or names another one; the row may still be
        // in edit from an earlier attempt.
        if (!EmEdicaoOuInsercao(&adiantamento)) adiantamento.Edit();
        adiantamento.FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(chave);
        adiantamento.Post();
        // Sent to the database without CommitUpdates: the title's transaction isn't finished yet,
        // and the cached change is cleared by the caller once the window closes.
        adiantamento.ApplyUpdates();
    };
}

void TF_OrdemCompraDetalhe::AlteraTituloAdiantamento() {
    ListaDeTitulos lista(this);
    // Asks for open, settled and overdue titles alike, so the advance's title is found whatever
    // its state.
    AbreTitulos(*lista, Q_Adiantamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant(), true);
    // The advance names a title, so an empty result is taken as the user having no right to it.
    if (lista->Q_TituloPagar->IsEmpty()) {
        MessageDlg("Usuário não possui direitos para alterar este vencimento !", mtInformation, {mbOK}, 0);
        return;
    }
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.B_Novo->SetVisible(false);
    detalhe.B_Novo->SetCaption("");
    detalhe.Novo1->SetVisible(false);
    detalhe.Novo1->SetEnabled(false);
    detalhe.RG_Origem->SetReadOnly(true);
    // The window is prepared before this click, since the click is what opens the title for
    // editing; afterwards it would be too late to hide the New command.
    lista->B_Altera->Click();
}

// The payee's bank on every bank page of the instruction window: the
// payee-bank edits with their lookup buttons and F3, the bank-name exits of
// the credit pages, the boleto pages' exits that derive the kind of bar code,
// "Cadastrar Bancos", the Citibank branch, the HSBC GPS payment code and
// "&Atualizar Fornecedor". The edits are rows of two tables; every handler
// finds its row by the control that fired it.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/instruction/ModalidadeCampos.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>
#include <string>

using namespace platform;
using namespace modalidade;

namespace {

// When F3 on an edit clicks its lookup button.
enum class F3 { Sempre, BotaoHabilitado, EditHabilitado };

// What leaving a credit page's payee-bank edit does.
enum class Saida {
    Nenhuma,      // nothing of its own
    Nome,         // BANCO_CREDITO := the bank's name (blank for an empty or unknown code); failures ignored
    NomeSeCodigo, // as Nome, only for a code neither empty nor 0
    A,            // as Nome, failures not ignored; an empty code empties the name
    B,            // the name; an unknown bank is refused and the focus stays
};

// What a credit edit does after the name.
enum class Extra { Nenhum, CompensacaoBB, MensagemBradesco, PainelDDA, SaidaDBEdit19 };

// One row per payee-bank edit of a credit page; edit and botao are both search keys. The extras
// run only after an exit that sets the name, so a row with Saida::Nenhuma never reaches them in
// BancoFornecedorExit: SaidaDBEdit19 is acted on by PesquisaBancoClick instead.
struct EditCredito {
    const char* edit;
    const char* botao;
    const char* pagina;
    F3 f3;
    Saida saida;
    Extra extra = Extra::Nenhum;
};

// Acha returns the first match, so a control name must stand in one row only. It must not recur in
// EditsBoleto either: PesquisaKeyDown asks this table first, BancoFornecedorExit asks the other
// one first.
const EditCredito EditsCredito[] = {
    {"dbeCodBancoForn", "psqBancoBB1", "TabCreditoCCBB", F3::Sempre, Saida::A, Extra::CompensacaoBB},
    {"dbeCodBancoFornReal", "psqBancoReal1", "TabCreditoCCReal", F3::BotaoHabilitado, Saida::A},
    {"dbeCodBancoFornUnb", "psqBancoUnb1", "TabCreditoCCUnb", F3::Sempre, Saida::A},
    {"dbeCodBancoFornCtb", "psqBancoCtb1", "TabCreditoCCCtb", F3::Sempre, Saida::A},
    {"dbeCodBancoFornItau", "psqBancoItau1", "TabCreditoCCItau", F3::Sempre, Saida::A},
    {"dbeCodBancoFornSantander", "psqBancoSantander1", "TabCreditoCCSantander", F3::Sempre, Saida::A},
    {"dbeCodBancoFornBradesco", "psqBancoBradesco", "TabCreditoCCBradesco", F3::Sempre, Saida::A,
     Extra::MensagemBradesco},
    {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", "tabBanrisulContaCorrente", F3::Sempre, Saida::B},
    {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "tabSafraContaCorrente", F3::Sempre, Saida::B},
    {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", "tabSofisaContaCorrente", F3::Sempre, Saida::B},
    // First Bradesco layout: credit, DOC and DDA pages; HSBC and SICOOB credit.
    {"DBEdit19", "SpeedButton2", "TabSheet_cc", F3::Sempre, Saida::Nome},
    {"DBEdit26", "SpeedButton3", "TabSheet_doc", F3::Sempre, Saida::Nenhuma, Extra::SaidaDBEdit19},
    {"DBEdit115", "SpeedButton4", "TabDDA", F3::Sempre, Saida::Nome, Extra::PainelDDA},
    {"DBEdit6", "SpeedButton8", "TabSheet1", F3::Sempre, Saida::NomeSeCodigo},
    {"DBEdit156", "SpeedButton29", "TbSCreditoCCSicoob", F3::Sempre, Saida::B},
};

// How a boleto page looks the bank's name up: guarded ones ignore a failure
// of the lookup, plain ones let it reach the error window.
enum class Nome { Protegido, ProtegidoComMensagem, Simples };

// One row per boleto page: rotulo shows the bank's name, and tipoCodBar is the edit whose own exit
// is fired once the kind of bar code is settled.
struct EditBoleto {
    const char* edit;
    const char* rotulo;
    const char* tipoCodBar;
    const char* botao;
    const char* pagina;
    F3 f3;
    Nome nome;
};

// The order of the rows counts: BoletoSegueBancoFornecedor stops at the first one whose pages show
// their tabs.
const EditBoleto EditsBoleto[] = {
    {"edBanco", "lbbanco", "dbtTipoCodBar", "B_Banco_Pagfor", "TabSheet_terceiro", F3::Sempre, Nome::Protegido},
    {"dbtCodBancoFornBB", "lblBancoForn", "dbtTipoCodBarBB", "psqBancoBB", "TabDupBancariaBB", F3::EditHabilitado,
     Nome::Protegido},
    {"dbtCodBancoFornReal", "lblBancoFornReal", "dbtTipoCodBarReal", "psqBancoReal", "TabDupBancariaReal",
     F3::EditHabilitado, Nome::Protegido},
    {"dbtCodBancoFornUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb", "psqBancoUnb", "TabDupBancariaUnb", F3::EditHabilitado,
     Nome::Protegido},
    {"dbtCodBancoFornCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb", "psqBancoCtb", "TabDupBancariaCtb", F3::EditHabilitado,
     Nome::Protegido},
    {"dbtCodBancoFornItau", "lblBancoFornItau", "dbtTipoCodBarItau", "psqBancoItau", "TabDupBancariaItau",
     F3::EditHabilitado, Nome::Protegido},
    {"dbtCodBancoFornSantander", "lblBancoFornSantander", "dbtTipoCodBarSantander", "psqBancoSantander",
     "TabDupBancariaSantander", F3::EditHabilitado, Nome::Protegido},
    {"dbtCodBancoFornBradesco", "lblBancoFornBradesco", "dbtTipoCodBarBradesco", "psqBancoBradesco1",
     "TabDupBancariaBradesco", F3::EditHabilitado, Nome::ProtegidoComMensagem},
    {"DBEdtCodBancoFornSicoob", "LblBancoFornSicoob", "DBEdTipoCodBarSicoob", "SpBBancoFornSicoob",
     "TbSDupBancariaSicoob", F3::Sempre, Nome::Simples},
    {"edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT", "btnBanrisulBancoTT",
     "tabBanrisulTT", F3::Sempre, Nome::Simples},
    {"edtSafraBancoFornecedorTT", "LblBancoFornSafra", "edtSafraTipoCodBarraTT", "btnSafraBancoTT",
     "tabSafraTitulo", F3::Sempre, Nome::Simples},
    {"edtSofisaBancoFornecedorTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", "btnSofisaBancoTT",
     "tabSofisaTT", F3::Sempre, Nome::Simples},
    {"DBEdit13", "Label21", "dbtTipoCodBarHSBC", "SpeedButton10", "TabSheet2", F3::Sempre, Nome::Protegido},
};

// The "Cadastrar Bancos" buttons of the pages, by page.
constexpr const char* BotoesCadastroBancos[][2] = {
    {"cadBanco", "TabDupBancariaBB"},         {"SpeedButton15", "TabDupBancariaReal"},
    {"SpeedButton17", "TabDupBancariaUnb"},    {"SpeedButton19", "TabDupBancariaCtb"},
    {"SpeedButton21", "TabDupBancariaItau"},   {"SpeedButton14", "TabDupBancariaSantander"},
    {"SpeedButton25", "TabDupBancariaBradesco"}, {"SpeedButton5", "TabSheet_terceiro"},
    {"SpeedButton11", "TabSheet2"},            {"SpeedButton31", "TbSDupBancariaSicoob"},
    {"SpeedButton36", "tabSofisa"},            {"SpeedButton35", "tabBanrisul"},
    {"btnCadastraBancoSafra", "tabSafra"},
};

// Other edits whose F3 clicks a lookup button.
constexpr const char* OutrasPesquisas[][2] = {{"DBEdit11", "SpeedButton9"}, {"dbeFilialCitiBank", "psqFilialCitiBank"}};

// The code is the second column, which is why PesquisaBancoClick asks for ResultField 2, and
// :wordsearch needs WordSearch switched on. A change to the columns must be matched there.
constexpr const char* SqlBancos = "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALPO_FIN.BANCO "
                                  "WHERE upper(NOME) LIKE :wordsearch ORDER BY NOME";

// Edits and buttons that the page definition puts on the bank's page while
// they serve one kind-of-payment page: they go to that page.
bool Move(const std::string& nome) {
    return nome == "DBEdit19" || nome == "SpeedButton2" || nome == "DBEdit13" || nome == "SpeedButton29";
}

// The row of an edit or of its lookup button.
template <typename Linha, size_t N>
const Linha* Acha(const Linha (&tabela)[N], const std::string& nome) {
    // The edit and its button lead to the same row, so a key handler can start from the edit and a
    // click handler from the button. The pointer refers to the constant table and needs no
    // release.
    for (const Linha& e : tabela)
        if (nome == e.edit || nome == e.botao) return &e;
    return nullptr;
}

// Null means that the control belongs to the other table or to neither; callers use this to tell
// credit pages from boleto pages.
const EditCredito* Credito(const std::string& nome) { return Acha(EditsCredito, nome); }
const EditBoleto* Boleto(const std::string& nome) { return Acha(EditsBoleto, nome); }

// The bank's name, empty for an unknown bank.
std::string NomeBanco(const TField* codigo) {
    // An empty code gives an empty name without a query. The result alone can't tell an empty code
    // from an unknown one, so callers that must warn about an unknown bank test the code or the
    // edit's text themselves. A failing lookup leaves as an exception, which each caller handles
    // in its own way.
    if (Vazio(codigo)) return "";
    const Variant nome = u_talpo::BuscaValor("TALPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", codigo->AsVariant());
    return nome.IsNull() ? std::string() : nome.AsString();
}

} // namespace

// ---- Building ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaCamposFavorecido() {
    auto& janela = *this;
    // All the rows share the same three handlers. These find the row again by the name of the
    // sender, so a new page needs a table row and no new method.
    for (const EditCredito& e : EditsCredito) {
        TDBEdit* edit = GaranteEdit(janela, e.edit, e.pagina, "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor", Move(e.edit));
        TSpeedButton* botao = GaranteBotao(janela, e.botao, e.pagina, "Pesquisa Banco", Move(e.botao));
        // Without this test DBEdit26 would get an exit handler that does nothing; its lookup
        // button goes through DBEdit19 instead.
        if (e.saida != Saida::Nenhuma) edit->OnExit = [this](TComponent* s) { BancoFornecedorExit(s); };
        edit->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { PesquisaKeyDown(s, k, sh); };
        botao->OnClick = [this](TComponent* s) { PesquisaBancoClick(s); };
    }
    // A boleto edit is always given the exit, because leaving it must also settle the kind of bar
    // code. Label and kind edit are ensured here since BancoFornecedorExit fetches both by name.
    for (const EditBoleto& e : EditsBoleto) {
        TDBEdit* edit = GaranteEdit(janela, e.edit, e.pagina, "CODIGO_BANCO_FORNECEDOR", "Banco", Move(e.edit));
        GaranteRotulo(janela, e.rotulo, e.pagina);
        GaranteEdit(janela, e.tipoCodBar, e.pagina, "ID_TIPO_CODBAR", "Tipo Código de Barra");
        TSpeedButton* botao = GaranteBotao(janela, e.botao, e.pagina, "Pesquisa Banco", Move(e.botao));
        edit->OnExit = [this](TComponent* s) { BancoFornecedorExit(s); };
        edit->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { PesquisaKeyDown(s, k, sh); };
        botao->OnClick = [this](TComponent* s) { PesquisaBancoClick(s); };
    }
    for (const auto& [nome, pagina] : BotoesCadastroBancos)
        GaranteBotao(janela, nome, pagina, "Cadastrar Bancos")->OnClick = [this](TComponent* s) { cadBancoClick(s); };

    GaranteBotao(janela, "psqFilialCitiBank", "pnlFilialCCCtb", "Pesquisa Filial")->OnClick =
        [this](TComponent* s) { psqFilialCitiBankClick(s); };
    GaranteRotulo(janela, "lblFilialCitiBank", "pnlFilialCCCtb");
    // These controls are fetched, not ensured, and the pointer is used at once, so they must exist
    // before this method runs.
    Controle<TDBEdit>("dbeFilialCitiBank")->OnExit = [this](TComponent* s) { dbeFilialCitiBankExit(s); };
    Controle<TDBEdit>("DBEdit11")->OnExit = [this](TComponent* s) { DBEdit11Exit(s); };
    Controle<TSpeedButton>("SpeedButton9")->OnClick = [this](TComponent* s) { SpeedButton9Click(s); };
    // These edits only need F3 here: their lookup buttons have click handlers of their own instead
    // of PesquisaBancoClick.
    for (const auto& [edit, botao] : OutrasPesquisas)
        Controle<TDBEdit>(edit)->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { PesquisaKeyDown(s, k, sh); };
    B_AtualizaCadForn->OnClick = [this](TComponent* s) { B_AtualizaCadFornClick(s); };

    CriaRegrasPaginas();
    CriaCamposPix();
}

// ---- The payee bank and its kind of bar code ---------------------------------------------

namespace {

// Whether the control is on screen as far as pages go: every page it lies on
// shows its tab.
bool NasPaginasVisiveis(const TControl* controle) {
    // The walk starts at the control itself and climbs through the parents to the top; parents
    // that are not tab sheets don't count. It tests whether the tab is shown, not whether it is
    // the selected one, so an edit on a page behind another still passes.
    for (const TControl* c = controle; c; c = c->Parent())
        if (auto* aba = dynamic_cast<const TTabSheet*>(c); aba && !aba->TabVisible()) return false;
    return true;
}

} // namespace

// Replays the exit of one boleto edit, so that label, kind of bar code and field list follow the
// stored payee bank without the user leaving the edit. The first row on shown pages is enough
// because every boleto edit is bound to the same field; if none is shown, nothing happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::BoletoSegueBancoFornecedor() {
    for (const EditBoleto& e : EditsBoleto)
        if (auto* edit = Controle<TDBEdit>(e.edit); NasPaginasVisiveis(edit)) return BancoFornecedorExit(edit);
}

// A bank without a default kind cannot keep the kind of another bank: the
// stored payee bank and its kind of bar code always agree.
void TF_Titulo_Pagar_Detalhe_Modalidade::EsqueceTipoDeOutroBanco() {
    TField* tipo = MainTable->FieldByName("ID_TIPO_CODBAR");
    if (Vazio(tipo)) return;
    // Asks which bank owns the stored kind, as the kind's id alone doesn't tell.
    const Variant dono = u_talpo::BuscaValor("TALPO_FIN.TIPO_CODBAR", "CODIGO_BANCO", "ID_TIPO_CODBAR", "", tipo->AsVariant());
    const TField* banco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // The kind stays only if its owner is the stored bank. A kind owned by 237 is cleared when the
    // payee bank is 341, while a kind owned by 341 stays even if 341 has no default. An unknown
    // owner or an empty bank also clears it.
    if (dono.IsNull() || Vazio(banco) || dono.AsFloat() != banco->AsFloat()) tipo->Clear();
}

// ---- F3 and the bank lookups ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaKeyDown(TComponent* Sender, Word& Key, TShiftState) {
    // Other keys leave at once. F3 ends in a click on the edit's button, so keyboard and mouse
    // share one lookup path.
    if (Key != VK_F3) return;
    const std::string nome = Sender->Name();
    auto* edit = dynamic_cast<TControl*>(Sender);
    std::string botao;
    F3 quando = F3::Sempre;
    // The two bank tables also say when F3 may act; the buttons of OutrasPesquisas keep the
    // initial F3::Sempre.
    if (const EditCredito* e = Credito(nome)) botao = e->botao, quando = e->f3;
    else if (const EditBoleto* e = Boleto(nome)) botao = e->botao, quando = e->f3;
    else
        for (const auto& [outro, seu] : OutrasPesquisas)
            if (nome == outro) botao = seu;
    if (botao.empty()) return;
    auto* b = Controle<TSpeedButton>(botao);
    // The condition is on the button for one kind of row and on the edit for the other. With
    // F3::Sempre neither state is looked at.
    if (quando == F3::BotaoHabilitado && !b->Enabled()) return;
    if (quando == F3::EditHabilitado && !(edit && edit->Enabled())) return;
    b->Click();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoClick(TComponent* Sender) {
    const std::string nome = Sender->Name();
    // The sender is the lookup button, found by the botao column of either table. From here on
    // credito or boleto is set, never both.
    const EditCredito* credito = Credito(nome);
    const EditBoleto* boleto = credito ? nullptr : Boleto(nome);
    if (!credito && !boleto) return;
    auto* edit = Controle<TDBEdit>(credito ? credito->edit : boleto->edit);
    Foca(edit);
    // The search window is shared with the other lookups, which use other settings: the Citibank
    // branch search sets ResultField 1 and WordSearch false. Statement, result column and word
    // search must therefore all be set before each Open.
    F_PesquisaGlobal->Query->SQL().SetText(SqlBancos);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant codigo = F_PesquisaGlobal->Open();
    // Null means that nothing was chosen; bank, name and kind of bar code stay as they were.
    if (codigo.IsNull()) return;
    // The field is written before any exit is called, because BancoFornecedorExit takes the code
    // from the field and not from the search result.
    MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(codigo.AsFloat());
    if (credito && credito->extra == Extra::SaidaDBEdit19) {
        // The DOC page's edit has no exit of its own: the credit page's names the bank.
        auto* credito19 = Controle<TDBEdit>("DBEdit19");
        // With nothing in DBEdit19 the exit is skipped, since it would blank the name for an empty
        // code.
        if (!Trim(credito19->Text()).empty()) BancoFornecedorExit(credito19);
        return;
    }
    // Storing the code doesn't itself name the bank. Calling the exit gives a looked-up code the
    // same treatment as a typed one, including the refusal of an unknown bank on pages with
    // Saida::B.
    BancoFornecedorExit(edit);
}

// ---- Exits ----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(TComponent* Sender) {
    // Leaving an edit while no record is open must do nothing, as all the steps below read or
    // write fields of MainTable.
    if (!MainTable || !MainTable->Active()) return;
    TDataSet* m = MainTable;
    TField* codigo = m->FieldByName("CODIGO_BANCO_FORNECEDOR");
    TField* nomeBanco = m->FieldByName("BANCO_CREDITO");
    auto* edit = dynamic_cast<TDBEdit*>(Sender);
    // Boleto edits are handled in full inside this block and return from it, so the credit rules
    // below never touch them and BANCO_CREDITO isn't written for them.
    if (const EditBoleto* boleto = Boleto(Sender->Name())) {
        // 1-2. The bank's name in the page's label.
        auto* rotulo = Controle<TLabel>(boleto->rotulo);
        auto mostraNome = [&] {
            rotulo->SetCaption(NomeBanco(codigo));
            // Only the Bradesco boleto page warns. The code must be filled and the name blank; an
            // empty code just blanks the label. If the lookup itself fails, the exception skips
            // this test, so a failure isn't reported as an unknown bank.
            if (boleto->nome == Nome::ProtegidoComMensagem && rotulo->Caption().empty() && !Vazio(codigo)) {
                Erro("Banco não encontrado. Verifique!");
                Foca(edit);
            }
        };
        // On a plain page a failing lookup leaves the whole method here, before the kind of bar
        // code is derived; on a guarded page the steps below still run.
        if (boleto->nome == Nome::Simples) mostraNome();
        else
            try {
                mostraNome();
            } catch (const EAbort&) {
                // An abort is a deliberate stop and goes on to the caller; only real lookup
                // failures are swallowed by the next clause.
                throw;
            } catch (const std::exception&) {
                // The label keeps its text.
            }
        // 3. Derive the kind of bar code again only for a bank other than the last one derived.
        const double banco = Vazio(codigo) ? 0 : codigo->AsFloat();
        // NovoCodBanco holds the bank of the last derivation. With 237 remembered and 341 typed,
        // the kind is derived and 341 remembered; leaving the edit again with 341 changes nothing,
        // so a kind picked by hand survives. An emptied edit doesn't count as another bank.
        const bool outroBanco = edit && !Trim(edit->Text()).empty() && banco != NovoCodBanco;
        // An empty kind is derived even for the remembered bank, so a record without one gets the
        // default.
        if (outroBanco || Vazio(m->FieldByName("ID_TIPO_CODBAR"))) {
            // 4. The bank's default kind.
            double tipo = 0;
            if (!Vazio(codigo)) {
                // MIN settles the case of several kinds marked as default by taking the lowest id.
                // It also gives null when there is none, which leaves tipo at 0.
                const Variant padrao = u_talpo::BuscaValor("TALPO_FIN.TIPO_CODBAR", "MIN(ID_TIPO_CODBAR)", "CODIGO_BANCO",
                                                           "CODIGO_BARRA_PADRAO = 1", codigo->AsVariant());
                if (!padrao.IsNull()) tipo = padrao.AsFloat();
            }
            // The bank is remembered even if no default was found, so a kind then chosen by hand
            // for it isn't derived over at the next exit.
            NovoCodBanco = banco;
            // A default replaces whatever kind was stored. Without one, the stored kind is dropped
            // only if it belongs to another bank.
            if (tipo > 0) m->FieldByName("ID_TIPO_CODBAR")->SetAsFloat(tipo);
            else EsqueceTipoDeOutroBanco();
        }
        // 5. The page's kind-of-bar-code exit shows the kind and rebuilds the field list.
        auto* tipoCodBar = Controle<TWinControl>(boleto->tipoCodBar);
        // Fired by hand because the focus never was in that edit. It runs on every boleto exit,
        // also when the kind was left alone, and without a handler the list is still rebuilt
        // directly.
        if (tipoCodBar->OnExit) tipoCodBar->OnExit(tipoCodBar);
        else AtualizaListaBoleto();
        return;
    }
    const EditCredito* credito = Credito(Sender->Name());
    if (!credito) return;
    switch (credito->saida) {
    case Saida::Nenhuma: return;
    case Saida::A:
        // The early return also skips the extras, so on these pages an empty code brings no
        // Bradesco message and leaves the compensation code alone.
        if (Vazio(codigo)) {
            nomeBanco->Clear();
            return;
        }
        nomeBanco->SetAsString(NomeBanco(codigo));
        break;
    case Saida::NomeSeCodigo:
        // For an empty code or 0 the name already stored is kept, unlike Saida::Nome, which blanks
        // it.
        if (Vazio(codigo) || codigo->AsFloat() == 0) return;
        [[fallthrough]];
    case Saida::Nome:
        // After a swallowed failure control still goes on to the extras, so the DDA panel follows
        // the code even when the name could not be read.
        try {
            nomeBanco->SetAsString(NomeBanco(codigo));
        } catch (const std::exception&) {
            // A failing lookup keeps the name it had.
        }
        break;
    case Saida::B: {
        // An empty edit may be left freely, and the stored name isn't touched.
        if (!edit || Trim(edit->Text()).empty()) return;
        const std::string nome = NomeBanco(codigo);
        // The order matters: Abort throws, so the message and the clearing must come before it.
        // The exception stops the exit and keeps the user in the edit, and the extras are not
        // reached. Only the name is cleared here, not the code.
        if (nome.empty()) {
            Erro("Banco do Fornecedor não Localizado! Por favor, verifique!");
            nomeBanco->Clear();
            Abort();
        }
        nomeBanco->SetAsString(nome);
        break;
    }
    }
    switch (credito->extra) {
    case Extra::CompensacaoBB:
        // Bank 1 empties the compensation code; for another bank, such as 341, it stays as
        // entered.
        if (!Vazio(codigo) && codigo->AsFloat() == 1) m->FieldByName("CODIGO_COMPENSACAO")->SetAsString("");
        break;
    case Extra::MensagemBradesco:
        // Saida::A has just written the name and has returned for an empty code, so a blank name
        // here means a filled code that no bank matches. Unlike Saida::B, this doesn't abort; it
        // only moves the focus back.
        if (Vazio(nomeBanco)) {
            Erro("Banco não encontrado. Verifique!");
            Foca(edit);
        }
        break;
    case Extra::PainelDDA:
        // The panel shows for a filled code other than 237: 341 shows it, while 237 or an empty
        // code hides it.
        Controle("Panel14")->SetVisible(!Vazio(codigo) && codigo->AsFloat() != 237);
        break;
    default: break;
    }
}

// ---- "Cadastrar Bancos" -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::cadBancoClick(TComponent* Sender) { SpeedButton7Click(Sender); }

// ---- Citibank branch ----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick(TComponent*) {
    // The focus goes to the edit because the label isn't filled here: that is done by
    // dbeFilialCitiBankExit when the edit is left.
    Foca(Controle("dbeFilialCitiBank"));
    F_PesquisaGlobal->Query->SQL().SetText(SQL_FilialCitiBank);
    // Here the first column is the result, and it is stored as text. Word search is switched off
    // explicitly, as a bank search may have left it on in the shared window.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const Variant codigo = F_PesquisaGlobal->Open();
    if (!codigo.IsNull()) MainTable->FieldByName("CODIGO_FILIAL")->SetAsString(codigo.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(TComponent*) {
    auto* rotulo = Controle<TLabel>("lblFilialCitiBank");
    // Without an open record or a branch code the label is blanked, so it can't go on showing the
    // branch of an earlier record.
    if (!MainTable || !MainTable->Active() || Vazio(MainTable->FieldByName("CODIGO_FILIAL"))) {
        rotulo->SetCaption("");
        return;
    }
    // The search statement is reused as a subquery, so the label can only name a branch that the
    // search also offers. It must therefore remain usable inside parentheses and keep the columns
    // "Código" and "Filial", whose quoted names are matched exactly.
    auto filial = framework::NovaConsulta(
        this, "select /*PRG #6018 */ * from (" + SQL_FilialCitiBank + ") F where \"Código\" = :codigo_filial");
    filial->ParamByName("codigo_filial")->SetAsString(MainTable->FieldByName("CODIGO_FILIAL")->AsString());
    filial->Open();
    rotulo->SetCaption(filial->IsEmpty() ? std::string() : filial->FieldByName("Filial")->AsString());
}

// ---- HSBC GPS payment code ------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit11Exit(TComponent*) {
    if (!MainTable || !MainTable->Active()) return;
    const TField* codigo = MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS");
    // An empty code or 0 stands for no choice: no lookup is made, and the stored description and
    // id are not changed.
    if (Vazio(codigo) || Trim(codigo->AsString()) == "0") return;
    try {
        // Description and id come from two lookups with the same code. For a code that isn't found
        // both give null, so the description is set to null and the id is cleared rather than kept
        // from the previous code.
        const Variant descricao = u_talpo::BuscaValor("TALPO_RH.PARAMETRO_PAGAMENTO_INSS", "DESCRICAO", "CODIGO", "",
                                                      codigo->AsVariant());
        MainTable->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->SetAsVariant(descricao);
        const Variant id = u_talpo::BuscaValor("TALPO_RH.PARAMETRO_PAGAMENTO_INSS", "ID_PARAMETRO_PAGAMENTO_INSS",
                                               "CODIGO", "", codigo->AsVariant());
        TField* campo = MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS");
        if (id.IsNull()) campo->Clear();
        else campo->SetAsFloat(id.AsFloat());
    } catch (const std::exception&) {
        // A failing lookup leaves the description and id as they were.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton9Click(TComponent*) {
    Foca(Controle("DBEdit11"));
    F_PesquisaGlobal->Query->SQL().SetText(
        "SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) \"Descrição\" "
        "FROM TALPO_RH.PARAMETRO_PAGAMENTO_INSS WHERE upper(descricao) LIKE :wordsearch ORDER BY 2");
    // The first column is the code. The settings are written again for each search because the
    // window is shared with the bank and branch lookups.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull()) return;
    // The code is a whole number; it is kept as the text the page shows.
    MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsString(std::to_string(std::lround(codigo.AsFloat())));
    // The exit is called directly so that description and id follow the chosen code at once. It
    // reads the code back from the field, so the assignment must come first.
    DBEdit11Exit(Controle("DBEdit11"));
}

// ---- "&Atualizar Fornecedor" ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(TComponent* Sender) {
    if (MessageDlg("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do "
                   "fornecedor?",
                   mtInformation, mbYesNo) != mrYes)
        return;
    TDataSet* m = MainTable;
    // The payee comes from the title, not from the payment record, and is the key of both updates
    // below.
    const Variant fornecedor = Titulo->FieldByName("CODIGO_FORNECEDOR")->AsVariant();
    // A record without a bank counts as bank 0, which isn't in the PIX list and so takes the
    // bank-account update.
    const int banco = Vazio(m->FieldByName("CODIGO_BANCO_MODALIDADE")) ? 0
                                                                      : static_cast<int>(m->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger());
    const std::string modalidade = m->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    // Both conditions must hold. Bank 341 with "45" updates the PIX key; 341 with another kind of
    // payment, or bank 1 with "45", updates bank, branch and account.
    const bool pix = (banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
                     (modalidade == "45" || modalidade == "47");
    // Shared by both catch clauses. Abort throws, so after the warning the method is left and the
    // closing message is never shown for a failed update.
    auto falhou = [] {
        MessageDlg("Não foi possível atualizar os dados no cad. do forncedor!", mtWarning, {mbOK});
        Abort();
    };
    try {
        if (pix) {
            // Runs the key's own exit before TIPO_CHAVE and CHAVE_PIX are read, so whatever it
            // does to them precedes the update. If it throws, nothing is written and the failure
            // warning appears.
            DBM_chave_pixExit(Sender);
            auto q = framework::NovaConsulta(this, "UPDATE /*PRG #6018 */ TALPO_MAT.FORNECEDOR SET tipo_chave = :tipo_chave, "
                                                   "chave_pix = :chave_pix WHERE codigo_fornecedor = :fornecedor");
            q->ParamByName("tipo_chave")->SetAsString(m->FieldByName("TIPO_CHAVE")->AsString());
            q->ParamByName("chave_pix")->SetAsString(m->FieldByName("CHAVE_PIX")->AsString());
            q->ParamByName("fornecedor")->SetValue(fornecedor);
            q->ExecSQL();
            return;
        }
        // Bank, branch and account are cast to numeric in the statement, while the two check
        // digits are bound without a cast. A null stays null through the cast, so a null here
        // overwrites what the supplier's record held.
        auto q = framework::NovaConsulta(
            this, "UPDATE /*PRG #6018 */ TALPO_MAT.FORNECEDOR SET codigo_banco = CAST(:banco AS numeric), "
                  "codigo_agencia = CAST(:agencia AS numeric), digito_agencia = :digito_agencia, "
                  "conta_corrente_fornecedor = CAST(:conta AS numeric), digito_conta_corrente = :digito_conta "
                  "WHERE codigo_fornecedor = :fornecedor");
        q->ParamByName("banco")->SetValue(m->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsVariant());
        q->ParamByName("agencia")->SetValue(m->FieldByName("CODIGO_AGENCIA_FORNECEDOR")->AsVariant());
        q->ParamByName("digito_agencia")->SetValue(m->FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsVariant());
        q->ParamByName("conta")->SetValue(m->FieldByName("CONTA_CORRENTE_FORNECEDOR")->AsVariant());
        q->ParamByName("digito_conta")->SetValue(m->FieldByName("DIGITO_CONTA_FORNECEDOR")->AsVariant());
        q->ParamByName("fornecedor")->SetValue(fornecedor);
        q->ExecSQL();
    } catch (const EAbort&) {
        // An abort, for instance one raised by the key's exit, ends in the same warning as a
        // database error.
        falhou();
    } catch (const std::exception&) {
        falhou();
    }
    MessageDlg("Dados atualizados!", mtWarning, {mbOK});
}

// The instruction window's bar codes: the boleto pages' code entry (bar code
// or typed line, its checks and the decoding by the bank's configuration),
// the kinds of bar code of each page, and the bills-and-taxes and tax pages
// (collection bar code and its typed-line blocks, GPS payment code, FGTS).
//
// The pages are rows of the tables below; each handler finds the row of the
// control that called it. The handler names a form designer would bind:
//  - boleto layout choices rgTipoLayoutHSBCClick, rgTipoLayoutBBClick,
//    rgTipoLayoutRealClick, rgTipoLayoutUnbClick, rgTipoLayoutCtbClick,
//    rgTipoLayoutItauClick, rgTipoLayoutSantanderClick, rgpBanrisulTipoLayoutClick,
//    rgpSafraTipoLayoutClick, rgpSofisaTipoLayoutClick, RdGTipoLayoutSicoobClick:
//    TipoLayoutBoletoClick;
//  - ed_Codigo_BarraExit, edtCodBarBBExit, EdtCodBarraSicoobExit ... and their
//    KeyDown: CodigoBarraExit, CodigoBarraKeyDown; btnApagaCodBarBBClick,
//    SpBCodigoBarraSicoobClick, SpeedButton12Click ...: LimpaCodigoBarraClick;
//  - dbtTipoCodBarExit, DBEdTipoCodBarSicoobExit ...: TipoCodBarExit;
//    psqTipoCodBarClick, SpBTipoCodigoBarraSicoobClick ...: TipoCodBarClick;
//  - rgTipoLayoutSantanderCtaTriComCodigoBarraClick, RdGTipoLayoutTributosBanrisulClick ...:
//    TipoLayoutContasTributosClick; edtCodBarraBradescoCtaTriComCodigoBarraExit ...:
//    CodBarraContasTributosExit; edtLinDig1BradescoCtaTriComCodigoBarraExit ...:
//    LinhaDigitavelContasTributosExit; SpeedButton27Click, SpeedButton30Click ...:
//    LimpaCodBarraContasTributosClick; SpeedButton13Click,
//    btnSofisaCodBrrasLimpaLinhaDigitavelClick ...: LimpaLinhaDigitavelContasTributosClick;
//  - dbtCodigoPagamentoItauExit, Edt_CodigoPagamentoSicoobExit ...: CodigoPagamentoExit;
//    psqCodigoPagamentoItauClick ...: CodigoPagamentoClick;
//    CkBPgtoFGTSSicoobPropertiesChange, ckPagFGTSRealPropertiesChange: PagamentoFGTSChange.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/instruction/ModalidadeTelas.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal.h"
#include "helpers/Rotinas.h"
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
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>
#include <string>

using namespace platform;
using codigobarras::TCodBarFEBRABAN;

namespace {

// Drives the code-entry pages of the instruction window from tables of control names instead of
// one handler set per bank. CriaCodigoBarras walks the tables, makes the missing controls and ties
// them to shared handlers, which map the sender's name back to its row. On a boleto page the exit
// handler checks the code by check digits and then passes a typed line to SetarCodBarraBoleto. On
// a bills-and-taxes page the bar code and the four typed-line blocks are rebuilt from each other
// in MainTable, the record the handlers share. A refused entry stops in FocaEAborta, which aborts,
// so the statements after it rely on the check having passed.
constexpr const char* Advertencia = ".:: Advertência ::.";
// Shared by the exit of the code edit and the exit of the kind-of-bar-code edit, which both need
// the payee bank first.
constexpr const char* InformeBancoFornecedor = "Informe o banco do fornecedor/pagamento para continuar!";

// When F3 in a kind-of-bar-code edit clicks the page's lookup button.
enum class F3 { BotaoHabilitado, EditHabilitado, BotaoVisivel, Nunca };

// A boleto page: where its code is typed, what is checked when it is left, and
// its kind of bar code.
struct PaginaCodigoBarra {
    // Bank 237 has two rows, so the bank alone does not identify a page; handlers go by control
    // name. The code tests this number only for the rules of banks 1 and 33.
    int banco;
    // In the code here only the value 1 is tested, when the controls are built: that page's layout
    // choice gets rg_Linha_BarraClick instead of the common handler.
    int leiaute; // 0 any, 1 other than "CNAB 240", 2 "CNAB 240" (bank 237)
    const char* aba;
    const char* codigo;      // plain edit, bar code or typed line
    // Item 0 is the bar code and item 1 the typed line. The handlers read the index, not the
    // caption, so the order of the items must stay.
    const char* escolha;     // layout choice
    const char* rotulo;      // label above the edit: the chosen layout's caption
    const char* modalidades; // kinds of payment whose code is checked on exit
    bool contidas;           // the kind is looked up inside `modalidades` as text
    bool apara;              // Enter compares the trimmed text
    // Null on the first nine rows, where a code may be typed without a payee bank. The same null
    // tells IgnoraFalhaDescricao to swallow a failed description lookup, so filling it in changes
    // both behaviours.
    const char* exigeBanco;  // payee-bank edit that must be filled before a code
    const char* limpa;       // clear button
    const char* tipo;        // kind-of-bar-code edit
    const char* rotuloTipo;  // its description
    const char* pesquisaTipo;
    F3 f3;
    // Receives the focus when the kind of bar code is left or looked up without a payee bank.
    // Unlike exigeBanco it is filled on each row.
    const char* bancoFornecedor; // payee-bank edit
};

// Control names must be unique within a column across the rows, because the search stops at the
// first match. A new page needs a row here and a tab of the given name, and the missing controls
// are then made from the row.
constexpr PaginaCodigoBarra kPaginas[] = {
    {237, 1, "TabSheet_terceiro", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "31", false, false, nullptr,
     "SpeedButton1", "dbtTipoCodBar", "lblTipoCodBar", "psqTipoCodBar", F3::BotaoHabilitado, "edBanco"},
    {399, 0, "TabSheet2", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "31", false, false, nullptr, "SpeedButton12",
     "dbtTipoCodBarHSBC", "lblTipoCodBarHSBC", "psqTipoCodBarHSBC", F3::BotaoHabilitado, "DBEdit13"},
    {1, 0, "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "30 31", false, false, nullptr,
     "btnApagaCodBarBB", "dbtTipoCodBarBB", "lblTipoCodBarBB", "psqTipoCodBarBB", F3::EditHabilitado,
     "dbtCodBancoFornBB"},
    {356, 0, "TabDupBancariaReal", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "30 31", false, false, nullptr,
     "SpeedButton16", "dbtTipoCodBarReal", "lblTipoCodBarReal", "psqTipoCodBarReal", F3::BotaoHabilitado,
     "dbtCodBancoFornReal"},
    {409, 0, "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "30 31", false, false, nullptr,
     "SpeedButton18", "dbtTipoCodBarUnb", "lblTipoCodBarUnb", "psqTipoCodBarUnb", F3::BotaoHabilitado,
     "dbtCodBancoFornUnb"},
    {745, 0, "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "081", false, true, nullptr,
     "SpeedButton20", "dbtTipoCodBarCtb", "lblTipoCodBarCtb", "psqTipoCodBarCtb", F3::BotaoHabilitado,
     "dbtCodBancoFornCtb"},
    {341, 0, "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "13 19 28 30 31", false, false,
     nullptr, "SpeedButton22", "dbtTipoCodBarItau", "lblTipoCodBarItau", "psqTipoCodBarItau", F3::BotaoHabilitado,
     "dbtCodBancoFornItau"},
    {33, 0, "TabDupBancariaSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander", "11 30 31",
     false, false, nullptr, "SpeedButton23", "dbtTipoCodBarSantander", "lblTipoCodBarSantander",
     "psqTipoCodBarSantander", F3::BotaoHabilitado, "dbtCodBancoFornSantander"},
    {237, 2, "TabDupBancariaBradesco", "edtCodBarBradesco", "rgTipoLayoutBradesco", "Label230", "19 30 31", false, false,
     nullptr, "SpeedButton26", "dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "psqTipoCodBarbradesco",
     F3::BotaoHabilitado, "dbtCodBancoFornBradesco"},
    {756, 0, "TbSDupBancariaSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296", "30, 31", true, false,
     "DBEdtCodBancoFornSicoob", "SpBCodigoBarraSicoob", "DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob",
     "SpBTipoCodigoBarraSicoob", F3::Nunca, "DBEdtCodBancoFornSicoob"},
    {41, 0, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras", "30, 31",
     true, false, "edtBanrisulBancoFornecedorTT", "btnBanrisulCodBarraLimpa", "edtBanrisulTipoCodBarraTT",
     "LblTipoCodigoBarraBanrisul", "btnBanrisulTipoCodigoBarra", F3::BotaoVisivel, "edtBanrisulBancoFornecedorTT"},
    {422, 0, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras", "CAB, COB", true,
     false, "edtSafraBancoFornecedorTT", "btnSafraCodBarraLimpa", "edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra",
     "btnSafraTipoCodigoBarra", F3::BotaoVisivel, "edtSafraBancoFornecedorTT"},
    {637, 0, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras", "30, 31", true,
     false, "edtSofisaBancoFornecedorTT", "btnSofisaCodBarraLimpa", "edtSofisaTipoCodBarraTT",
     "LblTipoCodigoBarraSofisa", "btnSofisaTipoCodigoBarra", F3::BotaoVisivel, "edtSofisaBancoFornecedorTT"},
};

// The first nine pages ignore a failed description lookup; the others show it.
bool IgnoraFalhaDescricao(const PaginaCodigoBarra& p) { return p.exigeBanco == nullptr; }

// A page "Contas e Tributos com Código de Barras": the collection bar code and
// its typed line in four blocks, all bound to the instruction.
struct PaginaContasTributos {
    // Each bank has one row here, which lets ContasTributosDoBanco find the page without a
    // control.
    int banco;
    const char* aba;
    const char* escolha;
    const char* codigo;
    // In the order of kColunasBloco: block i of the page is bound to column i, and the joined line
    // depends on that order.
    const char* blocos[4];
    // Read-only while the bar code itself carries a due date, open for typing otherwise.
    const char* vencimento;
    // Read-only in both layouts, since the amount comes out of the decoded bar code.
    const char* valor;
    const char* limpaCodigo;
    const char* limpaLinha;
    // Null on the pages without the box, in this table banks 33 and 237; the building step then
    // makes no box and ties no handler.
    const char* fgts; // "Pagamento de FGTS" box
    // The date of payment, on the pages whose save asks for it.
    const char* pagamento = nullptr;
};

// The rows differ only in names and in the two optional controls at the end, so the handlers need
// no case per bank beyond the extra amount column of bank 33.
constexpr PaginaContasTributos kContasTributos[] = {
    {33, "TabContasTributosComCodigoBarrasSantander", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra", "SpeedButton24",
     "SpeedButton28", nullptr},
    {41, "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra", "SpeedButton39",
     "btnBanrisulCodBrrasLimpaLinhaDigitavel", "cxDBCheckBox2"},
    {237, "TabContasTributosComCodigoBarras", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13", nullptr,
     "edtDataPagamentoCtaTriComCodigoBarra"},
    {637, "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa", "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
     "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel", "cxDBCheckBox1"},
    {756, "TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra", "SpeedButton30",
     "SpeedButton32", "CkBPgtoFGTSSicoob", "EdtDataPagamentoSicoobCtaTriComCodigoBarra"},
};

// Blocks 1 to 4 in reading order. Loops over this array join the typed line and the bar code, so a
// changed order would scramble both.
constexpr const char* kColunasBloco[4] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                          "LINHA_DIGITAVEL_BLOCO4"};

// A tax page's GPS payment code: where it sits, its edit and its lookup.
// A GPS code's label and description: the page's own, which the kinds of
// payment show and hide with the code, or made beside the code.
struct CodigoPagamento {
    // The panel or tab that becomes the parent of any control of the row that has to be made.
    const char* pai;
    const char* edit;
    const char* pesquisa;
    // Null means the label is named from the edit, as in "lbl_dbtCodigoPagamentoItau"; the
    // description below follows the same rule with "dbt_".
    const char* rotulo = nullptr;
    const char* descricao = nullptr;
};

// Only the edit and the lookup button identify a row. The first two rows give no label or
// description name, so those two controls get derived names.
constexpr CodigoPagamento kCodigosPagamento[] = {
    {"pnlCodigoPagamento", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau"},
    {"pnlCodigoPagamentoBradesco", "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco"},
    {"TbSTributoSicoob", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "Label320", "DBText25"},
    {"tabSofisaTributo", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "lblSofisaTributoCodPagamento",
     "ettSofisaTributoCodPagamento"},
    {"tabBanrisulTributo", "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento",
     "lblBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
};

// The column is passed as a member pointer, so one search serves the handlers of all the boleto
// controls. Names are compared without regard to case, and a null entry in the column is skipped.
// An unknown or null sender gives null, on which the handlers return without doing anything.
const PaginaCodigoBarra* PaginaDe(const TComponent* sender, const char* PaginaCodigoBarra::*coluna) {
    if (!sender) return nullptr;
    for (const PaginaCodigoBarra& p : kPaginas)
        if (p.*coluna && SameText(sender->Name(), p.*coluna)) return &p;
    return nullptr;
}

// Searches several columns at once, since one row answers for the layout choice, the code, both
// clear buttons and the four blocks. The due date, value and FGTS box are not searched: a handler
// tied to one of those would get null.
const PaginaContasTributos* ContasTributosDe(const TComponent* sender) {
    if (!sender) return nullptr;
    for (const PaginaContasTributos& p : kContasTributos) {
        for (const char* nome : {p.escolha, p.codigo, p.limpaCodigo, p.limpaLinha, p.blocos[0], p.blocos[1],
                                 p.blocos[2], p.blocos[3]})
            if (SameText(sender->Name(), nome)) return &p;
    }
    return nullptr;
}

// For callers that know the bank of the instruction but have no control of the page at hand.
const PaginaContasTributos* ContasTributosDoBanco(int banco) {
    for (const PaginaContasTributos& p : kContasTributos)
        if (p.banco == banco) return &p;
    return nullptr;
}

// Edit and button lead to the same row, so the exit and the lookup handlers can share the search.
const CodigoPagamento* CodigoPagamentoDe(const TComponent* sender) {
    if (!sender) return nullptr;
    for (const CodigoPagamento& c : kCodigosPagamento)
        if (SameText(sender->Name(), c.edit) || SameText(sender->Name(), c.pesquisa)) return &c;
    return nullptr;
}

// Text made only of blanks counts as empty. The field pointer itself must not be null.
bool Vazio(const TField* campo) { return campo->IsNull() || Trim(campo->AsString()).empty(); }

// Whether the kind of payment is one the page checks: one of the listed codes,
// or on the pages that list them as text, any part of that text.
bool ModalidadeVerificada(const PaginaCodigoBarra& p, const std::string& codigo) {
    // The test for an empty code is needed because searching for empty text succeeds at position
    // 0, which would make an instruction without a kind of payment count as checked. With "30,
    // 31", the code "31" is found at position 4.
    if (p.contidas) return !codigo.empty() && std::string(p.modalidades).find(codigo) != std::string::npos;
    return modalidade::Entre(p.modalidades, codigo);
}

// Colour and read-only state are set together, so a locked field looks like the window's
// background and an open one like a normal edit.
void Protege(TCustomEdit* edit, bool leitura) {
    edit->SetReadOnly(leitura);
    edit->SetColor(leitura ? clBtnFace : clWindow);
}

} // namespace

// ---- Building the controls -----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaCodigoBarras() {
    // The controls a page lacks are made here; one made elsewhere is kept.
    auto existe = [this](const char* nome) { return nome && FindComponent(nome) != nullptr; };
    // The tabs and panels are looked up, not made, so they have to exist before this method runs.
    auto pagina = [this](const char* nome) { return Controle<TWinControl>(nome); };
    auto edit = [&](TWinControl* pai, const char* nome, const char* campo) {
        // An edit that already exists keeps its own data binding; `campo` applies only to one made
        // here. Handlers are assigned by the caller in both cases.
        if (existe(nome)) return Controle<TDBEdit>(nome);
        return framework::Campo<TDBEdit>(this, pai, nome, DS_Modalidade, campo);
    };
    auto botao = [&](TWinControl* pai, const char* nome) {
        if (existe(nome)) return Controle<TSpeedButton>(nome);
        return framework::Botao(this, pai, nome, "...");
    };
    auto rotulo = [&](TWinControl* pai, const char* nome, const char* legenda) {
        // An existing label keeps its caption, and the legend is used only for a new one.
        if (!existe(nome)) framework::Rotulo(this, pai, nome, legenda);
        return Controle<TLabel>(nome);
    };
    auto escolha = [&](TWinControl* pai, const char* nome) {
        if (!existe(nome)) {
            auto* grupo = CreateComponent<TRadioGroup>(this, nome);
            grupo->SetParent(pai);
            // The order fixes the meaning of the index used by the handlers: 0 for the bar code, 1
            // for the typed line.
            for (const char* item : {"Código de Barra", "Linha Digitável"}) grupo->Items.Add(item);
            // Chosen before the caller assigns OnClick, so setting the default does not run a
            // layout handler while the page is still being built.
            grupo->SetItemIndex(0);
        }
        return Controle<TRadioGroup>(nome);
    };

    for (const PaginaCodigoBarra& p : kPaginas) {
        TWinControl* aba = pagina(p.aba);
        // A plain edit, not bound to the record: what is typed must be checked and decoded before
        // it reaches a column.
        if (!existe(p.codigo)) CreateComponent<TEdit>(this, p.codigo)->SetParent(aba);
        auto* codigo = Controle<TEdit>(p.codigo);
        // Room for the longer of the two forms, a 47-digit typed line. A bar code has 44 digits,
        // so its own limit is tested when the edit is left.
        codigo->SetMaxLength(47);
        codigo->SetTabStop(true);
        codigo->OnExit = [this](TComponent* s) { CodigoBarraExit(s); };
        codigo->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { CodigoBarraKeyDown(s, k, sh); };
        auto* grupo = escolha(aba, p.escolha);
        rotulo(aba, p.rotulo, "Código de Barra");
        // This page's handler also repeats the payee-bank check when a bank is filled in; the
        // other pages only change the label and refresh the list.
        if (p.leiaute == 1) grupo->OnClick = [this](TComponent* s) { rg_Linha_BarraClick(s); };
        else grupo->OnClick = [this](TComponent* s) { TipoLayoutBoletoClick(s); };
        botao(aba, p.limpa)->OnClick = [this](TComponent* s) { LimpaCodigoBarraClick(s); };

        // On the pages with exigeBanco this is the same control, so the bank asked for before a
        // code is the one made or found here.
        edit(aba, p.bancoFornecedor, "CODIGO_BANCO_FORNECEDOR");
        // Named after the edit, for example "lbl_dbtTipoCodBar", because the table has no column
        // for this fixed label.
        rotulo(aba, ("lbl_" + std::string(p.tipo)).c_str(), "Tipo Código Barra");
        auto* tipo = edit(aba, p.tipo, "ID_TIPO_CODBAR");
        tipo->OnExit = [this](TComponent* s) { TipoCodBarExit(s); };
        // The page marked Nunca gets no key handler at all, so F3 in its edit is left to the
        // default handling.
        if (p.f3 != F3::Nunca)
            tipo->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { TipoCodBarKeyDown(s, k, sh); };
        // Starts empty; TipoCodBarExit fills it with the description of the kind.
        rotulo(aba, p.rotuloTipo, "");
        botao(aba, p.pesquisaTipo)->OnClick = [this](TComponent* s) { TipoCodBarClick(s); };
    }

    for (const PaginaContasTributos& p : kContasTributos) {
        TWinControl* aba = pagina(p.aba);
        escolha(aba, p.escolha)->OnClick = [this](TComponent* s) { TipoLayoutContasTributosClick(s); };
        rotulo(aba, ("lbl_" + std::string(p.codigo)).c_str(), "Código de Barra");
        // Bound to the record, unlike the boleto edits, so the exit handler reads the code from
        // the column rather than from the control.
        edit(aba, p.codigo, "CODIGO_BARRA_BOLETO")->OnExit = [this](TComponent* s) { CodBarraContasTributosExit(s); };
        botao(aba, p.limpaCodigo)->OnClick = [this](TComponent* s) { LimpaCodBarraContasTributosClick(s); };
        rotulo(aba, ("lbl_" + std::string(p.blocos[0])).c_str(), "Linha Digitável");
        for (int i = 0; i < 4; ++i) {
            auto* bloco = edit(aba, p.blocos[i], kColunasBloco[i]);
            // Each block is 11 digits of the bar code plus its own check digit, so four blocks
            // make the 48 digits of a complete line.
            bloco->SetMaxLength(12);
            bloco->OnExit = [this](TComponent* s) { LinhaDigitavelContasTributosExit(s); };
        }
        botao(aba, p.limpaLinha)->OnClick = [this](TComponent* s) { LimpaLinhaDigitavelContasTributosClick(s); };
        rotulo(aba, ("lbl_" + std::string(p.vencimento)).c_str(), "Data Vencimento");
        edit(aba, p.vencimento, "DATA_VENCIMENTO_BOLETO");
        // Only the rows for banks 237 and 756 name a payment date; the others get neither label
        // nor edit.
        if (p.pagamento) {
            rotulo(aba, ("lbl_" + std::string(p.pagamento)).c_str(), "Data Pagamento");
            edit(aba, p.pagamento, "DATA_PAGAMENTO_BOLETO");
        }
        rotulo(aba, ("lbl_" + std::string(p.valor)).c_str(), "Valor");
        // Locked from the start, whether the edit was made here or before.
        Protege(edit(aba, p.valor, "VALOR"), true);
        if (p.fgts && !existe(p.fgts)) {
            auto* caixa = framework::Campo<TDBCheckBox>(this, aba, p.fgts, DS_Modalidade, "PAGAMENTO_FGTS",
                                                        "Pagamento de FGTS");
            // PagamentoFGTSChange compares the column with "1", so the checked value has to stay
            // that text. A box that already exists keeps the values it was given.
            caixa->ValueChecked = "1";
            caixa->ValueUnchecked = "0";
        }
        // Tied outside the creation step, so an existing box is connected as well.
        if (p.fgts) Controle(p.fgts)->OnClick = [this](TComponent* s) { PagamentoFGTSChange(s); };
    }
    // This box belongs to a page that has no row in the table, so it is tied by name. It must
    // already exist.
    Controle("ckPagFGTSReal")->OnClick = [this](TComponent* s) { PagamentoFGTSChange(s); };

    for (const CodigoPagamento& c : kCodigosPagamento) {
        TWinControl* pai = pagina(c.pai);
        // The derived names keep the controls findable, so a second run finds and keeps them
        // instead of making duplicates.
        const std::string nomeRotulo = c.rotulo ? c.rotulo : "lbl_" + std::string(c.edit);
        const std::string nomeDescricao = c.descricao ? c.descricao : "dbt_" + std::string(c.edit);
        rotulo(pai, nomeRotulo.c_str(), "Código Pagamento");
        auto* codigo = edit(pai, c.edit, "CODIGO_PARAMETRO_PAG_INSS");
        auto* pesquisa = botao(pai, c.pesquisa);
        if (!existe(nomeDescricao.c_str()))
            framework::Campo<TDBText>(this, pai, nomeDescricao.c_str(), DS_Modalidade, "DESCRICAO_PARAMETRO_PAG_INSS");
        codigo->OnExit = [this](TComponent* s) { CodigoPagamentoExit(s); };
        // The button pointer is copied into the handler, so it does not depend on the loop's
        // variables, which are gone by the time a key is pressed.
        codigo->OnKeyDown = [pesquisa](TComponent*, Word& k, TShiftState) {
            if (k != VK_F3) return;
            // A disabled or hidden button must not open the lookup through the keyboard, so both
            // states are tested before the click.
            if (pesquisa->Enabled() && pesquisa->Visible()) pesquisa->Click();
        };
        pesquisa->OnClick = [this](TComponent* s) { CodigoPagamentoClick(s); };
    }

    // Unibanco's tax page: the document type and the revenue code, both from the GPS code list.
    auto* tipoDocumento = Controle<TWinControl>("pnlTipoDocumentoTribUnb");
    rotulo(tipoDocumento, "lblTipoDocUnb", "Tipo Documento");
    auto* dbeTipoDocUnb = edit(tipoDocumento, "dbeTipoDocUnb", "TIPO_DOCUMENTO");
    auto* psqTipoDocUnb = botao(tipoDocumento, "psqTipoDocUnb");
    psqTipoDocUnb->OnClick = [this](TComponent* s) { psqTipoDocUnbClick(s); };
    auto* receita = Controle<TWinControl>("pnlReceitaTributoUnb");
    rotulo(receita, "lblCodReceitaUnb", "Código Receita (Tributo)");
    auto* dbeCodReceitaUnb = edit(receita, "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO");
    // Taken as it stands, without the creation step the other lookup buttons go through, so it
    // must be on the panel already.
    auto* psqCodPagGPSUnb = Controle<TSpeedButton>("psqCodPagGPSUnb");
    psqCodPagGPSUnb->OnClick = [this](TComponent* s) { psqCodPagGPSUnbClick(s); };
    // Each edit is paired with its own button. F3 here asks only whether the button is visible,
    // not whether it is enabled.
    for (auto [campo, pesquisa] : {std::pair{dbeTipoDocUnb, psqTipoDocUnb}, std::pair{dbeCodReceitaUnb, psqCodPagGPSUnb}})
        campo->OnKeyDown = [pesquisa](TComponent*, Word& k, TShiftState) {
            if (k == VK_F3 && pesquisa->Visible()) pesquisa->Click();
        };
    CriaLeitor();
}

// ---- Small helpers -------------------------------------------------------------------------

// Puts the focus on `controle` from inside a field's exit and stops the focus
// change there: the move made in the exit is where the focus stays.
void TF_Titulo_Pagar_Detalhe_Modalidade::FocaEAborta(TWinControl* controle) {
    // A control that is missing, hidden or disabled is passed over, since it cannot take the
    // focus.
    if (controle && controle->CanFocus()) controle->SetFocus();
    // Runs even when the focus could not be moved. Callers have no return after a refusal and
    // count on this exception to stop them.
    Abort();
}

// Gives the title's issue date, which the decoding routines take as the reference for a due date.
// Without an open title, without the column or with a null in it, the result is the default date,
// and callers pass that on unchanged.
TDateTime TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoTitulo() const {
    if (!Titulo || !Titulo->Active()) return TDateTime();
    // FindField is used for the column below because it can come back null, so a title query
    // without the issue date is tolerated.
    const TField* emissao = Titulo->FindField("DATA_EMISSAO");
    return !emissao || emissao->IsNull() ? TDateTime() : emissao->AsDateTime();
}

// Asks the question with this title's issue date, so the same digits can be judged differently for
// another title.
bool TF_Titulo_Pagar_Detalhe_Modalidade::PossuiDataVencimentoValida(const std::string& codigo) const {
    return codigobarras::PossuiDataVencimento(codigo, EmissaoTitulo());
}

// Returns the decoded parts only when the code was accepted. A refusal shows its message, puts the
// focus on `edit` and aborts, so a caller can write the result to the record without testing it.
TCodBarFEBRABAN TF_Titulo_Pagar_Detalhe_Modalidade::DecodificaCodBarFEBRABAN(const std::string& codigo,
                                                                             TWinControl* edit) {
    TCodBarFEBRABAN r;
    const auto recusa = codigobarras::DecodificaCodBarFEBRABAN(codigo, EmissaoTitulo(), r);
    if (recusa == codigobarras::Recusa::Nenhuma) return r;
    // A wrong number of digits has its own message; any other refusal is reported as a check digit
    // that does not match.
    Application->MessageBox(recusa == codigobarras::Recusa::Quantidade
                                ? "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"
                                : "Atenção! Dígito Verificador não confere!",
                            Caption(), MB_OK | MB_ICONERROR);
    FocaEAborta(edit);
    // Reached only in form: the abort above leaves the method first.
    return r;
}

// ---- Boleto pages --------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutBoletoClick(TComponent* Sender) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::escolha);
    if (!p) return;
    auto* escolha = Controle<TRadioGroup>(p->escolha);
    // An index of -1 means nothing is chosen; the caption then stays as it was, because there is
    // no item to read.
    if (escolha->ItemIndex() >= 0) Controle(p->rotulo)->SetCaption(escolha->Items[escolha->ItemIndex()]);
    AtualizaListaBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick(TComponent* Sender) {
    auto* escolha = Controle<TRadioGroup>("rg_Linha_Barra");
    if (escolha->ItemIndex() >= 0) Controle("lb_Linha_Barra")->SetCaption(escolha->Items[escolha->ItemIndex()]);
    // With no open record or a blank payee bank there is nothing to check, so only the list is
    // refreshed.
    if (!MainTable || !MainTable->Active() || Vazio(MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR"))) {
        AtualizaListaBoleto();
        return;
    }
    // With a payee bank, leaving it again checks the bank, derives its kind of
    // bar code and rebuilds the list.
    BancoFornecedorExit(Controle("edBanco"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarraKeyDown(TComponent* Sender, Word& Key, TShiftState) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::codigo);
    if (!p || Key != VK_RETURN) return;
    const std::string texto = Controle<TEdit>(p->codigo)->Text();
    // Where `apara` is set, a text of blanks counts as empty and Enter does nothing; on the other
    // pages the blanks are compared as they are and go on to the decoding.
    const std::string comparado = p->apara ? Trim(texto) : texto;
    // Nothing to decode: an empty edit, or one holding just the exclamation mark.
    if (comparado.empty() || comparado == "!") return;
    SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarraExit(TComponent* Sender) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::codigo);
    if (!p) return;
    auto* edit = Controle<TEdit>(p->codigo);
    const std::string codigo = edit->Text();
    // Anything but item 0 is handled as a typed line, including the case where no item is chosen.
    const bool linhaDigitavel = Controle<TRadioGroup>(p->escolha)->ItemIndex() != 0;

    // Asked only when a code was typed, so the user can still pass through an empty edit on the
    // way to the bank. This check comes first and applies to each kind of payment.
    if (p->exigeBanco && Trim(Controle<TCustomEdit>(p->exigeBanco)->Text()).empty() && !Trim(codigo).empty()) {
        Application->MessageBox(InformeBancoFornecedor, Advertencia, MB_OK | MB_ICONWARNING);
        FocaEAborta(Controle<TWinControl>(p->exigeBanco));
    }
    // For a kind of payment not listed in the row, or an empty edit, the length and check digits
    // are not tested and nothing is written here.
    if (ModalidadeVerificada(*p, Modalidade()) && !codigo.empty()) {
        // Does not return to the checks below, because FocaEAborta aborts; a failed length test
        // therefore shows one message, not two.
        auto recusa = [&](const char* mensagem) {
            Application->MessageBox(mensagem, Caption(), MB_OK | MB_ICONERROR);
            FocaEAborta(edit);
        };
        // A character that is not a digit raises a conversion error from the
        // check; the error window shows it and the focus stays here.
        if (linhaDigitavel) {
            // Only the upper limit is tested here; a shorter text goes on to the check-digit test.
            // Length is counted in characters, not bytes.
            if (Utf8Length(codigo) > 47) recusa("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
            if (!rotinas::ValidaDVLinhaDigitavel(codigo))
                recusa("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        } else {
            // Can be reached although the edit has a limit of its own: that limit is 47, so 45 to
            // 47 digits fit into it while a bar code is chosen.
            if (Utf8Length(codigo) > 44) recusa("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
            if (!rotinas::ValidaDVCodigoBarras(codigo))
                recusa("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
        }
        // Only this bank's page writes the code at this point, and only after the checks passed. A
        // typed line is converted first, so the column holds a bar code whichever form was
        // entered.
        if (p->banco == 33 && framework::EmEdicao(MainTable))
            MainTable->FieldByName("CODIGO_BARRA_BOLETO")
                ->SetAsString(linhaDigitavel ? codigobarras::LinhaDigitavelParaCodigoBarras(codigo) : codigo);
    }
    // A typed line is decoded when it is left; a bar code only by Enter.
    if (linhaDigitavel) {
        // The key handler takes its key by reference, so it needs a variable. Going through the
        // handler keeps its tests for an empty code.
        Word enter = VK_RETURN;
        CodigoBarraKeyDown(edit, enter, {});
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodigoBarraClick(TComponent* Sender) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::limpa);
    if (!p) return;
    auto* edit = Controle<TEdit>(p->codigo);
    // Empties only the unbound edit; no column of the record is touched. The focus then returns
    // there for a new entry.
    edit->SetText("");
    if (edit->CanFocus()) edit->SetFocus();
}

// ---- Kinds of bar code ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(TComponent* Sender) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::tipo);
    // Also reached from TipoCodBarClick, which passes the edit as sender after a choice, so both
    // ways of entering a kind share the checks below.
    if (!p || !MainTable || !MainTable->Active()) return;
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // The kind is identified together with the bank, so without a bank its description cannot be
    // looked up.
    if (Vazio(bancoFornecedor)) {
        Application->MessageBox(InformeBancoFornecedor, Advertencia, MB_OK | MB_ICONWARNING);
        FocaEAborta(Controle<TWinControl>(p->bancoFornecedor));
    }
    auto* rotulo = Controle(p->rotuloTipo);
    try {
        // Stays empty when no kind is given or the bank has no such kind, so the label loses the
        // description of an earlier entry.
        std::string descricao;
        const TField* tipo = MainTable->FieldByName("ID_TIPO_CODBAR");
        if (!tipo->IsNull()) {
            auto q = framework::NovaConsulta(this, "SELECT /*PRG #6018 */ descricao FROM talpo_fin.tipo_codbar "
                                                   "WHERE id_tipo_codbar = :ID_TIPO_CODBAR AND codigo_banco = :CODIGO_BANCO");
            q->ParamByName("ID_TIPO_CODBAR")->SetAsString(tipo->AsString());
            // Blanks around the bank code are removed before the comparison; a kind that exists
            // only under another bank is not found.
            q->ParamByName("CODIGO_BANCO")->SetAsString(Trim(bancoFornecedor->AsString()));
            q->Open();
            if (!q->IsEmpty()) descricao = q->FieldByName("DESCRICAO")->AsString();
        }
        rotulo->SetCaption(descricao);
    } catch (const EAbort&) {
        // Caught ahead of the general handler, so an abort always goes on and is not taken for a
        // failed lookup.
        throw;
    } catch (const std::exception&) {
        // On the pages that ignore the failure the label keeps its earlier caption, since the
        // assignment was not reached, and the list below is still refreshed.
        if (!IgnoraFalhaDescricao(*p)) throw;
    }
    AtualizaListaBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarClick(TComponent* Sender) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::pesquisaTipo);
    if (!p) return;
    auto* tipo = Controle<TWinControl>(p->tipo);
    // Moving the focus first lets the control being left run its exit, so a payee bank just typed
    // can reach the record before it is read below.
    if (tipo->CanFocus()) tipo->SetFocus();
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // Only the page of bank 1 stops here, without a message: the focus goes to the bank edit and
    // the click ends.
    if (p->banco == 1 && Vazio(bancoFornecedor)) {
        if (auto* banco = Controle<TWinControl>(p->bancoFornecedor); banco->CanFocus()) banco->SetFocus();
        Abort();
    }
    // The lookup window is shared by the handlers here, so query, result column and search mode
    // are all set again before each opening.
    F_PesquisaGlobal->Query->SQL().SetText(
        "SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\" FROM TALPO_FIN.TIPO_CODBAR "
        "WHERE Codigo_Banco = :CODIGO_BANCO AND UPPER(descricao) LIKE :WordSearch ORDER BY descricao");
    F_PesquisaGlobal->Query->ParamByName("CODIGO_BANCO")->SetAsString(Trim(bancoFornecedor->AsString()));
    // Counted from 1: the description is shown first, and the second column, the identifier, is
    // what comes back.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolha = F_PesquisaGlobal->Open();
    // Null means nothing was chosen; the record is then not even put into edit mode.
    if (escolha.IsNull()) return;
    // A record being inserted or edited already is left in its state; only one being browsed has
    // to be opened for the change.
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("ID_TIPO_CODBAR")->SetAsFloat(escolha.AsFloat());
    // Writing the column does not look up the description, so the exit handler is called to do
    // that and to refresh the list.
    TipoCodBarExit(tipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarKeyDown(TComponent* Sender, Word& Key, TShiftState) {
    const PaginaCodigoBarra* p = PaginaDe(Sender, &PaginaCodigoBarra::tipo);
    if (!p || Key != VK_F3) return;
    auto* botao = Controle<TSpeedButton>(p->pesquisaTipo);
    bool clica = false;
    // Visible and enabled are separate tests, and a page uses just one. A button that is visible
    // but disabled passes the test of BotaoVisivel, while BotaoHabilitado asks only for the
    // enabled state.
    switch (p->f3) {
    case F3::BotaoHabilitado: clica = botao->Enabled(); break;
    case F3::EditHabilitado: clica = Controle(p->tipo)->Enabled(); break;
    case F3::BotaoVisivel: clica = botao->Visible(); break;
    case F3::Nunca: break;
    }
    if (clica) botao->Click();
}

// ---- Bills-and-taxes pages -----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutContasTributosClick(TComponent* Sender) {
    const PaginaContasTributos* p = ContasTributosDe(Sender);
    if (!p) return;
    // Anything but item 1, including no choice, counts as bar code here. The boleto pages take the
    // opposite view of a missing choice.
    TipoLayoutContasTributos(Controle<TRadioGroup>(p->escolha)->ItemIndex() == 1 ? "L" : "B");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutContasTributos(const std::string& layout) {
    // Found by the instruction's bank rather than by a sender, so it can also run when no control
    // was clicked.
    const PaginaContasTributos* p = ContasTributosDoBanco(Banco());
    if (!p) return;
    const bool codigoBarra = layout == "B";
    Protege(Controle<TCustomEdit>(p->codigo), !codigoBarra);
    // The opposite state of the code edit, so exactly one of the two forms is open for typing.
    // With "B" the bar code is open and the four blocks are locked; with any other value it is the
    // reverse.
    for (const char* bloco : p->blocos) Protege(Controle<TCustomEdit>(bloco), codigoBarra);
    // A due date carried by the code must not be overwritten by hand, whichever form is being
    // typed.
    Protege(Controle<TCustomEdit>(p->vencimento),
            PossuiDataVencimentoValida(MainTable->FieldByName("CODIGO_BARRA_BOLETO")->AsString()));
    Protege(Controle<TCustomEdit>(p->valor), true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraContasTributosExit(TComponent* Sender) {
    const PaginaContasTributos* p = ContasTributosDe(Sender);
    if (!p || !framework::EmEdicao(MainTable)) return;
    const std::string codigo = MainTable->FieldByName("CODIGO_BARRA_BOLETO")->AsString();
    if (codigo.empty()) return;
    // Decoding comes before the first write to the record, so a refused code leaves date, blocks
    // and amount unchanged.
    const TCodBarFEBRABAN r = DecodificaCodBarFEBRABAN(codigo, Controle<TWinControl>(p->codigo));
    // A zero date means the code carries none. The date already in the record then stays, and its
    // edit is opened for typing at the end.
    const bool comData = r.DataVencimento.value != 0;
    if (comData) MainTable->FieldByName("DATA_VENCIMENTO_BOLETO")->SetAsDateTime(r.DataVencimento);
    const std::string blocos[4] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                   r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) MainTable->FieldByName(kColunasBloco[i])->SetAsString(blocos[i]);
    // The joined line is stored beside its blocks, check digits included, so both must be written
    // together to stay in agreement.
    MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    MainTable->FieldByName("VALOR")->SetAsDecimal(r.Valor);
    // This bank's page keeps the amount in a second column as well, which has to follow the first.
    if (p->banco == 33) MainTable->FieldByName("VALOR_DOCUMENTO")->SetAsDecimal(r.Valor);
    Protege(Controle<TCustomEdit>(p->vencimento), comData);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelContasTributosExit(TComponent* Sender) {
    const PaginaContasTributos* p = ContasTributosDe(Sender);
    if (!p || !framework::EmEdicao(MainTable)) return;
    auto* deixado = dynamic_cast<TWinControl*>(Sender);
    const TField* campoDeixado = dynamic_cast<TDBEdit*>(Sender)->Field();
    const std::string bloco = campoDeixado ? campoDeixado->AsString() : std::string();
    // Leaving a block does nothing while the bar code is the chosen form, and an empty block can
    // be left freely. The fields are thus checked one at a time, as they are filled.
    if (Controle<TRadioGroup>(p->escolha)->ItemIndex() != 1 || bloco.empty()) return;

    // The check digit is taken from a fixed position below, so a block of any other length cannot
    // be tested.
    if (Utf8Length(bloco) != 12) {
        Application->MessageBox("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.",
                                Caption(), MB_OK | MB_ICONWARNING);
        FocaEAborta(deixado);
    }
    // Required even when a later block is left, because the modulus for the check digits of all
    // the blocks is taken from block 1.
    const std::string bloco1 = MainTable->FieldByName(kColunasBloco[0])->AsString();
    if (Utf8Length(bloco1) < 12) {
        Application->MessageBox(
            "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.", Caption(),
            MB_OK | MB_ICONWARNING);
        FocaEAborta(deixado);
    }
    const int modulo = codigobarras::ModuloCodBar(bloco1);
    // Positions count from 0. In a block "123456789012" the first 11 characters, "12345678901",
    // are the body and position 11 holds the check digit "2".
    const std::string digito = Utf8Copy(bloco, 11, 1);
    // The computed digit is compared as text, so a last character that is not a digit simply fails
    // to match and gets the same message.
    if (std::to_string(rotinas::DigitoModulo(Utf8Copy(bloco, 0, 11), modulo)) != digito) {
        Application->MessageBox("Atenção! Dígito Verificardo não confere!", Caption(), MB_OK | MB_ICONERROR);
        FocaEAborta(deixado);
    }
    std::string linha, codigo;
    for (const char* coluna : kColunasBloco) {
        const std::string b = MainTable->FieldByName(coluna)->AsString();
        linha += b;
        // Drops each block's check digit: four times 11 digits give the 44 of the bar code, while
        // `linha` keeps all 48.
        codigo += Utf8Copy(b, 0, 11);
    }
    // Until all four blocks are complete there is no bar code to build. The method ends quietly
    // and the exit of the last block filled does the work, in whatever order blocks 2 to 4 were
    // typed.
    if (Utf8Length(linha) != 48) return;
    // Written first because the bar code's exit handler reads this column. That handler then
    // decodes the code and fills in due date, amount and the normalised blocks.
    MainTable->FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(codigo);
    CodBarraContasTributosExit(Controle(p->codigo));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarraContasTributosClick(TComponent* Sender) {
    const PaginaContasTributos* p = ContasTributosDe(Sender);
    if (!p) return;
    auto* edit = Controle<TDBEdit>(p->codigo);
    // While the record is being edited the column is cleared and the bound edit follows it;
    // otherwise only the text on the screen is emptied, and the record is not put into edit mode.
    if (framework::EmEdicao(MainTable)) MainTable->FieldByName("CODIGO_BARRA_BOLETO")->Clear();
    else edit->SetText("");
    if (edit->CanFocus()) edit->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaLinhaDigitavelContasTributosClick(TComponent* Sender) {
    const PaginaContasTributos* p = ContasTributosDe(Sender);
    if (!p) return;
    if (framework::EmEdicao(MainTable)) {
        for (const char* coluna : kColunasBloco) MainTable->FieldByName(coluna)->Clear();
        // The joined line goes with its blocks, so no old line remains beside empty ones. The bar
        // code column is not touched.
        MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->Clear();
    } else {
        for (const char* bloco : p->blocos) Controle<TDBEdit>(bloco)->SetText("");
    }
}

// ---- Tax pages -----------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit(TComponent* Sender) {
    if (!CodigoPagamentoDe(Sender) || !framework::EmEdicao(MainTable)) return;
    const std::string codigo = Trim(MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->AsString());
    // At most 18 digits, so that the conversion below fits a 64-bit integer, whose largest value
    // has 19. Signs, points and inner blanks make the code text: "0012" is looked up as 12, "12-3"
    // as it stands.
    const bool inteiro = !codigo.empty() && codigo.size() <= 18 && codigo.find_first_not_of("0123456789") == std::string::npos;
    // Empty and zero, also written as "000", mean no code was given; the record stays as it is and
    // no message appears.
    if (codigo.empty() || (inteiro && std::stoll(codigo) == 0)) return;
    // Takes away the identifier and description of an earlier code, so they cannot stay beside a
    // code that was not found. The typed code remains and the focus is not held.
    auto semCodigo = [this](const char* mensagem) {
        Application->MessageBox(mensagem, Caption(), MB_OK | MB_ICONERROR);
        MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->Clear();
        MainTable->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->Clear();
    };
    try {
        // A whole number is looked up as a number; any other text only as a
        // code stored so (the lookup offers such codes as they are stored).
        auto q = framework::NovaConsulta(
            this, inteiro ? "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO "
                            "FROM TALPO_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :CODIGO"
                          : "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO "
                            "FROM TALPO_RH.PARAMETRO_PAGAMENTO_INSS WHERE TRIM(CODIGO_PARAMETRO) = :CODIGO");
        if (inteiro) q->ParamByName("CODIGO")->SetAsFloat(static_cast<double>(std::stoll(codigo)));
        else q->ParamByName("CODIGO")->SetAsString(codigo);
        q->Open();
        if (!q->IsEmpty()) {
            // Copied as variants, so a null in the list stays a null in the record and is not
            // turned into a zero or empty text.
            MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->SetAsVariant(
                q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsVariant());
            MainTable->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->SetAsVariant(q->FieldByName("DESCRICAO")->AsVariant());
            return;
        }
        // Text that is not a number was searched too, so it is called invalid only after no stored
        // code matched it.
        semCodigo(inteiro ? "Atenção! \rCódigo de Pagamento não localizado!"
                          : "Atenção! \rCódigo de Pagamento inválido! Informe um número inteiro.");
    } catch (const EAbort&) {
        // An abort is passed on; only other failures end in the handler below.
        throw;
    } catch (const std::exception&) {
        // A failed lookup leaves the code as it is.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoClick(TComponent* Sender) {
    const CodigoPagamento* c = CodigoPagamentoDe(Sender);
    if (!c) return;
    auto* edit = Controle<TWinControl>(c->edit);
    if (edit->CanFocus()) edit->SetFocus();
    F_PesquisaGlobal->Query->SQL().SetText(
        "SELECT /*PRG #6018 */ TRIM(codigo_parametro) \"Código\", SUBSTR(descricao, 1, 250) \"Descrição\" "
        "FROM TALPO_RH.PARAMETRO_PAGAMENTO_INSS WHERE UPPER(descricao) LIKE :WordSearch ORDER BY codigo, codigo_parametro");
    // The first column is the code. CodigoPagamentoExit then finds the identifier from it.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolha = F_PesquisaGlobal->Open();
    if (escolha.IsNull()) return;
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    // The code as stored: a code that is not a number comes back as it is, not as a cancel.
    MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsString(escolha.AsString());
    // Runs the same search as a typed code, so a choice from the list fills identifier and
    // description in one place.
    CodigoPagamentoExit(edit);
}

namespace {
// Fills the lookup with the window's GPS code list and returns column `coluna` of the choice.
Variant EscolheCodigoGPS(const std::string& sql, int coluna) {
    F_PesquisaGlobal->Query->SQL().SetText(sql);
    F_PesquisaGlobal->ResultField = coluna;
    // Must be switched off explicitly, since the other lookups leave it on in the shared window
    // and this query is opened as a fixed list.
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}
} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick(TComponent*) {
    auto* edit = Controle<TWinControl>("dbeTipoDocUnb");
    if (edit->CanFocus()) edit->SetFocus();
    // Column 3 of the list supplies the document type, while the revenue code button takes column
    // 1 of the same query; a change to that query has to keep both positions.
    const Variant escolha = EscolheCodigoGPS(SQL_TipoDocUnb, 3);
    if (escolha.IsNull()) return;
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("TIPO_DOCUMENTO")->SetAsString(escolha.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick(TComponent*) {
    auto* edit = Controle<TWinControl>("dbeCodReceitaUnb");
    if (edit->CanFocus()) edit->SetFocus();
    const Variant escolha = EscolheCodigoGPS(SQL_TipoDocUnb, 1);
    if (escolha.IsNull()) return;
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    // Stored as text in the form the list returned. No exit handler follows, as this code has no
    // description to look up here.
    MainTable->FieldByName("CODIGO_RECEITA_TRIBUTO")->SetAsString(escolha.AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFGTSChange(TComponent* Sender) {
    // Outside editing a change of the box only reflects the record being shown, so nothing is
    // written and the screen is not set up again.
    if (!framework::EmEdicao(MainTable)) return;
    // The box writes its state into the record at once, so the rule and the
    // screen set-up see the new value.
    if (auto* caixa = dynamic_cast<TDBCheckBox*>(Sender); caixa && caixa->State() != cbGrayed) {
        TField* campo = MainTable->FieldByName("PAGAMENTO_FGTS");
        const std::string valor = caixa->Checked() ? caixa->ValueChecked : caixa->ValueUnchecked;
        // Written only when it differs, so a repeated call with the same state does not set the
        // column again.
        if (campo->AsString() != valor) campo->SetAsString(valor);
    }
    // The contributor type is preset only on a new instruction with FGTS marked; a stored one
    // keeps the type it has. Unmarking the box does not take the preset back.
    if (Inserindo() && MainTable->FieldByName("PAGAMENTO_FGTS")->AsString() == "1")
        MainTable->FieldByName("TIPO_CONTRIBUINTE")->SetAsInteger(2);
    // Comes last because it has to see both columns as set above.
    ConfiguraTelaPorBancoModalidade();
}

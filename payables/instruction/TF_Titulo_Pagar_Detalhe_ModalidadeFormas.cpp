// The kinds of payment of the instruction window: the choice of the bank that
// carries out the payment, the kind selectors of every bank page and what
// picking a kind stores, presets, empties and shows. The fixed lists and the
// code groups are data (ModalidadeFormas); this file holds the steps.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/instruction/ModalidadeFormas.h"

#include "framework/Componentes.h"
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

#include <sstream>

using namespace platform;
using namespace modalidade;

namespace {

// Null-safe: no dataset counts as not editing. The handlers below test this before they write,
// because they can also run while the row is only being browsed.
bool EmEdicao(const TDataSet* m) {
    return m && (m->State() == TDataSetState::dsEdit || m->State() == TDataSetState::dsInsert);
}

// Blank text counts as empty just like null, so a column holding only spaces is treated as free to
// preset. The field itself must exist.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

// Splits on any run of whitespace, so "01 02  05" gives three words. A null list gives no words,
// which lets table entries without a list do nothing.
std::vector<std::string> Palavras(const char* lista) {
    std::vector<std::string> palavras;
    // A string must not be built from a null pointer, hence the fallback.
    std::istringstream entrada(lista ? lista : "");
    std::string palavra;
    while (entrada >> palavra) palavras.push_back(palavra);
    return palavras;
}

// The payee bank a new instruction of the title would take: the stored
// instruction's, else the supplier's, else that of the supplier entity's
// first active account.
constexpr const char* SQL_BancoFornecedorPadrao = R"(SELECT /*PRG #6018 */ P.CODIGO_BANCO FROM (
  SELECT 1 ORDEM, M.CODIGO_BANCO_FORNECEDOR CODIGO_BANCO
    FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE M
   WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade AND M.CODIGO_BANCO_FORNECEDOR IS NOT NULL
  UNION ALL
  SELECT 2, F.CODIGO_BANCO
    FROM TALPO_FIN.TITULO_PAGAR T JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND F.CODIGO_BANCO IS NOT NULL
  UNION ALL
  SELECT 3, C.CODIGO_BANCO
    FROM TALPO_FIN.TITULO_PAGAR T JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
    JOIN TALPO_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1
   WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND C.CODIGO_BANCO IS NOT NULL
) P ORDER BY P.ORDEM LIMIT 1)";

// Extra condition for the bank lookups of DBEdit2Exit. SpeedButton6Click repeats it in its own
// SQL; if the two differ, the search can offer a bank that the exit check then rejects.
constexpr const char* SoRemessa = "REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL";

// The bank page of a bank code (the first Bradesco page for 237).
const char* AbaDoBanco(int banco) {
    // The first match wins, so the order of PaginasBanco matters for a bank with more than one
    // page.
    for (const PaginaBanco& p : PaginasBanco)
        if (p.banco == banco) return p.aba;
    // CriaFormasLancamento passes the result straight on as a page name, so each bank in its
    // database list needs an entry in PaginasBanco.
    return nullptr;
}

// A data-aware choice put on the item that stores `valor`.
void PoeNoValor(TDBRadioGroup* grupo, const std::string& valor) {
    // A value the group does not offer gives a negative index and leaves the current choice alone.
    const int item = grupo->Values.IndexOf(valor);
    if (item >= 0) grupo->SelectByUser(item);
}

} // namespace

// ---- Creation ----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaFormasLancamento() {
    // Reuses a data source of that name the window already owns and creates one only when there is
    // none, so no second component takes the same name.
    auto fonte = [this](const char* nome, TQuery* consulta) {
        auto* existente = dynamic_cast<TDataSource*>(FindComponent(nome));
        return existente ? existente : framework::Fonte(this, nome, consulta);
    };
    DS_ModalidadePagFor = fonte("DS_ModalidadePagFor", Q_ModalidadePagFor);
    DS_FinalidadeDocPagto = fonte("DS_FinalidadeDocPagto", Q_FinalidadeDocPagto);
    DS_CompTipoServicoPagto = fonte("DS_CompTipoServicoPagto", Q_CompTipoServicoPagto);
    DS_FinalidadeTedPagto = fonte("DS_FinalidadeTedPagto", Q_FinalidadeTedPagto);
    // The controls must exist before the rest of this method, which looks the selectors up by name
    // to fill and connect them.
    for (const modalidade::Controle& def : ControlesFormas) CriaControle(def);
    CriaListaBoleto(); // the boleto pages just made get their field list

    // The fixed lists. Each selector shows the row's stored caption, as a
    // data-aware combo bound to DESCRICAO_MODALIDADE would.
    struct Lista {
        // One row per fixed selector: its component name, its kinds and its change handler. A null
        // list of kinds leaves the items of the combo as they are.
        const char* seletor;
        const std::vector<Forma>* formas;
        void (TF_Titulo_Pagar_Detalhe_Modalidade::*troca)(TComponent*);
    };
    const Lista listas[] = {
        {"DBComboBox1", &FormasBradesco, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change},
        {"DBComboBox2", &FormasHSBC, &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change},
        {"dbFormaLancamento", nullptr, &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange},
        {"dbFormaLancamentoReal", &FormasReal, &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange},
        {"dbFormaLancamentoUnb", &FormasUnibanco, &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange},
        {"dbFormaLancamentoCtb", &FormasCitibank, &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange},
        {"dbFormaLancamentoItau", &FormasItau, &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange},
        {"dbFormaLancamentoSantander", &FormasSantander,
         &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange},
        {"DBCBFormaLancamentoBradesco", &FormasBradescoCNAB240,
         &TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange},
    };
    for (const Lista& lista : listas) {
        auto* combo = Controle<TComboBox>(lista.seletor);
        if (lista.formas) {
            // Items go in exactly in the order of the vector, because the change handlers use
            // ItemIndex as an index into that same vector. Sorting the combo or adding an item
            // here alone would make a pick store another kind's code.
            combo->Items.Clear();
            for (const Forma& f : *lista.formas) combo->Items.Add(f.legenda);
        }
        // Only listed captions can be picked, so free text never reaches DESCRICAO_MODALIDADE
        // through the selector.
        combo->SetStyle(csDropDownList);
        // The member pointer is copied into the lambda: the listas array is local and gone by the
        // time the event fires.
        combo->OnChange = [this, troca = lista.troca](TComponent* s) { (this->*troca)(s); };
        auto ligacao = std::make_unique<TFieldDataLink>();
        ligacao->SetFieldName("DESCRICAO_MODALIDADE");
        // The lambda holds a raw pointer to the link. Moving the unique_ptr into
        // ligacoesSeletores_ does not change that address, so it stays valid as long as the window
        // keeps the link.
        ligacao->OnDataChange = [combo, l = ligacao.get()] {
            // A null column, or a stored caption that is not in the list, shows as no selection
            // instead of leaving the previous row's kind on screen.
            combo->SetItemIndex(l->Field() && !l->Field()->IsNull() ? combo->Items.IndexOf(l->Field()->AsString()) : -1);
        };
        // Attached after the handler is set, so that a change notified on attaching is not missed.
        ligacao->SetDataSource(DS_Modalidade);
        ligacoesSeletores_.push_back(std::move(ligacao));
    }
    for (const char* nome : {"DBComboBox1", "DBComboBox2"}) {
        auto* combo = Controle<TComboBox>(nome);
        combo->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBComboBox1KeyDown(s, k, sh); };
        combo->OnKeyPress = [this](TComponent* s, char& k) { DBComboBox1KeyPress(s, k); };
    }

    // The database lists: a lookup of the bank's kinds on each page.
    using Troca = void (TF_Titulo_Pagar_Detalhe_Modalidade::*)(TComponent*);
    // Pairs the bank code with the handler of its selector. A bank added here needs an entry that
    // BancoDaLista finds, as the result is dereferenced directly, and a page that AbaDoBanco
    // finds.
    const std::pair<int, Troca> trocas[] = {
        {756, &TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange},
        {637, &TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange},
        {41, &TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange},
        {422, &TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange},
    };
    for (const auto& [banco, troca] : trocas) {
        const BancoLista& b = *BancoDaLista(banco);
        auto* seletor = dynamic_cast<TDBLookupComboBox*>(FindComponent(b.seletor));
        // A selector that ControlesFormas or the window already made is kept; otherwise it is
        // created on the bank's page, bound to MODALIDADE_PAGAMENTO.
        if (!seletor)
            seletor = framework::Campo<TDBLookupComboBox>(this, Controle<TWinControl>(AbaDoBanco(banco)), b.seletor,
                                                          DS_Modalidade, "MODALIDADE_PAGAMENTO");
        seletor->SetListSource(DS_ModalidadePagFor);
        // The user sees the description while the bound column takes the code. That is why the
        // handlers of these banks store only the caption and never write the code themselves.
        seletor->KeyField = "modalidade_pagamento";
        seletor->ListField = "descricao_modalidade";
        seletor->DropDownRows = 8;
        seletor->OnClick = [this, troca = troca](TComponent* s) { (this->*troca)(s); };
    }

    framework::F3Pesquisa(DBEdit2, SpeedButton6); // DBEdit2KeyDown
    SpeedButton6->OnClick = [this](TComponent* s) { SpeedButton6Click(s); };
    PageControl1->OnChange = [this](TComponent* s) { PageControl1Change(s); };
}

// ---- The instruction's bank --------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2KeyDown(TComponent*, Word& Key, TShiftState) {
    // Only F3 is taken. Zeroing the key keeps the edit from processing it as well, and the click
    // then follows the same path as the button.
    if (Key != VK_F3) return;
    Key = 0;
    SpeedButton6->Click();
}

// Checks the typed bank and refreshes what hangs on it: the payee bank, the bank's name and its
// layout. A null or zero code skips the check, but still sets the pages up again when the bank
// differs from the one on screen.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(TComponent*) {
    if (!MainTable || !MainTable->Active()) return;
    // The pages are set up again only for another bank: set up again, a new
    // row's defaults would overwrite what was typed since.
    const bool outroBanco = Banco() != bancoDaTela;
    TField* banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE");
    if (!banco->IsNull() && banco->AsFloat() != 0) {
        const bool editando = EmEdicao(MainTable);
        // Done on every exit while editing, not only for another bank; the false argument protects
        // a payee bank already chosen on a new row.
        if (editando) BancoFornecedorPadrao(false);
        const Variant nome = u_talpo::BuscaValor("TALPO_FIN.BANCO", "NOME", "CODIGO_BANCO", SoRemessa, banco->AsVariant());
        if (editando) MainTable->FieldByName("BANCO_MODALIDADE")->SetAsVariant(nome);
        leiaute_pagfor =
            u_talpo::BuscaValor("TALPO_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO", SoRemessa, banco->AsVariant()).AsString();
        // A blank layout covers several cases at once: an unknown code, a bank outside the
        // electronic remittance, and one with no layout registered. None of them has a page to
        // show.
        if (Trim(leiaute_pagfor).empty()) {
            MessageDlg("Banco não Localizado! Por favor, verifique!", mtError, {mbOK}, 0);
            for (const PaginaBanco& pagina : PaginasBanco) Controle<TTabSheet>(pagina.aba)->SetTabVisible(false);
            // Forgets the bank on screen. With 237 shown, typing an unknown code and then 237
            // again must count as another bank; if 237 were still remembered, the pages just
            // hidden would not be set up again.
            bancoDaTela = -1;
            // Raises the silent exception, so neither the page set-up below nor the rest of the
            // caller runs for a rejected bank.
            Abort();
        }
    }
    if (outroBanco) MostraTabBanco();
}

// The payee bank back to what a new instruction of the title would take, with
// its name. On a new row a bank already chosen is kept unless `sempre`.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorPadrao(bool sempre) {
    auto padrao = framework::NovaConsulta(this, SQL_BancoFornecedorPadrao);
    padrao->ParamByName("titulo_modalidade")->SetAsString(MainTable->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString());
    padrao->ParamByName("titulo")->SetAsString(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString());
    padrao->Open();
    // With no bank in any of the three sources, both the payee bank and its name stay as they are.
    if (padrao->IsEmpty()) return;
    TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // Kept from before the write, to tell a real change from the same bank written again.
    const Variant antes = bancoFornecedor->AsVariant();
    // With `sempre` even a read-only field is written. Without it the field must be writable, and
    // the row either existing or still without a payee bank. On an existing row the query's first
    // source is the saved instruction, so a payee bank changed from a saved 341 to 1 goes back to
    // 341.
    const bool copia = sempre || (!bancoFornecedor->ReadOnly() && (!Inserindo() || bancoFornecedor->IsNull()));
    if (copia) bancoFornecedor->SetAsVariant(padrao->FieldByName("CODIGO_BANCO")->AsVariant());
    // The name is looked up from whatever the field now holds, so it also matches a bank that was
    // kept and not copied.
    MainTable->FieldByName("BANCO_CREDITO")
        ->SetAsVariant(u_talpo::BuscaValor("TALPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", bancoFornecedor->AsVariant()));
    // A boleto's kind of bar code belongs to its payee bank: a bank put back
    // brings its own kind and its name, as if typed on the page.
    if (copia && bancoFornecedor->AsVariant() != antes) BoletoSegueBancoFornecedor();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(TComponent*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    F_PesquisaGlobal->Query->SQL().SetText(
        "SELECT /*PRG #6018 */ Nome \"Nome\", Codigo_Banco \"Código\" FROM TALPO_FIN.Banco "
        "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND UPPER(Nome) LIKE UPPER(:wordsearch) ORDER BY Nome");
    // The second column of the select is the bank code, which is written to
    // CODIGO_BANCO_MODALIDADE below. If the select list is reordered, this number must follow.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolhido = F_PesquisaGlobal->Open();
    // Leaving the search without a choice returns before Edit, so the row is not put into edit
    // state for nothing.
    if (escolhido.IsNull()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(escolhido.AsFloat());
    // Writing the field from code does not leave the edit, so the exit routine is called directly
    // to check the bank and bring its name, layout and pages.
    DBEdit2Exit(DBEdit2);
}

// The screen set-up is done for the bank's page in front, so moving to another tab repeats it.
void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(TComponent*) { ConfiguraTelaPorBancoModalidade(); }

// ---- Writing the row ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::Escreve(const char* escritas) {
    // Runs a small write list from left to right: COLUMN=value stores the value, and a word
    // without an equals sign empties the columns ColunasDoGrupo gives for it. When a column comes
    // up twice the later word wins. The row must already be in edit or insert state.
    for (const std::string& item : Palavras(escritas)) {
        const size_t igual = item.find('=');
        if (igual != std::string::npos) {
            // Only the first equals sign splits the item, so FINALIDADE_DOC=3 stores "3" in
            // FINALIDADE_DOC. A value cannot contain blanks, since the list was already cut at
            // them.
            MainTable->FieldByName(item.substr(0, igual))->SetAsString(item.substr(igual + 1));
            continue;
        }
        // Takes group names such as @boleto as well as single columns such as VALOR_DOCUMENTO, so
        // ColunasDoGrupo must answer for both.
        for (const std::string& coluna : ColunasDoGrupo(item)) MainTable->FieldByName(coluna)->Clear();
    }
}

// The stored caption follows the selector, while the row can take it.
void TF_Titulo_Pagar_Detalhe_Modalidade::DescricaoDoSeletor(TComponent* seletor) {
    // The check sits here so that callers can pass the selector on without testing the state
    // first.
    if (!EmEdicao(MainTable)) return;
    std::string texto;
    // Fixed lists are combos and database lists are lookups, two classes read separately. A
    // control of neither class would store an empty caption.
    if (auto* combo = dynamic_cast<TCustomComboBox*>(seletor)) texto = combo->Text();
    else if (auto* lookup = dynamic_cast<TDBLookupControl*>(seletor)) texto = lookup->Text();
    MainTable->FieldByName("DESCRICAO_MODALIDADE")->SetAsString(texto);
}

// A PIX by key takes the key and its kind from the registration of whoever is
// paid: the title's separate payee when there is one, else the supplier.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixDoFornecedor() {
    if (!Titulo) return;
    const Variant favorecido = Titulo->FieldByName("CODIGO_FAVORECIDO")->AsVariant();
    // Null, zero and negative codes all mean that the title has no separate payee, and the
    // supplier is used.
    const Variant recebedor = !favorecido.IsNull() && favorecido.AsFloat() > 0
                                  ? favorecido
                                  : Titulo->FieldByName("Codigo_Fornecedor")->AsVariant();
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        TField* campo = MainTable->FieldByName(coluna);
        // Only an empty column is filled, so a key already on the row is kept. A caller that wants
        // the registered key must empty both columns first, as NovaLinhaBancoLista does.
        if (!campo->AsString().empty()) continue;
        campo->SetAsString(u_talpo::BuscaValor("TALPO_MAT.Fornecedor", coluna, "Codigo_Fornecedor", "", recebedor).AsString());
    }
}

// Runs the exit handler of an edit, or the click handler of a choice, that
// the window gives it; nothing when it has none.
void TF_Titulo_Pagar_Detalhe_Modalidade::RodaSaida(const char* nome) {
    // A missing component, or one that is not a window control, becomes null in the cast and is
    // skipped. The control passes itself as sender, as a real exit would.
    if (auto* c = dynamic_cast<TWinControl*>(FindComponent(nome)); c && c->OnExit) c->OnExit(c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RodaClique(const char* nome) {
    if (auto* c = dynamic_cast<TControl*>(FindComponent(nome)); c && c->OnClick) c->OnClick(c);
}

// ---- First Bradesco layout and HSBC: the selector shows the sub-pages -------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1KeyDown(TComponent*, Word& Key, TShiftState) { Key = 0; }
// Both key handlers throw the keystroke away, so the keyboard cannot move the selection of the
// Bradesco and HSBC combos and set off their writes by accident.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1KeyPress(TComponent*, char& Key) { Key = 0; }

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(TComponent* Sender) {
    DescricaoDoSeletor(Sender);
    const int item = DBComboBox1->ItemIndex();
    // No selection is -1. The upper bound guards the vector access below, which relies on the
    // combo and FormasBradesco having the same order.
    if (item < 0 || item >= static_cast<int>(FormasBradesco.size()) || !EmEdicao(MainTable)) return;
    const Forma& forma = FormasBradesco[item];
    // Builds the string without a null check, so every entry of FormasBradesco needs a code. The
    // HSBC list has a blank item and is tested first.
    const std::string codigo = forma.codigo;
    MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(codigo);
    // The presets for a new row are not applied to an existing instruction, which keeps its stored
    // values when its kind changes.
    if (Inserindo()) Escreve(forma.naInclusao);
    // The page's own set-up also runs the DOC holder's click and the boleto
    // bank's check, once.
    AbreNaAberturaBradesco();
    auto* paginas = Controle<TPageControl>("PageControl2");
    paginas->SetVisible(true);
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (codigo == "30") {
        auto* dda = Controle<TTabSheet>("TabDDA");
        // Kind 30 leaves a single tab, whatever the page set-up above had shown, so this loop has
        // to come after it.
        for (int i = 0; i < paginas->PageCount(); ++i) paginas->Pages(i)->SetTabVisible(paginas->Pages(i) == dda);
        paginas->SetActivePage(dda);
        dda->SetCaption("Rastreamento de Titulos (DDA)");
        // Shown only for a known payee bank other than Bradesco: null and 237 hide the panel, 341
        // shows it.
        Controle("Panel14")->SetVisible(!bancoFornecedor->IsNull() && bancoFornecedor->AsInteger() != 237);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(TComponent* Sender) {
    DescricaoDoSeletor(Sender);
    const int item = Controle<TComboBox>("DBComboBox2")->ItemIndex();
    if (item < 0 || item >= static_cast<int>(FormasHSBC.size()) || !EmEdicao(MainTable)) return;
    const Forma& forma = FormasHSBC[item];
    if (!forma.codigo) return; // the blank item sets nothing
    const std::string codigo = forma.codigo;
    MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(codigo);
    // These writes apply to new and existing rows alike. The insert-only ones follow, so on a new
    // row they win where both set the same column.
    Escreve(forma.sempre);
    if (Inserindo()) Escreve(forma.naInclusao);
    AbreNaAberturaHSBC();
    // Set after the page set-up, so this caption replaces whatever caption that left.
    if (codigo == "31") Controle("TabSheet2")->SetCaption("Liquidação de Títulos em Carteira de Cobrança em outros Bancos");
    // The kinds paid at HSBC itself default the payee bank to HSBC; a
    // boleto of another bank cannot be an HSBC one.
    TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    const bool credito = Entre("01 02 05 07 34", codigo);
    if (credito || codigo == "30") {
        // Only an empty payee bank takes the default; another bank already on the row is kept.
        if (bancoFornecedor->IsNull()) bancoFornecedor->SetAsInteger(399);
        // A value set from code does not fire the exit event, so the handler of the bank edit is
        // run by hand: DBEdit6 for the credit kinds, DBEdit13 for kind 30.
        RodaSaida(credito ? "DBEdit6" : "DBEdit13");
    } else if (codigo == "31" && !bancoFornecedor->IsNull() && bancoFornecedor->AsInteger() == 399) {
        bancoFornecedor->Clear();
    }
}

// ---- Banco do Brasil and the pages whose choice is writes and the screen set-up -----------

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange(TComponent* Sender) {
    DescricaoDoSeletor(Sender);
    if (!EmEdicao(MainTable)) return;
    // The defaults of the kind are written first, so that the screen set-up runs on the finished
    // row.
    PadraoModalidadeBB();
    ConfiguraTelaPorBancoModalidade();
}

namespace {
// Compares through std::string because two const char* would compare addresses, not text. The
// reference points into the fixed table and stays valid.
const SeletorFixo& SeletorDe(const char* nome) {
    for (const SeletorFixo& s : SeletoresFixos)
        if (std::string(s.seletor) == nome) return s;
    // Only a selector name missing from SeletoresFixos gets here, which is a programming mistake
    // and not something the user can cause.
    throw std::logic_error(std::string("Seletor sem lista: ") + nome);
}
} // namespace

// This handler and the five after it differ only in their table entry; the steps themselves are in
// EscolheFormaFixa, so a rule of one bank belongs there or in SeletoresFixos.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange(TComponent*) {
    EscolheFormaFixa(SeletorDe("dbFormaLancamentoReal"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange(TComponent*) {
    EscolheFormaFixa(SeletorDe("dbFormaLancamentoUnb"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange(TComponent*) {
    EscolheFormaFixa(SeletorDe("dbFormaLancamentoCtb"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange(TComponent*) {
    EscolheFormaFixa(SeletorDe("dbFormaLancamentoItau"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange(TComponent*) {
    EscolheFormaFixa(SeletorDe("dbFormaLancamentoSantander"));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange(TComponent*) {
    EscolheFormaFixa(SeletorDe("DBCBFormaLancamentoBradesco"));
}

// Works in layers, each able to overwrite the one before: the selector's general writes, the code
// and writes of the kind, then the rules of single banks, and the screen set-up at the end. Moving
// a step changes which value survives.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheFormaFixa(const SeletorFixo& s) {
    auto* combo = Controle<TComboBox>(s.seletor);
    DescricaoDoSeletor(combo);
    if (!EmEdicao(MainTable)) return;
    const int item = combo->ItemIndex();
    // Stays null when nothing is selected or the index lies outside the list, and the selector's
    // semItem writes then take the place of the kind's.
    const Forma* forma = item >= 0 && item < static_cast<int>(s.formas->size()) ? &(*s.formas)[item] : nullptr;
    Escreve(s.antes);
    // Any choice but the first item, including no selection, puts the payee bank back to the
    // default, even over one typed by the user. It runs before the kind 01 check below, which
    // therefore judges the restored bank.
    if (s.banco == 33 && Banco() == 33 && item != 0) BancoFornecedorPadrao(true);
    if (Inserindo()) Escreve(s.antesInclusao);
    // No selection and an item without a code both give an empty string, so the comparisons with
    // "11", "01" and "16" below simply fail.
    const std::string codigo = forma && forma->codigo ? forma->codigo : "";
    if (forma) {
        MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(codigo);
        // Runs after the general writes, so a key they emptied is filled from the registration
        // here, and before the kind's own writes, which can still replace it.
        if (forma->pix == 'K') ChavePixDoFornecedor();
        Escreve(forma->sempre);
        if (Inserindo()) Escreve(forma->naInclusao);
        // Every PIX kind brings the PIX tab to the front, not only the kind by key. The radio
        // group is optional and is put on the item named in the table.
        if (forma->pix != ' ' && s.abaPix) {
            auto* aba = Controle<TTabSheet>(s.abaPix);
            aba->PageControl()->SetActivePage(aba);
            if (s.grupoPix) Controle<TDBRadioGroup>(s.grupoPix)->SelectByUser(s.itemPix);
        }
    } else {
        Escreve(s.semItem);
    }
    TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // A bills-and-taxes payment of Banco Real is a tax unless it collects FGTS.
    if (s.banco == 356 && codigo == "11" && Inserindo() && MainTable->FieldByName("PAGAMENTO_FGTS")->AsString() == "0")
        MainTable->FieldByName("FINALIDADE_DOC")->SetAsString("98");
    // Kind 01 needs a payee account at Santander. With payee bank 237, or none, the user is told
    // and the bank is then set to 33; with 33 nothing happens.
    if (s.banco == 33 && codigo == "01" && (bancoFornecedor->IsNull() || bancoFornecedor->AsInteger() != 33)) {
        Application->MessageBox("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                "efetuar o pagamento!!",
                                ".:: Somente Transferência Bancária ::.", MB_OK | MB_ICONINFORMATION);
        bancoFornecedor->SetAsInteger(33);
    }
    // For these selectors the columns of the @gps group survive only with kind 16. An empty code
    // differs from 16 too, so they are also emptied when nothing is selected.
    if (s.gpsSoNoDarf && codigo != "16") Escreve("@gps");
    if (s.banco == 341) Controle<TTabSheet>("TabCreditoCCItau")->SetTabVisible(false);
    // No kind selected counts as one that does not allow the observation. This only warns: the
    // observation stays on the title and the choice stands.
    if (s.banco == 33 && (!forma || !forma->permiteObservacao) && Titulo &&
        !Titulo->FieldByName("OBSERVACAO_PAGFOR")->AsString().empty())
        MessageDlg("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                   "envio.\nPor Favor verificar.",
                   mtWarning, {mbOK}, 0);
    // Comes after all writes to the row, including the forced payee bank, so the screen is set up
    // from the final values.
    ConfiguraTelaPorBancoModalidade();
}

// ---- The banks whose kinds come from the database -------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ReabreListasModalidade() {
    // The four lists depend on the instruction's bank, and a new parameter value takes effect only
    // when the query is closed and opened again. Each of the queries must have a codigo_banco
    // parameter.
    const Variant banco(Banco());
    for (TQuery* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->Close();
        q->ParamByName("codigo_banco")->SetValue(banco);
        q->Open();
    }
}

// The bound lookup puts the code in the row, so only the caption and the screen remain. The set-up
// also runs when the row is not being edited; only the caption write is skipped then.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange(TComponent* Sender) {
    DescricaoDoSeletor(Sender);
    ConfiguraTelaPorBancoModalidade();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange(TComponent* Sender) {
    DBLkC_ModalidadeSicoobChange(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange(TComponent* Sender) {
    DBLkC_ModalidadeSicoobChange(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange(TComponent* Sender) {
    DBLkC_ModalidadeSicoobChange(Sender);
}

// Returns false, having touched nothing, for a bank that has no database list, so the caller can
// tell whether the bank was handled here.
bool TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraBancoLista(int banco) {
    const BancoLista* b = BancoDaLista(banco);
    if (!b) return false;
    // The page comes first because on a new row it empties the clearing code or leaves it unset,
    // and NovaLinhaBancoLista then writes the value for the kind.
    PaginaBancoLista(*b);
    NovaLinhaBancoLista(*b);
    return true;
}

// Expects the page control and its tabs to have been hidden by PaginaBancoLista; it shows them
// again with just the one tab given.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraSubpagina(const BancoLista& b, const char* aba) {
    auto* paginas = Controle<TPageControl>(b.paginas);
    auto* pagina = Controle<TTabSheet>(aba);
    paginas->SetVisible(true);
    paginas->SetActivePage(pagina);
    pagina->SetTabVisible(true);
}

// Hides everything, then shows the sub-page of the first list that contains the kind. A kind in
// none of the lists leaves the page control hidden.
void TF_Titulo_Pagar_Detalhe_Modalidade::PaginaBancoLista(const BancoLista& b) {
    auto* paginas = Controle<TPageControl>(b.paginas);
    paginas->SetVisible(false);
    for (int i = 0; i < paginas->PageCount(); ++i) paginas->Pages(i)->SetTabVisible(false);
    // The tax branch hides the payee area, so it has to be shown again here for a change from a
    // tax to a credit kind.
    Controle(b.favorecido)->SetVisible(true);
    const std::string codigo = Modalidade();
    // A new Banrisul PIX keeps its kind of key: by bank data ("05") it is paid
    // to the account, which the new-row routine would otherwise empty.
    if ((b.banco == 41 || b.banco == 422) && Inserindo())
        Escreve(b.banco == 41 && codigo == "45" ? "CODIGO_COMPENSACAO" : "CODIGO_COMPENSACAO TIPO_CHAVE");
    // Safra has its own page routine because its kinds include texts such as DOC, TED and CHQ and
    // its controls differ.
    if (b.banco == 422) return PaginaSafra(b, codigo);
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    const bool comBanco = !bancoFornecedor->IsNull() && bancoFornecedor->AsFloat() > 0;
    if (Entre(b.credito, codigo)) {
        if (b.banco == 41) return PaginaCreditoBanrisul(b, codigo);
        MostraSubpagina(b, b.abaCredito);
        auto* camara = Controle(b.camara);
        camara->SetEnabled(true);
        if (comBanco) RodaSaida(b.bancoCredito);
        // The kind itself fixes the clearing house here: 03 gives 700 and the kinds in camaraTed
        // give 018, with the choice locked. Other credit kinds leave it open and empty.
        if (codigo == "03" || Entre(b.camaraTed, codigo)) {
            camara->SetEnabled(false);
            // Restricted to an existing row; on a new one NovaLinhaBancoLista writes the code by
            // its own list, camaraTedNovo.
            if (MainTable->State() == TDataSetState::dsEdit)
                MainTable->FieldByName("CODIGO_COMPENSACAO")->SetAsString(codigo == "03" ? "700" : "018");
        } else if (EmEdicao(MainTable)) {
            MainTable->FieldByName("CODIGO_COMPENSACAO")->Clear();
        }
    } else if (Entre(b.boleto, codigo)) {
        MostraSubpagina(b, b.abaBoleto);
        AtualizaListaBoleto();
        // The bank's exit handler is run only when there is a bank to look up.
        if (!Trim(Controle<TCustomEdit>(b.bancoBoleto)->Text()).empty()) RodaSaida(b.bancoBoleto);
    } else if (b.abaContasTributos && codigo == "11") {
        // Tested before the general tax list, so kind 11 gets this page where the bank has one; at
        // a bank without it the kind falls through to the lists below.
        MostraSubpagina(b, b.abaContasTributos);
        RodaClique(b.leiauteTributos); // the layout routine by the page's bar-code/typed-line choice
    } else if (Entre(b.tributos, codigo)) {
        MostraSubpagina(b, b.abaTributo);
        // The reference fields belong to kind 16 alone and are hidden for every other tax.
        for (const std::string& nome : Palavras(b.referencias)) Controle(nome)->SetVisible(codigo == "16");
        Controle(b.favorecido)->SetVisible(false);
        // Kinds 16 and 18 take a full date of 8 digits, such as 31012024; the other taxes take
        // month and year in 6, such as 012024. Caption and length limit must change together.
        const bool comDia = codigo == "16" || codigo == "18";
        Controle(b.rotuloExercicio)->SetCaption(comDia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)");
        Controle<TCustomEdit>(b.exercicio)->SetMaxLength(comDia ? 8 : 6);
    } else if (Entre(b.pix, codigo)) {
        // Sofisa's PIX page: a key for a transfer, the payload for a QR code.
        MostraSubpagina(b, b.abaPix);
        Controle("ckb_Sofisa_tipo_chave_pix")->SetEnabled(codigo == "45");
        Controle("edt_Sofisa_chave_pix")->SetEnabled(codigo == "45");
        Controle("edt_sofisa_pix_qrcode")->SetEnabled(codigo == "47");
        Controle<TDBRadioGroup>("ckb_sofisa_tipo_do_pagamento")->SelectByUser(0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PaginaCreditoBanrisul(const BancoLista& b, const std::string& codigo) {
    static constexpr const char* Pix[] = {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"};
    static constexpr const char* Conta[] = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                                            "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                                            "edtBanrisulDigitoContaCorrenteFornecedor"};
    MostraSubpagina(b, b.abaCredito);
    auto* camara = Controle(b.camara);
    camara->SetEnabled(true);
    // Starts from the state of an ordinary credit, with the PIX controls off and the account
    // fields on, so nothing is left over from the kind shown before.
    for (const char* nome : Pix) Controle(nome)->SetEnabled(false);
    u_talpo::HabilitaCampo(Controle("edt_Banrisul_chave_pix"), false);
    for (const char* nome : Conta) u_talpo::HabilitaCampo(Controle(nome), true);
    Controle("btnBanrisulBancoFornecedor")->SetEnabled(true);
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (!bancoFornecedor->IsNull() && bancoFornecedor->AsFloat() > 0) RodaSaida(b.bancoCredito);
    // Replaces the general enabling above: only kinds 01 and 10 let the user choose the clearing
    // house.
    camara->SetEnabled(codigo == "01" || codigo == "10");
    TField* compensacao = MainTable->FieldByName("CODIGO_COMPENSACAO");
    const bool editando = EmEdicao(MainTable);
    // The clearing code follows the kind: 700 for 03 and 05, 018 for 41 and 43, and 009 for 45
    // further down. For 01 and 10 nothing is written here.
    if (editando && (codigo == "03" || codigo == "05")) compensacao->SetAsString("700");
    if (editando && (codigo == "41" || codigo == "43")) compensacao->SetAsString("018");
    if (codigo == "45") {
        for (const char* nome : Pix) Controle(nome)->SetEnabled(true);
        u_talpo::HabilitaCampo(Controle("edt_Banrisul_chave_pix"), true);
        camara->SetEnabled(false);
        if (editando) compensacao->SetAsString("009");
    }
    // Runs for every kind and after all the enabling above, so the handler of the key type acts
    // last on the controls.
    RodaClique("ckb_Banrisul_tipo_chave_pix");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PaginaSafra(const BancoLista& b, const std::string& codigo) {
    static constexpr const char* Conta[] = {"edtSafraBancoFornecedor", "edtSafraAgencia", "edtSafraDigitoAgencia",
                                            "edtSafraConta", "edtSafraDigitoConta"};
    if (Entre(b.credito, codigo)) {
        MostraSubpagina(b, b.abaCredito);
        auto* aba = Controle(b.abaCredito);
        auto* camara = Controle<TDBRadioGroup>(b.camara);
        if (codigo == "CHQ") {
            aba->SetCaption("Cheque Administrativo");
            Controle("pnlSafraCamaraCompensacao")->SetVisible(false);
        } else {
            aba->SetCaption("DOC / TED / Crédito em Conta");
            Controle("pnlSafraCamaraCompensacao")->SetVisible(true);
            // The clearing group follows the kind: DOC is item 0, TED item 1 and any other credit
            // kind item 2. It is then locked, as another choice would contradict the kind.
            camara->SelectByUser(codigo == "DOC" ? 0 : codigo == "TED" ? 1 : 2);
            camara->SetEnabled(false);
        }
        for (const char* nome : Conta) u_talpo::HabilitaCampo(Controle(nome), true);
        Controle("btnSafraBancoFornecedor")->SetEnabled(true);
        const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
        if (!bancoFornecedor->IsNull() && bancoFornecedor->AsFloat() > 0) RodaSaida(b.bancoCredito);
        // Set each time a credit kind is shown, while the boleto page below fills the same two
        // choices only when nothing is selected.
        PoeNoValor(Controle<TDBRadioGroup>("rgSafraTipoDocumento"), "OUT");
        PoeNoValor(Controle<TDBRadioGroup>("rgSafraCodigoOcorrencia"), "01");
    } else if (Entre(b.boleto, codigo)) {
        MostraSubpagina(b, b.abaBoleto);
        Controle(b.abaBoleto)->SetCaption("Liquidação de cobrança");
        AtualizaListaBoleto();
        if (!Trim(Controle<TCustomEdit>(b.bancoBoleto)->Text()).empty()) RodaSaida(b.bancoBoleto);
        auto* documento = Controle<TDBRadioGroup>("rgSafraTipoDocumentoTT");
        if (documento->ItemIndex() < 0) PoeNoValor(documento, "OUT");
        auto* ocorrencia = Controle<TDBRadioGroup>("rgSafraCodigoOcorrenciaTT");
        if (ocorrencia->ItemIndex() < 0) PoeNoValor(ocorrencia, "01");
    }
}

// What a new instruction of a database-list bank presets and empties for the
// kind chosen; an existing instruction is left as it is.
void TF_Titulo_Pagar_Detalhe_Modalidade::NovaLinhaBancoLista(const BancoLista& b) {
    if (!Inserindo()) return;
    TDataSet* m = MainTable;
    const std::string codigo = Modalidade();
    const bool safra = b.banco == 422;
    // Empties screen controls that Escreve does not reach, as it only writes columns. With false
    // only the labels go and the bar code text stays.
    auto esvaziaTelaBoleto = [&](bool comCodigo) {
        if (comCodigo) Controle<TCustomEdit>(b.codBarraBoleto)->SetText("");
        for (const std::string& rotulo : Palavras(b.rotulosBoleto)) Controle(rotulo)->SetCaption("");
    };
    Escreve("TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2");
    TField* bancoFornecedor = m->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // Null, blank and zero all become null, so later tests for a missing payee bank have a single
    // case to handle.
    if (bancoFornecedor->IsNull() || Trim(bancoFornecedor->AsString()).empty() || bancoFornecedor->AsFloat() == 0)
        bancoFornecedor->Clear();
    if (safra) Escreve("INDICATIVO_FORMA_PAGAMENTO=01 TIPO_DOCUMENTO=OUT");

    // New rows use their own list, creditoNovo, which is separate from the credito list that picks
    // the page. A kind added to one may be needed in the other.
    if (Entre(b.creditoNovo, codigo)) {
        if (!safra) Controle(b.camara)->SetEnabled(true);
        Escreve("@boleto @tributo VALOR_DOCUMENTO");
        Controle<TCustomEdit>(b.codBarraBoleto)->SetText("");
        if (!safra) Escreve("INDICATIVO_FORMA_PAGAMENTO");
        // Coming from a boleto or tax kind, the kind of bar code goes too.
        if (b.creditoAnterior && !V_ModalidadePagamento.empty() && !Entre(b.creditoAnterior, V_ModalidadePagamento)) {
            Escreve("ID_TIPO_CODBAR");
            esvaziaTelaBoleto(false);
        }
        Q_Grid->Close();
        if (safra) {
            Escreve("FINALIDADE_DOC");
        } else {
            static constexpr const char* Padroes[][2] = {
                {"FINALIDADE_TED", "5"}, {"FINALIDADE_DOC", "20"}, {"COMP_TIPO_SERVICO", "01"}};
            for (const auto& [coluna, valor] : Padroes) {
                TField* campo = m->FieldByName(coluna);
                // Banrisul keeps what the row already holds.
                if (b.banco != 41 || Vazio(campo)) campo->SetAsString(valor);
            }
            // The column was emptied above for these banks, so a new credit starts again at 01.
            if (Vazio(m->FieldByName("INDICATIVO_FORMA_PAGAMENTO"))) Escreve("INDICATIVO_FORMA_PAGAMENTO=01");
            TField* compensacao = m->FieldByName("CODIGO_COMPENSACAO");
            if (codigo == "03" || Entre(b.camaraTedNovo, codigo)) {
                Controle(b.camara)->SetEnabled(false);
                // Overrides the emptying done by the page routine: a new row of kind 03 ends with
                // 700, one from camaraTedNovo with 018.
                compensacao->SetAsString(codigo == "03" ? "700" : "018");
            } else {
                compensacao->Clear();
            }
        }
        // Stored only after the comparison above, which needs the previous kind; set earlier, a
        // change from a boleto to a credit would go unnoticed.
        V_ModalidadePagamento = codigo;
        if (b.banco == 41 && codigo == "45") {
            // Written after the general clearing rule, so 009 replaces whatever that left for the
            // PIX kind.
            Escreve("CODIGO_COMPENSACAO=009");
            // Key type 05 pays to the account, so the payee columns stay. For another type the
            // payee data, the key and its type are emptied, and ChavePixDoFornecedor then finds
            // both key columns empty and fills them from the registration.
            if (Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->Value() != "05")
                Escreve("@favorecido TIPO_CHAVE CHAVE_PIX");
            Escreve("PIX_QRCODE @linha DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO");
            ChavePixDoFornecedor();
            // The key type may just have come from the registration, so its handler runs again to
            // match the controls to it.
            RodaClique("ckb_Banrisul_tipo_chave_pix");
        }
    } else if (Entre(b.boleto, codigo)) {
        // Safra empties three named columns where the other banks empty the whole @transferencia
        // group, so a column added to that group does not affect Safra here.
        Escreve(safra ? "CODIGO_COMPENSACAO COMP_TIPO_SERVICO FINALIDADE_TED" : "@transferencia");
        Escreve("@tributo @boleto");
        if (safra) {
            Escreve("FINALIDADE_DOC ID_TIPO_CODBAR");
            esvaziaTelaBoleto(false);
        } else {
            Escreve("FINALIDADE_DOC=3");
        }
        V_ModalidadePagamento = codigo;
    } else if (Entre(b.tributos, codigo)) {
        Escreve("@transferencia @boleto ID_TIPO_CODBAR VALOR_DOCUMENTO");
        esvaziaTelaBoleto(true);
        Q_Grid->Close();
        // These four columns are kept only for kind 16, the same kind for which the page shows the
        // reference fields.
        if (codigo != "16")
            Escreve("NUMERO_REFERENCIA_TRIBUTO CODIGO_PARAMETRO_PAG_INSS ID_PARAMETRO_PAGAMENTO_INSS "
                    "DESCRICAO_PARAMETRO_PAG_INSS");
        Escreve("FINALIDADE_DOC=3");
        V_ModalidadePagamento = codigo;
    } else if (Entre(b.pix, codigo)) {
        // A PIX kind of this list starts with no payee, key, QR code or boleto dates, so nothing
        // typed for an earlier kind goes out with it.
        Escreve("@favorecido TIPO_CHAVE CHAVE_PIX PIX_QRCODE @linha DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO");
    }
}

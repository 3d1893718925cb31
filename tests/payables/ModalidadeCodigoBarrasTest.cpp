// The instruction window's bar codes against the real server: the boleto
// pages' checks when a code is left and its decoding on Enter, the layout
// choices and clear buttons, the kinds of bar code per payee bank, and the
// bills-and-taxes and tax pages (collection bar code, typed-line blocks, GPS
// payment code, FGTS).

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/TF_PesquisaGlobal.h"
#include "helpers/U_TALPO_Texto.h"
#include "platform/serial/ComPort.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/InstrucoesTituloTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <pty.h>
#include <thread>
#include <unistd.h>
#include <string>

using namespace platform;

namespace {

// Boleto bar codes (general digit right) and their typed lines.
const std::string BarraBB = "00191999900001500001234567890123456789012345";
// Digit 5 (here 1) is the general check digit, digits 10 to 19 are the amount, 0000150000 for
// 1,500.00, and the last 25 digits are the free field 1234567890123456789012345.
const std::string BarraItau = "34191999900001500001234567890123456789012345";
// The typed line carries the same boleto in 47 digits. Three fields each end in their own check
// digit (341912345 and 4, 6789012345 and 7, 6789012345 and 7), then come the general digit 1 and
// the last 14 digits, 9999 and 0000150000. The free field is thus spread over the three fields,
// and the bar code has to be put together again from them.
const std::string LinhaItau = "34191234546789012345767890123457199990000150000";
const std::string LinhaSantander = "03391234576789012345767890123457199990000150000";
const std::string BarraSantander = "03391999900001500001234567890123456789012345";
// Collection codes, modulus 10: one due on 31 January 2027 of 123.45, one
// whose date field holds no date.
const std::string Conta = "86600000001234500011234202701315678901234567";
// The eight digits that read 20270131 in the code above are zeros here. The general digit, the
// fourth, is therefore 3 instead of 0, so this code still passes the digit check and differs just
// in having no date.
const std::string ContaSemData = "86630000001234500011234000000005678901234567";
// The typed-line form of the dated code: its 44 digits cut into four runs of 11, each followed by
// a modulus 10 digit. The first run is 86600000001 and its digit is 2.
const char* BlocosConta[4] = {"866000000012", "234500011239", "420270131568", "789012345672"};
// The same bill of 1,000.00, the title's whole value.
const std::string ContaMil = "86690000010000000011234202701315678901234567";

// Title 60 of 1,000.00 issued yesterday, open in the list and in edit.
class ModalidadeCodigoBarrasTest : public InstrucoesTituloTeste {
public:
    // The base set-up comes first because it provides the windows that AbreTitulo works on. The
    // title is left in edit with its instructions open, which is the state the helpers below start
    // from.
    void SetUp() override {
        InstrucoesTituloTeste::SetUp();
        testDb.Exec("UPDATE talpo.config_talpo SET validar_cnpj_cpf = 0");
        AbreTitulo();
    }

    // A stored instruction of `banco` and `modalidade`, reopened in the detail.
    void Instrucao(int banco, const std::string& modalidade, const std::string& tipoCodBar = "NULL") {
        // The pre-increment makes the first instruction 9001 and leaves `ultimo` holding the id
        // just stored, so a test can address the row in its own SQL afterwards. The value 100 is a
        // part of the title's 1,000, and `tipoCodBar` goes into the statement as SQL, hence the
        // text NULL for none.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                    "codigo_banco_modalidade, modalidade_pagamento, valor, id_tipo_codbar) VALUES (" +
                    std::to_string(++ultimo) + ", 60, " + std::to_string(banco) + ", '" + modalidade + "', 100, " +
                    tipoCodBar + ")");
        // The row was written behind the dataset's back, so the dataset is read again and then
        // placed on it. The window works on whichever row is current, and without the Locate it
        // could open on another instruction of title 60. A failed assertion here ends this helper,
        // not the test that called it.
        Detalhe().ReabreModalidades();
        ASSERT_TRUE(Modalidades().Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(ultimo)));
    }

    // Shows the window on the last instruction and runs `passos` in it; the
    // window is then left without saving.
    void NaJanela(const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& passos) {
        // The script has to be registered before the window is opened, since the call that opens
        // it comes back when the window has closed. That is also why `passos` may capture the
        // test's locals by reference.
        ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
            .Do([&](TCustomForm&) {
                // The row is cancelled after the steps and before the exit button, so the window
                // closes on a dataset that is browsing and the changes made by one test step do
                // not reach the table.
                passos(Janela());
                CancelaEdicao();
            })
            .Click("B_Sair");
        Detalhe().ModificaModalidade();
    }

    // The window on the last instruction without showing it, as its handlers see it.
    void Liga() {
        // The datasets are bound and the row put into edit before FormShow runs, because that
        // handler sets the pages up from the current row. The row stays in edit afterwards, so a
        // test ends with Modalidades().Cancel() before it stores or opens another instruction.
        Janela().Liga(&Modalidades(), &Titulos());
        Modalidades().Edit();
        Janela().FormShow(nullptr);
    }

    // Finds a control of the window by its component name, as the type asked for. The default
    // TControl is enough to read a caption or to click; text, item index or read-only state need
    // the concrete type.
    template <typename T = TControl>
    T* C(const char* nome) { return Janela().Controle<T>(nome); }
    std::string Coluna(const char* nome) { return Modalidades().FieldByName(nome)->AsString(); }
    // The page has to be in front before its edits can be typed into or focused as a user would.
    void Mostra(const char* aba) { Application->SelectTab(C<TTabSheet>(aba)); }
    // Types `texto` into `edit` and tabs away; whether the focus left it.
    bool DigitaESai(const char* edit, const std::string& texto) {
        // Leaving the edit is what runs its exit check. A refusal keeps or moves the focus by the
        // window's own doing, so a false result means that the edit is still the active control;
        // tests that expect the focus on some third control compare ActiveControl themselves.
        auto* e = C<TWinControl>(edit);
        EXPECT_TRUE(Application->TypeText(e, texto)) << edit;
        Application->Leave(e);
        return Janela().ActiveControl() != e;
    }
    // Ids count up from 9001 within a test, so several instructions can be stored in one test
    // without clashing. Each test gets a new fixture and starts again.
    int ultimo = 9000;
};

// ---- Boleto pages ----------------------------------------------------------------------------

TEST_F(ModalidadeCodigoBarrasTest, LeavingABoletoCodeChecksItByLayoutForThePagesKindsAndKeepsTheFocusOnARefusal) {
    // Index 4 is the general check digit: the valid code has 1 there, so 9 spoils the check while
    // the length stays at 44.
    std::string digitoErrado = BarraBB;
    digitoErrado[4] = '9';
    // Index 9 is the check digit of the line's first field. For 341912345 modulus 10 gives 36,
    // hence 4; with 0 in its place the field fails although the line still has 47 digits.
    std::string linhaErrada = LinhaItau;
    linhaErrada[9] = '0';
    const char* digitoBarra = "Dígito verificador do Código de Barras não confere!";
    // One code left on one page. `leiaute` is the item of the layout choice, 0 for the bar code
    // and 1 for the typed line, and it decides which length and which digits are checked. A null
    // `aba` means the exit handler is called directly instead of through typing.
    struct Caso {
        int banco;
        const char* modalidade;
        const char* aba;
        const char* edit;
        const char* escolha;
        int leiaute;
        std::string codigo;
        const char* mensagem; // nullptr: accepted
    };
    // Typed by the user, unless the page is not given: a kind of payment whose
    // page is hidden, or a text longer than the edit takes, reaches the exit as is.
    const Caso casos[] = {
        {1, "30", "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", 0, digitoErrado, digitoBarra},
        {1, "30", "TabDupBancariaBB", "edtCodBarBB", "rgTipoLayoutBB", 0, BarraBB, nullptr},
        {1, "01", nullptr, "edtCodBarBB", "rgTipoLayoutBB", 0, digitoErrado, nullptr},
        {409, "30", "TabDupBancariaUnb", "edtCodBarUnb", "rgTipoLayoutUnb", 0, digitoErrado, digitoBarra},
        {745, "081", "TabDupBancariaCtb", "edtCodBarCtb", "rgTipoLayoutCtb", 0, BarraBB + "1",
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {341, "13", nullptr, "edtCodBarItau", "rgTipoLayoutItau", 1, LinhaItau + "1",
         "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {341, "13", "TabDupBancariaItau", "edtCodBarItau", "rgTipoLayoutItau", 1, linhaErrada,
         "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"},
    };
    // Each case stores its own instruction, so the bank and kind of payment come from a freshly
    // read row. The third case is the counterpart of the first: the same wrong digit passes
    // because kind 01 is not one the page checks.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.modalidade + " " + c.codigo);
        Instrucao(c.banco, c.modalidade);
        NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
            // The layout is chosen before the text is entered, since the exit check reads it at
            // that moment.
            C<TRadioGroup>(c.escolha)->SetItemIndex(c.leiaute);
            // The answer is queued ahead because the message box comes up while the edit is being
            // left, in the middle of the call below.
            if (c.mensagem) ui.Answer(mrOk, c.mensagem);
            auto* edit = C<TEdit>(c.edit);
            if (c.aba) {
                Mostra(c.aba);
                // Accepted and refused are told apart by the focus: it leaves the edit just when
                // no message is expected.
                EXPECT_EQ(DigitaESai(c.edit, c.codigo), c.mensagem == nullptr);
            } else {
                // Setting the text directly gets round the edit's length limit, so a typed line of
                // 48 digits reaches the check. With no focus to observe, the refusal is recognised
                // by the EAbort that the handler throws.
                edit->SetText(c.codigo);
                bool recusado = false;
                try {
                    j.CodigoBarraExit(edit);
                } catch (const EAbort&) {
                    recusado = true;
                }
                EXPECT_EQ(recusado, c.mensagem != nullptr);
            }
            edit->SetText(""); // so that closing the window checks nothing
        });
    }
}

TEST_F(ModalidadeCodigoBarrasTest, ABarCodeIsDecodedByEnterATypedLineAlsoByLeavingItNeverAnEmptyOrBangCode) {
    // A row of config_boleto cuts one field out of a code: start position counted from 1, length,
    // and `tipo` for the layout it belongs to, 0 for the bar code and 1 for the typed line. The
    // instructions below carry kinds 7 and 8 so that exactly these rows apply to them.
    testDb.Exec("INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, "
                "tipo, id_tipo_codbar) VALUES (1, 1, 'CODIGO_BANCO', 1, 3, 'Banco', 0, 7), "
                "(1, 341, 'NOSSO_NUMERO', 28, 20, 'Nosso número', 1, 8)");
    Instrucao(1, "30", "7");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("TabDupBancariaBB");
        // The column must not hold 1 already, or the decoding checked further down would prove
        // nothing.
        const std::string antes = Coluna("CODIGO_BANCO");
        EXPECT_NE(antes, "1");
        EXPECT_TRUE(DigitaESai("edtCodBarBB", BarraBB));
        EXPECT_EQ(Coluna("CODIGO_BANCO"), antes) << "leaving a bar code does not decode it";
        auto* edit = C<TEdit>("edtCodBarBB");
        for (const char* nada : {"", "!"}) {
            edit->SetText(nada);
            // The handler takes the key as a variable, so a fresh one is made for each pass. With
            // an empty text or a lone exclamation mark, Enter has to leave the bank column as it
            // was.
            Word enter = VK_RETURN;
            j.CodigoBarraKeyDown(edit, enter, {});
            EXPECT_EQ(Coluna("CODIGO_BANCO"), antes);
        }
        // Here Enter goes through the window as a real key press. Positions 1 to 3 of the code are
        // 001, which the integer column shows as 1.
        Application->TypeText(edit, BarraBB);
        Application->PressKey(&j, "Enter");
        EXPECT_EQ(Coluna("CODIGO_BANCO"), "1");
        // The clear button empties the edit, not the record, and focuses it.
        Application->Leave(edit);
        C("btnApagaCodBarBB")->Click();
        EXPECT_EQ(edit->Text(), "");
        EXPECT_EQ(j.ActiveControl(), edit);
        EXPECT_EQ(Coluna("CODIGO_BANCO"), "1");
    });

    // The same check for the other layout: kind 8 has a typed-line row, and here leaving the edit
    // is enough to decode, without Enter.
    Instrucao(341, "13", "8");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        Mostra("TabDupBancariaItau");
        C<TRadioGroup>("rgTipoLayoutItau")->SetItemIndex(1);
        EXPECT_TRUE(DigitaESai("edtCodBarItau", LinhaItau));
        // Position 28 with length 20 is index 27 here: 23457, the general digit 1 and
        // 99990000150000, so the field reads 23457199990000150000.
        EXPECT_EQ(Coluna("NOSSO_NUMERO"), LinhaItau.substr(27, 20));
    });
}

TEST_F(ModalidadeCodigoBarrasTest, SantandersTypedLineIsStoredAsItsBarCodeAndAPayeeBankIsAskedFirstOnBanrisul) {
    Instrucao(33, "11");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("TabDupBancariaSantander");
        C<TRadioGroup>("rgTipoLayoutSantander")->SetItemIndex(1);
        // The 47 typed digits are turned into the 44 of the bar code: 0339, the general digit 1,
        // 99990000150000, and the free field joined from 12345, 6789012345 and 6789012345. The
        // three field digits 7, 7 and 7 are dropped.
        j.Controle<TEdit>("edtCodBarSantander")->SetText(LinhaSantander);
        j.CodigoBarraExit(C("edtCodBarSantander"));
        EXPECT_EQ(Coluna("CODIGO_BARRA_BOLETO"), BarraSantander);
    });

    Instrucao(41, "31");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("tabBanrisulTT");
        // Leaving the instruction's bank resets the payee bank: leave it first.
        Application->Focus(C<TWinControl>("edtBanrisulCodBarraTT"));
        // The column is emptied after the focus has moved to the code's edit, so nothing fills it
        // again before the edit is left.
        Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        EXPECT_TRUE(DigitaESai("edtBanrisulCodBarraTT", "")) << "nothing typed, nothing asked";
        ui.Answer(mrOk, "Informe o banco do fornecedor/pagamento para continuar!");
        // 123 could not pass as a code either, but the missing payee bank is reported first. The
        // result of the call is ignored because the focus goes to the payee bank's edit, neither
        // staying nor moving on in tab order, and the next line checks exactly that.
        DigitaESai("edtBanrisulCodBarraTT", "123");
        EXPECT_EQ(j.ActiveControl(), C("edtBanrisulBancoFornecedorTT"));
        // Asserted, not just expected: reading the last message of an empty list would be
        // undefined.
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().caption, ".:: Advertência ::.");
        // Emptied so that leaving the edit on the way out does not ask for the bank again.
        C<TEdit>("edtBanrisulCodBarraTT")->SetText("");
    });
}

TEST_F(ModalidadeCodigoBarrasTest, ABoletoLayoutChoiceRetitlesItsPageAndTheFirstBradescoPageRebuildsItsFieldList) {
    Instrucao(1, "30");
    Liga();
    // Changing the item runs the choice's handler even though the window is not shown. Each choice
    // retitles its own page's label, so Itaú's, whose choice is not touched, still says bar code
    // below.
    C<TRadioGroup>("rgTipoLayoutBB")->SetItemIndex(1);
    EXPECT_EQ(C("lblCodBarBB")->Caption(), "Linha Digitável");
    C<TRadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
    EXPECT_EQ(C("Label230")->Caption(), "Linha Digitável");
    EXPECT_EQ(C("lblCodBarItau")->Caption(), "Código de Barra");
    // The edit is dropped before the next instruction is stored, since storing one reads the
    // dataset again.
    Modalidades().Cancel();

    // Three fields for kind 5, one of them for the bar code (tipo 0) and two for the typed line
    // (tipo 1). The count of 2 expected below therefore shows that the list was rebuilt for the
    // layout chosen.
    testDb.Exec("INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, "
                "tipo, id_tipo_codbar) VALUES (1, 237, 'CODIGO_BANCO', 1, 3, 'Banco', 0, 5), "
                "(1, 237, 'NOSSO_NUMERO', 28, 20, 'Nosso número', 1, 5), (2, 237, 'CARTEIRA', 24, 2, 'Carteira', 1, 5)");
    testDb.Exec("INSERT INTO talpo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao) VALUES (5, 237, 'Bradesco')");
    Instrucao(237, "31", "5");
    Liga();
    // Kind 5 belongs to bank 237, and its description appears just when the payee bank is that
    // bank, so the column is set before the layout choice refreshes the page.
    Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(237);
    C<TRadioGroup>("rg_Linha_Barra")->SetItemIndex(1);
    EXPECT_EQ(C("lb_Linha_Barra")->Caption(), "Linha Digitável");
    EXPECT_EQ(Janela().Q_Grid->RecordCount(), 2) << "the typed line's fields";
    EXPECT_EQ(C("lblTipoCodBar")->Caption(), "Bradesco");
    Modalidades().Cancel();
}

// ---- Kinds of bar code -----------------------------------------------------------------------

TEST_F(ModalidadeCodigoBarrasTest, AKindOfBarCodeShowsItsDescriptionOnlyForThePayeesBankAndItsLookupListsThatBanksKinds) {
    // Two kinds for bank 341 and one for 237: enough to tell a kind of the payee's bank from one
    // that exists but belongs elsewhere.
    testDb.Exec("INSERT INTO talpo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) VALUES "
                "(1, 341, 'ITAU PADRAO', 1), (2, 341, 'ITAU CARNE', 0), (3, 237, 'BRADESCO', 1)");
    Instrucao(341, "31");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("TabDupBancariaItau");
        // Leaving the instruction's bank resets the payee bank: leave it first.
        Application->Focus(C<TWinControl>("dbtTipoCodBarItau"));
        Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
        // Kind 2 belongs to the payee bank 341 and shows its name. Kind 3 exists but is of bank
        // 237, so the label is empty, as it is for no kind at all. None of the three is refused:
        // the focus leaves the edit each time.
        for (const auto& [tipo, descricao] : {std::pair{"2", "ITAU CARNE"}, std::pair{"3", ""}, std::pair{"", ""}}) {
            EXPECT_TRUE(DigitaESai("dbtTipoCodBarItau", tipo));
            EXPECT_EQ(C("lblTipoCodBarItau")->Caption(), descricao) << tipo;
        }
        // The lookup lists the payee bank's kinds; the chosen one is shown at once.
        ui.When("TF_PesquisaGlobal")
            .Do([](TCustomForm&) { EXPECT_EQ(F_PesquisaGlobal->Query->RecordCount(), 2); })
            .Type("Word_Search", "padr")
            .Click("B_Pesquisa")
            .Click("B_OK");
        // F3 opens the lookup of the control that has the focus, so the kind's edit is focused
        // first. The search narrows the two kinds of bank 341 to ITAU PADRAO, which is why the
        // column then holds 1.
        Application->Focus(C<TWinControl>("dbtTipoCodBarItau"));
        Application->PressKey(&j, "F3");
        EXPECT_EQ(Coluna("ID_TIPO_CODBAR"), "1");
        EXPECT_EQ(C("lblTipoCodBarItau")->Caption(), "ITAU PADRAO");

        // Without a payee bank: the warning, and the focus goes to the payee bank.
        Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        ui.Answer(mrOk, "Informe o banco do fornecedor/pagamento para continuar!");
        // The typed kind is a valid one for bank 341, so what is reported is the missing bank and
        // not the kind. The focus is checked separately because it lands on the payee bank.
        DigitaESai("dbtTipoCodBarItau", "2");
        EXPECT_EQ(j.ActiveControl(), C("dbtCodBancoFornItau"));
    });

    // Banco do Brasil's lookup without a payee bank opens nothing; leaving the
    // kind for the payee bank warns as leaving it does.
    Instrucao(1, "30");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("TabDupBancariaBB");
        // Focus is moved before the payee bank is cleared, for the same reason as on the Itaú
        // page: leaving the header's bank would fill it again.
        Application->Focus(C<TWinControl>("dbtTipoCodBarBB"));
        Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->Clear();
        ui.Answer(mrOk, "Informe o banco do fornecedor/pagamento para continuar!");
        Application->Click(C("psqTipoCodBarBB"));
        EXPECT_EQ(j.ActiveControl(), C("dbtCodBancoFornBB"));
    });
}

// On a stored boleto instruction the user types another payee bank on the
// page (its kind of bar code comes with it), then leaves the instruction's bank
// unchanged, which puts the stored payee bank back: its own kind comes back
// with it (none when the bank has no default), the page names it, and the
// saved row never pairs a bank with another bank's kind.
TEST_F(ModalidadeCodigoBarrasTest, APayeeBankPutBackByTheHeaderBringsItsOwnKindOfBarCodeToTheSavedRow) {
    // Banks 341 and 1 each have a default kind, 72 and 11, and bank 33 has none. Kind 12 is a
    // second kind of bank 1 that is not its default, so a stored 12 can be told from a default
    // that was looked up.
    testDb.Exec("INSERT INTO talpo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) VALUES "
                "(72, 341, 'Itaú padrão', 1), (11, 1, 'BB padrão', 1), (12, 1, 'BB outro', 0)");
    struct Caso {
        int banco;
        const char* leiaute;
        const char* edit;
        const char* rotulo;
        const char* fornecedor; // stored payee bank
        const char* tipo;       // its stored kind of bar code
        const char* salvo;      // payee bank | kind, as saved
        const char* nome;       // the page's bank name after the header is left
    };
    // In the first case the row is stored as bank 1 with kind 12. Typing 341 brings kind 72;
    // leaving the header puts bank 1 back, and its default 11 is saved, not the 12 stored before.
    // For bank 33 no kind is found, so the column is saved empty and reads as 33 and a bar.
    const Caso casos[] = {
        {237, "PAGFOR 500", "edBanco", "lbbanco", "1", "12", "1|11", "Banco do Brasil S.A."},
        {1, "CNAB 240", "dbtCodBancoFornBB", "lblBancoForn", "1", "11", "1|11", "Banco do Brasil S.A."},
        {341, "CNAB 240", "dbtCodBancoFornItau", "lblBancoFornItau", "33", "NULL", "33|", "Banco Santander (Brasil) S.A."},
        {237, "CNAB 240", "dbtCodBancoFornBradesco", "lblBancoFornBradesco", "33", "NULL", "33|",
         "Banco Santander (Brasil) S.A."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit);
        // The layout stored for bank 237 decides which Bradesco page the window uses: PAGFOR 500
        // the one with edBanco, CNAB 240 the one with dbtCodBancoFornBradesco. It is set before
        // the window opens; for the other banks' cases it has no bearing.
        testDb.Exec(std::string("UPDATE talpo_fin.banco SET leiaute_pagfor = '") + c.leiaute + "' WHERE codigo_banco = 237");
        Instrucao(c.banco, "31", c.tipo);
        // Instrucao does not store a payee bank, so it is added to the row here. The dataset has
        // already read the row without it and has to be reopened and placed on it once more.
        testDb.Exec(std::string("UPDATE talpo_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = ") + c.fornecedor +
                    " WHERE id_titulo_pagar_modalidade = " + std::to_string(ultimo));
        Detalhe().ReabreModalidades();
        ASSERT_TRUE(Modalidades().Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(ultimo)));
        std::string tipoDoItau, nome;
        // The order matters: the kind is read after 341 has been left and before the header is
        // touched, since leaving DBEdit2 replaces it. The bank's name is read as drawn on the
        // page, then the row is saved.
        ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
            .Type(c.edit, "341")
            .Leave(c.edit)
            .Do([&](TCustomForm&) { tipoDoItau = Coluna("ID_TIPO_CODBAR"); })
            .Focus("DBEdit2")
            .Leave("DBEdit2")
            .Do([&](TCustomForm& f) { nome = ui.ControlAsDrawn(f, c.rotulo).text; })
            .Click("B_Grava");
        Detalhe().ModificaModalidade();
        EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
        EXPECT_EQ(tipoDoItau, "72");
        EXPECT_EQ(nome, c.nome);
        // An absent kind is turned into an empty text, because joining a null would make the whole
        // result null.
        EXPECT_EQ(testDb.Scalar("SELECT codigo_banco_fornecedor || '|' || coalesce(id_tipo_codbar::text, '') FROM "
                                "talpo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = " +
                                std::to_string(ultimo)),
                  c.salvo);
    }
}

// ---- Bills-and-taxes pages -------------------------------------------------------------------

TEST_F(ModalidadeCodigoBarrasTest, ACollectionCodeFillsTheBlocksAmountAndDueDateAndLocksTheDateOnlyWhenItCarriesOne) {
    Instrucao(33, "11");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("TabContasTributosComCodigoBarrasSantander");
        auto* vencimento = C<TDBEdit>("edtDataVencimentoSantanderCtaTriComCodigoBarra");
        // Leaving the edit decodes the code at once. Its digits 20270131 give the due date, and
        // since the code fixes that date the editor is locked.
        EXPECT_TRUE(DigitaESai("edtCodBarraSantanderCtaTriComCodigoBarra", Conta));
        EXPECT_EQ(Modalidades().FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), EncodeDate(2027, 1, 31));
        EXPECT_TRUE(vencimento->ReadOnly());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Coluna(("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1)).c_str()), BlocosConta[i]);
        // The whole line is the four blocks in order with their check digits, 48 digits for a code
        // of 44.
        EXPECT_EQ(Coluna("LINHA_DIGITAVEL_BOLETO"),
                  std::string(BlocosConta[0]) + BlocosConta[1] + BlocosConta[2] + BlocosConta[3]);
        // The eleven digits 00000012345 after the general digit are the amount in cents. It
        // replaces the 100 the instruction was stored with and goes into the document value as
        // well.
        EXPECT_EQ(Modalidades().FieldByName("VALOR")->AsDecimal(), Decimal::Parse("123.45"));
        EXPECT_EQ(Modalidades().FieldByName("VALOR_DOCUMENTO")->AsDecimal(), Decimal::Parse("123.45"));

        // No date in the code: the column keeps its date and the editor is open.
        EXPECT_TRUE(DigitaESai("edtCodBarraSantanderCtaTriComCodigoBarra", ContaSemData));
        EXPECT_EQ(Modalidades().FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), EncodeDate(2027, 1, 31));
        EXPECT_FALSE(vencimento->ReadOnly());

        // A wrong general digit: the message, the focus stays, nothing decoded.
        std::string errado = Conta;
        // Index 3 is the general digit. The right one is 0, so 1 is refused although the other 43
        // digits are those of a valid code.
        errado[3] = '1';
        ui.Answer(mrOk, "Atenção! Dígito Verificador não confere!");
        EXPECT_FALSE(DigitaESai("edtCodBarraSantanderCtaTriComCodigoBarra", errado));
        // The first block still belongs to the undated code typed before: 86630000001 and its
        // digit 9. A refused code must not overwrite any of it.
        EXPECT_EQ(Coluna("LINHA_DIGITAVEL_BLOCO1"), "866300000019") << "the blocks of the code before";
        EXPECT_EQ(j.ActiveControl(), C("edtCodBarraSantanderCtaTriComCodigoBarra"));
    });
}

// The Santander and second Bradesco bills pages are set up for a bar code as
// soon as they show: blocks locked, and the due date when the code carries one.
TEST_F(ModalidadeCodigoBarrasTest, ABillsPageShowsSetUpForABarCodeBeforeAnyClick) {
    // With this layout Bradesco's instruction opens on its second bills page, the one whose
    // controls are named below.
    testDb.Exec("UPDATE talpo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
    struct Caso {
        int banco;
        const char* codigo;
        const char* edit;
        const char* bloco;
        const char* vencimento;
        bool vencimentoTravado;
    };
    // Each bank is tried with a dated and an undated code, so the lock on the due date is seen to
    // follow the code and not the page. The pointers refer to the constants at the top, which
    // outlive the table.
    const Caso casos[] = {
        {33, Conta.c_str(), "edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
         "edtDataVencimentoSantanderCtaTriComCodigoBarra", true},
        {33, ContaSemData.c_str(), "edtCodBarraSantanderCtaTriComCodigoBarra",
         "edtLinDig2SantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra", false},
        {237, Conta.c_str(), "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
         "edtDataVencimentoCtaTriComCodigoBarra", true},
        {237, ContaSemData.c_str(), "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
         "edtDataVencimentoCtaTriComCodigoBarra", false},
    };
    for (const Caso& c : casos) {
        Instrucao(c.banco, "11");
        // The code is put into the stored row, not typed, so no exit handler has run on it when
        // the window opens. What is checked is the work of showing the page alone.
        testDb.Exec("UPDATE talpo_fin.titulo_pagar_modalidade SET codigo_barra_boleto = '" + std::string(c.codigo) +
                    "' WHERE id_titulo_pagar_modalidade = " + std::to_string(ultimo));
        Detalhe().ReabreModalidades();
        ASSERT_TRUE(Modalidades().Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(ultimo)));
        // The steps contain nothing but checks: a click or a change of layout here would set the
        // page up and hide a missing set-up on show.
        NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade&) {
            EXPECT_FALSE(C<TDBEdit>(c.edit)->ReadOnly()) << c.banco;
            EXPECT_TRUE(C<TDBEdit>(c.bloco)->ReadOnly()) << c.banco;
            EXPECT_EQ(C<TDBEdit>(c.vencimento)->ReadOnly(), c.vencimentoTravado) << c.banco << " " << c.codigo;
        });
    }
}

// A new bills payment typed on either page goes to the bank from its bar
// code; Santander's also as a miscellaneous payment, not the supplier payment
// its selector presets.
TEST_F(ModalidadeCodigoBarrasTest, ANewBillsPaymentIsTypedByItsBarCodeAndSantandersIsSavedAsMiscellaneous) {
    testDb.Exec("UPDATE talpo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
    // A new payment is entered from the header down: the bank, then the item of its `seletor`,
    // which picks the kind of payment and with it the page. A null `pagamento` or `finalidade`
    // skips that step or check.
    struct Caso {
        const char* banco;
        const char* seletor;
        int item;
        const char* escolha;
        const char* codigo;
        const char* bloco;
        const char* pagamento;  // the date of payment its save asks for
        const char* finalidade; // nullptr: left as the page has it
    };
    const Caso casos[] = {
        {"33", "dbFormaLancamentoSantander", 4, "rgTipoLayoutSantanderCtaTriComCodigoBarra",
         "edtCodBarraSantanderCtaTriComCodigoBarra", "edtLinDig1SantanderCtaTriComCodigoBarra", nullptr, "98"},
        {"237", "DBCBFormaLancamentoBradesco", 15, "rgTipoLayoutBradescoCtaTriComCodigoBarra",
         "edtCodBarraBradescoCtaTriComCodigoBarra", "edtLinDig1BradescoCtaTriComCodigoBarra",
         "edtDataPagamentoCtaTriComCodigoBarra", "01"},
        {"756", "DBLkC_ModalidadeSicoob", 4, "RdGTipoLayoutTributosSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
         "EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtDataPagamentoSicoobCtaTriComCodigoBarra", nullptr},
    };
    for (const Caso& c : casos) {
        // The instruction saved by the case before is removed. Each payment is of 1,000.00, the
        // whole value of the title, and the query below expects one row for title 60.
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60");
        Detalhe().ReabreModalidades();
        // The script is kept by reference because it is finished conditionally further down.
        // Nothing runs until AdicionaModalidade opens the window.
        auto& janela = ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
                           .Type("DBEdit2", c.banco)
                           .Key("Tab")
                           .Item(c.seletor, c.item)
                           .Do([&](TCustomForm&) {
                               // Checked before the layout is touched: the bar code is the choice
                               // in force, its edit takes input and the blocks are locked.
                               EXPECT_EQ(C<TRadioGroup>(c.escolha)->ItemIndex(), 0) << c.banco;
                               EXPECT_FALSE(C<TDBEdit>(c.codigo)->ReadOnly()) << c.banco;
                               EXPECT_TRUE(C<TDBEdit>(c.bloco)->ReadOnly()) << c.banco;
                           })
                           .Type(c.codigo, ContaMil)
                           .Key("Tab");
        // Santander's page is saved without this step; the other two need a date of payment typed
        // before the save.
        if (c.pagamento) janela.Type(c.pagamento, "31/01/2027").Key("Tab");
        janela.Click("B_Grava");
        Detalhe().AdicionaModalidade();
        EXPECT_EQ(testDb.Scalar("SELECT modalidade_pagamento || '|' || codigo_barra_boleto "
                                "FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60"),
                  "11|" + ContaMil)
            << c.banco;
        // Santander's purpose must end as 98, the miscellaneous payment. Bradesco's stays 01, and
        // Sicoob's is not looked at.
        if (c.finalidade) {
            EXPECT_EQ(testDb.Scalar("SELECT finalidade_doc FROM talpo_fin.titulo_pagar_modalidade"), c.finalidade)
                << c.banco;
        }
    }
}

TEST_F(ModalidadeCodigoBarrasTest, TypedBlocksAreCheckedOneByOneAndTheFourthBuildsAndDecodesTheBarCode) {
    Instrucao(33, "11");
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& j) {
        Mostra("TabContasTributosComCodigoBarrasSantander");
        // With the typed line chosen, the entry moves to the four blocks and the bar code's edit
        // becomes read-only, since it is now a result of them.
        C<TRadioGroup>("rgTipoLayoutSantanderCtaTriComCodigoBarra")->SetItemIndex(1);
        EXPECT_TRUE(C<TDBEdit>("edtCodBarraSantanderCtaTriComCodigoBarra")->ReadOnly());
        const char* blocos[4] = {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
                                 "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"};
        ui.Answer(mrOk, "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos.");
        // The second block is correct in itself and is refused just because the first is still
        // empty.
        EXPECT_FALSE(DigitaESai(blocos[1], BlocosConta[1]));
        EXPECT_EQ(j.ActiveControl(), C(blocos[1]));
        // The refused block is taken out of the row, so the checks that follow start from four
        // empty blocks.
        Modalidades().FieldByName("LINHA_DIGITAVEL_BLOCO2")->Clear();
        ui.Answer(mrOk, "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos.");
        // Eleven digits are the block without its check digit, so the length is what fails here.
        // The next attempt has twelve, but ends in 3 where 86600000001 gives 2.
        EXPECT_FALSE(DigitaESai(blocos[0], std::string(BlocosConta[0]).substr(0, 11)));
        ui.Answer(mrOk, "Atenção! Dígito Verificardo não confere!");
        EXPECT_FALSE(DigitaESai(blocos[0], "866000000013"));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(DigitaESai(blocos[i], BlocosConta[i])) << i;
        // Three accepted blocks do not build anything yet. The bar code stays empty until the
        // fourth is left.
        EXPECT_EQ(Coluna("CODIGO_BARRA_BOLETO"), "");
        EXPECT_TRUE(DigitaESai(blocos[3], BlocosConta[3]));
        // The check digit at the end of each block is dropped and the four runs of 11 are joined,
        // which gives the 44 digits back. The amount and due date are then decoded as if the code
        // had been read.
        EXPECT_EQ(Coluna("CODIGO_BARRA_BOLETO"), Conta);
        EXPECT_EQ(Modalidades().FieldByName("VALOR")->AsDecimal(), Decimal::Parse("123.45"));
        EXPECT_EQ(Modalidades().FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime(), EncodeDate(2027, 1, 31));
    });
}

TEST_F(ModalidadeCodigoBarrasTest, TheBillsLayoutSwitchesTheEntryAndTheClearButtonsEmptyTheRow) {
    Instrucao(756, "11");
    Liga();
    // The code is put into the row before the layout changes, because the change looks at it to
    // decide whether the due date is locked.
    Modalidades().FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(Conta);
    C<TRadioGroup>("RdGTipoLayoutTributosSicoob")->SetItemIndex(1);
    EXPECT_TRUE(C<TDBEdit>("EdtCodBarraSicoobCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_FALSE(C<TDBEdit>("EdtLinDig3SicoobCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_TRUE(C<TDBEdit>("EdtDataVencimentoSicoobCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_TRUE(C<TDBEdit>("edtValorSicoobCtaTriComCodigoBarra")->ReadOnly());
    // Switching back with the undated code opens the due date, while the blocks are locked again
    // and the bar code can be typed.
    Modalidades().FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(ContaSemData);
    C<TRadioGroup>("RdGTipoLayoutTributosSicoob")->SetItemIndex(0);
    EXPECT_FALSE(C<TDBEdit>("EdtCodBarraSicoobCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_TRUE(C<TDBEdit>("EdtLinDig3SicoobCtaTriComCodigoBarra")->ReadOnly());
    EXPECT_FALSE(C<TDBEdit>("EdtDataVencimentoSicoobCtaTriComCodigoBarra")->ReadOnly());

    // In the bar-code layout the blocks check nothing.
    Modalidades().FieldByName("LINHA_DIGITAVEL_BLOCO2")->SetAsString("1");
    // A block of one digit would fail the length check in the typed-line layout. No answer is
    // queued here, so the handler is expected to return without a message.
    Janela().LinhaDigitavelContasTributosExit(C("EdtLinDig2SicoobCtaTriComCodigoBarra"));

    C("SpeedButton30")->Click();
    EXPECT_EQ(Coluna("CODIGO_BARRA_BOLETO"), "");
    // Text is put into the line, and the second block still holds the 1 from above, so the button
    // is seen to empty the blocks together with the line.
    Modalidades().FieldByName("LINHA_DIGITAVEL_BOLETO")->SetAsString("x");
    C("SpeedButton32")->Click();
    EXPECT_EQ(Coluna("LINHA_DIGITAVEL_BOLETO"), "");
    EXPECT_EQ(Coluna("LINHA_DIGITAVEL_BLOCO2"), "");
    Modalidades().Cancel();
}

// ---- Tax pages -------------------------------------------------------------------------------

TEST_F(ModalidadeCodigoBarrasTest, AGpsPaymentCodeFindsItsRowOrIsReportedAndEmptied) {
    Instrucao(341, "17");
    Liga();
    auto* edit = C("dbtCodigoPagamentoItau");
    // Stands for typing a code and leaving the edit: the column is filled and the exit handler
    // called for that edit. The handler works from what the row holds.
    auto sai = [&](const std::string& codigo) {
        Modalidades().FieldByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsString(codigo);
        Janela().CodigoPagamentoExit(edit);
    };
    sai("2100");
    EXPECT_EQ(Coluna("ID_PARAMETRO_PAGAMENTO_INSS"), "1");
    EXPECT_EQ(Coluna("DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ");
    // The row found for 2100 stays in place, so 0 counts as nothing entered and not as a code that
    // was not found.
    sai("0");
    EXPECT_EQ(Coluna("ID_PARAMETRO_PAGAMENTO_INSS"), "1") << "0 does nothing";
    ui.Answer(mrOk, "Atenção! \rCódigo de Pagamento não localizado!");
    // The id and description left by 2100 have to go. Otherwise the instruction would carry the
    // parameter of a code that is no longer the one typed.
    sai("9999");
    EXPECT_EQ(Coluna("ID_PARAMETRO_PAGAMENTO_INSS"), "");
    EXPECT_EQ(Coluna("DESCRICAO_PARAMETRO_PAG_INSS"), "");

    ui.When("TF_PesquisaGlobal").Type("Word_Search", "rural").Click("B_Pesquisa").Click("B_OK");
    C("psqCodigoPagamentoItau")->Click();
    EXPECT_EQ(Coluna("CODIGO_PARAMETRO_PAG_INSS"), "2607");
    EXPECT_EQ(Coluna("ID_PARAMETRO_PAGAMENTO_INSS"), "2");

    // A code that is not a whole number is refused as such, whatever digits it begins with.
    const std::string naoInteiro = "Atenção! \rCódigo de Pagamento inválido! Informe um número inteiro.";
    // Each of these could be read as a number if parsing stopped early or took a sign or a point:
    // 2100abc, for one, begins with the valid 2100.
    for (const char* codigo : {"2100abc", "21.00", "-2100", "2100 1"}) {
        // A valid code goes first so that the id is filled, and the empty id afterwards is the
        // work of the refusal. The refused text itself stays in the column for the user to
        // correct.
        sai("2100");
        ui.Answer(mrOk, naoInteiro);
        sai(codigo);
        EXPECT_EQ(Coluna("ID_PARAMETRO_PAGAMENTO_INSS"), "") << codigo;
        EXPECT_EQ(Coluna("CODIGO_PARAMETRO_PAG_INSS"), codigo);
    }
    // A stored code that is not all digits comes back from the lookup as stored, and is found.
    testDb.Exec("INSERT INTO talpo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo_parametro, descricao) "
                "VALUES (90, '2100-A', 'Empresas em Geral CNPJ - Acordo')");
    ui.When("TF_PesquisaGlobal").Type("Word_Search", "acordo").Click("B_Pesquisa").Click("B_OK");
    // Choosing from the lookup brings the id along with the code, so 2100-A is accepted here
    // although typing such a text would be refused.
    C("psqCodigoPagamentoItau")->Click();
    EXPECT_EQ(Coluna("CODIGO_PARAMETRO_PAG_INSS"), "2100-A") << ui.TranscriptText();
    EXPECT_EQ(Coluna("ID_PARAMETRO_PAGAMENTO_INSS"), "90");
    EXPECT_EQ(Coluna("DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ - Acordo");

    // Unibanco's document type comes from the GPS code list's third column.
    ui.When("TF_PesquisaGlobal").Do([](TCustomForm&) { F_PesquisaGlobal->Query->Locate("Código", Variant("2208")); })
        .Click("B_OK");
    // Called directly because this instruction is Itaú's and Unibanco's page is not in use. The
    // scripted lookup is placed on code 2208 before it is confirmed, and that row's third column
    // gives the 6.
    Janela().psqTipoDocUnbClick(nullptr);
    EXPECT_EQ(Coluna("TIPO_DOCUMENTO"), "6");
    Modalidades().Cancel();
}

TEST_F(ModalidadeCodigoBarrasTest, TickingFgtsOnANewInstructionMakesTheContributorACpfOnlyThen) {
    // The Liga helper puts an existing row into edit, so the window is bound by hand here: the row
    // has to be in insert for the new-instruction rule to apply. Bank and kind are filled before
    // FormShow, which sets the page up from them.
    Janela().Liga(&Modalidades(), &Titulos());
    Modalidades().Insert();
    Modalidades().FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(756);
    Modalidades().FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("11");
    Janela().FormShow(nullptr);
    Modalidades().FieldByName("TIPO_CONTRIBUINTE")->SetAsString("1");
    auto* caixa = C<TDBCheckBox>("CkBPgtoFGTSSicoob");
    // Ticking the box writes the column and runs the handler that changes the contributor from 1
    // to 2, the CPF.
    caixa->SetChecked(true);
    EXPECT_EQ(Coluna("PAGAMENTO_FGTS"), "1");
    EXPECT_EQ(Coluna("TIPO_CONTRIBUINTE"), "2");
    Modalidades().Cancel();

    Instrucao(756, "11");
    Liga();
    Modalidades().FieldByName("TIPO_CONTRIBUINTE")->SetAsString("1");
    // On a stored instruction the tick is recorded in the same column, but the contributor type
    // keeps the 1 set just above.
    C<TDBCheckBox>("cxDBCheckBox1")->SetChecked(true);
    EXPECT_EQ(Coluna("PAGAMENTO_FGTS"), "1");
    EXPECT_EQ(Coluna("TIPO_CONTRIBUINTE"), "1");
    Modalidades().Cancel();
}

// ---- The serial reader -----------------------------------------------------------------------

class LeitorTest : public ModalidadeCodigoBarrasTest {
public:
    // The pseudo-terminal stands in for the reader's cable. The test keeps the master side and
    // writes to it as the reader would, while the window opens the slave side by the device name
    // returned in `nome`.
    void SetUp() override {
        ModalidadeCodigoBarrasTest::SetUp();
        ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    }
    void TearDown() override {
        if (mestre >= 0) close(mestre);
        close(escravo);
        ModalidadeCodigoBarrasTest::TearDown();
    }
    // The workstation's reader settings; `porta` empty means the pseudo-terminal.
    void Parametros(const std::string& colunas, const std::string& porta = "") {
        // The old rows go first, so the one stored here is the row the window finds. It is keyed
        // by the current company and this machine's terminal name. `colunas` is SQL for speed,
        // data bits, stop bits, parity and flow control, in that order.
        testDb.Exec("DELETE FROM talpo_pcp.parametro_balanca");
        testDb.Exec("INSERT INTO talpo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor, "
                    "bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor) "
                    "SELECT pkg_talpo.get_empresa(), '" + u_talpo::NomeTerminal() + "', '" +
                    (porta.empty() ? std::string(nome) : porta) + "', " + colunas);
    }
    TComPort& Porta() { return *Janela().ComPortLeitor; }
    int mestre = -1, escravo = -1;
    char nome[256] = {};
};

TEST_F(LeitorTest, TheReaderOpensWithTheWorkstationsSettingsKeepingWhatTheRowDoesNotName) {
    Parametros("57600, 7, 2, 'par', 'Nenhum'");
    Instrucao(1, "30");
    Liga();
    // Liga runs FormShow, and that is where the port is opened; no separate call is needed.
    ASSERT_TRUE(Porta().Connected());
    EXPECT_EQ(Porta().Port, nome);
    EXPECT_EQ(Porta().BaudRate, 9600) << "an unknown speed keeps the port's";
    EXPECT_EQ(Porta().DataBits, 7);
    EXPECT_EQ(Porta().StopBits, TStopBits::sbTwoStopBits);
    EXPECT_EQ(Porta().Parity, TParityBits::prSpace) << "\"par\" is not \"Par\"";
    EXPECT_EQ(Porta().FlowControl, TFlowControl::fcNone);
    EXPECT_EQ(C("lblCodBarBrasil")->Caption(), "Leitor CodBar ativado");

    // The cases build on one another, since the same port object is used throughout. Xon is no
    // known flow control and leaves the hardware one of the case before. Stop bits of 0 end as two
    // although the case before left one, so that value is a fallback and not a leftover.
    const struct {
        const char* colunas;
        TStopBits parada;
        TParityBits paridade;
        TFlowControl fluxo;
    } casos[] = {
        {"19200, 8, 1.5, 'Par', 'Hardware'", TStopBits::sbOne5StopBits, TParityBits::prEven, TFlowControl::fcHardware},
        {"19200, 8, 1, 'Ímpar', 'Xon'", TStopBits::sbOneStopBit, TParityBits::prOdd, TFlowControl::fcHardware},
        {"19200, 8, 0, 'Marca', 'Software'", TStopBits::sbTwoStopBits, TParityBits::prMark, TFlowControl::fcSoftware},
        {"19200, 8, NULL, 'Nenhum', 'Nenhum'", TStopBits::sbTwoStopBits, TParityBits::prNone, TFlowControl::fcNone},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colunas);
        Parametros(c.colunas);
        // Called while the port is still connected from the case before: it has to take the new
        // row's settings and end up connected again.
        Janela().AbreLeitor();
        EXPECT_TRUE(Porta().Connected());
        EXPECT_EQ(Porta().BaudRate, 19200);
        EXPECT_EQ(Porta().StopBits, c.parada);
        EXPECT_EQ(Porta().Parity, c.paridade);
        EXPECT_EQ(Porta().FlowControl, c.fluxo);
    }

    // A port that cannot be opened: the message, and the window goes on without it.
    Parametros("9600, 8, 1, 'Nenhum', 'Nenhum'", "COM99");
    // The window reports the failure and carries on with the label saying that the reader is off.
    ui.Answer(mrOk, "Problemas ao abrir conexão com o leitor de CodBar!");
    Janela().AbreLeitor();
    EXPECT_FALSE(Porta().Connected());
    EXPECT_EQ(C("lblCodBarBrasil")->Caption(), "Leitor CodBar desativado");
    Modalidades().Cancel();
}

TEST_F(LeitorTest, AScannedCodeLandsTrimmedInTheEditOfTheInstructionsBankAndKind) {
    Parametros("9600, 8, 1, 'Nenhum', 'Nenhum'");
    Instrucao(1, "30");
    Liga();
    ASSERT_TRUE(Porta().Connected());
    // A tab in front and a space, carriage return and line feed behind: the edit must receive the
    // 44 digits alone.
    const std::string lido = "\t" + BarraBB + " \r\n";
    ASSERT_EQ(write(mestre, lido.data(), lido.size()), static_cast<ssize_t>(lido.size()));
    auto* bb = C<TEdit>("edtCodBarBB");
    // The bytes arrive through the port asynchronously, so messages are pumped until the edit
    // fills. At most 500 rounds of 10 ms, about five seconds, pass before the comparison below
    // fails.
    for (int i = 0; i < 500 && bb->Text().empty(); ++i) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(bb->Text(), BarraBB);
    Modalidades().Cancel();

    struct Caso {
        int banco;
        const char* leiaute;
        const char* modalidade;
        const char* edit;
    };
    // Bank, payment layout and kind of payment choose the edit together. Bradesco shows all three
    // at work: kind 11 goes to the bills page or to ed_Codigo_Barra depending on the layout, and
    // kind 31 goes to the boleto page.
    const Caso casos[] = {
        {237, "CNAB 240", "11", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "CNAB 240", "31", "edtCodBarBradesco"},
        {237, "", "11", "ed_Codigo_Barra"},
        {756, "", "11", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {422, "", "11", "edtSafraCodBarraTT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit);
        Instrucao(c.banco, c.modalidade);
        Liga();
        // Set after Liga, so that it overrides the layout the window took when it was set up.
        Janela().leiaute_pagfor = c.leiaute;
        // The packet handler is called directly, without the port, with a trailing space that must
        // be trimmed. The result is read as TCustomEdit because the targets are both plain and
        // data-bound edits.
        Janela().ComDataPacketLeitorPacket(nullptr, Conta + " ");
        EXPECT_EQ(C<TCustomEdit>(c.edit)->Text(), Conta);
        Modalidades().Cancel();
    }

    // A bank without bar-code pages.
    Instrucao(104, "31");
    Liga();
    ui.Answer(mrOk, "Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
    // With no edit to receive it, the code is dropped and the user is asked for the bank.
    Janela().ComDataPacketLeitorPacket(nullptr, Conta);
    Modalidades().Cancel();
}

TEST_F(LeitorTest, LeitorClosesThePortShowsItsSettingsAndReopensItWithTheChoicesForThisShowingOnly) {
    Parametros("9600, 8, 1, 'Nenhum', 'Nenhum'");
    Instrucao(1, "30");
    // Reads the reader's label afresh at each call, so it can be compared before, during and after
    // the dialog.
    auto luz = [&] { return C("lblCodBarBrasil")->Caption(); };
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        ASSERT_TRUE(Porta().Connected());
        // The dialog's script is registered before the button is clicked, because the click
        // returns when the dialog has closed. The port is found closed inside the dialog and open
        // again after it.
        ui.When("TComPortSetupForm")
            .Do([&](TCustomForm& dialogo) {
                EXPECT_FALSE(Porta().Connected()) << "the open port is closed before the dialog";
                EXPECT_EQ(luz(), "Leitor CodBar desativado");
                EXPECT_EQ(dynamic_cast<TControl*>(dialogo.FindComponent("edtPorta"))->Text(), nome);
            })
            .Item("cbVelocidade", 4)
            .Click("btnOK");
        ASSERT_TRUE(Application->Click(C("B_Leitor")));
        EXPECT_TRUE(Porta().Connected());
        // Item 4 of the speed list is 19200, so the reopened port uses the choice made in the
        // dialog, not the 9600 of the stored row.
        EXPECT_EQ(Porta().BaudRate, 19200);
        EXPECT_EQ(luz(), "Leitor CodBar ativado");

        // Cancel reopens the port with what it had.
        ui.When("TComPortSetupForm").Item("cbVelocidade", 0).Click("btnCancelar");
        ASSERT_TRUE(Application->Click(C("B_Leitor")));
        EXPECT_TRUE(Porta().Connected());
        EXPECT_EQ(Porta().BaudRate, 19200);

        // A port that does not exist: no message, no port, the window goes on.
        ui.When("TComPortSetupForm").Type("edtPorta", "/dev/nao-existe").Click("btnOK");
        ASSERT_TRUE(Application->Click(C("B_Leitor")));
        EXPECT_FALSE(Porta().Connected());
        EXPECT_EQ(luz(), "Leitor CodBar desativado");
    });
    // A failed opening from the dialog is silent, unlike one from AbreLeitor, which shows a
    // message. The label is the sign that the reader is off.
    EXPECT_TRUE(ui.Messages().empty()) << ui.TranscriptText();
    // The stored row still has the original port and 9600: the dialog changes the open window's
    // port and writes nothing to the table.
    EXPECT_EQ(testDb.Scalar("SELECT porta_leitor || ' ' || bits_segundos_leitor FROM talpo_pcp.parametro_balanca"),
              std::string(nome) + " 9600");

    // The next showing takes the workstation's row again.
    NaJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade&) {
        EXPECT_TRUE(Porta().Connected());
        EXPECT_EQ(Porta().Port, nome);
        EXPECT_EQ(Porta().BaudRate, 9600);
    });
}

} // namespace

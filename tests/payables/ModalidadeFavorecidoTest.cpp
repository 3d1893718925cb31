// The payee's bank, the small field rules and the PIX keys of the
// payment-instruction window, against the real server: bank-name exits of
// the credit and boleto pages, the kind of bar code a boleto bank brings, the
// lookups, the Citibank branch, writing the payee's account or key back to
// the supplier, and the key checks.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/TF_PesquisaGlobal.h"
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

#include <functional>
#include <string>

using namespace platform;

namespace {

// Fixture for rules that need an instruction being edited: SetUp opens a title and connects the
// window, and the helpers work on the dataset row behind it. A test starts a row with Nova,
// changes fields through Campo, runs a window handler directly or through Sai or Roda, and reads
// the result back with Valor. Nova writes to the dataset and leaves edits, so the exit rules have
// to be called by the test itself.
class ModalidadeFavorecidoTest : public InstrucoesTituloTeste {
public:
    void SetUp() override {
        InstrucoesTituloTeste::SetUp();
        // Written before the title and the window are opened, so that neither can have picked up
        // another value of this setting first.
        testDb.Exec("UPDATE talpo.config_talpo SET validar_cnpj_cpf = 0");
        AbreTitulo();
        LigaJanela();
    }
    void TearDown() override {
        // Drops the row a test left in insert or edit state before the base class takes down what
        // that row belongs to.
        CancelaEdicao();
        InstrucoesTituloTeste::TearDown();
    }

    TField* Campo(const char* nome) { return Modalidades().FieldByName(nome); }
    std::string Valor(const char* nome) { return Campo(nome)->AsString(); }
    TControl* Controle(const char* nome) { return Janela().Controle(nome); }

    // A new instruction of `banco` and `modalidade`, its payee bank `fornecedor`.
    void Nova(int banco, const std::string& modalidade, const std::string& fornecedor = "") {
        // A row still pending from the previous call is given up first, which lets the tables of
        // cases below call this in a loop without posting anything.
        CancelaEdicao();
        Modalidades().Insert();
        Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(banco);
        Campo("MODALIDADE_PAGAMENTO")->SetAsString(modalidade);
        Campo("VALOR")->SetAsDecimal(Decimal(100));
        // An empty argument leaves the code as the insert made it instead of writing an empty
        // string to it.
        if (!fornecedor.empty()) Campo("CODIGO_BANCO_FORNECEDOR")->SetAsString(fornecedor);
    }

    // Runs `acao`; the text of the last message it showed, "(silent)" for an
    // abort without one, "" when it went through without a message.
    std::string Roda(const std::function<void()>& acao, const std::string& esperada = "") {
        // Messages of earlier steps must go, or the last one of them would be returned for an
        // action that showed none. Answers queued before the call survive this, and the tests with
        // several dialogs depend on it.
        ui.ClearTranscript();
        // The answer for `esperada` is queued behind those the test has queued itself, so it
        // belongs to the last dialog. The opening words of the message are enough to match it.
        if (!esperada.empty()) ui.Answer(mrOk, esperada);
        bool abortou = false;
        try {
            acao();
        } catch (const EAbort&) {
            // An abort is an expected outcome here. Other exceptions are not caught and fail the
            // test.
            abortou = true;
        }
        const auto mensagens = ui.Messages();
        // A message wins over the abort: an action that shows one and then aborts returns the same
        // text as one that shows it and goes on. Where the abort itself matters, the tests use
        // EXPECT_THROW instead.
        if (!mensagens.empty()) return mensagens.back().text;
        return abortou ? "(silent)" : "";
    }
    // The edit is passed as the sender, by which the shared exit handler picks the rule and the
    // message to apply.
    std::string Sai(const char* edit, const std::string& esperada = "") {
        return Roda([&] { Janela().BancoFornecedorExit(Controle(edit)); }, esperada);
    }
};

// ---- Payee bank: credit pages ------------------------------------------------------------

TEST_F(ModalidadeFavorecidoTest, CreditPagesNameThePayeesBankEachAfterItsOwnRule) {
    const std::string naoLocalizado = "Banco do Fornecedor não Localizado! Por favor, verifique!";
    // `nomeAntes` is a marker put in the name before the exit. If "X" is still there afterwards
    // the rule left the name alone, and "" means that it emptied it.
    struct Caso {
        const char* edit;
        const char* banco; // "" for an empty code
        const char* nomeAntes;
        std::string mensagem;
        const char* nomeDepois;
    };
    // The same input ends differently by edit. Code 999 empties the name silently on
    // dbeCodBancoFornItau but with a message on edtBanrisulBancoFornecedor, and an empty code
    // clears the name on DBEdit19 while DBEdit6 keeps it.
    const Caso casos[] = {
        {"dbeCodBancoFornItau", "237", "X", "", "Banco Bradesco S.A."},
        {"dbeCodBancoFornItau", "999", "X", "", ""},
        {"dbeCodBancoFornItau", "", "X", "", ""},
        {"dbeCodBancoFornBradesco", "999", "X", "Banco não encontrado. Verifique!", ""},
        {"DBEdit19", "", "X", "", ""},
        {"DBEdit6", "", "X", "", "X"}, // HSBC keeps the name of an emptied bank
        {"DBEdit6", "0", "X", "", "X"},
        {"DBEdit6", "1", "X", "", "Banco do Brasil S.A."},
        {"edtBanrisulBancoFornecedor", "999", "X", naoLocalizado, ""},
        {"edtBanrisulBancoFornecedor", "", "X", "", "X"},
        {"DBEdit156", "756", "X", "", "Banco Cooperativo Sicoob S.A."},
        {"DBEdit156", "999", "X", naoLocalizado, ""},
    };
    for (const Caso& c : casos) {
        // The instruction is 41/"01" in all cases, whichever page the edit sits on, so a
        // difference in the result comes from the edit and the payee bank, not from the
        // instruction.
        Nova(41, "01", c.banco);
        Campo("BANCO_CREDITO")->SetAsString(c.nomeAntes);
        // The message serves both as the answer to queue and as the expected result. In the cases
        // with "" a silent abort would also be caught, because Roda would return "(silent)".
        EXPECT_EQ(Sai(c.edit, c.mensagem), c.mensagem) << c.edit << " " << c.banco;
        EXPECT_EQ(Valor("BANCO_CREDITO"), c.nomeDepois) << c.edit << " " << c.banco;
    }
    // Variant B keeps the focus on the edit: the exit is refused.
    Nova(41, "01", "999");
    ui.Answer(mrOk, naoLocalizado);
    // Called without Sai, which would return the message and hide the abort that is checked here.
    EXPECT_THROW(Janela().BancoFornecedorExit(Controle("edtSafraBancoFornecedor")), EAbort);
}

// Both halves compare the payee's bank with the bank of the instruction. With 1 and 1 the clearing
// code "018" is emptied, with 1 and 237 it stays; with 237 and 237 Panel14 is hidden, with 237 and
// 1 it is shown.
TEST_F(ModalidadeFavorecidoTest, BancoDoBrasilEmptiesTheClearingCodeOfItsOwnBankAndTheDdaPanelShowsForOtherBanks) {
    Nova(1, "01", "1");
    Campo("CODIGO_COMPENSACAO")->SetAsString("018");
    Sai("dbeCodBancoForn");
    EXPECT_EQ(Valor("CODIGO_COMPENSACAO"), "");
    EXPECT_EQ(Valor("BANCO_CREDITO"), "Banco do Brasil S.A.");
    Nova(1, "01", "237");
    Campo("CODIGO_COMPENSACAO")->SetAsString("018");
    Sai("dbeCodBancoForn");
    EXPECT_EQ(Valor("CODIGO_COMPENSACAO"), "018");

    Nova(237, "30", "237");
    Sai("DBEdit115");
    EXPECT_FALSE(Controle("Panel14")->Visible());
    // Changed on the same pending row, so the panel has to come back from the hidden state and not
    // merely be visible from the start.
    Campo("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(1);
    Sai("DBEdit115");
    EXPECT_TRUE(Controle("Panel14")->Visible());
}

// ---- Payee bank: boleto pages --------------------------------------------------------------

TEST_F(ModalidadeFavorecidoTest, ABoletoBankBringsItsDefaultKindOfBarCodeOnlyWhenItChanges) {
    // Bank 341 gets two kinds, and 72 is the one flagged as default, so finding 71 would mean that
    // the flag was ignored. Kind 11 gives bank 1 a default as well: without it, the unchanged bank
    // below could keep its 5 just because there was nothing to replace it with.
    testDb.Exec("INSERT INTO talpo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, codigo_barra_padrao, descricao) "
                "VALUES (71, 341, 0, 'Itaú outro'), (72, 341, 1, 'Itaú padrão'), (11, 1, 1, 'BB padrão')");
    int listas = 0;
    // Replaces the exit handler of the kind's edit by a counter, to see whether leaving the bank
    // edit passes on to it.
    Janela().Controle<TDBEdit>("dbtTipoCodBarBB")->OnExit = [&listas](TComponent*) { ++listas; };
    auto* label = Janela().Controle<TLabel>("lblBancoForn");

    Nova(1, "11", "1");
    // NovoCodBanco holds the bank code the exit compares with. Setting it to the payee's bank
    // makes the following exit one without a change.
    Janela().NovoCodBanco = 1;
    Campo("ID_TIPO_CODBAR")->SetAsInteger(5); // chosen by the user
    Sai("dbtCodBancoFornBB");
    EXPECT_EQ(Valor("ID_TIPO_CODBAR"), "5");   // same bank: the choice stays
    EXPECT_EQ(label->Caption(), "Banco do Brasil S.A.");
    EXPECT_EQ(listas, 1);                      // the kind's exit still runs

    // 341 differs from the remembered 1, so the user's 5 gives way to the default 72 and 341
    // becomes the remembered code.
    Campo("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
    Sai("dbtCodBancoFornBB");
    EXPECT_EQ(Valor("ID_TIPO_CODBAR"), "72");
    EXPECT_EQ(Janela().NovoCodBanco, 341);
    EXPECT_EQ(listas, 2);

    Campo("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(237); // no default kind: Itaú's is not kept
    Sai("dbtCodBancoFornBB");
    EXPECT_EQ(Valor("ID_TIPO_CODBAR"), "");
    EXPECT_EQ(Janela().NovoCodBanco, 237);
    EXPECT_EQ(label->Caption(), "Banco Bradesco S.A.");

    // On dbtCodBancoFornBradesco an unknown bank is reported and that page's own label is emptied.
    Campo("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(999);
    EXPECT_EQ(Sai("dbtCodBancoFornBradesco", "Banco não encontrado"), "Banco não encontrado. Verifique!");
    EXPECT_EQ(Janela().Controle<TLabel>("lblBancoFornBradesco")->Caption(), "");
}

// ---- Lookups, F3 and "Cadastrar Bancos" ------------------------------------------------------

TEST_F(ModalidadeFavorecidoTest, TheBankLookupWritesTheChosenCodeAndRunsTheExitAndF3FollowsItsButton) {
    Nova(341, "01", "237");
    // The dialog's script has to be in place before the click that opens it. Cancelling must leave
    // 237 and must not run the exit either: that would have filled BANCO_CREDITO with the name of
    // bank 237.
    ui.When("TF_PesquisaGlobal").Click("B_Cancela");
    Janela().Controle<TSpeedButton>("psqBancoItau1")->Click();
    EXPECT_EQ(Valor("CODIGO_BANCO_FORNECEDOR"), "237");
    EXPECT_EQ(Valor("BANCO_CREDITO"), "");

    // This time the choice is confirmed. The code shows that the lookup wrote it, and the name,
    // which the test never sets, shows that the exit ran after it.
    ui.When("TF_PesquisaGlobal").Type("Word_Search", "sicoob").Click("B_Pesquisa").Click("B_OK");
    Word f3 = VK_F3;
    Janela().PesquisaKeyDown(Controle("dbeCodBancoFornItau"), f3, 0);
    EXPECT_EQ(Valor("CODIGO_BANCO_FORNECEDOR"), "756");
    EXPECT_EQ(Valor("BANCO_CREDITO"), "Banco Cooperativo Sicoob S.A.");

    // F3 on the Banco Real credit edit only acts through an enabled button.
    Controle("psqBancoReal1")->SetEnabled(false);
    Janela().PesquisaKeyDown(Controle("dbeCodBancoFornReal"), f3, 0); // no dialog: a shown one would fail the script
    // Another key on an edit whose lookup has just worked with F3: no dialog is scripted, so none
    // may open.
    Word outra = VK_F4;
    Janela().PesquisaKeyDown(Controle("dbeCodBancoFornItau"), outra, 0);

    int cadastros = 0;
    // CadastrarBancos is a static hook, so one counter sees the clicks of all four buttons
    // whichever page they are on.
    TF_Titulo_Pagar_Detalhe_Modalidade::CadastrarBancos = [&cadastros] { ++cadastros; };
    for (const char* botao : {"cadBanco", "SpeedButton25", "SpeedButton36", "btnCadastraBancoSafra"})
        Janela().Controle<TSpeedButton>(botao)->Click();
    EXPECT_EQ(cadastros, 4);
}

// Choosing a branch and naming it are two steps: the lookup writes CODIGO_FILIAL, and the label
// follows when the exit handler runs.
TEST_F(ModalidadeFavorecidoTest, TheCitibankBranchIsChosenFromItsListAndNamedOnLeavingTheEdit) {
    Nova(745, "073");
    auto* label = Janela().Controle<TLabel>("lblFilialCitiBank");
    // Row 10 of the list is the branch with code "016", so this test depends on the order in which
    // the lookup lists the branches.
    ui.When("TF_PesquisaGlobal").Row("DBGrid1", 10).Click("B_OK");
    Janela().psqFilialCitiBankClick(nullptr);
    EXPECT_EQ(Valor("CODIGO_FILIAL"), "016");
    EXPECT_EQ(label->Caption(), ""); // named only when the edit is left
    Janela().dbeFilialCitiBankExit(nullptr);
    EXPECT_EQ(label->Caption(), "RIBEIRÃO PRETO");
    // After "016" the label holds a name. A code for which none is found has to empty it, or the
    // old branch name would stand beside the new code.
    Campo("CODIGO_FILIAL")->SetAsString("002");
    Janela().dbeFilialCitiBankExit(nullptr);
    EXPECT_EQ(label->Caption(), "");
}

TEST_F(ModalidadeFavorecidoTest, TheHsbcGpsCodeBringsItsDescriptionAndId) {
    // The code is read as the number it is: a leading zero finds the same row.
    for (const char* codigo : {"2607", "02607"}) {
        // A fresh row for each spelling, so that the id and description found for "2607" cannot
        // pass as the result for "02607".
        Nova(399, "34");
        Campo("CODIGO_PARAMETRO_PAG_INSS")->SetAsString(codigo);
        Janela().DBEdit11Exit(nullptr);
        EXPECT_EQ(Valor("ID_PARAMETRO_PAGAMENTO_INSS"), "2") << codigo;
        EXPECT_EQ(Valor("DESCRICAO_PARAMETRO_PAG_INSS"), "Recolhimento sobre a Comercialização de Produto Rural CNPJ")
            << codigo;
    }
}

// ---- "&Atualizar Fornecedor" ------------------------------------------------------------------

TEST_F(ModalidadeFavorecidoTest, UpdatingTheSupplierWritesThePixKeyOrTheAccountAndRefusesABadKey) {
    const std::string confirma = "Confirma a atualização";
    // Reads five supplier columns straight from the server as one string, such as
    // "02|KEY|1|1234|98765", so one comparison shows both what was written and what was left
    // alone. The coalesce calls are needed because in SQL a null joined with || would turn the
    // whole string into null.
    auto fornecedor = [this] {
        return testDb.Scalar("SELECT coalesce(tipo_chave, '') || '|' || coalesce(chave_pix, '') || '|' || "
                             "coalesce(codigo_banco::text, '') || '|' || coalesce(codigo_agencia::text, '') || '|' || "
                             "coalesce(conta_corrente_fornecedor::text, '') FROM talpo_mat.fornecedor "
                             "WHERE codigo_fornecedor = 5203");
    };
    const std::string antes = fornecedor();

    Nova(341, "45");
    Campo("TIPO_CHAVE")->SetAsString("02");
    Campo("CHAVE_PIX")->SetAsString("financeiro.santahelena");
    // Three dialogs come in this order: the confirmation, the complaint about the key, and the
    // failure notice, whose answer Roda queues last and whose text it returns.
    ui.Answer(mrYes, confirma).Answer(mrOk, "O padrão do Tipo Chave E-mail");
    EXPECT_EQ(Roda([&] { Janela().B_AtualizaCadFornClick(nullptr); }, "Não foi possível"),
              "Não foi possível atualizar os dados no cad. do forncedor!");
    // The user had said yes, yet the refused key must leave the supplier row as it was.
    EXPECT_EQ(fornecedor(), antes);

    // The same pending row is used again with a corrected key. When the key is written no message
    // follows, so the last one Roda sees is the confirmation itself.
    Campo("CHAVE_PIX")->SetAsString("financeiro@santahelena.agr.br");
    ui.Answer(mrYes, confirma);
    EXPECT_EQ(Roda([&] { Janela().B_AtualizaCadFornClick(nullptr); }), "Confirma a atualização dos dados referente \r a "
                                                                        "banco, agência e conta-corrente no cadastro do "
                                                                        "fornecedor?");
    // The first 33 characters are "02|", the key of 29 characters in upper case and the closing
    // bar. The account columns after them are not compared here.
    EXPECT_EQ(fornecedor().substr(0, 33), "02|FINANCEIRO@SANTAHELENA.AGR.BR|");

    // Safra pays no PIX key to the supplier: its account is written instead.
    Nova(422, "45", "1");
    Campo("CODIGO_AGENCIA_FORNECEDOR")->SetAsString("1234");
    Campo("CONTA_CORRENTE_FORNECEDOR")->SetAsString("98765");
    ui.Answer(mrYes, confirma);
    EXPECT_EQ(Roda([&] { Janela().B_AtualizaCadFornClick(nullptr); }, "Dados atualizados!"), "Dados atualizados!");
    EXPECT_EQ(fornecedor(), "02|FINANCEIRO@SANTAHELENA.AGR.BR|1|1234|98765");

    // Answered with no: the account "1" on the instruction must not reach the supplier, which
    // keeps 98765.
    ui.Answer(mrNo, confirma);
    Campo("CONTA_CORRENTE_FORNECEDOR")->SetAsString("1");
    Janela().B_AtualizaCadFornClick(nullptr);
    EXPECT_EQ(fornecedor(), "02|FINANCEIRO@SANTAHELENA.AGR.BR|1|1234|98765");
}

// ---- PIX keys --------------------------------------------------------------------------------

TEST_F(ModalidadeFavorecidoTest, LeavingAKeyChecksItByItsKindAndStoresItInUpperCase) {
    const std::string email = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
    const std::string documento = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    struct Caso {
        const char* memo;
        const char* tipo;
        const char* chave;
        std::string mensagem;
        const char* guardada;
    };
    // Three cases show the limits. Twelve digits are refused, being neither 11 nor 14. The
    // document with a space on both ends is 13 characters long but passes as 11, and its spaces
    // are stored as they are. An empty key is accepted. A refused e-mail key keeps its lower case,
    // so the conversion comes only after the check has passed.
    const Caso casos[] = {
        {"memoChave", "02", "financeiro.santahelena", email, "financeiro.santahelena"},
        {"DBM_chave_pix", "02", "pix@santahelena.agr.br", "", "PIX@SANTAHELENA.AGR.BR"},
        {"edt_Sofisa_chave_pix", "03", "123456789012", documento, "123456789012"},
        {"edt_Banrisul_chave_pix", "03", " 52998224725 ", "", " 52998224725 "},
        {"DBM_chave_pix", "03", "11222333000181", "", "11222333000181"},
        {"DBM_chave_pix", "03", "", "", ""},
        {"memoChave", "04", "123e4567-e89b-12d3-a456-426614174000", "", "123E4567-E89B-12D3-A456-426614174000"},
    };
    for (const Caso& c : casos) {
        Nova(341, "45");
        Campo("TIPO_CHAVE")->SetAsString(c.tipo);
        Campo("CHAVE_PIX")->SetAsString(c.chave);
        // The same handler serves the memos of several pages, and the kind it checks by comes from
        // TIPO_CHAVE on the row.
        const std::string resultado = Roda([&] { Janela().ChavePixExit(Controle(c.memo)); }, c.mensagem);
        EXPECT_EQ(resultado, c.mensagem) << c.memo << " " << c.chave;
        EXPECT_EQ(Valor("CHAVE_PIX"), c.guardada) << c.memo << " " << c.chave;
    }
    // The save of a PIX transfer runs the same check first.
    Nova(237, "45");
    Campo("TIPO_CHAVE")->SetAsString("03");
    Campo("CHAVE_PIX")->SetAsString("1234");
    EXPECT_EQ(Roda([&] { Janela().B_GravaClick(nullptr); }, "Tipo Chave CPF/CNPJ"), documento);
    EXPECT_EQ(Modalidades().State(), TDataSetState::dsInsert);
}

// The allowed length and the accepted characters follow TIPO_CHAVE as soon as the field changes:
// 14 for "01", 77 for "02" and 40 for "04".
TEST_F(ModalidadeFavorecidoTest, TelephoneAndDocumentKeysTakeDigitsOnlyAndATelephoneGetsTheCountryCode) {
    Nova(237, "45");
    Campo("TIPO_CHAVE")->SetAsString("01");
    auto* memo = Janela().Controle<TDBMemo>("DBM_chave_pix");
    // Room for "+55", which takes 3 characters, and 11 digits of area code and number.
    EXPECT_EQ(memo->MaxLength(), 14);
    // Sends one key press and returns what the handler made of it. A 0 means the character was
    // swallowed, and the same value coming back means it will be typed.
    auto tecla = [&](char c) {
        Janela().ChavePixKeyPress(memo, c);
        return c;
    };
    EXPECT_EQ(tecla('a'), 0);
    // Character 8 is the backspace. It has to pass although it is no digit, or a wrong key could
    // not be corrected.
    EXPECT_EQ(tecla(8), 8);
    // The prefix goes in front of what is already there, "1" becoming "+551". The handler does not
    // add the "6" itself, since the control types it afterwards and so reaches "+5516".
    memo->SetText("1");
    EXPECT_EQ(tecla('6'), '6');
    EXPECT_EQ(memo->Text(), "+551"); // the typed "6" follows
    // A text that already has the prefix must not get it a second time.
    memo->SetText("+5516");
    EXPECT_EQ(tecla('9'), '9');
    EXPECT_EQ(memo->Text(), "+5516");

    Campo("TIPO_CHAVE")->SetAsString("02");
    EXPECT_EQ(memo->MaxLength(), 77);
    EXPECT_EQ(tecla('a'), 'a');
    Campo("TIPO_CHAVE")->SetAsString("03");
    // Punctuation is swallowed for a document key, so it is entered as bare digits, which is what
    // the length check on leaving counts.
    EXPECT_EQ(tecla('.'), 0);
    Campo("TIPO_CHAVE")->SetAsString("04");
    EXPECT_EQ(memo->MaxLength(), 40);
}

TEST_F(ModalidadeFavorecidoTest, ThePixPagesOfItauBradescoAndSofisaNameTheirFieldsAlike) {
    struct Legenda {
        const char* controle; // a group, or the label of a memo
        const char* legenda;
    };
    // Page by page, the five captions repeat in the same order, followed by one group of a further
    // page. Groups and the labels of memos can share the table because both are read through
    // Caption.
    const Legenda legendas[] = {
        {"cxTipoChave", "Tipo Chave"},
        {"lbl_memoChave", "Chave Pix"},
        {"lbl_memoQRCode", "Pix QRCode"},
        {"rgTipoConta", "Tipo Conta"},
        {"cxDBRG_itau_pix", "Tipo do Serviço / Tipo do Pagamento"},
        {"cxDBRG_tipo_chave_pix", "Tipo Chave"},
        {"lbl_DBM_chave_pix", "Chave Pix"},
        {"lbl_DBM_pix_qrcode", "Pix QRCode"},
        {"cxDBRG_tipo_conta", "Tipo Conta"},
        {"cxDBRG_tipo_do_pagamento", "Tipo do Serviço / Tipo do Pagamento"},
        {"ckb_Sofisa_tipo_chave_pix", "Tipo Chave"},
        {"lbl_edt_Sofisa_chave_pix", "Chave Pix"},
        {"lbl_edt_sofisa_pix_qrcode", "Pix QRCode"},
        {"cxDBRadioGroup34", "Tipo Conta"},
        {"ckb_sofisa_tipo_do_pagamento", "Tipo do Serviço / Tipo do Pagamento"},
        {"ckb_Banrisul_tipo_conta_pix", "Tipo Conta"},
    };
    for (const Legenda& l : legendas) EXPECT_EQ(Controle(l.controle)->Caption(), l.legenda) << l.controle;
}

// What happens to the key depends on the group the user clicks, not on the bank of the row: both
// groups are tried on the same 341 instruction.
TEST_F(ModalidadeFavorecidoTest, OnlyItauForgetsTheKeyWhenItsKindChangesAndABanrisulKeyLocksTheAccount) {
    Nova(341, "45");
    Campo("TIPO_CHAVE")->SetAsString("02");
    Campo("CHAVE_PIX")->SetAsString("a@b.com");
    // The index counts from 0 and the stored code from "01", so index 3 writes "04". This group
    // leaves the key in place, while cxTipoChave below empties it.
    Janela().Controle<TDBRadioGroup>("cxDBRG_tipo_chave_pix")->SelectByUser(3);
    EXPECT_EQ(Valor("TIPO_CHAVE"), "04");
    EXPECT_EQ(Valor("CHAVE_PIX"), "a@b.com");
    Janela().Controle<TDBRadioGroup>("cxTipoChave")->SelectByUser(0);
    EXPECT_EQ(Valor("TIPO_CHAVE"), "01");
    EXPECT_EQ(Valor("CHAVE_PIX"), "");
    // A row whose kind the Itaú group does not list keeps its key when shown.
    Campo("CHAVE_PIX")->SetAsString("chave");
    // The field is set from code, not by a click in the group, so the key entered just before must
    // not be emptied.
    Campo("TIPO_CHAVE")->SetAsString("05");
    EXPECT_EQ(Valor("CHAVE_PIX"), "chave");

    Nova(41, "45");
    auto* tipo = Janela().Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix");
    // The group is enabled by hand, so that the selection can be made whatever state the page has
    // put it in.
    tipo->SetEnabled(true);
    tipo->SelectByUser(0); // "Telefone"
    EXPECT_TRUE(Janela().Controle<TDBEdit>("edtBanrisulContaCorrenteFornecedor")->ReadOnly());
    EXPECT_FALSE(Controle("btnBanrisulBancoFornecedor")->Enabled());
    // The bank-details choice has to undo both locks, the read-only account edit and the disabled
    // bank button, or the account could no longer be entered.
    tipo->SelectByUser(4); // "Dados Bancários"
    EXPECT_FALSE(Janela().Controle<TDBEdit>("edtBanrisulContaCorrenteFornecedor")->ReadOnly());
    EXPECT_TRUE(Controle("btnBanrisulBancoFornecedor")->Enabled());
}

// ---- Field rules of the pages -------------------------------------------------------------

TEST_F(ModalidadeFavorecidoTest, DocPageDefaultsFillOnlyWhatIsMissing) {
    // CAMPO_LIVRE is tried first with a value and then empty, since a handler that wrote "C"
    // regardless would pass the second check alone.
    Nova(237, "03");
    Campo("CAMPO_LIVRE")->SetAsString("D");
    Janela().AdrockDBDateTimeEdit4Exit(nullptr);
    EXPECT_EQ(Valor("CAMPO_LIVRE"), "D");
    Campo("CAMPO_LIVRE")->Clear();
    Janela().AdrockDBDateTimeEdit4Exit(nullptr);
    EXPECT_EQ(Valor("CAMPO_LIVRE"), "C");

    // More than emptiness is tested here: the stored "2" is replaced by "01", while the
    // two-character "12" is kept.
    Campo("TIPO_CONTA")->SetAsString("2");
    Janela().AdrockRadioGroup3Exit(nullptr);
    EXPECT_EQ(Valor("TIPO_CONTA"), "01");
    Campo("TIPO_CONTA")->SetAsString("12");
    Janela().AdrockRadioGroup3Exit(nullptr);
    EXPECT_EQ(Valor("TIPO_CONTA"), "12");

    Janela().AdrockRadioGroup2Exit(nullptr);
    EXPECT_EQ(Valor("FINALIDADE_DOC"), "1");
    // The click swaps the two groups, AdrockRadioGroup3 being hidden and AdrockRadioGroup4 shown
    // in its place.
    Janela().Controle<TDBRadioGroup>("AdrockRadioGroup2")->SelectByUser(1); // same holder
    EXPECT_FALSE(Controle("AdrockRadioGroup3")->Visible());
    EXPECT_TRUE(Controle("AdrockRadioGroup4")->Visible());

    Campo("RAZAO_SOCIAL_FAVORECIDO")->SetAsString("João da Silva");
    // This exit does overwrite: with a person's name in the payee field, the "J" set here becomes
    // "F".
    Campo("TIPO_PESSOA_FAVORECIDO")->SetAsString("J");
    Janela().DBEdit32Exit(nullptr);
    EXPECT_EQ(Valor("TIPO_PESSOA_FAVORECIDO"), "F");
}

// The same click is made on an inserted row and on a saved one. Both get the flag, but the
// contributor is set to "2" on the new row alone, so a value saved earlier is not lost.
TEST_F(ModalidadeFavorecidoTest, TheFgtsBoxSetsTheContributorOfANewRowOnly) {
    auto* caixa = Janela().Controle<TDBCheckBox>("ckPagFGTSBB");
    Nova(1, "11");
    Campo("PAGAMENTO_FGTS")->SetAsString("0");
    caixa->Toggle();
    EXPECT_EQ(Valor("PAGAMENTO_FGTS"), "1");
    EXPECT_EQ(Valor("TIPO_CONTRIBUINTE"), "2");
    EXPECT_TRUE(Janela().Controle<TTabSheet>("TabTributoBB")->TabVisible());
    // The pending row has to go before the dataset is reopened to show the row inserted by SQL.
    Modalidades().Cancel();

    // Saved with contributor 1, which differs from the 2 the box would set, so an overwrite would
    // show.
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                "codigo_banco_modalidade, modalidade_pagamento, valor, pagamento_fgts, tipo_contribuinte) "
                "VALUES (9001, 60, 1, '11', 100, 0, 1)");
    // The row was inserted behind the dataset's back, so it has to be reopened before Edit can act
    // on it.
    F_Titulo_Pagar_Detalhe->ReabreModalidades();
    Modalidades().Edit();
    caixa->Toggle();
    EXPECT_EQ(Valor("PAGAMENTO_FGTS"), "1");
    EXPECT_EQ(Valor("TIPO_CONTRIBUINTE"), "1");
}

TEST_F(ModalidadeFavorecidoTest, ABanrisulPixChamberIsRefusedOutsideAPixTransfer) {
    auto* camara = Janela().Controle<TDBRadioGroup>("rgpBanrisulCamaraCompensacao");
    // Enabled by hand, because the test needs the click to reach the rule even where the page
    // would not offer the group.
    camara->SetEnabled(true);
    Nova(41, "01");
    Campo("CODIGO_COMPENSACAO")->SetAsString("018");
    Campo("TIPO_CHAVE")->SetAsString("02");
    ui.ClearTranscript();
    ui.Answer(IDOK, "Atenção: Somente");
    // Called without Roda, as both the abort and the caption of the message are checked, and Roda
    // returns neither.
    EXPECT_THROW(camara->SelectByUser(2), EAbort);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages().back().caption, ".:: Opção Não Disponível ::.");
    EXPECT_EQ(Valor("CODIGO_COMPENSACAO"), "018");
    // The group has to return to "018" along with the field. Otherwise the screen would show a
    // chamber that the row does not have.
    EXPECT_EQ(camara->Value(), "018");
    EXPECT_EQ(Valor("TIPO_CHAVE"), ""); // a kind other than PIX keeps no key

    Nova(41, "45");
    Campo("CODIGO_COMPENSACAO")->SetAsString("018");
    // The same click as above, now with modality "45": it goes through, writes "009" and opens the
    // key's group and memo for input.
    camara->SelectByUser(2);
    EXPECT_EQ(Valor("CODIGO_COMPENSACAO"), "009");
    EXPECT_TRUE(Controle("ckb_Banrisul_tipo_chave_pix")->Enabled());
    EXPECT_FALSE(Janela().Controle<TDBMemo>("edt_Banrisul_chave_pix")->ReadOnly());
}

} // namespace

namespace {

// Showing an instruction names its payee's bank on the page it opens on.
TEST_F(ModalidadeFavorecidoTest, ShowingAnInstructionNamesThePayeesBankAndTheCitibankBranch) {
    struct Caso {
        int banco;
        const char* modalidade;
        const char* leiaute;
        const char* rotulo;
    };
    // The payee's bank is 1 in both cases and differs from the instruction's bank, so the expected
    // name can only come from the payee's code. The label differs because each case opens on
    // another page.
    const Caso casos[] = {{237, "31", "CNAB 400", "lbbanco"}, {399, "30", "", "Label21"}};
    for (const Caso& c : casos) {
        Nova(c.banco, c.modalidade, "1");
        Janela().leiaute_pagfor = c.leiaute; // a new instruction keeps what its bank's edit set
        // FormShow is called directly. No exit handler is run by the test, so the name has to come
        // from showing the row.
        Janela().FormShow(nullptr);
        EXPECT_EQ(Janela().Controle<TLabel>(c.rotulo)->Caption(), "Banco do Brasil S.A.") << c.banco;
    }
    Nova(745, "073");
    Campo("CODIGO_FILIAL")->SetAsString("011");
    // The branch must be named by setting up the screen alone, as the exit handler of its edit is
    // not called here.
    Janela().ConfiguraTelaPorBancoModalidade();
    EXPECT_EQ(Janela().Controle<TLabel>("lblFilialCitiBank")->Caption(), "PORTO ALEGRE");
}

} // namespace

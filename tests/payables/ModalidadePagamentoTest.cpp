// Payment instructions of a payable title against the real server: the
// defaults of a new instruction, the amount ceiling, the PIX and payee
// document checks, the Banrisul save rules and the bank pages of the
// instruction window.

#include "payables/TF_Banco.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "helpers/Rotinas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/InstrucoesTituloTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Each test opens title 60 itself (AbreTitulo) with the supplier, amount and payee it needs.
class ModalidadePagamentoTest : public InstrucoesTituloTeste {
public:
    ModalidadePagamentoTest() : InstrucoesTituloTeste("1, 2", false) {}

    // Writes the row with SQL, past the window and the dataset's checks. An open dataset does not
    // see it, so tests call this before AbreTitulo. The values are put into the statement as text,
    // which is why the amount and the bank come as strings.
    void Instrucao(int id, const std::string& valor, const std::string& banco = "237") {
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                    "codigo_banco_modalidade, modalidade_pagamento, valor) VALUES (" +
                    std::to_string(id) + ", 60, " + banco + ", '01', " + valor + ")");
    }

    // A new instruction of `banco` and `modalidade` in the detail's dataset.
    void Nova(int banco, const std::string& modalidade, const std::string& valor = "100") {
        // Unlike the window's own way of adding an instruction, this fills the row without showing
        // any page. A row still open from the case before is dropped first, so a loop can call it
        // again and again.
        CancelaEdicao();
        Modalidades().Insert();
        Modalidades().FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(banco);
        Modalidades().FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(modalidade);
        // The amount is parsed as a decimal and not passed through a double, because the ceiling
        // test turns on a single cent: 100.01 must stay exactly that.
        Modalidades().FieldByName("VALOR")->SetAsDecimal(Decimal::Parse(valor));
    }
    void Campo(const char* nome, const std::string& valor) { Modalidades().FieldByName(nome)->SetAsString(valor); }

    // Posts the instruction row; the message it stopped on, or "" when it went
    // through. `esperada` is the message the user is ready to answer.
    std::string Posta(const std::string& esperada = "") {
        // Messages of earlier calls are removed, so the last one in the transcript belongs to this
        // Post.
        ui.ClearTranscript();
        // A part of the text is enough to match the box, so callers may pass only its beginning
        // and still compare the whole message that is returned. With no expected text, no reply is
        // queued.
        if (!esperada.empty()) ui.Answer(mrOk, esperada);
        try {
            Modalidades().Post();
            return "";
        } catch (const EAbort&) {
            // A refusal arrives as EAbort after its message. "(silent)" marks an abort that told
            // the user nothing, which must not be confused with the empty string of a Post that
            // went through. Other exceptions are not caught and fail the test.
            const auto mensagens = ui.Messages();
            return mensagens.empty() ? std::string("(silent)") : mensagens.back().text;
        }
    }

    void ValidaDocumento(bool valida) {
        testDb.Exec(std::string("UPDATE talpo.config_talpo SET validar_cnpj_cpf = ") + (valida ? "1" : "0"));
    }

    bool AbaVisivel(const char* nome) { return Janela().Controle<TTabSheet>(nome)->TabVisible(); }
};

// ---- Defaults and the amount ceiling ----------------------------------------------------------

TEST_F(ModalidadePagamentoTest, ANewInstructionTakesWhatIsLeftOfTheTitleTheSuppliersAccountAndIsSavedApart) {
    // The title is worth 1000, so an instruction of 300 put in beforehand leaves 700. That amount
    // is followed from the title's table to the new row and back to the button.
    Instrucao(9001, "300");
    AbreTitulo();
    EXPECT_TRUE(Detalhe().SpeedButton1->Enabled());
    // Opening the instructions wrote what is left for ordinary payment.
    EXPECT_EQ(testDb.Scalar("SELECT valor_carteira FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 60"),
              "700.00");

    // AdicionaModalidade shows the window and returns only after it is closed, so the steps are
    // queued first. The first of them reads the row before anything is typed and therefore sees
    // only the defaults.
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do([](TCustomForm&) {
            TDataSet& m = *F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
            EXPECT_EQ(m.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
            EXPECT_EQ(m.FieldByName("DESCRICAO_MODALIDADE")->AsString(), "Crédito Conta Corrente");
            EXPECT_EQ(m.FieldByName("VALOR")->AsDecimal(), Decimal(700));
            EXPECT_EQ(m.FieldByName("TIPO_CONTA")->AsString(), "2"); // the supplier's savings account
            EXPECT_EQ(m.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 756);
        })
        .Type("DBEdit2", "237")
        .Key("Tab")
        .Do([](TCustomForm&) { EXPECT_TRUE(F_Titulo_Pagar_Detalhe_Modalidade->Controle<TTabSheet>("TabBradesco")->TabVisible()); })
        .Click("B_Grava");
    Detalhe().AdicionaModalidade();

    // Joining the columns with || also proves that each one is filled: in SQL a single null makes
    // the whole result null. The row with id 9001 is left out, so the text can come only from the
    // instruction just saved.
    EXPECT_EQ(testDb.Scalar("SELECT valor || '|' || tipo_conta || '|' || codigo_banco_fornecedor || '|' || "
                            "codigo_agencia_fornecedor || '|' || conta_corrente_fornecedor || '|' || tipo_documento || "
                            "'|' || cnpj_cpf_favorecido FROM talpo_fin.titulo_pagar_modalidade "
                            "WHERE sequencial_titulo_pagar = 60 AND id_titulo_pagar_modalidade <> 9001"),
              "700.00|2|756|3021|90110|05|27182818205");
    // The saved instruction of 700 and the earlier one of 300 make up the whole 1000, which is why
    // the button for a further one is now off.
    EXPECT_EQ(Modalidades().RecordCount(), 2);
    EXPECT_FALSE(Detalhe().SpeedButton1->Enabled()); // nothing left to instruct
}

TEST_F(ModalidadePagamentoTest, OpeningTheTitleShowsItsInstructionsAndWhatIsLeftAtOnce) {
    Instrucao(9001, "300");
    InsereTitulo();
    // The list is opened by hand and not by AbreTitulo, because here the detail window itself has
    // to be opened by the change button and looked at as it first appears.
    AbreLista(*F_Titulo_Pagar, 60, nullptr, nullptr, nullptr);
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([this](TCustomForm& f) {
            // The first page is shown: the list was opened by the window, not by a page change.
            EXPECT_EQ(Detalhe().PageControl1->ActivePage(), Detalhe().TabSheet1);
            EXPECT_EQ(ui.CellAsDrawn(f, "DBGrid3", 1, "Banco").text, "237");
            EXPECT_EQ(ui.CellAsDrawn(f, "DBGrid3", 1, "Valor").text, "300,00");
            EXPECT_EQ(Detalhe().DBText_ValorCarteira->DisplayValue(), "700,00");
            EXPECT_TRUE(Detalhe().SpeedButton1->Enabled());
            EXPECT_FALSE(Detalhe().edtFavorecido->Enabled()); // the title has an instruction
        })
        .Click("B_Sair");
    // The handler opens the detail window and runs the steps queued above before it returns. The
    // 700.00 read afterwards is in the table although the window was left with B_Sair, since
    // opening the instructions had already written it.
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_EQ(testDb.Scalar("SELECT valor_carteira FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 60"),
              "700.00");
}

TEST_F(ModalidadePagamentoTest, DeleteAsksAndRemovesTheFocusedInstructionAndTheGridsDoubleClickChangesOne) {
    Instrucao(9001, "300");
    Instrucao(9002, "200");
    AbreTitulo();
    // Asks the table and not the dataset, so each check shows which rows are really left in the
    // database.
    auto ids = [this] {
        return testDb.Scalar("SELECT string_agg(id_titulo_pagar_modalidade::text, ',' ORDER BY 1) FROM "
                             "talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60");
    };
    // Answering no must leave both rows. The menu item and the button further down are two ways to
    // the same question.
    ui.Answer(mrNo, "Deseja excluir registro?");
    Detalhe().MenuItem3->Click();
    EXPECT_EQ(ids(), "9001,9002");

    // The focus is moved to 9002 first. If the deletion took the first row instead of the focused
    // one, 9001 would be missing from the check below.
    ASSERT_TRUE(Modalidades().Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(9002)));
    ui.Answer(mrYes, "Deseja excluir registro?");
    Detalhe().SpeedButton3->Click();
    EXPECT_EQ(ids(), "9001");
    EXPECT_EQ(Modalidades().RecordCount(), 1); // reopened

    // The steps fill these two strings while the windows are open. They are compared only after
    // the double click has returned, when both windows are closed again.
    std::string aberta, registro;
    ui.Answer(mrNo, "Dados alterados"); // the show fills defaults in; left without saving
    // The window's "Cadastrar Bancos" opens the bank registry.
    ui.When("TF_Banco").Do([&registro](TCustomForm& f) { registro = f.Caption(); }).Close();
    // The bank registry opens on top of this window when its button is clicked, so the steps of
    // both windows are queued before the double click. B_Sair then brings up the question about
    // changed data, whose reply was queued first.
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do([this, &aberta](TCustomForm&) { aberta = Modalidades().FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString(); })
        .Click("SpeedButton7")
        .Click("B_Sair");
    Detalhe().DBGrid3DblClick(nullptr);
    EXPECT_EQ(aberta, "9001");
    EXPECT_EQ(registro, "Banco");
}

TEST_F(ModalidadePagamentoTest, TheCeilingIsTheNetValueAndAChangeCountsOnlyItsDifference) {
    ValidaDocumento(false);
    // Together the two rows take 900 of the title's 1000. A new instruction may therefore carry at
    // most 100, and 100.01 is one cent too many.
    Instrucao(9001, "300");
    Instrucao(9002, "600");
    AbreTitulo();
    Nova(104, "01", "100.01");
    EXPECT_EQ(Posta("O valor a pagar"), "O valor a pagar não pode ser maior que o valor do título!");
    // A refused Post leaves the row in insert state with its values, ready to be corrected. It
    // must be cancelled before the dataset can move to another row.
    EXPECT_EQ(Modalidades().State(), TDataSetState::dsInsert);
    Modalidades().Cancel();

    ASSERT_TRUE(Modalidades().Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(9001)));
    Modalidades().Edit();
    // For a changed row the old amount is taken out before the new one is added: 900 - 300 +
    // 400.01 = 1000.01, again one cent over. Counting the new amount on top of the 900 would
    // wrongly refuse 400 as well.
    Modalidades().FieldByName("VALOR")->SetAsDecimal(Decimal::Parse("400.01"));
    EXPECT_EQ(Posta("O valor a pagar"), "O valor a pagar não pode ser maior que o valor do título!");
    Modalidades().FieldByName("VALOR")->SetAsDecimal(Decimal(400));
    EXPECT_EQ(Posta(), ""); // 900 - 300 + 400 is the whole title
    // The accepted change was only held in the dataset. Dropping the held updates takes it back,
    // and the sum in the table is still 900.00.
    Modalidades().CancelUpdates();
    EXPECT_EQ(testDb.Scalar("SELECT sum(valor) FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60"),
              "900.00");
}

// The amount a new instruction proposes is the title's net value: expenses are
// stored with the title but not paid through it, so it is saved untouched.
TEST_F(ModalidadePagamentoTest, TheProposedAmountOfATitleWithExpensesAndADiscountIsSavedUntouched) {
    ValidaDocumento(false);
    // The title is inserted and given its expenses and discount before the list is opened, so the
    // first reading already has them. AbreTitulo would do both in one go and leave no room for the
    // update.
    InsereTitulo(5203, "20000");
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET despesas = 12.34, desconto = 5, tipo_desconto = 'V', "
                "data_desconto = current_date + 1 WHERE sequencial_titulo_pagar = 60");
    AbreLista(*F_Titulo_Pagar, 60, nullptr, nullptr, nullptr);
    // The title is put in edit and its instructions are read again, so what is left is worked out
    // from the changed amounts.
    Titulos().Edit();
    Detalhe().ReabreModalidades();
    std::string proposto;
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
        .Type("DBEdit2", "1")
        .Key("Tab")
        .Do([this, &proposto](TCustomForm& f) { proposto = ui.ControlAsDrawn(f, "DBEdit1").text; })
        .Click("B_Grava");
    Detalhe().SpeedButton1->Click();
    // 20000 less the discount of 5 gives 19995. The expenses of 12.34 do not count, and the
    // discount's limit lies one day ahead, so it applies whenever the test runs.
    EXPECT_EQ(proposto, "19.995,00");
    EXPECT_EQ(testDb.Scalar("SELECT string_agg(valor::text, ',') FROM talpo_fin.titulo_pagar_modalidade "
                            "WHERE sequencial_titulo_pagar = 60"),
              "19995.00");
    // No message at all means that the ceiling was reckoned like the proposal. If only one of them
    // counted the expenses or the discount, the proposed amount could be refused.
    EXPECT_TRUE(ui.Messages().empty()) << ui.TranscriptText();
}

// ---- PIX and the payee's document ------------------------------------------------------

TEST_F(ModalidadePagamentoTest, PixKeysOfBradescoAndItauAreCheckedAndTheAccountKindGetsItsZero) {
    ValidaDocumento(false);
    AbreTitulo();
    const std::string email = "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.";
    const std::string documento = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.";
    struct Caso {
        int banco;
        const char* tipoChave;
        const char* chave;
        const char* tipoConta;
        std::string esperado;
    };
    // Twelve digits fit neither a CPF of 11 nor a CNPJ of 14, while the eleven digits between
    // blanks pass, so the blanks do not count. Without a kind of account bank 237 refuses the PIX
    // and bank 341 accepts it.
    const Caso casos[] = {
        {237, "02", "financeiro.santahelena", "1", email},
        {341, "02", "financeiro.santahelena", "", email},
        {237, "03", "123456789012", "1", documento},
        {341, "03", "123456789012", "", documento},
        {237, "03", " 52998224725 ", "1", ""},
        {341, "03", "11222333000181", "", ""},
        {237, "02", "a@b.com", "", "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios "
                                   "para a modalidade 45.\nFavor Verificar!"},
        {341, "02", "a@b.com", "", ""},
    };
    for (const Caso& caso : casos) {
        Nova(caso.banco, "45");
        Campo("TIPO_CHAVE", caso.tipoChave);
        Campo("CHAVE_PIX", caso.chave);
        Campo("TIPO_CONTA", caso.tipoConta);
        // Filled in for each case, so that in the case where bank 237 lists its required fields
        // the kind of account is the only one of them that is missing.
        Campo("FINALIDADE_DOC", "20");
        // The first 20 bytes are enough to find the box, and the returned text is then compared in
        // full. For a case that saves, the piece is empty and no reply is queued.
        EXPECT_EQ(Posta(caso.esperado.substr(0, 20)), caso.esperado) << caso.banco << " " << caso.chave;
        // Checked only where the row was saved and had a kind of account: "1" comes out of the
        // save as "01".
        if (caso.esperado.empty() && *caso.tipoConta) {
            EXPECT_EQ(Modalidades().FieldByName("TIPO_CONTA")->AsString(), "01");
        }
        // A refused row is still in insert state and is cancelled, while an accepted one waits
        // among the held updates and is dropped by CancelUpdates. Both are needed, or one case
        // would count toward the next one's ceiling.
        if (Modalidades().State() == TDataSetState::dsInsert) Modalidades().Cancel();
        Modalidades().CancelUpdates();
    }
}

TEST_F(ModalidadePagamentoTest, ThePayeeDocumentIsCheckedOnlyUnderTheSettingAndForTheKindsOfItsBank) {
    // The setting is not touched at the start: the first refusal below shows that it is on. It is
    // turned off only at the end.
    AbreTitulo();
    // Builds a complete legal-entity payee, so the document number, the bank and the kind are the
    // only things that can make a difference between calls.
    auto comCnpj = [this](int banco, const char* modalidade, const char* cnpj, const std::string& esperada = "") {
        Nova(banco, modalidade);
        Campo("RAZAO_SOCIAL_FAVORECIDO", "Agropecuária Santa Helena Ltda");
        Campo("TIPO_PESSOA_FAVORECIDO", "J");
        Campo("CNPJ_CPF_FAVORECIDO", cnpj);
        Campo("CODIGO_BANCO_FORNECEDOR", "1");
        // The result is kept before the row is cleared away, so the calls do not depend on one
        // another.
        const std::string resultado = Posta(esperada);
        if (Modalidades().State() == TDataSetState::dsInsert) Modalidades().Cancel();
        Modalidades().CancelUpdates();
        return resultado;
    };
    // The two numbers differ only in their last two figures, the check digits: 33 is refused and
    // 55 passes. The refused number is then used again where no check applies.
    EXPECT_EQ(comCnpj(1, "01", "45678912000133", "CNPJ do Favorecido"), "CNPJ do Favorecido inválido !");
    EXPECT_EQ(comCnpj(1, "01", "45678912000155"), "");
    EXPECT_EQ(comCnpj(1, "16", "45678912000133"), "");  // a tax needs no payee document
    EXPECT_EQ(comCnpj(104, "01", "45678912000133"), ""); // a bank outside the rules
    // Written out by hand because comCnpj fixes the payee as a legal entity. With "F" the CPF rule
    // and its own message take over.
    Nova(1, "01");
    Campo("TIPO_PESSOA_FAVORECIDO", "F");
    // Eleven equal figures satisfy the usual check-digit sum, so refusing them takes a rule beyond
    // the arithmetic. The dots and the dash show that a number with punctuation is judged too.
    Campo("CNPJ_CPF_FAVORECIDO", "111.111.111-11");
    EXPECT_EQ(Posta("CPF do Favorecido"), "CPF do Favorecido inválido !");
    Modalidades().Cancel();
    ValidaDocumento(false);
    // The very number refused at the top of the test, with the same bank and kind, now goes
    // through: only the setting has changed.
    EXPECT_EQ(comCnpj(1, "01", "45678912000133"), "");
}

// The save's refusals by bank and kind, each in its order: the boleto's
// amount, Bradesco's boleto account, the missing bank, HSBC's and Unibanco's
// same-bank rules and the bar-code data of a bills payment.
TEST_F(ModalidadePagamentoTest, TheSaveRefusesEachInstructionItsBankAndKindForbid) {
    ValidaDocumento(false);
    AbreTitulo();
    // The layout is set once for the whole table, since Nova in this fixture does not touch it.
    Janela().leiaute_pagfor = "CNAB 240";
    struct Caso {
        int banco; // 0: none
        const char* modalidade;
        std::vector<std::pair<const char*, const char*>> campos;
        const char* mensagem; // "": saved
    };
    const char* const boleto = "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!";
    const char* const mesmo = "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco";
    const char* const outro = "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes";
    const char* const unibanco = "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.";
    const char* const barras = "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.";
    const char* const vencimento = "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.";
    const char* const pagamento = "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.";
    // A fixed day, despite its name, so the outcome does not move with the calendar. The string is
    // kept in a variable because the cases store pointers into it and need it to outlive them.
    const std::string hoje = DateToStr(EncodeDate(2026, 12, 21));
    // The bill cases fill one field more each time and so show the order of the checks: bar code,
    // then due date, then payment date. The boleto cases compare with the title's open 1000:
    // 999,99 is refused and 1000 passes, but a boleto of bank 33 may differ.
    const std::vector<Caso> casos = {
        {237, "31", {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"VALOR_DOCUMENTO", "999,99"}}, boleto},
        {237, "31", {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"VALOR_DOCUMENTO", "1000"}}, ""},
        {237, "31", {{"CODIGO_BANCO_FORNECEDOR", "33"}, {"VALOR_DOCUMENTO", "999,99"}}, ""}, // Santander's boleto
        {237, "31", {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CONTA_CORRENTE_FORNECEDOR", "5678-9"}},
         "Atenção! A Conta Corrente informada(5678-9) possui caracteres especiais. Verifique o cadastro de Entidades!"},
        {0, "01", {}, "É necessário informar o Banco! "},
        {399, "01", {{"CODIGO_BANCO_FORNECEDOR", "1"}}, mesmo},
        {399, "34", {{"CODIGO_BANCO_FORNECEDOR", "399"}}, ""},
        {399, "03", {{"CODIGO_BANCO_FORNECEDOR", "399"}}, outro},
        {399, "31", {{"CODIGO_BANCO_FORNECEDOR", "1"}}, ""},
        {409, "02", {{"CODIGO_BANCO_FORNECEDOR", "1"}}, unibanco},
        {409, "04", {{"CODIGO_BANCO_FORNECEDOR", "409"}}, ""},
        {409, "05", {{"CODIGO_BANCO_FORNECEDOR", "1"}}, ""},
        {237, "11", {}, barras},
        {237, "11", {{"CODIGO_BARRA_BOLETO", "8366000000"}}, vencimento},
        {237, "11", {{"CODIGO_BARRA_BOLETO", "8366000000"}, {"DATA_VENCIMENTO_BOLETO", hoje.c_str()}}, pagamento},
        {756, "11", {}, barras},
        {756, "11", {{"CODIGO_BARRA_BOLETO", "8366000000"}}, vencimento},
        {756, "11", {{"CODIGO_BARRA_BOLETO", "8366000000"}, {"DATA_VENCIMENTO_BOLETO", hoje.c_str()}}, pagamento},
        {756, "11",
         {{"CODIGO_BARRA_BOLETO", "8366000000"}, {"DATA_VENCIMENTO_BOLETO", hoje.c_str()},
          {"DATA_PAGAMENTO_BOLETO", hoje.c_str()}},
         ""},
    };
    for (const Caso& c : casos) {
        Nova(c.banco, c.modalidade);
        // Nova has stored the number 0, which is a value. Clear makes the column null, which is
        // what an instruction without a bank looks like.
        if (c.banco == 0) Modalidades().FieldByName("CODIGO_BANCO_MODALIDADE")->Clear();
        for (const auto& [campo, valor] : c.campos) Campo(campo, valor);
        EXPECT_EQ(Posta(c.mensagem), c.mensagem) << c.banco << " " << c.modalidade;
        CancelaEdicao();
        // Accepted cases are held in the dataset and not yet stored. Without this line their
        // amounts would add up and a later case could stop at the ceiling instead of at its own
        // rule.
        Modalidades().CancelUpdates();
    }
    // A Bradesco boleto of a Bradesco account takes its digits by module 11.
    Nova(237, "31");
    Campo("CODIGO_BANCO_FORNECEDOR", "237");
    Campo("CODIGO_AGENCIA_FORNECEDOR", "1234");
    Campo("CONTA_CORRENTE_FORNECEDOR", "56789");
    EXPECT_EQ(Posta(), "");
    // The expected digits come from the same helper the application has, so this checks which
    // numbers the save hands to it and where the results go, not the arithmetic itself.
    EXPECT_EQ(Modalidades().FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsString(), rotinas::DigitoModulo11("1234"));
    EXPECT_EQ(Modalidades().FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString(), rotinas::DigitoModulo11("56789"));
    Modalidades().CancelUpdates();
}

// ---- The instruction window ------------------------------------------------------------

TEST_F(ModalidadePagamentoTest, BanrisulPixNeedsItsKindAndKeyAndAPixChamberOnlyTakesAPixTransfer) {
    ValidaDocumento(false);
    AbreTitulo();
    // The window is used without being shown, so it is given the instructions and the title by
    // hand. Grava works on MainTable and therefore needs that as well.
    Janela().Liga(&Modalidades(), &Titulos());
    Janela().MainTable = &Modalidades();
    // Goes through the window's Grava and not through Post, because the rules of this bank belong
    // to the window's save. It returns the caption and the text together, or an empty string when
    // the row was saved.
    auto grava = [this](const char* modalidade, const char* camara, const char* tipoChave, const char* chave,
                        const std::string& esperada = "") {
        Nova(41, modalidade);
        Campo("CODIGO_COMPENSACAO", camara);
        Campo("TIPO_CHAVE", tipoChave);
        Campo("CHAVE_PIX", chave);
        ui.ClearTranscript();
        if (!esperada.empty()) ui.Answer(IDOK, esperada);
        try {
            Janela().Grava();
            return std::string();
        } catch (const EAbort&) {
            const auto m = ui.Messages();
            // A refused save leaves the row in insert state, and it is cancelled here. A
            // successful save returns earlier and leaves its row stored, which the end of the test
            // relies on.
            if (Modalidades().State() == TDataSetState::dsInsert) Modalidades().Cancel();
            return m.empty() ? std::string("(silent)") : m.back().caption + ": " + m.back().text;
        }
    };
    EXPECT_EQ(grava("01", "009", "", "", "Atenção: Somente"), ".:: Opção Não Disponível ::.: Atenção: Somente é permitido PIX para Forma de "
                                          "Lançamento = \"Transferências via PIX\"");
    EXPECT_EQ(grava("45", "009", "", "", "Atenção: para"),
              ".:: Opção Não Disponível ::.: Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório "
              "o campo \"Tipo PIX\" prenchido! Por favor verifique");
    // Three blanks are no key: they must give the same refusal as an empty one. The kind of key is
    // filled here, so this check is reached after the one before it has passed.
    EXPECT_EQ(grava("45", "009", "02", "   ", "Atenção: para"),
              ".:: Opção Não Disponível ::.: Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório "
              "o campo \"CHAVE PIX\" prenchido! Por favor verifique");
    // The refusals have to come before anything is written, so the table is still empty after
    // three attempts.
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar_modalidade"), "0");
    // The PIX panel's captions are those of the other banks' PIX pages.
    EXPECT_EQ(Janela().Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->Caption(), "Tipo Chave");
    EXPECT_EQ(Janela().Controle<TLabel>("lbl_edt_Banrisul_chave_pix")->Caption(), "Chave Pix");
    EXPECT_EQ(grava("01", "018", "", ""), ""); // a TED saves
    // A PIX by bank data saves without a key and keeps its account when opened again.
    EXPECT_EQ(grava("45", "009", "05", ""), "");
    // The instructions are read from the database again, so the row opened below is the stored one
    // and not the copy still in memory.
    Detalhe().ReabreModalidades();
    ASSERT_TRUE(Modalidades().Locate("TIPO_CHAVE", Variant("05")));
    Modalidades().Edit();
    // Called by hand in place of opening the window. It is the step that clears what a PIX does
    // not use, so it is where the account could be lost. For kind of key "05" it must stay.
    Janela().FormShow(nullptr);
    EXPECT_EQ(Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 756);
    EXPECT_EQ(Modalidades().FieldByName("CONTA_CORRENTE_FORNECEDOR")->AsString(), "90110");
    Modalidades().Cancel();
}

TEST_F(ModalidadePagamentoTest, TheBankAndItsLayoutChooseThePageAndBancoDoBrasilFollowsTheFgtsMark) {
    ValidaDocumento(false);
    AbreTitulo();
    Janela().Liga(&Modalidades(), &Titulos());
    // Here the layout is written into the row, and FormShow has to take it from there. The row is
    // posted and edited first, so the window sees an existing instruction and not a new one.
    auto mostra = [this](int banco, const char* modalidade, const char* leiaute) {
        Nova(banco, modalidade);
        Campo("LEIAUTE_PAGFOR", leiaute);
        Modalidades().Post();
        Modalidades().Edit();
        Janela().FormShow(nullptr);
    };
    mostra(237, "01", "CNAB 240");
    EXPECT_TRUE(AbaVisivel("TabBradescoCNAB240"));
    EXPECT_FALSE(AbaVisivel("TabBradesco"));
    // A layout other than "CNAB 240" leads to the older page of bank 237. The two pages are never
    // offered together.
    mostra(237, "01", "CNAB 400");
    EXPECT_TRUE(AbaVisivel("TabBradesco"));
    EXPECT_FALSE(AbaVisivel("TabBradescoCNAB240"));
    // A bank the company sends remittances to, without a page of its own.
    testDb.Exec("INSERT INTO talpo_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, leiaute_pagfor) "
                "VALUES (104, 'Caixa Econômica Federal', 'S', 'CNAB 240')");
    mostra(104, "01", "");
    // The names cover the pages of the banks that have one. None may show, or an instruction of
    // bank 104 would be edited on another bank's page.
    for (const char* aba : {"TabBradesco", "TabHSBC", "TabBrasil", "TabReal", "TabUnibanco", "TabCitibank", "TabItau",
                            "TabSantander", "TabBradescoCNAB240", "TbSSicoob", "tabSofisa", "tabBanrisul", "tabSafra"})
        EXPECT_FALSE(AbaVisivel(aba)) << aba;
    EXPECT_NO_THROW(Janela().Grava()); // no page, the save still works

    // Without the FGTS mark a bill of bank 1 shows only the bill page, and its purpose is set to
    // 98.
    mostra(1, "11", "");
    EXPECT_TRUE(AbaVisivel("TabDupBancariaBB"));
    EXPECT_FALSE(AbaVisivel("TabTributoBB"));
    EXPECT_FALSE(Janela().Controle("pnlFGTSBB")->Visible());
    EXPECT_EQ(Modalidades().FieldByName("FINALIDADE_DOC")->AsString(), "98");
    // The purpose is changed together with the mark. Setting the page up again must then add the
    // tax page and the FGTS panel but leave 20 alone, where without the mark it was set to 98.
    Campo("FINALIDADE_DOC", "20");
    Campo("PAGAMENTO_FGTS", "1");
    Janela().ConfiguraTelaPorBancoModalidade();
    EXPECT_TRUE(AbaVisivel("TabDupBancariaBB"));
    EXPECT_TRUE(AbaVisivel("TabTributoBB"));
    EXPECT_TRUE(Janela().Controle("pnlFGTSBB")->Visible());
    EXPECT_EQ(Modalidades().FieldByName("FINALIDADE_DOC")->AsString(), "20");
    Modalidades().Cancel();
    Modalidades().CancelUpdates();
}

TEST_F(ModalidadePagamentoTest, BancoDoBrasilDefaultsFollowTheComboAndASeparatePayeeLocksThePayeeEdits) {
    ValidaDocumento(false);
    AbreTitulo(5203, "1000", "5202");
    Janela().Liga(&Modalidades(), &Titulos());
    Janela().MainTable = &Modalidades();
    Nova(1, "01");
    // Setting the index moves the combo without playing a user's pick, so the routine that follows
    // is called directly. It goes by the combo and not by the row, which still says kind 01 and
    // ends up with 18.
    Janela().dbFormaLancamento->SetItemIndex(11); // "Tributo - DARF Simples"
    Janela().PadraoModalidadeBB();
    EXPECT_EQ(Modalidades().FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "18");
    EXPECT_EQ(Modalidades().FieldByName("FINALIDADE_DOC")->AsString(), "98");
    EXPECT_EQ(Modalidades().FieldByName("CODIGO_RECEITA_TRIBUTO")->AsString(), "6106");
    EXPECT_EQ(Modalidades().FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString(), "F");

    // The combo goes back to its first item before the window is shown again, so the second half
    // starts from a credit and not from the tax chosen above.
    Janela().dbFormaLancamento->SetItemIndex(0);
    Janela().FormShow(nullptr);
    EXPECT_FALSE(Janela().B_AtualizaCadForn->Enabled());
    EXPECT_FALSE(Janela().Controle("psqBancoBB1")->Enabled());
    // The title has a separate payee, whose registered account is the one paid. The edit is locked
    // and also painted in the face colour of a button, so the user can see that it does not take
    // input.
    auto* conta = Janela().Controle<TDBEdit>("dbCcFornBB");
    EXPECT_TRUE(conta->ReadOnly());
    EXPECT_EQ(conta->Color(), clBtnFace);
    EXPECT_TRUE(Janela().Controle<TDBRadioGroup>("rgPessoaBB")->ReadOnly());
    EXPECT_FALSE(Janela().DBEdit1->ReadOnly()); // the amount stays open
    Modalidades().Cancel();
}

} // namespace

namespace {

// A credit or transfer pays the account the page shows: every credit page
// carries the payee's branch and account, and a title with a separate payee
// pays that payee's registered account, so the page cannot change it.
TEST_F(ModalidadePagamentoTest, EveryCreditPageShowsTheAccountItPaysAndASeparatePayeeLocksIt) {
    ValidaDocumento(false);
    struct Pagina {
        int banco;
        const char* modalidade;
        // The order is fixed: the loop below compares each position with the same position of
        // `mostrados`, so names given in another order would be checked against the wrong value.
        const char* edits[4]; // branch, its digit, account, its digit
    };
    const Pagina paginas[] = {
        {33, "03", {"dbAgFornSantander", "dbDigAgFornSantander", "dbCcFornSantander", "dbDigCcFornSantander"}},
        {409, "01", {"dbAgFornUnb", "dbDigAgFornUnb", "dbCcFornUnb", "dbDigCcFornUnb"}},
        {745, "071", {"dbAgFornCtb", "dbDigAgFornCtb", "dbCcFornCtb", "dbDigCcFornCtb"}},
        {756, "03",
         {"DBEdtAgenciaFornSicoob", "DBEdtDigitoAgenciaFornSicoob", "DBEdtContaFornSicoob", "DBEdtDigitoContaFornSicoob"}},
        {637, "01",
         {"edtSofisaAgenciaFornecedor", "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaCorrenteFornecedor",
          "edtSofisaDigitoContaCorrenteFornecedor"}},
        {356, "03", {"dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal", "dbDigCcFornReal"}},
    };
    // None of these values is the supplier's own branch 3021 or account 90110, so seeing them
    // proves that the page shows the account stored in the instruction.
    const char* mostrados[4] = {"4321", "7", "998877", "X"};
    AbreTitulo();
    // The same pages are opened twice. The account shown is the same both times, and only the lock
    // differs: open without a separate payee, closed with one.
    for (const bool favorecido : {false, true}) {
        if (favorecido) {
            // The title's edit is cancelled before its row is changed with SQL, and the list is
            // then opened anew. Otherwise the dataset would go on holding the title without its
            // payee.
            Titulos().Cancel();
            testDb.Exec("UPDATE talpo_fin.titulo_pagar SET codigo_favorecido = 5202 WHERE sequencial_titulo_pagar = 60");
            AbreLista(*F_Titulo_Pagar, 60, nullptr, nullptr, nullptr);
            Titulos().Edit();
        }
        for (const Pagina& p : paginas) {
            // One id is used for all pages, so the row of the page before has to go first. The
            // title is then left with exactly one instruction, which is the one ModificaModalidade
            // opens.
            testDb.Exec("DELETE FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60");
            testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
                        "sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento, valor, "
                        "codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, "
                        "conta_corrente_fornecedor, digito_conta_fornecedor) VALUES (9001, 60, " +
                        std::to_string(p.banco) + ", '" + p.modalidade + "', 100, 1, 4321, '7', 998877, 'X')");
            Detalhe().ReabreModalidades();
            ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
                .Do([&](TCustomForm&) {
                    for (int i = 0; i < 4; ++i) {
                        auto* edit = Janela().Controle<TDBEdit>(p.edits[i]);
                        EXPECT_EQ(edit->Text(), mostrados[i]) << p.edits[i];
                        EXPECT_EQ(edit->ReadOnly(), favorecido) << p.edits[i];
                    }
                    // The row's edit is dropped while the window is still open, so B_Sair finds
                    // nothing changed and does not ask whether to leave. No reply is queued for
                    // such a question.
                    CancelaEdicao();
                })
                .Click("B_Sair");
            Detalhe().ModificaModalidade();
        }
    }
}

// The Banrisul credit page has one branch and one account; a transfer to a
// key cannot carry a typed account, one by bank data needs it.
TEST_F(ModalidadePagamentoTest, BanrisulsOneBranchAndAccountLockForAKeyAndOpenForBankData) {
    ValidaDocumento(false);
    AbreTitulo();
    // Kind 45 is stored with chamber 009 but without a kind of key, so the choice made in the
    // window below decides alone whether the account is locked.
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                "codigo_banco_modalidade, modalidade_pagamento, valor, codigo_compensacao) "
                "VALUES (9001, 60, 41, '45', 100, '009')");
    Detalhe().ReabreModalidades();
    // The bank edit is locked along with the branch, the account and their digits: a transfer by
    // key may carry no part of a typed account.
    const char* conta[] = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                           "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                           "edtBanrisulDigitoContaCorrenteFornecedor"};
    // Counts the edits for a column anywhere inside the tab. An edit may sit on a panel within it,
    // so the chain of parents is followed up to the top. Column names are compared in capitals
    // because an edit may spell its own differently.
    auto naPagina = [this](const std::string& coluna) {
        int edits = 0;
        auto* aba = Janela().Controle<TWinControl>("tabBanrisulContaCorrente");
        for (TComponent* c : Janela().OwnedComponents()) {
            auto* edit = dynamic_cast<TDBEdit*>(c);
            if (!edit || UpperCase(edit->DataField()) != coluna) continue;
            for (TWinControl* pai = edit->Parent(); pai; pai = pai->Parent())
                if (pai == aba) ++edits;
        }
        return edits;
    };
    // The button that looks up a bank must follow the edits. Left enabled, it would be a second
    // way to change a locked bank.
    auto travada = [&](bool esperada) {
        for (const char* nome : conta) EXPECT_EQ(Janela().Controle<TDBEdit>(nome)->ReadOnly(), esperada) << nome;
        EXPECT_EQ(Janela().Controle("btnBanrisulBancoFornecedor")->Enabled(), !esperada);
    };
    // Both choices are made in one visit, first the telephone and then bank data, so the second
    // check also proves that the lock is lifted again.
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do([&](TCustomForm&) {
            for (const char* coluna : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                       "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
                EXPECT_EQ(naPagina(coluna), 1) << coluna;
        })
        .Item("ckb_Banrisul_tipo_chave_pix", 0) // "Telefone"
        .Do([&](TCustomForm&) { travada(true); })
        .Item("ckb_Banrisul_tipo_chave_pix", 4) // "Dados Bancários"
        .Do([&](TCustomForm&) {
            travada(false);
            CancelaEdicao();
        })
        .Click("B_Sair");
    Detalhe().ModificaModalidade();
}

// Opening a PIX instruction forgets what its kind does not pay with: a
// transfer by key the account and QR code, a QR code the account and key.
TEST_F(ModalidadePagamentoTest, OpeningAPixInstructionOfEveryPixBankForgetsWhatItsKindDoesNotUse) {
    ValidaDocumento(false);
    // The row carries no layout of its own, so bank 237 takes the one from the registry. It is
    // changed before the title is opened, to get the page that has a PIX tab.
    testDb.Exec("UPDATE talpo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
    AbreTitulo();
    struct Caso {
        int banco;
        const char* modalidade;
        const char* mostrado; // bank, its name, branch, digit, account, digit, kind of key, key, QR code
    };
    const Caso casos[] = {
        {341, "45", "||||||02|A@B.COM|"}, {341, "47", "||||||||QR"},
        {237, "45", "||||||02|A@B.COM|"}, {237, "47", "||||||||QR"},
        {637, "45", "||||||02|A@B.COM|"}, {637, "47", "||||||||QR"},
    };
    for (const Caso& c : casos) {
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60");
        // The stored row has everything at once: account, key and QR code. What is missing after
        // the window opens was therefore cleared by the opening, and not simply absent.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                    "codigo_banco_modalidade, modalidade_pagamento, valor, codigo_banco_fornecedor, "
                    "codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente_fornecedor, "
                    "digito_conta_fornecedor, tipo_chave, chave_pix, pix_qrcode) VALUES (9001, 60, " +
                    std::to_string(c.banco) + ", '" + c.modalidade +
                    "', 100, 1, 4321, '7', 998877, 'X', '02', 'A@B.COM', 'QR')");
        Detalhe().ReabreModalidades();
        ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
            .Do([&](TCustomForm&) {
                // The values are read while the window is open, since they have been cleared in
                // the row under edit and nothing has been stored yet.
                std::string mostrado = Modalidades().FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString();
                for (const char* coluna : {"BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                           "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE",
                                           "CHAVE_PIX", "PIX_QRCODE"})
                    mostrado += "|" + Modalidades().FieldByName(coluna)->AsString();
                EXPECT_EQ(mostrado, c.mostrado) << c.banco << " " << c.modalidade;
                // The clearing counts as a change. Dropping the edit here lets the window close
                // without a question and leaves the stored row complete.
                CancelaEdicao();
            })
            .Click("B_Sair");
        Detalhe().ModificaModalidade();
    }
}

TEST_F(ModalidadePagamentoTest, AnInstructionWithoutItsOwnPixKeyShowsThePayeesKeyNeverTheSuppliersWhenThereIsAPayee) {
    // The supplier gets a kind of key and a key that the payee does not have, so a mix-up of the
    // two would show in both columns.
    testDb.Exec("UPDATE talpo_mat.fornecedor SET tipo_chave = '04', chave_pix = 'chave-do-fornecedor' "
                "WHERE codigo_fornecedor = 5203");
    Instrucao(9001, "100", "341");
    AbreTitulo(5203, "1000", "5202");
    // No window is opened in this test: the values are already there when the instructions are
    // read. The instruction was stored without a key, so what is seen is only filled in for it.
    EXPECT_EQ(Modalidades().FieldByName("TIPO_CHAVE")->AsString(), "02");
    EXPECT_EQ(Modalidades().FieldByName("CHAVE_PIX")->AsString(), "financeiro@santahelena.agr.br");
}

} // namespace

namespace {

TEST_F(ModalidadePagamentoTest, EachBanksPagesPanelsAndCaptionsFollowTheKindOfPayment) {
    ValidaDocumento(false);
    AbreTitulo();
    Janela().Liga(&Modalidades(), &Titulos());
    Janela().MainTable = &Modalidades();
    // The layout is set on each call, empty unless given, so that "CNAB 240" from one bank does
    // not carry over to the next. It has to be in place before MostraTabBanco reads it.
    auto configura = [this](int banco, const char* modalidade, const char* leiaute = "") {
        Nova(banco, modalidade);
        Janela().leiaute_pagfor = leiaute;
        Janela().MostraTabBanco();
    };
    auto visivel = [this](const char* nome) { return Janela().Controle(nome)->Visible(); };
    auto ativo = [this](const char* nome) { return Janela().Controle(nome)->Enabled(); };

    configura(341, "45");
    EXPECT_TRUE(AbaVisivel("tbPIX"));
    EXPECT_FALSE(AbaVisivel("TabDupBancariaItau"));
    EXPECT_TRUE(ativo("memoChave"));
    EXPECT_FALSE(ativo("memoQRCode"));
    EXPECT_EQ(Modalidades().FieldByName("FINALIDADE_DOC")->AsString(), "20");
    // The reverse of the kind before: a transfer opens the key and closes the QR code, a QR code
    // payment does the opposite.
    configura(341, "47");
    EXPECT_FALSE(ativo("memoChave"));
    EXPECT_TRUE(ativo("memoQRCode"));

    configura(33, "16");
    // The description is written after the page was set up, so the page has to be asked again. The
    // tab's caption is put together from a fixed text and this column.
    Campo("DESCRICAO_MODALIDADE", "DARF");
    Janela().ConfiguraTelaPorBancoModalidade();
    EXPECT_EQ(Janela().Controle<TTabSheet>("TabTributoSantander")->Caption(), "Tributos e Impostos SEM código de barras - DARF");
    EXPECT_FALSE(visivel("pnlObservacao"));
    configura(33, "01");
    // The panel hidden for the tax is shown again for a credit. A tax of this bank cannot send the
    // observation.
    EXPECT_TRUE(visivel("pnlObservacao"));

    configura(237, "22", "CNAB 240");
    for (const char* painel : {"pnlParcelaTributoBradesco", "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco",
                               "pnlHonorarioBradesco"})
        EXPECT_TRUE(visivel(painel)) << painel;
    EXPECT_EQ(Janela().Controle("lblExercicioBradesco")->Caption(), "Exercício (MMAAAA)");
    // Both taxes use one page, so the label has to follow the pick: month and year for kind 22, a
    // full date for kind 16.
    configura(237, "16", "CNAB 240");
    EXPECT_TRUE(visivel("pnlCodigoPagamentoBradesco"));
    EXPECT_TRUE(visivel("pnlNumReferenciaBradesco"));
    EXPECT_EQ(Janela().Controle("lblExercicioBradesco")->Caption(), "Exercício (DDMMAAAA)");

    // A new Unibanco tax instruction has no place for the payee's document, so it ends without one.
    configura(409, "05");
    EXPECT_TRUE(Modalidades().FieldByName("CNPJ_CPF_FAVORECIDO")->IsNull());
    EXPECT_TRUE(Modalidades().FieldByName("TIPO_PESSOA_FAVORECIDO")->IsNull());
    // A credit of the same bank is tried next to show that the document is missing only for the
    // tax. Here the supplier's CPF is taken over as usual.
    configura(409, "01");
    EXPECT_EQ(Modalidades().FieldByName("CNPJ_CPF_FAVORECIDO")->AsString(), "27182818205");

    configura(745, "073");
    EXPECT_TRUE(visivel("pnlFilialCCCtb"));
    configura(745, "081");
    // Kind 073 shows the branch panel and 081 hides it again, turning to the page for bills.
    EXPECT_FALSE(visivel("pnlFilialCCCtb"));
    EXPECT_TRUE(AbaVisivel("TabDupBancariaCtb"));
    Modalidades().Cancel();
}

} // namespace

// ---- Boleto bar-code decoding -------------------------------------------------------------

TEST_F(ModalidadePagamentoTest, ABoletoCodeIsCutIntoTheInstructionByTheBanksConfigurationAndListed) {
    // Itaú's bar code (kind 1): the free field split over two rows; its typed
    // line (layout 1) reaches position 47.
    testDb.Exec("INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, "
                "tipo, id_tipo_codbar) VALUES (1, 341, 'CODIGO_BANCO', 1, 3, 'Banco', 0, 1), "
                "(2, 341, 'MOEDA', 4, 1, 'Moeda', 0, 1), (3, 341, 'DIGITO_CODIGO_BARRA', 5, 1, 'DV', 0, 1), "
                "(4, 341, 'FATOR_VENCIMENTO', 6, 4, 'Fator', 0, 1), (5, 341, 'VALOR_DOCUMENTO', 10, 10, 'Valor', 0, 1), "
                "(6, 341, 'CAMPO_LIVRE', 20, 5, 'Livre 1', 0, 1), (7, 341, 'CAMPO_LIVRE', 25, 20, 'Livre 2', 0, 1), "
                "(1, 341, 'NOSSO_NUMERO', 28, 20, 'Nosso número', 1, 1)");
    ValidaDocumento(false);
    AbreTitulo();
    Janela().Liga(&Modalidades(), &Titulos());
    Nova(341, "31");
    // The kind of bar code chooses the rows of the configuration inserted above. It is posted and
    // edited before FormShow, so the window opens on an existing boleto instruction.
    Campo("ID_TIPO_CODBAR", "1");
    Modalidades().Post();
    Modalidades().Edit();
    Janela().FormShow(nullptr);
    auto* codigo = Janela().Controle<TEdit>("edtCodBarItau");
    auto* leiaute = Janela().Controle<TRadioGroup>("rgTipoLayoutItau");
    TQuery& lista = *Janela().Q_Grid;
    auto coluna = [this](const char* nome) { return Modalidades().FieldByName(nome)->AsString(); };

    // The code has 44 figures and is cut by position: 341, then 9, then 1, then 9999 at 6 to 9,
    // the amount at 10 to 19, and the remaining 25 figures as the free field.
    codigo->SetText("34191999900001500001234567890123456789012345");
    Janela().SetarCodBarraBoleto();
    EXPECT_EQ(coluna("CODIGO_BANCO"), "341");
    EXPECT_EQ(coluna("MOEDA"), "9");
    EXPECT_EQ(coluna("DIGITO_CODIGO_BARRA"), "1");
    EXPECT_EQ(coluna("FATOR_VENCIMENTO"), "9999");
    // The ten figures are 0000150000, and the last two of them are cents, which makes 1500.00.
    EXPECT_EQ(Modalidades().FieldByName("VALOR_DOCUMENTO")->AsDecimal(), Decimal(1500));
    // The free field is set up as two rows, 5 figures from position 20 and 20 from position 25.
    // They have to be joined in that order, since the second must not overwrite the first.
    EXPECT_EQ(coluna("CAMPO_LIVRE"), "1234567890123456789012345") << "both pieces, first piece first";
    ASSERT_TRUE(lista.Active());
    // Eight rows were configured, but the one for the typed line belongs to the other layout and
    // is not listed while the bar code is chosen.
    EXPECT_EQ(lista.RecordCount(), 7);
    ASSERT_TRUE(lista.Locate("NOME_CAMPO", Variant("VALOR_DOCUMENTO")));
    EXPECT_EQ(lista.FieldByName("VALOR_CAMPO")->AsString(), "1500");
    EXPECT_THROW(lista.Append(), EAbort) << "the list never takes new rows";

    // An edited value goes back into the instruction when the list moves on,
    // and every row when the title is saved.
    ASSERT_TRUE(lista.Locate("NOME_CAMPO", Variant("MOEDA")));
    // Moving to the next row posts the edited one, and with that the new value goes into the
    // instruction. No save is needed for it.
    lista.Edit();
    lista.FieldByName("VALOR_CAMPO")->SetAsString("8");
    lista.Next();
    EXPECT_EQ(coluna("MOEDA"), "8");
    // The instruction is changed behind the list's back. Writing all rows back must restore 9999,
    // which shows that the list, and not the instruction, has the last word when the title is
    // saved.
    Campo("FATOR_VENCIMENTO", "0000");
    Janela().SetaValorCampoBoleto(true);
    EXPECT_EQ(coluna("FATOR_VENCIMENTO"), "9999");

    // Too short a code for the configuration: the message, nothing changed.
    struct Caso {
        int escolha;
        std::string codigo;
        std::string mensagem;
    };
    const Caso curtos[] = {
        {0, std::string(43, '7'), "vão até a posição 44 e o código de barras informado possui apenas 43 posições."},
        {1, std::string(44, '7'), "vão até a posição 47 e o código de barras informado possui apenas 44 posições."},
    };
    for (const Caso& c : curtos) {
        SCOPED_TRACE(c.mensagem);
        leiaute->SetItemIndex(c.escolha);
        // The codes consist of sevens, so any decoding before the refusal would turn the bank into
        // 777. Finding 341 shows that the length is checked before the first field is written.
        codigo->SetText(c.codigo);
        ui.Answer(mrOk, c.mensagem);
        EXPECT_THROW(Janela().SetarCodBarraBoleto(), EAbort);
        EXPECT_EQ(coluna("CODIGO_BANCO"), "341");
    }
    // The typed line's list: its empty field is listed, and written back, as one blank.
    EXPECT_EQ(coluna("NOSSO_NUMERO"), " ");
    // "!" is never decoded; a typed line of 47 fills its field.
    codigo->SetText("!");
    Janela().SetarCodBarraBoleto();
    EXPECT_EQ(coluna("NOSSO_NUMERO"), " ");
    // The 27 zeros fill the positions before the field, so the 20 figures start at 28 and end at
    // 47. The layout is still the typed line, left by the last case of the loop.
    codigo->SetText(std::string(27, '0') + "12345678901234567890");
    Janela().SetarCodBarraBoleto();
    EXPECT_EQ(coluna("NOSSO_NUMERO"), "12345678901234567890");

    // Without a kind of bar code the page shows no field.
    Campo("ID_TIPO_CODBAR", "");
    // Showing the window again with the kind emptied has to close the list, or the fields of the
    // former bar code would stay on the page.
    Janela().FormShow(nullptr);
    EXPECT_FALSE(lista.Active());
    Modalidades().Cancel();
    Modalidades().CancelUpdates();
}

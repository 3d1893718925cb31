// The title detail against the real server: the origin choice and its pages,
// the header and payee checks, and the close's minimum due term.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/TF_PesquisaGlobal5.h"

#include "platform/core/DateTime.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/TitulosPagarTeste.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Opens the title detail on stored titles and checks what it shows, refuses and saves, either by
// calling its handlers directly or by running the window under a scripted driver. A test stores
// its rows and settings first, then Cria makes the forms, Edita puts the title into edit, and
// FormShow or ShowModal follows. List and detail work on the same query, so a field set through
// Campo is what the exit checks of the detail read. Cancel ends that edit before the next title is
// opened. A handler that stops the user raises EAbort, which Passa turns into false.
class TituloDetalheTest : public testsupport::DatabaseUiTest {
public:
    void SetUp() override {
        // Titulo stores its rows with species 1, so the session's user gets that species, and
        // species 2, before the base fixture sets up.
        testDb.Exec("INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) "
                    "VALUES (upper(session_user), 1), (upper(session_user), 2)");
        DatabaseUiTest::SetUp();
    }
    void TearDown() override {
        // The global pointers are cleared after the base fixture has come down, so the next test
        // cannot reach forms of this one through them.
        DatabaseUiTest::TearDown();
        F_Titulo_Pagar = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }
    // The list and its detail, made after the settings a test needs.
    void Cria() {
        // Only the list is created by name, and the detail returned by D() exists from then on.
        // Settings are read on the way: the number of origin items, for one, is fixed when this
        // returns.
        Application->CreateForm(Application, &F_Titulo_Pagar);
        F_Titulo_Pagar->Q_Empresa->Open();
    }
    TF_Titulo_Pagar_Detalhe& D() { return *F_Titulo_Pagar_Detalhe; }
    TQuery& Titulos() { return *F_Titulo_Pagar->Q_TituloPagar; }
    TField* Campo(const char* nome) { return Titulos().FieldByName(nome); }

    // A stored title of the first plant: supplier 5202, due in `prazo` days
    // after its issue ten days ago.
    void Titulo(int chave, const std::string& origem = "D", int prazo = 15) {
        // The term counts from the issue, ten days back. The default of 15 is therefore due in 5
        // days, 11 is due tomorrow, and 5 was due five days ago.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                    "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao) VALUES (" +
                    std::to_string(chave) + ", 1, 1, 5202, 'NF-" + std::to_string(chave) + "', current_date - 10, " +
                    "current_date - 10 + " + std::to_string(prazo) + ", current_date - 10 + " + std::to_string(prazo) +
                    ", 1, '" + origem + "', 1500, 1, upper(session_user))");
    }
    // Opens the list on the title and puts it into edit, as Change does.
    void Edita(int chave) {
        // The list is opened anew on every call, so a test that changed the row by SQL calls this
        // again to work on the stored values.
        AbreLista(*F_Titulo_Pagar, chave);
        Titulos().Edit();
    }
    std::string UltimaMensagem() const {
        const auto mensagens = ui.Messages();
        // Gives an empty string when no message was shown, so a comparison fails cleanly instead
        // of reading the end of an empty list.
        return mensagens.empty() ? std::string() : mensagens.back().text;
    }
    // Runs a handler as a user action: true when it was not stopped.
    template <typename F>
    bool Passa(F&& handler) {
        // Only the silent abort counts as a stop. Another exception goes through to the test,
        // which is why checks that raise a real error use EXPECT_THROW or a catch of their own.
        try {
            handler();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }
    std::string Scalar(const std::string& sql) { return testDb.Scalar(sql); }
};

// ---- The choice ----------------------------------------------------------------------

TEST_F(TituloDetalheTest, TheAcademicItemExistsOnlyWithItsSettingAndShiftsConversionAndPayroll) {
    // The optional item sits at position 5. When it is there, "O" moves from 5 to 6 and "L" from 6
    // to 7; when it is not, "C" has no position and gives -1. Code that needs a position has to
    // ask ItemDaOrigem instead of using a fixed number.
    for (const char* academico : {"0", "1"}) {
        testDb.Exec(std::string("UPDATE talpo.config_talpo SET utiliza_academico = ") + academico);
        Cria();
        const bool com = *academico == '1';
        EXPECT_EQ(D().RG_Origem->Items.Count(), com ? 8 : 7);
        EXPECT_EQ(D().ItemDaOrigem("C"), com ? 5 : -1);
        EXPECT_EQ(D().ItemDaOrigem("O"), com ? 6 : 5);
        EXPECT_EQ(D().ItemDaOrigem("L"), com ? 7 : 6);
        EXPECT_EQ(D().RG_Origem->Items[0], "Notas de Entradas");
        EXPECT_FALSE(D().RG_Origem->ItemEnabled(2)) << "advances arrive with their origin";
        // The forms are freed within the loop so that the second round builds its items from the
        // changed setting.
        Application->FreeOwnedComponents();
        F_Titulo_Pagar = nullptr;
    }
}

// A title paying an entry invoice directly and another one by its due dates.
class NotasDoTituloTest : public TituloDetalheTest {
public:
    void SetUp() override {
        TituloDetalheTest::SetUp();
        // Title 70 has both kinds of link: invoice 900 through its own column, and invoice 901
        // through a due-date row of 400. All of it is stored before Cria.
        Titulo(70, "M");
        testDb.Exec("INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, codigo_fornecedor, numero_nota, "
                    "valor_total) VALUES (900, 1, 5202, '4410', 1500), (901, 1, 5202, '4411', 800)");
        testDb.Exec("UPDATE talpo_fin.titulo_pagar SET sequencial_nota_entrada = 900 WHERE sequencial_titulo_pagar = 70");
        testDb.Exec("INSERT INTO talpo_mat.vencimentos_nota (sequencial_titulo_pagar, sequencial_nota_entrada, valor_pago) "
                    "VALUES (70, 901, 400)");
        Cria();
    }
    std::string Vinculos() {
        // Joins both links in one string: "900/1" is the direct invoice plus one due-date row, and
        // "-/0" means that both are gone.
        return Scalar("SELECT coalesce(sequencial_nota_entrada::text, '-') || '/' || "
                      "(SELECT count(*) FROM talpo_mat.vencimentos_nota WHERE sequencial_titulo_pagar = 70) "
                      "FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 70");
    }
    // Opens the title, chooses "Outras Despesas" and answers the unlink question.
    ScriptedDriver::Script& EscolheOutrasDespesas(int resposta) {
        // The answer is queued before the window runs. The script is returned by reference so that
        // the test can add its own ending, such as saving or closing. Item 3 stores origin "D".
        ui.Answer(resposta, "As notas relacionadas");
        return ui.When("TF_Titulo_Pagar_Detalhe").Focus("RG_Origem").Item("RG_Origem", 3);
    }
};

TEST_F(NotasDoTituloTest, TheInvoicePageListsTheDirectAndTheDueDateInvoices) {
    Edita(70);
    D().FormShow(nullptr);
    EXPECT_EQ(D().TabSheet6->Caption(), "Nota Entrada");
    EXPECT_FALSE(D().p_Total->Visible());
    ASSERT_TRUE(D().Q_NotaEntrada->Active());
    std::string notas;
    // For invoice 4411 the amount is the 400 of the due-date row, not the invoice's total of 800.
    for (D().Q_NotaEntrada->First(); !D().Q_NotaEntrada->Eof(); D().Q_NotaEntrada->Next())
        notas += D().Q_NotaEntrada->FieldByName("NOTA_ENTRADA")->AsString() + "=" +
                 D().Q_NotaEntrada->FieldByName("VALOR_PAGO")->AsString() + ";";
    // The direct link counts only for an invoice without due-date rows.
    EXPECT_EQ(notas, "4410=1500;4411=400;");
    Titulos().Cancel();
}

TEST_F(NotasDoTituloTest, AnOriginChangeUnlinksTheInvoicesOnlyWhenTheTitleIsSaved) {
    Edita(70);
    // Yes, then leaving without saving: the invoices stay.
    EscolheOutrasDespesas(mrYes)
        .Do([](TCustomForm&) { EXPECT_EQ(F_Titulo_Pagar_Detalhe->RG_Origem->Value(), "D"); })
        .Close();
    ui.Answer(mrNo, "Dados alterados");
    D().ShowModal();
    EXPECT_EQ(Vinculos(), "900/1");
    // The flag tells the caller that the window was left without a save.
    EXPECT_TRUE(D().nao_gravou);

    // Yes, then saving: both links go with the title's save.
    Edita(70);
    // The first round ended the edit, so the title was opened again. This time the save carries
    // the unlink and the new origin together.
    EscolheOutrasDespesas(mrYes).Click("B_Grava");
    D().ShowModal();
    EXPECT_EQ(Vinculos(), "-/0");
    EXPECT_EQ(Scalar("SELECT origem FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 70"), "D");
}

TEST_F(NotasDoTituloTest, DecliningTheUnlinkKeepsThePreviousOrigin) {
    Edita(70);
    EscolheOutrasDespesas(mrNo)
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Titulo_Pagar_Detalhe->RG_Origem->ItemIndex(), 0);
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->FieldByName("ORIGEM")->AsString(), "M");
        })
        .Click("B_Grava");
    D().ShowModal();
    EXPECT_EQ(Vinculos(), "900/1");
}

// ---- The advance's compensation and the other origin pages ---------------------------------

TEST_F(TituloDetalheTest, AnAdvanceShowsItsCompensationAndBalance) {
    Titulo(80, "A", 5);
    Titulo(81, "D");
    // Title 81 is the one paid and 80 is the advance that pays 600 of it. The balance of the
    // advance is 1500 - 600 = 900.
    testDb.Exec("INSERT INTO talpo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento, "
                "sequencial_titulo_pagar, sequencial_titulo_adiantamento, valor_pago) VALUES (1, 81, 80, 600)");
    Cria();
    Edita(80);
    D().FormShow(nullptr);
    EXPECT_EQ(D().TabSheet6->Caption(), "Compensação");
    EXPECT_TRUE(D().p_Total->Visible());
    EXPECT_TRUE(D().gbTipoBaixa->Visible());
    EXPECT_EQ(D().Q_Total->FieldByName("T_COMPENSADO")->AsDecimal(), Decimal(600));
    EXPECT_EQ(D().Q_Total->FieldByName("SALDO")->AsDecimal(), Decimal(900));
    EXPECT_EQ(D().Q_TipoBaixa->RecordCount(), 1);
    EXPECT_FALSE(D().tabTitulosAdiantamento->TabVisible());
    Titulos().Cancel();

    // The paid title lists the advance that paid it.
    Edita(81);
    D().FormShow(nullptr);
    EXPECT_TRUE(D().tabTitulosAdiantamento->TabVisible());
    // The same 600 seen from the other side: here it is the amount title 81 received from the
    // advance.
    EXPECT_EQ(D().Q_TitulosAdiantamento->FieldByName("TOTAL_PAGO")->AsDecimal(), Decimal(600));
    Titulos().Cancel();

    // A rejected advance shows no totals of its own.
    testDb.Exec("DELETE FROM talpo_fin.pagamento_tit_com_adiantamento");
    // The compensation row was deleted first, so the empty total is checked on a rejected advance
    // that has paid nothing.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET situacao_aprovacao = 'R' WHERE sequencial_titulo_pagar = 80");
    Edita(80);
    D().FormShow(nullptr);
    EXPECT_TRUE(D().Q_Total->IsEmpty());
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, TheConversionPageShowsOnlyWhenTheConversionProducedTitles) {
    Titulo(90);
    Titulo(91);
    testDb.Exec("INSERT INTO talpo_fin.conversao_titulo_pagar VALUES (7, 1, current_date)");
    // The values go by position: conversion, origin title, destination title, amount. Title 90 is
    // an origin here, and with no destination stored the conversion has produced nothing yet, so
    // the page stays hidden.
    testDb.Exec("INSERT INTO talpo_fin.item_conversao_pagar VALUES (7, 90, NULL, 1500)");
    Cria();
    Edita(90);
    D().FormShow(nullptr);
    EXPECT_FALSE(D().tbs_Conversao->TabVisible());
    Titulos().Cancel();
    testDb.Exec("INSERT INTO talpo_fin.item_conversao_pagar VALUES (7, NULL, 91, 1500)");
    // The page's visibility is decided when the detail is shown, so the title is opened again
    // after the destination was added.
    Edita(90);
    D().FormShow(nullptr);
    EXPECT_TRUE(D().tbs_Conversao->TabVisible());
    EXPECT_EQ(D().Q_ConversaoOrigem->FieldByName("Chave")->AsInteger(), 90);
    EXPECT_EQ(D().Q_ConversaoDestino->FieldByName("Chave")->AsInteger(), 91);
    // The title shown stands out in navy and bold; the others are plain black.
    const DrawnCell atual = ui.CellAsDrawn(D(), "dbg_Origem", 1, "Chave");
    EXPECT_EQ(atual.font, clNavy);
    EXPECT_TRUE(atual.bold);
    // The destination grid holds title 91 while 90 is on screen, so its row must not be
    // highlighted.
    const DrawnCell outro = ui.CellAsDrawn(D(), "dbg_Destino", 1, "Fornecedor");
    EXPECT_EQ(outro.font, clBlack);
    EXPECT_FALSE(outro.bold);
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, APendingForecastMayOnlyBecomeOtherExpenses) {
    // Three things meet here: approval is switched on, the origin is "P" and the title stands at
    // 'N'. The loop then expects item 3, "Outras Despesas", to be the single choice left enabled.
    testDb.Exec("UPDATE talpo.config_talpo SET aprovacao_pagamento = 1");
    Titulo(95, "P");
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET situacao_aprovacao = 'N' WHERE sequencial_titulo_pagar = 95");
    Cria();
    Edita(95);
    D().FormShow(nullptr);
    for (int i = 0; i < D().RG_Origem->Items.Count(); ++i)
        EXPECT_EQ(D().RG_Origem->ItemEnabled(i), i == 3) << i;
    EXPECT_TRUE(D().DBEdit7->Enabled());
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, AContractOfAnotherSupplierIsRefused) {
    testDb.Exec("INSERT INTO talpo_fin.tipo_contrato (id_tipo_contrato, tipo) VALUES (1, 'FO')");
    // One contract for each outcome: 10 belongs to the title's supplier 5202, 11 belongs to 5204,
    // and 12 has no supplier, which makes it acceptable for any title.
    testDb.Exec("INSERT INTO talpo_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) "
                "VALUES (10, 1, 5202), (11, 1, 5204), (12, 1, NULL)");
    Titulo(96, "T");
    Cria();
    Edita(96);
    // Its instructions open with the window and save the title, which still lacks its contract.
    ui.Answer(mrOk, "É necessário informar o contrato !");
    D().FormShow(nullptr);
    EXPECT_TRUE(D().DBEdit18->Visible());
    const std::pair<int, bool> casos[] = {{10, true}, {11, false}, {12, true}};
    for (const auto& [contrato, aceito] : casos) {
        // The exit handler is called without real typing, so both the field and the text of the
        // edit are set by hand, as typing would leave them.
        Campo("ID_CONTRATO")->SetAsInteger(contrato);
        D().DBEdit18->SetText(std::to_string(contrato));
        if (!aceito) ui.Answer(mrOk, "não pertence");
        EXPECT_EQ(Passa([&] { D().DBEdit18Exit(nullptr); }), aceito) << contrato;
    }
    // The last contract passes without a message, so the latest one in the log is still the
    // refusal of contract 11. The queued answer matched a part of the text; this checks it whole.
    EXPECT_EQ(UltimaMensagem(), "Este contrato não pertence a este fornecedor !");
    Titulos().Cancel();
}

// The lookup offers exactly the contracts the typed check accepts: the
// title's supplier's and those without supplier, also when the contract's
// type names another supplier for its titles (listed as the contract's).
TEST_F(TituloDetalheTest, TheContractLookupListsWhatTheTypedCheckAccepts) {
    testDb.Exec("INSERT INTO talpo_fin.tipo_contrato (id_tipo_contrato, tipo, codigo_fornecedor_tit) "
                "VALUES (1, 'FO', NULL), (2, 'DP', 5204), (3, 'XX', NULL)");
    // Contracts 10 and 13 fit plainly and 11 has the wrong supplier. Contract 12 has no supplier
    // although its type names 5204, and must be offered. Contract 14 has the right supplier, but
    // its type 'XX' keeps it out of the lookup and the typed check alike.
    testDb.Exec("INSERT INTO talpo_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) "
                "VALUES (10, 1, 5202), (11, 1, 5204), (12, 2, NULL), (13, 1, NULL), (14, 3, 5202)");
    Titulo(97, "T");
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET id_contrato = 10 WHERE sequencial_titulo_pagar = 97");
    Cria();
    Application->CreateForm(Application, &F_PesquisaGlobal5); // the host's lookup dialog
    // The list is opened without going into edit, because the change button clicked at the end
    // does that itself.
    AbreLista(*F_Titulo_Pagar, 97);
    std::vector<std::string> oferecidos;
    std::string fornecedorDo12;
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            // The walk collects what is offered and leaves the cursor at the end, so contract 12
            // has to be located again for OK to return it.
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidos.push_back(q->FieldByName("Contrato")->AsString());
            ASSERT_TRUE(q->Locate("Contrato", Variant(12)));
            fornecedorDo12 = q->FieldByName("Fornecedor")->AsString();
        })
        .Click("B_OK");
    // Typed: each contract accepted or refused with the focus kept on the edit.
    const std::pair<const char*, bool> digitados[] = {{"11", false}, {"13", true}, {"14", false}, {"10", true}};
    std::vector<std::string> aceitos;
    // The window opens on the origin choice, whose exit sends the focus on to
    // the contract.
    auto& tela = ui.When("TF_Titulo_Pagar_Detalhe")
                     .Focus("DBEdit1")
                     .Click("B_Contrato")
                     .Leave("DBEdit18")
                     .Do([&](TCustomForm&) { aceitos.push_back(Campo("ID_CONTRATO")->AsString()); });
    // This loop only queues steps; nothing runs until the change button is clicked. The step
    // therefore captures contract and expectation by value, since the loop's variables are gone by
    // then. What it takes by reference lives until the end of the test.
    for (const auto& [contrato, aceito] : digitados) {
        if (!aceito) ui.Answer(mrOk, "Este contrato não pertence a este fornecedor !");
        tela.Type("DBEdit18", contrato).Leave("DBEdit18").Do([&, aceito = aceito, contrato = contrato](TCustomForm& f) {
            // A refused contract keeps the focus on the edit and an accepted one lets it go, so
            // the focus tells the result of each typed value.
            EXPECT_EQ(f.ActiveControl() == D().DBEdit18, !aceito) << contrato;
        });
    }
    tela.Click("B_Sair"); // the contract typed last is the stored one: nothing to save
    // Runs the queued script from the lookup to the exit. The expectations on the collected values
    // have to come after it.
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"10", "12", "13"})) << ui.TranscriptText();
    EXPECT_FALSE(fornecedorDo12.empty());
    // Contract 12 came through the lookup and then passed the exit check too, although its type
    // names another supplier.
    EXPECT_EQ(aceitos, std::vector<std::string>{"12"});
}

// ---- Header and payee ------------------------------------------------------------------------

TEST(NumeroTitulo, AccentsGoSymbolsBecomeADotAndCedillaStays) {
    // In "Çã@1" the cedilla stays, ã loses its accent and @ becomes a dot, which gives "Ça.1".
    // Seven symbols give seven dots, one per character even where UTF-8 needs two bytes. Ñ, the
    // hyphen and the slash are kept.
    const std::pair<const char*, const char*> casos[] = {
        {"Çã@1", "Ça.1"}, {"ÀÉÎÕÜ", "AEIOU"}, {"àéîõü", "aeiou"}, {"$^`~ª´º", "......."},
        {"Ññ-ç/12", "Ññ-ç/12"}, {"", ""}};
    for (const auto& [numero, esperado] : casos) EXPECT_EQ(NormalizaNumeroTitulo(numero), esperado) << numero;
}

TEST_F(TituloDetalheTest, SpeciesSupplierAndPayeeChecks) {
    // The account ties payee entity 204 to supplier entity 202. In the checks below these stand
    // behind supplier codes 5204 and 5202, so 5204 is a valid payee for the title and 5203 is not.
    testDb.Exec("INSERT INTO talpo_fin.conta_corrente_entidade (id_entidade, id_entidade_favorecido, codigo_banco, agencia, "
                "digito_agencia, conta, digito_conta, tipo_pessoa_favorecido) VALUES (202, 204, 341, '1520', '1', "
                "'44120', '7', 'J')");
    Titulo(97);
    Cria();
    Edita(97);
    D().FormShow(nullptr);

    // An empty species: the message, and the species cleared.
    D().DBEdit15->SetText("");
    ui.Answer(mrOk, "Espécie de título não permitida");
    // The handler both stops the user and empties the species, so the test has to put "ADT" back
    // before checking a valid one.
    EXPECT_FALSE(Passa([&] { D().DBEdit15Exit(nullptr); }));
    EXPECT_TRUE(Campo("CODIGO_ESPECIE")->IsNull());
    Campo("CODIGO_ESPECIE")->SetAsString("ADT");
    D().DBEdit15->SetText("ADT");
    EXPECT_TRUE(Passa([&] { D().DBEdit15Exit(nullptr); }));
    EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO")->AsString(), "Adiantamento a Fornecedor");

    // A blocked supplier: the box; an inactive entity: the error.
    testDb.Exec("UPDATE talpo_mat.fornecedor SET bloqueado = 1 WHERE codigo_fornecedor = 5204");
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(5204);
    D().DBEdit2->SetText("5204");
    // This warning is a message box with its own caption, so it is answered with IDOK and the
    // caption is checked as well.
    ui.Answer(IDOK, "Não é possível realizar esta operação com um fornecedor bloqueado");
    EXPECT_FALSE(Passa([&] { D().DBEdit2Exit(nullptr); }));
    EXPECT_EQ(ui.Messages().back().caption, "Fornecedor bloqueado");
    testDb.Exec("UPDATE talpo_ven.entidade SET ativa = 0 WHERE id_entidade = 204");
    // An inactive entity raises an error with a text instead of a silent stop, so Passa cannot be
    // used here. The supplier is still blocked at this point.
    EXPECT_THROW(D().DBEdit2Exit(nullptr), Exception);

    // The payee must be registered for the title's supplier.
    Campo("CODIGO_FORNECEDOR")->SetAsInteger(5202);
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(5204);
    EXPECT_TRUE(Passa([&] { D().edtFavorecidoExit(nullptr); }));
    // Bank and account are put together from several columns: code and name for the bank, and
    // "44120" with digit "7" as "44120-7". The 'J' of the account picks the CNPJ label and mask.
    EXPECT_EQ(Campo("BANCO_FAV")->AsString(), "341-Itaú Unibanco S.A.");
    EXPECT_EQ(Campo("CONTA_CORRENTE_FAV")->AsString(), "44120-7");
    EXPECT_EQ(D().lblCNPJ->Caption(), "CNPJ");
    EXPECT_EQ(D().DBEdit_CGCFavorecido->EditMask(), "99.999.999/9999-99");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(5203);
    ui.Answer(mrOk, "Favorecido inválido");
    EXPECT_FALSE(Passa([&] { D().edtFavorecidoExit(nullptr); }));
    // The fields were filled by payee 5204 just before, so finding them null proves that a refusal
    // clears the earlier payee's data instead of leaving it beside the wrong code.
    EXPECT_TRUE(Campo("RAZAO_FAVORECIDO")->IsNull());
    EXPECT_TRUE(Campo("BANCO_FAV")->IsNull());
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, ACompanyMustBePermittedAndTheTypedNumberIsNormalised) {
    Titulo(105);
    Cria();
    Edita(105);
    D().FormShow(nullptr);
    Campo("CODIGO_EMPRESA")->SetAsInteger(99);
    D().DBEdit20->SetText("99");
    // Caught by hand because the text of the error matters, not just its type. The failure line
    // catches the case where nothing is raised.
    try {
        D().DBEdit20Exit(nullptr);
        ADD_FAILURE() << "an unknown company passed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Empresa não permitida!");
    }
    Campo("CODIGO_EMPRESA")->SetAsInteger(1);
    D().DBEdit20->SetText("1");
    D().DBEdit20Exit(nullptr);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(), "Frigorífico Vale do Taquari Ltda");
    D().DBEdit1->SetText("NF-Çã@1");
    D().DBEdit1Exit(nullptr);
    // The exit writes the normalised number back into the record: the typed "NF-Çã@1" is stored as
    // "NF-Ça.1".
    EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), "NF-Ça.1");
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, AnInvoiceTitleOfAUserWithACollectionLocalCannotChooseAnother) {
    // The user's own collection local is 2, while the titles are stored with 1. That difference
    // shows that opening a title does not replace the local it already has.
    testDb.Exec("INSERT INTO talpo_fin.parametro_local_cobranca VALUES (1, upper(session_user), 2)");
    Titulo(98, "M");
    Titulo(99, "D");
    Cria();
    Edita(98);
    D().FormShow(nullptr);
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1) << "a stored local stays";
    EXPECT_FALSE(D().DBEdit13->Enabled());
    EXPECT_FALSE(D().B_Local->Enabled());
    Titulos().Cancel();
    Edita(99);
    D().FormShow(nullptr);
    // The same user may still choose the local on a title of origin "D", so the lock depends on
    // the origin as well as on the user's parameter.
    EXPECT_TRUE(D().DBEdit13->Enabled());
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, F3RunsTheLookupAndTheFavorecidoPageShowsThePayeesDocumentKind) {
    // The account is of kind 'F', which must give the CPF label and mask. The title points to this
    // account directly, so the page has it at opening without a payee being typed.
    testDb.Exec("INSERT INTO talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
                "id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, digito_conta, "
                "tipo_pessoa_favorecido) VALUES (77, 202, 201, 1, '2741', '5', '18233', '0', 'F')");
    Titulo(101);
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET codigo_favorecido = 5201, id_conta_corrente_entidade = 77 "
                "WHERE sequencial_titulo_pagar = 101");
    Application->CreateForm(Application, &F_PesquisaGlobal5);
    Cria();
    Edita(101);
    ui.When("TF_PesquisaGlobal5")
        .Do([](TCustomForm&) { EXPECT_TRUE(F_PesquisaGlobal5->Query->Locate("Código", Variant(int64_t{5204}))); })
        .Click("B_OK");
    // F3 opens the lookup from inside this window, and the lookup's own script, queued above,
    // picks supplier 5204. The next step can then read the name that came back with it.
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Focus("DBEdit2")
        .Key("F3")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(),
                      "Fazendas Reunidas Boa Vista S.A.");
        })
        .Tab("tbFavorecido")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Titulo_Pagar_Detalhe->lblCNPJ->Caption(), "CPF");
            EXPECT_EQ(F_Titulo_Pagar_Detalhe->DBEdit_CGCFavorecido->EditMask(), "999.999.999-99");
        })
        .Close();
    // The supplier was changed by the lookup, so closing asks about the altered data. No leaves
    // the stored title as it was.
    ui.Answer(mrNo, "Dados alterados");
    D().ShowModal();
    F_PesquisaGlobal5 = nullptr;
}

TEST_F(TituloDetalheTest, GravarStoresTheRowAndPutsItBackIntoEdit) {
    Titulo(102);
    Cria();
    Edita(102);
    Campo("OBSERVACAO")->SetAsString("Gravado antes do custo");
    // The save happens in the middle of an edit, and the caller goes on working on the same
    // record. Without the return to dsEdit the next field assignment would find the query out of
    // edit.
    D().Gravar(&Titulos());
    EXPECT_EQ(Titulos().State(), TDataSetState::dsEdit);
    EXPECT_EQ(Scalar("SELECT observacao FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 102"),
              "Gravado antes do custo");
    // Ends the new edit only. The observation is already in the database and stays there.
    Titulos().Cancel();
}

TEST_F(TituloDetalheTest, UnderMetodoCTheIssueIsTheMovementAndTheLocalWaitsForTheDueDate) {
    testDb.Exec("UPDATE talpo.config_talpo SET calculo_faturamento = 'METODO_C'");
    Titulo(103, "D", 11); // due tomorrow
    Titulo(104, "D", 20); // due in ten days
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET situacao_aprovacao = 'V'");
    Cria();
    // The local is locked when both conditions hold: the title stands at 'V' and is due tomorrow.
    // Ten days of margin, or 'N' in place of 'V', leaves it open. The exact number of days where
    // the lock begins is not fixed by these cases.
    const struct {
        int chave;
        const char* situacao;
        bool local;
    } casos[] = {{103, "V", false}, {104, "V", true}, {103, "N", true}};
    for (const auto& caso : casos) {
        // Updates both titles at once, as there is no filter. The title is opened after this, so
        // the new state is the one shown.
        testDb.Exec(std::string("UPDATE talpo_fin.titulo_pagar SET situacao_aprovacao = '") + caso.situacao + "'");
        Edita(caso.chave);
        D().FormShow(nullptr);
        EXPECT_EQ(D().Label6->Caption(), "Movimento");
        EXPECT_EQ(D().DBEdit13->Enabled(), caso.local) << caso.chave << caso.situacao;
        EXPECT_EQ(D().B_Local->Enabled(), caso.local) << caso.chave << caso.situacao;
        Titulos().Cancel();
    }
}

// ---- The close's minimum due term ---------------------------------------------------------------

TEST_F(TituloDetalheTest, AShortTermKeepsTheWindowOpenUnlessTheTitleIsAConversionsDestination) {
    // The company asks for 30 days and title 99 has a term of 15, so it falls short until one of
    // the exemptions below applies.
    testDb.Exec("UPDATE talpo_fin.parametros SET dias_minimo_vencimento = 30 WHERE codigo_empresa = 1");
    Titulo(99, "D", 15);
    Cria();
    // Calls the close handler as the window would. The handler refuses by turning the action into
    // caNone, so true means that the window may close.
    auto fecha = [&] {
        TCloseAction acao = caHide;
        D().FormClose(nullptr, acao);
        return acao != caNone;
    };
    Edita(99);
    D().FormShow(nullptr);
    ui.Answer(mrOk, "O prazo de vencimento deve ser maior que 30 dias!");
    EXPECT_FALSE(fecha());
    // The refusal also brings the first page to the front.
    EXPECT_EQ(D().PageControl1->ActivePage(), D().TabSheet1);

    // A user who may not change the title is not held.
    D().NO_Update = true;
    // No answer is queued here or in the cases below, because a permitted close shows no message.
    EXPECT_TRUE(fecha());
    // Reset at once, otherwise the next cases would pass through this exemption and prove nothing
    // about their own.
    D().NO_Update = false;

    // Settled: no company minimum.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = 99");
    Edita(99);
    EXPECT_TRUE(fecha());

    // A conversion's destination is exempt.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_baixa = NULL WHERE sequencial_titulo_pagar = 99");
    testDb.Exec("INSERT INTO talpo_fin.item_conversao_pagar VALUES (8, NULL, 99, 1500)");
    Edita(99);
    EXPECT_TRUE(fecha());
}

TEST_F(TituloDetalheTest, AChequeRequestIsToldAtOpening) {
    Titulo(100);
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET pedido_cheque = 1 WHERE sequencial_titulo_pagar = 100");
    Cria();
    Edita(100);
    // The notice appears while the window is being shown, so its answer has to be queued before
    // FormShow is called.
    ui.Answer(mrOk, "pedido de cheque");
    D().FormShow(nullptr);
    EXPECT_EQ(UltimaMensagem(), "ATENÇÃO: Já foi efetuado um pedido de cheque para este título !");
    Titulos().Cancel();
}

} // namespace

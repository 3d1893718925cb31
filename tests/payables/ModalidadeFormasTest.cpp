// The kinds of payment of the instruction window against the real server:
// the bank edit's exit, what each fixed-list kind stores and presets, and the
// page and new-row routines of the banks whose kinds come from the database.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/TF_PesquisaGlobal.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/InstrucoesTituloTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using namespace platform;

namespace {

// Works on one title whose instruction window is wired up but driven from the test body. Poe and
// Nova fill the row, Escolhe or EscolheLista plays the user's pick, and Col, Aba, Visivel and
// Ativo read back what the pick did to the row and the page.
class ModalidadeFormasTest : public InstrucoesTituloTeste {
public:
    ModalidadeFormasTest() : InstrucoesTituloTeste("1", false) {}

    // The rows of the setting and the supplier are changed before AbreTitulo runs, so the title is
    // opened with these values in place. LigaJanela comes last because the window is wired to a
    // title that is already open.
    void SetUp() override {
        InstrucoesTituloTeste::SetUp();
        // With the payee document check off, a Post inside a test depends only on what that test
        // sets, not on whether the payee's CPF or CNPJ has valid digits.
        testDb.Exec("UPDATE talpo.config_talpo SET validar_cnpj_cpf = 0");
        // Title 60 of supplier 5203 (bank 756, PIX key "02" e-mail), in edit with its instructions open.
        testDb.Exec("UPDATE talpo_mat.fornecedor SET tipo_chave = '02', chave_pix = 'maria@oconnor.agr.br' "
                    "WHERE codigo_fornecedor = 5203");
        // The last two arguments are written as SQL literals: NULL means no separate payee, so the
        // supplier is the one paid, and the quoted text is the title's observation. The warning
        // about an observation that cannot be sent needs that text.
        AbreTitulo(5203, "1000", "NULL", "'pagar até as 10h'");
        LigaJanela();
    }
    void TearDown() override {
        // The instruction's open edit is dropped before the base class closes up, so no
        // half-filled row is left for the closing steps to trip over.
        CancelaEdicao();
        InstrucoesTituloTeste::TearDown();
    }

    TQuery& M() { return Modalidades(); }
    std::string Col(const char* nome) { return M().FieldByName(nome)->AsString(); }
    // Writes the field directly, which is not the same as a user's action: no selector pick or
    // edit exit follows from it. Tests that need those call DBEdit2Exit or
    // ConfiguraTelaPorBancoModalidade themselves afterwards.
    void Poe(const char* nome, const std::string& valor) { M().FieldByName(nome)->SetAsString(valor); }
    // Tells whether the tab is offered, not whether it is the one in front. Where the front page
    // matters, a test compares ActivePage as well.
    bool Aba(const char* nome) { return Janela().Controle<TTabSheet>(nome)->TabVisible(); }
    bool Visivel(const char* nome) { return Janela().Controle(nome)->Visible(); }
    bool Ativo(const char* nome) { return Janela().Controle(nome)->Enabled(); }

    // A new instruction of `banco` on its page (an existing one with `existente`).
    void Nova(int banco, bool existente = false) {
        // Loops call Nova once for each case, so the row left open by the case before is dropped
        // before a new one is inserted.
        CancelaEdicao();
        M().Insert();
        M().FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(banco);
        // The amount is small against the title's 1000, so rows posted with `existente` stay below
        // the title's ceiling even when a test posts more than one.
        M().FieldByName("VALOR")->SetAsInteger(100);
        // Posting and editing again moves the row from insert to edit state. The window's routines
        // treat the two differently: new rows get defaults that changed rows do not.
        if (existente) {
            M().Post();
            M().Edit();
        }
        // The layout has to be set before MostraTabBanco, which picks the page by it. Bank 237 has
        // two pages: "CNAB 240" leads to TabBradescoCNAB240, while tests of the other page set
        // "PAGFOR 500" after this call.
        Janela().leiaute_pagfor = banco == 237 ? "CNAB 240" : "";
        Janela().MostraTabBanco();
    }
    // The user picks the item whose caption starts with `legenda`.
    void Escolhe(const char* seletor, const std::string& legenda) {
        // Matches by the start of the caption, because some captions end in a tab or carry more
        // text. The first match wins, so `legenda` must be long enough to tell its item from those
        // above it. SelectItemByUser then runs the selector's handlers, which write the row.
        auto* combo = Janela().Controle<TComboBox>(seletor);
        for (int i = 0; i < combo->Items.Count(); ++i)
            if (combo->Items[i].rfind(legenda, 0) == 0) return (void)combo->SelectItemByUser(i);
        // Reached only when no caption matched. The failure is not fatal, so the checks after the
        // call still run, on a row that no pick has changed.
        ADD_FAILURE() << "no item " << legenda;
    }
    // The user picks the kind `codigo` in a database-list page's selector.
    void EscolheLista(const char* seletor, const std::string& codigo) {
        auto* lookup = Janela().Controle<TDBLookupComboBox>(seletor);
        TDataSet& lista = *Janela().Q_ModalidadePagFor;
        // The list's records and the selector's items are taken to be in the same order, but
        // records count from 1 and items from 0. A kind found on the third record has i = 2, is
        // read with SetRecNo(3) and picked with SelectItemByUser(2).
        for (int i = 0; i < lista.RecordCount(); ++i) {
            lista.SetRecNo(i + 1);
            if (lista.FieldByName("modalidade_pagamento")->AsString() == codigo) return (void)lookup->SelectItemByUser(i);
        }
        ADD_FAILURE() << "no kind " << codigo;
    }
};

// ---- The instruction's bank ---------------------------------------------------------------

TEST_F(ModalidadeFormasTest, TheBankEditRefusesABankWithoutRemittanceAndBringsThePayeeBankBack) {
    // The insert leaves out the remittance mark, so bank 104 is in the registry with a layout and
    // still counts as a bank no remittance goes to.
    testDb.Exec("INSERT INTO talpo_fin.banco (codigo_banco, nome, leiaute_pagfor) VALUES (104, 'Caixa', 'CNAB 240')");
    Nova(237);
    // The page is seen first so that its absence after the first refusal shows that the refused
    // exit took it away.
    EXPECT_TRUE(Aba("TabBradescoCNAB240"));
    // Known to the registry, but no remittance goes to it: refused like an unknown code.
    for (const char* banco : {"104", "999"}) {
        Poe("CODIGO_BANCO_MODALIDADE", banco);
        // The reply is queued before the exit runs, since the message appears inside that call.
        // The refusal then aborts but leaves the typed code in the field.
        ui.Answer(mrOk, "Banco não Localizado! Por favor, verifique!");
        EXPECT_THROW(Janela().DBEdit2Exit(nullptr), EAbort) << banco;
        EXPECT_FALSE(Aba("TabBradescoCNAB240"));
        EXPECT_EQ(Col("CODIGO_BANCO_MODALIDADE"), banco);
    }

    // A new row keeps a payee bank already chosen; a changed row goes back to the supplier's.
    Poe("CODIGO_BANCO_MODALIDADE", "237");
    Poe("CODIGO_BANCO_FORNECEDOR", "341");
    Janela().DBEdit2Exit(nullptr);
    // Nova had set "CNAB 240" by hand. The exit replaces it with the layout registered for bank
    // 237, "PAGFOR 500", and so another page of the same bank appears.
    EXPECT_EQ(Janela().leiaute_pagfor, "PAGFOR 500");
    EXPECT_TRUE(Aba("TabBradesco"));
    EXPECT_EQ(Col("BANCO_MODALIDADE"), "Banco Bradesco S.A.");
    EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "341");
    EXPECT_EQ(Col("BANCO_CREDITO"), "Itaú Unibanco S.A.");
    // An empty payee bank on a new row is filled from the supplier, 756. The value 341 above
    // survived only because it was already there.
    Poe("CODIGO_BANCO_FORNECEDOR", "");
    Janela().DBEdit2Exit(nullptr);
    EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "756");
    // Same bank and same payee code as before, but the row is now in edit instead of insert: 341
    // is replaced by the supplier's 756, and the bank's name follows it.
    M().Post();
    M().Edit();
    Poe("CODIGO_BANCO_FORNECEDOR", "341");
    Janela().DBEdit2Exit(nullptr);
    EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "756");
    EXPECT_EQ(Col("BANCO_CREDITO"), "Banco Cooperativo Sicoob S.A.");
}

TEST_F(ModalidadeFormasTest, TheBankLookUpOffersOnlyRemittanceBanksAndItsChoiceRunsTheExit) {
    // The name starts with "Banco C", just like that of bank 756, so both fit the text searched
    // for below. If 104 is missing from the result, the cause is the remittance condition and not
    // the text.
    testDb.Exec("INSERT INTO talpo_fin.banco (codigo_banco, nome, leiaute_pagfor) VALUES (104, 'Banco Caixa', 'CNAB 240')");
    Application->CreateForm(Application, &F_PesquisaGlobal);
    Nova(1);
    // The steps are queued now and run when the search window opens, which happens inside the F3
    // handler further down. Queued after the key, they would come too late.
    ui.When("TF_PesquisaGlobal")
        .Type("Word_Search", "banco c")
        .Click("B_Pesquisa")
        .Do([](TCustomForm&) {
            TQuery& q = *F_PesquisaGlobal->Query;
            // The order of the two searches matters: the one for 756 comes last and leaves the
            // result on that row, which is the one B_OK hands back to the bank edit.
            EXPECT_FALSE(q.Locate("Código", Variant(int64_t{104}))) << "no remittance goes to it";
            EXPECT_TRUE(q.Locate("Código", Variant(int64_t{756})));
        })
        .Click("B_OK");
    // The handler takes the key by reference, so it needs a variable and not the constant. The
    // pick is expected to do the work of the bank edit's exit as well: name, page and list of
    // kinds.
    Word f3 = VK_F3;
    Janela().DBEdit2->OnKeyDown(Janela().DBEdit2, f3, 0);
    EXPECT_EQ(Col("CODIGO_BANCO_MODALIDADE"), "756");
    EXPECT_EQ(Col("BANCO_MODALIDADE"), "Banco Cooperativo Sicoob S.A.");
    EXPECT_TRUE(Aba("TbSSicoob"));
    EXPECT_FALSE(Aba("TabBrasil"));
    EXPECT_GT(Janela().Q_ModalidadePagFor->RecordCount(), 0) << "the SICOOB kinds are listed";
}

// ---- Fixed lists ---------------------------------------------------------------------------

TEST_F(ModalidadeFormasTest, EachFixedKindStoresItsCodeAndCaptionAndWritesWhatItFixes) {
    // `codigo` is checked for each case, `colunas` only for the columns where the kind writes,
    // clears or deliberately keeps something. `existente` runs the pick on a posted row, where
    // fewer defaults apply.
    struct Caso {
        int banco;
        const char* seletor;
        const char* legenda;
        bool existente;
        const char* codigo;
        std::vector<std::pair<const char*, const char*>> colunas;
    };
    // The same code can mean different things at different banks: "02" is an own-bank credit at
    // 409 and a cheque at 341. The description is stored exactly as the item reads, even with a
    // tab at its end, so the expected texts keep those tabs.
    const Caso casos[] = {
        {356, "dbFormaLancamentoReal", "Tributo - DARF Normal", false, "16",
         {{"RAZAO_SOCIAL_FAVORECIDO", ""}, {"TIPO_PESSOA_FAVORECIDO", ""}, {"FINALIDADE_DOC", "22"}}},
        {356, "dbFormaLancamentoReal", "TED - Outra Titularidade", false, "41",
         {{"RAZAO_SOCIAL_FAVORECIDO", "Maria Aparecida O'Connor"}, {"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {356, "dbFormaLancamentoReal", "Crédito em Conta Corrente", false, "01",
         {{"CODIGO_BANCO_FORNECEDOR", "356"}, {"TIPO_CONTRIBUINTE", ""}}},
        {409, "dbFormaLancamentoUnb", "Crédito em Conta Corrente do Unibanco", false, "02",
         {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"FINALIDADE_DOC", "2"}, {"CODIGO_COMPENSACAO", "5"}}},
        {409, "dbFormaLancamentoUnb", "Tributo - DARF Simples", true, "05",
         {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", ""}}},
        {745, "dbFormaLancamentoCtb", "TED (novo)", false, "083", {{"CODIGO_FILIAL", ""}}},
        {745, "dbFormaLancamentoCtb", "Cheque administrativo", false, "073", {{"CODIGO_FILIAL", "010"}}},
        {341, "dbFormaLancamentoItau", "CHEQUE PAGAMENTO", false, "02",
         {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"CODIGO_BANCO_FORNECEDOR", "756"}, {"FINALIDADE_DOC", "20"}}},
        {237, "DBCBFormaLancamentoBradesco", "Tributo - IPVA", false, "25",
         {{"DESCRICAO_MODALIDADE", "Tributo - IPVA\t"}, {"FINALIDADE_DOC", "01"}}},
        {237, "DBCBFormaLancamentoBradesco", "Liquidação de Títulos do Próprio Banco", false, "30",
         {{"DESCRICAO_MODALIDADE", "Liquidação de Títulos do Próprio Banco"}}},
        {237, "DBCBFormaLancamentoBradesco", "TED - Outra Titularidade", true, "41",
         {{"DESCRICAO_MODALIDADE", "TED - Outra Titularidade \t"}, {"FINALIDADE_DOC", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda);
        Nova(c.banco, c.existente);
        // These four values are put in before the pick so that clearing and keeping can be told
        // apart. The cheque of bank 341 empties the account 90110 but leaves bank 756, and at bank
        // 745 kind 083 drops branch 010 while 073 keeps it.
        Poe("RAZAO_SOCIAL_FAVORECIDO", "Maria Aparecida O'Connor");
        Poe("CODIGO_FILIAL", "010");
        Poe("CODIGO_BANCO_FORNECEDOR", "756");
        Poe("CONTA_CORRENTE_FORNECEDOR", "90110");
        Escolhe(c.seletor, c.legenda);
        EXPECT_EQ(Col("MODALIDADE_PAGAMENTO"), c.codigo);
        for (const auto& [coluna, valor] : c.colunas) EXPECT_EQ(Col(coluna), valor) << coluna;
    }
}

// What a kind of payment writes into a choice's column is one of the choice's
// items, so the page shows it checked (a value the choice lacks shows none).
TEST_F(ModalidadeFormasTest, TheChoicesShowWhatTheKindsOfPaymentWrite) {
    struct Caso {
        int banco;
        const char* seletor;
        const char* legenda;
        const char* grupo;
        const char* item;
    };
    // Two of these kinds of bank 356 and the one of bank 409 are also in the table of the test
    // before, which checks the stored codes. Here the same picks are followed one step further, to
    // the item that the group on the page shows.
    const Caso casos[] = {
        {409, "dbFormaLancamentoUnb", "Crédito em Conta Corrente do Unibanco", "rgCamaraCompensacaoUnb", "DOC"},
        {356, "dbFormaLancamentoReal", "Tributo - DARF Normal", "cxDBRadioGroup2",
         "Pagamento de Contas, Tributos e Impostos"},
        {356, "dbFormaLancamentoReal", "Crédito em Conta Corrente", "rgTipoServicoReal", "Pagamento Fornecedor"},
        {399, "DBComboBox2", "Arrecadação de Tributos Federais", "AdrockDBRadioGroup12",
         "Pagamento da Guia da Previdência Social"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda);
        Nova(c.banco);
        Escolhe(c.seletor, c.legenda);
        const auto* grupo = Janela().Controle<TDBRadioGroup>(c.grupo);
        // This has to be fatal: a group whose column holds a value it does not know gives a
        // negative index, and the next line would use that to read Items.
        ASSERT_GE(grupo->ItemIndex(), 0) << c.grupo << " shows none of its items";
        EXPECT_EQ(grupo->Items[grupo->ItemIndex()], c.item) << c.grupo;
    }
    // The boleto pages' service kinds: only those of a bill or a tax.
    const auto* boleto = Janela().Controle<TDBRadioGroup>("rgTipoServicoDupBB");
    // Values holds what goes into the column and Items what the user reads, so the count and the
    // first code are checked on Values.
    EXPECT_EQ(boleto->Values.Count(), 4);
    EXPECT_EQ(boleto->Values[0], "14");
}

TEST_F(ModalidadeFormasTest, OnlyDarfNormalKeepsTheGpsCodeAndAPixTransferTakesTheSuppliersKeyWhenItHasNone) {
    // Both banks follow the same rules under different captions and page names, so one body serves
    // them and the `banco == 341` choices supply the words.
    for (const auto& [banco, seletor] : {std::pair{341, "dbFormaLancamentoItau"}, std::pair{237, "DBCBFormaLancamentoBradesco"}}) {
        SCOPED_TRACE(seletor);
        Nova(banco);
        // The parameter is set before the first pick. DARF Normal must leave it alone, and DARF
        // Simples, picked next on the same row, must clear it. In the opposite order the first
        // check would have nothing left to find.
        Poe("ID_PARAMETRO_PAGAMENTO_INSS", "1");
        Escolhe(seletor, banco == 341 ? "DARF NORMAL" : "Tributo - DARF Normal");
        EXPECT_EQ(Col("ID_PARAMETRO_PAGAMENTO_INSS"), "1");
        Escolhe(seletor, banco == 341 ? "DARF SIMPLES" : "Tributo - DARF Simples");
        EXPECT_EQ(Col("ID_PARAMETRO_PAGAMENTO_INSS"), "");

        // With both PIX columns empty, the transfer falls back on the supplier's e-mail key given
        // in SetUp. The payee's bank is emptied at the same time, because a transfer by key names
        // no account.
        Poe("CHAVE_PIX", "");
        Poe("TIPO_CHAVE", "");
        Escolhe(seletor, banco == 341 ? "PIX TRANSFERÊNCIA" : "Pix Transferência");
        EXPECT_EQ(Col("MODALIDADE_PAGAMENTO"), "45");
        EXPECT_EQ(Col("CHAVE_PIX"), "maria@oconnor.agr.br");
        EXPECT_EQ(Col("TIPO_CHAVE"), "02");
        EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "");
        EXPECT_TRUE(Aba(banco == 341 ? "tbPIX" : "TabPix"));
        // A key of the row's own now stands where the supplier's was. Picking the same kind again
        // must not replace it.
        Poe("CHAVE_PIX", "+5567999990000");
        Poe("TIPO_CHAVE", "01");
        Escolhe(seletor, banco == 341 ? "PIX TRANSFERÊNCIA" : "Pix Transferência");
        EXPECT_EQ(Col("CHAVE_PIX"), "+5567999990000");
        // A QR code payment carries no key, so even the one typed above is cleared.
        Escolhe(seletor, banco == 341 ? "PIX QR-CODE" : "Pix QR-CODE");
        EXPECT_EQ(Col("CHAVE_PIX"), "");
    }
}

TEST_F(ModalidadeFormasTest, BancoRealBillsWithBarCodeAreATaxUnlessTheyCollectFgts) {
    // Three ways through the same pick, all starting from purpose 30: a new row without the FGTS
    // mark gets 98, a new row with it gets 22, and an existing row with it keeps 30.
    for (const auto& [fgts, existente, esperada] : {std::tuple{"0", false, "98"}, std::tuple{"1", false, "22"},
                                                   std::tuple{"1", true, "30"}}) {
        SCOPED_TRACE(std::string(fgts) + (existente ? " existing" : " new"));
        Nova(356, existente);
        Poe("PAGAMENTO_FGTS", fgts);
        // The starting value differs from both codes the pick can write, so a result of 30 can
        // only mean that the purpose was left as it was.
        Poe("FINALIDADE_DOC", "30");
        Escolhe("dbFormaLancamentoReal", "Pagamento de Contas e Tributos com Código de Barras");
        EXPECT_EQ(Col("FINALIDADE_DOC"), esperada);
    }
}

TEST_F(ModalidadeFormasTest, FirstBradescoAndHsbcShowTheirSubPagesAndHsbcDefaultsThePayeeBank) {
    struct Dda {
        const char* banco;
        bool painel;
    };
    // The panel appears only when the payee's bank is known and is not 237 itself: 341 shows it,
    // 237 and an empty bank do not.
    for (const Dda& d : {Dda{"237", false}, Dda{"341", true}, Dda{"", false}}) {
        Nova(237);
        Janela().leiaute_pagfor = "PAGFOR 500";
        Poe("CODIGO_BANCO_FORNECEDOR", d.banco);
        Escolhe("DBComboBox1", "Rastreamento de Titulo (DDA)");
        EXPECT_EQ(Col("MODALIDADE_PAGAMENTO"), "30");
        EXPECT_TRUE(Aba("TabDDA"));
        EXPECT_FALSE(Aba("TabSheet_cc"));
        EXPECT_EQ(Visivel("Panel14"), d.painel) << d.banco;
    }
    // Goes on with the row of the last pass, whose payee bank is empty. The DOC page is reused for
    // this kind, so its caption has to change with the pick.
    Escolhe("DBComboBox1", "TED CIP");
    EXPECT_EQ(Col("CAMPO_LIVRE"), "C");
    EXPECT_EQ(Janela().Controle<TTabSheet>("TabSheet_doc")->Caption(), "TED CIP");
    EXPECT_TRUE(Janela().DBEdit1->ReadOnly());
    // The handler answers by setting the key to 0, which swallows it: a letter typed in the
    // selector cannot change its text.
    Word tecla = 'A';
    Janela().Controle<TComboBox>("DBComboBox1")->OnKeyDown(nullptr, tecla, 0);
    EXPECT_EQ(tecla, 0);

    struct Hsbc {
        const char* legenda;
        const char* antes;
        const char* depois;
        const char* aba;
    };
    // `antes` and `depois` are the payee's bank around the pick. An empty bank becomes 399, except
    // for the DOC, which stays empty. A bill of another bank cannot keep 399 and is emptied, while
    // a bank already chosen and allowed, such as 341 or 1, stays.
    const Hsbc casos[] = {
        {"Liquidação de Títulos em Carteira em outros Bancos", "399", "", "TabSheet2"},
        {"Liquidação de Títulos em Carteira em outros Bancos", "341", "341", "TabSheet2"},
        {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "", "399", "TabSheet2"},
        {"Crédito Conta Corrente", "", "399", "TabSheet1"},
        {"Crédito Administrativo", "1", "1", "TabSheet1"},
        {"DOC - Documento de Crédito", "", "", "TabSheet1"},
        {"Crédito em Conta Poupança", "", "399", "TabSheet1"},
        {"Emissão de Cheque Salário", "", "399", "TabSheet1"},
        {"Arrecadação de Tributos Federais", "", "399", "TabSheet1"},
    };
    for (const Hsbc& c : casos) {
        SCOPED_TRACE(std::string(c.legenda) + " " + c.antes);
        Nova(399);
        Poe("CODIGO_BANCO_FORNECEDOR", c.antes);
        Escolhe("DBComboBox2", c.legenda);
        EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), c.depois);
        EXPECT_TRUE(Visivel("PageControl3"));
        EXPECT_TRUE(Aba(c.aba));
        // A visible tab is not enough: the page control must also have turned to it, or the user
        // would still see the page of the kind chosen before.
        EXPECT_EQ(Janela().Controle<TPageControl>("PageControl3")->ActivePage()->Name(), c.aba);
    }
}

TEST_F(ModalidadeFormasTest, SantanderAsksForASantanderAccountAndWarnsOfAnObservationItCannotSend) {
    Nova(33);
    // The payee already banks at 33, so the first pick has nothing to complain about and no reply
    // is queued for it.
    Poe("CODIGO_BANCO_FORNECEDOR", "33");
    Escolhe("dbFormaLancamentoSantander", "Crédito em Conta Corrente"); // no box
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "000");
    Poe("CODIGO_BANCO_FORNECEDOR", "1");
    // With the payee at bank 1 the same pick shows the box and then sets the bank to 33 by itself,
    // so the credit is not left pointing at another bank.
    ui.Answer(IDOK, "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander");
    Escolhe("dbFormaLancamentoSantander", "Crédito em Conta Corrente");
    EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "33");
    EXPECT_EQ(ui.Messages().back().caption, ".:: Somente Transferência Bancária ::.");

    // The transcript is emptied here so that the count of messages at the end covers only the two
    // picks below: one message in all means that the savings pick gave none.
    ui.ClearTranscript();
    Escolhe("dbFormaLancamentoSantander", "Crédito em Conta Poupança"); // no warning
    EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "756") << "back to the supplier's bank";
    // The observation comes from the title opened in SetUp. The message only warns: kind 17 is
    // stored all the same.
    ui.Answer(mrOk, "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite "
                    "o envio.\nPor Favor verificar.");
    Escolhe("dbFormaLancamentoSantander", "Tributo - GPS");
    EXPECT_EQ(Col("MODALIDADE_PAGAMENTO"), "17");
    EXPECT_EQ(ui.Messages().size(), 1u);
}

// ---- Database-list banks -------------------------------------------------------------------

TEST_F(ModalidadeFormasTest, BanrisulNewRowsSetTheChamberByKindAndAPixByBankDataKeepsTheAccount) {
    Nova(41);
    // A purpose is put in before the pick to see whether the defaults of a new row overwrite it.
    // This bank keeps 10, while the two banks at the end of the test replace it with 20.
    Poe("FINALIDADE_DOC", "10");
    EscolheLista("cmbBanrisulModalidade", "41");
    EXPECT_EQ(Col("DESCRICAO_MODALIDADE"), "TED - Outra Titularidade");
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "018");
    EXPECT_FALSE(Ativo("rgpBanrisulCamaraCompensacao"));
    EXPECT_EQ(Col("FINALIDADE_DOC"), "10") << "Banrisul keeps a purpose already chosen";
    EXPECT_EQ(Col("INDICATIVO_FORMA_PAGAMENTO"), "01");
    EXPECT_TRUE(Aba("tabBanrisulContaCorrente"));
    // Going from the TED to a credit must undo what the TED fixed: chamber 018 is emptied and the
    // chamber group can be used again.
    EscolheLista("cmbBanrisulModalidade", "01");
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "");
    EXPECT_TRUE(Ativo("rgpBanrisulCamaraCompensacao"));

    // Kind of key "05" means a PIX by bank data. It has to be in the row before kind 45 is picked,
    // because it decides whether the account is kept or dropped.
    Poe("TIPO_CHAVE", "05");
    Poe("CODIGO_BANCO_FORNECEDOR", "756");
    Poe("CONTA_CORRENTE_FORNECEDOR", "90110");
    // Left over from an earlier boleto, as it were. The pick keeps the account but clears this
    // line, which a PIX does not use.
    Poe("LINHA_DIGITAVEL_BOLETO", "123456789012");
    EscolheLista("cmbBanrisulModalidade", "45");
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "009");
    EXPECT_EQ(Col("CODIGO_BANCO_FORNECEDOR"), "756");
    EXPECT_EQ(Col("CONTA_CORRENTE_FORNECEDOR"), "90110");
    EXPECT_EQ(Col("LINHA_DIGITAVEL_BOLETO"), "");
    EXPECT_TRUE(Ativo("pnlBanrisulPix"));

    for (const auto& [banco, seletor] : {std::pair{637, "cmbSofisaModalidade"}, std::pair{756, "DBLkC_ModalidadeSicoob"}}) {
        Nova(banco);
        Poe("FINALIDADE_DOC", "10");
        EscolheLista(seletor, "01");
        EXPECT_EQ(Col("FINALIDADE_DOC"), "20") << banco;
        EXPECT_EQ(Col("FINALIDADE_TED"), "5") << banco;
    }
}

TEST_F(ModalidadeFormasTest, PageRoutinesShowTheKindsSubPageAndItsControls) {
    // An existing Sofisa row changed to a TED: the page routine fixes the chamber.
    Nova(637, true);
    // On a row in edit the defaults for new rows do not apply, so chamber 018 and the locked group
    // must come from the routine that sets up the page.
    EscolheLista("cmbSofisaModalidade", "44");
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "018");
    EXPECT_FALSE(Ativo("rgpSofisaCamaraCompensacao"));
    // Kind 47 pays by QR code, so the QR code edit is open and the key edit closed.
    EscolheLista("cmbSofisaModalidade", "47");
    EXPECT_TRUE(Aba("tabSofisaPIX"));
    EXPECT_TRUE(Ativo("edt_sofisa_pix_qrcode"));
    EXPECT_FALSE(Ativo("edt_Sofisa_chave_pix"));

    Nova(756);
    EscolheLista("DBLkC_ModalidadeSicoob", "17");
    EXPECT_TRUE(Aba("TbSTributoSicoob"));
    EXPECT_FALSE(Aba("TbSCreditoCCSicoob"));
    EXPECT_FALSE(Visivel("DBEdit189"));
    EXPECT_FALSE(Visivel("PnlFavorecidoCPF_CNPJSicoob"));
    // The length of this edit follows the kind: 6 characters for kind 17, and 8 for kind 16, as
    // its label's DDMMAAAA has. Both kinds are picked in turn on one row, so the limit and the
    // hidden controls must change back and forth.
    EXPECT_EQ(Janela().Controle<TDBEdit>("DBEditExercicioSicoob")->MaxLength(), 6);
    EscolheLista("DBLkC_ModalidadeSicoob", "16");
    EXPECT_TRUE(Visivel("DBEdit189"));
    EXPECT_TRUE(Visivel("SpBCodigoPagamentoSicoob"));
    EXPECT_FALSE(Visivel("PnlFavorecidoCPF_CNPJSicoob"));
    EXPECT_EQ(Janela().Controle<TDBEdit>("DBEditExercicioSicoob")->MaxLength(), 8);
    EXPECT_EQ(Janela().Controle("LblExercicioSicoob")->Caption(), "Exercício (DDMMAAAA)");
    // A kind the routines do not know shows no sub-page.
    Poe("MODALIDADE_PAGAMENTO", "99");
    // The kind was written straight into the field, which runs no selector handler, so the page
    // has to be asked to follow it.
    Janela().ConfiguraTelaPorBancoModalidade();
    EXPECT_FALSE(Visivel("PgCSicoob"));

    Nova(422);
    // This bank's kinds are letters, not numbers. The cheque and the TED share one tab, so each
    // pick must set the caption and the chamber panel anew, or the second would show the first
    // one's.
    EscolheLista("cmbSafraModalidade", "CHQ");
    EXPECT_EQ(Janela().Controle("tabSafraContaCorrente")->Caption(), "Cheque Administrativo");
    EXPECT_FALSE(Visivel("pnlSafraCamaraCompensacao"));
    EXPECT_EQ(Col("TIPO_DOCUMENTO"), "OUT");
    EscolheLista("cmbSafraModalidade", "TED");
    EXPECT_EQ(Janela().Controle("tabSafraContaCorrente")->Caption(), "DOC / TED / Crédito em Conta");
    EXPECT_TRUE(Visivel("pnlSafraCamaraCompensacao"));
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "02");
    EXPECT_FALSE(Ativo("rgpSafraCamaraCompensacao"));
}

TEST_F(ModalidadeFormasTest, SicoobForgetsTheKindOfBarCodeOnlyWhenANewRowLeavesABoletoForACredit) {
    Nova(756);
    auto* rotulo = Janela().Controle("LblTipoCodigoBarraSicoob");
    EscolheLista("DBLkC_ModalidadeSicoob", "30");
    EXPECT_EQ(Col("FINALIDADE_DOC"), "3");
    Poe("ID_TIPO_CODBAR", "1");
    // The caption is set by hand to stand for the kind of bar code shown on the page. It must be
    // emptied together with ID_TIPO_CODBAR, so that page and row agree.
    rotulo->SetCaption("Bloqueto");
    EscolheLista("DBLkC_ModalidadeSicoob", "01");
    EXPECT_EQ(Col("ID_TIPO_CODBAR"), "");
    EXPECT_EQ(rotulo->Caption(), "");

    // The same steps again, but leaving kind 03, which is no boleto. The credit then has no reason
    // to forget the kind of bar code, and both the column and the label stay.
    EscolheLista("DBLkC_ModalidadeSicoob", "03");
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "700");
    Poe("ID_TIPO_CODBAR", "1");
    rotulo->SetCaption("Bloqueto");
    EscolheLista("DBLkC_ModalidadeSicoob", "01");
    EXPECT_EQ(Col("ID_TIPO_CODBAR"), "1");
    EXPECT_EQ(rotulo->Caption(), "Bloqueto");
}

// Leaving the bank edit without changing the bank sets no page up again: a
// new row keeps the PIX key and the purpose typed since.
TEST_F(ModalidadeFormasTest, LeavingTheBankEditUnchangedKeepsWhatWasTypedOnTheNewRow) {
    Nova(41);
    EscolheLista("cmbBanrisulModalidade", "45");
    // Items count from 0 and the stored codes from "01", so the third item, index 2, is stored as
    // "03". The group is used as a user would, after the pick of kind 45.
    Janela().Controle<TDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->SelectByUser(2);
    Poe("CHAVE_PIX", "12345678909");
    Janela().DBEdit2Exit(Janela().DBEdit2);
    EXPECT_EQ(Col("CHAVE_PIX"), "12345678909");
    EXPECT_EQ(Col("TIPO_CHAVE"), "03");
    EXPECT_EQ(Col("CODIGO_COMPENSACAO"), "009");

    for (const auto& [banco, seletor] : {std::pair{637, "cmbSofisaModalidade"}, std::pair{756, "DBLkC_ModalidadeSicoob"}}) {
        Nova(banco);
        EscolheLista(seletor, "01");
        // Both values differ from the defaults the pick has just written, 20 and 5, so a second
        // set-up of the page would show at once.
        Poe("FINALIDADE_DOC", "10");
        Poe("FINALIDADE_TED", "3");
        Janela().DBEdit2Exit(Janela().DBEdit2);
        EXPECT_EQ(Col("FINALIDADE_DOC"), "10") << banco;
        EXPECT_EQ(Col("FINALIDADE_TED"), "3") << banco;
        // Another bank is set up as a new row: its defaults.
        Poe("CODIGO_BANCO_MODALIDADE", banco == 637 ? "756" : "637");
        // The two banks are swapped, 637 for 756 and back. Now the code really changes, and the
        // typed purpose 10 gives way to the default 20.
        Janela().DBEdit2Exit(Janela().DBEdit2);
        EXPECT_EQ(Col("FINALIDADE_DOC"), "20") << banco;
    }
}

// The first Bradesco page runs the DOC holder's click and the boleto bank's
// check once for each pick of a kind that needs it.
TEST_F(ModalidadeFormasTest, FirstBradescoKindsRunTheHolderClickAndTheBoletoBankCheckOnce) {
    Nova(237);
    // Nova has already shown the CNAB 240 page. The layout is changed and MostraTabBanco called
    // again to bring up the page whose controls are counted here.
    Janela().leiaute_pagfor = "PAGFOR 500";
    Janela().MostraTabBanco();
    // The counting handlers stay on the window after the test's body, while
    // the fixture closes it: they count into what outlives the body.
    auto cliques = std::make_shared<int>(0), saidas = std::make_shared<int>(0);
    auto* titularidade = Janela().Controle<TDBRadioGroup>("AdrockRadioGroup2");
    auto* banco = Janela().Controle<TDBEdit>("edBanco");
    // Each new handler counts and then calls the one it replaces, captured before the assignment,
    // so the page behaves as usual while it is being counted.
    titularidade->OnClick = [cliques, clique = titularidade->OnClick](TComponent* c) { ++*cliques, clique(c); };
    banco->OnExit = [saidas, saida = banco->OnExit](TComponent* c) { ++*saidas, saida(c); };
    Poe("CODIGO_BANCO_FORNECEDOR", "341");
    Poe("CAMPO_LIVRE", "C"); // as "TED CIP" writes it: the holder's group is not moved by the data
    // Each pair holds the expected clicks of the holder's group and exits of the boleto bank edit.
    // A boleto runs only the bank check, DOC and both TEDs only the click, a credit neither. A
    // count of 2 would mean that a pick ran the same routine twice.
    const std::pair<const char*, std::pair<int, int>> casos[] = {
        {"Título de Terceiro", {0, 1}}, {"DOC - Documento Ordem", {1, 0}}, {"TED CIP", {1, 0}},
        {"TED STR", {1, 0}}, {"Crédito Conta Corrente", {0, 0}}};
    for (const auto& [legenda, vezes] : casos) {
        *cliques = *saidas = 0;
        // Both counters were set to 0 just before, so each pick is judged alone, although all five
        // run on the same row.
        Escolhe("DBComboBox1", legenda);
        EXPECT_EQ(*cliques, vezes.first) << legenda;
        EXPECT_EQ(*saidas, vezes.second) << legenda;
    }
}

} // namespace

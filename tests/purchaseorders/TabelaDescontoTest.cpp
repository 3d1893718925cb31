// The order detail's discount tables against the real server: rows of the
// company's table copied into the order through the filter dialog, each
// committed on its own, and a copied row's percentage changed.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchaseorders/TF_TabelaDescontoDetalhe.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Order 11 of company 1, whose table has rows 1, 2 (boi até 16@), 11 (boi
// acima de 16@), 12 (vaca até 12@) and 13 (vaca acima de 12@); row 14 is the
// second company's.
class TabelaDescontoTest : public OrdemDetalheComPesquisaTeste {
protected:
    // The statement handed to the base empties the table of copied rows. The tests below count on
    // starting without copies: several insert their own row under key 900, and some queries read
    // the whole table without naming the order.
    TabelaDescontoTest() : OrdemDetalheComPesquisaTeste("delete from talpo_pec.ordem_compra_tabela_desconto") {}

    // Opens order 11 on its discount tab and runs the given steps there. The dialogs open inside
    // this call, so their scripts and the answers to their questions have to be registered before
    // it.
    void NoDetalhe(const std::function<void(ScriptedDriver::Script&)>& during) {
        NaAbaDaOrdem(11, "tabTabelaDesconto", during);
    }
    // One run of the insert dialog with the four filters.
    void Copia(const char* especie, const char* classificacao, const char* tipificacao, const char* qualidade) {
        // Registered first, because the dialog appears when the button below is clicked. Each
        // value is followed by Leave, so that the field's exit handling has run before the next
        // one is typed.
        ui.When("TF_OrdemCompraDetalheInsereTabelaDesconto")
            .Type("nedtEspecie", especie)
            .Leave()
            .Type("nedtClassificacao", classificacao)
            .Leave()
            .Type("nedtTipificacao", tipificacao)
            .Leave()
            .Type("nedtQualidade", qualidade)
            .Leave()
            .Click("btnConfirma");
        NoDetalhe([](ScriptedDriver::Script& s) { s.Click("btnIncluirTabelaDesconto"); });
    }
    // Gives one "id:percentage:has creation date:creation user" entry per copied row, in id order,
    // so "11:9.00:false:" is a row with neither date nor user. The inner coalesce matters: a null
    // user would make the whole entry null and string_agg would drop the row. The outer one turns
    // no rows into an empty string.
    std::string Copiadas() {
        return testDb.Scalar("select coalesce(string_agg(id_tabela_desconto || ':' || percentual_desconto::numeric(5,2) "
                             "|| ':' || (data_criacao is not null) || ':' || coalesce(usuario_criacao, ''), ' ' "
                             "order by id_tabela_desconto), '') from talpo_pec.ordem_compra_tabela_desconto "
                             "where id_ordem_compra_gado = 11");
    }
};

// Zero filters offer every row of the company not yet copied; a second run
// finds nothing; a refused confirmation copies nothing.
TEST_F(TabelaDescontoTest, ZeroFiltersCopyEveryUncopiedRowOnce) {
    const std::string usuario = testDb.Scalar("select upper(session_user)");
    // Row 11 counts as already copied, which leaves 4 of the company's 5 rows to offer. Its 9
    // percent and empty creation columns tell it apart from rows the dialog writes.
    testDb.Exec("insert into talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_tabela_desconto, "
                "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto) values (900, 11, 11, 9)");
    // After the refusal the script leaves the dialog through B_Sair, a step Copia does not need
    // once the copy is confirmed.
    ui.Answer(mrNo, "Existem 4 registro(s) a ser(em) gerados. Deseja continuar?");
    ui.When("TF_OrdemCompraDetalheInsereTabelaDesconto").Click("btnConfirma").Click("B_Sair");
    NoDetalhe([](ScriptedDriver::Script& s) { s.Click("btnIncluirTabelaDesconto"); });
    EXPECT_EQ(Copiadas(), "11:9.00:false:");

    // The count is still 4, so the refused run left no row behind. Typing zeros offers the same
    // rows as the untouched filters did above.
    ui.Answer(mrYes, "Existem 4 registro(s) a ser(em) gerados. Deseja continuar?");
    Copia("0", "0", "0", "0");
    // Row 11 still reads 9.00 without creation data: the copy adds the missing rows and does not
    // overwrite one that is there.
    EXPECT_EQ(Copiadas(), "1:3.50:true:" + usuario + " 2:5.00:true:" + usuario + " 11:9.00:false: 12:2.50:true:" +
                              usuario + " 13:6.00:true:" + usuario)
        << ui.TranscriptText();

    ui.Answer(mrOk, "Não existem registros a serem gerado(s).");
    ui.When("TF_OrdemCompraDetalheInsereTabelaDesconto").Click("btnConfirma").Click("B_Sair");
    NoDetalhe([](ScriptedDriver::Script& s) { s.Click("btnIncluirTabelaDesconto"); });
}

// Each filter narrows the candidates; an unknown code leaves its label empty.
TEST_F(TabelaDescontoTest, FiltersNarrowTheRowsCopied) {
    struct Caso {
        const char* nome;
        const char* filtros[4];
        const char* copiadas;
    };
    // The filters stand in the order Copia takes them: species, classification, typification,
    // quality. The last case combines two of them, and both must hold: bulls of quality 1 give
    // rows 1 and 11, but not 2.
    const Caso casos[] = {
        {"species 2 (cows)", {"2", "0", "0", "0"}, "12 13"},
        {"classification 2", {"0", "2", "0", "0"}, "11"},
        {"typification 2", {"0", "0", "2", "0"}, "11 13"},
        {"quality 1 of bulls", {"1", "0", "0", "1"}, "1 11"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Copied rows are not offered again, so each case needs an empty table. Without this,
        // typification 2 would find nothing: row 13 would be left from the first case and row 11
        // from the second.
        testDb.Exec("delete from talpo_pec.ordem_compra_tabela_desconto");
        // No text is given because the number in the question differs from case to case.
        ui.Answer(mrYes);
        Copia(caso.filtros[0], caso.filtros[1], caso.filtros[2], caso.filtros[3]);
        EXPECT_EQ(testDb.Scalar("select string_agg(id_tabela_desconto::text, ' ' order by id_tabela_desconto) "
                                "from talpo_pec.ordem_compra_tabela_desconto"),
                  caso.copiadas)
            << ui.TranscriptText();
    }
    // Starts as a mark no label is expected to show, so the final comparison with an empty string
    // also proves that the step reading the label ran.
    std::string rotulo = "?";
    ui.When("TF_OrdemCompraDetalheInsereTabelaDesconto")
        .Type("nedtEspecie", "77")
        .Leave()
        .Do([&](TCustomForm& f) {
            rotulo = static_cast<TF_OrdemCompraDetalheInsereTabelaDesconto&>(f).lblEspecie->Caption();
        })
        .Click("B_Sair");
    NoDetalhe([](ScriptedDriver::Script& s) { s.Click("btnIncluirTabelaDesconto"); });
    EXPECT_EQ(rotulo, "");
}

// A new percentage stamps the order's row with the change date and user and
// leaves the company's table as it was.
TEST_F(TabelaDescontoTest, ChangingAPercentageStampsOnlyTheOrdersRow) {
    // The copy starts with the same 2.5 as the company's row 12, and with a creation user that
    // must survive the change.
    testDb.Exec("insert into talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_tabela_desconto, "
                "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto, usuario_criacao) values "
                "(900, 12, 11, 2.5, 'ANTIGO')");
    bool chavesFechadas = false;
    ui.When("TF_TabelaDescontoDetalhe")
        .Do([&](TCustomForm& f) {
            // Read while the form is open. The flag starts false, so the test also fails if the
            // form never appears.
            auto& d = static_cast<TF_TabelaDescontoDetalhe&>(f);
            chavesFechadas = !d.edtEspecie->Enabled() && !d.btnClassificacao->Enabled() && d.vCodigoEmpresa == 1;
        })
        .Type("edtPercentual", "7,25")
        .Leave()
        .Click("B_Grava");
    NoDetalhe([](ScriptedDriver::Script& s) { s.DblClick("DBGridTabelaDesconto"); });
    EXPECT_TRUE(chavesFechadas);
    // There is no coalesce around the change user on purpose: a null there makes the whole
    // concatenation null, and the comparison fails.
    EXPECT_EQ(testDb.Scalar("select percentual_desconto::numeric(5,2) || ':' || usuario_criacao || ':' || "
                            "(data_alteracao is not null) || ':' || usuario_alteracao "
                            "from talpo_pec.ordem_compra_tabela_desconto"),
              "7.25:ANTIGO:true:" + testDb.Scalar("select upper(session_user)"))
        << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select percentual_desconto::numeric(5,2) from talpo_pec.tabela_desconto "
                            "where id_tabela_desconto = 12"),
              "2.50");
}

// The lots' totals are reread once the new percentage is written, so that
// they read it.
TEST_F(TabelaDescontoTest, TheLotTotalsAreRereadWithTheNewPercentage) {
    testDb.Exec("insert into talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_tabela_desconto, "
                "id_tabela_desconto, id_ordem_compra_gado, percentual_desconto) values (900, 12, 11, 2.5)");
    std::vector<std::string> lidos;
    // Registered before the detail opens, since the double click at the end of the next script is
    // what brings this form up.
    ui.When("TF_TabelaDescontoDetalhe").Type("edtPercentual", "7,25").Leave().Click("B_Grava");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Do([&](TCustomForm& f) {
             auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
             // Hooked in before the double click and after the detail has opened, so the list
             // holds readings from rereads caused by the change. The handler runs just before the
             // totals open and thus records the percentage they are about to find.
             d.Q_TotalLAPreco->BeforeOpen = [&lidos](TDataSet* totais) {
                 TQuery q(nullptr);
                 // The probe takes the database name of the totals query itself, so it looks
                 // through the same database component and not through the test's own connection.
                 q.SetDatabaseName(static_cast<TQuery*>(totais)->DatabaseName());
                 q.SQL().SetText("select percentual_desconto::numeric(5,2) from talpo_pec.ordem_compra_tabela_desconto "
                                 "where id_ordem_compra_tabela_desconto = 900");
                 q.Open();
                 lidos.push_back(q.Fields(0)->AsString());
             };
         }).DblClick("DBGridTabelaDesconto");
    });
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(lidos.empty()) << ui.TranscriptText();
    // The first reading is the one that counts: totals reopened before the write would have put
    // "2,50" here, even if a later reread saw the new value.
    EXPECT_EQ(lidos.front(), "7,25");
}


// With the purchase-authority control on, an approved or a closed order keeps
// its copy through a user who may change the discount tables: the cows' rows
// are copied and a copied row's percentage changed.
TEST_F(TabelaDescontoTest, AnApprovedOrClosedOrderKeepsItsCopyWithThePurchaseAuthorityOn) {
    // The employee row for the session's user is deleted before it is inserted, so that exactly
    // this one, with the right to change discount tables, answers for the user.
    testDb.Exec("update talpo_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1;"
                "delete from talpo_rh.funcionario where username = upper(session_user);"
                "insert into talpo_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, "
                "altera_tab_desconto_gado) values (991, 'Comprador', upper(session_user), 1, 1)");
    for (const char* situacao : {"AP", "FE"}) {
        SCOPED_TRACE(situacao);
        // Clearing the copies keeps the expected count at 2 in the second round as well, since
        // rows copied in the first would no longer be offered.
        testDb.Exec(std::string("delete from talpo_pec.ordem_compra_tabela_desconto;"
                                "update talpo_pec.ordem_compra_gado set situacao = '") +
                    situacao + "' where id_ordem_compra_gado = 11");
        ui.Answer(mrYes, "Existem 2 registro(s) a ser(em) gerados. Deseja continuar?");
        Copia("2", "0", "0", "0");
        EXPECT_EQ(testDb.Scalar("select string_agg(id_tabela_desconto::text, ' ' order by id_tabela_desconto) "
                                "from talpo_pec.ordem_compra_tabela_desconto where id_ordem_compra_gado = 11"),
                  "12 13")
            << ui.TranscriptText();
        ui.When("TF_TabelaDescontoDetalhe").Type("edtPercentual", "7,25").Leave().Click("B_Grava");
        NoDetalhe([](ScriptedDriver::Script& s) { s.DblClick("DBGridTabelaDesconto"); });
        // Rows 12 and 13 arrive with 2.50 and 6.00. The double click changes the grid's current
        // row, and "2.50 7.25" shows that it was row 13 and that row 12 kept its value.
        EXPECT_EQ(testDb.Scalar("select string_agg(percentual_desconto::numeric(5,2)::text, ' ' order by "
                                "percentual_desconto) from talpo_pec.ordem_compra_tabela_desconto"),
                  "2.50 7.25")
            << ui.TranscriptText();
    }
}

} // namespace

// The slaughter schedule of a day opened from the order detail, against a
// fresh clone of the demo database: new lots take the day's next sequence,
// only the detail's order's lots may be removed, lots in pens or weighed
// stay, and the moves follow the export and the company's closing rule.

#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraAlteraEscalaAbate.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/core/DateTime.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

#include <libpq-fe.h>

using namespace platform;

namespace {

constexpr int kDia = 10; // days ahead: line 1 has no demo lots then

class EscalaAbateDetalheTest : public OrdemDetalheTeste {
protected:
    void SetUp() override {
        OrdemDetalheTeste::SetUp();
        hoje = IsoToDateTime(testDb.Scalar("select current_date"));
    }

    std::string Ordem() {
        return testDb.Scalar(
            "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, "
            "data_compra, data_abate, situacao, id_entidade_proprietario, id_propriedade_rural, usuario, cabeca, "
            "id_destino_abate) values (nextval('talpo_pec.sq_ordem_compra_gado'), 1, 1, current_date, current_date + " +
            std::to_string(kDia) + ", 'PE', 201, 301, 'COMPRADOR', 30, 1) returning id_ordem_compra_gado");
    }
    std::string Lote(const std::string& ordem, int sequencia) {
        return testDb.Scalar("insert into talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, data, sequencia, "
                             "numero_lote) values (" + ordem + ", 1, current_date + " + std::to_string(kDia) + ", " +
                             std::to_string(sequencia) + ", " + std::to_string(sequencia) + ") returning id_lote_abate");
    }
    std::string Sequencia(const std::string& lote) {
        return testDb.Scalar("select sequencia from talpo_pec.lote_abate where id_lote_abate = " + lote);
    }

    // Opens the order in the detail, its schedule from "Cadastrar Escala de
    // Abate", runs `during` there and leaves both windows.
    void NaEscala(const std::string& ordem, const std::function<void(TF_OrdemCompraAlteraEscalaAbate&)>& during) {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem)))) << ordem;
        ui.When("TF_OrdemCompraDetalhe").Tab("TabSheet12").Tab("TabSheet4").Click("btnEscalaAbate").Click("B_Sair");
        ui.When("TF_OrdemCompraAlteraEscalaAbate")
            .Do([&](TCustomForm& f) { during(static_cast<TF_OrdemCompraAlteraEscalaAbate&>(f)); })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }

    static bool Em(TF_OrdemCompraAlteraEscalaAbate& e, const std::string& lote) {
        return e.MainTable->Locate("ID_LOTE_ABATE", Variant(std::stod(lote)));
    }

    TDateTime hoje;
};

} // namespace

TEST_F(EscalaAbateDetalheTest, NewLotsFollowTheDaysSequenceOnlyTheOrdersLotsAreRemovedAndMovesSwap) {
    const std::string outra = Ordem(), ordem = Ordem();
    const std::string daOutra = Lote(outra, 7);
    NaEscala(ordem, [&](TF_OrdemCompraAlteraEscalaAbate& e) {
        // The order has no lot: the day is its slaughter date; the line is fixed.
        EXPECT_EQ(e.DataAbate(), hoje + kDia);
        EXPECT_FALSE(e.DBLookupComboBox1->Enabled());
        EXPECT_FALSE(e.DateEdit1->Enabled());
        ASSERT_EQ(e.MainTable->RecordCount(), 1);
        EXPECT_TRUE(e.SpeedButton3->Enabled());
        // Another order's lot cannot be removed here.
        EXPECT_FALSE(e.B_Exclui->Enabled());
        EXPECT_FALSE(e.Exclui1->Enabled());

        ASSERT_TRUE(Application->Click(e.B_Novo));
        const std::string novo = testDb.Scalar("select id_lote_abate from talpo_pec.lote_abate where id_ordem_compra_gado = " + ordem);
        ASSERT_FALSE(novo.empty());
        EXPECT_EQ(Sequencia(novo), "8");
        ASSERT_EQ(e.MainTable->RecordCount(), 2);

        // Bringing the new lot forward swaps it with its neighbour; putting the
        // other back does the same; the window stays on the moved lot.
        ASSERT_TRUE(Em(e, novo));
        ASSERT_TRUE(Application->Click(e.SpeedButton3));
        EXPECT_EQ(Sequencia(novo), "7");
        EXPECT_EQ(Sequencia(daOutra), "8");
        EXPECT_EQ(e.MainTable->FieldByName("ID_LOTE_ABATE")->AsString(), novo);
        ASSERT_TRUE(Application->Click(e.SpeedButton3)); // already first: nothing moves
        EXPECT_EQ(Sequencia(novo), "7");

        // A lot in a pen stays; without pens it goes without a question.
        ASSERT_TRUE(Em(e, novo));
        ASSERT_TRUE(e.B_Exclui->Enabled());
        testDb.Exec("insert into talpo_pec.lote_abate_curral (id_lote_abate, curral, quantidade) values (" + novo + ", 'C01', 10)");
        ui.Answer(mrOk, "O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais");
        ASSERT_TRUE(Application->Click(e.B_Exclui));
        EXPECT_EQ(e.MainTable->RecordCount(), 2);
        testDb.Exec("delete from talpo_pec.lote_abate_curral where id_lote_abate = " + novo);

        // A weighed lot stays too, with its weighings; the database refuses
        // the delete as well (a weighing recorded after the check).
        testDb.Exec("insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2) "
                    "values (99001, " + novo + ", 1, 120, 121)");
        ASSERT_TRUE(Em(e, novo));
        ui.Answer(mrOk, "O Lote não pode ser excluído.\rO Lote já possui pesagem de carcaça ou abate iniciado.");
        ASSERT_TRUE(Application->Click(e.B_Exclui));
        EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.carcaca_pesagem where id_lote_abate = " + novo), "1");
        EXPECT_TRUE(Em(e, novo));
        EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.lote_abate where id_lote_abate = " + novo), "1");
        {
            testsupport::PgConnPtr outra = testDb.Connect();
            PGresult* r = PQexec(outra.get(), ("delete from talpo_pec.lote_abate where id_lote_abate = " + novo).c_str());
            EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
            PQclear(r);
        }
        testDb.Exec("delete from talpo_pec.carcaca_pesagem where id_lote_abate = " + novo);

        ASSERT_TRUE(Em(e, novo));
        ASSERT_TRUE(Application->Click(e.B_Exclui));
        EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.lote_abate where id_lote_abate = " + novo), "0");
        EXPECT_EQ(e.MainTable->RecordCount(), 1);
    });
}

TEST_F(EscalaAbateDetalheTest, AnEmptyDayStartsAtOneAndAWeighedCarcassStopsTheMovesWhenTheCompanyClosesTheSchedule) {
    const std::string ordem = Ordem();
    testDb.Exec("update talpo_pec.parametros set fechamento_escala_abate = 1 where codigo_empresa = 1");
    NaEscala(ordem, [&](TF_OrdemCompraAlteraEscalaAbate& e) {
        EXPECT_TRUE(e.MainTable->IsEmpty());
        EXPECT_FALSE(e.SpeedButton3->Enabled());
        EXPECT_FALSE(e.SpeedButton1->Enabled());
        ASSERT_TRUE(Application->Click(e.B_Novo));
        const std::string novo = testDb.Scalar("select id_lote_abate from talpo_pec.lote_abate where id_ordem_compra_gado = " + ordem);
        EXPECT_EQ(Sequencia(novo), "1");
        EXPECT_TRUE(e.SpeedButton3->Enabled());
        // A second lot is refused by the detail: the order has one already.
        ui.Answer(mrOk, "Já existe um Lote Abate lançado para esta Ordem de Compra");
        ASSERT_TRUE(Application->Click(e.B_Novo));
        EXPECT_EQ(e.MainTable->RecordCount(), 1);

        testDb.Exec("insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2) "
                    "values (99002, " + novo + ", 1, 120, 121)");
        e.Localiza();
        EXPECT_FALSE(e.SpeedButton3->Enabled());
        EXPECT_FALSE(e.SpeedButton1->Enabled());
        EXPECT_FALSE(e.Exportada());
    });
}

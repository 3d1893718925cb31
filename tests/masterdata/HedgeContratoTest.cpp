// Hedge contracts: the maturity and its futures code, the release of the
// hedges' prices (one each or one weighted average), the checks that stop a
// release or its undo, and the negotiated contracts' window.

#include "masterdata/TF_HedgeContrato.h"
#include "masterdata/TF_HedgeContratoDetalhe.h"
#include "masterdata/TF_HedgeContratoDetalheMateriaPrima.h"

#include "platform/core/DateTime.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/cxControls.h"
#include "tests/masterdata/MasterdataFixture.h"

#include <string>

using namespace platform;

namespace {

// Drives the hedge list and its edit windows as a user would and compares the outcome with the
// database rows. A test inserts its hedges first, then opens the list, whose search reads them,
// marks rows and presses btnLiberar, which releases or undoes depending on its state. Hedges go
// from "D" (not released) to "L" (released) and back, and a release also writes
// valor_arroba_liberado on the negotiated contracts. Answers and window scripts are set up before
// the click that needs them, because the windows run inside that click.
class HedgeContratoTest : public MasterdataTest {
protected:
    // The release looks for a supply contract that starts or ends in the maturity month. These
    // dates let a June 2026 hedge pass on the start date, while a July 2026 one would find no
    // match of its own.
    void SetUp() override {
        MasterdataTest::SetUp();
        // Supplier 5202 is rancher 2, whose approved supply contract 1 runs from June 2026.
        testDb.Exec("update talpo_pec.contrato_mp set data_vigencia_inicial = date '2026-06-01', "
                    "data_vigencia_final = date '2027-05-31' where id_contrato_mp = 1");
    }

    // Hedge `id` of company 1 for supplier 5202, maturing at the end of
    // `mes`, with negotiated contracts `negociados` (id, price, discount, quantity).
    void Hedge(int id, const std::string& mes, const std::string& negociados, int precoMedio = 0,
               const std::string& situacao = "D") {
        // The insert names no columns, so the values must follow the table's column order. `mes`
        // is "YYYY-MM": "2026-06" becomes 2026-06-01 and is stored as 2026-06-30.
        testDb.Exec("insert into talpo_pec.contrato_hedge values (" + std::to_string(id) + ", 1, 5202, " +
                    "last_day(date '" + mes + "-01'), 'BGI', '" + situacao + "', " + std::to_string(precoMedio) + ")");
        // An empty list means a hedge without contracts; passing it on would leave a VALUES clause
        // with no rows, which is a syntax error. Released prices are not set here, so even a hedge
        // inserted as "L" has none until the test writes them.
        if (!negociados.empty())
            testDb.Exec("insert into talpo_pec.contrato_hedge_negociado (id_contrato_hedge_negociado, "
                        "id_contrato_hedge, data_trava, valor_arroba, desconto_arroba, quantidade_contratos) "
                        "select n, " + std::to_string(id) + ", date '2026-03-02', v, d, q from (values " + negociados +
                        ") x(n, v, d, q)");
    }

    // Call it after the hedges are inserted, since the click on B_Localiza is what loads them. The
    // date range is wide enough for the June and July 2026 maturities used here. The click is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    TF_HedgeContrato* Lista() {
        Application->CreateForm(Application, &F_HedgeContrato);
        F_HedgeContrato->Show();
        F_HedgeContrato->edtDataInicial->SetDate(IsoToDateTime("2026-01-01"));
        F_HedgeContrato->edtDataFinal->SetDate(IsoToDateTime("2027-12-31"));
        EXPECT_TRUE(Application->Click(F_HedgeContrato->B_Localiza));
        return F_HedgeContrato;
    }

    // Leaves the list standing on the row it ticked, so the hedge marked last is the current one.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Marca(TF_HedgeContrato* lista, int id) {
        ASSERT_TRUE(lista->MainTable->Locate("id_contrato_hedge", id));
        ASSERT_TRUE(lista->cxGrid1->TickCellByUser("colSelecionado"));
    }

    // Gives the released prices in contract order as one string, with trailing zeros cut and "-"
    // for a price not yet released: 300.00 and null read "300 -".
    std::string Liberados(int hedge) {
        return Scalar("select string_agg(coalesce(trim_scale(valor_arroba_liberado)::text, '-'), ' ' order by "
                      "id_contrato_hedge_negociado) from talpo_pec.contrato_hedge_negociado where id_contrato_hedge = " +
                      std::to_string(hedge));
    }
    std::string Situacao(int hedge) {
        return Scalar("select situacao_hedge from talpo_pec.contrato_hedge where id_contrato_hedge = " +
                      std::to_string(hedge));
    }
};

TEST_F(HedgeContratoTest, TheFuturesCodeFollowsTheMaturityMonthAndYear) {
    // The code is BGI, the futures month letter (F January, M June, Q August, Z December) and the
    // year's last two digits, so 2005 must keep its zero: "05". The days vary to show that only
    // month and year count.
    const struct {
        const char* data;
        const char* codigo;
        const char* descricao;
    } casos[] = {{"2026-01-31", "BGIF26", "Janeiro / 2026"},
                 {"2026-06-15", "BGIM26", "Junho / 2026"},
                 {"2005-08-01", "BGIQ05", "Agosto / 2005"},
                 {"2030-12-31", "BGIZ30", "Dezembro / 2030"}};
    for (const auto& c : casos) {
        const masterdata::CodigoHedge codigo = masterdata::CodigoHedgeDoVencimento(IsoToDateTime(c.data));
        EXPECT_EQ(codigo.Codigo, c.codigo) << c.data;
        EXPECT_EQ(codigo.Descricao, c.descricao) << c.data;
    }
}

TEST_F(HedgeContratoTest, ANewHedgeNeedsAMaturityAndStoresTheLastDayOfItsMonth) {
    TF_HedgeContrato* lista = Lista();
    // The unknown supplier 99999 is refused on leaving the field, the known 5202 passes, and the
    // first save is refused for want of a maturity. Only the second save, with the date typed,
    // stores the hedge.
    ui.When("TF_HedgeContratoDetalhe")
        .Type("DBEditFornecedor", "99999")
        .Leave("DBEditFornecedor")
        .Type("DBEditFornecedor", "5202")
        .Leave("DBEditFornecedor")
        .Click("B_Grava")
        .Type("DBDateEditVencimento", "15/06/2026")
        .Click("B_Grava");
    ui.Answer(mrOk, "Atenção! Fornecedor não localizado no Sistema! ");
    ui.Answer(mrOk, "Atenção! É Necessário informar a Data Vencimento! ");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    // Hedge 900 is left out so that the row read is the new one. The typed 15/06/2026 must come
    // back as 2026-06-30.
    EXPECT_EQ(Scalar("select codigo_fornecedor || ' ' || data_vencimento::date || ' ' || codigo_hedge || ' ' || "
                     "situacao_hedge || ' ' || liberar_preco_medio from talpo_pec.contrato_hedge where id_contrato_hedge <> 900"),
              "5202 2026-06-30 BGIM26 D 0");
    EXPECT_EQ(lista->MainTable->FieldByName("descricao_codigo")->AsString(), "Junho / 2026");
    EXPECT_EQ(lista->MainTable->FieldByName("descricao_situacao")->AsString(), "Não Liberado");
}

TEST_F(HedgeContratoTest, ReleasingGivesEachContractItsNetPriceOrTheWeightedAverage) {
    // Released together, the average runs over all four contracts of both hedges:
    // 330 x (10 x 300 + 30 x 280 + 20 x 300 + 20 x 290) / (330 x 80) = 23200 / 80 = 290
    // (the June hedge's own two alone would give 285). The July hedge, without the
    // average, gives each contract its net price.
    Hedge(1, "2026-06", "(11, 310, 10, 10), (12, 280, null, 30)", 1);
    // The net price is price less discount, and a null discount counts as zero: contract 12 nets
    // 280, contract 21 nets 310 - 10 = 300.
    Hedge(2, "2026-07", "(21, 310, 10, 20), (22, 290, 0, 20)", 0);
    TF_HedgeContrato* lista = Lista();
    Marca(lista, 2);
    Marca(lista, 1); // the list stands on the June hedge, whose supplier has a contract starting in June
    ui.Answer(mrYes, "Deseja liberar o contrato selecionado?");
    ASSERT_TRUE(Application->Click(lista->btnLiberar));
    EXPECT_EQ(Situacao(1) + Situacao(2), "LL");
    EXPECT_EQ(Liberados(1), "290 290");
    EXPECT_EQ(Liberados(2), "300 290");
    EXPECT_EQ(lista->btnLiberar->Caption(), "&Desfazer Liberação");
    // The list's sums: 40 contracts of 330 arrobas.
    ASSERT_TRUE(lista->MainTable->Locate("id_contrato_hedge", 1));
    EXPECT_EQ(lista->MainTable->FieldByName("peso_contrato")->DisplayText(), "13.200,00");
    // The value keeps to the net prices, not to the released average: 330 x (10 x 300 + 30 x 280)
    // = 3,762,000, where 13,200 arrobas at 290 would give 3,828,000.
    EXPECT_EQ(lista->MainTable->FieldByName("valor_contrato")->DisplayText(), "3.762.000,00");

    // With only released rows selected there is nothing to release.
    lista->btnLiberar->SetCaption("&Liberar Aplicação");
    // Both hedges are already "L", so the button would offer the undo; the caption set by hand is
    // what makes the click ask the release question again.
    ui.Answer(mrYes, "Deseja liberar o contrato selecionado?");
    ui.Answer(mrOk, "É Necessário selecionar um registro! ");
    ASSERT_TRUE(Application->Click(lista->btnLiberar));
}

TEST_F(HedgeContratoTest, AReleaseThatFailsOnTheSecondHedgeReleasesNeitherAndWritesNoPrice) {
    Hedge(1, "2026-06", "(11, 310, 10, 10)", 1);
    Hedge(2, "2026-07", "(21, 330, 0, 5)", 1);
    testDb.Exec("create function public.recusa() returns trigger language plpgsql as "
                "$$ begin raise exception 'hedge recusado'; end $$");
    // The second hedge fails when it is saved "L", or when its contract is priced.
    const char* falhas[] = {"before update of situacao_hedge on talpo_pec.contrato_hedge for each row "
                            "when (new.id_contrato_hedge = 2)",
                            "before update of valor_arroba_liberado on talpo_pec.contrato_hedge_negociado "
                            "for each row when (new.id_contrato_hedge = 2)"};
    TF_HedgeContrato* lista = Lista();
    Marca(lista, 2);
    Marca(lista, 1);
    for (const char* falha : falhas) {
        // The trigger refuses hedge 2 alone. Hedge 1 is never refused itself, so finding it at "D"
        // without a price shows that the release is all or nothing.
        testDb.Exec(std::string("create trigger recusa ") + falha + " execute function public.recusa()");
        ui.Answer(mrYes, "Deseja liberar o contrato selecionado?");
        ui.When("TF_Erro").Click("SpeedButton1");
        ASSERT_TRUE(Application->Click(lista->btnLiberar));
        EXPECT_EQ(Situacao(1) + Situacao(2), "DD") << falha;
        EXPECT_EQ(Liberados(1) + " " + Liberados(2), "- -") << falha;
        // The list shows both as they are stored, still selected: the next try releases both.
        for (int linha : {1, 2}) {
            EXPECT_EQ(ui.CellAsDrawn(*lista, "cxGrid1", linha, "colSituacao").text, "Não Liberado") << falha;
            EXPECT_EQ(ui.CellAsDrawn(*lista, "cxGrid1", linha, "colSelecionado").text, "1") << falha;
        }
        EXPECT_EQ(lista->btnLiberar->Caption(), "&Liberar Aplicação") << falha;
        // DROP TRIGGER needs the table, and only the second trigger text contains "negociado".
        // Left in place, a trigger would also refuse the later rounds and the final release.
        testDb.Exec("drop trigger recusa on " +
                    std::string(std::string(falha).find("negociado") != std::string::npos
                                    ? "talpo_pec.contrato_hedge_negociado"
                                    : "talpo_pec.contrato_hedge"));
    }
    // No row is marked again: this try relies on the marks that outlived both failures.
    ui.Answer(mrYes, "Deseja liberar o contrato selecionado?");
    ASSERT_TRUE(Application->Click(lista->btnLiberar));
    EXPECT_EQ(Situacao(1) + Situacao(2), "LL");
    // The average over both hedges: (10 x 300 + 5 x 330) / 15 = 4650 / 15 = 310.
    EXPECT_EQ(Liberados(1) + " " + Liberados(2), "310 310");
}

TEST_F(HedgeContratoTest, AReleaseNeedsASupplyContractStartingOrEndingInTheMaturityMonth) {
    // The contract now covers June 2026 but neither starts nor ends in it, and being in force is
    // not enough: the release must be refused.
    testDb.Exec("update talpo_pec.contrato_mp set data_vigencia_inicial = date '2026-01-01', "
                "data_vigencia_final = date '2026-12-31' where id_contrato_mp = 1");
    Hedge(1, "2026-06", "(11, 310, 10, 10)");
    TF_HedgeContrato* lista = Lista();
    Marca(lista, 1);
    ui.Answer(mrYes, "Deseja liberar o contrato selecionado?");
    ui.Answer(mrOk, "Atenção! Fornecedor 5202 - Agropecuária Santa Helena Ltda não possui Contrato de Fornecimento "
                    "de Matéria-Prima ativo no mês Junho / 2026! ");
    ASSERT_TRUE(Application->Click(lista->btnLiberar));
    EXPECT_EQ(Situacao(1), "D");
    EXPECT_EQ(Liberados(1), "-");
}

TEST_F(HedgeContratoTest, UndoingStopsAtAHedgeUsedByAnOrderReleasedForInvoicing) {
    Hedge(1, "2026-06", "(11, 310, 10, 10)", 0, "L");
    Hedge(2, "2026-07", "(21, 300, 0, 5)", 0, "L");
    // Hedge() leaves released prices empty, so they are filled in as a release without the average
    // would do; contract 11 gets 310 - 10 = 300.
    testDb.Exec("update talpo_pec.contrato_hedge_negociado set valor_arroba_liberado = valor_arroba - desconto_arroba");
    const std::string ordem = Scalar("select min(o.id_ordem_compra_gado) from talpo_pec.ordem_compra_gado o "
                                     "join talpo_pec.lote_abate l on l.id_ordem_compra_gado = o.id_ordem_compra_gado");
    // Contract 21 belongs to hedge 2, so only that hedge is tied to the order. The date in
    // data_liberacao_fat is what turns the tie into a refusal.
    testDb.Exec("insert into talpo_pec.contrato_hedge_negociado_oc values (1, 21, " + ordem + ", 100);"
                "update talpo_pec.lote_abate set data_liberacao_fat = now() where id_ordem_compra_gado = " + ordem);
    const std::string abate =
        Scalar("select to_char(data_abate, 'DD/MM/YYYY') from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = " +
               ordem);
    TF_HedgeContrato* lista = Lista();
    // With both hedges marked, hedge 1 is undone and hedge 2 is then refused. Unlike a release, an
    // undo is not rolled back as a whole.
    ASSERT_TRUE(Application->Click(lista->btnSelecionarTodos));
    EXPECT_EQ(lista->btnLiberar->Caption(), "&Desfazer Liberação");
    ui.Answer(mrYes, "Deseja desfazer a liberação do contrato?");
    ui.Answer(mrOk, "Atenção! Operação não permitida! Contrato HEDGE aplicado na Ordem de Compra " + ordem +
                        " Data de Abate " + abate + ". ");
    ASSERT_TRUE(Application->Click(lista->btnLiberar));
    // The hedge undone before the refusal stays undone, its prices kept.
    EXPECT_EQ(Situacao(1) + Situacao(2), "DL");
    EXPECT_EQ(Liberados(1), "300");

    // From the edit window the current hedge is undone whatever its mark.
    testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat = null");
    // With no marks left, only the current row can tell the edit window which hedge to undo. The
    // order still uses contract 21, but without the invoicing date that no longer blocks the undo.
    ASSERT_TRUE(Application->Click(lista->btnDesmarcarTodos));
    ASSERT_TRUE(lista->MainTable->Locate("id_contrato_hedge", 2));
    // While the hedge is released, no contract can be added; undoing it must enable the button and
    // turn the caption in the same open window.
    ui.When("TF_HedgeContratoDetalhe")
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_HedgeContratoDetalhe&>(f);
            EXPECT_FALSE(d.btnIncluirContrato->Enabled());
        })
        .Click("btnLiberar")
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_HedgeContratoDetalhe&>(f);
            EXPECT_TRUE(d.btnIncluirContrato->Enabled());
            EXPECT_EQ(d.btnLiberar->Caption(), "&Liberar Aplicação");
        })
        .Click("B_Sair");
    ui.Answer(mrYes, "Deseja desfazer a liberação do contrato?");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(Situacao(2), "D");
}

TEST_F(HedgeContratoTest, ANegotiatedContractIsStoredWithItsTotalsAndShowsItsApplications) {
    Hedge(1, "2026-06", "");
    TF_HedgeContrato* lista = Lista();
    ASSERT_TRUE(lista->MainTable->Locate("id_contrato_hedge", 1));
    // Typed values use the decimal comma and day/month/year. The totals must be there before the
    // save: net 310.50 - 10.50 = 300, weight 2 x 330 = 660, value 660 x 300 = 198000.
    ui.When("TF_HedgeContratoDetalheMateriaPrima")
        .Type("DBDateEditTrava", "02/03/2026")
        .Type("DBEditValorArroba", "310,50")
        .Type("DBEditDesconto", "10,50")
        .Type("DBEditQuantidade", "2")
        .Type("DBEditObservacao", "Trava março")
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_HedgeContratoDetalheMateriaPrima&>(f);
            EXPECT_EQ(d.MainTable->FieldByName("valor_liquido")->AsString(), "300");
            EXPECT_EQ(d.MainTable->FieldByName("peso_contrato")->AsString(), "660");
            EXPECT_EQ(d.MainTable->FieldByName("valor_contrato")->AsString(), "198000");
        })
        .Click("B_Grava");
    // btnIncluirContrato opens the window scripted above, whose own B_Grava stores the contract;
    // this one is left through B_Sair without a save.
    ui.When("TF_HedgeContratoDetalhe").Click("btnIncluirContrato").Click("B_Sair");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    // The 330 arrobas per contract were never typed, yet must be stored with the row.
    EXPECT_EQ(Scalar("select to_char(data_trava, 'YYYY-MM-DD') || ' ' || valor_arroba || ' ' || desconto_arroba || ' ' "
                     "|| quantidade_contratos || ' ' || peso_arroba_por_contrato || ' ' || observacao "
                     "from talpo_pec.contrato_hedge_negociado where id_contrato_hedge = 1"),
              "2026-03-02 310.50 10.50 2 330 Trava março");
}

} // namespace

// The quota and price release desk against the demo's order of the second
// plant, slaughtered today at 325.00 against 300.00 negotiated and a cash
// quota of 310.00.

#include "masterdata/TF_LiberacaoCotaOC.h"
#include "masterdata/TF_LiberacaoCotaOCDetalhe.h"

#include "platform/core/DateTime.h"
#include "platform/data/Field.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/masterdata/MasterdataFixture.h"

#include <tuple>
#include <vector>

using namespace platform;

namespace {

// Plays the release desk on one order and compares the windows with the rows they leave behind.
// Each test first shapes the order by SQL, since the list reads it on opening, then calls Abre,
// registers a script for the detail window with the answers to its messages, and clicks B_Detalhe,
// which plays them. Results are read back through Scalar, whose session is not the host's and so
// sees committed rows alone. The order's id is shared by the helpers and the SQL of the tests.
class LiberacaoCotaTest : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // Sets the company for the session to 2, the one that owns the order held in `ordem`. The
        // base set-up runs before it.
        db.Execute("select pkg_talpo.set_empresa(2)");
    }

    // The list on the demo order (the second plant's, today).
    TF_LiberacaoCotaOC* Abre() {
        Application->CreateForm(Application, &F_LiberacaoCotaOC);
        F_LiberacaoCotaOC->Show();
        // B_Detalhe opens the order the list stands on, so the cursor has to be on the demo order
        // before a test clicks it.
        EXPECT_TRUE(F_LiberacaoCotaOC->Q_OrdemCompra->Locate("id_ordem_compra_gado", std::stod(ordem)));
        return F_LiberacaoCotaOC;
    }

    // Gives the distinct states joined by commas: "L" means that every item of the order is
    // released, while a mix would read "A,L". Comparing with a single letter therefore checks all
    // items at once.
    std::string SituacaoItens() {
        return Scalar("select string_agg(distinct situacao, ',') from talpo_pec.item_ordem_compra_gado "
                      "where id_ordem_compra_gado = " + ordem);
    }
    // Counts the releases of this order alone, reached from release to price line to lot. The
    // count stays text, so tests compare it with "0" or "1".
    std::string Liberacoes() {
        return Scalar("select count(*) from talpo_pec.lote_abate_preco_liberado r join talpo_pec.lote_abate_preco p "
                      "using (id_lote_abate_preco) join talpo_pec.lote_abate l using (id_lote_abate) "
                      "where l.id_ordem_compra_gado = " + ordem);
    }
    // A cow line of the same lot at 300.00 against a cash quota of 290.00.
    void SegundaLinha() {
        // Selecting from the lots gives one cow line per lot of the order. Its 300 lies above the
        // quota of 290, so it awaits a release like the ox line, and a run can then meet two lines
        // in different states.
        testDb.Exec("insert into talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, tipo_peso, quantidade, "
                    "peso, peso_liquido, valor_unitario, valor_unitario_original, id_especie_gado_nota) "
                    "select id_lote_abate, 2, 'Morto', 5, 1000, 1000, 300, 280, 2 from talpo_pec.lote_abate "
                    "where id_ordem_compra_gado = " + ordem);
    }

    // Filled while the fixture is being constructed, after its base part but before SetUp, so the
    // demo data must be there by then. It is kept as text because it is joined into SQL; Abre
    // turns it into a number for Locate.
    const std::string ordem = Scalar("select id_ordem_compra_gado from talpo_pec.ordem_compra_gado "
                                     "where codigo_empresa = 2 and id_linha_producao = 4");
};

TEST_F(LiberacaoCotaTest, ReleasingTheLastAwaitingPriceReleasesTheItemsAndAnUndoTurnsThemBack) {
    TF_LiberacaoCotaOC* lista = Abre();
    EXPECT_TRUE(lista->vUtilizaLiberacaoPrecoLote);
    EXPECT_EQ(lista->Q_OrdemCompra->FieldByName("Situação Preço")->AsString(), "Aguardando Liberação Preço");
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Do([this](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            EXPECT_TRUE(f.ModoLote());
            EXPECT_TRUE(f.GroupBox_PrecosLote->Visible());
            EXPECT_EQ(f.Q_LoteAbatePreco->RecordCount(), 1);
            // The calculated unit is the 300.00 negotiated, not the 325.00 of the slaughter, and
            // is shown beside the cash quota of 310.00.
            EXPECT_EQ(f.Q_LoteAbatePreco->FieldByName("Unit. Calculado")->AsFloat(), 300.0);
            EXPECT_EQ(f.Q_Item->FieldByName("Preço Cota")->AsFloat(), 310.0);
            // The focused item row is drawn white on dark blue.
            const DrawnCell item = ui.CellAsDrawn(form, "cxGridItem", 1, "Espécie");
            EXPECT_EQ(item.font, clWhite);
            EXPECT_EQ(item.background, TF_LiberacaoCotaOCDetalhe::CorFundoFocado);
            // No line has a release yet, so there is nothing to undo. After B_Liberar the two
            // buttons change places.
            EXPECT_FALSE(f.B_ExcluirLiberacao->Enabled());
        })
        .Check("cxGridLote", "colLoteSelecionado")
        .Cell("cxGridLote", "colUnitLiberado", "325")
        .Cell("cxGridLote", "colJustificativa", "Lote acima do padrão")
        .Click("B_Liberar")
        .Do([](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            EXPECT_FALSE(f.B_Liberar->Enabled());
            EXPECT_TRUE(f.B_ExcluirLiberacao->Enabled());
            // A released unit is locked; to alter it the release has to be undone first.
            EXPECT_TRUE(f.Q_LoteAbatePreco->FieldByName("Unit. Liberado")->ReadOnly());
        })
        .Click("B_Sair");
    ui.Answer(mrYes, "Confirma a liberação de preços para os itens selecionados?");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
    // The order had a single awaiting price line, so releasing it leaves none waiting and the
    // items turn from A to L.
    EXPECT_EQ(SituacaoItens(), "L");
    // No filter is needed, as this is the one release in the table. The cast trims the released
    // price to two decimals, while the earlier price, 0 for a first release, shows the four of its
    // column.
    EXPECT_EQ(Scalar("select r.preco_liberado::numeric(15,2) || ' ' || r.justificativa || ' ' || r.preco_anterior "
                     "from talpo_pec.lote_abate_preco_liberado r"),
              "325.00 Lote acima do padrão 0.0000");
    // The list is neither reopened nor searched again: closing the detail window is enough for it
    // to show the new status.
    EXPECT_EQ(lista->Q_OrdemCompra->FieldByName("Situação Preço")->AsString(), "Liberado");

    // The second visit marks the released line and undoes it. The release row is deleted, and the
    // items and the order go back to awaiting.
    ui.When("TF_LiberacaoCotaOCDetalhe").Click("B_MarcarTodos").Click("B_ExcluirLiberacao").Click("B_Sair");
    ui.Answer(mrYes, "Confirma a exclusão das liberações de preço?");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
    EXPECT_EQ(SituacaoItens(), "A");
    EXPECT_EQ(Liberacoes(), "0");
    EXPECT_EQ(lista->Q_OrdemCompra->FieldByName("Situação Preço")->AsString(), "Aguardando Liberação Preço");
}

TEST_F(LiberacaoCotaTest, ARunWithoutAReleasedUnitLeavesNoneOfItsRows) {
    SegundaLinha();
    TF_LiberacaoCotaOC* lista = Abre();
    // B_MarcarTodos selects both lines, but just the ox line has a released unit typed. The cow
    // line makes the run fail.
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Do([](TCustomForm& form) {
            EXPECT_EQ(static_cast<TF_LiberacaoCotaOCDetalhe&>(form).Q_LoteAbatePreco->RecordCount(), 2);
        })
        .Cell("cxGridLote", "colUnitLiberado", "325")
        .Cell("cxGridLote", "colJustificativa", "Boi acima da cota")
        .Click("B_MarcarTodos")
        .Click("B_Liberar")
        .Click("B_Sair");
    ui.Answer(mrYes, "Confirma a liberação").Answer(mrOk, "Erro Informe um valor a ser liberado");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
    // The ox line was complete and could have been released alone, yet its row is gone too: a run
    // is kept whole or not at all.
    EXPECT_EQ(Liberacoes(), "0");
    EXPECT_EQ(SituacaoItens(), "A");
}

// With the host's transaction open a run works inside it: a failed run leaves
// nothing of its own and the host's transaction goes on; a good one waits for
// the host's commit.
TEST_F(LiberacaoCotaTest, ARunJoinsTheTransactionTheHostHoldsOpen) {
    SegundaLinha();
    // Counts over the host's own connection, which sees rows that are not committed yet.
    // Liberacoes looks from another session and sees them after the commit. The value is copied
    // before PQclear because the result owns its text.
    auto liberacoesNaSessao = [this] {
        PGresult* r = PQexec(host.get(), "select count(*) from talpo_pec.lote_abate_preco_liberado");
        const std::string n = PQgetvalue(r, 0, 0);
        PQclear(r);
        return n;
    };
    // Opened on the raw connection before any window exists, so the run finds a transaction it did
    // not start and must not end.
    PQclear(PQexec(host.get(), "BEGIN"));
    TF_LiberacaoCotaOC* lista = Abre();
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Cell("cxGridLote", "colUnitLiberado", "325")
        .Cell("cxGridLote", "colJustificativa", "Boi acima da cota")
        .Click("B_MarcarTodos")
        .Click("B_Liberar")
        .Click("B_Sair");
    ui.Answer(mrYes, "Confirma a liberação").Answer(mrOk, "Erro Informe um valor a ser liberado");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
    // An SQL error that is not rolled back to a savepoint would show here as PQTRANS_INERROR, and
    // a rollback of the whole transaction as idle. INTRANS means that the host can carry on after
    // the failed run.
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    EXPECT_EQ(liberacoesNaSessao(), "0");

    // Same entries as before, but now the ox line alone is checked. The cow line without a unit
    // stays out of the run, so it succeeds.
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Cell("cxGridLote", "colUnitLiberado", "325")
        .Cell("cxGridLote", "colJustificativa", "Boi acima da cota")
        .Check("cxGridLote", "colLoteSelecionado")
        .Click("B_Liberar")
        .Click("B_Sair");
    ui.Answer(mrYes, "Confirma a liberação");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    // The pair of counts tells the sessions apart: 1 inside the host's transaction, 0 outside it.
    // Had the run committed by itself, the second would already be 1.
    EXPECT_EQ(liberacoesNaSessao(), "1");
    EXPECT_EQ(Liberacoes(), "0");
    PQclear(PQexec(host.get(), "COMMIT"));
    EXPECT_EQ(Liberacoes(), "1");
}

TEST_F(LiberacaoCotaTest, ASelectionOfReleasedRowsOnlyAsksForARecord) {
    // The ox line is released before the list opens, so the window meets it as an earlier release
    // with its unit locked.
    testDb.Exec("insert into talpo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, id_lote_abate_preco, "
                "preco_anterior, preco_liberado, usuario_liberacao, data_liberacao, justificativa) "
                "select 900, p.id_lote_abate_preco, 0, 325, 'GERENTE', current_date, 'Liberado antes' "
                "from talpo_pec.lote_abate_preco p join talpo_pec.lote_abate l using (id_lote_abate) "
                "where l.id_ordem_compra_gado = " + ordem);
    SegundaLinha();
    TF_LiberacaoCotaOC* lista = Abre();
    // The released ox line cannot be typed on; the cow line is left unselected.
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Do([](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            EXPECT_FALSE(Application->TypeCell(f.cxGridLote, "colUnitLiberado", "1"));
        })
        .Check("cxGridLote", "colLoteSelecionado")
        .Click("B_Liberar")
        .Click("B_Sair");
    // The confirmation comes first, and the selection is examined after it. A released line can be
    // checked but does not count as something to release, so the run ends with the request for a
    // record.
    ui.Answer(mrYes, "Confirma a liberação").Answer(mrOk, "É Necessário selecionar um registro!");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
    // Still the one row inserted above; the run neither doubled nor removed it.
    EXPECT_EQ(Liberacoes(), "1");
}

TEST_F(LiberacaoCotaTest, TheQuotaPriceFollowsThePaymentKindOfTheOrder) {
    // 315.00 is above the cash quota (310.00) and below the term quota (318.00).
    testDb.Exec("update talpo_pec.lote_abate_preco p set valor_unitario = 315 from talpo_pec.lote_abate l "
                "where l.id_lote_abate = p.id_lote_abate and l.id_ordem_compra_gado = " + ordem);
    // With "VI" the cash quota applies: 315 is above 310, so the line needs a release and 1 row
    // shows. With "PR" the term quota applies: 315 is below 318, so the grid is empty.
    for (const auto& [forma, linhas] : {std::pair{"VI", 1}, std::pair{"PR", 0}}) {
        // Names the payment kind in a failure message, as both passes run the same assertions.
        SCOPED_TRACE(forma);
        testDb.Exec(std::string("update talpo_pec.forma_pagamento_ordem_compra set forma_pagamento = '") + forma +
                    "' where id_ordem_compra_gado = " + ordem);
        TF_LiberacaoCotaOC* lista = Abre();
        ui.When("TF_LiberacaoCotaOCDetalhe")
            .Do([linhas](TCustomForm& form) {
                EXPECT_EQ(static_cast<TF_LiberacaoCotaOCDetalhe&>(form).Q_LoteAbatePreco->RecordCount(), linhas);
            })
            .Click("B_Sair");
        ASSERT_TRUE(Application->Click(lista->B_Detalhe));
        // Frees the list along with the other forms the application owns, so the next pass reads
        // the changed order into a new one. F_Erro and F_PesquisaGlobal5 go with them and are
        // created again for that pass.
        Application->FreeOwnedComponents();
        Application->CreateForm(Application, &F_Erro);
        Application->CreateForm(Application, &F_PesquisaGlobal5);
    }
}

TEST_F(LiberacaoCotaTest, WithoutAPaymentFormTheDetailDoesNotOpen) {
    testDb.Exec("delete from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = " + ordem);
    TF_LiberacaoCotaOC* lista = Abre();
    // No script is registered for the detail window: the click has to end with this message.
    ui.Answer(mrOk, "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
}

TEST_F(LiberacaoCotaTest, AContractOrderOpensInLotPriceModeWhateverTheParameters) {
    // Turns lot prices off for the company, so that a contract on the order is the one thing left
    // that can bring them on.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_liberacao_preco = 0 where codigo_empresa = 2");
    for (const bool contrato : {false, true}) {
        SCOPED_TRACE(contrato);
        testDb.Exec(std::string("update talpo_pec.ordem_compra_gado set id_contrato_mp = ") + (contrato ? "1" : "null") +
                    " where id_ordem_compra_gado = " + ordem);
        TF_LiberacaoCotaOC* lista = Abre();
        // The list's flag mirrors the company parameter and stays false in both passes. The lot
        // mode of the contract order is decided when the detail opens, from the order itself.
        EXPECT_FALSE(lista->vUtilizaLiberacaoPrecoLote);
        ui.When("TF_LiberacaoCotaOCDetalhe")
            .Do([contrato](TCustomForm& form) {
                auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
                EXPECT_EQ(f.ModoLote(), contrato);
                EXPECT_EQ(f.GroupBox_PrecosLote->Visible(), contrato);
                // The order awaits its release: in item view its released price may be typed.
                EXPECT_EQ(f.cxGridItemView->GetColumnByFieldName("Preço Liberado")->Editable(), !contrato);
                // Items are ticked in item view alone; in lot mode the selection is made on the
                // price lines of the other grid.
                EXPECT_EQ(f.cxGridItemView->GetColumnByFieldName("selecionado")->Visible, !contrato);
            })
            .Click("B_Sair");
        ASSERT_TRUE(Application->Click(lista->B_Detalhe));
        Application->FreeOwnedComponents();
        Application->CreateForm(Application, &F_Erro);
        Application->CreateForm(Application, &F_PesquisaGlobal5);
    }
}

TEST_F(LiberacaoCotaTest, InItemViewAnAwaitingItemIsRedAndItsPriceAndNoteAreTypedOnlyWhileTheOrderAwaits) {
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_liberacao_preco = 0, validar_cota_oc = 0 "
                "where codigo_empresa = 2");
    // The ox item is released; a cow item awaits its release.
    testDb.Exec("update talpo_pec.item_ordem_compra_gado set situacao = 'L' where id_ordem_compra_gado = " + ordem);
    // Adds the cow item in state A beside the ox item in state L, giving the grid one row of each
    // kind to draw.
    testDb.Exec("insert into talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade, "
                "valor_arroba, situacao, forma_pagamento) values (" + ordem + ", 2, 5, 300, 'A', 'VI')");
    TF_LiberacaoCotaOC* lista = Abre();
    // One awaiting item is enough to keep the whole order awaiting, though the ox item is
    // released.
    ASSERT_EQ(lista->Q_OrdemCompra->FieldByName("Situação Preço")->AsString(), "Aguardando Liberação Preço");
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Do([this](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            ASSERT_FALSE(f.ModoLote());
            ASSERT_EQ(f.Q_Item->RecordCount(), 2);
            // Focused the ox row is white; the cow row below it red.
            EXPECT_EQ(ui.CellAsDrawn(form, "cxGridItem", 1, "Espécie").font, clWhite);
            EXPECT_EQ(ui.CellAsDrawn(form, "cxGridItem", 2, "Espécie").font, clRed);
        })
        .ClickCell("cxGridItem", 2, "Espécie")
        .Do([this](TCustomForm& form) {
            // Once the focus moves on, the released ox row falls back to black, while the cow row
            // trades its red for the focus colours. Focus thus goes before state when a row is
            // drawn.
            EXPECT_EQ(ui.CellAsDrawn(form, "cxGridItem", 1, "Espécie").font, clBlack);
            EXPECT_EQ(ui.CellAsDrawn(form, "cxGridItem", 2, "Espécie").background,
                      TF_LiberacaoCotaOCDetalhe::CorFundoFocado);
        })
        .Cell("cxGridItem", "colItemPrecoLiberado", "330")
        .Cell("cxGridItem", "colItemObservacao", "Vaca de exportação")
        .Do([this](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            // The earlier click moved the dataset to the cow item, so the typed price and note
            // land in that record.
            EXPECT_EQ(f.Q_Item->FieldByName("Preço Liberado")->AsFloat(), 330.0);
            EXPECT_EQ(f.Q_Item->FieldByName("Observação")->AsString(), "Vaca de exportação");
            // The field holds the number 330.0; the grid draws it with two decimals and a comma.
            EXPECT_EQ(ui.CellAsDrawn(form, "cxGridItem", 2, "colItemPrecoLiberado").text, "330,00");
        })
        .Click("B_Sair");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));

    // Released, the order's prices are only read.
    lista->Q_OrdemCompra->Edit();
    // The status is changed on the list's current record, while the test leaves the cow item as it
    // was. The detail opened next follows the order's status and locks its prices.
    lista->Q_OrdemCompra->FieldByName("Situação Preço")->SetAsString("Liberado");
    lista->Q_OrdemCompra->Post();
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Do([](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            EXPECT_FALSE(f.B_Liberar->Enabled());
            EXPECT_FALSE(f.cxGridItem->TypeCellByUser("colItemPrecoLiberado", "1"));
            EXPECT_FALSE(f.cxGridItem->TypeCellByUser("colItemObservacao", "x"));
        })
        .Click("B_Sair");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
}

TEST_F(LiberacaoCotaTest, LotPricesStandUnderTheirLotThenTheirWeightKindAndAClickStillTakesItsRecord) {
    // A live-weight order: lot 901 gets a live ox line beside its dead one, and a second lot 902 a dead one.
    testDb.Exec("update talpo_pec.ordem_compra_gado set peso_morto = 0 where id_ordem_compra_gado = " + ordem);
    // The lot comes first because the loop below finds it by its number to hang a price line on
    // it.
    testDb.Exec("insert into talpo_pec.lote_abate (id_ordem_compra_gado, codigo_empresa, numero_lote) values (" +
                ordem + ", 2, 902)");
    // Each pass adds one ox line at 325 against 300 to the lot named: live weight for 901, dead
    // weight for 902. With the dead line lot 901 already has, that makes three records.
    for (const auto& [tipoPeso, lote] : {std::pair{"Vivo", "901"}, std::pair{"Morto", "902"}})
        testDb.Exec(std::string("insert into talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, tipo_peso, "
                                "quantidade, peso, peso_liquido, valor_unitario, valor_unitario_original, "
                                "id_especie_gado_nota) select id_lote_abate, 1, '") +
                    tipoPeso + "', 5, 1000, 1000, 325, 300, 1 from talpo_pec.lote_abate where numero_lote = " + lote +
                    " and id_ordem_compra_gado = " + ordem);
    TF_LiberacaoCotaOC* lista = Abre();
    ui.When("TF_LiberacaoCotaOCDetalhe")
        .Do([this](TCustomForm& form) {
            // The records come dead weight first (1: 901, 2: 902), then live (3: 901).
            std::vector<std::tuple<int, int, std::string>> linhas;
            // A drawn line carries its depth (0 lot, 1 weight kind, 2 price line) and its record
            // number, which is 0 for a heading.
            for (const DrawnLine& l : ui.LinesAsDrawn(form, "cxGridLote")) linhas.emplace_back(l.level, l.recNo, l.text);
            // Grouping changes the order on screen but not the record numbers: record 3, the live
            // line of 901, is drawn before record 2, the dead line of 902.
            const std::vector<std::tuple<int, int, std::string>> esperadas{
                {0, 0, "Lote: 901"}, {1, 0, "Tipo Peso: Morto"}, {2, 1, ""}, {1, 0, "Tipo Peso: Vivo"}, {2, 3, ""},
                {0, 0, "Lote: 902"}, {1, 0, "Tipo Peso: Morto"}, {2, 2, ""}};
            EXPECT_EQ(linhas, esperadas);
        })
        .ClickCell("cxGridLote", 3, "colEspeciePesagem")
        .Check("cxGridLote", "colLoteSelecionado")
        .Do([this](TCustomForm& form) {
            auto& f = static_cast<TF_LiberacaoCotaOCDetalhe&>(form);
            // The click named record 3, which is the second price line on screen. Finding the live
            // line of lot 901 shows that a click is resolved by record, not by position.
            EXPECT_EQ(f.Q_LoteAbatePreco->FieldByName("Tipo Peso")->AsString(), "Vivo");
            EXPECT_EQ(f.Q_LoteAbatePreco->FieldByName("Lote")->AsString(), "901");
            // Checks each record, so a tick that landed on a neighbour or on the whole lot would
            // be noticed.
            for (int recNo = 1; recNo <= 3; ++recNo)
                EXPECT_EQ(ui.CellAsDrawn(form, "cxGridLote", recNo, "colLoteSelecionado").text, recNo == 3 ? "1" : "0")
                    << recNo;
        })
        .Click("B_Sair");
    ASSERT_TRUE(Application->Click(lista->B_Detalhe));
}

TEST_F(LiberacaoCotaTest, ACancelledOrderIsSilverAndCannotBeOpened) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'CA' where id_ordem_compra_gado = " + ordem);
    TF_LiberacaoCotaOC* lista = Abre();
    // The colour is looked up at the list's own record number, because Locate may have left the
    // order on any row.
    EXPECT_EQ(ui.CellAsDrawn(*lista, "DBGrid1", lista->Q_OrdemCompra->RecNo(), "Pecuarista").background, clSilver);
    EXPECT_EQ(lista->Q_OrdemCompra->FieldByName("Situação Preço")->AsString(), "");
    // The order can still be found and selected in the list, but its price status is blank and its
    // detail stays shut.
    EXPECT_FALSE(lista->B_Detalhe->Enabled());
}

} // namespace

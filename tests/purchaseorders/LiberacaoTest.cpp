// The order detail's release of a lot for invoicing and its live-weight
// negotiation by lot against the real server:
// the chain of checks and where each stops, the quota and price releases,
// the release and its undo, and the cancel of a lot.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Order 3 (company 1, approved, bought by carcass weight, paid in cash and on
// term) has lot 3, its weighing closed and not released, with two carcass lines.
constexpr double kOrdem = 3;

// Everything the release checks, made complete: lines with their species,
// discount and price, the contract released, the commission typed, no
// discount control and no price releases in use.
constexpr const char* kPronto =
    "update talpo_pec.lote_abate_preco p set especie_pauta = c.id_especie_gado, id_especie_gado_nota = c.id_especie_gado,"
    "  desconto = 0 from talpo_pec.classificacao_pesagem c"
    " where c.id_classificacao_pesagem = p.id_classificacao_pesagem and p.id_lote_abate = 3;"
    "update talpo_pec.ordem_compra_gado set liberado_para_acerto = 1, valor_comissao = 10 where id_ordem_compra_gado = 3;"
    "update talpo_pec.parametro_ordem_compra_gado set controle_desconto = 0, utiliza_liberacao_preco = 0,"
    "  validar_cota_oc = 0, utiliza_contrato_mp = 0 where codigo_empresa = 1";

// Each test starts from the order that kPronto completes and then spoils one thing, so the message
// that comes back can be pinned to that one change. A new check in the release chain needs its
// valid data added to kPronto, or the tests that expect a release stop at it.
class LiberacaoTest : public OrdemDetalheTeste {
protected:
    LiberacaoTest() : OrdemDetalheTeste(kPronto) {}

    // Opens the order in the detail on its lots tab, runs `during`, leaves with Sair.
    void NosLotes(const std::function<void(TF_OrdemCompraDetalhe&)>& during) { NosLotesDaOrdem(kOrdem, during); }

    // Reads the stored lot instead of the window, so a release that changed the button but was not
    // written still counts as "não". The lot number is fixed at 3.
    std::string Liberado() {
        return testDb.Scalar("select case when data_liberacao_fat is null then 'não' else 'sim' end "
                             "from talpo_pec.lote_abate where id_lote_abate = 3");
    }
    // The distinct aggregate folds the order's items into one text: "L" means that all of them
    // hold L, while a mix gives "A,L". A null situation shows as "-", so it cannot hide behind the
    // others.
    std::string SituacoesItens() {
        return testDb.Scalar("select string_agg(distinct coalesce(situacao, '-'), ',') "
                             "from talpo_pec.item_ordem_compra_gado where id_ordem_compra_gado = 3");
    }
    // Releases the lot, answering Yes to the question when it comes, and
    // `mensagem` with OK when a check stops.
    void Libera(TF_OrdemCompraDetalhe& d, const std::string& mensagem, bool pergunta = true) {
        // The answers are queued before the click because the dialogs open while the click is
        // being handled. Their order follows the dialogs: the question first, then the message of
        // the check that stops.
        if (pergunta) ui.Answer(mrYes, "Deseja liberar a ordem de compra para o faturamento?");
        // Several callers pass just the beginning of a message, cut before a species, a count or a
        // lot number that depends on the data. An empty text means that no check is expected to
        // stop the release.
        if (!mensagem.empty()) ui.Answer(mrOk, mensagem);
        Application->Click(d.b_LiberaFaturamento);
    }

};

} // namespace

// Breaks one condition per case, tries the release, checks that nothing was stored and repairs the
// data. The cases share one database, so a condition left broken could stop the following case at
// the wrong check.
TEST_F(LiberacaoTest, EachFailedCheckStopsTheReleaseWithItsMessage) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
        bool pergunta; // the check comes after the question
        // Has to put back what `preparo` changed. kPronto serves where the changed columns are
        // among those it sets. It does not bring back the payment forms deleted by one case; it
        // switches the price releases off again, and the last case runs without those forms.
        const char* desfaz;
    };
    // Two values are chosen with care. The unit price of 0.004 is above zero but is 0.00 at two
    // decimals, and must be refused like a missing price. The typification is cleared on the line
    // of species 2 alone, so one incomplete line is enough to stop the whole lot.
    const Caso casos[] = {
        {"pen not allocated",
         "insert into talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, numero) values (900, 3, 1);"
         "insert into talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,"
         " quantidade, curral) values (900, 900, 1, 5, 'C-77')",
         "Existe Curral não alocado para o Abate:\rC-77 - ( ", false,
         "delete from talpo_pec.item_recebimento_gado where id_item_recebimento_gado = 900;"
         "delete from talpo_pec.recebimento_gado where id_recebimento_gado = 900"},
        {"weighing open", "update talpo_pec.lote_abate set usuario_encerramento = null where id_lote_abate = 3",
         "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.", false,
         "update talpo_pec.lote_abate set usuario_encerramento = 'X' where id_lote_abate = 3"},
        {"discount not negotiated", "update talpo_pec.parametro_ordem_compra_gado set controle_desconto = 1",
         "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: ", true,
         "update talpo_pec.parametro_ordem_compra_gado set controle_desconto = 0"},
        {"no unit price", "update talpo_pec.lote_abate_preco set valor_unitario = 0.004 where id_lote_abate = 3",
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\rProcesso "
         "Interrompido",
         true, "update talpo_pec.lote_abate_preco set valor_unitario = 20 where id_lote_abate = 3"},
        {"no tax-list species", "update talpo_pec.lote_abate_preco set especie_pauta = null where id_lote_abate = 3",
         "Existe Classificação sem Espécie Pauta Preenchida.", true, kPronto},
        {"tax-list species differs", "update talpo_pec.lote_abate_preco set especie_pauta = 99 where id_lote_abate = 3",
         "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido", true, kPronto},
        {"typification not given",
         "update talpo_pec.lote_abate_preco set id_tipificacao_gado = null where id_lote_abate = 3"
         " and id_especie_gado = 2",
         "Tipificação das Pesagens não informada.\rProcesso Interrompido", true,
         "update talpo_pec.lote_abate_preco set id_tipificacao_gado = 1 where id_lote_abate = 3"
         " and id_especie_gado = 2"},
        // Agent 102 is paid a fixed commission, which is typed.
        {"commission",
         "update talpo_pec.ordem_compra_gado set valor_comissao = null, id_entidade_acessor = 102"
         " where id_ordem_compra_gado = 3",
         "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!", true,
         "update talpo_pec.ordem_compra_gado set valor_comissao = 10, id_entidade_acessor = null"
         " where id_ordem_compra_gado = 3"},
        {"no payment form",
         "update talpo_pec.parametro_ordem_compra_gado set utiliza_liberacao_preco = 1;"
         "delete from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3",
         "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!", true, kPronto},
        {"settlement of a contract-priced order not released",
         "update talpo_pec.parametro_ordem_compra_gado set utiliza_contrato_mp = 1;"
         "update talpo_pec.ordem_compra_gado set liberado_para_acerto = 0 where id_ordem_compra_gado = 3",
         "Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual.\rProcesso Interrompido",
         true, kPronto},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Runs before the window opens, so the detail loads the order with the condition already
        // broken.
        testDb.Exec(caso.preparo);
        NosLotes([&](TF_OrdemCompraDetalhe& d) {
            // The name is more than a label here: renaming that case would drop this check without
            // any failure. The conversion to std::string makes the comparison look at the text and
            // not at two pointers.
            if (std::string(caso.nome) == "commission") {
                EXPECT_TRUE(d.DBE_Comissao->Visible());
            }
            // With contract prices in use the contract sub-tab comes first.
            ASSERT_TRUE(d.pgContratos->SelectPageByUser(d.TabSheet4));
            Libera(d, caso.mensagem, caso.pergunta);
            // The hint names what the next click would do, so it must still offer the release
            // after a refused one.
            EXPECT_EQ(d.b_LiberaFaturamento->Hint(), "Libera Ordem de Compra para o Faturamento.");
        });
        // Read after the window has closed, which also covers a release written while leaving it.
        EXPECT_EQ(Liberado(), "não");
        testDb.Exec(caso.desfaz);
    }
}

// Goes through the whole cycle in one window: release, an undo answered No, an undo answered Yes.
// After each step the stored lot is compared, and after the two steps that change it the button's
// hint as well.
TEST_F(LiberacaoTest, AReleasedLotIsReadOnlyAndItsUndoClearsTheRelease) {
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        Libera(d, "");
        // The window is still open and nothing was saved by hand: the click itself stores the
        // release of the lot.
        EXPECT_EQ(Liberado(), "sim");
        EXPECT_EQ(d.b_LiberaFaturamento->Hint(), "Desfaz Liberação da Ordem de Compra para o Faturamento.");
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        // Goes over all the columns, so a column added later as editable on a released lot is
        // caught, with its index in the failure.
        for (int i = 0; i < d.cxGrid1DBBandedTableView1->ColumnCount(); ++i)
            EXPECT_FALSE(d.cxGrid1DBBandedTableView1->Columns(i)->Options.Editing) << i;
        // No price releases in use: the items keep their situation.
        EXPECT_NE(SituacoesItens(), "L");

        // The same button now asks about the undo. A No has to leave the stored release as it was,
        // which is checked before the real undo.
        ui.Answer(mrNo, "Deseja desfazer a liberação da ordem de compra para o faturamento?");
        Application->Click(d.b_LiberaFaturamento);
        EXPECT_EQ(Liberado(), "sim");
        ui.Answer(mrYes, "Deseja desfazer a liberação da ordem de compra para o faturamento?");
        Application->Click(d.b_LiberaFaturamento);
        EXPECT_EQ(Liberado(), "não");
        EXPECT_EQ(d.b_LiberaFaturamento->Hint(), "Libera Ordem de Compra para o Faturamento.");
        // The undo must also give back the editing that the release took away, without the window
        // being opened again.
        EXPECT_TRUE(d.SpeedButton1->Enabled());
    });
}

// With the discount control on, every priced classification, typification
// and quality needs a row of the company's table copied into the order: the
// bulls' line (class 2 "Boi acima de 16@", typification 1, quality 1) and the
// cows' line (class 3, typification 1, quality 1). Row 12 covers the cows.
TEST_F(LiberacaoTest, TheDiscountControlNeedsACopiedRowForEachPricedClassTypificationAndQuality) {
    // The two added rows match the bulls' line in class 2 and typification 1. Row 900 differs from
    // it in quality, 3 instead of 1, and row 901 matches in all three.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set controle_desconto = 1 where codigo_empresa = 1;"
                "insert into talpo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem,"
                " id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) values"
                " (900, 1, 2, 1, 3, 1), (901, 1, 2, 1, 1, 1)");
    // One full text serves the four refused cases, because row 12 covers the cows in all of them
    // and the line left without a row is the bulls'.
    const std::string falta = "Operação não permitida! Não existe negociação de desconto cadastrada para a \r"
                              "Espécie: Boi\rClassificação: Boi acima de 16@\rTipificação: Normal\r"
                              "Qualidade: Acabamento uniforme\rProcesso Interrompido";
    struct Caso {
        const char* nome;
        // Pasted into an SQL array, so it is a list of row numbers parted by commas. A null in it
        // makes a copied row that points to no row of the company's table.
        const char* copiadas; // rows of the company's table copied into the order
        bool libera;
    };
    // The case that releases must stay last: nothing here undoes its release, and a case after it
    // would find the button offering the undo.
    const Caso casos[] = {
        {"a row of the bulls' lighter class", "1, 12", false},
        {"a row of another typification", "11, 12", false},
        {"a row of another quality", "900, 12", false},
        {"a row without a table row", "null, 12", false},
        {"a row for every line", "901, 12", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The rows of the previous case are deleted first, so each case is judged on its own rows.
        // They are copied with a discount of 0, and the last case still releases: the check wants
        // the negotiation to exist, not a discount above zero.
        testDb.Exec(std::string("delete from talpo_pec.ordem_compra_tabela_desconto where id_ordem_compra_gado = 3;"
                                "insert into talpo_pec.ordem_compra_tabela_desconto (id_ordem_compra_gado,"
                                " id_tabela_desconto, percentual_desconto) select 3, t, 0 from unnest(array[") +
                    caso.copiadas + "]::numeric[]) t");
        NosLotes([&](TF_OrdemCompraDetalhe& d) { Libera(d, caso.libera ? "" : falta); });
        EXPECT_EQ(Liberado(), caso.libera ? "sim" : "não");
    }
}

// A term order (its cash form removed) whose lines are priced 300.00 against
// a calculated 290.00, with price releases in use and no quota validation.
TEST_F(LiberacaoTest, ATermLineAboveItsCalculatedPriceNeedsAReleaseAtLeastAsHigh) {
    // Without the cash form "VI" the order is paid on term alone. Discount and bonus are zeroed so
    // that the comparison is plainly 300 against 290.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_liberacao_preco = 1 where codigo_empresa = 1;"
                "delete from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3 and forma_pagamento = 'VI';"
                "update talpo_pec.lote_abate_preco set valor_unitario = 300, valor_unitario_original = 290, desconto = 0,"
                " valor_bonus = 0 where id_lote_abate = 3");
    // Gives each line of lot 3 one price release at `preco`, reusing the line's own number as the
    // release's. The table is emptied first, so a second call replaces the earlier price instead
    // of adding a competing one.
    const auto liberacao = [&](const char* preco) {
        testDb.Exec(std::string("delete from talpo_pec.lote_abate_preco_liberado;"
                                "insert into talpo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado,"
                                " id_lote_abate_preco, preco_anterior, preco_liberado)"
                                " select id_lote_abate_preco, id_lote_abate_preco, 300, ") +
                    preco + " from talpo_pec.lote_abate_preco where id_lote_abate = 3");
    };
    // The three attempts share one window while the releases change in the database, so each click
    // has to read them anew.
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        Libera(d, "É Necessário Fazer a Liberação de Preço para este Lote!");
        EXPECT_EQ(Liberado(), "não");
        // A stop at the price check is not without effect: the lot stays unreleased, but the
        // order's items are left in situation A.
        EXPECT_EQ(SituacoesItens(), "A");

        // 295 is above the calculated 290 but below the 300 on the lines, so having a release is
        // not enough. The message quotes the released price and names it as the term one.
        liberacao("295");
        Libera(d, "Valor ultrapassa a Liberação de Preço! O Valor à Prazo permitido é 295,00");
        EXPECT_EQ(Liberado(), "não");

        // 305 covers the 300, so the same lot now passes and its items go from A to L.
        liberacao("305");
        Libera(d, "");
        EXPECT_EQ(Liberado(), "sim");
        EXPECT_EQ(SituacoesItens(), "L");
    });
}

// The order keeps both payment forms. A price of 300 would fit the released term price of 310 but
// exceeds the cash one of 296, so the stop with 296,00 in its message shows which of the two was
// compared.
TEST_F(LiberacaoTest, ACashAndTermOrderIsCheckedAsCash) {
    // The limits come from the quota releases here, not from releases by line as in the term test.
    // The select crosses the order with four value rows, two species by two payment forms, and
    // dates them with the order's slaughter date.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set utiliza_liberacao_preco = 1 where codigo_empresa = 1;"
                "update talpo_pec.lote_abate_preco set valor_unitario = 300, valor_unitario_original = 290, desconto = 0,"
                " valor_bonus = 0 where id_lote_abate = 3;"
                "insert into talpo_pec.liberacao_cota (codigo_empresa, id_ordem_compra_gado, id_especie_gado,"
                " forma_pagamento, data_vencimento, valor_arroba_liberado)"
                " select 1, 3, e, f, o.data_abate, v from talpo_pec.ordem_compra_gado o,"
                " (values (1, 'PR', 310), (2, 'PR', 310), (1, 'VI', 296), (2, 'VI', 296)) x(e, f, v)"
                " where o.id_ordem_compra_gado = 3");
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        Libera(d, "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 296,00");
        EXPECT_EQ(Liberado(), "não");
    });
}

// Setting peso_morto to 0 turns the order into a live-weight one. The lot is cut down to one
// carcass line, which is then copied as the live line, so both share the species and differ in the
// head count, 21 against 20.
TEST_F(LiberacaoTest, ALiveWeightLotWeighingMoreCarcassesThanLiveHeadsStops) {
    // One species' live line holds 20 heads; its carcass lines 21, or 20 weighed and one without weight.
    testDb.Exec("update talpo_pec.ordem_compra_gado set peso_morto = 0 where id_ordem_compra_gado = 3;"
                "delete from talpo_pec.lote_abate_preco where id_lote_abate = 3 and id_lote_abate_preco <>"
                " (select min(id_lote_abate_preco) from talpo_pec.lote_abate_preco where id_lote_abate = 3);"
                "update talpo_pec.lote_abate_preco set quantidade = 21, quantidade_acerto = 21 where id_lote_abate = 3;"
                "insert into talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem,"
                " id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso, desconto,"
                " peso_liquido, valor_unitario, id_especie_gado_nota, especie_pauta)"
                " select id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,"
                " id_qualidade_carcaca, 'Vivo', 20, 20, 9000, 0, 9000, 20, id_especie_gado_nota, especie_pauta"
                " from talpo_pec.lote_abate_preco where id_lote_abate = 3");
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        // The carcass side has 21 heads against 20 live ones. The message is given up to the
        // species, whose name follows it.
        Libera(d, "Quantidades divergentes entre peso vivo e peso morto da Espécie ");
        EXPECT_EQ(Liberado(), "não");
        // Brings the weighed line down to 20 and adds a line of one head with weight 0, under
        // another quality. The heads still add up to 21, but the one without weight must not
        // count, so the comparison is 20 against 20 and the release goes through.
        testDb.Exec("update talpo_pec.lote_abate_preco set quantidade = 20, quantidade_acerto = 20"
                    " where id_lote_abate = 3 and tipo_peso = 'Morto';"
                    "insert into talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem,"
                    " id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto, peso,"
                    " desconto, peso_liquido, valor_unitario, id_especie_gado_nota, especie_pauta)"
                    " select id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado, 2,"
                    " 'Morto', 1, 1, 0, 0, 0, 20, id_especie_gado_nota, especie_pauta"
                    " from talpo_pec.lote_abate_preco where id_lote_abate = 3 and tipo_peso = 'Morto'");
        Libera(d, "");
        EXPECT_EQ(Liberado(), "sim");
    });
}

// The order is pending and the purchase approval parameter is on. Besides the confirmations no
// other dialog is given an answer, so the cancel and the return are expected to ask nothing else.
// The lot's price lines are removed beforehand.
TEST_F(LiberacaoTest, CancellingALotOfAPendingOrderSkipsTheDailyBalance) {
    testDb.Exec("update talpo_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 1;"
                "update talpo_pec.ordem_compra_gado set situacao = 'PE' where id_ordem_compra_gado = 3;"
                "delete from talpo_pec.lote_abate_preco where id_lote_abate = 3");
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.btnCancelaLote->Visible());
        // Answered No first: the second click has to ask the same cancel question again, as the
        // lot is still active.
        ui.Answer(mrNo, "Confirma o cancelamento do Lote ");
        Application->Click(d.btnCancelaLote);
        // The full question is matched this time, with the lot number taken from the window's own
        // dataset, so it also proves that the question names the current lot.
        ui.Answer(mrYes, "Confirma o cancelamento do Lote " + d.Q_LoteAbate->FieldByName("NUMERO_LOTE")->AsString() + "?");
        Application->Click(d.btnCancelaLote);
        EXPECT_EQ(d.Q_LoteAbate->FieldByName("SITUACAO_LOTE_ABATE")->AsString(), "C");
        // Once the lot is cancelled the return button shows, and the return below brings the
        // situation from C back to A.
        EXPECT_TRUE(d.btnRetornaLote->Visible());
        ui.Answer(mrYes, "Confirma o retono do Lote ");
        Application->Click(d.btnRetornaLote);
        EXPECT_EQ(d.Q_LoteAbate->FieldByName("SITUACAO_LOTE_ABATE")->AsString(), "A");
    });
}

// Lot 3 negotiated by live weight: one carcass of 10,450 kg and an occurrence taking 120 kg off the farm weight.
TEST_F(LiberacaoTest, ALotsLiveWeightNegotiationComputesItsYieldAndRegeneratesItsLines) {
    // The lot's own carcasses are removed first, so the two halves of 5,225 kg are its whole
    // weight and the expected yields can be worked out by hand.
    testDb.Exec("delete from talpo_pec.carcaca_pesagem where id_lote_abate = 3;"
                "insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2,"
                " id_especie_gado, id_tipificacao_gado, id_classificacao_pesagem, id_qualidade_carcaca)"
                " values (9000, 3, 1, 5225, 5225, 1, 1, 2, 1);"
                "insert into talpo_pec.registro_abate (id_registro_abate, id_lote_abate) values (9000, 3);"
                "insert into talpo_pec.registro_abate_ocorrencia (id_registro_abate, desconto_quilos) values (9000, 120)");
    // Reads one column of the stored lot. The column name is pasted into the SQL, so it has to be
    // a real column of the table.
    const auto guardado = [&](const char* coluna) {
        return testDb.Scalar(std::string("select coalesce(") + coluna +
                             "::text, '-') from talpo_pec.lote_abate where id_lote_abate = 3");
    };
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        TQuery& lote = *d.Q_LoteAbateNegociacao;
        // The query is closed and opened again with the order's number, so that it holds this
        // order's lots whatever it held before.
        lote.Close();
        lote.ParamByName("id_ordem_compra")->SetAsFloat(kOrdem);
        lote.Open();
        // Edit and Post work on the current record, so the test must stand on lot 3 before it
        // changes anything. The assertion leaves the lambda if the lot is not there.
        ASSERT_TRUE(lote.Locate("ID_LOTE_ABATE", Variant(3.0)));
        struct Caso {
            const char* fazenda;
            const char* liquido;
            const char* rendimento;
        };
        // With 20000 the net weight is 20000 - 120 = 19880 and the yield 10450 / 19880 = 52.57
        // percent. With 120 the net weight is 0 and the yield must be 0, not a division by zero.
        // With 0 the subtraction would give -120, and the net weight stops at 0.
        for (const Caso& caso : {Caso{"20000", "19880", "52.57"}, Caso{"120", "0", "0"}, Caso{"0", "0", "0"}}) {
            SCOPED_TRACE(caso.fazenda);
            lote.Edit();
            lote.FieldByName("PESO_FAZENDA")->SetAsDecimal(Decimal::Parse(caso.fazenda));
            // Post is what computes the net weight and the yield and writes the lot, so the fields
            // and the stored row are compared after it, without saving the order.
            lote.Post();
            EXPECT_EQ(lote.FieldByName("PESO_FAZENDA_LIQUIDO")->AsDecimal(), Decimal::Parse(caso.liquido));
            EXPECT_EQ(lote.FieldByName("RENDIMENTO")->AsDecimal(), Decimal::Parse(caso.rendimento));
            EXPECT_EQ(Decimal::Parse(guardado("peso_fazenda")), Decimal::Parse(caso.fazenda));
        }
        // The lines follow the lot's single weighing again.
        EXPECT_EQ(testDb.Scalar("select count(*) || '/' || sum(quantidade) || '/' || sum(peso)::numeric(12,0)"
                                " from talpo_pec.lote_abate_preco where id_lote_abate = 3 and tipo_peso = 'Morto'"),
                  "1/1/10450");
        // A changed yield alone is stored and regenerates the lines: dropping
        // it without a word would lose what the user typed.
        lote.Edit();
        // The farm weight is not touched in this edit and is still the 0 of the last case, so the
        // typed yield is the sole change that Post has to notice.
        lote.FieldByName("RENDIMENTO_NEGOCIADO")->SetAsFloat(51);
        lote.Post();
        EXPECT_EQ(Decimal::Parse(guardado("rendimento_negociado")), Decimal(51));
        // A released lot keeps its negotiation.
        testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat = now() where id_lote_abate = 3");
        // The release date was written straight to the database and the test does not reload the
        // dataset, so the edit is made in a window opened while the lot was still unreleased.
        lote.Edit();
        lote.FieldByName("PESO_FAZENDA")->SetAsFloat(30000);
        ui.Answer(mrOk, "Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote "
                        "Liberado para Faturamento!");
        // After its message the refused Post raises EAbort and the typed weight is still pending.
        // Cancel drops it, so that it is not posted on a later move or on closing.
        EXPECT_THROW(lote.Post(), EAbort);
        lote.Cancel();
        // Decimal() is zero, the weight stored by the last of the three cases; the 30000 did not
        // reach the table.
        EXPECT_EQ(Decimal::Parse(guardado("peso_fazenda")), Decimal());
        testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat = null where id_lote_abate = 3");
    });
}

// The prices negotiated per species against the order's price table: the
// table's code, description and validity above the grid, the table's columns,
// and only "Negociado" ever typed.
TEST_F(LiberacaoTest, TheSpeciesPricesShowTheTableAndItsColumns) {
    // The cows' row is inserted before the bulls' on purpose: a grid that kept the order of
    // insertion would fail the check of its first row.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set informar_preco_tabela_oc = 1 where codigo_empresa = 1;"
                "update talpo_pec.ordem_compra_gado set id_preco_originacao = 1 where id_ordem_compra_gado = 3;"
                "insert into talpo_pec.preco_originacao_item_oc (id_ordem_compra_gado, id_preco_originacao_item,"
                " id_especie_gado, valor_tabela, valor_negociado) values (3, 3, 2, 290, 291), (3, 1, 1, 315, 318)");
    // The expected validity is read from the database because the demo's table is for the current
    // fortnight, so fixed dates would soon stop matching.
    const std::string vigencia = testDb.Scalar("select to_char(vigencia_inicial, 'dd/mm/yyyy') || ' à ' || "
                                               "to_char(vigencia_final, 'dd/mm/yyyy') from talpo_pec.preco_originacao "
                                               "where id_preco_originacao = 1");
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.lblTabelaPreco->Caption(), "Tabela de Preço");
        EXPECT_EQ(d.DBTextTabelaPreco->Caption() + " " + d.DBTextDescricaoTabelaPreco->Caption(),
                  "1 Tabela de preços - quinzena atual");
        EXPECT_EQ(d.lblVigencia->Caption(), "Vigência");
        EXPECT_EQ(d.DBTextVigencia->Caption(), vigencia);
        EXPECT_EQ(d.cxButtonAlteraPrecoNegociado->Caption(), "Altera Preço Negociado");
        // By species: the bulls first.
        const std::pair<const char*, const char*> boi[] = {{"Espécie", "1"},   {"Descrição", "Boi"},
                                                          {"Unidade", "@"},   {"Tabela", "315,00"},
                                                          {"Tolerância", "5,00"}, {"Negociado", "318,00"}};
        // The table and negotiated prices are those of the inserted row, while the tolerance of
        // 5,00 is not among its values and has to come from the price table's item. Prices are
        // compared as drawn, with a decimal comma.
        for (const auto& [coluna, texto] : boi) EXPECT_EQ(ui.CellAsDrawn(d, "cxGridPrecosNegociados", 1, coluna).text, texto);
        for (int i = 0; i < d.cxGridDBTableView1->ColumnCount(); ++i) {
            const TcxGridColumn* c = d.cxGridDBTableView1->Columns(i);
            // The negotiated column is recognised by its pointer and skipped, not checked as
            // editable; the loop proves that the others are closed.
            if (c != d.cxGridDBTableView1ValorNegociado) {
                EXPECT_FALSE(c->Options.Editing) << c->Caption;
            }
        }
    });
}

// The limit is 280 + 5 = 285. The row at 290 is above it and must be red; the row at 285 is
// exactly on it and stays black.
TEST_F(LiberacaoTest, ANegotiatedPriceAboveTheTablePlusItsToleranceIsRedAndNoneChangesOnceTheOrderHasItems) {
    // Table 280.00 with a tolerance of 5.00 (item 1 of the price table).
    testDb.Exec("insert into talpo_pec.preco_originacao_item_oc (id_ordem_compra_gado, id_preco_originacao_item,"
                " id_especie_gado, valor_tabela, valor_negociado)"
                " values (3, 1, 1, 280, 290), (3, 1, 1, 280, 285)");
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        TQuery& precos = *d.QNegociacaoEspecie;
        precos.Close();
        precos.ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(kOrdem);
        precos.Open();
        // The loop finds the other row as 3 - RecNo, which is right just for two rows: from 1 it
        // gives 2, and from 2 it gives 1.
        ASSERT_EQ(precos.RecordCount(), 2);
        // Each row drawn while the other is selected, and the selected one.
        for (int selecionada = 1; selecionada <= 2; ++selecionada) {
            if (selecionada == 1) precos.First(); else precos.Last();
            const int outra = 3 - precos.RecNo();
            TcxCellColors cores;
            // The painted row is not the current record. A handler that read the current record
            // would colour the row of 285 red while the one of 290 is selected, and the reverse.
            d.cxGridDBTableView1CustomDrawCell(d.cxGridDBTableView1, outra, nullptr, cores);
            // The expected colour follows the price and not the row number, since both rows are of
            // the same species and their order is not something to rely on.
            const double negociado = precos.ValueAt(outra, precos.FieldByName("VALOR_NEGOCIADO")).AsFloat();
            EXPECT_EQ(cores.font, negociado == 290 ? clRed : clBlack) << negociado;
            TcxCellColors selecionadas;
            // The selection wins over the price: both rows take their turn as the selected one, so
            // the row of 290 must turn white too, not red.
            d.cxGridDBTableView1CustomDrawCell(d.cxGridDBTableView1, precos.RecNo(), nullptr, selecionadas);
            EXPECT_EQ(selecionadas.font, clWhite);
            EXPECT_EQ(selecionadas.background, TColor(6956042));
        }
        precos.First();
        precos.Edit();
        precos.FieldByName("VALOR_NEGOCIADO")->SetAsFloat(300);
        ui.Answer(mrOk, "Atenção! Não é possível alterar a negociação existem itens lançados!");
        // Order 3 already has items, so Post refuses after its message and Cancel takes the typed
        // 300 back. The query after the window closes confirms that both prices are as inserted.
        EXPECT_THROW(precos.Post(), EAbort);
        precos.Cancel();
    });
    EXPECT_EQ(testDb.Scalar("select string_agg(valor_negociado::text, ',' order by valor_negociado)"
                            " from talpo_pec.preco_originacao_item_oc where id_ordem_compra_gado = 3"),
              "285.00,290.00");
}

// With the quota validated at the release (VALIDAR_COTA_OC 1, method "F"),
// each line's negotiated price of 290.00 is bounded by the company's latest
// quota of the slaughter date for the order's state and the line's species,
// cash or term by the order's payment: without such a quota, or above it,
// the release stops and every item awaits release; within it the lot is
// released and so are the items.
TEST_F(LiberacaoTest, TheQuotaOfTheSlaughterDateBoundsTheNegotiatedPrice) {
    // The unit price equals the calculated one, 290 each, so no line is above its calculated price
    // and the quota is what decides.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 1, validar_cota_metodo = 'F'"
                " where codigo_empresa = 1;"
                "update talpo_pec.lote_abate_preco set valor_unitario = 290, valor_unitario_original = 290, desconto = 0,"
                " valor_bonus = 0 where id_lote_abate = 3");
    // One statement inserts a quota for the slaughter date and, with the number it returns, the
    // same two prices for species 1 and 2. Nothing is deleted, so every call leaves one more quota
    // on that date and the later cases depend on the latest being used.
    const auto cota = [&](const std::string& uf, const char* avista, const char* aprazo) {
        testDb.Exec("with c as (insert into talpo_pec.cota_compra_gado (codigo_empresa, data) select 1, data_abate"
                    " from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 3 returning id_cota_compra_gado)"
                    " insert into talpo_pec.item_cota_compra_gado (id_cota_compra_gado, id_especie_gado, uf,"
                    " preco_avista, preco_aprazo) select c.id_cota_compra_gado, e, '" + uf + "', " + avista + ", " +
                    aprazo + " from c, unnest(array[1, 2]) e");
    };
    NosLotes([&](TF_OrdemCompraDetalhe& d) {
        // The state is read from the order list's form, which is why the cases are built inside
        // the lambda, while the windows are open.
        const std::string uf = F_OrdemCompra->MainTable->FieldByName("UF")->AsString();
        ASSERT_FALSE(uf.empty());
        struct Caso {
            const char* nome;
            std::function<void()> preparo;
            const char* mensagem; // empty: released
        };
        // The order of the cases matters, as their changes pile up. The first needs a slaughter
        // date still without a quota; the second adds one for a state that is sure to differ; the
        // third has a fitting term price of 300, but the order still has its cash form, and 280 is
        // below 290.
        const Caso casos[] = {
            {"no quota", [] {}, "Não Existe Cota Cadastrada para esta Data!"},
            {"a quota of another state", [&] { cota(uf == "XX" ? "YY" : "XX", "300", "300"); },
             "Não Existe Cota Cadastrada para esta Data!"},
            {"cash above the quota", [&] { cota(uf, "280", "300"); }, "O Valor Negociado Ultrapassa o valor da cota 280,00 !"},
            {"term above the latest quota",
             [&] {
                 // The older quota has a term price of 300, which would let 290 pass, so the stop
                 // at 285 shows that the newer one is used. The cash form goes too, since the new
                 // cash price of 300 would also let it pass.
                 cota(uf, "300", "285");
                 testDb.Exec("delete from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 3"
                             " and forma_pagamento = 'VI'");
             },
             "O Valor Negociado Ultrapassa o valor da cota 285,00 !"},
            {"term within the quota", [&] { cota(uf, "280", "290"); }, ""},
        };
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nome);
            // The quota and the payment forms change under an open window, so the release has to
            // read both again at each click. In the last case the term price equals the 290
            // negotiated and passes, and the lower cash price of 280 no longer matters.
            caso.preparo();
            Libera(d, caso.mensagem);
            EXPECT_EQ(Liberado(), *caso.mensagem ? "não" : "sim");
            // The items move to L here although kPronto leaves the price releases off, unlike in
            // the test of the plain release: the quota validation alone is enough to change their
            // situation.
            EXPECT_EQ(SituacoesItens(), *caso.mensagem ? "A" : "L");
        }
    });
}

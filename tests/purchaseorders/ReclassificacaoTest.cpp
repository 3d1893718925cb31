// The reclassification of a lot's carcass weighings from the order detail,
// the closing of the lot's weighing and its dead-animal counts, against the
// real server; and the order's live-weight figures computed from those weighings.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_LoteAbateQuantidadeMortos.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_ReclassificacaoPesagens.h"

#include "platform/core/Decimal.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Order 3 (company 1) has lot 3 with ten closed weighings of bulls between
// 274 and 296 kg (classification 2 of company 1: from 240.001 kg), each with
// its slaughter record.
constexpr double kOrdem = 3;

// Prepares lot 3 before each test. Slaughter records are added just for weighings that have none,
// numbered 900 plus the sequence, so weighing 1 gets 901. Clearing modificado lets a later "1"
// prove that a confirmation wrote the row, and the quality 6 on side B is the known value the
// tests compare against. The parametros update has no company filter, so both flags start at 0 for
// every company and a test that needs one turns it on itself.
constexpr const char* kPreparo =
    "update talpo_pec.ordem_compra_gado set liberado_para_acerto = 0 where id_ordem_compra_gado = 3;"
    "insert into talpo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate)"
    " select 900 + c.sequencia, 3, c.id_carcaca_pesagem, c.sequencia from talpo_pec.carcaca_pesagem c"
    " where c.id_lote_abate = 3 and not exists (select 1 from talpo_pec.registro_abate r"
    "  where r.id_carcaca_pesagem = c.id_carcaca_pesagem);"
    "update talpo_pec.carcaca_pesagem set modificado = 0, id_qualidade_carcaca_b = 6 where id_lote_abate = 3;"
    "update talpo_pec.parametros set utiliza_desclassificacao_banda = 0, informar_animais_mortos = 0;";

// Adds the steps for lot 3 to the order detail fixture, which receives kPreparo through the
// constructor. The checks on stored results go through testDb rather than the form's datasets, so
// they tell what reached the tables and not what a window still holds in an edit.
class ReclassificacaoTest : public OrdemDetalheTeste {
protected:
    ReclassificacaoTest() : OrdemDetalheTeste(kPreparo) {}

    // Opens the order's lots tab, then the reclassification of its lot, runs
    // `during` there and leaves both windows. The lines rebuilt from the
    // weighings carry their own net weights, so leaving asks nothing of them,
    // whatever yield their typification has.
    void NaReclassificacao(const std::function<void(TF_ReclassificacaoPesagens&)>& during) {
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            // The script for the dialog has to be registered before SpeedButton4 is clicked,
            // because the dialog runs inside that click and would otherwise find nobody to drive
            // it. The same order holds for the answers to message boxes throughout these tests.
            ui.When("TF_ReclassificacaoPesagens").Do([&](TCustomForm& r) {
                during(static_cast<TF_ReclassificacaoPesagens&>(r));
                // A dialog that already has a result is on its way out, as after a successful
                // closing of the lot, so B_Sair is pressed just when the result is still mrNone.
                if (r.ModalResult() == mrNone) Application->Click(static_cast<TF_ReclassificacaoPesagens&>(r).B_Sair);
            });
            Application->Click(d.SpeedButton4);
        });
    }

    // Returns one column of the lot's weighings as a comma-separated list in sequence order, so
    // the second item belongs to weighing 2. Nulls are turned into "-" because string_agg skips
    // them, which would shift the later positions. The column name is pasted into the SQL unquoted
    // and must be a literal from the test.
    std::string Pesagens(const char* coluna) {
        return testDb.Scalar(std::string("select string_agg(coalesce(") + coluna +
                             "::text, '-'), ',' order by sequencia) from talpo_pec.carcaca_pesagem where id_lote_abate = 3");
    }
    // Reads one column of lot 3 as text, with "-" for null. Comparing data_encerramento with "-"
    // is therefore how the tests tell an open lot from a closed one.
    std::string Lote(const char* coluna) {
        return testDb.Scalar(std::string("select coalesce(") + coluna +
                             "::text, '-') from talpo_pec.lote_abate where id_lote_abate = 3");
    }

};

} // namespace

// One cell is typed in one row, yet the confirmation must go through all ten weighings: it marks
// each as modified, works out its class again from the weight and carries the grading over to the
// slaughter record.
TEST_F(ReclassificacaoTest, ConfirmingRewritesEveryWeighingWithItsClassificationAndKeepsSideB) {
    // Weighing 1 stored in the wrong class; the lot's weighing closed.
    testDb.Exec("update talpo_pec.carcaca_pesagem set id_classificacao_pesagem = 1 where id_lote_abate = 3 and sequencia = 1");
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        // With utiliza_desclassificacao_banda at 0 the side B columns are hidden. The user can't
        // grade that side, so the confirmation has to leave its stored quality alone, which the
        // check for ten sixes below verifies.
        EXPECT_FALSE(r.CXG_PesagensDBTVTipificacao_B->Visible);
        EXPECT_FALSE(r.btnEncerrarLote->Enabled());
        EXPECT_EQ(r.Q_Pesagens->RecordCount(), 10);
        // ASSERT macros inside a lambda return from that lambda alone. After a failure here the
        // helper still leaves the windows and the checks after it still run, so one cause can show
        // up as several failures.
        ASSERT_TRUE(r.CXG_Pesagens->SelectRowByUser(1));
        ASSERT_TRUE(Application->TypeCell(r.CXG_Pesagens, "Qualidade", "5"));
        ui.Answer(mrOk, "Carcaças Abatidas atualizadas com Sucesso!");
        Application->Click(r.B_Confirma);
        EXPECT_FALSE(r.pnlmensagem->Visible());
    });
    EXPECT_EQ(Pesagens("modificado"), "1,1,1,1,1,1,1,1,1,1");
    // Weighing 1 was stored with class 1 and nobody edits that in the grid. It comes back as 2
    // because its weight, like the other nine, lies above the 240.001 kg where class 2 starts.
    EXPECT_EQ(Pesagens("id_classificacao_pesagem"), "2,2,2,2,2,2,2,2,2,2");
    EXPECT_EQ(Pesagens("id_qualidade_carcaca_b"), "6,6,6,6,6,6,6,6,6,6");
    EXPECT_EQ(testDb.Scalar("select id_qualidade_carcaca from talpo_pec.carcaca_pesagem where id_lote_abate = 3 and sequencia = 1"),
              "5");
    // The slaughter record is joined through its weighing and must show the typed quality 5 next
    // to typification 1 and species 1, so the two tables agree after the confirmation.
    EXPECT_EQ(testDb.Scalar("select id_qualidade || '/' || id_tipificacao || '/' || id_especie from talpo_pec.registro_abate"
                            " r join talpo_pec.carcaca_pesagem c on c.id_carcaca_pesagem = r.id_carcaca_pesagem"
                            " where c.id_lote_abate = 3 and c.sequencia = 1"),
              "5/1/1");
    // Released and closed again by the confirmation.
    EXPECT_NE(Lote("data_encerramento"), "-");
}

TEST_F(ReclassificacaoTest, AWeightInNoClassRollsBackTheWholeConfirmation) {
    // Lowering the top of class 2 from 9999 to 290 kg leaves the heaviest carcasses, which reach
    // 296 kg, without a class, while those from 274 kg up to 290 kg still have one. The
    // confirmation therefore meets good rows as well as a bad one.
    testDb.Exec("update talpo_pec.classificacao_pesagem set peso_final = 290 where id_classificacao_pesagem = 2");
    // Taken before the dialog opens, so the comparison at the end shows that the quality 6 typed
    // into weighing 1 was undone along with everything else.
    const std::string qualidades = Pesagens("id_qualidade_carcaca");
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ASSERT_TRUE(r.CXG_Pesagens->SelectRowByUser(1));
        ASSERT_TRUE(Application->TypeCell(r.CXG_Pesagens, "Qualidade", "6"));
        ui.Answer(mrOk, "Atenção! Classificação Pesagem não localizada! Espécie: 1 - ");
        Application->Click(r.B_Confirma);
        // The refusal must also end the transaction. Left open, it would keep its locks and draw
        // later statements on the same connection into the failed work.
        EXPECT_FALSE(r.Q_Pesagens->Database().InTransaction());
    });
    EXPECT_EQ(Pesagens("modificado"), "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Pesagens("id_qualidade_carcaca"), qualidades);
    // kPreparo doesn't touch the classification table, so the limit has to be put back here or
    // later tests on the same data would find the heavier carcasses without a class.
    testDb.Exec("update talpo_pec.classificacao_pesagem set peso_final = 9999 where id_classificacao_pesagem = 2");
}

// Emptying a required cell must give its message, keep the old value and hold the focus on that
// column. The test does this once on side A and once on side B, then types a valid side B quality
// to show that a refusal doesn't block the confirmation.
TEST_F(ReclassificacaoTest, RequiredCellsRefuseAnEmptyValueAndSideBIsWrittenWhenGraded) {
    testDb.Exec("update talpo_pec.parametros set utiliza_desclassificacao_banda = 1");
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ASSERT_TRUE(r.CXG_PesagensDBTVQualidade_B->Visible);
        ASSERT_TRUE(r.CXG_Pesagens->SelectRowByUser(2));
        ui.Answer(mrOk, "Espécie é um campo obrigatório. Por favor, verifique!");
        Application->TypeCell(r.CXG_Pesagens, "CXG_PesagensDBTVEspecie", "");
        // The refused edit must not reach the dataset: the species is still 1, and the focus stays
        // on the column so that the user can mend it.
        EXPECT_EQ(r.Q_Pesagens->FieldByName("ESPECIE_A")->AsString(), "1");
        EXPECT_EQ(r.CXG_PesagensDBTV->FocusedColumn(), r.CXG_PesagensDBTVEspecie);
        ui.Answer(mrOk, "Tipificação é campo obrigatório. Por favor, verifique!");
        Application->TypeCell(r.CXG_Pesagens, "CXG_PesagensDBTVTipificacao_B", "");
        ASSERT_TRUE(Application->TypeCell(r.CXG_Pesagens, "CXG_PesagensDBTVQualidade_B", "4"));
        ui.Answer(mrOk, "Carcaças Abatidas atualizadas com Sucesso!");
        Application->Click(r.B_Confirma);
    });
    // The counterpart of the hidden-column case: with side B graded, the 4 typed in row 2 is
    // stored, and the other nine rows keep the 6 from kPreparo.
    EXPECT_EQ(Pesagens("id_qualidade_carcaca_b"), "6,4,6,6,6,6,6,6,6,6");
    testDb.Exec("update talpo_pec.parametros set utiliza_desclassificacao_banda = 0");
}

// Lot 3 reopened, its pens holding 8 heads and 2 dead, weighings 1 and 2
// typified dead in travel (3) and weighing 3 dead in sequestration (2).
// The company asks for the dead animals of a lot whose weighing is open: its
// pens registered 2 dead, its weighings hold 2 carcasses typified dead in
// travel and 1 in sequestration.
constexpr const char* kMortos =
    "update talpo_pec.parametros set informar_animais_mortos = 1, tipificacao_mortos = 3,"
    " tipificacao_sequestro = 2 where codigo_empresa = 1;"
    "update talpo_pec.lote_abate set data_encerramento = null, usuario_encerramento = null,"
    " qtde_mortos_viagem = null, qtde_mortos_sequestro = null where id_lote_abate = 3;"
    "insert into talpo_pec.lote_abate_curral (id_lote_abate, curral, quantidade, quantidade_morto)"
    " values (3, 'C-90', 8, 2);"
    "update talpo_pec.carcaca_pesagem set id_tipificacao_gado = case sequencia when 3 then 2 else 3 end"
    " where id_lote_abate = 3 and sequencia in (1, 2, 3)";

// Drives the closing through both dialogs. Answering Yes in the reclassification opens the
// dead-animal counts, and the lot is closed just when those are accepted. The test covers a wrong
// count, a right one, more animals weighed than received, and a lot closed by someone else in the
// meantime.
TEST_F(ReclassificacaoTest, ClosingTheLotChecksTheDeadAnimalCounts) {
    testDb.Exec(kMortos);
    // Types the sequestration count and saves. An empty message means that the save should pass
    // silently, so no answer is queued for it.
    const auto grava = [&](TF_LoteAbateQuantidadeMortos& m, const char* sequestro, const char* mensagem) {
        EXPECT_TRUE(Application->TypeText(m.DBEdit10, sequestro));
        if (*mensagem) ui.Answer(mrOk, mensagem);
        EXPECT_TRUE(Application->Click(m.B_Grava));
    };
    ui.When("TF_LoteAbateQuantidadeMortos").Do([&](TCustomForm& f) {
        auto& m = static_cast<TF_LoteAbateQuantidadeMortos&>(f);
        // The travel count already shows 2 although kMortos set the column to null, so the form
        // fills it in before anything is typed.
        EXPECT_EQ(m.Q_LoteAbate->FieldByName("QTDE_MORTOS_VIAGEM")->AsInteger(), 2);
        EXPECT_EQ(m.Q_LoteAbate->FieldByName("QTDE_PESADAS")->AsInteger(), 10);
        EXPECT_TRUE(m.DBEdit9->ReadOnly());
        // Weighing 3 is typified as dead in sequestration, so the right count is 1 and a 0 is
        // refused. The form must stay open and unconfirmed for the second try, which passes and
        // gives a total of 2 + 1 = 3.
        grava(m, "0", "\"Atenção! A quantidade de animais mortos em sequestro não confere");
        EXPECT_FALSE(m.vConfirmado);
        EXPECT_TRUE(m.Visible());
        grava(m, "1", "");
        EXPECT_EQ(m.Q_LoteAbate->FieldByName("TOTAL_MORTOS")->AsInteger(), 3);
        EXPECT_TRUE(m.vConfirmado);
    });
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ASSERT_TRUE(r.btnEncerrarLote->Enabled());
        // No must stop before anything is written: the lot stays open and so does the dialog,
        // which is why the same button can be pressed again below.
        ui.Answer(mrNo, "Deseja Encerrar o Lote?");
        Application->Click(r.btnEncerrarLote);
        EXPECT_EQ(Lote("data_encerramento"), "-");
        ui.Answer(mrYes, "Deseja Encerrar o Lote?");
        Application->Click(r.btnEncerrarLote);
        EXPECT_NE(r.ModalResult(), mrNone);
    });
    EXPECT_NE(Lote("data_encerramento"), "-");
    EXPECT_EQ(Lote("qtde_mortos_viagem") + "/" + Lote("qtde_mortos_sequestro"), "2/1");

    // More weighed than received: 10 weighings against 8 heads and 1 dead.
    testDb.Exec("update talpo_pec.lote_abate set data_encerramento = null, usuario_encerramento = null"
                " where id_lote_abate = 3;"
                "update talpo_pec.lote_abate_curral set quantidade_morto = 1 where id_lote_abate = 3;"
                "update talpo_pec.carcaca_pesagem set id_tipificacao_gado = 1 where id_lote_abate = 3 and sequencia = 2");
    // The pens now give 8 + 1 = 9 received against 10 weighed, while the first round had 8 + 2 =
    // 10 and passed. Weighing 2 was typified as 1 in the same step, so one travel death remains
    // among the weighings to match the one in the pens, and the test reaches the check on the
    // received quantity.
    ui.When("TF_LoteAbateQuantidadeMortos").Do([&](TCustomForm& f) {
        auto& m = static_cast<TF_LoteAbateQuantidadeMortos&>(f);
        grava(m, "1", "\"Operação não permitida! Quantidade de animais Pesadas(10) ultrapassou a quantidade Recebida(9)!");
        EXPECT_FALSE(m.vConfirmado);
        // The refused count is still an unsaved edit, so leaving raises the question. No drops it,
        // and the closing counts as not accepted.
        ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
        Application->Click(m.B_Sair);
    });
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ui.Answer(mrYes, "Deseja Encerrar o Lote?");
        Application->Click(r.btnEncerrarLote);
        // Without accepted counts the lot isn't closed, and the reclassification must stay open
        // instead of ending as if it were.
        EXPECT_EQ(r.ModalResult(), mrNone);
        // Closed meanwhile elsewhere: refused after the question.
        testDb.Exec("update talpo_pec.lote_abate set data_encerramento = now() where id_lote_abate = 3");
        ui.Answer(mrYes, "Deseja Encerrar o Lote?");
        ui.Answer(mrOk, "Atenção!\rEste Lote já foi encerrado.");
        Application->Click(r.btnEncerrarLote);
    });
    // The update that stands for the other user sets the date but no user. A user that is still
    // null therefore shows that the refused closing wrote nothing over it.
    EXPECT_EQ(Lote("usuario_encerramento"), "-");
    testDb.Exec("update talpo_pec.parametros set informar_animais_mortos = 0 where codigo_empresa = 1");
}

// Any save of the counts closes the lot, "Grava" as well as Yes to the
// question on leaving; No stores nothing and leaves the lot open.
TEST_F(ReclassificacaoTest, EverySaveOfTheDeadAnimalCountsClosesTheLot) {
    testDb.Exec(kMortos);
    // Each case gives the button that ends the counts dialog, the answer to its question and
    // whether the lot must end up closed.
    struct Caso {
        const char* nome;
        const char* botao;
        int resposta; // to "Dados alterados. Deseja gravar o registro?"; mrNone when not asked
        bool encerra;
    };
    const Caso casos[] = {
        {"Grava", "B_Grava", mrNone, true},
        {"Sair and Yes", "B_Sair", mrYes, true},
        {"Sair and No", "B_Sair", mrNo, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every round starts from an open lot with null counts, otherwise the result of the
        // previous case would satisfy or spoil the checks of the next.
        testDb.Exec("update talpo_pec.lote_abate set data_encerramento = null, usuario_encerramento = null,"
                    " qtde_mortos_viagem = null, qtde_mortos_sequestro = null where id_lote_abate = 3");
        ui.When("TF_LoteAbateQuantidadeMortos").Do([&](TCustomForm& f) {
            auto& m = static_cast<TF_LoteAbateQuantidadeMortos&>(f);
            // 1 is the right count in every case, because one weighing is typified as dead in
            // sequestration. The outcome then depends on the button and the answer alone.
            EXPECT_TRUE(Application->TypeText(m.DBEdit10, "1"));
            if (caso.resposta != mrNone) ui.Answer(caso.resposta, "Dados alterados. Deseja gravar o registro?");
            // One side is made a std::string so that the text is compared; two const char pointers
            // would be compared by address.
            EXPECT_TRUE(Application->Click(caso.botao == std::string("B_Grava") ? m.B_Grava : m.B_Sair));
        });
        NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
            ui.Answer(mrYes, "Deseja Encerrar o Lote?");
            Application->Click(r.btnEncerrarLote);
            EXPECT_EQ(r.ModalResult() != mrNone, caso.encerra);
        });
        EXPECT_EQ(Lote("data_encerramento") != "-", caso.encerra);
        // A saved case stores 2 deaths in travel and 1 in sequestration. After No both columns
        // must still be null, which reads "-/-".
        EXPECT_EQ(Lote("qtde_mortos_viagem") + "/" + Lote("qtde_mortos_sequestro"), caso.encerra ? "2/1" : "-/-")
            << ui.TranscriptText();
    }
    // A write that fails after the checks accepts nothing: the lot stays open.
    testDb.Exec("update talpo_pec.lote_abate set data_encerramento = null, usuario_encerramento = null,"
                " qtde_mortos_viagem = null, qtde_mortos_sequestro = null where id_lote_abate = 3;"
                "alter table talpo_pec.lote_abate add constraint mortos_em_sequestro check (qtde_mortos_sequestro = 0)");
    // The typed 1 satisfies the form's own checks but breaks the constraint added above, which
    // admits 0 alone, so the failure comes from the database during the write. Resetting the
    // counts to null first matters: adding a constraint tests the existing rows, and null passes a
    // check.
    ui.When("TF_LoteAbateQuantidadeMortos").Do([&](TCustomForm& f) {
        auto& m = static_cast<TF_LoteAbateQuantidadeMortos&>(f);
        EXPECT_TRUE(Application->TypeText(m.DBEdit10, "1"));
        ui.Answer(mrOk);
        EXPECT_TRUE(Application->Click(m.B_Grava));
        // The confirmation flag may be set just after the write has succeeded. Set earlier, it
        // would let the caller close a lot whose counts were never stored.
        EXPECT_FALSE(m.vConfirmado);
        ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
        EXPECT_TRUE(Application->Click(m.B_Sair));
    });
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ui.Answer(mrYes, "Deseja Encerrar o Lote?");
        Application->Click(r.btnEncerrarLote);
        EXPECT_EQ(r.ModalResult(), mrNone);
    });
    EXPECT_EQ(Lote("data_encerramento"), "-") << ui.TranscriptText();
    // The constraint is part of the table and must go. Left behind, it would refuse any later
    // count of sequestration deaths other than 0.
    testDb.Exec("alter table talpo_pec.lote_abate drop constraint mortos_em_sequestro;"
                "update talpo_pec.parametros set informar_animais_mortos = 0 where codigo_empresa = 1");
}

// Order 3 weighed as 60 carcasses of 265 kg (15,900 kg), 29,100 kg on the
// platform scale; the company shows the order's live-weight figures.
TEST_F(ReclassificacaoTest, LeavingALiveWeightFigureRecomputesYieldAndLossesPerHead) {
    // The 50 inserted weighings take sequences 11 to 60 after the existing ten, and the last
    // update gives all 60 the same 132.5 + 132.5 = 265 kg. Even weights keep the per-head figures
    // easy to work out by hand.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set visualiza_negociacao_peso_vivo = 1,"
                " negociacao_peso_vivo_lote = 0 where codigo_empresa = 1;"
                "update talpo_pec.ordem_compra_gado set peso_liquido_balancao = 29100 where id_ordem_compra_gado = 3;"
                "insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2)"
                " select 5000 + g, 3, 10 + g, 0, 0 from generate_series(1, 50) g;"
                "update talpo_pec.carcaca_pesagem set peso1 = 132.5, peso2 = 132.5 where id_lote_abate = 3");
    struct Caso {
        const char* rendimento;
        const char* sobra;
    };
    // With 30,000 kg at origin the real yield is 15,900 / 30,000 = 53%, and the travel loss is
    // (30,000 - 29,100) / 60 = 15 kg a head. A negotiated 52% means 15,600 kg, 300 kg under the
    // weighed total, hence -5 a head. At 52,5, half a point under the real yield, the expected
    // figure is 0. The yields are typed with a decimal comma.
    const Caso casos[] = {{"52", "-5"}, {"52,5", "0"}};
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    F_OrdemCompra->MainTable->Close();
    F_OrdemCompra->MainTable->Open();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(kOrdem)));
    // The steps are only queued here. They run when B_Altera is clicked at the end of the test,
    // which opens the detail for the order located above.
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            ASSERT_TRUE(d.PageControl2->SelectPageByUser(d.TabSheet2));
            ASSERT_TRUE(d.PageControl1->SelectPageByUser(d.TabPesoVivo));
            // The figure as a number, with the text it has when it differs.
            const auto campo = [](const char* nome, const char* esperado) {
                // The figures are compared as numbers, so a different count of decimals in the
                // field's text doesn't fail the test.
                const Decimal valor = F_OrdemCompra->MainTable->FieldByName(nome)->AsDecimal();
                return valor == Decimal::Parse(esperado) ? std::string(esperado) : valor.ToString();
            };
            for (const Caso& caso : casos) {
                SCOPED_TRACE(caso.rendimento);
                ASSERT_TRUE(Application->TypeText(d.edtPesoOrigem, "30000"));
                ASSERT_TRUE(Application->TypeText(d.edtRendimentoNegociado, caso.rendimento));
                // Typing alone isn't enough: leaving the field is what triggers the calculation,
                // so the checks have to come after it.
                ASSERT_TRUE(Application->Leave(d.edtRendimentoNegociado));
                EXPECT_EQ(campo("RENDIMENTO_REAL", "53"), "53");
                EXPECT_EQ(campo("QUEBRA_PESO_VIAGEM_CB", "15"), "15");
                EXPECT_EQ(campo("QUEBRA_SOBRA_CB", caso.sobra), caso.sobra);
            }
            // Without weighings the four computed figures are 0.
            testDb.Exec("delete from talpo_pec.carcaca_pesagem where id_lote_abate = 3");
            // With no weighings left there are no heads to divide by, and the figures must fall to
            // 0 rather than fail or keep their last values. That includes the platform weight,
            // which was 29,100. Leaving another field of the tab, edtLucroLote, is enough to
            // recompute them.
            ASSERT_TRUE(Application->TypeText(d.edtLucroLote, "10"));
            ASSERT_TRUE(Application->Leave(d.edtLucroLote));
            for (const char* nome : {"RENDIMENTO_REAL", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
                EXPECT_EQ(campo(nome, "0"), "0") << nome;
            ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
        })
        .Click("B_Sair");
    Application->Click(F_OrdemCompra->B_Altera);
}

// Pending order 9: the futures flag starts a pending negotiation and clears it
// when taken off; the weight basis shows the live-weight prices tab.
TEST_F(ReclassificacaoTest, FuturesFlagAndWeightBasis) {
    // The order starts without flag, situation or answer, so whatever the first click shows comes
    // from the click itself.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set aceite_negociacao_futura = 1 where codigo_empresa = 1;"
                "update talpo_pec.ordem_compra_gado set negociacao_mercado_futuro = 0, situacao_negociacao_m_futuro = null,"
                " resposta_negociacao_m_futuro = null where id_ordem_compra_gado = 9");
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(9)));
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            TDataSet& ordem = *F_OrdemCompra->MainTable;
            ASSERT_TRUE(d.PageControl2->SelectPageByUser(d.TabSheet2));
            // The box keeps its caption whatever value it shows.
            EXPECT_EQ(ui.ControlAsDrawn(f, "ckbNegociacaoMercadoFuturo").text, "[ ] Negociação Mercado Futuro");
            ASSERT_TRUE(Application->Click(d.ckbNegociacaoMercadoFuturo));
            EXPECT_EQ(ui.ControlAsDrawn(f, "ckbNegociacaoMercadoFuturo").text, "[x] Negociação Mercado Futuro");
            EXPECT_EQ(ordem.FieldByName("NEGOCIACAO_MERCADO_FUTURO")->AsString(), "1");
            EXPECT_EQ(ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString(), "P");
            EXPECT_EQ(ordem.FieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO")->AsString(), "Pendente");
            EXPECT_TRUE(d.txtDescricaoSituacaoMercadoFuturo->Visible());
            EXPECT_EQ(d.txtDescricaoSituacaoMercadoFuturo->Color(), 9696511);
            EXPECT_TRUE(d.edtJustificativaMercadoFuturo->ReadOnly());
            // The second click takes the flag off. The situation must go back to null, not to
            // another code, and its label must disappear.
            ASSERT_TRUE(Application->Click(d.ckbNegociacaoMercadoFuturo));
            EXPECT_TRUE(ordem.FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->IsNull());
            EXPECT_FALSE(d.txtDescricaoSituacaoMercadoFuturo->Visible());

            // Setting the index from code doesn't stand for a user's click here, so the handler is
            // called directly after each change. Item 1 shows the live-weight tab and item 0 hides
            // it again.
            d.cxDBRadioGroupNegociacao->SetItemIndex(1);
            d.cxDBRadioGroupNegociacaoClick(d.cxDBRadioGroupNegociacao);
            EXPECT_TRUE(d.TabSheetPesoVivo->TabVisible());
            d.cxDBRadioGroupNegociacao->SetItemIndex(0);
            d.cxDBRadioGroupNegociacaoClick(d.cxDBRadioGroupNegociacao);
            EXPECT_FALSE(d.TabSheetPesoVivo->TabVisible());
            // Checked again, the flag is what the save stores.
            ASSERT_TRUE(Application->Click(d.ckbNegociacaoMercadoFuturo));
            EXPECT_EQ(ui.ControlAsDrawn(f, "ckbNegociacaoMercadoFuturo").text, "[x] Negociação Mercado Futuro");
        })
        .Click("B_Grava");
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_EQ(testDb.Scalar("select negociacao_mercado_futuro from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 9"),
              "1")
        << ui.TranscriptText();
}

// A lot released for invoicing keeps its weighings' grading and its price
// lines: "Alterar Classificação" is off for it; released by someone else after
// the lot was chosen, the button and the dialog's confirmation are refused.
TEST_F(ReclassificacaoTest, ALotReleasedForInvoicingIsNotReclassified) {
    constexpr const char* kLiberado = "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado";
    // Takes the column name because a lot can be released through either of two date columns, and
    // each of them alone must lock it.
    const auto libera = [&](const char* coluna) {
        testDb.Exec(std::string("update talpo_pec.lote_abate set ") + coluna + " = now() where id_lote_abate = 3");
    };
    // Pictures the price lines as id:quantity:net weight so that one text comparison shows any
    // change. A line where one of these is null drops out of the text, since joining with null
    // gives null and string_agg skips it.
    const auto precos = [&] {
        return testDb.Scalar("select string_agg(id_lote_abate_preco || ':' || quantidade || ':' || peso_liquido, ','"
                             " order by id_lote_abate_preco) from talpo_pec.lote_abate_preco where id_lote_abate = 3");
    };
    const std::string linhas = precos();

    for (const char* coluna : {"data_liberacao_fat", "data_liberacao_fat_wf"}) {
        SCOPED_TRACE(coluna);
        libera(coluna);
        // The lot is released before the tab opens, so the button is already off and the
        // reclassification can't be entered. SpeedButton3 must stay on, as the lock doesn't cover
        // everything on the tab.
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_FALSE(d.SpeedButton4->Enabled());
            EXPECT_TRUE(d.SpeedButton3->Enabled());
        });
        testDb.Exec(std::string("update talpo_pec.lote_abate set ") + coluna + " = null where id_lote_abate = 3");
    }

    // Released elsewhere once the lot was chosen: the button refuses.
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        // The button's state was set when the lot was chosen, so it is still enabled after the
        // release that follows. The click itself has to look at the lot again and refuse.
        ASSERT_TRUE(d.SpeedButton4->Enabled());
        libera("data_liberacao_fat");
        ui.Answer(mrOk, kLiberado);
        EXPECT_TRUE(Application->Click(d.SpeedButton4));
    });
    testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat = null where id_lote_abate = 3");

    // Released while the dialog is open: its confirmation refuses and writes nothing.
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ASSERT_TRUE(r.CXG_Pesagens->SelectRowByUser(1));
        ASSERT_TRUE(Application->TypeCell(r.CXG_Pesagens, "Qualidade", "5"));
        libera("data_liberacao_fat_wf");
        ui.Answer(mrOk, kLiberado);
        Application->Click(r.B_Confirma);
        // After the refusal the typed quality 5 is still pending in the dataset. It is dropped
        // here, before the helper presses B_Sair, so that leaving has no edit to deal with.
        r.Q_Pesagens->Cancel();
    });
    EXPECT_EQ(Pesagens("modificado"), "0,0,0,0,0,0,0,0,0,0");
    EXPECT_NE(testDb.Scalar("select id_qualidade_carcaca from talpo_pec.carcaca_pesagem where id_lote_abate = 3"
                            " and sequencia = 1"),
              "5");
    EXPECT_EQ(precos(), linhas);
    // Two messages are expected so far, one refusal from the button and one from the confirmation.
    // A third would mean that some step asked or warned about something more.
    EXPECT_EQ(ui.Messages().size(), 2u) << ui.TranscriptText();

    // Nor is its weighing closed again, which would rebuild its lines too.
    testDb.Exec("update talpo_pec.lote_abate set data_liberacao_fat_wf = null, data_encerramento = null,"
                " usuario_encerramento = null where id_lote_abate = 3");
    NaReclassificacao([&](TF_ReclassificacaoPesagens& r) {
        ASSERT_TRUE(r.btnEncerrarLote->Enabled());
        libera("data_liberacao_fat");
        // The release is checked after the Yes. kPreparo leaves informar_animais_mortos at 0, so
        // no counts dialog comes between the question and the refusal.
        ui.Answer(mrYes, "Deseja Encerrar o Lote?").Answer(mrOk, kLiberado);
        Application->Click(r.btnEncerrarLote);
        EXPECT_EQ(r.ModalResult(), mrNone);
    });
    EXPECT_EQ(Lote("data_encerramento"), "-");
    EXPECT_EQ(precos(), linhas);
}

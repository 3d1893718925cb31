// The carcass weighing generation against the real server: the weights drawn
// (through a fixed random source), their classification and grading, append,
// overwrite and undo, and a run that fails half way.

#include "weighing/TF_GeraPesagemCarcaca.h"

#include "platform/core/Decimal.h"
#include "platform/data/Query.h"
#include "platform/ui/ComCtrls.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "platform/data/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Lot 5 (order 8, company 1) has no weighing and no start time; lot 3
// (order 3, 50 heads expected) has ten scale weighings.
class GeraPesagemTest : public testsupport::DatabaseUiTest {
protected:
    // Fills the lot's record by hand, so the window can be tested without the order screen. In a
    // TDateTime the fraction is the time of day: 46000.25 is 2025-12-09 at 06:00, which the start
    // time test expects back.
    static TLotePesagemCarcaca Lote(double id, double previstas, bool inicio) {
        TLotePesagemCarcaca lote;
        lote.IdLoteAbate = id;
        lote.QuantidadePrevista = previstas;
        lote.TemInicio = inicio;
        lote.Empresa = 1;
        lote.OrdemCompra = 8;
        lote.DataAbate = TDateTime(46000.25);
        return lote;
    }

    // Shows the window for the lot; `passos` types the parameters and clicks.
    void Mostra(const TLotePesagemCarcaca& lote, const std::function<void(TF_GeraPesagemCarcaca&)>& passos) {
        // The script is registered before the window opens, and its last click closes it. `passos`
        // therefore runs with the window showing.
        ui.When("TF_GeraPesagemCarcaca")
            .Do([&](TCustomForm& f) {
                // The random source is replaced before `passos` can start a run. Its successive
                // calls give 0, 30, 10, 30, 20, 30: even calls serve side A and grow by 10, odd
                // calls serve side B and stay at 30.
                auto& janela = static_cast<TF_GeraPesagemCarcaca&>(f);
                // Side A walks up 1 kg per head from the minimum; side B is 0.3 kg above it.
                janela.Aleatorio = [n = 0](int) mutable { return (n++ % 2 == 0) ? 10 * (n / 2) : 30; };
                passos(janela);
            })
            .Click("SpeedButton1");
        TF_GeraPesagemCarcaca::Mostra(Application, lote);
    }
    // Types the number of heads, the average weight and the species, then starts the run. In this
    // window B_Sair is the button that generates, while SpeedButton1 closes.
    static void Executa(TF_GeraPesagemCarcaca& j, double cabecas, double media, double especie = 1) {
        j.NumEdit1->SetValue(cabecas);
        j.NumEdit2->SetValue(media);
        j.NumEdit3->SetValue(especie);
        Application->Click(j.B_Sair);
    }
    // Both arguments are pasted into the SQL as they are. An expression should be an aggregate so
    // that one row comes back, and `lote` may carry a further condition after the number.
    std::string Lote(const char* expressao, const char* lote) {
        return testDb.Scalar(std::string("select ") + expressao + " from talpo_pec.carcaca_pesagem where id_lote_abate = " +
                             lote);
    }
};

TEST(ArredondaMeioQuilo, ASideSnapsToHalfKilos) {
    // The cases show that the value goes up to the next half kilo, not to the nearest: 251.05
    // becomes 251.5 and 251.7 becomes 252. A value already on a half stays. Parsing from text
    // keeps the decimals exact.
    const std::pair<const char*, const char*> casos[] = {
        {"251.0", "251.0"}, {"251.3", "251.5"}, {"251.5", "251.5"}, {"251.7", "252"}, {"251.05", "251.5"}};
    for (const auto& [lado, esperado] : casos)
        EXPECT_EQ(TF_GeraPesagemCarcaca::ArredondaMeioQuilo(Decimal::Parse(lado)), Decimal::Parse(esperado)) << lado;
}

TEST_F(GeraPesagemTest, OneHeadWeighsTheAverageOnBothSidesAndTheLotGetsItsStart) {
    // Answers are listed in the order the messages appear: first the question, then the notice
    // that closes a successful run.
    ui.Answer(mrYes, "Deseja Gerar Pesagens para o Lote selecionado?").Answer(mrOk, "Processamento Concluído");
    Mostra(Lote(5, 20, false), [&](TF_GeraPesagemCarcaca& j) {
        // There is nothing to undo until a run has succeeded.
        EXPECT_FALSE(j.SpeedButton2->Enabled());
        // With a single head the average is used as it is on both sides, whatever the random
        // source returns: 2 x 280.5 = 561 kg.
        Executa(j, 1, 280.5);
        EXPECT_TRUE(j.SpeedButton2->Enabled());
    });
    // A bull carcass of 561 kg is "Boi acima de 16@"; generated rows carry their origin.
    EXPECT_EQ(Lote("string_agg(peso1 || '/' || peso2 || '/' || id_classificacao_pesagem || '/' || carcaca1 || '/' || "
                   "carcaca2 || '/' || origem || '/' || modificado, ';')",
                   "5"),
              "280.500/280.500/2/1/2/M/0");
    // The lot was passed with TemInicio false, so the run also writes the start, taken from
    // DataAbate.
    EXPECT_EQ(testDb.Scalar("select to_char(data_inicio, 'yyyy-mm-dd hh24:mi') from talpo_pec.lote_abate "
                            "where id_lote_abate = 5"),
              "2025-12-09 06:00");
}

TEST_F(GeraPesagemTest, TenHeadsGradeTheThreeLightestWithTheOtherQualities) {
    ui.Answer(mrYes, "Deseja Gerar").Answer(mrOk, "Processamento Concluído");
    Mostra(Lote(5, 20, true), [&](TF_GeraPesagemCarcaca& j) { Executa(j, 10, 250); });
    EXPECT_EQ(Lote("count(*)", "5"), "10");
    // Side A from 200 kg up by 1 kg, side B 0.3 kg above it, snapped to half kilos.
    EXPECT_EQ(Lote("string_agg(peso1 || '/' || peso2, ' ' order by id_carcaca_pesagem)", "5"),
              "200.000/200.500 201.000/201.500 202.000/202.500 203.000/203.500 204.000/204.500 "
              "205.000/205.500 206.000/206.500 207.000/207.500 208.000/208.500 209.000/209.500");
    // Sorted by weight, the three lightest carcasses get qualities 1, 2 and 3 and the other seven
    // get 24.
    EXPECT_EQ(Lote("string_agg(id_qualidade_carcaca::text, ',' order by peso2)", "5"), "1,2,3,24,24,24,24,24,24,24");
    // Each head takes two numbers, so ten heads end at 20.
    EXPECT_EQ(Lote("max(carcaca2)", "5"), "20");
}

TEST_F(GeraPesagemTest, AnAppendNumbersAfterTheLotsCarcassesAndItsUndoTakesOnlyItsRows) {
    // Gives the ten existing carcasses the numbers 21/22 to 39/40, so the highest is not simply
    // twice their count. The five new heads must go on from 41.
    testDb.Exec("update talpo_pec.carcaca_pesagem set carcaca1 = 2 * sequencia + 19, carcaca2 = 2 * sequencia + 20 "
                "where id_lote_abate = 3");
    const std::string antes = Lote("string_agg(id_carcaca_pesagem || ':' || peso1 || ':' || peso2, ',' order by id_carcaca_pesagem)", "3");
    // Generated rows carry 'M' in origem, so the filter keeps only the scale weighings. Without
    // coalesce a row with no quality would join to null and string_agg would skip it.
    const std::string qualidades = "string_agg(id_carcaca_pesagem || ':' || coalesce(id_qualidade_carcaca, 0), ',' "
                                   "order by id_carcaca_pesagem) filter (where origem is null)";
    const std::string qualidadesAntes = Lote(qualidades.c_str(), "3");
    // Answering no to the replacement question is what chooses the append.
    ui.Answer(mrYes, "Deseja Gerar").Answer(mrNo, "deseja substituí-las?").Answer(mrOk, "Processamento Concluído");
    ui.Answer(mrYes, "Deseja Desfazer o Processo? ").Answer(mrOk, "Processamento Concluído");
    Mostra(Lote(3, 50, true), [&](TF_GeraPesagemCarcaca& j) {
        Executa(j, 5, 250);
        EXPECT_EQ(Lote("string_agg(carcaca1 || '/' || carcaca2, ' ' order by carcaca1) filter (where origem = 'M')", "3"),
                  "41/42 43/44 45/46 47/48 49/50");
        // The grading touches only the run's rows: the scale weighings keep their own qualities.
        EXPECT_EQ(Lote(qualidades.c_str(), "3"), qualidadesAntes);
        // The undo runs while the window is still open and must leave the button disabled again,
        // so that it cannot be applied twice.
        Application->Click(j.SpeedButton2);
        EXPECT_FALSE(j.SpeedButton2->Enabled());
    });
    EXPECT_EQ(Lote("string_agg(id_carcaca_pesagem || ':' || peso1 || ':' || peso2, ',' order by id_carcaca_pesagem)", "3"), antes);
}

TEST_F(GeraPesagemTest, AnOverwriteRewritesOnlyThisLotAndItsUndoPutsTheWeighingsBack) {
    // Another lot's weighing with a key between this lot's first and last.
    testDb.Exec("insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2) "
                "values (5000, 4, 99, 111, 112), (9000, 3, 11, 150, 151)");
    // The quality is part of the snapshot here because an overwrite grades the old rows again, and
    // the undo has to put that back too.
    const std::string antes = Lote("string_agg(id_carcaca_pesagem || ':' || peso1 || ':' || peso2 || ':' || "
                                   "coalesce(id_qualidade_carcaca, 0), ',' order by id_carcaca_pesagem)",
                                   "3");
    ui.Answer(mrYes, "Deseja Gerar").Answer(mrYes, "deseja substituí-las?").Answer(mrOk, "Processamento Concluído");
    ui.Answer(mrYes, "Deseja Desfazer").Answer(mrOk, "Processamento Concluído");
    Mostra(Lote(3, 50, true), [&](TF_GeraPesagemCarcaca& j) {
        Executa(j, 13, 250); // 11 rows rewritten, 2 heads appended
        EXPECT_EQ(Lote("count(*)", "3"), "13");
        // The extra row 9000 started at 150 kg, so it reaches 200 only if it was rewritten like
        // the others.
        EXPECT_EQ(Lote("count(*) filter (where peso1 >= 200)", "3"), "13");
        // Key 5000 belongs to lot 4 but lies between keys of lot 3. An update by key range instead
        // of by lot would change it.
        EXPECT_EQ(Lote("peso1 || '/' || peso2", "4 and id_carcaca_pesagem = 5000"), "111.000/112.000");
        Application->Click(j.SpeedButton2);
    });
    // Equality needs both halves of the undo: the 11 old rows restored and the 2 appended rows
    // gone.
    EXPECT_EQ(Lote("string_agg(id_carcaca_pesagem || ':' || peso1 || ':' || peso2 || ':' || "
                   "coalesce(id_qualidade_carcaca, 0), ',' order by id_carcaca_pesagem)",
                   "3"),
              antes);
}

TEST_F(GeraPesagemTest, ARunThatFailsHalfWayLeavesTheLotAsItWas) {
    // The trigger counts the lot's rows before each insert, so the first three pass and the fourth
    // raises the error.
    testDb.Exec(R"(create function pg_temp_falha() returns trigger language plpgsql as $$
begin
  if (select count(*) from talpo_pec.carcaca_pesagem where id_lote_abate = new.id_lote_abate) >= 3 then
    raise exception 'balança fora do ar';
  end if;
  return new;
end $$;
create trigger falha before insert on talpo_pec.carcaca_pesagem for each row execute function pg_temp_falha())");
    ui.Answer(mrYes, "Deseja Gerar").Answer(mrOk, "balança fora do ar");
    Mostra(Lote(5, 20, true), [&](TF_GeraPesagemCarcaca& j) {
        Executa(j, 10, 250);
        // A failed run must not offer an undo.
        EXPECT_FALSE(j.SpeedButton2->Enabled());
    });
    // The three rows already inserted have to be rolled back with the fourth.
    EXPECT_EQ(Lote("count(*)", "5"), "0");
}

TEST_F(GeraPesagemTest, TooManyHeadsOrMissingParametersStopBeforeWriting) {
    // A missing parameter is reported before the question is asked, whereas the head count is
    // checked only after a yes. The answers follow that order.
    ui.Answer(mrOk, "É necessário informar os parâmetros!");
    ui.Answer(mrYes, "Deseja Gerar").Answer(mrOk, "Valor ultrapassa a Quantidade de Cabeças existente no Lote!");
    Mostra(Lote(5, 20, true), [&](TF_GeraPesagemCarcaca& j) {
        Executa(j, 10, 0);
        // 21 is one more than the 20 heads of the lot. The species keeps the value typed by
        // Executa just before.
        j.NumEdit1->SetValue(21);
        j.NumEdit2->SetValue(250);
        Application->Click(j.B_Sair);
    });
    EXPECT_EQ(Lote("count(*)", "5"), "0");
}

TEST_F(GeraPesagemTest, TheDetailsButtonGeneratesTheLotsWeighingsAndShowsItsLines) {
    weighing::Instala();
    ordemcompradetalhe::Instala();
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(8.0)));
    ui.Answer(mrYes, "Deseja Gerar").Answer(mrOk, "Processamento Concluído");
    // Both window scripts are set up before the click that opens the detail, since the generation
    // window opens from inside the detail's script.
    ui.When("TF_GeraPesagemCarcaca")
        .Do([](TCustomForm& f) {
            auto& j = static_cast<TF_GeraPesagemCarcaca&>(f);
            EXPECT_EQ(j.DBText4->Caption(), "5");
            Executa(j, 1, 280.5);
        })
        .Click("SpeedButton1");
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            // A failed ASSERT leaves only this lambda, not the test, so the checks after the
            // windows close still run.
            ASSERT_TRUE(d.PageControl2->SelectPageByUser(d.TabSheet12));
            EXPECT_EQ(d.Q_LoteAbatePreco->RecordCount(), 0);
            // Hidden at open: shown as "Visualizar Tudo" shows it after its
            // login (the detail's own tests go through the login).
            EXPECT_FALSE(d.SpeedButton2->Visible());
            d.SpeedButton2->SetVisible(true);
            Application->Click(d.SpeedButton2);
            // The lot's carcass line, priced from the order's bull item.
            ASSERT_EQ(d.Q_LoteAbatePreco->RecordCount(), 1);
            // Both sides of the one generated head: 2 x 280.5 = 561.
            EXPECT_EQ(d.Q_LoteAbatePreco->FieldByName("PESO")->AsDecimal(), Decimal(561));
            EXPECT_EQ(d.Q_LoteAbatePreco->FieldByName("QUANTIDADE")->AsFloat(), 1);
            EXPECT_TRUE(d.SpeedButton3->Enabled());
        })
        .Click("B_Sair");
    // This click opens the detail window and with it the whole scripted sequence, so the row count
    // below is read after everything has closed.
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_EQ(Lote("count(*)", "5"), "1");
}

} // namespace

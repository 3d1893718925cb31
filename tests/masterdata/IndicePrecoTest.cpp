// Purchase regions, price indexes and their daily quotes.

#include "masterdata/TF_IndicePrecoMateriaPrima.h"
#include "masterdata/TF_IndicePrecoMateriaPrimaMovimento.h"
#include "masterdata/TF_RegiaoCompraMateriaPrima.h"

#include "platform/core/Workstation.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/masterdata/MasterdataFixture.h"

using namespace platform;

namespace {

// Drives the quote, region and index windows as a user would, then checks what reached the tables.
// A test opens a list form, registers the script for its edit window and the answers to the
// expected messages, and last clicks B_Novo or B_Altera, which opens the window and plays the
// script. That order matters, since script and answers must be in place before the click. Days to
// type are asked of the database, so they agree with its current_date whatever the workstation's
// clock says.
class IndicePrecoTest : public MasterdataTest {
protected:
    void TearDown() override {
        // The clock belongs to the process, not to the fixture, so a lambda set by one test would
        // still serve the next. TearDown runs after a failed assertion too, which a reset at the
        // end of the test body would not.
        workstation::SetClock({});
        MasterdataTest::TearDown();
    }

    // The quote list on index `indice`, as the user leaves the index code.
    TF_IndicePrecoMateriaPrimaMovimento* AbreCotacoes(int indice) {
        Application->CreateForm(Application, &F_IndicePrecoMateriaPrimaMovimento);
        F_IndicePrecoMateriaPrimaMovimento->Show();
        EXPECT_TRUE(Application->TypeText(F_IndicePrecoMateriaPrimaMovimento->edtIndice, std::to_string(indice)));
        // Typing alone does not look the index up; leaving the field does, and that fills the
        // caption and sets whether the region column shows.
        EXPECT_TRUE(Application->Leave(F_IndicePrecoMateriaPrimaMovimento->edtIndice));
        return F_IndicePrecoMateriaPrimaMovimento;
    }

    // A new quote typed in the edit window; `regiao` empty leaves it blank.
    void NovaCotacao(TF_IndicePrecoMateriaPrimaMovimento* lista, const std::string& data, const std::string& uf,
                     const std::string& regiao, const std::string& valor) {
        auto& script = ui.When("TF_IndicePrecoMateriaPrimaMovimentoDetalhe").Type("DBDateEditData", data)
                           .Type("DBComboBoxEstado", uf);
        // The region is looked up as its field is left, so the script leaves it before going on to
        // the price.
        if (!regiao.empty()) script.Type("DBEditRegiao", regiao).Leave("DBEditRegiao");
        script.Type("DBNumEditValorMacho", valor).Click("B_Grava");
        ASSERT_TRUE(Application->Click(lista->B_Novo));
    }

    // The condition is pasted unquoted behind "where", so it must be a complete SQL expression.
    int Cotacoes(const std::string& condicao) {
        return std::stoi(Scalar("select count(*) from talpo_pec.indice_preco_mp_movimento where " + condicao));
    }

    // Counts from the server's date: 0 is today, 1 tomorrow. The text has the day/month/year form
    // that is typed into the date field.
    std::string Dia(int deslocamento) {
        return Scalar("select to_char(current_date + " + std::to_string(deslocamento) + ", 'DD/MM/YYYY')");
    }
};

TEST_F(IndicePrecoTest, AQuoteDatedTodayIsTakenAndTomorrowRefusedByTheServersClock) {
    // The workstation's clock is three hours ahead: only the server's counts.
    const TDateTime servidor = IsoToDateTime(Scalar("select localtimestamp(0)"));
    // TDateTime counts in days, so 0.125 is 0.125 x 24 = 3 hours. With the server at 22:00 the
    // workstation reads 01:00 of the next day, when a check against its date would let tomorrow's
    // quote through. The moment is captured by value, so this clock stands still.
    workstation::SetClock([servidor] { return servidor + 0.125; });
    TF_IndicePrecoMateriaPrimaMovimento* lista = AbreCotacoes(1);
    EXPECT_EQ(lista->lblDescricaoIndice->Caption(), "Indicador Boi Gordo Estadual");
    EXPECT_FALSE(lista->colRegiao->Visible);

    NovaCotacao(lista, Dia(0), "MS", "", "315,40");
    // The comma typed in "315,40" comes back as a decimal point, the cow price nobody typed is
    // stored as 0.00, and the row carries the database user in capitals.
    EXPECT_EQ(Scalar("select uf || ' ' || valor_macho || ' ' || valor_femea || ' ' || "
                     "(usuario_lancamento = upper(current_user)) from talpo_pec.indice_preco_mp_movimento "
                     "where data_indicador = current_date"),
              "MS 315.40 0.00 true");

    ui.Answer(mrOk, "Atenção! A Data do Indicador não poderá ser maior que a Data Atual. Por favor verifique!");
    ui.When("TF_IndicePrecoMateriaPrimaMovimentoDetalhe")
        .Type("DBDateEditData", Dia(1))
        .Type("DBComboBoxEstado", "GO")
        .Click("B_Grava")
        .Click("B_Sair");
    // The refused quote is still in the window when B_Sair is clicked, so leaving asks whether to
    // save; No drops it.
    ui.Answer(mrNo, "Deseja gravar");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    EXPECT_EQ(Cotacoes("data_indicador > current_date"), 0);
}

TEST_F(IndicePrecoTest, OneQuoteADayPerStateAndRegion) {
    TF_IndicePrecoMateriaPrimaMovimento* lista = AbreCotacoes(1);
    NovaCotacao(lista, Dia(0), "MS", "", "310");
    // The first save repeats MS and is refused, but the window stays open with its entries.
    // Changing just the state to GO makes the second save pass.
    ui.Answer(mrOk, "Atenção! Já existe lançamento para este Indicador para esta Data! Por favor verifique.");
    ui.When("TF_IndicePrecoMateriaPrimaMovimentoDetalhe")
        .Type("DBDateEditData", Dia(0))
        .Type("DBComboBoxEstado", "MS")
        .Click("B_Grava")
        .Type("DBComboBoxEstado", "GO")
        .Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    // MS from the first window and GO from the second make 2; the refused save added nothing.
    EXPECT_EQ(Cotacoes("id_indice_preco_mp = 1 and data_indicador = current_date"), 2);

    // The regional index: two regions of one state on one day, never none.
    Free(lista);
    // The second form goes into the same global pointer, hence the release of the first one before
    // it.
    lista = AbreCotacoes(2);
    EXPECT_TRUE(lista->colRegiao->Visible);
    NovaCotacao(lista, Dia(0), "MS", "1", "312");
    NovaCotacao(lista, Dia(0), "MS", "2", "308");
    ui.Answer(mrOk, "Atenção! O Índice Indicador Boi Gordo Regional está configurado como Estado e Região, portanto "
                    "é obrigatório informar a Região.! Por favor verifique.");
    ui.When("TF_IndicePrecoMateriaPrimaMovimentoDetalhe")
        .Type("DBDateEditData", Dia(0))
        .Type("DBComboBoxEstado", "GO")
        .Click("B_Grava")
        .Click("B_Sair");
    ui.Answer(mrNo, "Deseja gravar");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    // Regions 1 and 2 of MS make 2. The GO quote without a region was refused and then dropped.
    EXPECT_EQ(Cotacoes("id_indice_preco_mp = 2 and data_indicador = current_date"), 2);
    // The database holds the same rule.
    EXPECT_THROW(testDb.Exec("insert into talpo_pec.indice_preco_mp_movimento (id_indice_preco_mp_movimento, "
                             "id_indice_preco_mp, data_indicador, uf) select 9999, 1, current_date, 'MS'"),
                 std::exception);
}

TEST_F(IndicePrecoTest, AnUnknownIndexOrRegionIsRefusedAndAStateChangeDropsTheRegion) {
    Application->CreateForm(Application, &F_IndicePrecoMateriaPrimaMovimento);
    TF_IndicePrecoMateriaPrimaMovimento* lista = F_IndicePrecoMateriaPrimaMovimento;
    lista->Show();
    // No index has been typed yet, so B_Novo answers with the message instead of opening the edit
    // window.
    ui.Answer(mrOk, "Atenção! É obrigatório informar um Código de Índice válido. Por favor verifique!");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    ASSERT_TRUE(Application->TypeText(lista->edtIndice, "77"));
    ui.Answer(mrOk, "Atenção! Código Índice não localizado. Por favor verifique!");
    Application->Leave(lista->edtIndice);
    EXPECT_EQ(lista->lblDescricaoIndice->Caption(), "");

    ASSERT_TRUE(Application->TypeText(lista->edtIndice, "2"));
    ASSERT_TRUE(Application->Leave(lista->edtIndice));
    // Answers the lookup of region 99. The script then types 1 over it in the same field, which is
    // found and shows its name.
    ui.Answer(mrOk, "Atenção! Código Região de Compra não localizado. Por favor verifique!");
    ui.When("TF_IndicePrecoMateriaPrimaMovimentoDetalhe")
        .Type("DBComboBoxEstado", "MS")
        .Type("DBEditRegiao", "99")
        .Leave("DBEditRegiao")
        .Type("DBEditRegiao", "1")
        .Leave("DBEditRegiao")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(static_cast<TDBText*>(f.FindComponent("DBTextRegiao"))->Caption(), "Campo Grande e Região");
        })
        .Type("DBComboBoxEstado", "GO")
        .Do([](TCustomForm& f) {
            // The region typed under MS does not survive the change to GO: its name is blank again
            // without the region field being touched.
            EXPECT_EQ(static_cast<TDBText*>(f.FindComponent("DBTextRegiao"))->Caption(), "");
        })
        .Click("B_Sair");
    ui.Answer(mrNo, "Deseja gravar");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
}

TEST_F(IndicePrecoTest, ARegionNeedsAStateAndANewOneTakesTheFiltersState) {
    Application->CreateForm(Application, &F_RegiaoCompraMateriaPrima);
    TF_RegiaoCompraMateriaPrima* lista = F_RegiaoCompraMateriaPrima;
    lista->Show();
    EXPECT_EQ(lista->MainTable->RecordCount(), 3);
    // Written straight to the table because the window refuses a region without a state. The
    // counts below show how the list treats such a row.
    testDb.Exec("insert into talpo_pec.regiao_compra_materia_prima values (50, null, 'Perdida')");
    ASSERT_TRUE(Application->SelectItem(lista->cbEstado, lista->cbEstado->Items.IndexOf("GO")));
    EXPECT_EQ(lista->MainTable->RecordCount(), 1);

    // No state is typed in this script; the GO stored below comes from the filter chosen in the
    // list.
    ui.When("TF_RegiaoCompraMateriaPrimaDetalhe").Type("DBEditDescricao", "Norte Goiano").Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    EXPECT_EQ(Scalar("select estado from talpo_pec.regiao_compra_materia_prima where descricao = 'Norte Goiano'"), "GO");

    // Under "<Todos>" a new region has no state until the user gives one.
    ASSERT_TRUE(Application->SelectItem(lista->cbEstado, 0));
    // The 3 regions from the start plus "Norte Goiano" make 4. "Perdida", which has no state,
    // stays out even with no state filtered.
    EXPECT_EQ(lista->MainTable->RecordCount(), 4);
    // Belongs to the first B_Grava. The window keeps the description, so giving the state is
    // enough for the second save.
    ui.Answer(mrOk, "Atenção! É obrigatório informar o Estado da Região. Por favor verifique!");
    ui.When("TF_RegiaoCompraMateriaPrimaDetalhe")
        .Type("DBEditDescricao", "Pantanal")
        .Click("B_Grava")
        .Type("DBComboBoxEstado", "MS")
        .Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    EXPECT_EQ(Scalar("select estado from talpo_pec.regiao_compra_materia_prima where descricao = 'Pantanal'"), "MS");
}

TEST_F(IndicePrecoTest, AnIndexIsQuotedPerStateUnlessTold) {
    Application->CreateForm(Application, &F_IndicePrecoMateriaPrima);
    TF_IndicePrecoMateriaPrima* lista = F_IndicePrecoMateriaPrima;
    lista->Show();
    EXPECT_FALSE(lista->B_Filtro->Visible());
    ui.When("TF_IndicePrecoMateriaPrimaDetalhe").Type("DBEditDescricao", "Indicador Vaca Gorda").Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    // Read without a search: after the save the list stands on the new index, which is also the
    // record B_Altera opens next.
    EXPECT_EQ(lista->MainTable->FieldByName("descricao_segmentar")->AsString(), "Estado");
    // Items count from 0, so 1 is the second choice, stored as "ER".
    ui.When("TF_IndicePrecoMateriaPrimaDetalhe").Item("DBRadioGroupSegmentar", 1).Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(lista->MainTable->FieldByName("descricao_segmentar")->AsString(), "Estado e Região");
    EXPECT_EQ(Scalar("select id_indice_preco_mp || ' ' || segmentar from talpo_pec.indice_preco_mp "
                     "where descricao = 'Indicador Vaca Gorda'"),
              "3 ER");
}

} // namespace

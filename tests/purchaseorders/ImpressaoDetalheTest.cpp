// The order detail's own print layouts of a lot ("LAYOUT_H" slaughter list,
// "LAYOUT_M" weighing list), the lots the settlement print lists, and
// "Visualizar Tudo". Order 2's lot 2 holds ten weighed carcasses of species 1
// (Boi), 2855 kg in all, and one dead-weight price line of 90 heads,
// 27675 kg at 20.9333 per arroba.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using platform::report::TRenderedDocument;

namespace {

// Every line of the texts a printable of this name printed, in page order.
std::vector<std::string> Textos(const TRenderedDocument& d, const std::string& nome) {
    std::vector<std::string> textos;
    for (const auto& p : d.pages)
        for (const auto& t : p.texts)
            if (t.name == nome) textos.push_back(t.Text());
    return textos;
}

std::string Primeiro(const TRenderedDocument& d, const std::string& nome) {
    const auto textos = Textos(d, nome);
    return textos.empty() ? "<nenhum " + nome + ">" : textos.front();
}

class ImpressaoDetalhe : public OrdemDetalheTeste {
protected:
    void SetUp() override {
        OrdemDetalheTeste::SetUp();
        ConnectReportDevicesToDriver();
    }
    void TearDown() override {
        ordemcompradetalhe::RelatorioAcerto = nullptr;
        OrdemDetalheTeste::TearDown();
    }

    // Opens order `ordem` in its detail on the lots tab, runs `acao` there and
    // leaves.
    void NaOrdem(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("id_ordem_compra_gado", Variant(ordem)));
        ui.When("TF_OrdemCompraDetalhe")
            .Tab("TabSheet12")
            .Do([&](TCustomForm& f) { acao(static_cast<TF_OrdemCompraDetalhe&>(f)); })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
        F_OrdemCompra->Close();
    }

    // Prints order 2's lot 2 in `layout` and answers the pages the report
    // `relatorio` rendered for the preview (none when nothing was shown).
    TRenderedDocument Imprime(const std::string& layout,
                              std::function<report::TReport*(TF_OrdemCompraDetalhe&)> relatorio) {
        testDb.Exec("UPDATE talpo.config_talpo SET layout_romaneio_ordem_compra = '" + layout + "'");
        TRenderedDocument paginas;
        ui.When("TF_Preview").Click("B_Sair");
        NaOrdem(2, [&](TF_OrdemCompraDetalhe& d) {
            Application->Click(d.SpeedButton3);
            paginas = relatorio(d)->Pages();
        });
        return paginas;
    }

    static report::TReport* H(TF_OrdemCompraDetalhe& d) { return d.rbRelatorioRomaneioAbate; }
    static report::TReport* M(TF_OrdemCompraDetalhe& d) { return d.ppLayout_M; }
};

TEST_F(ImpressaoDetalhe, TheSlaughterListNumbersTheHalvesAndDashesAFinalWeightAbove999_98) {
    // The third carcass weighs 1,020 kg: it prints and counts like any other.
    testDb.Exec("UPDATE talpo_pec.carcaca_pesagem SET peso1 = 510, peso2 = 510 WHERE id_carcaca_pesagem = 13");
    const TRenderedDocument d = Imprime("layout_h", H);
    ASSERT_GT(d.PageCount(), 0);
    const auto um = Textos(d, "ppDBBANDA_UM");
    const auto dois = Textos(d, "ppDBBANDA_DOIS");
    ASSERT_EQ(um.size(), 10u);
    EXPECT_EQ(um[0], "0001");
    EXPECT_EQ(dois[0], "0002");
    EXPECT_EQ(um[1], "0003");
    EXPECT_EQ(dois[1], "0004");
    EXPECT_EQ(dois[9], "0020");
    const auto totais = Textos(d, "ppDBTOTAL");
    EXPECT_EQ(totais[0], "277,00");
    EXPECT_EQ(totais[2], "1.020,00");
    EXPECT_EQ(Primeiro(d, "ppDBPESO1"), "137,00");
    EXPECT_EQ(Primeiro(d, "ppDBDESDE"), "240,00");
    // The bulls' top class ends at 9,999 kg: its final weight is read as 0 and dashed.
    EXPECT_EQ(Primeiro(d, "ppDBATE"), "  -    ");
    EXPECT_EQ(Primeiro(d, "ppDBCURRAL"), "CURRAL 21");
    EXPECT_EQ(Primeiro(d, "ppDBESTABELECIMENTO"), "");
    // The total holds the heavy carcass: 2855 - 288 + 1020.
    EXPECT_EQ(Primeiro(d, "ppDBTOTAL_GERAL"), "3.587,00");
    EXPECT_EQ(Primeiro(d, "ppDBResumo_QUANTIDADE_TOTAL"), "10,0");
    EXPECT_EQ(Primeiro(d, "ppDBEspecie_QUANTIDADE_TOTAL"), "10");
    EXPECT_EQ(Primeiro(d, "ppLabelUsuario").rfind("Usuário: ", 0), 0u);
}

// The order detail's own layouts of the lot, as the review renders print
// them: no text over another, none cut.
TEST_F(ImpressaoDetalhe, TheDetailsOwnLayoutsPrintNoTextOverAnotherAndNoneCut) {
    for (const auto& [layout, relatorio] : {std::pair{"LAYOUT_H", &H}, std::pair{"LAYOUT_M", &M}}) {
        SCOPED_TRACE(layout);
        const TRenderedDocument d = Imprime(layout, relatorio);
        ASSERT_GT(d.PageCount(), 0);
        EXPECT_EQ(testsupport::DefeitosDeImpressao(d), "");
    }
}

TEST_F(ImpressaoDetalhe, TheSlaughterListCountsHalvesWhenTheCompanyDisqualifiesByHalf) {
    // Carcass 17's second half (131 kg) is typified apart (CT).
    testDb.Exec("UPDATE talpo_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 1");
    const TRenderedDocument d = Imprime("LAYOUT_H", H);
    const auto cg = Textos(d, "ppDBResumo_CG");
    const auto quantidade = Textos(d, "ppDBResumo_QUANTIDADE");
    ASSERT_FALSE(cg.empty());
    EXPECT_EQ(cg[0], "CT");
    EXPECT_EQ(quantidade[0], "0,5");
    EXPECT_EQ(Textos(d, "ppDBResumo_MEDIA")[0], "262,00");
    EXPECT_EQ(Primeiro(d, "ppDBResumo_QUANTIDADE_TOTAL"), "10,0");
    EXPECT_EQ(Primeiro(d, "ppDBResumo_PESO_TOTAL"), "2.855,00");
}

TEST_F(ImpressaoDetalhe, TheWeighingListCutsAndRoundsArrobasInTheDatabase) {
    const TRenderedDocument d = Imprime("LAYOUT_M", M);
    ASSERT_GT(d.PageCount(), 0);
    // 277 / 15 = 18.46666...: cut to 18.4666, rounded to 18.467.
    EXPECT_EQ(Primeiro(d, "ppDBPESO_ARROBA"), "18,467");
    EXPECT_EQ(Textos(d, "ppDBNUMERO_CARCACA").back(), "10");
    EXPECT_EQ(Primeiro(d, "ppDBTOTAL_KG_ESPECIE"), "2.855,000");
    EXPECT_EQ(Primeiro(d, "ppDBMEDIA_KG_ESPECIE"), "285,500");
    // The sum of the lines' arrobas, and per head cut and rounded.
    EXPECT_EQ(Primeiro(d, "ppDBTOTAL_ARROBA_ESPECIE"), "190,334");
    EXPECT_EQ(Primeiro(d, "ppDBMEDIA_ARROBA_ESPECIE"), "19,033");
    EXPECT_EQ(Primeiro(d, "ppDBTOTAL_ARROBA_LOTE"), "190,334");
    EXPECT_EQ(Primeiro(d, "ppDBPECUARISTA"), "Agropecuária Santa Helena Ltda");
    EXPECT_EQ(Primeiro(d, "ppDBHORA_INICIO"), "06:00");
    // The price line: 27675 kg, 1845 @ at 20.9333 = 38621.9385.
    EXPECT_EQ(Primeiro(d, "ppDBClassificacao_TOTAL_ARROBA"), "1.845,000");
    EXPECT_EQ(Primeiro(d, "ppDBClassificacao_MEDIA"), "307,50");
    EXPECT_EQ(Primeiro(d, "ppDBValorAnimal_TOTAL_ROMANEIO"), "38.621,939");
    EXPECT_EQ(Primeiro(d, "ppDBTotalGeral_ARROBAS"), "1.845,000");
    // Halves: carcass 17's second half is CT; 8.5 normal heads.
    EXPECT_EQ(Textos(d, "ppDBTipificacao_QUANTIDADE"), (std::vector<std::string>{"0000,5", "0008,5", "0001,0"}));
    // Quality: 7.5 heads of 2144 kg over 15 halves.
    EXPECT_EQ(Textos(d, "ppDBQualidade_MEDIA")[1], "142,933");
    // No condemned carcass.
    EXPECT_EQ(Primeiro(d, "ppLabelCondenadosQuantidade"), "0");
    EXPECT_EQ(Primeiro(d, "ppLabelCondenadosPeso"), "0,0");
}

TEST_F(ImpressaoDetalhe, TheWeighingListListsCondemnedCarcassesApart) {
    // Carcass 20 (289 kg) goes to rendering; a sanitary slaughter adds a head.
    testDb.Exec("UPDATE talpo_pec.carcaca_pesagem SET id_tipificacao_gado = 3 WHERE id_carcaca_pesagem = 20;"
                "INSERT INTO talpo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado,"
                " id_tipificacao_gado, id_qualidade_carcaca, peso_medio) VALUES (902, 2, 1, 1, 4, 300)");
    const TRenderedDocument d = Imprime("LAYOUT_M", M);
    EXPECT_EQ(Primeiro(d, "ppDBCondenados_QUANTIDADE"), "1");
    EXPECT_EQ(Primeiro(d, "ppDBCondenados_MEDIA_ARROBA"), "19,267");
    EXPECT_EQ(Primeiro(d, "ppLabelCondenadosQuantidade"), "1");
    EXPECT_EQ(Primeiro(d, "ppLabelCondenadosPeso"), "289,000");
    EXPECT_EQ(Primeiro(d, "ppLabelTracoCondenados"), "-");
    // Rendering leaves the typification table; the sanitary head joins it.
    EXPECT_EQ(Textos(d, "ppDBTipificacao_QUANTIDADE"), (std::vector<std::string>{"0000,5", "0008,5", "0001,0"}));
}

TEST_F(ImpressaoDetalhe, EveryLayoutOfALotWithoutWeighingsOnlyTellsSo) {
    testDb.Exec("DELETE FROM talpo_pec.registro_abate WHERE id_lote_abate = 2;"
                "DELETE FROM talpo_pec.carcaca_pesagem WHERE id_lote_abate = 2");
    for (const char* layout : {"LAYOUT_H", "LAYOUT_M", "LAYOUT_N", "LAYOUT_I", "LAYOUT_J"}) {
        testDb.Exec(std::string("UPDATE talpo.config_talpo SET layout_romaneio_ordem_compra = '") + layout + "'");
        ui.Answer(mrOk, "Não há dados para impressão do relatório!");
        NaOrdem(2, [](TF_OrdemCompraDetalhe& d) {
            Application->Click(d.SpeedButton3);
            EXPECT_TRUE(d.rbRelatorioRomaneioAbate->Pages().pages.empty());
            EXPECT_TRUE(d.ppLayout_M->Pages().pages.empty());
        });
    }
    for (const auto& m : ui.Messages()) EXPECT_EQ(m.text, "Não há dados para impressão do relatório!");
    EXPECT_EQ(ui.Messages().size(), 5u);
}

// ---- The settlement print's lots -------------------------------------------------------

class LotesAcerto : public ImpressaoDetalhe {
protected:
    void SetUp() override {
        ImpressaoDetalhe::SetUp();
        // Order 2 gets lots 9101-9103; 9101 was settled together with 9104
        // (of another order), and a cancelled settlement of 9102 lists 9105.
        testDb.Exec(
            "INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote,"
            " data, sequencia) SELECT x, case when x < 9104 then 2 else 1 end, 1, x, date '2026-12-08', x - 9000"
            " FROM generate_series(9101, 9105) x;"
            "INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES"
            " (9201, 2, 1, 0), (9202, 2, 1, 1);"
            "INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES"
            " (9201, 9101), (9201, 9104), (9202, 9102), (9202, 9105)");
        ordemcompradetalhe::RelatorioAcerto = [this](TF_OrdemCompraDetalhe& d,
                                                     const ordemcompradetalhe::TDadosAcerto& dados) {
            reciboUnico = dados.ReciboUnico;
            legendaFunrural = dados.CaptionFunrural;
            aliquotaFunrural = dados.AliquotaFunrural;
            std::unique_ptr<TQuery> q(new TQuery(nullptr));
            q->SetDatabaseName("Data_Base");
            q->SQL().Add("select numero from talpo.clausula_in where chave = 1 order by numero");
            q->Open();
            lotes.clear();
            for (; !q->Eof(); q->Next()) lotes.push_back(q->FieldByName("NUMERO")->AsInteger());
            loteAtual = d.Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsInteger();
        };
    }

    // The lot grid's record of a lot.
    static int Registro(TF_OrdemCompraDetalhe& d, int lote) {
        d.Q_LoteAbate->Locate("ID_LOTE_ABATE", Variant(lote));
        return d.Q_LoteAbate->RecNo();
    }

    std::vector<int> lotes;
    int loteAtual = 0;
    bool reciboUnico = false;
    std::string legendaFunrural;
    double aliquotaFunrural = -1;
};

TEST_F(LotesAcerto, ASingleReceiptOfThreeSelectedLotsListsTheirSettlementsLots) {
    NaOrdem(2, [](TF_OrdemCompraDetalhe& d) {
        // 9103 clicked alone, then 9101 and 9102 added to the selection.
        ASSERT_TRUE(Application->ClickCell(d.cxGrid2, Registro(d, 9103), "Lote", false));
        for (int lote : {9101, 9102}) ASSERT_TRUE(d.cxGrid2->ToggleRowByUser(Registro(d, lote)));
        d.cbxReciboUnico->SetChecked(true);
        d.SpeedButton5->SetEnabled(true);
        Application->Click(d.SpeedButton5);
    });
    EXPECT_TRUE(reciboUnico);
    EXPECT_EQ(lotes, (std::vector<int>{9101, 9102, 9103, 9104}));
    // The list is back on the lot clicked alone.
    EXPECT_EQ(loteAtual, 9103);
}

TEST_F(LotesAcerto, OneLotListsEveryLotSettledWithIt) {
    NaOrdem(2, [](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.cxGrid2->SelectRowByUser(Registro(d, 9101)));
        d.SpeedButton5->SetEnabled(true);
        Application->Click(d.SpeedButton5);
    });
    EXPECT_EQ(lotes, (std::vector<int>{9101, 9104}));
}

// The order window shows the individual's rate for an order that is not
// Funrural-free; a rancher not charged leaves the rate it charges at 0, and
// that is the rate the statement gets.
TEST_F(LotesAcerto, AnUnchargedRanchersStatementGetsTheRateChargedNotTheCaption) {
    testDb.Exec("UPDATE talpo_pec.parametros SET imprime_inss = 1, funrural_pessoa_fisica = 1.5;"
                "UPDATE talpo_pec.ordem_compra_gado SET funrural_livre = 0 WHERE id_ordem_compra_gado = 2;"
                "UPDATE talpo_pec.pecuarista SET destaca_funrural = 0");
    NaOrdem(2, [](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.cxGrid2->SelectRowByUser(Registro(d, 9101)));
        d.SpeedButton5->SetEnabled(true);
        Application->Click(d.SpeedButton5);
    });
    EXPECT_EQ(legendaFunrural, "1,5");
    EXPECT_EQ(aliquotaFunrural, 0);
}

TEST_F(LotesAcerto, ASingleReceiptWithOneRowSelectedListsTheWholeOrder) {
    NaOrdem(2, [](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.cxGrid2->SelectRowByUser(Registro(d, 9102)));
        d.cbxReciboUnico->SetChecked(true);
        d.SpeedButton5->SetEnabled(true);
        Application->Click(d.SpeedButton5);
    });
    // Lot 11 is the order's lot cancelled for invoicing, without settlement.
    EXPECT_EQ(lotes, (std::vector<int>{2, 11, 9101, 9102, 9103, 9104}));
}

TEST_F(ImpressaoDetalhe, TheTaxGuidesShowTheirAmountsWithThousands) {
    testDb.Exec("UPDATE talpo_pec.parametro_ordem_compra_gado SET informar_guia_recolhimento = 1");
    NaOrdem(2, [](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Qr_OrdemComprasGuia->Active());
        for (const char* campo : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
            EXPECT_EQ(d.Qr_OrdemComprasGuia->FieldByName(campo)->DisplayFormat(), "##,###,##0.00") << campo;
    });
}

// "Visualizar Tudo" asks for the session user's password: these run as a
// login role of their own.
class VisualizarTudo : public ImpressaoDetalhe {
protected:
    void SetUp() override {
        host.reset(PQconnectdb((testDb.ConnInfo() + " user=" + role.Name() + " password=segredo").c_str()));
        ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK) << PQerrorMessage(host.get());
        ImpressaoDetalhe::SetUp();
    }
    testsupport::TestLoginRole role{"visualiza_t", "segredo"};
};

// The generator overwrites a lot's scale weighings: hidden at open, it shows
// only after "Visualizar Tudo" (the lot grid's hidden item, Ctrl+F12 in the
// demo's plant) and its login; a second confirmed login hides it again.
TEST_F(VisualizarTudo, OnlyAConfirmedLoginTogglesTheWeighingGenerator) {
    NaOrdem(2, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.SpeedButton2->Visible());
        const std::pair<const char*, bool> casos[] = {{"errada", false}, {"segredo", true}, {"segredo", false}};
        for (const auto& [senha, visivel] : casos) {
            ui.When("TF_LoginFaturamento").Type("Edit2", senha).Key("Enter");
            d.cxGrid2->SetFocus();
            ASSERT_TRUE(Application->PressKey(&d, "Ctrl+F12"));
            EXPECT_EQ(d.SpeedButton2->Visible(), visivel) << senha;
        }
    });
}

} // namespace

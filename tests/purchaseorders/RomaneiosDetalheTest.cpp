// The print action of the order detail's lots tab: which list of the focused
// lot each value of LAYOUT_ROMANEIO_ORDEM_COMPRA prints, and the text printer
// around it. The lists themselves are installed by the library's top; here
// they note what they were given.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/PrintDevice.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Runs the print button of the detail window against a test database, with the list hooks replaced
// by recorders that write what they were given into `chamada`. SetUp attaches the connection,
// installs the library and then puts the recorders over the hooks. Imprime stores a layout, opens
// order 2 from the list and clicks print inside the detail window, so a test has to queue its
// dialog answers before calling it. TearDown empties the global hooks and frees the windows before
// the connection is detached.
class RomaneiosDetalhe : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        // Comes before the assignments below, so that the recorders have the last word in these
        // global hooks.
        ordemcompradetalhe::Instala();
        ConnectReportDevicesToDriver();
        auto& listas = ordemcompradetalhe::ListasLote;
        const auto noDetalhe = [this](const char* nome) {
            // The inner lambda outlives this call and copies just the pointer `nome`, so callers
            // must pass string literals.
            return [this, nome](TF_OrdemCompraDetalhe& d) {
                // Written before the check and the throw, so a failing list still leaves its
                // trace. The cast drops the decimals of `ultima_cabeca`: 90 columns and head 15
                // give "ImprimeRomaneioPesagem 90 15".
                chamada = std::string(nome) + " " + std::to_string(d.RDprint1->TamanhoQteColunas) + " " +
                          std::to_string(static_cast<long long>(d.ultima_cabeca));
                ASSERT_TRUE(d.RDprint1->Aberto());
                if (falha) throw Exception("falha na lista");
            };
        };
        listas.ImprimeRomaneioPesagem = noDetalhe("ImprimeRomaneioPesagem");
        listas.ImprimeRomaneioPesagemLayout = noDetalhe("ImprimeRomaneioPesagemLayout");
        listas.ImprimeRomaneioPesagemOrdemCompra = noDetalhe("ImprimeRomaneioPesagemOrdemCompra");
        // The lot arrives here as an argument and is kept in a field of its own; the text holds
        // just the name and the column count.
        listas.ImprimeRelatorioPesagens = [this](TF_OrdemCompraDetalhe& d, double lote) {
            noDetalheComLote = lote;
            chamada = "ImprimeRelatorioPesagens " + std::to_string(d.RDprint1->TamanhoQteColunas);
        };
        const auto abate = [this](const char* nome) {
            // " aberta" is appended when the printer is already open, so an expected text without
            // it also proves the printer was closed. A file name would show up right after
            // "imprime": "ImprimeRomaneioAbate imprime 2" means printing, no file name, lot 2.
            return [this, nome](TRDprint& p, bool imprimir, const std::string& arquivo, double lote) {
                chamada = std::string(nome) + (imprimir ? " imprime" : " arquivo") + arquivo + " " +
                          std::to_string(static_cast<long long>(lote)) + (p.Aberto() ? " aberta" : "");
            };
        };
        listas.ImprimeRomaneioAbate = abate("ImprimeRomaneioAbate");
        listas.ImprimeRomaneioAbateFaixaPeso = abate("ImprimeRomaneioAbateFaixaPeso");
        ordemcompradetalhe::RomaneioAbateLote = [this](TF_OrdemCompraDetalhe&, double lote) {
            chamada = "RomaneioAbateLote " + std::to_string(static_cast<long long>(lote));
        };
    }
    void TearDown() override {
        // The recorders capture this fixture, so leaving them in the globals would let a later
        // call reach a destroyed object.
        ordemcompradetalhe::ListasLote = {};
        ordemcompradetalhe::RomaneioAbateLote = nullptr;
        Application->FreeOwnedComponents();
        ui.Finish();
        db.DetachHandle();
    }

    // Clicks the print button on the received order 2, whose lot 2 was weighed.
    void Imprime(const std::string& layout, const std::function<void(TF_OrdemCompraDetalhe&)>& depois = {}) {
        // The layout is pasted between single quotes, so it must not contain one. It is stored
        // before the windows are created, which keeps them from working with the previous layout.
        testDb.Exec("UPDATE talpo.config_talpo SET layout_romaneio_ordem_compra = '" + layout + "'");
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("id_ordem_compra_gado", Variant(2)));
        // Queued before B_Altera is clicked, because the detail window opens inside that click.
        // `depois` runs after the print, with the window still open.
        ui.When("TF_OrdemCompraDetalhe")
            .Tab("TabSheet12")
            .Click("SpeedButton3")
            .Do([&](TCustomForm& f) {
                if (depois) depois(static_cast<TF_OrdemCompraDetalhe&>(f));
            })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
        F_OrdemCompra->Close();
    }

    // Members are destroyed in reverse order, so the connection in `host` closes before `testDb`
    // goes away.
    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    TDatabase db;
    ScriptedDriver ui;
    // Empty means that no recorder ran.
    std::string chamada;
    double noDetalheComLote = 0;
    bool falha = false;
};

TEST_F(RomaneiosDetalhe, EachLayoutPrintsItsListOfTheFocusedLot) {
    // The recorders print `ultima_cabeca`, which is expected to be the highest weighing id of lot
    // 2.
    const std::string ultima = testDb.Scalar("select max(id_carcaca_pesagem) from talpo_pec.carcaca_pesagem"
                                             " where id_lote_abate = 2");
    // The lower-case "layout_i" checks that case does not matter, and the empty layout must end in
    // the same list as LAYOUT_A.
    const std::pair<const char*, std::string> casos[] = {
        // The slaughter lists open and close the printer themselves.
        {"LAYOUT_J", "ImprimeRomaneioAbate imprime 2"},
        {"layout_i", "ImprimeRomaneioAbateFaixaPeso imprime 2"},
        {"LAYOUT_K", "ImprimeRomaneioPesagemOrdemCompra 90 " + ultima},
        {"LAYOUT_L", "ImprimeRomaneioPesagem 90 " + ultima},
        {"LAYOUT_G", "ImprimeRelatorioPesagens 80"},
        // The slaughter report window of the focused lot, on screen.
        {"LAYOUT_N", "RomaneioAbateLote 2"},
        {"LAYOUT_A", "ImprimeRomaneioPesagemLayout 90 " + ultima},
        {"", "ImprimeRomaneioPesagemLayout 90 " + ultima},
    };
    for (const auto& [layout, esperada] : casos) {
        // Without this, a layout that calls no list could pass on the text of the one before.
        chamada.clear();
        if (esperada.find("Abate") == std::string::npos) ui.ConfirmPrint(false);
        Imprime(layout, [](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(d.RDprint1->Aberto()); });
        EXPECT_EQ(chamada, esperada) << layout;
    }
    // Starts at 0 and is written by the LAYOUT_G recorder alone, so 2 shows that the focused lot
    // was handed over.
    EXPECT_EQ(noDetalheComLote, 2);
}

TEST_F(RomaneiosDetalhe, ALotWithoutWeighingsPrintsNothing) {
    testDb.Exec("DELETE FROM talpo_pec.registro_abate WHERE id_lote_abate = 2;"
                "DELETE FROM talpo_pec.carcaca_pesagem WHERE id_lote_abate = 2");
    ui.Answer(mrOk, "Não há dados para impressão do relatório!");
    Imprime("LAYOUT_A");
    EXPECT_EQ(chamada, "");
}

TEST_F(RomaneiosDetalhe, AFailingListClosesThePrinterAndReachesTheErrorWindow) {
    falha = true;
    // No print dialog is queued, unlike for LAYOUT_K in the table above, since the list throws
    // first.
    ui.Answer(mrOk, "falha na lista");
    Imprime("LAYOUT_K", [](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(d.RDprint1->Aberto()); });
    // Compares the start of the text alone; the columns and the head are covered by the layout
    // table.
    EXPECT_EQ(chamada.rfind("ImprimeRomaneioPesagemOrdemCompra", 0), 0u);
}

// The same window prints twice: the first print dialog fails, the second
// opens the printer again.
TEST_F(RomaneiosDetalhe, APrintDialogThatFailsLeavesThePrinterClosedForTheNextPrint) {
    int dialogos = 0;
    report::SetPrintDialogHook([&](report::TPrintOptions&) -> bool {
        if (++dialogos == 1) throw Exception("impressora indisponível");
        return false;
    });
    ui.Answer(mrOk, "impressora indisponível");
    Imprime("LAYOUT_G", [this](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.RDprint1->Aberto());
        // Forgets the first print, so the final check can be met by the second one alone.
        chamada.clear();
        Application->Click(d.SpeedButton3);
        EXPECT_FALSE(d.RDprint1->Aberto());
    });
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(chamada, "ImprimeRelatorioPesagens 80");
}

TEST_F(RomaneiosDetalhe, TheSlaughterReportNotInstalledIsReportedAsNotAvailable) {
    ordemcompradetalhe::RomaneioAbateLote = nullptr;
    ui.Answer(mrOk, "A função \"Romaneio de Abate\" não está disponível nesta versão.");
    Imprime("LAYOUT_N");
    EXPECT_EQ(chamada, "");
}

} // namespace

// The slaughter report of a lot against the real server: the animals listed,
// the weights, yields and shrink of the summary (a carcass with a missing side
// counts that side 0), the occurrences, the dead-weight summary and the
// negotiation with funrural and fundesa, read from the rendered pages.

#include "weighing/TF_OrdemCompraDetalheRomaneioAbate.h"

#include "framework/TF_Preview.h"
#include "platform/core/Workstation.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/weighing/LoteFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;

namespace {

// Lot 9001 of order 3 (dead weight, funrural 1.5 %): records 1 (258 kg), 2
// (side B missing: 140 kg) and 3 (200 kg, condemned: rendering) are listed;
// record 4 has no age and is not. Farm 700 kg; plant scale 650 gross, 640
// net, 20 kg discounted from the farm weight.
class RomaneioAbateRelatorio : public lotefixture::LoteFixture {
protected:
    // The lot has to exist before the SQL runs, because the updates address its rows by id and
    // would change nothing earlier. OnFailure is set before any window can open, so a problem the
    // driver reports fails the test instead of passing unnoticed.
    void SetUp() override {
        LoteFixture::SetUp();
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        std::vector<lotefixture::Pesagem> pesagens = {
            {1, 130, 128}, {2, 140, 0}, {3, 100, 100}, {4, 120, 120}};
        // Sequences follow the list, 1 to 4, so the printed order can be checked against known
        // animals. Record 4 gets one too, so its absence from the report does not come from a
        // lacking sequence.
        for (size_t i = 0; i < pesagens.size(); ++i) pesagens[i].sequenciaAbate = static_cast<int>(i) + 1;
        CriaLote(pesagens);
        // The rows include cases that must be left out or merged: a 'Vivo' price beside three
        // 'Morto' ones, two 'Morto' rows sharing the unit value 300.00, and occurrence 902, whose
        // definition has desconto_quilo 0 although its record carries 9 kg. Side B of record 2
        // becomes NULL here, since the list above gave it as 0.
        Exec(R"(
UPDATE talpo_pec.carcaca_pesagem SET peso2 = NULL WHERE id_carcaca_pesagem = 90002;
UPDATE talpo_pec.registro_abate SET sexo = 'M', id_idade = 2, id_tipificacao_carcaca = 1, id_qualidade = 4,
       id_tipificacao = 1, id_especie = 1 WHERE id_lote_abate = 9001;
UPDATE talpo_pec.registro_abate SET sexo = 'F', id_tipificacao = 3 WHERE id_registro_abate = 90003;
UPDATE talpo_pec.registro_abate SET id_idade = NULL WHERE id_registro_abate = 90004;
UPDATE talpo_pec.lote_abate SET peso_fazenda = 700 WHERE id_lote_abate = 9001;
INSERT INTO talpo_pec.balancao_lote (id_lote_abate, peso_bruto, peso_liquido, desconto_quilos) VALUES (9001, 650, 640, 20);
UPDATE talpo_pec.ordem_compra_gado SET peso_morto = 1, aliquota_funrural = 1.5 WHERE id_ordem_compra_gado = 3;
UPDATE talpo_pec.parametros SET agrupar_itens_valor_unitario = 1;
UPDATE talpo_pec.parametro_ordem_compra_gado SET unidade_compra = 'A';
UPDATE talpo_pec.especie_gado SET valor_fundesa_cabeca = 1.20 WHERE id_especie_gado = 1;
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
       id_qualidade_carcaca, id_idade, tipo_peso, quantidade, peso, desconto_peso, peso_liquido, valor_unitario) VALUES
  (9001, 1, 2, 1, 4, 2, 'Morto', 2, 600, 10, 590, 300.00),
  (9001, 1, 2, 1, 4, 2, 'Morto', 1, 300, 0, 300, 300.00),
  (9001, 1, 2, 1, 5, NULL, 'Morto', 1, 150, 0, 150, 280.00),
  (9001, 1, 2, 1, 4, 2, 'Vivo', 5, 0, 0, 0, 10.00);
INSERT INTO talpo_pec.tipo_ocorrencia_qualidade (id_tipo_ocorrencia_qualidade, descricao) VALUES (901, 'Hematoma');
INSERT INTO talpo_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, id_tipo_ocorrencia_qualidade, desconto_quilo)
VALUES (901, 'HM1', 901, 1), (902, 'SEM', 901, 0);
INSERT INTO talpo_pec.registro_abate_ocorrencia (id_registro_abate, desconto_quilos, id_ocorrencia_qualidade)
VALUES (90001, 3.5, 901), (90002, 1.25, 901), (90002, 9, 902);
)");
    }
    void TearDown() override {
        // The windows belong to Application and outlive the test body, so they are released here,
        // while the driver and the database connection are still in place.
        Application->FreeOwnedComponents();
        ui.Finish();
        db.DetachHandle();
        LoteFixture::TearDown();
    }

    // Shows the lot's report in the viewer and returns its pages.
    TRenderedDocument Visualiza(int lote = kLote) {
        // The closing click is scripted before the report is shown, because the viewer has already
        // come and gone when visualizarRomaneio returns; the F_Preview check below confirms that.
        ui.When("TF_Preview").Click("B_Sair");
        auto* janela = CreateComponent<TF_OrdemCompraDetalheRomaneioAbate>(Application, "");
        janela->visualizarRomaneio(lote);
        EXPECT_EQ(F_Preview, nullptr);
        // The pages stay readable in the window's report after the viewer closes. Each call builds
        // a new window, so a test can change the database and call again to get fresh figures.
        return janela->ppReport->Pages();
    }

    // Collects every printed text of the given name, page by page and in the order the page holds
    // them, so comparing with a vector checks the values, their number and their order together.
    static std::vector<std::string> Textos(const TRenderedDocument& d, const std::string& nome) {
        std::vector<std::string> v;
        for (const auto& p : d.pages)
            for (const auto& t : p.texts)
                if (t.name == nome) v.push_back(t.Text());
        return v;
    }
    // Returns the first match. When nothing was printed under the name, the result is a marker
    // holding that name, so the comparison fails with a readable message instead of reading the
    // front of an empty vector.
    static std::string Texto(const TRenderedDocument& d, const std::string& nome) {
        const auto v = Textos(d, nome);
        return v.empty() ? "<nenhum " + nome + ">" : v.front();
    }

    // Plays the user's part in the windows: clicks are queued with When before the window opens.
    ScriptedDriver ui;
};

TEST_F(RomaneioAbateRelatorio, ListsTheGradedAnimalsAndSumsAMissingSideAsZero) {
    const TRenderedDocument d = Visualiza();
    EXPECT_EQ(Textos(d, "ppDBSEQUENCIA_ABATE"), (std::vector<std::string>{"1", "2", "3"}));
    // Each weight is the sum of both sides: 130 + 128 = 258, 140 plus the absent side as 0 = 140,
    // and 100 + 100 = 200.
    EXPECT_EQ(Textos(d, "ppDBPESO_CARCACA"), (std::vector<std::string>{"258,00", "140,00", "200,00"}));
    EXPECT_EQ(Textos(d, "ppDBSEXO"), (std::vector<std::string>{"MACHO", "MACHO", "FÊMEA"}));
    // The first animal has occurrence 901, so it prints "Sim"; the last listed one, record 3, has
    // none and prints "Não".
    EXPECT_EQ(Texto(d, "ppDBOCORRENCIA"), "Sim");
    EXPECT_EQ(Textos(d, "ppDBOCORRENCIA").back(), "Não");
    EXPECT_EQ(Texto(d, "ppDBIDADE"), "2 - 2 Dentes");
    // The longest caption and descriptions print whole.
    EXPECT_EQ(Texto(d, "ppLabelNOME_ASSESSOR"), "Assessor Pecuário");
    EXPECT_EQ(Texto(d, "ppTituloOCORRENCIA"), "Ocorrência");
    EXPECT_EQ(Textos(d, "ppDBCLASSIFICACAO_PESAGEM").front(), "Boi acima de 16@");
    EXPECT_EQ(Texto(d, "ppDBNUMERO_LOTE"), "77");
    EXPECT_EQ(Texto(d, "ppDBDATA_ABATE"), "10/03/2026");
    // The record of the missing side is in every sum.
    EXPECT_EQ(Texto(d, "ppTotalPESO_CARCACA"), "598,00");
    // Worked from the fixture: farm net is 700 - 20 = 680 and shrink is gross against gross, 700 -
    // 650 = 50, or 50 / 700 = 7.14 %. The means divide by the 3 listed animals, so 680 / 3 =
    // 226.67 and 598 / 3 = 199.33. The farm yield keeps the condemned carcass: 598 / 680 = 87.94
    // %.
    const struct {
        const char* campo;
        const char* valor;
    } resumo[] = {
        {"PESO_PROPRIEDADE_BRUTO", "700,00"},     {"PESO_PROPRIEDADE_LIQUIDO", "680,00"},
        {"PESO_FRIGORIFICO_BRUTO", "650,00"},     {"PESO_FRIGORIFICO_LIQUIDO", "640,00"},
        {"QUEBRA", "50,00"},                      {"PESO_CARCACAS_LIQUIDO", "598,00"},
        {"CABECAS", "3"},                         {"MEDIA_PROPRIEDADE", "226,67"},
        {"MEDIA_FRIGORIFICO", "213,33"},          {"MEDIA_QUEBRA", "16,67"},
        {"MEDIA_ABATE", "199,33"},                {"RENDIMENTO_PROPRIEDADE", "87,94 %"},
        // Rendering (record 3) is left out of the plant yield: 398 / 640.
        {"RENDIMENTO_FRIGORIFICO", "62,19 %"},    {"PERCENTUAL_QUEBRA", "7,14 %"},
    };
    for (const auto& r : resumo) EXPECT_EQ(Texto(d, std::string("ppResumo") + r.campo), r.valor) << r.campo;

    // Only occurrences that discount kilos; their total once, at the end.
    EXPECT_EQ(Textos(d, "ppDBOcorrencia_CODIGO"), (std::vector<std::string>{"HM1", "HM1"}));
    // 3.50 + 1.25 = 4.75. The 9 kg recorded under occurrence 902 stay out, and the one-element
    // vector proves that the total is not repeated for each animal.
    EXPECT_EQ(Textos(d, "ppTotalOcorrencia_DESCONTO_QUILOS"), (std::vector<std::string>{"4,75"}));
    // Dead-weight price rows, one line each.
    EXPECT_EQ(Textos(d, "ppDBResumoAbate_QUANTIDADE").size(), 3u);
    // 2 + 1 + 1 = 4 head; the 5 head of the 'Vivo' row are not counted. The net weight below is
    // 590 + 300 + 150 = 1,040.
    EXPECT_EQ(Texto(d, "ppTotalResumoAbate_QUANTIDADE"), "4");
    EXPECT_EQ(Texto(d, "ppTotalResumoAbate_PESO_LIQUIDO"), "1.040,00");
}

// Nothing of the report, the "Resumo" grid included, prints past the right
// margin (10 mm from the page's edge).
TEST_F(RomaneioAbateRelatorio, EveryTextEndsWithinTheMargins) {
    const TRenderedDocument d = Visualiza();
    // Without a page the loops below would check nothing and still pass, so this stops the test
    // first.
    ASSERT_GT(d.PageCount(), 0);
    for (const auto& p : d.pages)
        for (const auto& t : p.texts) {
            // The small tolerance absorbs floating-point rounding in positions that sit exactly on
            // the margin.
            EXPECT_GE(t.left, 10 - 1e-6) << t.name;
            EXPECT_LE(t.left + t.width, p.width - 10 + 1e-6) << t.name << " " << t.Text();
        }
    const auto* cabecas = d.pages.back().FindByName("ppResumoCABECAS");
    ASSERT_NE(cabecas, nullptr);
    // The right edge of this column must fall exactly on the margin, not merely inside it: 200 is
    // what remains of a page 210 mm wide.
    EXPECT_DOUBLE_EQ(cabecas->left + cabecas->width, 200);
}

TEST_F(RomaneioAbateRelatorio, TheNegotiationGroupsByUnitValueWithFunruralAndFundesa) {
    TRenderedDocument d = Visualiza();
    EXPECT_EQ(Texto(d, "ppLabelNegociacao"), "Negociação Peso de Carcaça (Morto)");
    EXPECT_EQ(Texto(d, "ppTituloNegociacao_VALOR_UNITARIO"), "Valor (@)");
    // The rate and the value per head print with a decimal point, unlike the totals, which use a
    // decimal comma.
    EXPECT_EQ(Texto(d, "ppDBNegociacao_ALIQUOTA_FUNRURAL"), "1.50%");
    EXPECT_EQ(Texto(d, "ppDBNegociacao_FUNDESA_CABECA"), "R$ 1.20");
    // Per arroba: 300.00 x 890 kg / 15 and 280.00 x 150 kg / 15.
    EXPECT_EQ(Textos(d, "ppDBNegociacao_VALOR_BRUTO"), (std::vector<std::string>{"2.800,00", "17.800,00"}));
    // Groups come in ascending unit value, so 280.00 with its 1 head precedes 300.00, where two
    // price rows merge into 2 + 1 = 3 head.
    EXPECT_EQ(Textos(d, "ppDBNegociacao_QUANTIDADE_CABECA"), (std::vector<std::string>{"1", "3"}));
    // The gross total is 2,800 + 17,800 = 20,600. Funrural takes 1.5 % of it, 309.00, and fundesa
    // takes 1.20 for each of 4 head, 4.80, which leaves 20,286.20 net.
    EXPECT_EQ(Texto(d, "ppTotalNegociacao_VALOR_FUNRURAL"), "309,00");
    EXPECT_EQ(Texto(d, "ppTotalNegociacao_VALOR_FUNDESA"), "4,80");
    EXPECT_EQ(Texto(d, "ppTotalNegociacao_VALOR_LIQUIDO"), "20.286,20");
    EXPECT_EQ(Texto(d, "ppTotalNegociacao_DESCONTO_PESO"), "10,00");

    // Per "KG": unit value x net kg.
    Exec("UPDATE talpo_pec.parametro_ordem_compra_gado SET unidade_compra = 'KG'");
    d = Visualiza();
    EXPECT_EQ(Texto(d, "ppTituloNegociacao_VALOR_UNITARIO"), "Valor (KG)");
    // The last group is the one at 300.00: 300.00 x 890 kg = 267,000.00, with no division by 15.
    EXPECT_EQ(Textos(d, "ppDBNegociacao_VALOR_BRUTO").back(), "267.000,00");

    // A company that does not group by unit value has no negotiation lines nor totals.
    Exec("UPDATE talpo_pec.parametros SET agrupar_itens_valor_unitario = 0");
    d = Visualiza();
    EXPECT_TRUE(Textos(d, "ppDBNegociacao_VALOR_BRUTO").empty());
    EXPECT_TRUE(Textos(d, "ppTotalNegociacao_VALOR_LIQUIDO").empty());
}

TEST_F(RomaneioAbateRelatorio, MissingFarmOrPlantWeightsGiveZeroShrinkAndYields) {
    // The cases run in order and their changes add up: the farm weight of 20 set midway is still
    // there when the plant weights are changed. An entry without SQL checks another field of the
    // report rendered last, so the first entry of each case must carry the statement.
    const struct {
        const char* caso;
        const char* sql;
        const char* campo;
        const char* valor;
    } casos[] = {
        {"no farm weight", "UPDATE talpo_pec.lote_abate SET peso_fazenda = NULL", "QUEBRA", "0,00"},
        {"no farm weight", "", "MEDIA_QUEBRA", "0,00"},
        {"no farm weight", "", "PERCENTUAL_QUEBRA", "0 %"},
        {"no farm weight", "", "RENDIMENTO_PROPRIEDADE", "0 %"},
        {"farm weight all discounted", "UPDATE talpo_pec.lote_abate SET peso_fazenda = 20", "RENDIMENTO_PROPRIEDADE",
         "0 %"},
        {"farm weight all discounted", "", "PESO_PROPRIEDADE_LIQUIDO", "0,00"},
        {"plant net 0", "UPDATE talpo_pec.balancao_lote SET peso_liquido = 0", "RENDIMENTO_FRIGORIFICO", "0 %"},
        {"no scale row", "DELETE FROM talpo_pec.balancao_lote", "PESO_FRIGORIFICO_BRUTO", "0,00"},
        {"no scale row", "", "RENDIMENTO_FRIGORIFICO", "0 %"},
    };
    // Declared outside the loop so that entries without SQL still find the last rendered pages.
    TRenderedDocument d;
    for (const auto& c : casos) {
        if (*c.sql) {
            Exec(c.sql);
            d = Visualiza();
        }
        EXPECT_EQ(Texto(d, std::string("ppResumo") + c.campo), c.valor) << c.caso << ": " << c.campo;
    }
}

// Printed from the viewer with no printer and no spool set while the
// temporary folder is one that every user shares: the PDF lands in the
// user's private spool and the shared folder keeps no file of it, only the
// process's own folder closed to others.
TEST_F(RomaneioAbateRelatorio, PrintedWithoutPrinterOrSpoolItLeavesNothingInTheSharedTemporaryFolder) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and remove_all clears what an earlier run with the
    // same id may have left.
    const fs::path raiz = fs::temp_directory_path() / ("romaneio-abate-" + std::to_string(::getpid()));
    const fs::path compartilhada = raiz / "tmp";
    const fs::path dados = raiz / "dados";
    fs::remove_all(raiz);
    fs::create_directories(compartilhada);
    // Permissions are set explicitly because the umask may narrow those of a newly created folder.
    // The result is mode 1777, as usual for a shared temporary folder.
    fs::permissions(compartilhada, fs::perms::all | fs::perms::sticky_bit);
    // Replaces every environment lookup: names other than these two read as unset, so the host's
    // own settings cannot steer the output. The lambda refers to local paths and must be withdrawn
    // before they go out of scope.
    workstation::SetEnvironment([&](const std::string& nome) -> std::optional<std::string> {
        if (nome == "TMPDIR") return compartilhada.string();
        if (nome == "XDG_DATA_HOME") return dados.string();
        return std::nullopt;
    });
    ConnectReportDevicesToDriver();
    ui.ConfirmPrint();
    // Print comes before exit in the queue; the viewer stays open after printing and needs its own
    // closing click.
    ui.When("TF_Preview").Click("B_Imprime").Click("B_Sair");
    CreateComponent<TF_OrdemCompraDetalheRomaneioAbate>(Application, "")->visualizarRomaneio(kLote);
    workstation::SetEnvironment({});
    // Clears the hooks so that later tests do not inherit this one's print setup.
    report::SetPreviewHook(nullptr);
    report::SetPrintDialogHook(nullptr);

    auto info = [](const fs::path& caminho) {
        // lstat describes a symbolic link itself rather than its target, so a link cannot pass for
        // a real folder or file. The zeroed struct makes the mode checks fail too when the call
        // fails.
        struct stat s{};
        EXPECT_EQ(::lstat(caminho.c_str(), &s), 0) << caminho;
        return s;
    };
    const fs::path spool = dados / "talpo" / "spool";
    EXPECT_EQ(info(spool).st_mode & 0777, 0700u);
    std::vector<std::string> impressos;
    for (const auto& e : fs::directory_iterator(spool)) {
        impressos.push_back(e.path().filename().string());
        EXPECT_EQ(info(e.path()).st_mode & 0777, 0600u);
    }
    // Comparing the whole list proves that the spool holds this one PDF and no leftover beside it.
    EXPECT_EQ(impressos, std::vector<std::string>{"Romaneio_Abate-0001.pdf"});
    // An empty shared folder passes as well; whatever is there must be an empty directory, owned
    // by the current user and closed to others.
    for (const auto& e : fs::directory_iterator(compartilhada)) {
        const struct stat s = info(e.path());
        EXPECT_TRUE(S_ISDIR(s.st_mode)) << e.path();
        EXPECT_EQ(s.st_mode & 0777, 0700u) << e.path();
        EXPECT_EQ(s.st_uid, ::geteuid()) << e.path();
        EXPECT_TRUE(fs::is_empty(e.path())) << e.path();
    }
    fs::remove_all(raiz);
}

TEST_F(RomaneioAbateRelatorio, ADatabaseErrorReachesTheCallerBeforeAnyViewerOpens) {
    Exec("DROP VIEW talpo_pec.v_carcaca_pesagem_balancao");
    // Calls the window directly instead of through Visualiza, which would queue a click for a
    // viewer that is not expected to open.
    auto* janela = CreateComponent<TF_OrdemCompraDetalheRomaneioAbate>(Application, "");
    EXPECT_ANY_THROW(janela->visualizarRomaneio(kLote));
    EXPECT_EQ(F_Preview, nullptr);
}

} // namespace

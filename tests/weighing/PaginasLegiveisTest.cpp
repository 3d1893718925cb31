// Every page of the settlement statements and of the slaughter report, as the
// review renders print them from the demo's data, can be read: no text over
// another, no text cut by its box (tests/support/PaginasImpressas.h).

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"
#include "weighing/TF_OrdemCompraDetalheRomaneioAbate.h"

#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/weighing/PaginasRelatorioAcerto.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;
using TJanela = TF_OrdemCompraDetalheRelAdiantamento;

namespace {

// Renders each statement layout and the slaughter report through their real windows and hands the
// pages to a check for overlapping or cut text. The test walks a table of reports: it runs an
// entry's SQL, calls its lambda on the fixture and examines the document returned. All entries
// share one database copy, so what one entry changes is still there for those after it.
class PaginasLegiveis : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    PaginasLegiveis() : JanelaAcertoTeste("DELETE FROM talpo.clausula_in_all") {}

public:
    // The statement of the demo's order 1 (lot 1) in `layout`, as "&Visualiza" shows it.
    TRenderedDocument Acerto(const std::string& layout, bool contrato, relatorioacertoteste::TEscolha escolha = [](TJanela&) {}) {
        // The layout has to be stored before the window is shown. The update has no WHERE, so it
        // reaches the parameters of all companies.
        testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = '" + layout + "'");
        TJanela* janela = NovaJanela(1, {1});
        janela->vPOSSUI_CONTRATO = contrato;
        const auto paginas = relatorioacertoteste::Visualiza(
            ui, janela, {escolha}, [contrato, layout](TJanela& j) {
                // A contract wins over the layout. Without one, "A" has its own report, and "B"
                // and "C" share ppRelatorioB.
                return contrato ? j.ppRelatorioContrato : layout == "A" ? j.ppRelatorioA : j.ppRelatorioB;
            });
        return paginas.at(0);
    }

    // The slaughter report of the demo's lot 2.
    TRenderedDocument RomaneioAbate() {
        // The answer to the preview is scripted before the report opens it; the driver then closes
        // it with B_Sair.
        ui.When("TF_Preview").Click("B_Sair");
        auto* janela = CreateComponent<TF_OrdemCompraDetalheRomaneioAbate>(Application, "");
        janela->visualizarRomaneio(2);
        return janela->ppReport->Pages();
    }
};

struct TRelatorio {
    const char* nome;     // as scripts/review-reports.txt names it
    const char* preparo;  // run on the database first
    std::function<TRenderedDocument(PaginasLegiveis&)> imprime;
};

TEST_F(PaginasLegiveis, NoStatementOrSlaughterReportPrintsTextOverTextOrACutText) {
    const char* const kContrato =
        "UPDATE talpo_pec.ordem_compra_gado SET id_contrato_mp = 1, valor_base_macho = 312.00, "
        "percentual_acrescimo_funrural = 1.5, ajuste_macho_prazo = 0, tipo_ajuste_macho_prazo = 'P' "
        "WHERE id_ordem_compra_gado = 1";
    // Order matters: the freight switch of the third entry stays on for the later ones, and the
    // contract entry comes last because it alters order 1, which the other statements print.
    const std::vector<TRelatorio> relatorios = {
        {"romaneio-abate", "", [](PaginasLegiveis& t) { return t.RomaneioAbate(); }},
        {"relatorio-acerto-a", "", [](PaginasLegiveis& t) { return t.Acerto("A", false); }},
        {"relatorio-acerto-a, contas no cabeçalho, frete e comissão",
         "UPDATE talpo_pec.parametros SET impr_frete_comiss_despesa_gta = 1",
         [](PaginasLegiveis& t) {
             return t.Acerto("A", false, [](TJanela& j) { j.ckbImprimirContasBancarias->SetChecked(true); });
         }},
        {"relatorio-acerto-b", "", [](PaginasLegiveis& t) { return t.Acerto("B", false); }},
        {"relatorio-acerto-c", "", [](PaginasLegiveis& t) { return t.Acerto("C", false); }},
        {"relatorio-acerto-contrato", kContrato, [](PaginasLegiveis& t) { return t.Acerto("B", true); }},
    };
    for (const TRelatorio& r : relatorios) {
        SCOPED_TRACE(r.nome);
        if (*r.preparo) testDb.Exec(r.preparo);
        const TRenderedDocument paginas = r.imprime(*this);
        // Without a page there would be nothing to examine, so an empty document ends the test
        // here with the driver's transcript.
        ASSERT_GT(paginas.PageCount(), 0) << ui.TranscriptText();
        const std::string defeitos = testsupport::DefeitosDeImpressao(paginas);
        EXPECT_EQ(defeitos, "");
    }
}

} // namespace

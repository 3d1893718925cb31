// The master-data exports open their windows through the exports' common
// tail: modal, after the check of the server's clock against the local one.

#include "masterdata/TF_ContratoFornecimentoMP.h"
#include "masterdata/TF_IndicePrecoMateriaPrima.h"
#include "masterdata/TF_IndicePrecoMateriaPrimaMovimento.h"
#include "masterdata/TF_LiberacaoCotaOC.h"
#include "masterdata/TF_LinhaAbate.h"
#include "masterdata/TF_Parametro.h"
#include "masterdata/TF_RegiaoCompraMateriaPrima.h"

#include "platform/core/Workstation.h"
#include "shell/library/Exports.h"
#include "tests/masterdata/MasterdataFixture.h"

#include <functional>

using namespace platform;

namespace {

// Runs seven master-data windows through shell::AbreFormulario twice each, first with the
// workstation clock too far from the database server's, then with the two equal. The first call
// must end in the warning, the second must open the window, which a script closes. The clock is
// shared by the whole process, so TearDown clears the test's one before the base fixture is torn
// down.
class ExportacoesTest : public MasterdataTest {
protected:
    void TearDown() override {
        workstation::SetClock({});
        MasterdataTest::TearDown();
    }
};

TEST_F(ExportacoesTest, EachWindowOpensModallyOnlyWhenTheClocksAgree) {
    struct Janela {
        const char* classe;
        std::function<void()> abre;
    };
    const Janela janelas[] = {
        {"TF_Parametro", [] { shell::AbreFormulario(F_Parametro, true); }},
        {"TF_LinhaAbate", [] { shell::AbreFormulario(F_LinhaAbate, true); }},
        {"TF_LiberacaoCotaOC", [] { shell::AbreFormulario(F_LiberacaoCotaOC, true); }},
        {"TF_RegiaoCompraMateriaPrima", [] { shell::AbreFormulario(F_RegiaoCompraMateriaPrima, true); }},
        {"TF_IndicePrecoMateriaPrima", [] { shell::AbreFormulario(F_IndicePrecoMateriaPrima, true); }},
        {"TF_IndicePrecoMateriaPrimaMovimento", [] { shell::AbreFormulario(F_IndicePrecoMateriaPrimaMovimento, true); }},
        {"TF_ContratoFornecimentoMP", [] { shell::AbreFormulario(F_ContratoFornecimentoMP, true); }},
    };
    // Read once and captured by value, so the fake clock stands still. If the server's time moves
    // on during the loop, the first gap shrinks, and the extra minute is what keeps it above three
    // hours.
    const TDateTime servidor = IsoToDateTime(Scalar("select localtimestamp(0)"));
    for (const Janela& j : janelas) {
        SCOPED_TRACE(j.classe);
        // A minute beyond the three hours tolerated.
        workstation::SetClock([servidor] { return servidor + 0.125 + 60.0 / 86400; });
        ui.Answer(mrOk, "Data/hora do servidor é muito diferente do computador local.");
        j.abre();
        workstation::SetClock([servidor] { return servidor; });
        ui.When(j.classe).Close();
        j.abre();
        ui.ClearTranscript();
    }
    // Closing a window must also leave its global pointer null; two of the seven are checked.
    EXPECT_EQ(F_Parametro, nullptr);
    EXPECT_EQ(F_LiberacaoCotaOC, nullptr);
}

} // namespace

// A list window opened by its export when the list cannot be read at show:
// the user reads the database's message as the error window translates it,
// and the list opens all the same; the host gets no error text.

#include "framework/TF_Erro.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "masterdata/TF_LinhaAbate.h"
#include "platform/core/Workstation.h"
#include "platform/data/Query.h"
#include "platform/ui/StdCtrls.h"
#include "shell/DataModule_Library.h"
#include "shell/library/Exports.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class ListaExportadaTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        shell::InicializaBiblioteca();
        shell::DBSync(host.get());
        // The modal export checks the server's clock against the local one.
        const TDateTime servidor = IsoToDateTime(db.Scalar("SELECT localtimestamp(0)"));
        workstation::SetClock([servidor] { return servidor; });
    }
    void TearDown() override {
        if (DataModule_Library) shell::LibExit();
        workstation::SetClock({});
        UiTest::TearDown();
        F_PesquisaGlobal5Report = nullptr; // freed with the application's components
    }

    void HostExec(const std::string& sql) {
        PGresult* result = PQexec(host.get(), sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << sql << ": " << PQerrorMessage(host.get());
        PQclear(result);
    }

    // The error window's database shows `mensagem` for a message holding `padrao`.
    void Traduz(const std::string& padrao, const std::string& mensagem) {
        const char* valores[] = {padrao.c_str(), mensagem.c_str()};
        PGresult* result = PQexecParams(host.get(), "INSERT INTO talpo.mensagem_erro (padrao, mensagem) VALUES ($1, $2)",
                                        2, nullptr, valores, nullptr, nullptr, 0);
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(host.get());
        PQclear(result);
    }

    testsupport::TestDatabase db;
    testsupport::PgConnPtr host = db.Connect();
};

TEST_F(ListaExportadaTest, AListWhoseRightsOrRowsFailOpensAfterTheErrorWindow) {
    struct Caso {
        const char* nome;
        const char* quebra;
        const char* conserta;
        const char* bruta;     // the database's message
        const char* traduzida; // what the error window shows for it
    };
    const Caso casos[] = {
        {"the rows", "ALTER TABLE talpo_pec.linha_abate RENAME TO linha_abate_fora",
         "ALTER TABLE talpo_pec.linha_abate_fora RENAME TO linha_abate",
         "relation \"talpo_pec.linha_abate\" does not exist", "As classificações de abate não estão disponíveis."},
        {"the rights", "ALTER FUNCTION pkg_talpo.get_no_delete() RENAME TO get_no_delete_fora",
         "ALTER FUNCTION pkg_talpo.get_no_delete_fora() RENAME TO get_no_delete",
         "function pkg_talpo.get_no_delete() does not exist", "Os direitos do usuário não estão disponíveis."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Traduz(caso.bruta, caso.traduzida);
        HostExec(caso.quebra);
        ui.ClearTranscript();
        ui.When("TF_Erro")
            .Do([&caso](TCustomForm&) {
                EXPECT_EQ(F_Erro->Memo1->Text(), caso.traduzida);
                EXPECT_EQ(F_Erro->sMensagemTecnica, caso.bruta);
            })
            .Click("SpeedButton1");
        bool listaAberta = false;
        ui.When("TF_LinhaAbate")
            .Do([&listaAberta](TCustomForm&) {
                listaAberta = F_LinhaAbate->Visible();
                EXPECT_FALSE(F_LinhaAbate->MainTable->Active());
            })
            .Close();

        EXPECT_EQ(shell::ExecutaExportacao([] { shell::AbreFormulario(F_LinhaAbate, true); }), nullptr);

        EXPECT_TRUE(listaAberta);
        EXPECT_EQ(F_LinhaAbate, nullptr);
        // The error window comes up while the list shows, before the list's own loop.
        std::vector<std::string> janelas;
        for (const TranscriptEntry& entrada : ui.Transcript())
            if (entrada.kind == TranscriptEntry::Kind::ShowModal) janelas.push_back(entrada.window);
        EXPECT_EQ(janelas, (std::vector<std::string>{"TF_Erro", "TF_LinhaAbate"})) << ui.TranscriptText();
        HostExec(caso.conserta);
    }
}

} // namespace

// The library's outer surface without loading it: start-up, the hand-over of
// the host's session, the window exports' clock check and the tear-down, on
// a fresh database whose raw libpq connection plays the host's session.

#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/lang/Translation.h"
#include "shell/DataModule_Library.h"
#include "framework/TF_Erro.h"
#include "shell/library/Exports.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace platform;

// A window that stands in for a real export's window.
class TF_JanelaTeste : public TForm {
public:
    using TForm::TForm;
    // Counted in the destructor, so a test can tell a window that was freed from one that was
    // merely closed or hidden. The counter is static because it has to outlive the windows it
    // counts.
    ~TF_JanelaTeste() override { ++Liberadas; }
    static inline int Liberadas = 0;
    bool VariavelNaCriacao = false;

protected:
    void CreateComponents() override;
};
// Handed to AbreFormulario as the variable that holds the window. After a modal call the tests
// expect it null again; after a modeless one it points at the newest window.
TF_JanelaTeste* F_JanelaTeste = nullptr;

void TF_JanelaTeste::CreateComponents() {
    SetCaption("Janela de teste");
    // True only when the variable was already assigned while the window's components were being
    // created, so code that runs this early can reach the window through it.
    VariavelNaCriacao = F_JanelaTeste == this;
}

namespace {

// TDateTime counts in days, so one second is 1/86400 and the three-hour limit used below is 3/24 =
// 0.125.
constexpr double UmSegundo = 1.0 / 86400.0;

class LibraryShellTest : public UiTest {
protected:
    // The host's connection is opened separately and not handed over here: each test decides when
    // DBSync runs, which lets the start-up test see the library before any session exists.
    void SetUp() override {
        UiTest::SetUp();
        host = db.Connect();
        shell::InicializaBiblioteca();
        TF_JanelaTeste::Liberadas = 0;
    }
    void TearDown() override {
        // The tear-down test has already called LibExit, which clears this variable; the check
        // keeps it from running twice.
        if (DataModule_Library) shell::LibExit();
        F_JanelaTeste = nullptr;
        // The clock is global, and the modal test's lambda refers to that test's locals, so it
        // must be dropped before the next test asks for the time.
        workstation::SetClock({});
        UiTest::TearDown();
        F_PesquisaGlobal5Report = nullptr; // freed with the application's components

    }

    // Takes statements with or without a result set. A failure is recorded with the SQL and the
    // server's message, and the test goes on.
    void HostExec(const std::string& sql) {
        PGresult* result = PQexec(host.get(), sql.c_str());
        const auto status = PQresultStatus(result);
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(host.get());
        PQclear(result);
    }
    // First column of the first row as text. An SQL NULL, an empty result and a failed query all
    // come back as an empty string.
    std::string HostScalar(const std::string& sql) {
        PGresult* result = PQexec(host.get(), sql.c_str());
        std::string value = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
        PQclear(result);
        return value;
    }
    TDatabase& Database1() { return *DataModule_Library->Database1; }
    int Idioma() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }

    testsupport::TestDatabase db;
    // Declared after db, so it is destroyed first: the connection closes before the database
    // object goes.
    testsupport::PgConnPtr host;
};

TEST_F(LibraryShellTest, StartUpCreatesTheSharedWindowsAndTheDataModuleInOrder) {
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report && F_Erro);
    ASSERT_NE(DataModule_Library, nullptr);
    std::vector<std::string> ordem;
    for (TComponent* c : Application->OwnedComponents()) ordem.push_back(c->ClassName());
    const std::vector<std::string> esperada = {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
                                               "TF_PesquisaGlobal5Report", "TF_Erro", "TDataModule_Library"};
    std::vector<std::string> vistas;
    // The application may own other components too, so the list is reduced to the expected names,
    // keeping their creation order.
    for (const std::string& nome : ordem)
        if (std::find(esperada.begin(), esperada.end(), nome) != esperada.end()) vistas.push_back(nome);
    EXPECT_EQ(vistas, esperada);
    EXPECT_EQ(FindDatabase("Data_Base"), &Database1());
    // Start-up registers the database under its alias but opens nothing; the session comes later
    // from the host.
    EXPECT_FALSE(Database1().Connected());
    EXPECT_EQ(Idioma(), LanguagePortuguese);
    // No localizer file beside the test program: the localizer stays inactive.
    ASSERT_FALSE(std::filesystem::exists(TDataModule_Library::ArquivoTraducaoGrade()));
    EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
}

TEST_F(LibraryShellTest, DBSyncReadsTheSessionRowsInOrderAndDeletesThem) {
    // The rows go in out of n_value order, one name carries the marker twice, and the last has it
    // at the end instead of the start.
    HostExec("INSERT INTO talpo.talpo_session (name, n_value, c_value) VALUES "
             "('*BDE*LANGUAGE', 2, '3'), ('*BDE*USER NAME', 1, 'comprador'), "
             "('*BDE*DEFAULT*BDE* COMPANY', 3, '7'), ('OUTRO*BDE*', 4, 'fica')");
    shell::DBSync(host.get());

    // Sorted by n_value (1, 2, 3) with every marker cut out: '*BDE*DEFAULT*BDE* COMPANY' becomes
    // "DEFAULT COMPANY". The row not starting with the marker is neither read nor deleted.
    EXPECT_EQ(Database1().Params().Text(), "USER NAME=comprador\nLANGUAGE=3\nDEFAULT COMPANY=7\n");
    EXPECT_EQ(Database1().Handle(), host.get());
    EXPECT_EQ(Idioma(), LanguageEnglish);
    EXPECT_TRUE(static_cast<bool>(Application->OnException));
    EXPECT_EQ(HostScalar("SELECT count(*) FROM talpo.talpo_session WHERE name LIKE '*BDE*%'"), "0");
    EXPECT_EQ(HostScalar("SELECT string_agg(name, ',') FROM talpo.talpo_session"), "OUTRO*BDE*");

    // Called again without rows: an empty list and Portuguese.
    shell::DBSync(host.get());
    // The first call deleted its rows, so this one finds none. The list is replaced, not added to,
    // and the language returns to the default instead of staying English.
    EXPECT_TRUE(Database1().Params().Empty());
    EXPECT_EQ(Idioma(), LanguagePortuguese);
    EXPECT_EQ(Database1().Handle(), host.get());
}

TEST_F(LibraryShellTest, LanguageParameterFallsBackToPortuguese) {
    const std::map<std::string, int> casos = {{"2", LanguageSpanish}, {"abc", LanguagePortuguese}, {"", LanguagePortuguese}};
    for (const auto& [valor, idioma] : casos) {
        // Starting from English proves that DBSync itself sets Portuguese for "abc" and for the
        // empty value, rather than leaving the language as it was.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(LanguageEnglish);
        HostExec("INSERT INTO talpo.talpo_session (name, n_value, c_value) VALUES ('*BDE*LANGUAGE', 1, '" + valor + "')");
        shell::DBSync(host.get());
        EXPECT_EQ(Idioma(), idioma) << "LANGUAGE=" << valor;
    }
}

TEST_F(LibraryShellTest, DBSyncFailuresSayWhichStepFailed) {
    EXPECT_STREQ(shell::ExecutaExportacao([] { shell::DBSync(nullptr); }), "the host's database handle is null");

    // Makes the delete fail after the rows could be read. The trigger fires per row, so the insert
    // below is needed for it to fire at all.
    HostExec("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS "
             "$$ BEGIN RAISE EXCEPTION 'sessao protegida'; END $$");
    HostExec("CREATE TRIGGER recusa BEFORE DELETE ON talpo.talpo_session_all FOR EACH ROW EXECUTE FUNCTION public.recusa()");
    HostExec("INSERT INTO talpo.talpo_session (name, n_value, c_value) VALUES ('*BDE*LANGUAGE', 1, '3')");
    const std::string erro = shell::ExecutaExportacao([&] { shell::DBSync(host.get()); });
    // The error carries both the step that failed and the server's own message, looked for
    // separately because other text may surround them.
    EXPECT_NE(erro.find("cannot read the host's session parameters: "), std::string::npos) << erro;
    EXPECT_NE(erro.find("sessao protegida"), std::string::npos) << erro;
}

TEST_F(LibraryShellTest, ModalExportChecksTheServerClock) {
    shell::DBSync(host.get());
    // The server's clock is stopped for the test, so the offsets are exact.
    const std::string agora = HostScalar("SELECT talpo.data_servidor()");
    HostExec("CREATE OR REPLACE FUNCTION talpo.data_servidor() RETURNS timestamp(0) LANGUAGE sql STABLE"
             " AS $$ SELECT timestamp '" + agora + "' $$");
    const TDateTime servidor = IsoToDateTime(agora);
    struct Caso {
        const char* nome;
        double localMenosServidor;
        bool abre;
    };
    // Offsets are local time minus server time, so a negative one means the server is ahead. The
    // limit is inclusive both ways: exactly 0.125 day opens the window, one second more refuses
    // it.
    const Caso casos[] = {
        {"server 3 hours ahead", -0.125, true},
        {"server 3 hours behind", 0.125, true},
        {"server 3 hours and one second ahead", -0.125 - UmSegundo, false},
        {"server 3 hours and one second behind", 0.125 + UmSegundo, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        workstation::SetClock([&] { return servidor + caso.localMenosServidor; });
        ui.ClearTranscript();
        TF_JanelaTeste::Liberadas = 0;
        bool variavelNaCriacao = false;
        // The script is set before the call because a modal window returns only once closed. The
        // flag is copied out while it shows, since by the time AbreFormulario returns the window
        // is freed and the variable null.
        if (caso.abre)
            ui.When("TF_JanelaTeste").Do([&](TCustomForm&) { variavelNaCriacao = F_JanelaTeste->VariavelNaCriacao; }).Close();
        else ui.Answer(mrOk, shell::MensagemRelogios);

        shell::AbreFormulario(F_JanelaTeste, true);

        const std::string transcript = ui.TranscriptText();
        if (caso.abre) {
            EXPECT_NE(transcript.find("showmodal TF_JanelaTeste"), std::string::npos) << transcript;
            EXPECT_TRUE(variavelNaCriacao);
        } else {
            // A refused window never shows, and the user gets one warning in its place.
            EXPECT_EQ(transcript.find("TF_JanelaTeste"), std::string::npos) << transcript;
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.Messages()[0].messageKind, mtWarning);
            EXPECT_EQ(ui.Messages()[0].text, shell::MensagemRelogios);
        }
        // One window is freed in the refused cases too: it is created before the clocks are
        // compared, then released and its variable cleared.
        EXPECT_EQ(TF_JanelaTeste::Liberadas, 1);
        EXPECT_EQ(F_JanelaTeste, nullptr);
    }
}

TEST_F(LibraryShellTest, ModelessExportOpensWhateverTheClocksSay) {
    shell::DBSync(host.get());
    // A full day ahead, far past the three-hour limit that stops a modal window. The time is read
    // once, before the clock is replaced, and then stays fixed.
    const TDateTime adiante = workstation::Now() + 1.0;
    workstation::SetClock([adiante] { return adiante; });
    shell::AbreFormulario(F_JanelaTeste, false);
    ASSERT_NE(F_JanelaTeste, nullptr);
    EXPECT_TRUE(F_JanelaTeste->Visible());
    EXPECT_EQ(TF_JanelaTeste::Liberadas, 0);
    EXPECT_TRUE(ui.Messages().empty());
}

// Records the components freed and whether each one's variable was already
// cleared when it went.
class Observador : public TComponent {
public:
    struct Vigiado {
        std::string nome;
        // The address of the global variable, not its value, so that Notification sees what it
        // holds at the moment the component is freed.
        TComponent* const* variavel;
    };
    void Vigia(TComponent* c, const std::string& nome, TComponent* const* variavel) {
        vigiados[c] = {nome, variavel};
        // Asks the component to report its own destruction, which arrives in Notification as
        // opRemove.
        FreeNotification(c);
    }
    std::map<TComponent*, Vigiado> vigiados;
    std::vector<std::string> liberados;
    std::vector<std::string> comVariavel;

protected:
    void Notification(TComponent* c, TOperation operation) override {
        TComponent::Notification(c, operation);
        auto it = vigiados.find(c);
        // Other operations and components not being watched are ignored.
        if (operation != TOperation::opRemove || it == vigiados.end()) return;
        liberados.push_back(it->second.nome);
        if (*it->second.variavel) comVariavel.push_back(it->second.nome);
    }
};

TEST_F(LibraryShellTest, LibExitFreesTheSharedObjectsInOrderAndLeavesModelessWindows) {
    shell::DBSync(host.get());
    const TDateTime adiante = workstation::Now() + 1.0;
    workstation::SetClock([adiante] { return adiante; });
    shell::AbreFormulario(F_JanelaTeste, false);
    TF_JanelaTeste* primeira = F_JanelaTeste;
    // A second modeless call makes a new window and moves the variable to it; the first stays
    // open, reachable only through the local pointer.
    shell::AbreFormulario(F_JanelaTeste, false);
    ASSERT_NE(F_JanelaTeste, primeira);

    Observador observador;
    auto vigia = [&](auto* c, const char* nome, auto* const* variavel) {
        observador.Vigia(c, nome, reinterpret_cast<TComponent* const*>(variavel));
    };
    vigia(F_PesquisaGlobal, "F_PesquisaGlobal", &F_PesquisaGlobal);
    vigia(F_PesquisaGlobal2, "F_PesquisaGlobal2", &F_PesquisaGlobal2);
    vigia(F_PesquisaGlobal5, "F_PesquisaGlobal5", &F_PesquisaGlobal5);
    vigia(F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report", &F_PesquisaGlobal5Report);
    vigia(F_Erro, "F_Erro", &F_Erro);
    vigia(DataModule_Library, "DataModule_Library", &DataModule_Library);
    vigia(primeira, "primeira", &primeira);
    vigia(F_JanelaTeste, "F_JanelaTeste", &F_JanelaTeste);
    // A preview still open, or a card another program shows, in the library's private temporary folder.
    const std::string privada = ProcessTemporaryFolder();
    // Leaves the folder non-empty, so LibExit has to remove the contents along with it.
    CreateExclusiveFile(privada, "preview_aberta-0001.pdf", "%PDF");

    shell::LibExit();

    // The report and both modeless windows are missing from this list because LibExit leaves them
    // to the application.
    EXPECT_EQ(observador.liberados, (std::vector<std::string>{"F_PesquisaGlobal", "F_PesquisaGlobal2",
                                                               "F_PesquisaGlobal5", "F_Erro", "DataModule_Library"}));
    // Each variable was already null when its object went, so code running during the destruction
    // can't reach a half-destroyed object through it.
    EXPECT_TRUE(observador.comVariavel.empty());
    EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(TF_JanelaTeste::Liberadas, 0);
    // DBSync installed this handler; LibExit has to take it away again.
    EXPECT_FALSE(static_cast<bool>(Application->OnException));
    EXPECT_FALSE(std::filesystem::exists(privada));
    // The application frees what is left, as at unload.
    Application->FreeOwnedComponents();
    EXPECT_EQ(TF_JanelaTeste::Liberadas, 2);
}

TEST_F(LibraryShellTest, ExportsReturnErrorsAsText) {
    // A null result means success; the host gets text only when something was thrown.
    EXPECT_EQ(shell::ExecutaExportacao([] {}), nullptr);
    EXPECT_STREQ(shell::ExecutaExportacao([] { throw Exception("janela indisponível"); }), "janela indisponível");
    EXPECT_STREQ(shell::ExecutaExportacao([] { throw std::runtime_error("plain"); }), "plain");
    // Even a thrown value that is no exception object is turned into text instead of leaving the
    // export.
    EXPECT_STREQ(shell::ExecutaExportacao([] { throw 42; }), "unknown error");
}

TEST_F(LibraryShellTest, OwnConnectionSetsRoleSessionSettingsAndCompany) {
    for (const auto& [empresa, esperada] : std::map<std::string, std::string>{{"2", "2"}, {"abc", "1"}}) {
        // The second pass finds the first one's connection still open; closing it makes Open
        // connect again with the new parameters.
        Database1().Close();
        // No DBSync here: the database logs in by itself from these parameters instead of
        // borrowing the host's handle. A company that is not a number ("abc") ends up as 1.
        Database1().Params().SetText("DATABASE NAME=" + db.Name() + "\nDEFAULT COMPANY=" + empresa + "\n");
        Database1().Open();
        auto valor = [&](const std::string& sql) {
            return Database1().Execute(sql)->Value(0, 0).AsString();
        };
        EXPECT_EQ(valor("SELECT current_user::text"), "talpo_user");
        EXPECT_EQ(valor("SELECT current_setting('DateStyle')"), "ISO, DMY");
        EXPECT_EQ(valor("SELECT current_setting('pkg_talpo.g_empresa')"), esperada) << "DEFAULT COMPANY=" << empresa;
    }
    // Changes the company in the session already open, without reconnecting.
    DataModule_Library->SetEmpresa(5);
    EXPECT_EQ(Database1().Execute("SELECT current_setting('pkg_talpo.g_empresa')")->Value(0, 0).AsString(), "5");
    Database1().Close();
}

TEST(GridLocalizer, LoadsLanguagesAndClampsTheIndex) {
    // The process id keeps test programs running at the same time from sharing the file.
    const std::string caminho = (std::filesystem::temp_directory_path() /
                                 ("localizer-" + std::to_string(::getpid()) + ".ini")).string();
    {
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // closed before the localizer reads it.
        std::ofstream(caminho) << "; grid texts\n[English]\nsFilter=Filter\n[Portuguese (Brazil)]\nsFilter=Filtro\n";
    }
    TcxLocalizer localizer;
    localizer.LoadFromFile(caminho);
    ASSERT_EQ(localizer.LanguageCount(), 2);
    localizer.SetLanguageIndex(1);
    // Language 1 does hold this key, but an inactive localizer hands back the caller's default.
    EXPECT_EQ(localizer.Translate("sFilter", "?"), "?"); // not active yet
    localizer.SetActive(true);
    EXPECT_EQ(localizer.LanguageName(1), "Portuguese (Brazil)");
    // Keys match whatever their case; one missing from the language gives the default, as the next
    // line shows.
    EXPECT_EQ(localizer.Translate("SFILTER", "?"), "Filtro");
    EXPECT_EQ(localizer.Translate("sOther", "?"), "?");

    // Reloaded with one language while index 1 is selected: the index drops to 0, and the
    // localizer stays active and answers in English.
    std::ofstream(caminho) << "[English]\nsFilter=Filter\n";
    localizer.LoadFromFile(caminho);
    EXPECT_EQ(localizer.LanguageIndex(), 0);
    EXPECT_EQ(localizer.Translate("sFilter", "?"), "Filter");
    std::filesystem::remove(caminho);
    EXPECT_THROW(localizer.LoadFromFile(caminho), Exception);
}

} // namespace

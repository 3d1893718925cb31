// talpo_host against a fresh database: the session rows, DBSync, the
// exports and LibExit, as the demo runs them, and how failures reach the
// person running it.

#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct HostRun {
    int status = -1;
    std::string output; // standard output and error together
};

class HostTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("TALPO_PASSWORD");
        for (const auto& file : files_) std::filesystem::remove(file);
    }

    std::string Scenario(const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("host-scenario-" + std::to_string(getpid()) + "-" + std::to_string(files_.size()) + ".txt");
        std::ofstream(path) << text;
        files_.push_back(path);
        return path.string();
    }

    HostRun RunHost(const std::string& arguments) {
        const std::string command = std::string("'") + TALPO_HOST_PATH + "' --dbname " + db.Name() + " " + arguments +
                                    " </dev/null 2>&1";
        HostRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    bool Contains(const HostRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

    testsupport::TestDatabase db;
    std::vector<std::filesystem::path> files_;
};

TEST_F(HostTest, DemoScenarioRunsThroughDBSyncAndLibExit) {
    const std::string secret = "pw-" + std::to_string(getpid()) + "-never-shown";
    setenv("TALPO_PASSWORD", secret.c_str(), 1);
    const HostRun run = RunHost(std::string("--language 3 --scenario '") + TALPO_DEMO_SCENARIO + "'");

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run, "[host] DBSync done")) << run.output;
    EXPECT_TRUE(Contains(run, "Ex_F_HedgeContrato")) << run.output;
    EXPECT_TRUE(Contains(run, "[host] LibExit done")) << run.output;
    EXPECT_FALSE(Contains(run, secret)) << run.output;
    // The library read and deleted the rows on the host's session.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM talpo.talpo_session_all"), "0");
}

TEST_F(HostTest, AnExportThatFailsIsReportedAndTheExitStatusSaysSo) {
    const HostRun run = RunHost("--scenario '" + Scenario("open Ex_F_Parametro\nopen Ex_F_Nada\n") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run, "Ex_F_Parametro failed: window not available in this build: TF_Parametro")) << run.output;
    EXPECT_TRUE(Contains(run, "Ex_F_Nada is not a window export")) << run.output;
    EXPECT_TRUE(Contains(run, "[host] LibExit done")) << run.output;
}

TEST_F(HostTest, AFailedSessionHandOverIsReportedAndTheHostExitsNonZero) {
    db.Exec("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'sessao protegida'; END $$;"
            "CREATE TRIGGER recusa BEFORE DELETE ON talpo.talpo_session_all "
            "FOR EACH ROW EXECUTE FUNCTION public.recusa()");
    const HostRun run = RunHost("--scenario '" + Scenario("exports\n") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run, "DBSync failed: cannot read the host's session parameters:")) << run.output;
    EXPECT_TRUE(Contains(run, "sessao protegida")) << run.output;
    EXPECT_FALSE(Contains(run, "Ex_F_HedgeContrato")) << run.output; // no commands after a failed hand-over
}

TEST_F(HostTest, APasswordOnTheCommandLineIsRefused) {
    const HostRun run = RunHost("--password secret");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run, "visible to other users")) << run.output;
}

} // namespace

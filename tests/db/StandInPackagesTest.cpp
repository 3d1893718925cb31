// SQL-level checks of the stand-in packages whose answers the windows read back:
// rights, the session's company, the session-private scratch tables and the
// translation of database messages.

#include "tests/db/PgSession.h"

#include <gtest/gtest.h>

#include <string>

using dbtest::PgSession;
using testsupport::TestDatabase;

namespace {

// Each case gives the rows of talpo.direito_usuario for the session's user and the
// program the session set, and the three getters' answers.
struct RightsCase {
    // Spliced behind VALUES as it stands, so each row needs its own parentheses and quotes. A
    // programa of '*' applies whatever program the session has set.
    const char* rows;     // VALUES list for (programa, no_insert, no_update, no_delete), or ""
    // With nullptr the session never names a program, and rows for a particular program then do
    // not count: F_ORDEMCOMPRA with 1, 1, 1 still answers "0,0,0".
    const char* programa; // set with pkg_talpo.set_programa, or nullptr
    const char* expected; // "insert,update,delete"
};

// Matching rows add up flag by flag: F_ORDEMCOMPRA with 0, 0, 1 and '*' with 1, 0, 0 together
// answer "1,0,1". The program is matched regardless of case, as the lower-case row shows.
TEST(PkgTalpo, RightsComeFromTheUsersRowsForEveryProgramOrTheSessionsProgram) {
    const RightsCase cases[] = {
        {"", nullptr, "0,0,0"},
        {"('*', 1, 0, 0)", nullptr, "1,0,0"},
        {"('*', 0, 1, 1)", "F_ORDEMCOMPRA", "0,1,1"},
        {"('F_ORDEMCOMPRA', 1, 1, 1)", nullptr, "0,0,0"},
        {"('F_ORDEMCOMPRA', 1, 1, 1)", "f_ordemcompra", "1,1,1"},
        {"('F_ORDEMCOMPRA', 0, 0, 1), ('*', 1, 0, 0)", "F_ORDEMCOMPRA", "1,0,1"},
    };
    TestDatabase db;
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " / " + (c.programa ? c.programa : "(none)"));
        // The cases share one database, so the rows of the previous case must go first.
        db.Exec("DELETE FROM talpo.direito_usuario");
        // An empty list would leave VALUES without rows, which is a syntax error. The rows are
        // stored under the upper-case login name, so db and the session must log in as the same
        // user.
        if (*c.rows)
            db.Exec("INSERT INTO talpo.direito_usuario (usuario, programa, no_insert, no_update, no_delete) "
                    "SELECT upper(session_user), p, i, u, d FROM (VALUES " + std::string(c.rows) + ") v(p, i, u, d)");
        // A new session for each case keeps a program set earlier from leaking into cases that set
        // none.
        PgSession s(db);
        if (c.programa) s.Exec("SELECT pkg_talpo.set_programa($1)", {c.programa});
        // In SQL, joining null to a text gives null, so a single null flag would blank the whole
        // answer. nvl counts it as 0.
        EXPECT_EQ(s.Text("SELECT nvl(pkg_talpo.get_no_insert(), 0) || ',' || nvl(pkg_talpo.get_no_update(), 0) || ',' ||"
                         "       nvl(pkg_talpo.get_no_delete(), 0) FROM dual"),
                  c.expected);
    }
}

TEST(PkgTalpo, RightsOfAnotherUserDoNotApply) {
    TestDatabase db;
    db.Exec("INSERT INTO talpo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('OUTRO', 1, 1, 1)");
    PgSession s(db);
    // There is no nvl here, so a null from any getter would read as "" and fail. The getters must
    // return real zeros.
    EXPECT_EQ(s.Text("SELECT pkg_talpo.get_no_insert() + pkg_talpo.get_no_update() + pkg_talpo.get_no_delete()"), "0");
}

TEST(PkgTalpo, TheCurrentCompanyIsKeptPerSession) {
    TestDatabase db;
    // Removes company limits, so that the first two sessions choose from the full list; the
    // limited case is added at the end.
    db.Exec("DELETE FROM talpo.usuario_empresa");
    db.Exec("INSERT INTO talpo_fis.empresa (codigo_empresa, razao_social) VALUES (901, 'Um'), (902, 'Dois') "
            "ON CONFLICT DO NOTHING");
    // Looked up and not written as 901, because the database may already hold companies with lower
    // codes.
    const std::string first = db.Scalar("SELECT min(codigo_empresa) FROM talpo_fis.empresa");

    // Both sessions are open before a chooses, so b would notice a choice that was stored for the
    // user or the whole database.
    PgSession a(db), b(db);
    EXPECT_EQ(a.Text("SELECT pkg_talpo.get_empresa()"), first) << "before any choice: the first company";
    a.Exec("SELECT pkg_talpo.set_empresa($1)", {"902"});
    // An empty transaction is enough: a value that lasted only for a transaction would be lost by
    // the time of the next read.
    a.Exec("BEGIN");
    a.Exec("COMMIT");
    EXPECT_EQ(a.Text("SELECT pkg_talpo.get_empresa()"), "902") << "kept across statements and transactions";
    EXPECT_EQ(b.Text("SELECT pkg_talpo.get_empresa()"), first) << "another session keeps its own";

    // A user limited to some companies starts on the first of those.
    db.Exec("INSERT INTO talpo.usuario_empresa VALUES (upper(session_user), 902)");
    // Opened after the limit is stored, so its starting company is worked out under it.
    PgSession c(db);
    EXPECT_EQ(c.Text("SELECT pkg_talpo.get_empresa()"), "902");
    // The two answers are joined into one text: 0 for company 901, 1 for the permitted 902.
    EXPECT_EQ(c.Text("SELECT concat(talpo.permissao_empresa(901), talpo.permissao_empresa(902))"), "01");
}

TEST(SessionPrivateTables, EachSessionSeesAndDeletesOnlyItsOwnRows) {
    TestDatabase db;
    PgSession a(db), b(db);
    // Both sessions use chave 1 on purpose. With equal keys, only the separation by session can
    // keep their rows apart.
    a.Exec("INSERT INTO talpo.clausula_in (chave, numero) VALUES (1, 10), (1, 11)");
    b.Exec("INSERT INTO talpo.clausula_in (chave, caracter) VALUES (1, 'b')");
    a.Exec("INSERT INTO talpo.talpo_session (name, n_value, c_value) VALUES ('*BDE*LANGUAGE', 1, '2')");

    EXPECT_EQ(a.Text("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM talpo.clausula_in"), "10,11");
    EXPECT_EQ(b.Text("SELECT string_agg(caracter, ',') FROM talpo.clausula_in"), "b");
    EXPECT_EQ(b.Text("SELECT count(*) FROM talpo.talpo_session"), "0");
    EXPECT_EQ(a.Text("SELECT c_value FROM talpo.talpo_session WHERE name LIKE '*BDE*%'"), "2");

    // The condition would match a's rows too if they were visible, so a's count of 2 afterwards
    // proves the delete stayed within b.
    b.Exec("DELETE FROM talpo.clausula_in WHERE chave = 1");
    EXPECT_EQ(a.Text("SELECT count(*) FROM talpo.clausula_in WHERE chave = 1"), "2");
    EXPECT_EQ(b.Text("SELECT count(*) FROM talpo.clausula_in"), "0");
}

// Registering and publishing are separate steps: registra_inconsistencia keeps a row pending, and
// grava_inconsistencia makes it readable in the table, for the calling session alone.
TEST(SessionPrivateTables, AccountingInconsistenciesArePublishedAndResetPerSession) {
    TestDatabase db;
    PgSession a(db), b(db);
    const char* registra =
        "SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, localtimestamp, $1, 'NF', '123', 'Conta sem centro de custo')";
    a.Exec(registra, {"A1"});
    b.Exec(registra, {"B1"});
    EXPECT_EQ(a.Text("SELECT count(*) FROM talpo_fis.inconsistencia_contabilizacao"), "0") << "pending rows stay hidden";

    a.Exec("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(a.Text("SELECT string_agg(chave, ',') FROM talpo_fis.inconsistencia_contabilizacao"), "A1");
    EXPECT_EQ(b.Text("SELECT count(*) FROM talpo_fis.inconsistencia_contabilizacao"), "0");

    // Reset and delete come before b publishes, so B1, registered at the start, has to survive
    // both.
    a.Exec("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()");
    a.Exec("DELETE FROM talpo_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(a.Text("SELECT count(*) FROM talpo_fis.inconsistencia_contabilizacao"), "0");
    b.Exec("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(b.Text("SELECT string_agg(chave, ',') FROM talpo_fis.inconsistencia_contabilizacao"), "B1")
        << "resetting one session leaves the other's rows";
}

TEST(PkgErro, MensagemErroTranslatesServerMessagesAndLeavesOtherTextsAlone) {
    TestDatabase db;
    // The constraint name matters: it appears in the server's duplicate-key message and equals the
    // padrao stored below, which links the error to its translation.
    db.Exec("CREATE TABLE talpo.t_teste (id integer CONSTRAINT pk_t_teste PRIMARY KEY)");
    db.Exec("INSERT INTO talpo.t_teste VALUES (1)");
    // The upsert sets this text even if the pattern is already present.
    db.Exec("INSERT INTO talpo.mensagem_erro VALUES ('pk_t_teste', 'Registro de teste já cadastrado.') "
            "ON CONFLICT (padrao) DO UPDATE SET mensagem = excluded.mensagem");
    PgSession s(db);
    // Both samples are genuine server errors, so the translation is tried on the layout libpq
    // delivers.
    const std::string duplicate = s.ErrorOf("INSERT INTO talpo.t_teste VALUES (1)");
    const std::string raised = s.ErrorOf("DO $$ BEGIN RAISE EXCEPTION 'Ordem de compra já fechada'; END $$");
    // Stops the test here if the context is missing, since the raised case would then no longer
    // show that those lines are stripped.
    ASSERT_NE(raised.find("CONTEXT"), std::string::npos) << "the raw message carries the server's context lines";

    // The first two are translated or reduced to the bare message. The last two are not server
    // errors and must come back unchanged, line break included.
    const struct {
        std::string raw;
        std::string shown;
    } cases[] = {
        {duplicate, "Registro de teste já cadastrado."},
        {raised, "Ordem de compra já fechada"},
        {"Operação não Permitida!\r\nOrdem de Compra Faturada!", "Operação não Permitida!\r\nOrdem de Compra Faturada!"},
        {"Sequence talpo_pec.sq_x não existe!", "Sequence talpo_pec.sq_x não existe!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(s.Text("SELECT pkg_erro.mensagem_erro($1) mensagem FROM dual", {c.raw}), c.shown);
    }
    // Uses Value because Text returns "" for null and would hide the difference between null and
    // an empty message.
    EXPECT_FALSE(s.Value("SELECT pkg_erro.mensagem_erro(NULL)").has_value());
}

TEST(PkgTituloPagar, DueDateReleaseIsPerCompanySupplierTitleUserAndDay) {
    TestDatabase db;
    db.Exec("INSERT INTO talpo_fin.liberacao_vencimento_pagar "
            "(codigo_empresa, codigo_fornecedor, numero_titulo, usuario_liberado, data_vencimento) "
            "VALUES (1, 50, 'NF-10', 'COMPRADOR', '2026-03-05')");
    PgSession s(db);
    const char* sql = "SELECT pkg_titulo_pagar.liberacaovencimentopagar($1, $2, $3, $4, $5) liberacao FROM talpo.dual";
    // Blanks around the user, lower case and a time of day do not prevent the match. The next
    // three calls each change one thing, the user, the day or the company, and get 0.
    EXPECT_EQ(s.Text(sql, {"1", "50", "NF-10", " comprador ", "2026-03-05 15:30:00"}), "1");
    EXPECT_EQ(s.Text(sql, {"1", "50", "NF-10", "OUTRO", "2026-03-05"}), "0");
    EXPECT_EQ(s.Text(sql, {"1", "50", "NF-10", "COMPRADOR", "2026-03-06"}), "0");
    EXPECT_EQ(s.Text(sql, {"2", "50", "NF-10", "COMPRADOR", "2026-03-05"}), "0");
}

} // namespace

// The shared helper routines against the real database: a TDatabase named
// "Data_Base" attached to a connection of a fresh clone, as the host's session.

#include "helpers/U_TALPO.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

using namespace platform;
using namespace u_talpo;

namespace {

// Gives each test its own database and two ways into it: testDb for preparing and checking data,
// and the host connection that db is attached to, on which the helpers run. Session state such as
// the current company or an open transaction therefore has to be set through HostExec or db.
class UTalpoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        // The flag is a global that outlives the fixture, so it is cleared on both sides of a
        // test; otherwise an audit test could leave the log armed for the next one.
        GravaLogAuditoria = false;
    }
    void TearDown() override { GravaLogAuditoria = false; }

    // A statement on the host's session itself (as the host would run it).
    void HostExec(const std::string& sql) {
        // The error text is copied before PQclear, because the message belongs to the result and
        // is freed with it. Both status codes count as success, since a select returns tuples and
        // a command does not.
        PGresult* r = PQexec(host.get(), sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        ASSERT_TRUE(ok) << error << sql;
    }

    // What another session sees: committed rows only.
    int Committed(const std::string& sql) const { return std::stoi(testDb.Scalar(sql)); }

    // The order of these three members matters: they are destroyed from last to first, so db goes
    // before the connection it is attached to, and the connection before the database it is open
    // on.
    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    TDatabase db;
};

// Returns the message of the platform exception the action throws. The fixed text for the case
// without an exception makes a missing failure show up as a plain mismatch; exceptions of other
// types pass through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

} // namespace

// ---- Names ---------------------------------------------------------------

TEST(UTalpoNames, IdentifiersAndSelectListsAreCheckedBeforeTheyReachTheSql) {
    // The two checks differ in strictness. An identifier is made of dotted names, none of them
    // empty or starting with a digit, while an expression may also hold blanks, commas,
    // parentheses and operators. Quotes, semicolons, comment marks, a parameter's colon and
    // accented letters are refused by both, yet the double colon of a cast is accepted in an
    // expression.
    struct Case {
        const char* text;
        bool identifier;
        bool expression;
    } cases[] = {
        {"talpo_fis.empresa", true, true},
        {"TALPO_PEC.SQ_ORDEM$2", true, true},
        {"razao_social", true, true},
        {"", false, false},
        // A select list is only kept free of what could change the statement.
        {"talpo..empresa", false, true},
        {".empresa", false, true},
        {"empresa.", false, true},
        {"1empresa", false, true},
        {"empresa e", false, true},
        {"upper(razao_social), codigo_empresa * 2 + 1", false, true},
        {"valor::numeric(12,2)", false, true},
        {"nvl(a,0)||b", false, true},
        {"razao_social; drop table x", false, false},
        {"'x'", false, false},
        {"\"Name\"", false, false},
        {"a -- comment", false, false},
        {"a /* c */", false, false},
        {"a = :p", false, false},
        {"razão", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdentificadorValido(c.text), c.identifier) << c.text;
        EXPECT_EQ(ExpressaoValida(c.text), c.expression) << c.text;
    }
}

// ---- Database questions --------------------------------------------------

TEST_F(UTalpoTest, ProximoSequencialTrimsTheNameAndRewritesEveryFailure) {
    // A sequence started at 41 hands out 41 first, so the two calls below also show that both
    // spellings of the name reach the same sequence.
    testDb.Exec("CREATE SEQUENCE talpo.sq_teste START 41");
    EXPECT_EQ(ProximoSequencial("  TALPO.SQ_TESTE "), 41.0);
    EXPECT_EQ(ProximoSequencial("talpo.sq_teste"), 42.0);

    EXPECT_EQ(MessageOf([] { ProximoSequencial("  talpo.sq_nenhuma  "); }), "Sequence talpo.sq_nenhuma não existe!");
    // A name that is not even a name fails the same way, and nothing reaches the SQL text.
    EXPECT_EQ(MessageOf([] { ProximoSequencial("x'); drop table t; --"); }),
              "Sequence x'); drop table t; -- não existe!");

    // Inside the window's transaction the failure undoes only itself.
    db.StartTransaction();
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, wholly or to a savepoint. The next call succeeding is thus the proof that the failed
    // one cleaned up after itself.
    EXPECT_THROW(ProximoSequencial("talpo.sq_nenhuma"), Exception);
    // 43 follows the 42 drawn before the transaction: the failed calls in between took no number
    // from this sequence.
    EXPECT_EQ(ProximoSequencial("talpo.sq_teste"), 43.0);
    db.Rollback();
}

TEST_F(UTalpoTest, BuscaValorWithAndWithoutCondition) {
    // The codes are in the 900s to stay apart from the companies the clone already holds, and the
    // two rows differ in uf so that a condition can tell them apart.
    testDb.Exec("INSERT INTO talpo_fis.empresa (codigo_empresa, razao_social, uf) VALUES"
                " (901, 'Empresa Teste', 'RS'), (902, 'Outra Teste', 'SP')");
    EXPECT_EQ(BuscaValor("TALPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 901).AsString(), "Empresa Teste");
    // The key goes as text that the server reads into the column's type.
    EXPECT_EQ(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "", "902").AsString(), "Outra Teste");
    // A floating key has to reach the integer column in a form the server can read as an integer,
    // so 902.0 must find the same row as "902".
    EXPECT_EQ(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "", 902.0).AsString(), "Outra Teste");
    // The select list may be an expression: the upper-cased name "EMPRESA TESTE" joined to "RS"
    // gives "EMPRESA TESTERS".
    EXPECT_EQ(BuscaValor("talpo_fis.empresa", "upper(razao_social) || uf", "codigo_empresa", "", 901).AsString(),
              "EMPRESA TESTERS");
    // No row, a null key and an empty key give null.
    EXPECT_TRUE(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "", 999).IsNull());
    EXPECT_TRUE(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "", Variant()).IsNull());
    EXPECT_TRUE(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "", "").IsNull());
    // The condition narrows the row.
    EXPECT_EQ(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "uf = 'RS'", 901).AsString(),
              "Empresa Teste");
    EXPECT_TRUE(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "uf = 'RS'", 902).IsNull());
    // A text key with a quote is a value, not SQL.
    EXPECT_TRUE(BuscaValor("talpo_fis.empresa", "razao_social", "razao_social", "", "x' or '1'='1").IsNull());

    // Names are refused before any SQL is sent; database errors reach the caller.
    EXPECT_THROW(BuscaValor("talpo_fis.empresa; delete from x", "razao_social", "codigo_empresa", "", 1),
                 EInvalidIdentifier);
    // The select list and the key column are held to different rules: a quote is what spoils the
    // list here, while the key in the next line fails because it must be one plain name.
    EXPECT_THROW(BuscaValor("talpo_fis.empresa", "razao_social, 'x'", "codigo_empresa", "", 1), EInvalidIdentifier);
    EXPECT_THROW(BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa or 1", "", 1), EInvalidIdentifier);
    // The name is well formed, so it passes the check and the server is the one to report the
    // missing column. That is why the exception type differs from the three above.
    EXPECT_THROW(BuscaValor("talpo_fis.empresa", "nao_existe", "codigo_empresa", "", 1), EDatabaseError);
}

TEST_F(UTalpoTest, BuscaRegistroReturnsTheRowAsTypedTextParameters) {
    testDb.Exec("INSERT INTO talpo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (901, 'Empresa Teste', NULL)");
    // uf is null in the row, and the second parameter must still come back as an empty string. A
    // caller of this function cannot tell null from empty by the value, unlike with BuscaValor,
    // which gives null.
    auto registro = BuscaRegistro("talpo_fis.empresa", "razao_social, uf, codigo_empresa", "codigo_empresa", "", 901);
    ASSERT_NE(registro, nullptr);
    // Asserted rather than expected, since the lines below index into the list and would read past
    // its end if it were shorter.
    ASSERT_EQ(registro->Count(), 3);
    EXPECT_EQ(registro->Items(0)->Name(), "razao_social");
    EXPECT_EQ(registro->Items(0)->DataType(), TFieldType::ftString);
    EXPECT_EQ(registro->Items(0)->ParamType(), TParamType::ptInputOutput);
    EXPECT_EQ(registro->ParamByName("RAZAO_SOCIAL")->AsString(), "Empresa Teste");
    EXPECT_EQ(registro->ParamByName("uf")->Value(), Variant(std::string()));
    // The numeric column is typed as float, but its value stays the text "901"; type and value
    // must be read separately.
    EXPECT_EQ(registro->ParamByName("codigo_empresa")->DataType(), TFieldType::ftFloat);
    EXPECT_EQ(registro->ParamByName("codigo_empresa")->Value(), Variant(std::string("901")));

    // The row exists, but its uf is null, so the condition excludes it. The result is the same
    // null pointer as for a key that is not there, and a caller must test for it before use.
    EXPECT_EQ(BuscaRegistro("talpo_fis.empresa", "razao_social", "codigo_empresa", "uf is not null", 901), nullptr);
    EXPECT_EQ(BuscaRegistro("talpo_fis.empresa", "razao_social", "codigo_empresa", "", 999), nullptr);
}

TEST_F(UTalpoTest, SettingsCompanyUserAndClock) {
    // These first two values come from the settings row the clone starts with, so they depend on
    // the contents of the test database. The second name is in capitals to show that case does not
    // matter.
    EXPECT_EQ(ValorConfiguracao("layout_pesagem_carcaca").AsString(), "LAYOUT_A");
    EXPECT_EQ(ValorConfiguracao("ATIVA_LOG_AUDITORIA").AsInteger(), 1);
    // A null setting and, further down, a missing settings row both give null, whereas an unknown
    // column raises an error. Callers can supply a default for the first two without catching
    // anything.
    testDb.Exec("UPDATE talpo.config_talpo SET moeda_estrangeira1 = NULL");
    EXPECT_TRUE(ValorConfiguracao("moeda_estrangeira1").IsNull());
    EXPECT_THROW(ValorConfiguracao("nao_existe"), EDatabaseError);
    EXPECT_THROW(ValorConfiguracao("1 from x; --"), EInvalidIdentifier);
    testDb.Exec("DELETE FROM talpo.config_talpo");
    EXPECT_TRUE(ValorConfiguracao("layout_pesagem_carcaca").IsNull());

    testDb.Exec("INSERT INTO talpo_fis.empresa (codigo_empresa, razao_social) VALUES (901, 'Empresa Ção')");
    // The current company belongs to the session, so it is set on the host's connection, where
    // EmpresaAtual will ask for it.
    HostExec("select pkg_talpo.set_empresa(901)");
    EXPECT_EQ(EmpresaAtual().Type(), VarType::Integer);
    EXPECT_EQ(EmpresaAtual().AsInteger(), 901);
    // The name comes back in capitals, accented letters included: "Empresa Ção" becomes "EMPRESA
    // ÇÃO".
    EXPECT_EQ(RazaoSocialEmpresa(901), "EMPRESA ÇÃO");
    EXPECT_EQ(RazaoSocialEmpresa(999), "");
    // Zero and negative codes stand for all companies and get a fixed label, while a positive code
    // without a row gives an empty string.
    EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
    EXPECT_EQ(RazaoSocialEmpresa(-1), "<Todas>");

    EXPECT_EQ(UsuarioBanco(), testDb.Scalar("select upper(session_user)"));
    EXPECT_EQ(CodigoUsuario(), std::stoll(testDb.Scalar("select oid from pg_roles where rolname = session_user")));
    // Both sides treat the server's local time as plain seconds without a time zone, so they can
    // be compared directly. The five seconds allow for the time between the two queries and for
    // the rounding to whole seconds.
    const double servidor = std::stod(testDb.Scalar("select extract(epoch from localtimestamp(0))"));
    EXPECT_NEAR(ToUnixSeconds(DataServidor()), servidor, 5.0);

    auto query = AbreQuery("select codigo_empresa from talpo_fis.empresa where codigo_empresa = 901");
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->RecordCount(), 1);
}

// The server's clock runs on inside a transaction the host holds open, in the
// helper and in the column defaults alike.
TEST_F(UTalpoTest, TheServerDateIsTheStatementsTimeInsideAnOpenTransaction) {
    // PostgreSQL's now() and localtimestamp stand still from the start of a transaction. Holding
    // one open here makes a helper built on them return the same time twice and fail the
    // comparison below.
    HostExec("BEGIN");
    const TDateTime antes = DataServidor();
    // A wait of 1.1 seconds leaves a difference of at least one second even if the times are cut
    // or rounded to whole seconds, so the margin of 0.5 holds in either case.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const TDateTime depois = DataServidor();
    EXPECT_GT(ToUnixSeconds(depois), ToUnixSeconds(antes) + 0.5) << "a second later, a second on";

    // The data column is left out so that its default fills it, which puts the default to the same
    // test as the helper.
    HostExec("INSERT INTO talpo.cache_cadastro (cnpj, uf, xml) VALUES ('1', 'MS', 'x')");
    // The row is not committed yet, so it can be read only through the host's own session, which
    // is the one AbreQuery uses.
    auto gravado = AbreQuery("SELECT data FROM talpo.cache_cadastro WHERE cnpj = '1'");
    EXPECT_GT(ToUnixSeconds(gravado->FieldByName("data")->AsDateTime()), ToUnixSeconds(antes) + 0.5);
    HostExec("ROLLBACK");
}

TEST_F(UTalpoTest, LogoOfTheSessionsCompanyOrNothing) {
    // The hex literal holds four bytes, 42 4d 01 02, which must come back unchanged and in the
    // same order. Company 902 has a row but no logo, and 999, set later, has no row at all.
    testDb.Exec("INSERT INTO talpo_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES"
                " (901, 'Com logo', '\\x424d0102'::bytea), (902, 'Sem logo', NULL)");
    HostExec("select pkg_talpo.set_empresa(901)");
    auto logo = LogotipoEmpresa();
    // Asserted so that the test stops here instead of dereferencing a null pointer in the next
    // line.
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(*logo, (Bytes{0x42, 0x4d, 0x01, 0x02}));
    HostExec("select pkg_talpo.set_empresa(902)");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    HostExec("select pkg_talpo.set_empresa(999)");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    // Every failure is swallowed.
    testDb.Exec("ALTER TABLE talpo_fis.empresa RENAME COLUMN logotipo TO logo");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

TEST_F(UTalpoTest, EntitiesIntegrationResourcesAndDueDateRelease) {
    // An entity that does not exist gives 0 just as an inactive one does, so the result cannot be
    // used to tell whether the entity exists.
    testDb.Exec("INSERT INTO talpo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES"
                " (9001, 9001, 'Ativa', 1), (9002, 9002, 'Inativa', 0)");
    EXPECT_EQ(EntidadeAtiva(9001), 1);
    EXPECT_EQ(EntidadeAtiva(9002), 0);
    EXPECT_EQ(EntidadeAtiva(9999), 0);

    // An empty address is no address, as a null one (the ERP's database stores '' as null).
    testDb.Exec("INSERT INTO talpo_mat.integracao_api (id_integracao_api, nome, url) VALUES"
                " (901, 'Teste WebHooks', 'https://127.0.0.1/'), (902, 'Sem Endereco', NULL),"
                " (903, 'Endereco Vazio', '')");
    testDb.Exec("INSERT INTO talpo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso)"
                " VALUES (901, 901, 'OrdemCompra'), (902, 902, 'Pedido'), (903, 903, 'Pedido')");
    // The integration is found by a piece of its name and without regard to case: both "webhooks"
    // and "hook" match "Teste WebHooks". The resource name also ignores case.
    EXPECT_TRUE(RecursoIntegracaoHabilitado("webhooks", "ORDEMCOMPRA"));
    EXPECT_TRUE(RecursoIntegracaoHabilitado("hook", "ordemcompra"));
    // A resource called Pedido exists, but under the other two integrations, so the resource has
    // to belong to the integration that was matched.
    EXPECT_FALSE(RecursoIntegracaoHabilitado("webhooks", "Pedido"));
    EXPECT_FALSE(RecursoIntegracaoHabilitado("Sem Endereco", "Pedido"));
    EXPECT_FALSE(RecursoIntegracaoHabilitado("Endereco Vazio", "Pedido"));
    EXPECT_FALSE(RecursoIntegracaoHabilitado("outra", "OrdemCompra"));

    testDb.Exec("INSERT INTO talpo_fin.liberacao_vencimento_pagar (codigo_empresa, codigo_fornecedor, numero_titulo,"
                " usuario_liberado, data_vencimento) VALUES (1, 77, 'NF-10', 'CARLA', '2025-03-10')");
    // The user's name matches without regard to case, "carla" against the stored CARLA. The due
    // date must be the very day released: one day later, as in the next line, is not covered.
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, "NF-10", "carla", EncodeDate(2025, 3, 10)), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, "NF-10", "carla", EncodeDate(2025, 3, 11)), 0);
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, "NF-10", "outro", EncodeDate(2025, 3, 10)), 0);
}

// ---- Audit log -----------------------------------------------------------

TEST_F(UTalpoTest, AuditLogRuleTable) {
    // A table of its own lets the test see whether the window's work was committed, apart from
    // whether the log row was written.
    testDb.Exec("CREATE TABLE public.pendente (id integer)");
    testDb.Exec("GRANT ALL ON public.pendente TO talpo_user");
    struct Case {
        const char* setting;
        bool asTalpo;
        bool armed;
        // A log row needs three things at once: the setting at 0, a session user other than TALPO
        // and the armed flag. The first four cases each break one of them, and a null setting
        // counts like 1.
        int rows;
    } cases[] = {
        {"1", false, true, 0},
        {"NULL", false, true, 0},
        {"0", true, true, 0},
        {"0", false, false, 0}, // no list window armed the log yet
        {"0", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting ") + c.setting + (c.asTalpo ? " as TALPO" : "") + (c.armed ? "" : " unarmed"));
        // Run and committed before every case, so that a count of 1 can only come from the case at
        // hand and not from the one before.
        testDb.Exec("DELETE FROM talpo.log_talpo; DELETE FROM public.pendente;"
                    " UPDATE talpo.config_talpo SET ativa_log_auditoria = " + std::string(c.setting));
        // The session authorization is changed rather than the current role, because this is what
        // session_user reports. The other branch goes back to the user who connected, undoing an
        // earlier case.
        HostExec(c.asTalpo ? "SET SESSION AUTHORIZATION talpo" : "RESET SESSION AUTHORIZATION");
        GravaLogAuditoria = c.armed;

        // The window has work pending in its transaction.
        db.StartTransaction();
        db.Execute("INSERT INTO public.pendente VALUES (1)");
        Registra_Log_Talpo("observação", "Alterar", "F_OrdemCompra");
        // The transaction must look open in both outcomes: when the log commits, a new one has to
        // take its place, so that the window can still call Commit or Rollback.
        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(Committed("select count(*) from talpo.log_talpo"), c.rows);
        // The log's commit carries the window's pending work with it.
        EXPECT_EQ(Committed("select count(*) from public.pendente"), c.rows);
        // The rollback cannot take back what the log has already committed. In the last case the
        // pending row therefore stays at 1 after it, and in the others, where nothing was
        // committed, it stays at 0.
        db.Rollback();
        EXPECT_EQ(Committed("select count(*) from public.pendente"), c.rows);
    }
    HostExec("RESET SESSION AUTHORIZATION");
    // The one row left is from the last case, as the table is emptied before each. The time is
    // compared as a range of one minute, since its exact value cannot be known.
    EXPECT_EQ(testDb.Scalar("select usuario || '|' || form || '|' || action || '|' || observacao"
                            " || '|' || (data > localtimestamp - interval '1 minute') from talpo.log_talpo"),
              testDb.Scalar("select upper(session_user)") + "|F_OrdemCompra|Alterar|observação|true");
}

TEST_F(UTalpoTest, AuditLogSwallowsAFailedInsertButNotAFailedSetting) {
    testDb.Exec("UPDATE talpo.config_talpo SET ativa_log_auditoria = 0");
    GravaLogAuditoria = true;
    // Longer than the column: the insert fails inside the block, silently.
    Registra_Log_Talpo("x", "Alterar", std::string(150, 'F'));
    EXPECT_EQ(Committed("select count(*) from talpo.log_talpo"), 0);
    // A normal entry right after the failed one shows that the session is still usable and that
    // the failure did not switch the log off.
    Registra_Log_Talpo("x", "Alterar", "F_Ok");
    EXPECT_EQ(Committed("select count(*) from talpo.log_talpo"), 1);

    // Without its column the setting cannot be read. That happens outside the part whose errors
    // are swallowed, so this error does reach the caller.
    testDb.Exec("ALTER TABLE talpo.config_talpo DROP COLUMN ativa_log_auditoria");
    EXPECT_THROW(Registra_Log_Talpo("x", "Alterar", "F_Ok"), EDatabaseError);
}

// ---- Scratch lists -------------------------------------------------------

TEST_F(UTalpoTest, InsereClausulaInBindsEachTypeIntoItsColumn) {
    // The value is larger than 32 bits can hold, so a binding that narrowed it would store another
    // number.
    InsereClausulaIn(1, 123456789012LL);
    InsereClausulaIn(1, 1.5);
    InsereClausulaIn(1, EncodeDateTime({2024, 12, 31, 13, 45, 10, 0}));
    // The quote would end a literal if the text were pasted into the statement, and the commas
    // would split it if it were taken as a list or a decimal number.
    InsereClausulaIn(1, std::string("O'Brien, 1,5"));
    InsereClausulaIn(2, 7);
    // The database sees exactly the values, whatever the workstation's separators.
    const std::string rows = "select string_agg(coalesce(numero::text, '-') || '|' || coalesce(data::text, '-') || '|'"
                             " || coalesce(caracter, '-'), ';' order by numero, data, caracter) from talpo.clausula_in_all"
                             " where chave = 1";
    // Each value fills one column and leaves "-" in the other two. PostgreSQL sorts nulls last, so
    // the two numbers come first in ascending order, then the date, then the text.
    EXPECT_EQ(testDb.Scalar(rows), "1.5|-|-;123456789012|-|-;-|2024-12-31 13:45:10|-;-|-|O'Brien, 1,5");

    // A boolean, a null and a blob have no column to go to. They are refused with a message, and
    // the count below shows that no half-filled row is left behind.
    for (const Variant& invalido : {Variant(true), Variant(), Variant(Bytes{1, 2})}) {
        EXPECT_EQ(MessageOf([&] { InsereClausulaIn(3, invalido); }), "Tipo de dado inválido!");
    }
    EXPECT_EQ(Committed("select count(*) from talpo.clausula_in_all where chave = 3"), 0);

    // Clearing works by key, so lists held under other keys, like the 7 under key 2, must survive
    // it.
    LimpaClausulaIn(1);
    EXPECT_EQ(Committed("select count(*) from talpo.clausula_in_all where chave = 1"), 0);
    EXPECT_EQ(Committed("select count(*) from talpo.clausula_in_all where chave = 2"), 1);
}

// ---- SQL-text helpers ----------------------------------------------------

TEST_F(UTalpoTest, SqlTextHelpersWorkOnTheQuerysLines) {
    TQuery query;
    // The database was registered as "Data_Base"; the lower-case spelling must still find it.
    query.SetDatabaseName("data_base");
    query.SQL().Add("select codigo_empresa from talpo_fis.empresa");
    query.SQL().Add(" where 1 = 1");
    query.SQL().Add(" /*EMP(R) and codigo_empresa = ::empresa EMP(R)*/");
    query.SQL().Add(" order by 1");
    // A copy taken before any change, against which the last line checks that the helpers can undo
    // their own work exactly.
    const TStringList original = query.SQL();

    SubstituiTextoSQL(query, "talpo_fis.", "TALPO_FIS.");
    EXPECT_EQ(query.SQL()[0], "select codigo_empresa from TALPO_FIS.empresa");
    // An occurrence split across two lines is not found.
    SubstituiTextoSQL(query, "empresa\n where", "x");
    EXPECT_EQ(query.SQL()[1], " where 1 = 1");

    AtivaTrechoSQL(query, {"EMP"}, true);
    EXPECT_EQ(query.SQL()[2], " /*EMP(I)*/ and codigo_empresa = :empresa /*EMP(F)*/");
    // The parameter can be bound now because switching the passage on left it with a single colon.
    // The count of one row below relies on the clone holding a company with code 2.
    query.ParamByName("empresa")->SetAsInteger(2);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);

    // Switches back both changes. One leftover colon, marker or capital letter would make the
    // lines differ from the copy.
    AtivaTrechoSQL(query, {"EMP"}, false);
    SubstituiTextoSQL(query, "TALPO_FIS.", "talpo_fis.");
    EXPECT_EQ(query.SQL(), original);
}

// ---- RegistroAlterado ----------------------------------------------------

TEST_F(UTalpoTest, RegistroAlteradoByStateAndField) {
    // The columns stand for the kinds of comparison that matter: plain text, a blob and a number
    // with a fixed scale.
    testDb.Exec("CREATE TABLE public.item (id integer PRIMARY KEY, nome varchar(20), foto bytea, preco numeric(12,2))");
    testDb.Exec("INSERT INTO public.item VALUES (1, 'Ana', '\\x01', 10.50)");
    // Declared before the query that is given its address, so that it is destroyed after it.
    TUpdateSQL update;
    update.ModifySQL().Add("update public.item set nome = :nome, foto = :foto, preco = :preco where id = :old_id");
    update.InsertSQL().Add("insert into public.item values (:id, :nome, :foto, :preco)");
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("select id, nome, foto, preco from public.item order by id");
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&update);
    query.AddCalcField("calc", TFieldType::ftString);
    // The calculated field is given a value of its own whenever it is computed, so the checks
    // right after Edit and Insert would fail if calculated fields counted as changes.
    query.OnCalcFields = [](TDataSet* ds) { ds->FieldByName("calc")->SetAsString("sempre"); };

    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&query)); // closed
    query.Open();
    EXPECT_FALSE(RegistroAlterado(&query)); // browse

    query.Edit();
    EXPECT_FALSE(RegistroAlterado(&query));
    // The stored 10.50 and the written 10.5 are the same number, so the comparison has to go by
    // value and not by the fact that the field was written.
    query.FieldByName("preco")->SetAsFloat(10.5); // same value written again
    EXPECT_FALSE(RegistroAlterado(&query));
    query.FieldByName("nome")->SetAsString("Bia");
    EXPECT_TRUE(RegistroAlterado(&query));
    query.Cancel();

    query.Edit();
    query.FieldByName("foto")->SetAsVariant(Variant(Bytes{1})); // a blob counts once written, even unchanged
    EXPECT_TRUE(RegistroAlterado(&query));
    query.Cancel();

    // A new row has no earlier values to differ from, so it counts as changed once a field gets a
    // value, not from the moment it is inserted.
    query.Insert();
    EXPECT_FALSE(RegistroAlterado(&query));
    query.FieldByName("id")->SetAsInteger(2);
    EXPECT_TRUE(RegistroAlterado(&query));
    query.Cancel();

    // Open but without a row: there is no current record whose fields could be compared, and the
    // answer must be false rather than an error.
    TQuery vazia;
    vazia.SetDatabaseName("Data_Base");
    vazia.SQL().Add("select id from public.item where false");
    vazia.Open();
    EXPECT_FALSE(RegistroAlterado(&vazia));
}

// ---- Controls ------------------------------------------------------------

namespace {

// A window's own edit class: "is a" TEdit, but not exactly one.
class TEditProprio : public TEdit {
public:
    using TEdit::TEdit;
    // The class differs from TEdit both in its type and in the name it reports, so a helper that
    // tests for the exact class passes it by, whichever of the two it looks at.
    const char* ClassName() const override { return "TEditProprio"; }
};

// Creates a named control with pai as its owner argument and also makes pai its parent. The parent
// link puts it in the tree that the tested helpers walk.
template <typename T>
T* Filho(TWinControl* pai, const std::string& nome) {
    T* controle = CreateComponent<T>(pai, nome);
    controle->SetParent(pai);
    return controle;
}

// The edits of the grid pack keep the read-only flag in their Properties and their colour in
// Style, not in the control itself. This function and Cor hide that difference, so one loop can
// check both families.
bool SomenteLeitura(const TControl* c) {
    if (auto* cx = dynamic_cast<const TcxCustomEdit*>(c)) return cx->Properties.ReadOnly;
    return c->ReadOnlyState();
}

TColor Cor(const TControl* c) {
    if (auto* cx = dynamic_cast<const TcxCustomEdit*>(c)) return cx->Style.Color;
    return c->Color();
}

} // namespace

// HabilitaControles has two effects: edits, classes derived from them included, become read-only
// and stay enabled, while the other families it knows are disabled. It also goes into nested
// panels, which is why an edit and a button sit inside Panel1.
TEST(UTalpoControls, HabilitaControlesMakesEditsReadOnlyAndDisablesTheFamiliesItNames) {
    TPanel tela(nullptr);
    auto* edit = Filho<TEdit>(&tela, "Edit1");
    auto* editProprio = Filho<TEditProprio>(&tela, "EditProprio");
    auto* dbEdit = Filho<TDBEdit>(&tela, "DBEdit1");
    auto* memo = Filho<TMemo>(&tela, "Memo1");
    auto* painel = Filho<TPanel>(&tela, "Panel1");
    auto* editAninhado = Filho<TEdit>(painel, "Edit2");
    auto* botaoAninhado = Filho<TSpeedButton>(painel, "B_Novo");

    // Disabled by Habilita false: every class the rule names, and their descendants.
    std::vector<TControl*> desabilitados = {memo,
                                            botaoAninhado,
                                            Filho<TButton>(&tela, "Button1"),
                                            Filho<TBitBtn>(&tela, "BitBtn1"),
                                            Filho<TRadioGroup>(&tela, "RadioGroup1"),
                                            Filho<TDBRadioGroup>(&tela, "DBRadioGroup1"),
                                            Filho<TCheckBox>(&tela, "CheckBox1"),
                                            Filho<TDBCheckBox>(&tela, "DBCheckBox1"),
                                            Filho<TcxRadioGroup>(&tela, "cxRadioGroup1"),
                                            Filho<TcxDBRadioGroup>(&tela, "cxDBRadioGroup1"),
                                            Filho<TcxDateEdit>(&tela, "cxDateEdit1"),
                                            Filho<TcxDBDateEdit>(&tela, "cxDBDateEdit1"),
                                            Filho<TDBLookupComboBox>(&tela, "DBLookupComboBox1"),
                                            Filho<TcxGrid>(&tela, "cxGrid1"),
                                            Filho<TcxDBCheckBox>(&tela, "cxDBCheckBox1"),
                                            Filho<TcxDBSpinEdit>(&tela, "cxDBSpinEdit1")};
    // Left alone: classes the rule does not name.
    std::vector<TControl*> intocados = {painel, Filho<TLabel>(&tela, "Label1"), Filho<TComboBox>(&tela, "ComboBox1"),
                                        Filho<TcxDBTextEdit>(&tela, "cxDBTextEdit1"),
                                        Filho<TcxCheckBox>(&tela, "cxCheckBox1")};

    // Off first and then on, over the same controls, so that the second round also shows the first
    // one being fully reversed.
    for (const bool habilita : {false, true}) {
        SCOPED_TRACE(habilita ? "habilita" : "desabilita");
        HabilitaControles(&tela, habilita);
        for (TControl* c : {static_cast<TControl*>(edit), static_cast<TControl*>(editProprio),
                            static_cast<TControl*>(dbEdit), static_cast<TControl*>(editAninhado)}) {
            // The edits keep Enabled in both rounds, so their text can still be selected and
            // copied while it cannot be changed.
            EXPECT_EQ(c->ReadOnlyState(), !habilita) << c->Name();
            EXPECT_TRUE(c->Enabled()) << c->Name();
        }
        for (TControl* c : desabilitados) EXPECT_EQ(c->Enabled(), habilita) << c->Name();
        for (TControl* c : intocados) EXPECT_TRUE(c->Enabled()) << c->Name();
        // This rule disables a memo and leaves its read-only flag alone. HabilitaEdicao, tested
        // below, treats the same class the other way round.
        EXPECT_FALSE(memo->ReadOnly());
    }
}

// Here the match is on the exact class, unlike in HabilitaControles. A listed control gets its
// read-only flag, colour and, mostly, its tab stop changed when switched off; switching it on also
// enables it, with the exception marked in the table.
TEST(UTalpoControls, HabilitaCampoEdicaoActsOnlyOnItsExactClasses) {
    TPanel tela(nullptr);
    struct Case {
        TWinControl* controle;
        bool keepsTabStop;  // read-only memos can still be reached by Tab
        bool keepsEnabled;  // the grid pack's memo is never enabled here
    } cases[] = {
        {Filho<TEdit>(&tela, "Edit1"), false, false},
        {Filho<TDBEdit>(&tela, "DBEdit1"), false, false},
        {Filho<TMemo>(&tela, "Memo1"), true, false},
        {Filho<TDBMemo>(&tela, "DBMemo1"), true, false},
        {Filho<TDBLookupComboBox>(&tela, "DBLookupComboBox1"), false, false},
        {Filho<TDBDateEdit>(&tela, "DBDateEdit1"), false, false},
        {Filho<TDBComboBox>(&tela, "DBComboBox1"), false, false},
        {Filho<TcxDateEdit>(&tela, "cxDateEdit1"), false, false},
        {Filho<TcxDBDateEdit>(&tela, "cxDBDateEdit1"), false, false},
        {Filho<TcxDBCalcEdit>(&tela, "cxDBCalcEdit1"), false, false},
        {Filho<TcxDBMemo>(&tela, "cxDBMemo1"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controle->ClassName());
        // The control starts disabled and with a tab stop, the opposite of what a wrong call would
        // leave: an unwanted enable or a missed removal of the tab stop would both show.
        c.controle->SetEnabled(false);
        c.controle->SetTabStop(true);
        HabilitaCampoEdicao(c.controle, false);
        EXPECT_TRUE(SomenteLeitura(c.controle));
        EXPECT_FALSE(c.controle->Enabled()); // read-only never touches Enabled
        EXPECT_EQ(c.controle->TabStop(), c.keepsTabStop);
        EXPECT_EQ(Cor(c.controle), clMenu);

        // The tab stop is removed first, so that finding it set afterwards proves the call gave it
        // back. The way back goes through HabilitaCampo, which holds both functions to the same
        // table of classes.
        c.controle->SetTabStop(false);
        HabilitaCampo(c.controle, true);
        EXPECT_FALSE(SomenteLeitura(c.controle));
        // TcxDBMemo becomes writable and white again, but stays disabled and without a tab stop,
        // as it was before the call.
        EXPECT_EQ(c.controle->Enabled(), !c.keepsEnabled);
        EXPECT_EQ(c.controle->TabStop(), !c.keepsEnabled);
        EXPECT_EQ(Cor(c.controle), clWhite);
    }
    // Descendants and look-alikes of other classes are not touched.
    for (TWinControl* outro : {static_cast<TWinControl*>(Filho<TEditProprio>(&tela, "EditProprio")),
                               static_cast<TWinControl*>(Filho<TMaskEdit>(&tela, "MaskEdit1")),
                               static_cast<TWinControl*>(Filho<TcxDBTextEdit>(&tela, "cxDBTextEdit1"))}) {
        // The tab stop is set so that a change to it would be noticed; together with the read-only
        // flag it shows that the call left the control alone.
        outro->SetTabStop(true);
        HabilitaCampoEdicao(outro, false);
        EXPECT_FALSE(SomenteLeitura(outro)) << outro->ClassName();
        EXPECT_TRUE(outro->TabStop()) << outro->ClassName();
    }
}

// HabilitaEdicao walks the tree and picks an effect by class, going into a control only when that
// holds more than one child. Panel1 with two children is entered and Panel2 with one is not, so
// adding or removing a control in a panel can change what this function reaches.
TEST(UTalpoControls, HabilitaEdicaoDescendsOnlyIntoContainersOfSeveralControls) {
    TPanel tela(nullptr);
    auto* grupo = Filho<TPanel>(&tela, "Panel1");
    auto* editDoGrupo = Filho<TEdit>(grupo, "Edit1");
    auto* botaoDoGrupo = Filho<TButton>(grupo, "Button1");
    auto* solitario = Filho<TPanel>(&tela, "Panel2");
    auto* editSolitario = Filho<TEdit>(solitario, "Edit2");
    auto* editProprio = Filho<TEditProprio>(&tela, "EditProprio");
    auto* memo = Filho<TMemo>(&tela, "Memo1");
    auto* speed = Filho<TSpeedButton>(&tela, "B_Grava");
    auto* cxRadio = Filho<TcxRadioGroup>(&tela, "cxRadioGroup1");
    auto* cxDBRadio = Filho<TcxDBRadioGroup>(&tela, "cxDBRadioGroup1");
    auto* calc = Filho<TcxDBCalcEdit>(&tela, "cxDBCalcEdit1");
    auto* dbCheck = Filho<TDBCheckBox>(&tela, "DBCheckBox1");
    auto* cxCheck = Filho<TcxDBCheckBox>(&tela, "cxDBCheckBox1");

    HabilitaEdicao(&tela, false);
    EXPECT_TRUE(editDoGrupo->ReadOnly());
    EXPECT_EQ(editDoGrupo->Color(), clMenu);
    EXPECT_FALSE(botaoDoGrupo->Enabled());
    EXPECT_TRUE(grupo->Enabled());
    // A container of one control is a control itself: its child is not visited.
    EXPECT_FALSE(editSolitario->ReadOnly());
    EXPECT_TRUE(solitario->Enabled());
    EXPECT_FALSE(editProprio->ReadOnly());
    // The memo is made read-only and stays enabled, so a long text can still be scrolled and read.
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_TRUE(memo->Enabled());
    EXPECT_FALSE(speed->Enabled());
    // The two radio groups of the grid pack part ways here: the plain one is disabled, while the
    // data-bound one below stays enabled and becomes read-only.
    EXPECT_FALSE(cxRadio->Enabled());
    EXPECT_TRUE(cxDBRadio->Enabled());
    EXPECT_TRUE(cxDBRadio->Properties.ReadOnly);
    EXPECT_TRUE(calc->Properties.ReadOnly);
    EXPECT_FALSE(dbCheck->Enabled());
    EXPECT_TRUE(cxCheck->Enabled()); // not named by this rule

    // The same walk in the other direction must clear both kinds of lock, the read-only flags and
    // the disabled buttons.
    HabilitaEdicao(&tela, true);
    EXPECT_FALSE(editDoGrupo->ReadOnly());
    EXPECT_TRUE(botaoDoGrupo->Enabled());
    EXPECT_TRUE(speed->Enabled());
    EXPECT_FALSE(cxDBRadio->Properties.ReadOnly);
    EXPECT_FALSE(calc->Properties.ReadOnly);
}

// The bar is laid out by looking for the tags 0, 1, 2 and so on up to the number of controls and
// placing each visible button found to the right of the one before.
TEST(UTalpoControls, OrganizaToolBarPlacesVisibleButtonsInTagOrder) {
    TToolBar barra(nullptr);
    // Buttons expected to move start at 500, far from any right answer. Those expected to stay
    // have a left edge of their own, so that an unwanted move is seen.
    auto botao = [&](const std::string& nome, int tag, int largura, int esquerda, bool visivel) {
        auto* b = Filho<TToolButton>(&barra, nome);
        b->SetTag(tag);
        b->SetWidth(largura);
        b->SetLeft(esquerda);
        b->SetVisible(visivel);
        return b;
    };
    auto* gravar = botao("B_Grava", 2, 30, 500, true);
    auto* novo = botao("B_Novo", 0, 20, 500, true);
    auto* oculto = botao("B_Oculto", 1, 25, 77, false);
    auto* semOrdem = botao("B_SemOrdem", 9, 10, 99, true);
    auto* repetido = botao("B_Repetido", 2, 40, 88, true);
    auto* sair = botao("B_Sair", 3, 15, 500, true);

    OrganizaToolBar(&barra);
    // With widths of 20 and 30 the edges run 0, then 20, then 20 + 30 = 50. The hidden button with
    // tag 1 adds nothing in between, although it is 25 wide.
    EXPECT_EQ(novo->Left(), 0);
    EXPECT_EQ(gravar->Left(), 20);
    EXPECT_EQ(sair->Left(), 50);
    EXPECT_EQ(oculto->Left(), 77);   // invisible: not moved, takes no room
    EXPECT_EQ(semOrdem->Left(), 99); // tag beyond the count of controls
    EXPECT_EQ(repetido->Left(), 88); // only the first control of a tag moves
}

// ---- Small helpers -------------------------------------------------------

TEST(UTalpoHelpers, IIfAndTemporaryFolder) {
    EXPECT_EQ(IIf(true, 1, 2), Variant(1));
    // The condition is a Variant, so a zero counts as false, and so does a null in the next line;
    // neither raises an error.
    EXPECT_EQ(IIf(0, "a", "b"), Variant("b"));
    EXPECT_EQ(IIf(Variant(), "a", "b"), Variant("b"));
    const std::string pasta = DiretorioTemporario();
    ASSERT_FALSE(pasta.empty());
    // The folder ends in a slash, so a caller can append a file name directly.
    EXPECT_EQ(pasta.back(), '/');
}

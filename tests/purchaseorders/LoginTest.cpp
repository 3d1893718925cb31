// The password confirmations against the real server: the host's session is a
// login role of the test's own (made per test, dropped after), attached to
// "Data_Base"; the dialog proves the password with a second connection.

#include "purchaseorders/TCF_Login.h"
#include "purchaseorders/TF_LoginFaturamento.h"
#include "purchaseorders/TF_LoginOrdemCompra.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>

using namespace platform;

namespace {

// Checks two login dialogs and a destination check by scripting the user. Each test queues its
// steps and the expected message answers on the driver first, since showing the dialog blocks
// until the script has closed it. What the closed form still holds is read afterwards, along with
// the count of the role's sessions on the server. The destination tests reuse the same session but
// open no dialog: they insert orders' receipts in the database and pass an in-memory row to the
// check.
const char* const Senha = "segredo";

class LoginTest : public ::testing::Test {
protected:
    // The assertion on the status ends the setup before a failed connection could be attached to
    // the database object.
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        const std::string conninfo = testDb.ConnInfo() + " user=" + role.Name() + " password=" + Senha;
        host.reset(PQconnectdb(conninfo.c_str()));
        ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK) << PQerrorMessage(host.get());
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
    }
    // The forms owned by Application go first, while the database object still has its session;
    // the handle is detached last because the test, not the database object, owns the connection.
    void TearDown() override {
        Application->FreeOwnedComponents();
        ui.Finish();
        db.DetachHandle();
    }

    std::string Upper() const { return role.UpperName(); }
    // The role's sessions on the server right now.
    int Sessions() const {
        // Counts by role name, so 1 means the host's session alone and 2 would mean a dialog's
        // connection is still open.
        return std::stoi(testDb.Scalar("select count(*) from pg_stat_activity where usename = '" + role.Name() + "'"));
    }

    // Returns the form already closed but not freed, so the caller can read its fields.
    // Application owns it: TearDown frees it unless the test does so earlier.
    template <typename T>
    T* ShowLogin() {
        T* login = NewForm<T>(Application);
        login->ShowModal();
        return login;
    }

    testsupport::TestDatabase testDb;
    // Declared before the host connection, so that in the reverse order of destruction the session
    // closes before the role goes.
    testsupport::TestLoginRole role{"login_t", Senha};
    testsupport::PgConnPtr host;
    TDatabase db;
    ScriptedDriver ui;
};

// The role's password is in small letters and PostgreSQL compares passwords exactly, so the
// capitals typed here connect only if the dialog changes their case.
TEST_F(LoginTest, TheRightPasswordTypedInCapitalsConnectsAsTheSessionUser) {
    // Starts at -1 so that the later expectation of 1 fails if the script step never ran.
    int sessionsDuringOk = -1;
    ui.When("TF_LoginOrdemCompra")
        .Do([&](TCustomForm& f) {
            auto& login = static_cast<TF_LoginOrdemCompra&>(f);
            EXPECT_EQ(login.Edit1->Text(), Upper());
            EXPECT_TRUE(login.Edit1->ReadOnlyState());
            EXPECT_EQ(login.ActiveControl(), login.Edit2);
        })
        .Type("Edit2", "SEGREDO")
        .Do([&](TCustomForm& f) {
            auto& login = static_cast<TF_LoginOrdemCompra&>(f);
            EXPECT_EQ(login.Edit2->DisplayValue(), "*******");
            // Counted just before the click on B_Ok: the open dialog has no connection of its own
            // yet.
            sessionsDuringOk = Sessions();
        })
        .Click("B_Ok");
    auto* login = ShowLogin<TF_LoginOrdemCompra>();

    EXPECT_TRUE(login->conectou);
    EXPECT_EQ(login->ModalResult(), mrOk);
    EXPECT_EQ(login->current_user, Upper());
    EXPECT_EQ(std::to_string(login->codigo_user),
              testDb.Scalar("select oid from pg_roles where rolname = '" + role.Name() + "'"));
    EXPECT_TRUE(ui.Messages().empty());
    // Nothing of the password stays in the dialog, and its connection is gone.
    EXPECT_EQ(login->Edit2->Text(), "");
    EXPECT_EQ(login->Database_Login->Params().Count(), 0);
    EXPECT_FALSE(login->Database_Login->Connected());
    EXPECT_EQ(sessionsDuringOk, 1);
    EXPECT_EQ(Sessions(), 1);
}

// One script covers both tries: the steps after the first click run on the same dialog once its
// message has been answered, and Enter then confirms like B_Ok.
TEST_F(LoginTest, AWrongPasswordIsToldAndTheDialogStaysOpenForAFreshTry) {
    ui.When("TF_LoginOrdemCompra")
        .Type("Edit2", "errada")
        .Click("B_Ok")
        .Do([&](TCustomForm& f) {
            auto& login = static_cast<TF_LoginOrdemCompra&>(f);
            EXPECT_TRUE(f.Visible());
            EXPECT_FALSE(login.conectou);
            EXPECT_EQ(login.current_user, "");
            EXPECT_EQ(login.ActiveControl(), login.Edit2);
            EXPECT_EQ(login.Edit2->Text(), "");
            EXPECT_FALSE(login.Database_Login->Connected());
            EXPECT_EQ(Sessions(), 1);
        })
        .Type("Edit2", Senha)
        .Key("Enter");
    ui.Answer(mrOk, "Senha e usuário não combinam !");
    auto* login = ShowLogin<TF_LoginOrdemCompra>();

    // An assertion, not an expectation, because the next line indexes the first message.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].messageKind, mtError);
    EXPECT_TRUE(login->conectou);
    EXPECT_EQ(login->current_user, Upper());
    EXPECT_EQ(Sessions(), 1);
}

// The password typed is the right one, so an unproved result can come only from the way the dialog
// was left.
TEST_F(LoginTest, EscapeAndCancelLeaveTheConfirmationUnproved) {
    for (const char* how : {"Esc", "B_Cancel"}) {
        auto& script = ui.When("TF_LoginOrdemCompra").Type("Edit2", Senha);
        if (std::string(how) == "Esc") script.Key("Esc");
        else script.Click(how);
        auto* login = ShowLogin<TF_LoginOrdemCompra>();
        EXPECT_FALSE(login->conectou) << how;
        EXPECT_EQ(login->Edit2->Text(), "") << how;
        Free(login);
    }
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Sessions(), 1);
}

// The environment's password (or a password file) must never stand in for
// the one the user did not type.
TEST_F(LoginTest, AnEmptyPasswordIsRefusedWithoutFallingBackOnTheEnvironment) {
    // libpq falls back on PGPASSWORD when it is given no password. The variable holds the right
    // one, so such a fallback would connect and fail the test. It is set after SetUp, whose
    // connection names its password itself.
    setenv("PGPASSWORD", Senha, 1);
    // The refusal leaves the dialog open, so Esc is needed to end the modal call.
    ui.When("TF_LoginOrdemCompra").Click("B_Ok").Key("Esc");
    ui.Answer(mrOk, "Senha e usuário não combinam !");
    auto* login = ShowLogin<TF_LoginOrdemCompra>();
    // Removed before the expectation so that later tests in this process do not inherit it.
    unsetenv("PGPASSWORD");
    EXPECT_FALSE(login->conectou);
}

// Unlike the order dialog, this one closes on a wrong password too, so the script ends at Enter in
// both cases and no message answer is queued.
TEST_F(LoginTest, TheInvisibleConfirmationClosesWithoutAWordEitherWay) {
    struct Case {
        const char* password;
        bool conectou;
    } cases[] = {{"errada", false}, {Senha, true}};
    for (const Case& c : cases) {
        ui.When("TF_LoginFaturamento")
            .Do([](TCustomForm& f) {
                auto& login = static_cast<TF_LoginFaturamento&>(f);
                EXPECT_EQ(login.ActiveControl(), login.Edit2);
                EXPECT_EQ(login.Regiao(), (TF_LoginFaturamento::TRegiao{200, 200, 399, 182}));
            })
            .Type("Edit2", c.password)
            .Key("Enter");
        auto* login = ShowLogin<TF_LoginFaturamento>();
        EXPECT_EQ(login->conectou, c.conectou) << c.password;
        EXPECT_FALSE(login->Visible());
        EXPECT_FALSE(login->Database_Login->Connected());
        Free(login);
    }
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Sessions(), 1);
}

// ---- Slaughter destination ------------------------------------------------------

class ProcedenciaTest : public LoginTest {
protected:
    // Destination 901 requires the signature check, 902 does not and 903 leaves the flag null.
    // Signature record 1 has its documentation accepted, record 2 refused.
    void SetUp() override {
        LoginTest::SetUp();
        testDb.Exec(
            "insert into talpo_pec.destino_abate (id_destino_abate, sigla, descricao, exige_conferencia_assinatura)"
            " values (901, 'SIF', 'Exige assinatura', 1), (902, 'LIV', 'Livre', 0), (903, 'NUL', 'Sem valor', null);"
            "insert into talpo_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, documentacao_aceita)"
            " values (1, 1), (2, 0);"
            // 9001 no receipts; 9002 a receipt without a check; 9003 refused and
            // unchecked receipts; 9004 one accepted among refused.
            "insert into talpo_pec.recebimento_gado (id_ordem_compra_gado, id_recebimento_gado_assinatura)"
            " values (9002, null), (9003, 2), (9003, null), (9004, 2), (9004, 1);");
        // Owned by Application, so the base TearDown frees it together with the forms.
        rows = new TClientDataSet(Application);
        rows->AddField("ID_ORDEM_COMPRA_GADO", TFieldType::ftFloat);
        rows->AddField("ID_DESTINO_ABATE", TFieldType::ftFloat);
        rows->AddField("SIGLA", TFieldType::ftString, 10);
        rows->CreateDataSet();
    }
    // Fills the current record without posting it; the caller must have called Append or Edit
    // first. The destination is a Variant so that it can be null.
    void Row(double ordem, const Variant& destino, const char* sigla) {
        rows->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
        rows->FieldByName("ID_DESTINO_ABATE")->SetAsVariant(destino);
        rows->FieldByName("SIGLA")->SetAsString(sigla);
    }
    TClientDataSet* rows = nullptr;
};

// Of the seven cases only orders 9002 and 9003 with destination 901 are refused. An order without
// receipts passes, one accepted receipt is enough for 9004, and 9002 passes with 902, 903 or no
// destination.
TEST_F(ProcedenciaTest, ANewOrderTakesADestinationRequiringTheCheckOnlyWithAcceptedDocumentation) {
    struct Case {
        double ordem;
        Variant destino;
        bool aceita;
    } cases[] = {
        {9001, Variant(901.0), true},  {9002, Variant(901.0), false}, {9003, Variant(901.0), false},
        {9004, Variant(901.0), true},  {9002, Variant(902.0), true},  {9002, Variant(903.0), true},
        {9002, Variant(), true},
    };
    // Two answers for the two refusals, queued in the order of the cases.
    ui.Answer(mrOk, "Atenção! Não é permitido informar a Procedência SIF pois a Ordem de Compra 9002 possui "
                    "Recebimento sem Conferência de Assinatura ou com a Documentação Recusada.");
    ui.Answer(mrOk, "Ordem de Compra 9003");
    for (const Case& c : cases) {
        rows->Append();
        Row(c.ordem, c.destino, "SIF");
        EXPECT_EQ(tcf_login::ValidaProcedenciaAbate(*rows), c.aceita) << c.ordem << " " << c.destino.AsString();
        // Drops the appended row, so each case is judged as a new record.
        rows->Cancel();
    }
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].messageKind, mtWarning);
}

// The pair 9002 and 901, refused for a new order, passes here while the destination is the one
// already posted.
TEST_F(ProcedenciaTest, AnEditedOrderIsCheckedOnlyWhenItsDestinationChanged) {
    rows->Append();
    Row(9002, Variant(901.0), "SIF");
    rows->Post();
    rows->Edit();
    EXPECT_TRUE(tcf_login::ValidaProcedenciaAbate(*rows));
    rows->Cancel();

    // Posting 902 makes it the stored destination, so going back to 901 counts as a change and is
    // refused.
    rows->Edit();
    rows->FieldByName("ID_DESTINO_ABATE")->SetAsFloat(902);
    rows->Post();
    rows->Edit();
    rows->FieldByName("ID_DESTINO_ABATE")->SetAsFloat(901);
    ui.Answer(mrOk, "Procedência SIF");
    EXPECT_FALSE(tcf_login::ValidaProcedenciaAbate(*rows));
    EXPECT_EQ(ui.Messages().size(), 1u);
}

} // namespace

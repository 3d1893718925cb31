/*
 * Creates and drops databases and login roles through short connections to the "postgres"
 * database, and runs SQL on the databases it made. Constructors drop a leftover of the same name
 * before creating; destructors drop again and swallow errors, since a destructor must not throw.
 * Exec and Scalar open a connection per call, so session settings and temporary tables do not
 * carry over between calls.
 */
#include "tests/support/TestDatabase.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {
namespace {

std::string TemplateName() {
    const char* name = std::getenv("TALPO_TEST_TEMPLATE");
    return name && *name ? name : "talpo_test";
}

void ExecOn(PGconn* conn, const std::string& sql) {
    PGresult* res = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    // The message belongs to the result, so it is copied before PQclear.
    const std::string error = ok ? std::string() : PQresultErrorMessage(res);
    PQclear(res);
    if (!ok) throw std::runtime_error("SQL failed: " + error + "\n" + sql);
}

PgConnPtr ConnectTo(const std::string& conninfo) {
    PgConnPtr conn(PQconnectdb(conninfo.c_str()));
    // libpq hands back a connection object even when connecting failed; it holds the error text,
    // and conn closes it on the throw.
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect (" + conninfo + "): " + PQerrorMessage(conn.get()) +
                                 " -- is the cluster running? run scripts/test");
    return conn;
}

} // namespace

PgConnPtr ConnectMaintenance() { return ConnectTo("dbname=postgres"); }

TestDatabase::TestDatabase() {
    static std::atomic<int> counter{0};
    // Process 4321 makes t_4321_0, then t_4321_1.
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    auto admin = ConnectMaintenance();
    // FORCE ends sessions still open on the database. DROP and CREATE go in separate calls because
    // statements sent in one string share a transaction, where neither is allowed.
    ExecOn(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    // A file copy is about twice as fast as the WAL-logged copy for a small template.
    ExecOn(admin.get(), "CREATE DATABASE " + name_ + " TEMPLATE " + TemplateName() + " STRATEGY FILE_COPY");
}

TestDatabase::~TestDatabase() {
    try {
        auto admin = ConnectMaintenance();
        ExecOn(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
        // A leftover test database is harmless; the next run of the same name drops it.
    }
}

TestLoginRole::TestLoginRole(const std::string& prefix, const std::string& password) : password_(password) {
    static std::atomic<int> counter{0};
    // The name goes into the SQL unquoted, so the prefix must be a plain lower-case identifier.
    name_ = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    auto admin = ConnectMaintenance();
    ExecOn(admin.get(), "DROP ROLE IF EXISTS " + name_);
    // The literal comes back with its quotes. It is freed before ExecOn, which may throw.
    char* literal = PQescapeLiteral(admin.get(), password.c_str(), password.size());
    const std::string sql = "CREATE ROLE " + name_ + " LOGIN PASSWORD " + literal + " IN ROLE talpo_user";
    PQfreemem(literal);
    ExecOn(admin.get(), sql);
}

TestLoginRole::~TestLoginRole() {
    try {
        auto admin = ConnectMaintenance();
        ExecOn(admin.get(), "DROP ROLE IF EXISTS " + name_);
    } catch (...) {
        // A leftover role is harmless; the next run of the same name drops it.
    }
}

std::string TestLoginRole::UpperName() const {
    std::string upper = name_;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string TestDatabase::ConnInfo() const { return "dbname=" + name_; }

PgConnPtr TestDatabase::Connect() const { return ConnectTo(ConnInfo()); }

void TestDatabase::Exec(const std::string& sql) const {
    auto conn = Connect();
    ExecOn(conn.get(), sql);
}

std::string TestDatabase::Scalar(const std::string& sql) const {
    auto conn = Connect();
    PGresult* res = PQexec(conn.get(), sql.c_str());
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        const std::string error = PQresultErrorMessage(res);
        PQclear(res);
        throw std::runtime_error("SQL failed: " + error + "\n" + sql);
    }
    // Copied before PQclear, which frees the text PQgetvalue points to.
    std::string value = PQntuples(res) > 0 && !PQgetisnull(res, 0, 0) ? PQgetvalue(res, 0, 0) : "";
    PQclear(res);
    return value;
}

} // namespace testsupport

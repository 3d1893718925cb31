#pragma once
// A fresh database for a test, cloned from the test template database that
// scripts/test makes (TALPO_TEST_TEMPLATE, default "talpo_test"), and dropped
// when the object goes. Connection settings come from libpq's environment
// (PGHOST, PGPORT, PGUSER, PGPASSFILE), which `db/cluster env` prints.

#include <libpq-fe.h>

#include <memory>
#include <string>

namespace testsupport {

struct PgConnCloser {
    void operator()(PGconn* conn) const { PQfinish(conn); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnCloser>;

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Name() const { return name_; }
    // "dbname=NAME"; the rest of the settings come from the environment.
    std::string ConnInfo() const;
    // A new raw connection to the database as the cluster's administrator.
    PgConnPtr Connect() const;
    // Runs SQL on a new connection and fails the test on error.
    void Exec(const std::string& sql) const;
    // The first column of the first row of a query, as text ("" for null or no row).
    std::string Scalar(const std::string& sql) const;

private:
    std::string name_;
};

// A connection to the maintenance database, for creating and dropping databases.
PgConnPtr ConnectMaintenance();

// A login role of the cluster for one test, member of the application's role
// (talpo_user), dropped when the object goes. Its name carries the process id,
// so tests running side by side never share one.
class TestLoginRole {
public:
    TestLoginRole(const std::string& prefix, const std::string& password);
    ~TestLoginRole();
    TestLoginRole(const TestLoginRole&) = delete;
    TestLoginRole& operator=(const TestLoginRole&) = delete;

    const std::string& Name() const { return name_; }
    // The name as the windows see the session user.
    std::string UpperName() const;
    const std::string& Password() const { return password_; }

private:
    std::string name_;
    std::string password_;
};

} // namespace testsupport

#pragma once
// One raw libpq session on a test database, for SQL-level checks of the
// stand-in packages: statements with bound text parameters, the first value of
// a result, and the server's error text of a failed statement.

#include "tests/support/TestDatabase.h"

#include <optional>
#include <string>
#include <vector>

namespace dbtest {

class PgSession {
public:
    explicit PgSession(const testsupport::TestDatabase& db);

    // Runs the statement with $1..$n bound as text; throws with the server's message on error.
    void Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params = {});
    // The first column of the first row; nullopt for null or no row.
    std::optional<std::string> Value(const std::string& sql,
                                     const std::vector<std::optional<std::string>>& params = {});
    // Like Value, but "" for null or no row.
    std::string Text(const std::string& sql, const std::vector<std::optional<std::string>>& params = {});
    // Runs a statement that must fail and returns libpq's error message for it.
    std::string ErrorOf(const std::string& sql);

private:
    testsupport::PgConnPtr conn_;
};

} // namespace dbtest

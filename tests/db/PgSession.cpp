/*
 * Sends single statements over one libpq connection and hands back text, an exception or the
 * server's error message. Exec and Text both go through Value, which throws when a statement
 * fails; ErrorOf runs its statement directly and throws when it succeeds. The connection lasts as
 * long as the object, so session settings and an open transaction carry over from one call to the
 * next.
 */
#include "tests/db/PgSession.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace dbtest {
namespace {

struct ResultCloser {
    void operator()(PGresult* res) const { PQclear(res); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultCloser>;

ResultPtr Run(PGconn* conn, const std::string& sql, const std::vector<std::optional<std::string>>& params) {
    // These pointers borrow from params, which must outlive the call. A nullopt becomes a null
    // pointer, which libpq sends as SQL NULL.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    // Without parameter types the server infers them; the final 0 requests results as text.
    return ResultPtr(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0));
}

bool Succeeded(const PGresult* res) {
    const auto status = PQresultStatus(res);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

PgSession::PgSession(const testsupport::TestDatabase& db) : conn_(db.Connect()) {}

void PgSession::Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params) {
    Value(sql, params);
}

std::optional<std::string> PgSession::Value(const std::string& sql,
                                            const std::vector<std::optional<std::string>>& params) {
    const ResultPtr res = Run(conn_.get(), sql, params);
    if (!Succeeded(res.get())) throw std::runtime_error(PQresultErrorMessage(res.get()) + ("\n" + sql));
    // Commands that return no rows, such as a plain INSERT, also end here.
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK || PQntuples(res.get()) == 0 || PQgetisnull(res.get(), 0, 0))
        return std::nullopt;
    return std::string(PQgetvalue(res.get(), 0, 0));
}

std::string PgSession::Text(const std::string& sql, const std::vector<std::optional<std::string>>& params) {
    return Value(sql, params).value_or("");
}

std::string PgSession::ErrorOf(const std::string& sql) {
    const ResultPtr res = Run(conn_.get(), sql, {});
    if (Succeeded(res.get())) throw std::runtime_error("statement did not fail: " + sql);
    return PQresultErrorMessage(res.get());
}

} // namespace dbtest

#include "platform/data/Database.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Param.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

const char* const kRowChangedByAnother =
    "Registro alterado por outro usuário desde que esta janela o leu. Nada foi gravado: feche a janela, abra o "
    "registro novamente e grave outra vez.";

namespace {

// Type OIDs of the server's built-in types.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700
};

const char* const kStatementSavepoint = "talpo_stmt";
// SQLSTATE of a COMMIT or ROLLBACK refused inside a transaction block.
const char* const kInvalidTransactionTermination = "2D000";
// A write of a row that is no longer as it was read (changed or removed by
// another user) touches no row.
const char* const kUpdateFailed = "Update failed";
// What a write that touched no row raises: a save checked against what its
// window read found the row changed by another user.
EDatabaseError NoRowError(TWriteCheck check) {
    if (check == TWriteCheck::kRowAsRead) return EDatabaseError(kRowChangedByAnother, {}, TDatabaseFault::kChangedByAnother);
    return EDatabaseError(kUpdateFailed);
}
// SQLSTATE of talpo.exige_linha_gravada: the server's own form of that check.
const char* const kNoRowWritten = "TL001";

std::vector<TDatabase*>& Registry() {
    static std::vector<TDatabase*> databases;
    return databases;
}

struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultCloser>;

bool Failed(const PGresult* r) {
    const ExecStatusType s = PQresultStatus(r);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

std::string SqlState(const PGresult* r) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

std::string ErrorField(const PGresult* r, int field) {
    const char* value = r ? PQresultErrorField(r, field) : nullptr;
    return value ? value : "";
}

// The first column of the key the server quotes in a key violation's detail
// ("Key (codigo, empresa)=(1, 2) already exists.").
std::string KeyColumn(const std::string& detail) {
    const size_t open = detail.find("Key (");
    if (open == std::string::npos) return {};
    const size_t start = open + 5;
    const size_t end = detail.find_first_of(",)", start);
    return end == std::string::npos ? std::string() : detail.substr(start, end - start);
}

// The value a conversion refused, as the server quotes it at the end of its
// message ('invalid input syntax for type numeric: "44120-7"').
std::string QuotedValue(const std::string& message) {
    const size_t open = message.find(": \"");
    if (open == std::string::npos || message.size() < open + 4 || message.back() != '"') return {};
    return message.substr(open + 3, message.size() - open - 4);
}

// The type the server could not read a text as: a number, a date, or other.
TDatabaseFault UnreadableText(const std::string& message) {
    static const char* const numbers[] = {"numeric", "integer", "bigint", "smallint", "double precision", "real"};
    static const char* const dates[] = {"date", "timestamp", "time"};
    const size_t at = message.find("for type ");
    if (at == std::string::npos) return TDatabaseFault::kOther;
    const std::string type = message.substr(at + 9, message.find(':', at) - at - 9);
    for (const char* name : numbers)
        if (type == name) return TDatabaseFault::kNotANumber;
    for (const char* name : dates)
        if (type.rfind(name, 0) == 0) return TDatabaseFault::kNotADate;
    return TDatabaseFault::kOther;
}

// What the refusal means to the person who typed the values, by its SQLSTATE.
TDatabaseFault FaultOf(const std::string& state, const std::string& message, const std::string& detail) {
    if (state == "22001") return TDatabaseFault::kTooLong;                  // string_data_right_truncation
    if (state == "22003") return TDatabaseFault::kOutOfRange;               // numeric_value_out_of_range
    if (state == "22P02") return UnreadableText(message);                   // invalid_text_representation
    if (state == "22007" || state == "22008") return TDatabaseFault::kNotADate; // datetime format, field overflow
    if (state == "23505") return TDatabaseFault::kAlreadyExists;            // unique_violation
    if (state == "23503")                                                   // foreign_key_violation
        return detail.find("is still referenced") != std::string::npos ? TDatabaseFault::kInUse
                                                                          : TDatabaseFault::kMissingReference;
    return TDatabaseFault::kOther;
}

[[noreturn]] void RaiseFrom(const PGresult* r, PGconn* conn) {
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary ? primary : (r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    message = TrimRight(message);
    if (message.empty()) message = TrimRight(PQerrorMessage(conn));
    // A session the server ended (a restart, pg_terminate_backend, a dropped
    // network) answers every later statement the same way: one state for all.
    if (conn && PQstatus(conn) == CONNECTION_BAD) throw EDatabaseError(message, kConnectionLostState);
    const std::string state = SqlState(r);
    const std::string detail = ErrorField(r, PG_DIAG_MESSAGE_DETAIL);
    const TDatabaseFault fault = FaultOf(state, message, detail);
    std::string column = ErrorField(r, PG_DIAG_COLUMN_NAME);
    if (column.empty() && fault == TDatabaseFault::kAlreadyExists) column = KeyColumn(detail);
    if (column.empty() && fault == TDatabaseFault::kMissingReference) column = KeyColumn(detail);
    const bool quotes = fault == TDatabaseFault::kNotANumber || fault == TDatabaseFault::kNotADate;
    throw EDatabaseError(message, state, fault, column, quotes ? QuotedValue(message) : std::string());
}

// ---- values from the server's text format; numbers never go through the locale.

int Digits(const char* s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

TDateTime ParseTimestamp(const char* s, int length) {
    // yyyy-mm-dd[ hh:mm:ss[.ffffff]][+zz]
    if (length >= 10 && s[4] == '-' && s[7] == '-') {
        const int y = Digits(s, 4), m = Digits(s + 5, 2), d = Digits(s + 8, 2);
        if (y >= 0 && m >= 0 && d >= 0) {
            TDateTime dt = EncodeDate(y, m, d);
            if (length >= 19 && s[13] == ':' && s[16] == ':') {
                const int hh = Digits(s + 11, 2), mi = Digits(s + 14, 2), ss = Digits(s + 17, 2);
                int ms = 0;
                if (length > 20 && s[19] == '.') {
                    int scale = 100;
                    for (int i = 20; i < length && i < 23 && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
                        ms += (s[i] - '0') * scale;
                }
                if (hh >= 0 && mi >= 0 && ss >= 0) dt = dt + EncodeTime(hh, mi, ss, ms).value;
            }
            return dt;
        }
    }
    return IsoToDateTime(std::string(s, static_cast<size_t>(length)));
}

Bytes ParseBytea(const char* s, int length) {
    Bytes out;
    if (length >= 2 && s[0] == '\\' && s[1] == 'x') {
        auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        out.reserve(static_cast<size_t>((length - 2) / 2));
        for (int i = 2; i + 1 < length; i += 2)
            out.push_back(static_cast<unsigned char>(hex(s[i]) * 16 + hex(s[i + 1])));
        return out;
    }
    size_t n = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &n);
    if (raw) {
        out.assign(raw, raw + n);
        PQfreemem(raw);
    }
    return out;
}

// ---- values to the server.

struct WireValues {
    std::vector<Oid> types;
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
};

std::string NumberText(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("NaN");
}

WireValues ToWire(const std::vector<TBindValue>& binds) {
    WireValues w;
    const size_t n = binds.size();
    w.types.resize(n);
    w.texts.resize(n);
    w.values.resize(n);
    w.lengths.resize(n);
    w.formats.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Variant& v = binds[i].value;
        const TFieldType type = binds[i].type != TFieldType::ftUnknown ? binds[i].type : FieldTypeOfVariant(v);
        Oid oid = 0;
        std::string& text = w.texts[i];
        switch (type) {
        case TFieldType::ftInteger: {
            // int4 where it fits: it widens to int8, numeric and float at the server.
            oid = kInt4;
            if (!v.IsNull()) {
                const int64_t value = v.AsInteger();
                if (value < INT32_MIN || value > INT32_MAX) oid = kInt8;
                text = std::to_string(value);
            }
            break;
        }
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
            oid = kNumeric;
            if (!v.IsNull()) text = v.IsDecimal() ? v.AsDecimal().ToString() : NumberText(v.AsFloat());
            break;
        case TFieldType::ftDate:
            oid = kDate;
            if (!v.IsNull()) text = DateTimeToIso(DateOf(v.AsDateTime())).substr(0, 10);
            break;
        case TFieldType::ftDateTime:
            oid = kTimestamp;
            if (!v.IsNull()) text = DateTimeToIso(v.AsDateTime());
            break;
        case TFieldType::ftBoolean:
            oid = kBool;
            if (!v.IsNull()) text = v.AsBoolean() ? "true" : "false";
            break;
        case TFieldType::ftBlob: {
            oid = kBytea;
            w.formats[i] = 1;
            if (!v.IsNull()) {
                const Bytes bytes = v.AsBytes();
                text.assign(bytes.begin(), bytes.end());
            }
            break;
        }
        default:
            // Text goes untyped: the server reads it as it would read a literal.
            oid = 0;
            if (!v.IsNull()) text = v.AsString();
            break;
        }
        w.types[i] = oid;
        w.values[i] = v.IsNull() ? nullptr : text.data();
        w.lengths[i] = static_cast<int>(text.size());
    }
    return w;
}

// What makes two statements the same: the text and each value as it is sent.
std::string StatementKey(const std::string& sql, const WireValues& w) {
    std::string key = sql;
    for (size_t i = 0; i < w.types.size(); ++i) {
        key += '\0';
        key += std::to_string(w.types[i]);
        key += w.values[i] ? '=' : '~';
        key += w.texts[i];
    }
    return key;
}

// An INSERT, UPDATE or DELETE standing alone, after any leading comments: no
// WITH in front, no RETURNING of its own, no second statement. Only such a
// write can wait for the commit, wrapped in the server's row check.
bool IsPlainWrite(const std::string& sql) {
    size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            i = sql.find('\n', i);
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else {
            break;
        }
    }
    if (i >= sql.size()) return false;
    size_t end = i;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    const std::string word = LowerCase(sql.substr(i, end - i));
    if (word != "insert" && word != "update" && word != "delete") return false;
    return sql.find(';') == std::string::npos && !ContainsText(sql, "returning");
}

// The write as the server runs it when its row count cannot wait for the
// client: it fails with kNoRowWritten when it touched no row. The line breaks
// end a line comment the write may close with.
std::string WithRowCheck(const std::string& sql) {
    return "WITH talpo_gravadas AS (\n" + sql +
           "\nRETURNING 1) SELECT talpo.exige_linha_gravada(count(*)) FROM talpo_gravadas";
}

bool SendQuery(PGconn* conn, const std::string& sql, const WireValues* w = nullptr) {
    const int n = w ? static_cast<int>(w->types.size()) : 0;
    return PQsendQueryParams(conn, sql.c_str(), n, w ? w->types.data() : nullptr, w ? w->values.data() : nullptr,
                             w ? w->lengths.data() : nullptr, w ? w->formats.data() : nullptr, 0) != 0;
}

// The last result of the next query of a pipeline (each query's results end with a null).
ResultPtr ReadQuery(PGconn* conn) {
    ResultPtr last;
    while (PGresult* r = PQgetResult(conn)) last.reset(r);
    return last;
}

bool ReadSync(PGconn* conn) {
    while (PGresult* r = PQgetResult(conn)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync) return true;
    }
    return false;
}

} // namespace

struct TDatabase::AnswerAhead {
    int scope = 0;
    std::string key;
    ResultPtr result;
    std::exception_ptr failure;
};

// A write that waits for the commit, or control that waited before it.
struct TDatabase::Waiting {
    std::string sql;
    std::vector<TBindValue> values;
    bool write = false;
    TWriteCheck check = TWriteCheck::kNone;
};

struct TDatabase::ReadAfterCommit {
    int scope = 0;
    TStatement statement;
};

// ---------------------------------------------------------------- TSqlResult

TSqlResult::TSqlResult(PGresult* result) : result_(result) {
    // Every read of a value asks its column's type: asked of libpq once here.
    const int columns = PQnfields(result_);
    types_.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) types_.push_back(PQftype(result_, c));
}
TSqlResult::~TSqlResult() { PQclear(result_); }

int TSqlResult::RowCount() const { return PQntuples(result_); }
int TSqlResult::ColumnCount() const { return PQnfields(result_); }
std::string TSqlResult::ColumnName(int column) const { return PQfname(result_, column); }
unsigned TSqlResult::ColumnSourceTable(int column) const { return PQftable(result_, column); }

TFieldType TSqlResult::ColumnType(int column) const {
    switch (ColumnTypeOid(column)) {
    case kBool: return TFieldType::ftBoolean;
    case kBytea: return TFieldType::ftBlob;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return TFieldType::ftInteger;
    case kFloat4:
    case kFloat8:
    case kNumeric: return TFieldType::ftFloat;
    case kDate: return TFieldType::ftDate;
    case kTimestamp:
    case kTimestampTz: return TFieldType::ftDateTime;
    default: return TFieldType::ftString;
    }
}

int TSqlResult::ColumnSize(int column) const {
    const Oid oid = ColumnTypeOid(column);
    const int mod = PQfmod(result_, column);
    return (oid == kVarchar || oid == kBpchar) && mod >= 4 ? mod - 4 : 0;
}

int TSqlResult::ColumnScale(int column) const {
    const int mod = PQfmod(result_, column);
    return ColumnTypeOid(column) == kNumeric && mod >= 4 ? (mod - 4) & 0xFFFF : -1;
}

bool TSqlResult::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
const char* TSqlResult::Text(int row, int column) const { return PQgetvalue(result_, row, column); }
int TSqlResult::Length(int row, int column) const { return PQgetlength(result_, row, column); }

Variant TSqlResult::Value(int row, int column) const {
    if (PQgetisnull(result_, row, column)) return {};
    const char* s = PQgetvalue(result_, row, column);
    const int length = PQgetlength(result_, row, column);
    switch (ColumnTypeOid(column)) {
    case kBool: return Variant(s[0] == 't');
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
        long long v = 0;
        std::from_chars(s, s + length, v);
        return Variant(v);
    }
    case kNumeric: {
        // Exact, as the server wrote it; beyond 38 digits before the point
        // (or NaN, Infinity) a double is the best there is.
        Decimal exact;
        if (Decimal::TryParseNearest(std::string_view(s, static_cast<size_t>(length)), exact)) return Variant(exact);
        [[fallthrough]];
    }
    case kFloat4:
    case kFloat8: {
        double v = 0;
        const auto [end, ec] = std::from_chars(s, s + length, v);
        if (ec != std::errc() || end != s + length) v = std::strtod(s, nullptr); // NaN, Infinity
        return Variant(v);
    }
    case kDate:
    case kTimestamp:
    case kTimestampTz: return Variant(ParseTimestamp(s, length));
    case kBytea: return Variant(ParseBytea(s, length));
    default: return Variant(std::string(s, static_cast<size_t>(length)));
    }
}

double TSqlResult::FloatValue(int row, int column) const {
    if (ColumnType(column) != TFieldType::ftFloat) return Value(row, column).AsFloat();
    const int length = PQgetlength(result_, row, column);
    if (length == 0) return 0; // null
    const char* s = PQgetvalue(result_, row, column);
    // A short text holds fewer digits than a decimal keeps exactly, so the
    // nearest double is the one the decimal would give; longer ones, NaN and
    // Infinity go the long way.
    double v = 0;
    const auto [end, ec] = std::from_chars(s, s + length, v);
    if (length > 30 || ec != std::errc() || end != s + length) return Value(row, column).AsFloat();
    return v;
}

// The short reads below take a column whose type Value() converts as that
// type; any other goes through Value(). The text of a number or a date is
// never empty: an empty one is a null, also left to Value().

int64_t TSqlResult::IntegerValue(int row, int column) const {
    const int length = PQgetlength(result_, row, column);
    if (ColumnType(column) != TFieldType::ftInteger || length == 0) return Value(row, column).AsInteger();
    const char* s = PQgetvalue(result_, row, column);
    long long v = 0;
    std::from_chars(s, s + length, v);
    return v;
}

TDateTime TSqlResult::DateTimeValue(int row, int column) const {
    const TFieldType type = ColumnType(column);
    const int length = PQgetlength(result_, row, column);
    if ((type != TFieldType::ftDate && type != TFieldType::ftDateTime) || length == 0)
        return Value(row, column).AsDateTime();
    return ParseTimestamp(PQgetvalue(result_, row, column), length);
}

std::string TSqlResult::TextValue(int row, int column) const {
    const int length = PQgetlength(result_, row, column);
    if (length == 0 && PQgetisnull(result_, row, column)) return {};
    if (ColumnType(column) != TFieldType::ftString) return Value(row, column).AsString();
    return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(length));
}

int64_t TSqlResult::RowsAffected() const {
    const char* n = PQcmdTuples(result_);
    return n && *n ? std::atoll(n) : 0;
}

std::string TSqlResult::CommandStatus() const {
    const char* s = PQcmdStatus(result_);
    return s ? s : "";
}

// ---------------------------------------------------------------- TDatabase

bool ConnectionLost(const std::exception& error) {
    const auto* database = dynamic_cast<const EDatabaseError*>(&error);
    return database && database->SqlState() == kConnectionLostState;
}

bool ConnectionLost() {
    try {
        throw;
    } catch (const std::exception& e) {
        return ConnectionLost(e);
    } catch (...) {
        return false;
    }
}

TDatabase* FindDatabase(const std::string& alias) {
    for (TDatabase* db : Registry())
        if (!db->DatabaseName().empty() && SameText(db->DatabaseName(), alias)) return db;
    return nullptr;
}

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) { Registry().push_back(this); }

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
        // Freeing must not throw; the session is gone either way.
    }
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TDatabase::SetDatabaseName(const std::string& alias) {
    if (Connected() && alias != databaseName_)
        throw EDatabaseError("Cannot perform this operation on an open database");
    databaseName_ = alias;
}

void TDatabase::AttachHandle(PGconn* connection) {
    Close();
    connection_ = connection;
    ownsConnection_ = false;
    ownTransaction_ = false;
    pendingControl_.clear();
    answersAhead_.clear();
    waiting_.clear();
    readsAfterCommit_.clear();
}

void TDatabase::DetachHandle() {
    if (ownsConnection_) return;
    connection_ = nullptr;
    ownTransaction_ = false;
    pendingControl_.clear();
    answersAhead_.clear();
    waiting_.clear();
    readsAfterCommit_.clear();
}

void TDatabase::Open() {
    if (Connected()) return;
    std::vector<std::string> keys, values;
    auto add = [&](const char* key, const std::string& value) {
        keys.emplace_back(key);
        values.push_back(value);
    };
    const std::string server = Trim(params_.Value("SERVER NAME"));
    if (!server.empty()) {
        if (server.find('=') != std::string::npos || StartsText("postgres://", server) ||
            StartsText("postgresql://", server)) {
            add("dbname", server); // a conninfo or URI, expanded by libpq
        } else {
            const size_t colon = server.rfind(':');
            const std::string port = colon == std::string::npos ? "" : server.substr(colon + 1);
            if (!port.empty() && std::all_of(port.begin(), port.end(), ::isdigit)) {
                add("host", server.substr(0, colon));
                add("port", port);
            } else {
                add("host", server);
            }
        }
    }
    if (!params_.Value("USER NAME").empty()) add("user", params_.Value("USER NAME"));
    if (!params_.Value("PASSWORD").empty()) add("password", params_.Value("PASSWORD"));
    if (!params_.Value("DATABASE NAME").empty()) add("dbname", params_.Value("DATABASE NAME"));
    add("client_encoding", "UTF8");
    add("connect_timeout", "15");
    add("application_name", "talpo");
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = TrimRight(conn ? PQerrorMessage(conn) : "out of memory");
        PQfinish(conn);
        throw EDatabaseError("Unable to connect to the database: " + message, "08001");
    }
    connection_ = conn;
    ownsConnection_ = true;
    ownTransaction_ = false;
    if (AfterConnect) {
        try {
            AfterConnect(this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

void TDatabase::Close() {
    CloseDataSets();
    if (connection_ && ownsConnection_) PQfinish(connection_);
    connection_ = nullptr;
    ownsConnection_ = false;
    ownTransaction_ = false;
    pendingControl_.clear();
    answersAhead_.clear();
    waiting_.clear();
    readsAfterCommit_.clear();
}

void TDatabase::CheckConnected() const {
    if (!connection_) throw EDatabaseError("Database '" + databaseName_ + "' is not connected");
}

bool TDatabase::ServerInTransaction() const {
    if (!connection_) return false;
    if (BeginPending() || !waiting_.empty()) return true;
    const PGTransactionStatusType s = PQtransactionStatus(connection_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

bool TDatabase::InTransaction() const { return connection_ && (ownTransaction_ || ServerInTransaction()); }

void TDatabase::RunSimple(const char* sql) {
    CheckConnected();
    SendWaitingWrites();
    // Control still waiting travels in front, in the same round trip.
    std::string text;
    const std::vector<std::string> control = TakePendingControl();
    for (const std::string& c : control) text += c + "; ";
    statements_ += static_cast<int64_t>(control.size()) + 1;
    text += sql;
    ++roundTrips_;
    ResultPtr r(PQexec(connection_, text.c_str()));
    if (!r || Failed(r.get())) RaiseFrom(r.get(), connection_);
}

void TDatabase::SendPendingControl() {
    if (pendingControl_.empty()) return;
    const std::string last = pendingControl_.back();
    pendingControl_.pop_back();
    RunSimple(last.c_str());
}

std::vector<std::string> TDatabase::TakePendingControl() { return std::exchange(pendingControl_, {}); }

bool TDatabase::BeginPending() const { return !pendingControl_.empty() && pendingControl_.front() == "BEGIN"; }

bool TDatabase::BeginUnsent() const {
    return (!waiting_.empty() && !waiting_.front().write && waiting_.front().sql == "BEGIN") || BeginPending();
}

void TDatabase::StartTransaction() {
    CheckConnected();
    if (InTransaction()) throw EDatabaseError("A transaction is already active");
    pendingControl_.push_back("BEGIN");
    ownTransaction_ = true;
}

void TDatabase::Commit() {
    CheckConnected();
    const bool open = ServerInTransaction();
    ownTransaction_ = false;
    if (BeginPending()) {
        // Nothing was sent since BEGIN: there is nothing to commit.
        pendingControl_.clear();
        readsAfterCommit_.clear();
        return;
    }
    if (open) SendWaiting(true);
    else readsAfterCommit_.clear();
}

void TDatabase::Rollback() {
    CheckConnected();
    const bool open = ServerInTransaction();
    ownTransaction_ = false;
    const bool sent = !BeginUnsent();
    // ROLLBACK undoes the savepoints and the writes that wait too.
    pendingControl_.clear();
    waiting_.clear();
    readsAfterCommit_.clear();
    if (open && sent) RunSimple("ROLLBACK");
}

std::unique_ptr<TSqlResult> TDatabase::Execute(const std::string& sql, const std::vector<Variant>& values) {
    std::vector<TBindValue> binds;
    binds.reserve(values.size());
    for (const Variant& v : values) binds.emplace_back(v);
    return Execute(sql, binds);
}

std::unique_ptr<TSqlResult> TDatabase::Execute(const std::string& sql, const std::vector<TBindValue>& values) {
    CheckConnected();
    if (auto answer = TakeAnswerAhead(sql, values)) return answer;
    SendWaitingWrites();
    if (!ServerInTransaction()) return RunPlain(sql, values);
    try {
        auto result = RunInSavepoint(sql, values);
        // The statement ended the server's transaction (an explicit COMMIT):
        // keep ours open, as the window still expects one.
        if (!ServerInTransaction()) {
            ++transactionGeneration_;
            if (ownTransaction_) RunSimple("BEGIN");
        }
        return result;
    } catch (const EDatabaseError& e) {
        if (e.SqlState() != kInvalidTransactionTermination) throw;
    }
    // The statement commits inside its own block, which PostgreSQL allows only
    // outside a transaction block: commit what is pending, run it on its own,
    // and open the window's transaction again.
    RunSimple("COMMIT");
    ++transactionGeneration_;
    std::unique_ptr<TSqlResult> result;
    try {
        result = RunPlain(sql, values);
    } catch (...) {
        if (ownTransaction_) RunSimple("BEGIN");
        throw;
    }
    if (ownTransaction_) RunSimple("BEGIN");
    return result;
}

std::unique_ptr<TSqlResult> TDatabase::RunPlain(const std::string& sql, const std::vector<TBindValue>& values) {
    SendPendingControl();
    const WireValues w = ToWire(values);
    ++roundTrips_;
    ++statements_;
    ResultPtr r(PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), w.types.data(),
                             w.values.data(), w.lengths.data(), w.formats.data(), 0));
    if (!r || Failed(r.get())) RaiseFrom(r.get(), connection_);
    return std::make_unique<TSqlResult>(r.release());
}

std::unique_ptr<TSqlResult> TDatabase::RunInSavepoint(const std::string& sql, const std::vector<TBindValue>& values) {
    const WireValues w = ToWire(values);
    const std::string savepoint = std::string("SAVEPOINT ") + kStatementSavepoint;
    const std::string release = std::string("RELEASE SAVEPOINT ") + kStatementSavepoint;
    // The control that waits, SAVEPOINT, the statement and RELEASE in one round trip.
    const std::vector<std::string> control = TakePendingControl();
    if (!PQenterPipelineMode(connection_)) RaiseFrom(nullptr, connection_);
    ++roundTrips_;
    statements_ += static_cast<int64_t>(control.size()) + 3;
    bool sent = true;
    for (const std::string& c : control) sent = sent && SendQuery(connection_, c);
    sent = sent && SendQuery(connection_, savepoint) && SendQuery(connection_, sql, &w) &&
           SendQuery(connection_, release) && PQpipelineSync(connection_);
    std::vector<ResultPtr> controlResults;
    ResultPtr results[3];
    bool synced = false;
    if (sent) {
        for (size_t i = 0; i < control.size(); ++i) controlResults.push_back(ReadQuery(connection_));
        for (auto& slot : results) slot = ReadQuery(connection_);
        synced = ReadSync(connection_);
    }
    PQexitPipelineMode(connection_);
    if (!sent || !synced) RaiseFrom(nullptr, connection_);
    for (const ResultPtr& r : controlResults)
        if (!r || Failed(r.get())) RaiseFrom(r.get(), connection_);
    if (!results[0] || Failed(results[0].get())) RaiseFrom(results[0].get(), connection_);
    if (!results[1] || Failed(results[1].get())) {
        ResultPtr failed = std::move(results[1]);
        // Undo the statement alone; the transaction goes on.
        RunSimple((std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint + "; " + release).c_str());
        RaiseFrom(failed.get(), connection_);
    }
    if (results[2] && Failed(results[2].get()) && ServerInTransaction()) RaiseFrom(results[2].get(), connection_);
    return std::make_unique<TSqlResult>(results[1].release());
}

std::unique_ptr<TSqlResult> TDatabase::TakeAnswerAhead(const std::string& sql, const std::vector<TBindValue>& values) {
    if (answersAhead_.empty()) return nullptr;
    const std::string key = StatementKey(sql, ToWire(values));
    const auto found = std::find_if(answersAhead_.begin(), answersAhead_.end(),
                                    [&](const AnswerAhead& a) { return a.key == key; });
    if (found == answersAhead_.end()) return nullptr;
    AnswerAhead answer = std::move(*found);
    answersAhead_.erase(found);
    if (answer.failure) {
        try {
            std::rethrow_exception(answer.failure);
        } catch (const EDatabaseError& e) {
            // A statement that commits inside its own block runs again, the
            // way Execute runs it.
            if (e.SqlState() == kInvalidTransactionTermination) return nullptr;
            throw;
        }
    }
    return std::make_unique<TSqlResult>(answer.result.release());
}

void TDatabase::ReadAhead(const std::vector<TStatement>& statements, int scope) {
    CheckConnected();
    if (statements.empty()) return;
    SendWaitingWrites();
    const bool inTransaction = ServerInTransaction();
    const std::string savepoint = std::string("SAVEPOINT ") + kStatementSavepoint;
    const std::string release = std::string("RELEASE SAVEPOINT ") + kStatementSavepoint;
    size_t next = 0;
    while (next < statements.size()) {
        // One sync per statement: outside a transaction each commits or fails
        // on its own; inside one each has its savepoint.
        const std::vector<std::string> control = TakePendingControl();
        std::vector<WireValues> wire;
        for (size_t i = next; i < statements.size(); ++i) wire.push_back(ToWire(statements[i].values));
        if (!PQenterPipelineMode(connection_)) RaiseFrom(nullptr, connection_);
        ++roundTrips_;
        bool sent = true;
        for (const std::string& c : control) sent = sent && SendQuery(connection_, c);
        if (!control.empty()) sent = sent && PQpipelineSync(connection_);
        statements_ += static_cast<int64_t>(control.size());
        for (size_t i = next; i < statements.size() && sent; ++i) {
            if (inTransaction) sent = SendQuery(connection_, savepoint);
            sent = sent && SendQuery(connection_, statements[i].sql, &wire[i - next]);
            if (inTransaction) sent = sent && SendQuery(connection_, release);
            sent = sent && PQpipelineSync(connection_);
            statements_ += inTransaction ? 3 : 1;
        }
        // Read every answer before anything else is sent.
        std::vector<ResultPtr> controlResults;
        std::vector<ResultPtr> answers, savepoints;
        bool synced = sent;
        if (sent) {
            for (size_t i = 0; i < control.size(); ++i) controlResults.push_back(ReadQuery(connection_));
            if (!control.empty()) synced = ReadSync(connection_);
            for (size_t i = next; i < statements.size() && synced; ++i) {
                savepoints.push_back(inTransaction ? ReadQuery(connection_) : nullptr);
                answers.push_back(ReadQuery(connection_));
                if (inTransaction) ReadQuery(connection_);
                synced = ReadSync(connection_);
            }
        }
        PQexitPipelineMode(connection_);
        if (!sent || !synced) RaiseFrom(nullptr, connection_);
        for (const ResultPtr& r : controlResults)
            if (!r || Failed(r.get())) RaiseFrom(r.get(), connection_);
        const size_t first = next;
        next = statements.size();
        for (size_t i = 0; i < answers.size(); ++i) {
            const std::string key = StatementKey(statements[first + i].sql, wire[i]);
            const bool ran = !savepoints[i] || !Failed(savepoints[i].get());
            const bool failed = !answers[i] || Failed(answers[i].get());
            // A savepoint refused is the reason the statement did not run.
            KeepAnswer(scope, key, ran ? answers[i].release() : savepoints[i].release());
            if (!failed || !inTransaction) continue;
            // The failure aborted the transaction, and the statements after it
            // with it: undo this one alone and send the others again.
            if (ran)
                RunSimple((std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint + "; " + release).c_str());
            next = first + i + 1;
            break;
        }
    }
}

void TDatabase::ReadAfterNextCommit(const std::vector<TStatement>& statements, int scope) {
    for (const TStatement& s : statements) readsAfterCommit_.push_back(ReadAfterCommit{scope, s});
}

void TDatabase::DropReadAhead(int scope) {
    answersAhead_.erase(std::remove_if(answersAhead_.begin(), answersAhead_.end(),
                                       [&](const AnswerAhead& a) { return a.scope == scope; }),
                        answersAhead_.end());
    readsAfterCommit_.erase(std::remove_if(readsAfterCommit_.begin(), readsAfterCommit_.end(),
                                           [&](const ReadAfterCommit& r) { return r.scope == scope; }),
                            readsAfterCommit_.end());
}

void TDatabase::KeepAnswer(int scope, const std::string& key, PGresult* result) {
    AnswerAhead answer;
    answer.scope = scope;
    answer.key = key;
    if (result && !Failed(result)) {
        answer.result.reset(result);
    } else {
        const ResultPtr failed(result);
        try {
            RaiseFrom(failed.get(), connection_);
        } catch (...) {
            answer.failure = std::current_exception();
        }
    }
    answersAhead_.push_back(std::move(answer));
}

// ---- Writes that wait for the commit.

void TDatabase::Write(const TStatement& statement, TWriteCheck check) {
    CheckConnected();
    std::unique_ptr<TSqlResult> result = TakeAnswerAhead(statement.sql, statement.values);
    if (!result && holdWrites_ && ServerInTransaction() && IsPlainWrite(statement.sql)) {
        // The control that waited goes with it, in its place.
        for (std::string& control : TakePendingControl()) waiting_.push_back(Waiting{std::move(control), {}, false, {}});
        waiting_.push_back(Waiting{statement.sql, statement.values, true, check});
        return;
    }
    if (!result) result = Execute(statement.sql, statement.values);
    if (check == TWriteCheck::kNone) return;
    const std::string command = result->CommandStatus();
    const bool writes = StartsText("INSERT", command) || StartsText("UPDATE", command) || StartsText("DELETE", command);
    if (writes && result->RowsAffected() == 0) throw NoRowError(check);
}

void TDatabase::CommitAfter(const std::function<void()>& work) {
    CheckConnected();
    if (!ServerInTransaction()) {
        work();
        return;
    }
    const bool holding = std::exchange(holdWrites_, true);
    try {
        work();
    } catch (...) {
        holdWrites_ = holding;
        if (InTransaction()) Rollback();
        throw;
    }
    holdWrites_ = holding;
    Commit();
}

void TDatabase::SendWaitingWrites() {
    if (!waiting_.empty()) SendWaiting(false);
}

void TDatabase::SendWaiting(bool commit) {
    std::vector<Waiting> items = std::exchange(waiting_, {});
    std::vector<ReadAfterCommit> reads;
    if (commit) {
        for (std::string& control : TakePendingControl()) items.push_back(Waiting{std::move(control), {}, false, {}});
        items.push_back(Waiting{"COMMIT", {}, false, {}});
        reads = std::exchange(readsAfterCommit_, {});
    }
    if (items.empty()) return;
    const std::string savepoint = std::string("SAVEPOINT ") + kStatementSavepoint;
    const std::string release = std::string("RELEASE SAVEPOINT ") + kStatementSavepoint;
    std::vector<WireValues> wire, readWire;
    for (const Waiting& w : items) wire.push_back(ToWire(w.values));
    for (const ReadAfterCommit& r : reads) readWire.push_back(ToWire(r.statement.values));

    if (!PQenterPipelineMode(connection_)) RaiseFrom(nullptr, connection_);
    ++roundTrips_;
    bool sent = true;
    for (size_t i = 0; i < items.size() && sent; ++i) {
        const Waiting& w = items[i];
        if (!w.write) {
            sent = SendQuery(connection_, w.sql);
            ++statements_;
            continue;
        }
        // Each write in its savepoint, as any statement in a transaction.
        sent = SendQuery(connection_, savepoint) &&
               SendQuery(connection_, w.check != TWriteCheck::kNone ? WithRowCheck(w.sql) : w.sql, &wire[i]) &&
               SendQuery(connection_, release);
        statements_ += 3;
    }
    // One sync for them all: a failure skips everything behind it, the COMMIT too.
    sent = sent && PQpipelineSync(connection_);
    // The reads for after the commit, each on its own.
    for (size_t i = 0; i < reads.size() && sent; ++i) {
        sent = SendQuery(connection_, reads[i].statement.sql, &readWire[i]) && PQpipelineSync(connection_);
        ++statements_;
    }
    // Read every answer before anything else is sent.
    std::vector<ResultPtr> answers, readAnswers;
    std::vector<TWriteCheck> checks; // of the write each answer belongs to
    bool synced = sent;
    if (sent) {
        for (const Waiting& w : items)
            for (int n = w.write ? 3 : 1; n > 0; --n) {
                answers.push_back(ReadQuery(connection_));
                checks.push_back(w.check);
            }
        synced = ReadSync(connection_);
        for (size_t i = 0; i < reads.size() && synced; ++i) {
            readAnswers.push_back(ReadQuery(connection_));
            synced = ReadSync(connection_);
        }
    }
    PQexitPipelineMode(connection_);
    if (!sent || !synced) RaiseFrom(nullptr, connection_);
    for (size_t i = 0; i < answers.size(); ++i)
        if (!answers[i] || Failed(answers[i].get())) FailWaiting(answers[i].get(), checks[i]);
    for (size_t i = 0; i < reads.size(); ++i)
        KeepAnswer(reads[i].scope, StatementKey(reads[i].statement.sql, readWire[i]), readAnswers[i].release());
}

void TDatabase::FailWaiting(const PGresult* failure, TWriteCheck check) {
    std::exception_ptr error;
    try {
        if (SqlState(failure) == kNoRowWritten) throw NoRowError(check);
        RaiseFrom(failure, connection_);
    } catch (...) {
        error = std::current_exception();
    }
    // The writes were sent ahead of the code that follows them: the
    // transaction cannot go on as if only the failed one were undone.
    ownTransaction_ = false;
    ++transactionGeneration_;
    pendingControl_.clear();
    readsAfterCommit_.clear();
    if (ServerInTransaction()) RunSimple("ROLLBACK");
    std::rethrow_exception(error);
}

TReadAhead::TReadAhead(TDatabase& database, const std::vector<TStatement>& statements, TWhen when)
    : database_(database), scope_(database.NewReadAheadScope()) {
    if (when == kAfterNextCommit) database_.ReadAfterNextCommit(statements, scope_);
    else database_.ReadAhead(statements, scope_);
}

TReadAhead::~TReadAhead() { database_.DropReadAhead(scope_); }

void TDatabase::RunAtomically(const std::function<void()>& work) {
    CheckConnected();
    if (!ServerInTransaction()) {
        StartTransaction();
        CommitAfter(work);
        return;
    }
    const std::string name = "talpo_unit_" + std::to_string(unitDepth_);
    const std::string savepoint = "SAVEPOINT " + name;
    const int64_t generation = transactionGeneration_;
    // The savepoint travels with the work's first statement.
    pendingControl_.push_back(savepoint);
    ++unitDepth_;
    // True when the savepoint still waits: nothing of the work reached the server.
    auto unsent = [&] { return !pendingControl_.empty() && pendingControl_.back() == savepoint; };
    try {
        work();
    } catch (...) {
        --unitDepth_;
        if (unsent()) {
            pendingControl_.pop_back();
        } else if (generation == transactionGeneration_ && ServerInTransaction()) {
            // A commit inside the work already took the unit's savepoint with it.
            RunSimple(("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name).c_str());
        }
        throw;
    }
    --unitDepth_;
    if (unsent()) pendingControl_.pop_back();
    else if (generation == transactionGeneration_) pendingControl_.push_back("RELEASE SAVEPOINT " + name);
}

void TDatabase::CloseDataSets() {
    for (TDataSet* ds : std::vector<TDataSet*>(dataSets_)) ds->Close();
    dataSets_.clear();
}

void TDatabase::RegisterDataSet(TDataSet* dataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end()) dataSets_.push_back(dataSet);
}

void TDatabase::UnregisterDataSet(TDataSet* dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

} // namespace platform

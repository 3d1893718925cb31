#pragma once
// TDatabase: one PostgreSQL session, published under an alias (such as
// "Data_Base") that queries name. It owns every libpq detail of the layer.
//
// The session either comes from outside (AttachHandle: the host's
// connection, never closed by us and never set up by AfterConnect) or is
// opened from Params ("SERVER NAME" host[:port] or a libpq conninfo/URI,
// "USER NAME", "PASSWORD", "DATABASE NAME"; what is missing comes from
// libpq's environment), after which AfterConnect runs.
//
// Oracle's transaction behaviour, which the windows rely on, is kept here:
// - Outside a transaction every statement commits on its own (autocommit).
// - Inside a transaction (ours or one the host opened on an attached
//   session) each statement runs inside a savepoint, sent in the same round
//   trip (libpq pipeline: SAVEPOINT, statement, RELEASE, one sync). A failed
//   statement is rolled back to its savepoint alone and the transaction goes
//   on, as Oracle's statement-level atomicity does.
// - A statement that commits inside its own block (a procedure run with CALL,
//   or a DO block, that COMMITs) cannot do so inside a transaction block on
//   PostgreSQL: the server refuses it with SQLSTATE 2D000. The layer then
//   commits what is pending, runs the statement again on its own (where its
//   COMMIT is allowed) and, when a transaction was open, opens a new one, so
//   a later Commit or Rollback still finds a transaction. The same re-opening
//   happens whenever the server's transaction ended under a statement
//   (PQtransactionStatus is checked after each one).
// - BEGIN and the savepoints of RunAtomically wait for the next statement and
//   travel in its round trip; a transaction in which nothing was sent ends
//   without reaching the server.
//
// Statements that do not wait for each other's answers can travel together:
// TReadAhead sends them in one round trip (one sync per statement, so each
// succeeds or fails on its own, inside its own savepoint in a transaction)
// and keeps each answer, or failure, until Execute is asked for the same
// text with the same values; that Execute then returns the answer, or raises
// the failure, without asking the server again.
// - Writes that wait for the commit: inside CommitAfter's work, a write sent
//   through Write is not sent at once but travels with the COMMIT, so a
//   transaction of writes costs one round trip. The server checks what the
//   layer would check of the answer (a row written), so a failed write stops
//   the COMMIT and raises its own error; the whole transaction is then rolled
//   back. Any other statement the work runs sends the waiting writes first.
// - Reads kept for after the next commit (TReadAhead::kAfterNextCommit)
//   travel behind that COMMIT in its round trip.
// - InTransaction() is true while the layer's own transaction is open or the
//   server reports an open transaction on the session (the host's).

#include "platform/core/Component.h"
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/data/Field.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace platform {

class TDataSet;

// One value bound to a statement's $n, and the type to send it as
// (ftUnknown: the value's own type). Text goes untyped, so the server reads
// it as it would read a literal ('10' compares with a number column).
struct TBindValue {
    TBindValue() = default;
    TBindValue(const Variant& v, TFieldType t = TFieldType::ftUnknown) : value(v), type(t) {}
    Variant value;
    TFieldType type = TFieldType::ftUnknown;
};

// The result of one statement (owns the PGresult).
class TSqlResult {
public:
    explicit TSqlResult(PGresult* result);
    ~TSqlResult();
    TSqlResult(const TSqlResult&) = delete;
    TSqlResult& operator=(const TSqlResult&) = delete;

    int RowCount() const;
    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // The OID of the table the column was read from as stored, 0 for a
    // computed value.
    unsigned ColumnSourceTable(int column) const;
    unsigned ColumnTypeOid(int column) const { return types_[static_cast<size_t>(column)]; }
    TFieldType ColumnType(int column) const;
    // Characters of varchar(n)/char(n); 0 for other types.
    int ColumnSize(int column) const;
    // Places after the point of a numeric(p, s) column; -1 for other columns.
    int ColumnScale(int column) const;
    bool IsNull(int row, int column) const;
    // The value as the server sent it (text format).
    const char* Text(int row, int column) const;
    int Length(int row, int column) const;
    // The value converted to the column's type (numbers never through the locale).
    Variant Value(int row, int column) const;
    // Value(row, column).AsFloat(), reading a number column's text straight.
    double FloatValue(int row, int column) const;
    // Value(row, column).AsInteger(), .AsDateTime() and, for a present value,
    // .AsString() (empty for null), read straight from the text of a column
    // of the matching type.
    int64_t IntegerValue(int row, int column) const;
    TDateTime DateTimeValue(int row, int column) const;
    std::string TextValue(int row, int column) const;
    // INSERT/UPDATE/DELETE: rows touched; 0 otherwise.
    int64_t RowsAffected() const;
    // "INSERT 0 1", "UPDATE 2", "CALL" ...
    std::string CommandStatus() const;
    PGresult* Handle() const { return result_; }

private:
    PGresult* result_;
    std::vector<unsigned> types_;
};

// A statement in the layer's form: its text ($1..$n) and its values.
struct TStatement {
    std::string sql;
    std::vector<TBindValue> values;
};

// What a write's answer must show: nothing but success, or also a row
// written; kRowAsRead is kMustTouchRow for an UPDATE that finds its row only
// while the row still holds what the window read, and reports no row as the
// row changed by another user.
enum class TWriteCheck { kNone, kMustTouchRow, kRowAsRead };

// The message of a save refused because another user changed the row since
// this window read it.
extern const char* const kRowChangedByAnother;

class TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* owner = nullptr);
    ~TDatabase() override;
    const char* ClassName() const override { return "TDatabase"; }

    // The alias that queries name; looked up without regard to case.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& alias);

    TStringList& Params() { return params_; }
    void SetParams(const TStringList& params) { params_ = params; }
    // Ignored: the layer never asks for a login.
    bool LoginPrompt = false;

    // Adopts an outside session (never closed here; no AfterConnect).
    void AttachHandle(PGconn* connection);
    // Lets go of the adopted session without closing it.
    void DetachHandle();
    // Opens a session of our own from Params, then runs AfterConnect.
    void Open();
    // Closes the datasets, then the session (an adopted one is only let go).
    void Close();
    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    PGconn* Handle() const { return connection_; }
    // Runs after Open made a connection of our own.
    TNotifyEvent AfterConnect;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs one statement ($1..$n for the values) with the layer's
    // transaction rules; raises EDatabaseError with the server's message.
    std::unique_ptr<TSqlResult> Execute(const std::string& sql, const std::vector<TBindValue>& values = {});
    std::unique_ptr<TSqlResult> Execute(const std::string& sql, const std::vector<Variant>& values);
    // Runs work as one unit: inside a savepoint when a transaction is open,
    // else inside a transaction of its own (through CommitAfter); undone as a
    // whole when it throws.
    void RunAtomically(const std::function<void()>& work);
    // Runs work in the open transaction, then commits it. The writes the work
    // sends through Write wait and travel with the COMMIT in one round trip.
    // When work or the commit fails, the whole transaction is rolled back and
    // the error raised: the work must not catch its writes' errors, which may
    // reach it later than the write that caused them (at the next statement
    // or at the commit). Outside a transaction work runs as it is.
    void CommitAfter(const std::function<void()>& work);
    // Runs a write whose only answer is whether it succeeded; kMustTouchRow
    // also raises "Update failed" when an INSERT, UPDATE or DELETE touched
    // no row. Inside CommitAfter's work a plain INSERT, UPDATE or DELETE
    // waits for the commit (see above); anything else runs at once.
    void Write(const TStatement& statement, TWriteCheck check = TWriteCheck::kNone);

    // The open datasets that run on this database.
    const std::vector<TDataSet*>& DataSets() const { return dataSets_; }
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    void CloseDataSets();
    // Datasets tell the database when they open and close on it.
    void RegisterDataSet(TDataSet* dataSet);
    void UnregisterDataSet(TDataSet* dataSet);

    // Sends the statements now, in one round trip, and keeps their answers
    // for the Executes that ask for them (see TReadAhead).
    void ReadAhead(const std::vector<TStatement>& statements, int scope);
    // Keeps the statements to travel behind the next COMMIT that reaches the
    // server, and their answers for the Executes that ask for them; a commit
    // that sends nothing, or a rollback, drops them unsent.
    void ReadAfterNextCommit(const std::vector<TStatement>& statements, int scope);
    // Drops the answers kept for a scope that nobody took.
    void DropReadAhead(int scope);
    int NewReadAheadScope() { return ++readAheadScopes_; }

    // Round trips to the server and statements sent in them so far (for
    // benchmarks); a statement inside a transaction travels with its savepoint.
    int64_t RoundTrips() const { return roundTrips_; }
    int64_t Statements() const { return statements_; }

private:
    struct AnswerAhead;
    struct Waiting;
    struct ReadAfterCommit;
    void CheckConnected() const;
    std::unique_ptr<TSqlResult> TakeAnswerAhead(const std::string& sql, const std::vector<TBindValue>& values);
    void SendPendingControl();
    // The control that waits, handed to the statement that takes it along.
    std::vector<std::string> TakePendingControl();
    // BEGIN waits: the transaction is ours but the server has not seen it.
    bool BeginPending() const;
    // BEGIN has not reached the server: it waits, or a waiting write took it.
    bool BeginUnsent() const;
    // Sends the waiting writes (and, for a commit, the control behind them,
    // the COMMIT and the reads kept for after it) in one round trip.
    void SendWaiting(bool commit);
    void SendWaitingWrites();
    // A failure among the waiting writes: the transaction is rolled back.
    [[noreturn]] void FailWaiting(const PGresult* failure, TWriteCheck check);
    void KeepAnswer(int scope, const std::string& key, PGresult* result);
    std::unique_ptr<TSqlResult> RunPlain(const std::string& sql, const std::vector<TBindValue>& values);
    std::unique_ptr<TSqlResult> RunInSavepoint(const std::string& sql, const std::vector<TBindValue>& values);
    void RunSimple(const char* sql);
    bool ServerInTransaction() const;

    std::string databaseName_;
    TStringList params_;
    PGconn* connection_ = nullptr;
    bool ownsConnection_ = false;
    bool ownTransaction_ = false;
    int64_t roundTrips_ = 0;
    int64_t statements_ = 0;
    int64_t transactionGeneration_ = 0; // counts transactions ended under a statement
    int unitDepth_ = 0;
    // Transaction control not sent yet: it goes ahead of the next statement.
    std::vector<std::string> pendingControl_;
    std::vector<AnswerAhead> answersAhead_;
    // Inside CommitAfter's work: plain writes wait for the commit.
    bool holdWrites_ = false;
    // Writes not sent yet, each with the control that waited before it, in order.
    std::vector<Waiting> waiting_;
    std::vector<ReadAfterCommit> readsAfterCommit_;
    int readAheadScopes_ = 0;
    std::vector<TDataSet*> dataSets_;
};

// Statements whose answers the code will ask for next, none of them waiting
// for another's answer nor for anything the code does before it asks: sent
// together when the scope begins; the answers nobody asked for are dropped
// when it ends. The caller vouches
// that nothing it runs inside the scope changes what these statements read,
// and that a statement with an effect is one the code runs next anyway.
//
// kAfterNextCommit keeps the statements for after the code's next commit
// instead: they travel behind that COMMIT, in its round trip, and read what
// it committed. The caller vouches that nothing it runs between that commit
// and its asking changes what they read.
class TReadAhead {
public:
    enum TWhen { kNow, kAfterNextCommit };
    TReadAhead(TDatabase& database, const std::vector<TStatement>& statements, TWhen when = kNow);
    ~TReadAhead();
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

private:
    TDatabase& database_;
    int scope_;
};

// SQLSTATE of every failure after the server ended the session (connection_failure).
inline constexpr const char* kConnectionLostState = "08006";
// True when the exception is a database error raised because the session is gone.
bool ConnectionLost(const std::exception& error);
// The same for the exception being handled (inside a catch block).
bool ConnectionLost();

// The database published under the alias, without regard to case; null when none.
TDatabase* FindDatabase(const std::string& alias);

} // namespace platform

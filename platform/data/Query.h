#pragma once
// TQuery: a dataset over one SQL statement on the database of an alias.
//
// Parameters are written ":NAME" or ":1" in the text and always go to the
// server as bound values ($1..$n), never spliced in. "::" is PostgreSQL's
// cast and never a parameter; a colon inside a '...' string, a "..." name,
// a $$...$$ body or a comment (-- or /* */) is not one either. A name used
// twice is one parameter.
//
// Changing the SQL text closes the query (it reads as inactive and is closed
// before the next Open) and parses the parameters again, keeping the values
// of those whose names stay.
//
// With a DataSource (master), each parameter that was not given a value takes
// the value of the master's field of the same name, and the query is opened
// again whenever the master scrolls or its row changes.
//
// Writing: with an UpdateObject, Post and Delete run its statements at once;
// with CachedUpdates they are kept until ApplyUpdates. Without either the
// query is read-only.

#include "platform/core/StringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Param.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class TDatabase;
class TDataSource;
class TUpdateSQL;
class TSqlResult;
struct TBindValue;
struct TStatement;

// The SQL text with its parameters replaced by $1..$n, and their names in
// order (a name used twice is one $n).
struct TParsedSQL {
    std::string text;
    std::vector<std::string> names;
};
TParsedSQL ParseSQLParams(const std::string& sql);

// The end of the string constant, quoted name, comment or dollar-quoted text
// that starts at i, as the server reads them; i when none starts there.
size_t SqlQuotedEnd(const std::string& sql, size_t i);

class TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;
    const char* ClassName() const override { return "TQuery"; }

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& alias) { databaseName_ = alias; }
    // The database of the alias; raises when no database has it.
    TDatabase& Database() const;

    TStringList& SQL() { return sql_; }
    TParams& Params();
    TParam* ParamByName(const std::string& name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }
    void Prepare();
    void Unprepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }

    // The statement Open or ExecSQL would send now, to read it ahead (TReadAhead).
    TStatement Statement();

    // Runs a statement that returns no rows.
    void ExecSQL();
    int64_t RowsAffected() const { return rowsAffected_; }

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* master);

    bool RequestLive = false; // ignored
    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* updateObject);

    // Runs the update object's statements for every pending change, as one
    // unit (in the current transaction when one is open). On failure nothing
    // is marked applied and EDatabaseError carries the server's message.
    void ApplyUpdates();

    bool CanModify() const override;

protected:
    void InternalOpen(std::vector<TColumnDef>& columns, std::shared_ptr<const TRowSource>& rows) override;
    void InternalClose() override;
    void InternalWrite(const TRecordImage& image) override;
    bool IsStale() const override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    class MasterLink;
    void SyncSQL();
    std::vector<TBindValue> BindValues();
    std::unique_ptr<TSqlResult> Run();
    void MasterChanged();

    std::string databaseName_;
    TStringList sql_;
    std::vector<std::string> parsedLines_;
    std::vector<std::string> openedLines_;
    TParsedSQL parsed_;
    TParams params_;
    bool prepared_ = false;
    int64_t rowsAffected_ = -1;
    TUpdateSQL* updateObject_ = nullptr;
    std::unique_ptr<MasterLink> masterLink_;
    TDatabase* openedOn_ = nullptr;
};

} // namespace platform

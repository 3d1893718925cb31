/*
 * Runs an SQL text with named parameters as a dataset. SyncSQL rewrites the text with $n places
 * and rebuilds the parameters when the lines have changed; Run binds the values and executes, and
 * InternalOpen hands the result over as columns and rows. A master link reopens the query when the
 * master's row changes, and BindValues then takes unbound parameters from that row. Edits go out
 * through the update object.
 */
#include "platform/data/Query.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"

#include <cctype>
#include <unordered_map>

namespace platform {

// ---------------------------------------------------------------- parameters in the text

namespace {

// A digit may start a name, which makes :1 a parameter.
bool NameStart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool NameChar(char c) { return NameStart(c) || c == '#' || c == '$'; }

// Length of a dollar-quote tag ("$$" or "$tag$") starting at i, or 0.
size_t DollarTag(const std::string& s, size_t i) {
    if (s[i] != '$') return 0;
    if (i > 0 && NameChar(s[i - 1])) return 0; // part of a name such as a$b
    size_t j = i + 1;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) return 0; // $1
    while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' ||
                            static_cast<unsigned char>(s[j]) >= 0x80))
        ++j;
    // Both dollars count: $$ gives 2 and $fn$ gives 4.
    return j < s.size() && s[j] == '$' ? j - i + 1 : 0;
}

} // namespace

// Returns the index just past the literal, quoted name or comment that opens at i, or i itself
// when none does, which is how the caller tells. One that is never closed runs to the end of the
// text. i must be inside the text.
size_t SqlQuotedEnd(const std::string& sql, size_t i) {
    const size_t n = sql.size();
    const char c = sql[i];
    if (c == '\'') {
        // E'...' strings take backslash escapes.
        const bool escapes = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') && (i < 2 || !NameChar(sql[i - 2]));
        size_t j = i + 1;
        while (j < n) {
            if (escapes && sql[j] == '\\') {
                j += 2;
                continue;
            }
            if (sql[j] == '\'') {
                if (j + 1 < n && sql[j + 1] == '\'') {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        return std::min(n, j + 1);
    }
    if (c == '"') {
        // A doubled quote needs no case of its own: "a""b" is read as two quoted names side by
        // side, which cover the same characters.
        const size_t j = sql.find('"', i + 1);
        return j == std::string::npos ? n : j + 1;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
        const size_t j = sql.find('\n', i);
        return j == std::string::npos ? n : j;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
        // Block comments nest on this server.
        size_t j = i + 2;
        // A comment with another inside goes through depths 1, 2, 1, 0, so the inner end doesn't
        // close the outer one.
        int depth = 1;
        while (j < n && depth > 0) {
            if (sql[j] == '/' && j + 1 < n && sql[j + 1] == '*') {
                ++depth;
                j += 2;
            } else if (sql[j] == '*' && j + 1 < n && sql[j + 1] == '/') {
                --depth;
                j += 2;
            } else {
                ++j;
            }
        }
        return j;
    }
    if (const size_t tag = DollarTag(sql, i)) {
        // Only the same tag closes, so $$ may stand inside a $fn$ text; the search starts past the
        // opening tag so as not to find that one.
        const size_t close = sql.find(sql.substr(i, tag), i + tag);
        return close == std::string::npos ? n : close + tag;
    }
    return i;
}

// Copies the text with $n in place of each named parameter; a repeated name shares its number. A =
// :ID OR B = :id OR C = :X becomes A = $1 OR B = $1 OR C = $2, with the names ID and X.
TParsedSQL ParseSQLParams(const std::string& sql) {
    TParsedSQL out;
    // The $n of each name seen, by its upper-case form (names match without regard to case).
    std::unordered_map<std::string, size_t> numbers;
    std::string& text = out.text;
    text.reserve(sql.size());
    const size_t n = sql.size();
    size_t i = 0;
    auto copyUntil = [&](size_t end) {
        text.append(sql, i, end - i);
        i = end;
    };
    while (i < n) {
        const char c = sql[i];
        // Tested first, so the colon in '12:30' or in a comment is copied and starts no parameter.
        if (const size_t quoted = SqlQuotedEnd(sql, i); quoted != i) {
            copyUntil(quoted);
        } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
            // Taking both colons at once keeps the second one in A::int from starting a parameter
            // named int.
            copyUntil(i + 2); // a cast
        } else if (c == ':' && i + 1 < n && (NameStart(sql[i + 1]) || sql[i + 1] == '"')) {
            std::string name;
            size_t j = i + 1;
            if (sql[j] == '"') {
                const size_t close = sql.find('"', j + 1);
                if (close == std::string::npos) {
                    copyUntil(n);
                    break;
                }
                name = sql.substr(j + 1, close - j - 1);
                j = close + 1;
            } else {
                while (j < n && NameChar(sql[j])) ++j;
                name = sql.substr(i + 1, j - i - 1);
            }
            // The stored number is names.size() before the push, so it counts from 0 and the $n
            // adds 1.
            const auto [seen, added] = numbers.try_emplace(UpperCase(name), out.names.size());
            if (added) out.names.push_back(name);
            text += '$';
            text += std::to_string(seen->second + 1);
            i = j;
        } else {
            text += c;
            ++i;
        }
    }
    return out;
}

// ---------------------------------------------------------------- rows of a result

namespace {

class ResultRows : public TRowSource {
public:
    explicit ResultRows(std::unique_ptr<TSqlResult> result) : result_(std::move(result)) {}
    int RowCount() const override { return result_->RowCount(); }
    bool IsNull(int row, int column) const override { return result_->IsNull(row, column); }
    Variant Value(int row, int column) const override { return result_->Value(row, column); }
    double FloatValue(int row, int column) const override { return result_->FloatValue(row, column); }
    int64_t IntegerValue(int row, int column) const override { return result_->IntegerValue(row, column); }
    TDateTime DateTimeValue(int row, int column) const override { return result_->DateTimeValue(row, column); }
    std::string TextValue(int row, int column) const override { return result_->TextValue(row, column); }

private:
    std::unique_ptr<TSqlResult> result_;
};

} // namespace

// ---------------------------------------------------------------- master link

class TQuery::MasterLink : public TDataLink {
public:
    explicit MasterLink(TQuery* query) : query_(query) {}

protected:
    void ActiveChanged() override { query_->MasterChanged(); }
    // No field means that the whole row may differ; a change of one field doesn't reopen the
    // detail.
    void RecordChanged(TField* field) override {
        if (!field) query_->MasterChanged();
    }
    void DataSetScrolled(int) override { query_->MasterChanged(); }
    void CheckBrowseMode() override {
        if (query_->Active()) query_->CheckBrowseMode();
    }

private:
    TQuery* query_;
};

// ---------------------------------------------------------------- TQuery

TQuery::TQuery(TComponent* owner) : TDataSet(owner) {}

TQuery::~TQuery() {
    // The link goes first, so the master can't call into a query being freed. Close is called here
    // because after this destructor virtual calls no longer reach TQuery.
    masterLink_.reset();
    try {
        Close();
    } catch (...) {
        // An event handler failing while the query is freed changes nothing.
    }
}

TDatabase& TQuery::Database() const {
    TDatabase* db = FindDatabase(databaseName_);
    if (!db) throw EDatabaseError("Database '" + databaseName_ + "' not found");
    return *db;
}

// Values survive a change of the text by name: with ID set to 5, a new text that still has :ID
// keeps the 5. TParams can't be copied, so the new list is filled aside and then copied item by
// item into params_. Pointers to the former parameters end here.
void TQuery::SyncSQL() {
    if (sql_.Lines() == parsedLines_) return;
    TParsedSQL parsed = ParseSQLParams(sql_.Text());
    TParams fresh;
    for (const std::string& name : parsed.names) fresh.CreateParam(TFieldType::ftUnknown, name);
    fresh.AssignValues(params_);
    params_.Clear();
    for (int i = 0; i < fresh.Count(); ++i) {
        TParam* p = params_.CreateParam(TFieldType::ftUnknown, parsed.names[static_cast<size_t>(i)]);
        *p = *fresh.Items(i);
    }
    parsed_ = std::move(parsed);
    parsedLines_ = sql_.Lines();
    prepared_ = false;
}

TParams& TQuery::Params() {
    SyncSQL();
    return params_;
}

void TQuery::Prepare() {
    SyncSQL();
    // Called for its error when the name is unknown; this opens no connection.
    Database();
    prepared_ = true;
}

bool TQuery::IsStale() const { return sql_.Lines() != openedLines_; }

TDataSource* TQuery::DataSource() const { return masterLink_ ? masterLink_->DataSource() : nullptr; }

void TQuery::SetDataSource(TDataSource* master) {
    if (!masterLink_) masterLink_ = std::make_unique<MasterLink>(this);
    masterLink_->SetDataSource(master);
}

void TQuery::SetUpdateObject(TUpdateSQL* updateObject) {
    if (updateObject_) updateObject_->RemoveFreeNotification(this);
    updateObject_ = updateObject;
    if (updateObject_) updateObject_->FreeNotification(this);
}

void TQuery::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation == TOperation::opRemove && component == updateObject_) updateObject_ = nullptr;
}

bool TQuery::CanModify() const { return updateObject_ != nullptr || CachedUpdates(); }

// Values come in the order of parsed_.names, so the first one is $1. SyncSQL must have run before,
// so that names and parameters match the current text.
std::vector<TBindValue> TQuery::BindValues() {
    TDataSet* master = masterLink_ && masterLink_->Active() ? masterLink_->DataSet() : nullptr;
    std::vector<TBindValue> binds;
    binds.reserve(parsed_.names.size());
    for (const std::string& name : parsed_.names) {
        TParam* param = params_.ParamByName(name);
        if (!param->Bound() && master) {
            if (TField* field = master->FindField(name)) {
                param->AssignField(*field);
                // AssignField marks the parameter bound; undoing that lets the next reopening take
                // the master's new value.
                param->SetBound(false);
            }
        }
        binds.emplace_back(param->Value(), param->DataType());
    }
    return binds;
}

TStatement TQuery::Statement() {
    SyncSQL();
    return {parsed_.text, BindValues()};
}

std::unique_ptr<TSqlResult> TQuery::Run() {
    SyncSQL();
    if (Trim(sql_.Text()).empty()) throw EDatabaseError(Name() + ": No SQL statement available");
    TDatabase& db = Database();
    if (!db.Connected()) db.Open();
    return db.Execute(parsed_.text, BindValues());
}

void TQuery::InternalOpen(std::vector<TColumnDef>& columns, std::shared_ptr<const TRowSource>& rows) {
    std::unique_ptr<TSqlResult> result = Run();
    // By now the statement has run; one without columns, such as a plain UPDATE, is refused here
    // and belongs in ExecSQL.
    if (result->ColumnCount() == 0) throw EDatabaseError(Name() + ": the statement returned no result set");
    columns.clear();
    for (int c = 0; c < result->ColumnCount(); ++c)
        columns.push_back(
            {result->ColumnName(c), result->ColumnType(c), result->ColumnSize(c), result->ColumnSourceTable(c),
                 result->ColumnScale(c)});
    rows = std::make_shared<ResultRows>(std::move(result));
    openedLines_ = sql_.Lines();
    // Kept so that closing and writing use this database even if the name is changed while the
    // query is open.
    openedOn_ = &Database();
    openedOn_->RegisterDataSet(this);
}

void TQuery::InternalClose() {
    if (openedOn_) openedOn_->UnregisterDataSet(this);
    openedOn_ = nullptr;
    openedLines_.clear();
}

void TQuery::ExecSQL() {
    std::unique_ptr<TSqlResult> result = Run();
    rowsAffected_ = result->RowsAffected();
}

void TQuery::InternalWrite(const TRecordImage& image) {
    if (!updateObject_) throw EDatabaseError("Cannot modify a read-only dataset");
    updateObject_->Apply(openedOn_ ? *openedOn_ : Database(), *this, image);
}

void TQuery::ApplyUpdates() {
    if (!Active()) return;
    // Comes before the pending test, so that what it does to a row still in edit is taken into
    // account.
    CheckBrowseMode();
    if (!UpdatesPending()) return;
    if (!updateObject_) throw EDatabaseError("Cannot modify a read-only dataset");
    TDatabase& db = openedOn_ ? *openedOn_ : Database();
    // The pending rows go in one atomic run, and a failing Apply leaves it by exception instead of
    // going on with the next row.
    db.RunAtomically([&] {
        ForEachPendingUpdate([&](const TRecordImage& row) { updateObject_->Apply(db, *this, row); });
    });
}

// Close and Open run the statement again with the new master row's values. When the master is
// closed or missing, the detail keeps its rows.
void TQuery::MasterChanged() {
    if (!Active() || !masterLink_) return;
    TDataSet* master = masterLink_->DataSet();
    if (!master || !master->Active()) return;
    // Controls are disabled across the pair so they don't show the closed state in between; both
    // ways out must enable them again, or they stay disabled.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

} // namespace platform

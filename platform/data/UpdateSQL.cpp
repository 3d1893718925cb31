#include "platform/data/UpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cctype>

namespace platform {

namespace {

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The end of the quoted text, comment or word that starts at i, or i + 1.
size_t SkipToken(const std::string& sql, size_t i) {
    if (const size_t quoted = SqlQuotedEnd(sql, i); quoted != i) return quoted;
    size_t j = i;
    while (j < sql.size() && WordChar(sql[j])) ++j;
    return j > i ? j : i + 1;
}

// An UPDATE's parts at the top level (outside parentheses, quotes and
// comments): where its SET list starts and ends (at WHERE or the end), and
// where each assignment ends (its commas).
struct UpdateParts {
    size_t set = std::string::npos;   // just after SET
    size_t where = std::string::npos; // at WHERE
    std::vector<size_t> commas;
};

UpdateParts ScanUpdate(const std::string& sql) {
    UpdateParts parts;
    int depth = 0;
    bool first = true;
    for (size_t i = 0; i < sql.size();) {
        const size_t next = SkipToken(sql, i);
        const char c = sql[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && WordChar(c)) {
            const std::string word = UpperCase(sql.substr(i, next - i));
            if (first && word != "UPDATE") return {};
            first = false;
            if (word == "SET" && parts.set == std::string::npos) parts.set = next;
            else if (word == "WHERE" && parts.set != std::string::npos) {
                parts.where = i;
                return parts;
            } else if (word == "RETURNING" || word == "FROM") return {};
        } else if (depth == 0 && c == ',' && parts.set != std::string::npos) parts.commas.push_back(i);
        i = next;
    }
    return {};
}

// An assignment "col = value" that writes the new value of one field of the
// row: the value reads that field alone, bare (:NAME, :"Field Name") or
// inside an expression of it (COALESCE(CAST(:NAME AS numeric), 0)).
struct WrittenFromRow {
    std::string column;
    std::string value;
    const TField* field = nullptr;
};

// Empty when the value is one the statement sets itself (the clock, the
// session user), an :OLD_ value, or reads several fields.
WrittenFromRow ColumnWrittenFromRow(const std::string& assignment, const TDataSet& dataSet) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return {};
    WrittenFromRow written{Trim(assignment.substr(0, equals)), Trim(assignment.substr(equals + 1))};
    if (written.column.empty() || written.column[0] == '(') return {};
    const std::vector<std::string> names = ParseSQLParams(written.value).names;
    if (names.size() != 1) return {};
    const TField* field = dataSet.FindField(names[0]);
    if (!field || field->FieldKind() != TFieldKind::fkData) return {};
    if (StartsText("OLD_", names[0]) || dataSet.FindField("OLD_" + names[0])) return {};
    written.field = field;
    return written;
}

} // namespace

std::string TUpdateSQL::WithRowAsRead(const std::string& sql, const TDataSet& dataSet, const TRecordImage& row) {
    const UpdateParts parts = ScanUpdate(sql);
    if (parts.where == std::string::npos) return {};
    std::string set, conditions;
    size_t start = parts.set;
    std::vector<size_t> ends = parts.commas;
    ends.push_back(parts.where);
    for (const size_t end : ends) {
        const std::string assignment = sql.substr(start, end - start);
        const WrittenFromRow written = ColumnWrittenFromRow(assignment, dataSet);
        if (!set.empty()) set += ",";
        start = end + 1;
        if (!written.field) {
            set += assignment;
            continue;
        }
        const TField& field = *written.field;
        if (row.NewValue(field) == row.OldValue(field)) {
            // Left as stored: what another user wrote there since stays.
            set += " " + written.column + " = " + written.column + " ";
            continue;
        }
        set += assignment;
        // Only a value read as stored from this very table tells what the
        // window saw there; a computed one (coalesce(col, 0)) or one read from
        // another table is written unchecked. Writing the value already
        // stored overwrites nothing (the window's own call of a package may
        // have stored it first).
        if (field.SourceTable() == 0) continue;
        conditions += "\n   AND (tableoid <> " + std::to_string(field.SourceTable()) + " OR " + written.column +
                      " IS NOT DISTINCT FROM :\"OLD_" + field.FieldName() + "\" OR " + written.column +
                      " IS NOT DISTINCT FROM (" + written.value + "))";
    }
    // The line break ends a line comment the key's condition may close with.
    return sql.substr(0, parts.set) + set + "WHERE (" + sql.substr(parts.where + 5) + "\n)" + conditions;
}

void TUpdateSQL::Apply(TDatabase& database, const TDataSet& dataSet, const TRecordImage& row) {
    const TStringList& statement = row.Kind() == TUpdateKind::ukModify   ? modifySQL_
                                   : row.Kind() == TUpdateKind::ukInsert ? insertSQL_
                                                                         : deleteSQL_;
    std::string text = statement.Text();
    if (Trim(text).empty()) throw EDatabaseError(Name() + ": No SQL statement available");
    TWriteCheck check = TWriteCheck::kMustTouchRow;
    if (row.Kind() == TUpdateKind::ukModify) {
        if (std::string asRead = WithRowAsRead(text, dataSet, row); !asRead.empty()) {
            text = std::move(asRead);
            check = TWriteCheck::kRowAsRead;
        }
    }
    const TParsedSQL parsed = ParseSQLParams(text);
    std::vector<TBindValue> binds;
    binds.reserve(parsed.names.size());
    for (const std::string& name : parsed.names) {
        // :OLD_NAME is the value the row had in the database; :NAME the new one.
        const bool old = StartsText("OLD_", name) && !dataSet.FindField(name);
        const TField* field = dataSet.FindField(old ? name.substr(4) : name);
        if (!field) {
            binds.emplace_back();
            continue;
        }
        binds.emplace_back(old ? row.OldValue(*field) : row.NewValue(*field), field->DataType());
    }
    database.Write(TStatement{parsed.text, std::move(binds)}, check);
}

} // namespace platform

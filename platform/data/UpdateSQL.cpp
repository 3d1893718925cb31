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
    const size_t n = sql.size();
    const char c = sql[i];
    if (c == '\'' || c == '"') {
        for (size_t j = i + 1; j < n; ++j)
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    ++j;
                    continue;
                }
                return j + 1;
            }
        return n;
    }
    if (sql.compare(i, 2, "--") == 0) {
        const size_t end = sql.find('\n', i);
        return end == std::string::npos ? n : end;
    }
    if (sql.compare(i, 2, "/*") == 0) {
        const size_t end = sql.find("*/", i + 2);
        return end == std::string::npos ? n : end + 2;
    }
    if (WordChar(c)) {
        size_t j = i;
        while (j < n && WordChar(sql[j])) ++j;
        return j;
    }
    return i + 1;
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

// "col = :NAME" or "col = :"Field Name"": the column, when the value is a
// field of the row (not an :OLD_ value, not an expression the statement
// computes itself). `old` takes the parameter of the field's old value.
std::string ColumnWrittenFromRow(const std::string& assignment, const TDataSet& dataSet, std::string& old) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) return {};
    const std::string column = Trim(assignment.substr(0, equals));
    const std::string value = Trim(assignment.substr(equals + 1));
    if (column.empty() || column[0] == '(' || value.size() < 2 || value[0] != ':') return {};
    const bool quoted = value[1] == '"';
    std::string param;
    if (quoted) {
        if (value.size() < 4 || value.back() != '"') return {};
        param = value.substr(2, value.size() - 3);
        if (param.find('"') != std::string::npos) return {};
    } else {
        param = value.substr(1);
        for (const char c : param)
            if (!WordChar(c)) return {};
    }
    old = quoted ? ":\"OLD_" + param + "\"" : ":OLD_" + param;
    const TField* field = dataSet.FindField(param);
    if (!field || field->FieldKind() != TFieldKind::fkData) return {};
    if (StartsText("OLD_", param) || dataSet.FindField("OLD_" + param)) return {};
    return column;
}

} // namespace

std::string TUpdateSQL::WithRowAsRead(const std::string& sql, const TDataSet& dataSet) {
    const UpdateParts parts = ScanUpdate(sql);
    if (parts.where == std::string::npos) return {};
    std::string conditions;
    size_t start = parts.set;
    std::vector<size_t> ends = parts.commas;
    ends.push_back(parts.where);
    for (const size_t end : ends) {
        std::string old;
        const std::string column = ColumnWrittenFromRow(sql.substr(start, end - start), dataSet, old);
        if (!column.empty()) conditions += "\n   AND " + column + " IS NOT DISTINCT FROM " + old;
        start = end + 1;
    }
    if (conditions.empty()) return {};
    // The line break ends a line comment the key's condition may close with.
    return sql.substr(0, parts.where) + "WHERE (" + sql.substr(parts.where + 5) + "\n)" + conditions;
}

void TUpdateSQL::Apply(TDatabase& database, const TDataSet& dataSet, const TRecordImage& row) {
    const TStringList& statement = row.Kind() == TUpdateKind::ukModify   ? modifySQL_
                                   : row.Kind() == TUpdateKind::ukInsert ? insertSQL_
                                                                         : deleteSQL_;
    std::string text = statement.Text();
    if (Trim(text).empty()) throw EDatabaseError(Name() + ": No SQL statement available");
    TWriteCheck check = TWriteCheck::kMustTouchRow;
    if (row.Kind() == TUpdateKind::ukModify)
        if (std::string asRead = WithRowAsRead(text, dataSet); !asRead.empty()) {
            text = std::move(asRead);
            check = TWriteCheck::kRowAsRead;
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

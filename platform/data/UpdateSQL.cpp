#include "platform/data/UpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace platform {

void TUpdateSQL::Apply(TDatabase& database, const TDataSet& dataSet, const TRecordImage& row) {
    const TStringList& statement = row.Kind() == TUpdateKind::ukModify   ? modifySQL_
                                   : row.Kind() == TUpdateKind::ukInsert ? insertSQL_
                                                                         : deleteSQL_;
    const std::string text = statement.Text();
    if (Trim(text).empty()) throw EDatabaseError(Name() + ": No SQL statement available");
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
    database.Write(TStatement{parsed.text, std::move(binds)}, TWriteCheck::kMustTouchRow);
}

} // namespace platform

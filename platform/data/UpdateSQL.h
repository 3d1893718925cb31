#pragma once
// TUpdateSQL: the statements that write a query's changed rows. In each
// statement :NAME takes the new value of field NAME and :OLD_NAME the value
// the row had in the database.

#include "platform/core/Component.h"
#include "platform/core/StringList.h"

#include <string>

namespace platform {

class TRecordImage;
class TDataSet;
class TDatabase;

class TUpdateSQL : public TComponent {
public:
    explicit TUpdateSQL(TComponent* owner = nullptr) : TComponent(owner) {}
    const char* ClassName() const override { return "TUpdateSQL"; }

    TStringList& ModifySQL() { return modifySQL_; }
    TStringList& InsertSQL() { return insertSQL_; }
    TStringList& DeleteSQL() { return deleteSQL_; }

    // Writes the row with the statement for its kind (TDatabase::Write): an
    // INSERT, UPDATE or DELETE that touches no row raises "Update failed"; an
    // empty statement for the kind raises too.
    //
    // A modify finds its row only while the row still holds what this window
    // read (or last wrote) in every column the statement writes from a field
    // of the row ("col = :NAME"): the save of a row another user changed in
    // the meantime is refused (kRowChangedByAnother) and writes nothing.
    // Columns the statement sets itself (the date and user of the change,
    // the server's clock) are not compared. The check rides in the same
    // statement: no round trip of its own.
    void Apply(TDatabase& database, const TDataSet& dataSet, const TRecordImage& row);

    // The UPDATE with that check added to its WHERE (:OLD_NAME for each
    // column written from field NAME); empty when it does not apply (no
    // WHERE at the top level, an UPDATE ... FROM or RETURNING, no column
    // written from a field).
    static std::string WithRowAsRead(const std::string& sql, const TDataSet& dataSet);

private:
    TStringList modifySQL_;
    TStringList insertSQL_;
    TStringList deleteSQL_;
};

} // namespace platform

#pragma once
// TUpdateSQL: the statements that write a query's changed rows. In each
// statement :NAME takes the new value of field NAME and :OLD_NAME the value
// the row had in the database.

#include "platform/core/Component.h"
#include "platform/core/StringList.h"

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
    void Apply(TDatabase& database, const TDataSet& dataSet, const TRecordImage& row);

private:
    TStringList modifySQL_;
    TStringList insertSQL_;
    TStringList deleteSQL_;
};

} // namespace platform

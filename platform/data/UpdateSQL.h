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
    // A modify writes, of the columns the statement writes from one field of
    // the row ("col = :NAME", or an expression of :NAME alone such as
    // COALESCE(CAST(:NAME AS numeric), 0)), only those this window changed
    // since it read (or last wrote) the row; the others stay as stored, so
    // what another user wrote there since is kept. It finds its row only
    // while each changed column that the window read as stored from the same
    // table still holds what the window read, or already the value it writes
    // (its own call of a package may have stored it): the save that would
    // overwrite a value another user stored in the meantime is refused
    // (kRowChangedByAnother) and writes nothing, as is the save of a row
    // another user removed or rekeyed. Columns the statement sets itself (the
    // date and user of the change, the server's clock) are written as always
    // and not compared; nor are columns the window read through an expression
    // (coalesce(col, 0)), whose stored value it never saw. The check rides in
    // the same statement: no round trip of its own.
    void Apply(TDatabase& database, const TDataSet& dataSet, const TRecordImage& row);

private:
    // The UPDATE writing only the changed columns, with that check added to
    // its WHERE; empty when it does not apply (no WHERE at the top level, an
    // UPDATE ... FROM or RETURNING).
    static std::string WithRowAsRead(const std::string& sql, const TDataSet& dataSet, const TRecordImage& row);

    TStringList modifySQL_;
    TStringList insertSQL_;
    TStringList deleteSQL_;
};

} // namespace platform

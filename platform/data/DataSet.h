#pragma once
// TDataSet: rows, a cursor, states and events; never the wire. A descendant
// supplies the columns and the fetched rows (TQuery from the server,
// TClientDataSet from memory) and, when it can, writes a posted or deleted
// row; everything else (navigation, edit buffer, filter, locate, bookmarks,
// calculated fields, cached updates, notifying the data sources) lives here.
//
// Fetched rows are read straight from the fetched result until a row is
// written; only written rows keep values of their own.
//
// Events follow the platform's order, for example
//   Insert: BeforeInsert, BeforeScroll, new row, OnNewRecord, AfterInsert, AfterScroll
//   Edit:   BeforeEdit, AfterEdit
//   Post:   UpdateRecord, BeforePost, required fields, write, AfterPost
//   Delete: BeforeDelete, BeforeScroll, write, AfterDelete, AfterScroll
// An exception thrown by a Before event cancels the operation and leaves the
// dataset as it was (a throwing BeforePost keeps the row in edit with the
// values typed).

#include "platform/core/Component.h"
#include "platform/core/Variant.h"
#include "platform/data/Field.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class TDataSource;
class TFilterExpression;
class TStringList;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// The cached-update status of a row.
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };

enum TLocateOption : unsigned { loCaseInsensitive = 1u << 0, loPartialKey = 1u << 1 };
using TLocateOptions = unsigned;

// What a dataset tells its data sources (and they their data links).
enum class TDataEvent { deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll,
                        deLayoutChange, deUpdateRecord, deUpdateState, deCheckBrowseMode };

// A value bookmark: names a row for as long as the dataset stays open.
struct TBookmark {
    int64_t row = -1;
    bool IsNull() const { return row < 0; }
    bool operator==(const TBookmark&) const = default;
};

// The columns of a dataset as its descendant describes them at open.
struct TColumnDef {
    std::string name;
    TFieldType type = TFieldType::ftString;
    int size = 0;
    // The table the column was read from as stored (its OID), 0 for a value
    // the statement computed (an expression, a coalesce, a constant).
    unsigned sourceTable = 0;
    // Places after the point a numeric column keeps; -1 when it keeps any.
    int scale = -1;
};

// The fetched rows behind a dataset (the result of a query).
class TRowSource {
public:
    virtual ~TRowSource() = default;
    virtual int RowCount() const = 0;
    virtual bool IsNull(int row, int column) const = 0;
    virtual Variant Value(int row, int column) const = 0;
    // The value as a double, as Value(row, column).AsFloat() gives it; a
    // source that can read a number straight from what it holds says so here.
    virtual double FloatValue(int row, int column) const { return Value(row, column).AsFloat(); }
    // Likewise Value(row, column).AsInteger(), .AsDateTime() and, for a
    // present value, .AsString() (empty for null), without a Variant between.
    virtual int64_t IntegerValue(int row, int column) const { return Value(row, column).AsInteger(); }
    virtual TDateTime DateTimeValue(int row, int column) const { return Value(row, column).AsDateTime(); }
    virtual std::string TextValue(int row, int column) const {
        Variant v = Value(row, column);
        return v.IsNull() ? std::string() : std::move(v).AsString();
    }
};

// One row as a write sees it: the new values and those read from the database.
class TRecordImage {
public:
    TRecordImage(TUpdateKind kind, const std::vector<Variant>& newValues, const std::vector<Variant>& oldValues)
        : kind_(kind), new_(newValues), old_(oldValues) {}
    TUpdateKind Kind() const { return kind_; }
    // Null for a calculated field or a field the row does not have.
    const Variant& NewValue(const TField& field) const;
    const Variant& OldValue(const TField& field) const;

private:
    TUpdateKind kind_;
    const std::vector<Variant>& new_;
    const std::vector<Variant>& old_;
};

class TDataSet : public TComponent {
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
    using TFilterRecordEvent = std::function<void(TDataSet* dataSet, bool& accept)>;

    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;
    const char* ClassName() const override { return "TDataSet"; }

    // Opening and closing.
    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive && !IsStale(); }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return IsStale() ? TDataSetState::dsInactive : state_; }
    // Runs the query again (or re-reads the rows) and keeps the position.
    void Refresh();

    // Navigation. Eof is true after Next on the last row (or when empty), Bof
    // after First or Prior on the first row.
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // 1-based position among the visible rows; 0 when empty.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount() const;
    // Active and holding a record numbered recNo (1-based).
    bool HasRecord(int recNo) const { return Active() && recNo >= 1 && recNo <= RecordCount(); }
    bool IsEmpty() const { return view_.empty(); }

    // Editing.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit that changed something, cancels one that did not.
    void CheckBrowseMode();
    // Asks the data links to write their pending values into the fields.
    void UpdateRecord();
    // True when a field was written since Edit or Insert.
    bool Modified() const { return modified_; }
    virtual bool CanModify() const { return true; }

    // Fields.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    const std::vector<TField*>& FieldList() const { return fields_; }
    // Without regard to case ("ID_LOTE_ABATE" finds id_lote_abate; accents and
    // blanks are part of the name). FieldByName raises "Field 'X' not found".
    TField* FindField(const std::string& name) const;
    TField* FieldByName(const std::string& name) const;
    void GetFieldNames(TStringList& list) const;
    // One field's value, or several (";"-separated names) as their first value.
    Variant FieldValues(const std::string& name) const { return FieldByName(name)->AsVariant(); }
    void SetFieldValues(const std::string& name, const Variant& value) { FieldByName(name)->SetAsVariant(value); }

    // Declares a field before open. A data field of a query takes its type from
    // the result (and is kept, with its settings, across reopenings); a client
    // dataset is made of its declared data fields.
    TField* AddField(const std::string& name, TFieldType type, int size = 0);
    TField* AddCalcField(const std::string& name, TFieldType type, int size = 0);
    TField* AddLookupField(const std::string& name, TFieldType type, const std::string& keyFields,
                           TDataSet* lookupDataSet, const std::string& lookupKeyFields,
                           const std::string& lookupResultField, int size = 0);

    // Search. Locate moves to the first visible row whose fields
    // (";"-separated) equal the values and answers whether it found one.
    bool Locate(const std::string& keyFields, const Variant& keyValue, TLocateOptions options = 0);
    bool Locate(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = 0);
    // The result field's value on the first row that matches, without moving; null when none.
    Variant Lookup(const std::string& keyFields, const Variant& keyValue, const std::string& resultField);
    Variant Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                   const std::string& resultField);
    // Several result fields (";"-separated); empty when no row matches.
    std::vector<Variant> LookupValues(const std::string& keyFields, const std::vector<Variant>& keyValues,
                                      const std::string& resultFields);

    // Bookmarks.
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);
    bool BookmarkValid(const TBookmark& bookmark) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }

    // Reading another row without moving the cursor and without any event
    // (for grids and reports that paint several rows). recNo is 1-based.
    Variant ValueAt(int recNo, const TField* field);
    std::string DisplayTextAt(int recNo, const TField* field);

    // Data-aware controls are not told of changes while disabled (counted);
    // the last EnableControls tells them everything changed.
    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Filter: an expression such as  NAME = 'x' AND (CODE = 1 OR CODE >= 5),
    // with = <> < > <= >=, AND, OR, NOT, IS NULL, IS NOT NULL, [field names]
    // in brackets and 'text*' for a prefix; and/or OnFilterRecord. Only
    // visible rows are navigated, counted and located.
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    bool FilterCaseInsensitive = false;
    TFilterRecordEvent OnFilterRecord;

    // Cached updates: Post and Delete keep the change in memory until the
    // descendant applies it; CancelUpdates drops every pending change,
    // CommitUpdates marks them done.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    void CancelUpdates();
    void CommitUpdates();
    // Drops the pending change of the current row.
    void RevertRecord();

    // The data sources that show this dataset.
    const std::vector<TDataSource*>& DataSources() const { return dataSources_; }

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields;

protected:
    // The descendant's part of Open: describe the columns and hand over the rows.
    virtual void InternalOpen(std::vector<TColumnDef>& columns, std::shared_ptr<const TRowSource>& rows) = 0;
    virtual void InternalClose() {}
    // The descendant's part of Refresh: fetch the rows again (same columns).
    // Answers false when there is nothing to fetch again (rows held in memory).
    virtual bool InternalRefresh(std::vector<TColumnDef>& columns, std::shared_ptr<const TRowSource>& rows) {
        InternalOpen(columns, rows);
        return true;
    }
    // Writes a posted or deleted row when updates are not cached; throws to refuse.
    virtual void InternalWrite(const TRecordImage& image) {}
    // True when the dataset must be reopened before use (a query whose SQL changed).
    virtual bool IsStale() const { return false; }
    // Raises "Cannot modify a read-only dataset" unless CanModify.
    void CheckCanModify() const;
    void CheckActive() const;
    // Calls write for each pending cached change, in row order (deletes first).
    void ForEachPendingUpdate(const std::function<void(const TRecordImage&)>& write) const;
    void DataEvent(TDataEvent event, TField* field = nullptr, int distance = 0);
    // The data fields declared with AddField, as columns.
    std::vector<TColumnDef> DeclaredColumns() const;
    // Removes every row of an open dataset.
    void RemoveAllRows();

private:
    friend class TField;
    friend class TDataSource;
    friend class TRecordImage;

    struct Record {
        int sourceRow = -1;                      // row of the fetched result, while not written
        std::unique_ptr<std::vector<Variant>> values;   // own values once written
        std::unique_ptr<std::vector<Variant>> original; // values as fetched, while a cached change is pending
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        bool dead = false;                       // cancelled insert or applied delete
    };

    // Values and state of the current row.
    Variant ReadSlot(int slot) const;
    Variant RecordValue(int storage, int slot) const;
    std::vector<Variant> RecordValues(int storage) const;
    Variant ReadField(const TField& field) const;
    // The fetched row a data field reads now, or -1 (edit buffer, written or
    // added row, calculated field, inactive).
    int FetchedRowRead(const TField& field) const;
    double ReadFloat(const TField& field) const;
    int64_t ReadInteger(const TField& field) const;
    TDateTime ReadDateTime(const TField& field) const;
    std::string ReadText(const TField& field) const;
    void WriteField(TField& field, const Variant& value);
    Variant FieldOldValue(const TField& field) const;
    bool FieldModified(const TField& field) const;
    const Record& RecordAt(int storage) const;
    Record& WritableRecord(int storage);
    void GiveRowsRecords();
    int StorageCount() const {
        return records_.empty() ? fetchedCount_ : static_cast<int>(records_.size());
    }
    int Current() const { return cursor_ >= 0 && cursor_ < static_cast<int>(view_.size()) ? view_[cursor_] : -1; }

    void SetState(TDataSetState state);
    void BindFields(const std::vector<TColumnDef>& columns);
    void RebuildFieldIndex();
    TField* NewField(const std::string& name, TFieldType type, int size, TFieldKind kind);
    void LoadRows(std::shared_ptr<const TRowSource> rows);
    void RebuildView(int keepStorage);
    bool RecordVisible(int storage);
    void CalculateFields();
    void ScrollTo(int position, bool fireEvents);
    void DoInsert(bool append);
    void CheckRequiredFields();
    void DiscardEdit();
    void Fire(const TDataSetNotifyEvent& event) { if (event) event(this); }
    std::vector<TField*> ResolveFields(const std::string& names) const;
    int FindRecord(const std::vector<TField*>& fields, const std::vector<Variant>& values, TLocateOptions options);
    void EnterRecordQuietly(int position);
    // Runs `read` while the fields show row recNo (1-based), without moving the
    // cursor or firing events.
    void ReadAtRecord(int recNo, const std::function<void()>& read);

    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<std::unique_ptr<TField>> ownedFields_;
    std::vector<TField*> fields_;
    std::unordered_map<std::string, TField*> fieldIndex_; // upper-cased name
    int dataSlots_ = 0;
    int calcSlots_ = 0;

    // A storage index names a row for as long as the dataset is open (a
    // bookmark is one). While no row was written or added, records_ stays
    // empty and index i is row i of the fetched result: fetching allocates
    // nothing per row. The first write gives every row its record.
    std::shared_ptr<const TRowSource> source_;
    int fetchedCount_ = 0;
    std::vector<Record> records_;  // storage, append-only while open
    std::vector<int> order_;       // every live row in dataset order
    std::vector<int> view_;        // the rows that pass the filter
    int cursor_ = -1;              // position in view_
    bool bof_ = true;
    bool eof_ = true;

    std::vector<Variant> editBuffer_;
    std::vector<bool> blobModified_;
    std::vector<Variant> calcBuffer_;
    bool modified_ = false;
    int insertedStorage_ = -1;     // the row Insert/Append added, until Post or Cancel
    int calcDepth_ = 0;
    int quietRecord_ = -1;         // row read by ValueAt/filters instead of the current one
    TDataSetState savedState_ = TDataSetState::dsInactive;

    int disableCount_ = 0;
    bool cachedUpdates_ = false;
    std::string filter_;
    bool filtered_ = false;
    std::shared_ptr<const TFilterExpression> filterTree_;
    std::vector<TDataSource*> dataSources_;
};

} // namespace platform

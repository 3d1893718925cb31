/*
 * Keeps a list of rows with a cursor, fields, a filter, editing and cached updates. A storage
 * number names a row while the rows stay loaded: order_ lists these numbers in row order, view_
 * those that show, and cursor_ is a position in view_. Fetched values stay in source_ until the
 * first write, when GiveRowsRecords fills records_. Typed values go through WriteField into
 * editBuffer_ and reach the record in Post. Navigation first calls CheckBrowseMode, which ends a
 * running edit, then recalculates the computed fields and notifies the data sources.
 */
#include "platform/data/DataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/FilterExpression.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {
bool IsEditing(TDataSetState s) { return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert; }
} // namespace

namespace {
// Returned by reference when a record image has no value for a field, so it has to live as long as
// the program.
const Variant kNull;
} // namespace

const Variant& TRecordImage::NewValue(const TField& field) const {
    // Calculated and lookup fields number their slots separately, so their slot must not be used
    // to index a row image. They read as null, like an unbound field.
    if (field.kind_ != TFieldKind::fkData || field.slot_ < 0 || field.slot_ >= static_cast<int>(new_.size()))
        return kNull;
    return new_[static_cast<size_t>(field.slot_)];
}

const Variant& TRecordImage::OldValue(const TField& field) const {
    if (field.kind_ != TFieldKind::fkData || field.slot_ < 0 || field.slot_ >= static_cast<int>(old_.size()))
        return kNull;
    return old_[static_cast<size_t>(field.slot_)];
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
    // Controls and sources must not call back into a dataset being freed.
    disableCount_ = 1;
    // Runs over a copy, so a source that removes itself from dataSources_ while it is detached
    // does not disturb the loop.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->SetDataSet(nullptr);
}

// ---------------------------------------------------------------- checks

void TDataSet::CheckActive() const {
    if (state_ == TDataSetState::dsInactive)
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckCanModify() const {
    if (!CanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
}

// ---------------------------------------------------------------- fields

TField* TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    return fields_[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(const std::string& name) const {
    // Keys are stored in upper case by RebuildFieldIndex, which makes the search ignore case.
    const auto it = fieldIndex_.find(UpperCase(name));
    if (it != fieldIndex_.end()) return it->second;
    // Declared fields of a closed dataset are found too.
    for (const auto& f : ownedFields_)
        if (f->declared_ && SameText(f->fieldName_, name)) return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const std::string& name) const {
    TField* field = FindField(name);
    if (!field) throw EDatabaseError("Field '" + name + "' not found");
    return field;
}

void TDataSet::GetFieldNames(TStringList& list) const {
    list.Clear();
    for (const TField* f : fields_) list.Add(f->FieldName());
}

TField* TDataSet::NewField(const std::string& name, TFieldType type, int size, TFieldKind kind) {
    // The field is held through a unique_ptr, so pointers handed to callers stay valid when
    // ownedFields_ grows.
    ownedFields_.push_back(std::make_unique<TField>(this, name, type, size, kind));
    return ownedFields_.back().get();
}

TField* TDataSet::AddField(const std::string& name, TFieldType type, int size) {
    // Slots and buffers are laid out while opening, so a field added later would have no place in
    // them.
    if (state_ != TDataSetState::dsInactive) throw EDatabaseError("Cannot perform this operation on an open dataset");
    for (const auto& f : ownedFields_)
        if (f->declared_ && SameText(f->fieldName_, name)) throw EDatabaseError("Duplicate field name '" + name + "'");
    TField* field = NewField(name, type, size, TFieldKind::fkData);
    field->declared_ = true;
    return field;
}

TField* TDataSet::AddCalcField(const std::string& name, TFieldType type, int size) {
    TField* field = AddField(name, type, size);
    // Changing the kind keeps the field out of DeclaredColumns and makes BindFields give it a slot
    // in calcBuffer_ instead of one in the row.
    field->kind_ = TFieldKind::fkCalculated;
    return field;
}

TField* TDataSet::AddLookupField(const std::string& name, TFieldType type, const std::string& keyFields,
                                 TDataSet* lookupDataSet, const std::string& lookupKeyFields,
                                 const std::string& lookupResultField, int size) {
    // The two key lists are separated by semicolons and pair up by position: "A;B" here against
    // "X;Y" there compares A with X and B with Y. FindRecord throws when their lengths differ.
    TField* field = AddField(name, type, size);
    field->kind_ = TFieldKind::fkLookup;
    field->KeyFields = keyFields;
    field->LookupDataSet = lookupDataSet;
    field->LookupKeyFields = lookupKeyFields;
    field->LookupResultField = lookupResultField;
    return field;
}

std::vector<TColumnDef> TDataSet::DeclaredColumns() const {
    std::vector<TColumnDef> columns;
    for (const auto& f : ownedFields_)
        if (f->declared_ && f->kind_ == TFieldKind::fkData) columns.push_back({f->fieldName_, f->dataType_, f->size_});
    return columns;
}

// Ties the columns of a result to field objects by name and creates fields for columns that have
// none. A field from an earlier opening is reused, so pointers to it stay good when the dataset is
// opened again.
void TDataSet::BindFields(const std::vector<TColumnDef>& columns) {
    // A slot of -1 means not yet matched. The search below uses it to avoid binding one field
    // twice, and the check after the loop uses it to find declared fields without a column.
    for (const auto& f : ownedFields_)
        if (f->kind_ == TFieldKind::fkData) f->slot_ = -1;
    fields_.clear();
    std::unordered_map<std::string, int> used;
    for (size_t i = 0; i < columns.size(); ++i) {
        // A second column of the same name is NAME_1, as the platform names it.
        std::string name = columns[i].name;
        // The count ignores case but the suffix goes on the name as given: columns CODE, code and
        // Code become CODE, code_1 and Code_2.
        const int seen = used[UpperCase(name)]++;
        if (seen > 0) name += "_" + std::to_string(seen);
        TField* field = nullptr;
        for (const auto& f : ownedFields_)
            if (f->kind_ == TFieldKind::fkData && f->slot_ < 0 && SameText(f->fieldName_, name)) {
                field = f.get();
                break;
            }
        if (!field) field = NewField(name, columns[i].type, columns[i].size, TFieldKind::fkData);
        // The column decides the final type and size, also for a field that was declared with
        // others.
        field->dataType_ = columns[i].type;
        field->size_ = columns[i].size;
        field->scale_ = columns[i].scale;
        field->sourceTable_ = columns[i].sourceTable;
        field->slot_ = static_cast<int>(i);
        fields_.push_back(field);
    }
    // A declared field must have its column, or opening fails. An undeclared one left from an
    // earlier result just stays unbound.
    for (const auto& f : ownedFields_)
        if (f->kind_ == TFieldKind::fkData && f->slot_ < 0 && f->declared_)
            throw EDatabaseError(Name() + ": Field '" + f->fieldName_ + "' not found");
    dataSlots_ = static_cast<int>(columns.size());
    calcSlots_ = 0;
    for (const auto& f : ownedFields_)
        if (f->kind_ != TFieldKind::fkData) {
            // These slots count from 0 again because they index calcBuffer_. Data slot 0 and
            // calculated slot 0 can both exist, and kind_ tells which buffer is meant.
            f->slot_ = calcSlots_++;
            fields_.push_back(f.get());
        }
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
    RebuildFieldIndex();
}

void TDataSet::RebuildFieldIndex() {
    fieldIndex_.clear();
    // emplace keeps the first entry for a name. Data fields come first in fields_, so a data field
    // wins over a calculated field of the same name.
    for (TField* f : fields_) fieldIndex_.emplace(UpperCase(f->fieldName_), f);
}

// Turns a list such as "CODE; NAME" into fields in the same order. Blanks around names and empty
// parts are ignored, while an unknown name throws through FieldByName.
std::vector<TField*> TDataSet::ResolveFields(const std::string& names) const {
    std::vector<TField*> out;
    for (const std::string& part : Split(names, ';')) {
        const std::string name = Trim(part);
        if (!name.empty()) out.push_back(FieldByName(name));
    }
    return out;
}

// ---------------------------------------------------------------- values

const TDataSet::Record& TDataSet::RecordAt(int storage) const {
    // While no row has been written there are no records, and one shared default record answers
    // for the fetched rows. Reading a status therefore does not create records.
    static const Record untouched;
    return records_.empty() ? untouched : records_[static_cast<size_t>(storage)];
}

// Gives fetched rows their records before the first write. Record i points at source row i, so the
// numbers already in order_, view_ and bookmarks keep their meaning. Values are not copied here:
// RecordValue goes on reading them from source_ until a record gets values of its own.
void TDataSet::GiveRowsRecords() {
    if (!records_.empty() || fetchedCount_ == 0) return;
    records_.resize(static_cast<size_t>(fetchedCount_));
    for (int i = 0; i < fetchedCount_; ++i) records_[static_cast<size_t>(i)].sourceRow = i;
}

// The reference points into records_, so it must not be used after a new record is appended.
TDataSet::Record& TDataSet::WritableRecord(int storage) {
    GiveRowsRecords();
    return records_[static_cast<size_t>(storage)];
}

// Looks in three places. Without records the storage number is the source row itself; with
// records, the row's own values win over the fetched ones; a record with neither reads as null.
Variant TDataSet::RecordValue(int storage, int slot) const {
    if (records_.empty()) return source_ ? source_->Value(storage, slot) : Variant();
    const Record& rec = records_[static_cast<size_t>(storage)];
    if (rec.values) return (*rec.values)[static_cast<size_t>(slot)];
    if (source_ && rec.sourceRow >= 0) return source_->Value(rec.sourceRow, slot);
    return {};
}

std::vector<Variant> TDataSet::RecordValues(int storage) const {
    // A negative number stands for no row and gives a full set of nulls, so callers can index the
    // result by slot.
    if (storage < 0) return std::vector<Variant>(static_cast<size_t>(dataSlots_));
    const Record& rec = RecordAt(storage);
    if (rec.values) return *rec.values;
    std::vector<Variant> values(static_cast<size_t>(dataSlots_));
    for (int i = 0; i < dataSlots_; ++i) values[static_cast<size_t>(i)] = RecordValue(storage, i);
    return values;
}

// Picks the row that fields read from: the quiet row if one is set, then the edit buffer during an
// edit, then the stored row under the cursor.
Variant TDataSet::ReadSlot(int slot) const {
    if (quietRecord_ >= 0) return RecordValue(quietRecord_, slot);
    // During calculation state_ no longer tells whether an edit is running, so the state saved by
    // CalculateFields is used. This lets calculated fields follow values that are typed but not
    // yet posted.
    const TDataSetState effective = state_ == TDataSetState::dsCalcFields ? savedState_ : state_;
    if (IsEditing(effective)) return editBuffer_[static_cast<size_t>(slot)];
    const int current = Current();
    return current < 0 ? Variant() : RecordValue(current, slot);
}

Variant TDataSet::ReadField(const TField& field) const {
    if (field.slot_ < 0 || state_ == TDataSetState::dsInactive) return {};
    if (field.kind_ == TFieldKind::fkData) return ReadSlot(field.slot_);
    // calcBuffer_ holds the values of one row, the last one CalculateFields ran for. Code that
    // reads another row has to recalculate first and put the buffer back afterwards.
    return static_cast<size_t>(field.slot_) < calcBuffer_.size() ? calcBuffer_[static_cast<size_t>(field.slot_)]
                                                                   : Variant();
}

// Returns the source row that the typed readers can ask directly, without building a Variant, or
// -1 when the value must come through ReadField. A direct read is right only while records_ is
// empty, as storage numbers then equal source rows, and only when no edit buffer covers the row.
int TDataSet::FetchedRowRead(const TField& field) const {
    if (!records_.empty() || !source_ || field.kind_ != TFieldKind::fkData || field.slot_ < 0 ||
        state_ == TDataSetState::dsInactive)
        return -1;
    if (quietRecord_ >= 0) return quietRecord_;
    const TDataSetState effective = state_ == TDataSetState::dsCalcFields ? savedState_ : state_;
    return IsEditing(effective) ? -1 : Current();
}

double TDataSet::ReadFloat(const TField& field) const {
    const int row = FetchedRowRead(field);
    return row >= 0 ? source_->FloatValue(row, field.slot_) : ReadField(field).AsFloat();
}

int64_t TDataSet::ReadInteger(const TField& field) const {
    const int row = FetchedRowRead(field);
    return row >= 0 ? source_->IntegerValue(row, field.slot_) : ReadField(field).AsInteger();
}

TDateTime TDataSet::ReadDateTime(const TField& field) const {
    const int row = FetchedRowRead(field);
    return row >= 0 ? source_->DateTimeValue(row, field.slot_) : ReadField(field).AsDateTime();
}

std::string TDataSet::ReadText(const TField& field) const {
    const int row = FetchedRowRead(field);
    if (row >= 0) return source_->TextValue(row, field.slot_);
    Variant v = ReadField(field);
    // Null reads as empty text here; callers that must tell the two apart need ReadField.
    return v.IsNull() ? std::string() : std::move(v).AsString();
}

// Stores one value and runs the field's handlers around it: convert, validate, mark as modified,
// OnChange, recalculate, notify. Which buffer receives the value depends on the field's kind and
// the state.
void TDataSet::WriteField(TField& field, const Variant& value) {
    CheckActive();
    if (field.slot_ < 0) throw EDatabaseError("Field '" + field.fieldName_ + "' cannot be modified");
    if (field.kind_ != TFieldKind::fkData) {
        // Calculated values can be set only while CalculateFields runs, because the next
        // calculation clears the buffer anyway.
        if (state_ != TDataSetState::dsCalcFields)
            throw EDatabaseError("Field '" + field.fieldName_ + "' cannot be modified");
        calcBuffer_[static_cast<size_t>(field.slot_)] = field.Convert(value);
        return;
    }
    // Writing a data field from OnCalcFields is refused even during an edit, since state_ is
    // dsCalcFields at that time.
    if (state_ == TDataSetState::dsCalcFields || !IsEditing(state_))
        throw EDatabaseError("Dataset not in edit or insert mode");
    if (field.readOnly_) throw EDatabaseError("Field '" + field.DisplayLabel() + "' cannot be modified");
    // Conversion comes before the buffer is touched, so a value that cannot be converted leaves
    // the old one in place.
    Variant converted = field.Convert(value);
    Variant& slot = editBuffer_[static_cast<size_t>(field.slot_)];
    Variant previous = std::move(slot);
    slot = std::move(converted);
    // OnValidate reads the field and must see the new value, so that is already in the buffer. If
    // the handler throws, the previous value goes back and modified_ keeps its old setting.
    if (field.OnValidate) {
        try {
            field.OnValidate(&field);
        } catch (...) {
            editBuffer_[static_cast<size_t>(field.slot_)] = std::move(previous);
            throw;
        }
    }
    if (field.IsBlob()) blobModified_[static_cast<size_t>(field.slot_)] = true;
    // CheckBrowseMode later looks at this flag to choose between Post and Cancel.
    modified_ = true;
    if (field.OnChange) field.OnChange(&field);
    CalculateFields();
    DataEvent(TDataEvent::deFieldChange, &field);
}

// Gives the value before the change. A row still being inserted has none. A row changed under
// cached updates answers from its original, and other rows from the stored values, which an edit
// leaves alone until Post.
Variant TDataSet::FieldOldValue(const TField& field) const {
    if (field.kind_ != TFieldKind::fkData || field.slot_ < 0 || state_ == TDataSetState::dsInactive) return {};
    const int storage = quietRecord_ >= 0 ? quietRecord_ : Current();
    if (storage < 0 || storage == insertedStorage_) return {};
    const Record& rec = RecordAt(storage);
    if (rec.original) return (*rec.original)[static_cast<size_t>(field.slot_)];
    return RecordValue(storage, field.slot_);
}

bool TDataSet::FieldModified(const TField& field) const {
    if (field.kind_ != TFieldKind::fkData || field.slot_ < 0 || !IsEditing(state_)) return false;
    return blobModified_[static_cast<size_t>(field.slot_)];
}

// Fills calcBuffer_ for the row that fields currently read, first with lookup results and then
// through OnCalcFields, so the handler can already use the lookups.
void TDataSet::CalculateFields() {
    // calcDepth_ stops a second calculation from starting inside the first, for example when the
    // handler writes a calculated field or calls something that recalculates.
    if (calcSlots_ == 0 || calcDepth_ > 0 || state_ == TDataSetState::dsInactive) return;
    // Clearing first keeps values of the previous row from showing when the handler sets nothing.
    // Without a current row the nulls remain.
    calcBuffer_.assign(static_cast<size_t>(calcSlots_), Variant());
    if (quietRecord_ < 0 && Current() < 0) return;
    savedState_ = state_;
    state_ = TDataSetState::dsCalcFields;
    ++calcDepth_;
    try {
        for (TField* f : fields_) {
            // A lookup field without an open lookup dataset stays null instead of failing.
            if (f->kind_ != TFieldKind::fkLookup || !f->LookupDataSet || !f->LookupDataSet->Active()) continue;
            std::vector<Variant> keys;
            for (TField* k : ResolveFields(f->KeyFields)) keys.push_back(k->AsVariant());
            calcBuffer_[static_cast<size_t>(f->slot_)] =
                f->LookupDataSet->Lookup(f->LookupKeyFields, keys, f->LookupResultField);
        }
        if (OnCalcFields) OnCalcFields(this);
    } catch (...) {
        // Without this the dataset would stay in dsCalcFields after a failing handler, and
        // calcDepth_ would block later calculations.
        state_ = savedState_;
        --calcDepth_;
        throw;
    }
    state_ = savedState_;
    --calcDepth_;
}

// ---------------------------------------------------------------- open / close

void TDataSet::LoadRows(std::shared_ptr<const TRowSource> rows) {
    // Replaces the rows; a null source means none. Storage numbers start again from 0, so the old
    // records must go before RebuildView looks at row states.
    source_ = std::move(rows);
    fetchedCount_ = source_ ? source_->RowCount() : 0;
    records_.clear();
    order_.resize(static_cast<size_t>(fetchedCount_));
    std::iota(order_.begin(), order_.end(), 0);
    insertedStorage_ = -1;
    RebuildView(-1);
}

void TDataSet::Open() {
    if (state_ != TDataSetState::dsInactive) {
        // Opening an open dataset changes nothing unless IsStale reports that its rows must be
        // fetched again.
        if (!IsStale()) return;
        Close();
    }
    Fire(BeforeOpen);
    std::vector<TColumnDef> columns;
    std::shared_ptr<const TRowSource> rows;
    InternalOpen(columns, rows);
    try {
        BindFields(columns);
        LoadRows(std::move(rows));
    } catch (...) {
        // The state is still dsInactive here, so Close would return at once. The cleanup is
        // therefore done by hand, and the failed dataset stays closed.
        InternalClose();
        records_.clear();
        order_.clear();
        view_.clear();
        source_.reset();
        fetchedCount_ = 0;
        throw;
    }
    cursor_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    // Both buffers are indexed by data slot, so they take their size from dataSlots_, which
    // BindFields has just set.
    editBuffer_.assign(static_cast<size_t>(dataSlots_), Variant());
    blobModified_.assign(static_cast<size_t>(dataSlots_), false);
    // The state has to change before the calculation, because CalculateFields does nothing on an
    // inactive dataset.
    SetState(TDataSetState::dsBrowse);
    CalculateFields();
    Fire(AfterOpen);
    if (!view_.empty()) Fire(AfterScroll);
}

void TDataSet::Close() {
    if (state_ == TDataSetState::dsInactive) return;
    Fire(BeforeClose);
    // An unfinished edit is dropped, not posted. Cached updates that were not written go too when
    // records_ is cleared below.
    DiscardEdit();
    InternalClose();
    records_.clear();
    order_.clear();
    view_.clear();
    source_.reset();
    fetchedCount_ = 0;
    calcBuffer_.clear();
    cursor_ = -1;
    bof_ = eof_ = true;
    insertedStorage_ = -1;
    SetState(TDataSetState::dsInactive);
    Fire(AfterClose);
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeRefresh);
    // The place is kept by position, not by key, and is read after CheckBrowseMode because ending
    // an edit can move the cursor. With cursor_ at 7 and 5 rows after the refresh, the clamp gives
    // 4.
    const int position = cursor_;
    std::vector<TColumnDef> columns;
    std::shared_ptr<const TRowSource> rows;
    // A false result means the rows at hand stay as they are; calculated fields and controls are
    // still brought up to date.
    if (InternalRefresh(columns, rows)) {
        BindFields(columns);
        LoadRows(std::move(rows));
        cursor_ = view_.empty() ? -1 : std::clamp(position, 0, static_cast<int>(view_.size()) - 1);
        bof_ = cursor_ <= 0;
        eof_ = view_.empty();
        editBuffer_.assign(static_cast<size_t>(dataSlots_), Variant());
        blobModified_.assign(static_cast<size_t>(dataSlots_), false);
    }
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterRefresh);
}

// Empties the dataset in memory and leaves it open with its fields bound. InternalWrite is not
// called, so no delete is written for the rows.
void TDataSet::RemoveAllRows() {
    CheckActive();
    DiscardEdit();
    if (state_ != TDataSetState::dsBrowse) SetState(TDataSetState::dsBrowse);
    LoadRows(nullptr);
    cursor_ = -1;
    bof_ = eof_ = true;
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::SetState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    DataEvent(TDataEvent::deUpdateState);
}

// ---------------------------------------------------------------- view, filter

bool TDataSet::RecordVisible(int storage) {
    // Decides whether a row belongs in view_. A dead record is gone for good, while usDeleted
    // marks a cached delete that can still be cancelled; both are hidden.
    const Record& rec = RecordAt(storage);
    if (rec.dead || rec.status == TUpdateStatus::usDeleted) return false;
    // The row being inserted shows whatever the filter says, so it does not vanish while its
    // fields are still being filled.
    if (!filtered_ || storage == insertedStorage_ || (!filterTree_ && !OnFilterRecord)) return true;
    const int savedQuiet = quietRecord_;
    std::vector<Variant> savedCalc = calcBuffer_;
    // Points field reads at the tested row without moving the cursor. The calculation below
    // overwrites calcBuffer_, so both are put back afterwards, also when the filter throws.
    quietRecord_ = storage;
    bool accept = true;
    try {
        CalculateFields();
        if (filterTree_) {
            accept = filterTree_->Evaluate(
                [this](const std::string& name, TFieldType& type) {
                    TField* f = FieldByName(name);
                    type = f->DataType();
                    return f->AsVariant();
                },
                FilterCaseInsensitive);
        }
        // The handler runs only for rows the expression let through and receives accept as true,
        // so it can narrow the filter but not widen it.
        if (accept && OnFilterRecord) OnFilterRecord(this, accept);
    } catch (...) {
        quietRecord_ = savedQuiet;
        calcBuffer_ = std::move(savedCalc);
        throw;
    }
    quietRecord_ = savedQuiet;
    calcBuffer_ = std::move(savedCalc);
    return accept;
}

// Builds view_ from order_ and puts the cursor on keepStorage if that row still shows, otherwise
// on the first row. With order_ 0, 1, 2, 3 and row 1 deleted in the cache, view_ is 0, 2, 3, and
// keeping storage 2 gives cursor_ 1.
void TDataSet::RebuildView(int keepStorage) {
    if (records_.empty() && !(filtered_ && (filterTree_ || OnFilterRecord))) {
        view_ = order_; // untouched fetched rows, no filter: every row shows
    } else {
        view_.clear();
        view_.reserve(order_.size());
        for (int storage : order_)
            if (RecordVisible(storage)) view_.push_back(storage);
    }
    cursor_ = view_.empty() ? -1 : 0;
    if (keepStorage >= 0) {
        const auto it = std::find(view_.begin(), view_.end(), keepStorage);
        if (it != view_.end()) cursor_ = static_cast<int>(it - view_.begin());
    }
    bof_ = cursor_ <= 0;
    eof_ = view_.empty();
}

void TDataSet::SetFilter(const std::string& filter) {
    // Parsing comes first, so if Parse throws, the previous filter text and tree stay in force.
    // Blank text removes the expression.
    filterTree_ = Trim(filter).empty() ? nullptr : TFilterExpression::Parse(filter);
    filter_ = filter;
    if (filtered_ && state_ != TDataSetState::dsInactive) {
        CheckBrowseMode();
        // Stays on the current row when it passes the new filter, unlike SetFiltered, which goes
        // to the first visible row.
        RebuildView(Current());
        CalculateFields();
        DataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered_ == filtered) return;
    if (state_ != TDataSetState::dsInactive) CheckBrowseMode();
    filtered_ = filtered;
    if (state_ != TDataSetState::dsInactive) {
        RebuildView(-1);
        CalculateFields();
        DataEvent(TDataEvent::deDataSetChange);
        if (!view_.empty()) Fire(AfterScroll);
    }
}

// ---------------------------------------------------------------- navigation

int TDataSet::RecNo() const {
    // Counts from 1 among the visible rows; 0 means closed or no current row.
    if (state_ == TDataSetState::dsInactive || cursor_ < 0) return 0;
    return cursor_ + 1;
}

int TDataSet::RecordCount() const {
    return state_ == TDataSetState::dsInactive ? 0 : static_cast<int>(view_.size());
}

// Callers set bof_ and eof_ first, because handlers and controls may read them during the
// notifications. Calculation precedes the event so that controls find the new row's values.
void TDataSet::ScrollTo(int position, bool fireEvents) {
    cursor_ = position;
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
    if (fireEvents) Fire(AfterScroll);
}

void TDataSet::First() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    bof_ = true;
    eof_ = view_.empty();
    ScrollTo(view_.empty() ? -1 : 0, true);
}

void TDataSet::Last() {
    CheckBrowseMode();
    Fire(BeforeScroll);
    // eof_ is set although the cursor rests on the last row, so a following Next does not move. On
    // an empty view the position works out as -1.
    eof_ = true;
    bof_ = view_.empty();
    ScrollTo(static_cast<int>(view_.size()) - 1, true);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Moves the cursor within the visible rows and returns the distance really moved, which is
// negative towards the start.
int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    Fire(BeforeScroll);
    if (distance == 0 || view_.empty() || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    bof_ = eof_ = false;
    int target = cursor_ + distance;
    const int last = static_cast<int>(view_.size()) - 1;
    // eof_ is set by trying to pass the last row, not by reaching it, so a loop that runs until
    // eof also handles that row. With 5 rows, cursor_ 3 and distance 4, the target 7 becomes 4 and
    // the result is 1. A further Next from there moves 0 and sets eof_.
    if (target > last) {
        target = last;
        eof_ = true;
    } else if (target < 0) {
        target = 0;
        bof_ = true;
    }
    const int moved = target - cursor_;
    cursor_ = target;
    CalculateFields();
    DataEvent(TDataEvent::deDataSetScroll, nullptr, moved);
    Fire(AfterScroll);
    return moved;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (view_.empty() || recNo == RecNo()) return;
    // Out-of-range numbers go to the nearest row: 9 in a view of 5 rows gives position 4, and 0
    // gives position 0.
    const int target = std::clamp(recNo, 1, static_cast<int>(view_.size())) - 1;
    Fire(BeforeScroll);
    bof_ = eof_ = false;
    ScrollTo(target, true);
}

// ---------------------------------------------------------------- editing

void TDataSet::DiscardEdit() {
    // Removes an unfinished insert. Its record stays in records_ marked dead, because erasing it
    // would leave no room for mistakes in numbering: storage numbers are indexes into that vector.
    // The caller still has to change the state.
    if (insertedStorage_ >= 0) {
        WritableRecord(insertedStorage_).dead = true;
        const auto o = std::find(order_.begin(), order_.end(), insertedStorage_);
        if (o != order_.end()) order_.erase(o);
        const auto v = std::find(view_.begin(), view_.end(), insertedStorage_);
        if (v != view_.end()) view_.erase(v);
        insertedStorage_ = -1;
        // Cancelling an append leaves the cursor one past the end: with 3 other rows it stood at 3
        // and becomes 2.
        if (cursor_ >= static_cast<int>(view_.size())) cursor_ = static_cast<int>(view_.size()) - 1;
        if (view_.empty()) bof_ = eof_ = true;
    }
    modified_ = false;
    std::fill(blobModified_.begin(), blobModified_.end(), false);
}

// Brings the dataset back to browsing before the cursor or the rows change. A changed row is
// posted, and an untouched edit or insert is cancelled.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (IsEditing(state_)) {
        // Must come before the test of modified_, since a control that writes its pending text
        // into a field on this event sets the flag.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::UpdateRecord() {
    if (!IsEditing(state_)) throw EDatabaseError("Dataset not in edit or insert mode");
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::Insert() { DoInsert(false); }
void TDataSet::Append() { DoInsert(true); }

void TDataSet::DoInsert(bool append) {
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // The new storage number is the size of records_, so the fetched rows need their records
    // first. With 3 untouched rows the new row must become 3; without this call it would be 0 and
    // clash with the first row.
    GiveRowsRecords();
    const int storage = static_cast<int>(records_.size());
    Record rec;
    rec.values = std::make_unique<std::vector<Variant>>(static_cast<size_t>(dataSlots_));
    records_.push_back(std::move(rec));
    const int savedCursor = cursor_;
    if (append || view_.empty()) {
        order_.push_back(storage);
        view_.push_back(storage);
        cursor_ = static_cast<int>(view_.size()) - 1;
    } else {
        // The new row goes in front of the current one. Its place in order_ is searched for,
        // because order_ also holds hidden rows and positions there can differ from those in
        // view_. cursor_ keeps its value and now points at the new row.
        const auto o = std::find(order_.begin(), order_.end(), view_[static_cast<size_t>(cursor_)]);
        order_.insert(o, storage);
        view_.insert(view_.begin() + cursor_, storage);
    }
    insertedStorage_ = storage;
    editBuffer_.assign(static_cast<size_t>(dataSlots_), Variant());
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    bof_ = eof_ = false;
    SetState(TDataSetState::dsInsert);
    try {
        // Runs in dsInsert so that the handler can fill in default values through the fields.
        Fire(OnNewRecord);
    } catch (...) {
        // If the handler throws, the half-made row is taken out and the cursor returns to where it
        // stood before the insert.
        DiscardEdit();
        cursor_ = view_.empty() ? -1 : std::clamp(savedCursor, 0, static_cast<int>(view_.size()) - 1);
        SetState(TDataSetState::dsBrowse);
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes, so leaving the new row without typing
    // anything cancels it.
    modified_ = false;
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Edit() {
    CheckActive();
    if (IsEditing(state_)) return;
    // With no row to edit, an insert is started instead.
    if (view_.empty()) {
        Insert();
        return;
    }
    CheckCanModify();
    Fire(BeforeEdit);
    // The edit works on a copy and the stored row stays as it was, which is what lets Cancel
    // simply drop the edit and FieldOldValue find the earlier value.
    editBuffer_ = RecordValues(Current());
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    modified_ = false;
    SetState(TDataSetState::dsEdit);
    CalculateFields();
    DataEvent(TDataEvent::deRecordChange);
    Fire(AfterEdit);
}

void TDataSet::CheckRequiredFields() {
    for (TField* f : fields_)
        if (f->kind_ == TFieldKind::fkData && f->required_ && editBuffer_[static_cast<size_t>(f->slot_)].IsNull())
            throw EDatabaseError("Field '" + f->DisplayLabel() + "' must have a value");
}

// Ends an edit or insert by storing editBuffer_. Without cached updates the change is written at
// once through InternalWrite; with them it is only marked on the record for ForEachPendingUpdate.
// UpdateRecord throws when no edit is running.
void TDataSet::Post() {
    CheckActive();
    UpdateRecord();
    Fire(BeforePost);
    // Checked after BeforePost, so that handler can still supply a missing value.
    CheckRequiredFields();
    const int storage = Current();
    const bool inserting = state_ == TDataSetState::dsInsert;
    Record& rec = WritableRecord(storage);
    if (!cachedUpdates_) {
        const std::vector<Variant> old = inserting ? std::vector<Variant>(static_cast<size_t>(dataSlots_))
                                                   : RecordValues(storage);
        // Written before the record and state change: if this throws, the edit stays open with the
        // typed values and can be posted again or cancelled.
        InternalWrite(TRecordImage(inserting ? TUpdateKind::ukInsert : TUpdateKind::ukModify, editBuffer_, old));
    } else if (inserting) {
        rec.status = TUpdateStatus::usInserted;
    } else if (rec.status == TUpdateStatus::usUnmodified) {
        // Saved on the first cached change only. A price of 10 posted as 12 and later as 15 keeps
        // 10 as the original and 15 as the value. An inserted row stays usInserted when edited
        // again and needs no original.
        rec.original = std::make_unique<std::vector<Variant>>(RecordValues(storage));
        rec.status = TUpdateStatus::usModified;
    }
    if (rec.values)
        *rec.values = editBuffer_;
    else
        rec.values = std::make_unique<std::vector<Variant>>(editBuffer_);
    insertedStorage_ = -1;
    modified_ = false;
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    SetState(TDataSetState::dsBrowse);
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterPost);
}

void TDataSet::Cancel() {
    // Doing nothing outside an edit lets CancelUpdates and RevertRecord call this without checking
    // the state.
    if (!IsEditing(state_)) return;
    Fire(BeforeCancel);
    DiscardEdit();
    SetState(TDataSetState::dsBrowse);
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    // A row that was not posted yet has nothing to delete, so the insert is cancelled.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    CheckCanModify();
    DataEvent(TDataEvent::deCheckBrowseMode);
    Fire(BeforeDelete);
    Fire(BeforeScroll);
    const int storage = Current();
    Record& rec = WritableRecord(storage);
    bool removeFromOrder = true;
    if (!cachedUpdates_) {
        // Taken from the stored record, so values typed in a running edit play no part in the
        // delete.
        const std::vector<Variant> old = RecordValues(storage);
        InternalWrite(TRecordImage(TUpdateKind::ukDelete, old, old));
        rec.dead = true;
    } else if (rec.status == TUpdateStatus::usInserted) {
        rec.dead = true; // never reached the database
    } else {
        // A row changed earlier keeps its first original, so the delete is described by the values
        // from before the cached changes.
        if (!rec.original) rec.original = std::make_unique<std::vector<Variant>>(RecordValues(storage));
        rec.status = TUpdateStatus::usDeleted;
        // The row stays in order_, where ForEachPendingUpdate finds it for writing and
        // CancelUpdates for bringing it back. It leaves only the view.
        removeFromOrder = false;
    }
    if (removeFromOrder) {
        const auto o = std::find(order_.begin(), order_.end(), storage);
        if (o != order_.end()) order_.erase(o);
    }
    view_.erase(view_.begin() + cursor_);
    // The next row slides under the cursor. When the last row was deleted the cursor steps back:
    // view_ 0, 1, 2 with cursor_ 2 becomes 0, 1 with cursor_ 1.
    if (cursor_ >= static_cast<int>(view_.size())) cursor_ = static_cast<int>(view_.size()) - 1;
    bof_ = cursor_ <= 0;
    eof_ = view_.empty();
    modified_ = false;
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    SetState(TDataSetState::dsBrowse);
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterDelete);
    Fire(AfterScroll);
}

// ---------------------------------------------------------------- cached updates

void TDataSet::SetCachedUpdates(bool cached) {
    if (cached == cachedUpdates_) return;
    // Switching the cache off discards what is pending, so write and commit the updates first if
    // they are to be kept.
    if (!cached && UpdatesPending()) CancelUpdates();
    cachedUpdates_ = cached;
}

// The row being inserted does not count until it is posted, and without records nothing can be
// pending.
bool TDataSet::UpdatesPending() const {
    if (state_ == TDataSetState::dsInactive || records_.empty()) return false;
    for (int storage : order_) {
        const Record& rec = records_[static_cast<size_t>(storage)];
        if (rec.status != TUpdateStatus::usUnmodified && storage != insertedStorage_) return true;
    }
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const {
    // The record gets its own mark only in Post, and only under cached updates, so a running
    // insert is recognised by the state.
    if (state_ == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
    const int storage = Current();
    return storage < 0 ? TUpdateStatus::usUnmodified : RecordAt(storage).status;
}

// Hands the pending changes to write without altering them. If write throws, the rows remain
// pending; CommitUpdates clears the marks once the writing has succeeded.
void TDataSet::ForEachPendingUpdate(const std::function<void(const TRecordImage&)>& write) const {
    if (records_.empty()) return;
    const std::vector<Variant> none(static_cast<size_t>(dataSlots_));
    // Deletes first, so that a key deleted and inserted again does not collide.
    for (int pass = 0; pass < 2; ++pass)
        for (int storage : order_) {
            const Record& rec = records_[static_cast<size_t>(storage)];
            if (storage == insertedStorage_ || rec.status == TUpdateStatus::usUnmodified) continue;
            // Skips a row when its kind does not fit the pass: pass 0 takes the deleted rows, pass
            // 1 the inserted and modified ones.
            if ((rec.status == TUpdateStatus::usDeleted) != (pass == 0)) continue;
            switch (rec.status) {
            case TUpdateStatus::usDeleted:
                // original can be dereferenced because Delete and Post set it together with the
                // deleted and modified marks.
                write(TRecordImage(TUpdateKind::ukDelete, *rec.original, *rec.original));
                break;
            case TUpdateStatus::usInserted: write(TRecordImage(TUpdateKind::ukInsert, *rec.values, none)); break;
            case TUpdateStatus::usModified:
                write(TRecordImage(TUpdateKind::ukModify, *rec.values, *rec.original));
                break;
            case TUpdateStatus::usUnmodified: break;
            }
        }
}

// Undoes the cached changes in memory: inserted rows go, modified rows get their old values back
// and deleted rows show again. The cursor stays on its row if that still exists.
void TDataSet::CancelUpdates() {
    if (state_ == TDataSetState::dsInactive) return;
    Cancel();
    const int current = Current();
    if (!records_.empty()) { // else nothing was written
        std::vector<int> kept;
        for (int storage : order_) {
            Record& rec = records_[static_cast<size_t>(storage)];
            if (rec.status == TUpdateStatus::usInserted) {
                rec.dead = true;
                continue;
            }
            // Moving the pointer also leaves original empty, so the next cached edit saves a fresh
            // one.
            if (rec.original) rec.values = std::move(rec.original);
            rec.status = TUpdateStatus::usUnmodified;
            kept.push_back(storage);
        }
        order_ = std::move(kept);
    }
    RebuildView(current);
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
}

// Makes the cached state the new starting point after the changes were written. view_ needs no
// rebuild, since deleted rows left it in Delete.
void TDataSet::CommitUpdates() {
    if (state_ == TDataSetState::dsInactive || records_.empty()) return;
    std::vector<int> kept;
    for (int storage : order_) {
        Record& rec = records_[static_cast<size_t>(storage)];
        // A running insert was not among the written changes, so it is kept as it is.
        if (storage == insertedStorage_) {
            kept.push_back(storage);
            continue;
        }
        if (rec.status == TUpdateStatus::usDeleted) {
            rec.dead = true;
            continue;
        }
        rec.status = TUpdateStatus::usUnmodified;
        // The next cached edit then saves the values just committed as its original.
        rec.original.reset();
        kept.push_back(storage);
    }
    order_ = std::move(kept);
}

// Undoes the cached changes of the current row. A deleted row cannot be reached this way, as it is
// not in view_; CancelUpdates brings those back.
void TDataSet::RevertRecord() {
    CheckActive();
    Cancel();
    const int storage = Current();
    if (storage < 0) return;
    Record& rec = WritableRecord(storage);
    if (rec.status == TUpdateStatus::usInserted) {
        rec.dead = true;
        order_.erase(std::find(order_.begin(), order_.end(), storage));
    } else if (rec.status == TUpdateStatus::usModified) {
        rec.values = std::move(rec.original);
        rec.status = TUpdateStatus::usUnmodified;
    }
    // Saved because RebuildView sends the cursor to the first row. If the reverted row was an
    // insert, its successor takes this position.
    const int position = cursor_;
    RebuildView(-1);
    if (!view_.empty()) cursor_ = std::clamp(position, 0, static_cast<int>(view_.size()) - 1);
    CalculateFields();
    DataEvent(TDataEvent::deDataSetChange);
}

// ---------------------------------------------------------------- search

int TDataSet::FindRecord(const std::vector<TField*>& fields, const std::vector<Variant>& values,
                         TLocateOptions options) {
    // Searches view_ from the start and returns the position of the first match, or -1. It takes
    // time in proportion to the rows, and more when a key is a calculated or lookup field, since
    // those are computed again for the rows it tests.
    if (fields.size() != values.size())
        throw EDatabaseError("Locate: " + std::to_string(fields.size()) + " fields but " +
                             std::to_string(values.size()) + " values");
    bool needsCalc = false;
    for (const TField* f : fields) needsCalc = needsCalc || f->kind_ != TFieldKind::fkData;
    const bool ci = (options & loCaseInsensitive) != 0;
    const bool partial = (options & loPartialKey) != 0;
    const int savedQuiet = quietRecord_;
    std::vector<Variant> savedCalc = needsCalc ? calcBuffer_ : std::vector<Variant>();
    int found = -1;
    for (size_t pos = 0; pos < view_.size() && found < 0; ++pos) {
        const int storage = view_[pos];
        const bool isCurrent = static_cast<int>(pos) == cursor_;
        // The current row is read as the user sees it (with what was typed).
        quietRecord_ = isCurrent ? -1 : storage;
        if (needsCalc) {
            // The values for the current row were saved before the search, so they are copied back
            // instead of computed again.
            if (isCurrent)
                calcBuffer_ = savedCalc;
            else
                CalculateFields();
        }
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const TField* f = fields[i];
            const Variant v = f->AsVariant();
            const Variant& key = values[i];
            // Null matches only null; it does not equal an empty text or a zero.
            if (key.IsNull() || v.IsNull()) {
                match = key.IsNull() && v.IsNull();
                continue;
            }
            // Partial matching applies to text fields only: the key "Sm" finds "Smith", and an
            // empty key matches any text that is not null. Other types are compared in full.
            if (partial && (f->dataType_ == TFieldType::ftString || f->dataType_ == TFieldType::ftMemo)) {
                const std::string text = v.AsString(), prefix = key.AsString();
                match = ci ? StartsText(prefix, text) : text.compare(0, prefix.size(), prefix) == 0;
                continue;
            }
            bool comparable = true;
            // A result of 0 counts only while comparable stays true, so values that cannot be
            // compared are no match.
            match = CompareFieldValue(v, f->dataType_, key, ci, comparable) == 0 && comparable;
        }
        if (match) found = static_cast<int>(pos);
    }
    quietRecord_ = savedQuiet;
    if (needsCalc) calcBuffer_ = std::move(savedCalc);
    return found;
}

bool TDataSet::Locate(const std::string& keyFields, const Variant& keyValue, TLocateOptions options) {
    return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& keyValues,
                      TLocateOptions options) {
    // Comes before the search because posting or cancelling can change the rows and their
    // positions.
    CheckBrowseMode();
    const int found = FindRecord(ResolveFields(keyFields), keyValues, options);
    Fire(BeforeScroll);
    // When nothing matches, the cursor stays where it was.
    if (found < 0) return false;
    bof_ = eof_ = false;
    ScrollTo(found, true);
    return true;
}

Variant TDataSet::Lookup(const std::string& keyFields, const Variant& keyValue, const std::string& resultField) {
    return Lookup(keyFields, std::vector<Variant>{keyValue}, resultField);
}

Variant TDataSet::Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                         const std::string& resultField) {
    std::vector<Variant> values = LookupValues(keyFields, keyValues, resultField);
    // Null can mean no match or a null in the row found. LookupValues tells them apart by
    // returning an empty list for no match.
    return values.empty() ? Variant() : values.front();
}

std::vector<Variant> TDataSet::LookupValues(const std::string& keyFields, const std::vector<Variant>& keyValues,
                                            const std::string& resultFields) {
    // Reads from the matching row without moving the cursor or ending an edit, which is why other
    // datasets can use it for their lookup fields.
    CheckActive();
    const int found = FindRecord(ResolveFields(keyFields), keyValues, 0);
    if (found < 0) return {};
    std::vector<Variant> out;
    // FindRecord counts positions from 0 and ValueAt counts records from 1.
    for (TField* f : ResolveFields(resultFields)) out.push_back(ValueAt(found + 1, f));
    return out;
}

// ---------------------------------------------------------------- bookmarks, reading other rows

TBookmark TDataSet::GetBookmark() const {
    // A bookmark holds the storage number, so it survives inserts, deletes and filter changes
    // around the row. Loading rows again numbers them anew.
    const int storage = Current();
    return TBookmark{state_ == TDataSetState::dsInactive || storage < 0 ? -1 : storage};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
    // A bookmark is valid only while its row is visible; a row hidden by the filter or deleted
    // does not qualify.
    if (bookmark.IsNull() || bookmark.row >= static_cast<int64_t>(StorageCount())) return false;
    return std::find(view_.begin(), view_.end(), static_cast<int>(bookmark.row)) != view_.end();
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    CheckBrowseMode();
    // Tested after CheckBrowseMode, which may have removed the marked row by cancelling its
    // insert.
    if (!BookmarkValid(bookmark)) throw EDatabaseError("Record not found");
    Fire(BeforeScroll);
    const auto it = std::find(view_.begin(), view_.end(), static_cast<int>(bookmark.row));
    bof_ = eof_ = false;
    ScrollTo(static_cast<int>(it - view_.begin()), true);
}

void TDataSet::EnterRecordQuietly(int position) {
    // The current row is read with -1, so that its edit buffer is used instead of the stored
    // values.
    quietRecord_ = (position == cursor_) ? -1 : view_[static_cast<size_t>(position)];
    CalculateFields();
}

// Runs read with the fields showing another visible row, counted from 1. The cursor does not move
// and no scroll events fire, but OnCalcFields can run for that row.
void TDataSet::ReadAtRecord(int recNo, const std::function<void()>& read) {
    CheckActive();
    if (recNo < 1 || recNo > static_cast<int>(view_.size()))
        throw EDatabaseError("Record " + std::to_string(recNo) + " out of range");
    if (recNo - 1 == cursor_) {
        read();
        return;
    }
    // Puts back the row the fields read and its calculated values, also on failure.
    struct Restore {
        TDataSet& dataSet;
        int quiet;
        std::vector<Variant> calc;
        ~Restore() {
            dataSet.quietRecord_ = quiet;
            dataSet.calcBuffer_ = std::move(calc);
        }
    } restore{*this, quietRecord_, calcBuffer_};
    // Must follow the creation of restore, which has to capture the quiet row and the calculated
    // values before this call replaces them.
    EnterRecordQuietly(recNo - 1);
    read();
}

Variant TDataSet::ValueAt(int recNo, const TField* field) {
    CheckActive();
    // A data field of another row comes straight from storage, which spares a recalculation. The
    // current row and calculated fields go through ReadAtRecord, and so does an invalid number,
    // which throws there.
    if (recNo >= 1 && recNo <= static_cast<int>(view_.size()) && recNo - 1 != cursor_ &&
        field->kind_ == TFieldKind::fkData)
        return RecordValue(view_[static_cast<size_t>(recNo - 1)], field->slot_);
    Variant value;
    ReadAtRecord(recNo, [&] { value = field->AsVariant(); });
    return value;
}

std::string TDataSet::DisplayTextAt(int recNo, const TField* field) {
    std::string text;
    ReadAtRecord(recNo, [&] { text = field->DisplayText(); });
    return text;
}

// ---------------------------------------------------------------- notifications

void TDataSet::DataEvent(TDataEvent event, TField* field, int distance) {
    // Events are dropped while controls are disabled, not kept for later; EnableControls makes up
    // for them.
    if (disableCount_ > 0 || dataSources_.empty()) return;
    // The copy lets a source attach or detach during its own notification.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->DataEvent(event, field, distance);
}

void TDataSet::EnableControls() {
    if (disableCount_ == 0) return;
    // Disabling can be nested, so only the last matching call sends events. These two stand in for
    // those dropped meanwhile: one for the state, one for the rows.
    if (--disableCount_ == 0) {
        DataEvent(TDataEvent::deUpdateState);
        DataEvent(TDataEvent::deDataSetChange);
    }
}

} // namespace platform

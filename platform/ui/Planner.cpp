/*
 * Turns the rows of a dataset into planner items, answers questions about days and cells, and
 * carries out the user's clicks and moves. The source's data link calls Reload, which builds a
 * complete new set of items and hands it to the planner's SetItems; the old items are destroyed
 * there, so item pointers do not outlive a reload. Planner and source point at each other without
 * owning, and each clears the other's pointer when it goes away. User actions check the item
 * first, then run inside Application->Perform, where the dataset is moved to the item's row before
 * the events fire.
 */
#include "platform/ui/Planner.h"

#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Whole days from the zero date, so that columns count calendar days.
int DayNumber(TDateTime date) { return static_cast<int>(std::floor(date.value)); }

// Appends one decoded entity and moves i past it. The output is not read again, so "&amp;lt;"
// becomes "&lt;" and not "<". A '&' that starts no known entity is copied as it is, and i still
// advances, which keeps the caller's loop moving.
void DecodeEntity(const std::string& html, size_t& i, std::string& out) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
    for (const auto& [name, text] : entities) {
        const std::string n(name);
        if (html.compare(i, n.size(), n) == 0) {
            out += text;
            i += n.size();
            return;
        }
    }
    out += '&';
    ++i;
}

} // namespace

// ---- TPlannerItem ----------------------------------------------------------

std::string TPlannerItem::PlainText() const {
    std::string out;
    size_t i = 0;
    while (i < Text.size()) {
        const char c = Text[i];
        if (c == '<') {
            const size_t close = Text.find('>', i);
            // A '<' that is never closed is no tag: the rest is copied literally, entities
            // included.
            if (close == std::string::npos) {
                out += Text.substr(i);
                break;
            }
            std::string tag = Text.substr(i + 1, close - i - 1);
            std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char ch) { return std::tolower(ch); });
            // Only these spellings of the break tag, in any case, give a line break; other tags
            // vanish and the text between them stays.
            if (tag == "br" || tag == "br/" || tag == "br /") out += '\n';
            i = close + 1;
        } else if (c == '&') {
            DecodeEntity(Text, i, out);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

Variant TPlannerRow::FieldValue(const std::string& fieldName) const {
    return dataSet_->ValueAt(recNo_, dataSet_->FieldByName(fieldName));
}

// ---- TDBPlanner ------------------------------------------------------------

TDBPlanner::TDBPlanner(TComponent* owner) : TCustomControl(owner) {}

// Cuts the source's pointer directly, after which its Reload returns at once instead of filling a
// destroyed planner.
TDBPlanner::~TDBPlanner() {
    if (source_) {
        source_->RemoveFreeNotification(this);
        source_->planner_ = nullptr;
    }
}

void TDBPlanner::SetPositions(int positions) { positions_ = std::max(1, positions); }

void TDBPlanner::SetItemSource(TDBPeriodSource* source) {
    if (source == source_) return;
    if (source_) {
        source_->RemoveFreeNotification(this);
        source_->SetPlanner(nullptr);
    }
    source_ = nullptr;
    // Emptying the items here also drops the selection, so it does not carry over to a row of the
    // new source that happens to have the same key.
    SetItems({});
    if (source) {
        // Must be set before SetPlanner, whose reload ends in SetItems: the clamp there counts
        // columns through source_.
        source_ = source;
        source->FreeNotification(this);
        source->SetPlanner(this);
    }
    ClampLeftCol();
}

void TDBPlanner::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == source_) {
        source_ = nullptr;
        items_.clear();
        selected_ = nullptr;
    }
}

int TDBPlanner::ColumnCount() const { return source_ ? source_->Days() : 0; }

TDateTime TDBPlanner::ColumnDate(int column) const {
    return source_ ? IncDay(DateOf(source_->StartDate()), column) : TDateTime();
}

int TDBPlanner::ColumnOfDate(TDateTime date) const {
    if (!source_) return -1;
    // Both sides are whole days, so the time of day does not matter: with a period from the 1st,
    // the 3rd at 14:30 is column 2.
    const int column = DayNumber(date) - DayNumber(source_->StartDate());
    return column >= 0 && column < ColumnCount() ? column : -1;
}

std::string TDBPlanner::ColumnDateText(int column) const {
    return FormatDateTime(HeaderDateFormat, ColumnDate(column));
}

std::string TDBPlanner::ColumnDayName(int column) const {
    // DayOfWeek counts from 1 and the array from 0.
    return DayNames.at(static_cast<size_t>(DayOfWeek(ColumnDate(column)) - 1));
}

void TDBPlanner::SetLeftCol(int column) {
    leftCol_ = column;
    ClampLeftCol();
}

void TDBPlanner::SetVisibleColumns(int count) {
    // At least one column stays visible, which also keeps the last allowed LeftCol on an existing
    // column.
    visibleColumns_ = std::max(1, count);
    ClampLeftCol();
}

void TDBPlanner::ClampLeftCol() {
    // With 31 days and 7 visible columns the last left column is 24; when all days fit, it is 0.
    const int last = std::max(0, ColumnCount() - visibleColumns_);
    leftCol_ = std::clamp(leftCol_, 0, last);
}

TDateTime TDBPlanner::LeftDate() const { return ColumnCount() > 0 ? ColumnDate(leftCol_) : TDateTime(); }

void TDBPlanner::ScrollToDate(TDateTime date) {
    const int column = ColumnOfDate(date);
    if (column >= 0) SetLeftCol(column);
}

TPlannerItem* TDBPlanner::Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }

TPlannerItem* TDBPlanner::ItemAt(int column, int position) const {
    if (column < 0 || column >= ColumnCount()) return nullptr;
    const int day = DayNumber(ColumnDate(column));
    for (const auto& item : items_) {
        // Both end days count: an item from the 3rd at 22:00 to the 4th at 06:00 covers two
        // columns. Where items overlap in a cell, the earlier one in items_ wins.
        if (item->ItemPos == position && DayNumber(item->ItemStartTime) <= day && day <= DayNumber(item->ItemEndTime))
            return item.get();
    }
    return nullptr;
}

std::vector<TPlannerItem*> TDBPlanner::ItemsOnDay(TDateTime date) const {
    std::vector<TPlannerItem*> result;
    const int day = DayNumber(date);
    for (const auto& item : items_)
        if (DayNumber(item->ItemStartTime) <= day && day <= DayNumber(item->ItemEndTime)) result.push_back(item.get());
    // The stable sort leaves items at the same position in the order of items_, which Reload fills
    // in row order.
    std::stable_sort(result.begin(), result.end(),
                     [](const TPlannerItem* a, const TPlannerItem* b) { return a->ItemPos < b->ItemPos; });
    return result;
}

TPlannerItem* TDBPlanner::FindItemByKey(const Variant& key) const {
    for (const auto& item : items_)
        if (item->DBKey == key) return item.get();
    return nullptr;
}

// Compares addresses without reading the item, since the caller's pointer may date from before a
// rebuild.
bool TDBPlanner::Owns(const TPlannerItem* item) const {
    return item && std::any_of(items_.begin(), items_.end(), [item](const auto& own) { return own.get() == item; });
}

void TDBPlanner::SetItems(std::vector<std::unique_ptr<TPlannerItem>> items) {
    // The selection follows its row's key through the rebuild.
    Variant selectedKey;
    const bool hadSelection = selected_ != nullptr;
    // Copied before items_ is replaced, because selected_ points into the old set. If no new item
    // has the key, the selection becomes empty.
    if (hadSelection) selectedKey = selected_->DBKey;
    items_ = std::move(items);
    selected_ = hadSelection ? FindItemByKey(selectedKey) : nullptr;
    ClampLeftCol();
}

bool TDBPlanner::SelectItemByUser(int index) {
    if (index < 0 || index >= ItemCount()) return false;
    return DblClickItemByUser(Items(index));
}

bool TDBPlanner::DblClickItemByUser(TPlannerItem* item) {
    if (!Reachable() || !Owns(item)) return false;
    Application->Perform(this, [this, item] {
        selected_ = item;
        // A copy, because the rebuild that locating can cause destroys the item.
        const Variant key = item->DBKey;
        if (source_) source_->LocateItem(*item);
        // Locating may have rebuilt the items: look the item up again.
        TPlannerItem* current = FindItemByKey(key);
        selected_ = current;
        // Runs with nullptr when the item is gone after locating; handlers must expect that. The
        // double-click event is skipped then.
        if (OnItemSelect) OnItemSelect(this, current);
        if (current && OnItemDblClick) OnItemDblClick(this, current);
    });
    return true;
}

bool TDBPlanner::MoveItemByUser(TPlannerItem* item, int column, int position) {
    // Owns has to come before the ReadOnly test, the first read through the pointer.
    if (!Reachable() || !Owns(item) || item->ReadOnly) return false;
    if (column < 0 || column >= ColumnCount() || position < 0 || position >= positions_) return false;
    // The item keeps its time of day and its length: one from the 3rd at 14:00 to the 4th at
    // 10:00, dropped on the 7th, runs from the 7th at 14:00 to the 8th at 10:00.
    const TDateTime toBegin = ColumnDate(column) + TimeOf(item->ItemStartTime);
    // The own cell is the one of the start day; dropping a longer item on its second day is a
    // move.
    if (DayNumber(toBegin) == DayNumber(item->ItemStartTime) && position == item->ItemPos) return false;
    const TPlannerItem before = *item;
    const TDateTime toEnd = toBegin + (before.ItemEndTime - before.ItemStartTime);
    // Everything is captured by value, as locating may rebuild the items. The planner changes no
    // item itself; OnItemMove receives the old and new times and has to store them.
    Application->Perform(this, [this, before, toBegin, toEnd, position] {
        if (source_) source_->LocateItem(before);
        if (OnItemMove)
            OnItemMove(this, before, before.ItemStartTime, before.ItemEndTime, before.ItemPos, toBegin, toEnd,
                       position);
    });
    return true;
}

// Without columns and items the text is "-, 0 items".
std::string TDBPlanner::DisplayValue() const {
    std::string text = ColumnCount() > 0 ? DateToStr(LeftDate()) : std::string("-");
    return text + ", " + std::to_string(items_.size()) + " items";
}

// ---- TDBPeriodSource -------------------------------------------------------

class TDBPeriodSource::Link : public TDataLink {
public:
    explicit Link(TDBPeriodSource& source) : source_(source) {}

protected:
    void ActiveChanged() override { source_.Reload(); }
    void DataSetChanged() override { source_.Reload(); }
    // A field the items do not show changes nothing on the planner.
    void RecordChanged(TField* field) override {
        // A null field names no single field, so it counts as a change to the whole row.
        if (!field || source_.ShowsField(*field)) source_.Reload();
    }
    void DataSetScrolled(int) override {} // the rows are the same

private:
    TDBPeriodSource& source_;
};

TDBPeriodSource::TDBPeriodSource(TComponent* owner) : TComponent(owner), link_(std::make_unique<Link>(*this)) {}

TDBPeriodSource::~TDBPeriodSource() {
    // Detached first, while the members the link's callbacks use still exist.
    link_->SetDataSource(nullptr);
    if (planner_) {
        planner_->RemoveFreeNotification(this);
        planner_->source_ = nullptr;
        planner_->items_.clear();
        planner_->selected_ = nullptr;
    }
}

TDataSource* TDBPeriodSource::DataSource() const { return link_->DataSource(); }

void TDBPeriodSource::SetDataSource(TDataSource* source) {
    // A data source that goes away detaches its links itself.
    link_->SetDataSource(source);
    Reload();
}

void TDBPeriodSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == planner_) planner_ = nullptr;
}

// Moves the free notification from the old planner to the new one, then fills the new one; with
// nullptr the reload does nothing.
void TDBPeriodSource::SetPlanner(TDBPlanner* planner) {
    if (planner_) planner_->RemoveFreeNotification(this);
    planner_ = planner;
    if (planner_) planner_->FreeNotification(this);
    Reload();
}

void TDBPeriodSource::SetStartDate(TDateTime date) {
    startDate_ = DateOf(date);
    Reload();
}

void TDBPeriodSource::SetEndDate(TDateTime date) {
    endDate_ = DateOf(date);
    Reload();
}

// Both ends count: the 10th to the 16th gives 7 days. A start after the end gives 0, and Reload
// then finds no row inside the period.
int TDBPeriodSource::Days() const { return std::max(0, DayNumber(endDate_) - DayNumber(startDate_) + 1); }

void TDBPeriodSource::Reload() {
    // The flag stops a nested reload, for instance when an OnFieldsToItem handler changes
    // something the link reports back here.
    if (!planner_ || reloading_) return;
    reloading_ = true;
    std::vector<std::unique_ptr<TPlannerItem>> items;
    try {
        TDataSet* dataSet = link_->DataSet();
        if (dataSet && link_->Active() && !StartTimeField.empty()) {
            TField* start = dataSet->FieldByName(StartTimeField);
            // Without an end field the start serves as the end, so items cover one day.
            TField* end = EndTimeField.empty() ? start : dataSet->FieldByName(EndTimeField);
            TField* key = KeyField.empty() ? nullptr : dataSet->FieldByName(KeyField);
            TField* resource = ResourceField.empty() ? nullptr : dataSet->FieldByName(ResourceField);
            TField* notes = NotesField.empty() ? nullptr : dataSet->FieldByName(NotesField);
            const int first = DayNumber(startDate_);
            const int last = DayNumber(endDate_);
            const int rows = dataSet->RecordCount();
            for (int recNo = 1; recNo <= rows; ++recNo) {
                const Variant startValue = dataSet->ValueAt(recNo, start);
                if (startValue.IsNull()) continue;
                const TDateTime begin = startValue.AsDateTime();
                // Only the start decides: with a period from the 10th to the 16th, a row from the
                // 9th to the 12th gives no item.
                if (DayNumber(begin) < first || DayNumber(begin) > last) continue;
                const int position = resource ? static_cast<int>(dataSet->ValueAt(recNo, resource).AsInteger()) : 0;
                if (position < 0 || position >= NumberOfResources) continue;
                const Variant endValue = dataSet->ValueAt(recNo, end);

                auto item = std::make_unique<TPlannerItem>();
                item->Color = planner_->DefaultItem.Color;
                item->FontColor = planner_->DefaultItem.FontColor;
                item->ReadOnly = planner_->DefaultItem.ReadOnly;
                item->RecNo = recNo;
                // Without a key field the row number stands in as the key, so a selection then
                // follows the row's place and not its content.
                item->DBKey = key ? dataSet->ValueAt(recNo, key) : Variant(recNo);
                item->ItemStartTime = begin;
                // A missing end, or one before the start, is replaced by the start, so an item as
                // built here never has a negative length.
                item->ItemEndTime = endValue.IsNull() ? begin : std::max(begin, endValue.AsDateTime());
                item->ItemPos = position;
                if (notes) item->Text = dataSet->ValueAt(recNo, notes).AsString();
                // Runs last, so the handler sees the finished item and can override any of its
                // values.
                if (OnFieldsToItem) OnFieldsToItem(this, TPlannerRow(dataSet, recNo), *item);
                items.push_back(std::move(item));
            }
        }
    } catch (...) {
        reloading_ = false;
        // Leaves the planner empty rather than showing items from before the failure, then passes
        // the exception on.
        planner_->SetItems({});
        throw;
    }
    reloading_ = false;
    planner_->SetItems(std::move(items));
}

bool TDBPeriodSource::ShowsField(const TField& field) const {
    for (const std::string* name : {&KeyField, &StartTimeField, &EndTimeField, &ResourceField, &NotesField})
        if (!name->empty() && SameText(*name, field.FieldName())) return true;
    // The fill event may read any field.
    return static_cast<bool>(OnFieldsToItem);
}

bool TDBPeriodSource::LocateItem(const TPlannerItem& item) {
    TDataSet* dataSet = link_->DataSet();
    if (!dataSet || !dataSet->Active()) return false;
    if (KeyField.empty()) {
        // Without a key the stored row number is all there is, and it is checked because the
        // dataset may have fewer rows by now.
        if (item.RecNo < 1 || item.RecNo > dataSet->RecordCount()) return false;
        dataSet->SetRecNo(item.RecNo);
        return true;
    }
    return dataSet->Locate(KeyField, item.DBKey);
}

} // namespace platform

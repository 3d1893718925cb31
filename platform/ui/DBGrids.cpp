/*
 * Runs a grid over a dataset, where the current record and selectedIndex_ together name the cell
 * being edited. Typed text gathers in editText_ while pending_ is set, and WritePending hands it
 * to the selected column's field, so it has to run while that cell is still selected. GridLink
 * forwards dataset events: they rebuild the default columns, drop stale typing or ask for the
 * pending text. Clicks and typing by column name are resolved through ColumnIndexByName before the
 * cursor moves.
 */
#include "platform/ui/DBGrids.h"

#include "platform/core/Text.h"
#include "platform/data/Field.h"

#include <algorithm>

namespace platform {

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
}

// ---- TColumn ----------------------------------------------------------------

int TColumn::Index() const { return grid_->Columns().IndexOf(this); }

TField* TColumn::Field() const {
    TDataSet* dataSet = grid_->DataSet();
    // Looked up by name on each call, so a column holds no field pointer that could go stale when
    // the dataset is reopened.
    return dataSet && dataSet->Active() && !FieldName.empty() ? dataSet->FindField(FieldName) : nullptr;
}

std::string TColumn::DisplayCaption() const {
    if (!Title.Caption.empty()) return Title.Caption;
    const TField* field = Field();
    return field ? field->DisplayLabel() : FieldName;
}

// ---- TDBGridColumns ---------------------------------------------------------

TColumn* TDBGridColumns::Add() {
    // The first added column hides the default ones, because Count and Items use own_ once it is
    // not empty. The returned pointer stays valid as the vector grows, since each column is
    // allocated separately.
    own_.push_back(std::make_unique<TColumn>(&grid_));
    return own_.back().get();
}

int TDBGridColumns::Count() const { return static_cast<int>((own_.empty() ? defaults_ : own_).size()); }

TColumn* TDBGridColumns::Items(int index) const {
    const auto& list = own_.empty() ? defaults_ : own_;
    // An index out of range, -1 included, makes at() throw.
    return list.at(static_cast<size_t>(index)).get();
}

int TDBGridColumns::IndexOf(const TColumn* column) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == column) return i;
    return -1;
}

void TDBGridColumns::RebuildDefaults() {
    // Destroys the earlier default columns, so pointers to them must not be kept across opening,
    // closing or a layout change.
    defaults_.clear();
    TDataSet* dataSet = grid_.DataSet();
    if (!dataSet || !dataSet->Active()) return;
    for (TField* field : dataSet->FieldList()) {
        if (!field->Visible()) continue;
        auto column = std::make_unique<TColumn>(&grid_);
        column->FieldName = field->FieldName();
        // A display width of 10 gives a column width of 70.
        column->Width = field->DisplayWidth() * 7;
        defaults_.push_back(std::move(column));
    }
}

// ---- TBookmarkList ----------------------------------------------------------

bool TBookmarkList::CurrentRowSelected() const {
    TDataSet* dataSet = grid_.DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return false;
    return std::find(rows_.begin(), rows_.end(), dataSet->GetBookmark()) != rows_.end();
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    TDataSet* dataSet = grid_.DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return;
    const TBookmark current = dataSet->GetBookmark();
    // Erasing first keeps a row from being listed twice; selecting it again moves it to the end.
    std::erase(rows_, current);
    if (selected) rows_.push_back(current);
}

// ---- TCustomDBGrid ----------------------------------------------------------

TCustomDBGrid::TCustomDBGrid(TComponent* owner) : TCustomGrid(owner) {}

// Detaches while all members still exist. link_ is declared before columns_ and selectedRows_ and
// so is destroyed after them; a late callback would reach destroyed objects.
TCustomDBGrid::~TCustomDBGrid() { link_.SetDataSource(nullptr); }

void TCustomDBGrid::GridLink::ActiveChanged() {
    // Default columns, bookmarks and typed text all belong to the previous state of the dataset,
    // so none of them is carried over.
    grid_.columns_.RebuildDefaults();
    grid_.selectedRows_.Clear();
    grid_.pending_ = false;
}

void TCustomDBGrid::GridLink::DataSetChanged() {
    // The current row moved or changed: a value being typed is given up
    // unless it was written (row changes write it first through UpdateData).
    if (!Editing()) grid_.pending_ = false;
}

void TCustomDBGrid::GridLink::LayoutChanged() { grid_.columns_.RebuildDefaults(); }

void TCustomDBGrid::GridLink::UpdateData() { grid_.WritePending(); }

void TCustomDBGrid::SetSelectedIndex(int index) {
    if (index < 0 || index >= columns_.Count() || index == selectedIndex_) return;
    // The text belongs to the old column and would go to the new one's field if selectedIndex_
    // changed first. OnColExit still sees the old index, OnColEnter the new one.
    WritePending();
    if (OnColExit) OnColExit(this);
    selectedIndex_ = index;
    if (OnColEnter) OnColEnter(this);
}

TColumn* TCustomDBGrid::SelectedColumn() const {
    // The index is not adjusted when columns are cleared or rebuilt, so it may lie past the end
    // here.
    return selectedIndex_ >= 0 && selectedIndex_ < columns_.Count() ? columns_.Items(selectedIndex_) : nullptr;
}

TField* TCustomDBGrid::SelectedField() const {
    const TColumn* column = SelectedColumn();
    return column ? column->Field() : nullptr;
}

void TCustomDBGrid::TitleClickByUser(int columnIndex) {
    if (columnIndex < 0 || columnIndex >= columns_.Count()) return;
    if (OnTitleClick) OnTitleClick(columns_.Items(columnIndex));
}

bool TCustomDBGrid::SelectRowByUser(int recNo) {
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->HasRecord(recNo)) return false;
    // Written before SetRecNo, so the text reaches the row it was typed in.
    WritePending();
    dataSet->SetRecNo(recNo);
    if (options_ & dgMultiSelect) {
        // A plain pick replaces the whole selection. It follows SetRecNo because
        // SetCurrentRowSelected acts on the current record.
        selectedRows_.Clear();
        selectedRows_.SetCurrentRowSelected(true);
    }
    if (OnCellClick) OnCellClick(SelectedColumn());
    return true;
}

bool TCustomDBGrid::ClickCellByUser(int recNo, const std::string& column, bool doubleClick) {
    const int index = ColumnIndexByName(column);
    TDataSet* dataSet = DataSet();
    // Everything is checked before the cursor moves, so a click on a hidden column or a missing
    // record changes nothing.
    if (index < 0 || !columns_.Items(index)->Visible || !dataSet || !dataSet->HasRecord(recNo)) return false;
    SetSelectedIndex(index);
    if (!SelectRowByUser(recNo)) return false;
    if (doubleClick) DblClick();
    return true;
}

bool TCustomDBGrid::ClickTitleByUser(const std::string& column) {
    const int index = ColumnIndexByName(column);
    if (index < 0 || !columns_.Items(index)->Visible || !(options_ & dgTitles)) return false;
    TitleClickByUser(index);
    return true;
}

bool TCustomDBGrid::ToggleRowByUser(int recNo) {
    TDataSet* dataSet = DataSet();
    if (!(options_ & dgMultiSelect) || !dataSet || !dataSet->HasRecord(recNo)) return false;
    // The move comes first because the selection is read and changed for the current record; other
    // selected rows stay selected.
    dataSet->SetRecNo(recNo);
    selectedRows_.SetCurrentRowSelected(!selectedRows_.CurrentRowSelected());
    return true;
}

std::string TCustomDBGrid::CellText(int recNo, const TColumn* column) const {
    TDataSet* dataSet = DataSet();
    const TField* field = column ? column->Field() : nullptr;
    if (!dataSet || !field) return {};
    // The field does not have the typed text until WritePending, so the cell being edited shows
    // editText_ instead.
    if (pending_ && recNo == dataSet->RecNo() && column == SelectedColumn()) return editText_;
    return dataSet->DisplayTextAt(recNo, field);
}

TDBGridCellColors TCustomDBGrid::CellColors(int recNo, TColumn* column) {
    TDBGridCellColors colors;
    if (column) colors = {column->Font.Color, column->Color, column->Font.Bold, {}};
    TDataSet* dataSet = DataSet();
    const bool selected = Focused() && dataSet && recNo == dataSet->RecNo() && column == SelectedColumn();
    // Set before the draw handler runs, so the handler can still override it.
    if (selected) colors.font = clWhite;
    if (OnDrawColumnCell) OnDrawColumnCell(this, recNo, column, selected, colors);
    return colors;
}

int TCustomDBGrid::ColumnIndexByName(const std::string& column) const {
    for (int i = 0; i < columns_.Count(); ++i) {
        const TColumn* c = columns_.Items(i);
        // The leftmost match wins, whether by field name or caption. Hidden columns are found too,
        // which is why callers test Visible.
        if (SameText(c->FieldName, column) || SameText(c->DisplayCaption(), column)) return i;
    }
    return -1;
}

bool TCustomDBGrid::TypeCellByUser(const std::string& column, const std::string& text) {
    const int index = ColumnIndexByName(column);
    TDataSet* dataSet = DataSet();
    if (index < 0 || !columns_.Items(index)->Visible || !dataSet || !dataSet->Active()) return false;
    SetSelectedIndex(index);
    // Handlers run by the column change may have moved the cursor elsewhere, so the index is
    // checked again.
    if (selectedIndex_ != index || !CanEditCell()) return false;
    // Text still pending in this cell is dropped, so the new text replaces it, and pending_
    // afterwards tells whether TypeText accepted anything.
    pending_ = false;
    TypeText(text);
    if (!pending_) return false;
    WritePending();
    return true;
}

bool TCustomDBGrid::WantsKey(Word key, TShiftState) const {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || (key == VK_TAB && (options_ & dgTabs));
}

void TCustomDBGrid::DefaultKeyDown(Word& key, TShiftState shift) {
    TDataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) return;
    switch (key) {
    // Up, Down, Home and End write while the old record is current; for the sideways keys
    // SetSelectedIndex does it.
    case VK_UP: WritePending(); dataSet->Prior(); break;
    case VK_DOWN: WritePending(); dataSet->Next(); break;
    case VK_HOME: WritePending(); dataSet->First(); break;
    case VK_END: WritePending(); dataSet->Last(); break;
    case VK_LEFT: SetSelectedIndex(selectedIndex_ - 1); break;
    case VK_RIGHT: SetSelectedIndex(selectedIndex_ + 1); break;
    case VK_TAB:
        // Tab stops at the edges: with 3 columns at index 2, min(2, 3) gives 2, and
        // SetSelectedIndex ignores an unchanged index.
        SetSelectedIndex(shift & ssShift ? std::max(0, selectedIndex_ - 1)
                                         : std::min(columns_.Count() - 1, selectedIndex_ + 1));
        break;
    case VK_ESCAPE:
        // Escape is used up only when it drops typed text; otherwise the key is passed on
        // unchanged.
        if (pending_) {
            pending_ = false;
            key = 0;
        }
        return;
    default: return;
    }
    key = 0;
}

bool TCustomDBGrid::CanEditCell() const {
    const TColumn* column = SelectedColumn();
    const TField* field = SelectedField();
    return !ReadOnly() && (options_ & dgEditing) && !(options_ & dgRowSelect) && column && !column->ReadOnly && field &&
           !field->ReadOnly();
}

void TCustomDBGrid::DefaultKeyPress(char& key) {
    // Deleting the last character leaves pending_ set, so typing "A", then Backspace, and leaving
    // writes an empty text to the field.
    if (key == 8 && pending_ && !editText_.empty()) editText_.pop_back();
    else if (static_cast<unsigned char>(key) >= 32) TypeText(std::string(1, key));
}

void TCustomDBGrid::TypeText(const std::string& text) {
    if (!CanEditCell()) return;
    if (!link_.Editing()) {
        if (!const_cast<GridLink&>(link_).Edit()) return;
    }
    // The first key replaces the cell's value and later ones append: typing 7 in a cell showing 50
    // gives 7, not 507.
    if (!pending_) editText_.clear();
    pending_ = true;
    editText_ += text;
}

void TCustomDBGrid::WritePending() {
    if (!pending_) return;
    // Cleared before SetText, so if that leads back here the second call returns at once. A text
    // whose field is gone is dropped.
    pending_ = false;
    if (TField* field = SelectedField()) field->SetText(editText_);
}

void TCustomDBGrid::DoExit() {
    WritePending();
    TCustomGrid::DoExit();
}

} // namespace platform

/*
 * Editors and a grid that work without drawing anything, driven by keys, clicks and dataset
 * events. An editor keeps its value apart from the text on show: typing changes only the text, and
 * the text becomes the value when the editor is left or its field link asks for data. The grid
 * likewise holds typed text aside and writes it to the focused column's field before the focus or
 * record moves by its keys and clicks. Views, columns and grids point at each other without
 * owning, so each destructor clears the pointers others hold to it.
 */
#include "platform/ui/cxControls.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// For lists such as "S;Y" this gives "S", and an empty text for an empty list. Several values may
// count as checked, but only the first is written.
std::string FirstOf(const std::string& list) {
    const auto items = Split(list, ';');
    return items.empty() ? std::string() : Trim(items.front());
}

} // namespace

// ---- TcxCustomEdit ----------------------------------------------------------

TcxCustomEdit::TcxCustomEdit(TComponent* owner) : TcxControl(owner) {}

// The link's handlers capture this editor, so it is detached in the destructor's body, while the
// members they use still exist.
TcxCustomEdit::~TcxCustomEdit() {
    if (link_) link_->SetDataSource(nullptr);
}

// Makes the field link and the binding that refers to it. Data changes and opening or closing
// share one handler, since both mean showing the field again.
TcxDBEditDataBinding& TcxCustomEdit::Bind() {
    link_ = std::make_unique<TControlFieldLink>();
    binding_ = std::make_unique<TcxDBEditDataBinding>(*link_);
    auto show = [this] {
        // While showing is set, SetEditValue takes the value as coming from the field: it does not
        // mark the link modified and fires no change events. Without it, merely scrolling the
        // dataset would look like an edit.
        link_->showing = true;
        TField* field = link_->Field();
        SetEditValue(field ? field->AsVariant() : Variant());
        link_->showing = false;
    };
    link_->OnDataChange = show;
    link_->OnActiveChange = show;
    link_->OnUpdateData = [this] {
        // Typed text must become value_ first, or the field would get the value from before the
        // typing. If the conversion raises, the field is left as it was.
        ApplyTyped();
        if (TField* field = link_->Field()) field->SetAsVariant(value_);
    };
    return *binding_;
}

// Values from the field, from code and from a user's choice all come through here. Typing in
// progress is dropped and the text is refreshed even when the value is the same; only the events
// depend on a change.
void TcxCustomEdit::SetEditValue(const Variant& value) {
    typing_ = false;
    // The separate null test makes a step between null and a real value count as a change,
    // whatever the comparison says of such a pair.
    const bool changed = !(value == value_) || value.IsNull() != value_.IsNull();
    value_ = value;
    SetTextSilently(ValueToText(value));
    if (changed && !(link_ && link_->showing)) {
        if (link_) link_->SetModified();
        if (OnEditValueChanged) OnEditValueChanged(this);
        Change();
    }
}

// Empty text means null, not an empty string, so clearing a bound editor writes null to its field.
Variant TcxCustomEdit::TextToValue(const std::string& text) const {
    return text.empty() ? Variant() : Variant(text);
}

std::string TcxCustomEdit::ValueToText(const Variant& value) const { return value.IsNull() ? std::string() : value.AsString(); }

// Every user edit passes here before touching the text. A bound editor also needs its link to
// agree to edit; an unbound one only has to be writable.
bool TcxCustomEdit::BeginUserEdit() {
    if (Properties.ReadOnly) return false;
    return !link_ || link_->Edit();
}

// Only the text changes here; value_ waits for ApplyTyped. With "abc" on show, typing "x" and then
// "y" gives "x" and then "xy", because typing_ is false for the first key only.
void TcxCustomEdit::TypeText(const std::string& text) {
    if (!BeginUserEdit()) return;
    std::string typed = typing_ ? Text() + text : text; // the first key replaces the value
    // A data-aware editor of a text field stops at what the field holds.
    const TField* field = link_ ? link_->Field() : nullptr;
    // The limit counts characters, not bytes: with a Size of 5, "abcdefg" is cut to "abcde". A
    // Size of 0 means no limit.
    if (field && field->DataType() == TFieldType::ftString && field->Size() > 0 && Utf8Length(typed) > field->Size())
        typed = Utf8Copy(typed, 0, field->Size());
    SetTextSilently(typed);
    typing_ = true;
    if (link_) link_->SetModified();
    Change();
}

void TcxCustomEdit::DefaultKeyPress(char& key) {
    if (key == 8) {
        if (!BeginUserEdit()) return;
        // Before any typing, Backspace clears the whole value, just as a first key replaces it.
        // After typing has begun it shortens the text, "ab" to "a".
        std::string text = typing_ ? Text() : std::string();
        if (!text.empty()) text.pop_back();
        SetTextSilently(text);
        typing_ = true;
        if (link_) link_->SetModified();
        Change();
    } else if (static_cast<unsigned char>(key) >= 32) {
        // Control characters are ignored. The unsigned cast keeps bytes from 128 up, which would
        // be negative where char is signed and so be lost.
        TypeText(std::string(1, key));
    }
}

void TcxCustomEdit::ApplyTyped() {
    // Without typing there is nothing to convert, so leaving an untouched editor fires no event
    // and cannot raise on its text.
    if (!typing_) return;
    const Variant value = TextToValue(Trim(Text())); // raises on a value it cannot read
    // Cleared only after the conversion has succeeded, so text that cannot be read stays on show,
    // still counted as typed, for the user to correct.
    typing_ = false;
    value_ = value;
    // Puts the typed text into the editor's own format: in a calc edit with DisplayFormat "0.00",
    // a typed "5" becomes "5.00".
    SetTextSilently(ValueToText(value));
    if (OnEditValueChanged) OnEditValueChanged(this);
}

// A bound editor goes through the link, whose OnUpdateData handler calls ApplyTyped and then
// writes the field. If the text cannot be converted, the exception skips the inherited exit.
void TcxCustomEdit::DoExit() {
    if (link_) link_->UpdateRecord();
    else ApplyTyped();
    TcxControl::DoExit();
}

// A choice from a list or a tick reaches the field at once instead of waiting for the exit.
// SetEditValue comes first because it marks the link modified, and Click comes last so that its
// handlers find the new value in place.
void TcxCustomEdit::ChooseValue(const Variant& value) {
    if (!BeginUserEdit()) return;
    SetEditValue(value);
    if (link_) link_->UpdateRecord();
    Click();
}

// ---- Editors ----------------------------------------------------------------

TDateTime TcxCustomDateEdit::Date() const { return EditValue().IsNull() ? TDateTime() : EditValue().AsDateTime(); }

// Text that is no date raises in StrToDateTime, and ApplyTyped lets that through to whoever is
// leaving the editor.
Variant TcxCustomDateEdit::TextToValue(const std::string& text) const {
    return text.empty() ? Variant() : Variant(StrToDateTime(text));
}

// Only the date is shown. A time of day stays in the value until the user types over it.
std::string TcxCustomDateEdit::ValueToText(const Variant& value) const {
    return value.IsNull() ? std::string() : DateToStr(value.AsDateTime());
}

Variant TcxCustomCalcEdit::TextToValue(const std::string& text) const {
    if (text.empty()) return Variant();
    std::string digits;
    // Thousand separators are dropped because StrToFloat does not accept them: with a comma as
    // separator, "1,234" is read as 1234.
    for (char c : text)
        if (c != CurrentFormatSettings().thousandSeparator) digits += c;
    return Variant(StrToFloat(digits));
}

std::string TcxCustomCalcEdit::ValueToText(const Variant& value) const {
    if (value.IsNull()) return {};
    return Properties.DisplayFormat.empty() ? FloatToStr(value.AsFloat()) : FormatFloat(Properties.DisplayFormat, value.AsFloat());
}

void TcxCustomMemo::DefaultKeyPress(char& key) {
    // Enter arrives as a carriage return, which the inherited handler would ignore as a control
    // character; here it becomes a line break in the text.
    if (key == '\r') TypeText("\n");
    else TcxCustomTextEdit::DefaultKeyPress(key);
}

// Null counts as unchecked. A text value is compared with each item of ValueChecked without regard
// to case, so with "S;Y" both "s" and "Y" are checked.
bool TcxCustomCheckBox::Checked() const {
    const Variant v = EditValue();
    if (v.IsNull()) return false;
    if (v.Type() == VarType::Boolean) return v.AsBoolean();
    for (const std::string& item : Split(Properties.ValueChecked, ';'))
        if (SameText(Trim(item), v.AsString())) return true;
    return false;
}

void TcxCustomCheckBox::SetChecked(bool checked) {
    const Variant current = EditValue();
    // A Boolean value stays Boolean, and so does an unbound box with "True" as its checked value.
    // Otherwise the first item of the matching list is stored, "S" for "S;Y".
    if (current.Type() == VarType::Boolean || (!link_ && Properties.ValueChecked == "True"))
        SetEditValue(Variant(checked));
    else
        SetEditValue(Variant(FirstOf(checked ? Properties.ValueChecked : Properties.ValueUnchecked)));
}

void TcxCustomCheckBox::UserClick() {
    if (!BeginUserEdit()) return;
    // The field's type decides here, not the current value, since a null in a Boolean field has no
    // Boolean type to go by. Null reads as unchecked, so the first click ticks the box.
    const bool boolean = link_ && link_->Field() && link_->Field()->DataType() == TFieldType::ftBoolean;
    ChooseValue(boolean || (!link_ && Properties.ValueChecked == "True")
                    ? Variant(!Checked())
                    : Variant(FirstOf(!Checked() ? Properties.ValueChecked : Properties.ValueUnchecked)));
}

std::string TcxCustomCheckBox::DisplayValue() const {
    const std::string mark = Checked() ? "[x]" : "[ ]";
    return caption_.empty() ? mark : mark + " " + caption_;
}

void TcxCustomCheckBox::DefaultKeyPress(char& key) {
    if (key == ' ') UserClick();
}

// Values, when filled, holds what is stored and Items what is shown, matched by position. With
// Items "Cash", "Card" and Values "1", "2", the value "2" gives index 1 and DisplayValue answers
// "Card". The match is case-sensitive; null or an unlisted value gives -1.
int TcxCustomRadioGroup::ItemIndex() const {
    const Variant v = EditValue();
    if (v.IsNull()) return -1;
    const TStringList& list = Properties.Values.Count() > 0 ? Properties.Values : Properties.Items;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == v.AsString()) return i;
    return -1;
}

void TcxCustomRadioGroup::SetItemIndex(int index) {
    const TStringList& list = Properties.Values.Count() > 0 ? Properties.Values : Properties.Items;
    // An index outside the list, such as -1, clears the value to null.
    SetEditValue(index >= 0 && index < list.Count() ? Variant(list[index]) : Variant());
}

bool TcxCustomRadioGroup::SelectItemByUser(int index) {
    const TStringList& list = Properties.Values.Count() > 0 ? Properties.Values : Properties.Items;
    if (index < 0 || index >= list.Count()) return false;
    ChooseValue(Variant(list[index]));
    return true;
}

std::string TcxCustomRadioGroup::DisplayValue() const {
    const int index = ItemIndex();
    // The index may come from Values, so it is checked against Items too, which can be shorter.
    return index >= 0 && index < Properties.Items.Count() ? Properties.Items[index] : std::string();
}

// The editor's value is the key; the text is looked up in the list by that key. Without an open
// list, or for a key it lacks, the text is empty while the value itself is kept.
std::string TcxCustomLookupComboBox::ValueToText(const Variant& value) const {
    TDataSet* list = Properties.ListSource ? Properties.ListSource->DataSet() : nullptr;
    if (value.IsNull() || !list || !list->Active()) return {};
    const Variant shown = list->Lookup(Properties.KeyFieldNames, value, FirstOf(Properties.ListFieldNames));
    return shown.IsNull() ? std::string() : shown.AsString();
}

bool TcxCustomLookupComboBox::SelectItemByUser(int index) {
    TDataSet* list = Properties.ListSource ? Properties.ListSource->DataSet() : nullptr;
    if (!list || !list->Active() || index < 0 || index >= list->RecordCount()) return false;
    // Moves the list dataset's own cursor, as the key is read from its current record. Items count
    // from 0 and records from 1, so index 0 is record 1.
    list->SetRecNo(index + 1);
    ChooseValue(list->FieldByName(Properties.KeyFieldNames)->AsVariant());
    return true;
}

void TcxCustomLookupComboBox::SelectAll() {
    typed_.clear();
    TcxCustomTextEdit::SelectAll();
}

// Searches as the user types: the letters gather in typed_, and the first record whose shown text
// starts with them is chosen at once. With no match the value stays but the letters are kept, so
// later keys extend the same search until SelectAll, Backspace or Escape clears it.
void TcxCustomLookupComboBox::TypeText(const std::string& text) {
    typed_ += text;
    TDataSet* list = Properties.ListSource ? Properties.ListSource->DataSet() : nullptr;
    if (!list || !list->Active()) return;
    TField* shown = list->FieldByName(FirstOf(Properties.ListFieldNames));
    for (int recNo = 1; recNo <= list->RecordCount(); ++recNo)
        if (StartsText(typed_, list->DisplayTextAt(recNo, shown))) {
            SelectItemByUser(recNo - 1);
            return;
        }
}

void TcxCustomLookupComboBox::DefaultKeyPress(char& key) {
    if (static_cast<unsigned char>(key) >= 32) TypeText(std::string(1, key));
    else if (key == 8 || key == 27) typed_.clear();
}

// ---- Grid columns and views -------------------------------------------------

TcxGridColumn::~TcxGridColumn() {
    // The view holds plain pointers to its columns, so a column must leave both the list and the
    // focus before it is gone.
    if (view_) {
        std::erase(view_->columns_, this);
        if (view_->focused_ == this) view_->focused_ = nullptr;
    }
}

int TcxGridColumn::Index() const {
    if (!view_) return -1;
    const auto& list = view_->columns_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Looked up by name on each call, so no pointer outlives a closed dataset. Callers must expect
// nullptr for a column without a view, an open dataset or a matching field.
TField* TcxGridColumn::Field() const {
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    return dataSet && dataSet->Active() && !DataBinding.FieldName.empty() ? dataSet->FindField(DataBinding.FieldName)
                                                                          : nullptr;
}

// Every level can forbid editing: the view, the column, its properties and the field. A column
// without a field cannot be edited.
bool TcxGridColumn::Editable() const {
    const TField* field = Field();
    return view_ && view_->OptionsData.Editing && Options.Editing && !Properties.ReadOnly && field && !field->ReadOnly();
}

bool TcxGridColumn::SetTextProperty(const std::string& property, const std::string& value) {
    if (!SameText(property, "Caption")) return false;
    Caption = value;
    return true;
}

bool TcxGridColumn::GetTextProperty(const std::string& property, std::string& value) const {
    if (!SameText(property, "Caption")) return false;
    value = Caption;
    return true;
}

TcxCustomGridView::~TcxCustomGridView() {
    // Columns and grid may outlive the view; with their pointers cleared, their own destructors do
    // not reach back into it.
    for (TcxGridColumn* column : columns_) column->view_ = nullptr;
    if (grid_ && grid_->view_ == this) grid_->view_ = nullptr;
}

TDataSet* TcxCustomGridView::DataSet() const { return DataController.DataSource ? DataController.DataSource->DataSet() : nullptr; }

void TcxCustomGridView::AddColumn(TcxGridColumn* column) {
    // Adding a column the view already has does nothing, so it keeps its place and is never listed
    // twice.
    if (!column || column->view_ == this) return;
    if (column->view_) std::erase(column->view_->columns_, column);
    column->view_ = this;
    columns_.push_back(column);
    if (!focused_) focused_ = column;
}

// Nulls are skipped for every kind of summary. Over 10, null and 20 the count is 2, the sum 30 and
// the average 15, not 10.
std::string TcxCustomGridView::FooterText(const TcxGridColumn* column) const {
    TDataSet* dataSet = DataSet();
    const TField* field = column ? column->Field() : nullptr;
    if (!dataSet || !dataSet->Active() || !field || column->Summary.FooterKind == skNone) return {};
    Decimal total;
    int values = 0;
    for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo) {
        const Variant value = dataSet->ValueAt(recNo, field);
        if (value.IsNull()) continue;
        // A count does not convert the values, so it also works on columns whose text is no
        // number.
        if (column->Summary.FooterKind != skCount) total = total + value.AsDecimal();
        ++values;
    }
    Decimal summary = column->Summary.FooterKind == skCount ? Decimal(values) : total;
    // With no values the average is zero, which avoids dividing by zero.
    if (column->Summary.FooterKind == skAverage) summary = values == 0 ? Decimal() : total.Divide(Decimal(values), 10);
    return column->Summary.FooterFormat.empty() ? summary.ToString() : FormatFloat(column->Summary.FooterFormat, summary);
}

namespace {
// A headless grid measures text by characters: an average character of the
// grids' font and the padding on both sides of a cell, in pixels.
constexpr int kPixelsPerCharacter = 7;
constexpr int kCellPadding = 8;
} // namespace

// Each shown column gets the width of its longest text, caption included: 10 characters give 10 *
// 7 + 2 * 8 = 86 pixels. All records are read for every column with a field, so the cost grows
// with the dataset.
void TcxCustomGridView::ApplyBestFit() {
    TDataSet* dataSet = DataSet();
    for (TcxGridColumn* column : columns_) {
        if (!column->Shown()) continue;
        int characters = Utf8Length(column->Caption);
        const TField* field = column->Field();
        if (dataSet && dataSet->Active() && field)
            for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo)
                characters = std::max(characters, Utf8Length(dataSet->DisplayTextAt(recNo, field)));
        column->Width = characters * kPixelsPerCharacter + 2 * kCellPadding;
    }
}

// With ColumnAutoWidth the shown columns share the grid's width in proportion: widths of 100 and
// 300 in a grid 200 wide are drawn as 50 and 150. Width itself is not changed.
int TcxCustomGridView::DrawnWidth(const TcxGridColumn* column) const {
    if (!column || !column->Shown()) return 0;
    if (!OptionsView.ColumnAutoWidth || !grid_ || grid_->Width() <= 0) return column->Width;
    long long total = 0;
    for (const TcxGridColumn* c : columns_)
        if (c->Shown()) total += c->Width;
    if (total <= 0) return column->Width;
    // Multiplied as long long so that large widths do not overflow, and before dividing so that
    // the ratio is not lost. The result rounds down, so the columns can fall a few pixels short of
    // the grid.
    return static_cast<int>(static_cast<long long>(column->Width) * grid_->Width() / total);
}

std::vector<TcxGridColumn*> TcxCustomGridView::GroupColumns() const {
    std::vector<TcxGridColumn*> groups;
    for (TcxGridColumn* column : columns_)
        if (column->GroupIndex >= 0 && column->Field()) groups.push_back(column);
    // The stable sort keeps columns with the same GroupIndex in view order, so the nesting is
    // predictable.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const TcxGridColumn* a, const TcxGridColumn* b) { return a->GroupIndex < b->GroupIndex; });
    return groups;
}

namespace {

// The group rows of `records` by groups[level] and, under each, its records
// grouped by the next columns (or, past the last, the data rows).
void AddGroupRows(TDataSet& dataSet, const std::vector<TcxGridColumn*>& groups, size_t level,
                  const std::vector<int>& records, std::vector<TcxGridViewRow>& rows) {
    const int depth = static_cast<int>(level);
    // With no group columns this holds at level 0 already, and the records come out as a flat list
    // of depth 0.
    if (level == groups.size()) {
        for (int recNo : records) rows.push_back({recNo, depth, nullptr, {}});
        return;
    }
    const TcxGridColumn* column = groups[level];
    const TField* field = column->Field();
    struct Group {
        int first; // the record that shows the group's value
        std::vector<int> records;
    };
    std::vector<Group> found; // in the order their values first come
    std::map<std::string, size_t> byValue;
    for (int recNo : records) {
        const Variant value = dataSet.ValueAt(recNo, field);
        // The "=" keeps null apart from an empty text: null has the key "" and an empty text the
        // key "=", so they form two groups.
        const std::string key = value.IsNull() ? std::string() : "=" + value.AsString();
        // The map only finds a group's position in found. The position is stored when the value is
        // new; otherwise the record joins the group already there.
        const auto [at, added] = byValue.try_emplace(key, found.size());
        if (added) found.push_back({recNo, {}});
        found[at->second].records.push_back(recNo);
    }
    for (const Group& group : found) {
        const std::string value = dataSet.DisplayTextAt(group.first, field);
        // A group row has record number 0 and carries its column, while a data row has a record
        // number and no column.
        rows.push_back({0, depth, column, column->Caption.empty() ? value : column->Caption + ": " + value});
        AddGroupRows(dataSet, groups, level + 1, group.records, rows);
    }
}

} // namespace

// Built anew on each call from all records, so it follows the current data and grouping. MoveRow
// steps through this same order.
std::vector<TcxGridViewRow> TcxCustomGridView::ViewRows() const {
    TDataSet* dataSet = DataSet();
    std::vector<TcxGridViewRow> rows;
    if (!dataSet || !dataSet->Active()) return rows;
    std::vector<int> records;
    for (int recNo = 1; recNo <= dataSet->RecordCount(); ++recNo) records.push_back(recNo);
    AddGroupRows(*dataSet, GroupColumns(), 0, records, rows);
    return rows;
}

TcxGridColumn* TcxCustomGridView::GetColumnByFieldName(const std::string& fieldName) const {
    for (TcxGridColumn* column : columns_)
        if (SameText(column->DataBinding.FieldName, fieldName)) return column;
    return nullptr;
}

// ---- TcxGrid ----------------------------------------------------------------

TcxGrid::~TcxGrid() {
    if (view_) view_->grid_ = nullptr;
}

void TcxGrid::SetActiveView(TcxCustomGridView* view) {
    // The old view is released before the new one is linked, so choosing the view already active
    // leaves it linked.
    if (view_) view_->grid_ = nullptr;
    view_ = view;
    if (view_) view_->grid_ = this;
}

bool TcxGrid::SelectRowByUser(int recNo) {
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    if (!dataSet || !dataSet->HasRecord(recNo)) return false;
    // Must come before the record moves: the typed text belongs to the current record and would
    // otherwise land on the new one. If validation raises, the row stays where it is.
    WritePending();
    dataSet->SetRecNo(recNo);
    view_->SelectedRecNos = {recNo};
    if (view_->OnFocusedRecordChanged) view_->OnFocusedRecordChanged(view_);
    if (view_->OnCellClick) view_->OnCellClick(view_, view_->FocusedColumn());
    return true;
}

bool TcxGrid::ClickCellByUser(int recNo, const std::string& column, bool doubleClick) {
    TcxGridColumn* c = ColumnByName(column);
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    if (!c || !c->Shown() || !dataSet || !dataSet->HasRecord(recNo)) return false;
    // The column is focused before the row is selected because SelectRowByUser reports the click
    // with the focused column. Where Focusing is off, the row is still clicked but the focus stays
    // on its former column.
    if (c->Options.Focusing) FocusColumnByUser(c);
    if (!SelectRowByUser(recNo)) return false;
    if (doubleClick) DblClick();
    return true;
}

void TcxGrid::DblClick() {
    TcxControl::DblClick();
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    // A double-click on an empty or closed grid hits no cell, so only the inherited event runs.
    if (dataSet && dataSet->Active() && !dataSet->IsEmpty() && view_->OnCellDblClick) view_->OnCellDblClick(view_);
}

// Needs MultiSelect. The row becomes the current record even when the click takes it out of the
// selection: with 2 and 3 selected, toggling 3 leaves 2 selected and 3 current.
bool TcxGrid::ToggleRowByUser(int recNo) {
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    if (!dataSet || !view_->OptionsSelection.MultiSelect || !dataSet->HasRecord(recNo)) return false;
    dataSet->SetRecNo(recNo);
    auto& selected = view_->SelectedRecNos;
    if (std::find(selected.begin(), selected.end(), recNo) != selected.end()) std::erase(selected, recNo);
    else selected.push_back(recNo);
    return true;
}

std::string TcxGrid::CellText(int recNo, const TcxGridColumn* column) const {
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    const TField* field = column ? column->Field() : nullptr;
    if (!dataSet || !field) return {};
    // Text being typed is not in the field yet, so the cell under edit shows the text itself.
    if (pending_ && recNo == dataSet->RecNo() && column == view_->FocusedColumn()) return editText_;
    // A lookup cell shows the list's text of its key, and nothing for a key the list lacks.
    if (TDataSet* list = column->Properties.ListSource ? column->Properties.ListSource->DataSet() : nullptr) {
        const Variant key = dataSet->ValueAt(recNo, field);
        if (key.IsNull() || !list->Active()) return {};
        const Variant shown =
            list->Lookup(column->Properties.KeyFieldNames, key, FirstOf(column->Properties.ListFieldNames));
        return shown.IsNull() ? std::string() : shown.AsString();
    }
    return dataSet->DisplayTextAt(recNo, field);
}

// Columns are tried in view order, and the first to match by name, field or caption wins, even if
// a later one matches by name.
TcxGridColumn* TcxGrid::ColumnByName(const std::string& column) const {
    if (!view_) return nullptr;
    for (int i = 0; i < view_->ColumnCount(); ++i) {
        TcxGridColumn* c = view_->Columns(i);
        if (SameText(c->Name(), column) || SameText(c->DataBinding.FieldName, column) || SameText(c->Caption, column))
            return c;
    }
    return nullptr;
}

namespace {

// The editable, visible column of a grid whose view has a current record.
TcxGridColumn* EditableCell(const TcxGrid& grid, const std::string& column) {
    TcxGridColumn* c = grid.ColumnByName(column);
    TDataSet* dataSet = grid.ActiveView() ? grid.ActiveView()->DataSet() : nullptr;
    if (!c || !c->Shown() || !c->Editable() || !dataSet || !dataSet->Active() || dataSet->IsEmpty()) return nullptr;
    return c;
}

} // namespace

bool TcxGrid::TypeCellByUser(const std::string& column, const std::string& text) {
    TcxGridColumn* c = EditableCell(*this, column);
    if (!c) return false;
    FocusColumnByUser(c);
    // An OnFocusedItemChanged handler may have moved the focus elsewhere, and the text would then
    // go into the wrong cell.
    if (view_->FocusedColumn() != c) return false;
    // Starts the cell afresh, so the test after TypeText tells whether the text was really taken.
    pending_ = false;
    TypeText(text);
    if (!pending_) return false;
    WritePending();
    return true;
}

void TcxGrid::FocusColumnByUser(TcxGridColumn* column) {
    if (!view_ || !column || column->GridView() != view_) return;
    // WritePending writes to the column that has the focus, so it has to run before the focus
    // changes.
    WritePending();
    TcxGridColumn* previous = view_->FocusedColumn();
    view_->SetFocusedColumn(column);
    if (previous != column && view_->OnFocusedItemChanged) view_->OnFocusedItemChanged(view_, previous, column);
}

// Goes round the columns as a ring. With 4 columns, forward from 3 gives 0; backward from 0 gives
// -1, which the added count turns into 3. The last step returns to the start, so a lone focusable
// column finds itself; nullptr means none can take the focus.
TcxGridColumn* TcxGrid::NextColumn(bool forward) const {
    const int count = view_->ColumnCount();
    const int start = view_->FocusedColumn() ? view_->FocusedColumn()->Index() : -1;
    for (int step = 1; step <= count; ++step) {
        const int i = ((start + (forward ? step : -step)) % count + count) % count;
        TcxGridColumn* c = view_->Columns(i);
        if (c->Shown() && c->Options.Focusing) return c;
    }
    return nullptr;
}

bool TcxGrid::TickCellByUser(const std::string& column) {
    TcxGridColumn* c = EditableCell(*this, column);
    if (!c) return false;
    WritePending();
    view_->SetFocusedColumn(c);
    TDataSet* dataSet = view_->DataSet();
    // A record already being edited or inserted is used as it is; only a browsing dataset has to
    // be put into edit.
    if (dataSet->State() == TDataSetState::dsBrowse) dataSet->Edit();
    TField* field = c->Field();
    const bool checked = SameText(field->AsString(), c->Properties.ValueChecked);
    field->SetAsString(checked ? c->Properties.ValueUnchecked : c->Properties.ValueChecked);
    // Posted before the event, so the handler finds the record already saved.
    if (c->Properties.ImmediatePost) dataSet->Post();
    if (c->OnEditValueChanged) c->OnEditValueChanged(c);
    return true;
}

// Ctrl or Alt with Tab is not claimed, but Shift+Tab is, since DefaultKeyDown uses it to go back a
// column.
bool TcxGrid::WantsKey(Word key, TShiftState shift) const {
    if (key == VK_TAB && view_ && view_->OptionsBehavior.GoToNextCellOnTab && !(shift & (ssCtrl | ssAlt))) return true;
    if (key == VK_RETURN && (shift & ssCtrl)) return true;
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

void TcxGrid::DefaultKeyDown(Word& key, TShiftState shift) {
    TDataSet* dataSet = view_ ? view_->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active()) return;
    const int index = view_->FocusedColumn() ? view_->FocusedColumn()->Index() : -1;
    switch (key) {
    case VK_UP: WritePending(); MoveRow(false); break;
    case VK_DOWN: WritePending(); MoveRow(true); break;
    case VK_LEFT:
        if (index > 0) FocusColumnByUser(view_->Columns(index - 1));
        break;
    case VK_RIGHT:
        if (index + 1 < view_->ColumnCount()) FocusColumnByUser(view_->Columns(index + 1));
        break;
    case VK_TAB:
        if (!view_->OptionsBehavior.GoToNextCellOnTab) return;
        FocusColumnByUser(NextColumn(!(shift & ssShift)));
        break;
    case VK_RETURN: {
        if (!(shift & ssCtrl)) return;
        TcxGridColumn* column = view_->FocusedColumn();
        if (!column || !column->Editable() || !column->Properties.OnButtonClick) return;
        // The button's handler may read the field, so what was typed is written first.
        WritePending();
        column->Properties.OnButtonClick(column);
        break;
    }
    default: return;
    }
    // A zero key marks it as used. The branches that return early leave the key for others to
    // handle.
    key = 0;
}

// With grouping, rows are drawn in another order than the dataset's. If records 1 and 3 share a
// group and 2 has its own, the order is 1, 3, 2, so Down from 1 goes to 3. At either end the
// record stays.
void TcxGrid::MoveRow(bool down) {
    TDataSet* dataSet = view_->DataSet();
    if (view_->GroupColumns().empty()) {
        if (down) dataSet->Next();
        else dataSet->Prior();
        return;
    }
    std::vector<int> drawn;
    for (const TcxGridViewRow& row : view_->ViewRows())
        if (!row.IsGroup()) drawn.push_back(row.RecNo);
    const auto current = std::find(drawn.begin(), drawn.end(), dataSet->RecNo());
    if (current == drawn.end()) return;
    if (down && current + 1 != drawn.end()) dataSet->SetRecNo(*(current + 1));
    if (!down && current != drawn.begin()) dataSet->SetRecNo(*(current - 1));
}

void TcxGrid::TypeText(const std::string& text) {
    TcxGridColumn* column = view_ ? view_->FocusedColumn() : nullptr;
    if (!column || !column->Editable()) return;
    TDataSet* dataSet = view_->DataSet();
    // The first key opens the record for editing, but the field keeps its value until
    // WritePending. As in the editors, typing replaces the cell's text rather than adding to it.
    if (dataSet->State() == TDataSetState::dsBrowse) dataSet->Edit();
    if (!pending_) editText_.clear();
    pending_ = true;
    editText_ += text;
}

void TcxGrid::DefaultKeyPress(char& key) {
    // Backspace only shortens text being typed. Emptied text stays pending, so leaving the cell
    // then writes an empty value.
    if (key == 8 && pending_ && !editText_.empty()) editText_.pop_back();
    else if (key == '\r' && view_ && view_->OptionsBehavior.GoToNextCellOnEnter) FocusColumnByUser(NextColumn(true));
    else if (key == '\r') WritePending();
    else if (static_cast<unsigned char>(key) >= 32) TypeText(std::string(1, key));
}

void TcxGrid::WritePending() {
    if (!pending_) return;
    // Cleared before any handler runs, so one that moves the focus or row does not write the same
    // text again.
    pending_ = false;
    TcxGridColumn* column = view_ ? view_->FocusedColumn() : nullptr;
    TField* field = column ? column->Field() : nullptr;
    if (!field) return;
    if (column->Properties.OnValidate) {
        Variant value = editText_.empty() ? Variant() : Variant(editText_);
        std::string errorText;
        bool error = false;
        column->Properties.OnValidate(column, value, errorText, error);
        // The exception leaves before the field is set, so a rejected text never reaches the
        // record, and it also stops the move or exit that asked for the write.
        if (error) throw Exception(errorText);
    }
    field->SetText(editText_);
    // A lookup cell's choice is posted at once when its properties say so.
    if (column->Properties.ListSource && column->Properties.ImmediatePost) view_->DataSet()->Post();
    if (column->OnEditValueChanged) column->OnEditValueChanged(column);
}

void TcxGrid::DoExit() {
    // Written while the grid still has its focused cell; a rejected text raises here and the
    // inherited exit does not run.
    WritePending();
    TcxControl::DoExit();
}

// The handler changes the colours in place; without one the cell keeps the defaults.
TcxCellColors TcxCustomGridView::CellColors(int recNo, TcxGridColumn* column) {
    TcxCellColors colors;
    if (OnCustomDrawCell) OnCustomDrawCell(this, recNo, column, colors);
    return colors;
}

} // namespace platform

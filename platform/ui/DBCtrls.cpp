/*
 * Ties edits, memos, check boxes, radio groups, combo boxes, lookups, date and numeric edits to
 * one field of a data source's current row. The data-aware constructors give their link a show
 * step, run when data or the active state changes, and, except for the label and the lookup, a
 * write step for the pending value. User input first puts the dataset into edit and then marks the
 * link modified; DoExit calls UpdateRecord to have it written. The showing flag keeps text set by
 * a show step from counting as typing.
 */
#include "platform/ui/DBCtrls.h"

#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"

#include <cmath>

namespace platform {

namespace {

// Case and blanks around the items do not matter: in the list "True;Sim;1" the value " sim "
// matches the second item.
bool InList(const std::string& list, const std::string& value) {
    for (const std::string& item : Split(list, ';'))
        if (SameText(Trim(item), Trim(value))) return true;
    return false;
}

// Serves both the value a check box writes and the list field a lookup shows. The empty check
// keeps front() from being called on an empty vector.
std::string FirstOf(const std::string& list) {
    const auto items = Split(list, ';');
    return items.empty() ? std::string() : Trim(items.front());
}

} // namespace

// ---- TFieldControl ----------------------------------------------------------

int TFieldControl::FieldTextLimit() const {
    const TField* field = Field();
    // Zero means the field sets no limit, so the Size of a number or date field is not taken for a
    // count of characters.
    if (!field || (field->DataType() != TFieldType::ftString && field->DataType() != TFieldType::ftMemo)) return 0;
    return field->Size();
}

// One show step serves both events, so it also runs on opening and closing and has to cope with a
// null Field(). It is copied twice, while write is needed once and can be moved.
void TFieldControl::BindLink(std::function<void()> show, std::function<void()> write) {
    link_.OnDataChange = show;
    link_.OnActiveChange = show;
    link_.OnUpdateData = std::move(write);
}

void TFieldControl::Showing(const std::function<void()>& show) {
    // The earlier value is put back rather than false, so a nested call leaves the outer one still
    // marked as showing.
    const bool was = link_.showing;
    link_.showing = true;
    try {
        show();
    } catch (...) {
        // If the flag stayed true after a throw, FieldTextChanged would ignore all later typing.
        link_.showing = was;
        throw;
    }
    link_.showing = was;
}

// ---- TDBText ----------------------------------------------------------------

TDBText::TDBText(TComponent* owner) : TCustomLabel(owner) {
    BindLink([this] { SetText(Field() ? Field()->DisplayText() : std::string()); }, {});
}

// ---- TDBEdit ----------------------------------------------------------------

TDBEdit::TDBEdit(TComponent* owner) : TCustomMaskEdit(owner) {
    // The lambdas call virtual methods later, through this, so a derived class can replace how the
    // field is shown or written.
    BindLink([this] { ShowField(); }, [this] { WriteField(); });
}

void TDBEdit::ShowField() {
    Showing([this] {
        TField* field = Field();
        // The edit form of the value appears only while the control has the focus and the field
        // can be modified; otherwise the display form does.
        SetText(!field ? std::string() : focused_ && link_.CanModify() ? field->Text() : field->DisplayText());
    });
}

void TDBEdit::WriteField() {
    if (Field()) Field()->SetText(Text());
}

bool TDBEdit::BeginUserEdit() { return FieldBeginEdit(ReadOnly()); }
// The control's own MaxLength wins over the field: with MaxLength 0 and a string field of size 40
// the limit is 40, with MaxLength 10 it is 10.
int TDBEdit::TextLimit() const { return MaxLength() > 0 ? MaxLength() : FieldTextLimit(); }

void TDBEdit::TextChanged() {
    FieldTextChanged();
    TCustomMaskEdit::TextChanged();
}

void TDBEdit::DoEnter() {
    // Must be set before ShowField, which reads it to choose the edit form. A pending value is
    // left alone, as showing the field would overwrite it.
    focused_ = true;
    if (!link_.Modified()) ShowField();
    TCustomMaskEdit::DoEnter();
}

void TDBEdit::DoExit() {
    link_.UpdateRecord(); // a value the field refuses keeps the focus here
    // Not reached when the write throws, so the text then stays in its edit form. After a normal
    // exit ShowField runs again to bring back the display form.
    focused_ = false;
    if (!link_.Modified()) ShowField();
    TCustomMaskEdit::DoExit();
}

void TDBEdit::DefaultKeyPress(char& key) {
    // Escape (27) drops the typed text and selects what is shown, so the next key replaces it.
    // Zeroing the key and returning keeps it from the base class.
    if (key == 27) {
        link_.Reset();
        SelectAll();
        key = 0;
        return;
    }
    TCustomMaskEdit::DefaultKeyPress(key);
}

// ---- TDBMemo ----------------------------------------------------------------

TDBMemo::TDBMemo(TComponent* owner) : TCustomMemo(owner) {
    // Reads and writes the plain string, with no separate edit and display forms, so unlike
    // TDBEdit the memo need not be shown again when the focus changes.
    BindLink([this] { Showing([this] { SetText(Field() ? Field()->AsString() : std::string()); }); },
             [this] { if (Field()) Field()->SetAsString(Text()); });
}

bool TDBMemo::BeginUserEdit() { return FieldBeginEdit(ReadOnly()); }
int TDBMemo::TextLimit() const { return MaxLength() > 0 ? MaxLength() : FieldTextLimit(); }

void TDBMemo::TextChanged() {
    FieldTextChanged();
    TCustomMemo::TextChanged();
}

void TDBMemo::DoExit() {
    // Comes before the base call, so a write that throws also stops the base class's exit
    // handling.
    link_.UpdateRecord();
    TCustomMemo::DoExit();
}

// ---- TDBCheckBox ------------------------------------------------------------

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
    BindLink(
        [this] {
            Showing([this] {
                TField* field = Field();
                // Null is tested before the type, so a null Boolean is grayed and not read as
                // false. With ValueChecked "True;Sim;1", a text field holding "1" is checked, and
                // one holding "X", found in neither list, is grayed.
                if (!field || field->IsNull()) SetState(cbGrayed);
                else if (field->DataType() == TFieldType::ftBoolean) SetState(field->AsBoolean() ? cbChecked : cbUnchecked);
                else if (InList(ValueChecked, field->AsString())) SetState(cbChecked);
                else if (InList(ValueUnchecked, field->AsString())) SetState(cbUnchecked);
                else SetState(cbGrayed);
            });
        },
        [this] {
            TField* field = Field();
            if (!field) return;
            // Grayed is stored as null. Other fields than Boolean get the first item of the list,
            // so with "True;Sim;1" a row that held "1" holds "True" once the box was cleared,
            // checked again and written.
            if (State() == cbGrayed) field->Clear();
            else if (field->DataType() == TFieldType::ftBoolean) field->SetAsBoolean(Checked());
            else field->SetText(FirstOf(Checked() ? ValueChecked : ValueUnchecked));
        });
}

void TDBCheckBox::Toggle() {
    // Edit() is asked before the state changes, so a dataset that refuses leaves the box as it
    // was. The new state then waits as a pending value until UpdateRecord.
    if (ReadOnly() || !link_.Edit()) return;
    TCustomCheckBox::Toggle();
    link_.SetModified();
}

void TDBCheckBox::DoExit() {
    link_.UpdateRecord();
    TCustomCheckBox::DoExit();
}

// ---- TDBRadioGroup ----------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {
    BindLink([this] { ShowField(); },
             [this] {
                 if (Field()) {
                     if (ItemIndex() < 0) Field()->Clear();
                     else Field()->SetText(Value());
                 }
             });
}

std::string TDBRadioGroup::Value() const {
    const int index = ItemIndex();
    if (index < 0) return {};
    // With Values empty the caption itself is stored; with Values "M" and "F", index 1 stores "F".
    return index < Values.Count() ? Values[index] : Items[index];
}

void TDBRadioGroup::ShowField() {
    Showing([this] {
        int index = -1;
        if (TField* field = Field(); field && !field->IsNull()) {
            // The match is exact, case included, and the first of equal entries wins. A null or
            // unlisted value keeps -1, so no button is chosen.
            const std::string value = field->AsString();
            const TStringList& list = Values.Count() > 0 ? Values : Items;
            for (int i = 0; i < list.Count() && index < 0; ++i)
                if (list[i] == value) index = i;
        }
        TCustomRadioGroup::SetItemIndex(index);
    });
}

void TDBRadioGroup::SelectByUser(int index) {
    // A refused edit returns before the base call, so the earlier choice stays.
    if (ReadOnly() || !link_.Edit()) return;
    TCustomRadioGroup::SelectByUser(index);
    link_.SetModified();
    link_.UpdateRecord(); // the choice reaches the field at once
}

void TDBRadioGroup::DoExit() {
    link_.UpdateRecord();
    TCustomRadioGroup::DoExit();
}

// ---- TDBComboBox ------------------------------------------------------------

TDBComboBox::TDBComboBox(TComponent* owner) : TCustomComboBox(owner) {
    BindLink(
        [this] {
            Showing([this] {
                const std::string value = Field() ? Field()->Text() : std::string();
                // A listed value is shown by selecting its item. One outside the list leaves no
                // selection, and its text appears only in styles other than csDropDownList.
                const int index = Items.IndexOf(value);
                if (index >= 0) SetItemIndex(index);
                else {
                    SetItemIndex(-1);
                    if (Style() != csDropDownList) SetText(value);
                }
            });
        },
        [this] { if (Field()) Field()->SetText(Text()); });
}

bool TDBComboBox::BeginUserEdit() { return FieldBeginEdit(ReadOnly()); }

void TDBComboBox::TextChanged() {
    FieldTextChanged();
    TCustomComboBox::TextChanged();
}

void TDBComboBox::DoExit() {
    // Catches a selected item that differs from the field but has not been marked as modified. An
    // item equal to the field's text is not marked here, so merely passing through the control
    // causes no write.
    if (!link_.showing && Field() && ItemIndex() >= 0 && Items[ItemIndex()] != Field()->Text()) link_.SetModified();
    link_.UpdateRecord();
    TCustomComboBox::DoExit();
}

// ---- TDBLookupControl -------------------------------------------------------

std::vector<std::string> ListChoices(const TDataSource* list, const std::string& listFields) {
    TDataSet* rows = list ? list->DataSet() : nullptr;
    std::vector<std::string> choices;
    if (!rows || !rows->Active()) return choices;
    const TField* shown = rows->FieldByName(FirstOf(listFields));
    // Record numbers start at 1 and the result at 0, so choice 0 is record 1; SelectItemByUser
    // relies on this order.
    for (int recNo = 1; recNo <= rows->RecordCount(); ++recNo) choices.push_back(rows->DisplayTextAt(recNo, shown));
    return choices;
}

TDBLookupControl::TDBLookupControl(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
    // There is no write step because SelectKeyValue sets the field directly. Without a field the
    // key becomes a null Variant and the text empty.
    BindLink([this] { SetKeyValue(Field() ? Field()->AsVariant() : Variant()); }, {});
}

// Changes only the key held and shown here; the bound field is not written.
void TDBLookupControl::SetKeyValue(const Variant& value) {
    keyValue_ = value;
    ShowKey();
}

void TDBLookupControl::ShowKey() {
    std::string text;
    TDataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    // A closed list, a null key or an unset KeyField shows an empty text, as does a null lookup
    // result, but keyValue_ is kept.
    if (list && list->Active() && !keyValue_.IsNull() && !KeyField.empty()) {
        const Variant shown = list->Lookup(KeyField, keyValue_, FirstOf(ListField));
        text = shown.IsNull() ? std::string() : shown.AsString();
    }
    SetTextSilently(text);
}

// With a field bound, the value goes to the field, and the show step from the constructor carries
// it to keyValue_. Without one the control keeps the key itself. A refused edit returns before
// Click and OnCloseUp.
void TDBLookupControl::SelectKeyValue(const Variant& value) {
    if (TField* field = Field()) {
        if (ReadOnly() || !link_.Edit()) return;
        field->SetAsVariant(value);
    } else {
        SetKeyValue(value);
    }
    Click();
    if (OnCloseUp) OnCloseUp(this);
}

bool TDBLookupControl::SelectItemByUser(int index) {
    TDataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (!list || !list->Active() || index < 0 || index >= list->RecordCount()) return false;
    // The list must move first, since the key is read from its current row. With 3 rows, index 2
    // moves to record 3 and index 3 is rejected above.
    list->SetRecNo(index + 1);
    SelectKeyValue(list->FieldByName(KeyField)->AsVariant());
    return true;
}

// Keys add up to one prefix: "S" then "a" searches for "S", then "Sa". A miss keeps the prefix, so
// later keys go on extending it until it is cleared.
void TDBLookupControl::TypeText(const std::string& text) {
    // Typing picks the first row whose shown value starts with the text typed.
    typed_ += text;
    TDataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (!list || !list->Active()) return;
    TField* shown = list->FieldByName(FirstOf(ListField));
    for (int recNo = 1; recNo <= list->RecordCount(); ++recNo)
        if (StartsText(typed_, list->DisplayTextAt(recNo, shown))) {
            SelectItemByUser(recNo - 1);
            return;
        }
}

void TDBLookupControl::DefaultKeyPress(char& key) {
    // The cast makes characters from 128 up count as printable where char is signed. Backspace (8)
    // and Escape (27) clear the whole prefix, not one character.
    if (static_cast<unsigned char>(key) >= 32) TypeText(std::string(1, key));
    else if (key == 8 || key == 27) typed_.clear();
}

// ---- Date edit --------------------------------------------------------------

TCustomDateEdit::TCustomDateEdit(TComponent* owner) : TCustomMaskEdit(owner) { SetEditMask("!99/99/9999;1;_"); }

// An unreadable text gives the zero date just as an empty one does, without throwing.
TDateTime TCustomDateEdit::Date() const {
    TDateTime date;
    return TryStrToDateTime(Trim(Text()), date) ? date : TDateTime();
}

void TCustomDateEdit::SetDate(TDateTime date) { SetText(date.value == 0 ? std::string() : DateToStr(date)); }

TDBDateEdit::TDBDateEdit(TComponent* owner) : TCustomDateEdit(owner) {
    BindLink(
        [this] {
            Showing([this] {
                TField* field = Field();
                SetText(!field || field->IsNull() ? std::string() : DateToStr(field->AsDateTime()));
            });
        },
        [this] {
            if (!Field()) return;
            // Blank text is stored as null. Anything else goes through the throwing conversion, so
            // a bad date stops the exit instead of being stored as no date.
            if (Trim(Text()).empty()) Field()->Clear();
            else Field()->SetAsDateTime(StrToDateTime(Trim(Text())));
        });
}

bool TDBDateEdit::BeginUserEdit() { return FieldBeginEdit(ReadOnly()); }

void TDBDateEdit::TextChanged() {
    FieldTextChanged();
    TCustomDateEdit::TextChanged();
}

void TDBDateEdit::DoExit() {
    link_.UpdateRecord();
    TCustomDateEdit::DoExit();
}

// ---- Numeric edit -----------------------------------------------------------

TCustomNumEdit::TCustomNumEdit(TComponent* owner) : TCustomEdit(owner) { SetAlignment(taRightJustify); }

// With ',' for thousands and '.' for decimals, "1,234.50" is read as 1234.5. Text that is no
// number, such as a lone "-", gives 0.
double TCustomNumEdit::Value() const {
    std::string digits;
    const FormatSettings& fs = CurrentFormatSettings();
    for (char c : Text())
        if (c != fs.thousandSeparator) digits += c;
    return StrToFloatDef(Trim(digits), 0.0);
}

void TCustomNumEdit::SetValue(double value) { SetText(FloatToStr(RoundTo(value, decimals_))); }

std::string TCustomNumEdit::DisplayValue() const {
    // Two decimals give the mask "#,##0.00", which shows 1234.5 as 1,234.50; zero decimals leave
    // out the point.
    const std::string mask = decimals_ > 0 ? "#,##0." + std::string(static_cast<size_t>(decimals_), '0') : "#,##0";
    return FormatFloat(mask, Value());
}

void TCustomNumEdit::DefaultKeyPress(char& key) {
    // Digits, the separators and a leading minus only.
    const FormatSettings& fs = CurrentFormatSettings();
    // Control characters below 32 pass, so Backspace and Escape keep working.
    const bool allowed = (key >= '0' && key <= '9') || key == fs.decimalSeparator || key == fs.thousandSeparator ||
                         key == '-' || static_cast<unsigned char>(key) < 32;
    if (!allowed) {
        key = 0;
        return;
    }
    TCustomEdit::DefaultKeyPress(key);
}

TDBNumEdit::TDBNumEdit(TComponent* owner) : TCustomNumEdit(owner) {
    BindLink(
        [this] {
            Showing([this] {
                TField* field = Field();
                SetText(!field || field->IsNull() ? std::string() : FloatToStr(field->AsFloat()));
            });
        },
        [this] {
            if (!Field()) return;
            // Tested before Value() is used, because that would turn an empty text into 0 instead
            // of null.
            if (Trim(Text()).empty()) Field()->Clear();
            else Field()->SetAsFloat(Value());
        });
}

bool TDBNumEdit::BeginUserEdit() { return FieldBeginEdit(ReadOnly()); }

void TDBNumEdit::TextChanged() {
    FieldTextChanged();
    TCustomNumEdit::TextChanged();
}

void TDBNumEdit::DoExit() {
    link_.UpdateRecord();
    TCustomNumEdit::DoExit();
}

} // namespace platform

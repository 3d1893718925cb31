/*
 * Gives the edit, memo, button, check box, radio button, combo box and list box controls their
 * response to keys, clicks and values set by code. Edits send typed text and backspace to
 * InsertTyped and DeleteBack, which ask BeginUserEdit before they touch the text. There is no
 * caret: typing appends at the end, unless the flag for a fully selected text makes it replace
 * everything. Combo and list boxes keep two paths apart, a SetItemIndex that raises no event
 * itself and a SelectByUser that does. Check boxes and radio buttons run Click from their setters,
 * after the new value is stored.
 */
#include "platform/ui/StdCtrls.h"

#include "platform/core/Text.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace platform {

// ---- TCustomEdit ------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
}

std::string TCustomEdit::DisplayValue() const {
    // One mask character per UTF-8 character, not per byte, so a two-byte letter shows as a single
    // mark.
    if (passwordChar_) return std::string(static_cast<size_t>(Utf8Length(Text())), passwordChar_);
    return Text();
}

void TCustomEdit::DoEnter() {
    // Set before the base call, so whatever the base runs on entry already finds the text
    // selected.
    if (autoSelect_) allSelected_ = true;
    TWinControl::DoEnter();
}

void TCustomEdit::DefaultKeyPress(char& key) {
    if (key == 8) {
        DeleteBack();
    } else if (static_cast<unsigned char>(key) >= 32) {
        InsertTyped(std::string(1, key));
    }
}

void TCustomEdit::TypeText(const std::string& text) { InsertTyped(text); }

void TCustomEdit::InsertTyped(const std::string& text) {
    // ReadOnly is tested first, so a read-only edit never asks BeginUserEdit, which may have side
    // effects in an override.
    if (ReadOnly() || !BeginUserEdit()) return;
    std::string piece = text;
    if (charCase_ == ecUpperCase) piece = UpperCase(piece);
    if (charCase_ == ecLowerCase) piece = LowerCase(piece);
    // With everything selected the old text doesn't count towards the limit, because it is about
    // to be replaced.
    std::string result = allSelected_ ? std::string() : Text();
    const int limit = TextLimit();
    if (limit > 0) {
        // Counted in characters. With a limit of 5 and the text "abc", room is 2, so typing "xyz"
        // adds "xy". A full edit returns before Modified is set.
        const int room = limit - Utf8Length(result);
        if (room <= 0) return;
        if (Utf8Length(piece) > room) piece = Utf8Copy(piece, 0, room);
    }
    allSelected_ = false;
    result += piece;
    modified_ = true;
    SetText(result);
}

void TCustomEdit::DeleteBack() {
    if (ReadOnly() || !BeginUserEdit()) return;
    std::string result = Text();
    if (allSelected_) {
        result.clear();
    } else if (!result.empty()) {
        // Drop the last character with its UTF-8 continuation bytes.
        size_t end = result.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(result[end]) & 0xC0) == 0x80) --end;
        // For "a" followed by the bytes C3 A9, end starts at A9, steps back to C3 and the erase
        // leaves "a". Erasing one byte would leave a broken sequence.
        result.erase(end);
    }
    allSelected_ = false;
    modified_ = true;
    SetText(result);
}

// ---- TCustomMemo ------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner) { SetAutoSelect(false); }

bool TCustomMemo::WantsKey(Word key, TShiftState) const {
    return (key == VK_RETURN && wantReturns_) || (key == VK_TAB && wantTabs_);
}

// Return and tab are below 32, so the base class would drop them. They are handled here, and go
// through InsertTyped to keep the read-only and length rules.
void TCustomMemo::DefaultKeyPress(char& key) {
    if (key == '\r') {
        if (wantReturns_) InsertTyped("\n");
    } else if (key == '\t') {
        if (wantTabs_) InsertTyped("\t");
    } else {
        TCustomEdit::DefaultKeyPress(key);
    }
}

int TMemoLines::Count() const { return AsList().Count(); }
std::string TMemoLines::operator[](int index) const { return AsList()[index]; }
// AsList returns a separate list, so the extended copy has to be written back. Each call splits
// and joins the whole text again.
void TMemoLines::Add(const std::string& line) {
    TStringList list = AsList();
    list.Add(line);
    SetText(list.Text());
}
void TMemoLines::Clear() { memo_.SetText(""); }
std::string TMemoLines::Text() const { return AsList().Text(); }
void TMemoLines::SetText(const std::string& text) {
    // Kept as lines joined by line breaks, without a trailing one.
    memo_.SetText(TStringList(text).Join("\n"));
}
TStringList TMemoLines::AsList() const { return TStringList(memo_.Text()); }

// ---- Buttons ----------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TButton::Click() {
    // Set before the base call, so an OnClick handler can still replace the result.
    if (TCustomForm* form = ParentForm()) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::DefaultKeyPress(char& key) {
    if (key == ' ') UserClick();
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    // Stops repeated events, and also ends the recursion when a click handler sets the state that
    // is already stored.
    if (state_ == state) return;
    state_ = state;
    Click();
}

void TCustomCheckBox::Toggle() {
    switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    // With AllowGrayed the cycle is unchecked, checked, grayed, unchecked. Without it, a box
    // grayed by code still leaves that state on the next toggle.
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
    }
}

void TCustomCheckBox::UserClick() { Toggle(); }

void TCustomCheckBox::DefaultKeyPress(char& key) {
    if (key == ' ') Toggle();
}

std::string TCustomCheckBox::DisplayValue() const {
    return state_ == cbChecked ? "[x]" : state_ == cbGrayed ? "[-]" : "[ ]";
}

// The new value is stored first, then siblings are unchecked, then Click runs, so the handler sees
// the group settled. The nested SetChecked(false) calls neither visit siblings nor run Click: only
// the button being checked reports.
void TRadioButton::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    if (checked) {
        if (TWinControl* parent = Parent())
            for (int i = 0; i < parent->ControlCount(); ++i)
                if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
                    other->SetChecked(false);
        Click();
    }
}

std::string TRadioButton::DisplayValue() const { return checked_ ? "(o)" : "( )"; }

// ---- TCustomComboBox --------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
}

void TCustomComboBox::SetItemIndex(int index) {
    // Any index outside the list means no selection: with 3 items, 3 becomes -1 and the text is
    // emptied.
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    SetTextSilently(index >= 0 ? Items[index] : std::string());
}

void TCustomComboBox::SelectByUser(int index) {
    if (!BeginUserEdit()) return;
    SetItemIndex(index);
    // SetItemIndex changes the text silently, so the change has to be announced here.
    Change();
    if (OnSelect) OnSelect(this);
    if (OnCloseUp) OnCloseUp(this);
}

bool TCustomComboBox::SelectItemByUser(int index) {
    // Checked here because SetItemIndex would turn a bad index into -1 and clear the current
    // choice.
    if (index < 0 || index >= Items.Count()) return false;
    SelectByUser(index);
    return true;
}

void TCustomComboBox::TextChanged() {
    // With free text the index follows the text. In a drop-down list the index leads, and a lookup
    // by text couldn't tell two equal items apart.
    if (style_ != csDropDownList) itemIndex_ = Items.IndexOf(Text());
    TWinControl::TextChanged();
}

void TCustomComboBox::DefaultKeyPress(char& key) {
    if (static_cast<unsigned char>(key) >= 32) TypeText(std::string(1, key));
    else if (key == 8 && style_ != csDropDownList && !Text().empty() && BeginUserEdit()) {
        SetText(allSelected_ ? std::string() : Text().substr(0, Text().size() - 1));
        allSelected_ = false;
    }
}

void TCustomComboBox::DoEnter() {
    typed_.clear();
    TWinControl::DoEnter();
}

std::vector<std::string> TCustomComboBox::Choices() const { return Items.Lines(); }

void TCustomComboBox::SelectAll() {
    typed_.clear();
    allSelected_ = true;
}

void TCustomComboBox::TypeText(const std::string& text) {
    if (style_ == csDropDownList) {
        // Typing in a list chooses the first item that starts with what was typed.
        typed_ += text;
        for (int i = 0; i < Items.Count(); ++i)
            if (StartsText(typed_, Items[i])) {
                // With "Apple", "Banana" and "Blue", typing "B" picks Banana and then "l" makes
                // "Bl" and picks Blue. Matching the current item again raises no events.
                if (i != itemIndex_) SelectByUser(i);
                return;
            }
        // No item matches the accumulated text: the choice stays, and the latest piece begins the
        // next search.
        typed_ = text;
        return;
    }
    if (!BeginUserEdit()) return;
    const bool replace = allSelected_;
    allSelected_ = false;
    SetText(replace ? text : Text() + text);
}

// ---- TCustomListBox ---------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
}

void TCustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    // In single selection selected_ mirrors the index. With MultiSelect only the current item
    // moves and the selected set is left alone.
    if (!multiSelect_) {
        selected_.clear();
        if (index >= 0) selected_.push_back(index);
    }
}

bool TCustomListBox::Selected(int index) const {
    return std::find(selected_.begin(), selected_.end(), index) != selected_.end();
}

void TCustomListBox::SetSelected(int index, bool selected) {
    // std::erase removes the entry whose value is index, not the one at that position. Removing it
    // first keeps the set free of duplicates, which SelCount relies on.
    std::erase(selected_, index);
    if (selected && index >= 0 && index < Items.Count()) {
        if (!multiSelect_) selected_.clear();
        selected_.push_back(index);
    }
}

// -1 means the list is not multi-select, as opposed to 0 for an empty selection.
int TCustomListBox::SelCount() const { return multiSelect_ ? static_cast<int>(selected_.size()) : -1; }

void TCustomListBox::SelectByUser(int index) {
    // A second click on the same item deselects it. Without MultiSelect, SetItemIndex below does
    // the selecting.
    if (multiSelect_) SetSelected(index, !Selected(index));
    SetItemIndex(index);
    Click();
}

bool TCustomListBox::SelectItemByUser(int index) {
    if (index < 0 || index >= Items.Count()) return false;
    SelectByUser(index);
    return true;
}

std::vector<std::string> TCustomListBox::Choices() const { return Items.Lines(); }

std::string TCustomListBox::DisplayValue() const { return itemIndex_ >= 0 ? Items[itemIndex_] : std::string(); }

} // namespace platform

#pragma once
// The standard controls: label, edit family (edit, mask edit, memo), buttons,
// check box, radio button, combo box, list box and group box.

#include "platform/core/StringList.h"
#include "platform/ui/Controls.h"

namespace platform {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
enum TScrollStyle { ssNoneBars, ssHorizontal, ssVertical, ssBoth };

class TCustomLabel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TCustomLabel"; }
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control) { focusControl_ = control; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }

private:
    TWinControl* focusControl_ = nullptr;
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
};

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
    const char* ClassName() const override { return "TLabel"; }
};

// The edit family. Typing goes through KeyPress (OnKeyPress may change or
// swallow a character); a read-only edit keeps its text.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);
    const char* ClassName() const override { return "TCustomEdit"; }

    using TControl::ReadOnly;
    using TControl::SetReadOnly;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c) { charCase_ = c; }
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c) { passwordChar_ = c; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool a) { autoSelect_ = a; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }

    // The whole text is selected: the next character typed replaces it.
    void SelectAll() override { allSelected_ = true; }
    bool AllSelected() const { return allSelected_; }
    void Clear() { SetText(""); }
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }

    std::string DisplayValue() const override;

protected:
    void DoEnter() override;
    void DefaultKeyPress(char& key) override;
    void TypeText(const std::string& text) override;
    // Asked before typing changes the text; a data-aware edit puts its
    // dataset into edit here and answers false when it cannot.
    virtual bool BeginUserEdit() { return true; }
    // Characters the text may hold (0: any): MaxLength, or what a
    // data-aware edit's field holds when no MaxLength is set.
    virtual int TextLimit() const { return maxLength_; }
    // Inserts typed text at the caret (the end), replacing a selection; what
    // goes past the limit is dropped, as a desktop edit drops it.
    void InsertTyped(const std::string& text);
    void DeleteBack();

private:
    int maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    char passwordChar_ = 0;
    bool autoSelect_ = true;
    bool allSelected_ = false;
    bool modified_ = false;
    TAlignment alignment_ = taLeftJustify;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    const char* ClassName() const override { return "TEdit"; }
};

// An edit with an input mask; the mask is kept but not enforced.
class TCustomMaskEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    const char* ClassName() const override { return "TCustomMaskEdit"; }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& mask) { editMask_ = mask; }

private:
    std::string editMask_;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    using TCustomMaskEdit::TCustomMaskEdit;
    const char* ClassName() const override { return "TMaskEdit"; }
};

class TCustomMemo;

// The memo's lines as a list that writes through to the memo's text.
class TMemoLines {
public:
    explicit TMemoLines(TCustomMemo& memo) : memo_(memo) {}
    int Count() const;
    std::string operator[](int index) const;
    void Add(const std::string& line);
    void Clear();
    std::string Text() const;
    void SetText(const std::string& text);
    TStringList AsList() const;

private:
    TCustomMemo& memo_;
};

class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* owner);
    const char* ClassName() const override { return "TCustomMemo"; }
    TMemoLines Lines() { return TMemoLines(*this); }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool w) { wantReturns_ = w; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool w) { wantTabs_ = w; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w) { wordWrap_ = w; }

protected:
    bool WantsKey(Word key, TShiftState shift) const override;
    void DefaultKeyPress(char& key) override;

private:
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNoneBars;
};

class TMemo : public TCustomMemo {
public:
    using TCustomMemo::TCustomMemo;
    const char* ClassName() const override { return "TMemo"; }
};

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* owner);
    const char* ClassName() const override { return "TButtonControl"; }
};

// A push button. A click sets the window's ModalResult to the button's
// (mrNone too), then runs OnClick. Enter clicks the focused or the default
// button, Esc the cancel button.
class TButton : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TButton"; }
    bool Default() const { return default_; }
    void SetDefault(bool d) { default_ = d; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    void Click() override;

protected:
    void DefaultKeyPress(char& key) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};

// Check boxes run OnClick whenever their state changes, by code or by the user.
class TCustomCheckBox : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TCustomCheckBox"; }
    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool a) { allowGrayed_ = a; }
    // The next state, as a click or the space bar gives it.
    virtual void Toggle();
    void UserClick() override;
    std::string DisplayValue() const override;

protected:
    void DefaultKeyPress(char& key) override;

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
};

class TCheckBox : public TCustomCheckBox {
public:
    using TCustomCheckBox::TCustomCheckBox;
    const char* ClassName() const override { return "TCheckBox"; }
};

// Checking a radio button unchecks the radio buttons beside it (same parent).
class TRadioButton : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void UserClick() override { SetChecked(true); }
    std::string DisplayValue() const override;

private:
    bool checked_ = false;
};

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* owner);
    const char* ClassName() const override { return "TCustomComboBox"; }

    TStringList Items;
    int ItemIndex() const { return itemIndex_; }
    // By code: shows the item, without OnChange.
    virtual void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s) { style_ = s; }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n) { dropDownCount_ = n; }

    // The user picks an item from the list: OnChange, OnSelect, OnCloseUp.
    virtual void SelectByUser(int index);
    bool SelectItemByUser(int index) override;
    // The next text typed replaces the combo's text (or, in a list, starts a new search).
    void SelectAll() override;
    std::vector<std::string> Choices() const override;
    bool TakesOnlyChoices() const override { return style_ == csDropDownList; }
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void DefaultKeyPress(char& key) override;
    void TypeText(const std::string& text) override;
    virtual bool BeginUserEdit() { return true; }
    void TextChanged() override;
    // Typing in a list starts a new search each time the list takes the focus.
    void DoEnter() override;

private:
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    std::string typed_;
    bool allSelected_ = false;
};

class TComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
    const char* ClassName() const override { return "TComboBox"; }
};

class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* owner);
    const char* ClassName() const override { return "TCustomListBox"; }
    TStringList Items;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool m) { multiSelect_ = m; }
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // The user clicks an item: selects it (adds it with MultiSelect) and runs OnClick.
    void SelectByUser(int index);
    bool SelectItemByUser(int index) override;
    std::string DisplayValue() const override;
    std::vector<std::string> Choices() const override;

private:
    int itemIndex_ = -1;
    bool multiSelect_ = false;
    std::vector<int> selected_;
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;
    const char* ClassName() const override { return "TListBox"; }
};

class TCustomGroupBox : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    const char* ClassName() const override { return "TCustomGroupBox"; }
};

class TGroupBox : public TCustomGroupBox {
public:
    using TCustomGroupBox::TCustomGroupBox;
    const char* ClassName() const override { return "TGroupBox"; }
};

} // namespace platform

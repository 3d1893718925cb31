#pragma once
// Data-aware controls: each shows one field of the current row of a data
// source and writes what the user typed back into the field when it loses
// the focus (or when the dataset posts). Typing first puts the dataset into
// edit; a control whose dataset cannot be edited takes no typing.
//
// Also here: the date edit and numeric edits of the edit packs, plain and
// data-aware.

#include "platform/data/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace platform {

// The link of one control to its field, with the pending value written on demand.
class TControlFieldLink : public TFieldDataLink {
public:
    // Writes the control's pending value into the field (when it changed).
    void UpdateRecord() { UpdateData(); }
    bool showing = false; // the control is showing the field's value, not typing
};

// What every single-field control offers: its source, its field name and the field.
class TFieldControl {
public:
    virtual ~TFieldControl() = default;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }
    // Writes the pending value now (what leaving the control does).
    void UpdateRecord() { link_.UpdateRecord(); }
    // Drops the pending value: the control shows its field's value again.
    void DiscardEdit() { link_.Reset(); }

protected:
    // Binds the link's callbacks to the control's show and write steps.
    void BindLink(std::function<void()> show, std::function<void()> write);
    // Runs `show` with the link marked as showing (typing not recorded).
    void Showing(const std::function<void()>& show);
    // The steps text controls share: typing puts the dataset into edit (false
    // when it cannot), a changed text is a pending value, leaving writes it.
    bool FieldBeginEdit(bool controlReadOnly) { return !controlReadOnly && link_.Edit(); }
    void FieldTextChanged() { if (!link_.showing) link_.SetModified(); }
    // The characters the bound text field holds (0: any, or not a text field).
    int FieldTextLimit() const;
    TControlFieldLink link_;
};

class TDBText : public TCustomLabel, public TFieldControl {
public:
    explicit TDBText(TComponent* owner);
    const char* ClassName() const override { return "TDBText"; }
};

class TDBEdit : public TCustomMaskEdit, public TFieldControl {
public:
    explicit TDBEdit(TComponent* owner);
    const char* ClassName() const override { return "TDBEdit"; }

protected:
    bool BeginUserEdit() override;
    int TextLimit() const override;
    void TextChanged() override;
    void DoEnter() override;
    void DoExit() override;
    void DefaultKeyPress(char& key) override;
    virtual void ShowField();
    virtual void WriteField();
    bool focused_ = false;
};

class TDBMemo : public TCustomMemo, public TFieldControl {
public:
    explicit TDBMemo(TComponent* owner);
    const char* ClassName() const override { return "TDBMemo"; }

protected:
    bool BeginUserEdit() override;
    int TextLimit() const override;
    void TextChanged() override;
    void DoExit() override;
};

// Checked when the field holds one of ValueChecked ("True;Sim;1" style
// lists), unchecked for ValueUnchecked, grayed otherwise (null).
class TDBCheckBox : public TCustomCheckBox, public TFieldControl {
public:
    explicit TDBCheckBox(TComponent* owner);
    const char* ClassName() const override { return "TDBCheckBox"; }
    using TControl::ReadOnly;
    using TControl::SetReadOnly;
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    void Toggle() override;

protected:
    void DoExit() override;
};

// Items are the captions, Values what the field stores (the captions when empty).
class TDBRadioGroup : public TCustomRadioGroup, public TFieldControl {
public:
    explicit TDBRadioGroup(TComponent* owner);
    const char* ClassName() const override { return "TDBRadioGroup"; }
    using TControl::ReadOnly;
    using TControl::SetReadOnly;
    TStringList Values;
    // The stored value of the selected item.
    std::string Value() const;
    void SelectByUser(int index) override;

protected:
    void DoExit() override;

private:
    void ShowField();
};

class TDBComboBox : public TCustomComboBox, public TFieldControl {
public:
    explicit TDBComboBox(TComponent* owner);
    const char* ClassName() const override { return "TDBComboBox"; }
    using TControl::ReadOnly;
    using TControl::SetReadOnly;

protected:
    bool BeginUserEdit() override;
    void TextChanged() override;
    void DoExit() override;
};

// The shown value (the first of `listFields`) of each row of a lookup's list,
// in order; none while the list is closed.
std::vector<std::string> ListChoices(const TDataSource* list, const std::string& listFields);

// A field chosen from the rows of another dataset: KeyField of ListSource's
// rows is stored, ListField shown. Choosing writes the field at once.
class TDBLookupControl : public TCustomControl, public TFieldControl {
public:
    explicit TDBLookupControl(TComponent* owner);
    const char* ClassName() const override { return "TDBLookupControl"; }
    using TControl::ReadOnly;
    using TControl::SetReadOnly;
    TDataSource* ListSource() const { return listSource_; }
    void SetListSource(TDataSource* source) { listSource_ = source; }
    std::string KeyField;
    std::string ListField; // several fields separated by ';': the first is shown
    Variant KeyValue() const { return keyValue_; }
    void SetKeyValue(const Variant& value);
    // The user picks the row (0-based) of the list.
    bool SelectItemByUser(int index) override;
    // What is typed next starts a new search of the list.
    void SelectAll() override { typed_.clear(); }
    std::vector<std::string> Choices() const override { return ListChoices(listSource_, ListField); }
    bool TakesOnlyChoices() const override { return true; }
    std::string DisplayValue() const override { return Text(); }
    TNotifyEvent OnCloseUp;

protected:
    void TypeText(const std::string& text) override;
    void DefaultKeyPress(char& key) override;
    void ShowKey();
    void SelectKeyValue(const Variant& value);

private:
    TDataSource* listSource_ = nullptr;
    Variant keyValue_;
    std::string typed_;
};

class TDBLookupComboBox : public TDBLookupControl {
public:
    using TDBLookupControl::TDBLookupControl;
    const char* ClassName() const override { return "TDBLookupComboBox"; }
    int DropDownRows = 7;
};

// The date edit of the older edit pack (plain and data-aware): a date
// typed as "dd/mm/yyyy"; an empty text is no date.
class TCustomDateEdit : public TCustomMaskEdit {
public:
    explicit TCustomDateEdit(TComponent* owner);
    const char* ClassName() const override { return "TCustomDateEdit"; }
    // 0 when empty.
    TDateTime Date() const;
    void SetDate(TDateTime date);
};

class TDateEdit : public TCustomDateEdit {
public:
    using TCustomDateEdit::TCustomDateEdit;
    const char* ClassName() const override { return "TDateEdit"; }
};

class TDBDateEdit : public TCustomDateEdit, public TFieldControl {
public:
    explicit TDBDateEdit(TComponent* owner);
    const char* ClassName() const override { return "TDBDateEdit"; }

protected:
    bool BeginUserEdit() override;
    void TextChanged() override;
    void DoExit() override;
};

// A numeric edit with thousands separator and a number of decimals.
class TCustomNumEdit : public TCustomEdit {
public:
    explicit TCustomNumEdit(TComponent* owner);
    const char* ClassName() const override { return "TCustomNumEdit"; }
    int Decimals() const { return decimals_; }
    void SetDecimals(int d) { decimals_ = d; }
    double Value() const;
    void SetValue(double value);
    std::string DisplayValue() const override;

protected:
    void DefaultKeyPress(char& key) override;

private:
    int decimals_ = 2;
};

class TNumEdit : public TCustomNumEdit {
public:
    using TCustomNumEdit::TCustomNumEdit;
    const char* ClassName() const override { return "TNumEdit"; }
};

class TDBNumEdit : public TCustomNumEdit, public TFieldControl {
public:
    explicit TDBNumEdit(TComponent* owner);
    const char* ClassName() const override { return "TDBNumEdit"; }

protected:
    bool BeginUserEdit() override;
    void TextChanged() override;
    void DoExit() override;
};

} // namespace platform

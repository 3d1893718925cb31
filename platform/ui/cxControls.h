#pragma once
// The grid pack: its editors (text, date, calculator, spin, memo, check box,
// radio group, lookup combo; plain and data-aware) and its grid with table
// and banded views. Editors keep ReadOnly in Properties and their colour in
// Style; grid columns can be made editable or not at run time through
// Options.Editing.

#include "platform/core/Variant.h"
#include "platform/ui/ComponentText.h"
#include "platform/ui/DBCtrls.h"

#include <string>
#include <vector>

namespace platform {

class TcxControl : public TCustomControl {
public:
    explicit TcxControl(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
    const char* ClassName() const override { return "TcxControl"; }
};

struct TcxEditProperties {
    bool ReadOnly = false;
    bool ImmediatePost = false;
    std::string DisplayFormat;
    TStringList Items;  // radio groups: captions
    TStringList Values; // radio groups: stored values (the captions when empty)
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    TDataSource* ListSource = nullptr; // lookup combos
    std::string KeyFieldNames;
    std::string ListFieldNames;
    // A button edit's button (in a grid cell: Ctrl+Enter on the focused cell).
    TNotifyEvent OnButtonClick;
    // A grid cell's typed value before it reaches the field (null when the
    // text is empty): setting Error refuses it with ErrorText, and the column
    // keeps the focus.
    std::function<void(TComponent* Sender, Variant& DisplayValue, std::string& ErrorText, bool& Error)> OnValidate;
};

struct TcxEditStyle {
    TColor Color = clWindow;
};

// The data binding of a data-aware editor.
class TcxDBEditDataBinding {
public:
    explicit TcxDBEditDataBinding(TControlFieldLink& link) : link_(link) {}
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }

private:
    TControlFieldLink& link_;
};

// The editors' common part. The value is EditValue (null when empty); the
// data-aware ones bind it to a field and write it when they lose the focus.
class TcxCustomEdit : public TcxControl {
public:
    explicit TcxCustomEdit(TComponent* owner);
    ~TcxCustomEdit() override;
    const char* ClassName() const override { return "TcxCustomEdit"; }
    TcxEditProperties Properties;
    TcxEditStyle Style;
    Variant EditValue() const { return value_; }
    void SetEditValue(const Variant& value);
    std::string DisplayValue() const override { return Text(); }
    // The next key typed replaces the text, as the first key after entering does.
    void SelectAll() override { typing_ = false; }
    TNotifyEvent OnEditValueChanged;

protected:
    // The value a typed text stands for (raises when it cannot be read).
    virtual Variant TextToValue(const std::string& text) const;
    virtual std::string ValueToText(const Variant& value) const;
    void DefaultKeyPress(char& key) override;
    void TypeText(const std::string& text) override;
    void DoExit() override;
    // Data binding (data-aware editors call it in their constructor).
    TcxDBEditDataBinding& Bind();
    bool BeginUserEdit();
    // A value chosen by the user (check boxes, radio groups, lookups).
    void ChooseValue(const Variant& value);

    std::unique_ptr<TControlFieldLink> link_;
    std::unique_ptr<TcxDBEditDataBinding> binding_;

private:
    void ApplyTyped();
    Variant value_;
    bool typing_ = false;
};

class TcxCustomTextEdit : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    const char* ClassName() const override { return "TcxCustomTextEdit"; }
};
class TcxTextEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    const char* ClassName() const override { return "TcxTextEdit"; }
};
class TcxDBTextEdit : public TcxCustomTextEdit {
public:
    explicit TcxDBTextEdit(TComponent* owner) : TcxCustomTextEdit(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBTextEdit"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomDateEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    const char* ClassName() const override { return "TcxCustomDateEdit"; }
    TDateTime Date() const;
    void SetDate(TDateTime date) { SetEditValue(date.value == 0 ? Variant() : Variant(date)); }

protected:
    Variant TextToValue(const std::string& text) const override;
    std::string ValueToText(const Variant& value) const override;
};
class TcxDateEdit : public TcxCustomDateEdit {
public:
    using TcxCustomDateEdit::TcxCustomDateEdit;
    const char* ClassName() const override { return "TcxDateEdit"; }
};
class TcxDBDateEdit : public TcxCustomDateEdit {
public:
    explicit TcxDBDateEdit(TComponent* owner) : TcxCustomDateEdit(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBDateEdit"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomCalcEdit : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    const char* ClassName() const override { return "TcxCustomCalcEdit"; }
    double Value() const { return EditValue().IsNull() ? 0.0 : EditValue().AsFloat(); }

protected:
    Variant TextToValue(const std::string& text) const override;
    std::string ValueToText(const Variant& value) const override;
};
class TcxCalcEdit : public TcxCustomCalcEdit {
public:
    using TcxCustomCalcEdit::TcxCustomCalcEdit;
    const char* ClassName() const override { return "TcxCalcEdit"; }
};
class TcxDBCalcEdit : public TcxCustomCalcEdit {
public:
    explicit TcxDBCalcEdit(TComponent* owner) : TcxCustomCalcEdit(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBCalcEdit"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};
class TcxCurrencyEdit : public TcxCustomCalcEdit {
public:
    using TcxCustomCalcEdit::TcxCustomCalcEdit;
    const char* ClassName() const override { return "TcxCurrencyEdit"; }
};
class TcxDBCurrencyEdit : public TcxCustomCalcEdit {
public:
    explicit TcxDBCurrencyEdit(TComponent* owner) : TcxCustomCalcEdit(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBCurrencyEdit"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomSpinEdit : public TcxCustomCalcEdit {
public:
    using TcxCustomCalcEdit::TcxCustomCalcEdit;
    const char* ClassName() const override { return "TcxCustomSpinEdit"; }
};
class TcxSpinEdit : public TcxCustomSpinEdit {
public:
    using TcxCustomSpinEdit::TcxCustomSpinEdit;
    const char* ClassName() const override { return "TcxSpinEdit"; }
};
class TcxDBSpinEdit : public TcxCustomSpinEdit {
public:
    explicit TcxDBSpinEdit(TComponent* owner) : TcxCustomSpinEdit(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBSpinEdit"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomMemo : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    const char* ClassName() const override { return "TcxCustomMemo"; }

protected:
    bool WantsKey(Word key, TShiftState) const override { return key == VK_RETURN; }
    void DefaultKeyPress(char& key) override;
};
class TcxMemo : public TcxCustomMemo {
public:
    using TcxCustomMemo::TcxCustomMemo;
    const char* ClassName() const override { return "TcxMemo"; }
};
class TcxDBMemo : public TcxCustomMemo {
public:
    explicit TcxDBMemo(TComponent* owner) : TcxCustomMemo(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBMemo"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomCheckBox : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    const char* ClassName() const override { return "TcxCustomCheckBox"; }
    bool Checked() const;
    void SetChecked(bool checked);
    void UserClick() override;
    // The text beside the box. An editor's text is its value, so the box
    // keeps its caption apart: the value is drawn as the box's mark.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    std::string DisplayValue() const override;

protected:
    void DefaultKeyPress(char& key) override;

private:
    std::string caption_;
};
class TcxCheckBox : public TcxCustomCheckBox {
public:
    using TcxCustomCheckBox::TcxCustomCheckBox;
    const char* ClassName() const override { return "TcxCheckBox"; }
};
class TcxDBCheckBox : public TcxCustomCheckBox {
public:
    explicit TcxDBCheckBox(TComponent* owner) : TcxCustomCheckBox(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBCheckBox"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomRadioGroup : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    const char* ClassName() const override { return "TcxCustomRadioGroup"; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool SelectItemByUser(int index) override;
    std::string DisplayValue() const override;
    std::vector<std::string> Choices() const override { return Properties.Items.Lines(); }
};
class TcxRadioGroup : public TcxCustomRadioGroup {
public:
    using TcxCustomRadioGroup::TcxCustomRadioGroup;
    const char* ClassName() const override { return "TcxRadioGroup"; }
};
class TcxDBRadioGroup : public TcxCustomRadioGroup {
public:
    explicit TcxDBRadioGroup(TComponent* owner) : TcxCustomRadioGroup(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBRadioGroup"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

class TcxCustomLookupComboBox : public TcxCustomTextEdit {
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    const char* ClassName() const override { return "TcxCustomLookupComboBox"; }
    bool SelectItemByUser(int index) override;
    // What is typed next starts a new search of the list.
    void SelectAll() override;
    std::vector<std::string> Choices() const override {
        return ListChoices(Properties.ListSource, Properties.ListFieldNames);
    }
    bool TakesOnlyChoices() const override { return true; }

protected:
    std::string ValueToText(const Variant& value) const override;
    // Typing picks the first row whose shown value starts with what was typed.
    void TypeText(const std::string& text) override;
    void DefaultKeyPress(char& key) override;

private:
    std::string typed_;
};
class TcxLookupComboBox : public TcxCustomLookupComboBox {
public:
    using TcxCustomLookupComboBox::TcxCustomLookupComboBox;
    const char* ClassName() const override { return "TcxLookupComboBox"; }
};
class TcxDBLookupComboBox : public TcxCustomLookupComboBox {
public:
    explicit TcxDBLookupComboBox(TComponent* owner) : TcxCustomLookupComboBox(owner) { Bind(); }
    const char* ClassName() const override { return "TcxDBLookupComboBox"; }
    TcxDBEditDataBinding& DataBinding() { return *binding_; }
};

// ---- The grid -----------------------------------------------------------

enum TcxDataSortOrder { soNone, soAscending, soDescending };

class TcxCustomGridView;
class TcxGrid;

struct TcxGridColumnOptions {
    bool Editing = true;
    bool Focusing = true;
    bool Sorting = true;
    bool Filtering = true;
    bool Moving = true;
};

// What a column's footer shows of its values over the view's rows: their sum,
// how many rows have a value, or their average.
enum TcxSummaryKind { skNone, skSum, skCount, skAverage };
struct TcxGridColumnSummary {
    TcxSummaryKind FooterKind = skNone;
    std::string FooterFormat; // a FormatFloat mask; empty: the plain number
};

// The named style a column's cells are drawn in (empty: the view's).
struct TcxGridColumnStyles {
    std::string Content;
};

struct TcxGridItemDataBinding {
    std::string FieldName;
};

struct TcxGridColumnPosition {
    int BandIndex = 0;
    int ColIndex = 0;
    int RowIndex = 0;
};

// A column of a table view (a component of the window, like the original).
class TcxGridColumn : public TComponent, public TTextProperties {
public:
    explicit TcxGridColumn(TComponent* owner) : TComponent(owner) {}
    ~TcxGridColumn() override;
    const char* ClassName() const override { return "TcxGridColumn"; }
    TcxCustomGridView* GridView() const { return view_; }
    int Index() const;

    std::string Caption;
    bool Visible = true;
    // The column's depth among the view's group columns (0 the outermost), or
    // -1: a group column's values head group rows instead of filling a column
    // of the data rows.
    int GroupIndex = -1;
    // Drawn as a column of the data rows: visible and not grouped.
    bool Shown() const { return Visible && GroupIndex < 0; }
    int Width = 64;
    TcxDataSortOrder SortOrder = soNone;
    TcxGridColumnOptions Options;
    TcxEditProperties Properties;
    TcxGridItemDataBinding DataBinding;
    TcxGridColumnSummary Summary;
    TcxGridColumnStyles Styles;
    // The field of the view's dataset, or nullptr.
    TField* Field() const;
    // Editable: the view allows editing, and so do the column's options and properties.
    bool Editable() const;
    // The user changed the column's value (typed into its cell or ticked it).
    TNotifyEvent OnEditValueChanged;

    bool SetTextProperty(const std::string& property, const std::string& value) override;
    bool GetTextProperty(const std::string& property, std::string& value) const override;

private:
    friend class TcxCustomGridView;
    TcxCustomGridView* view_ = nullptr;
};

class TcxGridDBColumn : public TcxGridColumn {
public:
    using TcxGridColumn::TcxGridColumn;
    const char* ClassName() const override { return "TcxGridDBColumn"; }
};

class TcxGridBandedColumn : public TcxGridColumn {
public:
    using TcxGridColumn::TcxGridColumn;
    const char* ClassName() const override { return "TcxGridBandedColumn"; }
    TcxGridColumnPosition Position;
};

class TcxGridDBBandedColumn : public TcxGridBandedColumn {
public:
    using TcxGridBandedColumn::TcxGridBandedColumn;
    const char* ClassName() const override { return "TcxGridDBBandedColumn"; }
};

struct TcxGridDataController {
    TDataSource* DataSource = nullptr;
    std::string KeyFieldNames;
};

struct TcxGridOptionsData {
    bool Editing = true;
    bool Inserting = true;
    bool Deleting = true;
};

struct TcxGridOptionsBehavior {
    bool GoToNextCellOnEnter = false; // Enter moves to the next column (the first after the last)
    bool GoToNextCellOnTab = false;   // so does Tab (Shift+Tab back), instead of leaving the grid
};

struct TcxGridOptionsView {
    bool Footer = false; // a footer line under the rows with the columns' summaries
    // The visible columns share the grid's width, each in proportion to its
    // own width, so the rows never scroll sideways.
    bool ColumnAutoWidth = false;
};

struct TcxGridOptionsSelection {
    bool MultiSelect = false;
    bool CellSelect = true;
};

using TcxGridCellDblClickEvent = std::function<void(TcxCustomGridView* sender)>;
// A cell was clicked: the view and the clicked column (the focused one).
using TcxGridCellClickEvent = std::function<void(TcxCustomGridView* sender, TcxGridColumn* column)>;

// The colours a cell is drawn in; a custom draw handler may change them.
struct TcxCellColors {
    TColor font = clBlack;
    TColor background = clWindow;
};
using TcxGridCustomDrawCellEvent =
    std::function<void(TcxCustomGridView* sender, int recNo, TcxGridColumn* column, TcxCellColors& colors)>;
// The focused column changed (by the user): the one left and the one focused.
using TcxGridFocusedItemChangedEvent =
    std::function<void(TcxCustomGridView* sender, TcxGridColumn* previous, TcxGridColumn* focused)>;

// A row of a view as drawn: a group row (its group column and the text it
// shows, "Caption: value") or a data row (its record number), at its depth
// under the group rows.
struct TcxGridViewRow {
    int RecNo = 0; // a data row's record; 0 on a group row
    int Level = 0;
    const TcxGridColumn* GroupColumn = nullptr;
    std::string Text;
    bool IsGroup() const { return GroupColumn != nullptr; }
};

class TcxCustomGridView : public TComponent {
public:
    explicit TcxCustomGridView(TComponent* owner) : TComponent(owner) {}
    ~TcxCustomGridView() override;
    const char* ClassName() const override { return "TcxCustomGridView"; }
    TcxGrid* Grid() const { return grid_; }
    TcxGridDataController DataController;
    TcxGridOptionsData OptionsData;
    TcxGridOptionsSelection OptionsSelection;
    TcxGridOptionsBehavior OptionsBehavior;
    TcxGridOptionsView OptionsView;
    TDataSet* DataSet() const;
    // The footer's text of a column: its summary over the rows (empty values
    // left out), formatted; empty for a column without summary.
    std::string FooterText(const TcxGridColumn* column) const;
    // Each visible column's own width fitted to its contents: the longest of
    // its caption and the texts of its rows.
    void ApplyBestFit();
    // The width a column is drawn with: its own, or its share of the grid's
    // width under ColumnAutoWidth.
    int DrawnWidth(const TcxGridColumn* column) const;

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridColumn* Columns(int index) const { return columns_.at(static_cast<size_t>(index)); }
    // Adds a column made by the caller (owned by the window).
    void AddColumn(TcxGridColumn* column);
    TcxGridColumn* GetColumnByFieldName(const std::string& fieldName) const;
    // The column of the cell cursor (focused), or nullptr.
    TcxGridColumn* FocusedColumn() const { return focused_; }
    void SetFocusedColumn(TcxGridColumn* column) { focused_ = column; }
    // The group columns, outermost first.
    std::vector<TcxGridColumn*> GroupColumns() const;
    // The rows as drawn. With group columns: a group row for each distinct
    // value of the outermost one, in the order the values first come in the
    // dataset, expanded over its records grouped by the next column, and so
    // on; the data rows under a group keep the dataset's order. Without: the
    // records in order.
    std::vector<TcxGridViewRow> ViewRows() const;
    // The selected records (record numbers) in a multi-select view.
    std::vector<int> SelectedRecNos;

    TcxGridCellClickEvent OnCellClick;
    TcxGridCellDblClickEvent OnCellDblClick;
    TNotifyEvent OnFocusedRecordChanged;
    TcxGridCustomDrawCellEvent OnCustomDrawCell;
    TcxGridFocusedItemChangedEvent OnFocusedItemChanged;
    // The colours of a cell as the view draws it (the handler's, when set).
    TcxCellColors CellColors(int recNo, TcxGridColumn* column);

private:
    friend class TcxGridColumn;
    friend class TcxGrid;
    std::vector<TcxGridColumn*> columns_;
    TcxGridColumn* focused_ = nullptr;
    TcxGrid* grid_ = nullptr;
};

class TcxCustomGridTableView : public TcxCustomGridView {
public:
    using TcxCustomGridView::TcxCustomGridView;
    const char* ClassName() const override { return "TcxCustomGridTableView"; }
};

class TcxGridTableView : public TcxCustomGridTableView {
public:
    using TcxCustomGridTableView::TcxCustomGridTableView;
    const char* ClassName() const override { return "TcxGridTableView"; }
};

class TcxGridDBTableView : public TcxGridTableView {
public:
    using TcxGridTableView::TcxGridTableView;
    const char* ClassName() const override { return "TcxGridDBTableView"; }
};

class TcxGridBandedTableView : public TcxGridTableView {
public:
    using TcxGridTableView::TcxGridTableView;
    const char* ClassName() const override { return "TcxGridBandedTableView"; }
    // The bands' captions, left to right, and their widths in pixels.
    TStringList Bands;
    std::vector<int> BandWidths;
};

class TcxGridDBBandedTableView : public TcxGridBandedTableView {
public:
    using TcxGridBandedTableView::TcxGridBandedTableView;
    const char* ClassName() const override { return "TcxGridDBBandedTableView"; }
};

// The grid control: shows one view (its level's). Choosing a row moves the
// view's dataset; typing edits the focused column when it is editable.
class TcxGrid : public TcxControl {
public:
    using TcxControl::TcxControl;
    ~TcxGrid() override;
    const char* ClassName() const override { return "TcxGrid"; }
    TcxCustomGridView* ActiveView() const { return view_; }
    void SetActiveView(TcxCustomGridView* view);
    // Choosing a row clicks its focused cell: the view's OnFocusedRecordChanged,
    // then OnCellClick.
    bool SelectRowByUser(int recNo) override;
    // Ctrl+click on a row of a multi-select view.
    bool ToggleRowByUser(int recNo);
    // A click on a cell focuses its column, then chooses its row; a double
    // click then runs the view's OnCellDblClick.
    bool ClickCellByUser(int recNo, const std::string& column, bool doubleClick) override;
    // A double click on the grid is one on its focused cell.
    void DblClick() override;
    std::string CellText(int recNo, const TcxGridColumn* column) const;
    // The column of the active view with this name, field name or caption, or nullptr.
    TcxGridColumn* ColumnByName(const std::string& column) const;
    // Focuses the column and types into its cell on the focused record (the
    // text reaches the field; the record stays in edit), or ticks a check
    // column (ValueChecked and ValueUnchecked of its properties; posted at
    // once with ImmediatePost). Either runs the column's OnEditValueChanged.
    bool TypeCellByUser(const std::string& column, const std::string& text) override;
    bool TickCellByUser(const std::string& column) override;
    // The user moves the cell cursor to a column: what was typed reaches its
    // field, then the view's OnFocusedItemChanged runs when the column changed.
    void FocusColumnByUser(TcxGridColumn* column);

protected:
    bool WantsKey(Word key, TShiftState shift) const override;
    void DefaultKeyDown(Word& key, TShiftState shift) override;
    void TypeText(const std::string& text) override;
    void DefaultKeyPress(char& key) override;
    void DoExit() override;

private:
    friend class TcxCustomGridView;
    void WritePending();
    // Up and Down: to the data row drawn below or above the current one (the
    // dataset's neighbour unless group rows order the records otherwise).
    void MoveRow(bool down);
    // The next (or previous) visible, focusable column, wrapping around.
    TcxGridColumn* NextColumn(bool forward) const;
    TcxCustomGridView* view_ = nullptr;
    bool pending_ = false;
    std::string editText_;
};

} // namespace platform

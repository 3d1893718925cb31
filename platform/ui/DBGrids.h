#pragma once
// The data grid: one row per record of its data source, the current row
// following the dataset. Columns name fields (with caption, width,
// visibility); without columns of its own the grid shows every visible
// field. A title click is reported through OnTitleClick; with dgMultiSelect
// several rows can be selected.

#include "platform/data/DataSource.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>

namespace platform {

class TCustomDBGrid;

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* owner);
    const char* ClassName() const override { return "TCustomGrid"; }
};

struct TColumnTitle {
    std::string Caption;
    TAlignment Alignment = taLeftJustify;
};

class TColumn {
public:
    explicit TColumn(TCustomDBGrid* grid) : grid_(grid) {}
    TCustomDBGrid* Grid() const { return grid_; }
    int Index() const;
    // The field of the grid's dataset with FieldName, or nullptr.
    TField* Field() const;
    std::string FieldName;
    TColumnTitle Title;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    TAlignment Alignment = taLeftJustify;
    // The cells' background and font, before OnDrawColumnCell has its say.
    TColor Color = clWindow;
    struct TColumnFont {
        TColor Color = clBlack;
        bool Bold = false;
    } Font;
    // The caption shown: the title's, else the field's display label.
    std::string DisplayCaption() const;

private:
    TCustomDBGrid* grid_;
};

// The grid's columns: those added, or (while none is) one per visible field.
class TDBGridColumns {
public:
    explicit TDBGridColumns(TCustomDBGrid& grid) : grid_(grid) {}
    TColumn* Add();
    int Count() const;
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    void Clear() { own_.clear(); }
    // True while the columns come from the dataset's fields.
    bool DefaultColumns() const { return own_.empty(); }
    int IndexOf(const TColumn* column) const;

private:
    friend class TCustomDBGrid;
    void RebuildDefaults();
    TCustomDBGrid& grid_;
    std::vector<std::unique_ptr<TColumn>> own_;
    std::vector<std::unique_ptr<TColumn>> defaults_;
};

// The rows selected in a multi-select grid, by bookmark.
class TBookmarkList {
public:
    explicit TBookmarkList(TCustomDBGrid& grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(rows_.size()); }
    const TBookmark& Items(int index) const { return rows_.at(static_cast<size_t>(index)); }
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Clear() { rows_.clear(); }

private:
    TCustomDBGrid& grid_;
    std::vector<TBookmark> rows_;
};

using TDBGridOptions = unsigned;
constexpr TDBGridOptions dgEditing = 1u << 0;
constexpr TDBGridOptions dgAlwaysShowEditor = 1u << 1;
constexpr TDBGridOptions dgTitles = 1u << 2;
constexpr TDBGridOptions dgIndicator = 1u << 3;
constexpr TDBGridOptions dgColumnResize = 1u << 4;
constexpr TDBGridOptions dgColLines = 1u << 5;
constexpr TDBGridOptions dgRowLines = 1u << 6;
constexpr TDBGridOptions dgTabs = 1u << 7;
constexpr TDBGridOptions dgRowSelect = 1u << 8;
constexpr TDBGridOptions dgAlwaysShowSelection = 1u << 9;
constexpr TDBGridOptions dgConfirmDelete = 1u << 10;
constexpr TDBGridOptions dgCancelOnExit = 1u << 11;
constexpr TDBGridOptions dgMultiSelect = 1u << 12;

using TDBGridClickEvent = std::function<void(TColumn* column)>;

// The colours a cell is drawn in; a draw handler may change them. `selected`
// is the focused grid's current cell.
struct TDBGridCellColors {
    TColor font = clBlack;
    TColor background = clWindow;
    bool bold = false;
    // The name of a small picture drawn in the cell (beside its text), empty for none.
    std::string picture;
};
class TCustomDBGrid;
using TDBGridDrawColumnCellEvent = std::function<void(TCustomDBGrid* sender, int recNo, TColumn* column,
                                                      bool selected, TDBGridCellColors& colors)>;

class TCustomDBGrid : public TCustomGrid {
public:
    explicit TCustomDBGrid(TComponent* owner);
    ~TCustomDBGrid() override;
    const char* ClassName() const override { return "TCustomDBGrid"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSet* DataSet() const { return link_.DataSet(); }

    TDBGridColumns& Columns() { return columns_; }
    const TDBGridColumns& Columns() const { return columns_; }
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options) { options_ = options; }
    using TControl::ReadOnly;
    using TControl::SetReadOnly;

    // The column of the cell cursor; setting it runs OnColExit/OnColEnter.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    TColumn* SelectedColumn() const;
    TBookmarkList& SelectedRows() { return selectedRows_; }

    // The user clicks a title / a cell, or picks a row (record number).
    void TitleClickByUser(int columnIndex);
    bool SelectRowByUser(int recNo) override;
    // Ctrl+click on a row of a multi-select grid: toggles its selection.
    bool ToggleRowByUser(int recNo);
    // A click on a cell selects its column, then its row (OnCellClick runs
    // with the clicked column); a double click then runs OnDblClick.
    bool ClickCellByUser(int recNo, const std::string& column, bool doubleClick) override;
    bool ClickTitleByUser(const std::string& column) override;
    // What a cell shows, for the console and tests.
    std::string CellText(int recNo, const TColumn* column) const;
    // The colours a cell is drawn in (OnDrawColumnCell decides).
    TDBGridCellColors CellColors(int recNo, TColumn* column);
    // The user selects the column (field name or caption), types the text
    // into its cell on the current row and leaves the cell (the text reaches
    // the field); false when the cell cannot be edited.
    bool TypeCellByUser(const std::string& column, const std::string& text) override;
    // The index of the column with this field name or caption, or -1.
    int ColumnIndexByName(const std::string& column) const;

    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;
    TDBGridDrawColumnCellEvent OnDrawColumnCell;

protected:
    bool WantsKey(Word key, TShiftState shift) const override;
    void DefaultKeyDown(Word& key, TShiftState shift) override;
    void DefaultKeyPress(char& key) override;
    void TypeText(const std::string& text) override;
    void DoExit() override;

private:
    class GridLink : public TDataLink {
    public:
        explicit GridLink(TCustomDBGrid& grid) : grid_(grid) {}
        void UpdateRecord() { UpdateData(); }

    protected:
        void ActiveChanged() override;
        void DataSetChanged() override;
        void LayoutChanged() override;
        void UpdateData() override;

    private:
        TCustomDBGrid& grid_;
    };
    friend class TDBGridColumns;
    friend class TBookmarkList;
    bool CanEditCell() const;
    void WritePending();

    GridLink link_{*this};
    TDBGridColumns columns_{*this};
    TBookmarkList selectedRows_{*this};
    TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                              dgConfirmDelete | dgCancelOnExit;
    int selectedIndex_ = 0;
    bool pending_ = false;
    std::string editText_;
};

class TDBGrid : public TCustomDBGrid {
public:
    using TCustomDBGrid::TCustomDBGrid;
    const char* ClassName() const override { return "TDBGrid"; }
};

} // namespace platform

#pragma once
// A planner without a screen: a grid of days (columns) by positions (rows)
// holding items. An item spans the days from its start to its end at one
// position and has a text (HTML lines), a background and a font colour.
//
// A period source (TDBPeriodSource) fills the planner from the rows of a
// dataset: one item per row whose start date lies within the source's
// period, built from the key, start, end, position and notes fields; it
// builds the items again whenever the dataset opens, closes, scrolls or a row
// changes. Rows are read in place, without moving the dataset's cursor, so
// building the items runs no dataset event.
//
// Columns are the days of the source's period, column 0 its first day. The
// planner shows VisibleColumns of them from LeftCol on; scrolling clamps
// LeftCol so that the window never runs past the last day.
//
// The user double-clicks an item, or drags an item that is not read-only to
// another cell; both enter through the application like every user action.

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/ui/Controls.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TDataSet;
class TDataSource;
class TField;
class TDBPeriodSource;

struct TPlannerItem {
    Variant DBKey;               // the row's key field
    int RecNo = 0;               // the row of the dataset it was built from (1-based)
    TDateTime ItemStartTime;
    TDateTime ItemEndTime;
    int ItemPos = 0;             // the position (row of the planner), from 0
    std::string Text;            // HTML lines, as the notes field holds them
    TColor Color = clWindow;     // background
    TColor FontColor = clWindowText;
    bool ReadOnly = true;

    // The text without its tags: "<br>" as a line break, entities decoded.
    std::string PlainText() const;
};

// What a new item starts with.
struct TPlannerItemDefaults {
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    std::string FontName = "Tahoma";
    int FontSize = 8;
    bool ReadOnly = true;
};

// The row an item is being built from, read in place.
class TPlannerRow {
public:
    TPlannerRow(TDataSet* dataSet, int recNo) : dataSet_(dataSet), recNo_(recNo) {}
    TDataSet* DataSet() const { return dataSet_; }
    int RecNo() const { return recNo_; }
    // The value of a field of the row (case-insensitive name); raises when the field is missing.
    Variant FieldValue(const std::string& fieldName) const;

private:
    TDataSet* dataSet_;
    int recNo_;
};

class TDBPlanner : public TCustomControl {
public:
    using TItemEvent = std::function<void(TComponent* sender, TPlannerItem* item)>;
    // The item as it was before the move (a copy: the move rebuilds the items).
    using TItemMoveEvent = std::function<void(TComponent* sender, const TPlannerItem& item, TDateTime fromBegin,
                                              TDateTime fromEnd, int fromPos, TDateTime toBegin, TDateTime toEnd,
                                              int toPos)>;

    explicit TDBPlanner(TComponent* owner);
    ~TDBPlanner() override;
    const char* ClassName() const override { return "TDBPlanner"; }

    // ---- Settings ----------------------------------------------------------
    TPlannerItemDefaults DefaultItem;
    int Positions() const { return positions_; }
    void SetPositions(int positions);
    int PositionWidth = 90;
    // Header: the column's date through this mask, and its day name (Sunday first).
    std::string HeaderDateFormat = "dd/mm/yyyy";
    std::array<std::string, 7> DayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                        "Saturday"};
    bool KeyboardEnabled = true;
    int HintPause = 500; // milliseconds
    // The month and year the planner is set to (display only).
    int ModeMonth() const { return month_; }
    int ModeYear() const { return year_; }
    void SetModeMonth(int month) { month_ = month; }
    void SetModeYear(int year) { year_ = year; }

    TDBPeriodSource* ItemSource() const { return source_; }
    void SetItemSource(TDBPeriodSource* source);

    // ---- Columns -----------------------------------------------------------
    // The days of the source's period (0 without a source).
    int ColumnCount() const;
    TDateTime ColumnDate(int column) const;
    // The column of a day, or -1 outside the period.
    int ColumnOfDate(TDateTime date) const;
    std::string ColumnDateText(int column) const;
    std::string ColumnDayName(int column) const;

    // Scrolling: the first column shown, clamped to [0, ColumnCount - VisibleColumns].
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int column);
    int VisibleColumns() const { return visibleColumns_; }
    void SetVisibleColumns(int count);
    // The day of the first column shown (the zero date without columns).
    TDateTime LeftDate() const;
    // Scrolls so that the day is the leftmost shown, as far as the clamp allows.
    void ScrollToDate(TDateTime date);

    // ---- Items -------------------------------------------------------------
    int ItemCount() const { return static_cast<int>(items_.size()); }
    TPlannerItem* Items(int index) const;
    // The item covering a cell, or nullptr.
    TPlannerItem* ItemAt(int column, int position) const;
    // The items on a day, by position.
    std::vector<TPlannerItem*> ItemsOnDay(TDateTime date) const;
    TPlannerItem* FindItemByKey(const Variant& key) const;
    TPlannerItem* SelectedItem() const { return selected_; }

    TItemEvent OnItemDblClick;
    TItemEvent OnItemSelect;
    TItemMoveEvent OnItemMove;

    // ---- The user ----------------------------------------------------------
    // The user double-clicks an item: it becomes the selected one, its row
    // the dataset's current row, then OnItemDblClick runs. False when the
    // planner is not reachable or the item is not one of its own.
    bool DblClickItemByUser(TPlannerItem* item);
    // The user drags an item to a cell; false for a read-only item, a cell
    // outside the grid, or the item's own cell. The item keeps its length.
    bool MoveItemByUser(TPlannerItem* item, int column, int position);
    // Choosing item `index` (as Items numbers them) from a list of the items,
    // as a screen without a mouse offers it: the same as double-clicking it.
    bool SelectItemByUser(int index) override;

    // "<first day shown>, <n> items".
    std::string DisplayValue() const override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDBPeriodSource;
    // The source hands over a fresh set of items.
    void SetItems(std::vector<std::unique_ptr<TPlannerItem>> items);
    void ClampLeftCol();
    bool Owns(const TPlannerItem* item) const;

    int positions_ = 100;
    int month_ = 1;
    int year_ = 2000;
    int leftCol_ = 0;
    int visibleColumns_ = 7;
    TDBPeriodSource* source_ = nullptr;
    std::vector<std::unique_ptr<TPlannerItem>> items_;
    TPlannerItem* selected_ = nullptr;
};

// Binds a planner to a dataset. Fields are named as the dataset exposes them
// (any case). The start and end fields are date-times; a row without a start
// date gives no item.
class TDBPeriodSource : public TComponent {
public:
    using TFieldsToItemEvent = std::function<void(TComponent* sender, const TPlannerRow& row, TPlannerItem& item)>;

    explicit TDBPeriodSource(TComponent* owner);
    ~TDBPeriodSource() override;
    const char* ClassName() const override { return "TDBPeriodSource"; }

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TDBPlanner* Planner() const { return planner_; }

    std::string KeyField;
    std::string StartTimeField;
    std::string EndTimeField;
    std::string ResourceField;
    std::string NotesField;
    // Rows whose position is outside [0, NumberOfResources) give no item.
    int NumberOfResources = 100;
    // Kept for the window definitions: this source never makes keys and
    // never writes by itself; moves are the planner's OnItemMove.
    bool AutoIncKey = false;
    bool UpdateByQuery = false;

    // The period (whole days, both included). Changing it builds the items again.
    TDateTime StartDate() const { return startDate_; }
    TDateTime EndDate() const { return endDate_; }
    void SetStartDate(TDateTime date);
    void SetEndDate(TDateTime date);
    int Days() const;

    // After the default settings are applied to a new item.
    TFieldsToItemEvent OnFieldsToItem;

    // Builds the items from the dataset's rows now.
    void Reload();
    // Whether a change of this field can change an item.
    bool ShowsField(const TField& field) const;
    // Moves the dataset's cursor to the item's row (by its key); false when gone.
    bool LocateItem(const TPlannerItem& item);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDBPlanner;
    class Link;
    void SetPlanner(TDBPlanner* planner);

    std::unique_ptr<Link> link_;
    TDBPlanner* planner_ = nullptr;
    TDateTime startDate_;
    TDateTime endDate_;
    bool reloading_ = false;
};

} // namespace platform

#pragma once
// Two data-aware containers of the older control pack:
//
// TDBCtrlGrid repeats one panel of data-aware controls for every row of its
// data source. Without a screen the controls placed on it show the current
// row; the console and the transcripts list every row as the panel would
// show it, and the user picks a row as in a grid ("row DBCtrlGrid1 2").
//
// TDBNavigator is the strip of buttons that moves through a dataset and
// inserts, deletes, posts or cancels rows. Its buttons are graphic controls
// named after their kind ("nbInsert", "nbDelete" ...), so a user clicks
// them by name; only the buttons in VisibleButtons are shown.

#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

class TField;

class TDBCtrlGrid : public TWinControl {
public:
    explicit TDBCtrlGrid(TComponent* owner);
    ~TDBCtrlGrid() override;
    const char* ClassName() const override { return "TDBCtrlGrid"; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSet* DataSet() const { return link_.DataSet(); }
    int RowCount() const { return rowCount_; } // panels shown at once
    void SetRowCount(int rows) { rowCount_ = rows; }

    // The fields the panel's controls show, in the order the controls were placed.
    std::vector<TField*> PanelFields() const;
    // What the panel of row recNo (1-based) shows, one text per field.
    std::vector<std::string> RowTexts(int recNo) const;

    bool SelectRowByUser(int recNo) override;

private:
    TDataLink link_;
    int rowCount_ = 3;
};

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TNavButton : public TSpeedButton {
public:
    TNavButton(TComponent* owner, TNavigateBtn kind) : TSpeedButton(owner), kind_(kind) {}
    const char* ClassName() const override { return "TNavButton"; }
    TNavigateBtn Kind() const { return kind_; }

private:
    TNavigateBtn kind_;
};

class TDBNavigator : public TWinControl {
public:
    using TNavClickEvent = std::function<void(TComponent* sender, TNavigateBtn button)>;

    explicit TDBNavigator(TComponent* owner);
    const char* ClassName() const override { return "TDBNavigator"; }

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    // The buttons shown; the others stay hidden.
    void SetVisibleButtons(const std::set<TNavigateBtn>& buttons);
    TNavButton* Button(TNavigateBtn kind) const;

    // What the button does to the dataset, then OnClick with its kind.
    void BtnClick(TNavigateBtn kind);
    TNavClickEvent OnNavClick;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSource* dataSource_ = nullptr;
    std::vector<TNavButton*> buttons_;
};

} // namespace platform

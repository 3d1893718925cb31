/*
 * Reads what a grid shows, as text and colours, without painting anything. DrawCell finds out at
 * run time which of the two grid families it was given and passes the work to the matching helper;
 * DrawLines and DrawFooter serve the TcxGrid family only. A false result means the control, column
 * or row is not there to be shown, and the caller's output is then left untouched.
 */
#include "platform/ui/DrawnGrid.h"

#include "platform/data/DataSet.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxControls.h"

namespace platform {

namespace {

bool DrawDBGridCell(TCustomDBGrid& grid, int recNo, const std::string& column, DrawnCell& cell) {
    const int index = grid.ColumnIndexByName(column);
    // The index is tested before it is used on Columns(), and the record before its text and
    // colours are asked for.
    if (index < 0 || !grid.Columns()[index]->Visible || !(grid.DataSet() && grid.DataSet()->HasRecord(recNo))) return false;
    TColumn* c = grid.Columns()[index];
    const TDBGridCellColors colors = grid.CellColors(recNo, c);
    cell = {grid.CellText(recNo, c), colors.font, colors.background, colors.bold, colors.picture};
    return true;
}

bool DrawCxGridCell(TcxGrid& grid, int recNo, const std::string& column, DrawnCell& cell) {
    TcxGridColumn* c = grid.ColumnByName(column);
    TcxCustomGridView* view = grid.ActiveView();
    if (!c || !c->Shown() || !view || !(view->DataSet() && view->DataSet()->HasRecord(recNo))) return false;
    const TcxCellColors colors = view->CellColors(recNo, c);
    // This grid supplies only text and two colours, so the reset clears a bold flag or picture
    // left from an earlier cell.
    cell = DrawnCell{};
    cell.text = grid.CellText(recNo, c);
    cell.font = colors.font;
    cell.background = colors.background;
    return true;
}

} // namespace

bool DrawCell(TControl* grid, int recNo, const std::string& column, DrawnCell& cell) {
    if (auto* dbGrid = dynamic_cast<TCustomDBGrid*>(grid)) return DrawDBGridCell(*dbGrid, recNo, column, cell);
    if (auto* cxGrid = dynamic_cast<TcxGrid*>(grid)) return DrawCxGridCell(*cxGrid, recNo, column, cell);
    return false;
}

bool DrawLines(TControl* grid, std::vector<DrawnLine>& lines) {
    auto* cxGrid = dynamic_cast<TcxGrid*>(grid);
    if (!cxGrid || !cxGrid->ActiveView()) return false;
    lines.clear();
    for (const TcxGridViewRow& row : cxGrid->ActiveView()->ViewRows()) lines.push_back({row.RecNo, row.Level, row.Text});
    return true;
}

bool DrawFooter(TControl* grid, const std::string& column, std::string& footer) {
    auto* cxGrid = dynamic_cast<TcxGrid*>(grid);
    TcxGridColumn* c = cxGrid ? cxGrid->ColumnByName(column) : nullptr;
    if (!c || !c->Shown()) return false;
    // A shown column in a view without a footer still returns true, with an empty text.
    footer = cxGrid->ActiveView()->OptionsView.Footer ? cxGrid->ActiveView()->FooterText(c) : std::string();
    return true;
}

} // namespace platform

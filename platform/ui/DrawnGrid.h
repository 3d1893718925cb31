#pragma once
// What a grid of a window shows the user: a cell's text in the colours it is
// drawn in (the grid's draw events decide them) and a column's footer. The
// console prints grids from these, and tests read them through the scripted
// driver, so both see what the draw events bound to the grid paint.

#include "platform/ui/Graphics.h"

#include <string>
#include <vector>

namespace platform {

class TControl;

struct DrawnCell {
    std::string text;
    TColor font = clBlack;
    TColor background = clWindow;
    bool bold = false;
    std::string picture; // a data grid's cell picture, empty for none
};

// The cell of `column` (its name, field name or caption) on row `recNo` of a
// data grid or grid-pack grid, as drawn; false when the grid has no such
// visible column or row.
bool DrawCell(TControl* grid, int recNo, const std::string& column, DrawnCell& cell);

// A line of a grid's rows as drawn: a group row, its text ("Lote: 21") at its
// depth, or a data row, its record number (its cells are read by DrawCell).
struct DrawnLine {
    int recNo = 0; // 0 on a group row
    int level = 0;
    std::string text;
};

// The lines of a grid-pack grid's rows, top to bottom (group rows only where
// the view groups its rows); false for another control.
bool DrawLines(TControl* grid, std::vector<DrawnLine>& lines);

// The footer of the column under a grid-pack grid's rows (empty when the view
// shows no footer or the column has no summary); false without such a column.
bool DrawFooter(TControl* grid, const std::string& column, std::string& footer);

} // namespace platform

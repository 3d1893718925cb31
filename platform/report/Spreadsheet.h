#pragma once
// The spreadsheet writer of the exports: one sheet of cells kept in memory,
// written as an .xlsx file (libxlsxwriter) when saved. Cells are text,
// numbers or date-times (shown as "dd/mm/yyyy hh:mm:ss").

#include "platform/core/DateTime.h"

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace platform::report {

class TSpreadsheet {
public:
    using Cell = std::variant<std::string, double, long long, TDateTime>;

    void Clear() {
        cells_.clear();
        widths_.clear();
    }
    std::string FileName;
    std::string SheetName = "Sheet1";

    void WriteText(int row, int col, const std::string& text) { cells_[{row, col}] = text; }
    void WriteNumber(int row, int col, double value) { cells_[{row, col}] = value; }
    void WriteInteger(int row, int col, long long value) { cells_[{row, col}] = value; }
    void WriteDateTime(int row, int col, TDateTime value) { cells_[{row, col}] = value; }

    // A column's width in characters; 0 leaves the sheet's default width.
    void SetColumnWidth(int col, double width) { widths_[col] = width; }
    double ColumnWidth(int col) const;

    // The cell at (row, col), or nullptr when empty.
    const Cell* At(int row, int col) const;
    int RowCount() const;

    // Writes the file `path` (FileName when empty); raises Exception on failure.
    void Save(const std::string& path = {}) const;

private:
    std::map<std::pair<int, int>, Cell> cells_;
    std::map<int, double> widths_;
};

} // namespace platform::report

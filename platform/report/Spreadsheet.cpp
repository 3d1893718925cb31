/*
 * Keeps a sheet in memory as a sorted map of cells and turns it into an .xlsx file in one pass
 * when saved. The write calls just fill the maps, so cells may come in any order and a later write
 * to a position replaces the earlier one. Save replays the widths and then the cells into a
 * libxlsxwriter workbook, raising an Exception when a step fails. Saving leaves the object
 * unchanged, so the same sheet can be saved again.
 */
#include "platform/report/Spreadsheet.h"

#include "platform/core/Exceptions.h"

#include <xlsxwriter.h>

#include <memory>

namespace platform::report {

const TSpreadsheet::Cell* TSpreadsheet::At(int row, int col) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? nullptr : &it->second;
}

// Keys sort by row first, so the last key holds the highest row. Rows count from 0: a single cell
// in row 4 gives 5, blank rows above it included.
int TSpreadsheet::RowCount() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first + 1; }

namespace {

// Releases the workbook when Save leaves by an exception.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook) workbook_close(workbook);
    }
};

void Check(lxw_error error, const std::string& what) {
    if (error != LXW_NO_ERROR) throw Exception(what + ": " + lxw_strerror(error));
}

} // namespace

double TSpreadsheet::ColumnWidth(int col) const {
    const auto found = widths_.find(col);
    return found == widths_.end() ? 0 : found->second;
}

void TSpreadsheet::Save(const std::string& path) const {
    const std::string target = path.empty() ? FileName : path;
    if (target.empty()) throw Exception("Nome do arquivo da planilha não informado");
    lxw_workbook* raw = workbook_new(target.c_str());
    if (!raw) throw Exception("Não foi possível criar a planilha " + target);
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(raw);
    lxw_worksheet* sheet = workbook_add_worksheet(raw, SheetName.c_str());
    if (!sheet) throw Exception("Nome de planilha inválido: " + SheetName);
    lxw_format* dateFormat = workbook_add_format(raw);
    format_set_num_format(dateFormat, "dd/mm/yyyy hh:mm:ss");
    for (const auto& [col, width] : widths_)
        if (width > 0)
            Check(worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr),
                  "Erro ao gravar a planilha");
    for (const auto& [position, cell] : cells_) {
        const auto [row, col] = position;
        lxw_error error = LXW_NO_ERROR;
        if (const auto* text = std::get_if<std::string>(&cell))
            error = worksheet_write_string(sheet, row, static_cast<lxw_col_t>(col), text->c_str(), nullptr);
        else if (const auto* number = std::get_if<double>(&cell))
            error = worksheet_write_number(sheet, row, static_cast<lxw_col_t>(col), *number, nullptr);
        else if (const auto* integer = std::get_if<long long>(&cell))
            error = worksheet_write_number(sheet, row, static_cast<lxw_col_t>(col), static_cast<double>(*integer), nullptr);
        else {
            // The sheet's serial day number is the same count of days as TDateTime's.
            const double serial = std::get<TDateTime>(cell).value;
            error = worksheet_write_number(sheet, row, static_cast<lxw_col_t>(col), serial, dateFormat);
        }
        Check(error, "Erro ao gravar a planilha");
    }
    // workbook_close frees the workbook even when it fails, so ownership is given up first;
    // otherwise the deleter would close it a second time. The file is assembled here, so disk
    // errors surface at this check.
    lxw_workbook* closing = workbook.release();
    Check(workbook_close(closing), "Erro ao gravar a planilha " + target);
}

} // namespace platform::report

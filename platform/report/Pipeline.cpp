/*
 * Keeps rows and a cursor in memory. AddRow does not touch the cursor or eof_, so First must be
 * called after filling and before a loop on Eof.
 */
#include "platform/report/Pipeline.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace platform::report {

TMemoryPipeline::TMemoryPipeline(std::vector<std::string> fieldNames) : fields_(std::move(fieldNames)) {}

void TMemoryPipeline::AddRow(std::vector<Variant> values) {
    // Short rows are padded with empty Variants and long ones cut, so a column index fits every
    // row.
    values.resize(fields_.size());
    rows_.push_back(std::move(values));
}

void TMemoryPipeline::Clear() {
    rows_.clear();
    row_ = 0;
    eof_ = true;
}

void TMemoryPipeline::First() {
    row_ = 0;
    eof_ = rows_.empty();
}

void TMemoryPipeline::Next() {
    // With three rows row_ stops at 2, and the next call only sets eof_.
    if (row_ + 1 < RowCount()) ++row_;
    else eof_ = true;
}

void TMemoryPipeline::Prior() {
    eof_ = rows_.empty();
    if (row_ > 0) --row_;
}

int TMemoryPipeline::Column(const std::string& field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (SameText(fields_[i], field)) return static_cast<int>(i);
    throw Exception("Field '" + field + "' not found");
}

Variant TMemoryPipeline::Value(const std::string& field) const {
    // Looked up before the empty test, so an unknown field throws even without rows.
    const int column = Column(field);
    if (rows_.empty()) return Variant();
    return rows_[static_cast<size_t>(row_)][static_cast<size_t>(column)];
}

std::string TMemoryPipeline::DisplayText(const std::string& field) const { return Value(field).AsString(); }

} // namespace platform::report

/*
 * Passes the report's calls straight to the attached dataset, so moving the pipeline moves the
 * dataset's own cursor. Field reads come from the row that cursor is on, and a call with no
 * dataset attached throws.
 */
#include "platform/report/DataSetPipeline.h"

#include "platform/core/Exceptions.h"
#include "platform/data/DataSet.h"

namespace platform::report {

TDataSet& TDataSetPipeline::Set() const {
    if (!dataSet_) throw Exception("Pipeline sem conjunto de dados");
    return *dataSet_;
}

void TDataSetPipeline::Open() {
    // A dataset that is already open is not reopened.
    if (!Set().Active()) Set().Open();
}

void TDataSetPipeline::First() { Set().First(); }
void TDataSetPipeline::Next() { Set().Next(); }
void TDataSetPipeline::Prior() { Set().Prior(); }
bool TDataSetPipeline::Eof() const { return Set().Eof(); }
bool TDataSetPipeline::IsEmpty() const { return Set().IsEmpty(); }

Variant TDataSetPipeline::Value(const std::string& field) const {
    TField* f = Set().FieldByName(field);
    // A date-only field still prints through FormatDateTime.
    if (f->IsNull()) return Variant();
    // The null test above comes first, so an empty date yields an empty Variant.
    if (f->DataType() == TFieldType::ftDate || f->DataType() == TFieldType::ftDateTime) return Variant(f->AsDateTime());
    return f->AsVariant();
}

std::string TDataSetPipeline::DisplayText(const std::string& field) const {
    return Set().FieldByName(field)->DisplayText();
}

} // namespace platform::report

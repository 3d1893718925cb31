#pragma once
// Pipelines: the rows a report (or one of its sub-reports) runs over. A
// report prints its detail band once per row of its pipeline; data texts
// read the pipeline's current row. TDataSetPipeline (DataSetPipeline.h)
// wraps a dataset; TMemoryPipeline holds rows of its own.

#include "platform/core/Variant.h"

#include <string>
#include <vector>

namespace platform::report {

class TReportPipeline {
public:
    virtual ~TReportPipeline() = default;
    // Makes the rows readable (opens a closed dataset; an open one stays as it is).
    virtual void Open() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    // True after Next on the last row, or when there is no row; the values
    // are then still those of the last row.
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;
    // A field's value; raises Exception for a field the pipeline lacks.
    virtual Variant Value(const std::string& field) const = 0;
    // What the field shows with its own display settings.
    virtual std::string DisplayText(const std::string& field) const = 0;
};

// Rows held in memory: fields by name (without regard to case), values as Variants.
class TMemoryPipeline : public TReportPipeline {
public:
    explicit TMemoryPipeline(std::vector<std::string> fieldNames = {});
    void AddRow(std::vector<Variant> values);
    void Clear();
    int RowCount() const { return static_cast<int>(rows_.size()); }

    void Open() override {}
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override { return eof_; }
    bool IsEmpty() const override { return rows_.empty(); }
    Variant Value(const std::string& field) const override;
    std::string DisplayText(const std::string& field) const override;

private:
    int Column(const std::string& field) const;

    std::vector<std::string> fields_;
    std::vector<std::vector<Variant>> rows_;
    int row_ = 0;
    bool eof_ = true;
};

} // namespace platform::report

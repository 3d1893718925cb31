#pragma once
// A pipeline over a dataset: the report moves the dataset's cursor and its
// data texts read the dataset's fields.

#include "platform/report/Pipeline.h"

namespace platform {
class TDataSet;
}

namespace platform::report {

class TDataSetPipeline : public TReportPipeline {
public:
    explicit TDataSetPipeline(TDataSet* dataSet = nullptr) : dataSet_(dataSet) {}
    void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
    TDataSet* DataSet() const { return dataSet_; }

    void Open() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    bool IsEmpty() const override;
    Variant Value(const std::string& field) const override;
    std::string DisplayText(const std::string& field) const override;

private:
    TDataSet& Set() const;
    TDataSet* dataSet_;
};

} // namespace platform::report

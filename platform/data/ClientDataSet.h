#pragma once
// TClientDataSet: a dataset held in memory, with the same navigation and edit
// interface as a query. Declare its fields, then CreateDataSet.
//
//   TClientDataSet rows;
//   rows.AddField("CODE", TFieldType::ftInteger);
//   rows.AddField("NAME", TFieldType::ftString, 40);
//   rows.CreateDataSet();
//   rows.Append(); rows.FieldByName("CODE")->SetAsInteger(1); rows.Post();

#include "platform/data/DataSet.h"

namespace platform {

class TClientDataSet : public TDataSet {
public:
    explicit TClientDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}
    const char* ClassName() const override { return "TClientDataSet"; }

    // Opens the dataset empty with the declared fields.
    void CreateDataSet() { Open(); }
    // Removes every row (the dataset stays open).
    void EmptyDataSet();

protected:
    void InternalOpen(std::vector<TColumnDef>& columns, std::shared_ptr<const TRowSource>& rows) override;
    // The rows live here: Refresh has nothing to fetch.
    bool InternalRefresh(std::vector<TColumnDef>&, std::shared_ptr<const TRowSource>&) override { return false; }
};

} // namespace platform

/*
 * Opens with the declared columns and no row source, so the dataset starts empty and its rows live
 * in memory.
 */
#include "platform/data/ClientDataSet.h"

#include "platform/core/Exceptions.h"

namespace platform {

void TClientDataSet::InternalOpen(std::vector<TColumnDef>& columns, std::shared_ptr<const TRowSource>& rows) {
    columns = DeclaredColumns();
    if (columns.empty()) throw EDatabaseError(Name() + ": Missing data provider or data packet");
    rows.reset();
}

void TClientDataSet::EmptyDataSet() { RemoveAllRows(); }

} // namespace platform

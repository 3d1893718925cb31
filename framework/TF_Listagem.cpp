/*
 * Fills a listing report from a grid: the grid's dataset supplies the rows and its visible
 * columns, in grid order, supply the captions, widths and alignments.
 */
#include "framework/TF_Listagem.h"

#include "platform/report/Report.h"
#include "platform/ui/DBGrids.h"

using namespace platform;

TF_Listagem* F_Listagem = nullptr;

namespace {
report::TAlignment Alinhamento(platform::TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return report::TAlignment::Right;
    case taCenter: return report::TAlignment::Center;
    default: return report::TAlignment::Left;
    }
}
} // namespace

void TF_Listagem::CreateComponents() {
    TF_Listagem5::CreateComponents();
    // Must follow the inherited call, which sets up the band; this listing runs no handler before
    // printing it.
    QRBand2->BeforePrint = nullptr;
}

void TF_Listagem::CriaRelatorio(TDBGrid* Grid) {
    TDataSet* dataSet = Grid ? Grid->DataSet() : nullptr;
    // Without a grid or dataset the report is left as it was.
    if (!dataSet) return;
    UsaDataSet(dataSet);
    const TDBGridColumns& columns = Grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn* column = columns[i];
        if (!column->Visible) continue;
        AdicionaColunaListagem({column->DisplayCaption(), column->FieldName, column->Width,
                                Alinhamento(column->Alignment), Alinhamento(column->Title.Alignment)});
    }
}

#pragma once
// The run-time listing of a list window's grid: one column per grid column,
// header labels from the column titles and data from the grid's dataset.
// When the columns do not fit the portrait width the page turns to
// landscape; columns that still do not fit are left out.

#include "framework/TF_Relatorio_Default5.h"
#include "platform/report/PageModel.h"
#include "platform/report/DataSetPipeline.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class TDBGrid;
class TDataSet;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
} // namespace platform

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    using TF_Relatorio_Default5::TF_Relatorio_Default5;
    ~TF_Listagem5() override;

    void CriaRelatorio(platform::TDBGrid* Grid);
    void CriaRelatorio(platform::TcxGridDBTableView* Grid);
    void CriaRelatorio(platform::TcxGridDBBandedTableView* Grid);

    // One column of the grid, as the listing needs it.
    struct ColunaListagem {
        std::string titulo;
        std::string campo;
        int largura = 64;
        // The data's alignment (numbers right-justified, other fields left).
        platform::report::TAlignment alinhamento = platform::report::TAlignment::Left;
        // The header label's own alignment, when it differs from the data's.
        std::optional<platform::report::TAlignment> alinhamentoTitulo;
    };
    void AdicionaColunaListagem(const ColunaListagem& Column);
    // Titles the listing and shows its preview on the screen.
    void MostraPrevia(const std::string& Titulo);

    platform::report::TReportBand* ColumnHeaderBand1 = nullptr;
    platform::report::TReportBand* DetailBand1 = nullptr;

protected:
    void CreateComponents() override;
    // The listing's rows come from this dataset.
    void UsaDataSet(platform::TDataSet* dataSet);

private:
    double ProximaEsquerda() const;
    void ViraPaisagem();

    std::unique_ptr<platform::report::TDataSetPipeline> pipeline_;
    int colunas_ = 0;
};

extern TF_Listagem5* F_Listagem5;

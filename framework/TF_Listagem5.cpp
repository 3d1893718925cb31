/*
 * Turns an on-screen grid into a printed listing at run time. Each CriaRelatorio overload connects
 * the grid's dataset to the report through one pipeline and describes the grid columns one by one;
 * AdicionaColunaListagem then places a header label and a data text for each. The next free
 * position is read back from the labels already in the header band, so the band itself holds the
 * layout state. The components must exist before a CriaRelatorio call, a second call appends to
 * the columns of the first, and MostraPrevia comes last.
 */
#include "framework/TF_Listagem5.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxControls.h"

#include <algorithm>

using namespace platform;
using namespace platform::report;

TF_Listagem5* F_Listagem5 = nullptr;

// DeviceType has to be set before Print, since it sends the output to the screen.
void TF_Listagem5::MostraPrevia(const std::string& Titulo) {
    QRLabel1->Caption = Titulo;
    QuickRep->Caption = Titulo;
    QuickRep->DeviceType = "Screen";
    QuickRep->Print();
}

namespace {

// The distance the footer's date and page items move when the page turns:
// the extra width of an A4 page in landscape.
constexpr double kDeslocamentoPaisagem = 328;
// Each new printable of a band goes this far right of the rightmost one.
constexpr double kEspacoColunas = 10;

// A null field counts as not numeric, so its column ends up left-aligned.
bool CampoNumerico(const TField* field) {
    if (!field) return false;
    switch (field->DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: return true;
    default: return false;
    }
}

// The grid pack right-justifies text and date-time fields as well.
bool CampoNumericoPacote(const TField* field) {
    if (!field) return false;
    switch (field->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return true;
    default: return CampoNumerico(field);
    }
}

report::TAlignment Justifica(bool numerico) {
    return numerico ? report::TAlignment::Right : report::TAlignment::Left;
}

TF_Listagem5::ColunaListagem ColunaPacote(const TcxGridColumn& column) {
    return {column.Caption, column.DataBinding.FieldName, column.Width, Justifica(CampoNumericoPacote(column.Field())),
            {}};
}

} // namespace

TF_Listagem5::~TF_Listagem5() = default;

// The base class runs first because QuickRep is used straight after it. The band heights leave
// room for the items placed later: a label at 3 with height 15 ends at 18 of 20, a data text at 1
// ends at 16 of 17.
void TF_Listagem5::CreateComponents() {
    TF_Relatorio_Default5::CreateComponents();
    pipeline_ = std::make_unique<TDataSetPipeline>();
    ColumnHeaderBand1 = QuickRep->ColumnHeader();
    ColumnHeaderBand1->SetName("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = framework::UnidadesParaMm(20);
    DetailBand1 = QuickRep->Detail();
    DetailBand1->SetName("DetailBand1");
    DetailBand1->Height = framework::UnidadesParaMm(17);
}

// Takes the columns without looking at their visibility; with no grid or no dataset the report
// stays as it was.
void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
    TDataSet* dataSet = Grid ? Grid->DataSet() : nullptr;
    if (!dataSet) return;
    UsaDataSet(dataSet);
    const TDBGridColumns& columns = Grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColumn* column = columns[i];
        AdicionaColunaListagem({column->DisplayCaption(), column->FieldName, column->Width,
                                Justifica(CampoNumerico(column->Field())), {}});
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* Grid) {
    TDataSet* dataSet = Grid ? Grid->DataSet() : nullptr;
    if (!dataSet) return;
    UsaDataSet(dataSet);
    for (int i = 0; i < Grid->ColumnCount(); ++i) AdicionaColunaListagem(ColunaPacote(*Grid->Columns(i)));
}

// Unlike the other two overloads, this one passes over hidden columns, so they use up no width.
void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* Grid) {
    TDataSet* dataSet = Grid ? Grid->DataSet() : nullptr;
    if (!dataSet) return;
    UsaDataSet(dataSet);
    for (int i = 0; i < Grid->ColumnCount(); ++i)
        if (Grid->Columns(i)->Visible) AdicionaColunaListagem(ColunaPacote(*Grid->Columns(i)));
}

void TF_Listagem5::UsaDataSet(TDataSet* dataSet) {
    pipeline_->SetDataSet(dataSet);
    QuickRep->DataPipeline = pipeline_.get();
}

double TF_Listagem5::ProximaEsquerda() const {
    // -1 marks a header band without labels, where the first column starts at 1. If that column is
    // 64 wide, its right edge is 65 and the next one starts at 75.
    double direita = -1;
    for (const TReportPrintable* item : ColumnHeaderBand1->Items())
        direita = std::max(direita, framework::EsquerdaUnidades(*item) + framework::LarguraUnidades(*item));
    return direita < 0 ? 1 : direita + kEspacoColunas;
}

// The footer items move by a relative amount, so a second run would push them too far;
// AdicionaColunaListagem calls this only while the page is still portrait. The orientation changes
// before LarguraBanda is read.
void TF_Listagem5::ViraPaisagem() {
    QuickRep->Orientation = TOrientation::Landscape;
    for (TReportPrintable* item : {static_cast<TReportPrintable*>(QRLabel5), static_cast<TReportPrintable*>(QRSysData1),
                                   static_cast<TReportPrintable*>(QRLabel6), static_cast<TReportPrintable*>(QRSysData2)})
        item->Left += framework::UnidadesParaMm(kDeslocamentoPaisagem);
    // The title and the rule follow the wider band.
    QRLabel1->Width = framework::UnidadesParaMm(LarguraBanda() - 150);
    QRShape2->Width = framework::UnidadesParaMm(LarguraBanda());
}

void TF_Listagem5::AdicionaColunaListagem(const ColunaListagem& Column) {
    const report::TAlignment alinhamento = Column.alinhamento;
    const double esquerda = ProximaEsquerda();
    // The count rises even for a column that is dropped below, so component names are not reused.
    ++colunas_;
    const std::string sufixo = std::to_string(colunas_);

    auto* rotulo = ColumnHeaderBand1->Add<TReportLabel>("QRLabelColuna" + sufixo);
    rotulo->Caption = Column.titulo;
    rotulo->Font.bold = true;
    rotulo->Font.size = 8;
    rotulo->Alignment = Column.alinhamentoTitulo.value_or(alinhamento);
    framework::PosicionaUnidades(*rotulo, esquerda, 3, Column.largura, 15);

    auto* texto = DetailBand1->Add<TReportDBText>("QRDBTextColuna" + sufixo);
    texto->DataPipeline = pipeline_.get();
    texto->DataField = Column.campo;
    texto->Font.size = 8;
    texto->Alignment = alinhamento;
    framework::PosicionaUnidades(*texto, esquerda, 1, Column.largura, 15);

    // The width is tested twice because the turn to landscape changes LarguraBanda: a column too
    // wide for portrait gets a second chance on the wider page. The page stays landscape even if
    // that column is then freed.
    const double direita = esquerda + Column.largura;
    if (direita > LarguraBanda() && QuickRep->Orientation == TOrientation::Portrait) ViraPaisagem();
    if (direita > LarguraBanda()) {
        // Left out; later, narrower columns may still fit.
        Free(rotulo);
        Free(texto);
    }
}

/*
 * Builds a window with a read-only grid and a printable report, both fed by the single query
 * Q_Inconsistencia: the grid through DS_Inconsistencia, the report through pipeline_.
 * CreateComponents makes the query first and calls CriaRelatorio after it, because the pipeline
 * takes the query's pointer. FormCreate stores the company and period texts, and
 * RelatorioBeforePrint copies them into the header labels once B_ImprimeClick starts a print.
 */
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"

#include "platform/core/FormatFloat.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "helpers/U_TALPO.h"

using namespace platform;
using namespace platform::report;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {}

// Defined here, where the pipeline's header is included: unique_ptr needs the complete
// TDataSetPipeline to delete it, and the class header only forward-declares it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetCaption("Inconsistências Contábeis");
    B_Imprime = CreateComponent<TSpeedButton>(this, "B_Imprime");
    B_Imprime->SetParent(ToolBar1);
    B_Imprime->SetCaption("&Imprime");
    B_Imprime->OnClick = [this](TComponent* s) { B_ImprimeClick(s); };

    Q_Inconsistencia = CreateComponent<TQuery>(this, "Q_Inconsistencia");
    Q_Inconsistencia->SetDatabaseName("Data_Base");
    // The pieces form one statement, so the trailing commas matter: rows sort by data, then by
    // especie. The i.* part keeps the whole descricao_erro for the report, while descricao carries
    // at most its first 250 characters for the grid; a text of 400 characters is cut to 250 there.
    for (const char* line : {"select i.*,", "substr(i.descricao_erro, 1, 250) descricao",
                             "from talpo_fis.inconsistencia_contabilizacao i", "order by i.data,", "i.especie"})
        Q_Inconsistencia->SQL().Add(line);
    DS_Inconsistencia = CreateComponent<TDataSource>(this, "DS_Inconsistencia");
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1");
    DBGrid1->SetParent(this);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DS_Inconsistencia);
    const struct {
        const char* field;
        const char* title;
    } colunas[] = {{"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
                   {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}};
    for (const auto& c : colunas) {
        TColumn* column = DBGrid1->Columns().Add();
        column->FieldName = c.field;
        column->Title.Caption = c.title;
    }
    CriaRelatorio();

    // These replace the bindings made by TF_Single_Form5::CreateComponents, so they must come
    // after that call. The base's OnDestroy and OnKeyPress bindings stay in force.
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
    Relatorio = CreateComponent<TReport>(this, "Relatorio");
    pipeline_ = std::make_unique<TDataSetPipeline>(Q_Inconsistencia);
    Relatorio->DataPipeline = pipeline_.get();
    Relatorio->Caption = "Inconsistências Contábeis";
    Relatorio->DeviceType = "Screen";
    Relatorio->BeforePrint = [this](TReport* r) { RelatorioBeforePrint(r); };

    auto label = [](TReportBand* band, const std::string& name, const std::string& caption, double left, double top,
                    double width) {
        return band->AddLabel(name, caption, left, top, width);
    };
    TReportBand* header = Relatorio->Header();
    header->Height = 24;
    label(header, "ppLabelTitulo", "Relação Inconsistências Contabilização", 0, 0, 190)->Font.bold = true;
    label(header, "ppLabelEmpresa", "Empresa:", 0, 8, 20);
    pplbEmpresa = label(header, "pplbEmpresa", "", 22, 8, 168);
    label(header, "ppLabelPeriodo", "Período:", 0, 14, 20);
    pplbPeriodo = label(header, "pplbPeriodo", "", 22, 14, 168);

    // Positions are in millimetres and leave a gap of 1 between columns: Chave starts at 38 and is
    // 25 wide, ending at 63, and Espécie starts at 64. The description takes the rest, 111 + 79 =
    // 190, the same right edge as the header's 22 + 168. Widening one column means moving those
    // after it.
    const struct {
        const char* field;
        const char* title;
        double left, width;
    } colunas[] = {{"CODIGO_EMPRESA", "Empresa", 0, 16}, {"DATA", "Data", 17, 20},          {"CHAVE", "Chave", 38, 25},
                   {"ESPECIE", "Espécie", 64, 20},       {"DOCUMENTO", "Documento", 85, 25}};
    TReportBand* titles = Relatorio->ColumnHeader();
    titles->Height = 6;
    TReportBand* detail = Relatorio->Detail();
    detail->Height = 6;
    // Title and data field share left and width, so they stay aligned. Their names come from the
    // field, as in ppTituloDATA and ppDBDATA.
    for (const auto& c : colunas) {
        label(titles, std::string("ppTitulo") + c.field, c.title, c.left, 0, c.width);
        detail->AddDBText(std::string("ppDB") + c.field, pipeline_.get(), c.field, c.left, 0, c.width);
    }
    label(titles, "ppTituloDescricao", "Descrição", 111, 0, 79);
    auto* memo = detail->Add<TReportMemo>("ppDBDESCRICAO_ERRO");
    memo->DataPipeline = pipeline_.get();
    memo->DataField = "DESCRICAO_ERRO";
    memo->Left = 111;
    memo->Width = 79;

    TReportBand* footer = Relatorio->Footer();
    footer->Height = 8;
    label(footer, "ppLabelRodape", "Talpo - Sistemas Corporativos - RB", 0, 2, 80);
    label(footer, "ppLabelEmissao", "Emissão:", 95, 2, 16);
    footer->AddSystemVariable("ppEmissao", TSystemVar::PrintDate, 112, 2, 25);
    label(footer, "ppLabelPagina", "Pag.:", 160, 2, 10);
    footer->AddSystemVariable("ppPagina", TSystemVar::PageNo, 171, 2, 19);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TComponent* Sender) {
    // The base handler is no longer bound to OnCreate, so its work happens only through this call.
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = u_talpo::RazaoSocialEmpresa(u_talpo::EmpresaAtual().AsFloat());
    sPeriodoContabil = FormatDateTime("dd/mm/yyyy", u_talpo::DataServidor()) + " a " +
                       FormatDateTime("dd/mm/yyyy", u_talpo::DataServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TComponent* Sender) { TF_Single_Form5::FormShow(Sender); }

// Copies the texts at print time, so a change to either string after FormCreate still reaches the
// next print, while a caption set directly on these labels is overwritten.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TReport*) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TComponent*) {
    // Set before Print so that the run goes to the printer and not to the "Screen" device chosen
    // in CriaRelatorio. The value stays set afterwards.
    Relatorio->DeviceType = "Printer";
    Relatorio->Print();
}

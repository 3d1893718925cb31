#pragma once
// The export dialog: a path and a format ("Excel" or "PDF"); saving exports
// the dataset to a spreadsheet or the report to a PDF through a
// TF_Print_Form5 of its own.

#include "framework/TF_Consult_Form5.h"

namespace platform {
class TEdit;
class TLabel;
class TComboBox;
class TSaveDialog;
class TDataSet;
namespace report {
class TReport;
}
} // namespace platform

class TF_RelatorioExportar : public TF_Consult_Form5 {
public:
    using TF_Consult_Form5::TF_Consult_Form5;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void b_arquivoClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);

    platform::TLabel* Label1 = nullptr;
    platform::TEdit* caminho = nullptr;
    platform::TSpeedButton* b_arquivo = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TComboBox* cxComboFormaExportar = nullptr;
    platform::TSaveDialog* SaveDialog1 = nullptr;

    platform::TDataSet* Q_Registro = nullptr;
    platform::report::TReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

protected:
    void CreateComponents() override;
};

extern TF_RelatorioExportar* F_RelatorioExportar;

#pragma once
// The base of the report-parameter windows: Preview, Print and Exit. A
// second click on Preview or Print while one runs is ignored. It also
// exports a dataset to a spreadsheet or a report to a PDF file.

#include "framework/TF_Global_Form5.h"
#include "platform/report/Spreadsheet.h"

#include <string>

namespace platform {
class TSpeedButton;
class TPrintDialog;
class TQuery;
class TDataSet;
class TsiLang;
namespace report {
class TReport;
}
} // namespace platform

class TF_Print_Form5 : public TF_Global_Form5 {
public:
    using TF_Global_Form5::TF_Global_Form5;

    // Shows the report in a new report viewer, released afterwards also on failure.
    void Preview(platform::TComponent* Sender, platform::report::TReport* Report);
    void exportar_excel2(platform::TDataSet* Q_Registro, const std::string& caminho);
    void exportar_pdf(platform::report::TReport* ppRelatorio, const std::string& caminho);
    void exportar_excel(platform::TDataSet* Q_Registro, const std::string& caminho, int NumeroTotalColunas);
    void exportar_relatorio(platform::TDataSet* Q_Registro, platform::report::TReport* ppRelatorio,
                            int NumeroTotalColunas);
    // Opens an exported spreadsheet with the program associated with its type.
    void AbrePlanilha(const std::string& FileName);

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender) {}
    void FormKeyPress(platform::TComponent* Sender, char& Key);
    void B_SairClick(platform::TComponent* Sender);
    void ToolButton6Click(platform::TComponent* Sender);
    void B_ConfiguraClick(platform::TComponent* Sender);
    void B_VisualizaClick(platform::TComponent* Sender) {}
    void B_ImprimeClick(platform::TComponent* Sender) {}
    void ControlaCliqueVisualiza(platform::TComponent* Sender);
    void ControlaCliqueImprime(platform::TComponent* Sender);

    platform::TSpeedButton* B_Visualiza = nullptr;
    platform::TSpeedButton* B_Imprime = nullptr;
    platform::TSpeedButton* B_Exportar = nullptr;
    platform::TSpeedButton* B_Envia = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    platform::TPrintDialog* PrintDialog1 = nullptr;
    platform::report::TSpreadsheet XLS;
    // The sheet of exportar_excel, which sizes its columns (the other export
    // writes through XLS and leaves them as they are).
    platform::report::TSpreadsheet ExcelApp;
    platform::TsiLang* siLang_F_Print_Form5 = nullptr;

    platform::TQuery* MainTable = nullptr;
    platform::report::TReport* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    std::string caminho;

protected:
    void CreateComponents() override;

private:
    void ControlaClique(platform::TComponent* Sender, const platform::TNotifyEvent& evento);
    // Asks before overwriting an existing file; false when the user says No.
    bool PodeGravar(const std::string& arquivo);

    bool BotaoClicado = false;
    platform::TNotifyEvent EventoVisualizaFilho;
    platform::TNotifyEvent EventoImprimeFilho;
};

extern TF_Print_Form5* F_Print_Form5;

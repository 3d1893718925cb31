#pragma once
// The report viewer: a report shown page by page, with zoom, navigation by
// buttons and keys on the page number, and printing. A caller creates it
// into F_Preview, calls Execute with its report and releases it afterwards.

#include "platform/ui/Forms.h"

namespace platform {
class TPanel;
class TLabel;
class TSpeedButton;
class TNumEdit;
class TComboBox;
class TPopupMenu;
class TMenuItem;
class TReportViewer;
namespace report {
class TReport;
}
} // namespace platform

class TF_Preview : public platform::TForm {
public:
    using TForm::TForm;

    // Hands the report to the viewer and shows the window modally.
    void Execute(platform::report::TReport* Report);

    void FormShow(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void SpeedButton4Click(platform::TComponent* Sender);
    void SpeedButton5Click(platform::TComponent* Sender);
    void SpeedButton6Click(platform::TComponent* Sender);
    void B_ImprimeClick(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);
    void Imprime1Click(platform::TComponent* Sender);
    void Sair1Click(platform::TComponent* Sender);
    void Irparapgina1Click(platform::TComponent* Sender);
    void Zoom1Click(platform::TComponent* Sender);
    void AdrockComboBox1Change(platform::TComponent* Sender);
    void NumEdit1Enter(platform::TComponent* Sender);
    void NumEdit1Exit(platform::TComponent* Sender);
    void NumEdit1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void ppViewer1PageChange(platform::TComponent* Sender);
    void ppViewer1StatusChange(platform::TComponent* Sender);

    platform::TReportViewer* ppViewer1 = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TLabel* L_Status = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    platform::TSpeedButton* B_Imprime = nullptr;
    platform::TSpeedButton* SpeedButton3 = nullptr;
    platform::TSpeedButton* SpeedButton4 = nullptr;
    platform::TSpeedButton* SpeedButton5 = nullptr;
    platform::TSpeedButton* SpeedButton6 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TNumEdit* NumEdit1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TComboBox* AdrockComboBox1 = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Imprime1 = nullptr;
    platform::TMenuItem* Irparapgina1 = nullptr;
    platform::TMenuItem* Zoom1 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;

    // The report was already rendered for this showing.
    bool Executed = false;

protected:
    void CreateComponents() override;

private:
    void VaiParaPaginaDigitada();
    platform::report::TReport* report_ = nullptr;
};

extern TF_Preview* F_Preview;

// Creates the viewer into F_Preview, shows the report in it and releases the
// viewer afterwards, also when the report fails.
void VisualizaRelatorio(platform::report::TReport* Report);

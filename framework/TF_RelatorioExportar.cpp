/*
 * Turns the inherited search dialog into a save dialog, reusing B_Localiza as the Save button. The
 * export itself is done by the global F_Print_Form5, which FormCreate makes and FormDestroy frees,
 * so saving is possible only between the two. Q_Registro and ppRelatorio start null and are only
 * passed on here, so the caller must set the one its format needs before the user saves.
 */
#include "framework/TF_RelatorioExportar.h"

#include "framework/FormRotinas.h"
#include "framework/TF_Print_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

void TF_RelatorioExportar::CreateComponents() {
    TF_Consult_Form5::CreateComponents();
    SetCaption("Exportar");
    B_Localiza->SetCaption("&Salvar");
    B_Localiza->SetHint("Salvar");
    Label1 = CreateComponent<TLabel>(this, "Label1");
    Label1->SetParent(this);
    Label1->SetCaption("Caminho");
    caminho = CreateComponent<TEdit>(this, "caminho");
    caminho->SetParent(this);
    b_arquivo = CreateComponent<TSpeedButton>(this, "b_arquivo");
    b_arquivo->SetParent(this);
    Label2 = CreateComponent<TLabel>(this, "Label2");
    Label2->SetParent(this);
    Label2->SetCaption("Formato");
    cxComboFormaExportar = CreateComponent<TComboBox>(this, "cxComboFormaExportar");
    cxComboFormaExportar->SetParent(this);
    // A fixed list with no free typing. The item texts are also the keys that FormShow and
    // B_LocalizaClick compare, so a renamed item must be changed there too.
    cxComboFormaExportar->SetStyle(csDropDownList);
    cxComboFormaExportar->Items.Add("Excel");
    cxComboFormaExportar->Items.Add("PDF");
    SaveDialog1 = CreateComponent<TSaveDialog>(this, "SaveDialog1");
    SaveDialog1->DefaultExt = "xlsx";

    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    b_arquivo->OnClick = [this](TComponent* s) { b_arquivoClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

void TF_RelatorioExportar::FormCreate(TComponent* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    Application->CreateForm(Application, &F_Print_Form5);
}

void TF_RelatorioExportar::FormDestroy(TComponent* Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    // The helper window is not a component of this dialog, so it has to be freed explicitly; the
    // global pointer becomes null again.
    FreeAndNil(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow(TComponent* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Selects Excel again at each showing, looked up by text so that the order of the items does
    // not matter.
    cxComboFormaExportar->SetItemIndex(cxComboFormaExportar->Items.IndexOf("Excel"));
}

void TF_RelatorioExportar::b_arquivoClick(TComponent*) {
    // A cancelled dialog leaves the typed path as it was.
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(TComponent* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->Text().empty()) {
        MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", mtInformation, {mbOK}, 0);
        caminho->SetFocus();
        return;
    }
    const int forma = cxComboFormaExportar->ItemIndex();
    // ItemIndex is -1 when nothing is selected; the format is then empty, matches neither name and
    // nothing is exported.
    const std::string formato = forma >= 0 ? cxComboFormaExportar->Items[forma] : std::string();
    if (formato == "PDF") F_Print_Form5->exportar_pdf(ppRelatorio, caminho->Text() + ".pdf");
    else if (formato == "Excel") F_Print_Form5->exportar_excel2(Q_Registro, caminho->Text());
}

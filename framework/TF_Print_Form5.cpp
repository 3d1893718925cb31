/*
 * Base window for printing a report, with guarded preview and print buttons and exports to PDF and
 * spreadsheets. On creation the click handlers of the two buttons are put aside and replaced by
 * wrappers, which run them through ControlaClique so that one click is handled at a time. Preview
 * passes a report to the modal viewer. The exports work on a report or dataset given by the
 * caller: the sheet exports write labels in row 0 and records from row 1, while exportar_relatorio
 * leaves the choice to a dialog of its own.
 */
#include "framework/TF_Print_Form5.h"

#include "framework/FormRotinas.h"
#include "framework/TF_Preview.h"
#include "framework/TF_RelatorioExportar.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/lang/Translation.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace platform;

TF_Print_Form5* F_Print_Form5 = nullptr;

void TF_Print_Form5::CreateComponents() {
    // Must run first: the buttons below are placed on ToolBar1, which the inherited method
    // provides.
    TF_Global_Form5::CreateComponents();
    SetCaption("Relatorio");
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    // Lets the form see key presses before the focused control, which FormKeyPress needs for
    // moving on with Enter.
    SetKeyPreview(true);
    B_Visualiza = framework::CriaBotao(this, ToolBar1, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = framework::CriaBotao(this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = framework::CriaBotao(this, ToolBar1, "B_Exportar", "E&xportar", "Exportar");
    // Export and e-mail start hidden and get no click handler here, so a form that shows them has
    // to supply one.
    B_Exportar->SetVisible(false);
    B_Envia = framework::CriaBotao(this, ToolBar1, "B_Envia", "&Envia", "Enviar E-mail");
    B_Envia->SetVisible(false);
    B_Sair = framework::CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Visualiza->OnClick = [this](TComponent* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](TComponent* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
    XLS.SheetName = "Relatório";

    siLang_F_Print_Form5 = CreateComponent<TsiLang>(this, "siLang_F_Print_Form5");
    // The texts are in the order Portuguese, Spanish, English, and the first repeats the hint
    // given when the button was created.
    siLang_F_Print_Form5->AddProperty("B_Visualiza", "Hint",
                                      {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    siLang_F_Print_Form5->AddProperty("B_Imprime", "Hint",
                                      {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    siLang_F_Print_Form5->AddProperty("B_Envia", "Hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    siLang_F_Print_Form5->AddProperty("B_Sair", "Hint", {"Fechar a janela", "Cierre la ventana", "Close the window"});

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

// ---- The re-entry guard -------------------------------------------------------

void TF_Print_Form5::FormCreate(TComponent*) {
    Application->ProcessMessages();
    // Saves whatever handlers the buttons have at this moment, so a form's own handlers must be
    // assigned before this runs; one assigned later would replace the wrapper and bypass the
    // guard. Running this twice would save the wrapper as the handler, and the inner call would
    // find BotaoClicado set and return, leaving the buttons without effect.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](TComponent* s) { ControlaCliqueVisualiza(s); };
    B_Imprime->OnClick = [this](TComponent* s) { ControlaCliqueImprime(s); };
    BotaoClicado = false;
}

// The flag is shared by both buttons: a print click that arrives while the preview handler is
// still running, for example inside a modal window, is dropped and not queued. An empty handler is
// skipped.
void TF_Print_Form5::ControlaClique(TComponent* Sender, const TNotifyEvent& evento) {
    // Takes the focus off the current control before the handler starts. This happens for a
    // dropped click too.
    SetActiveControl(nullptr);
    if (BotaoClicado) return;
    BotaoClicado = true;
    try {
        if (evento) evento(Sender);
    } catch (...) {
        // Without this reset a report that throws would leave both buttons dead until the form is
        // created again.
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

void TF_Print_Form5::ControlaCliqueVisualiza(TComponent* Sender) { ControlaClique(Sender, EventoVisualizaFilho); }
void TF_Print_Form5::ControlaCliqueImprime(TComponent* Sender) { ControlaClique(Sender, EventoImprimeFilho); }

void TF_Print_Form5::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, true); }
void TF_Print_Form5::B_SairClick(TComponent*) { Close(); }
void TF_Print_Form5::ToolButton6Click(TComponent*) { Close(); }
void TF_Print_Form5::B_ConfiguraClick(TComponent*) { PrintDialog1->Execute(); }

void TF_Print_Form5::Preview(TComponent*, report::TReport* Report) {
    // Blocks until the user closes the viewer, so code after the call runs with the preview
    // already gone.
    VisualizaRelatorio(Report);
}

// ---- Exports ----------------------------------------------------------------------

bool TF_Print_Form5::PodeGravar(const std::string& arquivo) {
    // A new file needs no question. For an existing one, an answer other than Yes makes the export
    // stop without touching it.
    if (!std::filesystem::exists(arquivo)) return true;
    return MessageDlg("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?", mtWarning,
                      {mbYes, mbNo}, 0) == mrYes;
}

void TF_Print_Form5::exportar_pdf(report::TReport* Relatorio, const std::string& arquivo) {
    if (!PodeGravar(arquivo)) return;
    // The target must be set before Print, which then writes to the file without showing the print
    // dialog. These settings stay on Relatorio afterwards, so a caller that reuses it for paper
    // sets its own device again.
    Relatorio->DeviceType = "PDFFile";
    Relatorio->TextFileName = arquivo;
    Relatorio->ShowPrintDialog = false;
    Relatorio->Print();
    // Reached only when Print returns normally; an exception goes to the caller without a success
    // message.
    MessageDlg("Relatório exportado com sucesso", mtInformation, {mbOK}, 0);
}

namespace {

// Characters added to a column's longest text in the exported sheet.
constexpr int kMargemColuna = 2;

// One record into a row of the sheet: numbers as numbers, dates as
// date-times, everything else (money too) as the text the field shows.
void EscreveLinha(report::TSpreadsheet& planilha, int linha, const TDataSet& registro, bool datasComoData) {
    for (int c = 0; c < registro.FieldCount(); ++c) {
        const TField* field = registro.Fields(c);
        // Nulls are handled before the typed calls, so that an empty number or date shows as the
        // field's own text and not as a converted value.
        if (field->IsNull()) {
            planilha.WriteText(linha, c, field->DisplayText());
            continue;
        }
        switch (field->DataType()) {
        case TFieldType::ftFloat: planilha.WriteNumber(linha, c, field->AsFloat()); break;
        case TFieldType::ftInteger: planilha.WriteInteger(linha, c, field->AsInteger()); break;
        case TFieldType::ftDate:
        case TFieldType::ftDateTime:
            // exportar_excel2 asks for real date-times, while exportar_excel asks for text.
            if (datasComoData) planilha.WriteDateTime(linha, c, field->AsDateTime());
            else planilha.WriteText(linha, c, field->DisplayText());
            break;
        default: planilha.WriteText(linha, c, field->DisplayText()); break;
        }
    }
}

// Takes row 0 and the same column order as EscreveLinha, so labels and values line up and records
// must start at row 1.
void EscreveCabecalho(report::TSpreadsheet& planilha, const TDataSet& registro) {
    for (int c = 0; c < registro.FieldCount(); ++c) planilha.WriteText(0, c, registro.Fields(c)->DisplayLabel());
}

} // namespace

// Writes the sheet in XLS, then offers to open it. The walk leaves Q_Registro past its last
// record, and the caller repositions it if needed.
void TF_Print_Form5::exportar_excel2(TDataSet* Q_Registro, const std::string& arquivo) {
    try {
        // XLS is a member that lives on between exports, so rows of an earlier one are cleared
        // first.
        XLS.Clear();
        XLS.FileName = arquivo;
        XLS.SheetName = "Relatório";
        EscreveCabecalho(XLS, *Q_Registro);
        int linha = 1;
        for (Q_Registro->First(); !Q_Registro->Eof(); Q_Registro->Next()) EscreveLinha(XLS, linha++, *Q_Registro, true);
        XLS.Save(arquivo);
    } catch (const Exception&) {
        // Covers a failure in reading the dataset as well as in saving, and returns before the
        // offer to open the file.
        MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                   mtInformation, {mbOK}, 0);
        return;
    }
    if (Application->MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                                MB_YESNO | MB_ICONQUESTION) == IDYES)
        AbrePlanilha(arquivo);
}

// Uses ExcelApp instead of XLS, writes dates as text and sizes the columns. The last parameter is
// ignored. Exceptions are not caught here and reach the caller.
void TF_Print_Form5::exportar_excel(TDataSet* Q_Registro, const std::string& arquivo, int) {
    if (!PodeGravar(arquivo)) return;
    ExcelApp.Clear();
    EscreveCabecalho(ExcelApp, *Q_Registro);
    std::vector<int> larguras(static_cast<size_t>(Q_Registro->FieldCount()), 0);
    // Keeps the longest text per column, counted in characters and not bytes: "Situação" counts as
    // 8 although it takes 10 bytes in UTF-8.
    auto alarga = [&larguras](int coluna, const std::string& texto) {
        larguras[static_cast<size_t>(coluna)] = std::max(larguras[static_cast<size_t>(coluna)], Utf8Length(texto));
    };
    // Labels are measured too, so a column of short values still fits its heading. A label of 4
    // characters over a longest value of 11 gives 11 + 2 = 13.
    for (int c = 0; c < Q_Registro->FieldCount(); ++c) alarga(c, Q_Registro->Fields(c)->DisplayLabel());
    int linha = 1;
    for (Q_Registro->First(); !Q_Registro->Eof(); Q_Registro->Next()) {
        EscreveLinha(ExcelApp, linha++, *Q_Registro, false);
        for (int c = 0; c < Q_Registro->FieldCount(); ++c) alarga(c, Q_Registro->Fields(c)->DisplayText());
    }
    // Each column as wide as the longest text written in it, and a margin.
    for (size_t c = 0; c < larguras.size(); ++c)
        ExcelApp.SetColumnWidth(static_cast<int>(c), larguras[c] + kMargemColuna);
    ExcelApp.Save(arquivo);
    MessageDlg("Relatório exportado com sucesso", mtInformation, {mbOK}, 0);
}

// The dialog gets its dataset, report and column count before ShowModal, since it has no other
// input from here. It is released on both paths, and an exception continues to the caller.
void TF_Print_Form5::exportar_relatorio(TDataSet* Q_Registro, report::TReport* Relatorio, int NumeroTotalColunas) {
    Application->CreateForm(Application, &F_RelatorioExportar);
    try {
        F_RelatorioExportar->Q_Registro = Q_Registro;
        F_RelatorioExportar->ppRelatorio = Relatorio;
        F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
        F_RelatorioExportar->ShowModal();
    } catch (...) {
        FreeAndNil(F_RelatorioExportar);
        throw;
    }
    FreeAndNil(F_RelatorioExportar);
}

void TF_Print_Form5::AbrePlanilha(const std::string& FileName) {
    // By now the file is already saved, so failing to open it ends in a warning and not in a
    // failed export.
    try {
        Application->Driver().OpenDocument(FileName);
    } catch (const Exception&) {
        Application->MessageBox("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                "Verifique se algum destes softwares estão instalado!",
                                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    }
}

// The print-and-export base: the re-entry guard of Preview and Print, the
// PDF export's overwrite question and the spreadsheet export.

#include "FrameworkFixture.h"

#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_RelatorioExportar.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;
using namespace platform::report;

namespace {

// A report window as the weighing reports write them: its own Preview and
// Print handlers bound in its create step.
class TF_RelatorioTeste : public TF_Print_Form5 {
public:
    using TF_Print_Form5::TF_Print_Form5;
    // Counts the runs of the handler, not the clicks, so clicks that the guard swallows leave no
    // trace here.
    int visualizacoes = 0;
    int impressoes = 0;
    // Makes the preview handler throw after its nested clicks, while the guard is still set.
    bool falha = false;

protected:
    // The base step has to run first because it creates the buttons whose handlers are set here.
    void CreateComponents() override {
        TF_Print_Form5::CreateComponents();
        B_Visualiza->OnClick = [this](TComponent*) {
            // Counted before the nested clicks: if one of them got through, the count would exceed
            // 1.
            ++visualizacoes;
            // A second click on either button while this one runs.
            B_Visualiza->Click();
            B_Imprime->Click();
            if (falha) throw Exception("relatório falhou");
        };
        B_Imprime->OnClick = [this](TComponent*) { ++impressoes; };
    }
};

class PrintFormTest : public FrameworkTest {
protected:
    // Only builds the path and notes it for removal; the file itself is left to the test. The
    // database name in front keeps files of different test databases apart.
    std::filesystem::path Arquivo(const std::string& nome) {
        auto path = std::filesystem::temp_directory_path() / (testDb.Name() + "-" + nome);
        arquivos.push_back(path);
        return path;
    }
    void TearDown() override {
        // Removing a path that was never created is no error, so a test may register files that it
        // expects not to appear.
        for (const auto& a : arquivos) std::filesystem::remove(a);
        FrameworkTest::TearDown();
    }
    std::vector<std::filesystem::path> arquivos;
};

TEST_F(PrintFormTest, ASecondClickWhileOneRunsIsIgnoredAndAFailureClearsTheGuard) {
    auto* janela = NewForm<TF_RelatorioTeste>(Application);
    janela->Show();
    ASSERT_TRUE(Application->Click(janela->B_Visualiza));
    EXPECT_EQ(janela->visualizacoes, 1);
    // The nested click on B_Imprime came while the preview ran, so one guard has to cover both
    // buttons.
    EXPECT_EQ(janela->impressoes, 0);
    janela->falha = true;
    // The exception thrown by the handler ends in the error window, which this script closes.
    ui.When("TF_Erro").Click("SpeedButton1");
    ASSERT_TRUE(Application->Click(janela->B_Visualiza));
    ASSERT_TRUE(Application->Click(janela->B_Imprime));
    EXPECT_EQ(janela->visualizacoes, 2);
    // The one print comes from the direct click after the failure. If the exception had left the
    // guard set, this would still be 0.
    EXPECT_EQ(janela->impressoes, 1);
}

TEST_F(PrintFormTest, AnExistingPdfIsOverwrittenOnlyWhenTheUserSaysYes) {
    auto* janela = NewForm<TF_Print_Form5>(Application);
    TReport relatorio;
    relatorio.Title()->Add<TReportLabel>("L")->Caption = "Relatório de teste";
    const auto pdf = Arquivo("existe.pdf");
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the export looks for the file.
    std::ofstream(pdf) << "antigo";

    ui.Answer(mrNo, "Deseja sobrescrever o arquivo existente?");
    janela->exportar_pdf(&relatorio, pdf.string());
    std::ifstream in(pdf);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "antigo");
    // The only message is the overwrite question; a second one would mean that the refused export
    // had reported success.
    EXPECT_EQ(ui.Messages().size(), 1u) << "no success message";

    // Answers are used in the order they are queued: first the question, then the success message.
    ui.Answer(mrYes, "Deseja sobrescrever").Answer(mrOk, "Relatório exportado com sucesso");
    janela->exportar_pdf(&relatorio, pdf.string());
    std::ifstream novo(pdf);
    std::string inicio(4, '\0');
    novo.read(inicio.data(), 4);
    // A PDF begins with these four characters, so the old text has been replaced.
    EXPECT_EQ(inicio, "%PDF");
}

TEST_F(PrintFormTest, TheSpreadsheetHasDatesAsDatesNumbersAsNumbersAndMoneyAsText) {
    auto* janela = NewForm<TF_Print_Form5>(Application);
    TClientDataSet q;
    q.AddField("id", TFieldType::ftInteger);
    q.AddField("nome", TFieldType::ftString, 20);
    q.AddField("peso", TFieldType::ftFloat);
    q.AddField("valor", TFieldType::ftCurrency);
    q.AddField("data", TFieldType::ftDateTime);
    q.CreateDataSet();
    q.Append();
    q.FieldByName("id")->SetAsInteger(1);
    q.FieldByName("nome")->SetAsString("Boi");
    q.FieldByName("peso")->SetAsFloat(12.5);
    q.FieldByName("valor")->SetAsFloat(300.1);
    q.FieldByName("data")->SetAsDateTime(EncodeDate(2024, 2, 1));
    q.Post();
    const auto xlsx = Arquivo("planilha.xlsx");
    ui.Answer(mrYes, "Deseja visualizar a planilha?");
    janela->exportar_excel2(&q, xlsx.string());

    // The cells stay in the form's XLS after the export, so types can be checked without reading
    // the file back.
    const TSpreadsheet& p = janela->XLS;
    EXPECT_EQ(p.SheetName, "Relatório");
    // Row 0 holds the field names and the data starts at row 1.
    EXPECT_EQ(std::get<std::string>(*p.At(0, 4)), "data");
    // std::get throws when the cell holds another type, so these lines check the type along with
    // the value.
    EXPECT_EQ(std::get<long long>(*p.At(1, 0)), 1);
    EXPECT_EQ(std::get<std::string>(*p.At(1, 1)), "Boi");
    EXPECT_EQ(std::get<double>(*p.At(1, 2)), 12.5);
    EXPECT_TRUE(std::holds_alternative<std::string>(*p.At(1, 3))) << "money goes as the text the field shows";
    EXPECT_EQ(std::get<TDateTime>(*p.At(1, 4)).value, EncodeDate(2024, 2, 1).value);
    // The file is an xlsx (a zip) and the user chose to open it.
    std::ifstream in(xlsx, std::ios::binary);
    std::string inicio(2, '\0');
    in.read(inicio.data(), 2);
    EXPECT_EQ(inicio, "PK");
    bool aberto = false;
    // Opening a document leaves an entry in the transcript; this looks for the one with the
    // exported path.
    for (const TranscriptEntry& e : ui.Transcript())
        if (e.kind == TranscriptEntry::Kind::OpenDocument && e.text == xlsx.string()) aberto = true;
    EXPECT_TRUE(aberto) << ui.TranscriptText();

    // A folder that cannot be written: the Part's message.
    ui.Answer(mrOk, "Erro ao Gerar Arquivo!");
    janela->exportar_excel2(&q, "/nao/existe/planilha.xlsx");
}

TEST_F(PrintFormTest, TheSizedExportMakesEachColumnAsWideAsItsLongestTextAndAMargin) {
    auto* janela = NewForm<TF_Print_Form5>(Application);
    TClientDataSet q;
    q.AddField("id", TFieldType::ftInteger);
    q.AddField("categoria", TFieldType::ftString, 30);
    q.AddField("x", TFieldType::ftString, 30);
    q.CreateDataSet();
    // The longest values sit in the middle row, so a width taken from the first or last row alone
    // would fail.
    const struct {
        int id;
        const char* categoria;
    } linhas[] = {{7, "Boi"}, {12345, "Fêmea Nelore Precoce"}, {3, "Vaca"}};
    for (const auto& l : linhas) {
        q.Append();
        q.FieldByName("id")->SetAsInteger(l.id);
        q.FieldByName("categoria")->SetAsString(l.categoria);
        q.Post();
    }
    const auto xlsx = Arquivo("larguras.xlsx");
    ui.Answer(mrOk, "Relatório exportado com sucesso");
    janela->exportar_excel(&q, xlsx.string(), 3);
    // The longest value, counted in characters; the title when it is longer;
    // an empty column as wide as its title.
    EXPECT_EQ(janela->ExcelApp.ColumnWidth(0), 5 + 2);
    // The text has 20 characters but takes 21 bytes in UTF-8, because of the ê; counting bytes
    // would give 23 instead of 22.
    EXPECT_EQ(janela->ExcelApp.ColumnWidth(1), 20 + 2);
    EXPECT_EQ(janela->ExcelApp.ColumnWidth(2), 1 + 2);
    // Row 2 is the second record, as the titles take row 0.
    EXPECT_EQ(std::get<std::string>(*janela->ExcelApp.At(2, 1)), "Fêmea Nelore Precoce");
    EXPECT_TRUE(std::filesystem::exists(xlsx));
}

TEST_F(PrintFormTest, TheExportDialogAsksForAPathThenExportsInTheChosenFormat) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT 1 id");
    q.Open();
    TReport relatorio;
    relatorio.Title()->Add<TReportLabel>("L")->Caption = "Exportado";
    // The path is given without an extension and the dialog adds it, so the next line registers
    // the .pdf name for removal as well.
    const auto destino = Arquivo("exportado");
    arquivos.push_back(destino.string() + ".pdf");
    // Belongs to the first click on B_Localiza, made while the path is still empty.
    ui.Answer(mrOk, "Não foi informado o caminho");
    ui.When("TF_RelatorioExportar")
        .Click("B_Localiza")
        .Do([](TCustomForm& form) {
            auto& f = static_cast<TF_RelatorioExportar&>(form);
            // After the warning the focus must be on the path, so that the user can type at once.
            EXPECT_EQ(f.ActiveControl(), f.caminho);
            EXPECT_EQ(f.cxComboFormaExportar->Text(), "Excel");
        })
        .Type("caminho", destino.string())
        .Item("cxComboFormaExportar", 1)
        .Click("B_Localiza")
        .Click("B_Sair");
    ui.Answer(mrOk, "Relatório exportado com sucesso");
    auto* janela = NewForm<TF_Print_Form5>(Application);
    // The dialog stays open after a successful export, and the script needs B_Sair to close it and
    // let this call return.
    janela->exportar_relatorio(&q, &relatorio, 1);
    EXPECT_TRUE(std::filesystem::exists(destino.string() + ".pdf"));
    // The dialog is gone once the call returns, and its global pointer must not be left dangling.
    EXPECT_EQ(F_RelatorioExportar, nullptr);
}

} // namespace

// The advance dialog's report "Adiantamento Ordem Compra Matéria-Prima": one
// A4 page with the order, the advance and its payee, shown in the report viewer.

#include "purchaseorders/TF_OrdemCompraAdiantamento.h"

#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;
using namespace platform::report;

namespace {

// Joins a code and its name for one printed line: "12" and "Sul" become "12 - Sul". The separator
// stays when either part is blank.
std::string Par(const std::string& codigo, const std::string& nome) { return codigo + " - " + nome; }

} // namespace

// The description of the title kind chosen in the dialog.
std::string TF_OrdemCompraAdiantamento::EspecieEscolhidaDescricao() const {
    const Variant especie = EspecieEscolhida();
    // With no kind chosen there is nothing to look up, so the query is skipped and the report line
    // keeps only its label.
    if (especie.IsNull()) return {};
    auto descricao = ordemcompra::AbreConsulta(
        "select descricao from talpo_fin.especie_titulo where sequencial_especie_titulo = :ESPECIE", {{"ESPECIE", especie}});
    return descricao->IsEmpty() ? std::string() : descricao->Fields(0)->AsString();
}

// Fills the report it is given from the current rows of the order and the advance. It moves
// neither dataset, so both must already stand on the row to print.
void TF_OrdemCompraAdiantamento::MontaRelatorio(TReport& Relatorio) {
    const TQuery& o = *F_OrdemCompra->MainTable;
    const TQuery& a = *MainTable;
    auto texto = [](const TDataSet& d, const char* campo) { return d.FieldByName(campo)->AsString(); };

    Relatorio.Caption = "Adiantamento Ordem Compra Matéria-Prima";
    Relatorio.PaperSize = TPaperSize::A4;
    TReportBand* corpo = Relatorio.Detail();
    double y = 0;
    // Captures y by reference, so each "y +=" below places the next label. The width 190 - x keeps
    // one right edge: at x 40 a label is 150 wide. An empty label prints the value alone, without
    // a leading space.
    auto linha = [&](const std::string& rotulo, const std::string& valor, double x = 0) {
        return corpo->AddLabel({}, rotulo.empty() ? valor : rotulo + " " + valor, x, y, 190 - x);
    };

    // The logo is loaded once; a company without one prints none.
    try {
        // A failure while fetching the logo is swallowed, because the page is still useful without
        // it.
        if (auto logo = u_talpo::LogotipoEmpresa()) {
            auto* imagem = corpo->Add<TReportImage>("ppImageLogo");
            imagem->Picture = std::move(*logo);
            imagem->Width = 30;
            imagem->Height = 15;
        }
    } catch (const Exception&) {
    }
    // The heading starts at x 40 to clear the logo, 30 wide. Its two steps, 6 and 12, bring y to
    // 18, below the logo's height of 15, so later lines can start at x 0.
    linha("", "Adiantamento Ordem Compra Matéria-Prima", 40)->Font.bold = true;
    y += 6;
    linha("Ordem de Compra:", texto(o, "Número Ordem Compra"), 40);
    y += 12;
    linha("Assessor Pecuário:", Par(texto(o, "Código Assessor"), texto(o, "Assessor Pecuário")));
    y += 5;
    linha("Pecuarista:", Par(texto(o, "Código Pecuarista"), texto(o, "Pecuarista")));
    y += 5;
    linha("Propriedade:", Par(texto(o, "ID_PROPRIEDADE_RURAL"), texto(o, "Propriedade Rural")));
    y += 8;
    linha("Data Pagamento:", texto(a, "Data Pagamento"));
    y += 5;
    linha("Local:", Par(texto(a, "CODIGO_EMPRESA_LOCAL"), texto(a, "RAZAO_SOCIAL_EMPRESA")));
    y += 5;
    linha("Tipo:", texto(a, "Tipo"));
    y += 5;
    linha("Valor:", FormatFloat("##,###,##0.00", a.FieldByName("Valor")->AsFloat()));
    y += 5;
    // Comes from the choice in the dialog, while the lines around it read the advance row.
    linha("Espécie Título:", EspecieEscolhidaDescricao());
    y += 5;
    linha("Conta Contábil:", Par(texto(a, "CODIGO_EMPENHO"), texto(a, "DESCRICAO_EMPENHO")));
    y += 8;
    linha("", "Favorecido")->Font.bold = true;
    y += 5;
    linha("Nome:", texto(a, "Favorecido"));
    y += 5;
    linha("Banco:", Par(texto(a, "Banco"), texto(a, "Nome Banco")));
    y += 5;
    linha("Agência:", texto(a, "Agência") + "  Dígito: " + texto(a, "DIGITO_AGENCIA"));
    y += 5;
    linha("Conta:", texto(a, "Conta Corrente") + "  Dígito: " + texto(a, "DIGITO_CONTA_CORRENTE"));
    y += 5;
    // Codes other than "1" and "2", a blank one included, print the label with no type.
    const std::string tipoConta = texto(a, "TIPO_CONTA");
    linha("Tipo de Conta:", tipoConta == "1" ? "Conta Corrente" : tipoConta == "2" ? "Conta Poupança" : "");
    y += 5;
    // Label and number are taken from the dialog's controls, so the page shows the document as the
    // screen does.
    linha(Label14->Caption() + ":", edtCnpjCpf->Text());

    TReportBand* rodape = Relatorio.Footer();
    // Places text on the footer's single row. The columns end at 70, 130 and 190, so they don't
    // overlap.
    auto rodapeTexto = [rodape](const std::string& caption, double x, double largura) {
        rodape->AddLabel({}, caption, x, 0, largura);
    };
    rodapeTexto("TALPO - Sistemas Corporativos", 0, 70);
    rodapeTexto("Usuário: " + u_talpo::UsuarioBanco(), 70, 60);
    rodape->AddSystemVariable("ppEmissao", TSystemVar::PrintDate, 150, 0, 40);
}

void TF_OrdemCompraAdiantamento::B_ImprimirClick(TComponent*) {
    if (!B_Imprimir->Enabled() || !MainTable || MainTable->IsEmpty()) return;
    // The report is a local object, so it must be built and viewed before this handler returns.
    TReport relatorio(this);
    MontaRelatorio(relatorio);
    relatorio.DeviceType = "Screen";
    VisualizaRelatorio(&relatorio);
    // Leaves the advance open for editing after the preview; a row already being edited or
    // inserted is left as it is.
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
}

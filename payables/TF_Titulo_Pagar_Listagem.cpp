// The payable titles list's print: "Listagem de Títulos a Pagar", the titles
// the list shows, A4 portrait, with the list's state boxes and company in the
// header and the totals of the amounts at the end.

#include "payables/TF_Titulo_Pagar.h"

#include "framework/AoSair.h"
#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Decimal.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <array>

using namespace platform;
using namespace platform::report;

namespace {

// Shared by the detail rows and the totals, so both print amounts alike.
constexpr const char* kMascaraValor = "##,##0.00";

// A column of the listing: its heading, field, left edge and width (mm).
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
    // True for amounts: they are right-aligned, use kMascaraValor and get a total in the summary
    // band.
    bool valor;
};

// Each left edge is the previous edge plus its width, up to 173 + 17 = 190 mm. Headings, rows and
// totals all take their positions from this table, so widening one column means shifting those
// after it.
constexpr std::array<Coluna, 11> kColunas{{
    {"Emp.", "CODIGO_EMPRESA", 0, 8, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 14, false},
    {"Esp.", "CODIGO_ESPECIE", 22, 9, false},
    {"Número", "NUMERO_TITULO", 31, 18, false},
    {"Favorecido", "FAVORECIDO", 49, 41, false},
    {"Emissão", "DATA_EMISSAO", 90, 16, false},
    {"Vencimento", "DATA_VENCIMENTO", 106, 16, false},
    {"Vr. Original", "VALOR", 122, 17, true},
    {"Vr. Aberto", "VALOR_ABERTO", 139, 17, true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 156, 17, true},
    {"Vr.Pago", "VALOR_PAGO", 173, 17, true},
}};

// Returns the label so that the caller can style it further, as the headings do with bold.
TReportLabel* Texto(TReportBand* banda, const std::string& texto, double esquerda, double topo, double largura,
                    report::TAlignment alinhamento = report::TAlignment::Left) {
    auto* label = banda->AddLabel({}, texto, esquerda, topo, largura);
    label->Alignment = alinhamento;
    return label;
}

std::string Caixa(const TCheckBox* box) { return std::string(box->Checked() ? "[X] " : "[ ] ") + box->Caption(); }

// The sum of a field over the rows shown; the current row is kept.
Decimal Soma(TDataSet& titulos, const char* campo) {
    Decimal total;
    // The sum moves the list's own cursor, so without this bookmark the user would end up away
    // from the row he was on.
    const TBookmark marca = titulos.GetBookmark();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) total = total + titulos.FieldByName(campo)->AsDecimal();
    titulos.GotoBookmark(marca);
    return total;
}

} // namespace

// The caller must set DataPipeline first, because the detail fields are bound to it here, and
// Q_TituloPagar must be open, because the totals are read from it.
void TF_Titulo_Pagar::MontaListagem(TReport& Relatorio) {
    Relatorio.Caption = "Listagem de Títulos a Pagar";
    Relatorio.PaperSize = TPaperSize::A4;
    Relatorio.Orientation = TOrientation::Portrait;

    TReportBand* cabecalho = Relatorio.Header();
    cabecalho->Height = 32;
    try {
        // The image is added only when a logo is returned; the other header items have fixed
        // positions and do not move without it.
        if (auto logo = u_talpo::LogotipoEmpresa()) {
            auto* imagem = cabecalho->Add<TReportImage>("ppLogo");
            imagem->Picture = std::move(*logo);
            imagem->Width = 30;
            imagem->Height = 15;
        }
    } catch (const Exception&) {
        // A company without a readable logo prints none.
    }
    Texto(cabecalho, "Listagem de Títulos a Pagar", 40, 0, 110, report::TAlignment::Center)->Font.bold = true;
    const std::array<const TCheckBox*, 4> caixas{CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    // The four boxes are 28 mm apart, at 40, 68, 96 and 124 mm, and show the state they have when
    // the report is built.
    for (std::size_t i = 0; i < caixas.size(); ++i) Texto(cabecalho, Caixa(caixas[i]), 40 + 28.0 * i, 8, 28);
    Texto(cabecalho, "Empresa: " + Combo_Empresa->Text(), 40, 14, 150);
    for (const Coluna& c : kColunas)
        Texto(cabecalho, c.titulo, c.esquerda, 26, c.largura, c.valor ? report::TAlignment::Right : report::TAlignment::Left)->Font.bold =
            true;

    TReportBand* detalhe = Relatorio.Detail();
    detalhe->Height = 5;
    for (const Coluna& c : kColunas) {
        // Columns that are not amounts keep the default format and alignment.
        auto* campo = detalhe->AddDBText({}, Relatorio.DataPipeline, c.campo, c.esquerda, 0, c.largura);
        if (c.valor) {
            campo->DisplayFormat = kMascaraValor;
            campo->Alignment = report::TAlignment::Right;
        }
    }

    TReportBand* resumo = Relatorio.Summary();
    resumo->Height = 8;
    // The word ends at 90 + 30 = 120 mm, just before the first amount column at 122.
    Texto(resumo, "Total", 90, 2, 30)->Font.bold = true;
    for (const Coluna& c : kColunas) {
        if (!c.valor) continue;
        // Totals are worked out while the report is built and printed as fixed text. Each amount
        // column walks the whole dataset once.
        Texto(resumo, FormatFloat(kMascaraValor, Soma(*Q_TituloPagar, c.campo)), c.esquerda, 2, c.largura,
              report::TAlignment::Right);
    }

    TReportBand* rodape = Relatorio.Footer();
    Texto(rodape, "TALPO - Sistemas Corporativos", 0, 0, 60);
    Texto(rodape, "Emissão:", 62, 0, 15);
    rodape->AddSystemVariable("ppEmissao", TSystemVar::PrintDateTime, 77, 0, 35);
    rodape->AddSystemVariable("ppPagina", TSystemVar::PageNoDesc, 114, 0, 30);
    // The last footer item ends at 146 + 44 = 190 mm, level with the right edge of the columns.
    Texto(rodape, "Usuário: " + u_talpo::UsuarioBanco(), 146, 0, 44);
}

void TF_Titulo_Pagar::B_PrintClick(TComponent* Sender) {
    // A call from another sender, or with the query closed, does nothing.
    if (Sender != B_Print || !Q_TituloPagar->Active()) return;
    TReport relatorio(this);
    TDataSetPipeline titulos(Q_TituloPagar);
    // The report keeps a pointer to the local pipeline, and it has to be in place before
    // MontaListagem binds the detail fields.
    relatorio.DataPipeline = &titulos;
    MontaListagem(relatorio);
    relatorio.DeviceType = "Screen";
    Q_TituloPagar->DisableControls();
    // Pairs with the DisableControls above; without it the grid would stay frozen after the
    // preview.
    framework::AoSair religa([this] { Q_TituloPagar->EnableControls(); });
    VisualizaRelatorio(&relatorio);
}

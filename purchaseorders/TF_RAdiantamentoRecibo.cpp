/*
 * Lays out a receipt by placing labels, and a logo if there is one, at computed millimetre
 * positions on a single detail band. The constructor calls Via twice with different offsets, so
 * both copies share one layout and differ only in position, heading and copy mark. The data sets
 * are read at their current rows while the constructor runs, so they must be open and positioned
 * before it is called.
 */
#include "purchaseorders/TF_RAdiantamentoRecibo.h"

#include "helpers/U_TALPO.h"
#include "helpers/ValorPorExtenso.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

using namespace platform;
using namespace platform::report;

namespace {

std::string Texto(const TDataSet& d, const char* campo) { return d.FieldByName(campo)->AsString(); }

} // namespace

TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(TComponent* owner, const TDataSet& Empresa, const TDataSet& Ordem,
                                               const TDataSet& Adiantamento)
    : TComponent(owner), empresa_(Empresa), ordem_(Ordem), adiantamento_(Adiantamento) {
    Relatorio = CreateComponent<TReport>(this, "ppReport1");
    Relatorio->Caption = "Recibo";
    // Loaded before the Via calls that draw it. Without a logo logo_ stays empty and Via leaves
    // the image out.
    if (auto logo = u_talpo::LogotipoEmpresa()) logo_ = std::move(*logo);
    Via(0, "1ª Via", false);
    // The steps in Via add up to 99 mm, so the first copy's last line starts at 99 and the second
    // copy can begin at 140; its own last line starts at 239.
    Via(140, "2ª Via", true);
}

// One copy of the receipt, `topo` mm down the detail band.
void TF_RAdiantamentoRecibo::Via(double topo, const char* via, bool copia) {
    TReportBand* banda = Relatorio->Detail();
    double y = topo;
    // Holds y by reference, so a label lands wherever y stands at the call. Calls with no change
    // of y between them share a line and need different x values.
    auto linha = [&](const std::string& texto, double x = 0, double largura = 190, bool negrito = false) {
        auto* label = banda->AddLabel({}, texto, x, y, largura);
        label->Font.bold = negrito;
        return label;
    };
    const std::string valor = FormatFloat("##,###,##0.00", adiantamento_.FieldByName("Valor")->AsFloat());
    const std::string extenso = UpperCase(u_talpo::ValorPorExtenso(adiantamento_.FieldByName("Valor")->AsDecimal()));
    const std::string firma = Texto(empresa_, "RAZAO_SOCIAL");

    if (!logo_.empty()) {
        auto* imagem = banda->Add<TReportImage>();
        imagem->Picture = logo_;
        imagem->Top = y;
        imagem->Width = 30;
        imagem->Height = 15;
    }
    linha(via, 160, 30);
    if (copia) {
        // y goes down for the mark and back up again, so everything below starts at the same
        // height in both copies.
        y += 5;
        linha("Cópia", 160, 30);
        y -= 5;
    }
    // Indented 35 mm to clear the 30 mm wide logo, and kept there when there is none.
    linha("Empresa: " + firma, 35, 120);
    y += 5;
    linha("Filial: " + Texto(empresa_, "Filial") + " " + Texto(empresa_, "Endereço"), 35, 120);
    y += 5;
    linha("Inscr. Est.: " + Texto(empresa_, "INSCRICAO_ESTADUAL") + "  Fone/Fax: " + Texto(empresa_, "FAX") +
              "  CNPJ: " + Texto(empresa_, "CGC"),
          35, 150);
    y += 8;
    linha("Recibo", 80, 40, true);
    linha("Valor Recebido R$ " + valor, 130, 60, true);
    y += 10;
    linha("DECLARO, para os devidos fins de direito, ter recebido da firma " + firma);
    y += 5;
    linha("a importância líquida de R$ " + valor);
    y += 5;
    linha("(" + extenso + ")");
    y += 5;
    linha("referente ao pagamento de: adiantamento para compras futuras");
    y += 5;
    linha("relativo ao negócio de compra de gado de " + Texto(ordem_, "PECUARISTA") +
          "  I.E. Nº " + Texto(ordem_, "RG_INSCRICAO") + "  UF " + Texto(ordem_, "UF"));
    y += 10;
    linha("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a "
          "receber.");
    y += 8;
    linha(Texto(empresa_, "CIDADE") + ", " + Texto(ordem_, "Emissão"));
    y += 12;
    linha("Assinatura", 120, 60);
    y += 6;
    linha("Nome: " + Texto(ordem_, "PECUARISTA"));
    y += 5;
    linha("Endereço: " + Texto(ordem_, "Propriedade Rural"));
    y += 5;
    linha("Cidade: " + Texto(ordem_, "Cidade"));
    y += 5;
    linha("CPF/CNPJ: " + Texto(ordem_, "CPF_CNPJ"));
}

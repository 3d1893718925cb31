// Layout "C" of statement B reconciles the settlement with the invoices the
// producer issued for the order: what was received and what is still to be
// complemented or returned.

#include "weighing/RelatorioAcertoComum.h"
#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "framework/Componentes.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

using namespace platform;
using namespace platform::report;
using relatorioacerto::Rotulo;

namespace {

// An order without producer invoices has received 0.
const char* const kSqlNotasProdutor = R"(select coalesce(sum(nf.valor), 0) valor_notas_recebidas,
       string_agg(nf.numero_nota, ', ' order by nf.numero_nota) notas_recebidas
  from talpo_pec.nota_fiscal_produtor nf
 where nf.id_ordem_compra_gado = :id_ordem_compra_gado)";

const char* const kFormatoValor = "#,##0.00";

// The group's sums take its footer's first line; the region the next three.
const double kTopoNotasProdutor = 6;
const double kFimNotasProdutor = 22;

} // namespace

std::string TF_OrdemCompraDetalheRelAdiantamento::TextoComplementoDevolucao(const Decimal& valorAcerto,
                                                                            const Decimal& valorNotas) {
    if (valorAcerto >= valorNotas) return FormatFloat(kFormatoValor, valorAcerto - valorNotas) + " (Complemento)";
    return FormatFloat(kFormatoValor, valorNotas - valorAcerto) + " (Devolução)";
}

void TF_OrdemCompraDetalheRelAdiantamento::CriaNotasProdutor(TReportBand* rodapeGrupo,
                                                             std::vector<TReportPrintable*>& itens,
                                                             const std::string& sufixo) {
    // One dataset serves both statements: only one prints at a time.
    if (!Q_NotasProdutor) Q_NotasProdutor = framework::Consulta(this, "Q_NotasProdutor", kSqlNotasProdutor);
    const struct {
        const char* nome;
        const char* legenda;
        double topo;
    } linhas[] = {
        {"NotasRecebidas", "Notas Recebidas: ", kTopoNotasProdutor},
        {"ValorNotasRecebidas", "Valor Notas Recebidas: ", kTopoNotasProdutor + 5},
        {"ComplementoDevolucao", "Complemento / Devolução: ", kTopoNotasProdutor + 10},
    };
    for (const auto& l : linhas) {
        // The captions wide enough for the longest, "Complemento / Devolução: ".
        itens.push_back(Rotulo(rodapeGrupo, std::string("ppLegenda") + l.nome + sufixo, l.legenda, 0, l.topo, 56));
        itens.push_back(Rotulo(rodapeGrupo, std::string("ppLabel") + l.nome + sufixo, "", 57, l.topo, 133));
    }
}

double TF_OrdemCompraDetalheRelAdiantamento::PreencheNotasProdutor(const std::vector<TReportPrintable*>& itens,
                                                                   TQuery* relatorio) {
    const bool mostra = Trim(LayoutAcerto()) == "C";
    for (TReportPrintable* item : itens) item->Visible = mostra;
    if (!mostra) return kTopoNotasProdutor;
    Q_NotasProdutor->Close();
    Q_NotasProdutor->ParamByName("id_ordem_compra_gado")
        ->SetAsFloat(relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat());
    Q_NotasProdutor->Open();
    const Decimal valorNotas = Q_NotasProdutor->FieldByName("VALOR_NOTAS_RECEBIDAS")->AsDecimal();
    const Decimal valorAcerto = relatorio->FieldByName("VALOR_TOTAL_BRUTO")->AsDecimal();
    static_cast<TReportLabel*>(itens[1])->Caption = Q_NotasProdutor->FieldByName("NOTAS_RECEBIDAS")->AsString();
    static_cast<TReportLabel*>(itens[3])->Caption = FormatFloat(kFormatoValor, valorNotas);
    static_cast<TReportLabel*>(itens[5])->Caption = TextoComplementoDevolucao(valorAcerto, valorNotas);
    return kFimNotasProdutor;
}

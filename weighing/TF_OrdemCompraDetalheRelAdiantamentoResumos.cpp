// Report B's fetal weighings, then the amounts of each lot sequence, and its
// quality and age summaries.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "weighing/RelatorioAcertoComum.h"
#include "weighing/RelatorioAcertoResumos.h"

using namespace platform;
using namespace platform::report;

// Both queries must exist before CriaResumosAcerto runs, because it takes their pointers.
// AbreResumosB and ppSummaryBand4BeforePrint later open them for the lot sequence at hand.
void TF_OrdemCompraDetalheRelAdiantamento::CriaResumosB() {
    Q_ResumoQualidadeB = relatorioacerto::ConsultaResumoQualidade(this, "Q_ResumoQualidadeB");
    Q_ResumoIdadeB = relatorioacerto::ConsultaResumoIdade(this, "Q_ResumoIdadeB");
    TReportBand* rodape = ppRelatorioB->Groups().front()->Footer();
    // Returns the first free position under the amounts, so whatever is placed from it starts
    // kAlturaTotaisLote lower.
    auto valores = [this](TReportBand* band, double topo) {
        LabelFundepecB = relatorioacerto::CriaTotaisLote(band, topo, pipelineB_.get(), {"B", ""});
        return topo + relatorioacerto::kAlturaTotaisLote;
    };
    pesagemFetoB_ = relatorioacerto::CriaResumosAcerto(
        rodape, rodape->Height,
        {Q_PesagemFeto, Q_ResumoQualidadeB, Q_ResumoIdadeB, [this] { ppSummaryBand4BeforePrint(); }}, valores, "B",
        pipelinesAcerto_);
}

void TF_OrdemCompraDetalheRelAdiantamento::AbreResumosB() {
    // Q_RelatorioB must stand on the lot sequence wanted, since its current row supplies the keys.
    // The age summary is left to ppSummaryBand4BeforePrint.
    relatorioacerto::ReabreResumo(Q_ResumoQualidadeB, Q_RelatorioB->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat(),
                                  Q_RelatorioB->FieldByName("SEQUENCIA")->AsFloat());
    relatorioacerto::ReabrePesagemFeto(Q_PesagemFeto, Q_RelatorioB->FieldByName("ID_LOTE_ABATE")->AsFloat());
}

void TF_OrdemCompraDetalheRelAdiantamento::ppSummaryBand4BeforePrint() {
    // Takes the same two keys as the quality summary, so both describe one lot sequence as long as
    // Q_RelatorioB has not moved in between.
    relatorioacerto::ReabreResumo(Q_ResumoIdadeB, Q_RelatorioB->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat(),
                                  Q_RelatorioB->FieldByName("SEQUENCIA")->AsFloat());
}

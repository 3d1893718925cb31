// The order detail's "Imprimir Acerto": the lots to report go to the
// session's scratch list, then the settlement statement window opens.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include <vector>

using namespace platform;

namespace ordemcompradetalhe {
std::function<void(TF_OrdemCompraDetalhe&, const TDadosAcerto&)> RelatorioAcerto;
} // namespace ordemcompradetalhe

void TF_OrdemCompraDetalhe::LigaAcerto() {
    SpeedButton5->OnClick = [this](TComponent* s) { SpeedButton5Click(s); };
}

bool TF_OrdemCompraDetalhe::AgruparPorIdade() const { return ParametroCompra("ACERTO_POR_IDADE_ANIMAL"); }

// The lots whose settlement is printed: without a single receipt the current
// lot; with it each selected lot, or every lot of the order (in list order)
// when fewer than two are selected.
std::vector<double> TF_OrdemCompraDetalhe::LotesSelecionadosAcerto(bool ReciboUnico) {
    const TField* chave = Q_LoteAbate->FieldByName("ID_LOTE_ABATE");
    if (!ReciboUnico) return {chave->AsFloat()};
    std::vector<double> lotes;
    const std::vector<int>& selecionados = cxGrid2DBTableView1->SelectedRecNos;
    if (selecionados.size() >= 2) {
        for (int recNo : selecionados) lotes.push_back(Q_LoteAbate->ValueAt(recNo, chave).AsFloat());
    } else {
        for (int recNo = 1; recNo <= Q_LoteAbate->RecordCount(); ++recNo)
            lotes.push_back(Q_LoteAbate->ValueAt(recNo, chave).AsFloat());
    }
    return lotes;
}

// A lot stands for every lot of its settlements (a cancelled one settles
// nothing), or for itself when it has none. A key may stand more than once.
void TF_OrdemCompraDetalhe::ListaLotesAcerto(bool ReciboUnico) {
    u_talpo::LimpaClausulaIn(1);
    auto lotes = framework::NovaConsulta(this, R"(select coalesce(al2.id_lote_abate, l.id_lote_abate) id_lote_abate
  from talpo_pec.lote_abate l
  left join (talpo_pec.acerto_lote al
             join talpo_pec.acerto a on a.id_acerto = al.id_acerto and coalesce(a.cancelado, 0) = 0
             join talpo_pec.acerto_lote al2 on al2.id_acerto = a.id_acerto)
    on al.id_lote_abate = l.id_lote_abate
 where l.id_lote_abate = :ID_LOTE_ABATE
 order by al2.id_acerto, al2.id_lote_abate)");
    for (double lote : LotesSelecionadosAcerto(ReciboUnico)) {
        lotes->Close();
        lotes->ParamByName("ID_LOTE_ABATE")->SetAsFloat(lote);
        lotes->Open();
        for (; !lotes->Eof(); lotes->Next())
            u_talpo::InsereClausulaIn(1, lotes->FieldByName("ID_LOTE_ABATE")->AsVariant());
    }
}

void TF_OrdemCompraDetalhe::SpeedButton5Click(TComponent*) {
    ordemcompradetalhe::GravaLote(Q_LoteAbate);
    ordemcompradetalhe::GravaLote(Q_LoteAbatePreco);
    if (!ordemcompradetalhe::RelatorioAcerto) {
        ordemcompra::FuncaoNaoDisponivel("Relatório de Acerto");
        return;
    }
    if (!Q_LoteAbate->Active() || Q_LoteAbate->IsEmpty()) return;
    ordemcompradetalhe::TDadosAcerto dados;
    dados.IdOrdem = IdOrdem();
    const TField* contrato = Ordem().FindField("ID_CONTRATO_MP");
    dados.PossuiContrato = contrato && !contrato->IsNull() && contrato->AsFloat() > 0;
    dados.ReciboUnico = cbxReciboUnico->Checked();
    dados.CaptionFunrural = lblFunrural->Caption();
    dados.AgruparPorIdade = AgruparPorIdade();
    ListaLotesAcerto(dados.ReciboUnico);
    // With rows selected for a single receipt, the list returns to the lot
    // last clicked alone.
    if (dados.ReciboUnico && !cxGrid2DBTableView1->SelectedRecNos.empty())
        Q_LoteAbate->Locate("ID_LOTE_ABATE", Variant(id_lote_abate));
    ordemcompradetalhe::RelatorioAcerto(*this, dados);
}

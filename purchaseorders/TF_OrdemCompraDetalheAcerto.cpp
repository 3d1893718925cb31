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
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;

namespace ordemcompradetalhe {
std::function<void(TF_OrdemCompraDetalhe&, const TDadosAcerto&)> RelatorioAcerto;
} // namespace ordemcompradetalhe

void TF_OrdemCompraDetalhe::LigaAcerto() {
    SpeedButton5->OnClick = [this](TComponent* s) { SpeedButton5Click(s); };
}

bool TF_OrdemCompraDetalhe::AgruparPorIdade() const { return ParametroCompra("ACERTO_POR_IDADE_ANIMAL"); }

// A lot stands for every lot of its settlement (a cancelled one settles
// nothing), or for itself when it has none. A single receipt does so for
// every lot of the order; a key may stand more than once.
void TF_OrdemCompraDetalhe::ListaLotesAcerto(bool ReciboUnico) {
    u_talpo::LimpaClausulaIn(1);
    auto lotes = framework::NovaConsulta(this, R"(select coalesce(al2.id_lote_abate, l.id_lote_abate) id_lote_abate
  from talpo_pec.lote_abate l
  left join (talpo_pec.acerto_lote al
             join talpo_pec.acerto a on a.id_acerto = al.id_acerto and coalesce(a.cancelado, 0) = 0
             join talpo_pec.acerto_lote al2 on al2.id_acerto = a.id_acerto)
    on al.id_lote_abate = l.id_lote_abate
 where l.id_lote_abate = :ID_LOTE_ABATE
    or (:RECIBO_UNICO::numeric = 1 and l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO))");
    lotes->ParamByName("ID_LOTE_ABATE")->SetAsFloat(Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsFloat());
    lotes->ParamByName("RECIBO_UNICO")->SetAsFloat(ReciboUnico ? 1 : 0);
    lotes->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    lotes->Open();
    for (; !lotes->Eof(); lotes->Next()) u_talpo::InsereClausulaIn(1, lotes->FieldByName("ID_LOTE_ABATE")->AsVariant());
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
    ordemcompradetalhe::RelatorioAcerto(*this, dados);
}

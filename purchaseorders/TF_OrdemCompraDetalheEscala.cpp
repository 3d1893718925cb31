// The order detail's slaughter schedule: the lots panel's "Cadastrar Escala
// de Abate" and the lot grid's double click open the schedule of the lot's day.
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompraAlteraEscalaAbate.h"

using namespace platform;

void TF_OrdemCompraDetalhe::LigaEscalaAbate() {
    btnEscalaAbate = framework::Botao(this, TabSheet4, "btnEscalaAbate", "", "Cadastrar Escala de Abate");
    btnEscalaAbate->SetShowHint(true);
    btnEscalaAbate->OnClick = [this](TComponent* s) { SpeedButton39Click(s); };
    cxGrid2DBTableView1->OnCellDblClick = [this](TcxCustomGridView*) { SpeedButton39Click(cxGrid2DBTableView1); };
}

void TF_OrdemCompraDetalhe::SpeedButton39Click(TComponent*) {
    if (!btnEscalaAbate->Enabled()) return;
    GravaOrdemEmEdicao();
    try {
        ordemcompra::JanelaDoPasso<TF_OrdemCompraAlteraEscalaAbate> janela(new TF_OrdemCompraAlteraEscalaAbate(this));
        janela->EnsureCreated();
        janela->ShowModal();
    } catch (...) {
        ReabreLotes();
        ReabrePrecos();
        throw;
    }
    ReabreLotes();
    ReabrePrecos();
}

/*
 * Installs the hook that opens the settlement statement for an order. Each call creates a window
 * owned by the order detail, copies the order's data into it and blocks until it closes.
 */
#include "shell/library/RelatorioAcerto.h"

#include "purchaseorders/TF_OrdemCompraDetalhe.h"
#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include <memory>

using namespace platform;

namespace relatorioacerto {

void Instala() {
    ordemcompradetalhe::RelatorioAcerto = [](TF_OrdemCompraDetalhe& dono, const ordemcompradetalhe::TDadosAcerto& d) {
        // Released when closed, also when showing fails.
        std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> janela(
            CreateComponent<TF_OrdemCompraDetalheRelAdiantamento>(&dono, ""));
        // The fields are filled before ShowModal, which returns only after the window has closed.
        // ReciboUnico is passed on as 1 or 0.
        janela->vORDEM_COMPRA = d.IdOrdem;
        janela->vFILTRA_LOTE_ABATE = 1;
        janela->vPOSSUI_CONTRATO = d.PossuiContrato;
        janela->vIMPRIME_RECIBO_UNICO = d.ReciboUnico ? 1 : 0;
        janela->CaptionFunrural = d.CaptionFunrural;
        janela->v_aliquota_funrural = d.AliquotaFunrural;
        janela->AgruparPorIdade = d.AgruparPorIdade;
        janela->ShowModal();
    };
}

} // namespace relatorioacerto

#include "shell/library/RelatorioRomaneioAbate.h"

#include "purchaseorders/TF_OrdemCompraDetalhe.h"
#include "weighing/TF_OrdemCompraDetalheRomaneioAbate.h"

#include <memory>

using namespace platform;

namespace relatorioromaneioabate {

void Instala() {
    ordemcompradetalhe::RomaneioAbateLote = [](TF_OrdemCompraDetalhe& dono, double idLoteAbate) {
        // Owned by the order window, released after the preview also when it fails.
        std::unique_ptr<TF_OrdemCompraDetalheRomaneioAbate> janela(
            CreateComponent<TF_OrdemCompraDetalheRomaneioAbate>(&dono, ""));
        janela->visualizarRomaneio(idLoteAbate);
    };
}

} // namespace relatorioromaneioabate

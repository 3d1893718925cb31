// The exported C functions of the shared library, and nothing else visible.
// Each one catches whatever its work throws (see ExecutaExportacao) and
// answers NULL or an error text, as talpo.h describes.

#include "shell/library/talpo.h"

#include "integrations/TDeDadosParaJSON.h"
#include "masterdata/TF_ContratoFornecimentoMP.h"
#include "masterdata/TF_HedgeContrato.h"
#include "masterdata/TF_IndicePrecoMateriaPrima.h"
#include "masterdata/TF_IndicePrecoMateriaPrimaMovimento.h"
#include "masterdata/TF_LiberacaoCotaOC.h"
#include "masterdata/TF_LinhaAbate.h"
#include "masterdata/TF_Parametro.h"
#include "masterdata/TF_RegiaoCompraMateriaPrima.h"
#include "platform/ui/ConsoleDriver.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportDevices.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"
#include "shell/library/ListasLote.h"
#include "shell/library/RelatorioRomaneioAbate.h"
#include "shell/library/RelatorioAcerto.h"
#include "shell/library/RelatorioAcerto.h"
#include "shell/library/Exports.h"
#include "weighing/TF_GeraPesagemCarcaca.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The column-to-JSON mapping lists are built by the library's static
// initialization, when it is loaded.
[[maybe_unused]] const auto& listasJSON = integrations::ListasDeDadosParaJSON();

enum class Estado { Carregada, Iniciada, Encerrada };
Estado estado = Estado::Carregada;

// The screen the windows are shown on: the process's terminal when the
// environment asks for it (TALPO_UI=console, as the host sets it), else none.
platform::ConsoleDriver* console = nullptr;

void EscolheTela() {
    const char* ui = std::getenv("TALPO_UI");
    if (!ui || std::string(ui) != "console") return;
    // Actions read from a file rather than a terminal are a scenario played.
    static platform::ConsoleDriver driver(std::cin, std::cout, isatty(STDIN_FILENO) == 0);
    console = &driver;
    platform::Application->SetDriver(&driver);
}

// The start-up runs on the first call rather than from a load-time
// constructor: the loader gives no order between such a constructor and the
// static initializers of the library's other modules, and the start-up must
// come after all of them.
void GaranteInicio() {
    if (estado == Estado::Encerrada) throw platform::Exception("the library was torn down by LibExit");
    if (estado == Estado::Iniciada) return;
    EscolheTela();
    platform::ConnectReportDevicesToDriver();
    // The order list reaches its detail window through a hook.
    ordemcompradetalhe::Instala();
    // The order detail's lots reach the carcass weighing generation through a hook.
    weighing::Instala();
    // And the order detail its text-printer lists of a lot.
    listaslote::Instala();
    relatorioacerto::Instala();
    relatorioromaneioabate::Instala();
    shell::InicializaBiblioteca();
    estado = Estado::Iniciada;
}

const char* Exporta(const std::function<void()>& corpo) {
    return shell::ExecutaExportacao([&] {
        GaranteInicio();
        const bool jaParado = console && console->PlayStopped();
        corpo();
        // A scenario played on the console that stopped at a failing line
        // while the window was open fails the call with that line, so that
        // the host can name it after everything the closing windows showed.
        if (console && !jaParado && console->PlayStopped()) throw platform::Exception(console->StopReport());
    });
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] const char* DBSync(void*, PGconn* connection) {
    return Exporta([connection] { shell::DBSync(connection); });
}

[[gnu::visibility("default")]] const char* Ex_F_OrdemCompra(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_OrdemCompra, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_Parametro(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_Parametro, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_LinhaAbate(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_LinhaAbate, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_LiberacaoCotaOC(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_LiberacaoCotaOC, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_RegiaoCompraMateriaPrima(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_RegiaoCompraMateriaPrima, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_IndicePrecoMateriaPrima(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_IndicePrecoMateriaPrima, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_IndicePrecoMateriaPrimaMovimento(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_IndicePrecoMateriaPrimaMovimento, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_ContratoFornecimentoMP(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_ContratoFornecimentoMP, modal != 0); });
}

[[gnu::visibility("default")]] const char* Ex_F_HedgeContrato(void*, int modal) {
    return Exporta([modal] { shell::AbreFormulario(F_HedgeContrato, modal != 0); });
}

[[gnu::visibility("default")]] const char* LibExit(void*, void*) {
    return shell::ExecutaExportacao([] {
        if (estado != Estado::Iniciada) return;
        shell::LibExit();
        estado = Estado::Encerrada;
    });
}

} // extern "C"

#pragma once
// The library's outer surface as plain functions: the start-up, the hand-over
// of the host's database session (DBSync), the window exports' common tail
// with the clock check, and the tear-down. The exported C functions of the
// shared library are thin wrappers over these (see Library.cpp), which keeps
// them testable without loading the library.

#include "platform/core/DateTime.h"
#include "platform/ui/Forms.h"

#include <functional>
#include <string>

typedef struct pg_conn PGconn;

namespace shell {

// The start-up: creates the shared lookup windows, the error window and the
// data module (in this order, owned by the application) and fixes the short
// date format. Runs once, before the first export does its work. A start-up
// that fails frees what it had made, so that the next one runs whole.
void InicializaBiblioteca();

// Takes over the host's session: attaches Database1 to the handle, reads the
// host's session parameters into Database1's parameters and selects the
// language they name. Raises with a text that says which step failed.
void DBSync(PGconn* Handle);

// The host's session rows ("*BDE*NAME" = value), one "NAME=value" line each
// in their order, with every "*BDE*" removed from the name; deletes the rows
// it read (without committing: that is the host's business).
std::string LeParametrosBDE();

// Largest difference between the server's clock and the local one that a
// modal window accepts: 3 hours.
constexpr double DiferencaMaximaRelogios = 0.125;
constexpr const char* MensagemRelogios = "Data/hora do servidor é muito diferente do computador local.";
// True when the clocks are at most 3 hours apart (to the millisecond).
bool RelogiosConferem(platform::TDateTime Servidor, platform::TDateTime Local);

// The common tail of the window exports. Modal: checks the clocks, shows the
// window modally (or the warning instead) and frees it. Modeless: shows it
// and returns. The window is freed when anything here fails.
void ExibeFormulario(platform::TCustomForm* Form, bool Modal);

// A window export: creates the window into its global instance variable
// (which holds it while its create handler runs) and hands it to
// ExibeFormulario. The variable is cleared whenever the window is freed here,
// so it never points at a freed window.
template <typename T>
void AbreFormulario(T*& Instancia, bool Modal) {
    platform::Application->CreateForm(platform::Application, &Instancia);
    try {
        ExibeFormulario(Instancia, Modal);
    } catch (...) {
        Instancia = nullptr;
        throw;
    }
    if (Modal) Instancia = nullptr;
}

// Frees the shared lookup windows, the error window and the data module, in
// this order, clearing each variable first. The multi-select lookup stays:
// the application frees it at unload.
void LibExit();

// Runs an export's body so that nothing it throws crosses the C boundary:
// nullptr when it succeeded, else the error's text, kept until the next call.
const char* ExecutaExportacao(const std::function<void()>& Corpo) noexcept;

} // namespace shell

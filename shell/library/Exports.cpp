/*
 * Runs the library's life from start-up to tear-down around a database session that belongs to the
 * host. InicializaBiblioteca must come first, since DBSync raises without the data module it
 * creates. DBSync then borrows the host's connection, takes the parameters the host left in a
 * session table and picks the language from them. Windows are shown through ExibeFormulario, which
 * decides when each is freed, and ExecutaExportacao turns whatever a body throws into a text for
 * the C caller.
 */
#include "shell/library/Exports.h"

#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/lang/Translation.h"
#include "platform/ui/Dialogs.h"
#include "shell/DataModule_Library.h"
#include "framework/TF_Erro.h"
#include "helpers/U_TALPO.h"

#include <cmath>
#include <memory>

using namespace platform;

namespace shell {

namespace {

constexpr const char* PrefixoParametro = "*BDE*";

// Runs one step of DBSync; a failure says which step it was.
void Passo(const char* descricao, const std::function<void()>& passo) {
    try {
        passo();
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(std::string("cannot ") + descricao + ": " + e.Message(), e.SqlState());
    } catch (const Exception& e) {
        throw Exception(std::string("cannot ") + descricao + ": " + e.Message());
    }
}

void TrataExcecao(TComponent* sender, const Exception& e) {
    // F_Erro is looked up at each exception, not when the handler is installed, so errors still
    // get shown once LiberaInstancias has cleared it.
    if (F_Erro) F_Erro->Translate(sender, e);
    else Application->ShowException(e);
}

// The shared windows and the data module, each variable cleared first.
void LiberaInstancias() {
    FreeAndNil(F_PesquisaGlobal);
    FreeAndNil(F_PesquisaGlobal2);
    FreeAndNil(F_PesquisaGlobal5);
    FreeAndNil(F_Erro);
    FreeAndNil(DataModule_Library);
}

} // namespace

void InicializaBiblioteca() {
    try {
        // The grid components need no deferred initialization here.
        Application->CreateForm(Application, &F_PesquisaGlobal);
        Application->CreateForm(Application, &F_PesquisaGlobal2);
        Application->CreateForm(Application, &F_PesquisaGlobal5);
        Application->CreateForm(Application, &F_PesquisaGlobal5Report);
        Application->CreateForm(Application, &F_Erro);
        DataModule_Library = new TDataModule_Library(Application);
    } catch (...) {
        LiberaInstancias();
        // LiberaInstancias leaves this window alone, as LibExit needs, so a failed start-up has to
        // free it here or the next attempt would create a second one.
        FreeAndNil(F_PesquisaGlobal5Report);
        throw;
    }
    // The short date format is "dd/mm/yyyy" with the separator below.
    CurrentDateTimeSeparators().date = '/';
}

void DBSync(PGconn* Handle) {
    if (!DataModule_Library) throw Exception("the library is not started, or LibExit has torn it down");
    if (!Handle) throw Exception("the host's database handle is null");
    // A headless application needs no hidden window of its own.
    Application->OnException = TrataExcecao;

    TDatabase& database = *DataModule_Library->Database1;
    // Datasets and any connection Database1 holds are closed before the host's handle takes their
    // place.
    database.CloseDataSets();
    database.Close();
    // The handle is attached twice: LeParametrosBDE needs a working session to read the rows, and
    // the parameter list they yield is put in place while Database1 is detached.
    Passo("attach to the host's session", [&] { database.AttachHandle(Handle); });
    std::string parametros;
    Passo("read the host's session parameters", [&] { parametros = LeParametrosBDE(); });
    database.DetachHandle();
    database.Params().SetText(parametros);
    Passo("attach to the host's session again", [&] { database.AttachHandle(Handle); });

    // A missing or non-numeric LANGUAGE selects Portuguese.
    const int idioma = static_cast<int>(StrToIntDef(Trim(database.Params().Value("LANGUAGE")), LanguagePortuguese));
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(idioma);
}

std::string LeParametrosBDE() {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("data_base");
    const std::string padrao = std::string(PrefixoParametro) + "%";

    query->SQL().Add("select * from talpo.talpo_session where name like :prefixo order by n_value");
    query->ParamByName("prefixo")->SetAsString(padrao);
    query->Open();
    TStringList linhas;
    for (query->First(); !query->Eof(); query->Next()) {
        // A row named "*BDE*LANGUAGE" with c_value "2" becomes the line "LANGUAGE=2", which DBSync
        // can then look up by name.
        const std::string nome = ReplaceAll(query->FieldByName("name")->AsString(), PrefixoParametro, "");
        linhas.Add(nome + "=" + query->FieldByName("c_value")->AsString());
    }
    query->Close();

    query->SQL().Clear();
    query->SQL().Add("delete from talpo.talpo_session where name like :prefixo");
    query->ParamByName("prefixo")->SetAsString(padrao);
    query->ExecSQL();
    return linhas.Text();
}

bool RelogiosConferem(TDateTime Servidor, TDateTime Local) {
    // Whole milliseconds, so that exactly three hours is not lost to rounding.
    constexpr double msPorDia = 86400000.0;
    // The difference is in days: 0.125 times 86400000 is 10800000 ms, so a gap of 10800000 is
    // accepted and 10800001 refused, whichever clock is ahead.
    const double diferenca = std::round((Servidor - Local) * msPorDia);
    return std::fabs(diferenca) <= std::round(DiferencaMaximaRelogios * msPorDia);
}

void ExibeFormulario(TCustomForm* Form, bool Modal) {
    try {
        // The server's clock is read for modeless windows too, so a failure here also stops those
        // and frees the form.
        const TDateTime servidor = u_talpo::DataServidor();
        const TDateTime local = workstation::Now();
        if (!Modal) {
            Form->Show();
            // A modeless window outlives this call, so it must not reach the Free at the end.
            return;
        }
        if (RelogiosConferem(servidor, local)) Form->ShowModal();
        else MessageDlg(MensagemRelogios, mtWarning, {mbOK});
    } catch (...) {
        Free(Form);
        throw;
    }
    // Stands outside the try block, so the handler above cannot free the form a second time.
    Free(Form);
}

void LibExit() {
    LiberaInstancias();
    // The grid components need no deferred finalization here.
    // Previews still open and documents handed to other programs go with the
    // library's private temporary folder.
    RemoveProcessTemporaryFolder();
    Application->OnException = nullptr;
}

const char* ExecutaExportacao(const std::function<void()>& Corpo) noexcept {
    // Static because the caller gets a pointer into it; a local string would be gone on return.
    static std::string ultimoErro;
    try {
        Corpo();
        return nullptr;
    } catch (const Exception& e) {
        ultimoErro = e.Message();
    } catch (const std::exception& e) {
        ultimoErro = e.what();
    } catch (...) {
        ultimoErro = "unknown error";
    }
    // An exception with an empty message still needs a text, since the caller tells failure from
    // success by the pointer.
    if (ultimoErro.empty()) ultimoErro = "unknown error";
    return ultimoErro.c_str();
}

} // namespace shell

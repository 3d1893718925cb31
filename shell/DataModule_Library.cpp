/*
 * Holds the database connection and the translated texts the library works with. The constructor
 * builds the connection, the language dispatcher and the grid localizer, then loads the
 * localizer's file if there is one. Commands run through short-lived queries that name the
 * connection by its alias, so they need no pointer to it. When the connection opens by itself, the
 * role, the session settings and the company are set in that order; SetEmpresa later changes just
 * the company.
 */
#include "shell/DataModule_Library.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/lang/Translation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

using namespace platform;

TDataModule_Library* DataModule_Library = nullptr;

// ---- TcxLocalizer -----------------------------------------------------------

void TcxLocalizer::LoadFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Exception("Cannot open file \"" + fileName + "\"");
    // Sections gather in a local list that is moved in at the end, so a read that throws midway
    // leaves the earlier languages in place.
    std::vector<Language> languages;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            languages.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto equals = line.find('=');
        // A line without '=' or ahead of the first section is skipped. The identifier is trimmed,
        // but the text keeps its leading blanks: "A = b" gives "A" and " b".
        if (equals == std::string::npos || languages.empty()) continue;
        languages.back().texts.emplace_back(Trim(line.substr(0, equals)), line.substr(equals + 1));
    }
    fileName_ = fileName;
    languages_ = std::move(languages);
    // Fits the old index to the new list: -1 from before the first load becomes 0, and 3 becomes 1
    // when two languages were read.
    SetLanguageIndex(languageIndex_);
}

const std::string& TcxLocalizer::LanguageName(int index) const {
    return languages_.at(static_cast<size_t>(index)).name;
}

void TcxLocalizer::SetLanguageIndex(int index) {
    if (languages_.empty()) {
        languageIndex_ = -1;
        return;
    }
    languageIndex_ = std::clamp(index, 0, LanguageCount() - 1);
}

std::string TcxLocalizer::Translate(const std::string& identifier, const std::string& fallback) const {
    if (!active_ || languageIndex_ < 0) return fallback;
    for (const auto& [id, text] : languages_[static_cast<size_t>(languageIndex_)].texts)
        if (SameText(id, identifier)) return text;
    return fallback;
}

// ---- TDataModule_Library ----------------------------------------------------

TDataModule_Library::TDataModule_Library(TComponent* owner) : TComponent(owner) {
    SetName("DataModule_Library");

    Database1 = CreateComponent<TDatabase>(this, "Database1");
    Database1->SetDatabaseName("Data_Base");
    Database1->LoginPrompt = false;
    // The server, user and password of a connection of our own are the
    // installation's (libpq's environment); DBSync replaces the whole list.
    Database1->Params().Add("DEFAULT COMPANY=1");
    Database1->AfterConnect = [this](TComponent* sender) { Database1AfterConnect(sender); };

    siLangDispatcher_Main = CreateComponent<TsiLangDispatcher>(this, "siLangDispatcher_Main");
    siLangDispatcher_Main->SetActiveLanguage(LanguagePortuguese);
    TsiLangDispatcher::SetMain(siLangDispatcher_Main);

    cxLocalizer = CreateComponent<TcxLocalizer>(this, "cxLocalizer");

    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() {
    // Clears the global only if it names this object, so destroying another instance leaves it
    // alone.
    if (DataModule_Library == this) DataModule_Library = nullptr;
}

std::string TDataModule_Library::ArquivoTraducaoGrade() {
    return workstation::ExecutableFolder() + "traducaodevexpress.ini";
}

void TDataModule_Library::DataModuleCreate(TComponent*) {
    const std::string path = ArquivoTraducaoGrade();
    std::error_code error;
    // With an error code this test does not throw on a missing or unreachable path; the localizer
    // stays inactive and Translate returns the fallback.
    if (!std::filesystem::is_regular_file(path, error)) return;
    cxLocalizer->LoadFromFile(path);
    // Indexes count from 0, so this picks the file's second section, or the first when there is
    // just one.
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
}

namespace {

void ExecutaComando(const std::string& sql, const std::function<void(TQuery&)>& bind = {}) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().Add(sql);
    // Binding comes after the SQL is in place, because the parameters are looked up by the names
    // in that text.
    if (bind) bind(*query);
    query->ExecSQL();
}

} // namespace

void TDataModule_Library::Database1AfterConnect(TComponent*) {
    // PostgreSQL roles carry no password of their own: the session's user
    // must be a member of the role, and that is the whole check.
    ExecutaComando("SET ROLE talpo_user");
    ExecutaComando("CALL talpo.set_nls_parameters()");
    // A missing or non-numeric company counts as 1.
    const double empresa = StrToFloatDef(Trim(Database1->Params().Value("DEFAULT COMPANY")), 1);
    ExecutaComando("SELECT pkg_talpo.set_empresa(:empresa)",
                   [empresa](TQuery& q) { q.ParamByName("empresa")->SetAsFloat(empresa); });
}

void TDataModule_Library::SetEmpresa(double CodigoEmpresa) {
    ExecutaComando("SELECT pkg_talpo.set_empresa(:empresa)",
                   [CodigoEmpresa](TQuery& q) { q.ParamByName("empresa")->SetAsFloat(CodigoEmpresa); });
}

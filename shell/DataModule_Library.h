#pragma once
// The library's one data module: the database connection every window's
// datasets name through the alias "Data_Base", the translation dispatcher
// that switches the language of every window, and the grid localizer that
// loads its texts from an ini file beside the host's executable.

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {
class TDatabase;
class TsiLangDispatcher;
} // namespace platform

// The grid components' localizer. Its file holds one section per language
// ("[Portuguese (Brazil)]"), each with the components' texts as
// "IDENTIFIER=text" lines.
class TcxLocalizer : public platform::TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TcxLocalizer"; }

    // Reads the file's languages; raises when the file cannot be read.
    void LoadFromFile(const std::string& fileName);
    const std::string& FileName() const { return fileName_; }

    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    const std::string& LanguageName(int index) const;
    int LanguageIndex() const { return languageIndex_; }
    // Clamped to the languages present (-1 when there are none).
    void SetLanguageIndex(int index);

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // The text of the selected language, or `fallback` when the localizer is
    // inactive or the language has no such text.
    std::string Translate(const std::string& identifier, const std::string& fallback) const;

private:
    struct Language {
        std::string name;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    std::string fileName_;
    std::vector<Language> languages_;
    int languageIndex_ = -1;
    bool active_ = false;
};

class TDataModule_Library : public platform::TComponent {
public:
    // Builds the components and runs DataModuleCreate.
    explicit TDataModule_Library(platform::TComponent* owner);
    ~TDataModule_Library() override;
    const char* ClassName() const override { return "TDataModule_Library"; }

    platform::TDatabase* Database1 = nullptr;
    platform::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    TcxLocalizer* cxLocalizer = nullptr;

    // Loads the grid localizer's file when it exists beside the executable.
    void DataModuleCreate(platform::TComponent* Sender);
    // The set-up of a connection Database1 opens by itself (never of the
    // host's session it is attached to).
    void Database1AfterConnect(platform::TComponent* Sender);
    // Makes the company the session's current one.
    void SetEmpresa(double CodigoEmpresa);

    // The localizer's file: "traducaodevexpress.ini" in the executable's folder.
    static std::string ArquivoTraducaoGrade();
};

extern TDataModule_Library* DataModule_Library;

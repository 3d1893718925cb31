#pragma once
// Translations. One dispatcher holds the languages (1 Portuguese, 2 Spanish,
// 3 English) and the active one; each window has a translation component
// (TsiLang) with its message texts ("IDS_0") and the captions and hints of
// its components by name, one text per language. Switching the dispatcher's
// language re-applies the captions of every live window.
//
// Fill a window's translation component after its components exist: an entry
// added for an existing component applies at once in the active language.

#include "platform/core/Component.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace platform {

class TsiLang;

constexpr int LanguagePortuguese = 1;
constexpr int LanguageSpanish = 2;
constexpr int LanguageEnglish = 3;

// Three texts, Portuguese, Spanish and English.
using TTranslations = std::array<std::string, 3>;

class TsiLangDispatcher : public TComponent {
public:
    explicit TsiLangDispatcher(TComponent* owner = nullptr);
    ~TsiLangDispatcher() override;
    const char* ClassName() const override { return "TsiLangDispatcher"; }

    int LanguageCount() const { return 3; }
    // "Portuguese", "Spanish", "English" for 1, 2, 3.
    std::string LanguageName(int language) const;
    int ActiveLanguage() const { return activeLanguage_; }
    // A number outside 1 to 3 selects Portuguese. Every translation component
    // that names this dispatcher applies the language.
    void SetActiveLanguage(int language);

    // The dispatcher translation components use when they name none: the
    // first one created (until it is freed), or the one set here.
    static TsiLangDispatcher* Main();
    static void SetMain(TsiLangDispatcher* dispatcher);

private:
    friend class TsiLang;
    int activeLanguage_ = LanguagePortuguese;
    std::vector<TsiLang*> langs_;
};

class TsiLang : public TComponent {
public:
    explicit TsiLang(TComponent* owner = nullptr);
    ~TsiLang() override;
    const char* ClassName() const override { return "TsiLang"; }

    // The dispatcher followed; nullptr: the main one.
    TsiLangDispatcher* Dispatcher() const;
    void SetDispatcher(TsiLangDispatcher* dispatcher);
    int ActiveLanguage() const;

    void AddMessage(const std::string& id, const TTranslations& texts);
    // The text of a message in the active language; the Portuguese text when
    // that language has none; empty for an unknown id.
    std::string GetTextOrDefault(const std::string& id) const;
    std::string GetText(const std::string& id, int language) const;

    // A caption (or another text property: "Hint") of a component of the
    // owner by name; an empty name is the owner (the window) itself.
    void AddCaption(const std::string& component, const TTranslations& texts);
    void AddProperty(const std::string& component, const std::string& property, const TTranslations& texts);
    // Sets every registered text in the active language.
    void Apply();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TsiLangDispatcher;
    struct PropertyText {
        std::string component;
        std::string property;
        TTranslations texts;
    };
    void ApplyOne(const PropertyText& entry, int language);
    static const std::string& Pick(const TTranslations& texts, int language);

    TsiLangDispatcher* dispatcher_ = nullptr;
    TsiLangDispatcher* registeredWith_ = nullptr;
    std::map<std::string, TTranslations> messages_;
    std::vector<PropertyText> properties_;
};

} // namespace platform

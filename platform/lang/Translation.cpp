/*
 * Re-labels windows when the language changes. Each TsiLang puts itself in the list of one
 * dispatcher, and a switch there walks the list and has each entry set its stored texts again on
 * components found by name. The two classes hold raw pointers to each other, so whichever is
 * destroyed first removes itself from the other. Text lookups take their language from that same
 * dispatcher.
 */
#include "platform/lang/Translation.h"

#include "platform/core/Text.h"
#include "platform/ui/ComponentText.h"
#include "platform/ui/UserAction.h"

#include <algorithm>

namespace platform {

namespace {
TsiLangDispatcher* mainDispatcher = nullptr;
}

// ---- TsiLangDispatcher ------------------------------------------------------

TsiLangDispatcher::TsiLangDispatcher(TComponent* owner) : TComponent(owner) {
    if (!mainDispatcher) mainDispatcher = this;
}

TsiLangDispatcher::~TsiLangDispatcher() {
    for (TsiLang* lang : langs_) lang->registeredWith_ = nullptr;
    if (mainDispatcher == this) mainDispatcher = nullptr;
}

std::string TsiLangDispatcher::LanguageName(int language) const {
    static const char* names[] = {"Portuguese", "Spanish", "English"};
    return language >= 1 && language <= 3 ? names[language - 1] : std::string();
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > 3) language = LanguagePortuguese;
    if (language == activeLanguage_) return;
    activeLanguage_ = language;
    // Setting captions may run code that registers another TsiLang; looping over a copy keeps the
    // iterators valid then.
    const auto langs = langs_;
    for (TsiLang* lang : langs) lang->Apply();
}

TsiLangDispatcher* TsiLangDispatcher::Main() { return mainDispatcher; }
// Components registered earlier stay in their dispatcher's list until their own SetDispatcher runs
// again.
void TsiLangDispatcher::SetMain(TsiLangDispatcher* dispatcher) { mainDispatcher = dispatcher; }

// ---- TsiLang ----------------------------------------------------------------

TsiLang::TsiLang(TComponent* owner) : TComponent(owner) { SetDispatcher(nullptr); }

TsiLang::~TsiLang() {
    if (registeredWith_) std::erase(registeredWith_->langs_, this);
}

TsiLangDispatcher* TsiLang::Dispatcher() const { return dispatcher_ ? dispatcher_ : TsiLangDispatcher::Main(); }

// Leaves the old list first, while registeredWith_ still names it. With nullptr, the main
// dispatcher of this moment is looked up once and kept in registeredWith_, and dispatcher_ stays
// null.
void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher) {
    if (registeredWith_) std::erase(registeredWith_->langs_, this);
    if (dispatcher_) RemoveFreeNotification(dispatcher_);
    dispatcher_ = dispatcher;
    if (dispatcher_) FreeNotification(dispatcher_);
    registeredWith_ = Dispatcher();
    if (registeredWith_) registeredWith_->langs_.push_back(this);
}

void TsiLang::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == dispatcher_) dispatcher_ = nullptr;
}

int TsiLang::ActiveLanguage() const {
    const TsiLangDispatcher* dispatcher = registeredWith_ ? registeredWith_ : Dispatcher();
    return dispatcher ? dispatcher->ActiveLanguage() : LanguagePortuguese;
}

// Clamping bounds the index: language 0 reads texts[0] and 7 reads texts[2].
const std::string& TsiLang::Pick(const TTranslations& texts, int language) {
    const std::string& text = texts[static_cast<size_t>(std::clamp(language, 1, 3) - 1)];
    return text.empty() ? texts[0] : text;
}

void TsiLang::AddMessage(const std::string& id, const TTranslations& texts) { messages_[UpperCase(id)] = texts; }

std::string TsiLang::GetText(const std::string& id, int language) const {
    const auto it = messages_.find(UpperCase(id));
    return it == messages_.end() ? std::string() : Pick(it->second, language);
}

std::string TsiLang::GetTextOrDefault(const std::string& id) const { return GetText(id, ActiveLanguage()); }

void TsiLang::AddCaption(const std::string& component, const TTranslations& texts) {
    AddProperty(component, "Caption", texts);
}

// Entries are kept in order and not merged, so of two for the same property the later one wins on
// each Apply.
void TsiLang::AddProperty(const std::string& component, const std::string& property, const TTranslations& texts) {
    properties_.push_back({component, property, texts});
    ApplyOne(properties_.back(), ActiveLanguage());
}

// The target is looked up anew each time, so no component pointer is kept; one that is missing now
// is skipped and can still get its text at a later Apply.
void TsiLang::ApplyOne(const PropertyText& entry, int language) {
    TComponent* target = entry.component.empty() ? Owner() : FindComponentDeep(Owner(), entry.component);
    if (target) SetComponentText(target, entry.property, Pick(entry.texts, language));
}

void TsiLang::Apply() {
    const int language = ActiveLanguage();
    for (const auto& entry : properties_) ApplyOne(entry, language);
}

} // namespace platform

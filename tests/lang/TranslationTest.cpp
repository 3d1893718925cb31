// The translation dispatcher and the translation components of windows.

#include "platform/lang/Translation.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the translation classes on a small form whose one `TsiLang` holds a window caption, control
// texts, a hint and two messages in three languages. The tests change the language through the
// fixture's `dispatcher` and read the texts back from the controls and from the `TsiLang` itself.
// No component is handed the dispatcher: it becomes the main one when the fixture is built, so it
// has to exist before a form does and outlive it.
class TF_Lista : public TForm {
public:
    using TForm::TForm;
    TSpeedButton* B_Novo = nullptr;
    TMenuItem* Novo1 = nullptr;
    TsiLang* siLang_F_Lista = nullptr;

protected:
    void CreateComponents() override {
        B_Novo = CreateComponent<TSpeedButton>(this, "B_Novo");
        B_Novo->SetParent(this);
        auto* menu = CreateComponent<TPopupMenu>(this, "PopupMenu1");
        Novo1 = menu->AddItem(this, "Novo1", "&Novo", "Insert");
        siLang_F_Lista = CreateComponent<TsiLang>(this, "siLang_F_Lista");
        // Texts are matched by position: Portuguese, Spanish, English.
        siLang_F_Lista->AddMessage("IDS_0", {"Listagem ", "Listado", "Report"});
        siLang_F_Lista->AddMessage("IDS_1", {"Deseja excluir registro?", "", "Do you delete record?"});
        // An empty component name stands for the form itself, so English makes the window's
        // caption "List".
        siLang_F_Lista->AddCaption("", {"Lista", "Lista", "List"});
        siLang_F_Lista->AddCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
        siLang_F_Lista->AddCaption("Novo1", {"&Novo", "&Nuevo", "&New"});
        siLang_F_Lista->AddProperty("B_Novo", "Hint", {"Inserir", "Insertar", "Insert"});
    }
};

class TranslationTest : public ::testing::Test {
protected:
    // GoogleTest calls this before it destroys the fixture, so the forms are freed while
    // `dispatcher` is still alive.
    void TearDown() override { Application->FreeOwnedComponents(); }
    TsiLangDispatcher dispatcher{nullptr};
};

} // namespace

TEST_F(TranslationTest, SwitchingTheLanguageSwitchesEveryLiveWindow) {
    auto* first = NewForm<TF_Lista>(Application);
    // `first` already exists and must be told of the change; `second` has to read the active
    // language when it is created.
    dispatcher.SetActiveLanguage(LanguageEnglish);
    auto* second = NewForm<TF_Lista>(Application); // created while English is active
    for (TF_Lista* form : {first, second}) {
        EXPECT_EQ(form->Caption(), "List");
        EXPECT_EQ(form->B_Novo->Caption(), "&New");
        EXPECT_EQ(form->B_Novo->Hint(), "Insert");
        EXPECT_EQ(form->Novo1->Caption(), "&New");
        EXPECT_EQ(form->siLang_F_Lista->GetTextOrDefault("IDS_0"), "Report");
    }
    dispatcher.SetActiveLanguage(LanguageSpanish);
    EXPECT_EQ(first->B_Novo->Caption(), "&Nuevo");
    EXPECT_EQ(second->Novo1->Caption(), "&Nuevo");
    EXPECT_EQ(first->siLang_F_Lista->GetTextOrDefault("IDS_0") + "Ordens", "ListadoOrdens");
    // A message without a Spanish text falls back to Portuguese; an unknown id is empty.
    EXPECT_EQ(first->siLang_F_Lista->GetTextOrDefault("IDS_1"), "Deseja excluir registro?");
    EXPECT_EQ(first->siLang_F_Lista->GetTextOrDefault("IDS_9"), "");
    // A freed window no longer listens.
    Free(second);
    // If `second` were still registered, this change would reach a destroyed component.
    dispatcher.SetActiveLanguage(LanguagePortuguese);
    EXPECT_EQ(first->Caption(), "Lista");
}

TEST_F(TranslationTest, LanguagesAreNumberedAndAnUnknownNumberMeansPortuguese) {
    EXPECT_EQ(TsiLangDispatcher::Main(), &dispatcher);
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    EXPECT_EQ(dispatcher.LanguageName(1), "Portuguese");
    EXPECT_EQ(dispatcher.LanguageName(3), "English");
    dispatcher.SetActiveLanguage(3);
    // English is set first, so ending at 1 shows a return to Portuguese and not a number simply
    // left as it was.
    dispatcher.SetActiveLanguage(7);
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    // A translation component without any dispatcher reads Portuguese.
    TsiLangDispatcher::SetMain(nullptr);
    TsiLang loose(nullptr);
    loose.AddMessage("IDS_0", {"Sim", "Sí", "Yes"});
    // The id was added as "IDS_0", so the lookup ignores case.
    EXPECT_EQ(loose.GetTextOrDefault("ids_0"), "Sim");
    TsiLangDispatcher::SetMain(&dispatcher);
}

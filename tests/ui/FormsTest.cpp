// Controls, focus, keys and forms without a screen.

#include "UiFixture.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <typeinfo>

using namespace platform;

namespace {

// A small window: two edits on a panel, a memo, a button, a speed button,
// a page control with two sheets and a popup menu with shortcuts.
class TF_Teste : public TForm {
public:
    using TForm::TForm;
    TPanel* Panel1 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TMemo* Memo1 = nullptr;
    TButton* B_OK = nullptr;
    TSpeedButton* B_Grava = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TEdit* Edit3 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Grava1 = nullptr;
    std::vector<std::string> log;

protected:
    // The form owns every component, while SetParent or SetPageControl builds the visual tree. The
    // order of creation is also the starting tab order the tests rely on: Panel1 with Edit1 and
    // Edit2 inside it, then Memo1.
    void CreateComponents() override {
        SetCaption("Teste");
        Panel1 = CreateComponent<TPanel>(this, "Panel1");
        Panel1->SetParent(this);
        Edit1 = CreateComponent<TEdit>(this, "Edit1");
        Edit1->SetParent(Panel1);
        Edit2 = CreateComponent<TEdit>(this, "Edit2");
        Edit2->SetParent(Panel1);
        Memo1 = CreateComponent<TMemo>(this, "Memo1");
        Memo1->SetParent(this);
        B_OK = CreateComponent<TButton>(this, "B_OK");
        B_OK->SetParent(this);
        B_Grava = CreateComponent<TSpeedButton>(this, "B_Grava");
        B_Grava->SetParent(this);
        PageControl1 = CreateComponent<TPageControl>(this, "PageControl1");
        PageControl1->SetParent(this);
        TabSheet1 = CreateComponent<TTabSheet>(this, "TabSheet1");
        TabSheet1->SetPageControl(PageControl1);
        TabSheet2 = CreateComponent<TTabSheet>(this, "TabSheet2");
        TabSheet2->SetPageControl(PageControl1);
        Edit3 = CreateComponent<TEdit>(this, "Edit3");
        Edit3->SetParent(TabSheet2);
        PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
        // The item's handler writes to the same log as the focus events, so a test can tell from
        // the log whether a shortcut reached the menu.
        Grava1 = PopupMenu1->AddItem(this, "Grava1", "&Grava", "Ctrl+S", [this](TComponent*) { log.push_back("Grava1"); });
        SetPopupMenu(PopupMenu1);
        // Only the panel and the edits log their focus events. Memo1, B_OK and the page control
        // stay silent, so a move to the memo leaves just the exits in the log. The casts give the
        // list one common element type.
        for (TWinControl* c : {static_cast<TWinControl*>(Panel1), static_cast<TWinControl*>(Edit1),
                               static_cast<TWinControl*>(Edit2), static_cast<TWinControl*>(Edit3)}) {
            c->OnEnter = [this](TComponent* s) { log.push_back("enter " + s->Name()); };
            c->OnExit = [this](TComponent* s) { log.push_back("exit " + s->Name()); };
        }
    }
};

// CreateForm fills this pointer. It has namespace scope, so handlers can use it without capturing
// anything.
TF_Teste* F_Teste = nullptr;

} // namespace

using FormsTest = UiTest;

TEST_F(FormsTest, ClassNamesAreExactAndIsAFollowsTheClassTree) {
    // The components get an owner but no parent; the class checks need no visible window.
    TForm owner(nullptr);
    auto* edit = CreateComponent<TEdit>(&owner, "e");
    auto* mask = CreateComponent<TMaskEdit>(&owner, "m");
    auto* memo = CreateComponent<TMemo>(&owner, "memo");
    auto* check = CreateComponent<TCheckBox>(&owner, "c");
    auto* radio = CreateComponent<TRadioGroup>(&owner, "r");
    auto* speed = CreateComponent<TSpeedButton>(&owner, "s");
    auto* bit = CreateComponent<TBitBtn>(&owner, "b");
    auto* item = CreateComponent<TMenuItem>(&owner, "i");
    // One row per component: the exact class name, then whether a cast to TCustomEdit, TButton and
    // TWinControl must succeed. TBitBtn is a TButton, whereas TSpeedButton is neither a TButton
    // nor a TWinControl.
    struct Case {
        TComponent* component;
        const char* name;
        bool customEdit, button, winControl;
    } cases[] = {
        {edit, "TEdit", true, false, true},        {mask, "TMaskEdit", true, false, true},
        {memo, "TMemo", true, false, true},        {check, "TCheckBox", false, false, true},
        {radio, "TRadioGroup", false, false, true}, {speed, "TSpeedButton", false, false, false},
        {bit, "TBitBtn", false, true, true},       {item, "TMenuItem", false, false, false},
    };
    for (const auto& c : cases) {
        // Adds the class name to a failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.component->ClassName(), c.name);
        EXPECT_EQ(dynamic_cast<TCustomEdit*>(c.component) != nullptr, c.customEdit);
        EXPECT_EQ(dynamic_cast<TButton*>(c.component) != nullptr, c.button);
        EXPECT_EQ(dynamic_cast<TWinControl*>(c.component) != nullptr, c.winControl);
    }
    EXPECT_NE(dynamic_cast<TCustomRadioGroup*>(radio), nullptr);
    EXPECT_EQ(dynamic_cast<TEdit*>(mask), nullptr) << "a mask edit is not a TEdit";
    // A window answers its own class name, and takes its Name from it.
    auto* form = NewForm<TF_Teste>(Application);
    EXPECT_STREQ(form->ClassName(), "TF_Teste");
    // The name is the class name without its leading T: "TF_Teste" gives "F_Teste".
    EXPECT_EQ(form->Name(), "F_Teste");
}

namespace {
// Keeps in seen what Global held while OnCreate ran. The handler is installed in CreateComponents,
// so the test also needs OnCreate to fire after that method has finished.
struct TF_Visto : TForm {
    using TForm::TForm;
    TF_Visto* seen = nullptr;
    void CreateComponents() override {
        OnCreate = [this](TComponent*) { seen = Global; };
    }
    static inline TF_Visto* Global = nullptr;
};
// Fails while its components are being built, which is earlier than a failure in OnCreate and has
// a different outcome.
struct TF_Falha : TForm {
    using TForm::TForm;
    void CreateComponents() override {
        // The pointer must already be set here; otherwise finding it null after the failure would
        // not prove that it was cleared.
        EXPECT_EQ(Global, this);
        throw EDatabaseError("tabela inexistente");
    }
    static inline TF_Falha* Global = nullptr;
};
} // namespace

TEST_F(FormsTest, CreateFormStoresTheGlobalBeforeTheCreateHandlerAndClearsItOnFailure) {
    // Without an owner argument, the new window belongs to Application, as the Owner check below
    // confirms.
    Application->CreateForm(&TF_Visto::Global);
    ASSERT_NE(TF_Visto::Global, nullptr);
    EXPECT_EQ(TF_Visto::Global->seen, TF_Visto::Global);
    EXPECT_EQ(TF_Visto::Global->Owner(), Application);

    // An exception from CreateComponents passes through CreateForm to the caller. The half-built
    // window must then be gone both from the global pointer and from the screen's list.
    EXPECT_THROW(Application->CreateForm(Application, &TF_Falha::Global), EDatabaseError);
    EXPECT_EQ(TF_Falha::Global, nullptr);
    EXPECT_EQ(Screen->FindForm("TF_Falha"), nullptr);
}

TEST_F(FormsTest, AnExceptionOfTheCreateHandlerGoesToTheApplicationAndTheWindowLives) {
    struct TF_Aviso : TForm {
        using TForm::TForm;
        void CreateComponents() override {
            // Unlike a throw in CreateComponents, this one happens when the window is already
            // built, so CreateForm hands it to OnException, returns normally and leaves the
            // pointer set.
            OnCreate = [](TComponent*) { throw Exception("sem parâmetros"); };
        }
    };
    std::string received;
    Application->OnException = [&](TComponent*, const Exception& e) { received = e.Message(); };
    TF_Aviso* form = nullptr;
    Application->CreateForm(&form);
    EXPECT_NE(form, nullptr);
    EXPECT_EQ(received, "sem parâmetros");
}

TEST_F(FormsTest, FocusRunsExitAndEnterThroughParentsAndFollowsTabOrder) {
    Application->CreateForm(&F_Teste);
    F_Teste->Show();
    // The first control in tab order took the focus: the panel's first edit.
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);
    // Enter events run from the outside in and exit events from the inside out. The panel gets
    // both, although the focus itself sits on an edit within it.
    EXPECT_EQ(F_Teste->log, (std::vector<std::string>{"enter Panel1", "enter Edit1"}));
    F_Teste->log.clear();
    F_Teste->Memo1->SetFocus();
    EXPECT_EQ(F_Teste->log, (std::vector<std::string>{"exit Edit1", "exit Panel1"}));

    // Tab order: Edit2 moved before Edit1; Shift+Tab from the memo goes back into the panel.
    F_Teste->Edit2->SetTabOrder(0);
    F_Teste->log.clear();
    // The panel's order is now Edit2, Edit1, so going backwards from the memo lands on the last
    // one, Edit1. Going forwards from there leaves the panel.
    Application->PressKey(F_Teste, "Shift+Tab");
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);
    Application->PressKey(F_Teste, "Tab");
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Memo1) << "memo comes after the panel";

    // Controls on the hidden tab sheet or on a disabled panel cannot take the focus.
    EXPECT_FALSE(F_Teste->Edit3->CanFocus());
    EXPECT_THROW(F_Teste->Edit3->SetFocus(), EInvalidOperation);
    Application->SelectTab(F_Teste->TabSheet2);
    EXPECT_TRUE(F_Teste->Edit3->CanFocus());
    F_Teste->Panel1->SetEnabled(false);
    EXPECT_FALSE(F_Teste->Edit1->CanFocus());
    // TypeText reports an unreachable control through its result, where SetFocus throws.
    EXPECT_FALSE(Application->TypeText(F_Teste->Edit1, "x"));
}

TEST_F(FormsTest, AnAbortInOnExitKeepsTheFocusAndCancelsTheClick) {
    Application->CreateForm(&F_Teste);
    F_Teste->Show();
    int clicks = 0;
    F_Teste->B_OK->OnClick = [&](TComponent*) { ++clicks; };
    // Replaces the logging handler the form installed, so from here on each attempt to leave Edit1
    // is aborted.
    F_Teste->Edit1->OnExit = [](TComponent*) { Abort(); };
    Application->TypeText(F_Teste->Edit1, "abc");
    EXPECT_EQ(F_Teste->Edit1->Text(), "abc");
    // Click first tries to move the focus to B_OK. The abort in Edit1's exit stops that move, and
    // the click with it, without an exception reaching the test.
    Application->Click(F_Teste->B_OK);
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);
    EXPECT_EQ(clicks, 0) << "a button takes the focus before it clicks";
    EXPECT_TRUE(ui.Messages().empty()) << "EAbort shows nothing";
    // A speed button does not take the focus: its click runs and the edit keeps the focus.
    int saves = 0;
    F_Teste->B_Grava->OnClick = [&](TComponent*) { ++saves; };
    Application->Click(F_Teste->B_Grava);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);
    // Taking the focus from every control runs the exit too, and an abort keeps it.
    EXPECT_THROW(F_Teste->SetActiveControl(nullptr), EAbort);
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);
    // With the handler removed nothing objects any more, so the same call now leaves the form
    // without a focused control.
    F_Teste->Edit1->OnExit = nullptr;
    F_Teste->SetActiveControl(nullptr);
    EXPECT_EQ(F_Teste->FocusedControl(), nullptr);
}

// An exit that moves the focus itself runs once, and its move wins over the
// one that left the control; sent back to the control left, the focus stays.
TEST_F(FormsTest, AnExitThatMovesTheFocusRunsOnceAndItsMoveWins) {
    Application->CreateForm(&F_Teste);
    F_Teste->Show();
    // Starts as true so that the later check for false also proves the handler ran.
    bool focadoNaSaida = true;
    // This handler takes the place of the logging one, so it has to write the log entry itself.
    F_Teste->Edit1->OnExit = [](TComponent* s) {
        F_Teste->log.push_back("exit " + s->Name());
        F_Teste->Memo1->SetFocus();
    };
    F_Teste->log.clear();
    Application->PressKey(F_Teste, "Tab"); // to Edit2
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Memo1);
    // Tab was heading for Edit2 in the same panel, but the handler's move leaves the panel, hence
    // the exit of Panel1. Edit1 appears once: the inner move does not run its exit again.
    EXPECT_EQ(F_Teste->log, (std::vector<std::string>{"exit Edit1", "exit Panel1"}));

    // Back into Edit1: its exit sends the focus back to it, once.
    F_Teste->Edit1->SetFocus();
    F_Teste->Edit1->OnExit = [&](TComponent* s) {
        F_Teste->log.push_back("exit " + s->Name());
        focadoNaSaida = F_Teste->Edit1->Focused();
        F_Teste->Edit1->SetFocus();
    };
    F_Teste->log.clear();
    Application->PressKey(F_Teste, "Tab");
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);
    // There is no exit of Panel1 and no new enter of Edit1, because the focus never settled
    // anywhere else.
    EXPECT_EQ(F_Teste->log, (std::vector<std::string>{"exit Edit1"}));
    EXPECT_FALSE(focadoNaSaida) << "a control being left no longer has the focus in its exit";

    // A move inside an exit that cannot be made fails the move: the focus stays.
    F_Teste->Edit1->OnExit = [](TComponent*) { F_Teste->Edit3->SetFocus(); };
    EXPECT_THROW(F_Teste->Memo1->SetFocus(), EInvalidOperation);
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit1);

    // An exit that sends the focus on and then aborts the move: the focus is
    // where it sent it, and the abort still stops what the move was for.
    F_Teste->Edit1->OnExit = [](TComponent*) {
        F_Teste->Memo1->SetFocus();
        Abort();
    };
    // Three controls are involved: Edit1 is left, Edit2 was the target, and Memo1 is where the
    // handler sent the focus before aborting.
    EXPECT_THROW(F_Teste->Edit2->SetFocus(), EAbort);
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Memo1);
}

// A show handler that fails reaches the application's error handler; the
// window shows with what the handler did before it failed.
TEST_F(FormsTest, AFailingShowHandlerReachesTheApplicationsHandler) {
    std::string received;
    Application->OnException = [&](TComponent* sender, const Exception& e) {
        // The sender may be null, so its name is read only when there is one. The name in the text
        // shows that the window itself is passed as sender.
        received = (sender ? sender->Name() : std::string()) + ": " + e.Message();
    };
    Application->CreateForm(&F_Teste);
    F_Teste->OnShow = [](TComponent*) {
        // Set before the throw, so the caption shows that the work done up to the failure is kept.
        F_Teste->SetCaption("Carregada");
        throw EDatabaseError("sem conexão");
    };
    EXPECT_NO_THROW(F_Teste->Show());
    EXPECT_TRUE(F_Teste->Visible());
    EXPECT_EQ(F_Teste->Caption(), "Carregada");
    EXPECT_EQ(received, "F_Teste: sem conexão");
}

TEST_F(FormsTest, KeysGoToShortcutsThenPreviewThenTheControl) {
    Application->CreateForm(&F_Teste);
    // Lets the form's OnKeyPress see each character before the focused control does.
    F_Teste->SetKeyPreview(true);
    std::vector<std::string> keys;
    // The key comes by reference, and setting it to 0 swallows it. Enter moves to the next control
    // except in a memo, which needs it as a line break.
    F_Teste->OnKeyPress = [&](TComponent*, char& key) {
        keys.push_back("form " + std::to_string(key));
        if (key == '\r' && !dynamic_cast<TMemo*>(F_Teste->ActiveControl())) {
            key = 0;
            F_Teste->SelectNext(F_Teste->ActiveControl(), true, true);
        }
        if (key == 'x') key = 0;
    };
    F_Teste->Show();
    Application->PressKey(F_Teste, "Enter");
    EXPECT_EQ(F_Teste->FocusedControl(), F_Teste->Edit2) << "Enter moved on";
    Application->TypeText(F_Teste->Edit2, "axb");
    EXPECT_EQ(F_Teste->Edit2->Text(), "ab") << "the form swallowed x";
    // Ctrl+S reaches the window's popup menu; a disabled item lets the key through.
    Application->PressKey(F_Teste, "Ctrl+S");
    // Only the last entry is checked, since the log already holds the focus events from Show and
    // from Enter.
    EXPECT_EQ(F_Teste->log.back(), "Grava1");
    F_Teste->Grava1->SetEnabled(false);
    F_Teste->log.clear();
    Application->PressKey(F_Teste, "Ctrl+S");
    EXPECT_TRUE(F_Teste->log.empty());
    // A memo takes Enter as a line break.
    Application->TypeText(F_Teste->Memo1, "um");
    Application->PressKey(F_Teste, "Enter");
    Application->Focus(F_Teste->Memo1);
    F_Teste->Memo1->Lines().Add("dois");
    // The lines are "um" and "dois". The break typed with Enter ends the first line and does not
    // leave an empty one before the added text.
    EXPECT_EQ(F_Teste->Memo1->Lines().Count(), 2);
    EXPECT_EQ(F_Teste->Memo1->Lines()[1], "dois");
}

TEST_F(FormsTest, TypingHonoursReadOnlyCharCaseAndMaxLength) {
    Application->CreateForm(&F_Teste);
    F_Teste->Show();
    int changes = 0;
    F_Teste->Edit1->OnChange = [&](TComponent*) { ++changes; };
    F_Teste->Edit1->SetCharCase(ecUpperCase);
    F_Teste->Edit1->SetMaxLength(4);
    // Six characters are typed and four fit. The limit counts characters, not bytes: in UTF-8 the
    // accented letters take two bytes each, so a byte count would cut the text sooner.
    Application->TypeText(F_Teste->Edit1, "ação12");
    EXPECT_EQ(F_Teste->Edit1->Text(), "AÇÃO");
    // OnChange runs once per accepted character; the rejected 1 and 2 do not raise it.
    EXPECT_EQ(changes, 4);
    F_Teste->Edit1->SetReadOnly(true);
    Application->TypeText(F_Teste->Edit1, "zz");
    EXPECT_EQ(F_Teste->Edit1->Text(), "AÇÃO");
}

TEST_F(FormsTest, ModalCloseAsksCloseQueryAndOnCloseAndCanBeRefused) {
    Application->CreateForm(&F_Teste);
    int asked = 0;
    // The first query gives 1 > 1, which refuses the close; the second gives 2 > 1, which allows
    // it.
    F_Teste->OnCloseQuery = [&](TComponent*, bool& canClose) { canClose = ++asked > 1; };
    std::vector<std::string> events;
    F_Teste->OnShow = [&](TComponent*) { events.push_back("show"); };
    F_Teste->OnActivate = [&](TComponent*) { events.push_back("activate"); };
    F_Teste->OnClose = [&](TComponent*, TCloseAction& action) {
        events.push_back("close");
        // The action arrives preset to caHide, so a handler that leaves it alone hides the window.
        EXPECT_EQ(action, caHide);
    };
    F_Teste->B_OK->SetModalResult(mrOk);
    // The steps must be set up before ShowModal, which does not return until the window has
    // closed.
    ui.When("TF_Teste").Click("B_OK").Do([&](TCustomForm& f) {
        EXPECT_TRUE(f.Visible()) << "the first close query said no";
        // A refused close puts the result back to mrNone, so the window stays modal and the second
        // click can set mrOk again.
        EXPECT_EQ(f.ModalResult(), mrNone);
    }).Click("B_OK");
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
    // "close" appears once for two queries, because OnClose runs only after OnCloseQuery has
    // agreed.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "close"}));
    EXPECT_FALSE(F_Teste->Visible());
}

TEST_F(FormsTest, CloseWithCaFreeReleasesTheWindowAndRunsOnDestroy) {
    Application->CreateForm(&F_Teste);
    bool destroyed = false;
    F_Teste->OnDestroy = [&](TComponent*) { destroyed = true; };
    // Overrides the preset action, so closing destroys the window instead of hiding it.
    F_Teste->OnClose = [](TComponent*, TCloseAction& action) { action = caFree; };
    F_Teste->Show();
    Application->CloseWindow(F_Teste);
    // The window no longer exists here, so the checks use a local flag and a search by class name
    // instead of going through F_Teste.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Screen->FindForm("TF_Teste"), nullptr);
}

TEST_F(FormsTest, ActionsQueuedWhileAHandlerRunsAreDeliveredByProcessMessages) {
    Application->CreateForm(&F_Teste);
    F_Teste->Show();
    std::vector<std::string> order;
    F_Teste->B_Grava->OnClick = [&](TComponent*) {
        order.push_back("grava start");
        // The action is only queued here. It runs inside ProcessMessages, nested in this handler,
        // which is why its entry falls between start and end.
        Application->PostAction([&] { order.push_back("queued click"); });
        Screen->SetCursor(crHourGlass);
        Application->ProcessMessages();
        Screen->SetCursor(crDefault);
        order.push_back("grava end");
    };
    Application->Click(F_Teste->B_Grava);
    EXPECT_EQ(order, (std::vector<std::string>{"grava start", "queued click", "grava end"}));
    // The history keeps each cursor that was set, in order, so a brief hourglass can still be
    // checked after it has been reset.
    EXPECT_EQ(Screen->CursorHistory(), (std::vector<TCursor>{crHourGlass, crDefault}));
}

TEST_F(FormsTest, PageControlTabsCanBeHiddenAndRefused) {
    Application->CreateForm(&F_Teste);
    F_Teste->Show();
    auto* pages = F_Teste->PageControl1;
    int changes = 0;
    bool allow = false;
    // Reads allow by reference, so the test can switch from refusing to accepting without
    // installing a new handler.
    pages->OnChanging = [&](TComponent*, bool& a) { a = allow; };
    pages->OnChange = [&](TComponent*) { ++changes; };
    EXPECT_EQ(pages->ActivePage(), F_Teste->TabSheet1);
    Application->SelectTab(F_Teste->TabSheet2);
    EXPECT_EQ(pages->ActivePage(), F_Teste->TabSheet1) << "OnChanging refused";
    allow = true;
    Application->SelectTab(F_Teste->TabSheet2);
    EXPECT_EQ(pages->ActivePage(), F_Teste->TabSheet2);
    // The refused attempt did not raise OnChange; only the completed switch counts.
    EXPECT_EQ(changes, 1);
    F_Teste->TabSheet2->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), F_Teste->TabSheet1) << "the active page handed over";
    // A sheet whose tab is hidden cannot be selected, even though OnChanging would now allow it.
    EXPECT_FALSE(Application->SelectTab(F_Teste->TabSheet2));
}

TEST_F(FormsTest, CheckBoxesRadioGroupsAndShortcutTexts) {
    TForm owner(nullptr);
    auto* check = CreateComponent<TCheckBox>(&owner, "CheckBox1");
    int clicks = 0;
    check->OnClick = [&](TComponent*) { ++clicks; };
    check->SetChecked(true);  // by code: OnClick runs too
    // Toggles the box as a user would: it was checked, so it ends up unchecked, and this is the
    // second OnClick.
    check->UserClick();
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks, 2);
    auto* group = CreateComponent<TRadioGroup>(&owner, "RadioGroup1");
    // Each line of the text becomes one item. Indexes start at 0, so index 2 picks the third,
    // "Idêntico".
    group->Items.SetText("Maiúsculas\nMinúsculas\nIdêntico");
    group->SetItemIndex(2);
    EXPECT_EQ(group->DisplayValue(), "Idêntico");
    // Pairs of input and normalised text: a long name is shortened, as Insert to Ins, and letter
    // case is corrected, as esc to Esc.
    const std::pair<const char*, const char*> texts[] = {
        {"Ctrl+S", "Ctrl+S"}, {"Insert", "Ins"}, {"esc", "Esc"}, {"Ctrl+Del", "Ctrl+Del"}, {"F3", "F3"}, {"Enter", "Enter"}};
    for (const auto& [in, out] : texts) EXPECT_EQ(ShortCutToText(TextToShortCut(in)), out) << in;
    // An unknown key name voids the whole shortcut; the valid Ctrl part is not kept.
    EXPECT_EQ(TextToShortCut("Ctrl+Nada"), scNone);
}

// The console screen driven from a text stream, as a scenario file drives it.

#include "host/ConsoleDriver.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace {

// A small form with one control for each situation the scenarios need: a field to type in, a
// button that asks a question, a disabled button and a label on a tab that starts hidden.
class TF_Console : public TForm {
public:
    using TForm::TForm;
    TEdit* Edit1 = nullptr;
    TButton* B_Grava = nullptr;
    TButton* B_Exclui = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TLabel* Label2 = nullptr;

protected:
    void CreateComponents() override {
        SetCaption("Cadastro");
        Edit1 = CreateComponent<TEdit>(this, "Edit1");
        Edit1->SetParent(this);
        B_Grava = CreateComponent<TButton>(this, "B_Grava");
        B_Grava->SetParent(this);
        B_Grava->SetCaption("&Grava");
        // The question is asked inside the click, so the box must be answered before the handler
        // goes on. Only Yes sets mrOk and so ends ShowModal; with another answer the handler
        // leaves the form open.
        B_Grava->OnClick = [this](TComponent*) {
            if (MessageDlg("Gravar " + Edit1->Text() + "?", mtConfirmation, mbYesNo) == mrYes) SetModalResult(mrOk);
        };
        B_Exclui = CreateComponent<TButton>(this, "B_Exclui");
        B_Exclui->SetParent(this);
        B_Exclui->SetEnabled(false);
        PageControl1 = CreateComponent<TPageControl>(this, "PageControl1");
        PageControl1->SetParent(this);
        TabSheet1 = CreateComponent<TTabSheet>(this, "TabSheet1");
        TabSheet1->SetCaption("Geral");
        TabSheet1->SetPageControl(PageControl1);
        TabSheet2 = CreateComponent<TTabSheet>(this, "TabSheet2");
        TabSheet2->SetCaption("Itens");
        TabSheet2->SetPageControl(PageControl1);
        Label2 = CreateComponent<TLabel>(this, "Label2");
        // The label sits on the second sheet while the first is made active below, so its text can
        // reach the output only after the scenario changes tab.
        Label2->SetParent(TabSheet2);
        Label2->SetCaption("Itens do cadastro");
        PageControl1->SetActivePage(TabSheet1);
    }
};

class ConsoleDriverTest : public ::testing::Test {
protected:
    // Clears the driver again in case an exception left Play early, since Application would then
    // still point at a destroyed console. Freeing the owned components also ends the form, so
    // tests may read it until here.
    void TearDown() override {
        Application->SetDriver(nullptr);
        Application->FreeOwnedComponents();
    }
    // Shows the window modally with the driver reading `input`.
    TModalResult Play(const std::string& input) {
        // Meant for one run per test: str() replaces the text but does not reset the stream's
        // end-of-file state, and the output keeps accumulating.
        in.str(input);
        host::ConsoleDriver console(in, out, true);
        Application->SetDriver(&console);
        // Owned by Application rather than by this function, which lets a test inspect the
        // controls after ShowModal has returned.
        form = NewForm<TF_Console>(Application);
        const TModalResult result = form->ShowModal();
        Application->SetDriver(nullptr);
        return result;
    }
    // Searches the whole output of the run, so it proves that a text appeared but not when or in
    // what order.
    bool Shows(const std::string& text) const { return out.str().find(text) != std::string::npos; }

    std::istringstream in;
    std::ostringstream out;
    TF_Console* form = nullptr;
};

TEST_F(ConsoleDriverTest, AScenarioTypesClicksAnswersAndCloses) {
    // The unknown command, the click on the disabled button and the answer "Maybe" are each
    // reported without ending the run. The box stays open after "Maybe", and "answer Yes" then
    // closes both it and the form.
    const TModalResult result = Play("# fill in and save\n"
                                     "help\n"
                                     "frobnicate\n"
                                     "click B_Exclui\n"
                                     "tab TabSheet2\n"
                                     "type Edit1 boi gordo\n"
                                     "click B_Grava\n"
                                     "answer Maybe\n"
                                     "answer Yes\n");
    EXPECT_EQ(result, mrOk) << out.str();
    EXPECT_EQ(form->Edit1->Text(), "boi gordo");
    EXPECT_TRUE(Shows("+== TF_Console \"Cadastro\"")) << out.str();
    EXPECT_TRUE(Shows("B_Exclui (TButton) [disabled]")) << out.str();
    EXPECT_TRUE(Shows("tabs: [*TabSheet1 \"Geral\"] [TabSheet2 \"Itens\"]")) << out.str();
    EXPECT_TRUE(Shows("Label2 (TLabel) \"Itens do cadastro\"")) << out.str(); // after choosing the tab
    EXPECT_TRUE(Shows("! unknown command \"frobnicate\"")) << out.str();
    EXPECT_TRUE(Shows("B_Exclui: it is disabled")) << out.str();
    EXPECT_TRUE(Shows("| Gravar boi gordo?")) << out.str();
    EXPECT_TRUE(Shows("! answer with one of [Yes] [No]")) << out.str();
    EXPECT_TRUE(Shows("click B_Grava")) << out.str(); // the scenario's lines are echoed
}

TEST_F(ConsoleDriverTest, TheEndOfInputClosesWithCancelAndBoxesTakeTheirCancelButton) {
    // Input runs out while the question is still open. A result of mrCancel also shows that the
    // box did not return mrYes, which would have set mrOk.
    EXPECT_EQ(Play("click B_Grava\n"), mrCancel) << out.str();
    EXPECT_TRUE(Shows("(end of input)")) << out.str();
}

TEST(ConsoleCommands, ParseIntoActions) {
    using Kind = UserAction::Kind;
    struct Caso {
        const char* line;
        Kind kind;
        const char* target;
        const char* text;
        int number;
    };
    // Fields a command does not use stay empty or 0. One argument to "row" is the number, two are
    // the target and the number. Text after the target keeps its spaces, and may be missing, which
    // gives an empty text. Command words match in upper case too.
    const Caso casos[] = {
        {"click B_Novo", Kind::Click, "B_Novo", "", 0},
        {"type DBEdit3 123,45 kg", Kind::Type, "DBEdit3", "123,45 kg", 0},
        {"type DBEdit3", Kind::Type, "DBEdit3", "", 0},
        {"key Ctrl+S", Kind::Key, "", "Ctrl+S", 0},
        {"row 3", Kind::Row, "", "", 3},
        {"row DBGrid1 4", Kind::Row, "DBGrid1", "", 4},
        {"item ListBox1 2", Kind::Item, "ListBox1", "", 2},
        {"tab TabSheet2", Kind::Tab, "TabSheet2", "", 0},
        {"leave", Kind::Leave, "", "", 0},
        {"CLOSE", Kind::Close, "", "", 0},
    };
    for (const Caso& caso : casos) {
        // A fresh action for each line, so that nothing left by the previous case can satisfy the
        // checks.
        UserAction action;
        // ParseAction returns an error message; an empty one means the line was accepted.
        EXPECT_EQ(host::ConsoleDriver::ParseAction(caso.line, action), "") << caso.line;
        EXPECT_EQ(action.kind, caso.kind) << caso.line;
        EXPECT_EQ(action.target, caso.target) << caso.line;
        EXPECT_EQ(action.text, caso.text) << caso.line;
        EXPECT_EQ(action.number, caso.number) << caso.line;
    }
    // Missing arguments, a number that is not one, and an unknown command. "row DBGrid1" fails
    // because a single argument must be the row number.
    for (const char* wrong : {"click", "row", "row DBGrid1", "item ListBox1 x", "key", "jump B_Novo"}) {
        UserAction action;
        EXPECT_NE(host::ConsoleDriver::ParseAction(wrong, action), "") << wrong;
    }
}

} // namespace

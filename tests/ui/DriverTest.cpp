// The application's exception handling, message boxes and the scripted driver.

#include "UiFixture.h"

#include "platform/data/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ConsoleDriver.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UserAction.h"
#include "platform/ui/cxControls.h"

#include <sstream>

using namespace platform;

namespace {

// A dialog with an edit and OK/Cancel buttons; OK asks a question first.
class TF_Pergunta : public TForm {
public:
    using TForm::TForm;
    TEdit* Edit1 = nullptr;
    TButton* B_OK = nullptr;
    TSpeedButton* B_Abrir = nullptr;
    std::function<void()> abrir;

protected:
    void CreateComponents() override {
        SetCaption("Pergunta");
        Edit1 = CreateComponent<TEdit>(this, "Edit1");
        Edit1->SetParent(this);
        B_OK = CreateComponent<TButton>(this, "B_OK");
        B_OK->SetParent(this);
        B_OK->OnClick = [this](TComponent*) {
            if (MessageDlg("Confirma " + Edit1->Text() + "?", mtConfirmation, mbYesNo) == mrYes) SetModalResult(mrOk);
        };
        B_Abrir = CreateComponent<TSpeedButton>(this, "B_Abrir");
        B_Abrir->SetParent(this);
        B_Abrir->OnClick = [this](TComponent*) { if (abrir) abrir(); };
    }
};

// A window of every kind of edit a person types into, and of the controls
// the console shows by their caption, hint and choices.
class TF_Campos : public TForm {
public:
    using TForm::TForm;
    TEdit* Edit1 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    TcxDateEdit* cxDatePeriodo = nullptr;
    TcxTextEdit* cxTextEdit1 = nullptr;
    TcxCalcEdit* cxCalcEdit1 = nullptr;
    TDateTimePicker* DateTimePicker1 = nullptr;
    TComboBox* ComboLivre = nullptr;
    TComboBox* ComboLista = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

protected:
    void CreateComponents() override {
        SetCaption("Campos");
        auto add = [this](auto*& control, const char* name) {
            control = CreateComponent<std::remove_reference_t<decltype(*control)>>(this, name);
            control->SetParent(this);
        };
        add(Edit1, "Edit1");
        add(MaskEdit1, "MaskEdit1");
        add(cxDatePeriodo, "cxDatePeriodo");
        add(cxTextEdit1, "cxTextEdit1");
        add(cxCalcEdit1, "cxCalcEdit1");
        add(DateTimePicker1, "DateTimePicker1");
        add(ComboLivre, "ComboLivre");
        ComboLivre->Items.Add("E");
        ComboLivre->Items.Add("OU");
        add(ComboLista, "ComboLista");
        ComboLista->SetStyle(csDropDownList);
        for (const char* operador : {"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "IGUAL"}) ComboLista->Items.Add(operador);
        add(CheckBox1, "CheckBox1");
        CheckBox1->SetCaption("Pendentes");
        CheckBox1->SetChecked(true);
        add(SpeedButton1, "SpeedButton1");
        SpeedButton1->SetHint("Localizar informações - Use F9");
        SpeedButton1->SetGlyph("lupa");
    }
};

// The console's lines that hold `text`.
std::vector<std::string> LinesWith(const std::string& output, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

} // namespace

using DriverTest = UiTest;

// "type" is a person selecting the whole field and typing: a correction typed
// over a value not yet left replaces it, in every kind of edit; typing nothing
// empties it (a drop-down list keeps its choice, a date picker its date).
TEST_F(DriverTest, TypingTwiceLeavesTheSecondTextInEveryKindOfEdit) {
    TF_Campos* form = NewForm<TF_Campos>(Application);
    form->Show();
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } cases[] = {
        {"Edit1", "boi", "vaca"},
        {"MaskEdit1", "12/2026", "01/2027"},
        {"cxDatePeriodo", "17/12/2026", "16/12/2026"},
        {"cxTextEdit1", "Bovinos", "Suínos"},
        {"cxCalcEdit1", "1234", "56"},
        {"DateTimePicker1", "17/12/2026", "16/12/2026"},
        {"ComboLivre", "OU", "E"},
        {"ComboLista", "ENTRE", "IGUAL"},
    };
    for (const auto& c : cases) {
        auto* control = dynamic_cast<TControl*>(form->FindComponent(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, c.name, c.first)), "") << c.name;
        EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, c.name, c.second)), "") << c.name;
        EXPECT_EQ(control->DisplayValue(), c.second) << c.name;
    }
    for (const auto& c : cases) {
        auto* control = dynamic_cast<TControl*>(form->FindComponent(c.name));
        EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, c.name, "")), "") << c.name;
        const std::string keeps = std::string(c.name) == "ComboLista" || std::string(c.name) == "DateTimePicker1"
                                      ? c.second
                                      : "";
        EXPECT_EQ(control->DisplayValue(), keeps) << c.name;
    }
    for (const auto& c : cases)
        EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, c.name, c.second)), "") << c.name;
    // Leaving the date edit takes the corrected date.
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Leave, "cxDatePeriodo")), "");
    EXPECT_EQ(DateToStr(form->cxDatePeriodo->Date()), "16/12/2026");
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Leave, "DateTimePicker1")), "");
    EXPECT_EQ(DateToStr(form->DateTimePicker1->Date()), "16/12/2026");
}

// A drop-down list takes only its choices: a text that starts none of them,
// or an item number past its last, is refused with a message that says why.
TEST_F(DriverTest, AComboListRefusesWhatIsNotAmongItsChoices) {
    TF_Campos* form = NewForm<TF_Campos>(Application);
    form->Show();
    form->ComboLista->SetItemIndex(4);
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, "ComboLista", "xyz")),
              "TF_Campos: \"xyz\" is not one of the choices of ComboLista: CONTENDO, DENTRO, DIFERENTE, ENTRE, IGUAL");
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Item, "ComboLista", "", 99)),
              "TF_Campos: ComboLista has no item 99: its items are 0 to 4");
    EXPECT_EQ(form->ComboLista->Text(), "IGUAL");
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, "ComboLista", "dif")), "");
    EXPECT_EQ(form->ComboLista->Text(), "DIFERENTE");
    // A combo that takes any text takes one outside its list.
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Type, "ComboLivre", "NAO")), "");
    EXPECT_EQ(form->ComboLivre->Text(), "NAO");
}

// The console names each control as a person sees it: a check box by its
// caption, a button without a caption by its hint, a combo box with its
// choices; "choices" numbers them for "item".
TEST_F(DriverTest, TheConsoleShowsCaptionsHintsAndChoices) {
    std::istringstream in("choices ComboLista\nitem ComboLista 3\nchoices Edit1\nclose\n");
    std::ostringstream out;
    ConsoleDriver console(in, out);
    Application->SetDriver(&console);
    TF_Campos* form = NewForm<TF_Campos>(Application);
    form->ShowModal();
    Application->SetDriver(&ui);
    const std::string text = out.str();
    EXPECT_EQ(LinesWith(text, "CheckBox1 ").front(), "CheckBox1 (TCheckBox) [x] \"Pendentes\"") << text;
    EXPECT_EQ(LinesWith(text, "SpeedButton1 ").front(),
              "SpeedButton1 (TSpeedButton) hint \"Localizar informações - Use F9\" <lupa>")
        << text;
    EXPECT_EQ(LinesWith(text, "ComboLista ").front(),
              "ComboLista (TComboBox) choices: CONTENDO | DENTRO | DIFERENTE | ENTRE | IGUAL")
        << text;
    EXPECT_NE(text.find("  [0] CONTENDO\n  [1] DENTRO\n  [2] DIFERENTE\n  [3] ENTRE\n  [4] IGUAL\n"), std::string::npos)
        << text;
    EXPECT_EQ(form->ComboLista->Text(), "ENTRE");
    EXPECT_NE(text.find("TF_Campos: Edit1 has no choices to list"), std::string::npos) << text;
}

// A scenario played: each line shown with the comments above it; a window an
// action left as it was stands as one short line; the first failing line stops
// the play, named with its number, and nothing after it is read.
TEST_F(DriverTest, APlayedScenarioStopsAtItsFirstFailingLine) {
    std::istringstream in("# the buyer types\ntype Edit1 boi\nfocus Edit1\n\n# a button that is not there\n"
                          "click Nada\nclick B_OK\nanswer Yes\n");
    std::ostringstream out;
    ConsoleDriver console(in, out, true);
    Application->SetDriver(&console);
    TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    Application->SetDriver(&ui);
    const std::string text = out.str();
    EXPECT_NE(text.find("# the buyer types\n> type Edit1 boi\n== Pergunta"), std::string::npos) << text;
    EXPECT_NE(text.find("> focus Edit1\n== Pergunta (TF_Pergunta) (unchanged) ==\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# a button that is not there\n> click Nada\n"
                        "stopped at line 6 (click Nada): TF_Pergunta: no component named Nada\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("click B_OK"), std::string::npos) << text;
    EXPECT_TRUE(console.PlayStopped());
    EXPECT_TRUE(in.bad()) << "the host reading the same input sees the play stopped";
    EXPECT_EQ(form->Edit1->Text(), "boi");
}

// An answer that is not one of the message box's buttons stops the play too.
TEST_F(DriverTest, APlayedAnswerThatIsNoButtonStopsThePlay) {
    std::istringstream in("type Edit1 boi\nclick B_OK\nanswer Talvez\nanswer Yes\n");
    std::ostringstream out;
    ConsoleDriver console(in, out, true);
    Application->SetDriver(&console);
    TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    Application->SetDriver(&ui);
    EXPECT_NE(out.str().find("stopped at line 3 (answer Talvez): answer one of the buttons"), std::string::npos)
        << out.str();
    EXPECT_TRUE(console.PlayStopped());
}

TEST_F(DriverTest, MessageResultsUseThePlatformNumbers) {
    ui.Answer(mrYes).Answer(mrCancel).Answer(IDNO).Answer(IDOK, "salvo");
    EXPECT_EQ(MessageDlg("Excluir?", mtConfirmation, mbYesNo), 6);
    EXPECT_EQ(MessageDlg("Gravar?", mtConfirmation, mbYesNoCancel), 2);
    EXPECT_EQ(Application->MessageBox("Continuar?", "Atenção", MB_YESNO | MB_ICONWARNING), 7);
    ShowMessage("Registro salvo");
    const auto messages = ui.Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2].messageKind, mtWarning);
    EXPECT_EQ(messages[2].caption, "Atenção");
    EXPECT_EQ(messages[0].ToString(), "message mtConfirmation \"Excluir?\" -> Yes");
}

TEST_F(DriverTest, HandlerExceptionsReachTheApplicationAndAbortIsSilent) {
    TF_Pergunta* form = nullptr;
    Application->CreateForm(&form);
    form->Show();
    form->abrir = [] { throw EDatabaseError("ORA-00001: unique constraint violated"); };
    ui.Answer(mrOk, "unique constraint");
    Application->Click(form->B_Abrir);
    EXPECT_NE(ui.TranscriptText().find("exception EDatabaseError: ORA-00001"), std::string::npos);
    EXPECT_EQ(ui.Messages().back().text, "ORA-00001: unique constraint violated.") << "the default handler adds a period";
    EXPECT_EQ(ui.Messages().back().messageKind, mtError);
    EXPECT_TRUE(form->Visible());

    ui.ClearTranscript();
    form->abrir = [] { Abort(); };
    Application->Click(form->B_Abrir);
    EXPECT_EQ(ui.TranscriptText(), "");

    std::string handled;
    Application->OnException = [&](TComponent* sender, const Exception& e) { handled = sender->Name() + ": " + e.Message(); };
    form->abrir = [] { throw std::runtime_error("falhou"); };
    Application->Click(form->B_Abrir);
    EXPECT_EQ(handled, "B_Abrir: falhou");
}

TEST_F(DriverTest, NestedModalWindowsRunTheirOwnScriptsAndAnswersInOrder) {
    TF_Pergunta* outer = NewForm<TF_Pergunta>(Application);
    outer->SetName("F_Externa");
    outer->abrir = [] {
        TF_Pergunta* inner = NewForm<TF_Pergunta>(Application);
        inner->SetName("F_Interna");
        EXPECT_EQ(inner->ShowModal(), mrOk);
        inner->Release();
    };
    ui.When("F_Externa").Type("Edit1", "fora").Click("B_Abrir").Click("B_OK");
    ui.When("F_Interna").Type("Edit1", "dentro").Click("B_OK").Click("B_OK");
    ui.Answer(mrNo, "dentro").Answer(mrYes, "dentro").Answer(mrYes, "fora");
    EXPECT_EQ(outer->ShowModal(), mrOk);
    EXPECT_EQ(outer->Edit1->Text(), "fora");
    EXPECT_EQ(ui.TranscriptText(),
              "showmodal TF_Pergunta \"Pergunta\"\n"
              "showmodal TF_Pergunta \"Pergunta\"\n"
              "message mtConfirmation \"Confirma dentro?\" -> No\n"
              "message mtConfirmation \"Confirma dentro?\" -> Yes\n"
              "hide TF_Pergunta OK\n"
              "message mtConfirmation \"Confirma fora?\" -> Yes\n"
              "hide TF_Pergunta OK\n");
    EXPECT_TRUE(ui.Finish());
}

TEST_F(DriverTest, ScriptMistakesFailWithAClearMessage) {
    // This test looks at the failures itself instead of failing.
    ui.OnFailure = nullptr;
    TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
    form->B_OK->SetEnabled(false);
    ui.When("TF_Pergunta").Type("Edit1", "x").Click("B_OK").Click("B_Nada");
    EXPECT_EQ(form->ShowModal(), mrCancel);
    form->B_OK->SetEnabled(true);
    ui.When("TF_Pergunta").Click("B_OK");
    form->ShowModal(); // the question has no answer queued
    form->ShowModal(); // no script at all
    ASSERT_EQ(ui.Failures().size(), 6u);
    EXPECT_EQ(ui.Failures()[0], "TF_Pergunta: cannot click B_OK: it is disabled");
    EXPECT_EQ(ui.Failures()[1], "TF_Pergunta: no component named B_Nada");
    EXPECT_EQ(ui.Failures()[2], "TF_Pergunta was left open by its script; closed with Cancel");
    EXPECT_EQ(ui.Failures()[3], "unexpected message box (mtConfirmation): \"Confirma x?\"");
    EXPECT_EQ(ui.Failures()[5], "TF_Pergunta was shown modally without a script; closed with Cancel");
    EXPECT_EQ(ui.Messages().back().answer, mrNo) << "an unexpected box gets its cancel button";
    ui.Answer(mrYes);
    EXPECT_FALSE(ui.Finish());
    EXPECT_EQ(ui.Failures().back(), "unused message answer Yes");
}

TEST_F(DriverTest, DialogsAndClipboardGoThroughTheDriver) {
    ui.ChooseFile("/tmp/anexo").CancelFileDialog().AnswerInput("42").CancelInput().ConfirmPrint();
    TForm owner(nullptr);
    auto* open = CreateComponent<TOpenDialog>(&owner, "OpenDialog1");
    open->DefaultExt = "pdf";
    EXPECT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName, "/tmp/anexo.pdf");
    auto* save = CreateComponent<TSaveDialog>(&owner, "SaveDialog1");
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(InputBox("Quantidade", "Informe", "1"), "42");
    EXPECT_EQ(InputBox("Quantidade", "Informe", "1"), "1");
    auto* print = CreateComponent<TPrintDialog>(&owner, "PrintDialog1");
    EXPECT_TRUE(print->Execute());
    Clipboard()->SetAsText("técnico");
    EXPECT_EQ(Clipboard()->AsText(), "técnico");
}

TEST_F(DriverTest, TheConsoleDriverRendersTheWindowAndReadsActions) {
    std::istringstream in("# the user types\ntype Edit1 boi\nclick Nada\nclick B_OK\n# and confirms\nanswer Yes\n");
    std::ostringstream out;
    ConsoleDriver console(in, out);
    Application->SetDriver(&console);
    TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
    form->B_Abrir->SetEnabled(false);
    EXPECT_EQ(form->ShowModal(), mrOk);
    Application->SetDriver(&ui);
    const std::string text = out.str();
    EXPECT_NE(text.find("== Pergunta (TF_Pergunta) ==\nEdit1 (TEdit) *focus*\nB_OK (TButton)\nB_Abrir (TSpeedButton) disabled\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("Edit1 (TEdit) \"boi\""), std::string::npos);
    EXPECT_NE(text.find("TF_Pergunta: no component named Nada"), std::string::npos);
    EXPECT_EQ(text.find("unknown action"), std::string::npos) << "comment lines are skipped";
    EXPECT_NE(text.find("[mtConfirmation] Confirmação: Confirma boi?\n  buttons: Yes No"), std::string::npos);
}

TEST_F(DriverTest, TheConsoleActsOnAModelessWindowShownOverTheModalOne) {
    // The modal window opens a modeless one: typing goes to the window in
    // front; "window" switches back and forth; closing it returns to the modal one.
    std::istringstream in("click B_Abrir\ntype Edit1 ferramenta\nwindow\ntype Edit1 dialogo\nwindow Ferramenta\n"
                          "window Nada\nclose\nclick B_OK\nanswer Yes\n");
    std::ostringstream out;
    ConsoleDriver console(in, out);
    Application->SetDriver(&console);
    TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
    TF_Pergunta* ferramenta = NewForm<TF_Pergunta>(form);
    ferramenta->SetName("Ferramenta");
    form->abrir = [ferramenta] { ferramenta->Show(); };
    EXPECT_EQ(form->ShowModal(), mrOk);
    Application->SetDriver(&ui);
    EXPECT_EQ(ferramenta->Edit1->Text(), "ferramenta");
    EXPECT_EQ(form->Edit1->Text(), "dialogo");
    EXPECT_FALSE(ferramenta->Visible());
    const std::string text = out.str();
    EXPECT_NE(text.find("(also open: Ferramenta; \"window NAME\" acts on one)"), std::string::npos) << text;
    EXPECT_NE(text.find("no open window named Nada"), std::string::npos) << text;
    EXPECT_NE(text.find("[mtConfirmation] Confirmação: Confirma dialogo?"), std::string::npos) << text;
}

// A close handler that fails keeps the window open, so that the user can mend
// what failed; one that fails because the server ended the session closes it
// all the same (nothing in it can be read or saved any more), and the error
// still reaches the application's handler.
TEST_F(DriverTest, AWindowWhoseCloseFailsForALostSessionClosesAllTheSame) {
    struct Caso {
        const char* sqlState;
        bool fechaNaPrimeira;
    };
    for (const Caso caso : {Caso{kConnectionLostState, true}, Caso{"23505", false}}) {
        SCOPED_TRACE(caso.sqlState);
        std::istringstream in("close\nOK\nclose\n");
        std::ostringstream out;
        ConsoleDriver console(in, out);
        Application->SetDriver(&console);
        TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
        int fechamentos = 0;
        form->OnClose = [&](TComponent*, TCloseAction&) {
            if (++fechamentos == 1) throw EDatabaseError("server closed the connection unexpectedly", caso.sqlState);
        };
        EXPECT_EQ(form->ShowModal(), mrCancel);
        Application->SetDriver(&ui);
        EXPECT_EQ(fechamentos, caso.fechaNaPrimeira ? 1 : 2);
        const std::string text = out.str();
        EXPECT_NE(text.find("(EDatabaseError: server closed the connection unexpectedly)"), std::string::npos) << text;
        EXPECT_EQ(text.find("(end of input"), std::string::npos) << text;
        Free(form);
    }
}

// A modal window takes every action until it closes: a modeless window open
// before it lies behind it and is refused, naming the modal window; a modeless
// window it opens is over it and takes actions through "window NAME". An
// action names a control of the window it goes to: a control of a dialog the
// window owns, or of a window behind, is refused with where it is, and
// nothing reaches it.
TEST_F(DriverTest, TheConsoleActsOnlyOnTheModalWindowAndTheWindowsOverIt) {
    std::istringstream in("window Atras\ntype MaskEdit1 12/2026\nclick B_Abrir\nwindow\ntype cxTextEdit1 Bovinos\n"
                          "choices ComboLista\nwindow Ferramenta\ntype cxTextEdit1 Suinos\nwindow Pergunta1\n"
                          "type Edit1 boi\nclick B_OK\nanswer Yes\n");
    std::ostringstream out;
    ConsoleDriver console(in, out);
    Application->SetDriver(&console);
    TF_Campos* atras = NewForm<TF_Campos>(Application);
    atras->SetName("Atras");
    atras->Show();
    TF_Pergunta* form = NewForm<TF_Pergunta>(Application);
    form->SetName("Pergunta1");
    TF_Campos* ferramenta = NewForm<TF_Campos>(form);
    ferramenta->SetName("Ferramenta");
    form->abrir = [ferramenta] { ferramenta->Show(); };
    EXPECT_EQ(form->ShowModal(), mrOk);
    Application->SetDriver(&ui);
    const std::string text = out.str();
    EXPECT_NE(text.find("Atras is behind the modal window Pergunta1 (\"Pergunta\"), which takes every action until it "
                        "closes"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("TF_Pergunta: no component named MaskEdit1 (it is on Atras, behind the modal window Pergunta1)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("TF_Pergunta: no component named cxTextEdit1 (it is on Ferramenta: \"window Ferramenta\" acts "
                        "on it)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("TF_Pergunta: no component named ComboLista (it is on Ferramenta"), std::string::npos) << text;
    EXPECT_EQ(text.find("(also open: Atras"), std::string::npos) << "a window behind is not offered\n" << text;
    EXPECT_EQ(atras->MaskEdit1->Text(), "");
    EXPECT_EQ(ferramenta->cxTextEdit1->Text(), "Suinos");
    EXPECT_EQ(form->Edit1->Text(), "boi");
}

// A message's line breaks print as one each, whatever their form: "\r\n",
// "\n\r" (the date message of the filters), "\r" or "\n" alone.
TEST_F(DriverTest, TheConsolePrintsEachLineBreakOfAMessageOnce) {
    std::istringstream in("answer OK\n");
    std::ostringstream out;
    ConsoleDriver console(in, out);
    Application->SetDriver(&console);
    MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA\rLinha 3\r\nLinha 4\nLinha 5", mtError, {mbOK}, 0);
    Application->SetDriver(&ui);
    EXPECT_NE(out.str().find("Data Inválida!\nFormato válido : DD/MM/AAAA\nLinha 3\nLinha 4\nLinha 5\n  buttons: OK"),
              std::string::npos)
        << out.str();
}

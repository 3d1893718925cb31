/*
 * Inserts, edits, deletes or shows the current row of a list's query, working on cached updates. A
 * caller enters through one of the ...Registro methods, which note the table in MainTable; the
 * save button leads to Grava, which posts, applies and commits in one transaction, and closing
 * passes through the question of PerguntaSeGrava. Without the update right AlteraRegistro sets
 * SaveObjectsNow, FormActivate then locks the controls and remembers them in SavedObjects, and the
 * next NovoRegistro unlocks them. FormCreate has to run before a save or a delete, since it sets
 * OnCommit.
 */
#include "framework/TF_DetailGrid5.h"

#include "framework/AoSair.h"
#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/lang/Translation.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "helpers/U_TALPO.h"

#include <cstring>

using namespace platform;

using framework::CancelaAoFechar;
using framework::EmEdicao;

namespace {

// A control that writes its value into a field when it loses the focus.
bool ControleDeDados(const TWinControl* control) {
    // The second test goes by the first five characters of the class name: "TcxDBTextEdit" counts,
    // "TcxTextEdit" does not.
    return dynamic_cast<const TFieldControl*>(control) != nullptr ||
           std::strncmp(control->ClassName(), "TcxDB", 5) == 0;
}


} // namespace

void TF_DetailGrid5::CreateComponents() {
    // Lets the form see each key before the focused control does, which FormKeyPress needs to turn
    // Enter into navigation.
    SetKeyPreview(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);

    const auto faixa = framework::CriaFaixaFerramentas(this);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    Bevel_Panel = faixa.Bevel_Panel;
    ToolBar1 = faixa.ToolBar1;
    B_Novo = framework::CriaBotao(this, ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
    Template_Separator1 = CreateComponent<TToolButton>(this, "Template_Separator1");
    Template_Separator1->SetParent(ToolBar1);
    Template_Separator1->SetStyle(tbsSeparator);
    B_Grava = framework::CriaBotao(this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    Template_Separator2 = CreateComponent<TToolButton>(this, "Template_Separator2");
    Template_Separator2->SetParent(ToolBar1);
    Template_Separator2->SetStyle(tbsSeparator);
    B_Sair = framework::CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Novo1 = PopupMenu1->AddItem(this, "Novo1", "&Novo", "Insert", [this](TComponent* s) { Novo1Click(s); });
    Grava1 = PopupMenu1->AddItem(this, "Grava1", "&Grava", "Ctrl+S", [this](TComponent* s) { Grava1Click(s); });
    N1 = PopupMenu1->AddItem(this, "N1", "-");
    Sair1 = PopupMenu1->AddItem(this, "Sair1", "&Sair", "Esc", [this](TComponent* s) { Sair1Click(s); });
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = CreateComponent<TPopupMenu>(this, "PopupMenu2");
    // The items of this menu get no handler here, unlike those of PopupMenu1.
    Adiciona1 = PopupMenu2->AddItem(this, "Adiciona1", "&Adiciona", "Insert");
    Modifica1 = PopupMenu2->AddItem(this, "Modifica1", "&Modifica", "Enter");
    Exclui1 = PopupMenu2->AddItem(this, "Exclui1", "&Exclui", "Ctrl+Del");

    siLang_F_DetailGrid5 = CreateComponent<TsiLang>(this, "siLang_F_DetailGrid5");
    // The texts stand in the order Portuguese, Spanish, English, here and in the captions below.
    siLang_F_DetailGrid5->AddMessage("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                               "Do you delete record?"});
    siLang_F_DetailGrid5->AddMessage("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                               "Desea gravar el registro?", "Do you save record?"});
    for (const char* name : {"B_Novo", "Novo1"}) siLang_F_DetailGrid5->AddCaption(name, {"&Novo", "&Nuevo", "&New"});
    for (const char* name : {"B_Sair", "Sair1"}) siLang_F_DetailGrid5->AddCaption(name, {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid5->AddCaption("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid5->AddCaption("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});

    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnActivate = [this](TComponent* s) { FormActivate(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
}

// ---- The protocol ----------------------------------------------------------

void TF_DetailGrid5::LeDireitos() {
    // The qualified name is needed: plain LeDireitos would find this method itself. In the flags
    // copied below true means forbidden.
    const framework::Direitos direitos = framework::LeDireitos(this);
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::RestauraSomenteLeitura() {
    // Goes by SavedObjectsCount, not by the size of the vector: NovoRegistro sets the count to 0
    // but keeps the entries, so a second call restores nothing.
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& saved = SavedObjects[static_cast<size_t>(i)];
        // Entry 0 has no component; FormActivate keeps the show handler there.
        if (i == 0) {
            OnShow = saved.Handler;
        } else if (saved.ClassName == "TSpeedButton") {
            static_cast<TSpeedButton*>(saved.Component)->SetEnabled(saved.State);
        } else if (saved.ClassName == "TMenuItem") {
            static_cast<TMenuItem*>(saved.Component)->SetEnabled(saved.State);
        } else if (saved.ClassName == "TDBGrid") {
            static_cast<TDBGrid*>(saved.Component)->SetReadOnly(saved.State);
        }
    }
}

void TF_DetailGrid5::NovoRegistro(TQuery* MTable) {
    MainTable = MTable;
    LeDireitos();
    // Uses the rights lock of an earlier edit, so it must run before the count is set to 0.
    RestauraSomenteLeitura();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    // Holds a reference to the MainTable member, not a copy, and so acts on the table the member
    // points to when the window has closed.
    CancelaAoFechar cancela(MainTable);
    Novo();
    ShowModal();
}

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable) {
    MainTable = MTable;
    LeDireitos();
    // A locked window lost its OnShow in FormActivate; it is taken back from entry 0, which
    // outlasts the reset of the count.
    if (!OnShow && !SavedObjects.empty()) OnShow = SavedObjects.front().Handler;
    // Only a request: the locking happens in FormActivate, once the window is activated.
    SaveObjectsNow = NO_Update;
    linhaRecusada_ = false;
    {
        // The inner block ends this guard before the row is read again below; in the outer scope
        // its cancel would come after that reading.
        CancelaAoFechar cancela(MainTable);
        Altera();
        ShowModal();
    }
    // The list's copy of a row another user changed meanwhile is out of date:
    // opened again from the list, it must show what is stored, and save.
    if (linhaRecusada_) framework::RelerLinhaAtual(*MainTable);
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno) {
    if (Pergunta)
        Retorno = MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), mtConfirmation, {mbYes, mbNo}, 0);
    // With Pergunta false the caller's Retorno decides, so anything but mrYes leaves the row
    // alone.
    if (Retorno != mrYes) return;
    MainTable = MTable;
    TDatabase& database = MainTable->Database();
    // A transaction that is already open is used instead of a new one, and it too ends here, by
    // commit or rollback.
    if (!database.InTransaction()) database.StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        // Runs inside the transaction, so a failure in the handler also undoes the delete. The
        // argument is 1 for a delete and 0 for a save.
        OnCommit(1);
        if (database.InTransaction()) database.Commit();
    } catch (...) {
        if (database.InTransaction()) database.Rollback();
        // The rollback concerns the database only; the row deleted in the cache comes back through
        // this cancel.
        Cancela();
        throw;
    }
    // Empties the update cache only after the database has committed; done earlier, a failed
    // commit would leave Cancela nothing to take back.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable) {
    MainTable = MTable;
    struct Lembrado {
        TSpeedButton* button;
        TMenuItem* item;
        bool enabled;
    };
    // Each entry fills either the button or the item and leaves the other null; the loops below
    // choose by that.
    const Lembrado lembrados[] = {{B_Grava, nullptr, B_Grava->Enabled()},
                                  {B_Novo, nullptr, B_Novo->Enabled()},
                                  {nullptr, Grava1, Grava1->Enabled()},
                                  {nullptr, Novo1, Novo1->Enabled()}};
    for (const Lembrado& l : lembrados) l.button ? l.button->SetEnabled(false) : l.item->SetEnabled(false);
    // Giving the states back from a scope object means they also return when ShowModal throws.
    const framework::AoSair devolveBotoes([&lembrados] {
        for (const Lembrado& l : lembrados) l.button ? l.button->SetEnabled(l.enabled) : l.item->SetEnabled(l.enabled);
    });
    ShowModal();
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Grava() {
    TDatabase& database = MainTable->Database();
    if (!database.InTransaction()) database.StartTransaction();
    try {
        // A row still being edited is not in the cache yet; without the post ApplyUpdates would
        // miss it.
        if (EmEdicao(MainTable)) MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(0);
        if (database.InTransaction()) database.Commit();
    } catch (const std::exception& erro) {
        if (database.InTransaction()) database.Rollback();
        // Once true it stays true through later attempts, even a successful one, until
        // AlteraRegistro resets it. The row is then read again after the window closes.
        linhaRecusada_ = linhaRecusada_ || framework::AlteradoPorOutroUsuario(erro);
        // Puts the row back in edit so the user can correct it and save again. The rethrow keeps
        // B_GravaClick from closing the window and B_NovoClick from starting a new row.
        Altera();
        throw;
    } catch (...) {
        if (database.InTransaction()) database.Rollback();
        Altera();
        throw;
    }
    MainTable->CommitUpdates();
    // Outside the try block because the data is already committed: a failure here can no longer
    // lead to a rollback.
    if (AposCommit) AposCommit();
}

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit() {
    TWinControl* control = ActiveControl();
    TNotifyEvent handler;
    const bool dados = control && ControleDeDados(control);
    if (dados) {
        // The handler is taken off so that the focus change below does not run it; it is called
        // explicitly afterwards, once. For other controls it stays in place, and the local copy
        // stays empty.
        handler = control->OnExit;
        control->OnExit = nullptr;
    }
    // Puts handler and focus back also when the exit handler throws. It may capture the local
    // handler by reference because it is declared later and so destroyed first.
    const framework::AoSair devolveFoco([control, dados, &handler] {
        if (!control) return;
        if (dados) control->OnExit = handler;
        try {
            if (control->CanFocus()) control->SetFocus();
        } catch (...) {
        }
    });
    // Losing the focus makes a data control write its text into the field, so the exit handler
    // then sees the new value.
    SetActiveControl(nullptr);
    if (handler) handler(control);
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    framework::OrdenaPorTitulo(Column, framework::MarcaWhere::SemOrderBy);
}

// ---- Handlers ----------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick(TComponent* Sender) {
    // The typed value has to reach its field before Grava posts the row. A failure in either step
    // skips the insert, and the current row stays.
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(TComponent*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(TComponent*) { Close(); }

// The menu items go through the buttons, so a handler that a descendant puts on a button serves
// the menu as well.
void TF_DetailGrid5::Novo1Click(TComponent*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(TComponent*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(TComponent*) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(TComponent*) {
    // These defaults are assigned at creation; a descendant with its own handlers must set them
    // after this call or they are overwritten.
    OnCommit = [this](int tipo) { OnCommitPadrao(tipo); };
    OnCancel = [this] { OnCancelPadrao(); };
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TComponent*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TComponent*) {
    // AlteraRegistro raises the flag and the last line here lowers it, so later activations of the
    // same window do not save the already locked states over the real ones.
    if (!SaveObjectsNow) return;
    if (!Visible()) Show();
    SavedObjects.clear();
    // Must be the first entry: AlteraRegistro and RestauraSomenteLeitura look for the show handler
    // at position 0.
    SavedObjects.push_back(TSavedObject{nullptr, {}, false, OnShow});
    OnShow = nullptr;
    for (TComponent* component : OwnedComponents()) {
        const std::string className = component->ClassName();
        TSavedObject saved{component, className, false, {}};
        // The class name must match exactly, so a class derived from TSpeedButton is not locked.
        // B_Sair, like Sair1 below, stays usable so that the user can leave.
        if (className == "TSpeedButton" && component != B_Sair) {
            auto* button = static_cast<TSpeedButton*>(component);
            saved.State = button->Enabled();
            button->SetEnabled(false);
        } else if (className == "TMenuItem" && component != Sair1) {
            auto* item = static_cast<TMenuItem*>(component);
            saved.State = item->Enabled();
            item->SetEnabled(false);
        } else if (className == "TDBGrid") {
            auto* grid = static_cast<TDBGrid*>(component);
            // For a grid State holds the read-only flag, for buttons and items the enabled flag;
            // the restoring code reads it the same way.
            saved.State = grid->ReadOnly();
            grid->SetReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(saved);
    }
    // Includes the handler's entry: two buttons, one menu item and one grid give 5.
    SavedObjectsCount = static_cast<int>(SavedObjects.size());
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TComponent*, TCloseAction& Action) {
    RespostaAoFechar = mrNone;
    // Without a table or without the update right there is nothing to save, and the window closes
    // without a question.
    if (!MainTable || NO_Update) return;
    if (EmEdicao(MainTable)) {
        // Noted beforehand because ExecutaOnExit clears the active control on its way.
        TWinControl* focado = ActiveControl();
        try {
            // Brings the text still being typed into its field, so that the check for changes
            // below can see it.
            ExecutaOnExit();
        } catch (const EConvertError&) {
            // Text that is no value of its field (letters in a number): the
            // user is leaving, and leaves it behind.
            if (auto* campo = dynamic_cast<TFieldControl*>(focado)) campo->DiscardEdit();
        } catch (...) {
            // The exit check needs the session; without it the question below
            // still lets the user leave (a save then reports the lost session).
            if (!ConnectionLost()) throw;
        }
    }
    RespostaAoFechar = PerguntaSeGrava(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), Action, [this] { Grava(); });
}

int TF_DetailGrid5::PerguntaSeGrava(const std::string& pergunta, TCloseAction& Action,
                                    const std::function<void()>& grava) {
    // Returns mrNone when no question was asked, leaving Action as it was, so the window closes.
    if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return mrNone;
    // Both tests are needed to stay silent: no updates in the cache and no change found in the
    // current row.
    if (!MainTable->UpdatesPending() && !u_talpo::RegistroAlterado(MainTable)) return mrNone;
    const int resposta = MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
    switch (resposta) {
    case mrYes:
        // A failed save throws out of here, so no answer is returned.
        grava();
        break;
    case mrNo:
        Cancela();
        break;
    default:
        // Reached on Cancel or any answer other than yes and no: caNone keeps the window open with
        // its changes.
        Action = caNone;
        break;
    }
    return resposta;
}

// With true, Enter in a memo stays a line break instead of moving the focus.
void TF_DetailGrid5::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, true); }

/*
 * Runs the life of windows: creation, showing, focus, keyboard input, modal loops, closing and
 * delayed destruction. A user action enters through a TApplication method, which checks that the
 * target can take it and runs it inside Perform; from there it reaches the form and its controls,
 * and exceptions end in HandleException. TScreen keeps the list of forms and the order of the
 * shown ones, whose last entry is the active window. Forms given to Release wait in the
 * application's list until no action is running and their modal loop is over. The focus code
 * assumes a single user-interface thread; only PostFromThread takes a lock.
 */
#include "platform/ui/Forms.h"

#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include "platform/core/Text.h"
#include "platform/data/Database.h"

#include <algorithm>
#include <cxxabi.h>
#include <map>
#include <set>
#include <typeindex>

namespace platform {

namespace {

TScreen theScreen;

// The unqualified name of a C++ type: "TF_OrdemCompra" for purchaseorders::TF_OrdemCompra.
const char* TypeName(const std::type_info& type) {
    // The returned pointers point into this cache. They stay valid because a map does not move its
    // entries when others are added.
    static std::map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second.c_str();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failed call.
    std::free(demangled);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return names.emplace(type, name).first->second.c_str();
}

// The forms whose running exit has sent the focus on by itself (the focus
// moves on the one user-interface thread).
std::set<const TCustomForm*>& FocusSentByAnExit() {
    // focusTarget_ alone cannot tell whether an exit moved the focus, since it starts out as the
    // control first asked for. Membership here records that FocusControl was called during the
    // exit.
    static std::set<const TCustomForm*> forms;
    return forms;
}

} // namespace

TScreen* Screen = &theScreen;

// ---- TCustomForm ------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
    // The qualified call passes by the form's own SetVisible, so no creation, show or hide
    // handling runs in the constructor.
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    // Owned components go while this is still a form, so that controls
    // leaving the focus find their form.
    DestroyComponents();
    Screen->RemoveForm(this);
    // Takes the form off the release list, which would otherwise keep a pointer to a destroyed
    // window.
    if (Application) Application->FormDestroyed(this);
}

// typeid gives the most derived class only while the object is whole. During this class's
// constructor and destructor the answer is TCustomForm.
const char* TCustomForm::ClassName() const { return TypeName(typeid(*this)); }

void TCustomForm::EnsureCreated() {
    if (created_) return;
    // Set before any work, so a handler that shows the form again does not create the components
    // twice. It stays set when CreateComponents raises, so creation is not tried again.
    created_ = true;
    if (Name().empty()) {
        std::string name = ClassName();
        // The default name is the class name without its T: TF_OrdemCompra becomes F_OrdemCompra.
        if (name.size() > 1 && name[0] == 'T') name.erase(0, 1);
        SetName(name);
    }
    CreateComponents();
    // Reached only when CreateComponents did not raise. BeforeDestruction runs OnDestroy only if
    // this is set, so that handler does not meet a half-built form.
    createdWhole_ = true;
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

void TCustomForm::BeforeDestruction() {
    if (destroyed_) return;
    // Set first, because TScreen::FormHidden does not reactivate a window marked as destroyed.
    destroyed_ = true;
    if (Visible()) {
        // Hides without the form's own SetVisible, so OnHide does not run; neither do OnCloseQuery
        // and OnClose.
        TControl::SetVisible(false);
        Screen->FormHidden(this);
        Application->Driver().FormHidden(*this);
    }
    if (createdWhole_ && OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
}

bool TCustomForm::Active() const { return active_; }

void TCustomForm::SetActiveControl(TWinControl* control) {
    // While an exit is running, a request for the current control is not idle: it means sending
    // the focus back, so it must go on to FocusControl.
    if (control == activeControl_ && !leaving_) return;
    if (control && (!ContainsControl(control) || control == this))
        throw EInvalidOperation("Cannot focus a control of another window");
    if (!Visible()) {
        // Before EnsureCreated has begun, a control that cannot take the focus yet is accepted;
        // SetVisible checks it again when the window shows.
        if (control && !control->CanFocus() && created_)
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        activeControl_ = control; // takes the focus when the window shows
        return;
    }
    FocusControl(control);
}

// Moves the focus in two halves: LeaveFocus runs the exits and returns the final target, then the
// enter step makes it active. An exit handler may call this method again; leaving_ is then set,
// and the call only records the new target instead of starting a second move.
void TCustomForm::FocusControl(TWinControl* control) {
    if (control == this) control = nullptr;
    if (control == activeControl_ && !leaving_) return;
    if (control && !ContainsControl(control)) throw EInvalidOperation("Cannot focus a control of another window");
    if (control && !control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (leaving_) {
        // An exit of the move in progress sends the focus elsewhere: that move wins.
        focusTarget_ = control;
        FocusSentByAnExit().insert(this);
        return;
    }
    if (!Visible()) {
        activeControl_ = control;
        return;
    }
    // The focus arrives: enter of the parents that do not hold the control
    // left, top down, then of the control.
    auto enter = [this](TWinControl* old, TWinControl* control) {
        // Changed before the handlers run, so an OnEnter that asks for the active control gets the
        // new one.
        activeControl_ = control;
        if (!control) return;
        std::vector<TWinControl*> chain;
        // Collects the parents from the inside out, and the loop after it runs them reversed.
        // Going from a field in panel A to a field in group G of panel B enters B, then G, then
        // the field. A parent that also holds the old control was not left and ends the climb.
        for (TWinControl* parent = control->Parent(); parent && parent != this; parent = parent->Parent()) {
            if (old && parent->ContainsControl(old)) break;
            chain.push_back(parent);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->DoEnter();
        control->DoEnter();
    };
    TWinControl* old = activeControl_;
    if (old) {
        // Drops a mark left by an earlier move, so that the test in the catch block speaks of this
        // one only.
        FocusSentByAnExit().erase(this);
        try {
            control = LeaveFocus(old, control);
        } catch (...) {
            // The exit refused the move; where it sent the focus itself, there the focus goes.
            if (FocusSentByAnExit().erase(this) > 0 && focusTarget_ != old) enter(old, focusTarget_);
            // Passed on even when the focus went to the exit's own target, so the caller knows
            // that its move did not happen.
            throw;
        }
        FocusSentByAnExit().erase(this);
        if (control == old) return; // sent back by its exit: the focus stays
    }
    enter(old, control);
}

TWinControl* TCustomForm::LeaveFocus(TWinControl* old, TWinControl* control) {
    // Leave the old control and the parents that do not hold the new one.
    // An exception leaves the focus where it is, unless the exit moved it.
    leaving_ = true;
    focusTarget_ = control;
    // Clears leaving_ on return and on an exception alike. If it stayed set, later calls of
    // FocusControl would only note a target and the focus would never move again.
    struct Left {
        bool& leaving;
        ~Left() { leaving = false; }
    } left{leaving_};
    old->DoExit();
    for (TWinControl* parent = old->Parent(); parent && parent != this; parent = parent->Parent()) {
        // focusTarget_ is read afresh at each step, because the exit just run may have changed it.
        // With no target, all the parents below the form are left.
        if (focusTarget_ && parent->ContainsControl(focusTarget_)) break;
        parent->DoExit();
    }
    return focusTarget_;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    if (!activeControl_ || !control->ContainsControl(activeControl_)) return;
    // A control being removed, or one in a hidden window, loses the focus without exit events.
    // Otherwise the focus leaves the normal way, and an exit handler can raise.
    if (removing || !Visible()) {
        activeControl_ = nullptr;
        return;
    }
    FocusControl(nullptr);
}

void TCustomForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    if (visible) {
        // The order matters: components exist before OnShow runs, OnShow runs before the window
        // becomes active, and the driver hears of the window last, when the focus is settled.
        EnsureCreated();
        TControl::SetVisible(true);
        // A failing show handler goes to the application's error handler; the
        // window shows with what the handler did before it failed.
        try {
            DoShow();
        } catch (...) {
            Application->HandleException(this);
        }
        if (!Visible()) return; // OnShow closed it again
        Screen->FormShown(this);
        // The window becomes active: its active control (or the first in tab
        // order) gets the focus.
        if (active_) {
            TWinControl* wanted = activeControl_;
            // FocusControl returns at once for the control that is already active. Clearing it
            // first makes the enter events run for a control chosen while the window was hidden.
            activeControl_ = nullptr;
            if (wanted && wanted->CanFocus()) FocusControl(wanted);
            else SelectFirst();
        }
        Application->Driver().FormShown(*this, modal_);
    } else {
        // The flag falls before OnHide, so a handler that hides the form again returns at the top
        // of this method.
        TControl::SetVisible(false);
        DoHide();
        Screen->FormHidden(this);
        Application->Driver().FormHidden(*this);
    }
}

void TCustomForm::Activate() {
    if (active_) return;
    active_ = true;
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (!active_) return;
    active_ = false;
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Show() {
    SetVisible(true);
}

// Returns only after the window is hidden again. modal_ is set before SetVisible so that the
// driver is told the window is modal and a Close inside OnShow sets the result instead of hiding.
TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    if (!Enabled()) throw EInvalidOperation("Cannot make a disabled window modal");
    modalResult_ = mrNone;
    modal_ = true;
    try {
        SetVisible(true);
        // OnShow may already have set a result or hidden the window, and then no loop is started.
        if (!ModalLoopDone()) Application->Driver().RunModal(*this);
    } catch (...) {
        modal_ = false;
        if (Visible()) SetVisible(false);
        throw;
    }
    // A window hidden without a result counts as cancelled.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    // Hidden while modal_ is still set, which keeps a form closed with caFree from being freed
    // before its result is returned.
    if (Visible()) SetVisible(false);
    modal_ = false;
    return modalResult_;
}

// Tells whether the modal loop may end. A result only asks for closing: CloseModal can put it back
// to mrNone, so it is tested again afterwards. With mrOk set and OnCloseQuery refusing, this
// returns false and the window stays open.
bool TCustomForm::ModalLoopDone() {
    if (!Visible()) return true;
    if (modalResult_ != mrNone) CloseModal();
    return modalResult_ != mrNone || !Visible();
}

void TCustomForm::CloseModal() {
    try {
        // caNone stands for both refusals, from OnCloseQuery and from OnClose. Any other action
        // lets the result stand, and ShowModal does the hiding.
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone) modalResult_ = mrNone;
        else if (action == caFree) Release();
    } catch (...) {
        // Without its session nothing in the window can be read or saved any
        // more: it closes all the same, so that the user can leave it.
        if (!ConnectionLost()) modalResult_ = mrNone;
        Application->HandleException(this);
    }
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

// For a modal window this only sets the result; the close queries run later, from ModalLoopDone.
// For another window they run here, and OnClose may replace the default action of hiding.
void TCustomForm::Close() {
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    TCloseAction action = caHide;
    try {
        if (!CloseQuery()) return;
        DoClose(action);
    } catch (...) {
        // As a modal window: without its session it closes all the same.
        if (ConnectionLost()) SetVisible(false);
        throw;
    }
    switch (action) {
    case caNone: break;
    case caHide: SetVisible(false); break;
    case caMinimize: windowState_ = wsMinimized; break;
    case caFree: Release(); break;
    }
}

void TCustomForm::Release() {
    if (released_) return;
    released_ = true;
    // With no action running and the form not modal, the form is freed inside this call, so
    // nothing may use it afterwards.
    Application->ScheduleRelease(this);
}

bool TCustomForm::DispatchShortCut(TWinControl* target, TShortCut shortCut) {
    // The nearest popup menu wins: the focused control's first, then those of its parents up to
    // the form, and the form's main menu last.
    for (TControl* control = target; control; control = control->Parent()) {
        if (TPopupMenu* popup = control->PopupMenu(); popup && popup->DispatchShortCut(shortCut)) return true;
        if (control == this) break;
    }
    return menu_ && menu_->DispatchShortCut(shortCut);
}

bool TCustomForm::DispatchDialogKey(TWinControl* target, Word key, TShiftState shift) {
    // The focused control has first claim on Tab, Enter and Escape, for instance to keep Enter for
    // itself.
    if (target != this && target->WantsKey(key, shift)) return false;
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
        SelectNext(activeControl_, !(shift & ssShift), true);
        return true;
    }
    if (key != VK_RETURN && key != VK_ESCAPE) return false;
    // Enter clicks a focused button even when another button is the default one.
    if (key == VK_RETURN)
        if (auto* focused = dynamic_cast<TButton*>(activeControl_)) {
            focused->UserClick();
            return true;
        }
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    // In tab order, the first reachable button marked Default takes Enter and the first marked
    // Cancel takes Escape.
    for (TWinControl* control : list)
        if (auto* button = dynamic_cast<TButton*>(control);
            button && button->Reachable() && (key == VK_RETURN ? button->Default() : button->Cancel())) {
            button->UserClick();
            return true;
        }
    return false;
}

// Offers a key in a fixed order: shortcuts, dialog keys, the form's preview, the focused control's
// handler, its default action and last the character it types. A handler that sets key to 0
// swallows it and ends the chain.
void TCustomForm::PressKey(Word key, TShiftState shift) {
    TWinControl* target = activeControl_ ? activeControl_ : this;
    if (DispatchShortCut(target, ShortCut(key, shift))) return;
    if (DispatchDialogKey(target, key, shift)) return;
    if (keyPreview_ && OnKeyDown) {
        OnKeyDown(this, key, shift);
        if (key == 0) return;
    }
    // Read again because a shortcut or preview handler may have moved the focus.
    target = activeControl_ ? activeControl_ : this;
    if (target != this) {
        if (target->OnKeyDown) target->OnKeyDown(target, key, shift);
        if (key == 0) return;
        target->DefaultKeyDown(key, shift);
        if (key == 0) return;
    }
    if (const char ch = KeyToChar(key, shift)) TypeChar(ch);
}

void TCustomForm::TypeChar(char key) {
    if (keyPreview_ && OnKeyPress) {
        OnKeyPress(this, key);
        if (key == 0) return;
    }
    TWinControl* target = activeControl_;
    if (!target) return;
    if (target->OnKeyPress) target->OnKeyPress(target, key);
    if (key == 0) return;
    target->DefaultKeyPress(key);
}

void TCustomForm::TypeString(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character tells its length: "é" starts with 0xC3, which is
        // below 0xE0, so two bytes are taken together. The next line cuts the length for a text
        // that ends inside a character.
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, text.size() - i);
        if (length == 1) {
            // A line break is typed as the carriage return that the Enter key gives.
            TypeChar(text[i] == '\n' ? '\r' : text[i]);
        } else if (activeControl_) {
            // Beyond one byte: no KeyPress, straight into the control.
            activeControl_->TypeText(text.substr(i, length));
        }
        i += length;
    }
}

// ---- TScreen ----------------------------------------------------------------

void TScreen::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    cursorHistory_.push_back(cursor);
}

TCustomForm* TScreen::ActiveForm() const { return zOrder_.empty() ? nullptr : zOrder_.back(); }

TWinControl* TScreen::ActiveControl() const {
    TCustomForm* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

TCustomForm* TScreen::FindForm(const std::string& nameOrClass) const {
    // Names are tried on all forms before classes, so a form's name wins over another's class.
    // Among several of one class, the earliest created is returned.
    for (TCustomForm* form : forms_)
        if (SameText(form->Name(), nameOrClass)) return form;
    for (TCustomForm* form : forms_)
        if (SameText(form->ClassName(), nameOrClass)) return form;
    return nullptr;
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(forms_, form);
    // A destroyed form must leave the z-order too, or ActiveForm could return it.
    FormHidden(form);
}

void TScreen::FormShown(TCustomForm* form) {
    // Removed first, so that showing a form again neither lists it twice nor deactivates it in its
    // own favour.
    std::erase(zOrder_, form);
    if (!zOrder_.empty()) zOrder_.back()->Deactivate();
    zOrder_.push_back(form);
    form->Activate();
}

void TScreen::FormHidden(TCustomForm* form) {
    // Must be read before the form is erased. A second call for the same form, as RemoveForm makes
    // after a normal hide, finds it gone and fires no events.
    const bool wasActive = !zOrder_.empty() && zOrder_.back() == form;
    std::erase(zOrder_, form);
    if (!wasActive) return;
    form->Deactivate();
    // The window below becomes active again (its OnActivate runs).
    if (!zOrder_.empty() && !zOrder_.back()->destroyed_) zOrder_.back()->Activate();
}

// ---- TApplication -----------------------------------------------------------

namespace {
TApplication& TheApplication() {
    static TApplication* application = new TApplication(); // lives until the process ends
    return *application;
}
} // namespace

TApplication* Application = &TheApplication();

// driver_ is initialised from nullDriver_, so nullDriver_ must be declared before it in the class.
TApplication::TApplication() : nullDriver_(std::make_unique<NullDriver>()), driver_(nullDriver_.get()) {
    SetName("Application");
}

TApplication::~TApplication() {
    FreeOwnedComponents();
}

// Null brings back the null driver, so driver_ can be called without a test.
void TApplication::SetDriver(UIDriver* driver) { driver_ = driver ? driver : nullDriver_.get(); }

// May only be called from inside a catch block: the bare throw below raises the current exception
// again to find its type, and without one it would end the process. The driver hears of the error
// first, then OnException handles it, or the plain message box if there is no handler or it fails.
void TApplication::HandleException(TComponent* sender) {
    auto dispatch = [this, sender](const Exception& e) {
        driver_->ExceptionHandled(sender, e);
        if (OnException) {
            try {
                OnException(sender, e);
                return;
            } catch (const EAbort&) {
                return;
            } catch (...) {
                // A handler that fails falls back to the plain message.
            }
        }
        try {
            ShowException(e);
        } catch (...) {
            // The handler is the last boundary: a message box that fails
            // has nothing left to show it, and nothing may pass this point.
        }
    };
    try {
        throw;
    } catch (const EAbort&) {
        // Silent by design.
    } catch (const Exception& e) {
        dispatch(e);
    } catch (const std::exception& e) {
        dispatch(Exception(e.what()));
    } catch (...) {
        dispatch(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const Exception& e) {
    std::string text = e.Message();
    // Ends the message with a full stop unless its last character sorts at or below '.': "Not
    // found" gets one, "Failed!" does not. The cast keeps bytes of accented letters from comparing
    // as negative numbers.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    // The flags pack three choices: the buttons in the lowest hex digit, the icon in the second
    // and the default button in the third.
    switch (flags & 0xF0) {
    case MB_ICONSTOP: request.kind = mtError; break;
    case MB_ICONQUESTION: request.kind = mtConfirmation; break;
    case MB_ICONWARNING: request.kind = mtWarning; break;
    case MB_ICONINFORMATION: request.kind = mtInformation; break;
    default: request.kind = mtCustom; break;
    }
    switch (flags & 0x0F) {
    case MB_OKCANCEL: request.buttons = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: request.buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: request.buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: request.buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: request.buttons = {IDRETRY, IDCANCEL}; break;
    default: request.buttons = {IDOK}; break;
    }
    const size_t defaultIndex = static_cast<size_t>((flags & 0xF00) >> 8);
    // MB_YESNO with MB_DEFBUTTON2 gives index 1, so IDNO is the default. An index past the end
    // falls on the last button: MB_OK with MB_DEFBUTTON3 gives IDOK.
    request.defaultResult = request.buttons[std::min(defaultIndex, request.buttons.size() - 1)];
    const bool hasCancel = std::find(request.buttons.begin(), request.buttons.end(), IDCANCEL) != request.buttons.end();
    // Without a Cancel button, cancelling answers with the last one: IDNO for MB_YESNO, IDIGNORE
    // for MB_ABORTRETRYIGNORE.
    request.cancelResult = hasCancel ? IDCANCEL : request.buttons.size() == 1 ? IDOK : request.buttons.back();
    return driver_->ShowMessageBox(request);
}

// Runs an action and keeps its exceptions from reaching the caller; false means that it raised.
// Actions nest, as when a click opens a modal window that takes clicks of its own, and only the
// end of the outermost one runs the queue and frees released forms. A handler's form therefore
// outlives the handler.
bool TApplication::Perform(TComponent* sender, const std::function<void()>& action) {
    ++actionDepth_;
    bool ok = true;
    try {
        action();
    } catch (...) {
        ok = false;
        HandleException(sender);
    }
    --actionDepth_;
    if (actionDepth_ == 0) ProcessMessages();
    return ok;
}

// True means that the click was delivered, not that its handler succeeded, since Perform has
// already reported an error.
bool TApplication::Click(TControl* control) {
    if (!control || !control->Reachable()) return false;
    Perform(control, [control] {
        // A windowed control takes the focus first; when the control left
        // refuses (its exit raised), the click does not happen.
        if (auto* win = dynamic_cast<TWinControl*>(control); win && win->TabStop() && win->CanFocus()) {
            if (TCustomForm* form = win->ParentForm(); form && form->Visible()) form->FocusControl(win);
        }
        control->UserClick();
        MouseUp(control);
    });
    return true;
}

bool TApplication::DblClick(TControl* control) {
    if (!control || !control->Reachable()) return false;
    Perform(control, [control] {
        control->DblClick();
        MouseUp(control);
    });
    return true;
}

bool TApplication::ClickMenuItem(TMenuItem* item) {
    if (!item) return false;
    // A disabled or hidden menu above the item blocks it as well.
    for (TMenuItem* i = item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible()) return false;
    Perform(item, [item] { item->Click(); });
    return true;
}

bool TApplication::Focus(TWinControl* control) {
    if (!control || !control->CanFocus()) return false;
    TCustomForm* form = control->ParentForm();
    if (!form) return false;
    Perform(control, [form, control] { form->FocusControl(control); });
    return true;
}

bool TApplication::TypeText(TWinControl* control, const std::string& text) {
    if (!control || !control->CanFocus()) return false;
    TCustomForm* form = control->ParentForm();
    if (!form) return false;
    Perform(control, [form, control, &text] {
        form->FocusControl(control);
        // Selecting everything makes the typed text replace the old content.
        control->SelectAll();
        // Typing nothing over the selected text deletes it, as Backspace does.
        if (text.empty()) form->PressKey(VK_BACK);
        else form->TypeString(text);
    });
    return true;
}

bool TApplication::PressKey(TCustomForm* form, Word key, TShiftState shift) {
    if (!form || !form->Visible()) return false;
    Perform(form, [form, key, shift] { form->PressKey(key, shift); });
    return true;
}

bool TApplication::PressKey(TCustomForm* form, const std::string& keyText) {
    const TShortCut shortCut = TextToShortCut(keyText);
    if (shortCut == scNone) return false;
    Word key;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    return PressKey(form, key, shift);
}

bool TApplication::Leave(TWinControl* control) {
    if (!control || !control->CanFocus()) return false;
    TCustomForm* form = control->ParentForm();
    if (!form || !form->Visible()) return false;
    Perform(control, [form, control] {
        // Focused first, so that moving on to the next control runs this one's exit handlers.
        form->FocusControl(control);
        form->SelectNext(control, true, true);
    });
    return true;
}

bool TApplication::SelectTab(TTabSheet* sheet) {
    if (!sheet || !sheet->PageControl() || !sheet->PageControl()->Reachable() || !sheet->TabVisible()) return false;
    TPageControl* pages = sheet->PageControl();
    Perform(pages, [pages, sheet] { pages->SelectPageByUser(sheet); });
    return true;
}

// Shared by the grid actions: focus the grid, run the action, then release the mouse if it was a
// mouse action that the grid accepted. A refused focus change raises before the action, so done
// stays false.
bool TApplication::ActOnGrid(TControl* grid, bool mouse, const std::function<bool()>& action) {
    if (!grid || !grid->Reachable()) return false;
    bool done = false;
    Perform(grid, [grid, mouse, &action, &done] {
        if (auto* win = dynamic_cast<TWinControl*>(grid); win && win->CanFocus())
            if (TCustomForm* form = win->ParentForm(); form && form->Visible()) form->FocusControl(win);
        done = action();
        if (done && mouse) MouseUp(grid);
    });
    return done;
}

bool TApplication::SelectRow(TControl* grid, int row) {
    return ActOnGrid(grid, true, [grid, row] { return grid->SelectRowByUser(row); });
}

bool TApplication::TypeCell(TControl* grid, const std::string& column, const std::string& text) {
    return ActOnGrid(grid, false, [grid, &column, &text] { return grid->TypeCellByUser(column, text); });
}

bool TApplication::TickCell(TControl* grid, const std::string& column) {
    return ActOnGrid(grid, true, [grid, &column] { return grid->TickCellByUser(column); });
}

bool TApplication::ClickCell(TControl* grid, int row, const std::string& column, bool doubleClick) {
    return ActOnGrid(grid, true,
                     [grid, row, &column, doubleClick] { return grid->ClickCellByUser(row, column, doubleClick); });
}

bool TApplication::ClickTitle(TControl* grid, const std::string& column) {
    return ActOnGrid(grid, true, [grid, &column] { return grid->ClickTitleByUser(column); });
}

bool TApplication::SelectItem(TControl* list, int index) {
    if (!list || !list->Reachable()) return false;
    bool done = false;
    Perform(list, [list, index, &done] {
        if (auto* win = dynamic_cast<TWinControl*>(list); win && win->CanFocus())
            if (TCustomForm* form = win->ParentForm(); form && form->Visible()) form->FocusControl(win);
        done = list->SelectItemByUser(index);
    });
    return done;
}

bool TApplication::CloseWindow(TCustomForm* form) {
    if (!form || !form->Visible()) return false;
    Perform(form, [form] { form->Close(); });
    return true;
}

void TApplication::PostAction(std::function<void()> action) { queue_.push_back(std::move(action)); }

void TApplication::PostFromThread(std::function<void()> action) {
    const std::lock_guard<std::mutex> guarda(threadQueueLock_);
    threadQueue_.push_back(std::move(action));
}

void TApplication::ProcessMessages() {
    {
        // The lock covers only the transfer, not the run, so an action may call PostFromThread
        // itself without a deadlock.
        const std::lock_guard<std::mutex> guarda(threadQueueLock_);
        for (auto& action : threadQueue_) queue_.push_back(std::move(action));
        threadQueue_.clear();
    }
    while (!queue_.empty()) {
        // Taken off the queue before it runs, because Perform can call ProcessMessages again when
        // it ends and would otherwise find the same action.
        auto action = std::move(queue_.front());
        queue_.pop_front();
        Perform(this, action);
    }
    FreeReleasedForms();
}

void TApplication::ScheduleRelease(TCustomForm* form) {
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
    // Frees at once only when no handler can still be running on the form; otherwise the end of
    // the outermost action does it.
    if (actionDepth_ == 0 && !form->Modal()) FreeReleasedForms();
}

void TApplication::FreeReleasedForms() {
    // A window still inside its own modal loop is freed once the loop is over.
    for (bool again = true; again;) {
        again = false;
        for (TCustomForm* form : released_)
            if (!form->Modal()) {
                // Erased before it is freed, so a nested call cannot free it twice. Destroying a
                // form can change the list, so the search starts over after each one.
                std::erase(released_, form);
                Free(form);
                again = true;
                break;
            }
    }
}

void TApplication::FormDestroyed(TCustomForm* form) { std::erase(released_, form); }

void TApplication::FreeOwnedComponents() {
    DestroyComponents();
    // Cleared after the components are gone, which also drops actions that their destruction
    // posted.
    queue_.clear();
}

// ---- UIDriver ---------------------------------------------------------------

void UIDriver::EndModalLoop(TCustomForm& form) {
    // Overwrites a result already set and hides directly, so OnCloseQuery and OnClose are not
    // asked, while OnHide still runs.
    form.modalResult_ = mrCancel;
    if (form.Visible()) form.SetVisible(false);
}

} // namespace platform

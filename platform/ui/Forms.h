#pragma once
// Forms, the screen and the application.
//
// A window class derives from TForm and builds its components in
// CreateComponents (what a form designer would have placed), binding its
// handlers there; OnCreate runs right after. Create windows through
// Application->CreateForm (which stores the instance in its global variable
// before the create handler runs) or NewForm<T>(owner); free them through
// their owner, Free() or Release(), so that OnDestroy runs while the window
// is whole.
//
// Every user action (click, key, typing, focus change, menu item) enters
// through TApplication, which hands an exception that a handler lets out to
// OnException (EAbort silently), as a message loop would.

#include "platform/ui/Controls.h"
#include "platform/ui/UIDriver.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class TMainMenu;
class TMenuItem;
class TTabSheet;


enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;

class TScrollingWinControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TScrollingWinControl"; }
};

class TScrollBox : public TScrollingWinControl {
public:
    using TScrollingWinControl::TScrollingWinControl;
    const char* ClassName() const override { return "TScrollBox"; }
};

class TCustomForm : public TScrollingWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    // The class of the window as declared ("TF_OrdemCompra"), from its C++ type.
    const char* ClassName() const override;

    // Builds the components and runs OnCreate, once. Show and ShowModal call
    // it for a window made with a plain `new`.
    void EnsureCreated();
    bool Created() const { return created_; }

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu) { menu_ = menu; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b) { borderStyle_ = b; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s) { windowState_ = s; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s) { formStyle_ = s; }

    // The control with the focus (while the window is shown), or the one that
    // will get it when the window is shown. Setting nullptr takes the focus
    // away from every control: the one left runs its exit (a data-aware edit
    // writes its text into its field first).
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // The control the focus is on, or going to while the one left runs its
    // exit (which no longer has the focus then).
    TWinControl* FocusedControl() const { return leaving_ ? focusTarget_ : activeControl_; }
    // Moves the focus: exit of the control left and of its parents that do
    // not hold the new one, then enter, top down. An exception from an exit
    // (EAbort too) keeps the focus where it was and propagates. An exit that
    // moves the focus itself wins: the focus goes where it sent it, and the
    // exits already run do not run again; sent back to the control left, the
    // focus stays there.
    void FocusControl(TWinControl* control);
    // Takes the focus away from `control` and what it contains; `removing`
    // (the control is going away) skips the exit events.
    void DefocusControl(TWinControl* control, bool removing);

    void Show();
    TModalResult ShowModal();
    // A modal window: sets ModalResult to Cancel (its loop then asks
    // OnCloseQuery and OnClose). Otherwise asks OnCloseQuery, runs OnClose
    // with caHide and does what the action says.
    void Close();
    // Asks OnCloseQuery; true when the window may close.
    virtual bool CloseQuery();
    // Frees the window once the running handler is done.
    void Release();
    bool Modal() const { return modal_; }
    bool Active() const;
    bool Released() const { return released_; }

    // The modal loop asks this after each user action: a ModalResult set runs
    // the closing (OnCloseQuery, OnClose); true when the loop is over.
    bool ModalLoopDone();

    // Keys as the user presses them (through the application): menu
    // shortcuts, then Tab/Enter/Esc navigation, then OnKeyDown (the form
    // first with KeyPreview, then the focused control), then the character.
    void PressKey(Word key, TShiftState shift = ssNone);
    // A typed character through OnKeyPress (form first with KeyPreview).
    void TypeChar(char key);
    // Text typed into the focused control, character by character.
    void TypeString(const std::string& text);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

    void BeforeDestruction() override;
    void SetVisible(bool visible) override;

protected:
    // The designer's part: create the components, set their properties and
    // bind the handlers. Runs before OnCreate.
    virtual void CreateComponents() {}
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);

private:
    friend class TScreen;
    friend class UIDriver;
    void Activate();
    void Deactivate();
    void CloseModal();
    bool DispatchShortCut(TWinControl* target, TShortCut shortCut);
    bool DispatchDialogKey(TWinControl* target, Word key, TShiftState shift);
    // Runs the exits of leaving `old` for `control`; where the focus goes then.
    TWinControl* LeaveFocus(TWinControl* old, TWinControl* control);

    bool created_ = false;
    bool createdWhole_ = false;
    bool destroyed_ = false;
    bool keyPreview_ = false;
    bool modal_ = false;
    bool released_ = false;
    bool active_ = false;
    TModalResult modalResult_ = mrNone;
    TWinControl* activeControl_ = nullptr;
    bool leaving_ = false;                // the exits of a focus move are running
    TWinControl* focusTarget_ = nullptr;  // where that move goes
    TMainMenu* menu_ = nullptr;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    TFormStyle formStyle_ = fsNormal;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// Creates a window owned by `owner` and runs its creation; on failure the
// window is freed and the exception propagates.
template <typename T>
T* NewForm(TComponent* owner) {
    T* form = new T(owner);
    try {
        form->EnsureCreated();
    } catch (...) {
        Free(form);
        throw;
    }
    return form;
}

// Frees a component and clears the pointer (the variable first).
template <typename T>
void FreeAndNil(T*& component) {
    T* copy = component;
    component = nullptr;
    Free(copy);
}

// The screen: the windows that exist, the one that is active, and the mouse
// cursor (every change is recorded, so tests can see the hourglass).
class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    const std::vector<TCursor>& CursorHistory() const { return cursorHistory_; }
    void ClearCursorHistory() { cursorHistory_.clear(); }

    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const { return forms_.at(static_cast<size_t>(index)); }
    // The window with this Name (or class name), or nullptr.
    TCustomForm* FindForm(const std::string& nameOrClass) const;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void FormShown(TCustomForm* form);
    void FormHidden(TCustomForm* form);

    TCursor cursor_ = crDefault;
    std::vector<TCursor> cursorHistory_;
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> zOrder_; // visible windows, the active one last
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // Creates a window into its global variable: the variable holds the new
    // window before the window's create handler runs, and is reset to nullptr
    // when building the window fails (which propagates). An exception of
    // OnCreate goes to the exception handler instead, as on the original.
    template <typename T>
    void CreateForm(TComponent* owner, T** reference) {
        T* form = new T(owner);
        if (reference) *reference = form;
        try {
            form->EnsureCreated();
        } catch (...) {
            if (reference) *reference = nullptr;
            Free(form);
            throw;
        }
    }
    template <typename T>
    void CreateForm(T** reference) { CreateForm(this, reference); }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // The driver (not owned); nullptr puts back the built-in one.
    UIDriver& Driver() const { return *driver_; }
    void SetDriver(UIDriver* driver);

    // Where exceptions of user actions go; when empty, ShowException.
    std::function<void(TComponent* sender, const Exception& e)> OnException;
    // Call inside a catch block: hands the exception being handled to
    // OnException (EAbort is dropped).
    void HandleException(TComponent* sender);
    // A message box (error icon) with the exception's text.
    void ShowException(const Exception& e);
    // MB_OK, MB_YESNO ... with MB_ICONWARNING ...; answers IDOK, IDYES ...
    int MessageBox(const std::string& text, const std::string& caption, int flags);

    // ---- User actions -----------------------------------------------------
    // Each returns false when the user could not have done it (a hidden or
    // disabled control); an exception of a handler goes to HandleException.
    bool Perform(TComponent* sender, const std::function<void()>& action);
    bool Click(TControl* control);
    bool DblClick(TControl* control);
    bool ClickMenuItem(TMenuItem* item);
    bool Focus(TWinControl* control);
    // Focuses the control, selects its text and types `text` over it; typing
    // nothing deletes the selected text (Backspace), emptying the control.
    bool TypeText(TWinControl* control, const std::string& text);
    bool PressKey(TCustomForm* form, Word key, TShiftState shift = ssNone);
    // "Enter", "Tab", "Esc", "F3", "Ctrl+S", "Shift+Tab" ...
    bool PressKey(TCustomForm* form, const std::string& keyText);
    // Tabs away from the control (focusing it first when it is not).
    bool Leave(TWinControl* control);
    bool SelectTab(TTabSheet* sheet);
    bool SelectRow(TControl* grid, int row);
    bool SelectItem(TControl* list, int index);
    // Focuses the grid, then types into (or ticks) the cell of a named column
    // on its focused row; false when the cell cannot be edited.
    bool TypeCell(TControl* grid, const std::string& column, const std::string& text);
    bool TickCell(TControl* grid, const std::string& column);
    // Focuses the grid and clicks (double-clicks) the cell of a named column
    // on row `row`, or the column's title.
    bool ClickCell(TControl* grid, int row, const std::string& column, bool doubleClick);
    bool ClickTitle(TControl* grid, const std::string& column);
    // The window's close box.
    bool CloseWindow(TCustomForm* form);
    // The mouse button comes up over the control after the user's click.
    static void MouseUp(TControl* control) {
        if (control->OnMouseUp) control->OnMouseUp(control);
    }

    // An action the user did while a handler was running: it runs at the
    // next ProcessMessages (or when the running action is over).
    void PostAction(std::function<void()> action);
    // Work handed over by another thread (a serial port's reader): queued
    // under a lock, run by the next ProcessMessages on the windows' thread.
    void PostFromThread(std::function<void()> action);
    void ProcessMessages();
    bool InUserAction() const { return actionDepth_ > 0; }

    // Frees every window and component the application owns (between tests).
    void FreeOwnedComponents();

private:
    friend class TCustomForm;
    void ScheduleRelease(TCustomForm* form);
    void FormDestroyed(TCustomForm* form);
    void FreeReleasedForms();
    // Focuses the grid, then does the user's action on it (a mouse action is
    // followed by the mouse coming up); false when the grid could not.
    bool ActOnGrid(TControl* grid, bool mouse, const std::function<bool()>& action);

    std::string title_;
    std::unique_ptr<UIDriver> nullDriver_;
    UIDriver* driver_;
    int actionDepth_ = 0;
    std::deque<std::function<void()>> queue_;
    std::mutex threadQueueLock_;
    std::deque<std::function<void()>> threadQueue_;
    std::vector<TCustomForm*> released_;
};

extern TApplication* Application;
extern TScreen* Screen;

} // namespace platform

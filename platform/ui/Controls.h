#pragma once
// Controls without a screen. A control has a Parent (the windowed control
// that shows it) apart from its Owner (which frees it). Windowed controls
// (TWinControl) can hold the focus and keep a tab order among their
// children; graphic controls (labels, speed buttons) never take the focus.
// The form (TCustomForm) moves the focus and dispatches keys; user actions
// reach it through the application (Forms.h).

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class TWinControl;
class TCustomForm;
class TPopupMenu;

using TKeyPressEvent = std::function<void(TComponent* sender, char& key)>;
using TKeyEvent = std::function<void(TComponent* sender, Word& key, TShiftState shift)>;

// Modal results (the numbers the platform gives them).
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// A call the object's state does not allow (focusing a hidden control,
// showing a visible window modally).
class EInvalidOperation : public Exception {
public:
    explicit EInvalidOperation(const std::string& message) : Exception(message) {}
    const char* ClassName() const override { return "EInvalidOperation"; }
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form that shows the control (walking up the parents), or nullptr.
    TCustomForm* ParentForm() const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    // Visible and enabled, and so is every parent up to the form.
    bool Reachable() const;

    // Caption and Text are the same value, as on the original platform.
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& caption) { SetText(caption); }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // The colour of the control's text (its font's colour).
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color) { fontColor_ = color; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { left_ = v; }
    void SetTop(int v) { top_ = v; }
    void SetWidth(int v) { width_ = v; }
    void SetHeight(int v) { height_ = v; }
    void SetBounds(int left, int top, int width, int height);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnChange;
    // The mouse button was released over the control: after each click of
    // the user on it (a button, a row, a cell or a title).
    TNotifyEvent OnMouseUp;

    // What a click does: runs OnClick (buttons and check boxes do more).
    virtual void Click();
    virtual void DblClick();
    // What a click of the user does: Click, unless the control has more to
    // do (a check box toggles, a radio button checks itself).
    virtual void UserClick() { Click(); }
    // The user picks a row of a grid or an item of a list (0-based for
    // lists, the record number for grids); false when the control has none.
    virtual bool SelectRowByUser(int row) { return false; }
    virtual bool SelectItemByUser(int index) { return false; }
    // The user types `text` into the cell of `column` (its name, field name
    // or caption) on the focused row of a grid, or ticks the cell of a check
    // column; false when the control has no such cell or it cannot be edited.
    virtual bool TypeCellByUser(const std::string& column, const std::string& text) { return false; }
    virtual bool TickCellByUser(const std::string& column) { return false; }
    // The user clicks (or double-clicks) the cell of `column` on row `row`
    // of a grid: the row and the column become current, then the grid's
    // cell-click (and double-click) events run; false when there is no such
    // cell. A click on a column's title runs the grid's title-click event.
    virtual bool ClickCellByUser(int row, const std::string& column, bool doubleClick) { return false; }
    virtual bool ClickTitleByUser(const std::string& column) { return false; }

    // What the control shows as its value, for transcripts and the console.
    virtual std::string DisplayValue() const { return text_; }
    // The texts the user picks from (a combo box's items, a lookup's rows, a
    // radio group's buttons), in the order "item N" numbers them; empty for a
    // control that offers none.
    virtual std::vector<std::string> Choices() const { return {}; }
    // Whether typing takes only the beginning of one of the choices (a
    // drop-down list, a lookup), so that any other text is refused.
    virtual bool TakesOnlyChoices() const { return false; }
    // Whether the control has a ReadOnly property set (false for classes without one).
    bool ReadOnlyState() const { return readOnly_; }

protected:
    // The text changed (by code or typing): runs Change.
    virtual void TextChanged() { Change(); }
    virtual void Change();
    void Notification(TComponent* component, TOperation operation) override;
    // For classes with a ReadOnly property; they publish these.
    bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Sets the text without running Change (a control showing its field).
    void SetTextSilently(const std::string& text) { text_ = text; }

    bool readOnly_ = false;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::string hint_;
    bool showHint_ = false;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
};

// A control drawn on its parent, without a window of its own: never focused.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TGraphicControl"; }
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    // Child controls in the order they were given this parent.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
    bool ContainsControl(const TControl* control) const; // itself or any descendant

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    // Position among the parent's windowed children; setting it moves the others.
    int TabOrder() const;
    void SetTabOrder(int order);

    bool Focused() const;
    // Visible and enabled up the parent chain to the form.
    virtual bool CanFocus() const;
    // Moves the focus here (OnExit of the control left, OnEnter here).
    void SetFocus();

    // Windowed descendants in tab order: each child, then its own children.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The next (or previous) control after `current` that can take the focus.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    // The first control of the tab order that can take the focus.
    void SelectFirst();
    // The user selects the whole value, as a click into the field or Ctrl+A
    // does: the next text typed replaces it. A control with no text of its
    // own to select (a button, a grid) does nothing.
    virtual void SelectAll() {}

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

protected:
    friend class TCustomForm;
    friend class TControl;

    // Focus: DoEnter runs OnEnter; DoExit runs OnExit. A data-aware control
    // writes its pending value before its OnExit.
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the control takes the key itself instead of the form's
    // navigation (a memo takes Enter, a grid the arrows).
    virtual bool WantsKey(Word key, TShiftState shift) const { return false; }
    // What the control does with a key nobody swallowed.
    virtual void DefaultKeyDown(Word& key, TShiftState shift) {}
    virtual void DefaultKeyPress(char& key) {}
    // A character typed outside the one-byte range (an accented letter).
    virtual void TypeText(const std::string& text) {}

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
};

// A windowed control that paints itself (grids, lookup combos).
class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TCustomControl"; }
};

} // namespace platform

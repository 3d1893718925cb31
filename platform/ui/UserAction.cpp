/*
 * Carries out one described user action on a window by passing it to the global Application
 * object, and explains in words when that fails. RunUserAction finds the target by name below the
 * form, narrows it to the type the action needs and makes the matching Application call. An empty
 * result means there is nothing to complain about; otherwise it is a message that starts with the
 * form's class name. Describe goes the other way and renders an action as a short command text.
 * The local helpers pick a default grid and word the refusals.
 */
#include "platform/ui/UserAction.h"

#include "platform/core/Text.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <algorithm>

namespace platform {

std::string UserAction::Describe() const {
    switch (kind) {
    case Kind::Type: return "type " + target + " \"" + text + "\"";
    case Kind::Leave: return target.empty() ? "leave" : "leave " + target;
    case Kind::Focus: return "focus " + target;
    case Kind::Key: return "key " + text;
    case Kind::Click: return "click " + target;
    case Kind::DblClick: return "dblclick " + target;
    case Kind::Tab: return "tab " + target;
    // The grid name is optional here, giving "row 3" or "row Grid 3", since RunUserAction can pick
    // a grid itself.
    case Kind::Row: return "row " + (target.empty() ? std::string() : target + " ") + std::to_string(number);
    case Kind::Item: return "item " + target + " " + std::to_string(number);
    case Kind::Close: return "close";
    // The action holds a callable, which has no text form to show.
    case Kind::Do: return "code";
    case Kind::Cell: return "cell " + target + " " + column + " \"" + text + "\"";
    case Kind::Check: return "check " + target + " " + column;
    case Kind::ClickCell: return "clickcell " + target + " " + std::to_string(number) + " " + column;
    case Kind::DblClickCell: return "dblclickcell " + target + " " + std::to_string(number) + " " + column;
    case Kind::Title: return "title " + target + " " + column;
    }
    // Reached by a kind that has no case above, so a new kind shows as "?" until it gets one.
    return "?";
}

TComponent* FindComponentDeep(const TComponent* root, const std::string& name) {
    if (!root || name.empty()) return nullptr;
    // A component the root finds itself wins over one of the same name deeper down. After that the
    // search goes depth first through the owned window controls, and the first match is returned.
    // Owned forms can be found by their own name, but their contents are not searched.
    if (TComponent* found = root->FindComponent(name)) return found;
    // A window the root owns (a dialog it created) is a window of its own:
    // its controls are not the root's.
    for (TComponent* child : root->OwnedComponents())
        if (dynamic_cast<TWinControl*>(child) && !dynamic_cast<TCustomForm*>(child))
            if (TComponent* found = FindComponentDeep(child, name)) return found;
    return nullptr;
}

namespace {

// Meant to be called once Application has refused the control. The control's own state is tested
// first, hidden before disabled; blaming a parent is what remains by elimination, not something
// looked up. A typical result is "cannot click Save: it is disabled".
std::string Why(const TControl* control, const std::string& verb) {
    if (!control->Visible()) return "cannot " + verb + " " + control->Name() + ": it is hidden";
    if (!control->Enabled()) return "cannot " + verb + " " + control->Name() + ": it is disabled";
    return "cannot " + verb + " " + control->Name() + ": a parent is hidden or disabled";
}

// The first grid-like control on the window (for "row N" without a name).
TControl* FirstGrid(TCustomForm& form) {
    std::vector<TWinControl*> list;
    form.GetTabOrderList(list);
    // Goes in tab order and skips grids that can't take the focus. The match is on the class name,
    // so a new grid class is found only if "Grid" is part of its ClassName.
    for (TWinControl* control : list)
        if (control->CanFocus() && ContainsText(control->ClassName(), "Grid")) return control;
    return nullptr;
}

// A few of a control's choices, for a message that refuses one.
std::string SomeChoices(const std::vector<std::string>& choices) {
    // At most 8 are listed: 10 choices give the first 8 and then " ... (10 in all)", while 8 or
    // fewer are shown in full without the count.
    const size_t shown = std::min<size_t>(choices.size(), 8);
    std::string text;
    for (size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + choices[i];
    return shown < choices.size() ? text + " ... (" + std::to_string(choices.size()) + " in all)" : text;
}

// Why a typed text cannot be taken by a control that takes only its choices;
// empty when it starts one of them (or the control takes any text).
std::string RefusedChoice(const TControl& control, const std::string& text) {
    if (!control.TakesOnlyChoices()) return {};
    const std::vector<std::string> choices = control.Choices();
    // A beginning is enough, so "Ba" passes when "Banana" is a choice. A drop-down list combo
    // searches its items with the same StartsText test.
    for (const std::string& choice : choices)
        if (StartsText(text, choice)) return {};
    // An empty list also ends up here, and gets its own message because there are no choices to
    // quote.
    if (choices.empty()) return control.Name() + " has nothing to choose from";
    return "\"" + text + "\" is not one of the choices of " + control.Name() + ": " + SomeChoices(choices);
}

} // namespace

std::string RunUserAction(TCustomForm& form, const UserAction& action) {
    using Kind = UserAction::Kind;
    const std::string where = std::string(form.ClassName()) + ": ";
    TComponent* target = nullptr;
    // A name that can't be found fails here for every kind of action, even one that doesn't use
    // its target. No name leaves target null, and the cases below must cope with that.
    if (!action.target.empty()) {
        target = FindComponentDeep(&form, action.target);
        if (!target) return where + "no component named " + action.target;
    }
    // Casting a null target gives null again, so these need no check of their own. Both are also
    // null for a component that isn't a control, such as a non-visual one.
    auto* control = dynamic_cast<TControl*>(target);
    auto* win = dynamic_cast<TWinControl*>(target);
    switch (action.kind) {
    case Kind::Type:
        if (!win) return where + action.target + " is not a control that takes typing";
        // Tested before anything is typed, so a refused text leaves the control as it was and the
        // message can list what it would accept.
        if (const std::string refused = RefusedChoice(*win, action.text); !refused.empty()) return where + refused;
        return Application->TypeText(win, action.text) ? std::string() : where + Why(win, "type into");
    case Kind::Leave:
        // Without a target, the control that has the focus is the one to leave.
        if (!target) win = form.FocusedControl();
        if (!win) return where + "no control has the focus to leave";
        return Application->Leave(win) ? std::string() : where + Why(win, "leave");
    case Kind::Focus:
        if (!win) return where + action.target + " cannot take the focus";
        return Application->Focus(win) ? std::string() : where + Why(win, "focus");
    case Kind::Key:
        // The key name is checked first, so a refusal from PressKey can be reported as a window
        // that isn't shown.
        if (TextToShortCut(action.text) == scNone) return where + "unknown key \"" + action.text + "\"";
        return Application->PressKey(&form, action.text) ? std::string() : where + "the window is not shown";
    case Kind::Click:
        // Menu items have their own Application call, so they are tried before the test for a
        // control.
        if (auto* item = dynamic_cast<TMenuItem*>(target))
            return Application->ClickMenuItem(item) ? std::string()
                                                    : where + "cannot click " + item->Name() + ": it is disabled or hidden";
        if (!control) return where + action.target + " cannot be clicked";
        return Application->Click(control) ? std::string() : where + Why(control, "click");
    case Kind::DblClick:
        if (!control) return where + action.target + " cannot be clicked";
        return Application->DblClick(control) ? std::string() : where + Why(control, "double-click");
    case Kind::Tab: {
        auto* sheet = dynamic_cast<TTabSheet*>(target);
        if (!sheet) return where + action.target + " is not a tab sheet";
        // Checked ahead of SelectTab to give the exact reason instead of the general message
        // below.
        if (!sheet->TabVisible()) return where + "the tab of " + sheet->Name() + " is hidden";
        return Application->SelectTab(sheet) ? std::string() : where + "cannot choose the tab " + sheet->Name();
    }
    case Kind::Row:
        // A row action may leave out the grid, and then the first focusable one on the form is
        // used.
        if (!control) control = FirstGrid(form);
        if (!control) return where + "no grid to choose a row in";
        return Application->SelectRow(control, action.number)
                   ? std::string()
                   : where + "cannot choose row " + std::to_string(action.number) + " of " + control->Name();
    case Kind::Item:
        if (!control) return where + action.target + " is not a list";
        // Numbers start at 0: with 3 choices, item 3 is refused with "its items are 0 to 2". When
        // the control reports no choices the range is unknown, so Application decides; this also
        // keeps count - 1 from wrapping around. The negative test comes before the cast to an
        // unsigned type.
        if (const size_t count = control->Choices().size();
            count > 0 && (action.number < 0 || static_cast<size_t>(action.number) >= count))
            return where + control->Name() + " has no item " + std::to_string(action.number) + ": its items are 0 to " +
                   std::to_string(count - 1);
        return Application->SelectItem(control, action.number)
                   ? std::string()
                   : where + "cannot choose item " + std::to_string(action.number) + " of " + control->Name();
    case Kind::Close:
        return Application->CloseWindow(&form) ? std::string() : where + "the window is not shown";
    // Unlike a row action, the cell, check and title actions have no default grid: without a
    // target control they fail.
    case Kind::Cell:
        if (!control) return where + "no grid named " + action.target;
        return Application->TypeCell(control, action.column, action.text)
                   ? std::string()
                   : where + "cannot type into column " + action.column + " of " + control->Name();
    case Kind::Check:
        if (!control) return where + "no grid named " + action.target;
        return Application->TickCell(control, action.column)
                   ? std::string()
                   : where + "cannot tick column " + action.column + " of " + control->Name();
    case Kind::ClickCell:
    case Kind::DblClickCell: {
        if (!control) return where + "no grid named " + action.target;
        // Single and double clicks share the lookup and the message, and differ only in this flag.
        const bool twice = action.kind == Kind::DblClickCell;
        return Application->ClickCell(control, action.number, action.column, twice)
                   ? std::string()
                   : where + "cannot click the cell of column " + action.column + " on row " +
                         std::to_string(action.number) + " of " + control->Name();
    }
    case Kind::Title:
        if (!control) return where + "no grid named " + action.target;
        return Application->ClickTitle(control, action.column)
                   ? std::string()
                   : where + "cannot click the title of column " + action.column + " of " + control->Name();
    case Kind::Do:
        // The lambda holds form and action by reference, so it is valid only while the caller's
        // objects live. The code runs inside Application's Perform, not directly, and an action
        // without code does nothing.
        if (action.code) Application->Perform(&form, [&form, &action] { action.code(form); });
        // The code reports nothing back through this function, so the result is empty in either
        // case.
        return {};
    }
    // Every case above returns, so only a kind without a case gets this far.
    return where + "unknown action";
}

} // namespace platform

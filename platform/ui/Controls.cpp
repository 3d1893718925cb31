/*
 * Keeps the tree of parents and children, the tab order among windowed siblings and the search for
 * the next control to focus. SetParent changes the tree through the private InsertControl and
 * RemoveControl, which keep the parent's two lists and the child's back pointer in step. The focus
 * itself is held by the form, found by walking up to the root, so hiding, disabling or destroying
 * a windowed control first tells that form to let go of it.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <algorithm>

namespace platform {

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Leaves the parent's lists, so that the parent never reaches a control already destroyed.
TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
    if (parent) parent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->parent_) control = control->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    // The flag changes before the form is told, so the form already sees the control as unable to
    // take the focus. Showing it again does not bring the focus back.
    visible_ = visible;
    if (!visible) {
        if (auto* self = dynamic_cast<TWinControl*>(this))
            if (TCustomForm* form = ParentForm(); form && form != self) form->DefocusControl(self, false);
    }
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        if (auto* self = dynamic_cast<TWinControl*>(this))
            if (TCustomForm* form = ParentForm(); form && form != self) form->DefocusControl(self, false);
    }
}

// Differs from CanFocus at both ends of the walk: the form's own flags count here, and a control
// on no form passes. A button on a hidden form is therefore not reachable, yet CanFocus accepts
// it.
bool TControl::Reachable() const {
    const TControl* control = this;
    while (control) {
        if (!control->visible_ || !control->enabled_) return false;
        if (dynamic_cast<const TCustomForm*>(control)) return true;
        control = control->parent_;
    }
    return true;
}

void TControl::SetText(const std::string& text) {
    if (text_ == text) return;
    // Stored before TextChanged, so an OnChange handler reads the new text, and one that sets the
    // same text again stops at the test above.
    text_ = text;
    TextChanged();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_) RemoveFreeNotification(popupMenu_);
    popupMenu_ = menu;
    if (menu) FreeNotification(menu);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::Change() {
    if (OnChange) OnChange(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

// ---- TWinControl ------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Must run while the parent link still leads to the form. When the form itself is being
    // destroyed, its children find no form here, because by then the cast in ParentForm fails.
    if (TCustomForm* form = ParentForm(); form && form != this) form->DefocusControl(this, true);
    // Child controls go with their parent, as on the original platform.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        // A child already being destroyed is only detached, since freeing it again would delete it
        // twice. For the others, Free ends in ~TControl, which takes the child off this list and
        // so lets the loop finish.
        if (child->Destroying()) {
            RemoveControl(child);
            continue;
        }
        Free(child);
    }
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) tabList_.push_back(win);
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
    // Compared as plain TControl pointers: when ~TControl calls this, the control is no longer a
    // TWinControl and a dynamic_cast on it would fail.
    tabList_.erase(std::remove_if(tabList_.begin(), tabList_.end(),
                                  [control](TWinControl* w) { return static_cast<TControl*>(w) == control; }),
                   tabList_.end());
    control->parent_ = nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    while (control) {
        if (control == this) return true;
        control = control->Parent();
    }
    return false;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->tabList_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    // Clamped after the removal, so the largest index means the end. With A, B, C, D, moving A to
    // 2 gives B, C, A, D; moving it to 9 puts it last.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

bool TWinControl::Focused() const {
    const TCustomForm* form = ParentForm();
    return form && form->FocusedControl() == this;
}

bool TWinControl::CanFocus() const {
    const TControl* control = this;
    while (control) {
        if (dynamic_cast<const TCustomForm*>(control)) return true;
        if (!control->Visible() || !control->Enabled()) return false;
        control = control->Parent();
    }
    return false; // not on a form
}

void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    if (!form) throw EInvalidOperation("Cannot focus a control that is not on a form");
    form->FocusControl(this);
}

// Hidden, disabled and non-tab-stop controls are listed too; FindNextControl filters them. A panel
// P holding E1 and E2, followed by a button B, gives P, E1, E2, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    int start = -1;
    if (current) {
        const auto it = std::find(list.begin(), list.end(), current);
        if (it != list.end()) start = static_cast<int>(it - list.begin());
    }
    // Without a current control in the list, the start is placed so that the first step lands on
    // index 0 going forward, or on the last one going back.
    if (start < 0) start = goForward ? count - 1 : 0;
    int index = start;
    for (int step = 0; step < count; ++step) {
        index = goForward ? (index + 1) % count : (index - 1 + count) % count;
        TWinControl* candidate = list[static_cast<size_t>(index)];
        if (candidate == current) continue;
        if (checkTabStop && !candidate->TabStop()) continue;
        if (checkParent && candidate->Parent() != this) continue;
        if (candidate->CanFocus()) return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false)) next->SetFocus();
}

void TWinControl::SelectFirst() {
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

} // namespace platform

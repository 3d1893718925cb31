/*
 * Keeps the item tree of a menu and runs the item a shortcut belongs to. The links between parent
 * and sub-items do not own anything; Add and Remove keep both ends in step. A key enters at
 * DispatchShortCut, is searched for from the root down by FindShortCut and ends in the item's
 * Click.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

namespace platform {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Clears the links on both sides so that neither keeps a dangling pointer; the sub-items become
// loose and are not deleted.
TMenuItem::~TMenuItem() {
    if (parent_) parent_->Remove(this);
    for (TMenuItem* item : items_) item->parent_ = nullptr;
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item == this) return;
    // An item has one parent at a time, so adding it elsewhere moves it, and adding it again puts
    // it last.
    if (item->parent_) item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    std::erase(items_, item);
    if (item && item->parent_ == this) item->parent_ = nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->parent_) item = item->parent_;
    return item->menu_;
}

void TMenuItem::Click() {
    if (enabled_ && OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    // A hidden item still answers its shortcut (a disabled one does not).
    if (!enabled_) return nullptr;
    // The parent_ test keeps the root itself from matching. The search is depth first, the first
    // match wins, and a disabled item shuts off its whole subtree.
    if (shortCut_ == shortCut && shortCut != scNone && parent_) return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
    return nullptr;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {
    items_->menu_ = this;
}

bool TMenu::DispatchShortCut(TShortCut shortCut) {
    TMenuItem* item = items_->FindShortCut(shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

TMenuItem* TMenu::AddItem(TComponent* owner, const std::string& name, const std::string& caption,
                          const std::string& shortCut, TNotifyEvent onClick, TMenuItem* parent) {
    auto* item = CreateComponent<TMenuItem>(owner, name);
    item->SetCaption(caption);
    if (!shortCut.empty()) item->SetShortCut(shortCut);
    item->OnClick = std::move(onClick);
    (parent ? parent : items_)->Add(item);
    return item;
}

} // namespace platform

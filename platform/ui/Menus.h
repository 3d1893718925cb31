#pragma once
// Menus: a tree of TMenuItem under a TMainMenu or TPopupMenu. Items are
// components owned by the window (so FindComponent("Grava1") finds them) and
// children of their parent item. A shortcut ("Ctrl+S", "Esc") clicks the
// item when the key reaches a window whose focused control (or the window)
// carries the menu.

#include "platform/core/Component.h"
#include "platform/ui/Keys.h"

#include <string>
#include <vector>

namespace platform {

class TMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // A caption of "-" makes a separator line.
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }
    void SetShortCut(const std::string& text) { shortCut_ = TextToShortCut(text); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }

    // Sub-items.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return parent_; }
    // The menu the item belongs to, through its parents; nullptr when loose.
    TMenu* GetParentMenu() const;

    // Runs OnClick when the item is enabled, as the original does.
    virtual void Click();
    TNotifyEvent OnClick;

    // The enabled, visible item (this one or below) with the shortcut.
    TMenuItem* FindShortCut(TShortCut shortCut);

private:
    friend class TMenu;
    std::string caption_;
    std::string hint_;
    TShortCut shortCut_ = scNone;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on the root item only
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    const char* ClassName() const override { return "TMenu"; }

    // The invisible root whose sub-items are the menu's items.
    TMenuItem* Items() const { return items_; }
    // Clicks the item with this shortcut; false when no enabled item has it.
    bool DispatchShortCut(TShortCut shortCut);
    // Creates an item owned by `owner`, adds it under `parent` (the root when
    // nullptr) and returns it: the designer's work in one call.
    TMenuItem* AddItem(TComponent* owner, const std::string& name, const std::string& caption,
                       const std::string& shortCut = {}, TNotifyEvent onClick = {},
                       TMenuItem* parent = nullptr);

private:
    TMenuItem* items_;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    const char* ClassName() const override { return "TPopupMenu"; }
    TNotifyEvent OnPopup;
    void Popup() { if (OnPopup) OnPopup(this); }
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
    const char* ClassName() const override { return "TMainMenu"; }
};

} // namespace platform

#pragma once
// Tool bars with their buttons and separators, page controls with tab
// sheets, the status bar, the progress bar and the date picker.

#include "platform/core/DateTime.h"
#include "platform/ui/StdCtrls.h"

#include <functional>

namespace platform {

class TToolWindow : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TToolWindow"; }
};

class TToolBar : public TToolWindow {
public:
    using TToolWindow::TToolWindow;
    const char* ClassName() const override { return "TToolBar"; }
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int w) { buttonWidth_ = w; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int h) { buttonHeight_ = h; }
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool s) { showCaptions_ = s; }
    bool Flat() const { return flat_; }
    void SetFlat(bool f) { flat_ = f; }

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool showCaptions_ = false;
    bool flat_ = false;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TToolButton"; }
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle s) { style_ = s; }

private:
    TToolButtonStyle style_ = tbsButton;
};

class TCustomTabControl : public TWinControl {
public:
    explicit TCustomTabControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }
    const char* ClassName() const override { return "TCustomTabControl"; }
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner) : TWinControl(owner) { SetVisible(false); }
    ~TTabSheet() override;
    const char* ClassName() const override { return "TTabSheet"; }
    TPageControl* PageControl() const { return pageControl_; }
    // Puts the sheet on a page control (its parent too), as the last page.
    void SetPageControl(TPageControl* pageControl);
    // A hidden tab: the page cannot be chosen; an active page that loses its
    // tab hands over to the next page with a tab.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    int PageIndex() const;
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

// Only the active page is visible, so controls on other pages cannot take
// the focus. OnChanging and OnChange run when the user picks a tab.
class TPageControl : public TCustomTabControl {
public:
    using TCustomTabControl::TCustomTabControl;
    ~TPageControl() override;
    const char* ClassName() const override { return "TPageControl"; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    TTabSheet* ActivePage() const { return activePage_; }
    // By code: no OnChanging/OnChange.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The next page with a visible tab after `current` (wrapping), or nullptr.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;

    // The user clicks a tab: false when the tab is hidden or OnChanging said no.
    bool SelectPageByUser(TTabSheet* page);
    std::function<void(TComponent* sender, bool& allowChange)> OnChanging;
    // OnChange (from TControl) runs after the user changed the page.
    std::string DisplayValue() const override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    std::vector<TTabSheet*> pages_;
    TTabSheet* activePage_ = nullptr;
};

class TStatusBar : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TStatusBar"; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool s) { simplePanel_ = s; }
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& t) { simpleText_ = t; }
    // The texts of the panels, one a panel.
    TStringList Panels;

private:
    bool simplePanel_ = false;
    std::string simpleText_;
};

class TProgressBar : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TProgressBar"; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int v) { min_ = v; }
    void SetMax(int v) { max_ = v; }
    void SetPosition(int v) { position_ = v; }
    void StepIt() { position_ = position_ + step_ > max_ ? min_ : position_ + step_; }
    void SetStep(int s) { step_ = s; }

private:
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
};

// A date picker: the date typed is read in the workstation's short format.
class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* owner);
    const char* ClassName() const override { return "TDateTimePicker"; }
    TDateTime DateTime() const { return dateTime_; }
    void SetDateTime(TDateTime value);
    TDateTime Date() const;
    void SetDate(TDateTime value) { SetDateTime(value); }
    std::string DisplayValue() const override;
    // What is typed next replaces the date shown.
    void SelectAll() override { typed_.clear(); }

protected:
    void TypeText(const std::string& text) override;
    void DefaultKeyPress(char& key) override;
    void DoExit() override;

private:
    TDateTime dateTime_;
    std::string typed_;
};

} // namespace platform

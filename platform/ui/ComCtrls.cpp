/*
 * Links page controls and their tab sheets in both directions, and turns what is typed in a date
 * picker into a date. A sheet changes control through SetPageControl, where InsertPage and
 * RemovePage update the page list and the sheet's back pointer together. Changes of the active
 * page end in SetActivePage, which shows one sheet and hides the other; of the ways to change it,
 * only SelectPageByUser asks OnChanging and calls Change. The date picker holds typed characters
 * apart from its date until DoExit parses them.
 */
#include "platform/ui/ComCtrls.h"

#include <algorithm>

namespace platform {

// ---- TTabSheet --------------------------------------------------------------

TTabSheet::~TTabSheet() {
    if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    if (pageControl_ == pageControl) return;
    if (pageControl_) pageControl_->RemovePage(this);
    pageControl_ = nullptr;
    // The parent is set before InsertPage, because that call may activate the sheet at once and
    // run its OnShow.
    SetParent(pageControl);
    if (pageControl) pageControl->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool visible) {
    if (tabVisible_ == visible) return;
    tabVisible_ = visible;
    if (!visible && pageControl_ && pageControl_->ActivePage() == this)
        pageControl_->SetActivePage(pageControl_->FindNextPage(this, true, true));
    else if (visible && pageControl_ && !pageControl_->ActivePage())
        pageControl_->SetActivePage(this);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// ---- TPageControl -----------------------------------------------------------

TPageControl::~TPageControl() {
    // Sheets can outlive the control; without this their destructor would call RemovePage on a
    // destroyed object.
    for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    page->pageControl_ = this;
    if (!activePage_ && page->TabVisible()) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    // The successor is looked up while the page is still in the list, since the search starts from
    // its index. With pages A, B, C and B active, C follows; removing C next wraps to A.
    TTabSheet* next = activePage_ == page ? FindNextPage(page, true, true) : activePage_;
    std::erase(pages_, page);
    page->pageControl_ = nullptr;
    if (activePage_ == page) {
        // Cleared first so that SetActivePage sees no old page and neither hides the leaving sheet
        // nor runs its OnHide.
        activePage_ = nullptr;
        SetActivePage(next == page ? nullptr : next);
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    if (page == activePage_) return;
    TTabSheet* old = activePage_;
    activePage_ = page;
    if (page) {
        page->SetVisible(true);
        if (page->OnShow) page->OnShow(page);
    }
    if (old) {
        old->SetVisible(false);
        if (old->OnHide) old->OnHide(old);
    }
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    if (pages_.empty()) return nullptr;
    const int count = PageCount();
    int start = current ? current->PageIndex() : -1;
    // Without a starting page, 3 pages going forward start at 2 and try 0 first; going backward
    // they start at 0 and try 2 first.
    if (start < 0) start = goForward ? count - 1 : 0;
    int index = start;
    for (int step = 0; step < count; ++step) {
        index = goForward ? (index + 1) % count : (index - 1 + count) % count;
        TTabSheet* page = pages_[static_cast<size_t>(index)];
        if (page != current && (!checkTabVisible || page->TabVisible())) return page;
    }
    return nullptr;
}

bool TPageControl::SelectPageByUser(TTabSheet* page) {
    if (!page || page->pageControl_ != this || !page->TabVisible()) return false;
    if (page == activePage_) return true;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return false;
    SetActivePage(page);
    Change();
    return true;
}

std::string TPageControl::DisplayValue() const { return activePage_ ? activePage_->Caption() : std::string(); }

// ---- TDateTimePicker --------------------------------------------------------

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
}

void TDateTimePicker::SetDateTime(TDateTime value) {
    if (value == dateTime_) return;
    dateTime_ = value;
    Change();
}

TDateTime TDateTimePicker::Date() const { return DateOf(dateTime_); }

std::string TDateTimePicker::DisplayValue() const { return typed_.empty() ? DateToStr(dateTime_) : typed_; }

void TDateTimePicker::TypeText(const std::string& text) { typed_ += text; }

void TDateTimePicker::DefaultKeyPress(char& key) {
    // The cast keeps bytes above 127 from counting as negative where char is signed.
    if (static_cast<unsigned char>(key) >= 32) typed_ += key;
    else if (key == 8 && !typed_.empty()) typed_.pop_back();
}

void TDateTimePicker::DoExit() {
    if (!typed_.empty()) {
        const std::string text = typed_;
        // Emptied before parsing: Change handlers then see the new date in DisplayValue, and text
        // that StrToDateTime rejects with an exception is not kept.
        typed_.clear();
        SetDateTime(StrToDateTime(text));
    }
    TWinControl::DoExit();
}

} // namespace platform

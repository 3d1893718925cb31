/*
 * Implements the behaviour of images, radio groups, speed buttons and bitmap buttons. In a radio
 * group, mouse and keyboard choices pass through SelectByUser to SetItemIndex, which alone changes
 * the checked item and fires the click.
 */
#include "platform/ui/ExtCtrls.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

void TImage::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Raised before picture_ is touched, so a file that cannot be opened leaves the old picture in
    // place.
    if (!in) throw Exception("Cannot open file \"" + path + "\"");
    picture_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TImage::DisplayValue() const {
    return picture_.empty() ? "(no picture)" : "(picture, " + std::to_string(picture_.size()) + " bytes)";
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner) { SetTabStop(true); }

void TCustomRadioGroup::SetItemIndex(int index) {
    // An index out of range unchecks all the buttons: with three items, 3 becomes -1. Setting the
    // index it already has stops at the next line and fires no click.
    if (index < -1 || index >= Items.Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Click();
}

void TCustomRadioGroup::SelectByUser(int index) { SetItemIndex(index); }

bool TCustomRadioGroup::SelectItemByUser(int index) {
    // ItemEnabled returns true for an index that was never disabled, even one outside Items, so
    // the range is checked first.
    if (index < 0 || index >= Items.Count() || !ItemEnabled(index)) return false;
    SelectByUser(index);
    return true;
}

void TCustomRadioGroup::DefaultKeyDown(Word& key, TShiftState) {
    if ((key == VK_DOWN || key == VK_RIGHT) && itemIndex_ + 1 < Items.Count()) SelectByUser(itemIndex_ + 1);
    if ((key == VK_UP || key == VK_LEFT) && itemIndex_ > 0) SelectByUser(itemIndex_ - 1);
}

void TCustomRadioGroup::SetItemEnabled(int index, bool enabled) {
    const auto at = std::find(disabledItems_.begin(), disabledItems_.end(), index);
    if (enabled && at != disabledItems_.end()) disabledItems_.erase(at);
    if (!enabled && at == disabledItems_.end()) disabledItems_.push_back(index);
}

bool TCustomRadioGroup::ItemEnabled(int index) const {
    return std::find(disabledItems_.begin(), disabledItems_.end(), index) == disabledItems_.end();
}

std::string TCustomRadioGroup::DisplayValue() const { return itemIndex_ >= 0 ? Items[itemIndex_] : std::string(); }

// ---- Buttons ----------------------------------------------------------------

void TSpeedButton::SetDown(bool down) {
    if (down_ == down) return;
    down_ = down;
    // Group 0 means no group. The siblings are released by writing down_ directly, so this loop
    // does not start again for each of them.
    if (down && groupIndex_ != 0 && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                other && other != this && other->groupIndex_ == groupIndex_)
                other->down_ = false;
}

void TSpeedButton::UserClick() {
    // Without allowAllUp_, clicking the pressed button of a group leaves it down. The state
    // changes before Click, so the handler sees the new one.
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    Click();
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    // Indexed by the kind, so the entries must stay in the order of TBitBtnKind.
    static const int results[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
    SetModalResult(results[kind]);
    if (kind == bkOK || kind == bkYes) SetDefault(true);
    if (kind == bkCancel || kind == bkNo) SetCancel(true);
}

} // namespace platform

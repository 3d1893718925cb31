#pragma once
// Speed buttons (toolbar buttons that never take the focus) and bitmap buttons.

#include "platform/ui/StdCtrls.h"

namespace platform {

class TSpeedButton : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TSpeedButton"; }
    // Buttons of one GroupIndex (not 0) stay down one at a time.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool Down() const { return down_; }
    void SetDown(bool down);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool a) { allowAllUp_ = a; }
    bool Flat() const { return flat_; }
    void SetFlat(bool f) { flat_ = f; }
    // The name of the picture drawn on the button (empty: none).
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(const std::string& glyph) { glyph_ = glyph; }
    void UserClick() override;

private:
    std::string glyph_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
public:
    using TButton::TButton;
    const char* ClassName() const override { return "TBitBtn"; }
    TBitBtnKind Kind() const { return kind_; }
    // Sets the modal result that goes with the kind (bkOK: mrOk ...).
    void SetKind(TBitBtnKind kind);

private:
    TBitBtnKind kind_ = bkCustom;
};

} // namespace platform

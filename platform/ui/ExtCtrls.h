#pragma once
// Panels, bevels, images, shapes and the radio group.

#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/ui/StdCtrls.h"

#include <vector>

namespace platform {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner) : TCustomControl(owner) {}
    const char* ClassName() const override { return "TCustomPanel"; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b) { bevelOuter_ = b; }
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b) { bevelInner_ = b; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }

private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    const char* ClassName() const override { return "TPanel"; }
};

class TBevel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TBevel"; }
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s) { shape_ = s; }

private:
    TBevelShape shape_ = bsBox;
};

// A picture: the bytes of a PNG or JPEG, or the file it came from.
class TImage : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TImage"; }
    const Bytes& Picture() const { return picture_; }
    void SetPicture(Bytes picture) { picture_ = std::move(picture); }
    // Reads the picture from a file; raises when it cannot be read.
    void LoadFromFile(const std::string& path);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s) { stretch_ = s; }
    std::string DisplayValue() const override;

private:
    Bytes picture_;
    bool stretch_ = false;
};

class TShape : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TShape"; }
};

class TSplitter : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TSplitter"; }
};

// A group of radio buttons: Items are the captions, ItemIndex the one
// checked. Changing ItemIndex (by code too) runs OnClick.
class TCustomRadioGroup : public TCustomGroupBox {
public:
    explicit TCustomRadioGroup(TComponent* owner);
    const char* ClassName() const override { return "TCustomRadioGroup"; }
    TStringList Items;
    int ItemIndex() const { return itemIndex_; }
    virtual void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int c) { columns_ = c; }
    // The user clicks one of the buttons.
    virtual void SelectByUser(int index);
    bool SelectItemByUser(int index) override;
    std::string DisplayValue() const override;
    std::vector<std::string> Choices() const override { return Items.Lines(); }
    // One button of the group disabled on its own: the user cannot choose it.
    void SetItemEnabled(int index, bool enabled);
    bool ItemEnabled(int index) const;

protected:
    void DefaultKeyDown(Word& key, TShiftState shift) override;

private:
    int itemIndex_ = -1;
    int columns_ = 1;
    std::vector<int> disabledItems_;
};

class TRadioGroup : public TCustomRadioGroup {
public:
    using TCustomRadioGroup::TCustomRadioGroup;
    const char* ClassName() const override { return "TRadioGroup"; }
};

} // namespace platform

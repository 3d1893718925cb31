#pragma once
// The older small OK/Cancel dialog base. OK and Cancel both close the
// dialog and set no result: the descendant tells them apart in its own
// handlers. Enter moves to the next control, but selects the next column in
// a data grid and stays in a memo.

#include "framework/TF_Global_Form5.h"

namespace platform {
class TSpeedButton;
}

class TFilter : public TF_Global_Form5 {
public:
    using TF_Global_Form5::TF_Global_Form5;

    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancel = nullptr;

    void B_OKClick(platform::TComponent* Sender);
    void B_CancelClick(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);

protected:
    void CreateComponents() override;
};

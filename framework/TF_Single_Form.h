#pragma once
// The older plain window or dialog: the dialog of TF_Single_Form5, whose
// Enter key moves to the next control anywhere but in a data grid (memos
// included).

#include "framework/TF_Single_Form5.h"

class TF_Single_Form : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    void FormKeyPress(platform::TComponent* Sender, char& Key);

protected:
    void CreateComponents() override;
};

#pragma once
// The multi-select lookup dialog. Only its window exists for now, so the
// library's start-up can create it in its place; no window opens it yet.

#include "platform/ui/Forms.h"

class TF_PesquisaGlobal5Report : public platform::TForm {
public:
    using TForm::TForm;

protected:
    void CreateComponents() override;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

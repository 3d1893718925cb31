#pragma once
// The older listing frame: the frame of TF_Relatorio_Default5, whose logo is
// loaded once before the report prints (not again by the page header).

#include "framework/TF_Relatorio_Default5.h"

class TF_Relatorio_Default : public TF_Relatorio_Default5 {
public:
    using TF_Relatorio_Default5::TF_Relatorio_Default5;

protected:
    void CreateComponents() override;
};

#pragma once
// The older run-time listing of a plain grid: like TF_Listagem5, but only
// the visible columns are listed, and each header label and data text takes
// its alignment from the grid column's title and from the column. Its logo
// is loaded once before the report prints, as TF_Relatorio_Default does.

#include "framework/TF_Listagem5.h"

class TF_Listagem : public TF_Listagem5 {
public:
    using TF_Listagem5::TF_Listagem5;

    void CriaRelatorio(platform::TDBGrid* Grid);

protected:
    void CreateComponents() override;
};

extern TF_Listagem* F_Listagem;

#pragma once
// The edit window of one price index: code, description and how it is quoted.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBRadioGroup;
} // namespace platform

class TF_IndicePrecoMateriaPrimaDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Indice = nullptr;
    platform::TDBEdit* DBEditCodigo = nullptr;
    platform::TDBEdit* DBEditDescricao = nullptr;
    platform::TDBRadioGroup* DBRadioGroupSegmentar = nullptr;

    void FormShow(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

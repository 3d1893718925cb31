#pragma once
// The edit window of one purchase region: its code, description and state.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBComboBox;
} // namespace platform

class TF_RegiaoCompraMateriaPrimaDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Regiao = nullptr;
    platform::TDBEdit* DBEditCodigo = nullptr;
    platform::TDBEdit* DBEditDescricao = nullptr;
    platform::TDBComboBox* DBComboBoxEstado = nullptr;

    void FormShow(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

#pragma once
// The edit window of one daily quote: date, state, region (for indexes
// quoted per state and region) and the male price.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TDBComboBox;
class TDBDateEdit;
class TDBNumEdit;
class TSpeedButton;
} // namespace platform

class TF_IndicePrecoMateriaPrimaMovimentoDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Movimento = nullptr;
    platform::TDBText* DBTextIndice = nullptr;
    platform::TDBDateEdit* DBDateEditData = nullptr;
    platform::TDBComboBox* DBComboBoxEstado = nullptr;
    platform::TDBEdit* DBEditRegiao = nullptr;
    platform::TSpeedButton* btnRegiao = nullptr;
    platform::TDBText* DBTextRegiao = nullptr;
    platform::TDBNumEdit* DBNumEditValorMacho = nullptr;

    void FormShow(platform::TComponent* Sender);
    void DBComboBoxEstadoChange(platform::TComponent* Sender);
    void DBEditRegiaoExit(platform::TComponent* Sender);
    void btnRegiaoClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

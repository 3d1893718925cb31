#pragma once
// One price-index row of a supply contract: the index, the state and, for
// indexes quoted per state and region, the region.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TDBComboBox;
class TSpeedButton;
} // namespace platform

class TF_ContratoFornecimentoMPDetalheIndicadores : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Indice = nullptr;
    platform::TDBEdit* DBEditIndice = nullptr;
    platform::TSpeedButton* btnIndice = nullptr;
    platform::TDBText* DBTextIndice = nullptr;
    platform::TDBComboBox* DBComboBoxUF = nullptr;
    platform::TDBEdit* DBEditRegiao = nullptr;
    platform::TSpeedButton* btnRegiao = nullptr;
    platform::TDBText* DBTextRegiao = nullptr;

    void FormShow(platform::TComponent* Sender);
    void DBEditIndiceExit(platform::TComponent* Sender);
    void btnIndiceClick(platform::TComponent* Sender);
    void DBEditRegiaoExit(platform::TComponent* Sender);
    void btnRegiaoClick(platform::TComponent* Sender);
    // Region edit and button only for indexes quoted per state and region.
    void RegraRegiao();

protected:
    void CreateComponents() override;

private:
    void PropoeEstado();
};

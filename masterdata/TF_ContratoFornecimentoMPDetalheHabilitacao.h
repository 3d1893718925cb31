#pragma once
// One bonus by enabled slaughter destination of a supply contract: the
// destination, the male and female values and whether they are amounts or
// percentages.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TDBNumEdit;
class TDBRadioGroup;
class TSpeedButton;
} // namespace platform

class TF_ContratoFornecimentoMPDetalheHabilitacao : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Habilitacao = nullptr;
    platform::TDBEdit* DBEditSigla = nullptr;
    platform::TSpeedButton* btnSigla = nullptr;
    platform::TDBText* DBTextDestino = nullptr;
    platform::TDBNumEdit* DBEditValorMacho = nullptr;
    platform::TDBNumEdit* DBEditValorFemea = nullptr;
    platform::TDBRadioGroup* rgTipoValor = nullptr;

    void FormShow(platform::TComponent* Sender);
    void DBEditSiglaExit(platform::TComponent* Sender);
    void btnSiglaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

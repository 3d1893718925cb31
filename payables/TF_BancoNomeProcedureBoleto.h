#pragma once
// "Impressão de Boletos": the name of the database procedure that prints the
// bank's boletos, typed into the bank row (saved with the bank).

#include "framework/TF_Single_Form5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TPanel;
class TSpeedButton;
} // namespace platform

class TF_BancoNomeProcedureBoleto : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TDataSource* DS_Banco = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr;
    platform::TSpeedButton* B_Ok = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;

    void B_OkClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

#pragma once
// "Detalhes Pagamento Eletrônico": one field position of a bank's boleto bar
// code (type 0) or typed line (type 1): which column of the payable title
// receives the digits from which position, and how many.

#include "framework/TF_DetailGrid5.h"

#include <string>

namespace platform {
class TDataSource;
class TDBEdit;
class TDBRadioGroup;
class TPanel;
class TSpeedButton;
} // namespace platform

class TF_BancoConfigBoleto : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_ConfigBoleto = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr;        // "Ordem"
    platform::TDBEdit* edtCampo = nullptr;       // "Campo"
    platform::TSpeedButton* B_Campo = nullptr;
    platform::TDBEdit* DBEdit3 = nullptr;        // "Descrição"
    platform::TDBEdit* DBEdit4 = nullptr;        // "Posição"
    platform::TDBEdit* DBEdit5 = nullptr;        // "Tamanho"
    platform::TDBRadioGroup* RG_Tipo = nullptr;  // " Tipo "

    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void B_CampoClick(platform::TComponent* Sender);
    void edtCampoExit(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

// Whether `nome` is a column of the payable titles (case ignored).
bool ColunaTituloPagar(const std::string& nome);

extern TF_BancoConfigBoleto* F_BancoConfigBoleto;

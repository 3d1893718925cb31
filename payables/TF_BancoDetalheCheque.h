#pragma once
// "Cheque": the bank's cheque form (lines and width) and a sample cheque
// whose printed elements open the dialogs of their line and column.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TPanel;
class TSpeedButton;
} // namespace platform

class TF_BancoDetalheCheque : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TDataSource* DS_Banco = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr; // "Quantidade Linhas"
    platform::TDBEdit* DBEdit2 = nullptr; // "Largura"
    platform::TPanel* pnlCheque = nullptr;
    platform::TSpeedButton* B_Valor = nullptr;
    platform::TSpeedButton* B_Extenso1 = nullptr;
    platform::TSpeedButton* B_Extenso2 = nullptr;
    platform::TSpeedButton* B_Nominal = nullptr;
    platform::TSpeedButton* B_Data = nullptr;
    platform::TSpeedButton* B_Ano = nullptr;

    void B_ValorClick(platform::TComponent* Sender);
    void B_Extenso1Click(platform::TComponent* Sender);
    void B_Extenso2Click(platform::TComponent* Sender);
    void B_NominalClick(platform::TComponent* Sender);
    void B_DataClick(platform::TComponent* Sender);
    void B_AnoClick(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    template <typename T>
    void MostraPosicao();
};

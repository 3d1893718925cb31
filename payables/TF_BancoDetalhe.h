#pragma once
// "Banco Detalhe": one bank of the registry, on the list's row, with the
// field positions of its boleto bar code and typed line ("Pagamento
// Eletrônico") and its cheque and boleto models ("Modelos").

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBText;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;
} // namespace platform

class TF_BancoDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Banco = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr;      // "Banco"
    platform::TDBEdit* DBEdit2 = nullptr;      // "Nome"
    platform::TDBEdit* DBEdit3 = nullptr;      // "Página Web"
    platform::TDBEdit* edtConta = nullptr;     // "Conta Corrente Default"
    platform::TSpeedButton* b_conta = nullptr;
    platform::TDBText* DBTextConta = nullptr;  // the account's name
    platform::TPageControl* PageControl1 = nullptr;
    platform::TTabSheet* TabSheet1 = nullptr;  // "Pagamento Eletrônico"
    platform::TTabSheet* TabSheet2 = nullptr;  // "Modelos"
    platform::TQuery* Q_ConfigBoleto = nullptr;
    platform::TUpdateSQL* Upd_ConfigBoleto = nullptr;
    platform::TDataSource* DS_ConfigBoleto = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TSpeedButton* SpeedButton2 = nullptr; // add
    platform::TSpeedButton* SpeedButton3 = nullptr; // change
    platform::TSpeedButton* SpeedButton4 = nullptr; // delete
    platform::TSpeedButton* SpeedButton6 = nullptr; // copy
    platform::TSpeedButton* B_Cheque = nullptr;     // "C&heque"
    platform::TSpeedButton* B_Boleto = nullptr;     // "&Boleto"

    void FormCreate(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void b_contaClick(platform::TComponent* Sender);
    void edtContaExit(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void SpeedButton4Click(platform::TComponent* Sender);
    void SpeedButton6Click(platform::TComponent* Sender);
    void B_ChequeClick(platform::TComponent* Sender);
    void B_BoletoClick(platform::TComponent* Sender);
    void Q_ConfigBoletoAfterInsert(platform::TDataSet* DataSet);
    // The bank's field positions, read again.
    void AbreConfigBoleto();

protected:
    void CreateComponents() override;

private:
    // A bank row being inserted or changed is saved and put back into edit.
    void GravaBanco();
};

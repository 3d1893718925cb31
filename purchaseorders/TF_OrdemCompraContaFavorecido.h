#pragma once
// "Contas Bancárias do Favorecido": one payee account of the order being
// added. It edits the order detail's current payee-account row; saving posts
// the row (which finds or records the account in the register and writes it
// as the property owner's supplier bank data) and stores it at once. It lives
// for one click of the tab's add button.

#include "framework/TF_Global_Form5.h"
#include "platform/core/Variant.h"
#include "platform/ui/Keys.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBText;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;
} // namespace platform

class TF_OrdemCompraContaFavorecido : public TF_Global_Form5 {
public:
    using TF_Global_Form5::TF_Global_Form5;

    platform::TSpeedButton* B_Grava = nullptr;
    platform::TSpeedButton* B_Sair = nullptr;
    platform::TGroupBox* GroupBox1 = nullptr;
    platform::TDataSource* DS_Conta = nullptr; // the detail's DS_AcertoContasBancarias
    platform::TDBEdit* DBEdit2 = nullptr;      // payee name
    platform::TDBEdit* DBEdit3 = nullptr;      // bank
    platform::TSpeedButton* SpeedButton12 = nullptr;
    platform::TDBText* DBText1 = nullptr; // bank name
    platform::TDBEdit* DBEdit4 = nullptr; // agency
    platform::TDBEdit* DBEdit8 = nullptr; // agency digit
    platform::TDBEdit* DBEdit5 = nullptr; // account
    platform::TDBEdit* DBEdit9 = nullptr; // account digit
    platform::TDBRadioGroup* DBRadioGroup1 = nullptr;
    platform::TDBRadioGroup* rdgTipoFavorecido = nullptr;
    platform::TLabel* Label14 = nullptr;
    platform::TDBEdit* edtCnpjCpf = nullptr;
    platform::TSpeedButton* SpeedButton3 = nullptr;
    platform::TQuery* Q_Fornecedor = nullptr;
    platform::TUpdateSQL* UPD_Fornecedor = nullptr;
    platform::TQuery* Q_Aux = nullptr;

    void FormShow(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void B_GravaClick(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);
    void SpeedButton12Click(platform::TComponent* Sender);
    void DBEdit3Exit(platform::TComponent* Sender);
    void DBEdit3KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void SpeedButton3Click(platform::TComponent* Sender);
    void rdgTipoFavorecidoClick(platform::TComponent* Sender);
    void Q_FornecedorAfterPost(platform::TDataSet* DataSet);
    void Q_FornecedorAfterDelete(platform::TDataSet* DataSet);

    // Writes the account of `Conta` as the bank data of the owner's supplier
    // row; an owner without a supplier row has nothing to change.
    void GravaDadosBancariosFornecedor(const platform::TDataSet& Conta, double IdEntidadeProprietario);

protected:
    void CreateComponents() override;

private:
    platform::TDataSet& Conta() const;
    void AplicaContaEscolhida(const platform::Variant& Seq);
};

extern TF_OrdemCompraContaFavorecido* F_OrdemCompraContaFavorecido;

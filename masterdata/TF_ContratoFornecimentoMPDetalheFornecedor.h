#pragma once
// A further supplier of a supply contract: a rancher and one of his rural
// properties that the contract does not hold yet. Works on the supplier row
// that the contract window has just inserted.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TDBGrid;
class TQuery;
class TSpeedButton;
} // namespace platform

class TF_ContratoFornecimentoMPDetalheFornecedor : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TSpeedButton* btnOk = nullptr;
    platform::TSpeedButton* btnCancelar = nullptr;
    platform::TDataSource* DS_Fornecedor = nullptr;
    platform::TDBEdit* DBEditCodigoPecuarista = nullptr;
    platform::TSpeedButton* btnPecuarista = nullptr;
    platform::TDBText* DBTextNomePecuarista = nullptr;
    platform::TQuery* Q_Propriedades = nullptr;
    platform::TDataSource* DS_Propriedades = nullptr;
    platform::TDBGrid* DBGridPropriedades = nullptr;

    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void btnOkClick(platform::TComponent* Sender);
    void B_LocalizarClick(platform::TComponent* Sender);
    void btnCancelarClick(platform::TComponent* Sender);
    void DBEditCodigoPecuaristaExit(platform::TComponent* Sender);
    void btnPecuaristaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    platform::TQuery* Fornecedor() const;
    void CarregaPropriedades();
};

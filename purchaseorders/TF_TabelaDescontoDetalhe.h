#pragma once
// "Tabela Desconto Detalhe": one discount-table row of an order. From the
// order detail it always edits an existing row, so only its percentage
// changes; species, classification, typification and quality are open only
// while a row is being inserted.

#include "framework/TF_DetailGrid5.h"
#include "platform/ui/Keys.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TLabel;
class TSpeedButton;
} // namespace platform

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // The row's company, which limits the classification lookup.
    int vCodigoEmpresa = 0;

    platform::TDataSource* DS_TabelaDesconto = nullptr;
    platform::TDBText* DBTextEmpresa = nullptr;
    platform::TDBEdit* edtEspecie = nullptr;
    platform::TSpeedButton* btnEspecie = nullptr;
    platform::TDBText* DBTextEspecie = nullptr;
    platform::TDBEdit* edtClassificacao = nullptr;
    platform::TSpeedButton* btnClassificacao = nullptr;
    platform::TDBText* DBTextClassificacao = nullptr;
    platform::TDBEdit* edtTipificacao = nullptr;
    platform::TSpeedButton* btnTipificacao = nullptr;
    platform::TDBText* DBTextTipificacao = nullptr;
    platform::TDBEdit* edtQualidade = nullptr;
    platform::TSpeedButton* btnQualidade = nullptr;
    platform::TDBText* DBTextQualidade = nullptr;
    platform::TDBEdit* edtPercentual = nullptr;

    void FormShow(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void btnEspecieClick(platform::TComponent* Sender);
    void btnClassificacaoClick(platform::TComponent* Sender);
    void btnTipificacaoClick(platform::TComponent* Sender);
    void btnQualidadeClick(platform::TComponent* Sender);
    void edtEspecieExit(platform::TComponent* Sender);
    void edtClassificacaoExit(platform::TComponent* Sender);
    void edtTipificacaoExit(platform::TComponent* Sender);
    void edtQualidadeExit(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    void HabilitaChaves();
    void Pesquisa(platform::TDBEdit* Campo, const char* NomeCampo, const std::string& SQL,
                  void (TF_TabelaDescontoDetalhe::*Saida)(platform::TComponent*), bool ComEspecie = false);
    // Fills the description of the code in NomeCampo; an unknown code clears
    // the code and the listed fields and returns the focus.
    void Descreve(platform::TDBEdit* Campo, const char* NomeCampo, const char* Tabela, const char* Chave,
                  std::initializer_list<std::pair<const char*, const char*>> Campos);
};

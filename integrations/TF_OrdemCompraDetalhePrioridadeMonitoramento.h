#pragma once
// The request dialog of a new monitoring request: the rural property (chosen
// among the candidates the caller put into the scratch list 26), the
// priority and a remark. The order detail creates it once, with itself as
// owner, and reads the choices after each showing.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TDataSource;
class TDBLookupComboBox;
class TGroupBox;
class TLabel;
class TMemo;
class TPanel;
class TQuery;
class TRadioGroup;
class TSpeedButton;
} // namespace platform

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;
    const char* ClassName() const override { return "TF_OrdemCompraDetalhePrioridadeMonitoramento"; }

    platform::TQuery* Q_Propriedade = nullptr;
    platform::TDataSource* DS_Propriedade = nullptr;
    platform::TPanel* pnlPropriedade = nullptr;
    platform::TLabel* lblPropriedade = nullptr;
    platform::TDBLookupComboBox* cmbPropriedade = nullptr;
    platform::TRadioGroup* rdgPrioridade = nullptr; // "Normal" 0, "Urgente" 1
    platform::TGroupBox* grpObservacao = nullptr;
    platform::TMemo* edtObservacao = nullptr;
    platform::TSpeedButton* btnSolicitar = nullptr;

    // The user asked for the request.
    bool vConfirmaSolicitacao = false;
    // False once made; the dialog never changes it.
    bool vNovaSolicitacao = false;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void btnSolicitarClick(platform::TComponent* Sender);

    // The value of the chosen priority item ("0" or "1").
    std::string Prioridade() const;
    void SetPrioridade(const std::string& Valor);
    // The property the request is for: the one Q_Propriedade stands on.
    std::string Propriedade() const;

protected:
    void CreateComponents() override;
};

extern TF_OrdemCompraDetalhePrioridadeMonitoramento* F_OrdemCompraDetalhePrioridadeMonitoramento;

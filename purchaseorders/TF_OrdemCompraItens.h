#pragma once
// The item dialog of a cattle purchase order ("Itens da Compra de Gado"): one
// item of the order detail's item dataset, edited through the record-edit
// protocol. It lives for one action of the detail's item buttons.

#include "framework/TF_DetailGrid5.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

namespace platform {
class TDataSource;
class TDBEdit;
class TDBText;
class TDBMemo;
class TDBRadioGroup;
class TLabel;
} // namespace platform

class TF_OrdemCompraItens : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Item = nullptr; // the detail's DS_Item_Ordem_Compra_Gado
    platform::TLabel* Label5 = nullptr;
    platform::TDBEdit* DBEdit5 = nullptr; // breed code
    platform::TSpeedButton* b_raca = nullptr;
    platform::TDBText* DBText1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr; // species
    platform::TSpeedButton* SpeedButton12 = nullptr;
    platform::TDBText* DBText2 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TDBEdit* DBEdit2 = nullptr; // heads
    platform::TLabel* Label3 = nullptr;
    platform::TDBEdit* DBEdit3 = nullptr; // average weight
    platform::TLabel* Label7 = nullptr;   // purchase unit
    platform::TLabel* Label4 = nullptr;
    platform::TDBEdit* DBEditValorUnitario = nullptr;
    platform::TDBRadioGroup* rdgFormaPagamento = nullptr;
    platform::TLabel* Label6 = nullptr;
    platform::TDBEdit* DBEdit6 = nullptr; // commission rate
    platform::TLabel* lblJustificativa = nullptr;
    platform::TDBMemo* mmJustificativa = nullptr;

    // The agent's commission settings read when the dialog opens.
    TComissaoEspecie Comissao;

    void FormShow(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void SpeedButton12Click(platform::TComponent* Sender);
    void DBEdit1Exit(platform::TComponent* Sender);
    void DBEdit1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void b_racaClick(platform::TComponent* Sender);
    void DBEdit5Exit(platform::TComponent* Sender);
    void RecusaNegativos();
    void DBEdit5KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);

    // Whether the justification memo is shown (the item's before-post asks).
    bool PedeJustificativa() const;

protected:
    void CreateComponents() override;

private:
    TF_OrdemCompraDetalhe& Detalhe() const;
    void TravaIdentidade();
};

extern TF_OrdemCompraItens* F_OrdemCompraItens;

#pragma once
// One payment row of a settlement ("Itens do Acerto Forma de Pagamento"):
// its payment form, which proposes the due date and the budget item, the
// payable-title kind, the share of the settlement and the amount.

#include "framework/TF_DetailGrid5.h"
#include "platform/core/Decimal.h"
#include "platform/ui/Keys.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBText;
class TLabel;
class TQuery;
class TSpeedButton;
} // namespace platform

class TF_AcertoDetalheItem : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // The setting PLANO_CONTAS_UNIFICADO, read when the window shows: with 1
    // the budget item is a ledger account.
    int plano_contas_unificado = 0;
    // The row's percentage and amount when the window showed.
    platform::Decimal porcentagem_anterior;
    platform::Decimal valor_anterior;

    platform::TDataSource* DS_FormaPagamento = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr; // payment form
    platform::TSpeedButton* SpeedButton12 = nullptr;
    platform::TDBText* DBTextForma = nullptr;
    platform::TQuery* Q_EspecieTitulo = nullptr;
    platform::TDataSource* DS_EspecieTitulo = nullptr;
    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr; // payable-title kind
    platform::TDBDateEdit* DBDateEdit1 = nullptr;             // due date
    platform::TDBEdit* DBEdit3 = nullptr;                     // percentage
    platform::TDBEdit* DBEdit4 = nullptr;                     // amount
    platform::TLabel* LabelEmpenho = nullptr;
    platform::TDBEdit* DBEdit2 = nullptr; // budget item
    platform::TSpeedButton* SpeedButton1 = nullptr;
    platform::TDBText* DBTextEmpenho = nullptr;

    void FormShow(platform::TComponent* Sender);
    void SpeedButton12Click(platform::TComponent* Sender);
    void DBEdit1Exit(platform::TComponent* Sender);
    void DBEdit1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit3Exit(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);
    void DBEdit2Exit(platform::TComponent* Sender);
    void DBEdit2KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    // VR rounded to `casas` decimals, ties to the even neighbour.
    static platform::Decimal Redonda(const platform::Decimal& VR, int casas);

protected:
    void CreateComponents() override;

private:
    platform::TDataSet& Acerto() const;
    void HabilitaVencimento(bool Habilita);
    void PropoeEmpenho(double Dias);
    // Moving the focus out of a field runs its exit again: the exit that
    // moves it runs once.
};

#pragma once
// One negotiated futures contract of a hedge ("Contratos HEDGE - Compra
// Matéria-Prima - Detalhe - Contratos"): lock date, price, discount, number
// of contracts and remark, with its net price, weight and total, and below
// them the purchase orders that applied it with their running balances.
// Read-only while its hedge is released.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDataSet;
class TDBEdit;
class TDBText;
class TDBDateEdit;
class TDBNumEdit;
class TcxGrid;
class TcxGridDBBandedTableView;
} // namespace platform

class TF_HedgeContratoDetalheMateriaPrima : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    void FormShow(platform::TComponent* Sender);
    // Leaving the price, the discount or the quantity recomputes the net
    // price, the weight and the total.
    void CalculaTotais(platform::TComponent* Sender);
    void Q_AplicacaoAfterOpen(platform::TDataSet* DataSet);

    platform::TDataSource* DS_Negociado = nullptr;
    platform::TPanel* Panel_Contrato = nullptr;
    platform::TDBText* DBTextHedge = nullptr;
    platform::TDBDateEdit* DBDateEditTrava = nullptr;
    platform::TDBNumEdit* DBEditValorArroba = nullptr;
    platform::TDBNumEdit* DBEditDesconto = nullptr;
    platform::TDBNumEdit* DBEditQuantidade = nullptr;
    platform::TDBEdit* DBEditObservacao = nullptr;
    platform::TDBText* DBTextLiquido = nullptr;
    platform::TDBText* DBTextPeso = nullptr;
    platform::TDBText* DBTextTotal = nullptr;
    platform::TQuery* Q_Aplicacao = nullptr;
    platform::TDataSource* DS_Aplicacao = nullptr;
    platform::TcxGrid* cxGridAplicacao = nullptr;
    platform::TcxGridDBBandedTableView* tvAplicacao = nullptr;

protected:
    void CreateComponents() override;

private:
    void CriaAplicacoes();
};

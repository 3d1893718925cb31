#pragma once
// One settlement of the list ("Detalhe Acerto"): what it billed and its ICMS
// statement, and the payment rows that split its net value. Each payment row
// is added, changed or removed in its own window and stored at once.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBText;
class TGroupBox;
class TQuery;
class TSpeedButton;
class TUpdateSQL;
} // namespace platform

class TF_AcertoDetalheItem;

class TF_AcertoDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TDataSource* DS_Acerto = nullptr;
    platform::TDBEdit* DBEditData = nullptr;
    platform::TDBEdit* DBEditPecuarista = nullptr;
    platform::TDBText* DBTextPecuarista = nullptr;
    platform::TSpeedButton* SpeedButton4 = nullptr; // rancher lookup: does nothing here
    platform::TDBEdit* DBEditPropriedade = nullptr;
    platform::TDBText* DBTextPropriedade = nullptr;
    platform::TSpeedButton* SpeedButton5 = nullptr; // property lookup: does nothing here
    platform::TGroupBox* GroupFaturamento = nullptr;
    platform::TGroupBox* GroupPagamento = nullptr;
    platform::TGroupBox* GroupIcms = nullptr;

    // The payment rows of the settlement (situation "C"), cached and written
    // by their update object.
    platform::TQuery* Q_FormaPagamento = nullptr;
    platform::TUpdateSQL* UPD_FormaPagamento = nullptr;
    platform::TDataSource* DS_FormaPagamento = nullptr;
    platform::TDBGrid* DBGrid2 = nullptr;
    // Include, change and delete of a payment row.
    platform::TSpeedButton* SpeedButton1 = nullptr;
    platform::TSpeedButton* SpeedButton2 = nullptr;
    platform::TSpeedButton* SpeedButton3 = nullptr;
    // The payment row's window while an include, change or delete runs.
    TF_AcertoDetalheItem* F_AcertoDetalheItem = nullptr;

    void FormShow(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);
    void DBGrid2DblClick(platform::TComponent* Sender);
    void Q_FormaPagamentoAfterOpen(platform::TDataSet* DataSet);
    void Q_FormaPagamentoBeforePost(platform::TDataSet* DataSet);

    // The condition, on a budget item `em`, of a ledger account that the
    // company :codigo_empresa may charge: a childless account of the company
    // or of a company that has it as branch company.
    static const char* const kContaContabilDaEmpresa;

protected:
    void CreateComponents() override;

private:
    void Q_FormaPagamentoAfterInsert(platform::TDataSet* DataSet);
    void ReabreFormaPagamento();
};

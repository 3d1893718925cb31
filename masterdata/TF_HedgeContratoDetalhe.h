#pragma once
// The edit window of one hedge ("Contratos HEDGE - Compra Matéria - Prima"):
// the list's hedge row (company, supplier, maturity with its futures code,
// one average release price or not) and its negotiated futures contracts,
// each edited in its own window and stored at once. A released hedge opens
// read-only; its negotiated contracts can still be opened.

#include "framework/TF_DetailGrid5.h"

namespace platform {
class TDataSource;
class TDataSet;
class TDBEdit;
class TDBText;
class TDBDateEdit;
class TDBCheckBox;
class TcxGrid;
class TcxGridDBBandedTableView;
} // namespace platform

class TF_HedgeContrato;
class TF_HedgeContratoDetalheMateriaPrima;

class TF_HedgeContratoDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void DBEditFornecedorExit(platform::TComponent* Sender);
    void btnFornecedorClick(platform::TComponent* Sender);
    void DBDateEditVencimentoExit(platform::TComponent* Sender);
    void btnIncluirContratoClick(platform::TComponent* Sender);
    void btnAlterarContratoClick(platform::TComponent* Sender);
    void btnExcluirContratoClick(platform::TComponent* Sender);
    void btnLiberarClick(platform::TComponent* Sender);
    void Q_NegociadoAfterOpen(platform::TDataSet* DataSet);
    void Q_NegociadoAfterInsert(platform::TDataSet* DataSet);

    // Editable while the hedge is not released; the release button's caption
    // follows its state.
    void AtualizaSituacao();
    bool Liberado() const;

    platform::TDataSource* DS_Hedge = nullptr;
    platform::TPanel* Panel_Cabecalho = nullptr;
    platform::TDBText* DBTextEmpresa = nullptr;
    platform::TDBEdit* DBEditFornecedor = nullptr;
    platform::TSpeedButton* btnFornecedor = nullptr;
    platform::TDBText* DBTextFornecedor = nullptr;
    platform::TDBDateEdit* DBDateEditVencimento = nullptr;
    platform::TDBText* DBTextCodigo = nullptr;
    platform::TDBText* DBTextDescricaoCodigo = nullptr;
    platform::TDBCheckBox* DBCheckBoxPrecoMedio = nullptr;
    platform::TQuery* Q_Negociado = nullptr;
    platform::TDataSource* DS_Negociado = nullptr;
    platform::TcxGrid* cxGridNegociado = nullptr;
    platform::TcxGridDBBandedTableView* tvNegociado = nullptr;
    platform::TPanel* Panel_Botoes = nullptr;
    platform::TSpeedButton* btnIncluirContrato = nullptr;
    platform::TSpeedButton* btnExcluirContrato = nullptr;
    platform::TSpeedButton* btnAlterarContrato = nullptr;
    platform::TSpeedButton* btnLiberar = nullptr;
    TF_HedgeContratoDetalheMateriaPrima* F_HedgeContratoDetalheMateriaPrima = nullptr;

protected:
    void CreateComponents() override;

private:
    void CriaCabecalho();
    void CriaNegociados();
    void AbreNegociados();
    // The hedge row posted and put back into edit, so it is stored before
    // its negotiated contracts.
    void GravaHedgeAntes();
    double IdHedge() const;
    // The list that made this window, whose release this window runs too.
    TF_HedgeContrato* Lista() const;
};

extern TF_HedgeContratoDetalhe* F_HedgeContratoDetalhe;

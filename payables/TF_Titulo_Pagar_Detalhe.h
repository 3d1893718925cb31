#pragma once
// The payable title detail window. It has no dataset of its own for the
// title: its MainTable is the payables list's Q_TituloPagar, and its header
// and "Documento" controls are bound to the list's DS_TituloPagar. Around
// the row it shows the title's cost lines and the advance's totals.

#include "framework/TF_DetailGrid2.h"

namespace platform {
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBComboBox;
class TDBRadioGroup;
class TDBGrid;
class TPageControl;
class TTabSheet;
class TPanel;
class TLabel;
class TUpdateSQL;
} // namespace platform

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
public:
    using TF_DetailGrid2::TF_DetailGrid2;

    // ---- Window state ------------------------------------------------------
    bool AtivaOuDesativa = true;
    bool altera_distribuicao = false;
    int gerou_parcela = 0;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;

    // ---- Header ------------------------------------------------------------
    platform::TPanel* Panel1 = nullptr;
    platform::TDBEdit* DBEdit3 = nullptr; // the key, shown
    platform::TDBEdit* DBEdit13 = nullptr; // "Local de cobrança"
    platform::TSpeedButton* B_Local = nullptr;
    platform::TDBEdit* DBEdit20 = nullptr; // company
    platform::TSpeedButton* b_Empresa = nullptr;
    platform::TDBEdit* DBEdit15 = nullptr; // species code
    platform::TSpeedButton* B_Especie = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr; // title number
    platform::TDBEdit* DBEdit2 = nullptr; // supplier code
    platform::TSpeedButton* b_Fornecedor = nullptr;
    platform::TDBRadioGroup* RG_Origem = nullptr;
    platform::TLabel* Label32 = nullptr;

    // ---- "Documento" ---------------------------------------------------------
    platform::TPageControl* PageControl1 = nullptr;
    platform::TTabSheet* TabSheet1 = nullptr; // "Documento"
    platform::TTabSheet* TabSheet2 = nullptr; // "Distribuição Financeira"
    platform::TTabSheet* TabSheet6 = nullptr; // "Nota Entrada" / "Compensação"
    platform::TLabel* Label6 = nullptr;
    platform::TDBDateEdit* DBDateEdit1 = nullptr; // issue date
    platform::TDBDateEdit* DBDateEdit2 = nullptr; // due date
    platform::TDBDateEdit* DBDateEdit3 = nullptr; // original due date
    platform::TDBDateEdit* DBDateEdit4 = nullptr; // discount deadline
    platform::TDBEdit* DBEdit7 = nullptr;  // amount
    platform::TDBEdit* DBEdit4 = nullptr;  // currency index
    platform::TSpeedButton* b_indice = nullptr;
    platform::TDBEdit* AdrockDBCalcEdit4 = nullptr; // discount
    platform::TDBComboBox* DBComboBox1 = nullptr;   // discount kind
    platform::TDBEdit* DBEdit10 = nullptr;          // bank
    platform::TSpeedButton* b_Banco = nullptr;
    platform::TDBMemo* edmObservacao = nullptr;
    platform::TDBMemo* edmObservacaoPagEletronico = nullptr;
    platform::TSpeedButton* b_parcela = nullptr;

    // ---- Datasets ----------------------------------------------------------
    platform::TQuery* Q_Total = nullptr;
    platform::TDataSource* DS_Total = nullptr;
    platform::TQuery* Q_Custo_Titulo_Pagar = nullptr;
    platform::TUpdateSQL* Upd_Custo_Titulo_Pagar = nullptr;
    platform::TDataSource* DS_Custo_Titulo_Pagar = nullptr;
    platform::TDBGrid* DBGrid2 = nullptr;

    // ---- Operations ----------------------------------------------------------
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void B_GravaClick(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    // The editable or locked control set, by AtivaOuDesativa and the title's
    // company's lock of approved titles.
    void AtivaDesativaControle();
    // Regenerates the cost lines of an entry invoice's title (nothing to do
    // for the titles this library makes).
    void GeraCustoTituloPagar() {}
    // The origin choices after a save or when the row enters edit.
    void AjustaOrigens();
    // Whether the title has cost lines (the save then checks the due date's distance).
    bool PossuiCustos() const;

protected:
    void CreateComponents() override;

private:
    void RegraEmpresaPorReplicacao();
    void AbrePorTitulo(platform::TQuery* query);
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

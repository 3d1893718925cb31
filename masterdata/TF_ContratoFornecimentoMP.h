#pragma once
// The raw-material supply contracts of one company ("Contrato Fornecimento de
// Matéria-Prima"), filtered by period, rancher and situation. The list owns
// the contract row: its defaults, the checks before it is saved, the derived
// situation with its texts and colours, and the printed contract, stored as
// PDF when the contract is closed. The edit window is made once, with the list.

#include "framework/TF_EntryGrid5.h"
#include "platform/ui/Graphics.h"

#include <string>

namespace platform {
class TLabel;
class TNumEdit;
class TCheckBox;
class TRadioGroup;
class TcxDateEdit;
class TcxGrid;
class TDBLookupComboBox;
class TDataSet;
class Variant;
} // namespace platform

namespace masterdata {
class TRelatorioContratoMP;
}

class TF_ContratoFornecimentoMPDetalhe;

class TF_ContratoFornecimentoMP : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    // The legend colour of a situation ("D", "P", "A", "R", "E").
    static platform::TColor CorSituacao(const std::string& Situacao);

    // Stores the contract's PDF: "F" prints the contract into it, any other
    // operation clears it. Runs on the shared session without a commit.
    void AtualizaPDF(const std::string& Operacao, double IdContratoMP);

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void edtFornecedorExit(platform::TComponent* Sender);
    void btnFornecedorClick(platform::TComponent* Sender);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);
    void MainTableAfterPost(platform::TDataSet* DataSet);

    platform::TPanel* Panel_Filtro = nullptr;
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TDBLookupComboBox* lcbEmpresa = nullptr;
    platform::TRadioGroup* rgPeriodo = nullptr;
    platform::TcxDateEdit* edtDataInicial = nullptr;
    platform::TcxDateEdit* edtDataFinal = nullptr;
    platform::TNumEdit* edtFornecedor = nullptr;
    platform::TSpeedButton* btnFornecedor = nullptr;
    platform::TLabel* lblFornecedor = nullptr;
    platform::TCheckBox* cbDigitacao = nullptr;
    platform::TCheckBox* cbAguardandoAprovacao = nullptr;
    platform::TCheckBox* cbAprovado = nullptr;
    platform::TCheckBox* cbReprovado = nullptr;
    platform::TCheckBox* cbEncerrado = nullptr;
    platform::TcxGrid* cxGrid1 = nullptr;
    TF_ContratoFornecimentoMPDetalhe* F_ContratoFornecimentoMPDetalhe = nullptr;
    masterdata::TRelatorioContratoMP* RelatorioContrato = nullptr;

protected:
    void CreateComponents() override;

private:
    void CriaFiltro();
    void CriaGrade();
    std::string SituacoesMarcadas() const;
    // The filter's values into the main query's parameters.
    void LeFiltro();
};

extern TF_ContratoFornecimentoMP* F_ContratoFornecimentoMP;

namespace masterdata {
// The rancher lookup of the contract windows: distinct ranchers ("Entidade",
// "Nome", CPF_CNPJ); the chosen entity code, or null.
platform::Variant PesquisaPecuarista();
// The rancher whose entity has this code: {id_pecuarista, name}; false when
// the entity is no rancher.
bool BuscaPecuarista(platform::TComponent* owner, double Codigo, double& IdPecuarista, std::string& Nome);
} // namespace masterdata

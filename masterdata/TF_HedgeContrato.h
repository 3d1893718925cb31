#pragma once
// The hedge contracts of one company ("Contratos HEDGE - Compra
// Matéria-Prima"): per supplier and maturity month, the live-cattle futures
// contracts negotiated for the supplier and how much of them purchase orders
// used. The list owns the hedge row (its defaults and the check before it is
// saved), the selection marks and the release of the hedges' prices, which
// the edit window runs too. The edit window is made once, with the list.

#include "framework/TF_EntryGrid5.h"
#include "platform/core/DateTime.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class TLabel;
class TNumEdit;
class TcxDateEdit;
class TcxGrid;
class TcxGridDBBandedColumn;
class TDBLookupComboBox;
class TDataSet;
class Variant;
} // namespace platform

class TF_HedgeContratoDetalhe;

class TF_HedgeContrato : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    // Releases the hedges, or undoes their release, as the pressed button
    // (the list's or the edit window's) reads. From the list it acts on the
    // selected rows, from the edit window on the hedge being edited.
    void liberarOperacao(platform::TSpeedButton* Botao);
    // Sets the selection mark of every row shown (1 or 0).
    void selecionar(int Marca);

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void edtFornecedorExit(platform::TComponent* Sender);
    void btnFornecedorClick(platform::TComponent* Sender);
    void btnSelecionarTodosClick(platform::TComponent* Sender);
    void btnDesmarcarTodosClick(platform::TComponent* Sender);
    void btnInverterSelecaoClick(platform::TComponent* Sender);
    void btnLiberarClick(platform::TComponent* Sender);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);
    void MainTableAfterPost(platform::TDataSet* DataSet);
    void MainTableAfterScroll(platform::TDataSet* DataSet);

    // The release button's caption for the current row's state.
    static const char* CaptionLiberacao(const std::string& SituacaoHedge);

    platform::TPanel* Panel_Filtro = nullptr;
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TDBLookupComboBox* lcbEmpresa = nullptr;
    platform::TcxDateEdit* edtDataInicial = nullptr;
    platform::TcxDateEdit* edtDataFinal = nullptr;
    platform::TNumEdit* edtFornecedor = nullptr;
    platform::TSpeedButton* btnFornecedor = nullptr;
    platform::TLabel* lblFornecedor = nullptr;
    platform::TcxGrid* cxGrid1 = nullptr;
    platform::TcxGridDBBandedColumn* colSelecionado = nullptr;
    platform::TPanel* Panel_Botoes = nullptr;
    platform::TSpeedButton* btnSelecionarTodos = nullptr;
    platform::TSpeedButton* btnDesmarcarTodos = nullptr;
    platform::TSpeedButton* btnInverterSelecao = nullptr;
    platform::TSpeedButton* btnLiberar = nullptr;
    TF_HedgeContratoDetalhe* F_HedgeContratoDetalhe = nullptr;

protected:
    void CreateComponents() override;

private:
    void CriaFiltro();
    void CriaGrade();
    void LeFiltro();
    // Posts the row in edit and stores it at once.
    void GravaLinha();
    // Gives every row shown the mark NovaMarca makes of its current one.
    void MarcaLinhas(const std::function<double(double)>& NovaMarca);
    void AtualizaBotoesLiberacao();
    void VerificaContratoFornecimento();
    void Liberar(bool DaJanelaDeEdicao);
    // Marks "L" and saves the hedges to release, keeping their ids.
    void MarcaLiberados(bool DaJanelaDeEdicao, std::vector<platform::Variant>& Liberados);
    // Runs Acao on every selected row not yet in SituacaoFinal, in the list's order.
    void ParaCadaSelecionado(const char* SituacaoFinal, const std::function<void()>& Acao);
    // After a release that was rolled back: the rows read "D" again.
    void DevolveLiberados(const std::vector<platform::Variant>& Liberados);
    void DesfazerLiberacao(bool DaJanelaDeEdicao);
    void MarcaSituacao(const char* Situacao);
    void VerificaAplicacaoFaturada();
    void GravaPrecosLiberados();
};

extern TF_HedgeContrato* F_HedgeContrato;

namespace masterdata {

// The futures code of a maturity ("BGI", the month's letter and the year's
// last two digits) and its description (the month's name, " / ", the year).
struct CodigoHedge {
    std::string Codigo;
    std::string Descricao;
};
CodigoHedge CodigoHedgeDoVencimento(platform::TDateTime Vencimento);

// The arrobas of one futures contract.
inline constexpr int ArrobasPorContrato = 330;

// The supplier lookup of the hedge windows: the suppliers, with a row 0
// "<Todos>" when `ComTodos`; the chosen code, or null.
platform::Variant PesquisaFornecedor(bool ComTodos);

} // namespace masterdata

#pragma once
// The payable titles list. It owns Q_TituloPagar, the one dataset through
// which every accounts-payable window reads and writes a title: the title
// detail window edits its current row, and its data events carry the
// defaults and the save and delete rules of a title. The cattle-purchase
// order detail creates it hidden, drives one insert or one change of an
// advance's title through it and releases it.

#include "framework/TF_EntryGrid2.h"
#include "platform/core/Variant.h"

#include <string>
#include <vector>

namespace platform {
class TCheckBox;
class TComboBox;
class TDataSet;
class TDataSource;
class TColumn;
class TDBGrid;
struct TDBGridCellColors;
class TDBLookupComboBox;
class TEdit;
class TRadioButton;
class TUpdateSQL;
namespace report {
class TReport;
}
} // namespace platform

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
public:
    using TF_EntryGrid2::TF_EntryGrid2;

    // ---- Window state read by the detail windows ----------------------------
    bool titulo = false;
    std::string v_origem = "O";
    bool vCapitalGiro = false;
    bool v_CadastroContrato = false;
    int utiliza_devolucao = 0;
    bool v_atualiza_modalidade = false;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    double v_ValorContrato = 0;
    double v_valor_titulo = 0;
    std::string sql_titulo_pagar;

    // ---- Components --------------------------------------------------------
    platform::TQuery* Q_TituloPagar = nullptr;
    platform::TUpdateSQL* UPD_TituloPagar = nullptr;
    platform::TDataSource* DS_TituloPagar = nullptr;
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TQuery* Q_BloqueiaAlteracaoTitulo = nullptr;
    platform::TQuery* Q_Ocorrencias = nullptr;
    platform::TQuery* Q_ValidaEmpresa = nullptr;
    platform::TDBLookupComboBox* Combo_Empresa = nullptr;
    platform::TComboBox* ComboBox1 = nullptr; // search field
    platform::TComboBox* ComboBox2 = nullptr; // operator
    platform::TEdit* Word_Search = nullptr;
    platform::TRadioButton* RadioMaiuscula = nullptr;
    platform::TRadioButton* RadioMinuscula = nullptr;
    platform::TRadioButton* RadioIdentico = nullptr;
    platform::TCheckBox* CheckBox1 = nullptr; // "Abertos"
    platform::TCheckBox* CheckBox2 = nullptr; // "Liquidados"
    platform::TCheckBox* CheckBox3 = nullptr; // "Vencidos"
    platform::TCheckBox* CheckBox4 = nullptr; // "PagFor"
    platform::TSpeedButton* B_Pesquisa = nullptr;
    platform::TSpeedButton* B_Recibo = nullptr;
    platform::TSpeedButton* b_solicitacao = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;

    // ---- The listing print ("Listagem de Títulos a Pagar") -------------------
    // Runs only when B_Print itself is the sender.
    void B_PrintClick(platform::TComponent* Sender);
    // Builds the listing of the titles shown, with the state boxes and company chosen.
    void MontaListagem(platform::report::TReport& Relatorio);

    // ---- Actions -----------------------------------------------------------
    void FormCreate(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_PesquisaClick(platform::TComponent* Sender);
    void Combo_EmpresaCloseUp(platform::TComponent* Sender);
    void ComboBox1Change(platform::TComponent* Sender);
    void CheckBox2Click(platform::TComponent* Sender);
    void CheckBox4Click(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void DBGrid1MouseUp(platform::TComponent* Sender);
    // The font colour of a grid cell of row RecNo: white when selected in the
    // focused grid, red for an overdue open title, blue for another open one,
    // else none (the grid's own).
    platform::TColor CorDaLinha(int RecNo, bool celulaSelecionada);
    void DBGrid1DrawColumnCell(int RecNo, platform::TColumn* Column, bool Selecionada, platform::TDBGridCellColors& Cores);
    // Whether the row's title awaits the bank's return of its electronic payment.
    bool RetornoPagFor(int RecNo) const;
    // The two pictures of the "PagFor" column.
    static constexpr const char* ImagemSemRetorno = "PagFor";
    static constexpr const char* ImagemAguardaRetorno = "PagForRetorno";

    // ---- Dataset events ----------------------------------------------------
    void Q_TituloPagarBeforeOpen(platform::TDataSet* DataSet);
    void Q_TituloPagarAfterOpen(platform::TDataSet* DataSet);
    void Q_TituloPagarAfterInsert(platform::TDataSet* DataSet);
    void Q_TituloPagarAfterEdit(platform::TDataSet* DataSet);
    void Q_TituloPagarBeforePost(platform::TDataSet* DataSet);
    void Q_TituloPagarAfterPost(platform::TDataSet* DataSet);
    void Q_TituloPagarBeforeDelete(platform::TDataSet* DataSet);

    // Fills the current row's supplier columns (document, name, kind of
    // person, account) as the list's query gives them for a stored title: a
    // title made by another window, still unsaved, holds what a read one holds.
    void DadosDoFornecedor();
    // Whether the issue date of the row may be typed: only for a new title of
    // origin "D" while the accounting parameter gives a window of days.
    bool habilitarDataEmissao(platform::TDataSet* DataSet) const;
    // The list's audit write (only while "ativa_log_auditoria" is 0); empties `log`.
    void Registra_Log_Talpo(std::string& log, const std::string& action, const std::string& form);
    // The audit text of the current title, for a change or a delete.
    std::string TextoAuditoria(bool exclusao) const;
    // Whether every rebate occurrence of the title reads as an amount: the
    // save refuses the title while one does not.
    bool AbatimentosLegiveis(const platform::Variant& chave);
    // ALTERA_TITULO_PAGAR of the finance parameters of a company (0 when none).
    int AlteraTituloPagar(const platform::Variant& codigoEmpresa);

    // ---- Receipts, cheque request and the payment-date dialog ----------------
    // The receipt of the selected titles in the layout "IMPRIME_RECIBO_PAGAR"
    // names; on the screen when B_Recibo is the sender, else on the printer.
    void B_ReciboClick(platform::TComponent* Sender);
    void b_solicitacaoClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    void CriaColunasTitulos();
    platform::Variant EmpresaEscolhida() const;
    void AbreComEmpresa(bool comPagFor);
    void AplicaPesquisa();
    void AbreAbatimentos(const platform::Variant& chave);
    void CriaRecibos();
    void LiberaRecibos();
    std::vector<long long> ChavesSelecionadas();
    bool ListaTitulosRecibo();
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

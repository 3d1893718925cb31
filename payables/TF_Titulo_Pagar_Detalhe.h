#pragma once
// The payable title detail window. It has no dataset of its own for the
// title: its MainTable is the payables list's Q_TituloPagar, and its header
// and "Documento" controls are bound to the list's DS_TituloPagar. Around
// the row it shows the title's cost lines and the advance's totals.

#include "framework/TF_DetailGrid2.h"

#include "platform/core/Decimal.h"

namespace platform {
class TDataSource;
class TDBDateEdit;
class TDBText;
class TEdit;
class TDataSet;
class Variant;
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
    platform::TDBEdit* DBEdit_Chave = nullptr; // the key, shown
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
    platform::TDBEdit* DBEdit16 = nullptr;          // daily discount
    platform::TDBEdit* DBEdit8 = nullptr;           // fine
    platform::TDBEdit* dbMultaPerc = nullptr;       // fine as a percentage
    platform::TDBEdit* DBEdit9 = nullptr;           // daily late charge
    platform::TDBEdit* dbMoraPerc = nullptr;        // late charge as a percentage
    platform::TDBEdit* DBEdit12 = nullptr;          // fixed interest amount
    platform::TDBEdit* DBEdit14 = nullptr;          // expenses
    platform::TDBEdit* dbEdtTaxaBoleto = nullptr;   // boleto fee
    platform::TDBText* DBText_ValorLiquido = nullptr;
    platform::TLabel* Label45 = nullptr;            // "Cotação Dia"
    platform::TDBText* DBText28 = nullptr;
    platform::TPanel* pnlFechamentoCambio = nullptr;
    platform::TDBDateEdit* cxDBDateEdit1 = nullptr; // exchange closing date
    platform::TDBEdit* DBEdit3 = nullptr;           // exchange closing rate
    platform::TDBEdit* DBEdit10 = nullptr;          // bank
    platform::TSpeedButton* b_Banco = nullptr;
    platform::TDBMemo* edmObservacao = nullptr;
    platform::TDBMemo* edmObservacaoPagEletronico = nullptr;
    platform::TSpeedButton* b_parcela = nullptr;

    // ---- Datasets ----------------------------------------------------------
    platform::TQuery* Q_Total = nullptr;
    platform::TDataSource* DS_Total = nullptr;
    platform::TPanel* p_Total = nullptr; // an advance's compensation totals
    platform::TDBText* DBText_Saldo = nullptr;
    platform::TQuery* Q_Cotacao = nullptr;
    platform::TQuery* Q_ValorAtualizado = nullptr;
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
    // Regenerates the cost lines of a title that comes from an entry invoice.
    void GeraCustoTituloPagar();
    // The origin choices after a save or when the row enters edit.
    void AjustaOrigens();
    // ---- Amounts, charges, currency and net value ------------------------------
    void dbMultaPercExit(platform::TComponent* Sender);
    void dbMoraPercExit(platform::TComponent* Sender);
    void DBEdit12Exit(platform::TComponent* Sender);
    void DBEdit9Exit(platform::TComponent* Sender);
    void DBEdit16Exit(platform::TComponent* Sender);
    void AdrockDBCalcEdit4Exit(platform::TComponent* Sender);
    void DBComboBox1Exit(platform::TComponent* Sender);
    void DBEdit8Exit(platform::TComponent* Sender);
    void dbEdtTaxaBoletoExit(platform::TComponent* Sender);
    void DBDateEdit2Exit(platform::TComponent* Sender);
    void DBDateEdit3Exit(platform::TComponent* Sender);
    void DBEdit4Exit(platform::TComponent* Sender);
    void DBEdit7Exit(platform::TComponent* Sender);
    void Q_CotacaoBeforeOpen(platform::TDataSet* DataSet);
    void Calcula_Valor_Liquido();
    // The title's net value today (the workstation's date): amount less the
    // rebate, plus fine, late charge and interest once overdue, less the
    // discount or the daily discount, plus the boleto fee. Not rounded.
    platform::Decimal CalculaValorLiquidoTitulo() const;
    // The index's value at the server's date; 1 when it has none.
    platform::Decimal CotacaoIndice(const platform::Variant& indice);
    std::string CifraMoeda(const platform::Variant& indice);
    void AjustaFechamentoCambio();
    // Whether the title has cost lines (the save then checks the due date's distance).
    bool PossuiCustos() const;

    // ---- Cost distribution, instalments and the child records' buttons -----
    platform::TSpeedButton* b_adiciona = nullptr;
    platform::TSpeedButton* b_modifica = nullptr;
    platform::TSpeedButton* b_exclui = nullptr;
    platform::TQuery* Q_Total_Custo = nullptr;
    platform::TDataSource* DS_Total_Custo = nullptr;
    platform::TDBText* DBText_ValorTituloCusto = nullptr; // "Valor Título"
    platform::TDBText* DBText_Distribuido = nullptr;      // "Distribuído"
    platform::TDBText* DBText12 = nullptr;                // "A Distribuir"
    platform::TPanel* Panel12 = nullptr;                  // apportionment table
    platform::TEdit* Edit2 = nullptr;
    platform::TSpeedButton* SpeedButton4 = nullptr;
    platform::TLabel* Label44 = nullptr;
    platform::TSpeedButton* SpeedButton5 = nullptr;

    void Q_Custo_Titulo_PagarAfterOpen(platform::TDataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterInsert(platform::TDataSet* DataSet);
    void Q_Custo_Titulo_PagarBeforePost(platform::TDataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterPost(platform::TDataSet* DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(platform::TDataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterScroll(platform::TDataSet* DataSet);
    void Q_Total_CustoAfterOpen(platform::TDataSet* DataSet);
    // Raises a silent abort after its message when the cost lines do not sum
    // to the title's value (species that require it only).
    void Verifica_Rateio();
    // Saves the title row without a transaction of the window and puts it back into edit.
    void Gravar(platform::TQuery* Titulo);
    void b_adicionaClick(platform::TComponent* Sender);
    void b_modificaClick(platform::TComponent* Sender);
    void b_excluiClick(platform::TComponent* Sender);
    void SpeedButton4Click(platform::TComponent* Sender);
    void Edit2Exit(platform::TComponent* Sender);
    void SpeedButton5Click(platform::TComponent* Sender);
    void b_parcelaClick(platform::TComponent* Sender);
    // The list's search from scratch, after instalments were generated.
    void ReiniciaPesquisaLista();
    void RecarregaTitulo();
    // Payment-instruction buttons.
    platform::TTabSheet* TabSheet3 = nullptr; // "Modalidade Pagamento"
    platform::TSpeedButton* SpeedButton1 = nullptr;
    platform::TSpeedButton* SpeedButton2 = nullptr;
    platform::TSpeedButton* SpeedButton3 = nullptr;
    platform::TPopupMenu* PopupMenu4 = nullptr;
    platform::TMenuItem* MenuItem1 = nullptr;
    platform::TMenuItem* MenuItem2 = nullptr;
    platform::TMenuItem* MenuItem3 = nullptr;
    void SpeedButton1Click(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    // New (0), change (1) or delete (2) of an instruction in its window.
    void AbreModalidade(int acao);
    void ReabreModalidades();

protected:
    void CreateComponents() override;

private:
    void CriaDistribuicaoFinanceira();
    void CriaBotoesModalidade();
    void CriaDialogosDistribuicao();
    void VerificaPrazoMinimoCusto(const platform::Variant& empenho);
    void VerificaContaContabilCusto();
    bool CustoSegueNota();
    static const char* const MensagemCustoDaNota;
    void RecarregaLista(const platform::Variant& chave);
    void ReabreCustos(const platform::Variant& chave);
    void ReabreTotalCusto();
    bool VerificaPermissaoDistribuicao(int acao);
    bool ValorAlterado() const;
    void RegraEmpresaPorReplicacao();
    void RegrasPorAprovacao();
    void TravaFolhaPagamento();
    void TravaTributacao();
    void SemNovoParaContrato();
    void ExibeCotacaoDia(bool recalcula);
    void AvisaDataDesconto();
    void AbrePorTitulo(platform::TQuery* query);
};

// value × 10^digits rounded to a whole number, a tie going to the even one,
// divided by 100: with 2 digits, the nearest cent.
platform::Decimal ArredondaValor(int digits, const platform::Decimal& value);

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

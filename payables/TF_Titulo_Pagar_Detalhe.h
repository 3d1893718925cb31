#pragma once
// The payable title detail window. It has no dataset of its own for the
// title: its MainTable is the payables list's Q_TituloPagar, and its header
// and "Documento" controls are bound to the list's DS_TituloPagar. Around
// the row it shows the title's cost lines and the advance's totals.

#include "framework/TF_DetailGrid2.h"

#include "helpers/Rotinas.h"
#include "platform/core/Decimal.h"
#include "platform/ui/Keys.h"

#include <memory>
#include <vector>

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
class TToolButton;
class TGroupBox;
class TColumn;
class TPopupMenu;
class TMenuItem;
class TCustomDBGrid;
struct TDBGridCellColors;
namespace report {
class TReport;
class TReportPipeline;
class TReportImage;
class TReportLabel;
class TReportDBText;
} // namespace report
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
    platform::TToolButton* ToolButton1 = nullptr; // the divider before "G&erar Parcelas"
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
    void Novo1Click(platform::TComponent* Sender);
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
    void Q_CotacaoAfterOpen(platform::TDataSet* DataSet);
    void AbreCotacao();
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
    // Saves the title row outside a transaction (and a pending invoice unlink)
    // and puts it back into edit; on failure back into edit, the error raised.
    void Gravar(platform::TDataSet* DataSet);
    void PageControl1Change(platform::TComponent* Sender);

    // ---- Header and payee look-ups -------------------------------------------
    platform::TTabSheet* tbFavorecido = nullptr; // "Favorecido"
    platform::TDBEdit* edtFavorecido = nullptr;
    platform::TSpeedButton* btnFavorecido = nullptr;
    platform::TLabel* lblCNPJ = nullptr;
    platform::TDBEdit* DBEdit_CGCFavorecido = nullptr;
    platform::TQuery* Q_Aux = nullptr; // the document mask of the payee's kind
    void b_EmpresaClick(platform::TComponent* Sender);
    void DBEdit20Exit(platform::TComponent* Sender);
    void B_LocalClick(platform::TComponent* Sender);
    void DBEdit13Exit(platform::TComponent* Sender);
    void B_EspecieClick(platform::TComponent* Sender);
    void DBEdit15Exit(platform::TComponent* Sender);
    void DBEdit1Exit(platform::TComponent* Sender);
    void b_FornecedorClick(platform::TComponent* Sender);
    void DBEdit2Exit(platform::TComponent* Sender);
    void btnFavorecidoClick(platform::TComponent* Sender);
    void edtFavorecidoExit(platform::TComponent* Sender);
    void edtFavorecidoKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void b_BancoClick(platform::TComponent* Sender);
    void DBEdit10Exit(platform::TComponent* Sender);
    void b_indiceClick(platform::TComponent* Sender);

    // ---- Origins -------------------------------------------------------------
    platform::TLabel* Label40 = nullptr; // "Contrato"
    platform::TDBEdit* DBEdit18 = nullptr;
    platform::TSpeedButton* B_Contrato = nullptr;
    platform::TLabel* lblDocumento = nullptr;
    platform::TDBEdit* dbdtDocumento = nullptr;
    platform::TSpeedButton* b_Matricula = nullptr;
    platform::TGroupBox* gbNotaEntrada = nullptr;
    platform::TGroupBox* gbTipoBaixa = nullptr;
    platform::TQuery* Q_NotaEntrada = nullptr;
    platform::TDataSource* DS_NotaEntrada = nullptr;
    platform::TDBGrid* DBGrid_NotaEntrada = nullptr;
    platform::TSpeedButton* SpeedButton6 = nullptr;        // "&Vencimentos"
    platform::TSpeedButton* B_AnexosNotaEntrada = nullptr; // " &Anexos"
    platform::TPopupMenu* PopupMenuNotaEntrada = nullptr;
    platform::TMenuItem* Vencimentos1 = nullptr;
    platform::TQuery* Q_TipoBaixa = nullptr;
    platform::TDataSource* DS_TipoBaixa = nullptr;
    platform::TDBGrid* DBGrid_TipoBaixa = nullptr;
    platform::TTabSheet* tbs_Conversao = nullptr; // "Conversão"
    platform::TQuery* Q_ConversaoOrigem = nullptr;
    platform::TQuery* Q_ConversaoDestino = nullptr;
    platform::TDBGrid* dbg_Origem = nullptr;
    platform::TDBGrid* dbg_Destino = nullptr;
    platform::TTabSheet* tabTitulosAdiantamento = nullptr; // "Títulos de Adiantamento"
    platform::TQuery* Q_TitulosAdiantamento = nullptr;
    platform::TDBGrid* DBGrid_TitulosAdiantamento = nullptr;
    platform::TQuery* Q_Conversao = nullptr; // conversions whose destination is the title
    void RG_OrigemEnter(platform::TComponent* Sender);
    void RG_OrigemClick(platform::TComponent* Sender);
    void RG_OrigemChange(platform::TComponent* Sender);
    void RG_OrigemExit(platform::TComponent* Sender);
    void B_ContratoClick(platform::TComponent* Sender);
    void DBEdit18Exit(platform::TComponent* Sender);
    void b_MatriculaClick(platform::TComponent* Sender);
    void habilita_origem_previsao();
    void desabilita_origem_avulso();
    void Q_NotaEntradaBeforeOpen(platform::TDataSet* DataSet);
    void Q_NotaEntradaAfterOpen(platform::TDataSet* DataSet);
    void Q_NotaEntradaAfterScroll(platform::TDataSet* DataSet);
    // "&Vencimentos": the due dates of the current invoice.
    void SpeedButton6Click(platform::TComponent* Sender);
    // " &Anexos": the attachments of the current invoice and of its titles.
    void B_AnexosNotaEntradaClick(platform::TComponent* Sender);
    // The conversion grids: the title shown in navy and bold.
    void DesenhaConversao(platform::TCustomDBGrid* Grade, int RecNo, bool Selecionada, platform::TDBGridCellColors& Cores);
    void Q_TipoBaixaAfterOpen(platform::TDataSet* DataSet);
    void Q_TitulosAdiantamentoAfterOpen(platform::TDataSet* DataSet);
    void Q_ConversaoOrigemAfterOpen(platform::TDataSet* DataSet);
    void Q_ConversaoDestinoAfterOpen(platform::TDataSet* DataSet);
    // Item index of an origin letter, -1 when the choice does not offer it.
    int ItemDaOrigem(const std::string& origem) const;

    // ---- Payment instructions ------------------------------------------------------
    platform::TTabSheet* TabSheet4 = nullptr; // "Modalidade Pagamento"
    platform::TQuery* Q_Titulo_Modalidade = nullptr;
    platform::TUpdateSQL* Upd_Titulo_Modalidade = nullptr;
    platform::TDataSource* DS_Titulo_Modalidade = nullptr;
    platform::TQuery* Q_Total_Modalidade = nullptr;
    platform::TQuery* Q_Baixa = nullptr;
    platform::TDBGrid* DBGrid3 = nullptr;
    platform::TDBText* DBText_ValorCarteira = nullptr; // "Valor Carteira"
    platform::TSpeedButton* SpeedButton1 = nullptr; // "Ad&iciona"
    platform::TSpeedButton* SpeedButton2 = nullptr; // "&Modifica"
    rotinas::TCheckCPF CheckCPF1;
    rotinas::TCheckCGC CheckCGC1;
    void Q_Titulo_ModalidadeAfterOpen(platform::TDataSet* DataSet);
    void Q_Titulo_ModalidadeAfterInsert(platform::TDataSet* DataSet);
    void Q_Titulo_ModalidadeBeforePost(platform::TDataSet* DataSet);
    void ValidaDocumentoFavorecido();
    // What was paid of the title outside its instructions, less reversals.
    platform::Decimal ValorBaixadoSemModalidade();
    // Save the title and open the instruction window on a new or the current
    // instruction; both reopen the instructions and their totals afterwards.
    void AdicionaModalidade();
    void ModificaModalidade();
    void ReabreModalidades();

    // ---- Payment history (Q_Baixa above), its summary and print ---------------
    platform::TTabSheet* TabSheet3 = nullptr; // "Histórico Pagamento"
    platform::TDataSource* DS_Baixa = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TQuery* Q_ConfigTalpo = nullptr;
    platform::TQuery* Q_Resumo = nullptr;
    platform::TDataSource* DS_Resumo = nullptr;
    platform::TPanel* Panel3 = nullptr;
    platform::TPanel* pLegenda = nullptr;
    platform::TPanel* pMoedaNacional = nullptr;
    platform::TPanel* pCotacao = nullptr;
    platform::TPanel* pMoedaEstrangeira = nullptr;
    platform::TLabel* lbMoedaNacional = nullptr;
    platform::TLabel* lbMoedaEstrangeira = nullptr;
    platform::TLabel* LbNacional = nullptr;
    platform::TLabel* LbEstrangeira1 = nullptr;
    platform::TLabel* LbEstrangeira2 = nullptr;
    platform::TDBText* DBText10 = nullptr; // national liquidated
    platform::TDBText* DBText27 = nullptr; // first foreign liquidated
    platform::TDBText* DBText15 = nullptr; // second foreign liquidated
    platform::TDBText* DBText11 = nullptr; // "Em Aberto"
    platform::TSpeedButton* b_imprimir = nullptr;
    platform::TPopupMenu* PopupMenuBaixa = nullptr;
    platform::TMenuItem* MenuItem6 = nullptr;
    platform::report::TReport* RB_Relatorio = nullptr;
    platform::TTabSheet* TabSheet7 = nullptr; // "Histórico Cancelamento PagFor"
    platform::TQuery* Q_HistoricoCancelamentoPagFor = nullptr;
    platform::TDataSource* DS_HistoricoCancelamentoPagFor = nullptr;
    platform::TTabSheet* tbsHistoricoAprovacao = nullptr; // "Histórico Aprovação"
    platform::TQuery* Q_HistoricoAprovacao = nullptr;
    platform::TDataSource* DS_HistoricoAprovacao = nullptr;
    platform::TQuery* Q_Parametros = nullptr;
    void Q_BaixaAfterOpen(platform::TDataSet* DataSet);
    void Q_ResumoAfterOpen(platform::TDataSet* DataSet);
    void Q_ParametrosBeforeOpen(platform::TDataSet* DataSet);
    void DBGrid1DrawColumnCell(platform::TCustomDBGrid* Sender, int RecNo, platform::TColumn* Column, bool Selected,
                               platform::TDBGridCellColors& Colors);
    void b_imprimirClick(platform::TComponent* Sender);
    void MenuItem6Click(platform::TComponent* Sender);
    void RB_RelatorioBeforePrint(platform::report::TReport* Report);
    void ExibePainelMoeda(bool F);
    bool PainelMoedaTitulo();
    // Show: captions, the history, its summary and the other history pages.
    void AbreHistoricoPagamento();
    // The page shown: the summary laid out for the title's currency.
    void MostraHistoricoPagamento();
    // Reopens the history with its full text for the title and today.
    void AbreBaixa();

    // ---- Occurrences and cancelled settlements ----------------------------------
    platform::TTabSheet* TabSheet5 = nullptr; // "Ocorrências"
    platform::TDBGrid* DBGrid4 = nullptr;
    platform::TSpeedButton* b_add_ocorrencia = nullptr;
    platform::TSpeedButton* b_del_ocorrencia = nullptr;
    platform::TQuery* Q_HistoricoOcorrencia = nullptr;
    platform::TUpdateSQL* Upd_HistoricoOcorrencia = nullptr;
    platform::TDataSource* DS_HistoricoOcorrencia = nullptr;
    platform::TTabSheet* tbHistoricoCancelamentoBaixa = nullptr;
    platform::TQuery* Q_HistoricoCancelamento = nullptr;
    platform::TDataSource* DS_HistoricoCancelamento = nullptr;
    platform::TDBGrid* DBGridHistoricoCancelamento = nullptr;
    platform::TPopupMenu* PopupMenuOcorrencias = nullptr;
    platform::TMenuItem* Adiciona2 = nullptr;
    platform::TMenuItem* Exclui2 = nullptr;
    void b_add_ocorrenciaClick(platform::TComponent* Sender);
    void b_del_ocorrenciaClick(platform::TComponent* Sender);
    void Adiciona2Click(platform::TComponent* Sender);
    void Exclui2Click(platform::TComponent* Sender);
    // A click on the "Descrição" cell shows the occurrence's remark.
    void DBGrid4CellClick(platform::TColumn* Column);
    void Q_HistoricoOcorrenciaAfterInsert(platform::TDataSet* DataSet);
    void Q_HistoricoOcorrenciaBeforePost(platform::TDataSet* DataSet);
    void Q_HistoricoOcorrenciaAfterPost(platform::TDataSet* DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(platform::TDataSet* DataSet);
    void Q_HistoricoCancelamentoAfterOpen(platform::TDataSet* DataSet);

    // ---- Attachments ------------------------------------------------------------
    platform::TTabSheet* tabAnexos = nullptr; // "Anexos"
    platform::TQuery* Q_TituloPagarAnexos = nullptr;
    platform::TUpdateSQL* UPD_TituloPagarAnexos = nullptr;
    platform::TDataSource* DS_TituloPagarAnexos = nullptr;
    platform::TDBGrid* cxGridAnexosDBTV = nullptr;
    platform::TSpeedButton* B_AdicionaAnexos = nullptr;
    platform::TSpeedButton* B_ModificaAnexos = nullptr;
    platform::TSpeedButton* B_ExcluiAnexos = nullptr;
    void tabAnexosShow(platform::TComponent* Sender);
    void Q_TituloPagarAnexosAfterOpen(platform::TDataSet* DataSet);
    void Q_TituloPagarAnexosAfterInsert(platform::TDataSet* DataSet);
    void Q_TituloPagarAnexosBeforePost(platform::TDataSet* DataSet);
    // Run by the attachment dialog's save, after the row is written.
    void GravaArquivoAnexado();
    void B_AdicionaAnexosClick(platform::TComponent* Sender);
    void B_ModificaAnexosClick(platform::TComponent* Sender);
    void B_ExcluiAnexosClick(platform::TComponent* Sender);
    // The link of the file-name column: the stored file, opened.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(platform::TComponent* Sender);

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
    // Payment-instruction buttons beside the page's grid.
    platform::TSpeedButton* SpeedButton3 = nullptr; // "Excl&ui"
    platform::TPopupMenu* PopupMenu4 = nullptr;
    platform::TMenuItem* MenuItem1 = nullptr;
    platform::TMenuItem* MenuItem2 = nullptr;
    platform::TMenuItem* MenuItem3 = nullptr;
    void SpeedButton1Click(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void DBGrid3DblClick(platform::TComponent* Sender);
    // New (0), change (1) or delete (2) of an instruction in its window.
    void AbreModalidade(int acao);

protected:
    void CreateComponents() override;

private:
    void CriaModalidade();
    void CriaJanelaModalidade();
    void CriaHistoricoPagamento();
    void CriaRelatorioHistorico();
    void LegendasMoeda();
    void AbreResumo();
    void AjustaResumoRelatorio();
    std::vector<std::shared_ptr<platform::report::TReportPipeline>> pipelinesHistorico;
    platform::report::TReportPipeline* BDE_Q_Titulo_Pagar = nullptr;
    platform::report::TReportImage* ppImageLogo = nullptr;
    platform::report::TReportLabel* ppLabelLiquidadoN = nullptr;
    platform::report::TReportDBText* ppDBLiquidadoN = nullptr;
    platform::report::TReportLabel* ppLabelLiquidadoE = nullptr;
    platform::report::TReportDBText* ppDBLiquidadoE = nullptr;
    platform::report::TReportLabel* ppLabelAberto = nullptr;
    platform::report::TReportDBText* ppDBAberto = nullptr;
    void AbreTotalModalidade();
    void AbreModalidadesDoTitulo();
    platform::Decimal ModalidadeEmAberto() const;
    void VerificaPorBanco(int banco, int tipo);
    void AjustaTipoConta();
    void RegrasPixChave(int banco);
    void RegrasPixQrCode(int banco);
    void VerificaTetoModalidade();
    void VerificaValorBoleto();
    void VerificaContaBradesco(const std::string& modalidade);
    void VerificaMesmoBanco(int banco, const std::string& modalidade);
    void ExigeDadosBoleto();
    void VerificaCodigoBarras(int banco, const std::string& modalidade);
    void VerificaSicoob(const std::string& modalidade);
    void FormDestroy(platform::TComponent* Sender);
    void CriaOcorrencias();
    void AbreOcorrencias();
    void CriaAnexos();
    void CriaDialogoAnexos();
    void AbreAnexos();
    void AtivaBotoesAnexos();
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
    void SemNovo();
    void ExibeCotacaoDia(bool recalcula);
    void AvisaDataDesconto();
    void AbrePorTitulo(platform::TQuery* query);

    void CriaConsultasCabecalho();
    void CriaOrigens();
    void LigaTeclasF3();
    void VerificaEmpresaPermitida(const platform::Variant& codigoEmpresa, platform::TWinControl* controle);
    void DefineLocalCobranca();
    void RotuloDocumentoFavorecido(const std::string& tipoPessoa);
    void AvisaPedidoCheque();
    void RegrasLocalMetodoC();
    bool PrazoMinimoAtendido();
    void LayoutNotaEntrada();
    void AbrePaginasOrigem();
    void DesvinculaNotasPendentes();
    void LigaDesvinculoNaGravacao();

    int oldOrigem = -1;
    std::string sql_baixa;
    // The choice's item of the conversion and of the payroll.
    int itemConversao = 5;
    int itemFolha = 6;
    // An origin change asked to unlink the title's entry invoices: done by
    // the next save, inside its transaction, and forgotten when not saved.
    bool desvincula_notas = false;
    bool restaurandoOrigem = false; // a declined change puts the previous origin back
};

// The title number with the characters a bank file cannot carry replaced:
// accented vowels lose the accent, a few symbols become ".", the rest stays.
std::string NormalizaNumeroTitulo(const std::string& numero);

// value × 10^digits rounded to a whole number, a tie going to the even one,
// divided by 100: with 2 digits, the nearest cent.
platform::Decimal ArredondaValor(int digits, const platform::Decimal& value);

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

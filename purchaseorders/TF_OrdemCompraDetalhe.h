#pragma once
// The edit window of one cattle purchase order. The order list creates it for
// one New, Change or Delete (or one situation action), and it edits the
// list's own row (F_OrdemCompra->MainTable) through the record-edit protocol;
// the window owns only the datasets of what hangs off the order.
//
// While the window is shown the session's package variable
// pkg_lote_abate_preco.g_gerar_registros is 1 (set by the show handler, back
// to 0 when the window closes, also when it closes on an error). Its toolbar
// and editing controls follow the order's situation, the company's purchase
// parameters and the user's permissions (AtivaBotoes and the locks).

#include "purchaseorders/TCF_OrdemCompraDetalhe.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Variant.h"
#include "platform/ui/Keys.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace integrations {
class tNicePlanetAPI;
}

namespace platform {
class TDataSet;
struct TStatement;
class TColumn;
class TcxCustomGridView;
class TcxGridColumn;
struct TcxCellColors;
class TRDprint;
class Variant;
namespace report {
class TReport;
class TReportBand;
class TReportPipeline;
} // namespace report
} // namespace platform

class TF_Titulo_Pagar_Detalhe;

// The commission an agent earns by species: the commission type, whether it
// is a percentage per species (1) and whether a negotiation may change the rate.
struct TComissaoEspecie {
    int idEspecieComissao = 0;
    int utiliza = 0;
    int permite_alterar_aliquota = 0;
};

class TF_OrdemCompraDetalhe : public TCF_OrdemCompraDetalhe {
public:
    using TCF_OrdemCompraDetalhe::TCF_OrdemCompraDetalhe;

    // ---- The advances tab ----------------------------------------------------
    platform::TSpeedButton* SpeedButton18 = nullptr; // "Inclui Adiantamento na Ordem de Compra"
    platform::TSpeedButton* SpeedButton19 = nullptr; // "Altera Adiantamento da Ordem de Compra"
    platform::TSpeedButton* SpeedButton20 = nullptr; // "Exclui Adiantamento da Ordem de Compra"
    platform::TSpeedButton* SpeedButton8 = nullptr;  // the advance's receipt
    platform::TQuery* Q_Total_Adiantamento = nullptr;
    platform::TDataSource* DS_Total_Adiantamento = nullptr;
    platform::TDBText* DBTextValorTotal = nullptr; // "Valor Total"
    platform::TDBText* DBTextTotalSim = nullptr;   // "Dedução no Acerto"

    // ---- State ---------------------------------------------------------------
    bool v_atualizando_situacao = false;
    bool v_modifica = false;
    double v_id_modifica_oc = 0;
    int gera_faturamento_ordem_compra = 0;
    int digita_funrural_ordem_compra = 0;
    bool digita_comissao = false;
    double v_aliquota_funrural = 0;
    // Time-outs of the webhook post of an approval (the connection's own when unset).
    std::optional<std::chrono::milliseconds> WebhookConnectTimeout;
    std::optional<std::chrono::milliseconds> WebhookReadTimeout;

    // ---- Handlers --------------------------------------------------------------
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void DesfazDescricaoDaAbertura();
    void FormDestroy(platform::TComponent* Sender);
    void FormKeyPress(platform::TComponent* Sender, char& Key);
    void SpeedButton25Click(platform::TComponent* Sender); // close or undo close
    void SpeedButton28Click(platform::TComponent* Sender); // cancel or undo cancel
    void SpeedButton38Click(platform::TComponent* Sender); // approve or undo approval
    // "Gera Título" of the advances tab: creates the payable title of the
    // current advance, or opens the one it has.
    void SpeedButton7Click(platform::TComponent* Sender);
    void Q_AdiantamentoAfterScroll(platform::TDataSet* DataSet);
    void btnModificarClick(platform::TComponent* Sender);  // reopen an approved order
    void B_NovoClick(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);
    void PageControl1Change(platform::TComponent* Sender);
    void PageControl2Change(platform::TComponent* Sender);
    void pageControlItensChange(platform::TComponent* Sender);
    void Q_PrincipalBeforeOpen(platform::TDataSet* DataSet);
    void Q_ContratoVendaAfterOpen(platform::TDataSet* DataSet);
    // The colour an item row is drawn in: red while awaiting price release.
    platform::TColor DBGrid13DrawColumnCell(int RecNo, bool FocusedSelected) const;

    // ---- General data: the header's look-ups -----------------------------------
    // Each exit handler puts the list's row into edit, looks the typed code up,
    // fills the dependent fields or shows its message; a refusal ends in a
    // silent abort, the row keeping what was typed.
    void DBEdit1Enter(platform::TComponent* Sender);
    void DBEdit1Exit(platform::TComponent* Sender);
    void DBEdit2Exit(platform::TComponent* Sender);
    void DBEdit3Enter(platform::TComponent* Sender);
    void DBEdit3Exit(platform::TComponent* Sender);
    void DBEdt_ProcedenciaExit(platform::TComponent* Sender);
    void DBEDT_ResponsavelAbateExit(platform::TComponent* Sender);
    void DBEdit6Exit(platform::TComponent* Sender);
    void DBEdit4Exit(platform::TComponent* Sender);
    void DBEdit5Enter(platform::TComponent* Sender);
    void DBEdit5Exit(platform::TComponent* Sender);
    // F3 runs the field's search button.
    void DBEdit1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit2KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit3KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdt_ProcedenciaKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit4KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit6KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    // The searches: the lookup dialog's choice goes into the field, whose
    // exit handler then runs.
    void SpeedButton12Click(platform::TComponent* Sender);
    void SpeedButton9Click(platform::TComponent* Sender);
    void SpeedButton10Click(platform::TComponent* Sender);
    void b_destino_abateClick(platform::TComponent* Sender);
    void BTN_ResponsavelAbateClick(platform::TComponent* Sender);
    void b_transportadoraClick(platform::TComponent* Sender);
    void b_moedaClick(platform::TComponent* Sender);
    void cxDBRadioGroup1Click(platform::TComponent* Sender);
    void AdrockDBRadioGroup1Click(platform::TComponent* Sender);
    // Reopens Q_Entidade on the entity with this code.
    void AtivaEntidade(const platform::Variant& Codigo);
    // The responsible panel for the slaughter type, and its default (the rancher).
    void AtualizaResponsavelAbate(const std::string& TipoAbate);
    // Commission by species.
    TComissaoEspecie ComissaoEspecie(const std::string& CodigoAssessor);
    double aliquotaComissaoEspecie(int IdTipoComissao, int IdEspecie);
    void AtualizaComissaoEspecie();
    void DigitaValorComissao();
    void HabilitaValorComissao(bool Habilita);
    // The rancher's signature card.
    void AtualizaCartaoAssinatura();
    void AbreCartaoAssinatura();
    void bVisualizarCartaoAssinaturaClick(platform::TComponent* Sender);
    // The Funrural rate label and v_aliquota_funrural, for the rancher.
    void atualizaAliquotaFunrural();

    // ---- Lists of a lot on the text printer ------------------------------------------
    // The text printer the weighing lists print on, and the key range of the
    // weighings a list prints (the print action sets the last key, the lists
    // the first).
    platform::TRDprint* RDprint1 = nullptr;
    double primeira_cabeca = 0;
    double ultima_cabeca = 0;
    // The print action of the lots tab: saves pending lot edits and prints the
    // focused lot's list that the setting LAYOUT_ROMANEIO_ORDEM_COMPRA names.
    void SpeedButton3Click(platform::TComponent* Sender);
    void SpeedButton5Click(platform::TComponent* Sender);
    // The order's slaughter date, set by the print action for the lists.
    platform::TDateTime data_abate;

    // ---- The detail's own print layouts of a lot -----------------------------------
    // "LAYOUT_H": the slaughter list and its two summaries.
    platform::TQuery* Q_RomaneioAbate = nullptr;
    platform::TQuery* Q_ResumoRomaneioAbate = nullptr;
    platform::TQuery* Q_ResumoEspecieRomaneioAbate = nullptr;
    platform::report::TReport* rbRelatorioRomaneioAbate = nullptr;
    // "LAYOUT_M": the weighing list, its species groups and summary tables.
    platform::TQuery* Q_LayoutM = nullptr;
    platform::TQuery* Q_TotalGeral = nullptr;
    platform::TQuery* Q_Classificacao = nullptr;
    platform::TQuery* Q_Tipificacao = nullptr;
    platform::TQuery* Q_Qualidade = nullptr;
    platform::TQuery* Q_TotalGeralPreco = nullptr;
    platform::TQuery* Q_ValorAnimal = nullptr;
    platform::TQuery* Q_Condenados = nullptr;
    platform::report::TReport* ppLayout_M = nullptr;
    platform::report::TReport* ppSubCondenados = nullptr;
    void ppHeaderBand1BeforePrint(platform::report::TReportBand* Sender);
    void rbRelatorioRomaneioAbateBeforePrint(platform::report::TReport* Sender);
    void Q_RomaneioAbateAfterOpen(platform::TDataSet* DataSet);
    void ppLayout_MBeforePrint(platform::report::TReport* Sender);
    void ppGroupHeaderBand2BeforePrint(platform::report::TReportBand* Sender);
    void Q_LayoutMAfterOpen(platform::TDataSet* DataSet);
    void Q_CondenadosAfterOpen(platform::TDataSet* DataSet);
    // "Visualizar Tudo": after the login confirmation, shows or hides the
    // carcass-weighing generation.
    void Visualizar1Click(platform::TComponent* Sender);
    void Qr_OrdemComprasGuiaAfterOpen(platform::TDataSet* DataSet);
    // Whether the order's settlements are grouped by the animals' age: the
    // purchase parameter of the company of the list's production line, read
    // from the database on every call.
    bool AgruparPorIdade() const;
    // The settlement release of a contract-priced order, or its undo, chosen
    // by the button's caption.
    void btnLiberarAcertoClick(platform::TComponent* Sender);
    // Opens the order's settlements.
    void btnAcertoClick(platform::TComponent* Sender);

    // ---- Routines ----------------------------------------------------------------
    // The buttons by situation, the approval lock, the discount buttons by the
    // first lot and the settlement button, for the list's MainTable.
    void AtivaBotoes(platform::TQuery*& M_Table);
    // The purchase-authority lock.
    void HabilitaEdicaoPorAlcada();
    // The lot cancel and return buttons.
    void HabilitaBotoesLote();
    // Reopens the items for the current order.
    void AtivaQuery();
    // Whether items may still be added to an approved or received order.
    bool habilitaBotaoInclui();
    // The order's situation as stored in the database ("PE" when blank or
    // when there is no such order); without a key, the current order's.
    std::string situacao_ordem_compra();
    std::string situacao_ordem_compra(double v_id_ordem_comrpa);

    // ---- Situations ----------------------------------------------------------------
    // Each decides between the action and its undo by the row's "Situação",
    // asks the user, calls the database package, writes the stored situation
    // back into the row and answers whether it ran (false: the user said No).
    // A failed check shows its message and ends with a silent abort.
    bool Fechar(platform::TQuery*& M_Table);
    bool Cancelar(platform::TQuery*& M_Table);
    // In one transaction with the webhook post; on any failure it is rolled
    // back and the row shows the situation the database holds afterwards.
    bool Aprovar(platform::TQuery*& M_Table);
    // Writes the stored situation into the row without the list's checks,
    // posts, applies and commits the cache, and leaves the row in edit.
    void AtualizaSituacao(platform::TQuery*& M_Table);
    // Posts the order to the webhook ("I" approval, "D" undo) when the
    // resource is enabled; a failure raises "Erro ao comunicar com o WebHooks".
    void EnviaWebhookOrdemCompra(const std::string& Id, const std::string& Operacao);
    bool ValidaNumeroMonitoramento();
    // The party fields and their buttons, when approval is in use.
    void HabilitaPartes(bool Habilitar);
    // The password and the employee's right to change negotiated values.
    bool AutorizaAlteracaoNegociado();

    // ---- Monitoring tab -----------------------------------------------------------
    // The three request buttons (origin, receiving property, new request):
    // reads the property's open request, or asks the request dialog and opens
    // a new one with the monitoring service. The reread button reads the
    // current request again. Both reopen the list and refresh the captions.
    void btnIntegracaoNicePlanetClick(platform::TComponent* Sender);
    void btnAtualizaSolicitacaoClick(platform::TComponent* Sender);
    void Q_OrdemCompraMonitoramentoAfterInsert(platform::TDataSet* DataSet);
    void Q_OrdemCompraMonitoramentoAfterPost(platform::TDataSet* DataSet);
    void Q_OrdemCompraMonitoramentoAfterScroll(platform::TDataSet* DataSet);
    // "Solicitar Monitoramento" or "Consultar Monitoramento" on the two
    // property buttons, from the current request row.
    void AtualizaBotoesMonitoramento();
    // Time-outs of the monitoring client (its own when unset).
    std::optional<std::chrono::milliseconds> MonitoramentoConnectTimeout;
    std::optional<std::chrono::milliseconds> MonitoramentoReadTimeout;

    // The glyph a situation button shows: "Fechar", "Cancelar", "Aprovar" or
    // "Retorna" (the undo glyph).
    // Items tab: the item buttons, the item dataset's events, the order
    // totals and the discount tables that follow the order's species.
    void SpeedButton6Click(platform::TComponent* Sender);  // new item
    void SpeedButton11Click(platform::TComponent* Sender); // change item
    void SpeedButton13Click(platform::TComponent* Sender); // delete item
    void Q_Item_Ordem_Compra_GadoAfterOpen(platform::TDataSet* DataSet);
    void Q_Item_Ordem_Compra_GadoAfterInsert(platform::TDataSet* DataSet);
    void Q_Item_Ordem_Compra_GadoBeforePost(platform::TDataSet* DataSet);
    void Q_Item_Ordem_Compra_GadoBeforeDelete(platform::TDataSet* DataSet);
    void CalculaTotais();
    void InsereTabelasDescontoEspecie(double IdOrdem, double IdEspecie, double Empresa);
    void RemoveTabelasDescontoEspecie(double IdItem, double IdOrdem, double IdEspecie, double Empresa);
    bool validarLoteEncerradoComNegociacaoOC();
    // The order's buyer: the employee search, F3, and the check on leaving.
    void SpeedButton14Click(platform::TComponent* Sender);
    void DBEdit7KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBEdit7Exit(platform::TComponent* Sender);
    // The purchase parameters the item dialog reads too.
    double ParametroDeCompra(const char* Campo) const { return ValorParametroCompra(Campo); }
    bool ParametroDaEmpresa(const char* Campo) const { return Parametro(Campo); }

    // ---- Payment terms tab ---------------------------------------------------------
    // Rows are typed in the grid and stored one by one as each post succeeds.
    void SpeedButton15Click(platform::TComponent* Sender); // append a row
    void SpeedButton16Click(platform::TComponent* Sender); // delete the current row at once
    void Q_Forma_PagamentoBeforeOpen(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoAfterOpen(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoBeforeInsert(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoAfterInsert(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoNewRecord(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoBeforePost(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoAfterPost(platform::TDataSet* DataSet);
    void Q_Forma_PagamentoCalcFields(platform::TDataSet* DataSet);
    void view_FormaPagamentoCodigoPropertiesButtonClick(platform::TComponent* Sender);
    void view_FormaPagamentoCodigoPropertiesEditValueChanged(platform::TComponent* Sender);
    void view_FormaPagamentoEspeciePropertiesButtonClick(platform::TComponent* Sender);
    void view_FormaPagamentoEspeciePropertiesEditValueChanged(platform::TComponent* Sender);
    void view_FormaPagamentoFocusedItemChanged(platform::TcxCustomGridView* Sender,
                                               platform::TcxGridColumn* APrevFocusedItem,
                                               platform::TcxGridColumn* AFocusedItem);
    // The colours of a cell: red for a row whose instalment exceeds the day's
    // cash, under purchase-authority control.
    void view_FormaPagamentoCustomDrawCell(platform::TcxCustomGridView* Sender, int RecNo,
                                           platform::TcxGridColumn* Column, platform::TcxCellColors& Colors);
    // The current row's cash of its due date, instalment and status.
    void AtualizaParcelaFormaPagamento();
    // Opens the daily purchase cash from the current row's due date.
    void btnDisponibilidadeCaixaClick(platform::TComponent* Sender);
    // ---- Lots and lot prices ("Acerto" of the lots tab) -------------------------
    platform::TSpeedButton* SpeedButton1 = nullptr;        // "Altera Preços do Lote "
    platform::TSpeedButton* SpeedButton2 = nullptr;        // "Gera Pesagem das Carcaças"
    platform::TSpeedButton* SpeedButton4 = nullptr;        // "Alterar Classificação"
    platform::TSpeedButton* SpeedButton5 = nullptr;        // "Imprimir Acerto"
    platform::TSpeedButton* b_LiberaFaturamento = nullptr; // release for invoicing
    platform::TCheckBox* cbxReciboUnico = nullptr;         // "Imprimir recibo único"
    platform::TQuery* Q_PesagemCarcaca = nullptr;
    platform::TQuery* Q_TotalLoteAbatePreco = nullptr;
    platform::TQuery* Q_TotalLAPreco = nullptr;
    platform::TQuery* Q_VerificaAcerto = nullptr;
    platform::TQuery* Q_BuscaPeso = nullptr;
    platform::TDataSource* DS_TotalLAPreco = nullptr;
    // The lot last clicked while exactly one lot was selected.
    double id_lote_abate = 0;

    void Q_LoteAbateAfterInsert(platform::TDataSet* DataSet);
    void Q_LoteAbateAfterPost(platform::TDataSet* DataSet);
    void Q_LoteAbateAfterDelete(platform::TDataSet* DataSet);
    void cxGrid2DBTableView1FocusedRecordChanged(platform::TComponent* Sender);
    void cxGrid2DBTableView1CellClick(platform::TComponent* Sender);
    void cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged(platform::TComponent* Sender);
    // A lot cancelled for invoicing is written in red.
    void cxGrid2DBTableView1CustomDrawCell(platform::TcxCustomGridView* Sender, int RecNo,
                                           platform::TcxGridColumn* Column, platform::TcxCellColors& Colors);
    void Q_LoteAbatePrecoBeforeOpen(platform::TDataSet* DataSet);
    void Q_LoteAbatePrecoAfterOpen(platform::TDataSet* DataSet);
    void Q_LoteAbatePrecoBeforeInsert(platform::TDataSet* DataSet);
    void Q_LoteAbatePrecoBeforePost(platform::TDataSet* DataSet);
    void Q_LoteAbatePrecoAfterPost(platform::TDataSet* DataSet);
    void Q_LoteAbatePrecoAfterScroll(platform::TDataSet* DataSet);
    void PageControlPrecosLoteChange(platform::TComponent* Sender);
    void PoeGradePrecosNaAba();
    void Q_TotalLAPrecoAfterOpen(platform::TDataSet* DataSet);
    // The price grid: the price-change mode, each line's editable cells, the
    // typed values' recalculation, the pickers and the drawing.
    platform::TDataSource* DS_EspecieGado = nullptr;
    platform::TDataSource* DS_EspecieGadoPauta = nullptr;
    void SpeedButton1Click(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1CellClick(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1CustomDrawCell(platform::TcxCustomGridView* Sender, int RecNo,
                                                 platform::TcxGridColumn* Column, platform::TcxCellColors& Colors);
    void cxGrid1DBBandedTableView1CLASSIFICACAOPropertiesButtonClick(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1TIPIFICACAOPropertiesButtonClick(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1DESCRICAOPropertiesButtonClick(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1QUANTIDADEPropertiesValidate(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1PESOPropertiesValidate(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1QUANTIDADE_ACERTOPropertiesValidate(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1DESCONTOEFETUADOPropertiesValidate(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1VALOR_UNITARIOPropertiesValidate(platform::TComponent* Sender);
    void cxGrid1DBBandedTableView1ESPECIEPESAGEMPropertiesValidate(platform::TComponent* Sender);
    void cxGrid1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    // The grid column of a price field.
    platform::TcxGridColumn* ColunaPreco(const char* Campo) const;
    bool ModoAlteracaoPrecos() const { return login_alteracao_LoteAbatePreco; }
    void SpeedButton2Click(platform::TComponent* Sender); // generate carcass weighings
    void SpeedButton4Click(platform::TComponent* Sender); // reclassify weighings
    // Whether a first lot may still be entered for the order.
    bool LancarLoteAbatePreco(double v_idOrdemCompraGado);
    // "Cadastrar Escala de Abate" (also a double click on the lot grid).
    platform::TSpeedButton* btnEscalaAbate = nullptr;
    void SpeedButton39Click(platform::TComponent* Sender);
    // The order's slaughtered weight in arrobas, to 1 decimal (0 without weighings).
    double pesoAbateArroba();
    // The line's net weight and Funrural amount.
    void AtualizaPesoLiquido();
    platform::Decimal CalculaFunruralPreco();
    // The amount to two decimals, halves to the even neighbour.
    static platform::Decimal ArredondaValor(const platform::Decimal& Valor);

    // ---- Release of a lot for invoicing, lot cancel and return ----------------------
    // The release button releases the current lot after its chain of checks,
    // or undoes the release; the first failed check stops with its message.
    void b_LiberaFaturamentoClick(platform::TComponent* Sender);
    void btnCancelaLoteClick(platform::TComponent* Sender);
    void btnRetornaLoteClick(platform::TComponent* Sender);
    // Enables or locks the order's negotiation data.
    void liberaDadosNegociacao(bool libera);

    // ---- Live-weight figures of the order ---------------------------------------------
    // Leaving one of the four typed figures recomputes the real yield and the
    // losses per head from the order's carcass weighings.
    platform::TDBEdit* edtPesoOrigem = nullptr;          // "Peso Origem"
    platform::TDBEdit* edtPesoLiquidoBalancao = nullptr; // "Peso Líquido Balanção" (read-only)
    platform::TDBEdit* edtRendimentoNegociado = nullptr; // "Rendimento Negociado"
    platform::TDBEdit* edtRendimentoReal = nullptr;      // "Rendimento Real" (read-only)
    platform::TDBEdit* edtPesoViagemCB = nullptr;        // "Quebra de Peso em Viagem por Cb" (read-only)
    platform::TDBEdit* edtSobraCab = nullptr;            // "Quebra / Sobra por Cabeça" (read-only)
    platform::TDBEdit* edtLucroLote = nullptr;           // "Prejuízo / Lucro no Lote"
    platform::TDBEdit* edtReducaoCusto = nullptr;        // "Aumento / Redução do Custo"
    platform::TQuery* Q_TotaisNegociacaoPesoVivo = nullptr;
    void edtPesoOrigemExit(platform::TComponent* Sender);
    void edtRendimentoNegociadoExit(platform::TComponent* Sender);
    void edtLucroLoteExit(platform::TComponent* Sender);
    void edtReducaoCustoExit(platform::TComponent* Sender);

    // Weight basis: the prices tab "Peso Vivo" shows exactly for live weight.
    void cxDBRadioGroupNegociacaoClick(platform::TComponent* Sender);

    // ---- Futures negotiation ------------------------------------------------------------
    platform::TDBText* txtDescricaoSituacaoMercadoFuturo = nullptr;
    platform::TDBMemo* edtJustificativaMercadoFuturo = nullptr;
    // Shows the situation and the rejection's justification (a new one starts
    // "P" "Pendente"), or hides and clears them.
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    void ckbNegociacaoMercadoFuturoClick(platform::TComponent* Sender);

    // ---- Live-weight negotiation by lot ---------------------------------------------
    // A posted farm weight or negotiated yield is stored at once and the lot's
    // price lines are regenerated; a released lot's negotiation stays.
    void Q_LoteAbateNegociacaoAfterOpen(platform::TDataSet* DataSet);
    void Q_LoteAbateNegociacaoBeforePost(platform::TDataSet* DataSet);
    void Q_LoteAbateNegociacaoAfterPost(platform::TDataSet* DataSet);
    platform::TcxGrid* cxGrid6 = nullptr;
    platform::TcxGridDBBandedTableView* cxGrid6DBBandedTableView1 = nullptr;
    platform::TSpeedButton* bNegociacaoPesoVivoLote = nullptr; // "Alterar Negociação Peso Vivo"
    void bNegociacaoPesoVivoLoteClick(platform::TComponent* Sender);
    // Saves the order, loads its negotiated prices from its price table and
    // reopens them on the row the user was on.
    void cxButtonAlteraPrecoNegociadoClick(platform::TComponent* Sender);
    // Prices negotiated per species: stored at once, refused once the order has
    // items; a price above the table's plus its tolerance is drawn in red.
    void QNegociacaoEspecieAfterOpen(platform::TDataSet* DataSet);
    void QNegociacaoEspecieBeforePost(platform::TDataSet* DataSet);
    void QNegociacaoEspecieAfterPost(platform::TDataSet* DataSet);
    void cxGridDBTableView1CustomDrawCell(platform::TcxCustomGridView* Sender, int RecNo,
                                          platform::TcxGridColumn* Column, platform::TcxCellColors& Colors);
    // ---- Payee accounts --------------------------------------------------------
    void btn_NovoContaBancariaClick(platform::TComponent* Sender);
    void btn_ExcluiContaBancariaClick(platform::TComponent* Sender);
    void Q_AcertoContasBancariasAfterInsert(platform::TDataSet* DataSet);
    void Q_AcertoContasBancariasBeforePost(platform::TDataSet* DataSet);
    void ReabreContasBancarias();

    // ---- Discount tables -------------------------------------------------------
    void btnIncluirTabelaDescontoClick(platform::TComponent* Sender);
    void btnAlterarTabelaDescontoClick(platform::TComponent* Sender);
    void tbvTabelaDescontoDblClick(platform::TComponent* Sender);
    void Q_TabelaDescontoAfterOpen(platform::TDataSet* DataSet);
    void ReabreTabelaDesconto();

    // ---- Receiving order and receptions ------------------------------------------
    platform::TDBEdit* DBEditOrdemRecebimento = nullptr;
    platform::TSpeedButton* bPesquisaOrdemRecebimento = nullptr;
    platform::TDBText* DBTextProcedenciaOrdemRecebimento = nullptr;
    platform::TSpeedButton* b_vincularOrdemRecebimento = nullptr;
    void Q_RecebimentoAfterScroll(platform::TDataSet* DataSet);
    void bPesquisaOrdemRecebimentoClick(platform::TComponent* Sender);
    void DBEditOrdemRecebimentoExit(platform::TComponent* Sender);
    void b_vincularOrdemRecebimentoClick(platform::TComponent* Sender);
    // The link button's caption and enabling; false (after the warning when
    // asked) once a lot of the order is released for invoicing.
    bool AtualizaVinculoRecebimento(bool Avisa);
    void ReabreRecebimentos();
    void ReabreVinculados();

    // ---- Receiving property: its owner and the property the cattle go to ---------
    platform::TDBEdit* edtPecuaristaReceb = nullptr;
    platform::TSpeedButton* btnPecuaristaReceb = nullptr;
    platform::TDBText* DBTextNomeEntidadeReceb = nullptr;
    platform::TDBEdit* edtPropriedadeReceb = nullptr;
    platform::TSpeedButton* btnPropriedadeReceb = nullptr;
    platform::TDBText* DBTextPropriedadeReceb = nullptr;
    void btnPecuaristaRecebClick(platform::TComponent* Sender);
    void edtPecuaristaRecebExit(platform::TComponent* Sender);
    void edtPecuaristaRecebKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void btnPropriedadeRecebClick(platform::TComponent* Sender);
    void edtPropriedadeRecebExit(platform::TComponent* Sender);
    void edtPropriedadeRecebKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);

    // ---- Contract prices ("Preço Contratual" of the lots tab) -----------------------
    // The order's supply contract, the quotes of its indexes in the averaging
    // window, the hedge applications, and the price per arroba they give. The
    // settlement release button (btnLiberarAcerto) stands on this sub-tab.
    platform::TQuery* Q_Indice = nullptr;           // the window's quotes
    platform::TDataSource* DS_Indice = nullptr;
    platform::TQuery* Q_ValorIndicadores = nullptr; // their averages
    platform::TQuery* Q_ContratoHedge = nullptr;    // the order's hedge applications
    platform::TDataSource* DS_ContratoHedge = nullptr;
    platform::TPanel* pnlPrecoContratual = nullptr;
    platform::TLabel* lblContratoMP = nullptr;      // number, validity and supplier of the contract
    platform::TDBText* DBTextDiasMedia = nullptr;
    platform::TcxGrid* cxGridIndice = nullptr;
    platform::TcxGridDBBandedTableView* tvIndice = nullptr;
    platform::TDBText* DBTextMediaIndicadores = nullptr;
    platform::TDBText* DBTextPesoIndicadores = nullptr;
    platform::TcxGrid* cxGridContratoHedge = nullptr;
    platform::TcxGridDBTableView* tvContratoHedge = nullptr;
    platform::TDBText* DBTextMediaHedge = nullptr;
    platform::TDBText* DBTextPesoHedge = nullptr;
    platform::TDBText* DBTextValorBaseMacho = nullptr;
    platform::TDBText* DBTextAjusteMachoPrazo = nullptr;
    platform::TDBText* DBTextFunrural = nullptr;
    platform::TDBText* DBTextValorFatAcerto = nullptr;
    platform::TSpeedButton* btnAddContrato = nullptr;
    platform::TSpeedButton* btnExcluirContrato = nullptr;
    // The averaging window of the quotes as last computed (its last day is
    // the day before the slaughter).
    platform::TDateTime InicioIndicadores;
    platform::TDateTime FimIndicadores;
    void atualizaPrecosContratos();
    void btnAddContratoClick(platform::TComponent* Sender);
    void btnExcluirContratoClick(platform::TComponent* Sender);
    void pgContratosChange(platform::TComponent* Sender);
    void Q_ContratoHedgeAfterInsert(platform::TDataSet* DataSet);
    void Q_ContratoHedgeAfterPost(platform::TDataSet* DataSet);
    void Q_ContratoHedgeAfterOpen(platform::TDataSet* DataSet);
    void Q_IndiceAfterOpen(platform::TDataSet* DataSet);
    // The order's links to sales contracts: a new link's keys, and deleting
    // the current one (no control of the window is bound to either).
    void Q_ContratoVendaAfterInsert(platform::TDataSet* DataSet);
    void b_exclui_contratoClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    // A flag of the list's purchase parameters or of the window's own,
    // counted as set only when it is exactly 1.
    bool ParametroCompra(const char* Campo) const;
    // A value of the list's purchase parameters (0 without the list or a row).
    double ValorParametroCompra(const char* Campo) const;
    bool Parametro(const char* Campo) const;
    double ValorParametro(const char* Campo) const;
    platform::TQuery& Ordem() const;
    double IdOrdem() const;
    // The current order's "Situação" as the windows read it (blank is "PE").
    std::string SituacaoAtual() const;
    bool PermissaoFuncionario(const char* Campo) const;

    void GravaSituacaoLida();
    void ChamaPacote(const char* Procedimento, double Ordem);
    void ValidaFormaPagamento(double Ordem);
    bool PermissaoAprovacao() const;
    void BloqueioAposAprovacao();
    void MostraSituacaoGravada(platform::TQuery* M_Table);
    void GravaOrdemEmEdicao();
    void ConfiguraMonitoramento();
    void AplicaSomenteLeitura();
    void BloqueioAprovacao(bool DoShow);
    void BotaoAcerto();
    void DefineGlifo(platform::TSpeedButton* Button, const char* Glyph, const char* Hint);
    void GerarRegistros(bool Ativo);
    std::unique_ptr<platform::TQuery> ConsultaGerarRegistros(bool Ativo);
    void LePermissaoLotes();
    // The order has a settlement that is not cancelled.
    bool TemAcertoNaoCancelado() const;
    std::unique_ptr<platform::TQuery> ConsultaAcertoNaoCancelado() const;
    std::unique_ptr<platform::TQuery> ConsultaPermissaoLotes(const std::string& Usuario);
    std::unique_ptr<platform::TQuery> ConsultaVinculoRecebimento();
    std::unique_ptr<platform::TQuery> ConsultaTipoEntidade(const platform::Variant& IdEntidade,
                                                           const char* CampoTipo) const;
    std::unique_ptr<platform::TQuery> ConsultaComissao(const platform::Variant& IdEntidade) const;
    // The statements of the show that wait for no answer of another.
    std::vector<platform::TStatement> SentencasDaAbertura(const std::string& usuario);

    // The steps of FormShow, in their order (with GravaSituacaoLida,
    // AbreDadosDaOrdem, ReabreLotes, GerarRegistros, BloqueioAprovacao,
    // VerificaPecuarista, ConfiguraMonitoramento and the locks of the lots).
    void IniciaEstado();
    void MostraValidadeERecebimento();
    void LeConfiguracaoFaturamento();
    void MostraNegociacaoPesoVivo();
    void LeFuncionario();
    void AbreDadosDaOrdem();
    void AbreContratosEOpcoesDaEmpresa();
    void AplicaModoDaLista();
    void DescreveSituacao();
    void BloqueiaPorEscalaEAcerto();
    void LeDigitacaoFunrural();
    void MostraProgramaBonus();
    void MostraInssEFunrural();
    void MostraCarECompradorEFoca();
    // The rancher's code must name an entity with the owner relationship.
    void VerificaPecuarista();
    void MostraTabelaDesconto();
    void MostraContasBancarias();
    void MostraIntegracaoEFuturos();
    void HabilitaLotesETipoAbate();
    void SelecionaPaginasIniciais();
    void MostraGuiaEEtiqueta();
    void MostraPrecosNegociadosEContratos();
    void RotulaLiberacaoAcerto();
    void MostraDadosGerais();
    void VerificaPesosDivergentes();
    std::unique_ptr<platform::TQuery> ConsultaPesosDivergentes();
    void GravaPendentes();
    void AtualizaLista();
    void ReabreLotes();
    // The advances: reopened for the order, their title button in step.
    void Ativa_Adiantamento();
    void GeraTituloAdiantamento();
    void AlteraTituloAdiantamento();
    void VinculaNaGravacaoDoTitulo(TF_Titulo_Pagar_Detalhe& detalhe, platform::TQuery& titulo,
                                   const platform::Variant& chave);
    // The advances tab: buttons, totals and the advance's dataset rules.
    void LigaAdiantamentos();
    void SpeedButton18Click(platform::TComponent* Sender);
    void SpeedButton8Click(platform::TComponent* Sender);
    void DBGrid15TitleClick(platform::TColumn* Column);
    void Q_AdiantamentoAfterInsert(platform::TDataSet* DataSet);
    void Q_AdiantamentoBeforePost(platform::TDataSet* DataSet);
    void Q_AdiantamentoAfterPost(platform::TDataSet* DataSet);
    void Q_AdiantamentoBeforeDelete(platform::TDataSet* DataSet);
    void Q_Total_AdiantamentoAfterOpen(platform::TDataSet* DataSet);
    void IncluiContaDoFavorecido(platform::TDataSet& Adiantamento);

    // General data.
    void LigaDadosGerais();
    platform::TQuery& LinhaEmEdicao();
    bool TemTipoEntidade(const platform::Variant& IdEntidade, const char* CampoTipo) const;
    bool ComissaoDigitada(const platform::Variant& IdEntidade) const;
    void Pesquisa(platform::TDBEdit* Campo, const char* NomeCampo, const std::string& SQL,
                  void (TF_OrdemCompraDetalhe::*Saida)(platform::TComponent*));
    void AceitaPropriedade(double IdPropriedade);
    void AtualizaPautaItens();
    void CalculaDistancias(double IdPropriedade);

    // Items tab.
    void LigaItens();
    void GravaOrdemAntesDoItem();
    bool SemPrecosNegociados();
    void RegistraLogItem();
    void SituacaoPrecoItem(platform::TQuery& Item);
    void SituacaoPorCota(platform::TQuery& Item);
    void SituacaoPorTabela(platform::TQuery& Item, const platform::Variant& Base, const platform::Variant& Margem);
    void AtualizaParcelasFormaPagamento();

    // Payment terms tab.
    void LigaFormaPagamento();
    bool AlcadaCompra() const;
    bool PrazoNegociadoValido() const;
    void AplicaFormaPagamento(platform::TQuery& Forma, bool Escolhida);
    void AplicaEspecieTitulo(const platform::Variant& Codigo);
    void VerificaPercentual(platform::TDataSet& Forma);
    void VerificaPrazoMinimo(platform::TDataSet& Forma);
    void VerificaDataPagamento(const platform::TDataSet& Forma);
    // Lists of a lot.
    void LigaRomaneios();
    void LigaImpressao();
    void CriaRelatorioRomaneioAbate(platform::TComponent& Pipelines);
    void CriaLayoutM(platform::TComponent& Pipelines);
    void CriaResumoLayoutM(platform::report::TReportPipeline* Especies, platform::TComponent& Pipelines);
    void ImprimeRelatorioRomaneioAbate();
    void ImprimeLayoutM();
    void ImprimeNaImpressora(const std::function<void()>& Lista, int Colunas);
    // Settlement statement.
    void LigaAcerto();
    void ListaLotesAcerto(bool ReciboUnico);
    void LiberarAcerto();
    void DesfazerLiberacaoAcerto();
    void ReabreContratoAcerto();
    void GuardaIndicadoresAcerto(platform::TDataSet& Indices);
    void CongelaIndicadoresAcerto();
    void ExcluiIndicadoresAcerto();
    void GravaLiberacaoAcerto();
    // What the settlement release left to store with the order row, and the
    // quotes it saw.
    enum class TLiberacaoAcerto { Nenhuma, Liberar, Desfazer };
    TLiberacaoAcerto liberacaoAcerto_ = TLiberacaoAcerto::Nenhuma;
    struct TIndicadorAcerto {
        platform::Variant movimento, data, regiao, uf, macho, femea;
    };
    std::vector<TIndicadorAcerto> indicadoresAcerto_;
    platform::TDataSet* IndicadoresAcerto() const;
    std::vector<double> LotesSelecionadosAcerto(bool ReciboUnico);

    // Payee accounts tab.
    void LigaContasBancarias();
    void LigaTabelaDesconto();
    void LigaRecebimento();
    void LigaPropriedadeRecebimento();
    double ContaDoRegistro(platform::TDataSet& Conta, const platform::Variant& Proprietario);

    // Contract prices.
    void LigaContratos();
    void ZeraPrecosContratos(platform::TQuery& Ordem);
    // The contract columns of the order row as the show computed them; on
    // leaving, those still so and nothing else changed go back to the values read.
    void GuardaPrecosContratosDaAbertura();
    void DesfazPrecosContratosDaAbertura();
    std::vector<std::pair<std::string, platform::Variant>> precosContratosDaAbertura;
    void AbreIndicadores(platform::TQuery& Ordem);
    // The arrobas applied to the order by its hedge applications.
    platform::Decimal PesoAplicadoHedge();
    // Posts the order row being edited (the list's checks run) and puts it back into edit.
    void PostaOrdem();

    // Monitoring tab.
    void LigaMonitoramento();
    void SolicitaOuConsultaMonitoramento(platform::TComponent* Sender);
    void ConsultaSolicitacao(integrations::tNicePlanetAPI& Cliente, const std::string& Propriedade);
    void NovaSolicitacao(integrations::tNicePlanetAPI& Cliente);
    void ReleSolicitacao(integrations::tNicePlanetAPI& Cliente);
    void ReabreSolicitacoes();
    std::unique_ptr<integrations::tNicePlanetAPI> ClienteMonitoramento() const;
    std::string UnidadeMonitoramento() const;

    std::string LogTalpo;
    std::string GuardaEntradaUF;
    std::string GuardaSaidaUF;
    int vAssessorAnterior = 0;
    double quantidade_inicial = 0;
    bool vLiberandoFaturamento = false;
    bool permite_alterar_precos_lote = false;
    double total_lote_abate_preco = 0;
    double quantidade_anterior = 0;
    double peso_inicial = 0;
    bool liberado_faturamento = false;
    // The lots tab's wiring and its steps.
    void LigaLotes();
    void LigaEscalaAbate();
    void CriaLotes();
    void RegraLiberacao(bool LiberaNegociacao);
    void ReabrePrecos();
    void ReabreTotais();
    void ReprocessaSaldoDiario();
    void ReprecificaPorEspecie(platform::TDataSet& Linha);
    void VerificaPrecoAcimaNegociado(platform::TDataSet& Linha);
    void PedeJustificativa(platform::TDataSet& Linha);
    platform::Variant ValorLido(const char* Campo) const;
    void LigaPrecos();
    void EditaColunas(std::initializer_list<const char*> Campos, bool Editavel);
    bool UnitarioEditavelPesoVivo() const;
    bool PesagemPorItemRecebimento() const;
    bool LinhaVivo() const;
    void TravaSegmentoDestino();
    void EntraModoAlteracao();
    void AtualizaLinha();
    platform::Decimal CampoPreco(const char* Campo) const;
    void ReleQuantidadeDoLote();
    platform::Variant EscolhePreco(const std::string& SQL);
    // The company buys per arroba (15 kg), not per kg.
    bool CompraPorArroba() const;
    // The company's quota method is "F".
    bool MetodoCotaF() const;
    bool login_alteracao_LoteAbatePreco = false;
    // Release for invoicing.
    void LigaLiberacao();
    void LigaNegociacao();
    void LigaPesoVivo();
    void LigaMercadoFuturo();
    void CalculaNegociacaoPesoVivo();
    void LiberaFaturamento();
    void DesfazLiberacaoFaturamento();
    void VerificaCurraisNaoAlocados();
    void VerificaPesagemEncerrada();
    void VerificaContrato();
    void VerificaTabelasDesconto();
    void VerificaLinhasCompletas();
    void VerificaEspeciePautaETipificacao();
    void VerificaCabecasVivoMorto();
    void VerificaComissao();
    void ValidaCotaLiberacaoPreco();
    void AtualizaSituacaoItens(const std::string& Situacao);
    void ReabreLoteAtual();
    void MudaSituacaoLote(const char* Pergunta, const char* Situacao);
};

extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;

// The lot whose carcass weighings are generated, as the detail hands it to
// the weighing subsystem's window.
struct TLotePesagemCarcaca {
    double IdLoteAbate = 0;
    double QuantidadePrevista = 0;
    bool TemInicio = false; // the lot's slaughter has a start time
    double Empresa = 0;
    double OrdemCompra = 0;
    platform::TDateTime DataAbate;
};

namespace ordemcompradetalhe {
// Shows the carcass weighing generation for the lot, modally, with `owner`
// as its owner (installed by the weighing subsystem; empty without it).
extern std::function<void(platform::TComponent* owner, const TLotePesagemCarcaca& lote)> GeraPesagemCarcaca;

// Gives the order list its detail window (the list reaches it through a
// hook, so it builds without it).
void Instala();

// The text-printer lists of a lot, which live above the order windows: the
// library's top installs them. A list that is not installed is reported as
// not available.
struct TListasLote {
    std::function<void(TF_OrdemCompraDetalhe&)> ImprimeRomaneioPesagem;
    std::function<void(TF_OrdemCompraDetalhe&)> ImprimeRomaneioPesagemLayout;
    std::function<void(TF_OrdemCompraDetalhe&)> ImprimeRomaneioPesagemOrdemCompra;
    std::function<void(TF_OrdemCompraDetalhe&, double IdLoteAbate)> ImprimeRelatorioPesagens;
    std::function<void(platform::TRDprint&, bool Imprimir, const std::string& NomeArquivo, double IdLoteAbate)>
        ImprimeRomaneioAbate;
    std::function<void(platform::TRDprint&, bool Imprimir, const std::string& NomeArquivo, double IdLoteAbate)>
        ImprimeRomaneioAbateFaixaPeso;
};
extern TListasLote ListasLote;

// Posts a pending lot (or lot price) edit and writes it at once.
void GravaLote(platform::TQuery* query);

// What the settlement statement window needs of the order window; the lots
// to report are already under key 1 of talpo.clausula_in.
struct TDadosAcerto {
    double IdOrdem = 0;
    bool PossuiContrato = false;
    bool ReciboUnico = false;
    std::string CaptionFunrural;
    double AliquotaFunrural = 0; // v_aliquota_funrural
    bool AgruparPorIdade = false;
};
// The settlement statement window, which lives above the order windows: the
// library's top installs it. Not installed, it is reported as not available.
extern std::function<void(TF_OrdemCompraDetalhe& Dono, const TDadosAcerto& Dados)> RelatorioAcerto;
// The slaughter report window of a lot (its key given), above the order
// windows too; not installed, it is reported as not available.
extern std::function<void(TF_OrdemCompraDetalhe& Dono, double IdLoteAbate)> RomaneioAbateLote;
} // namespace ordemcompradetalhe

/*
 * Gives the order detail window its component pointers, each null until creation assigns it.
 * CreateComponents is the entry point for building them, with private helpers split by area, and
 * LigaControles then connects the header to the order row, so it needs the header controls to
 * exist first. Child data runs from a TQuery through a TDataSource to a grid or data-aware
 * control, and edits go back the same way, with a TUpdateSQL holding the write statements where a
 * query has one. The members are public, so derived classes and the units that bind handlers work
 * on the same pointers.
 */
#pragma once
// The components of the order detail window, as a form designer places them:
// the situation tool bar, the page controls with their tab pages, the header
// controls the locks switch, each tab's grid, buttons and menus, and the
// datasets of everything that hangs off the order. The window's behaviour
// lives in TF_OrdemCompraDetalhe; the tabs' own handlers are bound by the
// units that give each tab its behaviour.
//
// Every data-aware header control is bound to the list's DS_MainTable (the
// detail never owns the order row); the child datasets run on "Data_Base".

#include "framework/TF_DetailGrid5.h"

namespace platform {
// Names are enough here because the class holds only pointers to these types. A unit that calls a
// member on one of them, or converts it to a base such as a window control, has to include the
// platform header that defines it.
class TBevel;
class TButton;
class TCheckBox;
class TcxDBCheckBox;
class TcxDBRadioGroup;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TToolBar;
class TUpdateSQL;
} // namespace platform

// The constructors are inherited and the pointers start as null. A virtual call made from a base
// constructor would not reach this class's CreateComponents, so creation has to happen after the
// object is fully constructed. Until then, dereferencing a member is an error.
class TCF_OrdemCompraDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // ---- Situation tool bar ------------------------------------------------
    platform::TToolBar* ToolBar2 = nullptr;
    // The ampersand in a caption marks the letter that works with Alt. On this bar the letters are
    // F, C, P, M and A, which are all different, so a button added here needs a letter outside
    // that set.
    platform::TSpeedButton* SpeedButton25 = nullptr; // "&Fechar"
    platform::TSpeedButton* SpeedButton28 = nullptr; // "&Cancelar"
    platform::TSpeedButton* SpeedButton38 = nullptr; // "A&provar"
    platform::TSpeedButton* btnModificar = nullptr;  // "&Modificar"
    platform::TSpeedButton* SpeedButton39 = nullptr; // "C&alcular Acerto", never shown
    platform::TSpeedButton* SpeedButton3 = nullptr;  // slaughter-list print

    // ---- Pages ---------------------------------------------------------------
    platform::TPageControl* PageControl2 = nullptr;
    // A sheet belongs to the page control it is given at creation, not to the one declared nearest
    // above it. Five page controls are declared in this group, so check the creation code before
    // moving a sheet or switching the active page.
    platform::TTabSheet* TabSheet2 = nullptr;        // "Negociação"
    platform::TPageControl* PageControl1 = nullptr;
    platform::TTabSheet* TabGeral = nullptr;
    platform::TTabSheet* TabPesoVivo = nullptr;
    platform::TTabSheet* tbPropriedadeRecebimento = nullptr;
    platform::TTabSheet* TabPesoVivoLote = nullptr;
    platform::TPageControl* pageControlItens = nullptr;
    platform::TTabSheet* TabSheetPrecosNegociados = nullptr;
    platform::TTabSheet* tabItens = nullptr;
    platform::TTabSheet* tabFormaPagamento = nullptr;
    platform::TTabSheet* tabTransporte = nullptr;
    platform::TTabSheet* tabTabelaDesconto = nullptr;
    platform::TTabSheet* TabSheet5 = nullptr;        // "Adiantamentos"
    platform::TPanel* Panel40 = nullptr;             // the advances' buttons
    platform::TTabSheet* TabSheet9 = nullptr;        // "Recebimento"
    platform::TTabSheet* TabSheet12 = nullptr;       // "Lotes Abate"
    platform::TPageControl* pgContratos = nullptr;
    platform::TTabSheet* TabSheet1 = nullptr;        // "Preço Contratual"
    platform::TTabSheet* TabSheet4 = nullptr;        // "Acerto"
    platform::TPageControl* PageControlPrecosLote = nullptr;
    platform::TTabSheet* TabSheetPesoMorto = nullptr;
    // Three sheets carry PesoVivo in their names: TabPesoVivo, TabPesoVivoLote and this one. They
    // share one type, so the compiler accepts any of them where another was meant.
    platform::TTabSheet* TabSheetPesoVivo = nullptr;
    platform::TTabSheet* tabContaBancaria = nullptr;
    platform::TTabSheet* tabApiIntegracao = nullptr;
    platform::TTabSheet* TabSheet3 = nullptr;        // "Observação"
    platform::TTabSheet* tabMonitoramento = nullptr;
    platform::TTabSheet* TbS_GuiaRecolhimentoICMS = nullptr;

    // ---- Header: parties, buyer, dates, flags ----------------------------------
    platform::TPanel* Panel5 = nullptr;                   // buyer
    platform::TDBEdit* DBEdit7 = nullptr;                 // buyer code
    platform::TSpeedButton* SpeedButton14 = nullptr;      // buyer search
    // A TDBText only displays its field. The code is typed in the TDBEdit, and the name shown here
    // changes only when the dataset behind it supplies another value.
    platform::TDBText* DBText26 = nullptr;                // buyer name
    platform::TDBEdit* DBEdit1 = nullptr;                 // agent code
    platform::TSpeedButton* SpeedButton12 = nullptr;
    platform::TDBEdit* DBEdit2 = nullptr;                 // rancher code
    platform::TSpeedButton* SpeedButton9 = nullptr;
    platform::TDBEdit* DBEdit3 = nullptr;                 // property
    platform::TSpeedButton* SpeedButton10 = nullptr;
    platform::TDBText* DBText5 = nullptr;                 // property name
    platform::TPanel* PNL_ResponsavelAbate = nullptr;      // "Responsável Abate"
    platform::TDBEdit* DBEDT_ResponsavelAbate = nullptr;
    platform::TSpeedButton* BTN_ResponsavelAbate = nullptr;
    platform::TDBEdit* DBEdt_Procedencia = nullptr;       // "Procedência" (SIGLA)
    platform::TSpeedButton* b_destino_abate = nullptr;
    platform::TPanel* pnlCartaoAssinatura = nullptr;      // the rancher's signature card
    platform::TLabel* lblCartaoAssinatura = nullptr;
    platform::TSpeedButton* bVisualizarCartaoAssinatura = nullptr; // "&Cartão Assinatura"
    platform::TLabel* LbCar = nullptr;
    platform::TDBText* DBCar = nullptr;
    platform::TLabel* lblValidadeOc = nullptr;
    platform::TDBText* DBTextValidade = nullptr;
    platform::TPanel* pnlOrdemRecebimento = nullptr;
    platform::TPanel* pnlNumeroMonitoramentoTac = nullptr;
    platform::TDBEdit* DBEdtNumeroTAC = nullptr;
    platform::TDBEdit* edtMonitTacReceb = nullptr;

    // ---- General tab -------------------------------------------------------------
    platform::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr; // "Data Embarque"
    platform::TDBDateEdit* AdrockDBDateTimeEdit2 = nullptr; // "Data Abate"
    platform::TPanel* pnlTipoAbate = nullptr;
    // The group stores the value assigned to the chosen item, not its caption. A field value that
    // matches no item leaves the group with nothing selected, so a new kind needs an item with its
    // own value.
    platform::TcxDBRadioGroup* cxDBRadioGroup1 = nullptr;          // TIPO_ABATE
    platform::TDBCheckBox* DBCheckBox2 = nullptr;                  // "Pesar no Balanção"
    platform::TcxDBRadioGroup* cxDBRadioGroupNegociacao = nullptr; // "Peso Morto"
    platform::TDBEdit* DBEdit4 = nullptr;                          // currency
    platform::TSpeedButton* b_moeda = nullptr;
    // A data-aware check box has three looks: checked, unchecked, and grayed when the field is
    // null or holds neither of its two values. A new order row needs these fields filled for the
    // boxes to show a plain yes or no.
    platform::TDBCheckBox* DBCheckBox1 = nullptr;                  // "Compra/Transferência"
    platform::TDBCheckBox* DBCheckBox4 = nullptr;                  // Funrural/discount free
    platform::TDBCheckBox* DBCheckBox5 = nullptr;                  // bonus programme
    platform::TDBCheckBox* DBCheckDesconsideraDespesaAcessoria = nullptr;
    platform::TDBCheckBox* DBCheckRastreado = nullptr;
    platform::TDBCheckBox* DBCheckBoxEtiquetaCouro = nullptr;
    platform::TGroupBox* gbNegociacaoMercadoFuturo = nullptr;
    // This is a TcxDBCheckBox while its neighbours above are TDBCheckBox, so a loop typed on that
    // class cannot include it.
    platform::TcxDBCheckBox* ckbNegociacaoMercadoFuturo = nullptr;
    platform::TLabel* lb_Comissao = nullptr;                       // "Valor Comissão"
    platform::TDBEdit* DBE_Comissao = nullptr;                     // VALOR_COMISSAO
    platform::TLabel* lblFunrural = nullptr;
    platform::TLabel* Label27 = nullptr;
    platform::TLabel* Label31 = nullptr;
    platform::TDBText* DBText20 = nullptr;

    // ---- Negotiated prices, items, payment terms, transport, discount tables -------
    platform::TPanel* pnlPrecoNegociadoDiasPrazo = nullptr;
    platform::TDBEdit* DBEdit5 = nullptr;                  // DIAS_PRAZO_NEGOCIADO
    platform::TcxGrid* cxGridPrecosNegociados = nullptr;
    // The grid is just the window control. The data source, the columns and the editing options
    // belong to the view, so changes to what is displayed go through this pointer.
    platform::TcxGridDBTableView* cxGridDBTableView1 = nullptr;
    // Keeping the column as a member lets code reach it without an index, which changes when
    // columns are moved.
    platform::TcxGridColumn* cxGridDBTableView1ValorNegociado = nullptr;
    platform::TButton* cxButtonAlteraPrecoNegociado = nullptr;
    platform::TLabel* lblTabelaPreco = nullptr;            // "Tabela de Preço": code and description
    platform::TDBText* DBTextTabelaPreco = nullptr;
    platform::TDBText* DBTextDescricaoTabelaPreco = nullptr;
    platform::TLabel* lblVigencia = nullptr;               // "Vigência"
    platform::TDBText* DBTextVigencia = nullptr;
    platform::TDBGrid* DBGrid13 = nullptr;                 // items
    platform::TSpeedButton* SpeedButton6 = nullptr;        // new item
    platform::TSpeedButton* SpeedButton11 = nullptr;       // change item
    platform::TSpeedButton* SpeedButton13 = nullptr;       // delete item
    platform::TcxGrid* grd_FormaPagamento = nullptr;
    platform::TcxGridDBTableView* view_FormaPagamento = nullptr;
    platform::TcxGridColumn* view_FormaPagamentoCodigo = nullptr;     // "Código", a button edit
    platform::TcxGridColumn* view_FormaPagamentoDescricao = nullptr;
    platform::TcxGridColumn* view_FormaPagamentoEspecie = nullptr;    // title kind, a button edit
    // Hiding a column does not remove it from the view: its values can still be read for each row,
    // and setting it visible brings it back.
    platform::TcxGridColumn* view_FormaPagamentoTipo = nullptr;       // hidden
    platform::TcxGridColumn* view_FormaPagamentoData = nullptr;       // "Vencimento Previsto"
    platform::TcxGridColumn* view_FormaPagamentoPercentual = nullptr;
    platform::TcxGridColumn* view_FormaPagamentoValorParcela = nullptr;
    platform::TcxGridColumn* view_FormaPagamentoCaixaDisponivel = nullptr;
    platform::TcxGridColumn* view_FormaPagamentoStatusCx = nullptr;
    platform::TSpeedButton* SpeedButton15 = nullptr;       // add payment term
    platform::TSpeedButton* SpeedButton16 = nullptr;       // delete payment term
    platform::TSpeedButton* btnDisponibilidadeCaixa = nullptr;
    // A TDBRadioGroup stores the string in Values at the chosen index and falls back to the item's
    // caption where Values has no entry. Without Values, rewording a caption would therefore
    // change what is stored and leave old rows unmatched.
    platform::TDBRadioGroup* AdrockDBRadioGroup1 = nullptr; // freight type
    platform::TDBEdit* DBEdit6 = nullptr;                  // carrier
    platform::TSpeedButton* b_transportadora = nullptr;
    platform::TDBGrid* DBGridTabelaDesconto = nullptr;
    platform::TSpeedButton* btnIncluirTabelaDesconto = nullptr;
    platform::TSpeedButton* btnAlterarTabelaDesconto = nullptr;

    // ---- Advances, receipts ---------------------------------------------------------
    platform::TDBGrid* DBGrid15 = nullptr;
    // Two captions alternate on this button, so its text depends on state. Code should identify
    // the button by this member and never by its caption.
    platform::TSpeedButton* SpeedButton7 = nullptr; // "Gera Título" / "Modifica Título"
    platform::TDBGrid* DBGridRecebimento = nullptr;
    platform::TDBGrid* DBGridGadoRecebido = nullptr;

    // ---- Lots, lot prices, settlement ------------------------------------------------
    platform::TcxGrid* cxGrid2 = nullptr;                  // lots
    platform::TcxGridDBTableView* cxGrid2DBTableView1 = nullptr;
    platform::TcxGridColumn* cxGrid2DBTableView1HABILITADO_UE = nullptr;
    // Shown only while settlements are grouped by the animals' age.
    platform::TcxGridColumn* cxGrid2DBTableView1FaixaIdade = nullptr;
    platform::TcxGridColumn* cxGrid2DBTableView1ESPECIE = nullptr;
    platform::TcxGrid* cxGrid1 = nullptr;                  // lot prices
    // A banded view is a separate class from the plain TcxGridDBTableView used for the lots, so a
    // helper typed on that class cannot take it. Its columns sit inside bands, and hiding a band
    // hides the columns in it.
    platform::TcxGridDBBandedTableView* cxGrid1DBBandedTableView1 = nullptr; // bands "Pesagem", "Nota Fiscal de Entrada"
    // Typed as the general TcxGridColumn, like the columns of the plain views, so the same code
    // can show or hide either kind.
    platform::TcxGridColumn* cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL = nullptr;
    platform::TSpeedButton* btnCancelaLote = nullptr;
    platform::TSpeedButton* btnRetornaLote = nullptr;
    platform::TSpeedButton* btnAcerto = nullptr;
    platform::TSpeedButton* btnLiberarAcerto = nullptr;
    platform::TPanel* Panel3 = nullptr;
    platform::TLabel* Label21 = nullptr;
    platform::TLabel* Label24 = nullptr;
    platform::TLabel* Label26 = nullptr;                   // "Valor Líquido"
    platform::TLabel* Label28 = nullptr;
    platform::TLabel* Label29 = nullptr;
    platform::TLabel* Label75 = nullptr;
    // The numbers are not a continuous block: DBText20 is declared with the General tab's
    // controls. A loop by name from DBText16 to DBText22 would reach outside this group.
    platform::TDBText* DBText16 = nullptr;
    platform::TDBText* DBText17 = nullptr;
    platform::TDBText* DBText19 = nullptr;
    platform::TDBText* DBText21 = nullptr;
    platform::TDBText* DBText22 = nullptr;
    platform::TLabel* Label76 = nullptr;                   // "Funrural" of the lot
    platform::TDBText* DBText23 = nullptr;
    platform::TLabel* Label77 = nullptr;                   // bonus percentages
    platform::TLabel* Label78 = nullptr;
    platform::TLabel* Label79 = nullptr;
    // The three bonus texts are DBText24, DBText25 and DBText27. DBText26 is the buyer's name in
    // the header, so these too have to be listed one by one.
    platform::TDBText* DBText24 = nullptr;
    platform::TDBText* DBText25 = nullptr;
    platform::TDBText* DBText27 = nullptr;

    // ---- Payee accounts, integration, remarks, monitoring, tax guides ----------------
    platform::TDBGrid* cxGrid3 = nullptr;
    platform::TSpeedButton* btn_NovoContaBancaria = nullptr;
    platform::TSpeedButton* btn_ExcluiContaBancaria = nullptr;
    platform::TDBEdit* edtIdOrdemCompraIntegracao = nullptr;  // ID_ORDEM_COMPRA_INTEGRACAO
    platform::TDBMemo* DBMemoRecebimento = nullptr;
    platform::TDBMemo* DBMemoGeral = nullptr;
    platform::TDBMemo* DBMemoTransporte = nullptr;
    platform::TcxGrid* cxGridMonitoramento = nullptr;
    platform::TcxGridDBTableView* cxGridMonitoramentoView = nullptr;     // "Solicitação"
    platform::TcxGrid* cxGridResultadoMonitoramento = nullptr;
    platform::TcxGridDBTableView* cxGridResultadoMonitoramentoView = nullptr; // "Monitoramento"
    platform::TSpeedButton* btnIntegracaoNicePlanet = nullptr;      // beside the order's monitoring number
    platform::TSpeedButton* btnIntegracaoNicePlanetReceb = nullptr; // on the receiving-property sub-tab
    platform::TSpeedButton* btnNovaSolicitacao = nullptr;           // new request, on the tab
    platform::TSpeedButton* btnAtualizaSolicitacao = nullptr;       // rereads the current request
    platform::TDBGrid* DBGridGuia = nullptr;

    // ---- Menus of the grids ---------------------------------------------------------
    platform::TMenuItem* Detalhe1 = nullptr;               // items, on the base's PopupMenu2
    platform::TPopupMenu* PopupMenuRecebimento = nullptr;
    platform::TMenuItem* Adiciona3 = nullptr;
    platform::TMenuItem* Modifica3 = nullptr;
    platform::TMenuItem* Exclui3 = nullptr;
    // The digits do not tie a menu's items together. Detalhe2 is declared with the receipt items
    // ending in 3, while the items ending in 2 are declared with the advances' menu, whose detail
    // item is Detalhes1. Match handlers by member, not by number.
    platform::TMenuItem* Detalhe2 = nullptr;
    platform::TPopupMenu* PopupMenuAdiantamento = nullptr;
    platform::TMenuItem* Adiciona2 = nullptr;
    platform::TMenuItem* Modifica2 = nullptr;
    platform::TMenuItem* Exclui2 = nullptr;
    platform::TMenuItem* Detalhes1 = nullptr;
    // Payment terms have menu items to add and delete but none to modify, which mirrors their two
    // buttons, SpeedButton15 and SpeedButton16.
    platform::TPopupMenu* PopupMenuFormaPagamento = nullptr;
    platform::TMenuItem* Adiciona5 = nullptr;
    platform::TMenuItem* Exclui5 = nullptr;
    platform::TPopupMenu* PopupMenuLote = nullptr;
    platform::TMenuItem* MenuItem7 = nullptr;
    platform::TMenuItem* MenuItem12 = nullptr;
    platform::TMenuItem* Visualizar1 = nullptr;            // "Visualizar Tudo", hidden

    // ---- Datasets -------------------------------------------------------------------
    platform::TQuery* Q_Parametros = nullptr;
    platform::TQuery* Q_Funcionario = nullptr;
    platform::TQuery* Q_Tipo_Entidade = nullptr;
    platform::TQuery* Q_Entidade = nullptr;
    platform::TQuery* Q_PecuaristaCartaoAssinatura = nullptr;
    // An open query keeps the rows it fetched with its earlier parameters. When the window moves
    // to another order, a child dataset has to be closed, given the new key and opened again, or
    // its grid goes on showing the previous order's rows.
    platform::TQuery* Q_Item_Ordem_Compra_Gado = nullptr;
    // Holds the insert, modify and delete statements for the query's cached changes. The link is
    // the query's UpdateObject property, not the similar name, and nothing reaches the database
    // until the updates are applied. A column added to the select must also be added to these
    // statements if it is to be saved.
    platform::TUpdateSQL* UPD_Item_Ordem_Compra_Gado = nullptr;
    platform::TQuery* Q_Forma_Pagamento = nullptr;
    platform::TUpdateSQL* UPD_Forma_Pagamento = nullptr;
    platform::TQuery* Q_EspecieGado = nullptr;
    platform::TQuery* Q_EspecieGadoPauta = nullptr;
    platform::TQuery* Q_ContratoVenda = nullptr;
    platform::TUpdateSQL* UPD_ContratoVenda = nullptr;
    platform::TQuery* Q_LoteAbate = nullptr;
    platform::TUpdateSQL* UPD_LoteAbate = nullptr;
    platform::TQuery* Q_LoteAbatePreco = nullptr;
    platform::TUpdateSQL* UPD_LoteAbatePreco = nullptr;
    platform::TQuery* Q_LoteAbateNegociacao = nullptr;
    platform::TUpdateSQL* UPD_LoteAbateNegociacao = nullptr;
    // Receipts and received cattle have data sources for their grids but no TUpdateSQL, so no
    // update object of this class writes their rows back.
    platform::TQuery* Q_Recebimento = nullptr;
    platform::TQuery* Q_GadoRecebido = nullptr;
    platform::TQuery* Q_Adiantamento = nullptr;
    platform::TUpdateSQL* UPD_Adiantamento = nullptr;
    platform::TQuery* Q_AdiantamentoAcerto = nullptr;
    platform::TQuery* Q_TabelaDesconto = nullptr;
    platform::TUpdateSQL* UPD_TabelaDesconto = nullptr;
    platform::TQuery* Q_AcertoContasBancarias = nullptr;
    platform::TUpdateSQL* UPD_AcertoContasBancarias = nullptr;
    platform::TQuery* Q_PropriedadeRural = nullptr;
    platform::TQuery* Q_OrdemCompraMonitoramento = nullptr;
    platform::TUpdateSQL* UPD_OrdemCompraMonitoramento = nullptr;
    platform::TQuery* Q_Monitoramento = nullptr;
    // The prefix is Qr_ here, and QPrecoOriginacao and QNegociacaoEspecie have no underscore after
    // the Q. Code that derives a data source's name by swapping Q_ for DS_ would miss these three.
    platform::TQuery* Qr_OrdemComprasGuia = nullptr;
    platform::TUpdateSQL* UPD_OrdemComprasGuia = nullptr;
    platform::TQuery* QPrecoOriginacao = nullptr;
    platform::TDataSource* DS_PrecoOriginacao = nullptr;
    platform::TQuery* QNegociacaoEspecie = nullptr;
    // This query and the four after it have no data source among these members. Code has to read
    // their fields directly after opening them, or execute them when the statement returns no
    // rows.
    platform::TQuery* Q_Consulta_Acerto = nullptr;
    platform::TQuery* Q_Atualiza_Pesos = nullptr;
    platform::TQuery* Q_Principal = nullptr;
    platform::TQuery* Q_ValorNegociado = nullptr;
    platform::TQuery* Q_LoteAbatePrecoLiberado = nullptr;

    // A data source passes on the current row, its changes and its scrolling. Pointing one at
    // another dataset switches each control bound to it at once, and disabling it blanks them
    // together.
    platform::TDataSource* DS_Item_Ordem_Compra_Gado = nullptr;
    platform::TDataSource* DS_Forma_Pagamento = nullptr;
    platform::TDataSource* DS_ContratoVenda = nullptr;
    platform::TDataSource* DS_LoteAbate = nullptr;
    platform::TDataSource* DS_LoteAbatePreco = nullptr;
    platform::TDataSource* DS_LoteAbateNegociacao = nullptr;
    platform::TDataSource* DS_Recebimento = nullptr;
    platform::TDataSource* DS_GadoRecebido = nullptr;
    platform::TDataSource* DS_Adiantamento = nullptr;
    platform::TDataSource* DS_TabelaDesconto = nullptr;
    platform::TDataSource* DS_AcertoContasBancarias = nullptr;
    platform::TDataSource* DS_PropriedadeRural = nullptr;
    platform::TDataSource* DS_OrdemCompraMonitoramento = nullptr;
    platform::TDataSource* DS_Monitoramento = nullptr;
    platform::TDataSource* DS_OrdemComprasGuia = nullptr;
    platform::TDataSource* DS_NegociacaoEspecie = nullptr;

    // Binds the header's data-aware controls to the order row the window edits.
    void LigaControles(platform::TDataSource* OrdemCompra);

protected:
    // The base version has to run before this class adds to inherited components such as
    // PopupMenu2.
    void CreateComponents() override;

private:
    // The sheets must exist before CriaAbas fills them, since a control needs its parent to be
    // visible. These helpers are private and not virtual, so a derived class cannot replace a
    // single step and can adjust the result only once CreateComponents has returned.
    void CriaPaginas();
    void CriaCabecalho();
    void CriaAbas();
    void CriaConsultas();
    void CriaMonitoramento();
    // Fills the monitoring datasets' members, apart from the ones CriaConsultas creates. A view
    // that takes one of their data sources while the member is still null stays empty.
    void CriaConsultasMonitoramento();
};

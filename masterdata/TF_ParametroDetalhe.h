/*
 * Declares a parameter window in which data-aware controls edit one row through a data source,
 * while a second query with its own update statements holds the payment rows. The base class
 * supplies construction and the detail-window frame, and CreateComponents is the point where this
 * class adds its own controls. Private Cria methods divide the building by area of the window.
 * After that, control comes from events: buttons and field exits serve the coded fields, dataset
 * events follow a payment row from insert to post, and clicks on some options pair with methods
 * that apply their state to the window.
 */
#pragma once
// The edit window of a company's purchase-order parameters ("Detalhe dos
// Parâmetros para Ordem de Compra"): the header with the company, title
// species, entry category, freight-note operation nature and the header
// flags; the default payment forms, each posted row stored at once; and the
// pages of pricing, monitoring integration, cattle receiving and futures
// negotiation. It edits the current row of F_Parametro's MainTable.

#include "framework/TF_DetailGrid5.h"
#include "platform/core/Variant.h"

namespace platform {
// Only pointers and references to these types appear below, so forward declarations are enough
// here. Code that calls their methods needs the full headers. TPanel, TSpeedButton and TQuery are
// not in this list and must come in through the included headers.
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBEdit;
class TDBMemo;
class TDBText;
class TDBCheckBox;
class TDBRadioGroup;
class TDBLookupComboBox;
class TGroupBox;
class TLabel;
class TPageControl;
class TTabSheet;
class TUpdateSQL;
} // namespace platform

// The base constructors are inherited as they are, so the pointers and the flag below get their
// values from the in-class initialisers. These run after the base constructor has finished, so a
// control pointer is null until the window's components have been created, and no handler may use
// one before then.
class TF_ParametroDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;
    ~TF_ParametroDetalhe() override;

    // ---- Header ------------------------------------------------------------
    platform::TPanel* Panel_Cabecalho = nullptr;
    platform::TDBLookupComboBox* lcbEmpresa = nullptr;
    platform::TDBLookupComboBox* lcbEspecie = nullptr;
    platform::TGroupBox* GroupBox_NotasFrete = nullptr;
    // The first of four fields with the same set of parts: an edit for the code, a button, a
    // database text beside it, and a click and an exit handler. The others are Api,
    // AutoTextoPropriedade and AutoTextoAceite, so a change to how one behaves usually has to be
    // considered for all four.
    platform::TDBEdit* DBEditNatureza = nullptr;
    platform::TSpeedButton* B_Natureza = nullptr;
    platform::TDBText* DBTextNatureza = nullptr;
    platform::TDBLookupComboBox* lcbCategoria = nullptr;
    platform::TDBRadioGroup* rgUnidadeCompra = nullptr;
    platform::TDBCheckBox* chkVisualizaCompraTransferencia = nullptr;
    platform::TDBCheckBox* chkLiberacaoPreco = nullptr;
    platform::TDBCheckBox* chkProgramaBonus = nullptr;
    platform::TDBCheckBox* chkValidaCAR = nullptr;
    platform::TDBCheckBox* chkInformarComprador = nullptr;
    platform::TDBCheckBox* chkControleDesconto = nullptr;
    platform::TDBCheckBox* chkContaBancaria = nullptr;
    platform::TDBCheckBox* chkFechamentoPrevisao = nullptr;
    platform::TDBCheckBox* chkPesoVivo = nullptr;
    platform::TDBCheckBox* chkSegmentarAcerto = nullptr;
    platform::TDBCheckBox* chkNegociacaoLote = nullptr;
    platform::TDBCheckBox* chkAcertoIdade = nullptr;
    platform::TDBCheckBox* chkWorkflowPreco = nullptr;
    platform::TDBCheckBox* chkGuiaRecolhimento = nullptr;

    // ---- Pages -------------------------------------------------------------
    platform::TPageControl* PageControl1 = nullptr;
    platform::TTabSheet* TabSheet_FormaPagamento = nullptr;
    platform::TPanel* Panel_BotoesPagamento = nullptr;
    platform::TSpeedButton* B_IncluiPagamento = nullptr;
    platform::TSpeedButton* B_RemovePagamento = nullptr;
    platform::TDBGrid* DBGridPagamento = nullptr;
    platform::TTabSheet* TabSheet_Precificacao = nullptr;
    platform::TPageControl* PageControl2 = nullptr;
    platform::TTabSheet* TabSheet_Geral = nullptr;
    platform::TDBRadioGroup* rgValidarCota = nullptr;
    platform::TDBRadioGroup* rgDataValidacao = nullptr;
    platform::TLabel* lblMetodo = nullptr;
    platform::TDBRadioGroup* rgMetodo = nullptr;
    platform::TLabel* lblFechamentoOC = nullptr;
    platform::TDBCheckBox* chkAprovacaoAutomatica = nullptr;
    platform::TDBCheckBox* chkPrecificacaoOC = nullptr;
    platform::TTabSheet* TabSheet_Contrato = nullptr;
    platform::TDBRadioGroup* rgContratoMP = nullptr;
    platform::TTabSheet* TabSheet_NicePlanet = nullptr;
    platform::TDBCheckBox* chkNicePlanet = nullptr;
    platform::TDBEdit* DBEditApi = nullptr;
    platform::TSpeedButton* B_Api = nullptr;
    platform::TDBText* DBTextApi = nullptr;
    platform::TDBCheckBox* chkMonitoramentoObrigatorio = nullptr;
    platform::TGroupBox* GroupBox_PropriedadeBloqueada = nullptr;
    platform::TDBCheckBox* chkNotificacaoPropriedade = nullptr;
    platform::TDBEdit* DBEditAutoTextoPropriedade = nullptr;
    platform::TSpeedButton* B_AutoTextoPropriedade = nullptr;
    platform::TDBText* DBTextAutoTextoPropriedade = nullptr;
    platform::TDBMemo* DBMemoDestinatarios = nullptr;
    platform::TTabSheet* TabSheet_Recebimento = nullptr;
    platform::TDBRadioGroup* rgExibicaoAssessor = nullptr;
    platform::TTabSheet* TabSheet_MercadoFuturo = nullptr;
    platform::TDBCheckBox* chkAceiteFuturo = nullptr;
    platform::TDBEdit* DBEditUrlCriptografia = nullptr;
    platform::TDBEdit* DBEditUrlWeb = nullptr;
    platform::TDBEdit* DBEditAutoTextoAceite = nullptr;
    platform::TSpeedButton* B_AutoTextoAceite = nullptr;
    platform::TDBText* DBTextAutoTextoAceite = nullptr;
    platform::TDBMemo* DBMemoTermo = nullptr;

    // ---- Data --------------------------------------------------------------
    platform::TDataSource* DS_Parametro = nullptr; // the list's row
    // Each lookup list is a query with its own data source, because data-aware controls reach a
    // dataset through a data source and not directly. A lookup shows no choices while its query is
    // closed.
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TQuery* Q_EspecieTitulo = nullptr;
    platform::TDataSource* DS_EspecieTitulo = nullptr;
    platform::TQuery* Q_Categoria = nullptr;
    platform::TDataSource* DS_Categoria = nullptr;
    platform::TQuery* Q_Pagamento = nullptr;
    platform::TDataSource* DS_Pagamento = nullptr;
    // Carries the insert, update and delete statements for the payment query, separately from
    // those of the main row. A column added to the payment select must also be added here if it is
    // to be saved.
    platform::TUpdateSQL* Upd_Pagamento = nullptr;

    // ---- Handlers ----------------------------------------------------------
    void FormShow(platform::TComponent* Sender);
    // Action is passed by reference, so the handler can change what closing does to the window as
    // well as react to it.
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);
    void B_NaturezaClick(platform::TComponent* Sender);
    void B_ApiClick(platform::TComponent* Sender);
    void B_AutoTextoPropriedadeClick(platform::TComponent* Sender);
    void B_AutoTextoAceiteClick(platform::TComponent* Sender);
    // The exit handlers cover a code typed by hand, which never passes through the button next to
    // the edit. Both routes must leave the code and its displayed text in agreement.
    void DBEditNaturezaExit(platform::TComponent* Sender);
    void DBEditApiExit(platform::TComponent* Sender);
    void DBEditAutoTextoPropriedadeExit(platform::TComponent* Sender);
    void DBEditAutoTextoAceiteExit(platform::TComponent* Sender);
    void B_IncluiPagamentoClick(platform::TComponent* Sender);
    void B_RemovePagamentoClick(platform::TComponent* Sender);
    void DBGridPagamentoEnter(platform::TComponent* Sender);
    void DBGridPagamentoColEnter(platform::TComponent* Sender);
    void DBGridPagamentoColExit(platform::TComponent* Sender);
    // Key is a reference: a handler that sets it to zero consumes the keystroke, and the grid then
    // does not act on it.
    void DBGridPagamentoKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    // Runs once the new row exists but before the user has typed, which makes it the place for
    // default values. A cancelled insert has therefore already passed through here.
    void Q_PagamentoAfterInsert(platform::TDataSet* DataSet);
    // Last point at which a payment row can be refused. An abort here stops the post, so
    // Q_PagamentoAfterPost does not run and the row stays open for correction.
    void Q_PagamentoBeforePost(platform::TDataSet* DataSet);
    void Q_PagamentoAfterPost(platform::TDataSet* DataSet);
    void rgValidarCotaClick(platform::TComponent* Sender);
    void chkNicePlanetClick(platform::TComponent* Sender);
    void chkNotificacaoPropriedadeClick(platform::TComponent* Sender);
    void chkPesoVivoClick(platform::TComponent* Sender);
    void chkAceiteFuturoClick(platform::TComponent* Sender);

    // The price-validation layout, after the selected item of "Validação Preço".
    void LayoutValidacaoPreco();

protected:
    // Virtual calls made inside a base constructor do not reach this override, so it has to be
    // called on the fully constructed object.
    void CreateComponents() override;

private:
    void CriaCabecalho();
    void CriaFormasPagamento();
    void CriaPrecificacao();
    void CriaNicePlanet();
    void CriaRecebimentoEMercadoFuturo();
    void CriaConsultas();
    void AbreListas();
    void BloqueiaCabecalho();
    // This method and the next two take no argument, so they must read the current state
    // themselves. That allows the same code to serve both when the window opens and after a click.
    void AplicaMonitoramento();
    void AplicaNotificacaoPropriedade();
    void AplicaAceiteFuturo();
    // The name of an auto text of `processo` into `campoNome`, or the warning and an abort.
    void ValidaAutoTexto(const char* campoId, const char* campoNome, int processo);
    // Taking a Variant lets one helper carry text, a number or a null to a field chosen by name.
    // The name is plain text, so a misspelt one is found only at run time.
    void Escreve(const char* campo, const platform::Variant& valor);

    // Kept as a member because it has to outlive a single grid event. It starts false, and a value
    // set by one handler stays until another changes it.
    bool irParaPorcentagem_ = false;
};

// Declaration only; the pointer is defined in one source file and shared by whoever opens this
// window, so there is one current instance at a time.
extern TF_ParametroDetalhe* F_ParametroDetalhe;

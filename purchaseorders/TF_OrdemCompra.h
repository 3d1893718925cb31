#pragma once
// The list of cattle purchase orders: the orders of one production line laid
// out on a planner by slaughter date, from 14 days before to 14 days after the
// base date. It owns the order dataset MainTable that the order detail edits
// through F_OrdemCompra, the defaults of a new order, the situation buttons
// (close, cancel, approve) around the detail's situation actions, the
// approval history and the routines the detail calls.
//
// The order detail window reaches the list through the hook
// DetalheOrdemCompra that its unit installs; until then the actions that need
// it say plainly that they are not available in this build.

#include "framework/TF_EntryGrid5.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
struct TStatement;
class TDataSet;
class TDataSource;
class TQuery;
class TPanel;
class TLabel;
class TSpeedButton;
class TDBLookupComboBox;
class TcxDateEdit;
class TDBPlanner;
class TDBPeriodSource;
struct TPlannerItem;
class TPlannerRow;
namespace mail {
struct Message;
}
} // namespace platform

class TDocumentoOrdemCompra;
class TF_OrdemCompraPesquisa;

// The header fields whose edit in the order detail takes the focus when the
// list's validation refuses a save.
enum class TCampoOrdem { Pecuarista, Propriedade, DataAbate, Procedencia };

// What the list asks of the order detail window of one action. The detail
// window's unit implements it and installs its factory in DetalheOrdemCompra.
class TOrdemCompraDetalheAcoes {
public:
    virtual ~TOrdemCompraDetalheAcoes() = default;
    // The record-edit protocol on the list's MainTable.
    virtual void NovoRegistro(platform::TQuery*& MTable) = 0;
    virtual void AlteraRegistro(platform::TQuery*& MTable) = 0;
    virtual void ExcluiRegistro(platform::TQuery*& MTable, bool Pergunta, int Retorno) = 0;
    // The situation actions: each asks the user, calls the database package,
    // writes the re-read situation into the row and answers whether it ran.
    virtual bool Fechar(platform::TQuery*& M_Table) = 0;
    virtual bool Cancelar(platform::TQuery*& M_Table) = 0;
    virtual bool Aprovar(platform::TQuery*& M_Table) = 0;
    // The detail's flags the list reads and writes.
    virtual bool AtualizandoSituacao() const = 0; // v_atualizando_situacao
    virtual void SetAtualizandoSituacao(bool value) = 0;
    virtual bool Modifica() const = 0;             // v_modifica
    virtual bool HabilitaBotaoInclui() const = 0;  // habilitaBotaoInclui
    virtual void SetIdModificaOC(double value) = 0; // v_id_modifica_oc
    // Whether the detail window is showing (a window made only for a
    // situation action is not).
    virtual bool Mostrando() const { return false; }
    // Moves the focus to the detail's edit of the field; may raise when the
    // edit cannot take it (the list ignores that).
    virtual void FocaCampo(TCampoOrdem) {}
};

// Creates the detail window of one action (owner as given) into
// F_OrdemCompraDetalhe; the returned object releases it when destroyed.
// Empty while the detail window is not part of the build.
using TCriaDetalheOrdemCompra = std::function<std::unique_ptr<TOrdemCompraDetalheAcoes>(platform::TComponent* owner)>;
extern TCriaDetalheOrdemCompra DetalheOrdemCompra;

class TF_OrdemCompra : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    // ---- Public fields -----------------------------------------------------
    // When set, a refresh positions the planner on the base date.
    bool reposicionar_calendario = false;
    // "O" once the window has been shown.
    std::string form;

    // ---- Components --------------------------------------------------------
    platform::TPanel* Panel1 = nullptr;                 // top: line and base date
    platform::TLabel* Label1 = nullptr;                 // "Linha Produção"
    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    platform::TLabel* Label2 = nullptr;                 // "Data Base"
    platform::TcxDateEdit* cxDatePeriodo = nullptr;
    platform::TDBPlanner* DBPlanner2 = nullptr;
    platform::TDBPeriodSource* DBPeriodSource1 = nullptr;
    platform::TPanel* Panel_Legenda = nullptr;
    platform::TLabel* lblLegenda = nullptr;
    platform::TLabel* lblAprovadas = nullptr;
    platform::TLabel* lblPendentes = nullptr;
    platform::TLabel* lblFechadas = nullptr;
    platform::TLabel* lblRecebidas = nullptr;
    platform::TLabel* lblCalculadas = nullptr;
    platform::TLabel* lblCanceladas = nullptr;
    platform::TSpeedButton* b_enviar = nullptr;
    platform::TSpeedButton* btnReprogramar = nullptr;
    platform::TSpeedButton* btnFecharPrevisao = nullptr;
    platform::TPanel* Panel_Situacao = nullptr;         // bottom: situation buttons
    platform::TSpeedButton* SpeedButton1 = nullptr;     // "&Fechar"
    platform::TSpeedButton* SpeedButton2 = nullptr;     // "&Cancelar"
    platform::TSpeedButton* SpeedButton3 = nullptr;     // "C&alcular"
    platform::TSpeedButton* SpeedButton4 = nullptr;     // "A&provar"

    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Linha = nullptr;
    platform::TQuery* Q_Parametro_Compra = nullptr;
    platform::TQuery* Q_Parametros = nullptr;
    platform::TQuery* Q_Permissao = nullptr;
    platform::TQuery* Q_TotalOrdemCompra = nullptr;
    platform::TQuery* Q_VerificaSituacao = nullptr;
    platform::TQuery* QPrecoOriginacao = nullptr;
    platform::TQuery* Q_ContratoMP = nullptr;
    // The search dialog, created with the list and shown modelessly by "&Pesquisa".
    TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa = nullptr;

    // The order document and its outputs: the current order's rows, advances,
    // negotiated prices and payment terms, and the two layouts over them
    // (Documento->ppReport1, the document; Documento->ppReportAnexo, the
    // approval attachment).
    platform::TQuery* Q_Relatorio = nullptr;
    platform::TQuery* Q_RelatorioAdiantamento = nullptr;
    platform::TQuery* QNegociacaoEspecie = nullptr;
    platform::TQuery* Q_Forma_Pagamento = nullptr;
    TDocumentoOrdemCompra* Documento = nullptr;

    // ---- Handlers ----------------------------------------------------------
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_Pesquisa_PrincipalClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void b_enviarClick(platform::TComponent* Sender);
    void btnReprogramarClick(platform::TComponent* Sender);
    void btnFecharPrevisaoClick(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void SpeedButton4Click(platform::TComponent* Sender);
    void DBLookupComboBox1CloseUp(platform::TComponent* Sender);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);
    void MainTableBeforeDelete(platform::TDataSet* DataSet);
    void MainTableAfterScroll(platform::TDataSet* DataSet);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void Q_Parametro_CompraAfterOpen(platform::TDataSet* DataSet);
    void DBPlanner2ItemDblClick(platform::TComponent* Sender, platform::TPlannerItem* Item);
    void DBPlanner2ItemMove(platform::TComponent* Sender, const platform::TPlannerItem& Item,
                            platform::TDateTime FromBegin, platform::TDateTime FromEnd, int FromPos,
                            platform::TDateTime ToBegin, platform::TDateTime ToEnd, int ToPos);
    void DBPeriodSource1FieldsToItem(platform::TComponent* Sender, const platform::TPlannerRow& Fields,
                                     platform::TPlannerItem& Item);

    // ---- Routines (the order detail calls them through F_OrdemCompra) ------
    void AtivaBotoes(platform::TQuery*& M_Table);
    void ReposicionarCalendario();
    bool VerificaSituacao(bool validar_recebimento);
    bool ValidaPropriedade(double id_proprietario, double id_propriedade);
    bool validarOCTerceiro();
    void validaFormaPagamento(double id_ordem_compra);
    bool ValidaPlanejamentos();
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    void fecharOrdemCompraGado();
    // What these two ask once the order is closed, not yet asked (the
    // closing date and user of the row among them).
    std::vector<platform::TStatement> SentencasDoFechamento();
    void gerarAnexoParaAprovacao();
    void gravaPDFOrdemCompra(double AIdOrdemCompraGado);
    void InsereLog(double ordem_compra, const std::string& tipo);
    // Its statement, not yet sent (for a window that sends it with others).
    std::unique_ptr<platform::TQuery> ConsultaLog(double ordem_compra, const std::string& tipo);
    bool VerificaExisteAbate();
    bool VerificaExisteEscalaAbate();
    // Their questions, not yet asked (for a window that reads them ahead).
    std::unique_ptr<platform::TQuery> ConsultaExisteAbate();
    std::unique_ptr<platform::TQuery> ConsultaExisteEscalaAbate();

    // The header checks of every post of MainTable (MainTableBeforePost runs
    // it unless the detail is writing a re-read situation back): each refusal
    // shows its message and ends in a silent abort, the row staying in edit.
    // The checks also keep the planner fields, the price table and the
    // supply contract of the row up to date.
    void ValidaOrdemCompra();

    // ---- State the tests and the detail read -------------------------------
    // The base date and the list's line and company (Q_Empresa's current row).
    platform::TDateTime DataBase() const;
    double LinhaProducao() const;
    double Empresa() const;
    // Whether the session user held the approval permission when the window was shown.
    bool PermissaoAprovacao() const;

protected:
    void CreateComponents() override;

private:
    void CriaPesquisa();
    void CriaConsultas();
    void CriaDocumento();
    void CriaPlanejador();
    void CriaBotoes();
    void AbreParametros();
    void AbreMainTable();
    void PosicionaPlanejador();
    void SetGlifo(platform::TSpeedButton* Button, bool Desfazer);
    bool AprovacaoLigada() const;
    // The detail window of one action, or nullptr (after saying so) while it is not built.
    std::unique_ptr<TOrdemCompraDetalheAcoes> CriaDetalhe(platform::TComponent* Owner);
    // Posts MainTable, applies its cached update and commits, then puts the row back in edit.
    void GravaLinha();

    // The steps of ValidaOrdemCompra, in their order.
    void ValidaEscalaFechada();
    std::vector<platform::TStatement> SentencasDaValidacao();
    void ValidaSituacaoAtual();
    void ValidaPartesInformadas();
    void ValidaRecebimentoPecuaristaPrincipal();
    // These two answer whether they may have written (a lookup, an update).
    bool ValidaCadastroContribuinte();
    bool AtualizaRecebimentosENotas();
    void ValidaOrdemFaturada();
    void ValidaDataValidade();
    void ValidaPropriedadeBloqueada(const platform::Variant& IdPropriedade);
    void ValidaDataAbate();
    void AtualizaPlanejamento();
    void ValidaParametrosCompra();
    void ValidaProcedencia();
    void ValidaEntidadesAtivas();
    void ValidaTabelaPreco();
    void ValidaPropriedadeRecebimento();
    void ReprocessaAlcadaCompra();
    void AtualizaContratoMP();
    // The checks' questions, not yet asked.
    std::unique_ptr<platform::TQuery> ConsultaSituacaoAtual();
    std::unique_ptr<platform::TQuery> ConsultaRecebimentoPecuaristaPrincipal();
    std::unique_ptr<platform::TQuery> ConsultaPropriedade(double id_proprietario, double id_propriedade);
    std::unique_ptr<platform::TQuery> ConsultaOrdemFaturada();
    std::unique_ptr<platform::TQuery> ConsultaDiasLimiteAbate();
    std::unique_ptr<platform::TQuery> ConsultaParametrosCompra();
    std::unique_ptr<platform::TQuery> ConsultaOCTerceiro();
    std::unique_ptr<platform::TQuery> ConsultaAprovacaoPrecoAcimaTabela();
    std::unique_ptr<platform::TQuery> ConsultaPrecisaJustificativa();
    // The detail's edit of the field takes the focus when it can.
    void FocaCampo(TCampoOrdem Campo);

    // The order document's steps.
    struct SenhaEmail {
        std::string senha;
        bool lembrar = false;
        bool autentica = false;
    };
    double OrdemAtual() const;
    void FechaDocumento();
    std::string ChaveSenhaEmail(const std::string& Comprador) const;
    std::optional<SenhaEmail> PedeSenhaEmail(const std::string& Comprador);
    bool EnviaEmail(const SenhaEmail& Senha, const platform::mail::Message& Mensagem);
    void GuardaSenhaEmail(const std::string& Comprador, const SenhaEmail& Senha);

    bool permissaoAprovacao_ = false;
    TOrdemCompraDetalheAcoes* detalheAtual_ = nullptr; // the detail of the running action
};

extern TF_OrdemCompra* F_OrdemCompra;

namespace ordemcompra {
// The message of a function this build does not have yet.
void FuncaoNaoDisponivel(const std::string& Funcao);
} // namespace ordemcompra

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

#include "platform/ui/Keys.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace integrations {
class tNicePlanetAPI;
}

namespace platform {
class TDataSet;
class TColumn;
class TRDprint;
class Variant;
} // namespace platform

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
    // The purchase parameters the item dialog reads too.
    double ParametroDeCompra(const char* Campo) const { return ValorParametroCompra(Campo); }
    bool ParametroDaEmpresa(const char* Campo) const { return Parametro(Campo); }

    std::string Glifo(const platform::TSpeedButton* Button) const;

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
    void LePermissaoLotes();
    // The order has a settlement that is not cancelled.
    bool TemAcertoNaoCancelado() const;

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
    void GravaPendentes();
    void AtualizaLista();
    void ReabreLotes();
    // The advances: reopened for the order, their title button in step.
    void Ativa_Adiantamento();
    void GeraTituloAdiantamento();
    void AlteraTituloAdiantamento();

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
    void RegistraLogItem();
    void SituacaoPrecoItem(platform::TQuery& Item);
    void SituacaoPorCota(platform::TQuery& Item);
    void SituacaoPorTabela(platform::TQuery& Item, const platform::Variant& Base, const platform::Variant& Margem);
    void AtualizaParcelasFormaPagamento();

    // Lists of a lot.
    void LigaRomaneios();
    void ImprimeNaImpressora(const std::function<void()>& Lista, int Colunas);

    // Monitoring tab.
    void LigaMonitoramento();
    void SolicitaOuConsultaMonitoramento(platform::TComponent* Sender);
    void ConsultaSolicitacao(integrations::tNicePlanetAPI& Cliente, const std::string& Propriedade);
    void NovaSolicitacao(integrations::tNicePlanetAPI& Cliente);
    void ReleSolicitacao(integrations::tNicePlanetAPI& Cliente);
    void ReabreSolicitacoes();
    std::unique_ptr<integrations::tNicePlanetAPI> ClienteMonitoramento() const;
    std::string UnidadeMonitoramento() const;

    std::map<const platform::TSpeedButton*, std::string> glifos_;
    std::string LogTalpo;
    std::string GuardaEntradaUF;
    std::string GuardaSaidaUF;
    int vAssessorAnterior = 0;
    double quantidade_inicial = 0;
    bool vLiberandoFaturamento = false;
    bool permite_alterar_precos_lote = false;
    bool login_alteracao_LoteAbatePreco = false;
};

extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;

namespace ordemcompradetalhe {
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
} // namespace ordemcompradetalhe

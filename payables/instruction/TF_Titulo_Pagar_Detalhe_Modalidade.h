#pragma once
// The payment-instruction window. It has no dataset of its own: it edits the
// title detail's instruction dataset, which the detail hands it with the
// list's title row (Liga). One page per bank of the company, each with a page
// per group of kinds of payment; which page, panel and field shows follows
// the instruction's bank and kind of payment (ConfiguraTelaPorBancoModalidade).

#include "framework/TF_DetailGrid2.h"
#include "payables/instruction/CodigoBarras.h"
#include "payables/instruction/ModalidadeFormas.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Keys.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBText;
class TComboBox;
class TPageControl;
class TTabSheet;
class TPanel;
class TQuery;
class TUpdateSQL;
class TControl;
class TEdit;
class TRadioGroup;
class TComPort;
class TComDataPacket;
} // namespace platform

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    using TF_DetailGrid2::TF_DetailGrid2;
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // The instruction dataset of the title detail and the payables list's
    // current title. Every data-aware control of the pages shows the first;
    // the title's remark and DOC purpose show the second.
    void Liga(platform::TQuery* modalidades, platform::TDataSet* titulo);
    platform::TQuery* Q_Titulo_Modalidade = nullptr;
    platform::TDataSet* Titulo = nullptr;

    // Opens the bank registry ("Cadastrar Bancos"); installed by whoever owns
    // that window. Without it the button stays disabled.
    static inline std::function<void()> CadastrarBancos;

    // ---- Window state ------------------------------------------------------
    std::string SQL_TipoDocUnb;
    std::string SQL_FilialCitiBank;
    std::string SQL_Boleto;
    std::string V_ModalidadePagamento;
    std::string leiaute_pagfor;
    double NovoCodBanco = 0;
    // The instruction's bank the pages were last set up for (-1: none):
    // leaving the bank edit without changing it sets no page up again, so
    // what was typed on the page stays.
    int bancoDaTela = -1;

    // ---- Components ----------------------------------------------------------
    platform::TDataSource* DS_Modalidade = nullptr; // the instruction
    platform::TDataSource* DS_Titulo = nullptr;     // the title
    platform::TSpeedButton* B_AtualizaCadForn = nullptr;
    platform::TSpeedButton* B_Leitor = nullptr;
    platform::TPanel* pnlCabecalho = nullptr;
    platform::TDBEdit* DBEdit2 = nullptr; // the instruction's bank
    platform::TSpeedButton* SpeedButton6 = nullptr; // "Pesquisa Banco"
    platform::TSpeedButton* SpeedButton7 = nullptr; // "Cadastrar Bancos"
    platform::TDBText* DBText_BancoModalidade = nullptr;
    platform::TPageControl* PageControl1 = nullptr;
    platform::TPanel* pnlObservacao = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr;         // the amount (first Bradesco page)
    platform::TComboBox* DBComboBox1 = nullptr;   // the kind of payment (first Bradesco page)
    platform::TComboBox* dbFormaLancamento = nullptr; // the kind of payment (Banco do Brasil)
    platform::TQuery* Q_Grid = nullptr;
    platform::TDataSource* DS_Grid = nullptr;
    platform::TUpdateSQL* Upd_Grid = nullptr;
    platform::TQuery* Q_EmpresaLocal = nullptr;
    platform::TQuery* Q_ModalidadePagFor = nullptr;
    platform::TQuery* Q_FinalidadeDocPagto = nullptr;
    platform::TQuery* Q_CompTipoServicoPagto = nullptr;
    platform::TQuery* Q_FinalidadeTedPagto = nullptr;

    // A component of the window by its name; raises when there is none.
    template <typename T = platform::TControl>
    T* Controle(const std::string& nome) const {
        auto* c = dynamic_cast<T*>(FindComponent(nome));
        if (!c) throw std::runtime_error("Componente inexistente: " + nome);
        return c;
    }

    // ---- Handlers and routines -------------------------------------------------
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    void SpeedButton7Click(platform::TComponent* Sender);
    void Grava() override;
    void MostraTabBanco();
    // Cuts the current bank page's bar code or typed line into the
    // instruction's columns by the bank registry's configuration, then
    // rebuilds the field list.
    void SetarCodBarraBoleto();
    // Writes the field list back into the instruction: the current row, or
    // with `todosCampos` every row.
    void SetaValorCampoBoleto(bool todosCampos);
    // Rebuilds the field list of the instruction's kind of bar code and the
    // page's layout choice (closed when there is none).
    void AtualizaListaBoleto();
    // The screen set-up by bank and kind of payment, and the Banco do Brasil
    // kind-of-payment defaults.
    void ConfiguraTelaPorBancoModalidade();
    void PadraoModalidadeBB();
    // The instruction-bank edit's exit: the bank's layout and its page.
    void DBEdit2Exit(platform::TComponent* Sender);

    // ---- Payee bank, field rules of the bank pages, PIX keys ---------------------
    // Builds the controls of these rules that the pages lack and binds the
    // handlers below; the payee-bank edits, their lookup buttons, F3 and exits
    // come from tables (one row per edit).
    void CriaCamposFavorecido();
    // The exit of a payee-bank edit (credit or boleto page), by its row.
    void BancoFornecedorExit(platform::TComponent* Sender);
    // F3 on an edit that has a lookup button clicks it.
    void PesquisaKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    // The bank lookup of a payee-bank edit's button.
    void PesquisaBancoClick(platform::TComponent* Sender);
    void cadBancoClick(platform::TComponent* Sender);
    void psqFilialCitiBankClick(platform::TComponent* Sender);
    void dbeFilialCitiBankExit(platform::TComponent* Sender);
    void B_AtualizaCadFornClick(platform::TComponent* Sender);
    void DBEdit11Exit(platform::TComponent* Sender);
    void SpeedButton9Click(platform::TComponent* Sender);
    void DBEdit32Exit(platform::TComponent* Sender);
    void DBEdit5Exit(platform::TComponent* Sender);
    void AdrockRadioGroup2Click(platform::TComponent* Sender);
    void AdrockRadioGroup2Exit(platform::TComponent* Sender);
    void AdrockRadioGroup3Exit(platform::TComponent* Sender);
    void AdrockDBDateTimeEdit4Exit(platform::TComponent* Sender);
    void cxDBRadioGroup10Exit(platform::TComponent* Sender);
    void cxDBCheckBox1PropertiesChange(platform::TComponent* Sender);
    void rgpBanrisulCamaraCompensacaoClick(platform::TComponent* Sender);
    // The PIX key check of a page's key memo; DBM_chave_pixExit is the one the
    // save and "&Atualizar Fornecedor" run.
    void ChavePixExit(platform::TComponent* Sender);
    void DBM_chave_pixExit(platform::TComponent* Sender);
    void ChavePixKeyPress(platform::TComponent* Sender, char& Key);
    void TipoChavePixChange(platform::TComponent* Sender);
    void ckb_Banrisul_tipo_chave_pixClick(platform::TComponent* Sender);

    // ---- Bar codes and typed lines, kinds of bar code, tax payments ----------
    // Each family of handlers is bound to its controls by the tables of
    // TF_Titulo_Pagar_Detalhe_ModalidadeCodBarras.cpp, which builds the controls
    // the pages still lack; the handler finds its page by the sender's name.
    void CriaCodigoBarras();
    // A boleto page's layout choice ("Código de Barra" / "Linha Digitável").
    void TipoLayoutBoletoClick(platform::TComponent* Sender);
    void rg_Linha_BarraClick(platform::TComponent* Sender);
    // A bills-and-taxes page's layout choice, and the routine it runs ("B" bar
    // code, "L" typed line) on the page of the instruction's bank.
    void TipoLayoutContasTributosClick(platform::TComponent* Sender);
    void TipoLayoutContasTributos(const std::string& layout);
    // Whether a bills-and-taxes code carries a due date not before the title's issue.
    bool PossuiDataVencimentoValida(const std::string& codigo) const;
    // Decodes a bills-and-taxes code; a refusal shows its message, puts the
    // focus on `edit` and aborts silently.
    codigobarras::TCodBarFEBRABAN DecodificaCodBarFEBRABAN(const std::string& codigo, platform::TWinControl* edit);
    // Boleto pages: Enter decodes, leaving checks, the clear buttons empty.
    void CodigoBarraKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void CodigoBarraExit(platform::TComponent* Sender);
    void LimpaCodigoBarraClick(platform::TComponent* Sender);
    // Kinds of bar code: leaving the edit, its lookup and F3.
    void TipoCodBarExit(platform::TComponent* Sender);
    void TipoCodBarClick(platform::TComponent* Sender);
    void TipoCodBarKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    // Tax pages: the GPS payment code, the Unibanco lookups, the FGTS boxes.
    void CodigoPagamentoExit(platform::TComponent* Sender);
    void CodigoPagamentoClick(platform::TComponent* Sender);
    void psqTipoDocUnbClick(platform::TComponent* Sender);
    void psqCodPagGPSUnbClick(platform::TComponent* Sender);
    void PagamentoFGTSChange(platform::TComponent* Sender);
    // Bills-and-taxes pages: the bar code, its typed-line blocks, the clear buttons.
    void CodBarraContasTributosExit(platform::TComponent* Sender);
    void LinhaDigitavelContasTributosExit(platform::TComponent* Sender);
    void LimpaCodBarraContasTributosClick(platform::TComponent* Sender);
    void LimpaLinhaDigitavelContasTributosClick(platform::TComponent* Sender);
    // The serial bar-code reader: opened at each showing with the
    // workstation's settings; each scanned code goes into the bar-code edit of
    // the instruction's bank and kind of payment; the lights show the port.
    platform::TComPort* ComPortLeitor = nullptr;
    platform::TComDataPacket* ComDataPacketLeitor = nullptr;
    platform::TQuery* Q_ParametroPerifericos = nullptr;
    void CriaLeitor();
    void AbreLeitor();
    // "&Leitor": the port's settings dialog, then the port reopened with the
    // settings chosen (for this showing only; failures pass in silence).
    void B_LeitorClick(platform::TComponent* Sender);
    void ComDataPacketLeitorPacket(platform::TComponent* Sender, const std::string& Str);
    // ComLed1Change ... ComLedSicoobChange, ComLedCtoSicoobChange.
    void ComLedChange(platform::TComponent* Sender, bool AState);

protected:
    void CreateComponents() override;

private:
    void CriaRegrasPaginas();
    void CriaCamposPix();
    void CriaPaginas();
    void CriaListaBoleto();
    void DecodificaCodigo(platform::TQuery& configuracao, const std::string& codigo);
    // The bar-code edit and layout choice of the instruction's bank page.
    std::pair<platform::TEdit*, platform::TRadioGroup*> PaginaBoletoAtual() const;
    void AbreNaAberturaBradesco();
    void AbreNaAberturaHSBC();
    void PadroesFavorecido();
    void TravaDadosFavorecido();
    void ContaDoFornecedor();
    void LimpaContaDoPix();
    void AplicaRegras(int banco, const std::string& modalidade);
    bool Visivel(const std::string& nome) const;
    bool Inserindo() const;
    std::string Modalidade() const;
    int Banco() const;

    // ---- Kinds of payment per bank ------------------------------------------------------
public:
    platform::TDataSource* DS_ModalidadePagFor = nullptr;
    platform::TDataSource* DS_FinalidadeDocPagto = nullptr;
    platform::TDataSource* DS_CompTipoServicoPagto = nullptr;
    platform::TDataSource* DS_FinalidadeTedPagto = nullptr;
    void DBEdit2KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void SpeedButton6Click(platform::TComponent* Sender);
    void DBComboBox1Change(platform::TComponent* Sender);
    void DBComboBox2Change(platform::TComponent* Sender);
    void dbFormaLancamentoChange(platform::TComponent* Sender);
    void dbFormaLancamentoRealChange(platform::TComponent* Sender);
    void dbFormaLancamentoUnbChange(platform::TComponent* Sender);
    void dbFormaLancamentoCtbChange(platform::TComponent* Sender);
    void dbFormaLancamentoItauChange(platform::TComponent* Sender);
    void dbFormaLancamentoSantanderChange(platform::TComponent* Sender);
    void DBCBFormaLancamentoBradescoChange(platform::TComponent* Sender);
    // The first Bradesco and the HSBC selectors take no typing.
    void DBComboBox1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void DBComboBox1KeyPress(platform::TComponent* Sender, char& Key);
    void PageControl1Change(platform::TComponent* Sender);
    void DBLkC_ModalidadeSicoobChange(platform::TComponent* Sender);
    void cmbSofisaModalidadeChange(platform::TComponent* Sender);
    void cmbBanrisulModalidadeChange(platform::TComponent* Sender);
    void cmbSafraModalidadeChange(platform::TComponent* Sender);
    // Reopens the kinds and purpose lists of the instruction's bank.
    void ReabreListasModalidade();
    // The page routine, then the new-row routine, of a bank whose kinds come
    // from the database; false for another bank.
    bool ConfiguraBancoLista(int banco);

private:
    void CriaFormasLancamento();
    void CriaControle(const modalidade::Controle& def);
    void EscolheFormaFixa(const modalidade::SeletorFixo& seletor);
    void Escreve(const char* escritas);
    void ChavePixDoFornecedor();
    void BancoFornecedorPadrao(bool sempre);
    // Runs the payee-bank exit of the boleto page on show, if one is.
    void BoletoSegueBancoFornecedor();
    void EsqueceTipoDeOutroBanco();
    void DescricaoDoSeletor(platform::TComponent* seletor);
    void PaginaBancoLista(const modalidade::BancoLista& b);
    void PaginaCreditoBanrisul(const modalidade::BancoLista& b, const std::string& codigo);
    void PaginaSafra(const modalidade::BancoLista& b, const std::string& codigo);
    void NovaLinhaBancoLista(const modalidade::BancoLista& b);
    void MostraSubpagina(const modalidade::BancoLista& b, const char* aba);
    void RodaSaida(const char* nome);
    void RodaClique(const char* nome);
    std::vector<std::unique_ptr<platform::TFieldDataLink>> ligacoesSeletores_;
    // Bar codes: focus moved from inside a field's exit, and the title's issue date.
    void FocaEAborta(platform::TWinControl* controle);
    platform::TDateTime EmissaoTitulo() const;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;

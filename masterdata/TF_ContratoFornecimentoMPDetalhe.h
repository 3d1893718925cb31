/*
 * Keeps one contract's window together: beside the contract row stand five child queries, each
 * with its own data source and its own grid or grid view. Button handlers add, change and remove
 * child rows, while the dataset handlers act on the rows of three of those queries whichever
 * control touched them. A contract has to be stored before its children, which is the task of
 * GravaContratoAntes. Changes of situation share one path, MudaSituacao, so that the new values
 * and the PDF step succeed or fail together.
 */
#pragma once
// The edit window of one supply contract ("Contrato Fornecimento de
// Matéria-Prima - Detalhe"): the list's contract row, its five child tables
// (price indexes, suppliers, general bonuses, bonuses by enabled destination,
// disqualifications), the simulation of its prices by the contract price
// rule, and the situation changes Close/Reopen and End/Undo end.

#include "framework/TF_DetailGrid5.h"
#include "platform/core/DateTime.h"

#include <string>

namespace platform {
// Forward declarations are enough here because these types appear only as pointers or parameters.
// A source file that calls into one of them must include its full header itself.
class TDataSource;
class TDataSet;
class TUpdateSQL;
class TDBEdit;
class TDBText;
class TDBMemo;
class TDBNumEdit;
class TDBDateEdit;
class TDBCheckBox;
class TDBRadioGroup;
class TDBGrid;
class TPageControl;
class TTabSheet;
class TGroupBox;
class TLabel;
class TcxDateEdit;
class TcxGridDBBandedTableView;
} // namespace platform

// Four dialogs serve five child tables: disqualification rows have no dialog member in this class,
// and no change handler either, only add and remove.
class TF_ContratoFornecimentoMPDetalheIndicadores;
class TF_ContratoFornecimentoMPDetalheFornecedor;
class TF_ContratoFornecimentoMPDetalheHabilitacao;
class TF_ContratoFornecimentoMPDetalheBonificacao;

class TF_ContratoFornecimentoMPDetalhe : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    // ---- Rules -----------------------------------------------------------------
    void CalculaPrecosContrato();
    void AtualizaSituacaoContrato();
    // The contract, the parties and the period come in as arguments instead of being read from the
    // row, so a caller can test values that are not on the row yet. There is no result to check,
    // so a caller cannot learn of a conflict from a return value. The ids are doubles, which hold
    // whole numbers exactly up to 2^53.
    void ValidaConflitoVigenciaContrato(double IdContratoMP, double IdPecuarista, double IdPropriedadeRural,
                                        platform::TDateTime DataVigenciaInicial, platform::TDateTime DataVigenciaFinal);
    // The principal supplier row follows a changed rancher or property.
    void AcompanhaFornecedorPrincipal();
    // A contract without supplier rows gets its own rancher and property as
    // its principal one.
    void CriaFornecedorPrincipal();

    // ---- Handlers --------------------------------------------------------------
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void btnFecharClick(platform::TComponent* Sender);
    void btnEncerrarClick(platform::TComponent* Sender);
    void btnCalcularClick(platform::TComponent* Sender);
    void DBEditCodigoPecuaristaExit(platform::TComponent* Sender);
    void btnPecuaristaClick(platform::TComponent* Sender);
    void DBEditPropriedadeExit(platform::TComponent* Sender);
    void btnPropriedadeClick(platform::TComponent* Sender);
    void btnIndiceAdicionaClick(platform::TComponent* Sender);
    void btnIndiceAlteraClick(platform::TComponent* Sender);
    void btnIndiceRemoveClick(platform::TComponent* Sender);
    void btnFornecedorAdicionaClick(platform::TComponent* Sender);
    void btnFornecedorRemoveClick(platform::TComponent* Sender);
    void btnBonificacaoAdicionaClick(platform::TComponent* Sender);
    void btnBonificacaoAlteraClick(platform::TComponent* Sender);
    void btnBonificacaoRemoveClick(platform::TComponent* Sender);
    void btnHabilitacaoAdicionaClick(platform::TComponent* Sender);
    void btnHabilitacaoAlteraClick(platform::TComponent* Sender);
    void btnHabilitacaoRemoveClick(platform::TComponent* Sender);
    void btnCondenacaoAdicionaClick(platform::TComponent* Sender);
    void btnCondenacaoRemoveClick(platform::TComponent* Sender);
    // These handlers hang on the datasets and not on the buttons, so a rule placed in one of them
    // also covers a post that starts elsewhere. A before-post handler runs while the row can still
    // be completed or refused.
    void Q_IndiceBeforePost(platform::TDataSet* DataSet);
    void Q_FornecedorBeforePost(platform::TDataSet* DataSet);
    // Runs on moves between supplier rows, so it should stay cheap and must cope with a query that
    // has no rows.
    void Q_FornecedorAfterScroll(platform::TDataSet* DataSet);
    void Q_BonificacaoBeforePost(platform::TDataSet* DataSet);

    // ---- Components ------------------------------------------------------------
    platform::TDataSource* DS_Contrato = nullptr;
    platform::TSpeedButton* btnFechar = nullptr;
    platform::TSpeedButton* btnEncerrar = nullptr;
    platform::TPanel* Panel_Cabecalho = nullptr;
    platform::TDBEdit* DBEditCodigoPecuarista = nullptr;
    platform::TSpeedButton* btnPecuarista = nullptr;
    platform::TDBEdit* DBEditPropriedade = nullptr;
    platform::TSpeedButton* btnPropriedade = nullptr;
    platform::TDBDateEdit* DBDateEditVigenciaInicial = nullptr;
    platform::TDBDateEdit* DBDateEditVigenciaFinal = nullptr;
    platform::TPanel* pnlSituacao = nullptr;
    platform::TDBText* DBTextHistorico = nullptr;
    platform::TPageControl* pgPrincipal = nullptr;
    platform::TPageControl* pgNegociacao = nullptr;
    platform::TPageControl* pgBonificacoes = nullptr;
    platform::TTabSheet* tsIndicadores = nullptr;
    platform::TTabSheet* tsPrecoBase = nullptr;
    platform::TTabSheet* tsQuantidades = nullptr;
    platform::TTabSheet* tsProgramacaoEscala = nullptr;
    platform::TTabSheet* tsInformacoesGerais = nullptr;
    platform::TTabSheet* tsContratoHedge = nullptr;
    platform::TTabSheet* tsFornecedores = nullptr;
    platform::TTabSheet* tsRegraGeral = nullptr;
    platform::TTabSheet* tsAdicionalHabilitacao = nullptr;
    platform::TGroupBox* GroupBox_Desclassificacao = nullptr;
    platform::TDBNumEdit* DBEditDiasMedia = nullptr;
    platform::TDBNumEdit* DBEditAjusteMacho = nullptr;
    platform::TDBNumEdit* DBEditAjusteFemea = nullptr;
    platform::TDBRadioGroup* rgTipoAjusteMacho = nullptr;
    platform::TDBRadioGroup* rgTipoAjusteFemea = nullptr;
    platform::TDBNumEdit* DBEditFunrural = nullptr;
    platform::TDBRadioGroup* rgPrecoBaseHedge = nullptr;
    platform::TcxDateEdit* edtDataBase = nullptr;
    platform::TSpeedButton* btnCalcular = nullptr;
    // Every query here has a data source of the same suffix below; keep the pairs in step when
    // adding a child table, or its grid has nothing to show.
    platform::TQuery* Q_Indice = nullptr;
    platform::TQuery* Q_Fornecedor = nullptr;
    platform::TQuery* Q_Bonificacao = nullptr;
    platform::TQuery* Q_Habilitacao = nullptr;
    platform::TQuery* Q_Condenacao = nullptr;
    platform::TDataSource* DS_Indice = nullptr;
    platform::TDataSource* DS_Fornecedor = nullptr;
    platform::TDataSource* DS_Bonificacao = nullptr;
    platform::TDataSource* DS_Habilitacao = nullptr;
    platform::TDataSource* DS_Condenacao = nullptr;
    platform::TDBGrid* DBGridIndice = nullptr;
    platform::TcxGridDBBandedTableView* cxGridFornecedorView = nullptr;
    platform::TcxGridDBBandedTableView* cxGridBonificacaoView = nullptr;
    platform::TDBGrid* DBGridHabilitacao = nullptr;
    platform::TDBGrid* DBGridCondenacao = nullptr;
    platform::TSpeedButton* btnIndiceAdiciona = nullptr;
    platform::TSpeedButton* btnIndiceAltera = nullptr;
    platform::TSpeedButton* btnIndiceRemove = nullptr;
    platform::TSpeedButton* btnFornecedorAdiciona = nullptr;
    platform::TSpeedButton* btnFornecedorRemove = nullptr;
    platform::TSpeedButton* btnBonificacaoAdiciona = nullptr;
    platform::TSpeedButton* btnBonificacaoAltera = nullptr;
    platform::TSpeedButton* btnBonificacaoRemove = nullptr;
    platform::TSpeedButton* btnHabilitacaoAdiciona = nullptr;
    platform::TSpeedButton* btnHabilitacaoAltera = nullptr;
    platform::TSpeedButton* btnHabilitacaoRemove = nullptr;
    platform::TSpeedButton* btnCondenacaoAdiciona = nullptr;
    platform::TSpeedButton* btnCondenacaoRemove = nullptr;

    // Dialog pointers follow the same rule as the components and are null at first, so a handler
    // has to make sure its dialog exists before opening it.
    TF_ContratoFornecimentoMPDetalheIndicadores* F_Indicadores = nullptr;
    TF_ContratoFornecimentoMPDetalheFornecedor* F_Fornecedor = nullptr;
    TF_ContratoFornecimentoMPDetalheHabilitacao* F_Habilitacao = nullptr;
    TF_ContratoFornecimentoMPDetalheBonificacao* F_Bonificacao = nullptr;

protected:
    // A virtual step called through the base class, never from the base constructor, where this
    // override would not yet be reached.
    void CreateComponents() override;

private:
    void CriaCabecalho();
    void CriaNegociacao();
    void CriaFornecedores();
    void CriaBonificacoes();
    void CriaDesclassificacoes();
    void CriaDadosFilhos();
    void AbreFilhos();
    // The contract row posted and put back into edit, so it is stored before its child rows.
    void GravaContratoAntes();
    // Both readers are const and leave the window as it is. IdContrato returns the same type that
    // ValidaConflitoVigenciaContrato takes for its first argument.
    std::string Situacao() const;
    double IdContrato() const;
    // One situation change: the new values on the row, stored with the PDF
    // step in one transaction; on failure the row is given back as it was.
    void MudaSituacao(const std::function<void()>& valores, const std::string& OperacaoPDF);
    // Four changes in two opposite pairs, against two click handlers: btnFecharClick and
    // btnEncerrarClick.
    void Fechar();
    void Reabrir();
    void Encerrar();
    void DesfazerEncerrar();
    // Takes no arguments, unlike the public validity check, so it has to work from the window's
    // own contract. Undoing an end is the one change here with a check of its own, as it can bring
    // a period back into force beside another contract.
    void ValidaConflitoDesfazerEncerrar();
};

// Only a declaration: the pointer must be defined in exactly one source file, and all users share
// that single window pointer.
extern TF_ContratoFornecimentoMPDetalhe* F_ContratoFornecimentoMPDetalhe;

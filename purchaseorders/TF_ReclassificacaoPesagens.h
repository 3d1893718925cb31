#pragma once
// Reclassification of the carcass weighings of the order detail's current
// lot: species, typification and quality of every carcass (and of its side B
// when the company grades the sides apart). Confirming stores every weighing
// with its weight classification taken again from its total weight, grades
// the slaughter records alike and has the lot repriced, all in one
// transaction; closing the lot's weighing may first ask its dead animals.

#include "framework/TF_Single_Form5.h"

namespace platform {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridColumn;
class TDataSet;
class TDataSource;
class TGroupBox;
class TPanel;
class TQuery;
class TSpeedButton;
class Variant;
} // namespace platform

class TF_OrdemCompraDetalhe;

class TF_ReclassificacaoPesagens : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    // The order detail whose current lot is reclassified (its creator).
    TF_OrdemCompraDetalhe* Detalhe = nullptr;

    platform::TSpeedButton* B_Confirma = nullptr;      // "&Confirmar Alterações"
    platform::TSpeedButton* btnEncerrarLote = nullptr; // "&Encerrar Lote"
    platform::TGroupBox* GroupBox1 = nullptr;          // "Pesagens"
    platform::TcxGrid* CXG_Pesagens = nullptr;
    platform::TcxGridDBTableView* CXG_PesagensDBTV = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVSeq = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVEspecie = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVTipificacao_A = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVQualidade_A = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVPeso_A = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVTipificacao_B = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVQualidade_B = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVPeso_B = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVPeso_Total = nullptr;
    platform::TcxGridColumn* CXG_PesagensDBTVClassificacao = nullptr;
    platform::TPanel* pnlmensagem = nullptr;

    platform::TQuery* Q_Pesagens = nullptr;
    platform::TDataSource* DS_Pesagens = nullptr;
    platform::TQuery* Q_Especie = nullptr;
    platform::TQuery* Q_Tipificacao = nullptr;
    platform::TQuery* Q_TipificacaoB = nullptr;
    platform::TQuery* Q_Qualidade = nullptr;
    platform::TQuery* Q_QualidadeB = nullptr;
    platform::TQuery* Q_Classificacao = nullptr;
    platform::TQuery* Q_ClassifPesagem = nullptr;
    platform::TQuery* Q_Reclassifica = nullptr;
    platform::TQuery* Q_AtualizaRegistro = nullptr;

    void FormShow(platform::TComponent* Sender);
    void FormCloseQuery(platform::TComponent* Sender, bool& CanClose);
    void Q_PesagensAfterOpen(platform::TDataSet* DataSet);
    void B_ConfirmaClick(platform::TComponent* Sender);
    void btnEncerrarLoteClick(platform::TComponent* Sender);
    using Validacao = void(platform::TComponent* Sender, platform::Variant& DisplayValue, std::string& ErrorText,
                           bool& Error);
    Validacao CXG_PesagensDBTVEspeciePropertiesValidate;
    Validacao CXG_PesagensDBTVTipificacao_APropertiesValidate;
    Validacao CXG_PesagensDBTVQualidade_APropertiesValidate;
    Validacao CXG_PesagensDBTVTipificacao_BPropertiesValidate;
    Validacao CXG_PesagensDBTVQualidade_BPropertiesValidate;
    Validacao CXG_PesagensDBTVClassificacaoPropertiesValidate;

protected:
    void CreateComponents() override;

private:
    bool BandaBVisivel() const;
    platform::Variant LoteAtual() const;
    platform::Variant EmpresaPesagens() const;
    void ReclassificaPesagem();
    // The dead-animal counts, asked when the company requires them: true when
    // they were stored (or are not required).
    bool ConfirmaQuantidadeMortos();
};

extern TF_ReclassificacaoPesagens* F_ReclassificacaoPesagens;

#pragma once
// The settlement statement ("Acerto") of a cattle purchase order for the
// rancher: what was slaughtered, at which price, and what is deducted down to
// the net amount. The caller fills the public fields and the lot list (key 1
// of talpo.clausula_in), shows the window modally and releases it. Every
// preview or print reopens the statement with the window's current choices.

#include "framework/TF_Print_Form5.h"
#include "platform/core/Decimal.h"
#include "platform/report/DataSetPipeline.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TCheckBox;
class TPrivateFolder;
class TDataSet;
class TNumEdit;
class TQuery;
class TRDprint;
namespace report {
class TReport;
class TReportLabel;
class TReportPrintable;
class TReportImage;
class TReportBand;
class TReportSubReport;
} // namespace report
} // namespace platform

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
public:
    using TF_Print_Form5::TF_Print_Form5;

    // Set by the caller before showing.
    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 0;
    bool vPOSSUI_CONTRATO = false;
    double vIMPRIME_RECIBO_UNICO = 0;
    // What the order window shows as its funrural rate (a caption; not a
    // number gives 0), for statements B and contract; and the rate the order
    // window charges (its v_aliquota_funrural, in percent), for statement A.
    std::string CaptionFunrural;
    double v_aliquota_funrural = 0;
    // Whether the statement shows the animals' age.
    bool AgruparPorIdade = false;

    // Kept by the window.
    double vINFORMA_ADTO = 0;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_GRAXARIA = 0;

    platform::TCheckBox* ckbInformaValorAdiantamento = nullptr;
    platform::TNumEdit* edtValorAdiantamento = nullptr;
    platform::TCheckBox* chkRomaneioDoAbate = nullptr;
    platform::TCheckBox* ckbImprimirGraxaria = nullptr;
    platform::TCheckBox* ckbImprimirContasBancarias = nullptr;

    platform::TQuery* Q_Parametros = nullptr;
    platform::TQuery* Q_Parametro_Compra = nullptr;
    platform::TQuery* Q_Adiantamento = nullptr;
    platform::TQuery* Q_RelatorioB = nullptr;

    platform::report::TReport* ppRelatorioB = nullptr;
    platform::report::TReportLabel* LabelFundepecB = nullptr;

    // Statement A: every selected lot of the order on one statement.
    platform::TQuery* Q_RelatorioA = nullptr;
    platform::TQuery* Q_AcertoFormaPagamento = nullptr;
    platform::report::TReport* ppRelatorioA = nullptr;
    // The rancher's bank accounts, and the payee accounts chosen for the settlement.
    platform::TQuery* Q_ContasBancariasEntidade = nullptr;
    platform::TQuery* Q_AllContasBancarias2 = nullptr;
    platform::TQuery* Q_AcertoContasBancarias = nullptr;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void ckbInformaValorAdiantamentoClick(platform::TComponent* Sender);
    void edtValorAdiantamentoChange(platform::TComponent* Sender);
    void B_VisualizaClick(platform::TComponent* Sender);
    void ppRelatorioBBeforePrint(platform::report::TReport* Sender);
    void ppGroupFooterBand1BeforePrint();
    void ppRelatorioABeforePrint(platform::report::TReport* Sender);
    void ppSummaryBand1BeforePrint();

    // What is left between the settlement and the producer's own invoices.
    static std::string TextoComplementoDevolucao(const platform::Decimal& valorAcerto,
                                                 const platform::Decimal& valorNotas);

    // The grand total of statement A in the order's currency.
    static std::string TextoTotalGeral(const std::string& descricaoMoeda, const platform::Decimal& total);

    // The contract statement, and the fetal weighings and summaries of the
    // statements (RelatorioAcertoContrato.cpp, RelatorioAcertoResumos.cpp).
    platform::TQuery* Q_RelatorioContrato = nullptr;
    platform::TQuery* Q_PesagemFeto = nullptr;
    platform::TQuery* Q_PesagemFetoContrato = nullptr;
    platform::TQuery* Q_ResumoQualidadeB = nullptr;
    platform::TQuery* Q_ResumoQualidadeContrato = nullptr;
    platform::TQuery* Q_ResumoIdadeB = nullptr;
    platform::TQuery* Q_ResumoIdadeContrato = nullptr;
    platform::report::TReport* ppRelatorioContrato = nullptr;
    platform::report::TReportLabel* LabelFundepecContrato = nullptr;
    void ppRelatorioContratoBeforePrint(platform::report::TReport* Sender);
    void ppGroupFooterBand3BeforePrint();
    void ppSummaryBand4BeforePrint();
    void ppSummaryBand16BeforePrint();

    // The report the order's settlement prints with: contract orders have
    // their own; else "A", or "B"/"C" by the layout's first letter. Any other
    // layout has none.
    enum class TRelatorioAcerto { Nenhum, A, B, Contrato };
    static TRelatorioAcerto RelatorioEscolhido(bool possuiContrato, const std::string& layoutAcerto);

    // The funrural rate shown by the order window, 0 when it is not a number.
    static double AliquotaDaLegenda(const std::string& legenda);

    // The settlement e-mail (TF_OrdemCompraDetalheRelAdiantamentoEmail.cpp):
    // the queue's texts, the lot list, the slaughter list of layout
    // "LAYOUT_H" and the text printer of the other layouts' lists.
    platform::TQuery* Q_ParametrosEmail = nullptr;
    platform::TQuery* QLotes = nullptr;
    platform::TQuery* Q_RomaneioAbate = nullptr;
    platform::TQuery* Q_ResumoRomaneioAbate = nullptr;
    platform::TQuery* Q_ResumoRomaneioAbate2 = nullptr;
    platform::report::TReport* rbRelatorioRomaneioAbate = nullptr;
    platform::TRDprint* RDprint1 = nullptr;
    void B_EnviaClick(platform::TComponent* Sender);
    void Q_RomaneioAbateAfterOpen(platform::TDataSet* DataSet);
    void rbRelatorioRomaneioAbateBeforePrint(platform::report::TReport* Sender);
    void ppHeaderBand1BeforePrint();

    // The texts of a queued settlement e-mail: every placeholder of the
    // template replaced by the statement's values; the rancher's name in the
    // message only.
    struct TDadosEmail {
        std::string pecuarista, dataAbate, nomeFantasiaEmpresa, cidadeEmpresa, ufEmpresa;
    };
    static std::string SubstituiMarcadores(const std::string& modelo, const TDadosEmail& dados, bool comPecuarista);

protected:
    void CreateComponents() override;

private:
    void EnviarEmail();
    // The statement and, when asked, the slaughter lists written into the
    // send's folder; their names in the order they are attached.
    std::vector<std::string> GeraAnexos(TRelatorioAcerto escolhido);
    void GeraArquivosRomaneio();
    void CriaConsultasEmail();
    void CriaRelatorioRomaneioAbate();
    platform::report::TReport* RelatorioDoAcerto(TRelatorioAcerto escolhido) const;
    platform::TQuery* ConsultaDoAcerto(TRelatorioAcerto escolhido) const;
    // The order's lot keys of the list, each once, ascending (QLotes reopened).
    std::vector<double> LotesDaLista();
    void AbreConsultasAcerto(double ordem, double adiantamento, double filtraLote, double informaAdto,
                             double reciboUnico, double graxaria);
    std::string LayoutAcerto() const;
    void CriaRelatorioB();
    void CriaRelatorioA();
    void AbreRelatorioA(double ordem, double adiantamento, double filtraLote, double informaAdto, double graxaria);
    void PreencheCabecalhoA();
    void CriaContasBancariasA(platform::report::TReportBand* aposPesagemFeto);
    void MostraContasBancariasA();
    // Layout "C": the producer-invoice region of a statement's group footer,
    // below its sums; filling it answers where what follows it starts.
    void CriaNotasProdutor(platform::report::TReportBand* rodapeGrupo,
                           std::vector<platform::report::TReportPrintable*>& itens, const std::string& sufixo);
    double PreencheNotasProdutor(const std::vector<platform::report::TReportPrintable*>& itens,
                                 platform::TQuery* relatorio);
    void CriaRelatorioContrato();
    void CriaResumosB();
    void AbreResumosB();
    // Binds the window's choices to a statement's dataset and opens it.
    void AbreRelatorioAcerto(platform::TQuery* relatorio, const std::string& layout, double ordem,
                             double adiantamento, double filtraLote, double informaAdto, double reciboUnico,
                             double graxaria);

    // The slaughter-list files of a send: bare names, written into the send's private folder.
    std::string nomeArquivoRomaneio;
    std::string nomeArquivoRomaneioLotes;
    const platform::TPrivateFolder* pastaEnvio_ = nullptr;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineRomaneioAbate_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineResumoRomaneioAbate_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineResumoRomaneioAbate2_;
    platform::report::TReportImage* logoRomaneioAbate_ = nullptr;
    platform::report::TReportLabel* usuarioRomaneioAbate_ = nullptr;

    std::unique_ptr<platform::report::TDataSetPipeline> pipelineB_;
    platform::report::TReportImage* logoB_ = nullptr;
    platform::report::TReportPrintable* tituloIdadeB_ = nullptr;
    platform::report::TReportPrintable* idadeB_ = nullptr;

    platform::TQuery* Q_NotasProdutor = nullptr;
    std::vector<platform::report::TReportPrintable*> notasProdutorB_;
    std::vector<platform::report::TReportPrintable*> notasProdutorContrato_;
    // The fetal weighings of a group footer, below the producer-invoice region when it shows.
    platform::report::TReportSubReport* pesagemFetoB_ = nullptr;
    platform::report::TReportSubReport* pesagemFetoContrato_ = nullptr;

    std::unique_ptr<platform::report::TDataSetPipeline> pipelineA_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineVencimentoA_;
    std::vector<std::unique_ptr<platform::report::TDataSetPipeline>> pipelinesContasA_;
    platform::report::TReportSubReport* contasCabecalhoA_ = nullptr;
    platform::report::TReportSubReport* contasAcertoA_ = nullptr;
    platform::report::TReportSubReport* todasContasA_ = nullptr;
    platform::report::TReportImage* logoA_ = nullptr;
    platform::report::TReportPrintable* tituloIdadeA_ = nullptr;
    platform::report::TReportPrintable* idadeA_ = nullptr;
    std::vector<std::unique_ptr<platform::report::TReportPipeline>> pipelinesAcerto_;
    platform::report::TReportImage* logoContrato_ = nullptr;
    platform::report::TReportPrintable* tituloIdadeContrato_ = nullptr;
    platform::report::TReportPrintable* idadeContrato_ = nullptr;
};

#pragma once
// "Informe a data": the payment date the receipts of one date print. The
// payables list creates it with itself and releases it with itself. It
// carries the receipts' datasets and their six layouts, chosen by the
// setting "IMPRIME_RECIBO_PAGAR".

#include "framework/TFilter.h"

#include "platform/core/Decimal.h"
#include "platform/core/Variant.h"
#include "platform/report/DataSetPipeline.h"

#include <memory>
#include <string>

namespace platform {
class TDataSet;
class TDateEdit;
class TLabel;
class TQuery;
namespace report {
class TReport;
class TReportBand;
} // namespace report
} // namespace platform

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
    using TFilter::TFilter;
    ~TF_Titulo_Pagar_DataPagamento() override;

    platform::TLabel* Label1 = nullptr; // "Data Pagamento"
    platform::TDateEdit* data_pagamento = nullptr;
    // "N": the receipts take the titles' own net values.
    std::string v_lista_valor_liquidado;
    double v_valor_titulo = 0;

    void FormCreate(platform::TComponent* Sender);
    void B_OKClick(platform::TComponent* Sender);
    // The date the receipts are dated with: the typed one from 01/01/1970 up
    // to ten years ahead, else null (the receipt then dates itself today).
    platform::Variant DataRecibo() const;

    // ---- Receipt datasets (the titles of scratch list 0) ---------------------
    platform::TQuery* Q_Recibo = nullptr;             // one row per payee and settled flag
    platform::TQuery* Q_Pagamento = nullptr;          // valor_pago of Q_Recibo's payee
    platform::TQuery* Q_FormaPagamento = nullptr;     // the payee's payments, one line each
    platform::TQuery* Q_HistoricoPagamento = nullptr; // the payee's payments on the date
    platform::TQuery* Q_Recibo_layoutA = nullptr;     // one row per title
    platform::TQuery* Q_Empresa_Report = nullptr;
    platform::TQuery* Q_Firma = nullptr;

    // ---- Receipt layouts -----------------------------------------------------
    platform::report::TReport* ppReport1 = nullptr;   // "LAYOUT_B"
    platform::report::TReport* ppReport2 = nullptr;   // "LAYOUT_C"
    platform::report::TReport* ppReport3 = nullptr;   // "LAYOUT_D"
    platform::report::TReport* ppReport4 = nullptr;   // one receipt per title
    platform::report::TReport* ppReport5 = nullptr;   // "LAYOUT_E"
    platform::report::TReport* ppRLayout_F = nullptr; // "LAYOUT_F"

    // The report of a layout setting; any unknown one prints a receipt per title.
    platform::report::TReport* RelatorioDoLayout(const std::string& layout) const;
    // The layouts that print one receipt per payee, and those that ask the date.
    static bool LayoutPorFavorecido(const std::string& layout);
    static bool LayoutPorData(const std::string& layout);

    // The company of the current title, for the receipts' heading.
    void AbreEmpresa(const platform::Variant& codigoEmpresa);
    // The latest date the title was really paid (null when never).
    platform::Variant UltimoPagamento(double sequencialTitulo);
    void AbreRecibo();
    void AbreReciboLayoutA();
    // Reopens Q_Pagamento for the payee of Q_Recibo's current row.
    platform::Decimal ValorPago();

    void Q_ReciboBeforeOpen(platform::TDataSet* DataSet);
    void Q_FormaPagamentoBeforeOpen(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;

private:
    void CriaConsultasRecibo();
    void CriaRelatoriosRecibo();
    // The band handlers: lay the current row's receipt out anew.
    void MontaReciboFavorecido(platform::report::TReportBand* banda, const std::string& layout);
    void MontaReciboTitulo(platform::report::TReportBand* banda);
    void DefineFavorecido(platform::TQuery& consulta) const;
    void AbreFavorecido(platform::TQuery& consulta);
    void DefineDataRecibo(platform::TQuery& consulta) const;
    void CarregaLogotipo();
    platform::Bytes logo_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineRecibo_;
    std::unique_ptr<platform::report::TDataSetPipeline> pipelineReciboA_;
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;

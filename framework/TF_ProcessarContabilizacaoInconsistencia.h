/*
 * Declares a window that shows one query both as a grid and as a report. The handlers are not
 * virtual: CreateComponents binds them to the form's events, and those named like a base handler
 * call it themselves.
 */
#pragma once
// The accounting inconsistencies of the session, recorded by the database
// when its accounting layer failed: a list and its printed report.

#include "framework/TF_Single_Form5.h"

#include <memory>
#include <string>

namespace platform {
class TDBGrid;
class TDataSource;
class TQuery;
namespace report {
class TReport;
class TReportLabel;
class TDataSetPipeline;
} // namespace report
} // namespace platform

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(platform::TComponent* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void B_ImprimeClick(platform::TComponent* Sender);
    void RelatorioBeforePrint(platform::report::TReport* Sender);

    platform::TSpeedButton* B_Imprime = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TDataSource* DS_Inconsistencia = nullptr;
    platform::TQuery* Q_Inconsistencia = nullptr;
    platform::report::TReport* Relatorio = nullptr;
    platform::report::TReportLabel* pplbEmpresa = nullptr;
    platform::report::TReportLabel* pplbPeriodo = nullptr;

    // Filled by FormCreate and copied into pplbEmpresa and pplbPeriodo before each print.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

protected:
    void CreateComponents() override;

private:
    void CriaRelatorio();
    // Owned here, while the report and its fields keep plain pointers to it, so it must not be
    // reset or replaced while Relatorio can still print.
    std::unique_ptr<platform::report::TDataSetPipeline> pipeline_;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

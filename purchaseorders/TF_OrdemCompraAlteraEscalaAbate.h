#pragma once
// "Altera Escala de Abate": the slaughter lots of the day of the order
// detail's current lot (or of the order's slaughter date) on the order's
// line. Lots of the detail's order are added or removed; any lot moves
// earlier or later in the day's sequence. The order detail shows it modally.

#include "purchaseorders/TCF_AlteraEscalaAbate.h"

#include "platform/core/DateTime.h"

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate {
public:
    // The order detail it works for (also its owner).
    explicit TF_OrdemCompraAlteraEscalaAbate(TF_OrdemCompraDetalhe* Detalhe);

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void Localiza();
    void B_NovoClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void MainTableAfterScroll(platform::TDataSet* DataSet);

    platform::TDateTime DataAbate() const;
    // The schedule was exported to the outside schedule system.
    bool Exportada() const { return exportada_; }

protected:
    void CreateComponents() override;

private:
    double LinhaProducao() const;
    double Empresa() const;
    double OrdemAtual() const;
    // Binds the window's day, its line's company and its line.
    void DefineDia(platform::TQuery& Consulta) const;
    // The day of the detail's current lot, else the order's slaughter date.
    void DiaDoLoteAtual();
    // Both move buttons, by the company's parameter and the day's weighings.
    void AtivaMovimentos();
    // New, Delete and their menu items by the export and the current lot's order.
    void AtivaEdicao();
    bool LeExportacao();
    double ProximaSequencia();
    void Move(const char* Procedimento);
    // Applies the cached insert or delete; a refusal drops it and reloads the day.
    void Aplica();

    TF_OrdemCompraDetalhe* detalhe_;
    bool exportada_ = false;
};

#pragma once
// The controls and datasets of "Altera Escala de Abate": the slaughter lots of
// one day and production line, in slaughter sequence, with the day's totals.
// TF_OrdemCompraAlteraEscalaAbate gives them their behaviour.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBLookupComboBox;
class TDateEdit;
class TLabel;
class TDBText;
} // namespace platform

class TCF_AlteraEscalaAbate : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr; // the line
    platform::TDateEdit* DateEdit1 = nullptr;                 // the day
    platform::TSpeedButton* SpeedButton3 = nullptr;           // "Adianta"
    platform::TSpeedButton* SpeedButton1 = nullptr;           // "Retarda"
    platform::TLabel* lblBois = nullptr;
    platform::TLabel* lblVacas = nullptr;
    platform::TLabel* lblTotal = nullptr;
    platform::TLabel* lblPrevisto = nullptr;

    platform::TQuery* Q_Total = nullptr;
    platform::TQuery* Q_Empresa = nullptr;
    platform::TDataSource* DS_Empresa = nullptr;
    platform::TQuery* Q_Parametros = nullptr;
    platform::TQuery* Q_Sequencia = nullptr;
    platform::TQuery* Q_CarcacaPesagem = nullptr;
    platform::TQuery* Q_Usuario = nullptr;
    platform::TQuery* Q_INAC = nullptr;

protected:
    void CreateComponents() override;
};

#pragma once
// The controls and datasets of the order list's search dialog: the details
// (order number, agent, species, the two rancher codes), the period and the
// situations. TF_OrdemCompraPesquisa gives them their behaviour.

#include "framework/TF_Pesquisa5.h"

namespace platform {
class TPageControl;
class TTabSheet;
class TLabel;
class TNumEdit;
class TSpeedButton;
class TDBLookupComboBox;
class TCheckBox;
class TRadioGroup;
class TDateEdit;
class TQuery;
class TDataSource;
} // namespace platform

class TCF_OrdemCompraPesquisa : public TF_Pesquisa5 {
public:
    using TF_Pesquisa5::TF_Pesquisa5;

    platform::TPageControl* PageControl1 = nullptr;
    platform::TTabSheet* TabSheet1 = nullptr; // "Detalhes"
    platform::TTabSheet* TabSheet2 = nullptr; // "Período"
    platform::TTabSheet* TabSheet3 = nullptr; // "Situação"

    platform::TNumEdit* NumEdit6 = nullptr; // "Número OC"
    platform::TNumEdit* NumEdit4 = nullptr; // "Assessor"
    platform::TSpeedButton* SpeedButton2 = nullptr;
    platform::TLabel* Label6 = nullptr;
    platform::TDBLookupComboBox* DBLookupComboBox1 = nullptr; // "Espécie"
    platform::TNumEdit* NumEdit5 = nullptr; // "Pecuarista OC"
    platform::TSpeedButton* SpeedButton3 = nullptr;
    platform::TLabel* Label7 = nullptr;
    platform::TNumEdit* NumEdit1 = nullptr; // "Pecuarista Nota"
    platform::TSpeedButton* SpeedButton4 = nullptr;
    platform::TLabel* Label8 = nullptr;

    platform::TCheckBox* CheckBox7 = nullptr; // "Selecionar Data"
    platform::TRadioGroup* RadioGroup1 = nullptr;
    platform::TDateEdit* AdrockDateTimeEdit1 = nullptr; // "Data Inicial"
    platform::TDateEdit* AdrockDateTimeEdit2 = nullptr; // "Data Final"

    platform::TCheckBox* CheckBox1 = nullptr; // "Pendentes"
    platform::TCheckBox* CheckBox2 = nullptr; // "Fechadas"
    platform::TCheckBox* CheckBox3 = nullptr; // "Recebidas"
    platform::TCheckBox* CheckBox4 = nullptr; // "Calculadas"
    platform::TCheckBox* CheckBox5 = nullptr; // "Aprovadas"
    platform::TCheckBox* CheckBox6 = nullptr; // "Canceladas"

    platform::TSpeedButton* SpeedButton1 = nullptr; // the search

    platform::TQuery* Q_Tipo_Entidade = nullptr;
    platform::TQuery* Q_Entidade = nullptr;
    platform::TQuery* Q_EspecieGado = nullptr;
    platform::TDataSource* DSEspecieGado = nullptr;

protected:
    void CreateComponents() override;

private:
    void CriaDetalhes();
    void CriaPeriodo();
    void CriaSituacoes();
};

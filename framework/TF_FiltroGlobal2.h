#pragma once
// The criteria filter of the list windows: the user builds rows of a
// connector, a column of the list, an operator and one or two values; on OK
// the dialog rewrites the list's statement after its WHERE marker (values
// bound as parameters of the column's kind), tests it, and reopens the list.

#include "framework/ValorFiltro.h"
#include "platform/core/StringList.h"
#include "platform/ui/Forms.h"

#include <string>
#include <vector>

namespace platform {
class TPanel;
class TLabel;
class TToolBar;
class TBevel;
class TSpeedButton;
class TQuery;
class TDataSet;
class TDataSource;
class TUpdateSQL;
class TDBCtrlGrid;
class TDBNavigator;
class TDBComboBox;
class TDBEdit;
} // namespace platform

class TF_FiltroGlobal2 : public platform::TForm {
public:
    using TForm::TForm;

    // Runs the dialog on the list's main dataset; afterwards OK tells whether
    // the filter was applied. The caller fills Q_Criterio before and reads it after.
    void Filtro(platform::TQuery*& MTable);

    void B_OK1Click(platform::TComponent* Sender);
    void B_Cancela1Click(platform::TComponent* Sender);
    void Q_CriterioAfterInsert(platform::TDataSet* DataSet);
    void DBEdit1Click(platform::TComponent* Sender);
    void DBEdit2Click(platform::TComponent* Sender);
    void DBComboBox2Change(platform::TComponent* Sender);

    // ---- Components --------------------------------------------------------
    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TPanel* Panel2 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TLabel* Label4 = nullptr;
    platform::TDBNavigator* DBNavigator1 = nullptr;
    platform::TDBCtrlGrid* DBCtrlGrid1 = nullptr;
    platform::TDBComboBox* DBComboBox3 = nullptr;
    platform::TDBComboBox* DBComboBox1 = nullptr;
    platform::TDBComboBox* DBComboBox2 = nullptr;
    platform::TDBEdit* DBEdit1 = nullptr;
    platform::TDBEdit* DBEdit2 = nullptr;
    platform::TQuery* Q_Criterio = nullptr;
    platform::TUpdateSQL* Upd_Criterio = nullptr;
    platform::TDataSource* DS_Criterio = nullptr;
    platform::TQuery* QryTeste = nullptr;

    // ---- Fields ------------------------------------------------------------
    bool OK = false;
    std::string CampoDefault;

protected:
    void CreateComponents() override;

private:
    // A parameter of the list itself, kept while the dialog runs.
    struct ValorParametro {
        std::string nome;
        platform::TFieldType tipo;
        platform::Variant valor;
    };
    // The statement being built: the list's lines, its ORDER BY part, and the
    // criteria lines with their parameters.
    struct Filtragem {
        platform::TStringList linhas;
        platform::TStringList orderBy;
        std::vector<std::string> criterios;
        std::vector<framework::ParametroFiltro> parametros;
    };

    void SeparaOrderBy(Filtragem& f) const;
    // The criteria row the dialog stands on, as the user typed it
    // ("VALOR_TOTAL MAIOR 50.000,00"), for the message that refuses it.
    std::string CriterioAtual() const;
    void MontaCriterios(Filtragem& f, const platform::TDataSet& MTable);
    std::string MontaCriterio(Filtragem& f, const platform::TDataSet& MTable, bool primeiro);
    bool TestaFiltro(const Filtragem& f);
    void AplicaNaLista(const Filtragem& f, platform::TQuery& MTable);
    void RestauraParametros(platform::TQuery& query, const std::vector<framework::ParametroFiltro>& filtro) const;

    std::vector<ValorParametro> ParametersValues;
};


#pragma once
// The filter of the older list windows: a condition editor. The user
// writes a condition in the memo (by hand or through the operator buttons)
// and picks the order fields; the dialog reads the condition against the
// list's fields, binds its values, tests the statement and hands it back.
// The caller's fixed condition (CONDICAO_EXTRA) is the caller's own code.

#include "framework/ValorFiltro.h"
#include "platform/core/Variant.h"
#include "platform/ui/Forms.h"

#include <string>
#include <vector>

namespace platform {
class TPanel;
class TToolBar;
class TBevel;
class TSpeedButton;
class TPageControl;
class TTabSheet;
class TListBox;
class TMemo;
class TGroupBox;
class TCheckBox;
class TQuery;
} // namespace platform

class TF_FiltroGlobal : public platform::TForm {
public:
    using TForm::TForm;

    // Runs the dialog (at once when Oculto) on the list's dataset and answers
    // the statement to run: the produced one after OK, else the list's own.
    std::string Filtro(platform::TQuery*& MainTable, bool Oculto);

    // A parameter the statement needs: the list's own and the filter's values.
    struct ValorParametro {
        std::string nome;
        platform::TFieldType tipo;
        platform::Variant valor;
    };

    void B_OKClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender); // clear
    void SpeedButton2Click(platform::TComponent* Sender); // restore
    void OperadorClick(platform::TComponent* Sender);
    void B_adicionaClick(platform::TComponent* Sender);
    void B_RemoveClick(platform::TComponent* Sender);

    // ---- Components --------------------------------------------------------
    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TBevel* Bevel_Panel = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TPageControl* PageControl1 = nullptr;
    platform::TTabSheet* TabSheet1 = nullptr;
    platform::TListBox* ListFieldWhere = nullptr;
    platform::TMemo* MemoWhere = nullptr;
    platform::TSpeedButton* SpeedButton1 = nullptr;
    platform::TSpeedButton* SpeedButton2 = nullptr;
    platform::TGroupBox* GroupBox1 = nullptr;
    platform::TSpeedButton* B_Igual = nullptr;
    platform::TSpeedButton* B_Diferente = nullptr;
    platform::TSpeedButton* B_Menor = nullptr;
    platform::TSpeedButton* B_Maior = nullptr;
    platform::TSpeedButton* B_MenorIgual = nullptr;
    platform::TSpeedButton* B_MaiorIgual = nullptr;
    platform::TSpeedButton* B_AbreParenteses = nullptr;
    platform::TSpeedButton* B_FechaParenteses = nullptr;
    platform::TSpeedButton* B_E = nullptr;
    platform::TSpeedButton* B_OU = nullptr;
    platform::TSpeedButton* B_Iniciado = nullptr;
    platform::TSpeedButton* B_Contendo = nullptr;
    platform::TSpeedButton* B_Finalizado = nullptr;
    platform::TSpeedButton* B_Periodo = nullptr;
    platform::TTabSheet* TabSheet2 = nullptr;
    platform::TListBox* ListFieldOrder = nullptr;
    platform::TListBox* ListFieldOrderSelect = nullptr;
    platform::TCheckBox* ckDesc = nullptr;
    platform::TSpeedButton* B_adiciona = nullptr;
    platform::TSpeedButton* B_Remove = nullptr;
    platform::TQuery* Query1 = nullptr;

    // ---- Fields ------------------------------------------------------------
    platform::TQuery* MTable = nullptr;
    std::string StrWhere;
    std::string SQLCommand;
    std::string ResultCommand;
    // Every parameter the produced statement needs, by name (set them by name).
    std::vector<ValorParametro> ParametersValues;
    int ParametersCount = 0;
    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;

protected:
    void CreateComponents() override;

private:
    // Builds ResultCommand and its parameters, tests it; false (after the
    // error box) when it is refused or fails.
    bool PassoOK();
    std::string ParteOrdem() const;
    // The memo's value for the chosen field, written as the condition reads it.
    bool EscreveValor(const platform::TField& campo, const std::string& texto, std::string& literal);
    const platform::TField* CampoEscolhido() const;
    void Acrescenta(const std::string& texto);
};

extern TF_FiltroGlobal* F_FiltroGlobal;

#pragma once
// The oldest lookup dialog: the caller fills Query's SQL (which uses the
// parameter WordSearch when word search is on), ResultField and WordSearch,
// then calls Open. The search text only ever reaches the statement as that
// parameter. One instance lives as long as the library.

#include "framework/TF_PesquisaGlobal5.h"

#include <vector>

namespace platform {
class TLabel;
}

class TF_PesquisaGlobal : public platform::TForm {
public:
    using TForm::TForm;

    platform::Variant Open();
    // Column Index (1-based) of the row chosen in the last Open that ended with OK.
    platform::Variant GetResults(int Index) const;

    int ResultField = 1;
    bool WordSearch = false;
    platform::TForm* TableForm = nullptr;

    platform::TToolBar* ToolBar1 = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Tabela = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TSpeedButton* B_Pesquisa = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    platform::TRadioButton* RadioButton1 = nullptr;
    platform::TRadioButton* RadioButton2 = nullptr;
    platform::TRadioButton* RadioButton3 = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TDataSource* DataSource1 = nullptr;
    platform::TQuery* Query = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Pesquisar1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* OK1 = nullptr;
    platform::TMenuItem* Cancela1 = nullptr;

    void B_OKClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);
    void B_PesquisaClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void DBGrid1TitleClick(platform::TColumn* Column);
    void FormShow(platform::TComponent* Sender);
    void OK1Click(platform::TComponent* Sender);
    void Cancela1Click(platform::TComponent* Sender);
    void Pesquisar1Click(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    void AtribuiParametro();
    std::vector<platform::Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// The title-click sort of the oldest dialog: rebuilds the statement from its
// first "where" and first "order by", alternating ascending and descending on
// repeated clicks of one title; a statement that fails is put back with the
// message "Erro no filtro!" and a silent abort.
void OrdenaPorTitulo(platform::TDBGrid* Grid, platform::TColumn* Column);

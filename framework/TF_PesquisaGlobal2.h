#pragma once
// The older lookup dialog of the accounts-payable windows: the lookup of
// TF_PesquisaGlobal5 without the first order, without hiding ROWID columns,
// with "Contendo" as the first operator, and without closing by itself on a
// single row. One instance lives as long as the library.

#include "framework/TF_PesquisaGlobal5.h"

class TF_PesquisaGlobal2 : public platform::TForm {
public:
    using TForm::TForm;

    platform::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style);

    platform::TToolBar* ToolBar1 = nullptr;
    platform::TSpeedButton* B_OK = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;
    platform::TSpeedButton* B_Pesquisa = nullptr;
    platform::TSpeedButton* B_Tabela = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TComboBox* ComboBox1 = nullptr;
    platform::TComboBox* ComboBox2 = nullptr;
    platform::TEdit* Word_Search = nullptr;
    platform::TRadioButton* RadioMaiuscula = nullptr;
    platform::TRadioButton* RadioMinuscula = nullptr;
    platform::TRadioButton* RadioIdentico = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    platform::TDataSource* DataSource1 = nullptr;
    platform::TQuery* Query = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Pesquisar1 = nullptr;
    platform::TMenuItem* N1 = nullptr;
    platform::TMenuItem* OK1 = nullptr;
    platform::TMenuItem* Cancela1 = nullptr;
    platform::TPopupMenu* PopupMenu2 = nullptr;
    platform::TMenuItem* Localizar1 = nullptr;

    void B_OKClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);
    void B_PesquisaClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void DBGrid1TitleClick(platform::TColumn* Column);
    void FormShow(platform::TComponent* Sender);
    void DBGrid1KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void OK1Click(platform::TComponent* Sender);
    void Cancela1Click(platform::TComponent* Sender);
    void Pesquisar1Click(platform::TComponent* Sender);
    void Localizar1Click(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    framework::ComponentesPesquisa pesquisa_{};
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

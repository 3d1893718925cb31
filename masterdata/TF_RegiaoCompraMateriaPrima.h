#pragma once
// The purchase regions ("Região Compra Matéria-Prima"): the regions of a
// state within which some price indexes are quoted. The list filters by
// state; its edit window is made once and serves every New, Change and Delete.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBGrid;
class TComboBox;
class TLabel;
class TDataSet;
} // namespace platform

class TF_RegiaoCompraMateriaPrimaDetalhe;

class TF_RegiaoCompraMateriaPrima : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TPanel* Panel_Filtro = nullptr;
    platform::TLabel* Label_Estado = nullptr;
    platform::TComboBox* cbEstado = nullptr;
    platform::TDBGrid* DBGrid1 = nullptr;
    TF_RegiaoCompraMateriaPrimaDetalhe* F_RegiaoCompraMateriaPrimaDetalhe = nullptr;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void cbEstadoCloseUp(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;
};

extern TF_RegiaoCompraMateriaPrima* F_RegiaoCompraMateriaPrima;

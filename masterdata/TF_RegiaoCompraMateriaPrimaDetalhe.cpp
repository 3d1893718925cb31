/*
 * Builds the edit window of a purchase region and binds its three fields to one data source. That
 * source starts without a dataset and gets the inherited MainTable each time the window is shown,
 * so the controls follow whichever table the window was opened on.
 */
#include "masterdata/TF_RegiaoCompraMateriaPrimaDetalhe.h"

#include "masterdata/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

void TF_RegiaoCompraMateriaPrimaDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_RegiaoCompraMateriaPrimaDetalhe");
    SetCaption("Detalhe - Região Compra Matéria-Prima");
    DS_Regiao = masterdata::Fonte(this, "DS_Regiao", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);
    masterdata::Rotulo(this, painel, "Label1", "Código");
    DBEditCodigo = masterdata::Campo<TDBEdit>(this, painel, "DBEditCodigo", DS_Regiao, "id_regiao_compra_materia_prima");
    // The code is shown but not typed, so it is read-only and left out of the tab order; the focus
    // starts on the description.
    DBEditCodigo->SetReadOnly(true);
    DBEditCodigo->SetTabStop(false);
    masterdata::Rotulo(this, painel, "Label2", "Descrição");
    DBEditDescricao = masterdata::Campo<TDBEdit>(this, painel, "DBEditDescricao", DS_Regiao, "descricao");
    masterdata::Rotulo(this, painel, "Label3", "Estado");
    DBComboBoxEstado = masterdata::Campo<TDBComboBox>(this, painel, "DBComboBoxEstado", DS_Regiao, "estado");
    DBComboBoxEstado->SetStyle(csDropDownList);
    masterdata::EstadosCompra(DBComboBoxEstado->Items);
    SetActiveControl(DBEditDescricao);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_RegiaoCompraMateriaPrimaDetalhe::FormShow(TComponent* Sender) {
    // Attached before the inherited FormShow, so that whatever it does with the row finds the
    // controls already bound.
    DS_Regiao->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

/*
 * Edits one row of the index list through bound controls. They are created against an empty data
 * source, and each showing connects it to the MainTable of the moment, so the window holds no data
 * of its own.
 */
#include "masterdata/TF_IndicePrecoMateriaPrimaDetalhe.h"

#include "masterdata/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

void TF_IndicePrecoMateriaPrimaDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_IndicePrecoMateriaPrimaDetalhe");
    SetCaption("Índice de Preços Compra Matéria-Prima - Detalhe");
    DS_Indice = masterdata::Fonte(this, "DS_Indice", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);
    masterdata::Rotulo(this, painel, "Label1", "Código");
    DBEditCodigo = masterdata::Campo<TDBEdit>(this, painel, "DBEditCodigo", DS_Indice, "id_indice_preco_mp");
    // The code is assigned by the list when the row is inserted, so it can be read but not typed,
    // and the Tab key passes over it.
    DBEditCodigo->SetReadOnly(true);
    DBEditCodigo->SetTabStop(false);
    masterdata::Rotulo(this, painel, "Label2", "Descrição");
    DBEditDescricao = masterdata::Campo<TDBEdit>(this, painel, "DBEditDescricao", DS_Indice, "descricao");
    DBRadioGroupSegmentar =
        masterdata::Campo<TDBRadioGroup>(this, painel, "DBRadioGroupSegmentar", DS_Indice, "segmentar", "Índice por");
    // Items and Values pair up by position: the first caption stores "E", the second "ER". Adding
    // or moving an option means changing both lists alike.
    DBRadioGroupSegmentar->Items.Add("Estado");
    DBRadioGroupSegmentar->Items.Add("Estado e Região");
    DBRadioGroupSegmentar->Values.Add("E");
    DBRadioGroupSegmentar->Values.Add("ER");
    SetActiveControl(DBEditDescricao);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_IndicePrecoMateriaPrimaDetalhe::FormShow(TComponent* Sender) {
    // Must come before the base call, so the controls are bound to the row when the window
    // appears.
    DS_Indice->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

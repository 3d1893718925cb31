/*
 * Edits the code and description of one slaughter line through two fields bound to a shared data
 * source. That source is built empty and joined to MainTable when the form is shown.
 */
#include "masterdata/TF_LinhaAbateDetalhe.h"

#include "masterdata/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

void TF_LinhaAbateDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_LinhaAbateDetalhe");
    SetCaption("Detalhes Classificação Abate");
    DS_LinhaAbate = masterdata::Fonte(this, "DS_LinhaAbate", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);
    masterdata::Rotulo(this, painel, "Label1", "Código");
    DBEditCodigo = masterdata::Campo<TDBEdit>(this, painel, "DBEditCodigo", DS_LinhaAbate, "codigo_linha_abate");
    masterdata::Rotulo(this, painel, "Label2", "Descrição");
    DBEditDescricao = masterdata::Campo<TDBEdit>(this, painel, "DBEditDescricao", DS_LinhaAbate, "descricao");
    // Letters typed here turn to capitals, so "boi" is entered as "BOI".
    DBEditDescricao->SetCharCase(ecUpperCase);
    SetActiveControl(DBEditCodigo);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_LinhaAbateDetalhe::FormShow(TComponent* Sender) {
    // Bound before the inherited FormShow, so the fields already have their dataset when that
    // runs.
    DS_LinhaAbate->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

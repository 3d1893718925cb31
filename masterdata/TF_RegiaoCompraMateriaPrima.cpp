/*
 * Builds and runs a list of purchase regions filtered by state, and passes new, change and delete
 * requests to a separate detail window that works on the same MainTable. The state combo feeds the
 * ESTADO parameter, which is set before the list is shown and again on each search. Closing the
 * combo's list triggers that same search. Dataset events complete the cycle: an insert receives
 * its key and a suggested state, and a post is refused while the state is blank.
 */
#include "masterdata/TF_RegiaoCompraMateriaPrima.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_RegiaoCompraMateriaPrimaDetalhe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"

using namespace platform;

TF_RegiaoCompraMateriaPrima* F_RegiaoCompraMateriaPrima = nullptr;

namespace {
// This text is also written literally in the list query, where it switches the filter off. Change
// both together, or choosing it would look for a state with that name and list nothing.
constexpr const char* Todos = "<Todos>";
}

void TF_RegiaoCompraMateriaPrima::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_RegiaoCompraMateriaPrima");
    SetCaption("Região Compra Matéria-Prima");
    MainTable->SQL().SetText(R"(select r.id_regiao_compra_materia_prima, r.descricao, r.estado
  from talpo_pec.regiao_compra_materia_prima r
 where r.estado is not null
   and (:ESTADO = '<Todos>' or r.estado = :ESTADO)
/* Clausula WHERE */
/* Clausula ORDER BY */
order by r.id_regiao_compra_materia_prima)");
    UPD_MainTable->InsertSQL().SetText(
        "insert into talpo_pec.regiao_compra_materia_prima (id_regiao_compra_materia_prima, estado, descricao) "
        "values (:id_regiao_compra_materia_prima, :estado, :descricao)");
    // The key is matched by its OLD_ value, the one the row had when read, and is absent from the
    // set list, so an edit can change the state and description but never the key.
    UPD_MainTable->ModifySQL().SetText("update talpo_pec.regiao_compra_materia_prima set estado = :estado, "
                                       "descricao = :descricao "
                                       "where id_regiao_compra_materia_prima = :OLD_id_regiao_compra_materia_prima");
    UPD_MainTable->DeleteSQL().SetText("delete from talpo_pec.regiao_compra_materia_prima "
                                       "where id_regiao_compra_materia_prima = :OLD_id_regiao_compra_materia_prima");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };

    Panel_Filtro = masterdata::Painel(this, this, "Panel_Filtro");
    Panel_Filtro->SetAlign(alTop);
    Label_Estado = masterdata::Rotulo(this, Panel_Filtro, "Label_Estado", "Estado");
    cbEstado = CreateComponent<TComboBox>(this, "cbEstado");
    cbEstado->SetParent(Panel_Filtro);
    // The drop-down list style below allows no free typing, so the text handed to the query is one
    // of the items.
    cbEstado->SetTabStop(true);
    cbEstado->SetStyle(csDropDownList);
    cbEstado->Items.Add(Todos);
    masterdata::EstadosCompra(cbEstado->Items);
    // Item 0 is the all-states entry because it was added before the states, so the first listing
    // is unfiltered.
    cbEstado->SetItemIndex(0);
    cbEstado->OnCloseUp = [this](TComponent* s) { cbEstadoCloseUp(s); };

    DBGrid1 = masterdata::GradeLista(this, this, "DBGrid1", DS_MainTable,
                                     {{"id_regiao_compra_materia_prima", "Código"},
                                      {"descricao", "Descrição"},
                                      {"estado", "Estado"}});
    LigaGradeLista(this);
    LigaAcoesLista(this);
}

void TF_RegiaoCompraMateriaPrima::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The button handlers use this global without checking it, so the detail window must be
    // created before any of them can run.
    F_RegiaoCompraMateriaPrimaDetalhe = NewForm<TF_RegiaoCompraMateriaPrimaDetalhe>(this);
}

void TF_RegiaoCompraMateriaPrima::FormShow(TComponent* Sender) {
    // Set before the base handler runs, so that a query opened there already has its filter value.
    MainTable->ParamByName("ESTADO")->SetAsString(cbEstado->Text());
    TF_EntryGrid5::FormShow(Sender);
}

void TF_RegiaoCompraMateriaPrima::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // Also resets the global to null, so no pointer to the destroyed window is left behind.
    FreeAndNil(F_RegiaoCompraMateriaPrimaDetalhe);
}

void TF_RegiaoCompraMateriaPrima::B_NovoClick(TComponent*) { F_RegiaoCompraMateriaPrimaDetalhe->NovoRegistro(MainTable); }

void TF_RegiaoCompraMateriaPrima::B_AlteraClick(TComponent*) {
    F_RegiaoCompraMateriaPrimaDetalhe->AlteraRegistro(MainTable);
}

void TF_RegiaoCompraMateriaPrima::B_ExcluiClick(TComponent*) {
    F_RegiaoCompraMateriaPrimaDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_RegiaoCompraMateriaPrima::B_LocalizaClick(TComponent* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // A parameter is read when the query opens, so the table is closed, given the new state and
    // opened again. Setting it on an open query would leave the old rows on screen.
    MainTable->Close();
    MainTable->ParamByName("ESTADO")->SetAsString(cbEstado->Text());
    MainTable->Open();
}

void TF_RegiaoCompraMateriaPrima::B_PrintClick(TComponent* Sender) { ImprimeGrade(DBGrid1, Sender); }

void TF_RegiaoCompraMateriaPrima::cbEstadoCloseUp(TComponent* Sender) { B_LocalizaClick(Sender); }

void TF_RegiaoCompraMateriaPrima::DBGrid1DblClick(TComponent*) { AlteraRegistroAtual(); }

void TF_RegiaoCompraMateriaPrima::MainTableAfterInsert(TDataSet* DataSet) {
    // The key is drawn from the sequence at insert, not at post, so it is known while the user
    // edits. A cancelled insert leaves a gap in the numbering.
    DataSet->FieldByName("id_regiao_compra_materia_prima")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_regiao_compra_materia_prima"));
    // With the filter on 'SP' the new region starts with SP. With all states selected the field
    // stays as it is, since the filter text is not a state, and the user must choose one before
    // posting.
    if (cbEstado->Text() != Todos) DataSet->FieldByName("estado")->SetAsString(cbEstado->Text());
}

// A region without a state would never be listed again, so it is refused.
void TF_RegiaoCompraMateriaPrima::MainTableBeforePost(TDataSet* DataSet) {
    // Trim makes a value of only spaces count as blank, so '  ' is refused just like an empty
    // field.
    if (Trim(DataSet->FieldByName("estado")->AsString()).empty()) {
        MessageDlg("Atenção! É obrigatório informar o Estado da Região. Por favor verifique!", mtError, {mbOK});
        // Raises the silent exception that cancels the post. Without it the message would appear
        // and the row would be stored anyway.
        Abort();
    }
}

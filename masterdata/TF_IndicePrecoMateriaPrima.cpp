/*
 * Lists the price indexes and passes each New, Change and Delete to a separate edit window, which
 * works on this list's own dataset. The SQL for reading and storing the rows is set here, and two
 * dataset events complete them: one fills in the key and a default when a row is inserted, the
 * other refreshes the readable form of the segmentation code before a post. The edit window is
 * created after the base form and must exist before any of the three buttons is used.
 */
#include "masterdata/TF_IndicePrecoMateriaPrima.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_IndicePrecoMateriaPrimaDetalhe.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "helpers/U_TALPO.h"

using namespace platform;

TF_IndicePrecoMateriaPrima* F_IndicePrecoMateriaPrima = nullptr;

void TF_IndicePrecoMateriaPrima::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_IndicePrecoMateriaPrima");
    SetCaption("Índice de Preços Compra Matéria-Prima");
    // descricao_segmentar is computed by the query and is no column of the table, so the insert
    // and update statements leave it out. MainTableBeforePost repeats the same rule for edited
    // rows; a new code has to be added in both places.
    MainTable->SQL().SetText(R"(select i.id_indice_preco_mp, i.descricao, i.segmentar,
       case i.segmentar when 'ER' then 'Estado e Região' else 'Estado' end descricao_segmentar
  from talpo_pec.indice_preco_mp i
/* Clausula WHERE */
/* Clausula ORDER BY */
order by i.id_indice_preco_mp)");
    UPD_MainTable->InsertSQL().SetText("insert into talpo_pec.indice_preco_mp (id_indice_preco_mp, descricao, segmentar) "
                                       "values (:id_indice_preco_mp, :descricao, :segmentar)");
    // The row is found by its key as it was read (the OLD_ parameter), so the statement still hits
    // the right row if the key field itself was changed.
    UPD_MainTable->ModifySQL().SetText("update talpo_pec.indice_preco_mp set id_indice_preco_mp = :id_indice_preco_mp, "
                                       "descricao = :descricao, segmentar = :segmentar "
                                       "where id_indice_preco_mp = :OLD_id_indice_preco_mp");
    UPD_MainTable->DeleteSQL().SetText("delete from talpo_pec.indice_preco_mp "
                                       "where id_indice_preco_mp = :OLD_id_indice_preco_mp");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };

    DBGrid1 = masterdata::GradeLista(this, this, "DBGrid1", DS_MainTable,
                                     {{"id_indice_preco_mp", "Código"},
                                      {"descricao", "Descrição"},
                                      {"descricao_segmentar", "Índice por"}});
    LigaGradeLista(this);

    B_Filtro->SetVisible(false);
    LigaAcoesLista(this);
}

void TF_IndicePrecoMateriaPrima::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // One window made here is kept until FormDestroy; the button handlers use the pointer without
    // testing it.
    F_IndicePrecoMateriaPrimaDetalhe = NewForm<TF_IndicePrecoMateriaPrimaDetalhe>(this);
}

void TF_IndicePrecoMateriaPrima::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // Freed after the base class has finished its own teardown, and the pointer is reset to null.
    FreeAndNil(F_IndicePrecoMateriaPrimaDetalhe);
}

// Passes the list's dataset itself, so the event handlers set on MainTable also govern what is
// entered in the window.
void TF_IndicePrecoMateriaPrima::B_NovoClick(TComponent*) { F_IndicePrecoMateriaPrimaDetalhe->NovoRegistro(MainTable); }

void TF_IndicePrecoMateriaPrima::B_AlteraClick(TComponent*) {
    F_IndicePrecoMateriaPrimaDetalhe->AlteraRegistro(MainTable);
}

void TF_IndicePrecoMateriaPrima::B_ExcluiClick(TComponent*) {
    F_IndicePrecoMateriaPrimaDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_IndicePrecoMateriaPrima::B_LocalizaClick(TComponent* Sender) { ReabreLista(Sender); }

void TF_IndicePrecoMateriaPrima::B_PrintClick(TComponent* Sender) { ImprimeGrade(DBGrid1, Sender); }

void TF_IndicePrecoMateriaPrima::DBGrid1DblClick(TComponent*) { AlteraRegistroAtual(); }

void TF_IndicePrecoMateriaPrima::MainTableAfterInsert(TDataSet* DataSet) {
    // The number is drawn at insert and not at post, so the window can already show it. Cancelling
    // the insert does not give the number back here.
    DataSet->FieldByName("id_indice_preco_mp")->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_indice_preco_mp"));
    // Starts a new index as per state, which also gives the window's radio group a selected
    // option.
    DataSet->FieldByName("segmentar")->SetAsString("E");
}

void TF_IndicePrecoMateriaPrima::MainTableBeforePost(TDataSet* DataSet) {
    // Keeps the list's text in step without a new query: a row changed from "E" to "ER" reads
    // "Estado e Região" as soon as it is posted. Any other code, an empty one included, becomes
    // "Estado", just as in the query's else branch.
    DataSet->FieldByName("descricao_segmentar")
        ->SetAsString(DataSet->FieldByName("segmentar")->AsString() == "ER" ? "Estado e Região" : "Estado");
}

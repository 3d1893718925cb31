/*
 * Lists the rows of talpo_pec.linha_abate in a grid and passes New, Change and Delete to a single
 * detail form, which receives the list's own MainTable. UPD_MainTable holds the statements that
 * write changed rows back. The detail form exists from FormCreate to FormDestroy, and the button
 * handlers use it without a null check, so they must run between the two.
 */
#include "masterdata/TF_LinhaAbate.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_LinhaAbateDetalhe.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "helpers/U_TALPO.h"

using namespace platform;

TF_LinhaAbate* F_LinhaAbate = nullptr;

void TF_LinhaAbate::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_LinhaAbate");
    SetCaption("Classificação Abate");
    MainTable->SQL().SetText("select id_linha_abate, codigo_linha_abate, descricao\n"
                             "  from talpo_pec.linha_abate\n"
                             "/* Clausula WHERE */\n"
                             "/* Clausula ORDER BY */\n"
                             "order by codigo_linha_abate");
    UPD_MainTable->InsertSQL().SetText("insert into talpo_pec.linha_abate (id_linha_abate, codigo_linha_abate, descricao) "
                                       "values (:id_linha_abate, :codigo_linha_abate, :descricao)");
    // The key is itself in the SET list, so the row is found by its value before the edit:
    // changing key 7 to 9 updates the row where the id is still 7.
    UPD_MainTable->ModifySQL().SetText("update talpo_pec.linha_abate set id_linha_abate = :id_linha_abate, "
                                       "codigo_linha_abate = :codigo_linha_abate, descricao = :descricao "
                                       "where id_linha_abate = :OLD_id_linha_abate");
    UPD_MainTable->DeleteSQL().SetText("delete from talpo_pec.linha_abate where id_linha_abate = :OLD_id_linha_abate");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };

    // Only the code and description get columns; the key stays out of the grid.
    DBGrid1 = masterdata::GradeLista(this, this, "DBGrid1", DS_MainTable,
                                     {{"codigo_linha_abate", "Código"}, {"descricao", "Descrição"}});
    LigaGradeLista(this);

    B_Localiza->SetVisible(false);
    LigaAcoesLista(this);
}

void TF_LinhaAbate::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_LinhaAbateDetalhe = NewForm<TF_LinhaAbateDetalhe>(this);
}

void TF_LinhaAbate::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    FreeAndNil(F_LinhaAbateDetalhe);
}

void TF_LinhaAbate::B_NovoClick(TComponent*) { F_LinhaAbateDetalhe->NovoRegistro(MainTable); }

void TF_LinhaAbate::B_AlteraClick(TComponent*) { F_LinhaAbateDetalhe->AlteraRegistro(MainTable); }

void TF_LinhaAbate::B_ExcluiClick(TComponent*) { F_LinhaAbateDetalhe->ExcluiRegistro(MainTable, true, 0); }

void TF_LinhaAbate::B_PrintClick(TComponent* Sender) { ImprimeGrade(DBGrid1, Sender); }

void TF_LinhaAbate::DBGrid1DblClick(TComponent*) { AlteraRegistroAtual(); }

// A new line proposes its key as its code.
void TF_LinhaAbate::MainTableAfterInsert(TDataSet* DataSet) {
    // One number fills both fields: if the sequence gives 41, key and code both start at 41. The
    // code can still be changed in the detail form, which has no field for the key.
    const double id = u_talpo::ProximoSequencial("talpo_pec.sq_linha_abate");
    DataSet->FieldByName("id_linha_abate")->SetAsFloat(id);
    DataSet->FieldByName("codigo_linha_abate")->SetAsFloat(id);
}

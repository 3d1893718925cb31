/*
 * Edits one quote row of MainTable, with the region field open or closed by the index's
 * segmentation. CreateComponents builds the controls on a data source that has no dataset yet, and
 * FormShow connects it to MainTable. Changing the state clears the region, because the two must
 * match. Typing a region code and picking one in the search both end in DBEditRegiaoExit, which
 * checks the code against the region table and fills in the description.
 */
#include "masterdata/TF_IndicePrecoMateriaPrimaMovimentoDetalhe.h"

#include "masterdata/Componentes.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

void TF_IndicePrecoMateriaPrimaMovimentoDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_IndicePrecoMateriaPrimaMovimentoDetalhe");
    SetCaption("Movimento Índice Matéria-Prima - Detalhe");
    DS_Movimento = masterdata::Fonte(this, "DS_Movimento", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);
    masterdata::Rotulo(this, painel, "Label1", "Índice");
    DBTextIndice = masterdata::Campo<TDBText>(this, painel, "DBTextIndice", DS_Movimento, "descricao_indice_preco_mp");
    masterdata::Rotulo(this, painel, "Label2", "Data");
    DBDateEditData = masterdata::Campo<TDBDateEdit>(this, painel, "DBDateEditData", DS_Movimento, "data_indicador");
    masterdata::Rotulo(this, painel, "Label3", "Estado");
    DBComboBoxEstado = masterdata::Campo<TDBComboBox>(this, painel, "DBComboBoxEstado", DS_Movimento, "uf");
    DBComboBoxEstado->SetStyle(csDropDownList);
    masterdata::EstadosAlfabeticos(DBComboBoxEstado->Items);
    DBComboBoxEstado->OnChange = [this](TComponent* s) { DBComboBoxEstadoChange(s); };
    masterdata::Rotulo(this, painel, "Label4", "Região");
    DBEditRegiao =
        masterdata::Campo<TDBEdit>(this, painel, "DBEditRegiao", DS_Movimento, "id_regiao_compra_materia_prima");
    DBEditRegiao->OnExit = [this](TComponent* s) { DBEditRegiaoExit(s); };
    btnRegiao = masterdata::Botao(this, painel, "btnRegiao");
    btnRegiao->OnClick = [this](TComponent* s) { btnRegiaoClick(s); };
    DBTextRegiao = masterdata::Campo<TDBText>(this, painel, "DBTextRegiao", DS_Movimento, "descricao_regiao_compra");
    masterdata::Rotulo(this, painel, "Label5", "Valor Macho");
    DBNumEditValorMacho = masterdata::Campo<TDBNumEdit>(this, painel, "DBNumEditValorMacho", DS_Movimento, "valor_macho");
    DBNumEditValorMacho->SetDecimals(2);
    SetActiveControl(DBDateEditData);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_IndicePrecoMateriaPrimaMovimentoDetalhe::FormShow(TComponent* Sender) {
    // The source is connected before the base FormShow runs, so the controls already have their
    // quote when the inherited steps start.
    DS_Movimento->SetDataSet(MainTable);
    // Just "E" closes the region; another value leaves both the code field and its search button
    // open.
    const bool porRegiao = MainTable->FieldByName("segmentar")->AsString() != "E";
    DBEditRegiao->SetReadOnly(!porRegiao);
    btnRegiao->SetEnabled(porRegiao);
    TF_DetailGrid5::FormShow(Sender);
}

// A region belongs to its state: another state than the stored one drops it.
void TF_IndicePrecoMateriaPrimaMovimentoDetalhe::DBComboBoxEstadoChange(TComponent*) {
    TField* uf = MainTable->FieldByName("uf");
    // The comparison is with the stored value, not with the last one picked. With SP stored,
    // choosing MG clears the region; going back to SP returns here, and the region stays empty
    // until it is chosen again.
    if (DBComboBoxEstado->Text() == uf->OldValue().AsString()) return;
    // Clearing the fields needs a dataset in edit state, so it is put there first if it is not
    // yet.
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("id_regiao_compra_materia_prima")->Clear();
    MainTable->FieldByName("descricao_regiao_compra")->Clear();
}

void TF_IndicePrecoMateriaPrimaMovimentoDetalhe::DBEditRegiaoExit(TComponent*) {
    TField* regiao = MainTable->FieldByName("id_regiao_compra_materia_prima");
    TField* descricao = MainTable->FieldByName("descricao_regiao_compra");
    // Zero or less counts as no region: the description is emptied and no query runs.
    if (regiao->AsFloat() <= 0) {
        descricao->Clear();
        return;
    }
    auto consulta = framework::NovaConsulta(this, "select descricao from talpo_pec.regiao_compra_materia_prima "
                                                  "where id_regiao_compra_materia_prima = :ID");
    consulta->ParamByName("ID")->SetAsFloat(regiao->AsFloat());
    consulta->Open();
    if (consulta->IsEmpty()) {
        MessageDlg("Atenção! Código Região de Compra não localizado. Por favor verifique!", mtError, {mbOK});
        // Focus returns to the code, and Abort leaves by a silent exception, so the description is
        // not written for an unknown region.
        if (DBEditRegiao->CanFocus()) DBEditRegiao->SetFocus();
        Abort();
    }
    descricao->SetAsString(consulta->FieldByName("descricao")->AsString());
}

void TF_IndicePrecoMateriaPrimaMovimentoDetalhe::btnRegiaoClick(TComponent* Sender) {
    // The lookup takes no parameters: the state goes into the text only as
    // one of the known codes.
    TStringList estados;
    masterdata::EstadosCompra(estados);
    const std::string uf = MainTable->FieldByName("uf")->AsString();
    // A state that is not in the list ends the click here, without a message.
    if (estados.IndexOf(uf) < 0) return;
    const Variant escolhido = masterdata::Pesquisa(
        "select id_regiao_compra_materia_prima \"Código\", descricao \"Descrição\" "
        "from talpo_pec.regiao_compra_materia_prima where estado = '" + uf +
            "' order by id_regiao_compra_materia_prima",
        2, 3, pgWordSearch);
    // Null means that nothing was picked; the quote keeps its region and is not put into edit
    // state.
    if (escolhido.IsNull()) return;
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("id_regiao_compra_materia_prima")->SetAsVariant(escolhido);
    // The exit handler is called directly so that a picked code gets its description the same way
    // as a typed one.
    DBEditRegiaoExit(Sender);
}

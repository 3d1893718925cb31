/*
 * Asks for the reason behind a changed unit price and saves it on one price line. CreateComponents
 * builds the reason query, its data source and the lookup list, and wires the two events. FormShow
 * loads the list, and SpeedButton2Click checks the choice, updates the row whose id is in
 * IdLoteAbatePreco and then hands over to TFilter5. If that id is left at its default, the update
 * looks for row 0.
 */
#include "purchaseorders/TF_OrdemCompraDetalheJustificativa.h"

#include "framework/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;

void TF_OrdemCompraDetalheJustificativa::CreateComponents() {
    TFilter5::CreateComponents();
    SetCaption("Justificativa");
    Label1 = framework::Rotulo(this, this, "Label1", "Informe a justificativa por modificar o valor unitário");
    Q_MotivoReclassificacao = framework::Consulta(this, "Q_MotivoReclassificacao", R"(SELECT /*PRG# 8018*/ *
   FROM TALPO_PEC.MOTIVO_RECLASSIFICACAO)");
    DS_MotivoReclassificacao = framework::Fonte(this, "DS_MotivoReclassificacao", Q_MotivoReclassificacao);
    DBLookupComboBox1 = CreateComponent<TDBLookupComboBox>(this, "DBLookupComboBox1");
    DBLookupComboBox1->SetParent(this);
    DBLookupComboBox1->SetTabStop(true);
    DBLookupComboBox1->SetListSource(DS_MotivoReclassificacao);
    DBLookupComboBox1->KeyField = "ID_MOTIVO_RECLASSIFICACAO";
    DBLookupComboBox1->ListField = "DESCRICAO";
    OnShow = [this](TComponent* s) { FormShow(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
}

void TF_OrdemCompraDetalheJustificativa::FormShow(TComponent*) {
    // Closed first so that each showing runs the select again instead of keeping the rows of the
    // last one.
    Q_MotivoReclassificacao->Close();
    Q_MotivoReclassificacao->Open();
}

void TF_OrdemCompraDetalheJustificativa::SpeedButton2Click(TComponent* Sender) {
    if (DBLookupComboBox1->KeyValue().IsNull()) {
        MessageDlg("É necessário informar a Justificativa! ", mtError, {mbOK});
        return;
    }
    ordemcompra::ExecutaComando(R"( update /*PRG# 8018*/ talpo_pec.lote_abate_preco 
    set id_motivo_reclassificacao = :id_motivo_reclassificacao 
  where id_lote_abate_preco = :id_lote_abate_preco )",
                                {{"id_motivo_reclassificacao", DBLookupComboBox1->KeyValue()},
                                 {"id_lote_abate_preco", Variant(IdLoteAbatePreco)}});
    // Comes last: without a chosen reason the handler has already returned, so the base handler
    // runs only after the update.
    TFilter5::SpeedButton2Click(Sender);
}

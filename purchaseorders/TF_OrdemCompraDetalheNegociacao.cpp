// The order detail's live-weight negotiation by lot: the farm weight and
// negotiated yield typed per lot, the net farm weight and real yield
// recomputed on post, and the lot's price lines regenerated once stored.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/cxControls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Dialogs.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::ExecutaComando;

namespace {

// A null field counts as zero, so the weight arithmetic further down needs no null tests. A blank
// weight and a typed 0 cannot be told apart once read through here.
Decimal CampoDecimal(const TDataSet& d, const char* campo) {
    const TField* f = d.FieldByName(campo);
    return f->IsNull() ? Decimal() : f->AsDecimal();
}

// The lot grid's columns: band, field, caption, and whether the user types it.
struct ColunaLote {
    // Index of the band in the order LigaNegociacao adds them, from 0: the untitled band, "Peso
    // Origem", "Abate", "Rendimento (%)".
    int faixa;
    const char* campo;
    const char* titulo;
    bool editavel;
};

// Compares a field's current value with its OldValue. Two nulls count as unchanged and a null on
// one side only as changed, so typing 0 into a blank cell is a change even though CampoDecimal
// reads both as zero.
bool Mudou(const TDataSet& d, const char* campo) {
    const TField* f = d.FieldByName(campo);
    const Variant lido = f->OldValue();
    if (lido.IsNull() || f->IsNull()) return lido.IsNull() != f->IsNull();
    return f->AsDecimal() != Decimal::FromDouble(lido.AsFloat());
}

} // namespace

// Builds the lot grid in code and connects the events of the lot query and of the species price
// query. Both queries, cxButtonAlteraPrecoNegociado and cxGridDBTableView1 are dereferenced here,
// so they must exist before this runs.
void TF_OrdemCompraDetalhe::LigaNegociacao() {
    cxGrid6 = CreateComponent<TcxGrid>(this, "cxGrid6");
    cxGrid6->SetParent(TabPesoVivoLote);
    cxGrid6DBBandedTableView1 = CreateComponent<TcxGridDBBandedTableView>(this, "cxGrid6DBBandedTableView1");
    cxGrid6DBBandedTableView1->DataController.DataSource = DS_LoteAbateNegociacao;
    // The grid only alters lots that already exist; rows are neither added nor removed through it.
    cxGrid6DBBandedTableView1->OptionsData.Inserting = false;
    cxGrid6DBBandedTableView1->OptionsData.Deleting = false;
    // The order of these titles fixes the band numbers used by the column list below. A band
    // inserted in the middle shifts each column after it unless the numbers change too.
    for (const char* faixa : {"", "Peso Origem", "Abate", "Rendimento (%)"}) cxGrid6DBBandedTableView1->Bands.Add(faixa);
    cxGrid6->SetActiveView(cxGrid6DBBandedTableView1);
    for (const ColunaLote& c : {ColunaLote{0, "SEQUENCIA", "Lote", false}, ColunaLote{0, "ESPECIE", "Espécie", false},
                                ColunaLote{1, "PESO_FAZENDA", "Fazenda", true},
                                ColunaLote{1, "DESCONTO_QUILOS", "Desconto (Kg)", false},
                                ColunaLote{1, "PESO_FAZENDA_LIQUIDO", "Líquido", false},
                                ColunaLote{2, "PESO_ABATE", "Peso", false},
                                ColunaLote{3, "RENDIMENTO_NEGOCIADO", "Negociado", true},
                                ColunaLote{3, "RENDIMENTO", "Real", false}}) {
        // The field name is part of the component name, which keeps the generated names distinct.
        auto* coluna = CreateComponent<TcxGridDBBandedColumn>(this, std::string("cxGrid6DBBandedTableView1") + c.campo);
        coluna->DataBinding.FieldName = c.campo;
        coluna->Caption = c.titulo;
        coluna->Position.BandIndex = c.faixa;
        coluna->Options.Editing = c.editavel;
        if (c.editavel) coluna->Styles.Content = "cxStyleEditavel";
        cxGrid6DBBandedTableView1->AddColumn(coluna);
    }
    // The footer sums the weights and averages the yields.
    cxGrid6DBBandedTableView1->OptionsView.Footer = true;
    // The columns are looked up by field name and used without a null test, so each field listed
    // here must already have been added above. The averages are taken per row, not weighted: lots
    // yielding 50 and 54 show 52, however different their weights.
    for (const auto& [campo, tipo, formato] :
         {std::tuple{"PESO_FAZENDA", skSum, ""}, std::tuple{"DESCONTO_QUILOS", skSum, "#,##0.00"},
          std::tuple{"PESO_FAZENDA_LIQUIDO", skSum, "#,##0.00"}, std::tuple{"PESO_ABATE", skSum, "#,##0.00"},
          std::tuple{"RENDIMENTO_NEGOCIADO", skAverage, "#,##0.00"}, std::tuple{"RENDIMENTO", skAverage, "#,##0.00"}}) {
        TcxGridColumn* coluna = cxGrid6DBBandedTableView1->GetColumnByFieldName(campo);
        coluna->Summary.FooterKind = tipo;
        coluna->Summary.FooterFormat = formato;
    }
    bNegociacaoPesoVivoLote = framework::Botao(this, TabPesoVivoLote, "bNegociacaoPesoVivoLote", "Alterar Negociação Peso Vivo");
    bNegociacaoPesoVivoLote->OnClick = [this](TComponent* s) { bNegociacaoPesoVivoLoteClick(s); };
    cxButtonAlteraPrecoNegociado->OnClick = [this](TComponent* s) { cxButtonAlteraPrecoNegociadoClick(s); };
    // The three events form one chain: AfterOpen sets the display formats, BeforePost may refuse
    // the row or else fills in the calculated fields, and AfterPost sends the row to the database.
    Q_LoteAbateNegociacao->AfterOpen = [this](TDataSet* d) { Q_LoteAbateNegociacaoAfterOpen(d); };
    Q_LoteAbateNegociacao->BeforePost = [this](TDataSet* d) { Q_LoteAbateNegociacaoBeforePost(d); };
    Q_LoteAbateNegociacao->AfterPost = [this](TDataSet* d) { Q_LoteAbateNegociacaoAfterPost(d); };
    // Only VALOR_NEGOCIADO is written, so a change to another field of the row does not reach the
    // table through this statement. The OLD_ parameter finds the row by the key it was loaded
    // with.
    framework::Gravacao(this, QNegociacaoEspecie, "UpdateSQLNegociacaoEspecie", "",
                        R"(UPDATE TALPO_PEC.PRECO_ORIGINACAO_ITEM_OC
   SET VALOR_NEGOCIADO             = :VALOR_NEGOCIADO
 WHERE ID_PRECO_ORIGINACAO_ITEM_OC = :OLD_ID_PRECO_ORIGINACAO_ITEM_OC)",
                        "");
    QNegociacaoEspecie->AfterOpen = [this](TDataSet* d) { QNegociacaoEspecieAfterOpen(d); };
    QNegociacaoEspecie->BeforePost = [this](TDataSet* d) { QNegociacaoEspecieBeforePost(d); };
    QNegociacaoEspecie->AfterPost = [this](TDataSet* d) { QNegociacaoEspecieAfterPost(d); };
    cxGridDBTableView1->OnCustomDrawCell = [this](TcxCustomGridView* v, int r, TcxGridColumn* c, TcxCellColors& k) {
        cxGridDBTableView1CustomDrawCell(v, r, c, k);
    };
}

// Only opens the current lot for typing; the checks and the saving happen when the row is posted.
// With the query closed or without rows the click does nothing.
void TF_OrdemCompraDetalhe::bNegociacaoPesoVivoLoteClick(TComponent*) {
    if (Q_LoteAbateNegociacao->Active() && !Q_LoteAbateNegociacao->IsEmpty()) Q_LoteAbateNegociacao->Edit();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterOpen(TDataSet* DataSet) {
    // FindField lets a query without one of these fields pass. The format touches the display
    // alone, and the field keeps its full value.
    for (const char* campo : {"DESCONTO_QUILOS", "PESO_ABATE", "RENDIMENTO_NEGOCIADO", "PESO_FAZENDA",
                              "PESO_FAZENDA_LIQUIDO", "RENDIMENTO"})
        if (TField* f = DataSet->FindField(campo)) f->SetDisplayFormat("##,###,##0.00");
}

// The order of the steps matters: an edit without changes is dropped before the database is asked,
// a released lot is refused next, and only then are the calculated fields written.
void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoBeforePost(TDataSet* DataSet) {
    TDataSet& lote = *DataSet;
    // An edit that changed neither typed value stores nothing; a changed
    // yield alone is stored, not silently dropped.
    if (lote.State() == TDataSetState::dsEdit && !Mudou(lote, "PESO_FAZENDA") && !Mudou(lote, "RENDIMENTO_NEGOCIADO")) {
        // Cancel takes the row out of edit, and Abort then raises the silent exception that stops
        // the post already under way. Without Abort the post would carry on with a row no longer
        // being edited.
        lote.Cancel();
        Abort();
    }
    // The release is read from the table at the moment of posting, so a lot released after the
    // grid was opened is still refused.
    auto liberado = AbreConsulta(R"( select 1 
 from talpo_pec.lote_abate l 
  where l.id_lote_abate = :id_lote_abate 
    and l.data_liberacao_fat is not null  )",
                                 {{"id_lote_abate", lote.FieldByName("ID_LOTE_ABATE")->AsVariant()}});
    if (!liberado->IsEmpty()) {
        MessageDlg("Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote "
                   "Liberado para Faturamento!",
                   mtWarning, {mbOK});
        // There is no Cancel on this path, so the typed values are not discarded by the refusal.
        Abort();
    }
    const Decimal fazenda = CampoDecimal(lote, "PESO_FAZENDA");
    // Without a farm weight the discount is ignored: 10000 less 250 gives 9750, while a blank or
    // zero weight with the same 250 gives 0 and not -250.
    const Decimal liquido = fazenda > Decimal() ? fazenda - CampoDecimal(lote, "DESCONTO_QUILOS") : Decimal();
    lote.FieldByName("PESO_FAZENDA_LIQUIDO")->SetAsDecimal(liquido);
    // A discount that takes the whole farm weight leaves no yield to compute.
    const Decimal abate = CampoDecimal(lote, "PESO_ABATE");
    // Both weights must be positive, which also rules out a division by zero. The quotient is
    // taken to 12 places and then rounded to 2: 5200 slaughtered over 9750 net is 520000 / 9750 =
    // 53.3333..., stored as 53.33.
    const Decimal rendimento = liquido > Decimal() && abate > Decimal()
                                   ? (abate * Decimal(100)).Divide(liquido, 12).Round(2, TRoundingMode::HalfEven)
                                   : Decimal();
    lote.FieldByName("RENDIMENTO")->SetAsDecimal(rendimento);
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterPost(TDataSet* DataSet) {
    // The row must reach the database before the procedure runs, because the procedure receives
    // only the lot's id and cannot see values still held in the dataset. CommitUpdates then clears
    // the cached change so that it is not sent again.
    Q_LoteAbateNegociacao->ApplyUpdates();
    Q_LoteAbateNegociacao->CommitUpdates();
    ExecutaComando("select pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:id_lote_abate)",
                   {{"id_lote_abate", DataSet->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
}

// ---- Prices negotiated per species ------------------------------------------------------------

void TF_OrdemCompraDetalhe::QNegociacaoEspecieAfterOpen(TDataSet* DataSet) {
    for (const char* campo : {"VALOR_TABELA", "VALOR_NEGOCIADO", "VALOR_MARGEM_NEGOCIACAO"})
        if (TField* f = DataSet->FindField(campo)) f->SetDisplayFormat("##,###,##0.00");
}

// Prices per species can change only while the order has no items. A single row in
// item_ordem_compra_gado is enough to refuse the post, whichever species is being edited.
void TF_OrdemCompraDetalhe::QNegociacaoEspecieBeforePost(TDataSet*) {
    if (AbreConsulta("select 1 from talpo_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = :id_ordem_compra_gado",
                     {{"id_ordem_compra_gado", Variant(IdOrdem())}})
            ->IsEmpty())
        return;
    MessageDlg("Atenção! Não é possível alterar a negociação existem itens lançados!", mtWarning, {mbOK});
    Abort();
}

// Only stores the price; unlike the lot's AfterPost, it starts no regeneration.
void TF_OrdemCompraDetalhe::QNegociacaoEspecieAfterPost(TDataSet*) {
    QNegociacaoEspecie->ApplyUpdates();
    QNegociacaoEspecie->CommitUpdates();
}

// Loads the order's negotiation prices again and leaves the user editing them; it does nothing
// unless the order is being edited or inserted. The procedure gets only the order's id and so can
// see the order only as the database holds it, which is why Grava comes before it and Altera
// after.
void TF_OrdemCompraDetalhe::cxButtonAlteraPrecoNegociadoClick(TComponent*) {
    if (!ordemcompra::EmEdicaoOuInsercao(&Ordem())) return;
    Grava();
    ExecutaComando("select pkg_preco_originacao.carregar_precos_negociacao(:p_id_ordem_compra_gado)",
                   {{"p_id_ordem_compra_gado", Variant(IdOrdem())}});
    Altera();
    TQuery& precos = *QNegociacaoEspecie;
    // The current price line is remembered by its key, because closing the query loses the
    // position. Zero stands for no line.
    const double atual =
        precos.Active() && !precos.IsEmpty() ? precos.FieldByName("ID_PRECO_ORIGINACAO_ITEM_OC")->AsFloat() : 0;
    // The query is closed and opened again because rows changed by the procedure appear only in a
    // fresh read.
    precos.Close();
    precos.ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    precos.Open();
    // The result of Locate is not needed: if the line no longer exists, editing starts on the row
    // the query opened at.
    if (atual > 0) precos.Locate("ID_PRECO_ORIGINACAO_ITEM_OC", Variant(atual));
    if (!precos.IsEmpty()) precos.Edit();
}

void TF_OrdemCompraDetalhe::cxGridDBTableView1CustomDrawCell(TcxCustomGridView*, int RecNo, TcxGridColumn*,
                                                             TcxCellColors& Cores) {
    // Reads the row being drawn by its number instead of moving the dataset to it, so painting
    // does not disturb the current record. A missing field or a null counts as zero.
    const auto valor = [&](const char* campo) {
        const TField* f = QNegociacaoEspecie->FindField(campo);
        const Variant v = f ? QNegociacaoEspecie->ValueAt(RecNo, f) : Variant();
        return v.IsNull() ? Decimal() : Decimal::FromDouble(v.AsFloat());
    };
    // Red marks a negotiated price above the table price plus its margin. With a table price of
    // 300 and a margin of 5, 305 is still black and 305.01 is red.
    Cores.font = valor("VALOR_NEGOCIADO") > valor("VALOR_TABELA") + valor("VALOR_MARGEM_NEGOCIACAO") ? clRed : clBlack;
    // This test comes last so that the selected row is white on its own background even when its
    // price is over the limit.
    if (RecNo == QNegociacaoEspecie->RecNo()) {
        Cores.font = clWhite;
        Cores.background = 6956042;
    }
}

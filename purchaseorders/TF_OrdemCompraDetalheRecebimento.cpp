// The order detail's receptions: the receiving order tied to the purchase
// order (the database moves its receptions over), the receptions and the
// cattle received. Once a lot is released for invoicing the tie is locked.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;

namespace {
// These captions double as state: the button's click compares its caption with kVincular to choose
// between tying and untying. Set the caption through these constants, because any other text would
// be taken as a request to untie.
constexpr const char* kVincular = "Vincular Recebimento";
constexpr const char* kDesfazer = "Desfazer Vínculo";
} // namespace

// Creates the receiving order's controls, wires their events and gives the two reception queries
// their SQL. Nothing is opened here; ReabreRecebimentos does that once an order is known.
void TF_OrdemCompraDetalhe::LigaRecebimento() {
    framework::Rotulo(this, pnlOrdemRecebimento, "LabelOrdemRecebimento", "Ordem Recebimento");
    DBEditOrdemRecebimento = CreateComponent<TDBEdit>(this, "DBEditOrdemRecebimento");
    DBEditOrdemRecebimento->SetParent(pnlOrdemRecebimento);
    DBEditOrdemRecebimento->SetTabStop(true);
    DBEditOrdemRecebimento->SetDataField("id_ordem_recebimento");
    bPesquisaOrdemRecebimento = framework::Botao(this, pnlOrdemRecebimento, "bPesquisaOrdemRecebimento");
    DBTextProcedenciaOrdemRecebimento = CreateComponent<TDBText>(this, "DBTextProcedenciaOrdemRecebimento");
    DBTextProcedenciaOrdemRecebimento->SetParent(pnlOrdemRecebimento);
    DBTextProcedenciaOrdemRecebimento->SetDataField("PROCEDENCIA_ORDEM_RECEBIMENTO");
    b_vincularOrdemRecebimento = framework::Botao(this, pnlOrdemRecebimento, "b_vincularOrdemRecebimento", kVincular);

    bPesquisaOrdemRecebimento->OnClick = [this](TComponent* s) { bPesquisaOrdemRecebimentoClick(s); };
    DBEditOrdemRecebimento->OnExit = [this](TComponent* s) { DBEditOrdemRecebimentoExit(s); };
    // F3 calls the click handler directly instead of pressing the button, which is why that
    // handler tests for itself whether the button is enabled.
    DBEditOrdemRecebimento->OnKeyDown = [this](TComponent* s, Word& k, TShiftState) {
        if (k == VK_F3) bPesquisaOrdemRecebimentoClick(s);
    };
    b_vincularOrdemRecebimento->OnClick = [this](TComponent* s) { b_vincularOrdemRecebimentoClick(s); };

    // The origin shown is that of the order the reception came from or, where that is null, the
    // owner's name and the property joined by '-'. The left joins keep a reception listed when it
    // has no carrier, owner or property, and one without items shows a quantity of 0.
    Q_Recebimento->SQL().SetText(R"(select r.id_recebimento_gado, r.id_ordem_compra_gado, r.numero "Número",
       r.data_emissao "Data",
       coalesce(o.procedencia, e.nome || '-' || p.descricao) "Procedência",
       r.sequencial_transportadora, t.razao_social "Transportadora", r.placa "Placa", r.conferente "Conferente",
       substr(r.observacao, 1, 100) "Observação",
       (select nvl(sum(i.quantidade), 0) from talpo_pec.item_recebimento_gado i
         where i.id_recebimento_gado = r.id_recebimento_gado) "Quantidade"
  from talpo_pec.recebimento_gado r
  left join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = r.id_ordem_origem
  left join talpo_ven.entidade e on e.id_entidade = r.id_entidade_proprietario
  left join talpo_pec.propriedade_rural p on p.id_propriedade_rural = r.id_propriedade_rural
  left join talpo_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora
 where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by r.numero, r.id_recebimento_gado)");
    // Sums the items by species, so two items of 10 and 5 head of the same species appear as one
    // line of 15.
    Q_GadoRecebido->SQL().SetText(R"(select i.id_especie_gado "Código", e.descricao "Espécie do Gado",
       sum(i.quantidade) "Quantidade"
  from talpo_pec.item_recebimento_gado i
  left join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
 where i.id_recebimento_gado = :ID_RECEBIMENTO_GADO
 group by i.id_especie_gado, e.descricao
 order by e.descricao)");
    // Ties the two queries as master and detail: moving to another reception reloads its cattle.
    Q_Recebimento->AfterScroll = [this](TDataSet* d) { Q_RecebimentoAfterScroll(d); };
}

void TF_OrdemCompraDetalhe::Q_RecebimentoAfterScroll(TDataSet*) {
    Q_GadoRecebido->Close();
    // With no reception the parameter is null, which matches no item, so the cattle list is
    // emptied instead of keeping the rows of the reception shown before.
    Q_GadoRecebido->ParamByName("ID_RECEBIMENTO_GADO")
        ->SetValue(Q_Recebimento->IsEmpty() ? Variant() : Q_Recebimento->FieldByName("id_recebimento_gado")->AsVariant());
    Q_GadoRecebido->Open();
}

void TF_OrdemCompraDetalhe::ReabreRecebimentos() {
    Q_Recebimento->Close();
    Q_Recebimento->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_Recebimento->Open();
    // Called outright so that the cattle are reloaded even if opening the query fires no scroll
    // event, as may happen with an empty result.
    Q_RecebimentoAfterScroll(Q_Recebimento);
}

void TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick(TComponent* Sender) {
    // The F3 key in the edit also leads here, so a locked tie has to be refused by this test and
    // not just by the disabled button.
    if (!bPesquisaOrdemRecebimento->Enabled()) return;
    // Offers receiving orders (type 'R') that no order row refers to yet, so one already tied
    // elsewhere cannot be picked from this list.
    const Variant codigo = F_PesquisaGlobal5->Open(R"(select r.id_ordem_compra_gado "Código",
       case when r.tipo_procedencia = 'C' then e.nome else r.procedencia end "Procedência"
  from talpo_pec.ordem_compra_gado r
  left join talpo_ven.entidade e on e.id_entidade = r.id_entidade_proprietario
 where r.tipo_registro = 'R'
   and not exists (select 1 from talpo_pec.ordem_compra_gado o where o.id_ordem_recebimento = r.id_ordem_compra_gado))",
                                                   1, 2, 3, pgWordSearch, "");
    // The focus returns to the edit before the result is tested, so it is there after a cancelled
    // search as well.
    if (DBEditOrdemRecebimento->CanFocus()) DBEditOrdemRecebimento->SetFocus();
    if (codigo.IsNull()) return;
    TQuery& ordem = Ordem();
    // The row has to be in edit or insert state before a field is written. A row already in one of
    // them is left alone, so its pending changes go on.
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    ordem.FieldByName("id_ordem_recebimento")->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the handler that fills in the origin
    // is called by hand.
    DBEditOrdemRecebimentoExit(Sender);
}

// Keeps the displayed origin in step with the receiving order's code. It serves the edit's exit,
// the search and the untying, which calls it after clearing the code.
void TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit(TComponent*) {
    TQuery& ordem = Ordem();
    TField* codigo = ordem.FieldByName("id_ordem_recebimento");
    TField* procedencia = ordem.FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO");
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    // Null, zero and negative codes all count as no receiving order; the origin is cleared without
    // a query.
    if (codigo->IsNull() || codigo->AsFloat() <= 0) {
        procedencia->Clear();
        return;
    }
    auto origem = AbreConsulta("select procedencia from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = :ID",
                               {{"ID", codigo->AsVariant()}});
    // A code that finds no order just loses its origin text; the code itself stays in the row.
    if (origem->IsEmpty()) procedencia->Clear();
    else procedencia->SetValue(origem->FieldByName("procedencia")->AsVariant());
}

// Returns the query prepared but not opened; the caller owns it and must call Open. It reads the
// stored order and not the row being edited, so a code typed but not yet saved does not count as a
// tie. The column liberados counts the order's lots that have an invoicing release date.
std::unique_ptr<TQuery> TF_OrdemCompraDetalhe::ConsultaVinculoRecebimento() {
    return ordemcompra::NovaConsulta(R"(select o.id_ordem_recebimento,
       (select count(*) from talpo_pec.lote_abate l
         where l.id_ordem_compra_gado = o.id_ordem_compra_gado and l.data_liberacao_fat is not null) liberados
  from talpo_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado = :ID)",
                        {{"ID", Variant(IdOrdem())}});
}

// Answers whether the tie may change: false once a lot is released for invoicing.
bool TF_OrdemCompraDetalhe::AtualizaVinculoRecebimento(bool Avisa) {
    // Without the panel there is nothing to lock, so the answer is yes and the database is not
    // asked.
    if (!pnlOrdemRecebimento->Visible()) return true;
    // All three controls are enabled first, so a lock left by an order shown earlier does not
    // carry over to this one.
    for (TControl* c : std::initializer_list<TControl*>{b_vincularOrdemRecebimento, DBEditOrdemRecebimento,
                                                        bPesquisaOrdemRecebimento})
        c->SetEnabled(true);
    auto gravada = ConsultaVinculoRecebimento();
    gravada->Open();
    const bool vinculada = !gravada->IsEmpty() && !gravada->FieldByName("id_ordem_recebimento")->IsNull();
    // The caption follows the stored tie, which also prepares the choice that
    // b_vincularOrdemRecebimentoClick makes from it.
    b_vincularOrdemRecebimento->SetCaption(vinculada ? kDesfazer : kVincular);
    // An order with no stored row yet has no released lot and counts as free. One released lot is
    // enough to lock the tie: with three lots and one of them released, liberados is 1.
    if (gravada->IsEmpty() || gravada->FieldByName("liberados")->AsInteger() == 0) return true;
    for (TControl* c : std::initializer_list<TControl*>{b_vincularOrdemRecebimento, DBEditOrdemRecebimento,
                                                        bPesquisaOrdemRecebimento})
        c->SetEnabled(false);
    // The lock applies whether or not the user is told; Avisa just adds the message, for calls
    // that answer an action of the user.
    if (Avisa) MessageDlg("Operação não permitida! Ordem de Compra Liberada para Faturamento!", mtWarning, {mbOK});
    return false;
}

void TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick(TComponent* Sender) {
    // Asked again at the click because a lot may have been released since the window was filled.
    // While the panel is visible, the call also renews the caption from the database, so it has to
    // come before the caption is read.
    if (!AtualizaVinculoRecebimento(true)) return;
    TQuery& ordem = Ordem();
    const bool vincula = b_vincularOrdemRecebimento->Caption() == kVincular;
    const TField* codigo = ordem.FieldByName("id_ordem_recebimento");
    // The code is needed to tie. Untying passes the order alone, so an emptied edit does not stop
    // it.
    if (vincula && (codigo->IsNull() || codigo->AsFloat() <= 0)) {
        MessageDlg("Informe a Ordem de Recebimento!", mtWarning, {mbOK});
        if (DBEditOrdemRecebimento->CanFocus()) DBEditOrdemRecebimento->SetFocus();
        return;
    }
    // The receptions are read again whatever the package answered.
    try {
        // The package functions are run through a select, with values passed as parameters. Tying
        // takes both orders, the receiving one from the row as it stands in the edit; untying
        // takes the purchase order.
        if (vincula)
            ExecutaComando("select pkg_ordem_compra_gado.vincular_ordem_recebimento(:P_ID_ORDEM_COMPRA_GADO, "
                           ":P_ID_ORDEM_RECEBIMENTO)",
                           {{"P_ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}, {"P_ID_ORDEM_RECEBIMENTO", codigo->AsVariant()}});
        else
            ExecutaComando("select pkg_ordem_compra_gado.desvincular_ordem_recebimento(:P_ID_ORDEM_COMPRA_GADO)",
                           {{"P_ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    } catch (...) {
        // On failure the caption goes back to the action that was tried, the lists are read again
        // and the exception goes on to the caller.
        b_vincularOrdemRecebimento->SetCaption(vincula ? kVincular : kDesfazer);
        ReabreVinculados();
        throw;
    }
    b_vincularOrdemRecebimento->SetCaption(vincula ? kDesfazer : kVincular);
    // After untying, the row on screen still holds the old code, so it is cleared here, and the
    // Exit handler then clears the origin with it. After tying, the row already holds the right
    // code.
    if (!vincula) {
        if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
        ordem.FieldByName("id_ordem_recebimento")->Clear();
        DBEditOrdemRecebimentoExit(Sender);
    }
    ReabreVinculados();
}

// What the package moves with the receiving order: the receptions, their
// cattle and the species of the order's producer invoices.
void TF_OrdemCompraDetalhe::ReabreVinculados() {
    ReabreRecebimentos();
    // Closed and opened again so that the new parameter takes effect and the rows changed by the
    // package are fetched.
    Q_EspecieGado->Close();
    Q_EspecieGado->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_EspecieGado->Open();
}

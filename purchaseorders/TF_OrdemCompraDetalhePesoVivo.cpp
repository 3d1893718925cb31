// The order detail's live-weight figures of the whole order ("Peso Vivo" of
// the negotiation tab): the typed origin weight and negotiated yield, and the
// real yield and weight losses per head computed from the carcass weighings
// of all the order's lots.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "platform/core/Decimal.h"
#include "platform/data/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::lotes::ReabreCom;

// Builds the tab's labels and edits and the query behind its calculated figures. Leaving a typed
// field leads to CalculaNegociacaoPesoVivo, which runs that query and writes the results into the
// order's fields, where the read-only edits are bound.
void TF_OrdemCompraDetalhe::LigaPesoVivo() {
    // Makes one label and one edit bound by field name. Read-only edits are greyed and left out of
    // the tab order, so the keyboard goes from one typed field to the next.
    const auto campo = [this](const char* nome, const char* rotulo, const char* field, bool somenteLeitura) {
        framework::Rotulo(this, TabPesoVivo, (std::string("lbl") + nome).c_str(), rotulo);
        auto* edit = CreateComponent<TDBEdit>(this, nome);
        edit->SetParent(TabPesoVivo);
        edit->SetDataField(field);
        edit->SetTabStop(!somenteLeitura);
        if (somenteLeitura) {
            edit->SetReadOnly(true);
            edit->SetColor(clBtnFace);
        }
        return edit;
    };
    // The fields marked true are exactly those CalculaNegociacaoPesoVivo overwrites. One made
    // editable here would lose what was typed at the next recalculation.
    edtPesoOrigem = campo("edtPesoOrigem", "Peso Origem", "PESO_ORIGEM", false);
    edtPesoLiquidoBalancao = campo("edtPesoLiquidoBalancao", "Peso Líquido Balanção", "PESO_LIQUIDO_BALANCAO", true);
    edtRendimentoNegociado = campo("edtRendimentoNegociado", "Rendimento Negociado", "RENDIMENTO_NEGOCIADO", false);
    framework::Rotulo(this, TabPesoVivo, "lblRendimentoNegociadoPerc", "%");
    edtRendimentoReal = campo("edtRendimentoReal", "Rendimento Real", "RENDIMENTO_REAL", true);
    framework::Rotulo(this, TabPesoVivo, "lblRendimentoRealPerc", "%");
    edtPesoViagemCB = campo("edtPesoViagemCB", "Quebra de Peso em Viagem por Cb", "QUEBRA_PESO_VIAGEM_CB", true);
    edtSobraCab = campo("edtSobraCab", "Quebra / Sobra por Cabeça", "QUEBRA_SOBRA_CB", true);
    edtLucroLote = campo("edtLucroLote", "Prejuízo / Lucro no Lote", "PREJUIZO_LUCRO_LOTE", false);
    edtReducaoCusto = campo("edtReducaoCusto", "Aumento / Redução do Custo", "AUMENTO_DIMINUICAO_CUSTO", false);
    // The recalculation runs whenever one of these fields is left, changed or not.
    edtPesoOrigem->OnExit = [this](TComponent* s) { edtPesoOrigemExit(s); };
    edtRendimentoNegociado->OnExit = [this](TComponent* s) { edtRendimentoNegociadoExit(s); };
    edtLucroLote->OnExit = [this](TComponent* s) { edtLucroLoteExit(s); };
    edtReducaoCusto->OnExit = [this](TComponent* s) { edtReducaoCustoExit(s); };

    // One row over all the carcass weighings of the order's lots, none when
    // the order has no weighing.
    Q_TotaisNegociacaoPesoVivo = framework::Consulta(this, "Q_TotaisNegociacaoPesoVivo", R"(select /*PRG# 3362*/
       t.peso_abate, t.qtde_cabecas,
       case when t.peso_origem = 0 then 0 else t.peso_abate / t.peso_origem * 100 end rendimento_real,
       round((t.peso_origem - t.peso_liquido_balancao) / t.qtde_cabecas, 2) quebra_peso_viagem_cb,
       round(((t.peso_origem * round(t.rendimento_negociado / 100, 2)) - t.peso_abate) / t.qtde_cabecas, 2)
         quebra_sobra_cb,
       t.peso_origem, t.peso_liquido_balancao
  from (select sum(nvl(c.peso1, 0) + nvl(c.peso2, 0)) peso_abate, count(*) qtde_cabecas,
               nvl(cast(:PESO_ORIGEM as numeric), 0) peso_origem,
               nvl(cast(:RENDIMENTO_NEGOCIADO as numeric), 0) rendimento_negociado,
               nvl(max(o.peso_liquido_balancao), 0) peso_liquido_balancao
          from talpo_pec.carcaca_pesagem c
          join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
          join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
         where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
        having count(*) > 0) t)");
}

// For 10 heads, origin weight 5000, scale weight 4800, carcasses 2600 and negotiated yield 53, the
// query gives a real yield of 2600 / 5000 * 100 = 52, a travel loss of (5000 - 4800) / 10 = 20 per
// head, and (5000 * 0.53 - 2600) / 10 = 5 per head against the negotiated yield.
void TF_OrdemCompraDetalhe::CalculaNegociacaoPesoVivo() {
    TQuery& ordem = Ordem();
    // The results are written into the order's fields, so the order must be in edit or insert
    // first.
    if (!EmEdicaoOuInsercao(&ordem)) ordem.Edit();
    // The typed weight and yield go in as parameters, so they count before the order is posted; a
    // null becomes zero in the query. The scale weight and the carcass weighings come from the
    // tables, as stored.
    ReabreCom(Q_TotaisNegociacaoPesoVivo,
              {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())},
               {"PESO_ORIGEM", ordem.FieldByName("PESO_ORIGEM")->AsVariant()},
               {"RENDIMENTO_NEGOCIADO", ordem.FieldByName("RENDIMENTO_NEGOCIADO")->AsVariant()}});
    // The query's having clause returns no row for an order without weighings, which also keeps
    // the division by the number of heads away from zero.
    const bool temPesagem = !Q_TotaisNegociacaoPesoVivo->IsEmpty();
    for (const char* campo : {"RENDIMENTO_REAL", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"}) {
        // Without weighings the four figures are set to zero rather than left alone, so results of
        // an earlier calculation do not linger.
        const Decimal valor = temPesagem ? Q_TotaisNegociacaoPesoVivo->FieldByName(campo)->AsDecimal() : Decimal();
        ordem.FieldByName(campo)->SetAsDecimal(valor);
    }
}

void TF_OrdemCompraDetalhe::edtPesoOrigemExit(TComponent*) { CalculaNegociacaoPesoVivo(); }

void TF_OrdemCompraDetalhe::edtRendimentoNegociadoExit(TComponent*) { CalculaNegociacaoPesoVivo(); }

// The profit or loss typed here is not a parameter of the query, and neither is the cost change
// below. Leaving either field only brings the figures up to date with the stored weighings.
void TF_OrdemCompraDetalhe::edtLucroLoteExit(TComponent*) { CalculaNegociacaoPesoVivo(); }

void TF_OrdemCompraDetalhe::edtReducaoCustoExit(TComponent*) { CalculaNegociacaoPesoVivo(); }

// The order detail's slaughter lots ("Acerto" of the lots tab): the lot grid
// and what a move to another lot enables, the lot's price lines with their
// checks on post, the lot totals, and the two services other windows call
// (whether a first lot may be entered, the slaughtered weight in arrobas).

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "helpers/U_TALPO.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalheJustificativa.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;
using ordemcompra::JanelaDoPasso;
using namespace ordemcompra::lotes;

namespace {

// Quoted here once because both refusal messages of LancarLoteAbatePreco send the user to this
// program.
constexpr const char* kProgramaEscala = "\"Altera Escala do Abate\"";

// Reads a number without demanding that it be there: a dataset that Aberto rejects, an absent
// field and a null value each give zero. The lot totals and the advance can therefore be read
// while no lot is open.
Decimal DecimalDe(const TDataSet* d, const char* campo) {
    if (!Aberto(d)) return Decimal();
    const TField* f = d->FindField(campo);
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

void Reabre(TQuery* query, const char* param, const Variant& value) { ReabreCom(query, {{param, value}}); }

// A name the dataset does not have is skipped, so one list can serve a query that returns only
// some of the columns. The format changes what is shown, never the value used in the sums.
void FormataCampos(TDataSet* d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* campo : campos)
        if (TField* f = d->FindField(campo)) f->SetDisplayFormat(formato);
}

} // namespace

// ---- Building and wiring ---------------------------------------------------------------

void TF_OrdemCompraDetalhe::CriaLotes() {
    using framework::Botao;
    using framework::Consulta;
    SpeedButton1 = Botao(this, TabSheet4, "SpeedButton1", "", "Altera Preços do Lote ");
    SpeedButton4 = Botao(this, TabSheet4, "SpeedButton4", "", "Alterar Classificação");
    SpeedButton5 = Botao(this, TabSheet4, "SpeedButton5", "", "Imprimir Acerto");
    // The generator overwrites the scale's weighings: hidden until "Visualizar
    // Tudo" and its login show it.
    SpeedButton2 = Botao(this, TabSheet4, "SpeedButton2", "", "Gera Pesagem das Carcaças");
    SpeedButton2->SetVisible(false);
    b_LiberaFaturamento = Botao(this, TabSheet4, "b_LiberaFaturamento");
    cbxReciboUnico = CreateComponent<TCheckBox>(this, "cbxReciboUnico");
    cbxReciboUnico->SetParent(TabSheet4);
    cbxReciboUnico->SetCaption("Imprimir recibo único");

    // The head count is summed from the lot's rows in lote_abate_curral. The species is the lot's
    // own; when it has none, the distinct species of the order's items are joined by commas and
    // cut to 200 characters. The owner, property, city and destination come through left joins, so
    // a lot whose order lacks one of them still returns its row.
    Q_PesagemCarcaca = Consulta(this, "Q_PesagemCarcaca", R"(select /*PRG# 3362*/ l.id_lote_abate "Lote",
       coalesce(pe.nome, l.pecuarista) "Pecuarista", l.numero_lote, pr.descricao "Propriedade Rural", l.sequencia,
       ci.descricao "Cidade", ci.uf, o.id_ordem_compra_gado "Ordem Compra",
       (select nvl(sum(c.quantidade), 0) from talpo_pec.lote_abate_curral c
         where c.id_lote_abate = l.id_lote_abate) "Cabeças",
       substr(coalesce(el.descricao,
                       (select string_agg(distinct e.descricao, ', ')
                          from talpo_pec.item_ordem_compra_gado i
                          join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
                         where i.id_ordem_compra_gado = o.id_ordem_compra_gado)), 1, 200) "Espécie",
       nvl(to_char(l.data_inicio, 'dd/mm/yyyy'), ' ') data_inicio, nvl(to_char(l.data_inicio, 'hh24:mi'), ' ') hora_inicio,
       o.data_abate, da.sigla || ' - ' || da.descricao descricao_destino, l.observacoes_acerto observacoes
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.especie_gado el on el.id_especie_gado = l.id_especie_gado
  left join talpo_ven.entidade pe on pe.id_entidade = o.id_entidade_proprietario
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
  left join talpo_fin.cep cp on cp.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
  left join talpo_pec.destino_abate da on da.id_destino_abate = o.id_destino_abate
 where l.id_lote_abate = :ID_LOTE_ABATE)");

    // Heads paid, gross weight and heads weighed of the lot's lines of the
    // order's own weight type that have a weight.
    Q_TotalLoteAbatePreco = Consulta(this, "Q_TotalLoteAbatePreco", R"(select /*PRG# 3362*/
       nvl(sum(nvl(p.quantidade_acerto, p.quantidade)), 0) quantidade, nvl(sum(p.peso), 0) peso,
       nvl(sum(p.quantidade), 0) quantidade_total
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
 where p.id_lote_abate = :ID_LOTE_ABATE
   and o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and substr(p.tipo_peso, 1, 1) = case when o.peso_morto = 1 then 'M' else 'V' end
   and nvl(p.peso, 0) <> 0)");

    // The lot's total by invoice species, its heads, its Funrural and its
    // bonuses; the net value is the total less Funrural plus the bonuses.
    Q_TotalLAPreco = Consulta(this, "Q_TotalLAPreco", R"(with linhas as (
  select p.id_especie_gado_nota, nvl(p.quantidade_acerto, p.quantidade) cabecas, o.funrural_livre,
         p.peso_liquido * p.valor_unitario
           / case when nvl(pc.unidade_compra, 'A') in ('A', '@') then 15 else 1 end produto
    from talpo_pec.lote_abate_preco p
    join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    left join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
   where p.id_lote_abate = :ID_LOTE_ABATE
     and o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
     and substr(p.tipo_peso, 1, 1) = case when o.peso_morto = 1 then 'M' else 'V' end
), especies as (
  select round(sum(produto), 4) total, sum(cabecas) cabecas,
         sum(case when nvl(funrural_livre, 0) = 1 then 0
                  else round(produto * cast(:ALIQUOTA_FUNRURAL as numeric) / 100, 2) end) funrural
    from linhas group by id_especie_gado_nota
), acertos as (
  select nvl(sum(a.valor_funrural / (select count(*) from talpo_pec.acerto_lote x where x.id_acerto = a.id_acerto)), 0) funrural
    from talpo_pec.acerto a
    join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
    join talpo_pec.parametros pa on pa.codigo_empresa = cast(:CODIGO_EMPRESA as numeric)
   where al.id_lote_abate = :ID_LOTE_ABATE and nvl(a.cancelado, 0) = 0
     and pa.imprime_inss = 1 and nvl(o.funrural_livre, 0) = 0
), bonus as (
  select nvl(max(b.bonus_fidelidade), 0) fidelidade, nvl(max(b.bonus_ue), 0) ue,
         nvl(max(nvl(b.bonus_peso, 0) + nvl(b.bonus_acabamento, 0) + nvl(b.bonus_idade, 0)), 0) qualidade
    from (select bp.* from talpo_pec.bonus_pecuarista bp
            join talpo_pec.bonus_pecuarista_lote bl on bl.id_bonus_pecuarista = bp.id_bonus_pecuarista
           where bl.id_lote_abate = :ID_LOTE_ABATE
           order by bp.id_bonus_pecuarista limit 1) b
), t as (
  select nvl((select sum(total) from especies), 0) total_geral,
         nvl((select sum(cabecas) from especies), 0) total_cabecas,
         case when (select funrural from acertos) <> 0 then (select funrural from acertos)
              else nvl((select sum(funrural) from especies), 0) end valor_funrural,
         cast(:PROGRAMA_BONUS as numeric) = 1 and cast(:PARTICIPA_PROGRAMA_BONUS as numeric) = 1 bonifica,
         cast(:PROPRIEDADE_HABILITADO_UE as numeric) = 1 habilitado_ue
), v as (
  select t.*, b.fidelidade, b.ue, b.qualidade,
         case when t.bonifica then round((t.total_geral - t.valor_funrural) * b.fidelidade / 100, 2) else 0 end
           bonus_fidelidade,
         case when t.bonifica and t.habilitado_ue then round((t.total_geral - t.valor_funrural) * b.ue / 100, 2)
              else 0 end bonus_ue,
         case when t.bonifica then round((t.total_geral - t.valor_funrural) * b.qualidade / 100, 2) else 0 end
           bonus_qualidade
    from t cross join bonus b
)
select /*PRG# 3362*/ v.total_geral, v.total_cabecas, v.valor_funrural,
       v.fidelidade perc_bonus_fidelidade, v.ue perc_bonus_ue, v.qualidade perc_bonus_qualidade,
       v.bonus_fidelidade, v.bonus_ue, v.bonus_qualidade,
       v.total_geral - v.valor_funrural + v.bonus_fidelidade + v.bonus_ue + v.bonus_qualidade valor_liquido
  from v)");
    // The nine labels read one row through this source, so reopening Q_TotalLAPreco in
    // ReabreTotais refreshes them together.
    DS_TotalLAPreco = framework::Fonte(this, "DS_TotalLAPreco", Q_TotalLAPreco);
    for (TDBText* total : {DBText22, DBText23, DBText17, DBText21, DBText19, DBText24, DBText25, DBText16, DBText27})
        total->SetDataSource(DS_TotalLAPreco);

    // Returns a row only for a settlement that is not cancelled. RegraLiberacao uses just its
    // emptiness, to decide whether a release may still be undone.
    Q_VerificaAcerto = Consulta(this, "Q_VerificaAcerto", R"(select a.id_acerto
  from talpo_pec.acerto a
  join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
 where al.id_lote_abate = :ID_LOTE_ABATE
   and nvl(a.cancelado, 0) = 0)");

    // The weight of the line's carcasses: at most the heads paid, the
    // earliest weighings first, so the same heads count every time.
    Q_BuscaPeso = Consulta(this, "Q_BuscaPeso", R"(select /*PRG# 3362*/ nvl(sum(x.peso1 + x.peso2), 0) peso
  from (select c.peso1, c.peso2
          from talpo_pec.carcaca_pesagem c
         where c.id_lote_abate = :ID_LOTE_ABATE
           and nvl(c.id_classificacao_pesagem, -1) = nvl(cast(:ID_CLASSIFICACAO_PESAGEM as numeric), -1)
           and nvl(c.id_tipificacao_gado, -1) = nvl(cast(:ID_TIPIFICACAO_GADO as numeric), -1)
           and nvl(c.id_especie_gado, -1) = nvl(cast(:ID_ESPECIE_GADO as numeric), -1)
           and nvl(c.id_qualidade_carcaca, -1) = nvl(cast(:ID_QUALIDADE_CARCACA as numeric), -1)
         order by c.id_carcaca_pesagem
         limit greatest(cast(:QUANTIDADE_CABECAS as numeric), 0)) x)");
}

// CriaLotes has to run first: the handlers below are attached to components it creates, such as
// Q_TotalLAPreco, SpeedButton2 and SpeedButton4, and those pointers are not usable before it.
void TF_OrdemCompraDetalhe::LigaLotes() {
    CriaLotes();
    LigaPrecos();
    // With several rows selected there is no single chosen lot, which is why the cell click
    // handler checks the size of the selection before it takes an id.
    cxGrid2DBTableView1->OptionsSelection.MultiSelect = true;
    cxGrid2DBTableView1->OptionsData.Deleting = false;
    Q_LoteAbate->AfterInsert = [this](TDataSet* d) { Q_LoteAbateAfterInsert(d); };
    Q_LoteAbate->AfterPost = [this](TDataSet* d) { Q_LoteAbateAfterPost(d); };
    Q_LoteAbate->AfterDelete = [this](TDataSet* d) { Q_LoteAbateAfterDelete(d); };
    cxGrid2DBTableView1->OnFocusedRecordChanged = [this](TComponent* s) { cxGrid2DBTableView1FocusedRecordChanged(s); };
    cxGrid2DBTableView1->OnCellClick = [this](TcxCustomGridView* v, TcxGridColumn*) { cxGrid2DBTableView1CellClick(v); };
    cxGrid2DBTableView1->OnCustomDrawCell = [this](TcxCustomGridView* v, int recNo, TcxGridColumn* c, TcxCellColors& cores) {
        cxGrid2DBTableView1CustomDrawCell(v, recNo, c, cores);
    };
    // The check box writes 1 and 0 because ReabreTotais compares HABILITADO_UE with 1 when it
    // decides on the European Union bonus.
    cxGrid2DBTableView1HABILITADO_UE->Properties.ValueChecked = "1";
    cxGrid2DBTableView1HABILITADO_UE->Properties.ValueUnchecked = "0";
    cxGrid2DBTableView1HABILITADO_UE->OnEditValueChanged = [this](TComponent* s) {
        cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged(s);
    };
    // Setting the weight type in this event, and not in ReabrePrecos, makes it follow the active
    // tab however the dataset comes to be opened.
    Q_LoteAbatePreco->BeforeOpen = [this](TDataSet* d) { Q_LoteAbatePrecoBeforeOpen(d); };
    Q_LoteAbatePreco->AfterOpen = [this](TDataSet* d) { Q_LoteAbatePrecoAfterOpen(d); };
    Q_LoteAbatePreco->BeforeInsert = [this](TDataSet* d) { Q_LoteAbatePrecoBeforeInsert(d); };
    Q_LoteAbatePreco->BeforePost = [this](TDataSet* d) { Q_LoteAbatePrecoBeforePost(d); };
    Q_LoteAbatePreco->AfterPost = [this](TDataSet* d) { Q_LoteAbatePrecoAfterPost(d); };
    PageControlPrecosLote->OnChange = [this](TComponent* s) { PageControlPrecosLoteChange(s); };
    Q_TotalLAPreco->AfterOpen = [this](TDataSet* d) { Q_TotalLAPrecoAfterOpen(d); };
    SpeedButton4->OnClick = [this](TComponent* s) { SpeedButton4Click(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
}

// ---- Lots ------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_LoteAbateAfterInsert(TDataSet*) {
    // The key is drawn from the sequence on insertion, not on post, so the new lot has its id
    // while it is still being typed.
    Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_LOTE_ABATE"));
    Q_LoteAbate->FieldByName("DATA")->SetValue(Ordem().FieldByName("Data Abate")->AsVariant());
}

// The order matters. The updates are applied first because the totals are computed by SQL from the
// stored rows, and the balance comes last because its block commits the session, which must
// already hold the lot.
void TF_OrdemCompraDetalhe::Q_LoteAbateAfterPost(TDataSet*) {
    Q_LoteAbate->ApplyUpdates();
    Q_LoteAbate->CommitUpdates();
    ReabreTotais();
    ReprocessaSaldoDiario();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateAfterDelete(TDataSet*) { ReprocessaSaldoDiario(); }

// The company's daily purchase balance follows the order; the block commits
// the session, with everything else pending in it.
void TF_OrdemCompraDetalhe::ReprocessaSaldoDiario() {
    // With the parameter at another value than 1 the procedure is not called, and so this path
    // commits nothing. The same holds for an order in situation PE or CA, tested next.
    if (ValorParametro("ATIVA_ALCADA_COMPRA") != 1) return;
    const std::string situacao = SituacaoAtual();
    if (situacao == "PE" || situacao == "CA") return;
    ExecutaComando("call pkg_alcada_compra_diaria.reprocessa_saldo_e_confirma(:P_CODIGO_EMPRESA, :P_ID_ORDEM_COMPRA_GADO)",
                   {{"P_CODIGO_EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()},
                    {"P_ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged(TComponent*) {
    // Posting at once, without waiting for the user to leave the row, runs Q_LoteAbateAfterPost.
    // That stores the flag and reopens the totals, so the bonus and the net value follow the check
    // box immediately.
    if (EmEdicaoOuInsercao(Q_LoteAbate)) Q_LoteAbate->Post();
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1CustomDrawCell(TcxCustomGridView*, int RecNo, TcxGridColumn*,
                                                             TcxCellColors& Colors) {
    // ValueAt reads the row being painted by its number; the dataset's current record may be
    // another one and is not moved by the drawing. Situation C paints red, and a missing field
    // leaves the text black.
    const TField* situacao = Q_LoteAbate->FindField("SITUACAO_LOTE_ABATE");
    Colors.font = situacao && Q_LoteAbate->ValueAt(RecNo, situacao).AsString() == "C" ? clRed : clBlack;
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1CellClick(TComponent*) {
    // When the click leaves several rows selected, id_lote_abate keeps the lot it had.
    if (cxGrid2DBTableView1->SelectedRecNos.size() == 1 && Aberto(Q_LoteAbate))
        id_lote_abate = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsFloat();
}

// The lot may be released for invoicing once its weighing is closed, or at
// any time for an order not bought by carcass weight.
void TF_OrdemCompraDetalhe::RegraLiberacao(bool LiberaNegociacao) {
    // Needs a current lot, since it reads the lot's fields directly; both callers rule out the
    // case without one first. There are three outcomes: weighing still open on a carcass-weight
    // order, lot not yet released, and lot released. Each one also sets whether the commission
    // value may be edited.
    const bool encerrado = !Q_LoteAbate->FieldByName("DATA_ENCERRAMENTO")->IsNull();
    if (!encerrado && Ordem().FieldByName("Peso Morto")->AsFloat() == 1) {
        Habilita({SpeedButton1, b_LiberaFaturamento}, false);
        HabilitaValorComissao(false);
        return;
    }
    if (Q_LoteAbate->FieldByName("DATA_LIBERACAO_FAT")->IsNull()) {
        // Here liberado_faturamento becomes true although the lot has no release date, and below
        // it becomes false for a lot that has one. Its value goes with the button's glyph, Avanca
        // or Retorna, so do not read it as the lot's present state.
        Habilita({SpeedButton1, b_LiberaFaturamento}, true);
        DefineGlifo(b_LiberaFaturamento, "Avanca", "Libera Ordem de Compra para o Faturamento.");
        liberado_faturamento = true;
        // The carcass-weighing generation leaves the negotiation data as they are.
        if (LiberaNegociacao) liberaDadosNegociacao(true);
        HabilitaValorComissao(true);
        return;
    }
    // Prices stay locked from the release on, whether or not it can be undone.
    SpeedButton1->SetEnabled(false);
    Reabre(Q_VerificaAcerto, "ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant());
    // A release can be undone only until a settlement exists. With one, the button is just
    // disabled: its glyph, liberado_faturamento and the negotiation data stay as they were.
    if (!Q_VerificaAcerto->IsEmpty()) {
        b_LiberaFaturamento->SetEnabled(false);
    } else {
        b_LiberaFaturamento->SetEnabled(true);
        DefineGlifo(b_LiberaFaturamento, "Retorna", "Desfaz Liberação da Ordem de Compra para o Faturamento.");
        liberado_faturamento = false;
        liberaDadosNegociacao(false);
    }
    HabilitaValorComissao(false);
}

// Brings the rest of the tab in line with the lot that has just received focus. The numbered steps
// depend on one another: the price lines need the advances, and the initial weight and heads need
// the reopened totals and price lines.
void TF_OrdemCompraDetalhe::cxGrid2DBTableView1FocusedRecordChanged(TComponent*) {
    const bool temLote = Aberto(Q_LoteAbate);
    const Variant lote = temLote ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant();
    // 1-2: the weighing list's header and the lot's advances.
    Reabre(Q_PesagemCarcaca, "ID_LOTE_ABATE", lote);
    SpeedButton3->SetEnabled(!Q_PesagemCarcaca->IsEmpty());
    // Must come before the price lines, because ReabrePrecos passes the ADIANTAMENTO read from
    // this query as one of their parameters.
    Reabre(Q_AdiantamentoAcerto, "ID_LOTE_ABATE", lote);
    // 3: the price lines.
    Q_LoteAbatePreco->Close();
    if (Q_LoteAbate->Active()) ReabrePrecos();
    // 4: the lot actions.
    if (!temLote) {
        Habilita({SpeedButton1, b_LiberaFaturamento, SpeedButton2, SpeedButton3, SpeedButton4}, false);
        HabilitaValorComissao(false);
    } else if (Q_LoteAbate->FieldByName("EXISTE_ACERTO")->AsFloat() == 1) {
        // A settled lot can still be looked at and printed, but the buttons that change its
        // prices, release, weighings or grading are off. This case is tested before
        // RegraLiberacao, which would otherwise decide on the release button.
        Habilita({SpeedButton1, b_LiberaFaturamento, SpeedButton2, SpeedButton4}, false);
        HabilitaValorComissao(false);
        Habilita({SpeedButton3, SpeedButton5, cbxReciboUnico}, true);
    } else {
        // RegraLiberacao alone decides on SpeedButton1 and b_LiberaFaturamento here, so the lists
        // that follow leave those two out.
        RegraLiberacao(true);
        Habilita({SpeedButton2, SpeedButton3, SpeedButton5, cbxReciboUnico}, true);
        // A released lot's weighings keep their grading: its lines may no longer change.
        SpeedButton4->SetEnabled(Q_LoteAbate->FieldByName("DATA_LIBERACAO_FAT")->IsNull());
    }
    // 5-6: the totals and the lot's weight and heads.
    ReabreTotais();
    // Read after ReabreTotais, since before it the query still holds the previous lot's sums.
    peso_inicial = DecimalDe(Q_TotalLoteAbatePreco, "PESO").ToDouble();
    // quantidade_inicial is the ceiling that the head check in Q_LoteAbatePrecoBeforePost compares
    // against. It comes from the first price line and is replaced only by a count above zero.
    if (Q_LoteAbatePreco->Active() && DecimalDe(Q_LoteAbatePreco, "QUANTIDADE_TOTAL") > Decimal())
        quantidade_inicial = DecimalDe(Q_LoteAbatePreco, "QUANTIDADE_TOTAL").ToDouble();
    // 7-8: the European Union column and the lot's cancel and return buttons.
    const bool propriedadeUE = temLote && Q_LoteAbate->FieldByName("PROPRIEDADE_HABILITADO_UE")->AsFloat() != 0;
    // Two fields with similar names take part: PROPRIEDADE_HABILITADO_UE says whether the column
    // may be edited, while HABILITADO_UE is the lot's own choice typed in it.
    cxGrid2DBTableView1HABILITADO_UE->Options.Editing = propriedadeUE;
    HabilitaBotoesLote();
}

// Fills the parameters and opens the price lines again; TIPO_PESO is not among them because the
// BeforeOpen event adds it. The parameters change only after Close, so the new values take effect
// with the Open at the end.
void TF_OrdemCompraDetalhe::ReabrePrecos() {
    Q_LoteAbatePreco->Close();
    const bool temLote = Aberto(Q_LoteAbate);
    Q_LoteAbatePreco->ParamByName("ID_LOTE_ABATE")->SetValue(temLote ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()
                                                                      : Variant());
    // DecimalDe turns a lot without advances into zero, so the price query receives a number and
    // not null.
    Q_LoteAbatePreco->ParamByName("ADIANTAMENTO")->SetValue(Variant(DecimalDe(Q_AdiantamentoAcerto, "ADIANTAMENTO")));
    Q_LoteAbatePreco->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_LoteAbatePreco->ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
    Q_LoteAbatePreco->Open();
}

// Runs after a change of lot, a posted lot and a posted price line. Without a lot the id is null,
// which in SQL equals nothing; the sums then come back as zero and the labels do not keep the
// figures of an earlier lot.
void TF_OrdemCompraDetalhe::ReabreTotais() {
    const Variant lote = Aberto(Q_LoteAbate) ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant();
    ReabreCom(Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", lote}, {"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    // FindField allows an order dataset without this column; the order then counts as not taking
    // part in the bonus program.
    const TField* participa = Ordem().FindField("participa_programa_bonus");
    // The parameter PROPRIEDADE_HABILITADO_UE receives the lot's HABILITADO_UE, not the lot field
    // that shares the parameter's name. Clearing the check box therefore removes the European
    // Union bonus even where the property is entitled to it.
    const bool habilitadoUE = Aberto(Q_LoteAbate) && Q_LoteAbate->FieldByName("HABILITADO_UE")->AsFloat() == 1;
    // Example: 3,000 kg net at 300.00 per arroba give 3000 x 300 / 15 = 60,000.00. At a rate of
    // 1.5 the Funrural is 900.00. A loyalty bonus of 1% applies to what is left, 59,100.00, and
    // gives 591.00, so the net value is 59,691.00. The bonuses need both PROGRAMA_BONUS and
    // PARTICIPA_PROGRAMA_BONUS at 1. A nonzero Funrural from the lot's settlements replaces the
    // computed one.
    ReabreCom(Q_TotalLAPreco, {{"ID_LOTE_ABATE", lote},
                               {"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())},
                               {"PARTICIPA_PROGRAMA_BONUS", Variant(participa && participa->AsFloat() == 1 ? 1 : 0)},
                               {"PROPRIEDADE_HABILITADO_UE", Variant(habilitadoUE ? 1 : 0)},
                               {"PROGRAMA_BONUS", Variant(ParametroCompra("PROGRAMA_BONUS") ? 1 : 0)},
                               {"CODIGO_EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()},
                               {"ALIQUOTA_FUNRURAL", Variant(v_aliquota_funrural)}});
}

void TF_OrdemCompraDetalhe::Q_TotalLAPrecoAfterOpen(TDataSet* DataSet) {
    // The query rounds the total to four places, so the label can show fewer decimals than the
    // value holds.
    FormataCampos(DataSet,
                  {"TOTAL_GERAL", "bonus_fidelidade", "bonus_ue", "bonus_qualidade", "perc_bonus_fidelidade",
                   "perc_bonus_ue", "perc_bonus_qualidade", "valor_liquido", "valor_funrural"},
                  "##,###,##0.00");
}

// ---- Price lines ---------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforeOpen(TDataSet*) {
    // A tab other than TabSheetPesoVivo counts as carcass weight, so a further tab on this control
    // would list the M lines.
    Q_LoteAbatePreco->ParamByName("TIPO_PESO")->SetAsString(
        PageControlPrecosLote->ActivePage() == TabSheetPesoVivo ? "V" : "M");
}

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterOpen(TDataSet* DataSet) {
    FormataCampos(DataSet, {"QUANTIDADE"}, "##,###,##0.0");
    // Shows at least two and at most eight decimals: 20.5 appears as 20.50, while 20.123456 keeps
    // its six digits. A unit price cut to cents on screen would not explain the line's total.
    FormataCampos(DataSet, {"VALOR_UNITARIO"}, "##,########,##0.00######");
    FormataCampos(DataSet, {"TOTAL"}, "##,###,##0.0000");
    FormataCampos(DataSet,
                  {"PESO", "TOTAL_GERAL", "DESPESAS", "VALOR_TOTAL_GERAL", "DESCONTO", "DESCONTO_CLASSIFICACAO",
                   "PERCENTUAL_APROVEITAMENTO", "PESO_LIQUIDO", "DESCONTO EFETUADO", "VALOR_DESCONTO_FUNRURAL",
                   "VALOR_BONUS", "VALOR_NEGOCIADO", "UNITARIO_CALCULADO", "DESCONTO_PESO", "VALOR_BASE",
                   "VALOR_BONUS_DESCONTO", "ACRESCIMO_HABILITACAO"},
                  "##,###,##0.00");
    // Q_LoteAbatePrecoBeforePost adds to this sum, so it starts from zero each time the lines are
    // opened.
    total_lote_abate_preco = 0;
}

// Abort stops the insertion before a new row exists. The lines of this dataset can be changed here
// but not added, not even by moving past the last row of the grid.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforeInsert(TDataSet*) { Abort(); }

void TF_OrdemCompraDetalhe::PageControlPrecosLoteChange(TComponent*) {
    // The active tab has already changed when this event runs, so the reopening lists the lines of
    // the new weight type. The grid is then moved to that tab.
    ReabrePrecos();
    PoeGradePrecosNaAba();
}

// The one price grid goes with the chosen tab, which lists its own lines in
// it with the columns of its weight type.
void TF_OrdemCompraDetalhe::PoeGradePrecosNaAba() {
    cxGrid1->SetParent(PageControlPrecosLote->ActivePage());
    const bool vivo = PageControlPrecosLote->ActivePage() == TabSheetPesoVivo;
    // These columns appear for carcass weight only, and DESCONTO_PESO below for live weight only.
    // The band width changes with them, narrower on the live-weight tab where fewer columns
    // remain.
    for (const char* campo : {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "UNIDADE_DESCONTO", "DESCRICAO", "DESC_IDADE",
                              "RASTREADO", "VALOR_BONUS", "UNIDADE_BONUS"})
        if (TcxGridColumn* c = cxGrid1DBBandedTableView1->GetColumnByFieldName(campo)) c->Visible = !vivo;
    if (TcxGridColumn* c = cxGrid1DBBandedTableView1->GetColumnByFieldName("DESCONTO_PESO")) c->Visible = vivo;
    cxGrid1DBBandedTableView1->BandWidths = {vivo ? 397 : 696, 0};
}

// Halves go to the even cent: 10.125 becomes 10.12 and 10.135 becomes 10.14. Amounts that must
// agree with the line's total should be rounded through this method and not with another mode.
Decimal TF_OrdemCompraDetalhe::ArredondaValor(const Decimal& Valor) { return Valor.Round(2, TRoundingMode::HalfEven); }

// Gives the field as it was before the current edit. The checks on post compare it with the typed
// value to find out whether the user changed it.
Variant TF_OrdemCompraDetalhe::ValorLido(const char* Campo) const {
    return Q_LoteAbatePreco->FieldByName(Campo)->OldValue();
}

namespace {

// The line's total: net weight times unit price, per arroba (15 kg) or per kg.
Decimal TotalDaLinha(const TDataSet& linha, bool porArroba) {
    // Example: 150.5 kg at 300.00 per arroba give 45,150 / 15 = 3,010.00; bought per kg, the
    // product itself is the total. The division keeps twelve places because the rounding to cents
    // is left to the caller, so it happens once.
    const Decimal produto = linha.FieldByName("PESO_LIQUIDO")->AsDecimal() * linha.FieldByName("VALOR_UNITARIO")->AsDecimal();
    return porArroba ? produto.Divide(Decimal(15), 12, TRoundingMode::HalfEven) : produto;
}

// Null counts as zero, as in DecimalDe, but here the field itself is expected to exist, since
// these names belong to the price lines.
Decimal CampoDecimal(const TDataSet& linha, const char* campo) {
    const TField* f = linha.FieldByName(campo);
    return f->IsNull() ? Decimal() : f->AsDecimal();
}

} // namespace

bool TF_OrdemCompraDetalhe::CompraPorArroba() const {
    // The unit is read from the database on each call, so a changed parameter applies from the
    // next posted line. A null unit counts as A, and whatever is not KG is treated as arroba.
    const std::string unidade =
        AbreConsulta("select nvl(unidade_compra, 'A') from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = :EMPRESA",
                     {{"EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()}})
            ->Fields(0)
            ->AsString();
    return unidade != "KG";
}

// Completes the line and then checks it; an Abort in one of the steps stops the post, so
// Q_LoteAbatePrecoAfterPost does not run and nothing is stored. Step 1 also cancels the edit. The
// later refusals leave the line in edit with what was typed, so that the user can correct it.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforePost(TDataSet* DataSet) {
    TDataSet& linha = *DataSet;
    // 1. A released lot's lines stay as they are.
    const Variant lote = Aberto(Q_LoteAbate) ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant();
    if (LoteLiberadoFaturamento(lote)) {
        MessageDlg(kMensagemLoteLiberado, mtError, {mbOK});
        // The typed values are dropped first; with Abort alone the line would stay in edit and
        // each attempt to leave it would bring the message again.
        linha.Cancel();
        Abort();
    }
    // 2. The net weight of a live-weight order.
    if (Ordem().FieldByName("Peso Morto")->AsFloat() == 0) {
        // Example: a weight of 1,000 with a DESCONTO EFETUADO of 2, a yield of 50 and a
        // DESCONTO_PESO of 10 gives (1000 - 20) x 0.5 - 10 = 480.000. The percentages apply before
        // the fixed weight is taken off. A carcass-weight order skips this step and keeps the
        // PESO_LIQUIDO already in the line.
        const Decimal peso = CampoDecimal(linha, "PESO");
        const Decimal liquido = (peso - peso * CampoDecimal(linha, "DESCONTO EFETUADO").Divide(Decimal(100), 12)) *
                                    CampoDecimal(linha, "PERCENTUAL_APROVEITAMENTO").Divide(Decimal(100), 12) -
                                CampoDecimal(linha, "DESCONTO_PESO");
        linha.FieldByName("PESO_LIQUIDO")->SetAsDecimal(liquido.Round(3));
    }
    // 3. The line's total.
    const Decimal total = ArredondaValor(TotalDaLinha(linha, CompraPorArroba()));
    // The total is computed from the PESO_LIQUIDO that step 2 may just have rewritten, so these
    // two steps cannot change places.
    linha.FieldByName("TOTAL")->SetAsDecimal(total);
    total_lote_abate_preco += total.ToDouble();
    // 4.
    ReabreCom(Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", lote}, {"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    // 5. The rest checks the line against the negotiation, not the price table.
    if (ValorParametroCompra("VALIDAR_COTA_OC") == 2) return;
    // Repricing may rewrite UNITARIO_CALCULADO, which is the price the next check compares with,
    // so it has to come first. An order tied to a contract keeps the prices its lines already
    // have.
    if (Ordem().FieldByName("ID_CONTRATO_MP")->AsFloat() <= 0) ReprecificaPorEspecie(linha);
    VerificaPrecoAcimaNegociado(linha);
    // 8. The lot's paid heads as stored, with this line's paid heads as typed
    // in place of those it had before the change.
    const Decimal pagas = DecimalDe(Q_TotalLoteAbatePreco, "QUANTIDADE") - Decimal::FromDouble(quantidade_anterior) +
                          CampoDecimal(linha, "QUANTIDADE_ACERTO");
    // Example: 40 paid heads are stored for the lot, this line had 10 and now has 12, so 40 - 10 +
    // 12 = 42 are compared. A ceiling of 42 lets the line pass and one of 41 refuses it.
    if (pagas > Decimal::FromDouble(quantidade_inicial)) {
        MessageDlg("Quantidade maior que a permitida! ", mtWarning, {mbOK});
        // Takes the user back to the number that has to be corrected. A grid that cannot take the
        // focus at this moment is left alone, and the refusal below still happens.
        if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
        if (TcxGridColumn* c = cxGrid1DBBandedTableView1->GetColumnByFieldName("QUANTIDADE_ACERTO"))
            cxGrid1DBBandedTableView1->SetFocusedColumn(c);
        Abort();
    }
    // 9. A changed unit price needs its reason.
    const bool pedeMotivo = Ordem().FieldByName("ID_CONTRATO_MP")->AsFloat() > 0 ||
                            (Ordem().FieldByName("Peso Morto")->AsFloat() == 1 && Parametro("utiliza_motivo_reclassificacao"));
    // Asked last, so the user does not have to justify a price on a line that the head check
    // refuses anyway.
    if (pedeMotivo) PedeJustificativa(linha);
}

// A changed invoice species (or tax-list species) takes the order item's price of that species.
void TF_OrdemCompraDetalhe::ReprecificaPorEspecie(TDataSet& linha) {
    // Null and zero both become 0, so clearing a species that was stored as zero does not count as
    // a change.
    const auto inteiro = [](const Variant& v) { return v.IsNull() ? int64_t{0} : static_cast<int64_t>(v.AsFloat()); };
    const bool notaMudou = inteiro(linha.FieldByName("ID_ESPECIE_GADO_NOTA")->AsVariant()) !=
                           inteiro(ValorLido("ID_ESPECIE_GADO_NOTA"));
    const bool pautaMudou = inteiro(linha.FieldByName("ESPECIE_PAUTA")->AsVariant()) != inteiro(ValorLido("ESPECIE_PAUTA"));
    // With both species unchanged the line keeps its prices, including a unit price the user has
    // typed.
    if (!notaMudou && !pautaMudou) return;
    const int64_t nota = inteiro(linha.FieldByName("ID_ESPECIE_GADO_NOTA")->AsVariant());
    // Either change looks up the invoice species, the tax-list one when no invoice species is set.
    const Variant especie = nota != 0 ? Variant(nota) : linha.FieldByName("ESPECIE_PAUTA")->AsVariant();
    auto item = AbreConsulta(R"(select i.valor_arroba
  from talpo_pec.item_ordem_compra_gado i
 where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and i.id_especie_gado = :ID_ESPECIE_GADO)",
                             {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}, {"ID_ESPECIE_GADO", especie}});
    // The order has no item of the new species, so there is no price to take and the line stays as
    // it is.
    if (item->IsEmpty()) return;
    const Decimal original = item->Fields(0)->AsDecimal();
    linha.FieldByName("VALOR_UNITARIO_ORIGINAL")->SetAsDecimal(original);
    // TIPO_BONUS V means that VALOR_BONUS is an amount; otherwise it is a percentage of the item's
    // price. Example: a price of 300.00, a DESCONTO of 2 and a bonus of 1 percent give 300 - 6 + 3
    // = 297.00; with a bonus amount of 5 the result is 299.00. The discount and the bonus are
    // rounded to cents separately before they are combined.
    const Decimal bonus = linha.FieldByName("TIPO_BONUS")->AsString() == "V"
                              ? CampoDecimal(linha, "VALOR_BONUS")
                              : (original * CampoDecimal(linha, "VALOR_BONUS")).Divide(Decimal(100), 12);
    const Decimal calculado = original - ArredondaValor((original * CampoDecimal(linha, "DESCONTO")).Divide(Decimal(100), 12)) +
                              ArredondaValor(bonus);
    linha.FieldByName("UNITARIO_CALCULADO")->SetAsDecimal(calculado);
    // A unit price already filled in is left alone. Only an empty or zero one takes the calculated
    // price, and only when the invoice species changed, not for the tax-list species.
    if (notaMudou && CampoDecimal(linha, "VALOR_UNITARIO") == Decimal())
        linha.FieldByName("VALOR_UNITARIO")->SetAsDecimal(calculado);
}

// A unit price above the calculated one without a released price puts every
// item of the order awaiting release.
void TF_OrdemCompraDetalhe::VerificaPrecoAcimaNegociado(TDataSet& linha) {
    // Two settings lead to this check: VALIDAR_COTA_OC at 1 together with price release or quota
    // method F, or else the use of contracts. With neither of them the method ends without looking
    // at the price.
    const bool liberacao = ValorParametroCompra("VALIDAR_COTA_OC") == 1 &&
                           (ValorParametroCompra("Utiliza_Liberacao_Preco") == 1 || MetodoCotaF());
    if (!liberacao && ValorParametroCompra("UTILIZA_CONTRATO_MP") <= 0) return;
    // An equal price passes: with 297.00 calculated, 297.00 changes nothing and 297.01 goes on to
    // the release lookup. A null calculated price counts as zero, so a positive unit price is then
    // above it.
    if (!(CampoDecimal(linha, "UNITARIO_CALCULADO") < CampoDecimal(linha, "VALOR_UNITARIO"))) return;
    auto liberado = AbreConsulta(R"(select r.preco_liberado
  from talpo_pec.lote_abate_preco_liberado r
 where r.id_lote_abate_preco = :ID_LOTE_ABATE_PRECO)",
                                 {{"ID_LOTE_ABATE_PRECO", linha.FieldByName("ID_LOTE_ABATE_PRECO")->AsVariant()}});
    // One row for this line is enough, whatever price it holds.
    if (!liberado->IsEmpty()) return;
    // Marks the items but does not refuse the line: the post goes on to the remaining checks. The
    // update covers the whole order, since its condition names no species or lot.
    ExecutaComando(R"(update talpo_pec.item_ordem_compra_gado i
   set SITUACAO = :situacao
 where i.id_ordem_compra_gado = :id_ordem_compra_gado)",
                   {{"situacao", Variant(std::string("A"))}, {"id_ordem_compra_gado", Variant(IdOrdem())}});
}

void TF_OrdemCompraDetalhe::PedeJustificativa(TDataSet& linha) {
    const Variant lido = ValorLido("VALOR_UNITARIO");
    const Variant atual = linha.FieldByName("VALOR_UNITARIO")->AsVariant();
    // Going from empty to filled, or back, is a change. The old value is converted only when the
    // current one is not null, and by then the first comparison has established that the old one
    // is not null either. Comparing as Decimal keeps 300 and 300.00 equal.
    const bool mudou = lido.IsNull() != atual.IsNull() ||
                       (!atual.IsNull() && linha.FieldByName("VALOR_UNITARIO")->AsDecimal() != Decimal::FromDouble(lido.AsFloat()));
    if (!mudou) return;
    auto* dialogo = NewForm<TF_OrdemCompraDetalheJustificativa>(this);
    JanelaDoPasso<TF_OrdemCompraDetalheJustificativa> libera(dialogo);
    // Set before ShowModal, because that call returns only when the dialog has closed.
    dialogo->IdLoteAbatePreco = linha.FieldByName("ID_LOTE_ABATE_PRECO")->AsFloat();
    // Only mrCancel refuses the post; another result lets it continue. After the refusal the new
    // price is still in the line being edited, so the user can post again and give the reason, or
    // undo the change.
    if (dialogo->ShowModal() == mrCancel) {
        MessageDlg("Para alterar o Valor unitário, é necessário informar a Justificativa! ", mtError, {mbOK});
        Abort();
    }
}

// The changes are applied before ReabreTotais because the totals are read from the stored rows.
// quantidade_anterior must move along with the stored line: if 10 heads become 12 and then 13, the
// second check has to subtract 12, since the lot's stored sum already includes them.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterPost(TDataSet*) {
    Q_LoteAbatePreco->ApplyUpdates();
    Q_LoteAbatePreco->CommitUpdates();
    // The stored line is what a further change of it starts from.
    quantidade_anterior = Q_LoteAbatePreco->FieldByName("QUANTIDADE_ACERTO")->AsFloat();
    ReabreTotais();
}

// ---- Services for other windows -------------------------------------------------------------

bool TF_OrdemCompraDetalhe::LancarLoteAbatePreco(double v_idOrdemCompraGado) {
    // Works on the order passed in, not on the one shown in this window. The answer is true only
    // when the order has neither received items nor a lot. The receipt is tested first, so an
    // order that has both gets the message about the receipt.
    const ordemcompra::Parametros ordem = {{"ID", Variant(v_idOrdemCompraGado)}};
    if (!AbreConsulta(R"(select 1
  from talpo_pec.item_recebimento_gado i
  join talpo_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado
 where r.id_ordem_compra_gado = :ID)",
                      ordem)
             ->IsEmpty()) {
        Application->MessageBox(std::string("Esta Ordem de Compra já foi recebida.\r") +
                                    "Caso deseje incluir um novo lote, faça através do programa " + kProgramaEscala,
                                "Atenção", MB_ICONWARNING);
        return false;
    }
    if (!AbreConsulta("select 1 from talpo_pec.lote_abate where id_ordem_compra_gado = :ID", ordem)->IsEmpty()) {
        Application->MessageBox(std::string("Já existe um Lote Abate lançado para esta Ordem de Compra\r") +
                                    "Caso deseje incluir um novo lote, somente será possível após o Recebimento do "
                                    "Gado, através do programa " +
                                    kProgramaEscala,
                                "Atenção", MB_ICONWARNING);
        return false;
    }
    return true;
}

double TF_OrdemCompraDetalhe::pesoAbateArroba() {
    // Adds the weighings of every lot of the order, 15 kg to the arroba: 4,512 kg give 300.8. An
    // order without weighings still returns one row, but with a null sum, which the last line
    // turns into zero.
    auto peso = AbreConsulta(R"(select round((sum(cp.peso1 + cp.peso2) / 15),1)  peso_abate_arroba 
  from talpo_pec.carcaca_pesagem cp
  join talpo_pec.lote_abate l on l.id_lote_abate = cp.id_lote_abate
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
                             {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    return peso->Fields(0)->IsNull() ? 0 : peso->Fields(0)->AsFloat();
}

// ---- Lot actions --------------------------------------------------------------------------------

std::function<void(TComponent*, const TLotePesagemCarcaca&)> ordemcompradetalhe::GeraPesagemCarcaca;

void TF_OrdemCompraDetalhe::SpeedButton2Click(TComponent*) {
    // Pending edits are saved first, the lot before its lines, because ReabrePrecos below closes
    // the price lines and the generator should start from stored data.
    GravaSeEditando(Q_LoteAbate);
    GravaSeEditando(Q_LoteAbatePreco);
    // GeraPesagemCarcaca is a replaceable function and may be empty. Without it, or without a lot,
    // the generation is skipped and the lines and buttons are still refreshed.
    if (ordemcompradetalhe::GeraPesagemCarcaca && Aberto(Q_LoteAbate)) {
        TLotePesagemCarcaca lote;
        lote.IdLoteAbate = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsFloat();
        lote.QuantidadePrevista = Q_LoteAbate->FieldByName("QUANTIDADE_PREVISTA")->AsFloat();
        lote.TemInicio = !Q_LoteAbate->FieldByName("DATA_INICIO")->IsNull();
        lote.Empresa = Ordem().FieldByName("Empresa")->AsFloat();
        lote.OrdemCompra = IdOrdem();
        lote.DataAbate = Ordem().FieldByName("Data Abate")->AsDateTime();
        ordemcompradetalhe::GeraPesagemCarcaca(this, lote);
    }
    // The generator may have changed the weighings, so the lines are read again before the buttons
    // are set.
    ReabrePrecos();
    if (!Aberto(Q_LoteAbate)) {
        Habilita({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, b_LiberaFaturamento}, false);
        HabilitaValorComissao(false);
        return;
    }
    RegraLiberacao(false);
    // These two stay available whatever RegraLiberacao decided about the price and release
    // buttons, so a generation can be repeated.
    Habilita({SpeedButton2, SpeedButton3}, true);
}

// The order window, its parameter dataset and the field may each be absent, and the answer is then
// false. Trim lets a value padded with blanks match as well.
bool TF_OrdemCompraDetalhe::MetodoCotaF() const {
    const TDataSet* parametros = F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr;
    const TField* metodo = Aberto(parametros) ? parametros->FindField("VALIDAR_COTA_METODO") : nullptr;
    return metodo && Trim(metodo->AsString()) == "F";
}

// ---- Net weight and Funrural of the current line ------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaPesoLiquido() {
    // Recomputes PESO_LIQUIDO of the current line while it is being edited. For live weight the
    // value is written without a test of the dataset's state, so the line must already be in edit.
    TDataSet& linha = *Q_LoteAbatePreco;
    const Decimal efetuado = CampoDecimal(linha, "DESCONTO EFETUADO");
    Decimal liquido;
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 1) {
        const Decimal peso = CampoDecimal(linha, "PESO");
        const Decimal tipificacao = CampoDecimal(linha, "DESCONTO");
        // The discount entered by hand wins when it is above zero, then DESCONTO, then none.
        // Example: a weight of 1,000 with no DESCONTO EFETUADO and a DESCONTO of 3 gives 970; a
        // DESCONTO_PESO of 10 then leaves 960.
        const Decimal desconto = efetuado > Decimal() ? efetuado : (tipificacao > Decimal() ? tipificacao : Decimal());
        liquido = peso - (peso * desconto).Divide(Decimal(100), 12);
    } else {
        // The grading values must match the carcasses exactly, and a null one matches carcasses
        // that have null there too. QUANTIDADE_ACERTO limits how many count: with 12 weighed and
        // 10 paid, the first 10 by id are summed.
        ReabreCom(Q_BuscaPeso, {{"ID_LOTE_ABATE", linha.FieldByName("ID_LOTE_ABATE")->AsVariant()},
                                {"ID_CLASSIFICACAO_PESAGEM", linha.FieldByName("ID_CLASSIFICACAO_PESAGEM")->AsVariant()},
                                {"ID_TIPIFICACAO_GADO", linha.FieldByName("ID_TIPIFICACAO_GADO")->AsVariant()},
                                {"ID_ESPECIE_GADO", linha.FieldByName("ID_ESPECIE_GADO")->AsVariant()},
                                {"ID_QUALIDADE_CARCACA", linha.FieldByName("ID_QUALIDADE_CARCACA")->AsVariant()},
                                {"QUANTIDADE_CABECAS", linha.FieldByName("QUANTIDADE_ACERTO")->AsVariant()}});
        // Outside an edit the weight is looked up but not written, so a call while the user only
        // moves through the lines changes nothing.
        if (linha.State() != TDataSetState::dsEdit) return;
        const Decimal peso = Q_BuscaPeso->Fields(0)->AsDecimal();
        liquido = efetuado == Decimal() ? peso : peso - (peso * efetuado).Divide(Decimal(100), 12);
    }
    // DESCONTO_PESO is a weight and not a percentage, so it is taken off after the percentage
    // discount.
    linha.FieldByName("PESO_LIQUIDO")->SetAsDecimal(liquido.Round(3) - CampoDecimal(linha, "DESCONTO_PESO"));
}

Decimal TF_OrdemCompraDetalhe::CalculaFunruralPreco() {
    // The rate is kept as a percentage and used as a fraction: 1.5 becomes 0.015. Without a
    // positive rate, 0.023 applies, that is 2.3 percent.
    const Decimal aliquota = v_aliquota_funrural > 0
                                 ? Decimal::FromDouble(v_aliquota_funrural).Divide(Decimal(100), 12)
                                 : Decimal::Parse("0.023");
    auto digita = AbreConsulta(R"( SELECT /*PRG# 3362*/ digita_funrural_ordem_compra 
   FROM talpo_pec.parametros 
  WHERE codigo_empresa = :empresa )",
                               {{"empresa", Ordem().FieldByName("Empresa")->AsVariant()}});
    const bool digitaFunrural = !digita->IsEmpty() && digita->Fields(0)->AsFloat() == 1;
    // The line's Funrural is computed here only when the company has digita_funrural_ordem_compra
    // at 1 and the order's own Funrural is zero: a TOTAL of 60,000.00 at 0.015 gives 900.
    // Otherwise the value already in the line is returned. The product is not rounded, so a caller
    // that needs cents must round it.
    if (digitaFunrural && Ordem().FieldByName("Funrural")->AsFloat() == 0)
        return CampoDecimal(*Q_LoteAbatePreco, "TOTAL") * aliquota;
    return CampoDecimal(*Q_LoteAbatePreco, "VALOR_DESCONTO_FUNRURAL");
}

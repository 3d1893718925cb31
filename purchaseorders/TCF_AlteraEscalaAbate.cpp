/*
 * Builds the window for reordering a day's slaughter lots: its SQL, the line and day selectors,
 * the grid and the footer totals. MainTable and Q_Total start from the same lot selection, so rows
 * and totals cover the same lots when given the same day, company and line. Q_Sequencia repeats
 * that filter on its own. No parameter gets a value and no click handler is attached here; the
 * descendant has to do both before the queries and buttons are of use.
 */
#include "purchaseorders/TCF_AlteraEscalaAbate.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using namespace framework;

namespace {

// The lots of the day, company and line (0: every line), with what the grid
// and the totals show.
const char* const kLotesDoDia = R"(with lotes as (
select /*PRG# 3359*/ l.data, l.id_ordem_compra_gado, l.id_lote_abate, l.sequencia, l.numero_lote, l.situacao_lote,
       l.data_inicio, l.data_fim, substr(pkg_lote_abate.currais(l.id_lote_abate), 1, 40) curral,
       coalesce(l.propriedade_rural_lote, pr.descricao) procedencia,
       coalesce(nullif(l.pecuarista, ''), pec.nome, ass.nome) pecuarista,
       pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, o.id_propriedade_rural, l.id_lote_abate) especie,
       substr(l.observacoes, 1, 200) observacoes,
       coalesce(substr(o.observacao_recebimento, 1, 250), substr(l.observacoes_acerto, 1, 70)) observacao_recebimento,
       coalesce(l.rastreado, 0) rastreado,
       case coalesce(l.rastreado, 0) when 1 then 'Sim' else 'Não' end lote_rastreao,
       pr.descricao propriedade_rural,
       (select coalesce(sum(i.quantidade), 0)
          from talpo_pec.recebimento_gado r
          join talpo_pec.item_recebimento_gado i on i.id_recebimento_gado = r.id_recebimento_gado
          join talpo_pec.lote_abate_curral c on c.id_lote_abate = l.id_lote_abate and c.curral = i.curral
          join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
         where r.id_ordem_compra_gado = o.id_ordem_compra_gado and e.sexo = 'M' and upper(e.descricao) = 'TOURO')
         quantidade_touro,
       (select coalesce(sum(i.quantidade), 0)
          from talpo_pec.recebimento_gado r
          join talpo_pec.item_recebimento_gado i on i.id_recebimento_gado = r.id_recebimento_gado
          join talpo_pec.lote_abate_curral c on c.id_lote_abate = l.id_lote_abate and c.curral = i.curral
          join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
         where r.id_ordem_compra_gado = o.id_ordem_compra_gado and e.sexo = 'M' and upper(e.descricao) = 'OVINOS')
         quantidade_ovinos,
       (select coalesce(sum(i.quantidade), 0)
          from talpo_pec.recebimento_gado r
          join talpo_pec.item_recebimento_gado i on i.id_recebimento_gado = r.id_recebimento_gado
          join talpo_pec.lote_abate_curral c on c.id_lote_abate = l.id_lote_abate and c.curral = i.curral
          join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
         where r.id_ordem_compra_gado = o.id_ordem_compra_gado and e.sexo = 'M'
           and upper(e.descricao) not in ('TOURO', 'OVINOS')) quantidade_boi,
       (select coalesce(sum(i.quantidade), 0)
          from talpo_pec.recebimento_gado r
          join talpo_pec.item_recebimento_gado i on i.id_recebimento_gado = r.id_recebimento_gado
          join talpo_pec.lote_abate_curral c on c.id_lote_abate = l.id_lote_abate and c.curral = i.curral
          join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
         where r.id_ordem_compra_gado = o.id_ordem_compra_gado and e.sexo = 'F') quantidade_vaca,
       (select sum(i.quantidade) from talpo_pec.item_ordem_compra_gado i
         where i.id_ordem_compra_gado = o.id_ordem_compra_gado) quantidade_itens
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
  left join talpo_ven.entidade pec on pec.id_entidade = o.id_entidade_proprietario
  left join talpo_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor
 where l.data >= :DATA_ABATE and l.data < :DATA_ABATE + interval '1 day'
   and o.codigo_empresa = :CODIGO_EMPRESA
   and (:ID_LINHA_PRODUCAO = 0 or o.id_linha_producao = :ID_LINHA_PRODUCAO))
)";

} // namespace

void TCF_AlteraEscalaAbate::CreateComponents() {
    // Runs first because MainTable, UPD_MainTable and DS_MainTable, used below, are inherited.
    TF_EntryGrid5::CreateComponents();
    SetName("F_OrdemCompraAlteraEscalaAbate");
    SetCaption("Altera Escala de Abate");

    // Received cattle are counted from the order's receipt items whose pen is one of the lot's
    // pens. The expected quantity is that count, or the order's item quantity while nothing has
    // been received: 0 received of 40 ordered gives 40, but 18 received of 20 ordered gives 18.
    // The "over ()" sums repeat the day's totals on each row, so they can be read from whichever
    // row is current. ID_LINHA_PRODUCAO must be 0 for all lines; a null matches no lot.
    MainTable->SQL().SetText(std::string(kLotesDoDia) + R"(select x.*,
       x.quantidade_boi + x.quantidade_vaca + x.quantidade_touro + x.quantidade_ovinos quantidade,
       coalesce(nullif(x.quantidade_boi + x.quantidade_vaca + x.quantidade_touro + x.quantidade_ovinos, 0),
                x.quantidade_itens) quantidade_prevista,
       sum(x.quantidade_boi + x.quantidade_vaca + x.quantidade_touro) over () quantidade_total,
       sum(x.quantidade_touro) over () quantidade_touro_total,
       sum(x.quantidade_ovinos) over () quantidade_ovinos_total,
       sum(x.quantidade_boi) over () quantidade_boi_total,
       sum(x.quantidade_vaca) over () quantidade_vaca_total,
       sum(coalesce(nullif(x.quantidade_boi + x.quantidade_vaca + x.quantidade_touro + x.quantidade_ovinos, 0),
                    x.quantidade_itens)) over () quantidade_prevista_total
  from lotes x
 order by x.sequencia, x.numero_lote)");
    // The lot query joins several tables and computes columns, so writing needs its own statement
    // on lote_abate alone. The parameter names must stay equal to columns of the query above.
    UPD_MainTable->InsertSQL().SetText(R"(insert into talpo_pec.lote_abate (id_lote_abate, sequencia, data, id_ordem_compra_gado)
values (:ID_LOTE_ABATE, :SEQUENCIA, :DATA, :ID_ORDEM_COMPRA_GADO))");
    // The old_ prefix asks for the key as it was read, so the delete finds the stored row.
    UPD_MainTable->DeleteSQL().SetText("delete from talpo_pec.lote_abate where id_lote_abate = :old_id_lote_abate");

    // Bulls and sheep marked male count with the steers here. With 10 steers, 2 bulls, 3 such
    // sheep and 5 cows, TOTAL_BOI is 15, TOTAL_VACA 5 and TOTAL_GERAL 20. An aggregate without
    // grouping returns one row even for a day without lots, and coalesce makes its values 0
    // instead of null.
    Q_Total = Consulta(this, "Q_Total", std::string(kLotesDoDia) + R"(select
       coalesce(sum(x.quantidade_boi + x.quantidade_touro + x.quantidade_ovinos), 0) "TOTAL_BOI",
       coalesce(sum(x.quantidade_vaca), 0) "TOTAL_VACA",
       coalesce(sum(x.quantidade_boi + x.quantidade_touro + x.quantidade_ovinos + x.quantidade_vaca), 0) "TOTAL_GERAL"
  from lotes x)");
    // Offers only active lines of companies the user has permission for. Lines of the session's
    // company sort first, then the rest, each group by description. The row also carries the
    // line's company code, which the other queries need as CODIGO_EMPRESA.
    Q_Empresa = Consulta(this, "Q_Empresa", R"(select l.id_linha_producao, l.codigo_empresa, l.descricao
  from talpo_pcp.linha_producao l
 where l.ativa = 1
   and l.tipo_processo = 'M'
   and talpo.permissao_empresa(l.codigo_empresa) = 1
 order by case when l.codigo_empresa = pkg_talpo.get_empresa() then 0 else 1 end, l.descricao)");
    DS_Empresa = Fonte(this, "DS_Empresa", Q_Empresa);
    Q_Parametros = Consulta(this, "Q_Parametros", "select * from talpo_pec.parametros where codigo_empresa = :CODIGO_EMPRESA");
    // The highest sequence in use for the selection, or 0 when it has no lots, so with lots 1 to 7
    // it answers 7. The day is a half-open range, which also catches lots whose date carries a
    // time.
    Q_Sequencia = Consulta(this, "Q_Sequencia", R"(select coalesce(max(l.sequencia), 0) sequencia
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
 where l.data >= :DATA_ABATE and l.data < :DATA_ABATE + interval '1 day'
   and o.codigo_empresa = :CODIGO_EMPRESA
   and (:ID_LINHA_PRODUCAO = 0 or o.id_linha_producao = :ID_LINHA_PRODUCAO))");
    // Counts the weighed carcasses of the whole company that day; unlike the lot queries it does
    // not narrow by line.
    Q_CarcacaPesagem = Consulta(this, "Q_CarcacaPesagem", R"(select count(*) abatidos
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
 where l.data >= :DATA_ABATE and l.data < :DATA_ABATE + interval '1 day'
   and o.codigo_empresa = :CODIGO_EMPRESA)");
    // Returns a row only if the server has a role INAC, in whatever letter case. It reads the
    // PostgreSQL catalogue, so it runs even where the inac schema does not exist, whereas Q_INAC
    // fails if its table is missing.
    Q_Usuario = Consulta(this, "Q_Usuario", "select 1 from pg_roles where upper(rolname) = 'INAC'");
    Q_INAC = Consulta(this, "Q_INAC", R"(select 1
  from inac.historico_exportacao_escala h
 where h.data >= :DATA_ABATE and h.data < :DATA_ABATE + interval '1 day'
   and h.codigo_empresa = :CODIGO_EMPRESA)");

    auto* topo = Painel(this, this, "Panel1");
    Rotulo(this, topo, "Label1", "Linha Produção");
    DBLookupComboBox1 = CreateComponent<TDBLookupComboBox>(this, "DBLookupComboBox1");
    DBLookupComboBox1->SetParent(topo);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    // The user picks by description, but the value held is the line's id, the one
    // ID_LINHA_PRODUCAO filters on.
    DBLookupComboBox1->KeyField = "ID_LINHA_PRODUCAO";
    DBLookupComboBox1->ListField = "DESCRICAO";
    Rotulo(this, topo, "Label2", "Data Abate");
    DateEdit1 = CreateComponent<TDateEdit>(this, "DateEdit1");
    DateEdit1->SetParent(topo);
    SpeedButton3 = Botao(this, topo, "SpeedButton3", "Adianta", "Adianta Ordem de Abate do Lote Selecinado");
    SpeedButton1 = Botao(this, topo, "SpeedButton1", "Retarda", "Retarda a Sequência de Abate do Lote Selecionado");
    for (TSpeedButton* b : {SpeedButton3, SpeedButton1}) b->SetShowHint(true);

    // The field names must match the column aliases of MainTable's SQL. Until cattle arrive the
    // last two columns differ, such as 40 expected and 0 received.
    Grid = Grade(this, this, "DBGrid1", DS_MainTable,
                 {{"SEQUENCIA", "Sequência"}, {"NUMERO_LOTE", "Lote"}, {"CURRAL", "Curral"},
                  {"ID_ORDEM_COMPRA_GADO", "O. Compra"}, {"PECUARISTA", "Pecuarista"}, {"OBSERVACOES", "Observação"},
                  {"ESPECIE", "Espécie"}, {"QUANTIDADE_PREVISTA", "Qtd. Prevista"}, {"QUANTIDADE", "Quantidade"}});

    auto* rodape = Painel(this, this, "Panel2");
    rodape->SetAlign(alBottom);
    Rotulo(this, rodape, "Label3", "Bois");
    lblBois = Rotulo(this, rodape, "lblBois", "0");
    Rotulo(this, rodape, "Label4", "Vacas");
    lblVacas = Rotulo(this, rodape, "lblVacas", "0");
    Rotulo(this, rodape, "Label5", "Total de Gado");
    lblTotal = Rotulo(this, rodape, "lblTotal", "0");
    Rotulo(this, rodape, "Label6", "Total Previsto");
    // Q_Total has no column for the expected quantity; that total exists only in MainTable, as
    // quantidade_prevista_total.
    lblPrevisto = Rotulo(this, rodape, "lblPrevisto", "0");
}

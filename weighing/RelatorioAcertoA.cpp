// Settlement statement A: all the selected lots of an order on one statement,
// by species, classification, typification, quality and age, with the
// deductions, bonuses, commission, freight and GTA down to the grand total, in
// the order's currency.

#include "weighing/RelatorioAcertoComum.h"
#include "weighing/RelatorioAcertoResumos.h"
#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/StdCtrls.h"

#include <stdexcept>

using namespace platform;
using namespace platform::report;
using relatorioacerto::Campo;
using relatorioacerto::Rotulo;

namespace {

// Four levels: the selected lots (1), their negotiated price rows with the
// order's amounts (2), the rows with heads and the bonuses and grand total
// (3), the rows grouped by what the statement prints (4). Only settlements
// that were not cancelled count; every average has a guarded divisor. What
// the order or its settlements deduct or add counts once and what a lot owes
// once per lot, however many rows the lots have or merge into, so that the
// printed amounts add up to the grand total.
std::string SqlRelatorioA() {
    // The bound parameters are cast once in param and travel through ordem, so the later steps
    // read them as plain columns. A price stands for 15 kg unless the company buys by KG: 3000 kg
    // net at 300 gives 3000 * 300 / 15 = 60000. The order-wide amounts are window sums taken
    // before the last step groups the rows, so merging rows cannot change them. A new output
    // column that is not summed must also go into that group by. linha_lote = 1 marks the one row
    // of a lot that carries its settled funrural and its fundesa.
    return R"(/*PRG# 3362*/ with param as (
  select :ID_ORDEM_COMPRA_GADO::numeric ordem, :FILTRA_LOTE_ABATE::numeric filtra, :INFORMA_ADTO::numeric informa,
         round(:ADIANTAMENTO::numeric, 2) adiantamento, :aliquota_funrural::numeric aliquota,
         :GRAXARIA::numeric graxaria
), ordem as (
  select o.id_ordem_compra_gado, o.codigo_empresa, o.peso_morto, coalesce(o.funrural_livre, 0) funrural_livre,
         o.id_entidade_proprietario, o.id_entidade_acessor, o.codigo_indice, o.data_abate,
         coalesce(o.participa_programa_bonus, 0) participa_programa_bonus,
         case when o.peso_morto = 1 then 'Morto' else 'Vivo' end tipo_peso,
         case when coalesce(pc.unidade_compra, 'A') = 'KG' then 1 else 15 end divisor,
         coalesce(pc.programa_bonus, 0) programa_bonus,
         coalesce(pa.imprime_inss, 0) imprime_inss, coalesce(pa.impr_frete_comiss_despesa_gta, 0) impr_frete,
         coalesce(pa.aliquota_fundepec, 0) aliquota_fundepec, coalesce(pa.aliquota_fundeinfra, 0) aliquota_fundeinfra,
         (select ci.uf from talpo_pec.propriedade_rural pr
            join talpo_fin.cep cp on cp.cep = pr.cep
            join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
           where pr.id_propriedade_rural = o.id_propriedade_rural) uf_propriedade,
         pm.filtra, pm.informa, pm.adiantamento, pm.aliquota, pm.graxaria
    from param pm
    join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = pm.ordem
    left join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
    left join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
), acertos as (
  select a.* from talpo_pec.acerto a join ordem o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
   where a.cancelado = 0
), recebimentos as (
  select r.id_recebimento_gado from talpo_pec.recebimento_gado r join ordem o using (id_ordem_compra_gado)
), lotes_ordem as (
  select l.*,
         (select coalesce(sum(lc.quantidade), 0) from talpo_pec.lote_abate_curral lc
           where lc.id_lote_abate = l.id_lote_abate
             and exists (select 1 from talpo_pec.item_recebimento_gado ir
                          where ir.curral = lc.curral
                            and ir.id_recebimento_gado in (select id_recebimento_gado from recebimentos))) cabecas,
         (select pr.id_propriedade_rural from talpo_pec.lote_abate_curral lc
            join talpo_pec.item_recebimento_gado ir on ir.curral = lc.curral
            join talpo_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
            join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = r.id_propriedade_rural
           where lc.id_lote_abate = l.id_lote_abate
             and r.id_recebimento_gado in (select id_recebimento_gado from recebimentos)
           order by lc.curral, r.id_recebimento_gado limit 1) id_propriedade_curral
    from talpo_pec.lote_abate l join ordem o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where o.filtra = 0 or l.id_lote_abate in (select numero from talpo.clausula_in where chave = 1)
), lotes as (
  select l.id_lote_abate, l.numero_lote, l.sequencia, coalesce(l.habilitado_ue, 0) habilitado_ue,
         l.observacoes_acerto,
         left(coalesce(nullif(trim(l.pecuarista), ''), pro.nome, ass.nome), 200) pecuarista,
         ass.nome assessor, pr.descricao propriedade_rural, ci.descricao cidade, es.descricao nomeuf,
         min(l.id_lote_abate) over () menor_lote_abate, min(l.data_inicio) over () menor_data_inicio,
         (select string_agg(distinct x.numero_lote::text, ',') from lotes_ordem x)::varchar(200) numero_lote_lista
    from lotes_ordem l
    cross join ordem o
    left join talpo_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario
    left join talpo_ven.entidade ass on ass.id_entidade = o.id_entidade_acessor
    left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = l.id_propriedade_curral
    left join talpo_fin.cep cp on cp.cep = pr.cep
    left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
    left join talpo_mat.estado es on es.uf = ci.uf
   where o.peso_morto in (0, 1)
     and not (o.peso_morto = 1 and l.data_inicio is not null and l.cabecas <= 0)
), )" + relatorioacerto::SqlFunruralAcertoLote() + R"(, acertos_lotes as (
  -- The standing settlements of the selected lots, each once.
  select a.* from acertos a
   where exists (select 1 from talpo_pec.acerto_lote al join lotes l on l.id_lote_abate = al.id_lote_abate
                  where al.id_acerto = a.id_acerto)
), valores_acertos as (
  -- What those settlements deducted: their expenses, and the IRRF and CSLL
  -- credited on their invoices.
  select (select coalesce(sum(a.valor_despesas), 0) from acertos_lotes a) despesas,
         (select coalesce(sum(te.imposto_creditado), 0) from acertos_lotes a
            join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
            join talpo_mat.tributacao_entrada te on te.id_nota_entrada = an.id_nota_entrada
           where coalesce(an.tipo_nota, ' ') <> 'C' and te.codigo_tipo_imposto = 5
             and te.codigo_tipo_tributacao = 1) valor_irrf,
         (select coalesce(sum(te.imposto_creditado), 0) from acertos_lotes a
            join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
            join talpo_mat.tributacao_entrada te on te.id_nota_entrada = an.id_nota_entrada
           where coalesce(an.tipo_nota, ' ') <> 'C' and te.codigo_tipo_imposto = 11
             and te.codigo_tipo_tributacao = 1) valor_csll
), fundo_acerto as (
  select a.id_acerto, coalesce(a.acerto_pessoa_juridica, 0) pessoa_juridica,
         coalesce(nullif(round(sum(it.valor_unit_pauta_fundepec * it.quantidade) * a.aliquota_fundepec / 100, 2), 0),
                  round(sum(pg.valor * it.quantidade) * o.aliquota_fundepec / 100, 2)) fundepec,
         coalesce(nullif(round(sum(it.valor_unit_pauta_fundeinfra * it.quantidade) * a.aliquota_fundeinfra / 100, 2), 0),
                  round(sum(pg.valor * it.quantidade) * o.aliquota_fundeinfra / 100, 2)) fundeinfra
    from acertos a
    cross join ordem o
    join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
    join talpo_pec.item_especie_nota it on it.id_nota_entrada = an.id_nota_entrada
    left join talpo_pec.pauta_compra_gado pg on pg.uf = o.uf_propriedade and pg.id_especie_gado = it.id_especie_gado
   where coalesce(a.acerto_pessoa_juridica, 0) = 1 or coalesce(an.tipo_nota, ' ') <> 'C'
   group by a.id_acerto, a.acerto_pessoa_juridica, a.aliquota_fundepec, a.aliquota_fundeinfra,
            o.aliquota_fundepec, o.aliquota_fundeinfra
), fundos as (
  select case when not exists (select 1 from acertos) then
           (select round(sum(pg.valor * lp.quantidade) * o.aliquota_fundepec / 100, 2)
              from talpo_pec.lote_abate l
              join talpo_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
              join talpo_pec.pauta_compra_gado pg on pg.uf = o.uf_propriedade and pg.id_especie_gado = lp.especie_pauta
             where l.id_ordem_compra_gado = o.id_ordem_compra_gado) end pec1,
         case when not exists (select 1 from acertos) then
           (select round(sum(pg.valor * lp.quantidade) * o.aliquota_fundeinfra / 100, 2)
              from talpo_pec.lote_abate l
              join talpo_pec.lote_abate_preco lp on lp.id_lote_abate = l.id_lote_abate
              join talpo_pec.pauta_compra_gado pg on pg.uf = o.uf_propriedade and pg.id_especie_gado = lp.especie_pauta
             where l.id_ordem_compra_gado = o.id_ordem_compra_gado) end infra1,
         (select sum(f.fundepec) from fundo_acerto f where f.pessoa_juridica = 0) pec2,
         (select sum(f.fundepec) from fundo_acerto f where f.pessoa_juridica = 1) pec3,
         (select sum(f.fundeinfra) from fundo_acerto f where f.pessoa_juridica = 0) infra2,
         (select sum(f.fundeinfra) from fundo_acerto f where f.pessoa_juridica = 1) infra3
    from ordem o
), ordem_valores as (
  select case when f.pec1 > 0 then f.pec1 when f.pec2 > 0 then f.pec2 when f.pec3 > 0 then f.pec3 else 0 end
           valor_fundepec,
         case when f.infra1 > 0 then f.infra1 when f.infra2 > 0 then f.infra2 when f.infra3 > 0 then f.infra3 else 0
         end valor_fundeinfra,
         case when o.informa = 1 then o.adiantamento
              else (select coalesce(sum(a.valor_adiantamento), 0) from acertos a) end valor_adiantamento,
         case when o.impr_frete = 1 then
           (select coalesce(sum(case ec.operacao when 'C' then cc.valor when 'D' then -cc.valor end), 0)
              from talpo_ven.conta_corrente_entidade cc
              join talpo_fin.especie_comissao ec on ec.id_especie_comissao = cc.id_especie_comissao
             where cc.id_acerto in (select id_acerto from acertos)
               and cc.id_tipo_entidade = 10 and cc.tipo = 'CG' and cc.id_nota_saida is null)
         else 0 end valor_comissao,
         case when o.impr_frete = 1 then
           (select coalesce(sum(case ec.operacao when 'C' then cc.valor when 'D' then -cc.valor end), 0)
              from talpo_ven.conta_corrente_entidade cc
              join talpo_fin.especie_comissao ec on ec.id_especie_comissao = cc.id_especie_comissao
             where cc.id_tipo_entidade = 7 and cc.tipo = 'FG' and cc.id_nota_saida is null
               and ((cc.id_recebimento_gado in (select id_recebimento_gado from recebimentos)
                     and cc.documento = cc.id_recebimento_gado::text)
                 or (cc.id_recebimento_gado is null
                     and cc.documento in (select n.numero_nota from talpo_pec.acerto a
                                            join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
                                            join talpo_mat.nota_entrada n on n.id_nota_entrada = an.id_nota_entrada
                                           where a.id_ordem_compra_gado = o.id_ordem_compra_gado
                                             and a.cancelado <> 1 and coalesce(an.tipo_nota, ' ') <> 'C'))))
         else 0 end valor_frete,
         case when o.impr_frete = 1 then
           (select coalesce(sum(g.valor_gta), 0) from talpo_pec.gta g
             where g.id_recebimento_gado in (select id_recebimento_gado from recebimentos))
         else 0 end valor_gta,
         (select coalesce(max(n.desconto_tfsa), 0) from acertos a
            join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
            join talpo_mat.nota_entrada n on n.id_nota_entrada = an.id_nota_entrada) desconto_tfsa
    from ordem o cross join fundos f
), nivel2 as (
  select l.*, o.imprime_inss, o.programa_bonus, o.participa_programa_bonus, o.divisor,
         ov.valor_fundepec, ov.valor_fundeinfra, ov.valor_adiantamento, ov.valor_comissao, ov.valor_frete,
         ov.valor_gta, ov.desconto_tfsa,
         c.descricao classificacao, ec.descricao "ESPECIE PESAGEM", t.descricao tipificacao_normal, t.sigla,
         t.desconto, q.descricao, c.peso_inicial || ' até ' || c.peso_final desde_ate,
         coalesce(p.desconto, t.desconto) "DESCONTO EFETUADO", i.descricao id_idade,
         p.quantidade, p.peso, p.peso_liquido, p.valor_unitario,
         p.peso_liquido * p.valor_unitario / o.divisor total,
         case when o.funrural_livre = 1 then 0
              else round(p.peso_liquido * p.valor_unitario / o.divisor * o.aliquota / 100, 2) end
           valor_desconto_funrural,
         va.despesas, va.valor_irrf, va.valor_csll,
         case when o.funrural_livre = 1 then 0 else coalesce(fl.funrural, 0) end funrural,
         coalesce(b.bonus_fidelidade, 0) perc_bonus_fidelidade, coalesce(b.bonus_ue, 0) perc_bonus_ue,
         coalesce(b.bonus_peso, 0) + coalesce(b.bonus_acabamento, 0) + coalesce(b.bonus_idade, 0) perc_bonus_qualidade,
         (select round(sum(x.cabecas * x.por_cabeca), 2)
            from (select a.valor_fundesa_cabeca por_cabeca,
                         (select coalesce(sum(lp.quantidade), 0) from talpo_pec.lote_abate_preco lp
                           where lp.id_lote_abate = l.id_lote_abate and lp.tipo_peso = o.tipo_peso) cabecas
                    from acertos a join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
                   where al.id_lote_abate = l.id_lote_abate
                   group by a.valor_fundesa_cabeca) x) valor_fundesa_lote,
         )" + relatorioacerto::SqlColunasEmailsAcerto() + R"(,
         l.habilitado_ue propriedade_habilitado_ue,
         l.menor_data_inicio data_inicio, l.menor_lote_abate id_lote_abate_menor, ix.descricao descricao_moeda,
         o.id_entidade_proprietario id_pecuarista, o.data_abate
    from lotes l
    cross join ordem o
    cross join ordem_valores ov
    cross join valores_acertos va
    join talpo_pec.lote_abate_preco p on p.id_lote_abate = l.id_lote_abate and p.tipo_peso = o.tipo_peso
    join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
    left join talpo_pec.especie_gado ec on ec.id_especie_gado = c.id_especie_gado
    left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
    left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
    left join talpo_pec.idade i on i.id_idade = p.id_idade
    left join talpo_fin.indice ix on ix.codigo_indice = o.codigo_indice
    left join talpo_ven.entidade pro on pro.id_entidade = o.id_entidade_proprietario
    )" + relatorioacerto::SqlJuncoesEmailsAcerto() + R"(
    left join funrural_acerto_lote fl on fl.id_lote_abate = l.id_lote_abate
    left join lateral (select bp.* from talpo_pec.bonus_pecuarista bp
                         join talpo_pec.bonus_pecuarista_lote bl on bl.id_bonus_pecuarista = bp.id_bonus_pecuarista
                        where bl.id_lote_abate = l.id_lote_abate
                        order by bp.id_bonus_pecuarista limit 1) b on true
   where o.graxaria = 1 or not (o.peso_morto = 1 and coalesce(t.graxaria, 0) = 1)
), nivel2_totais as (
  select n.*, sum(n.quantidade) over () quantidade_total, sum(round(n.total, 4)) over () total_geral,
         sum(n.peso_liquido) over () soma_peso_liquido
    from nivel2 n
), nivel3_linhas as (
  select n.*,
         row_number() over (partition by n.id_lote_abate order by n.sigla, n.tipificacao_normal, n.classificacao)
           linha_lote
    from nivel2_totais n
   where n.quantidade > 0
), nivel3_base as (
  -- The order's funrural and fundesa count each lot once: its settled share,
  -- or its rows' funrural at the window's rate when it has none. A lot's
  -- settled funrural comes off its bonus base once.
  select n.*,
         sum(case when n.funrural = 0 then n.valor_desconto_funrural else 0 end) over ()
           + sum(case when n.linha_lote = 1 then n.funrural else 0 end) over () valor_funrural,
         sum(case when n.linha_lote = 1 then n.valor_fundesa_lote end) over () valor_fundesa,
         n.total - case when n.imprime_inss <> 1 then 0
                        when n.funrural = 0 then n.valor_desconto_funrural
                        when n.linha_lote = 1 then n.funrural
                        else 0 end base_bonus
    from nivel3_linhas n
), nivel3 as (
  select n.*,
         case when n.programa_bonus = 1 and n.participa_programa_bonus = 1
              then sum(round(n.base_bonus * n.perc_bonus_fidelidade / 100, 2)) over () else 0 end bonus_fidelidade,
         case when n.programa_bonus = 1 and n.participa_programa_bonus = 1
              then sum(case when n.propriedade_habilitado_ue = 1
                            then round(n.base_bonus * n.perc_bonus_ue / 100, 2) else 0 end) over () else 0 end bonus_ue,
         case when n.programa_bonus = 1 and n.participa_programa_bonus = 1
              then sum(round(n.base_bonus * n.perc_bonus_qualidade / 100, 2)) over () else 0 end bonus_qualidade,
         coalesce(round(n.total_geral / nullif(n.soma_peso_liquido, 0) * n.divisor, 4), 0) valor_unitario_medio
    from nivel3_base n
), nivel3_total as (
  select n.*,
         n.total_geral - n.despesas - n.valor_adiantamento
           - case when n.imprime_inss = 1 then n.valor_funrural else 0 end
           - n.valor_irrf - n.valor_csll + n.bonus_fidelidade + n.bonus_ue + n.bonus_qualidade
           + n.valor_comissao + n.valor_frete + n.valor_gta valor_total_geral
    from nivel3 n
)
select n.observacoes_acerto, n.classificacao, n."ESPECIE PESAGEM", n.tipificacao_normal, n.total_geral, n.descricao,
       n.imprime_inss, n.valor_funrural + n.desconto_tfsa valor_funrural,
       case when coalesce(n.valor_fundesa, 0) > 0 then n.valor_fundesa else n.valor_fundepec end valor_fundepec,
       n.valor_fundeinfra, n.valor_fundesa, n.bonus_fidelidade, n.bonus_ue, n.bonus_qualidade,
       n.perc_bonus_fidelidade, n.perc_bonus_ue, n.perc_bonus_qualidade, n.quantidade_total, n.valor_unitario,
       round(n.valor_total_geral - n.desconto_tfsa, 2) - coalesce(n.valor_fundepec, 0) - coalesce(n.valor_fundesa, 0)
         - coalesce(n.valor_fundeinfra, 0) valor_total_geral,
       n.valor_unitario_medio, n.sigla, n.desde_ate, n.desconto, n.e_mail_comprador, n.cidade_empresa,
       n.nome_fantasia_empresa, n.uf_empresa, n.e_mail_pecuarista, n.desconto_tfsa, n.numero_lote_lista numero_lote,
       n.assessor, n.pecuarista, n.propriedade_rural, n.cidade, n.nomeuf, n.data_inicio, n.descricao_moeda,
       n.id_lote_abate_menor id_lote_abate, n.id_pecuarista, n.programa_bonus, n.participa_programa_bonus,
       n.propriedade_habilitado_ue, n.data_abate, n.id_idade, n."DESCONTO EFETUADO",
       sum(n.quantidade) quantidade, sum(n.valor_desconto_funrural) valor_desconto_funrural, sum(n.peso) peso,
       sum(n.peso_liquido) peso_liquido, sum(round(n.total, 4)) total,
       n.valor_irrf, n.valor_csll, n.despesas, n.valor_adiantamento, n.valor_frete, n.valor_gta, n.valor_comissao,
       sum(sum(n.peso)) over () soma_peso, sum(sum(n.peso_liquido)) over () soma_peso_liquido,
       case n."ESPECIE PESAGEM" when 'NOVILLOS' then 1 when 'TOROS' then 2 when 'VAQUILLAS' then 3
                                when 'VACAS' then 4 end ordem
  from nivel3_total n
 group by n.observacoes_acerto, n.classificacao, n."ESPECIE PESAGEM", n.tipificacao_normal, n.total_geral, n.descricao,
       n.imprime_inss, n.valor_funrural, n.valor_fundepec, n.valor_fundeinfra, n.valor_fundesa, n.bonus_fidelidade,
       n.bonus_ue, n.bonus_qualidade, n.perc_bonus_fidelidade, n.perc_bonus_ue, n.perc_bonus_qualidade,
       n.quantidade_total, n.valor_unitario, n.valor_total_geral, n.valor_unitario_medio, n.sigla, n.desde_ate,
       n.desconto, n.e_mail_comprador, n.cidade_empresa, n.nome_fantasia_empresa, n.uf_empresa, n.e_mail_pecuarista,
       n.desconto_tfsa, n.numero_lote_lista, n.assessor, n.pecuarista, n.propriedade_rural, n.cidade, n.nomeuf,
       n.data_inicio, n.descricao_moeda, n.id_lote_abate_menor, n.id_pecuarista, n.programa_bonus,
       n.participa_programa_bonus, n.propriedade_habilitado_ue, n.data_abate, n.id_idade, n."DESCONTO EFETUADO",
       n.valor_irrf, n.valor_csll, n.despesas, n.valor_adiantamento, n.valor_frete, n.valor_gta, n.valor_comissao
 order by n.sigla, n.tipificacao_normal, n."ESPECIE PESAGEM" desc)";
}

// The settlement due dates of the selected lots, each lot's text once.
const char* const kSqlAcertoFormaPagamento =
    R"(select string_agg(distinct substr(pkg_lote_abate.vencimento_acerto(l.id_lote_abate), 1, 1000), ',')::varchar(1000)
         vencimento
  from talpo_pec.lote_abate l
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and (:FILTRA_LOTE_ABATE = 0 or l.id_lote_abate in (select numero from talpo.clausula_in where chave = 1)))";

// An aggregate without group by returns one row even from an empty table, so the caller reads the
// field without testing for rows. With nothing configured the answer is 55, the code
// ppRelatorioABeforePrint takes as Brazil, and the currency stays off the statement.
const char* const kSqlPaisEmpresa = "select coalesce(max(codigo_pais_empresa), 55) codigo_pais_empresa from talpo.config_talpo";

// The left join keeps the order's row when its company has no parameters, and the defaults then
// apply. No row at all comes back only when the order itself is not found, the case
// ppSummaryBand1BeforePrint tests as vazio.
const char* const kSqlParametrosA = R"(select coalesce(pa.digita_funrural_ordem_compra, 0) digita_funrural_ordem_compra,
       coalesce(pa.descricao_funrural, 'Funrural') descricao_funrural,
       coalesce(pa.descricao_campo_fundepec, 'Fundepec') descricao_campo_fundepec,
       coalesce(pa.impr_frete_comiss_despesa_gta, 0) impr_frete_comiss_despesa_gta
  from talpo_pec.ordem_compra_gado o
  left join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)";

// A bank account as the statement prints it.
const char* const kColunasContaBancaria = R"(b.codigo_banco, b.nome banco, c.agencia, c.digito_agencia, c.conta,
       c.digito_conta, case when c.tipo_conta = '1' then 'Corrente' else 'Poupança' end tipo_conta,
       c.tipo_pessoa_favorecido, c.cnpj_cpf_favorecido,
       c.agencia || '-' || coalesce(c.digito_agencia, '') codigo_digito_agencia,
       c.conta || '-' || coalesce(c.digito_conta, '') codigo_digito_conta,
       b.codigo_banco || ' - ' || b.nome banco_descricao)";

// Serves two datasets, the header's account list and the summary's fallback table. The shared
// column list is written against the aliases b (bank) and c (account), so a query that uses it has
// to give its tables those aliases. The payee name here is the one stored on the account itself.
std::string SqlContasEntidade() {
    // The std::string starts the concatenation, because two plain character pointers cannot be
    // joined with +.
    return std::string("select ") + kColunasContaBancaria + R"(, c.nome favorecido
  from talpo_fin.conta_corrente_entidade c
  join talpo_fin.banco b on b.codigo_banco = c.codigo_banco
 where c.id_entidade = :id_entidade
 order by c.id_conta_corrente_entidade)";
}

// Reads the accounts that were picked for the order's settlement, in the order they were recorded.
// It yields the same column names as SqlContasEntidade, so kColunasContas can lay out either
// result, but here favorecido is the name of the entity that owns the account and not the name
// kept on the account.
std::string SqlAcertoContasBancarias() {
    return std::string("select ") + kColunasContaBancaria + R"(, e.nome favorecido
  from talpo_pec.acerto_conta_bancaria ac
  join talpo_fin.conta_corrente_entidade c on c.id_conta_corrente_entidade = ac.id_conta_corrente_entidade
  join talpo_fin.banco b on b.codigo_banco = c.codigo_banco
  join talpo_ven.entidade e on e.id_entidade = c.id_entidade
 where ac.id_ordem_compra_gado = :id_ordem_compra_gado
 order by ac.id_acerto_conta_bancaria)";
}

// max over no rows is null and coalesce turns it into 0, so an order or company without the
// parameter still gives one row, which reads as not paying the settlement's payees.
const char* const kSqlContaBancariaFavorecido = R"(select coalesce(max(pc.conta_bancaria_favorecido), 0) conta_bancaria_favorecido
  from talpo_pec.ordem_compra_gado o
  join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)";

// The payee accounts' table of the summary: eight columns in a smaller type,
// room for a bank's full name ("237 - Banco Bradesco S.A.") and a CNPJ.
const double kFonteContas = 8;
// Each entry is field, caption, left edge, width and format, in millimetres. Columns stand 1 mm
// apart and the last one ends at 156 + 34 = 190, the full printable width, so widening one means
// narrowing another. The field name also goes into the component names, and both account queries
// must return it.
const relatorioacerto::TColuna kColunasContas[] = {
    {"BANCO_DESCRICAO", "Banco", 0, 44, ""},  {"AGENCIA", "Agência", 45, 14, ""},
    {"DIGITO_AGENCIA", "DV", 60, 6, ""},      {"CONTA", "Conta", 67, 20, ""},
    {"DIGITO_CONTA", "DV", 88, 6, ""},        {"TIPO_CONTA", "Tipo", 95, 17, ""},
    {"FAVORECIDO", "Favorecido", 113, 42, ""}, {"CNPJ_CPF_FAVORECIDO", "CNPJ/CPF", 156, 34, ""},
};

// Portrait A4: 190 mm between the margins. Eleven columns fit only in a
// smaller type than the header's, and the descriptions take the room; a
// description wider than its column goes on in a second line of its row.
const double kFonteColunasA = 7;
// Left edge plus width plus 1 mm gives the next left edge, for example 12 + 25 + 1 = 38, and the
// last column ends at 171 + 19 = 190. The format does double duty: an empty one marks a text
// column, which wraps and keeps its caption's alignment, while a mask marks a figure whose caption
// is set to the right. The totals in the summary find their place by these field names, so
// renaming a field here also affects them.
const relatorioacerto::TColuna kColunasA[] = {
    {"ESPECIE PESAGEM", "Espécie", 0, 11, ""},
    {"CLASSIFICACAO", "Classificação", 12, 25, ""},
    {"TIPIFICACAO_NORMAL", "Tipificação", 38, 15, ""},
    {"DESCRICAO", "Qualidade", 54, 28, ""},
    {"ID_IDADE", "Idade", 83, 12, ""},
    {"QUANTIDADE", "Qtde.", 96, 9, "#,0.0;-#,0.0"},
    {"DESCONTO EFETUADO", "Desconto(%)", 106, 18, "##,###,###,##0.00"},
    {"PESO", "Bruto", 125, 15, "##,###,##0.00"},
    {"PESO_LIQUIDO", "Líquido", 141, 15, "##,###,###,##0.00"},
    {"VALOR_UNITARIO", "Unitário", 157, 13, "#,0.00;(#,0.00)"},
    {"TOTAL", "Total", 171, 19, ",#0.00##"},
};

// A printable of the report's bands by its name.
TReportPrintable* Item(TReport* relatorio, const std::string& nome) {
    // Searches five bands in turn and returns the first match; the comparison is exact, including
    // case. The Title band and the insides of sub-reports are not searched, so the bank account
    // items cannot be reached this way and are kept through member pointers instead.
    for (TReportBand* band : {relatorio->Header(), relatorio->ColumnHeader(), relatorio->Detail(), relatorio->Footer(),
                              relatorio->Summary()})
        for (TReportPrintable* item : band->Items())
            if (item->Name() == nome) return item;
    // A misspelled or renamed component stops here with its name in the message, so callers can
    // use the result without a null test.
    throw std::logic_error("ppRelatorioA: no " + nome);
}

// Two of the statement's fields have a space in their SQL name, which would not do in a component
// name. "DESCONTO EFETUADO" becomes DESCONTO_EFETUADO, and its printed value is then named
// ppDBDESCONTO_EFETUADO. The dataset is still read by the name with the space.
std::string NomeComponente(const std::string& campo) {
    std::string nome = campo;
    for (char& c : nome)
        if (c == ' ') c = '_';
    return nome;
}

} // namespace

std::string TF_OrdemCompraDetalheRelAdiantamento::TextoTotalGeral(const std::string& descricaoMoeda,
                                                                  const Decimal& total) {
    if (descricaoMoeda == "DOLAR") return "USD " + FormatFloat(",#0.00##", total);
    if (descricaoMoeda == "GUARANI") return "GS " + FormatFloat(",#0", total);
    return FormatFloat(",#0.00##", total);
}

// Runs the statement's two queries for one order and then fills the header from the result.
// v_aliquota_funrural and vORDEM_COMPRA are read from the form and not passed in, so they must be
// set for the same order before the call. With a lot filter, the chosen lot ids must already be in
// talpo.clausula_in under chave 1.
void TF_OrdemCompraDetalheRelAdiantamento::AbreRelatorioA(double ordem, double adiantamento, double filtraLote,
                                                          double informaAdto, double graxaria) {
    Q_RelatorioA->Close();
    Q_RelatorioA->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    // Zero takes all the lots of the order. With another value the SQL keeps only the lots listed
    // in talpo.clausula_in.
    Q_RelatorioA->ParamByName("FILTRA_LOTE_ABATE")->SetAsFloat(filtraLote);
    Q_RelatorioA->ParamByName("ADIANTAMENTO")->SetAsFloat(adiantamento);
    // With 1 the statement shows and deducts the advance passed in adiantamento, rounded to two
    // decimals. With another value that argument has no effect and the advances recorded on the
    // order's uncancelled settlements are added up instead.
    Q_RelatorioA->ParamByName("INFORMA_ADTO")->SetAsFloat(informaAdto);
    // This percentage gives each row's own funrural, for example 1.5 on 60000 is 900. It counts
    // towards the order's funrural only for lots without a settled share; a lot that has one uses
    // the settled amount. Orders marked funrural_livre get zero either way.
    Q_RelatorioA->ParamByName("aliquota_funrural")->SetAsFloat(v_aliquota_funrural);
    // With 1 every row is kept. Otherwise a dead-weight order loses the rows whose typification is
    // marked graxaria; live-weight orders keep them in both cases.
    Q_RelatorioA->ParamByName("GRAXARIA")->SetAsFloat(graxaria);
    Q_RelatorioA->Open();
    // The due dates take the same order and the same lot filter as the statement, so the dates
    // listed belong to the lots printed above them.
    Q_AcertoFormaPagamento->Close();
    Q_AcertoFormaPagamento->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    Q_AcertoFormaPagamento->ParamByName("FILTRA_LOTE_ABATE")->SetAsFloat(filtraLote);
    Q_AcertoFormaPagamento->Open();
    // Comes after Open because it reads the statement's first row.
    PreencheCabecalhoA();
}

// The header shows the first row's order, people, place, lots and start.
void TF_OrdemCompraDetalheRelAdiantamento::PreencheCabecalhoA() {
    // Returns the caption by reference so that the lines below can assign to it. The cast is only
    // valid for labels: each name used here must be one that CriaRelatorioA makes through Rotulo,
    // not a field or a system variable.
    auto texto = [this](const char* nome) -> std::string& {
        return static_cast<TReportLabel*>(Item(ppRelatorioA, nome))->Caption;
    };
    // An empty result still goes through all the assignments and blanks the captions, so the
    // values of an earlier order do not stay in the header.
    const bool vazio = Q_RelatorioA->IsEmpty();
    // The first row is the first in print order, by sigla and typification, not that of the lowest
    // lot. Property, city and state come from the lot of that row, while the adviser, the lot list
    // and the start are the same on every row.
    Q_RelatorioA->First();
    auto campo = [&](const char* nome) { return vazio ? std::string() : Q_RelatorioA->FieldByName(nome)->AsString(); };
    texto("ppLabelOrdemCompraA") = FormatFloat("0", vORDEM_COMPRA);
    texto("ppLabelAssessorA") = campo("ASSESSOR");
    texto("ppLabelPecuaristaA") = campo("PECUARISTA");
    texto("ppLabelPropriedadeA") = campo("PROPRIEDADE_RURAL");
    texto("ppLabelCidadeA") = campo("CIDADE");
    texto("ppLabelUFA") = campo("NOMEUF");
    texto("ppLabelLoteA") = campo("NUMERO_LOTE");
    // DATA_INICIO is the earliest start among the selected lots. It is formatted once at a fixed
    // width and then cut in two: 05/03/2024 14:30:00 gives the first 10 characters as the date and
    // the 8 from position 11 as the time. A change of mask means changing both cuts.
    const std::string inicio =
        vazio || Q_RelatorioA->FieldByName("DATA_INICIO")->IsNull()
            ? std::string()
            : FormatDateTime("dd/mm/yyyy hh:nn:ss", Q_RelatorioA->FieldByName("DATA_INICIO")->AsDateTime());
    texto("ppLabelDataA") = inicio.substr(0, 10);
    // Without a start the text is empty, and substr from position 11 would throw, hence the length
    // test. The date above needs none, since substr from position 0 is valid on an empty string.
    texto("ppLabelHoraA") = inicio.size() > 11 ? inicio.substr(11, 8) : std::string();
    // TOTAL_GERAL is the value of the cattle before deductions and bonuses. It is set as text
    // because a currency prefix may go in front; the net figure, VALOR_TOTAL_GERAL, is a bound
    // field lower in the summary.
    texto("ppLabelTotalGeralA") =
        vazio ? std::string()
              : TextoTotalGeral(campo("DESCRICAO_MOEDA"), Q_RelatorioA->FieldByName("TOTAL_GERAL")->AsDecimal());
}

// Builds the queries and the whole layout without opening anything; AbreRelatorioA supplies the
// data and the BeforePrint handlers settle what shows. Positions are in millimetres. The component
// names matter as much as the positions, because the handlers look items up by name and throw when
// one is missing.
void TF_OrdemCompraDetalheRelAdiantamento::CriaRelatorioA() {
    Q_RelatorioA = framework::Consulta(this, "Q_RelatorioA", SqlRelatorioA());
    Q_AcertoFormaPagamento = framework::Consulta(this, "Q_AcertoFormaPagamento", kSqlAcertoFormaPagamento);
    ppRelatorioA = CreateComponent<TReport>(this, "ppRelatorioA");
    // The form owns the pipelines, and the report and its items hold only plain pointers to them.
    // They must therefore not be replaced or released while the report is in use.
    pipelineA_ = std::make_unique<TDataSetPipeline>(Q_RelatorioA);
    pipelineVencimentoA_ = std::make_unique<TDataSetPipeline>(Q_AcertoFormaPagamento);
    TReportPipeline* p = pipelineA_.get();
    ppRelatorioA->DataPipeline = p;
    ppRelatorioA->Caption = "Acerto";
    // Visibility, logo and user name are worked out at each print, so the same layout can serve
    // another order or another choice of options.
    ppRelatorioA->BeforePrint = [this](TReport* r) { ppRelatorioABeforePrint(r); };

    TReportBand* cabecalho = ppRelatorioA->Header();
    cabecalho->Height = 42;
    // Only the frame is set here; the picture is loaded just before printing.
    logoA_ = cabecalho->Add<TReportImage>("ppImageLogoA");
    logoA_->Width = 30;
    logoA_->Height = 14;
    Rotulo(cabecalho, "ppLabelAcertoA", "Acerto", 80, 4, 30)->Font.bold = true;
    // Each entry makes two labels from its name: "Lote" gives ppLegendaLoteA for the fixed caption
    // and ppLabelLoteA for the value. PreencheCabecalhoA fills the second one by that name, so
    // both places have to change together.
    const struct {
        const char* legenda;
        const char* nome;
        double esquerda, topo;
    } cabecalhos[] = {
        {"Ordem Compra:", "OrdemCompra", 0, 16}, {"Data:", "Data", 120, 16},
        {"Assessor Pecuário:", "Assessor", 0, 21}, {"Hora:", "Hora", 120, 21},
        {"Pecuarista:", "Pecuarista", 0, 26},     {"Lote:", "Lote", 120, 26},
        {"Propriedade:", "Propriedade", 0, 31},   {"Cidade:", "Cidade", 120, 31},
        {"UF:", "UF", 120, 36},
    };
    for (const auto& c : cabecalhos) {
        Rotulo(cabecalho, std::string("ppLegenda") + c.nome + "A", c.legenda, c.esquerda, c.topo, 34);
        // The value starts 35 mm right of its caption. In the left column it may run from 35 to
        // 117, just short of the right column at 120; in the right column it runs from 155 to 190,
        // the edge of the page area.
        Rotulo(cabecalho, std::string("ppLabel") + c.nome + "A", "", c.esquerda + 35, c.topo,
               c.esquerda < 100 ? 82 : 35);
    }
    Rotulo(cabecalho, "ppLegendaMoedaA", "Moneda:", 120, 11, 20);
    // This field and its caption are shown or hidden together in ppRelatorioABeforePrint, which
    // finds it as ppDBDESCRICAO_MOEDA.
    Campo(cabecalho, p, "DESCRICAO_MOEDA", 141, 11, 49)->Alignment = platform::report::TAlignment::Left;

    // The column captions follow the header and, on the first page, the
    // rancher's accounts when they print there.
    TReportBand* legendas = ppRelatorioA->ColumnHeader();
    legendas->Height = 6;
    TReportBand* detalhe = ppRelatorioA->Detail();
    detalhe->Height = 5;
    // Caption and value of a column are made from the same entry, so they share left edge and
    // width and stay aligned when the table changes.
    for (const auto& c : kColunasA) {
        const std::string nome = NomeComponente(c.campo);
        auto* legenda = Rotulo(legendas, "ppTitulo" + nome + "A", c.titulo, c.esquerda, 1, c.largura);
        legenda->Font.bold = true;
        legenda->Font.size = kFonteColunasA;
        auto* valor = Campo(detalhe, p, c.campo, c.esquerda, 0, c.largura, c.formato);
        valor->Font.size = kFonteColunasA;
        // An empty format begins with the terminating zero, so text columns wrap and figures do
        // not. A figure broken over two lines could be misread.
        valor->WordWrap = !*c.formato;
        // Figures' captions stand over the figures.
        if (*c.formato) legenda->Alignment = platform::report::TAlignment::Right;
        // The name is set again because the field name may hold a space, which NomeComponente has
        // replaced.
        valor->SetName("ppDB" + nome);
        // The age column is kept by pointer, since it prints only when the statement groups by
        // age.
        if (nome == "ID_IDADE") {
            tituloIdadeA_ = legenda;
            idadeA_ = valor;
        }
    }

    TReportBand* rodape = ppRelatorioA->Footer();
    rodape->Height = 6;
    Rotulo(rodape, "ppLabelSoftwareA", "KESTROVA Software", 0, 1, 40);
    Rotulo(rodape, "ppLegendaEmissaoA", "Emissão:", 44, 1, 17);
    rodape->AddSystemVariable("ppEmissaoA", TSystemVar::PrintDateTime, 62, 1, 36, "dd/mm/yyyy hh:nn:ss");
    // Left blank here; the database user is written into it before each print.
    Rotulo(rodape, "ppLabelUsuarioA", "", 100, 1, 50);
    Rotulo(rodape, "ppLegendaPaginaA", "Pag.:", 160, 1, 10);
    auto* pagina = rodape->AddSystemVariable("ppPaginaA", TSystemVar::PageNo, 170, 1, 20);
    pagina->Alignment = platform::report::TAlignment::Right;

    TReportBand* sumario = ppRelatorioA->Summary();
    sumario->Height = 90;
    // Captions and visible items of the summary depend on the data and the company's parameters,
    // so they are settled when the band is about to print, not now.
    sumario->BeforePrint = [this](TReportBand*) { ppSummaryBand1BeforePrint(); };
    Rotulo(sumario, "ppLegendaTotaisA", "Totais", 0, 0, 20)->Font.bold = true;
    // The totals stand under their columns, in the columns' type.
    auto coluna = [](const char* campo) -> const relatorioacerto::TColuna& {
        // A linear search by field name, so a total takes its position from the column table and
        // follows when a column moves.
        for (const auto& c : kColunasA)
            if (std::string(c.campo) == campo) return c;
        throw std::logic_error(std::string("ppRelatorioA: no column ") + campo);
    };
    // Takes the field to print and, separately, the column it stands under, since their names
    // differ: QUANTIDADE_TOTAL prints below QUANTIDADE. topo moves the figure down within the
    // band.
    const auto total = [&](const char* campo, const char* coluna_, const char* formato, double topo = 0) {
        const auto& c = coluna(coluna_);
        Campo(sumario, p, campo, c.esquerda, topo, c.largura, formato)->Font.size = kFonteColunasA;
    };
    total("QUANTIDADE_TOTAL", "QUANTIDADE", "#,0.0;-#,0.0");
    total("SOMA_PESO", "PESO", "##,###,##0.00");
    total("SOMA_PESO_LIQUIDO", "PESO_LIQUIDO", "##,###,###,##0.00");
    // The grand total may carry a currency prefix: it takes the average's
    // room too, and the average goes a line below.
    total("VALOR_UNITARIO_MEDIO", "VALOR_UNITARIO", ",#0.00##", 5);
    const auto& unitario = coluna("VALOR_UNITARIO");
    // Spans the last two columns, from 157 to 190, which leaves 33 mm for a prefixed amount. It is
    // a label and not a bound field because PreencheCabecalhoA writes the text with its currency.
    auto* totalGeral = Rotulo(sumario, "ppLabelTotalGeralA", "", unitario.esquerda, 0, 190 - unitario.esquerda);
    totalGeral->Alignment = platform::report::TAlignment::Right;
    totalGeral->Font.size = kFonteColunasA;

    // The middle part of the name ends up in the caption's component name, as in
    // ppLegendaFundepecA. The summary handler uses those names to reword the captions of expenses,
    // funrural and fundepec, so they cannot be changed here alone.
    const struct {
        const char* nome;
        const char* legenda;
        const char* campo;
    } deducoes[] = {
        {"Despesas", "Despesas", "DESPESAS"},      {"Adiantamento", "Adiantamento", "VALOR_ADIANTAMENTO"},
        {"IRRF", "IRRF", "VALOR_IRRF"},            {"CSLL", "CSLL", "VALOR_CSLL"},
        {"Funrural", "Funrural", "VALOR_FUNRURAL"}, {"Fundepec", "Fundepec", "VALOR_FUNDEPEC"},
        {"Fundeinfra", "Fundeinfra", "VALOR_FUNDEINFRA"},
    };
    // Seven lines of 5 mm start at 11, so the last stands at 41 and ends at 46, just above the
    // rule at 47 and the grand total at 48. One more deduction would need those two, and what
    // follows them, moved down.
    double topo = 11;
    for (const auto& d : deducoes) {
        Rotulo(sumario, std::string("ppLegenda") + d.nome + "A", d.legenda, 0, topo, 30);
        Campo(sumario, p, d.campo, 31, topo, 30, "#,0.00;(#,0.00)");
        topo += 5;
    }
    const struct {
        const char* nome;
        const char* legenda;
        const char* campo;
        const char* percentual;
    } bonus[] = {
        {"BonusFidelidade", "Bônus Fidelidade", "BONUS_FIDELIDADE", "PERC_BONUS_FIDELIDADE"},
        {"BonusUE", "Bônus U.E.", "BONUS_UE", "PERC_BONUS_UE"},
        {"BonusQualidade", "Bônus Qualidade", "BONUS_QUALIDADE", "PERC_BONUS_QUALIDADE"},
    };
    // The bonuses, then GTA, commission and freight, in the middle column.
    topo = 11;
    // Each bonus takes four items side by side: caption from 64, amount from 100, percentage from
    // 126 and the percent sign from 139. The sign is a label with a name of its own so that the
    // handler can hide it with the rest of the line.
    for (const auto& b : bonus) {
        Rotulo(sumario, std::string("ppLegenda") + b.nome + "A", b.legenda, 64, topo, 35);
        Campo(sumario, p, b.campo, 100, topo, 25, "#,0.00;(#,0.00)");
        Campo(sumario, p, b.percentual, 126, topo, 12, "#,0.00");
        Rotulo(sumario, std::string("ppPercentual") + b.nome + "A", "%", 139, topo, 4);
        topo += 5;
    }
    const struct {
        const char* nome;
        const char* legenda;
        const char* campo;
    } outros[] = {
        {"GTA", "Valor GTA", "VALOR_GTA"},
        {"Comissao", "Valor Comissão", "VALOR_COMISSAO"},
        {"Frete", "Valor Frete", "VALOR_FRETE"},
    };
    // topo is not reset after the three bonuses, so these lines go on at 26, 31 and 36. Adding a
    // bonus pushes them down by itself.
    for (const auto& o : outros) {
        Rotulo(sumario, std::string("ppLegenda") + o.nome + "A", o.legenda, 64, topo, 35);
        Campo(sumario, p, o.campo, 100, topo, 25, "#,0.00;(#,0.00)");
        topo += 5;
    }
    auto* linhaTotal = sumario->Add<TReportLine>("ppLinhaTotalGeralA");
    linhaTotal->Top = 47;
    linhaTotal->Width = 61;
    linhaTotal->Height = 1;
    Rotulo(sumario, "ppLegendaTotalGeralA", "Total Geral", 0, 48, 30)->Font.bold = true;
    // This is the net amount: the total less expenses, advance, taxes and funds, plus bonuses,
    // commission, freight and GTA. Commission and freight are already signed in the SQL, credits
    // positive and debits negative, so adding them covers both cases.
    Campo(sumario, p, "VALOR_TOTAL_GERAL", 31, 48, 30, "#,0.00;(#,0.00)")->Font.bold = true;
    Rotulo(sumario, "ppLegendaVencimentoA", "Vencimento(s):", 0, 55, 28);
    auto* vencimento = sumario->Add<TReportMemo>("ppDBVENCIMENTO");
    // The due dates come from their own query and need their own pipeline. That query is a single
    // aggregate, so it returns one row, with a null text when no due date is found.
    vencimento->DataPipeline = pipelineVencimentoA_.get();
    vencimento->DataField = "VENCIMENTO";
    vencimento->Left = 29;
    vencimento->Top = 55;
    vencimento->Width = 161;
    Rotulo(sumario, "ppLegendaObservacoesA", "Observações:", 0, 62, 28);
    auto* observacao = sumario->Add<TReportMemo>("ppDBOBSERVACOES_ACERTO");
    observacao->DataPipeline = p;
    observacao->DataField = "OBSERVACOES_ACERTO";
    observacao->Left = 29;
    observacao->Top = 62;
    observacao->Width = 161;
    // The band engine prints sub-reports after the band's fixed items: the
    // fetal weighings follow the observations and carry the payee accounts.
    CriaContasBancariasA(relatorioacerto::CriaPesagemFeto(sumario, 70, Q_PesagemFeto, "A", pipelinesAcerto_));
}

// Creates the three places where bank accounts can print, each with its own query, and leaves the
// choice between them to MostraContasBancariasA. aposPesagemFeto is the band returned by
// CriaPesagemFeto, which takes the two summary tables. It is meant to run once, as part of
// building the report, because each call adds pipelines and sub-reports.
void TF_OrdemCompraDetalheRelAdiantamento::CriaContasBancariasA(TReportBand* aposPesagemFeto) {
    // The header list and the fallback table share one SQL text but not one dataset, so opening or
    // reading one does not disturb the other.
    Q_ContasBancariasEntidade = framework::Consulta(this, "Q_ContasBancariasEntidade", SqlContasEntidade());
    Q_AllContasBancarias2 = framework::Consulta(this, "Q_AllContasBancarias2", SqlContasEntidade());
    Q_AcertoContasBancarias = framework::Consulta(this, "Q_AcertoContasBancarias", SqlAcertoContasBancarias());
    auto pipeline = [this](TQuery* q) {
        // The vector holds pointers to the pipelines and not the pipelines themselves, so the
        // address handed out stays valid when the vector grows with the next call.
        pipelinesContasA_.push_back(std::make_unique<TDataSetPipeline>(q));
        return pipelinesContasA_.back().get();
    };

    // In the header: bank, agency and account of each of the rancher's accounts.
    TReportBand* titulo = ppRelatorioA->Title();
    titulo->Height = 2;
    // Kept in a member because the whole region is switched on or off before each print.
    contasCabecalhoA_ = titulo->Add<TReportSubReport>("ppSubContasCabecalhoA");
    TReport& cabecalho = contasCabecalhoA_->Report();
    TReportPipeline* p = pipeline(Q_ContasBancariasEntidade);
    cabecalho.DataPipeline = p;
    cabecalho.Title()->Height = 5;
    Rotulo(cabecalho.Title(), "ppLegendaContasCabecalhoA", "CONTAS BANCÁRIAS", 0, 0, 60)->Font.bold = true;
    TReportBand* linha = cabecalho.Detail();
    linha->Height = 5;
    Rotulo(linha, "ppLegendaBancoA", "Banco:", 0, 0, 13);
    // A bank's full name may exceed the 64 mm and then goes on below. The field ends at 77 and the
    // agency caption starts at 78, so it cannot simply be widened.
    Campo(linha, p, "BANCO_DESCRICAO", 13, 0, 64)->WordWrap = true;
    Rotulo(linha, "ppLegendaAgenciaA", "Agência:", 78, 0, 16);
    Campo(linha, p, "CODIGO_DIGITO_AGENCIA", 94, 0, 24);
    Rotulo(linha, "ppLegendaContaCorrenteA", "Conta Corrente:", 119, 0, 29);
    Campo(linha, p, "CODIGO_DIGITO_CONTA", 148, 0, 42);

    // In the summary: the settlement's payee accounts, or all the rancher's.
    auto tabela = [&](TReportSubReport*& sub, const std::string& nome, TQuery* q) {
        // sub is a reference to the member pointer passed in, so this assignment is what sets
        // contasAcertoA_ and todasContasA_.
        sub = aposPesagemFeto->Add<TReportSubReport>("ppSub" + nome);
        // Both tables are put at the same height. They do not collide because
        // MostraContasBancariasA makes at most one of them visible.
        sub->Top = 6;
        TReport& r = sub->Report();
        TReportPipeline* dados = pipeline(q);
        r.DataPipeline = dados;
        r.Title()->Height = 10;
        Rotulo(r.Title(), "ppLegendaContas" + nome, "Contas Bancárias:", 0, 0, 60)->Font.bold = true;
        r.Detail()->Height = 4;
        for (const auto& c : kColunasContas) {
            // The table's suffix keeps names apart, since both tables are built from the same
            // columns: CONTA gives ppTituloCONTAAcertoA in one and ppTituloCONTATodasA in the
            // other.
            auto* legenda = Rotulo(r.Title(), std::string("ppTitulo") + c.campo + nome, c.titulo, c.esquerda, 5, c.largura);
            legenda->Font.bold = true;
            legenda->Font.size = kFonteContas;
            auto* valor = Campo(r.Detail(), dados, c.campo, c.esquerda, 0, c.largura);
            valor->SetName(std::string("ppDB") + c.campo + nome);
            valor->Font.size = kFonteContas;
            valor->WordWrap = true; // a long bank or payee name goes on below
        }
    };
    // The first table holds the accounts picked for the settlement, the second all those of the
    // rancher, used when none was picked.
    tabela(contasAcertoA_, "AcertoA", Q_AcertoContasBancarias);
    tabela(todasContasA_, "TodasA", Q_AllContasBancarias2);
}

// Only one place lists the accounts: the header when asked for, else the
// summary when the company pays the settlement's payees.
void TF_OrdemCompraDetalheRelAdiantamento::MostraContasBancariasA() {
    // All three are hidden first, so each early return below leaves the regions off, including one
    // that an earlier print had turned on.
    contasCabecalhoA_->Visible = false;
    contasAcertoA_->Visible = false;
    todasContasA_->Visible = false;
    // Without a row there is no rancher to look up.
    if (Q_RelatorioA->IsEmpty()) return;
    // The rancher is the owner named on the order, so the id is the same on every row and the
    // current position does not matter.
    const double pecuarista = Q_RelatorioA->FieldByName("ID_PECUARISTA")->AsFloat();
    // Closes the query before giving it the new value, so the rows of an earlier order are not
    // kept.
    auto abre = [](TQuery* q, const char* parametro, double valor) {
        q->Close();
        q->ParamByName(parametro)->SetAsFloat(valor);
        q->Open();
    };
    // A region prints only with an account to show: no captions without rows.
    if (ckbImprimirContasBancarias->Checked()) {
        // The user's option comes first and ends the search: even when the rancher has no account,
        // the summary is not tried in its place.
        abre(Q_ContasBancariasEntidade, "id_entidade", pecuarista);
        contasCabecalhoA_->Visible = !Q_ContasBancariasEntidade->IsEmpty();
        return;
    }
    auto favorecido = framework::NovaConsulta(this, kSqlContaBancariaFavorecido);
    favorecido->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(vORDEM_COMPRA);
    favorecido->Open();
    // Only the value 1 turns the summary's list on. The query returns a row in any case, so no
    // test for an empty result is needed.
    if (favorecido->FieldByName("CONTA_BANCARIA_FAVORECIDO")->AsFloat() != 1) return;
    abre(Q_AcertoContasBancarias, "id_ordem_compra_gado", vORDEM_COMPRA);
    // Accounts picked for the settlement win over the general list. The rancher's full list is
    // read only when the order has none picked.
    if (!Q_AcertoContasBancarias->IsEmpty()) {
        contasAcertoA_->Visible = true;
        return;
    }
    abre(Q_AllContasBancarias2, "id_entidade", pecuarista);
    todasContasA_->Visible = !Q_AllContasBancarias2->IsEmpty();
}

// Runs at the start of each print and settles what depends on the moment: the age column, logo,
// user, currency and bank accounts. It relies on Q_RelatorioA having been opened by
// AbreRelatorioA, since the accounts are chosen from its current row.
void TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioABeforePrint(TReport*) {
    // Caption and value go together. The other columns are not moved, so without the age its space
    // stays blank between quality and quantity.
    tituloIdadeA_->Visible = AgruparPorIdade;
    idadeA_->Visible = AgruparPorIdade;
    relatorioacerto::CarregaLogotipo(logoA_);
    static_cast<TReportLabel*>(Item(ppRelatorioA, "ppLabelUsuarioA"))->Caption = u_talpo::UsuarioBanco();
    // Outside Brazil the statement names the order's currency.
    auto pais = framework::NovaConsulta(this, kSqlPaisEmpresa);
    pais->Open();
    // 55 is also the query's default, so a company without a country code prints as Brazilian,
    // without the currency line. Only the caption and the name depend on this; the prefix of the
    // total comes from TextoTotalGeral.
    const bool mostraMoeda = pais->FieldByName("CODIGO_PAIS_EMPRESA")->AsFloat() != 55;
    Item(ppRelatorioA, "ppLegendaMoedaA")->Visible = mostraMoeda;
    Item(ppRelatorioA, "ppDBDESCRICAO_MOEDA")->Visible = mostraMoeda;
    // Must be done here, before the Title band prints, because one of the three regions stands in
    // that band.
    MostraContasBancariasA();
}

// Settles the captions and the visible items of the summary. The columns of Q_RelatorioA read here
// are order-wide and repeat on every row, so the result does not depend on which row is current
// once the detail has printed.
void TF_OrdemCompraDetalheRelAdiantamento::ppSummaryBand1BeforePrint() {
    // Has to run before the band prints its sub-reports, so that the fetal weighings belong to
    // this statement. ID_LOTE_ABATE is the lowest id among the selected lots, not the lot of the
    // current row.
    relatorioacerto::ReabrePesagemFeto(Q_PesagemFeto, Q_RelatorioA->FieldByName("ID_LOTE_ABATE")->AsFloat());
    auto parametros = framework::NovaConsulta(this, kSqlParametrosA);
    parametros->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(vORDEM_COMPRA);
    parametros->Open();
    auto legenda = [this](const char* nome) { return static_cast<TReportLabel*>(Item(ppRelatorioA, nome)); };
    // Takes component names in groups so that a caption, its amount and its signs appear or vanish
    // as one. A new item on one of these lines must be added to its list, or it will print on its
    // own.
    auto mostra = [this](std::initializer_list<const char*> nomes, bool visivel) {
        for (const char* nome : nomes) Item(ppRelatorioA, nome)->Visible = visivel;
    };
    const bool vazio = parametros->IsEmpty();
    // A missing parameter row reads as 0, which leads to the default caption for expenses and
    // hides GTA, commission and freight.
    auto parametro = [&](const char* nome) { return vazio ? 0.0 : parametros->FieldByName(nome)->AsFloat(); };
    // When the company types the funrural on the purchase order, the expenses line is headed as
    // discounts instead.
    legenda("ppLegendaDespesasA")->Caption = parametro("DIGITA_FUNRURAL_ORDEM_COMPRA") != 1 ? "Despesas" : "Descontos";
    if (!vazio) legenda("ppLegendaFunruralA")->Caption = parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString();
    // The test mirrors the one in the SQL, which puts the fundesa into VALOR_FUNDEPEC whenever it
    // is above zero. With a fundesa of 120 and a fundepec of 80 the line prints 120 and must say
    // Fundesa; with no fundesa it prints 80 under the company's own caption. Changing one test
    // means changing the other.
    legenda("ppLegendaFundepecA")->Caption =
        Q_RelatorioA->FieldByName("VALOR_FUNDESA")->AsFloat() > 0
            ? "Fundesa"
            : (vazio ? std::string("Fundepec") : parametros->FieldByName("DESCRICAO_CAMPO_FUNDEPEC")->AsString());
    // This is the company's setting. Whether the order takes part is tested in the SQL, so for an
    // order outside the programme the lines still print, with zero amounts.
    const bool programaBonus = Q_RelatorioA->FieldByName("PROGRAMA_BONUS")->AsFloat() == 1;
    mostra({"ppLegendaBonusFidelidadeA", "ppDBBONUS_FIDELIDADE", "ppDBPERC_BONUS_FIDELIDADE",
            "ppPercentualBonusFidelidadeA", "ppLegendaBonusUEA", "ppDBBONUS_UE", "ppDBPERC_BONUS_UE",
            "ppPercentualBonusUEA", "ppLegendaBonusQualidadeA", "ppDBBONUS_QUALIDADE", "ppDBPERC_BONUS_QUALIDADE",
            "ppPercentualBonusQualidadeA", "ppLegendaTotalGeralA", "ppLinhaTotalGeralA"},
           programaBonus);
    // The same flag decides in the SQL whether the lots' funrural comes off the grand total and
    // off the base of the bonuses, so the line shows when that deduction is made.
    const bool imprimeInss = Q_RelatorioA->FieldByName("IMPRIME_INSS")->AsFloat() == 1;
    mostra({"ppLegendaFunruralA", "ppDBVALOR_FUNRURAL"}, imprimeInss);
    // The SQL reads the same parameter and sets the three amounts to zero unless it is 1, so
    // hiding the lines leaves nothing out of the grand total.
    mostra({"ppLegendaGTAA", "ppDBVALOR_GTA", "ppLegendaComissaoA", "ppDBVALOR_COMISSAO", "ppLegendaFreteA",
            "ppDBVALOR_FRETE"},
           parametro("IMPR_FRETE_COMISS_DESPESA_GTA") == 1);
}

// The order list's statement is tuned for large tables (a narrow rank, the
// per-order sums grouped, the package calls once per distinct argument). This
// suite holds it to the plain form it replaced: on the demo data, with orders
// that reach every joined table, both give the same rows, columns and values
// in the same order, whatever the criteria.

#include "purchaseorders/TF_OrdemCompra.h"
#include "tests/purchaseorders/ListaOrdensTeste.h"

#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The list's statement as it was written first: every value computed per row.
const char* const kCriteriosSimples = R"(
 where c.tipo_registro = 'C'
   and c.codigo_empresa = :EMPRESA
   and (:ID_LINHA_PRODUCAO = 0 or c.id_linha_producao = :ID_LINHA_PRODUCAO)
   and coalesce(nullif(trim(c.situacao), ''), 'PE') in (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)
   and (:ORDEM_COMPRA = 0 or (c.data_compra >= :DATA_INICIO and c.data_compra < :DATA_FIM + interval '1 day'))
   and (:ABATE = 0 or (c.data_abate >= :DATA_INICIO and c.data_abate < :DATA_FIM + interval '1 day'))
   and (:FECHAMENTO = 0 or (c.data_fechamento >= :DATA_INICIO and c.data_fechamento < :DATA_FIM + interval '1 day'))
   and (:EMISSAO = 0 or (c.data_emissao >= :DATA_INICIO and c.data_emissao < :DATA_FIM + interval '1 day'))
   and (:ASSESSOR = 0 or coalesce(c.id_entidade_acessor, 0) = :ASSESSOR)
   and (:ID_ORDEM_COMPRA_GADO = 0 or c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)
   and (:ID_ESPECIE_GADO = 0 or exists (select 1 from talpo_pec.item_ordem_compra_gado ie
                                          where ie.id_ordem_compra_gado = c.id_ordem_compra_gado
                                            and ie.id_especie_gado = :ID_ESPECIE_GADO))
   and ((:PROPRIETARIO_NOTA = 0 and (:PROPRIETARIO = 0 or c.id_entidade_proprietario = :PROPRIETARIO))
     or (:PROPRIETARIO_NOTA = 1 and exists (
           select 1 from talpo_pec.acerto a
             join talpo_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto and coalesce(anf.tipo_nota, ' ') <> 'C'
             join talpo_mat.nota_entrada ne on ne.id_nota_entrada = anf.id_nota_entrada
            where a.id_ordem_compra_gado = c.id_ordem_compra_gado
              and (:PROPRIETARIO = 0 or ne.codigo_fornecedor = :PROPRIETARIO))))
)";

// Holds the select list and the joins only; the criteria text follows it as the where clause. The
// joins to parametros and indice are inner, so an order drops out when its company has no
// parameters or its codigo_indice finds no row. That is why the orders inserted below set
// codigo_indice. The other tables hang on left or cross joins, which keep the order and leave
// nulls. campo_resource numbers the orders of one slaughter day from 0 by id, after the where
// clause, so narrower criteria also change the numbers.
const char* const kListaSimples = R"(select /*PRG# 3356*/
       c.id_ordem_compra_gado "Número Ordem Compra",
       c.id_ordem_compra_gado,
       c.data_compra "Data",
       ass.codigo_entidade "Código Assessor",
       ass.nome "Assessor Pecuário",
       pec.codigo_entidade "Código Pecuarista",
       pec.nome "Pecuarista",
       case pcu.previdencia_contribuicao when 'I' then 'Contribuinte Individual'
                                         when 'S' then 'Segurado Especial'
                                         else 'Não Informado' end previdencia,
       c.codigo_funcionario "Código Funcionário",
       fun.nome "Comprador Ordem Compra",
       coalesce(pro.cnpj_propriedade,
                case when length(talpo.so_numero(pec.cpf_cnpj)) <= 11
                     then regexp_replace(lpad(talpo.so_numero(pec.cpf_cnpj), 11, '0'),
                                         '(\d{3})(\d{3})(\d{3})(\d{2})', '\1.\2.\3-\4')
                     else talpo.formata_cnpj(pec.cpf_cnpj) end) cpf_cnpj,
       pec.rg_inscricao,
       c.usuario "Comprador",
       dis.terra "Distância Terra",
       dis.asfalto "Distância Asfalto",
       dis.terra + dis.asfalto "Distância Total",
       coalesce((select round(sum(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                   from talpo_pec.item_ordem_compra_gado i
                  where i.id_ordem_compra_gado = c.id_ordem_compra_gado), 0) "Valor Total",
       c.situacao "Situação",
       c.situacao,
       substr(pkg_ordem_compra_gado.descricao_situacao(c.situacao), 1, 10) "Descrição Situação",
       c.codigo_empresa "Empresa",
       c.id_propriedade_rural,
       pro.descricao "Propriedade Rural",
       c.id_entidade_acessor,
       c.id_entidade_proprietario,
       c.quantidade_caminhao "Quantidade Caminhão",
       c.data_embarque "Data Embarque",
       c.data_abate "Data Abate",
       c.pesar_balanca "Pesar Balança",
       c.peso_morto "Peso Morto",
       c.funrural_livre "Funrural",
       c.observacao "Observação",
       c.observacao_recebimento "Observação Recebimento",
       cid.descricao "Cidade",
       cid.uf,
       c.aliquota_icms, c.usuario_fechamento, c.data_fechamento, c.reducao_icms, c.valor_icms,
       c.valor_funrural, c.aliquota_funrural, c.data_aprovacao, c.usuario_aprovacao, c.data_emissao,
       c.porcentagem_comissao, c.valor_comissao, c.km_frete, c.valor_total_frete, c.total_pauta, c.cabeca,
       c.compra_transferencia,
       coalesce(pes.viagens, 0) "Viagens",
       c.km_frete * coalesce(pes.viagens, 0) "Total Km",
       to_char(talpo.data_servidor(), 'FMDD') || ' de ' ||
         (array['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
                'Outubro', 'Novembro', 'Dezembro'])[extract(month from talpo.data_servidor())::int] ||
         ' de ' || to_char(talpo.data_servidor(), 'YYYY') "Emissão",
       c.codigo_indice "Código Moeda",
       ind.descricao "Descrição Moeda",
       c.tipo_frete "Tipo Frete",
       c.sequencial_transportadora "Código Transportadora",
       tra.razao_social "Razão Social Transportadora",
       c.id_linha_producao, c.tipo_abate, c.participa_programa_bonus,
       pro.numero_car, pro.longitude, pro.latitude,
       c.justificativa_cancelamento, c.data_validade,
       par.utiliza_validade_oc,
       c.id_ordem_recebimento,
       rec.procedencia procedencia_ordem_recebimento,
       c.id_modifica_oc,
       coalesce(c.desconsidera_despesa_acessoria, 0) desconsidera_despesa_acessoria,
       pro.cnpj_propriedade,
       pec.tipo_entidade,
       pec.id_entidade id_pecuarista,
       coalesce(c.rastreado, 0) rastreado,
       c.id_destino_abate, des.sigla, des.descricao descricao_destino_abate, des.exige_conferencia_assinatura,
       pcu.habilitado_ue,
       pkg_escala_ordem_compra.situacao_previsao_empresa(c.id_linha_producao, c.data_abate) situacao_escala_oc,
       c.numero_monitoramento_tac, c.id_ordem_compra_integracao, c.peso_origem, c.peso_liquido_balancao,
       c.rendimento_negociado, c.rendimento_real, c.quebra_peso_viagem_cb, c.quebra_sobra_cb,
       c.prejuizo_lucro_lote, c.observacao_transporte, c.aumento_diminuicao_custo,
       c.id_entidade_responsavel_abate, c.prioridade_solicitacao, c.id_preco_originacao,
       c.justificativa_acima_tabela, c.numero_monit_tac_receb, c.id_propriedade_rural_receb,
       c.id_entidade_proprietario_receb,
       rab.nome responsavel_abate,
       rab.codigo_entidade codigo_responsavel_abate,
       mon.status_monitoramento,
       prr.descricao desc_propriedade_recebimento,
       ere.codigo_entidade codigo_entidade_receb,
       ere.nome nome_entidade_receb,
       c.negociacao_mercado_futuro, c.situacao_negociacao_m_futuro, c.resposta_negociacao_m_futuro,
       c.justifica_recusa_negociacao,
       case c.situacao_negociacao_m_futuro
            when 'A' then 'Aceita - ' || to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI')
            when 'R' then 'Recusada - ' || to_char(c.resposta_negociacao_m_futuro, 'DD/MM/YYYY HH24:MI')
            else 'Pendente' end descr_sit_negociacao_m_futuro,
       c.imprimir_etiqueta_couro, c.dias_prazo_negociado, c.id_contrato_mp, c.liberado_para_acerto,
       c.peso_aplicado_contrato, c.valor_base_macho, c.percentual_acrescimo_funrural, c.ajuste_macho_prazo,
       c.tipo_ajuste_macho_prazo, c.usuario_liberacao_acerto, c.data_liberacao_acerto,
       cmp.dias_media_indicadores, cmp.data_vigencia_inicial, cmp.data_vigencia_final,
       '<p align="center" bgcolor="#C0C0C0"><b>' ||
         case mon.status_monitoramento
              when 'Liberado' then '<font color="#008000">Liberado</font>'
              when 'Bloqueado' then '<font color="#FF0000">Bloqueado</font>'
              when 'Em Análise' then '<font color="#0000FF">Em Análise</font>'
              else '<font color="#FFFF00">Não Solicitado</font>' end || '</b></p>' ||
       'O.C: Nº ' || c.id_ordem_compra_gado || '<br>' ||
       substr('Pec: ' || coalesce(pec.nome, ''), 1, 25) || '<br>' ||
       substr('Ass: ' || coalesce(ass.nome, ''), 1, 25) || '<br>' ||
       'Cabeças: ' || coalesce(c.cabeca, 0) ||
       case when c.negociacao_mercado_futuro = 1 then
            '<p align="center" bgcolor="' ||
            case c.situacao_negociacao_m_futuro when 'A' then '#9EBD79' when 'R' then '#BD7176' else '#FFF493' end ||
            '"><b><font color="#000000">Mercado Futuro</font></b></p>'
       else '' end numero_descricao_oc,
       row_number() over (partition by date_trunc('day', c.data_abate) order by c.id_ordem_compra_gado) - 1 campo_resource,
       0::numeric media_indicadores, 0::numeric peso_aplicado_indicadores, 0::numeric media_hedge,
       0::numeric peso_aplicado_hedge, 0::numeric valor_fat_base, 0::numeric valor_fat_prazo,
       0::numeric valor_fat_funrural, 0::numeric valor_fat_acerto
  from talpo_pec.ordem_compra_gado c
  join talpo_pec.parametros par on par.codigo_empresa = c.codigo_empresa
  join talpo_fin.indice ind on ind.codigo_indice = c.codigo_indice
  left join talpo_ven.entidade ass on ass.id_entidade = c.id_entidade_acessor
  left join talpo_ven.entidade pec on pec.id_entidade = c.id_entidade_proprietario
  left join talpo_ven.entidade rab on rab.id_entidade = c.id_entidade_responsavel_abate
  left join talpo_ven.entidade ere on ere.id_entidade = c.id_entidade_proprietario_receb
  left join talpo_pec.pecuarista pcu on pcu.id_entidade = c.id_entidade_proprietario
  left join talpo_pec.propriedade_rural pro on pro.id_propriedade_rural = c.id_propriedade_rural
  left join talpo_pec.propriedade_rural prr on prr.id_propriedade_rural = c.id_propriedade_rural_receb
  left join talpo_fin.cep cep on cep.cep = pro.cep
  left join talpo_fin.cidade cid on cid.id_cidade = cep.id_cidade
  left join talpo_pec.destino_abate des on des.id_destino_abate = c.id_destino_abate
  left join lateral (select count(*) viagens
                       from talpo_pec.pesagem_gado g
                      where g.id_ordem_compra_gado = c.id_ordem_compra_gado) pes on true
  left join talpo_ven.transportadora tra on tra.sequencial_transportadora = c.sequencial_transportadora
  left join talpo_rh.funcionario fun on fun.codigo_funcionario = c.codigo_funcionario
  left join talpo_pec.ordem_compra_gado rec on rec.id_ordem_compra_gado = c.id_ordem_recebimento
  left join talpo_pec.contrato_mp cmp on cmp.id_contrato_mp = c.id_contrato_mp
  cross join lateral (select pkg_propriedade_rural_distanc.distancia_propriedade_rural(c.id_propriedade_rural, c.codigo_empresa, 'T') terra,
                             pkg_propriedade_rural_distanc.distancia_propriedade_rural(c.id_propriedade_rural, c.codigo_empresa, 'A') asfalto) dis
  cross join lateral (select pkg_ordem_compra_monitoramento.status_monitoramento(c.id_ordem_compra_gado)
                             status_monitoramento) mon)";

// One set of criteria to run through both statements. Only what varies between the cases is kept
// here; Vincula gives the remaining parameters fixed values.
struct Criterios {
    const char* nome;
    // A linha of 0 means every production line, while another value also drops orders whose line
    // is null. abate is a switch: 1 applies the date range to data_abate, 0 leaves the dates out
    // of the choice.
    int empresa, linha, abate;
    double inicio, fim; // days from today
};

// The two helpers are applied in the same way to the form's query and to the plain one. With equal
// bindings and equal reading, a difference in the result points to the statements themselves.
class ListaOrdensTest : public ListaOrdensTeste {
protected:
    // Sets every parameter the plain criteria name, so nothing is left over from an earlier case.
    // A parameter added to the criteria needs a value here too, and both statements must know it
    // by the same name.
    static void Vincula(TQuery& q, const Criterios& c, TDateTime hoje) {
        // Zero turns each of these off: the three date switches skip their range, and the ids
        // accept every order. PROPRIETARIO_NOTA at 0 selects the branch that looks at the order's
        // own owner, and with PROPRIETARIO at 0 that branch also lets through an order whose owner
        // is null.
        for (const char* p : {"ORDEM_COMPRA", "FECHAMENTO", "EMISSAO", "ASSESSOR", "ID_ORDEM_COMPRA_GADO",
                              "ID_ESPECIE_GADO", "PROPRIETARIO", "PROPRIETARIO_NOTA"})
            q.ParamByName(p)->SetAsFloat(0);
        q.ParamByName("EMPRESA")->SetAsFloat(c.empresa);
        q.ParamByName("ID_LINHA_PRODUCAO")->SetAsFloat(c.linha);
        q.ParamByName("ABATE")->SetAsFloat(c.abate);
        // The criteria have six places for the status, and all six are filled with different
        // codes. 'PE' also covers orders whose status is null or blank, because the criteria turn
        // those into 'PE' before comparing.
        const char* situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
        // The parameters count from 1 and the array from 0, so situacoes[0] goes to SITUACAO1 and
        // situacoes[5] to SITUACAO6.
        for (int i = 0; i < 6; ++i) q.ParamByName("SITUACAO" + std::to_string(i + 1))->SetAsString(situacoes[i]);
        // The offsets are in days: with -14 and 14 the range runs from two weeks before hoje to
        // two weeks after it. The values are bound even when abate is 0, though no date condition
        // then looks at them.
        q.ParamByName("DATA_INICIO")->SetAsDateTime(hoje + c.inicio);
        // The criteria add one day to this value and compare with less than, so an order at any
        // hour of the last day still belongs to the range.
        q.ParamByName("DATA_FIM")->SetAsDateTime(hoje + c.fim);
    }

    // Every row as the texts of its fields, headed by the field names.
    static std::vector<std::vector<std::string>> Linhas(TQuery& q) {
        // Starts with one empty row, which becomes the header. The size of the result is therefore
        // the number of orders plus one.
        std::vector<std::vector<std::string>> linhas(1);
        // With the names in the first row, a renamed, missing or moved column fails the comparison
        // even if the values happen to agree.
        for (int i = 0; i < q.FieldCount(); ++i) linhas[0].push_back(q.Fields(i)->FieldName());
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::string> linha;
            // A null gets its own mark so that it differs from an empty text; a left join replaced
            // by a default value would otherwise go unnoticed. Other values are compared by their
            // text, not by their field type.
            for (int i = 0; i < q.FieldCount(); ++i)
                linha.push_back(q.Fields(i)->IsNull() ? "<null>" : q.Fields(i)->AsString());
            linhas.push_back(std::move(linha));
        }
        return linhas;
    }

};

} // namespace

// The extra orders have to be in the tables before either query opens. The id returned by the
// first insert ties the weighings, the monitoring requests and the receiving order to it. After
// that each case binds, opens and compares both statements over the same data.
TEST_F(ListaOrdensTest, TheTunedStatementGivesTheRowsOfThePlainOne) {
    // Orders that reach what the demo leaves empty: weighings (trips), two
    // monitoring requests of which the latest counts, a request for another
    // property, a closed forecast on another day, no property, no line, no
    // slaughter date, a rancher with a CNPJ and no property CNPJ, several
    // orders on one day for the rank, an order without owner received through
    // another.
    const std::string a = testDb.Scalar(
        "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, "
        "id_linha_producao, data_compra, data_abate, situacao, id_entidade_proprietario, id_propriedade_rural, "
        "usuario, cabeca, codigo_indice, km_frete) select nextval('talpo_pec.sq_ordem_compra_gado'), 'C', 1, 1, "
        "current_date, current_date + 3, 'PE', 201, 301, 'COMPRADOR', 12, 1, 35 returning id_ordem_compra_gado");
    // Two weighings make Viagens 2 for this order, and with km_frete 35 its Total Km is 70. Orders
    // without weighings must show 0 trips rather than null.
    testDb.Exec("insert into talpo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, data) values "
                "(900001, " + a + ", current_date), (900002, " + a + ", current_date)");
    // The three requests differ in property, date and status, so a wrong pick shows. The newest of
    // all has status 2 but belongs to property 302; the newest for 301, the order's own property,
    // has status 1; the oldest has 3.
    testDb.Exec("insert into talpo_pec.ordem_compra_monitoramento (id_ordem_compra_gado, id_propriedade_rural, "
                "data_solicitacao, situacao_monitoramento) values (" + a + ", 301, current_date - 2, 3), (" + a +
                ", 301, current_date - 1, 1), (" + a + ", 302, current_date, 2)");
    // Line and day match those of the first order, so situacao_escala_oc has a forecast to find
    // for it.
    testDb.Exec("insert into talpo_pec.previsao_escala (id_linha_producao, data, situacao) "
                "values (1, current_date + 3, 'F')");
    // Each text fills id_propriedade_rural, id_linha_producao and data_abate, in that order. The
    // first three leave one of them null in turn, which also sends null arguments to the package
    // calls. The last adds five hours but stays on the same day for the rank, because that
    // truncates the date to the day.
    for (const char* extra : {"null, 1, current_date + 3", "301, null, current_date + 3", "301, 1, null",
                              "301, 1, current_date + 3 + interval '5 hours'"})
        testDb.Exec(std::string("insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
                                "codigo_empresa, id_propriedade_rural, id_linha_producao, data_abate, situacao, data_compra, "
                                "id_entidade_proprietario, usuario, codigo_indice) select "
                                "nextval('talpo_pec.sq_ordem_compra_gado'), 'C', 1, ") +
                    extra + ", 'FE', current_date, 202, 'COMPRADOR', 1");
    // With more than 11 digits, the document takes the CNPJ branch instead of being padded and
    // formatted as a CPF. The branch is reached only where cnpj_propriedade is null, as for the
    // order of this owner that has no property.
    testDb.Exec("update talpo_ven.entidade set cpf_cnpj = '12.345.678/0001-95' where id_entidade = 202");
    // An order without owner, received through the first one.
    testDb.Exec("update talpo_pec.ordem_compra_gado set procedencia = 'Curral 4' where id_ordem_compra_gado = " + a);
    // Without an owner the rancher joins find nothing, so previdencia falls to 'Não Informado' and
    // the description keeps a bare 'Pec: '. Through id_ordem_recebimento the order reads 'Curral
    // 4' from the first one as procedencia_ordem_recebimento.
    testDb.Exec("insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, codigo_empresa, "
                "id_linha_producao, data_abate, situacao, data_compra, usuario, codigo_indice, id_ordem_recebimento) "
                "select nextval('talpo_pec.sq_ordem_compra_gado'), 'C', 1, 1, current_date + 3, 'PE', current_date, "
                "'COMPRADOR', 1, " + a);

    // The tuned statement is not copied into the test: it is taken from the form's own MainTable,
    // so a change to the form's query is compared here as well.
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    TQuery* lista = F_OrdemCompra->MainTable;
    TQuery simples;
    simples.SetDatabaseName("Data_Base");
    // The criteria text begins with a line break, which keeps its where apart from the last alias
    // of the list. Wrapping the whole as x lets the sort use the output names, and the rank is
    // computed inside, before that sort. The id decides between orders with equal slaughter dates;
    // without it their sequence could vary from run to run.
    simples.SQL().SetText("SELECT * FROM (\n" + std::string(kListaSimples) + kCriteriosSimples +
                          ") x\nORDER BY \"Data Abate\", id_ordem_compra_gado");

    // Of the six orders inserted above, the criteria of the first case admit four, leaving out the
    // one without a line and the one without a slaughter date. The second admits five, as only the
    // missing date excludes, and the third all six. The fourth admits none of them, so its rows
    // have to come from the demo data.
    const Criterios casos[] = {
        {"the first line around today", 1, 1, 1, -14, 14},
        {"every line of the company", 1, 0, 1, -60, 60},
        {"every date, also none", 1, 0, 0, 0, 0},
        {"the other company", 2, 0, 0, 0, 0},
    };
    for (const Criterios& c : casos) {
        // Names the case in any failure message below, since the same two checks run for each of
        // them.
        SCOPED_TRACE(c.nome);
        // Both queries stay open from the previous case, and new parameter values take effect when
        // a query is opened. Hence the sequence of close, bind and open for each one.
        lista->Close();
        Vincula(*lista, c, hoje);
        lista->Open();
        simples.Close();
        Vincula(simples, c, hoje);
        simples.Open();
        const auto esperadas = Linhas(simples);
        // The header counts as a row, so more than 2 means at least two orders. Without this check
        // two empty results would agree and the case would prove nothing; a single order could not
        // show a wrong sequence either.
        EXPECT_GT(esperadas.size(), 2u);
        // Compares header, values and sequence of rows at once, so the same rows in another order
        // also fail. As an EXPECT it lets the remaining cases run after a failure.
        EXPECT_EQ(Linhas(*lista), esperadas);
    }
}

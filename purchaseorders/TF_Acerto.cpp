/*
 * Shows the settlements of one purchase order in a grid and opens the chosen one in the detail
 * form. The caller gives the order in FIdOrdemCompraGado, which is bound each time MainTable
 * opens, so it must be set before the list is opened. Creating the form also creates the detail
 * form, and showing it loads the company settings that the payment row window later reads through
 * F_Acerto. List and detail share MainTable: the detail works on the grid's current row and not on
 * a copy of it.
 */
#include "purchaseorders/TF_Acerto.h"

#include "framework/Componentes.h"
#include "purchaseorders/TF_AcertoDetalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"

using namespace platform;

TF_Acerto* F_Acerto = nullptr;
TF_AcertoDetalhe* F_AcertoDetalhe = nullptr;

namespace {

// The order's current settlements, one row each, with what their detail
// shows: the entry invoice, the values, the taxes credited on the invoice and
// the ICMS statement of the cattle's origin.
constexpr const char* kAcertos = R"(select a.id_acerto, a.id_ordem_compra_gado, e.codigo_entidade, e.nome proprietario,
       a.data_acerto data, a.usuario, a.id_propriedade_rural, p.inscricao_produtor, p.descricao,
       a.sequencial_nota_entrada, n.numero_nota nota_entrada, n.situacao,
       a.valor_bruto, a.icms_origem, a.aliquota_funrural, a.valor_adiantamento, a.valor_funrural,
       a.valor_liquido, a.valor_liquido "Valor Total", a.valor_despesas, a.encerrado, a.situacao_acerto, a.cancelado,
       o.compra_transferencia, o.codigo_empresa "Empresa",
       substr((select pkg_lote_abate.notas_fiscais(min(l.id_lote_abate)) from talpo_pec.lote_abate l
                where l.id_ordem_compra_gado = a.id_ordem_compra_gado), 1, 70) nfp,
       case when exists (select 1 from talpo_pec.acerto_lote al where al.id_acerto = a.id_acerto) then 0 else 1 end
         devolucao,
       a.data_icms, a.cidade_icms, a.especie_icms, substr(a.documento_icms, 1, 400) documento_icms, a.serie_icms,
       ci.uf,
       coalesce((select sum(t.imposto_creditado) from talpo_mat.tributacao_entrada t
                  where t.id_nota_entrada = a.sequencial_nota_entrada and t.codigo_tipo_imposto = 5
                    and t.codigo_tipo_tributacao = 1), 0) valor_irrf,
       coalesce((select sum(t.imposto_creditado) from talpo_mat.tributacao_entrada t
                  where t.id_nota_entrada = a.sequencial_nota_entrada and t.codigo_tipo_imposto = 11
                    and t.codigo_tipo_tributacao = 1), 0) valor_csll
  from talpo_pec.acerto a
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
  left join talpo_pec.propriedade_rural p on p.id_propriedade_rural = a.id_propriedade_rural
  left join talpo_ven.entidade e on e.id_entidade = p.id_entidade
  left join talpo_fin.cep cp on cp.cep = p.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
  left join talpo_mat.nota_entrada n on n.id_nota_entrada = a.sequencial_nota_entrada
 where a.id_ordem_compra_gado = :id_ordem_compra_gado
   and a.situacao_acerto = 'C'
/* Clausula WHERE */
/* Clausula ORDER BY */
 order by a.id_acerto)";

} // namespace

// Replaces the handlers of the framework form with this form's own. FormCreate, FormShow,
// FormDestroy and MainTableAfterOpen therefore call the TF_EntryGrid5 version themselves; dropping
// such a call would lose the framework's part of the event.
void TF_Acerto::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_Acerto");
    SetCaption("Acerto");
    MainTable->SQL().SetText(kAcertos);
    // The detail stores the ICMS statement it edits; the rest of a settlement
    // is the packages'.
    UPD_MainTable->ModifySQL().SetText(R"(update talpo_pec.acerto
   set data_icms = :data_icms, cidade_icms = :cidade_icms, especie_icms = :especie_icms,
       documento_icms = :documento_icms, serie_icms = :serie_icms
 where id_acerto = :OLD_id_acerto)");
    MainTable->BeforeOpen = [this](TDataSet* d) { MainTableBeforeOpen(d); };
    MainTable->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };

    // Stays closed here, because the company is known only once the settlements are loaded;
    // FormShow binds it and opens the query.
    Q_Parametros = framework::Consulta(this, "Q_Parametros", R"(select p.codigo_empresa, p.empenho_transferencia
  from talpo_pec.parametros p
 where p.codigo_empresa = :codigo_empresa)");

    DBGrid1 = framework::Grade(this, this, "DBGrid1", DS_MainTable,
                               {{"data", "Data"},
                                {"codigo_entidade", "Pecuarista"},
                                {"proprietario", "Nome"},
                                {"id_propriedade_rural", "Propriedade Rural"},
                                {"descricao", "Nome"}});
    DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };

    // Settlements are neither created nor deleted from this list, so only the change button stays.
    B_Novo->SetVisible(false);
    B_Exclui->SetVisible(false);
    B_Altera->OnClick = [this](TComponent* s) { B_AlteraClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

void TF_Acerto::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The detail is built once with the list and reused for each settlement opened, so its state
    // must be refreshed on every show.
    F_AcertoDetalhe = NewForm<TF_AcertoDetalhe>(this);
}

void TF_Acerto::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // FreeAndNil also clears the global, so code that tests F_AcertoDetalhe finds null instead of
    // a destroyed form.
    FreeAndNil(F_AcertoDetalhe);
}

void TF_Acerto::FormShow(TComponent* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // Closing first makes the query run again with the new company; an open query would keep the
    // rows of the previous one. MainTable must already be open at this point.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")
        ->SetValue(MainTable->IsEmpty() ? Variant() : MainTable->FieldByName("Empresa")->AsVariant());
    Q_Parametros->Open();
}

void TF_Acerto::MainTableBeforeOpen(TDataSet*) {
    // Runs before every open, so a reopened list follows a changed FIdOrdemCompraGado without
    // further code.
    MainTable->ParamByName("id_ordem_compra_gado")->SetAsFloat(FIdOrdemCompraGado);
}

void TF_Acerto::MainTableAfterOpen(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Money columns show two decimals and keep a zero before the decimal separator, so 0.5 appears
    // with one leading zero and two decimals. Only the display changes, not the stored value.
    for (const char* campo : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS",
                              "VALOR_FUNRURAL", "VALOR_IRRF", "VALOR_CSLL"})
        MainTable->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
    // The rate needs four decimals; with the money format a rate such as 1.2345 would be shown
    // rounded to two.
    MainTable->FieldByName("ALIQUOTA_FUNRURAL")->SetDisplayFormat("##,###,##0.0000");
}

void TF_Acerto::B_AlteraClick(TComponent*) { F_AcertoDetalhe->AlteraRegistro(MainTable); }

void TF_Acerto::DBGrid1DblClick(TComponent*) {
    // A double click obeys the same permission as the button: while B_Altera is disabled it does
    // nothing.
    if (B_Altera->Enabled()) B_AlteraClick(DBGrid1);
}

void TF_Acerto::SpeedButton1Click(TComponent*) {
    // A close and open, since the query must run again to show what was changed in the database;
    // BeforeOpen and AfterOpen run too and restore the parameter and the formats.
    MainTable->Close();
    MainTable->Open();
}

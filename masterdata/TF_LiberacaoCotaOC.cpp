/*
 * Lists the purchase orders of one company and one slaughter date and opens the detail window for
 * the current one. FormShow fills in the company and the server's date and then runs the first
 * search. Each search reads the company's parameters before it reopens the order query, so the
 * lot-price flag belongs to the orders on screen. The detail window reads that flag and the
 * current row of Q_OrdemCompra through the global form pointer, so the list must stay open on its
 * row while the detail is shown.
 */
#include "masterdata/TF_LiberacaoCotaOC.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_LiberacaoCotaOCDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxControls.h"
#include "helpers/U_TALPO.h"

using namespace platform;

TF_LiberacaoCotaOC* F_LiberacaoCotaOC = nullptr;

namespace {

// The quoted aliases double as field names in the grid and in the code, so renaming one means
// changing each place that reads it. The date filter is a half-open day: for 10 May it takes times
// from 10 May 00:00 up to, but not including, 11 May 00:00. An order in situation 'CA' gets an
// empty price situation, and a blank situation is read as 'PE'.
const char* const kOrdens = R"(select o.id_ordem_compra_gado "Ordem Compra",
       substr(pkg_ordem_compra_gado.descricao_situacao(o.situacao), 1, 10) "Status da O.C.",
       pec.nome "Pecuarista",
       pr.descricao "Propriedade Rural",
       ci.descricao "Cidade",
       ci.uf "UF",
       o.data_abate "Data Abate",
       o.data_emissao "Data Digitação",
       o.usuario "Usuário Digitação",
       case when coalesce(nullif(trim(o.situacao), ''), 'PE') = 'CA' then ''
            else substr(pkg_liberacao_cota.situacao_liberacao_oc(o.id_ordem_compra_gado), 1, 200) end "Situação Preço",
       o.id_ordem_compra_gado, o.codigo_empresa, coalesce(o.id_contrato_mp, 0) id_contrato_mp
  from talpo_pec.ordem_compra_gado o
  left join talpo_ven.entidade pec on pec.id_entidade = o.id_entidade_proprietario
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
  left join talpo_fin.cep cep on cep.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cep.id_cidade
 where o.tipo_registro = 'C'
   and o.codigo_empresa = :EMPRESA
   and o.data_abate >= :DATA_ABATE and o.data_abate < :DATA_ABATE + interval '1 day'
 order by o.id_ordem_compra_gado)";

// The test is on the status text that the database function returns, cut to 10 characters;
// "Cancelada" has 9 and fits whole.
bool Cancelada(TDataSet* ordens) { return ordens->FieldByName("Status da O.C.")->AsString() == "Cancelada"; }

} // namespace

void TF_LiberacaoCotaOC::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_LiberacaoCotaOC");
    SetCaption("Liberação de Cotas por Ordem de Compra");
    B_Localizar = masterdata::Botao(this, ToolBar1, "B_Localizar", "&Localizar", "Localiza as ordens de compra");
    B_Detalhe = masterdata::Botao(this, ToolBar1, "B_Detalhe", "&Detalhe", "Detalhes da ordem de compra");
    B_Localizar->OnClick = [this](TComponent* s) { B_LocalizarClick(s); };
    B_Detalhe->OnClick = [this](TComponent* s) { B_DetalheClick(s); };

    // The company list holds just the companies for which the permission function returns 1.
    Q_Empresa = masterdata::Consulta(this, "Q_Empresa", R"(select e.codigo_empresa,
       '(' || e.codigo_empresa || ') ' || e.razao_social descricao
  from talpo_fis.empresa e
 where talpo.permissao_empresa(e.codigo_empresa) = 1
 order by e.codigo_empresa)");
    DS_Empresa = masterdata::Fonte(this, "DS_Empresa", Q_Empresa);
    Q_Parametro = masterdata::Consulta(this, "Q_Parametro",
                                       "select utiliza_liberacao_preco, validar_cota_oc, validar_cota_metodo "
                                       "from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = :EMPRESA");
    Q_OrdemCompra = masterdata::Consulta(this, "Q_OrdemCompra", kOrdens);
    // The price situation is rewritten for display after a release.
    Q_OrdemCompra->SetCachedUpdates(true);
    Q_OrdemCompra->AfterScroll = [this](TDataSet* d) { Q_OrdemCompraAfterScroll(d); };
    // Opening runs the same handler as scrolling, so the detail button is also set right when a
    // search finds no order.
    Q_OrdemCompra->AfterOpen = [this](TDataSet* d) { Q_OrdemCompraAfterScroll(d); };
    DS_OrdemCompra = masterdata::Fonte(this, "DS_OrdemCompra", Q_OrdemCompra);

    Panel_Filtro = masterdata::Painel(this, this, "Panel_Filtro");
    Panel_Filtro->SetAlign(alTop);
    masterdata::Rotulo(this, Panel_Filtro, "Label_Empresa", "Empresa");
    lcbEmpresa = masterdata::Lista(this, Panel_Filtro, "lcbEmpresa", DS_Empresa, "codigo_empresa", "descricao");
    masterdata::Rotulo(this, Panel_Filtro, "Label_DataAbate", "Data Abate");
    edtDataAbate = CreateComponent<TcxDateEdit>(this, "edtDataAbate");
    edtDataAbate->SetParent(Panel_Filtro);

    DBGrid1 = masterdata::GradeLista(this, this, "DBGrid1", DS_OrdemCompra,
                                     {{"Ordem Compra", "Ordem Compra"}, {"Status da O.C.", "Status da O.C."},
                                      {"Pecuarista", "Pecuarista"}, {"Propriedade Rural", "Propriedade Rural"},
                                      {"Cidade", "Cidade"}, {"UF", "UF"}, {"Data Abate", "Data Abate"},
                                      {"Data Digitação", "Data Digitação"}, {"Situação Preço", "Situação Preço"}});
    DBGrid1->OnDblClick = [this](TComponent* s) { DBGrid1DblClick(s); };
    DBGrid1->OnDrawColumnCell = [this](TCustomDBGrid*, int recNo, TColumn*, bool, TDBGridCellColors& cores) {
        cores.background = CorLinha(recNo);
    };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_LiberacaoCotaOC::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The company and the date must be filled in before the search below, which reads both.
    masterdata::MostraEmpresaAtual(Q_Empresa, lcbEmpresa);
    edtDataAbate->SetDate(DateOf(u_talpo::DataServidor()));
    B_LocalizarClick(this);
}

void TF_LiberacaoCotaOC::LeParametros(const Variant& Empresa) {
    Q_Parametro->Close();
    Q_Parametro->ParamByName("EMPRESA")->SetValue(Empresa);
    Q_Parametro->Open();
    // Lot mode is on when the company uses price release, or when it validates the order's quota
    // with method "F". With utiliza_liberacao_preco 0, validar_cota_oc 1 and method "F" the result
    // is true; with another method it is false. A company without a parameter row gets false.
    vUtilizaLiberacaoPrecoLote =
        !Q_Parametro->IsEmpty() && (Q_Parametro->FieldByName("utiliza_liberacao_preco")->AsInteger() == 1 ||
                                    (Q_Parametro->FieldByName("validar_cota_oc")->AsInteger() == 1 &&
                                     Q_Parametro->FieldByName("validar_cota_metodo")->AsString() == "F"));
}

void TF_LiberacaoCotaOC::B_LocalizarClick(TComponent*) {
    // Taking the focus away first lets the filter field being typed in finish its entry before its
    // value is read.
    SetActiveControl(nullptr);
    const Variant empresa = lcbEmpresa->KeyValue();
    LeParametros(empresa);
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("EMPRESA")->SetValue(empresa);
    // The time is cut off because the query adds one day to this value to find the end of its
    // range.
    Q_OrdemCompra->ParamByName("DATA_ABATE")->SetAsDateTime(DateOf(edtDataAbate->Date()));
    Q_OrdemCompra->Open();
}

void TF_LiberacaoCotaOC::Q_OrdemCompraAfterScroll(TDataSet* DataSet) {
    // The order of the tests matters: the status field is read only once the dataset is known to
    // be open and to have a row.
    B_Detalhe->SetEnabled(DataSet->Active() && !DataSet->IsEmpty() && !Cancelada(DataSet));
}

TColor TF_LiberacaoCotaOC::CorLinha(int RecNo) const {
    const TField* status = Q_OrdemCompra->FieldByName("Status da O.C.");
    // The text is read by record number, so painting a row does not move the query's cursor.
    return Q_OrdemCompra->DisplayTextAt(RecNo, status) == "Cancelada" ? clSilver : clWindow;
}

void TF_LiberacaoCotaOC::B_DetalheClick(TComponent*) {
    // A double click on the grid also arrives here, so this test keeps it from opening a cancelled
    // order or an empty list.
    if (!B_Detalhe->Enabled()) return;
    auto* detalhe = NewForm<TF_LiberacaoCotaOCDetalhe>(this);
    // The guard releases the window on each way out: after closing, when PodeAbrir refuses, and
    // when an exception is thrown.
    struct Libera {
        TF_LiberacaoCotaOCDetalhe* janela;
        ~Libera() { janela->Release(); }
    } libera{detalhe};
    // PodeAbrir must run before the window is shown, because it also stores the payment form that
    // the lot prices are read with.
    if (detalhe->PodeAbrir()) detalhe->ShowModal();
}

void TF_LiberacaoCotaOC::DBGrid1DblClick(TComponent* Sender) { B_DetalheClick(Sender); }

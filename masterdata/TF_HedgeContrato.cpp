/*
 * Lists hedge contracts by company, supplier and maturity period, opens the detail window to edit
 * them, and releases them for use or undoes the release. MainTable is shared with
 * F_HedgeContratoDetalhe, and each posted row is written to the database at once by
 * MainTableAfterPost. A release works on the marked rows, or on the current row when started from
 * the detail window, and puts their ids in scratch list 1, from which the price update takes its
 * hedges. Undoing uses the same list to check for invoiced orders. The buttons' captions follow
 * the current row and also decide which of the two actions runs.
 */
#include "masterdata/TF_HedgeContrato.h"

#include "framework/AoSair.h"
#include "helpers/U_TALPO.h"
#include "masterdata/Componentes.h"
#include "masterdata/TF_HedgeContratoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

#include <cmath>
#include <vector>

using namespace platform;
using framework::EmEdicao;

// FormDestroy and FormCreate manage only the detail window; this pointer starts null and is not
// assigned by either of them.
TF_HedgeContrato* F_HedgeContrato = nullptr;

namespace {

// These texts are more than labels: liberarOperacao compares the button's caption with kLiberar to
// choose the action. Set the captions only through these constants, or a release button would run
// the undo.
const char* const kLiberar = "&Liberar Aplicação";
const char* const kDesfazer = "&Desfazer Liberação";

// The hedge rows with what their negotiated contracts add up to; a contract
// stands for 330 arrobas and an absent discount counts as 0.
const char* const kSelect = R"(select h.id_contrato_hedge, h.codigo_empresa, h.codigo_fornecedor, h.data_vencimento,
       h.codigo_hedge, h.situacao_hedge, h.liberar_preco_medio,
       case h.situacao_hedge when 'D' then 'Não Liberado' else 'Liberado' end descricao_situacao,
       h.codigo_empresa || ' - ' || em.razao_social descricao_empresa,
       f.razao_social razao_fornecedor,
       (array['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
              'Outubro', 'Novembro', 'Dezembro'])[extract(month from h.data_vencimento)::integer]
         || ' / ' || to_char(h.data_vencimento, 'YYYY') descricao_codigo,
       coalesce(t.peso_contrato, 0) peso_contrato, coalesce(t.valor_contrato, 0) valor_contrato,
       coalesce(t.peso_utilizado, 0) peso_utilizado, coalesce(t.valor_utilizado, 0) valor_utilizado,
       0::numeric selecionado
  from talpo_pec.contrato_hedge h
  join talpo_fis.empresa em on em.codigo_empresa = h.codigo_empresa
  left join talpo_mat.fornecedor f on f.codigo_fornecedor = h.codigo_fornecedor
  left join lateral (select sum(330 * coalesce(n.quantidade_contratos, 0)) peso_contrato,
                            sum(330 * coalesce(n.quantidade_contratos, 0)
                                * (n.valor_arroba - coalesce(n.desconto_arroba, 0))) valor_contrato,
                            sum(coalesce(u.peso, 0)) peso_utilizado,
                            sum(coalesce(u.peso, 0) * (n.valor_arroba - coalesce(n.desconto_arroba, 0))) valor_utilizado
                       from talpo_pec.contrato_hedge_negociado n
                       left join lateral (select sum(a.peso_utilizado) peso
                                            from talpo_pec.contrato_hedge_negociado_oc a
                                           where a.id_contrato_hedge_negociado = n.id_contrato_hedge_negociado) u on true
                      where n.id_contrato_hedge = h.id_contrato_hedge) t on true
 where h.codigo_empresa = :CODIGO_EMPRESA
   and (:CODIGO_FORNECEDOR = 0 or h.codigo_fornecedor = :CODIGO_FORNECEDOR)
   and h.data_vencimento >= :DATA_INICIAL
   and h.data_vencimento < :DATA_FINAL + interval '1 day'
/* Clausula WHERE */
/* Clausula ORDER BY */
order by h.data_vencimento, h.id_contrato_hedge)";

// Writes only the table's own columns. The totals, the descriptions and the selection mark exist
// just in the result of kSelect and are not stored.
const char* const kInsert = R"(insert into talpo_pec.contrato_hedge (id_contrato_hedge, codigo_empresa, codigo_fornecedor,
       data_vencimento, codigo_hedge, situacao_hedge, liberar_preco_medio)
values (:id_contrato_hedge, :codigo_empresa, :codigo_fornecedor, :data_vencimento, :codigo_hedge, :situacao_hedge,
        :liberar_preco_medio))";

// The OLD_ prefix gives the key as it was before the edit, so the stored row is found by its
// original id.
const char* const kUpdate = R"(update talpo_pec.contrato_hedge
   set codigo_empresa = :codigo_empresa, codigo_fornecedor = :codigo_fornecedor, data_vencimento = :data_vencimento,
       codigo_hedge = :codigo_hedge, situacao_hedge = :situacao_hedge, liberar_preco_medio = :liberar_preco_medio
 where id_contrato_hedge = :OLD_id_contrato_hedge)";

// Some approved supply contract of the supplier (through its rancher's
// entity) starts or ends in the maturity's month.
const char* const kContratoFornecimento = R"(select count(*) quantidade
  from talpo_pec.contrato_mp c
  join talpo_pec.pecuarista p on p.id_pecuarista = c.id_pecuarista
  join talpo_mat.fornecedor f on f.id_entidade = p.id_entidade
 where f.codigo_fornecedor = :CODIGO_FORNECEDOR
   and c.situacao_aprovacao = 'A'
   and ((c.data_vigencia_inicial >= :INICIO_MES and c.data_vigencia_inicial < :FIM_MES)
     or (c.data_vigencia_final >= :INICIO_MES and c.data_vigencia_final < :FIM_MES)))";

// The first order released for invoicing that applied a negotiated contract
// of the hedges in scratch list 1.
const char* const kAplicacaoFaturada = R"(select o.id_ordem_compra_gado, o.data_abate
  from talpo.clausula_in ci
  join talpo_pec.contrato_hedge_negociado n on n.id_contrato_hedge = ci.numero
  join talpo_pec.contrato_hedge_negociado_oc a on a.id_contrato_hedge_negociado = n.id_contrato_hedge_negociado
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
 where ci.chave = 1
   and exists (select 1 from talpo_pec.lote_abate l
                where l.id_ordem_compra_gado = o.id_ordem_compra_gado and l.data_liberacao_fat is not null)
 order by o.data_abate, o.id_ordem_compra_gado
 limit 1)";

// Each negotiated contract of the hedges in scratch list 1 gets its net
// price, or the weighted average over all of them when its hedge releases one
// average price. A contract without contracts weighs nothing; when none weighs
// anything there is no average, and each keeps its own.
const char* const kGravaPrecosLiberados = R"(update talpo_pec.contrato_hedge_negociado n
   set valor_arroba_liberado = p.valor_arroba_liberado
  from (select n.id_contrato_hedge_negociado,
               case when h.liberar_preco_medio = 1 and sum(330 * coalesce(n.quantidade_contratos, 0)) over () <> 0
                    then sum(330 * coalesce(n.quantidade_contratos, 0)
                             * (n.valor_arroba - coalesce(n.desconto_arroba, 0))) over ()
                         / sum(330 * coalesce(n.quantidade_contratos, 0)) over ()
                    else n.valor_arroba - coalesce(n.desconto_arroba, 0) end valor_arroba_liberado
          from talpo.clausula_in ci
          join talpo_pec.contrato_hedge h on h.id_contrato_hedge = ci.numero
          join talpo_pec.contrato_hedge_negociado n on n.id_contrato_hedge = h.id_contrato_hedge
         where ci.chave = 1) p
 where n.id_contrato_hedge_negociado = p.id_contrato_hedge_negociado)";

// One pair per month, January first: the letter used in the hedge code and the month's name. The
// position is the month number less 1, so the order must not change. The names match the array in
// kSelect, so a row described here reads the same after a new search.
const char* const kMeses[][2] = {{"F", "Janeiro"}, {"G", "Fevereiro"}, {"H", "Março"},    {"J", "Abril"},
                                 {"K", "Maio"},    {"M", "Junho"},     {"N", "Julho"},    {"Q", "Agosto"},
                                 {"U", "Setembro"}, {"V", "Outubro"},  {"X", "Novembro"}, {"Z", "Dezembro"}};

// Ends the caller's work by exception after the message. Callers rely on this and have no return
// after it, as in MainTableBeforePost.
void Aviso(const std::string& texto) {
    MessageDlg(texto, mtWarning, {mbOK});
    Abort();
}

} // namespace

namespace masterdata {

// Only month and year count. For month 3 of 2025, index 2 gives "H" and "Março", and 2025 % 100
// gives 25, so the result is "BGIH25" and "Março / 2025". The two-digit format keeps the zero of a
// year such as 2005, which gives "05".
CodigoHedge CodigoHedgeDoVencimento(TDateTime Vencimento) {
    const DateParts data = DecodeDateTime(Vencimento);
    const auto& mes = kMeses[data.month - 1];
    char ano[8];
    std::snprintf(ano, sizeof ano, "%02d", data.year % 100);
    return {std::string("BGI") + mes[0] + ano, std::string(mes[1]) + " / " + std::to_string(data.year)};
}

Variant PesquisaFornecedor(bool ComTodos) {
    std::string sql;
    // Code 0 stands for all suppliers, as it does in kSelect's filter and in edtFornecedorExit.
    // The order by 2 below applies to the whole union and sorts this row by its text along with
    // the names.
    if (ComTodos) sql = "select 0 \"Código\", '<Todos>' \"Razão Social\" union all ";
    sql += "select f.codigo_fornecedor, f.razao_social from talpo_mat.fornecedor f order by 2";
    return Pesquisa(sql, 2, 3, pgWordSearch);
}

} // namespace masterdata

// Only "L" offers the undo; any other value, including the empty text passed for an empty table,
// offers the release.
const char* TF_HedgeContrato::CaptionLiberacao(const std::string& SituacaoHedge) {
    return SituacaoHedge == "L" ? kDesfazer : kLiberar;
}

// ---- Creation -------------------------------------------------------------------

void TF_HedgeContrato::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_HedgeContrato");
    SetCaption("Contratos HEDGE - Compra Matéria-Prima");
    // The query needs its filter parameters first, so the base must not open the table on showing;
    // FormShow does it through B_LocalizaClick.
    AbreMainTableAoMostrar = false;
    MainTable->SQL().SetText(kSelect);
    UPD_MainTable->InsertSQL().SetText(kInsert);
    UPD_MainTable->ModifySQL().SetText(kUpdate);
    UPD_MainTable->DeleteSQL().SetText(
        "delete from talpo_pec.contrato_hedge where id_contrato_hedge = :OLD_id_contrato_hedge");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    MainTable->AfterScroll = [this](TDataSet* d) { MainTableAfterScroll(d); };
    CriaFiltro();
    CriaGrade();
    LigaAcoesLista(this);
}

void TF_HedgeContrato::CriaFiltro() {
    Panel_Filtro = masterdata::Painel(this, this, "Panel_Filtro");
    Panel_Filtro->SetAlign(alTop);
    // Offers only the companies for which the permission function returns 1.
    masterdata::FiltroEmpresa(this, Panel_Filtro, R"(select e.codigo_empresa,
       e.codigo_empresa || ' - ' || e.razao_social descricao, e.razao_social
  from talpo_fis.empresa e
 where talpo.permissao_empresa(e.codigo_empresa) = 1
 order by e.razao_social)");

    masterdata::Rotulo(this, Panel_Filtro, "Label_Periodo", "Período");
    edtDataInicial = CreateComponent<TcxDateEdit>(this, "edtDataInicial");
    edtDataInicial->SetParent(Panel_Filtro);
    edtDataFinal = CreateComponent<TcxDateEdit>(this, "edtDataFinal");
    edtDataFinal->SetParent(Panel_Filtro);

    masterdata::FiltroFornecedor(this, Panel_Filtro);
}

void TF_HedgeContrato::CriaGrade() {
    Panel_Botoes = masterdata::Painel(this, this, "Panel_Botoes");
    Panel_Botoes->SetAlign(alBottom);
    // Takes a pointer to the method to call, so each button is created and connected in one line
    // and clicks go to this window's object.
    auto botao = [this](const char* nome, const char* texto, void (TF_HedgeContrato::*clique)(TComponent*)) {
        TSpeedButton* b = masterdata::Botao(this, Panel_Botoes, nome, texto);
        b->OnClick = [this, clique](TComponent* s) { (this->*clique)(s); };
        return b;
    };
    btnSelecionarTodos = botao("btnSelecionarTodos", "Selecionar Todos", &TF_HedgeContrato::btnSelecionarTodosClick);
    btnDesmarcarTodos = botao("btnDesmarcarTodos", "Desmarcar Todos", &TF_HedgeContrato::btnDesmarcarTodosClick);
    btnInverterSelecao = botao("btnInverterSelecao", "Inverter Seleção", &TF_HedgeContrato::btnInverterSelecaoClick);
    btnLiberar = botao("btnLiberar", kLiberar, &TF_HedgeContrato::btnLiberarClick);

    cxGrid1 = CreateComponent<TcxGrid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(alClient);
    cxGridBandTV = CreateComponent<TcxGridDBBandedTableView>(this, "cxGrid1DBBandedTableView1");
    cxGridBandTV->DataController.DataSource = DS_MainTable;
    // The bands are numbered in the order they are added: 0 without a title, 1 "Contrato", 2
    // "Utilizado". The last number of each column below refers to that position, so a band
    // inserted in the middle would shift the columns.
    for (const char* banda : {"", "Contrato", "Utilizado"}) cxGridBandTV->Bands.Add(banda);
    // The selection mark is the only cell the user changes here; each tick is saved at once.
    colSelecionado = CreateComponent<TcxGridDBBandedColumn>(this, "colSelecionado");
    colSelecionado->DataBinding.FieldName = "selecionado";
    colSelecionado->Caption = "";
    // The ticked and unticked values match what the code writes and tests in selecionado: 1 for
    // marked, 0 for not.
    colSelecionado->Properties.ValueChecked = "1";
    colSelecionado->Properties.ValueUnchecked = "0";
    colSelecionado->Properties.ImmediatePost = true;
    cxGridBandTV->AddColumn(colSelecionado);
    masterdata::ColunasBanda(this, cxGridBandTV, {{"colVencimento", "data_vencimento", "Vencimento", 0},
                                                  {"colFornecedor", "codigo_fornecedor", "Fornecedor", 0},
                                                  {"colCodigo", "codigo_hedge", "Código", 0},
                                                  {"colRazaoSocial", "razao_fornecedor", "Razão Social", 0},
                                                  {"colSituacao", "descricao_situacao", "Situação", 0},
                                                  {"colPesoContrato", "peso_contrato", "Peso @", 1},
                                                  {"colValorContrato", "valor_contrato", "Valor", 1},
                                                  {"colPesoUtilizado", "peso_utilizado", "Peso @", 2},
                                                  {"colValorUtilizado", "valor_utilizado", "Valor", 2}});
    cxGridBandTV->OnCellDblClick = [this](TcxCustomGridView*) { AlteraRegistroAtual(); };
    cxGrid1->SetActiveView(cxGridBandTV);
}

void TF_HedgeContrato::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // Created with this window rather than on first use, because the record actions call it
    // without a null test.
    F_HedgeContratoDetalhe = NewForm<TF_HedgeContratoDetalhe>(this);
}

void TF_HedgeContrato::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    // The pointer is reset to null as well, which keeps the null tests in AtualizaBotoesLiberacao
    // and liberarOperacao meaningful.
    FreeAndNil(F_HedgeContratoDetalhe);
}

// ---- Filter and search ----------------------------------------------------------------

void TF_HedgeContrato::FormShow(TComponent* Sender) {
    masterdata::MostraEmpresaAtual(Q_Empresa, lcbEmpresa);
    // Today comes from the server, so the default period does not depend on the workstation's
    // clock. It runs from 60 days back to the end of the current month.
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    edtDataInicial->SetDate(hoje - 60);
    edtDataFinal->SetDate(EndOfTheMonth(hoje));
    TF_EntryGrid5::FormShow(Sender);
    B_LocalizaClick(Sender);
}

void TF_HedgeContrato::LeFiltro() {
    MainTable->ParamByName("CODIGO_EMPRESA")->SetValue(lcbEmpresa->KeyValue());
    // The code is rounded to a whole number because the edit holds a double; 0 turns the supplier
    // condition off in kSelect.
    MainTable->ParamByName("CODIGO_FORNECEDOR")->SetAsFloat(std::round(edtFornecedor->Value()));
    MainTable->ParamByName("DATA_INICIAL")->SetAsDateTime(DateOf(edtDataInicial->Date()));
    // The time is dropped here, and kSelect compares with less than this day plus one. A final day
    // of 31 therefore still includes maturities stored at the last moment of the 31st, which is
    // how MainTableBeforePost stores them.
    MainTable->ParamByName("DATA_FINAL")->SetAsDateTime(DateOf(edtDataFinal->Date()));
}

void TF_HedgeContrato::B_LocalizaClick(TComponent*) {
    // Closed before the parameters change, so the table opens again with the new filter and with
    // fresh totals.
    MainTable->Close();
    LeFiltro();
    MainTable->Open();
    Ativa_Desativa_Botoes();
    // Called explicitly so the captions are also right when the search returns no row.
    AtualizaBotoesLiberacao();
}

void TF_HedgeContrato::edtFornecedorExit(TComponent*) {
    const double codigo = std::round(edtFornecedor->Value());
    if (codigo == 0) {
        lblFornecedor->SetCaption("<Todos>");
        return;
    }
    const Variant nome = u_talpo::BuscaValor("talpo_mat.fornecedor", "razao_social", "codigo_fornecedor", "",
                                             Variant(codigo));
    if (nome.IsNull()) {
        MessageDlg("Atenção! Fornecedor não encontrado no Sistema! ", mtError, {mbOK});
        // Stops before the label changes; an unknown supplier code stays in the edit with the
        // label it had.
        Abort();
    }
    lblFornecedor->SetCaption(nome.AsString());
}

void TF_HedgeContrato::btnFornecedorClick(TComponent* Sender) {
    const Variant codigo = masterdata::PesquisaFornecedor(true);
    if (codigo.IsNull()) return;
    edtFornecedor->SetValue(codigo.AsFloat());
    // Setting the value from code does not leave the edit, so the label is refreshed by hand.
    edtFornecedorExit(Sender);
}

// ---- Record actions --------------------------------------------------------------------

void TF_HedgeContrato::B_NovoClick(TComponent*) { F_HedgeContratoDetalhe->NovoRegistro(MainTable); }

void TF_HedgeContrato::B_AlteraClick(TComponent*) { F_HedgeContratoDetalhe->AlteraRegistro(MainTable); }

void TF_HedgeContrato::B_ExcluiClick(TComponent*) { F_HedgeContratoDetalhe->ExcluiRegistro(MainTable, true, 0); }

// ---- The hedge row ------------------------------------------------------------------------

void TF_HedgeContrato::MainTableAfterOpen(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char* campo : {"peso_contrato", "valor_contrato", "peso_utilizado", "valor_utilizado"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

void TF_HedgeContrato::MainTableAfterInsert(TDataSet* DataSet) {
    auto f = [DataSet](const char* nome) { return DataSet->FieldByName(nome); };
    // The key is taken from the sequence when the row is created, not when it is saved, so it is
    // already known while the row is being edited.
    f("id_contrato_hedge")->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_hedge"));
    f("codigo_empresa")->SetValue(lcbEmpresa->KeyValue());
    // Descriptions and totals normally come from kSelect. A new row has not been through that
    // query, so they are filled here to show properly in the grid and the messages.
    f("descricao_empresa")->SetAsString(lcbEmpresa->Text());
    f("situacao_hedge")->SetAsString("D");
    f("descricao_situacao")->SetAsString("Não Liberado");
    f("selecionado")->SetAsFloat(0);
    f("liberar_preco_medio")->SetAsFloat(0);
    for (const char* campo : {"peso_contrato", "valor_contrato", "peso_utilizado", "valor_utilizado"})
        f(campo)->SetAsFloat(0);
}

void TF_HedgeContrato::MainTableBeforePost(TDataSet* DataSet) {
    TField* vencimento = DataSet->FieldByName("data_vencimento");
    if (vencimento->IsNull()) Aviso("Atenção! É Necessário informar a Data Vencimento! ");
    // The maturity moves to the end of its month: day 10 of April becomes April 30. This runs on
    // every post, also for a mark or a status change, and repeating it gives the same value.
    vencimento->SetAsDateTime(EndOfTheMonth(vencimento->AsDateTime()));
    // The code always follows the stored maturity, also when it was typed
    // without leaving the field.
    const masterdata::CodigoHedge codigo = masterdata::CodigoHedgeDoVencimento(vencimento->AsDateTime());
    DataSet->FieldByName("codigo_hedge")->SetAsString(codigo.Codigo);
    DataSet->FieldByName("descricao_codigo")->SetAsString(codigo.Descricao);
}

void TF_HedgeContrato::MainTableAfterPost(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    // Stored at once, so the negotiated contracts stored next find their hedge.
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}

void TF_HedgeContrato::MainTableAfterScroll(TDataSet*) { AtualizaBotoesLiberacao(); }

// Sets the caption of both release buttons from the current row. The detail window may not exist
// yet or may be gone, hence the null test.
void TF_HedgeContrato::AtualizaBotoesLiberacao() {
    const std::string situacao =
        MainTable->Active() && !MainTable->IsEmpty() ? MainTable->FieldByName("situacao_hedge")->AsString() : "";
    btnLiberar->SetCaption(CaptionLiberacao(situacao));
    if (F_HedgeContratoDetalhe) F_HedgeContratoDetalhe->btnLiberar->SetCaption(CaptionLiberacao(situacao));
}

void TF_HedgeContrato::GravaLinha() {
    // Does nothing when the row is not being edited. A real post passes through
    // MainTableBeforePost and MainTableAfterPost, so the row is also stored.
    if (EmEdicao(MainTable)) MainTable->Post();
}

// ---- Selection ---------------------------------------------------------------------------

void TF_HedgeContrato::MarcaLinhas(const std::function<double(double)>& NovaMarca) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const TBookmark onde = MainTable->GetBookmark();
    // Visits every row of the result and posts each one separately. NovaMarca receives the current
    // mark and returns the new one, and the bookmark brings the user back to the starting row.
    for (MainTable->First(); !MainTable->Eof(); MainTable->Next()) {
        TField* marca = MainTable->FieldByName("selecionado");
        const double nova = NovaMarca(marca->AsFloat());
        MainTable->Edit();
        marca->SetAsFloat(nova);
        GravaLinha();
    }
    MainTable->GotoBookmark(onde);
}

void TF_HedgeContrato::selecionar(int Marca) {
    MarcaLinhas([Marca](double) { return Marca; });
}

void TF_HedgeContrato::btnSelecionarTodosClick(TComponent*) { selecionar(1); }

void TF_HedgeContrato::btnDesmarcarTodosClick(TComponent*) { selecionar(0); }

void TF_HedgeContrato::btnInverterSelecaoClick(TComponent*) {
    // A 0 becomes 1 and anything else becomes 0.
    MarcaLinhas([](double marca) { return marca == 0 ? 1.0 : 0.0; });
}

// ---- Release --------------------------------------------------------------------------------

void TF_HedgeContrato::btnLiberarClick(TComponent*) { liberarOperacao(btnLiberar); }

// The button passed in decides two things: its caption selects release or undo, and whether it is
// the detail window's button selects the current row or the marked rows. Scratch list 1 is emptied
// first, so ids from an earlier run do not take part.
void TF_HedgeContrato::liberarOperacao(TSpeedButton* Botao) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const bool daJanelaDeEdicao = F_HedgeContratoDetalhe && Botao == F_HedgeContratoDetalhe->btnLiberar;
    u_talpo::LimpaClausulaIn(1);
    if (Botao->Caption() == kLiberar)
        Liberar(daJanelaDeEdicao);
    else
        DesfazerLiberacao(daJanelaDeEdicao);
}

// Changes the status and its description together, since kSelect works out the description only
// when the rows are read. It leaves the row in edit state; the caller must post it with
// GravaLinha.
void TF_HedgeContrato::MarcaSituacao(const char* Situacao) {
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("situacao_hedge")->SetAsString(Situacao);
    MainTable->FieldByName("descricao_situacao")->SetAsString(std::string(Situacao) == "L" ? "Liberado"
                                                                                          : "Não Liberado");
}

// Reads supplier and maturity from the row the table stands on. The month is a half-open range: a
// maturity on April 30 gives April 1 as the start and May 1 as the excluded end, so times on the
// last day are covered. A count of zero ends the release by exception.
void TF_HedgeContrato::VerificaContratoFornecimento() {
    const TDateTime vencimento = MainTable->FieldByName("data_vencimento")->AsDateTime();
    auto contratos = framework::NovaConsulta(this, kContratoFornecimento);
    contratos->ParamByName("CODIGO_FORNECEDOR")->SetAsFloat(MainTable->FieldByName("codigo_fornecedor")->AsFloat());
    contratos->ParamByName("INICIO_MES")->SetAsDateTime(StartOfTheMonth(vencimento));
    contratos->ParamByName("FIM_MES")->SetAsDateTime(IncMonth(StartOfTheMonth(vencimento)));
    contratos->Open();
    if (contratos->FieldByName("quantidade")->AsInteger() > 0) return;
    Aviso("Atenção! Fornecedor " + FormatFloat("0", MainTable->FieldByName("codigo_fornecedor")->AsFloat()) + " - " +
          MainTable->FieldByName("razao_fornecedor")->AsString() +
          " não possui Contrato de Fornecimento de Matéria-Prima ativo no mês " +
          MainTable->FieldByName("descricao_codigo")->AsString() + "! ");
}

void TF_HedgeContrato::Liberar(bool DaJanelaDeEdicao) {
    if (MessageDlg("Deseja liberar o contrato selecionado?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    VerificaContratoFornecimento();
    // The hedges go "L" and their contracts get their prices together or
    // not at all: a hedge left "L" without a price would count as 0 in the
    // hedge price of the orders that apply it.
    TDatabase& database = MainTable->Database();
    // If a transaction is already open, this release joins it and leaves the commit or rollback to
    // whoever started it.
    const bool propria = !database.InTransaction();
    if (propria) database.StartTransaction();
    std::vector<Variant> liberados;
    try {
        MarcaLiberados(DaJanelaDeEdicao, liberados);
        // Raised inside the try, so the transaction just opened is rolled back as for any other
        // failure. DevolveLiberados then returns at once because the list is empty.
        if (liberados.empty()) Aviso("É Necessário selecionar um registro! ");
        // Has to follow MarcaLiberados, which fills the scratch list this update reads.
        GravaPrecosLiberados();
        if (propria) database.Commit();
    } catch (...) {
        if (propria && database.InTransaction()) database.Rollback();
        // The rollback restores only the database; the rows in memory still say "L" and are put
        // back here. The exception then goes on to the caller.
        DevolveLiberados(liberados);
        AtualizaBotoesLiberacao();
        throw;
    }
    AtualizaBotoesLiberacao();
}

void TF_HedgeContrato::MarcaLiberados(bool DaJanelaDeEdicao, std::vector<Variant>& Liberados) {
    auto libera = [this, &Liberados] {
        const Variant id = MainTable->FieldByName("id_contrato_hedge")->AsVariant();
        // Noted before the row is touched, so a failure while changing or posting it still leaves
        // its id in the list to be put back.
        Liberados.push_back(id);
        MarcaSituacao("L");
        // Each released hedge joins scratch list 1, so the prices of all of them are written by
        // one statement, and an average price spans all of them.
        u_talpo::InsereClausulaIn(1, id);
        GravaLinha();
    };
    // From the detail window the current row is released whether it is marked or not.
    if (DaJanelaDeEdicao)
        libera();
    else
        ParaCadaSelecionado("L", libera);
}

void TF_HedgeContrato::ParaCadaSelecionado(const char* SituacaoFinal, const std::function<void()>& Acao) {
    const TBookmark onde = MainTable->GetBookmark();
    // The guard returns to the starting row on leaving the method, also when Acao throws halfway
    // through the rows.
    const framework::AoSair volta([this, &onde] { MainTable->GotoBookmark(onde); });
    // Marked rows already in the final status are skipped. With three rows marked and one of them
    // already "L", a release handles two; if all three are "L", Acao does not run and the caller
    // reports that nothing was selected.
    for (MainTable->First(); !MainTable->Eof(); MainTable->Next())
        if (MainTable->FieldByName("selecionado")->AsFloat() == 1 &&
            MainTable->FieldByName("situacao_hedge")->AsString() != SituacaoFinal)
            Acao();
}

// Undoes in memory what MarcaLiberados did, after the rollback. The rows were already posted, so
// cancelling an edit would not help; each is found by id and set back to "D". An id no longer in
// the result is skipped.
void TF_HedgeContrato::DevolveLiberados(const std::vector<Variant>& Liberados) {
    if (Liberados.empty() || !MainTable->Active()) return;
    const TBookmark onde = MainTable->GetBookmark();
    for (const Variant& id : Liberados)
        if (MainTable->Locate("id_contrato_hedge", id))
            masterdata::DevolveLinha(MainTable, [this] {
                MainTable->FieldByName("situacao_hedge")->SetAsString("D");
                MainTable->FieldByName("descricao_situacao")->SetAsString("Não Liberado");
            });
    MainTable->GotoBookmark(onde);
}

// With 2 contracts at a net 300 and 1 at a net 315, the weights are 660 and 330. An average
// release gives (660 * 300 + 330 * 315) / 990 = 305 to both; without the average they keep 300 and
// 315.
void TF_HedgeContrato::GravaPrecosLiberados() {
    auto grava = framework::NovaConsulta(this, kGravaPrecosLiberados);
    grava->ExecSQL();
}

// Expects the hedge to check in scratch list 1. An empty result lets the undo go on; otherwise the
// message names the order with the earliest slaughter date and the exception stops the undo.
void TF_HedgeContrato::VerificaAplicacaoFaturada() {
    auto ordem = framework::NovaConsulta(this, kAplicacaoFaturada);
    ordem->Open();
    if (ordem->IsEmpty()) return;
    Aviso("Atenção! Operação não permitida! Contrato HEDGE aplicado na Ordem de Compra " +
          FormatFloat("0", ordem->FieldByName("id_ordem_compra_gado")->AsFloat()) + " Data de Abate " +
          DateToStr(ordem->FieldByName("data_abate")->AsDateTime()) + ". ");
}

void TF_HedgeContrato::DesfazerLiberacao(bool DaJanelaDeEdicao) {
    if (MessageDlg("Deseja desfazer a liberação do contrato?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    bool desfez = false;
    auto desfaz = [this, &desfez] {
        // The list is emptied for each row so the check covers this hedge alone, not those undone
        // before it.
        u_talpo::LimpaClausulaIn(1);
        u_talpo::InsereClausulaIn(1, MainTable->FieldByName("id_contrato_hedge")->AsVariant());
        // Comes before any change, so a refused hedge stays released. The exception also ends the
        // loop, while rows handled earlier are already posted as "D".
        VerificaAplicacaoFaturada();
        MarcaSituacao("D");
        GravaLinha();
        desfez = true;
    };
    {
        // The inner block makes the captions refresh as soon as the rows are done, before the
        // message below, and also when the check stops the undo.
        const framework::AoSair botoes([this] { AtualizaBotoesLiberacao(); });
        if (DaJanelaDeEdicao)
            desfaz();
        else
            ParaCadaSelecionado("D", desfaz);
    }
    // Reached with false when no marked row was still released; the detail window's path sets it
    // to true or leaves by exception.
    if (!desfez) Aviso("É Necessário selecionar um registro! ");
}

// The order detail's payment terms tab: rows typed in the grid, each naming a
// payment form, a title kind, a due date and a share of the order's total,
// stored one by one as each post succeeds; under purchase-authority control
// each row also carries its instalment and the cash of its due date, and the
// rows that exceed it are drawn in red.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_DisponibilidadeCaixaDetalhe.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;
using ordemcompra::JanelaDoPasso;

namespace {

constexpr const char* kSomaAcimaDe100 = "Soma do Percentual não deve ultrapassar 100%";

// Shows the warning and then raises the silent abort exception, so control does not come back to
// the caller. The checks below rely on that: code after a call may assume the refused condition
// does not hold, and an event handler that calls this stops the operation it was guarding.
[[noreturn]] void RecusaPagamento(const std::string& mensagem) {
    MessageDlg(mensagem, mtWarning, {mbOK});
    Abort();
}

// Text of blanks alone counts as empty too, so a payment form or title kind holding just spaces is
// treated like one that was not filled in.
bool Vazio(const TField* field) { return field->IsNull() || Trim(field->AsString()).empty(); }

// A whole number of days or a code as the messages show it.
std::string Inteiro(const Variant& valor) { return FormatFloat("0", valor.AsFloat()); }

// The order is the one parameter set here. Opening fires Q_Forma_PagamentoBeforeOpen, which
// supplies the company, and then Q_Forma_PagamentoAfterOpen, which sets formats and editing again.
// The query is closed first so that it runs anew with the new parameter.
void ReabreFormas(TQuery* query, double ordem) {
    query->Close();
    query->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    query->Open();
}

// The day part of a date field; 0 when it is empty.
double Dia(const TField* field) { return field->IsNull() ? 0 : DateOf(field->AsDateTime()).value; }

} // namespace

// Connects buttons, menu items, dataset events and grid events to the methods below. It has to run
// before Q_Forma_Pagamento is opened, since the company parameter, the row's keys and the checks
// before a post all come from handlers assigned here.
void TF_OrdemCompraDetalhe::LigaFormaPagamento() {
    SpeedButton15->SetHint("Inclui Forma de Pagamento");
    SpeedButton16->SetHint("Exclui Forma de Pagamento");
    btnDisponibilidadeCaixa->SetHint("Disponibilidade de Caixa");
    SpeedButton15->OnClick = [this](TComponent* s) { SpeedButton15Click(s); };
    Adiciona5->OnClick = [this](TComponent* s) { SpeedButton15Click(s); };
    SpeedButton16->OnClick = [this](TComponent* s) { SpeedButton16Click(s); };
    Exclui5->OnClick = [this](TComponent* s) { SpeedButton16Click(s); };
    btnDisponibilidadeCaixa->OnClick = [this](TComponent* s) { btnDisponibilidadeCaixaClick(s); };

    TQuery* q = Q_Forma_Pagamento;
    q->BeforeOpen = [this](TDataSet* d) { Q_Forma_PagamentoBeforeOpen(d); };
    q->AfterOpen = [this](TDataSet* d) { Q_Forma_PagamentoAfterOpen(d); };
    q->BeforeInsert = [this](TDataSet* d) { Q_Forma_PagamentoBeforeInsert(d); };
    q->AfterInsert = [this](TDataSet* d) { Q_Forma_PagamentoAfterInsert(d); };
    q->OnNewRecord = [this](TDataSet* d) { Q_Forma_PagamentoNewRecord(d); };
    q->BeforePost = [this](TDataSet* d) { Q_Forma_PagamentoBeforePost(d); };
    q->AfterPost = [this](TDataSet* d) { Q_Forma_PagamentoAfterPost(d); };
    // The mark of a percentage above 100, shown in its cell while it is typed.
    q->AddCalcField("PERCENTUAL_EXCEDIDO", TFieldType::ftString, 10);
    // Q_Forma_PagamentoAfterOpen finds PERCENTUAL_EXCEDIDO by name and its display code reads it,
    // so the calculated field is added while the query is still being set up, before an open.
    q->OnCalcFields = [this](TDataSet* d) { Q_Forma_PagamentoCalcFields(d); };

    // Rows come from the buttons only; Enter and Tab go from cell to cell.
    TcxGridDBTableView* view = view_FormaPagamento;
    view->OptionsData.Inserting = false;
    view->OptionsData.Deleting = false;
    view->OptionsBehavior.GoToNextCellOnEnter = true;
    view->OptionsBehavior.GoToNextCellOnTab = true;
    view_FormaPagamentoData->SortOrder = soAscending;
    view_FormaPagamentoTipo->Visible = false;
    // These columns are filled by code, from the chosen form and from the instalment calculation.
    // Taking away focus as well as editing makes Enter and Tab skip them and land on the cells the
    // user has to type.
    for (TcxGridColumn* c : {view_FormaPagamentoDescricao, view_FormaPagamentoValorParcela,
                             view_FormaPagamentoCaixaDisponivel, view_FormaPagamentoStatusCx}) {
        c->Options.Editing = false;
        c->Options.Focusing = false;
    }
    view_FormaPagamentoCodigo->Properties.OnButtonClick = [this](TComponent* s) {
        view_FormaPagamentoCodigoPropertiesButtonClick(s);
    };
    view_FormaPagamentoCodigo->OnEditValueChanged = [this](TComponent* s) {
        view_FormaPagamentoCodigoPropertiesEditValueChanged(s);
    };
    view_FormaPagamentoEspecie->Properties.OnButtonClick = [this](TComponent* s) {
        view_FormaPagamentoEspeciePropertiesButtonClick(s);
    };
    view_FormaPagamentoEspecie->OnEditValueChanged = [this](TComponent* s) {
        view_FormaPagamentoEspeciePropertiesEditValueChanged(s);
    };
    // Leaving a column is the moment when the due date is checked and the instalment recomputed,
    // so the handler works on the column just left and ignores the one entered.
    view->OnFocusedItemChanged = [this](TcxCustomGridView* v, TcxGridColumn* anterior, TcxGridColumn* atual) {
        view_FormaPagamentoFocusedItemChanged(v, anterior, atual);
    };
    view->OnCustomDrawCell = [this](TcxCustomGridView* v, int r, TcxGridColumn* c, TcxCellColors& k) {
        view_FormaPagamentoCustomDrawCell(v, r, c, k);
    };
}

// The parameter value 1 switches several behaviours at once: the due date column becomes
// read-only, a computed due date goes through pkg_financeiro.dia_util, and rows that exceed the
// day's cash are coloured. The instalment and the cash figures themselves are computed either way.
bool TF_OrdemCompraDetalhe::AlcadaCompra() const { return ValorParametro("ATIVA_ALCADA_COMPRA") == 1; }

// The company checks prices against its table and the order has a
// negotiated minimum term.
bool TF_OrdemCompraDetalhe::PrazoNegociadoValido() const {
    // All three conditions must hold before the negotiated term counts. The form search uses this
    // to narrow its list and Q_Forma_PagamentoBeforePost uses it to refuse a shorter term, so a
    // code typed by hand meets the same rule as one picked from the search.
    return ValorParametroCompra("VALIDAR_COTA_OC") == 2 && ValorParametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 &&
           Ordem().FieldByName("DIAS_PRAZO_NEGOCIADO")->AsFloat() > 0;
}

// ---- Buttons ---------------------------------------------------------------------

void TF_OrdemCompraDetalhe::SpeedButton15Click(TComponent*) {
    view_FormaPagamento->OptionsData.Editing = true;
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    // A payment row goes to the database as soon as it is posted, without waiting for the order's
    // save. A new order is therefore saved before its first row is appended, and then put back in
    // edit so the user can go on.
    if (Ordem().State() == TDataSetState::dsInsert) {
        Grava();
        Altera();
    }
    Q_Forma_Pagamento->Append();
    if (grd_FormaPagamento->CanFocus()) grd_FormaPagamento->SetFocus();
    view_FormaPagamento->SetFocusedColumn(view_FormaPagamentoCodigo);
}

void TF_OrdemCompraDetalhe::SpeedButton16Click(TComponent*) {
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    if (!Q_Forma_Pagamento->Active() || Q_Forma_Pagamento->IsEmpty()) return;
    // The deletion is applied at once, like a posted row, and does not wait for the order's own
    // save. CommitUpdates then clears the applied change from the cache, so that a later
    // ApplyUpdates does not send it again.
    Q_Forma_Pagamento->Delete();
    Q_Forma_Pagamento->ApplyUpdates();
    Q_Forma_Pagamento->CommitUpdates();
}

void TF_OrdemCompraDetalhe::btnDisponibilidadeCaixaClick(TComponent*) {
    JanelaDoPasso<TF_DisponibilidadeCaixaDetalhe> janela(NewForm<TF_DisponibilidadeCaixaDetalhe>(this));
    janela->vCodigoEmpresa = Ordem().FieldByName("Empresa")->AsFloat();
    // The date of the current payment row is handed over when there is one; otherwise the window
    // keeps its own. Company and date have to be set before B_LocalizaClick, which is called ahead
    // of ShowModal so the window opens with its search already done.
    if (Q_Forma_Pagamento->Active() && !Q_Forma_Pagamento->IsEmpty() &&
        !Q_Forma_Pagamento->FieldByName("Data")->IsNull())
        janela->DefineDataBase(Q_Forma_Pagamento->FieldByName("Data")->AsDateTime());
    janela->B_LocalizaClick(janela.get());
    janela->ShowModal();
}

// ---- Dataset events ------------------------------------------------------------------

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforeOpen(TDataSet*) {
    // Runs on each open, so the code that reopens the rows does not have to pass the company.
    Q_Forma_Pagamento->ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterOpen(TDataSet* DataSet) {
    // Under purchase-authority control the due date comes from the payment form only.
    view_FormaPagamentoData->Options.Editing = !AlcadaCompra();
    TField* percentual = DataSet->FieldByName("Percentual");
    percentual->SetDisplayFormat("##,###,##0.00%");
    const TField* excedido = DataSet->FieldByName("PERCENTUAL_EXCEDIDO");
    // Text asked for editing is the plain value, without the percent sign, so the user can type
    // over it. For display, the mark replaces the figure when the calculated field holds one. The
    // handler is assigned again on each open and so captures the field found in that opening.
    percentual->OnGetText = [excedido](TField* sender, std::string& text, bool displayText) {
        if (!displayText || sender->IsNull()) text = sender->AsString();
        else if (!excedido->AsString().empty()) text = excedido->AsString();
        else text = FormatFloat(sender->DisplayFormat(), sender->AsFloat());
    };
    DataSet->FieldByName("VALOR_PARCELA")->SetDisplayFormat("##,###,##0.00");
    DataSet->FieldByName("CAIXA_DISPONIVEL")->SetDisplayFormat("##,###,##0.00");
    // The title kind is typed in upper case.
    DataSet->FieldByName("ESPECIE_TITULO")->OnSetText = [](TField* sender, const std::string& text) {
        sender->SetAsString(UpperCase(text));
    };
}

// A row's percentage above 100 reads "> 100" (the post refuses it). The
// instalment of the row being typed follows each change of its percentage,
// due date or form (the focused column's change and the post recompute it).
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoCalcFields(TDataSet* DataSet) {
    const TField* percentual = DataSet->FieldByName("Percentual");
    // The limit itself is not marked: 100 shows as usual and 100.01 shows the mark. The comparison
    // uses decimals, as the check before the post does, so both agree at the edge.
    const bool acima = !percentual->IsNull() && percentual->AsDecimal() > Decimal(100);
    DataSet->FieldByName("PERCENTUAL_EXCEDIDO")->SetAsString(acima ? "> 100" : "");
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforeInsert(TDataSet* DataSet) {
    // An empty set may have been opened for another order or before this one had its number.
    // Reopening it with the present order's id sets the parameters right before the first row goes
    // in.
    if (DataSet->IsEmpty()) ReabreFormas(Q_Forma_Pagamento, IdOrdem());
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterInsert(TDataSet* DataSet) {
    // The key is taken from the sequence as soon as the row is created, not when it is stored.
    // VerificaPercentual needs it before the post to leave the row itself out of the sum: against
    // a null id the SQL "<>" would match no rows and the other shares would count as 0.
    DataSet->FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_FORMA_PAGAMENTO_COMPRA"));
    DataSet->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    DataSet->FieldByName("VALOR_PARCELA")->SetAsFloat(0);
    DataSet->FieldByName("CAIXA_DISPONIVEL")->SetAsFloat(0);
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoNewRecord(TDataSet*) {
    view_FormaPagamento->SetFocusedColumn(view_FormaPagamentoCodigo);
}

// The refusals leave the row in edit, except the settled lot's, which also
// drops what was typed.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforePost(TDataSet* DataSet) {
    // While this flag is set, posts pass without checks and without recomputing the instalment.
    if (v_atualizando_situacao) return;
    if (Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty()) {
        // Looks for a closed settlement, not cancelled, of the lot that is current in Q_LoteAbate.
        // Cancel comes before Abort so the typed values are gone when the post stops; the other
        // refusals skip Cancel and leave the row open for correction.
        auto acerto = AbreConsulta(R"(select 1 from talpo_pec.acerto a
  join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
 where al.id_lote_abate = :ID_LOTE_ABATE and a.encerrado = 1 and coalesce(a.cancelado, 0) = 0
 limit 1)",
                                   {{"ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
        if (!acerto->IsEmpty()) {
            MessageDlg("Operação não Permitida!\rOrdem de Compra Faturada!", mtWarning, {mbOK});
            DataSet->Cancel();
            Abort();
        }
    }
    VerificaPercentual(*DataSet);
    // A blank row is dropped after the post: nothing more to check.
    if (Vazio(DataSet->FieldByName("Código"))) return;
    const std::string descricao = DataSet->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString();
    // FORMA_PAGAMENTO is derived from the description before the remaining checks because
    // VerificaPrazoMinimo reads it to choose between the cash and the term commitment. Any other
    // description leaves the code as it was.
    if (descricao == "A Vista") DataSet->FieldByName("FORMA_PAGAMENTO")->SetAsString("VI");
    else if (descricao == "A Prazo") DataSet->FieldByName("FORMA_PAGAMENTO")->SetAsString("PR");
    VerificaDataPagamento(*DataSet);
    if (Vazio(DataSet->FieldByName("ESPECIE_TITULO"))) RecusaPagamento("Informe a espécie corretamente !");
    VerificaPrazoMinimo(*DataSet);
    const double dias = DataSet->FieldByName("DIAS")->AsFloat();
    const double negociado = Ordem().FieldByName("DIAS_PRAZO_NEGOCIADO")->AsFloat();
    // Equality passes: with 30 days negotiated, a form of 28 days is refused and one of 30 is
    // accepted. DIAS was put in the row by AplicaFormaPagamento, so the term compared is the
    // form's and not the distance to a due date typed by the user.
    if (PrazoNegociadoValido() && negociado > dias)
        RecusaPagamento("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui " +
                        Inteiro(Variant(dias)) + " dias de prazo e o Prazo Mínimo negociado é de " +
                        Inteiro(Variant(negociado)) + " dias");
    // Comes last so that the stored instalment, cash and status match the percentage and date that
    // passed the checks, even when the user posts without leaving the edited column.
    AtualizaParcelaFormaPagamento();
}

// A row needs its payment form and a positive share, and the order's other
// stored rows with this one stay within 100 %, as exact decimals.
void TF_OrdemCompraDetalhe::VerificaPercentual(TDataSet& Forma) {
    const TField* percentual = Forma.FieldByName("Percentual");
    // A row with neither form nor share passes here, and Q_Forma_PagamentoAfterPost drops it
    // afterwards. A share without a form is refused, as the row would have nothing to pay by.
    const bool semPercentual = percentual->IsNull() || percentual->AsDecimal() == Decimal(0);
    if (Vazio(Forma.FieldByName("Código"))) {
        if (!semPercentual) RecusaPagamento("Atenção, Forma de Pagamento é um campo necessário");
        return;
    }
    if (percentual->IsNull() || percentual->AsDecimal() <= Decimal(0))
        RecusaPagamento("Atenção, Percentual é um campo necessário");
    if (percentual->AsDecimal() > Decimal(100)) RecusaPagamento(kSomaAcimaDe100);
    // The sum comes from the database, since posted rows are stored one by one, and leaves out
    // this row's own id so its old share is not counted twice. With stored rows of 40 and 60,
    // changing the 60 to 50 gives 40 + 50 = 90 and passes; changing it to 70 gives 110 and is
    // refused. Exactly 100 passes.
    auto outras = AbreConsulta(R"(select /*PRG# 3362*/ coalesce(sum(porcentagem), 0) soma
  from talpo_pec.forma_pagamento_ordem_compra
 where id_ordem_compra_gado = :ORDEM
   and id_forma_pagamen_ordem_compra <> :ID)",
                               {{"ORDEM", Variant(IdOrdem())},
                                {"ID", Forma.FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->AsVariant()}});
    if (outras->FieldByName("SOMA")->AsDecimal() + percentual->AsDecimal() > Decimal(100))
        RecusaPagamento(kSomaAcimaDe100);
}

void TF_OrdemCompraDetalhe::VerificaDataPagamento(const TDataSet& Forma) {
    const TField* data = Forma.FieldByName("Data");
    const TField* abate = Ordem().FieldByName("Data Abate");
    // Whole days are compared, so a time of day in either field has no effect and a payment on the
    // slaughter day itself is accepted. If either date is missing there is nothing to compare and
    // the row passes.
    if (data->IsNull() || abate->IsNull() || Dia(data) >= Dia(abate)) return;
    RecusaPagamento("A Data do Pagamento não pode ser menor do que a Data do Abate !");
}

// The finance parameters' minimum days to the due date: the commitment's own
// when it has one, else the company's default.
void TF_OrdemCompraDetalhe::VerificaPrazoMinimo(TDataSet& Forma) {
    Variant empenho;
    // A transfer purchase takes its commitment from the company's row in talpo_pec.parametros.
    // Other purchases take it from a setting that depends on the row's kind: "VI" uses the cash
    // one and anything else the term one.
    if (Ordem().FieldByName("COMPRA_TRANSFERENCIA")->AsFloat() == 1)
        empenho = u_talpo::BuscaValor("talpo_pec.parametros", "empenho_transferencia", "codigo_empresa", "",
                                      Ordem().FieldByName("Empresa")->AsVariant());
    else
        empenho = u_talpo::ValorConfiguracao(Forma.FieldByName("FORMA_PAGAMENTO")->AsString() == "VI" ? "EMPENHO_A_VISTA"
                                                                                                     : "EMPENHO_A_PRAZO");
    // Without a configured commitment the whole check is skipped, including the company's default
    // minimum.
    if (empenho.IsNull() || Trim(empenho.AsString()).empty()) return;
    // The left join keeps the company's row when the commitment has no minimum of its own;
    // dias_conta is then null, and that null is what selects the default below.
    auto minimo = AbreConsulta(R"(select p.dias_minimo_vencimento dias_padrao, e.dias_conta
  from talpo_fin.parametros p
  left join talpo_fin.parametros_empenho e on e.id_parametro = p.id_parametro and e.codigo_empenho = :EMPENHO
 where p.codigo_empresa = :EMPRESA)",
                               {{"EMPENHO", empenho}, {"EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()}});
    if (minimo->IsEmpty()) return;
    const double dias = Forma.FieldByName("DIAS")->AsFloat();
    const TField* padrao = minimo->FieldByName("DIAS_PADRAO");
    const TField* conta = minimo->FieldByName("DIAS_CONTA");
    std::string mensagem;
    // A commitment's own minimum replaces the default even when it is shorter. With a default of
    // 10 days, an own minimum of 5 and a term of 7, the row passes; without the own minimum, 10 >
    // 7 refuses it. A term equal to the minimum passes.
    if (conta->IsNull() && !padrao->IsNull() && padrao->AsFloat() > dias)
        mensagem = "A forma de pagamento nao será gravada!\rA data informada deverá ser maior que " +
                   Inteiro(padrao->AsVariant()) +
                   " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos! ";
    else if (!conta->IsNull() && conta->AsFloat() > dias)
        mensagem = "A forma de pagamento nao será gravada!\rPara a conta contabil " + Inteiro(empenho) +
                   " a data informada deverá ser maior que " + Inteiro(conta->AsVariant()) +
                   " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!";
    if (mensagem.empty()) return;
    Application->MessageBox(mensagem, Caption(), MB_OK | MB_ICONERROR);
    Abort();
}

// Each posted row is stored at once, whatever becomes of the order's own
// save; a row left blank is dropped.
void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterPost(TDataSet* DataSet) {
    const TField* percentual = DataSet->FieldByName("Percentual");
    // The blank row got past the checks before the post, and CancelUpdates discards it from the
    // cache before it reaches the database. Other rows are applied and their cached changes
    // cleared. Both paths end by reading the rows again, so the grid shows what is stored.
    if (Vazio(DataSet->FieldByName("Código")) && (percentual->IsNull() || percentual->AsDecimal() == Decimal(0))) {
        Q_Forma_Pagamento->CancelUpdates();
    } else {
        Q_Forma_Pagamento->ApplyUpdates();
        Q_Forma_Pagamento->CommitUpdates();
    }
    ReabreFormas(Q_Forma_Pagamento, IdOrdem());
}

// ---- The grid's columns ---------------------------------------------------------------

void TF_OrdemCompraDetalhe::view_FormaPagamentoCodigoPropertiesButtonClick(TComponent*) {
    std::string sql = R"( select codigo_forma_pagamento "Código", descricao "Descrição", data "Data", dias "Dias", tipo "Tipo"  from talpo_mat.forma_pagamento )";
    framework::ValoresPesquisa valores;
    // Only forms of at least the negotiated term, the days bound.
    if (PrazoNegociadoValido()) {
        // The term goes in as a bound parameter, and the clause is added before the "order by",
        // which has to stay at the end of the statement.
        sql += " where dias >= :DIAS_PRAZO_NEGOCIADO ";
        valores.emplace_back("DIAS_PRAZO_NEGOCIADO", Ordem().FieldByName("DIAS_PRAZO_NEGOCIADO")->AsVariant());
    }
    sql += " order by 2";
    const Variant escolhido = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, "", valores);
    if (escolhido.IsNull()) return;
    // The search hands back a single value, so the form's other columns are read here by that
    // code. A cancelled search or a form no longer found leaves the row unchanged.
    auto forma = AbreConsulta(R"(select codigo_forma_pagamento, descricao, data, dias, tipo
  from talpo_mat.forma_pagamento
 where codigo_forma_pagamento = :CODIGO)",
                              {{"CODIGO", escolhido}});
    if (forma->IsEmpty()) return;
    AplicaFormaPagamento(*forma, true);
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoCodigoPropertiesEditValueChanged(TComponent*) {
    const TField* codigo = Q_Forma_Pagamento->FieldByName("Código");
    // An emptied code is not refused here, since a blank row is allowed and is dropped after its
    // post.
    if (Vazio(codigo)) return;
    auto forma = AbreConsulta(R"(select codigo_forma_pagamento, descricao, data, dias, tipo
  from talpo_mat.forma_pagamento
 where codigo_forma_pagamento = :CODIGO)",
                              {{"CODIGO", codigo->AsVariant()}});
    if (forma->IsEmpty()) RecusaPagamento("Forma de Pagamento não cadastrada!");
    // Passing false leaves the edit state alone, as the typed code is already in the row, and
    // skips the instalment, which is recomputed when the focus leaves the code column or when the
    // row is posted.
    AplicaFormaPagamento(*forma, false);
}

// The chosen form's description, kind and days go into the row; its due date
// follows the slaughter date by the form's days unless the days are the same
// as before and the row has a date (one the user may have typed).
void TF_OrdemCompraDetalhe::AplicaFormaPagamento(TQuery& Forma, bool Escolhida) {
    TQuery& linha = *Q_Forma_Pagamento;
    // Read before DIAS is overwritten further down, because the decision to keep the due date
    // compares the former days with the new ones.
    const double diasAntes = linha.FieldByName("DIAS")->AsFloat();
    if (Escolhida && !EmEdicaoOuInsercao(&linha)) linha.Edit();
    const std::string tipo = Forma.FieldByName("TIPO")->AsString();
    const double dias = Forma.FieldByName("DIAS")->AsFloat();
    linha.FieldByName("Código")->SetValue(Forma.FieldByName("CODIGO_FORMA_PAGAMENTO")->AsVariant());
    linha.FieldByName("Descrição")->SetValue(Forma.FieldByName("DESCRICAO")->AsVariant());
    linha.FieldByName("FORMA_PAGAMENTO")->SetAsString(tipo);
    linha.FieldByName("DIAS")->SetAsFloat(dias);
    linha.FieldByName("DESCRICAO_FORMA_PAGAMENTO")->SetAsString(tipo == "VI" ? "A Vista" : tipo == "PR" ? "A Prazo" : "");
    view_FormaPagamentoData->Options.Editing = !AlcadaCompra();
    TField* data = linha.FieldByName("Data");
    // Say a row of 30 days has its date changed by hand to 12 April. Choosing another form of 30
    // days keeps 12 April, while choosing one of 60 days computes the date again.
    const bool mantemData = !data->IsNull() && dias == diasAntes;
    if (!mantemData) {
        const TField* abate = Ordem().FieldByName("Data Abate");
        if (abate->IsNull()) {
            data->Clear();
        } else {
            // Counted from the slaughter day without its time: 10 March plus 30 days gives 9
            // April. With no slaughter date there is nothing to count from, so the due date is
            // cleared instead.
            TDateTime vencimento = IncDay(DateOf(abate->AsDateTime()), static_cast<int>(dias));
            // Under purchase-authority control the user cannot edit the date, so the database
            // function may move it here; a null answer keeps the computed day.
            if (AlcadaCompra()) {
                auto util = AbreConsulta("select pkg_financeiro.dia_util(:EMPRESA, :DATA) dia",
                                         {{"EMPRESA", Variant(F_OrdemCompra ? F_OrdemCompra->Empresa() : 0)},
                                          {"DATA", Variant(vencimento)}});
                if (!util->FieldByName("DIA")->IsNull()) vencimento = util->FieldByName("DIA")->AsDateTime();
            }
            data->SetAsDateTime(vencimento);
        }
    }
    if (Escolhida) AtualizaParcelaFormaPagamento();
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoEspeciePropertiesButtonClick(TComponent*) {
    const Variant escolhido = F_PesquisaGlobal5->Open(
        R"( SELECT SEQUENCIAL_ESPECIE_TITULO "Sequência", CODIGO_ESPECIE "Código", DESCRICAO "Descrição"  from TALPO_FIN.ESPECIE_TITULO  order by 2)",
        2, 1, 1, pgWordSearch, "");
    if (escolhido.IsNull()) return;
    if (!EmEdicaoOuInsercao(Q_Forma_Pagamento)) Q_Forma_Pagamento->Edit();
    AplicaEspecieTitulo(escolhido);
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoEspeciePropertiesEditValueChanged(TComponent*) {
    const TField* especie = Q_Forma_Pagamento->FieldByName("ESPECIE_TITULO");
    if (Vazio(especie)) return;
    // The lookup compares codes exactly, so the typed text is trimmed and put in upper case first.
    // The button's path skips this because its code comes straight from the table.
    AplicaEspecieTitulo(Variant(UpperCase(Trim(especie->AsString()))));
}

void TF_OrdemCompraDetalhe::AplicaEspecieTitulo(const Variant& Codigo) {
    auto especie = AbreConsulta(R"(select sequencial_especie_titulo, codigo_especie
  from talpo_fin.especie_titulo
 where codigo_especie = :CODIGO)",
                                {{"CODIGO", Codigo}});
    TQuery& linha = *Q_Forma_Pagamento;
    // Sequence and code are changed together, so the row does not keep the code of one kind with
    // the sequence of another. For an unknown code both are reset before the refusal, which leaves
    // the bad text out of the row. A kind whose sequence is null or 0 is refused too.
    if (especie->IsEmpty()) {
        linha.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsFloat(0);
        linha.FieldByName("ESPECIE_TITULO")->Clear();
    } else {
        linha.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant());
        linha.FieldByName("ESPECIE_TITULO")->SetValue(especie->FieldByName("CODIGO_ESPECIE")->AsVariant());
    }
    const TField* sequencial = linha.FieldByName("SEQUENCIAL_ESPECIE_TITULO");
    if (sequencial->IsNull() || sequencial->AsFloat() == 0) RecusaPagamento("Atenção, Espécie é um campo necessário");
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoFocusedItemChanged(TcxCustomGridView*, TcxGridColumn* APrevFocusedItem,
                                                                  TcxGridColumn*) {
    if (!Q_Forma_Pagamento->Active() || Q_Forma_Pagamento->IsEmpty()) return;
    if (APrevFocusedItem == view_FormaPagamentoData) VerificaDataPagamento(*Q_Forma_Pagamento);
    // Leaving the date column does not recompute: a date changed on its own gets its day's cash
    // when the row is posted.
    if (APrevFocusedItem == view_FormaPagamentoPercentual || APrevFocusedItem == view_FormaPagamentoCodigo)
        AtualizaParcelaFormaPagamento();
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoCustomDrawCell(TcxCustomGridView*, int RecNo, TcxGridColumn*,
                                                              TcxCellColors& Colors) {
    if (!AlcadaCompra()) return;
    Colors.font = clBlack;
    // The row being painted is usually not the current one, so its status is read by record number
    // without moving the dataset. The colour applies to whichever cell of the row is drawn.
    const TField* status = Q_Forma_Pagamento->FindField("STATUS_CX");
    if (status && Q_Forma_Pagamento->ValueAt(RecNo, status).AsString() == "Excedido") Colors.font = clRed;
}

// ---- Instalments ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaParcelaFormaPagamento() {
    TQuery& linha = *Q_Forma_Pagamento;
    // The results are written into the row's fields, which needs the row in edit or insert; at
    // other times the call does nothing.
    if (!EmEdicaoOuInsercao(&linha)) return;
    // Cash stays 0 when the row has no due date or the day has no entry for the company, and then
    // a positive instalment comes out as exceeded.
    Decimal caixa(0);
    if (!linha.FieldByName("Data")->IsNull()) {
        auto dia = AbreConsulta(R"(select coalesce(caixa_disponivel, 0) caixa_disponivel
  from talpo_pec.alcada_compra_diaria
 where codigo_empresa = :CODIGO_EMPRESA and data = :DATA)",
                                {{"CODIGO_EMPRESA", Variant(F_OrdemCompra ? F_OrdemCompra->Empresa() : 0)},
                                 {"DATA", linha.FieldByName("Data")->AsVariant()}});
        if (!dia->IsEmpty()) caixa = dia->FieldByName("CAIXA_DISPONIVEL")->AsDecimal();
    }
    const Decimal produto = linha.FieldByName("Percentual")->AsDecimal() *
                            Ordem().FieldByName("Valor Total")->AsDecimal();
    // Dividing after multiplying keeps the division as the one step that rounds, at eight
    // decimals. A share of 33.33 of a total of 1,500.00 gives 49,995 / 100 = 499.95.
    const Decimal parcela = produto.Divide(Decimal(100), 8);
    linha.FieldByName("CAIXA_DISPONIVEL")->SetAsDecimal(caixa);
    linha.FieldByName("VALOR_PARCELA")->SetAsDecimal(parcela);
    // Strictly less: with an instalment of 499.95, cash of 499.95 is "OK" and cash of 499.94 is
    // "Excedido".
    linha.FieldByName("STATUS_CX")->SetAsString(caixa < parcela ? "Excedido" : "OK");
}

// After the order's total changed: every row's instalment and the cash its
// day had when the rows were read, written straight to the database.
void TF_OrdemCompraDetalhe::AtualizaParcelasFormaPagamento() {
    TQuery& linhas = *Q_Forma_Pagamento;
    if (!linhas.Active() || linhas.IsEmpty()) return;
    // An open row is posted first so its typed share takes part. That post runs the usual checks
    // and may abort this method before anything is written; when it succeeds it also reopens the
    // rows, so the loop walks fresh data.
    if (EmEdicaoOuInsercao(&linhas)) linhas.Post();
    const Decimal total = Ordem().FieldByName("Valor Total")->AsDecimal();
    linhas.DisableControls();
    try {
        // Updating by SQL leaves the dataset's rows out of edit, so the post handlers do not run
        // per row. The controls are disabled to keep the grid still during the walk, and are
        // enabled again on both the normal and the failing path. The rows are reread at the end
        // because the loop did not change the loaded ones.
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            ExecutaComando(R"(update /*PRG# 3362*/ talpo_pec.forma_pagamento_ordem_compra
   set valor_parcela = :VALOR_PARCELA, caixa_disponivel = :CAIXA_DISPONIVEL
 where id_forma_pagamen_ordem_compra = :ID and id_ordem_compra_gado = :ORDEM)",
                           {{"VALOR_PARCELA", Variant((linhas.FieldByName("Percentual")->AsDecimal() * total).Divide(Decimal(100), 8))},
                            {"CAIXA_DISPONIVEL", linhas.FieldByName("CAIXA_DISPONIVEL")->AsVariant()},
                            {"ID", linhas.FieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")->AsVariant()},
                            {"ORDEM", Ordem().FieldByName("ID_ORDEM_COMPRA_GADO")->AsVariant()}});
    } catch (...) {
        linhas.EnableControls();
        throw;
    }
    linhas.EnableControls();
    ReabreFormas(Q_Forma_Pagamento, IdOrdem());
}

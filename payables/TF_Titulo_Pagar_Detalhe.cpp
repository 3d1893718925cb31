/*
 * Edits one payable title in a tabbed window that works on the list form's own title query when
 * there is one. CreateComponents binds the controls and events, FormCreate fills the origin
 * choices, and FormShow opens the dependent queries and then applies layers of locks. A later
 * layer may overrule an earlier one, so their order matters. Leaving an amount or date field
 * applies the rules between fields and usually recalculates the net value on the row. FormClose
 * asks about saving, checks the distribution and the term, and enables the controls again for the
 * next title.
 */
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Workstation.h"

#include <cmath>

using namespace platform;

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// The origins the choice offers, in order; the academic one only where
// the academic module is in use.
constexpr const char* Origens[][2] = {{"Notas de Entradas", "M"}, {"Contratos", "T"},      {"Adiantamento", "A"},
                                      {"Outras Despesas", "D"},   {"Previsões", "P"},      {"Acadêmico", "C"},
                                      {"Conversão", "O"},         {"Folha Pagamento", "L"}};
// Position of "A" in the table above. It holds with or without the academic origin, which comes
// later in the list. The entries after "C" do shift: "O" is item 6 with it and 5 without, which is
// why FormCreate looks those positions up.
constexpr int ItemAdiantamento = 2;

template <typename T>
T* Campo(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source, const char* field) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    control->SetDataSource(source);
    control->SetDataField(field);
    return control;
}

TSpeedButton* Botao(TComponent* owner, TWinControl* parent, const char* name, const char* caption = "...") {
    auto* button = CreateComponent<TSpeedButton>(owner, name);
    button->SetParent(parent);
    button->SetCaption(caption);
    return button;
}

// An editable field is white, a locked one grey.
void Colore(TControl* control) { control->SetColor(control->Enabled() ? clWindow : clBtnFace); }

bool Editando(const TDataSet* dataSet) { return framework::EmEdicao(dataSet); }

// A null amount counts as zero, so the rules and sums below need no null tests of their own.
platform::Decimal Valor(const TDataSet* titulo, const char* campo) {
    const TField* field = titulo->FieldByName(campo);
    return field->IsNull() ? platform::Decimal() : field->AsDecimal();
}

} // namespace

void TF_Titulo_Pagar_Detalhe::CreateComponents() {
    // Must come first: ToolBar1 is used as a parent below and is not created here.
    TF_DetailGrid2::CreateComponents();
    SetCaption("Título Pagar Detalhe");
    auto* lista = dynamic_cast<TF_Titulo_Pagar*>(Owner());
    // When the owner is not the list, the title's fields are built with a null data source and
    // show nothing.
    TDataSource* titulo = lista ? lista->DS_TituloPagar : nullptr;

    Panel1 = CreateComponent<TPanel>(this, "Panel1");
    Panel1->SetParent(this);
    DBEdit_Chave = Campo<TDBEdit>(this, Panel1, "DBEdit_Chave", titulo, "SEQUENCIAL_TITULO_PAGAR");
    DBEdit_Chave->SetReadOnly(true);
    DBEdit13 = Campo<TDBEdit>(this, Panel1, "DBEdit13", titulo, "CODIGO_EMPRESA_LOCAL");
    B_Local = Botao(this, Panel1, "B_Local");
    DBEdit20 = Campo<TDBEdit>(this, Panel1, "DBEdit20", titulo, "CODIGO_EMPRESA");
    b_Empresa = Botao(this, Panel1, "b_Empresa");
    DBEdit15 = Campo<TDBEdit>(this, Panel1, "DBEdit15", titulo, "CODIGO_ESPECIE");
    B_Especie = Botao(this, Panel1, "B_Especie");
    DBEdit1 = Campo<TDBEdit>(this, Panel1, "DBEdit1", titulo, "NUMERO_TITULO");
    DBEdit2 = Campo<TDBEdit>(this, Panel1, "DBEdit2", titulo, "CODIGO_FORNECEDOR");
    b_Fornecedor = Botao(this, Panel1, "b_Fornecedor");
    RG_Origem = Campo<TDBRadioGroup>(this, Panel1, "RG_Origem", titulo, "ORIGEM");
    RG_Origem->SetCaption("Origem");
    Label32 = CreateComponent<TLabel>(this, "Label32");
    Label32->SetParent(Panel1);

    PageControl1 = CreateComponent<TPageControl>(this, "PageControl1");
    PageControl1->SetParent(this);
    // The pages in their order; each page's controls come with its part below.
    struct Pagina {
        TTabSheet** aba;
        const char* nome;
        const char* legenda;
    };
    const Pagina paginas[] = {{&TabSheet1, "TabSheet1", "Documento"},
                              {&TabSheet2, "TabSheet2", "Distribuição Financeira"},
                              {&tbFavorecido, "tbFavorecido", "Favorecido"},
                              {&TabSheet4, "TabSheet4", "Modalidade Pagamento"},
                              {&TabSheet3, "TabSheet3", "Histórico Pagamento"},
                              {&TabSheet5, "TabSheet5", "Ocorrências"},
                              {&tabAnexos, "tabAnexos", "Anexos"},
                              {&TabSheet6, "TabSheet6", "Nota Entrada"},
                              {&TabSheet7, "TabSheet7", "Histórico Cancelamento PagFor"},
                              {&tbs_Conversao, "tbs_Conversao", "Conversão"},
                              {&tabTitulosAdiantamento, "tabTitulosAdiantamento", "Títulos de Adiantamento"},
                              {&tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa"},
                              {&tbsHistoricoAprovacao, "tbsHistoricoAprovacao", "Histórico Aprovação"}};
    // The pages must exist before the controls below, which take them as parents. The table holds
    // the addresses of the tab fields, so one loop creates each page and stores it.
    for (const Pagina& pagina : paginas) *pagina.aba = framework::Aba(this, PageControl1, pagina.nome, pagina.legenda);

    Label6 = CreateComponent<TLabel>(this, "Label6");
    Label6->SetParent(TabSheet1);
    Label6->SetCaption("Emissão");
    DBDateEdit1 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit1", titulo, "DATA_EMISSAO");
    DBDateEdit2 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit2", titulo, "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit3", titulo, "DATA_VENCIMENTO");
    DBEdit7 = Campo<TDBEdit>(this, TabSheet1, "DBEdit7", titulo, "VALOR");
    DBEdit4 = Campo<TDBEdit>(this, TabSheet1, "DBEdit4", titulo, "CODIGO_INDICE");
    b_indice = Botao(this, TabSheet1, "b_indice");
    AdrockDBCalcEdit4 = Campo<TDBEdit>(this, TabSheet1, "AdrockDBCalcEdit4", titulo, "DESCONTO");
    DBComboBox1 = Campo<TDBComboBox>(this, TabSheet1, "DBComboBox1", titulo, "DESC_TIPO_DESCONTO");
    // CalculaValorLiquidoTitulo compares with "%" alone: "$", or an empty type, makes the discount
    // an amount.
    DBComboBox1->Items.SetText("%\n$");
    DBDateEdit4 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit4", titulo, "DATA_DESCONTO");
    DBEdit16 = Campo<TDBEdit>(this, TabSheet1, "DBEdit16", titulo, "DESCONTO_DIARIO");
    DBEdit8 = Campo<TDBEdit>(this, TabSheet1, "DBEdit8", titulo, "MULTA");
    dbMultaPerc = Campo<TDBEdit>(this, TabSheet1, "dbMultaPerc", titulo, "JUROS_MULTA");
    DBEdit9 = Campo<TDBEdit>(this, TabSheet1, "DBEdit9", titulo, "MORA_DIARIA");
    dbMoraPerc = Campo<TDBEdit>(this, TabSheet1, "dbMoraPerc", titulo, "JUROS_MORA");
    DBEdit12 = Campo<TDBEdit>(this, TabSheet1, "DBEdit12", titulo, "VALOR_JUROS");
    DBEdit14 = Campo<TDBEdit>(this, TabSheet1, "DBEdit14", titulo, "DESPESAS");
    dbEdtTaxaBoleto = Campo<TDBEdit>(this, TabSheet1, "dbEdtTaxaBoleto", titulo, "TAXA_BOLETO");
    DBText_ValorLiquido = Campo<TDBText>(this, TabSheet1, "DBText_ValorLiquido", titulo, "VALOR_LIQUIDO");
    Label45 = CreateComponent<TLabel>(this, "Label45");
    Label45->SetParent(TabSheet1);
    Label45->SetCaption("Cotação Dia");
    DBText28 = Campo<TDBText>(this, TabSheet1, "DBText28", titulo, "COTACAO_DIA");
    pnlFechamentoCambio = CreateComponent<TPanel>(this, "pnlFechamentoCambio");
    pnlFechamentoCambio->SetParent(TabSheet1);
    pnlFechamentoCambio->SetCaption("Fechamento Câmbio");
    cxDBDateEdit1 = Campo<TDBDateEdit>(this, pnlFechamentoCambio, "cxDBDateEdit1", titulo, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3 = Campo<TDBEdit>(this, pnlFechamentoCambio, "DBEdit3", titulo, "VALOR_FECHAMENTO_CAMBIO");
    DBEdit10 = Campo<TDBEdit>(this, TabSheet1, "DBEdit10", titulo, "CODIGO_BANCO");
    b_Banco = Botao(this, TabSheet1, "b_Banco");
    edmObservacao = Campo<TDBMemo>(this, TabSheet1, "edmObservacao", titulo, "OBSERVACAO");
    edmObservacao->SetMaxLength(1024);
    edmObservacaoPagEletronico = Campo<TDBMemo>(this, TabSheet1, "edmObservacaoPagEletronico", titulo, "OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico->SetMaxLength(40);
    ToolButton1 = CreateComponent<TToolButton>(this, "ToolButton1");
    ToolButton1->SetParent(ToolBar1);
    ToolButton1->SetStyle(tbsDivider);
    b_parcela = Botao(this, ToolBar1, "b_parcela", "G&erar Parcelas");

    Q_Total = CreateComponent<TQuery>(this, "Q_Total");
    Q_Total->SetDatabaseName("Data_Base"); // its statement comes with the origin pages
    DS_Total = CreateComponent<TDataSource>(this, "DS_Total");
    DS_Total->SetDataSet(Q_Total);
    // The advance's totals panel: amount, compensated, reimbursed and balance.
    p_Total = CreateComponent<TPanel>(this, "p_Total");
    p_Total->SetParent(TabSheet6);
    const char* totais[][3] = {{"Label_ValorTitulo", "Valor Título", "VALOR_ADIANTAMENTO"},
                               {"Label_Compensado", "Compensado", "T_COMPENSADO"},
                               {"Label_Ressarcido", "Ressarcido", "T_RESARCIDO"},
                               {"Label_Saldo", "Saldo", "SALDO"}};
    for (const auto& total : totais) {
        auto* rotulo = CreateComponent<TLabel>(this, total[0]);
        rotulo->SetParent(p_Total);
        rotulo->SetCaption(total[1]);
        auto* valor = Campo<TDBText>(this, p_Total, ("DBText_" + std::string(total[2])).c_str(), DS_Total, total[2]);
        // Only the balance text is kept in a field of its own; the other totals live on the panel
        // without one.
        if (std::string(total[2]) == "SALDO") DBText_Saldo = valor;
    }
    Q_Total->AfterOpen = [this](TDataSet*) {
        for (const char* campo : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
            Q_Total->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
    };
    Q_Cotacao = CreateComponent<TQuery>(this, "Q_Cotacao");
    Q_Cotacao->SetDatabaseName("Data_Base");
    // Two rates for the title's currency. For origin "T" the first is the VALOR parameter handed
    // straight back; for the rest it is the index value on the HOJE date. Q_CotacaoBeforeOpen
    // supplies the parameters, and HOJE receives the issue date there.
    Q_Cotacao->SQL().SetText(R"(SELECT /*PRG #4044*/
       CASE WHEN CAST(:ORIGEM AS varchar) = 'T' THEN CAST(:VALOR AS numeric)
            ELSE TALPO_FIN.VALOR_INDICE(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp)) END VALOR_CAMBIO,
       TALPO_FIN.VALOR_INDICE(CAST(:CODIGO_INDICE AS numeric), CAST(:HOJE AS timestamp)) COTACAO_HOJE)");
    Q_Cotacao->BeforeOpen = [this](TDataSet* d) { Q_CotacaoBeforeOpen(d); };
    Q_Cotacao->AfterOpen = [this](TDataSet* d) { Q_CotacaoAfterOpen(d); };
    Q_ValorAtualizado = CreateComponent<TQuery>(this, "Q_ValorAtualizado");
    Q_ValorAtualizado->SetDatabaseName("Data_Base");
    // The title's key must stay the first parameter, because AbrePorTitulo fills it by position
    // and not by name.
    Q_ValorAtualizado->SQL().SetText(
        "SELECT /* PRG #4044 */ PKG_TITULO_PAGAR.VALOR_ATUALIZADO(CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric), "
        "date_trunc('day', statement_timestamp())::timestamp) VALOR_ATUALIZADO");
    CriaDistribuicaoFinanceira();
    CriaModalidade();
    CriaBotoesModalidade();
    CriaHistoricoPagamento();
    CriaOcorrencias();
    CriaAnexos();

    dbMultaPerc->OnExit = [this](TComponent* s) { dbMultaPercExit(s); };
    dbMoraPerc->OnExit = [this](TComponent* s) { dbMoraPercExit(s); };
    DBEdit12->OnExit = [this](TComponent* s) { DBEdit12Exit(s); };
    DBEdit9->OnExit = [this](TComponent* s) { DBEdit9Exit(s); };
    DBEdit16->OnExit = [this](TComponent* s) { DBEdit16Exit(s); };
    AdrockDBCalcEdit4->OnExit = [this](TComponent* s) { AdrockDBCalcEdit4Exit(s); };
    DBComboBox1->OnExit = [this](TComponent* s) { DBComboBox1Exit(s); };
    DBEdit8->OnExit = [this](TComponent* s) { DBEdit8Exit(s); };
    // The discount's limit date shares the fine's handler, since that is where the date is
    // compared with the due date.
    DBDateEdit4->OnExit = [this](TComponent* s) { DBEdit8Exit(s); };
    dbEdtTaxaBoleto->OnExit = [this](TComponent* s) { dbEdtTaxaBoletoExit(s); };
    DBDateEdit2->OnExit = [this](TComponent* s) { DBDateEdit2Exit(s); };
    DBDateEdit3->OnExit = [this](TComponent* s) { DBDateEdit3Exit(s); };
    DBEdit4->OnExit = [this](TComponent* s) { DBEdit4Exit(s); };
    DBEdit7->OnExit = [this](TComponent* s) { DBEdit7Exit(s); };
    // The exchange closing amount runs the same recalculation as the title's amount.
    DBEdit3->OnExit = [this](TComponent* s) { DBEdit7Exit(s); };
    CriaConsultasCabecalho();
    CriaOrigens();
    LigaTeclasF3();
    PageControl1->OnChange = [this](TComponent* s) { PageControl1Change(s); };
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    Novo1->OnClick = [this](TComponent* s) { Novo1Click(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

// ---- Creation and opening ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormCreate(TComponent* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    nao_gravou = false;
    LigaDesvinculoNaGravacao();
    CriaDialogosDistribuicao();
    CriaJanelaModalidade();
    F_Titulo_Pagar_Detalhe_Ocorrencia = NewForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>(Application);
    CriaDialogoAnexos();
    RG_Origem->Items.Clear();
    RG_Origem->Values.Clear();
    const bool academico = u_talpo::ValorConfiguracao("utiliza_academico").AsString() == "1";
    for (const auto& origem : Origens) {
        if (!academico && std::string(origem[1]) == "C") continue;
        RG_Origem->Items.Add(origem[0]);
        // Items and Values run in parallel: the text shown at a position stands for the letter
        // stored in ORIGEM, so an origin left out must be left out of both.
        RG_Origem->Values.Add(origem[1]);
    }
    // Looked up once the list is filled, as the positions depend on whether the academic origin
    // went in.
    itemConversao = ItemDaOrigem("O");
    itemFolha = ItemDaOrigem("L");
    // An advance's title cannot be chosen by hand. FormShow and AjustaOrigens disable the item
    // again after changing the group.
    RG_Origem->SetItemEnabled(ItemAdiantamento, false);
}

void TF_Titulo_Pagar_Detalhe::FormDestroy(TComponent*) {
    // The occurrence window was created with Application as its owner, so it would outlive this
    // form if it were not freed here. FreeAndNil also clears the global pointers, leaving no stale
    // address behind.
    FreeAndNil(F_Titulo_Pagar_Detalhe_Ocorrencia);
    FreeAndNil(F_Titulo_Pagar_Detalhe_Anexos);
}

// Sets the first parameter by position, so each query given to this must have the title's key
// there. It reads MainTable's current row: closing and opening again is what makes a detail query
// follow the title.
void TF_Titulo_Pagar_Detalhe::AbrePorTitulo(TQuery* query) {
    query->Close();
    query->Params()[0]->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    query->Open();
}

void TF_Titulo_Pagar_Detalhe::FormShow(TComponent* Sender) {
    TQuery* titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : MainTable;
    // Set before anything below, because AbrePorTitulo and the lock rules read the title through
    // MainTable.
    MainTable = titulo;
    AbrePorTitulo(Q_Total);
    LayoutNotaEntrada();
    if (u_talpo::ValorConfiguracao("CALCULO_FATURAMENTO").AsString() == "METODO_C") Label6->SetCaption("Movimento");
    // The first control still enabled, in the order origin, place, company, with the title's kind
    // as the last resort. It is chosen from the state before the locks further down are applied.
    FirstTabField = RG_Origem->Enabled() ? static_cast<TWinControl*>(RG_Origem)
                    : DBEdit13->Enabled() ? static_cast<TWinControl*>(DBEdit13)
                    : DBEdit20->Enabled() ? static_cast<TWinControl*>(DBEdit20)
                                          : static_cast<TWinControl*>(DBEdit15);
    TF_DetailGrid2::FormShow(Sender);
    plano_contas_unificado = static_cast<int>(u_talpo::ValorConfiguracao("plano_contas_unificado").AsFloat());
    PageControl1->SetActivePage(TabSheet1);

    // The other amounts copy the display format of VALOR, so they show the same number of places
    // as the title's amount.
    const std::string formato = titulo->FieldByName("VALOR")->DisplayFormat();
    for (const char* campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                              "DESCONTO_DIARIO"})
        titulo->FieldByName(campo)->SetDisplayFormat(formato);
    AbreHistoricoPagamento();
    AbreCotacao();
    AbrePorTitulo(Q_Custo_Titulo_Pagar);
    ReabreModalidades();
    AbrePorTitulo(Q_NotaEntrada);
    AbrePorTitulo(Q_TipoBaixa);
    AbreOcorrencias();
    AbreAnexos();
    // The default is written just on a row in edit, and before the rules below, which decide by
    // the origin.
    if (Editando(titulo) && titulo->FieldByName("ORIGEM")->AsString().empty()) titulo->FieldByName("ORIGEM")->SetAsString("M");
    AvisaPedidoCheque();

    // False: shows or hides the day's quotation without writing it to the row.
    ExibeCotacaoDia(false);
    TabSheet6->SetCaption(titulo->FieldByName("ORIGEM")->AsString() == "A" ? "Compensação" : "Nota Entrada");
    // Comes before AtivaDesativaControle, which uses the altera_distribuicao flag that this may
    // read from the user's record.
    RegrasPorAprovacao();
    // An integrated title that also carries a number in this field gets its origin back, even
    // where the approval rules have just locked it.
    if (!titulo->FieldByName("DATA_INTEGRACAO")->IsNull() && Valor(titulo, "NUMERO_RECNO_DATAFLEX") != Decimal())
        RG_Origem->SetEnabled(true);
    gerou_parcela = 0;
    AtivaDesativaControle();
    RegrasLocalMetodoC();
    // A title with payments keeps its currency.
    if (DBEdit4->Enabled()) {
        const bool comPagamentos = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
        DBEdit4->SetEnabled(!comPagamentos);
        b_indice->SetEnabled(!comPagamentos);
        Colore(DBEdit4);
    }
    // A new title must be able to receive its company, so this overrules the replication rule
    // applied a few steps above.
    if (titulo->State() == TDataSetState::dsInsert) {
        DBEdit20->SetEnabled(true);
        DBEdit20->SetReadOnly(false);
        b_Empresa->SetEnabled(true);
    }
    DefineLocalCobranca();
    // Read after the default was filled in, so a new title without an origin counts as "M" from
    // here on.
    const std::string origem = titulo->FieldByName("ORIGEM")->AsString();
    // Origins that cannot be chosen here.
    RG_Origem->SetItemEnabled(itemConversao, false);
    // The payroll item stays available while the row is merely shown, and is closed once the row
    // is in edit.
    RG_Origem->SetItemEnabled(itemFolha, !Editando(titulo));
    if (origem == "O") RG_Origem->SetEnabled(false);
    TravaFolhaPagamento();
    AjustaFechamentoCambio();
    RG_Origem->SetItemEnabled(ItemAdiantamento, false);
    // An advance's title keeps the advance's supplier and origin.
    if (origem == "A")
        for (TControl* c : std::initializer_list<TControl*>{RG_Origem, DBEdit2, b_Fornecedor, b_parcela}) c->SetEnabled(false);
    // Placed after the earlier rules because it locks whole containers and then opens a few
    // controls; run sooner, those rules could enable fields again.
    TravaTributacao();
    habilita_origem_previsao();
    AbrePaginasOrigem();
    SemNovo();
    if (origem == "M")
        for (TControl* c : std::initializer_list<TControl*>{DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}) c->SetEnabled(false);
    // Colore goes by the enabled state, so the colours are painted after the locks.
    for (TControl* c : std::initializer_list<TControl*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3,
                                                        DBEdit7, DBEdit2, DBEdit4})
        Colore(c);
    // The issue date may be typed only where the list allows it.
    DBDateEdit1->SetEnabled(F_Titulo_Pagar && F_Titulo_Pagar->habilitarDataEmissao(titulo));
    Colore(DBDateEdit1);
}

void TF_Titulo_Pagar_Detalhe::RegraEmpresaPorReplicacao() {
    // With data replication on, the company is fixed. Enabled and read-only are kept opposite, so
    // the field cannot be enabled and still refuse typing.
    const bool replica = u_talpo::ValorConfiguracao("utiliza_replicacao_dados").AsString() == "1";
    DBEdit20->SetEnabled(!replica);
    b_Empresa->SetEnabled(!replica);
    DBEdit20->SetReadOnly(replica);
}

// The edits and buttons that approval and origin rules lock.
void TF_Titulo_Pagar_Detalhe::RegrasPorAprovacao() {
    TDataSet* titulo = MainTable;
    const std::string origem = titulo->FieldByName("ORIGEM")->AsString();
    // These origins show Label32 and the sixth page, whose contents depend on the origin.
    const bool origemComNota = origem == "M" || origem == "T" || origem == "A";
    auto habilita = [](std::initializer_list<TControl*> controles, bool habilitado) {
        for (TControl* c : controles) c->SetEnabled(habilitado);
    };
    // A new title has no approval yet: its main fields open and neither the approval setting nor
    // the user's right is looked at.
    if (titulo->State() == TDataSetState::dsInsert) {
        habilita({RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice,
                  DBEdit7, DBEdit2, b_Fornecedor},
                 true);
        Label32->SetVisible(origemComNota);
        TabSheet6->SetTabVisible(origemComNota);
        return;
    }
    // Without payment approval this leaves the controls as it found them. FormClose enables them
    // for that reason: a lock left by one title would otherwise reach the next.
    if (u_talpo::ValorConfiguracao("APROVACAO_PAGAMENTO").AsString() != "1") return;
    const std::string situacao = titulo->FieldByName("SITUACAO_APROVACAO")->AsString();
    // A status other than "A" and "V", an empty one included, still allows the title's main fields
    // and its discount to be changed.
    if (situacao != "A" && situacao != "V") {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                  b_Fornecedor, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4},
                 true);
        DBComboBox1->SetColor(clWindow);
        Label32->SetVisible(origemComNota);
        TabSheet6->SetTabVisible(origemComNota);
        RegraEmpresaPorReplicacao();
        return;
    }
    // From here on the status is "A" or "V". An origin other than "P" loses its main fields and
    // discount but keeps the title number and the remarks open; origin "P" stays editable and
    // hides the sixth page.
    if (origem != "P") {
        habilita({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie}, false);
        DBEdit1->SetEnabled(true);
        habilita({DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor,
                  AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4},
                 false);
        DBComboBox1->SetColor(clMenu);
        TabSheet6->SetTabVisible(true);
        edmObservacao->SetReadOnly(false);
        edmObservacaoPagEletronico->SetReadOnly(false);
    } else {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
        TabSheet6->SetTabVisible(false);
    }
    RegraEmpresaPorReplicacao();
    // Whether the user may change the cost distribution of such a title.
    TQuery direito(nullptr);
    direito.SetDatabaseName("Data_Base");
    direito.SQL().SetText("SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM TALPO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    direito.ParamByName("USUARIO")->SetAsString(Trim(u_talpo::UsuarioBanco()));
    direito.Open();
    // No employee row, or a null right, leaves altera_distribuicao and the three buttons as they
    // were; only a stored value decides.
    const bool comDireito = !direito.IsEmpty() && !direito.Fields(0)->IsNull();
    if (comDireito) altera_distribuicao = direito.Fields(0)->AsInteger() != 0;
    if (comDireito)
        for (TSpeedButton* b : {b_adiciona, b_modifica, b_exclui}) b->SetEnabled(altera_distribuicao);
}

// A payroll title is the payroll's: only its electronic-payment remark may change.
void TF_Titulo_Pagar_Detalhe::TravaFolhaPagamento() {
    if (MainTable->FieldByName("ORIGEM")->AsString() != "L") return;
    for (TControl* c : std::initializer_list<TControl*>{
             DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8,
             DBEdit9, DBEdit14, DBEdit16, DBEdit10, dbEdtTaxaBoleto, B_Local, b_Empresa, B_Especie, b_Fornecedor, b_indice,
             b_Banco, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao, DBComboBox1, AdrockDBCalcEdit4,
             RG_Origem})
        c->SetEnabled(false);
    // Both properties are set because AtivaDesativaControle may have made this remark read-only
    // before.
    edmObservacaoPagEletronico->SetEnabled(true);
    edmObservacaoPagEletronico->SetReadOnly(false);
}

// A title of a tax withholding is read-only but for changing its cost lines
// and instructions, deleting an instruction, its remarks and its occurrences.
void TF_Titulo_Pagar_Detalhe::TravaTributacao() {
    if (MainTable->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull()) return;
    // The two containers are closed completely first and the exceptions opened after; in the other
    // order the wide lock would undo them.
    u_talpo::HabilitaControles(Panel1, false);
    u_talpo::HabilitaControles(PageControl1, false);
    for (TControl* c : std::initializer_list<TControl*>{b_modifica, SpeedButton2, SpeedButton3}) c->SetEnabled(true);
    // b_parcela sits on the toolbar, outside both containers, so it has to be disabled by name.
    for (TControl* c : std::initializer_list<TControl*>{b_adiciona, b_exclui, b_parcela}) c->SetEnabled(false);
    for (TDBMemo* memo : {edmObservacao, edmObservacaoPagEletronico}) {
        memo->SetEnabled(true);
        memo->SetReadOnly(false);
    }
    // The page is enabled along with its buttons, because buttons on a disabled page could not be
    // pressed.
    for (TControl* c : std::initializer_list<TControl*>{TabSheet5, b_add_ocorrencia, b_del_ocorrencia}) c->SetEnabled(true);
}

// A contract's title is not followed by a new one, nor is an advance's: its
// window serves the one advance, and a row started there would be a second
// title that no advance knows. The toolbar closes the gap.
void TF_Titulo_Pagar_Detalhe::SemNovo() {
    const std::string origem = MainTable->FieldByName("ORIGEM")->AsString();
    if (origem != "T" && origem != "A") return;
    B_Novo->SetVisible(false);
    B_Novo->SetEnabled(false);
    // Save moves into the place of New: buttons of 76 put Exit at 76 and the divider at 152, and
    // the 8 for the divider puts the instalments button at 160.
    B_Grava->SetLeft(0);
    B_Sair->SetLeft(76);
    ToolButton1->SetLeft(152);
    b_parcela->SetLeft(160);
    Novo1->SetVisible(false);
    Novo1->SetEnabled(false);
    Novo1->SetShortCut(TShortCut{});
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    // The charge, bank, number and currency controls that open and close as one group in both
    // branches.
    TControl* const valores[] = {DBEdit4,  dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8,         DBEdit9,  DBEdit16,
                                 DBEdit10, DBEdit14,    DBEdit1,    b_indice, dbEdtTaxaBoleto, b_Banco};
    // With the switch on the usual controls are opened and the method ends. FormShow applies the
    // payroll, tax and origin locks after this call, so they still hold.
    if (AtivaOuDesativa) {
        RegraEmpresaPorReplicacao();
        DBEdit13->SetEnabled(true);
        B_Local->SetEnabled(true);
        RG_Origem->SetReadOnly(false);
        B_Novo->SetVisible(true);
        Novo1->SetEnabled(true);
        b_parcela->SetEnabled(true);
        for (TSpeedButton* b : {b_adiciona, b_modifica, b_exclui}) b->SetEnabled(true);
        for (TMenuItem* item : {Adiciona1, Modifica1, Exclui1}) item->SetEnabled(true);
        for (TControl* c : valores) c->SetEnabled(true);
        DBEdit1->SetEnabled(true);
        edmObservacao->SetReadOnly(false);
        edmObservacaoPagEletronico->SetReadOnly(false);
        return;
    }
    DBEdit13->SetEnabled(false);
    B_Local->SetEnabled(false);
    RG_Origem->SetReadOnly(true);
    b_parcela->SetEnabled(true);
    // The distribution buttons follow the user's right even on a locked title, while the menu
    // items below are switched off regardless of it.
    for (TSpeedButton* b : {b_adiciona, b_modifica, b_exclui}) b->SetEnabled(altera_distribuicao);
    for (TMenuItem* item : {Novo1, Adiciona1, Modifica1, Exclui1}) item->SetEnabled(false);
    B_Novo->SetEnabled(false);
    for (TControl* c : valores) c->SetEnabled(false);
    RegraEmpresaPorReplicacao();
    // The lock of approved titles is the title's company's.
    const bool altera = F_Titulo_Pagar && MainTable && MainTable->Active() && !MainTable->IsEmpty() &&
                        F_Titulo_Pagar->AlteraTituloPagar(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant()) != 0;
    // DBEdit1 was disabled with the group above and is decided again here by the company's
    // setting, so this loop must come second.
    for (TControl* c : std::initializer_list<TControl*>{DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit2, DBDateEdit3,
                                                        DBEdit7, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit1})
        c->SetEnabled(altera);
    DBComboBox1->SetColor(altera ? clWindow : clMenu);
    // This can only close the issue date; whether it opens is decided at the end of FormShow.
    if (!altera) DBDateEdit1->SetEnabled(false);
    edmObservacao->SetReadOnly(!altera);
    edmObservacaoPagEletronico->SetReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::AjustaOrigens() {
    // May be called before a title is open, and then does nothing.
    if (!MainTable || !MainTable->Active()) return;
    const std::string origem = MainTable->FieldByName("ORIGEM")->AsString();
    // A converted title keeps its origin, so the whole group is locked. For the others just the
    // items that may not be chosen by hand are closed, so the user can still pick among the rest.
    if (origem == "O") {
        RG_Origem->SetEnabled(false);
    } else {
        RG_Origem->SetItemEnabled(itemConversao, false);
        RG_Origem->SetItemEnabled(itemFolha, false);
    }
    RG_Origem->SetItemEnabled(ItemAdiantamento, false);
}

bool TF_Titulo_Pagar_Detalhe::PossuiCustos() const {
    return Q_Custo_Titulo_Pagar->Active() && !Q_Custo_Titulo_Pagar->IsEmpty();
}

// ---- Save, New and close -----------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_GravaClick(TComponent* Sender) {
    // Trimmed, so a number made of blanks is refused like an empty one. The early return leaves
    // the window open and the row untouched.
    if (Trim(MainTable->FieldByName("NUMERO_TITULO")->AsString()).empty()) {
        MessageDlg("Numero do Titulo Precisa Ser Preenchido !", mtError, {mbOK}, 0);
        return;
    }
    if (Trim(MainTable->FieldByName("CODIGO_ESPECIE")->AsString()).empty()) {
        MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", mtError, {mbOK}, 0);
        return;
    }
    // The inherited save meets a row in edit even when nothing was typed.
    if (!Editando(MainTable)) MainTable->Edit();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(TComponent* Sender) {
    GeraCustoTituloPagar();
    Verifica_Rateio(); // a silent abort stops New
    if (!Editando(MainTable)) MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    // From here on, controls that the former title may have had locked are opened for the new row.
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
    DBEdit20->SetEnabled(true);
    DBEdit20->SetReadOnly(false);
    DBEdit20->SetColor(clWindow);
    for (TControl* c : std::initializer_list<TControl*>{b_Empresa, AdrockDBCalcEdit4, DBDateEdit4}) c->SetEnabled(true);
    edmObservacao->SetReadOnly(false);
    edmObservacaoPagEletronico->SetReadOnly(false);
}

// The menu item and its shortcut act as the button does, and not where the
// button may not be pressed.
void TF_Titulo_Pagar_Detalhe::Novo1Click(TComponent*) {
    if (B_Novo->Enabled() && B_Novo->Visible()) B_Novo->Click();
}

void TF_Titulo_Pagar_Detalhe::FormClose(TComponent*, TCloseAction& Action) {
    // Asks, and saves through the callback when told to. Action comes back as caNone when the
    // window must stay open.
    const int resposta = PerguntaSeGrava("Dados alterados. Deseja gravar o registro?", Action, [this] { Grava(); });
    if (resposta == mrNo) {
        nao_gravou = true;
        desvincula_notas = false; // the origin change that asked for it is gone too
    }
    if (Action == caNone) return;
    // A user who may not change the title cannot mend it either: the
    // distribution and term checks would keep the window from closing.
    if (AtivaOuDesativa && !NO_Update) {
        // Only the silent abort is turned into a refused close. Another kind of exception is not
        // caught here and goes on to the caller.
        try {
            Verifica_Rateio();
        } catch (const EAbort&) {
            Action = caNone;
            return;
        }
        if (!PrazoMinimoAtendido()) {
            Action = caNone;
            return;
        }
    }
    // FormShow sets gerou_parcela to 0, so the value 1 means instalments were made during this
    // opening and the list has to search again.
    if (AtivaOuDesativa && gerou_parcela == 1) ReiniciaPesquisaLista();
    desvincula_notas = false;
    // Everything the show may have locked is open again for the next opening.
    for (TControl* c : std::initializer_list<TControl*>{
             DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc,
             DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, B_Local,
             b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco, DBDateEdit2, DBDateEdit3,
             DBDateEdit4, DBComboBox1, AdrockDBCalcEdit4, RG_Origem, edmObservacao, edmObservacaoPagEletronico})
        c->SetEnabled(true);
    edmObservacao->SetReadOnly(false);
    edmObservacaoPagEletronico->SetReadOnly(false);
    // Last, because the checks above read the row. It drops an edit still pending, such as after
    // the user chose not to save.
    if (Editando(MainTable)) MainTable->Cancel();
}

// ---- Amounts, charges, currency and net value ----------------------------------------

namespace {

// percentual % of valor, exactly (no places lost).
Decimal Percentual(const Decimal& percentual, const Decimal& valor) {
    // The product keeps all its decimals and the division adds the two places that dividing by 100
    // needs: 2.5 % of 1234.56 is 3086.400 before the division and 30.86400 after it.
    const Decimal produto = percentual * valor;
    return produto.Divide(Decimal(100), produto.Scale() + 2);
}

// Whole days from the second date to the first, negative when the first is earlier. The times are
// dropped, and rounding keeps a floating difference such as 2.9999999 from becoming 2.
int Dias(TDateTime ate, TDateTime de) { return static_cast<int>(std::lround(DateOf(ate) - DateOf(de))); }

constexpr int Domingo = 1, Segunda = 2, Sabado = 7;

} // namespace

Decimal ArredondaValor(int digits, const Decimal& value) {
    Decimal escala(1);
    for (int i = 0; i < digits; ++i) escala *= Decimal(10);
    return (value * escala).Round(0, TRoundingMode::HalfEven).Divide(Decimal(100), 2, TRoundingMode::HalfEven);
}

Decimal TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoTitulo() const {
    const TDataSet* t = MainTable;
    // A settled title owes nothing, so neither charges nor the bank slip fee are counted.
    if (!t->FieldByName("DATA_BAIXA")->IsNull()) return Decimal();
    // The workstation's date, not the server's, decides lateness and discounts here.
    const TDateTime hoje = DateOf(workstation::Date());
    const Decimal valor = Valor(t, "VALOR");
    const Decimal abatimento = Valor(t, "ABATIMENTO");
    // A rebate lowers the amount only when positive; zero or a negative one is ignored.
    const Decimal base = abatimento > Decimal() ? valor - abatimento : valor;

    // Charges run only once a due date is known: a title without one owes
    // neither fine nor late charge.
    Decimal multa, mora, descontoDiario;
    const TField* original = t->FieldByName("DATA_VENCIMENTO_ORIGINAL");
    if (!original->IsNull()) {
        const TDateTime vencimento = DateOf(original->AsDateTime());
        TDateTime efetivo = vencimento;
        // On a Monday, a title due on Saturday or Sunday counts as due that day, so no charge
        // applies. From Tuesday on the real date counts again: due on Saturday, the title is then
        // three days late.
        if (DayOfWeek(hoje) == Segunda) {
            if (DayOfWeek(vencimento) == Sabado) efetivo = IncDay(vencimento, 2);
            if (DayOfWeek(vencimento) == Domingo) efetivo = IncDay(vencimento, 1);
        }
        const int atraso = Dias(hoje, efetivo);
        // The fine is charged once, however late the title is, while the daily charge on the next
        // line multiplies: three days at 2.00 make 6.00.
        if (atraso > 0 && Valor(t, "MULTA") > Decimal()) multa = Valor(t, "MULTA");
        if (atraso > 0 && Valor(t, "MORA_DIARIA") > Decimal()) mora = Decimal(atraso) * Valor(t, "MORA_DIARIA");
        // Counted from the real due date, without the weekend shift. Paid five days early at 1.50
        // a day, the title is 7.50 cheaper.
        const int antecipacao = Dias(vencimento, hoje);
        if (antecipacao > 0 && Valor(t, "DESCONTO_DIARIO") > Decimal())
            descontoDiario = Valor(t, "DESCONTO_DIARIO") * Decimal(antecipacao);
    }
    const Decimal juros = Valor(t, "VALOR_JUROS") > Decimal() ? Valor(t, "VALOR_JUROS") : Decimal();
    const Decimal devido = base + multa + mora + juros;

    Decimal desconto;
    const TField* dataDesconto = t->FieldByName("DATA_DESCONTO");
    // The limit day itself still earns the discount, and without a limit date there is none. A
    // percentage is taken of the full VALOR and not of the rebated base: 5 % on 1000 with a rebate
    // of 100 is 50.
    if (!dataDesconto->IsNull() && Dias(dataDesconto->AsDateTime(), hoje) >= 0 && Valor(t, "DESCONTO") > Decimal())
        desconto = t->FieldByName("DESC_TIPO_DESCONTO")->AsString() != "%" ? Valor(t, "DESCONTO")
                                                                             : Percentual(Valor(t, "DESCONTO"), valor);

    Decimal liquido;
    // With a rebate only one of the two discounts counts, and the dated one goes before the daily
    // one. Take VALOR 1000, a discount of 50, daily discounts of 10 and no charges: without a
    // rebate the result is 940, and with a rebate of 100 it is 900 less 50, so 850.
    if (abatimento <= Decimal()) liquido = devido - desconto - descontoDiario;
    else if (desconto <= Decimal()) liquido = devido - descontoDiario;
    else liquido = devido - desconto;
    // The bank slip fee is added after the discounts and takes no part in them.
    return Valor(t, "TAXA_BOLETO") + liquido;
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    // The updated value comes from the database, which is given only the title's key; the net
    // value is worked out from the fields as they stand on the row. A row not in edit is left
    // unwritten.
    AbrePorTitulo(Q_ValorAtualizado);
    if (!Editando(MainTable)) return;
    MainTable->FieldByName("VALOR_ATUALIZADO")->SetAsVariant(Q_ValorAtualizado->FieldByName("VALOR_ATUALIZADO")->AsVariant());
    MainTable->FieldByName("VALOR_LIQUIDO")->SetAsDecimal(CalculaValorLiquidoTitulo());
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(TComponent*) {
    // A percentage above zero overwrites the fine: 2 % on 500 gives 10. A percentage of zero
    // leaves an amount typed by hand alone.
    if (Editando(MainTable) && Valor(MainTable, "JUROS_MULTA") > Decimal())
        MainTable->FieldByName("MULTA")->SetAsDecimal(Percentual(Valor(MainTable, "JUROS_MULTA"), Valor(MainTable, "VALOR")));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(TComponent*) {
    if (Editando(MainTable)) {
        // As with the fine, the daily charge is rewritten only from a percentage above zero.
        if (Valor(MainTable, "JUROS_MORA") > Decimal())
            MainTable->FieldByName("MORA_DIARIA")
                ->SetAsDecimal(Percentual(Valor(MainTable, "JUROS_MORA"), Valor(MainTable, "VALOR")));
        // A title carries a daily late charge or a fixed interest amount, the last typed winning.
        if (!Valor(MainTable, "MORA_DIARIA").IsZero() && !Valor(MainTable, "VALOR_JUROS").IsZero())
            MainTable->FieldByName("VALOR_JUROS")->SetAsDecimal(Decimal());
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(TComponent*) {
    // The counterpart of dbMoraPercExit: here the fixed interest wins. The percentage is zeroed
    // together with the daily charge, or the next run of dbMoraPercExit would bring the charge
    // back from it.
    if (Editando(MainTable) && !Valor(MainTable, "VALOR_JUROS").IsZero() && !Valor(MainTable, "MORA_DIARIA").IsZero()) {
        MainTable->FieldByName("MORA_DIARIA")->SetAsDecimal(Decimal());
        MainTable->FieldByName("JUROS_MORA")->SetAsDecimal(Decimal());
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(TComponent*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(TComponent*) {
    // A title carries a discount or a daily discount.
    if (Editando(MainTable) && Valor(MainTable, "DESCONTO_DIARIO") > Decimal() && Valor(MainTable, "DESCONTO") > Decimal()) {
        // The daily discount just typed wins, and the other loses its limit date with its amount.
        MainTable->FieldByName("DESCONTO")->SetAsDecimal(Decimal());
        MainTable->FieldByName("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(TComponent*) {
    if (Editando(MainTable)) {
        // A discount opens its type and date, removes the daily discount and sends the user on to
        // the type. Without one, the date is cleared and the focus skips ahead to the daily
        // discount.
        const bool comDesconto = !Valor(MainTable, "DESCONTO").IsZero();
        DBDateEdit4->SetEnabled(comDesconto);
        DBComboBox1->SetEnabled(comDesconto);
        DBComboBox1->SetColor(comDesconto ? clWindow : clMenu);
        if (comDesconto) {
            if (!Valor(MainTable, "DESCONTO_DIARIO").IsZero())
                MainTable->FieldByName("DESCONTO_DIARIO")->SetAsDecimal(Decimal());
            if (DBComboBox1->CanFocus()) DBComboBox1->SetFocus();
        } else {
            MainTable->FieldByName("DATA_DESCONTO")->Clear();
            if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
        }
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(TComponent*) {
    if (Editando(MainTable)) {
        // Repeats the rule of the discount field one step later, so the focus goes on to the limit
        // date instead of the type.
        const bool comDesconto = !Valor(MainTable, "DESCONTO").IsZero();
        DBDateEdit4->SetEnabled(comDesconto);
        if (comDesconto) {
            if (!Valor(MainTable, "DESCONTO_DIARIO").IsZero())
                MainTable->FieldByName("DESCONTO_DIARIO")->SetAsDecimal(Decimal());
            if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
        } else {
            MainTable->FieldByName("DATA_DESCONTO")->Clear();
            if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
        }
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::AvisaDataDesconto() {
    MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
               mtInformation, {mbOK}, 0);
    // Clearing the date drops the dated discount, so DBEdit8Exit, which recalculates after this
    // warning, shows the net value without it.
    if (Editando(MainTable)) MainTable->FieldByName("DATA_DESCONTO")->Clear();
    if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(TComponent*) {
    const TField* vencimento = MainTable->FieldByName("DATA_VENCIMENTO");
    const TField* desconto = MainTable->FieldByName("DATA_DESCONTO");
    // Compared by day: a limit on the due date itself is accepted, and a missing date on either
    // side raises no warning.
    if (!vencimento->IsNull() && !desconto->IsNull() && DateOf(vencimento->AsDateTime()) < DateOf(desconto->AsDateTime()))
        AvisaDataDesconto();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(TComponent*) {
    if (Editando(MainTable) && !Valor(MainTable, "TAXA_BOLETO").IsZero()) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(TComponent*) {
    TField* vencimento = MainTable->FieldByName("DATA_VENCIMENTO");
    const TField* original = MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL");
    // The original due date is only a proposal for the current one: it fills an empty field and
    // does not replace a date already there.
    if (DBDateEdit3->CanFocus() && vencimento->IsNull() && !original->IsNull() && Editando(MainTable))
        vencimento->SetAsDateTime(original->AsDateTime());
    // The lateness and the early discount are counted from the original due date, so changing it
    // changes the net value.
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(TComponent*) {
    const TField* vencimento = MainTable->FieldByName("DATA_VENCIMENTO");
    if (vencimento->IsNull()) {
        // A row shown without edit cannot be mended: its field does not hold the user.
        if (!Editando(MainTable)) return;
        MessageDlg("Atenção! Informe a data de vencimento! ", mtInformation, {mbOK}, 0);
        if (DBDateEdit3->CanFocus()) DBDateEdit3->SetFocus();
        // The exception ends the exit before the discount check, which needs a due date.
        Abort();
    }
    const TField* desconto = MainTable->FieldByName("DATA_DESCONTO");
    if (!desconto->IsNull() && DateOf(vencimento->AsDateTime()) < DateOf(desconto->AsDateTime())) AvisaDataDesconto();
}

void TF_Titulo_Pagar_Detalhe::ExibeCotacaoDia(bool recalcula) {
    const Variant indice = MainTable->FieldByName("CODIGO_INDICE")->AsVariant();
    const std::string codigo = indice.IsNull() ? std::string() : MainTable->FieldByName("CODIGO_INDICE")->AsString();
    // Foreign here means a code that is filled in and differs from both configured currencies. An
    // empty code shows no quotation.
    const bool estrangeira = !codigo.empty() && codigo != u_talpo::ValorConfiguracao("MOEDA_NACIONAL").AsString() &&
                             codigo != u_talpo::ValorConfiguracao("MOEDA_ESTRANGEIRA1").AsString();
    if (estrangeira && recalcula && Editando(MainTable)) {
        // dd/mm/yyyy and a decimal comma whatever the server's locale.
        TQuery cotacao(nullptr);
        cotacao.SetDatabaseName("Data_Base");
        cotacao.SQL().SetText(
            "SELECT /*PRG #4044*/ to_char(current_date, 'DD/MM/YYYY') || ' - ' || "
            "replace(to_char(talpo_fin.valor_indice(CAST(:codigo_indice AS numeric), date_trunc('day', "
            "statement_timestamp())::timestamp), 'FM9990.000'), '.', ',') COTACAO_DIA");
        // The code is passed as the row's variant, not as the text used in the comparison above.
        cotacao.ParamByName("codigo_indice")->SetValue(indice);
        cotacao.Open();
        MainTable->FieldByName("COTACAO_DIA")->SetAsString(cotacao.Fields(0)->AsString());
    }
    Label45->SetVisible(estrangeira);
    DBText28->SetVisible(estrangeira);
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(TComponent*) {
    if (Editando(MainTable)) {
        const std::string codigo = Trim(DBEdit4->Text());
        // A blank code skips the lookup and ends in the same warning as an unknown one.
        const Variant descricao = codigo.empty() ? Variant()
                                                 : u_talpo::BuscaValor("TALPO_FIN.indice", "Descricao", "Codigo_indice", "",
                                                                       MainTable->FieldByName("CODIGO_INDICE")->AsVariant());
        // An unknown code is as invalid as an empty one: the list joins the
        // title to its index, and a title with a code that is not there would vanish.
        if (descricao.IsNull() || descricao.AsString().empty()) {
            // The warning does not stop the method: the display formats, the quotation and the
            // exchange panel are still brought up to date below.
            MessageDlg("Moeda Inválida", mtWarning, {mbOK}, 0);
            if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        } else {
            MainTable->FieldByName("DESCRICAO_INDICE")->SetAsString(descricao.AsString());
        }
        const std::string formato = MainTable->FieldByName("VALOR")->DisplayFormat();
        for (const char* campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            MainTable->FieldByName(campo)->SetDisplayFormat(formato);
    }
    // True: on a row in edit, the day's quotation of the new currency is also written to the
    // title.
    ExibeCotacaoDia(true);
    AjustaFechamentoCambio();
    // The payment-history summary follows the currency.
    PainelMoedaTitulo();
}

void TF_Titulo_Pagar_Detalhe::AjustaFechamentoCambio() {
    bool visivel = false;
    try {
        const Variant nacional = u_talpo::ValorConfiguracao("moeda_nacional");
        // Without a national currency in the settings there is nothing to compare with, and the
        // panel stays hidden.
        visivel = !nacional.IsNull() && MainTable->FieldByName("CODIGO_INDICE")->AsString() != nacional.AsString();
    } catch (const std::exception&) {
        visivel = false;
    }
    pnlFechamentoCambio->SetVisible(visivel);
    // From here on the panel is hidden and a title is present, so exchange closing data left on it
    // is removed.
    if (visivel || !MainTable->Active() || MainTable->IsEmpty()) return;
    const bool semFechamento = MainTable->FieldByName("DATA_FECHAMENTO_CAMBIO")->IsNull() &&
                               Valor(MainTable, "VALOR_FECHAMENTO_CAMBIO").IsZero();
    if (semFechamento && !Editando(MainTable)) return; // nothing to clear: no need to put the row into edit
    // FormShow calls this method too, so opening a title in the national currency that still holds
    // closing data puts its row into edit.
    if (!Editando(MainTable)) MainTable->Edit();
    MainTable->FieldByName("DATA_FECHAMENTO_CAMBIO")->Clear();
    MainTable->FieldByName("VALOR_FECHAMENTO_CAMBIO")->SetAsDecimal(Decimal());
}

Decimal TF_Titulo_Pagar_Detalhe::CotacaoIndice(const Variant& indice) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT TALPO_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), CAST(:DATA AS timestamp))");
    q.ParamByName("INDICE")->SetValue(indice);
    q.ParamByName("DATA")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
    q.Open();
    // A currency without a quotation for the server's current day counts as 1, so multiplying by
    // it leaves the amount unchanged.
    return q.IsEmpty() || q.Fields(0)->IsNull() ? Decimal(1) : q.Fields(0)->AsDecimal();
}

std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(const Variant& indice) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT CIFRA FROM TALPO_FIN.INDICE WHERE CODIGO_INDICE = CAST(:CODIGO_MOEDA AS numeric)");
    q.ParamByName("CODIGO_MOEDA")->SetValue(indice);
    q.Open();
    // An unknown currency gives an empty symbol, not an error.
    return q.IsEmpty() ? std::string() : q.Fields(0)->AsString();
}

void TF_Titulo_Pagar_Detalhe::Q_CotacaoBeforeOpen(TDataSet*) {
    // The origin is taken from the choice on screen and not from the row's field.
    Q_Cotacao->ParamByName("ORIGEM")->SetAsString(RG_Origem->Value());
    // For origin "T" the query returns this same rate, so a contract's title keeps its own and is
    // not given the index value.
    Q_Cotacao->ParamByName("VALOR")->SetAsDecimal(Valor(MainTable, "VALOR_CAMBIO"));
    // Despite the parameter's name this is the issue date, so both rates are those of the day the
    // title was issued.
    Q_Cotacao->ParamByName("HOJE")->SetAsDateTime(DateOf(MainTable->FieldByName("DATA_EMISSAO")->AsDateTime()));
    Q_Cotacao->ParamByName("CODIGO_INDICE")->SetValue(MainTable->FieldByName("CODIGO_INDICE")->AsVariant());
}

void TF_Titulo_Pagar_Detalhe::Q_CotacaoAfterOpen(TDataSet* DataSet) {
    for (const char* campo : {"VALOR_CAMBIO", "COTACAO_HOJE"}) DataSet->FieldByName(campo)->SetDisplayFormat(",0.00");
}

void TF_Titulo_Pagar_Detalhe::AbreCotacao() {
    // Reopening runs Q_CotacaoBeforeOpen again, which is what brings the row's current currency,
    // date and origin into the query.
    Q_Cotacao->Close();
    Q_Cotacao->Open();
}

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(TComponent*) {
    GeraCustoTituloPagar();
    // A new amount changes the fine and the daily charge wherever they come from a percentage, so
    // both handlers run again. They ignore their sender, and each ends by recalculating the net
    // value.
    dbMultaPercExit(nullptr);
    dbMoraPercExit(nullptr);
    // The values below are filled in just for a title being inserted; an existing one keeps those
    // it was loaded with.
    if (MainTable->State() != TDataSetState::dsInsert) return;
    // Must precede the last two assignments, which copy the rates this opening fetches.
    AbreCotacao();
    const Decimal taxa = CotacaoIndice(MainTable->FieldByName("CODIGO_INDICE")->AsVariant());
    const Decimal valor = Valor(MainTable, "VALOR");
    // Index "1" and the others fill the two totals the opposite way round. With an amount of 100
    // and a rate of 5, index "1" gives VALOR_TOTAL 500 and VALOR_TITULO 100, while another index
    // gives 100 and 500. The updated value is 500 and the open value 100 in both cases.
    const bool indiceUm = MainTable->FieldByName("CODIGO_INDICE")->AsString() == "1";
    MainTable->FieldByName("VALOR_TOTAL")->SetAsDecimal(indiceUm ? valor * taxa : valor);
    MainTable->FieldByName("VALOR_TITULO")->SetAsDecimal(indiceUm ? valor : valor * taxa);
    MainTable->FieldByName("VALOR_ATUALIZADO")->SetAsDecimal(valor * taxa);
    MainTable->FieldByName("VALOR_ABERTO")->SetAsDecimal(valor);
    MainTable->FieldByName("VALOR_CAMBIO")->SetAsVariant(Q_Cotacao->FieldByName("VALOR_CAMBIO")->AsVariant());
    MainTable->FieldByName("COTACAO_HOJE")->SetAsVariant(Q_Cotacao->FieldByName("COTACAO_HOJE")->AsVariant());
}

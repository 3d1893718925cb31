/*
 * Builds the window for one cattle purchase order in code: datasets with their SQL, update
 * statements, nested tabs, bound controls, grids and menus. CreateComponents drives the work in
 * dependency order: queries and data sources first, then pages, then the controls placed on those
 * pages, then the monitoring columns. A grid gets its own data source when it is created, while a
 * plain field control gets a field name and usually no source. LigaControles later walks the
 * components the window owns and points the unbound ones at the source of the order record. Field
 * names tie the halves together, so an alias in a query, a parameter in its update statements and
 * a column or control must be spelled alike.
 */
#include "purchaseorders/TCF_OrdemCompraDetalhe.h"

#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"

#include <utility>

using namespace platform;
using framework::Aba;
using framework::Botao;
using framework::Consulta;
using framework::Fonte;
using framework::Gravacao;
using framework::Paginas;
using framework::Painel;
using framework::Rotulo;

namespace {

// Creates a data-bound control owned by the window and shown inside parent. It sets the field and
// leaves the data source null on purpose: LigaControles takes a null source together with a field
// name as the sign that the control belongs to the order record. A control for another dataset
// must therefore be given its source explicitly, as CriaAbas does for the price table texts.
template <typename T>
T* Campo(TComponent* owner, TWinControl* parent, const char* name, const char* field) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    control->SetDataField(field);
    // The test is made at compile time, so for a T that does not derive from TWinControl the
    // SetTabStop call is not compiled at all. This lets the same helper make edit boxes, which
    // take the focus, and plain texts, which do not.
    if constexpr (std::is_base_of_v<TWinControl, T>) control->SetTabStop(true);
    return control;
}

// A check box over a flag column. The box compares the field with the texts "1" and "0" and writes
// one of them back when clicked, so it fits columns that hold 1 or 0 and not columns that hold
// letters. The control comes from Campo, so it too has no source until LigaControles runs.
TDBCheckBox* Marca(TComponent* owner, TWinControl* parent, const char* name, const char* field, const char* caption) {
    auto* box = Campo<TDBCheckBox>(owner, parent, name, field);
    box->SetCaption(caption);
    box->ValueChecked = "1";
    box->ValueUnchecked = "0";
    return box;
}

// Variant of Campo for the cx controls, which keep their field in a separate DataBinding object.
// LigaControles reaches these through explicit casts to TcxDBRadioGroup and TcxDBCheckBox, so
// using this helper with another cx type also calls for a matching branch there, or the control
// stays without a source.
template <typename T>
T* CampoCx(TComponent* owner, TWinControl* parent, const char* name, const char* field) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    control->DataBinding().SetDataField(field);
    return control;
}

// The source pointer is handed over at once, so the data source must already exist when the grid
// is made. A DS_ member assigned later would not reach the grid, because the pointer is passed by
// value. This is why CriaConsultas runs before CriaAbas.
TDBGrid* Grade(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source) {
    auto* grid = CreateComponent<TDBGrid>(owner, name);
    grid->SetParent(parent);
    grid->SetDataSource(source);
    grid->SetTabStop(true);
    return grid;
}

// Makes a plain table view over one source and makes it the view the grid displays. The view is
// owned by the window and not by the grid, so its name must be unique among the window's
// components. It has no columns yet: Coluna or Colunas adds them.
TcxGridDBTableView* Visao(TComponent* owner, TcxGrid* grid, const char* name, TDataSource* source) {
    auto* view = CreateComponent<TcxGridDBTableView>(owner, name);
    view->DataController.DataSource = source;
    grid->SetActiveView(view);
    return view;
}

// Creates the outer grid alone. It shows no data until a view is made active in it, either by
// Visao or, for the banded price grid, by hand in CriaAbas.
TcxGrid* GradeCx(TComponent* owner, TWinControl* parent, const char* name) {
    auto* grid = CreateComponent<TcxGrid>(owner, name);
    grid->SetParent(parent);
    return grid;
}

// Adds one column at the end of the view, so the order of the calls is the order on screen. The
// field must match the query's alias, accents and spaces included, as in "Código". The column is
// returned so that the caller can lock, hide or remember it.
TcxGridColumn* Coluna(TComponent* owner, TcxGridDBTableView* view, const char* name, const char* field,
                      const char* caption) {
    auto* column = CreateComponent<TcxGridDBColumn>(owner, name);
    column->DataBinding.FieldName = field;
    column->Caption = caption;
    view->AddColumn(column);
    return column;
}

TMenuItem* Item(TComponent* owner, TPopupMenu* menu, const char* name, const char* caption) {
    return menu->AddItem(owner, name, caption);
}

} // namespace

// The order of the calls matters. The base window goes first because later steps use ToolBar1 and
// PopupMenu2, which are not created by this class's own steps. The queries come before the grids
// that take their sources, and the pages before the controls that use them as parents.
// CriaMonitoramento is last because it needs the panel made by CriaCabecalho and the monitoring
// view made by CriaAbas.
void TCF_OrdemCompraDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetCaption("Detalhe das Ordens de Compra de Matéria Prima");
    CriaConsultas();
    CriaPaginas();
    CriaCabecalho();
    CriaAbas();
    CriaMonitoramento();
}

// Builds the toolbar and the tree of tabs that the later steps use as parents, so each page
// control is created after the sheet that holds it. The nesting is deep: TabSheetPesoMorto sits in
// PageControlPrecosLote, on TabSheet4 of pgContratos, on TabSheet12 of PageControl2. Moving a
// creation line above its parent's would pass a pointer that is not set yet.
void TCF_OrdemCompraDetalhe::CriaPaginas() {
    ToolBar2 = CreateComponent<TToolBar>(this, "ToolBar2");
    ToolBar2->SetParent(this);
    ToolBar2->SetShowCaptions(true);
    SpeedButton25 = Botao(this, ToolBar2, "SpeedButton25", "&Fechar");
    SpeedButton28 = Botao(this, ToolBar2, "SpeedButton28", "&Cancelar");
    SpeedButton38 = Botao(this, ToolBar2, "SpeedButton38", "A&provar");
    btnModificar = Botao(this, ToolBar2, "btnModificar", "&Modificar");
    SpeedButton39 = Botao(this, ToolBar2, "SpeedButton39", "C&alcular Acerto");
    // This button is hidden here and also disabled by the loop below, so code that offers it has
    // to switch on both properties.
    SpeedButton39->SetVisible(false);
    // These five start disabled and wait for code that knows the order's state. SpeedButton3 is
    // created after the loop and is not in the list, so it keeps its initial enabled state.
    for (TSpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar, SpeedButton39})
        b->SetEnabled(false);
    SpeedButton3 = Botao(this, ToolBar2, "SpeedButton3", "Romaneio &Abate");

    PageControl2 = Paginas(this, this, "PageControl2");
    TabSheet2 = Aba(this, PageControl2, "TabSheet2", "Negociação");
    PageControl1 = Paginas(this, TabSheet2, "PageControl1");
    TabGeral = Aba(this, PageControl1, "TabGeral", "Geral");
    TabPesoVivo = Aba(this, PageControl1, "TabPesoVivo", "Peso Vivo");
    tbPropriedadeRecebimento = Aba(this, PageControl1, "tbPropriedadeRecebimento", "Propriedade Recebimento");
    // Three sheets share the caption "Peso Vivo": TabPesoVivo and this one in PageControl1, and
    // TabSheetPesoVivo in PageControlPrecosLote. Tell them apart by member or component name,
    // since a search by caption would be ambiguous.
    TabPesoVivoLote = Aba(this, PageControl1, "TabPesoVivoLote", "Peso Vivo");
    pageControlItens = Paginas(this, TabSheet2, "pageControlItens");
    TabSheetPrecosNegociados = Aba(this, pageControlItens, "TabSheetPrecosNegociados", "Preços Negociados");
    tabItens = Aba(this, pageControlItens, "tabItens", "&Itens");
    tabFormaPagamento = Aba(this, pageControlItens, "tabFormaPagamento", "Forma de Pagamento");
    tabTransporte = Aba(this, pageControlItens, "tabTransporte", "Transporte");
    tabTabelaDesconto = Aba(this, pageControlItens, "tabTabelaDesconto", "&Tabela de Descontos");
    TabSheet5 = Aba(this, PageControl2, "TabSheet5", "Adiantamentos");
    TabSheet9 = Aba(this, PageControl2, "TabSheet9", "Recebimento");
    TabSheet12 = Aba(this, PageControl2, "TabSheet12", "Lotes Abate");
    pgContratos = Paginas(this, TabSheet12, "pgContratos");
    TabSheet1 = Aba(this, pgContratos, "TabSheet1", "Preço Contratual");
    TabSheet4 = Aba(this, pgContratos, "TabSheet4", "Acerto");
    PageControlPrecosLote = Paginas(this, TabSheet4, "PageControlPrecosLote");
    TabSheetPesoMorto = Aba(this, PageControlPrecosLote, "TabSheetPesoMorto", "Carcaças Abatidas");
    TabSheetPesoVivo = Aba(this, PageControlPrecosLote, "TabSheetPesoVivo", "Peso Vivo");
    tabContaBancaria = Aba(this, PageControl2, "tabContaBancaria", "Contas Bancárias");
    tabApiIntegracao = Aba(this, PageControl2, "tabApiIntegracao", "API Integração");
    TabSheet3 = Aba(this, PageControl2, "TabSheet3", "Observação");
    tabMonitoramento = Aba(this, PageControl2, "tabMonitoramento", "Monitoramento");
    TbS_GuiaRecolhimentoICMS = Aba(this, PageControl2, "TbS_GuiaRecolhimentoICMS", "Guia Recolhimento ICMS");
    // Done once the sheets exist, since index 0 needs a first page to point at. Each page control
    // then opens on the sheet created first: TabSheet2, TabGeral, TabSheetPrecosNegociados,
    // TabSheet1 and TabSheetPesoMorto.
    for (TPageControl* pages : {PageControl2, PageControl1, pageControlItens, pgContratos, PageControlPrecosLote})
        pages->SetActivePageIndex(0);
}

// Fills two places. The local named geral is TabSheet2, the whole negotiation page, while the tab
// captioned "Geral" is TabGeral, held in aba further down. Controls given geral therefore stay
// visible whichever inner tab is chosen, and those given aba are seen on the first inner tab. None
// of the field controls made here gets a source, so LigaControles has to run before they show the
// order.
void TCF_OrdemCompraDetalhe::CriaCabecalho() {
    TWinControl* geral = TabSheet2;
    Panel5 = Painel(this, geral, "Panel5");
    DBEdit7 = Campo<TDBEdit>(this, Panel5, "DBEdit7", "Código Funcionário");
    SpeedButton14 = Botao(this, Panel5, "SpeedButton14");
    DBText26 = Campo<TDBText>(this, Panel5, "DBText26", "Comprador Ordem Compra");
    DBEdit1 = Campo<TDBEdit>(this, geral, "DBEdit1", "Código Assessor");
    SpeedButton12 = Botao(this, geral, "SpeedButton12");
    DBEdit2 = Campo<TDBEdit>(this, geral, "DBEdit2", "Código Pecuarista");
    SpeedButton9 = Botao(this, geral, "SpeedButton9");
    DBEdit3 = Campo<TDBEdit>(this, geral, "DBEdit3", "ID_PROPRIEDADE_RURAL");
    SpeedButton10 = Botao(this, geral, "SpeedButton10");
    DBText5 = Campo<TDBText>(this, geral, "DBText5", "Propriedade Rural");
    PNL_ResponsavelAbate = Painel(this, geral, "PNL_ResponsavelAbate");
    PNL_ResponsavelAbate->SetCaption("Responsável Abate");
    DBEDT_ResponsavelAbate =
        Campo<TDBEdit>(this, PNL_ResponsavelAbate, "DBEDT_ResponsavelAbate", "CODIGO_RESPONSAVEL_ABATE");
    BTN_ResponsavelAbate = Botao(this, PNL_ResponsavelAbate, "BTN_ResponsavelAbate");
    DBEdt_Procedencia = Campo<TDBEdit>(this, geral, "DBEdt_Procedencia", "SIGLA");
    b_destino_abate = Botao(this, geral, "b_destino_abate");
    pnlCartaoAssinatura = Painel(this, geral, "pnlCartaoAssinatura");
    pnlCartaoAssinatura->SetVisible(false);
    lblCartaoAssinatura = Rotulo(this, pnlCartaoAssinatura, "lblCartaoAssinatura", "");
    // The button sits on ToolBar1 and not on the signature card panel, so hiding or showing
    // pnlCartaoAssinatura does not affect it. That is why the panel and the button are hidden
    // separately, and why both must be shown when there is a card to offer.
    bVisualizarCartaoAssinatura = Botao(this, ToolBar1, "bVisualizarCartaoAssinatura", "&Cartão Assinatura");
    bVisualizarCartaoAssinatura->SetVisible(false);
    LbCar = Rotulo(this, geral, "LbCar", "CAR");
    // No source is set, so LigaControles binds this text to the order unless another source is
    // given first. Q_PropriedadeRural also returns a numero_car column, so check which dataset a
    // change is meant for before renaming either field.
    DBCar = Campo<TDBText>(this, geral, "DBCar", "NUMERO_CAR");
    lblValidadeOc = Rotulo(this, geral, "lblValidadeOc", "Validade");
    DBTextValidade = Campo<TDBText>(this, geral, "DBTextValidade", "DATA_VALIDADE");
    pnlOrdemRecebimento = Painel(this, geral, "pnlOrdemRecebimento");
    pnlNumeroMonitoramentoTac = Painel(this, geral, "pnlNumeroMonitoramentoTac");
    DBEdtNumeroTAC = Campo<TDBEdit>(this, pnlNumeroMonitoramentoTac, "DBEdtNumeroTAC", "NUMERO_MONITORAMENTO_TAC");
    // Counterpart of DBEdtNumeroTAC for the receiving property. The two numbers are separate
    // fields of the order, and CriaMonitoramento places one request button beside each of them.
    edtMonitTacReceb = Campo<TDBEdit>(this, tbPropriedadeRecebimento, "edtMonitTacReceb", "NUMERO_MONIT_TAC_RECEB");

    TWinControl* aba = TabGeral;
    AdrockDBDateTimeEdit1 = Campo<TDBDateEdit>(this, aba, "AdrockDBDateTimeEdit1", "Data Embarque");
    AdrockDBDateTimeEdit2 = Campo<TDBDateEdit>(this, aba, "AdrockDBDateTimeEdit2", "Data Abate");
    pnlTipoAbate = Painel(this, aba, "pnlTipoAbate");
    cxDBRadioGroup1 = CampoCx<TcxDBRadioGroup>(this, pnlTipoAbate, "cxDBRadioGroup1", "TIPO_ABATE");
    // Captions and stored values are matched by position, one per line: the first pair shows
    // "Próprio" and stores P, the second shows "Terceiros" and stores T. Adding or reordering a
    // choice must be done in both lists, or the caption would stand for another value.
    cxDBRadioGroup1->Properties.Items.SetText("Próprio\nTerceiros");
    cxDBRadioGroup1->Properties.Values.SetText("P\nT");
    DBCheckBox2 = Marca(this, aba, "DBCheckBox2", "Pesar Balança", "Pesar no Balanção");
    cxDBRadioGroupNegociacao = CampoCx<TcxDBRadioGroup>(this, aba, "cxDBRadioGroupNegociacao", "Peso Morto");
    // The first choice stores 1 and the second 0, so carcass weight is the true state of the flag.
    // The lot queries test the order's peso_morto against 1 in the same sense, to decide which
    // lots and price lines a carcass-weight order shows.
    cxDBRadioGroupNegociacao->Properties.Items.SetText("Peso de Carcaça (Morto)\nPeso Vivo");
    cxDBRadioGroupNegociacao->Properties.Values.SetText("1\n0");
    DBEdit4 = Campo<TDBEdit>(this, aba, "DBEdit4", "Código Moeda");
    b_moeda = Botao(this, aba, "b_moeda");
    DBCheckBox1 = Marca(this, aba, "DBCheckBox1", "COMPRA_TRANSFERENCIA", "Compra/Transferência");
    DBCheckBox4 = Marca(this, aba, "DBCheckBox4", "Funrural", "Desconto Livre");
    DBCheckBox5 = Marca(this, aba, "DBCheckBox5", "PARTICIPA_PROGRAMA_BONUS",
                        "Participa Programa Bônus Fidelidade/Qualidade");
    DBCheckDesconsideraDespesaAcessoria = Marca(this, aba, "DBCheckDesconsideraDespesaAcessoria",
                                                "DESCONSIDERA_DESPESA_ACESSORIA", "Desconsidera Despesas Acessórias");
    DBCheckRastreado = Marca(this, aba, "DBCheckRastreado", "RASTREADO", "Rastreado");
    DBCheckBoxEtiquetaCouro = Marca(this, aba, "DBCheckBoxEtiquetaCouro", "IMPRIMIR_ETIQUETA_COURO",
                                    "Imprimir Etiqueta do Couro");
    gbNegociacaoMercadoFuturo = CreateComponent<TGroupBox>(this, "gbNegociacaoMercadoFuturo");
    gbNegociacaoMercadoFuturo->SetParent(aba);
    ckbNegociacaoMercadoFuturo =
        CampoCx<TcxDBCheckBox>(this, gbNegociacaoMercadoFuturo, "ckbNegociacaoMercadoFuturo", "NEGOCIACAO_MERCADO_FUTURO");
    ckbNegociacaoMercadoFuturo->SetCaption("Negociação Mercado Futuro");
    // Marca cannot be used for this box because it makes a TDBCheckBox, whose checked values are
    // direct members. The cx box keeps them under Properties, so the same "1" and "0" pair is set
    // by hand.
    ckbNegociacaoMercadoFuturo->Properties.ValueChecked = "1";
    ckbNegociacaoMercadoFuturo->Properties.ValueUnchecked = "0";
    lb_Comissao = Rotulo(this, aba, "lb_Comissao", "Valor Comissão");
    DBE_Comissao = Campo<TDBEdit>(this, aba, "DBE_Comissao", "VALOR_COMISSAO");
    // This label and Label27 are created with empty captions and stay blank until some code gives
    // them a text.
    lblFunrural = Rotulo(this, aba, "lblFunrural", "");
    Label27 = Rotulo(this, aba, "Label27", "");
    Label31 = Rotulo(this, aba, "Label31", "%");
    // VALOR_FUNRURAL is also a computed column of Q_LoteAbatePreco. This text has no source of its
    // own and so takes the order's value, while DBText23 uses the same field name for the figures
    // of one lot.
    DBText20 = Campo<TDBText>(this, aba, "DBText20", "VALOR_FUNRURAL");
}

// Fills the tabs one after another. Grids are bound here to the sources made by CriaConsultas,
// while loose field controls are left to LigaControles except where a source is set. The editable
// grids follow one pattern: each column is locked in the loop that creates it and the few typed
// ones are unlocked afterwards by field name, so a newly added column is read-only by default.
void TCF_OrdemCompraDetalhe::CriaAbas() {
    // Negotiated prices.
    pnlPrecoNegociadoDiasPrazo = Painel(this, TabSheetPrecosNegociados, "pnlPrecoNegociadoDiasPrazo");
    DBEdit5 = Campo<TDBEdit>(this, pnlPrecoNegociadoDiasPrazo, "DBEdit5", "DIAS_PRAZO_NEGOCIADO");
    cxGridPrecosNegociados = GradeCx(this, TabSheetPrecosNegociados, "cxGridPrecosNegociados");
    // The order's price table above the grid: code and description, validity.
    lblTabelaPreco = Rotulo(this, TabSheetPrecosNegociados, "lblTabelaPreco", "Tabela de Preço");
    DBTextTabelaPreco = Campo<TDBText>(this, TabSheetPrecosNegociados, "DBTextTabelaPreco", "ID_PRECO_ORIGINACAO");
    DBTextDescricaoTabelaPreco =
        Campo<TDBText>(this, TabSheetPrecosNegociados, "DBTextDescricaoTabelaPreco", "DESCRICAO");
    lblVigencia = Rotulo(this, TabSheetPrecosNegociados, "lblVigencia", "Vigência");
    DBTextVigencia = Campo<TDBText>(this, TabSheetPrecosNegociados, "DBTextVigencia", "VIGENCIA");
    // These three show the price table record and not the order. The source must be set before
    // LigaControles runs: with a null source it would bind them to the order.
    for (TDBText* texto : {DBTextTabelaPreco, DBTextDescricaoTabelaPreco, DBTextVigencia})
        texto->SetDataSource(DS_PrecoOriginacao);
    cxGridDBTableView1 = Visao(this, cxGridPrecosNegociados, "cxGridDBTableView1", DS_NegociacaoEspecie);
    // The lines come from the query, one for each species priced on the order. The user may change
    // the price of a line but may not add or remove lines in the grid.
    cxGridDBTableView1->OptionsData.Inserting = false;
    cxGridDBTableView1->OptionsData.Deleting = false;
    cxGridDBTableView1->OptionsBehavior.GoToNextCellOnEnter = true;
    cxGridDBTableView1->OptionsBehavior.GoToNextCellOnTab = true;
    const std::pair<const char*, const char*> colunasNegociacao[] = {
        {"ID_ESPECIE_GADO", "Espécie"}, {"DESCRICAO", "Descrição"}, {"UNIDADE_COMPRA", "Unidade"},
        {"VALOR_TABELA", "Tabela"}, {"VALOR_MARGEM_NEGOCIACAO", "Tolerância"}, {"VALOR_NEGOCIADO", "Negociado"},
    };
    // The component name is the view's name with the field appended, for example
    // cxGridDBTableView1VALOR_NEGOCIADO, which keeps it unique in the window. The string passed
    // with c_str() is a temporary that lives until the call returns, so Coluna may read the
    // pointer but must not keep it.
    for (const auto& [campo, titulo] : colunasNegociacao) {
        TcxGridColumn* coluna =
            Coluna(this, cxGridDBTableView1, (std::string("cxGridDBTableView1") + campo).c_str(), campo, titulo);
        coluna->Options.Editing = false;
    }
    // Finds the typed column by its field name after the loop has locked it along with the rest.
    // The result is used without a null test, so a change of the field in the table above must be
    // repeated here.
    cxGridDBTableView1ValorNegociado = cxGridDBTableView1->GetColumnByFieldName("VALOR_NEGOCIADO");
    cxGridDBTableView1ValorNegociado->Options.Editing = true;
    cxButtonAlteraPrecoNegociado = CreateComponent<TButton>(this, "cxButtonAlteraPrecoNegociado");
    cxButtonAlteraPrecoNegociado->SetParent(TabSheetPrecosNegociados);
    cxButtonAlteraPrecoNegociado->SetCaption("Altera Preço Negociado");

    // Items.
    DBGrid13 = Grade(this, tabItens, "DBGrid13", DS_Item_Ordem_Compra_Gado);
    DBGrid13->SetReadOnly(true);
    // The first entry spells out std::pair so that the element type can be deduced and the bare
    // braces after it converted to the same type. The order is significant, because the code below
    // addresses columns by number. "Valor Arroba" is shown as "Valor Unitário", since the price
    // need not be per arroba, so search for the field and not for the title.
    for (const auto& [campo, titulo] :
         {std::pair{"Código", "Código"}, {"Espécie do Gado", "Espécie do Gado"}, {"Quantidade", "Quantidade"},
          {"Média de Peso", "Média de Peso"}, {"Valor Pauta", "Valor Pauta"}, {"Valor Arroba", "Valor Unitário"},
          {"DESCRICAO_SITUACAO", "Situação Preço"}, {"ALIQUOTA_COMISSAO", "Comissão (%)"}}) {
        TColumn* column = DBGrid13->Columns().Add();
        column->FieldName = campo;
        column->Title.Caption = titulo;
    }
    // The heads are what the buyer reads first.
    TColumn* quantidade = DBGrid13->Columns()[2];
    // Index 2 is the third pair of the list, "Quantidade". A column inserted before it would move
    // the highlight to another field.
    quantidade->Color = clInfoBk;
    quantidade->Font.Bold = true;
    // Index 7 is ALIQUOTA_COMISSAO, the last pair. The whole grid is read-only already; the
    // column's own lock keeps the commission closed even if the grid is later opened for editing.
    DBGrid13->Columns()[7]->ReadOnly = true;
    SpeedButton6 = Botao(this, tabItens, "SpeedButton6", "&Novo");
    SpeedButton11 = Botao(this, tabItens, "SpeedButton11", "&Altera");
    SpeedButton13 = Botao(this, tabItens, "SpeedButton13", "&Exclui");
    // The items take the base window's detail-grid menu (Adiciona1, Modifica1, Exclui1).
    Detalhe1 = Item(this, PopupMenu2, "Detalhe1", "&Detalhe");
    // The menu is shared with the base window, so the "Detalhe" item added just above also appears
    // wherever else that menu is attached.
    DBGrid13->SetPopupMenu(PopupMenu2);

    // Payment terms.
    grd_FormaPagamento = GradeCx(this, tabFormaPagamento, "grd_FormaPagamento");
    view_FormaPagamento = Visao(this, grd_FormaPagamento, "view_FormaPagamento", DS_Forma_Pagamento);
    // The columns read Q_Forma_Pagamento. The "Tipo" column shows the text made from the VI or PR
    // code and not the code itself, so code that needs the kind should read the field
    // forma_pagamento.
    view_FormaPagamentoCodigo = Coluna(this, view_FormaPagamento, "view_FormaPagamentoCodigo", "Código", "Código");
    view_FormaPagamentoDescricao =
        Coluna(this, view_FormaPagamento, "view_FormaPagamentoDescricao", "Descrição", "Forma de Pagamento");
    view_FormaPagamentoEspecie =
        Coluna(this, view_FormaPagamento, "view_FormaPagamentoEspecie", "ESPECIE_TITULO", "Espécie");
    view_FormaPagamentoTipo =
        Coluna(this, view_FormaPagamento, "view_FormaPagamentoTipo", "DESCRICAO_FORMA_PAGAMENTO", "Tipo");
    view_FormaPagamentoData = Coluna(this, view_FormaPagamento, "view_FormaPagamentoData", "Data", "Vencimento Previsto");
    view_FormaPagamentoPercentual =
        Coluna(this, view_FormaPagamento, "view_FormaPagamentoPercentual", "Percentual", "Percentual");
    view_FormaPagamentoValorParcela =
        Coluna(this, view_FormaPagamento, "view_FormaPagamentoValorParcela", "VALOR_PARCELA", "Valor da Parcela");
    view_FormaPagamentoCaixaDisponivel = Coluna(this, view_FormaPagamento, "view_FormaPagamentoCaixaDisponivel",
                                                "CAIXA_DISPONIVEL", "Caixa Disponível");
    // This status can disagree with the cash column beside it, because they use different amounts.
    // Take an instalment of 1000 saved when 1200 was available: if the day's cash has since
    // dropped to 300, the row shows 300 and still says OK. It compares valor_parcela with the
    // amount stored in the row, with nulls counted as zero, and equality is OK.
    view_FormaPagamentoStatusCx = Coluna(this, view_FormaPagamento, "view_FormaPagamentoStatusCx", "STATUS_CX", "Status Cx");
    SpeedButton15 = Botao(this, tabFormaPagamento, "SpeedButton15", "&Adiciona");
    SpeedButton16 = Botao(this, tabFormaPagamento, "SpeedButton16", "&Exclui");
    btnDisponibilidadeCaixa = Botao(this, tabFormaPagamento, "btnDisponibilidadeCaixa", "Disponibilidade Caixa");
    PopupMenuFormaPagamento = CreateComponent<TPopupMenu>(this, "PopupMenuFormaPagamento");
    Adiciona5 = Item(this, PopupMenuFormaPagamento, "Adiciona5", "&Adiciona");
    Exclui5 = Item(this, PopupMenuFormaPagamento, "Exclui5", "&Exclui");
    grd_FormaPagamento->SetPopupMenu(PopupMenuFormaPagamento);

    // Transport.
    AdrockDBRadioGroup1 = Campo<TDBRadioGroup>(this, tabTransporte, "AdrockDBRadioGroup1", "Tipo Frete");
    // The two lists are paired by position: "Comprador" stores C and "Produtor" stores P. Keep
    // both lists in the same order and of the same length.
    AdrockDBRadioGroup1->Items.SetText("Comprador\nProdutor");
    AdrockDBRadioGroup1->Values.SetText("C\nP");
    DBEdit6 = Campo<TDBEdit>(this, tabTransporte, "DBEdit6", "Código Transportadora");
    b_transportadora = Botao(this, tabTransporte, "b_transportadora");

    // Discount tables.
    DBGridTabelaDesconto = Grade(this, tabTabelaDesconto, "DBGridTabelaDesconto", DS_TabelaDesconto);
    btnIncluirTabelaDesconto = Botao(this, tabTabelaDesconto, "btnIncluirTabelaDesconto", "Incluir");
    btnAlterarTabelaDesconto = Botao(this, tabTabelaDesconto, "btnAlterarTabelaDesconto", "Alterar");

    // Advances and receipts.
    Panel40 = Painel(this, TabSheet5, "Panel40");
    DBGrid15 = Grade(this, TabSheet5, "DBGrid15", DS_Adiantamento);
    // Advances are changed through the menu and not in the cells. Several shown columns are
    // derived by the query, so a typed cell would have no matching column to be saved to.
    DBGrid15->SetReadOnly(true);
    // "Deduzir" is a text the query makes from deduz_acerto_final: 0 gives "Não", while any other
    // value, null included, gives "Sim". To change it, set the flag and not the text. "Chave" is
    // the number of the payable title and is empty while the advance has none.
    for (const auto& [campo, titulo] : {std::pair{"Data Pagamento", "Data"}, {"Tipo", "Tipo"}, {"Favorecido", "Favorecido"},
                                        {"Banco", "Banco"}, {"Agência", "Agência"}, {"Conta Corrente", "Conta Corrente"},
                                        {"Valor", "Valor"}, {"Deduzir", "Deduzir"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"}}) {
        TColumn* column = DBGrid15->Columns().Add();
        column->FieldName = campo;
        column->Title.Caption = titulo;
    }
    SpeedButton7 = Botao(this, Panel40, "SpeedButton7", "Título");
    SpeedButton7->SetHint("Gera Título");
    PopupMenuAdiantamento = CreateComponent<TPopupMenu>(this, "PopupMenuAdiantamento");
    Adiciona2 = Item(this, PopupMenuAdiantamento, "Adiciona2", "&Adiciona");
    Modifica2 = Item(this, PopupMenuAdiantamento, "Modifica2", "&Modifica");
    Exclui2 = Item(this, PopupMenuAdiantamento, "Exclui2", "&Exclui");
    Detalhes1 = Item(this, PopupMenuAdiantamento, "Detalhes1", "&Detalhes");
    DBGrid15->SetPopupMenu(PopupMenuAdiantamento);
    DBGridRecebimento = Grade(this, TabSheet9, "DBGridRecebimento", DS_Recebimento);
    // Shows the animals of one receiving, chosen by the parameter ID_RECEBIMENTO_GADO, so this
    // grid depends on the row current in the grid above it. The receiving menu is attached to this
    // lower grid.
    DBGridGadoRecebido = Grade(this, TabSheet9, "DBGridGadoRecebido", DS_GadoRecebido);
    PopupMenuRecebimento = CreateComponent<TPopupMenu>(this, "PopupMenuRecebimento");
    Adiciona3 = Item(this, PopupMenuRecebimento, "Adiciona3", "&Adiciona");
    Modifica3 = Item(this, PopupMenuRecebimento, "Modifica3", "&Modifica");
    Exclui3 = Item(this, PopupMenuRecebimento, "Exclui3", "&Exclui");
    Detalhe2 = Item(this, PopupMenuRecebimento, "Detalhe2", "&Detalhe");
    DBGridGadoRecebido->SetPopupMenu(PopupMenuRecebimento);

    // Lots, lot prices, settlement.
    cxGrid2 = GradeCx(this, TabSheet4, "cxGrid2");
    // Each row is one lot. The query looks up the first pen's property with a subquery limited to
    // one row and joined on true, so a lot fed from several pens is not repeated and a lot without
    // pens is not lost.
    cxGrid2DBTableView1 = Visao(this, cxGrid2, "cxGrid2DBTableView1", DS_LoteAbate);
    // Only "Habilitado União Européia" is typed; the rest is read.
    struct ColunaLote {
        const char* nome;
        const char* campo;
        const char* titulo;
    };
    // Each entry gives the suffix of the component name, the query field and the title. The title
    // "Cancelado" belongs to SITUACAO_LOTE_DESCRICAO, which reads "Sim" when the lot's situation
    // is C and "Não" otherwise. An empty or null situation is read as A, and so counts as not
    // cancelled.
    const ColunaLote colunasLote[] = {
        {"NUMERO_LOTE", "NUMERO_LOTE", "Lote"},
        {"PECUARISTA", "PECUARISTA", "Pecuarista"},
        {"PROCEDENCIA", "PROCEDENCIA", "Procedência"},
        {"ESPECIE", "ESPECIE", "Espécie(s)"},
        {"QUANTIDADE", "QUANTIDADE", "Qtde Recebida"},
        {"quantidade_graxaria", "quantidade_graxaria", "Graxaria"},
        {"DATA", "DATA", "Data Abate"},
        {"SEQUENCIA", "SEQUENCIA", "Sequência"},
        {"SITUACAO_LOTE_GRID", "SITUACAO_LOTE_GRID", "Situação"},
        {"HABILITADO_UE", "HABILITADO_UE", "Habilitado União Européia"},
        {"ID_LOTE_ABATE", "ID_LOTE_ABATE", "ID_LOTE_ABATE"},
        {"SITUACAO_LOTE_ABATE", "SITUACAO_LOTE_ABATE", "Situação  Faturamento"},
        {"SITUACAO_LOTE_DESCRICAO", "SITUACAO_LOTE_DESCRICAO", "Cancelado"},
    };
    for (const ColunaLote& c : colunasLote) {
        TcxGridColumn* coluna =
            Coluna(this, cxGrid2DBTableView1, (std::string("cxGrid2DBTableView1") + c.nome).c_str(), c.campo, c.titulo);
        coluna->Options.Editing = false;
    }
    // These two columns are kept in members so that later code can reach them directly.
    // HABILITADO_UE is then unlocked, which matches the update statement of the lots: it writes
    // that flag, the settlement remarks and the situation, and no other column.
    cxGrid2DBTableView1ESPECIE = cxGrid2DBTableView1->GetColumnByFieldName("ESPECIE");
    cxGrid2DBTableView1HABILITADO_UE = cxGrid2DBTableView1->GetColumnByFieldName("HABILITADO_UE");
    cxGrid2DBTableView1HABILITADO_UE->Options.Editing = true;
    // The lot's key and its raw situation code stay in the view but out of sight, so their values
    // can be read from a row without being shown to the user.
    cxGrid2DBTableView1->GetColumnByFieldName("ID_LOTE_ABATE")->Visible = false;
    cxGrid2DBTableView1->GetColumnByFieldName("SITUACAO_LOTE_ABATE")->Visible = false;
    // Added after the loop, so it is the last column, and hidden until something turns it on. It
    // lists the distinct age ranges found on the lot's price lines, joined with commas, and is
    // empty for a lot without such lines.
    cxGrid2DBTableView1FaixaIdade =
        Coluna(this, cxGrid2DBTableView1, "cxGrid2DBTableView1FaixaIdade", "FAIXA_IDADE", "Faixa Idade");
    cxGrid2DBTableView1FaixaIdade->Options.Editing = false;
    cxGrid2DBTableView1FaixaIdade->Visible = false;
    cxGrid1 = GradeCx(this, TabSheetPesoMorto, "cxGrid1");
    // Built by hand because Visao makes a plain table view and this grid needs column groups. It
    // is made active in the grid further down, once its bands exist.
    cxGrid1DBBandedTableView1 = CreateComponent<TcxGridDBBandedTableView>(this, "cxGrid1DBBandedTableView1");
    cxGrid1DBBandedTableView1->DataController.DataSource = DS_LoteAbatePreco;
    cxGrid1DBBandedTableView1->OptionsData.Deleting = false;
    cxGrid1DBBandedTableView1->OptionsData.Inserting = false;
    // The bands are numbered in the order they are added, and the price columns refer to them by
    // that number: 0 for "Pesagem" and 1 for "Nota Fiscal de Entrada". They must be added before
    // the columns and not be reordered.
    cxGrid1DBBandedTableView1->Bands.Add("Pesagem");
    cxGrid1DBBandedTableView1->Bands.Add("Nota Fiscal de Entrada");
    cxGrid1DBBandedTableView1->BandWidths = {696, 0};
    cxGrid1->SetActiveView(cxGrid1DBBandedTableView1);
    // Every cell is read-only until the price-change mode; "Espécie Pauta" is
    // editable but not reached by Tab.
    struct ColunaPreco {
        const char* nome;
        const char* campo;
        const char* titulo;
        int faixa;
    };
    // The last value is the band, so an entry's place in this list does not tell which group it
    // appears in. Titles repeat, so go by field. There are two "Qtde": QUANTIDADE is the weighed
    // count and QUANTIDADE_ACERTO the settled one, which falls back to the weighed one when null.
    // There are two "Desc(%)": DESCONTO comes from the carcass type and is 0 on live-weight lines,
    // while DESCONTO EFETUADO is what the line itself stores.
    const ColunaPreco colunasPreco[] = {
        {"ESPECIEPESAGEM", "ESPECIE PESAGEM", "Espécie", 0}, {"CLASSIFICACAO", "CLASSIFICACAO", "Clas.", 0},
        {"DESCONTO_CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "Desc", 0}, {"UNIDADE_DESCONTO", "UNIDADE_DESCONTO", "", 0},
        {"TIPIFICACAO", "TIPIFICACAO", "Tipif.", 0}, {"DESCONTO", "DESCONTO", "Desc(%)", 0},
        {"DESCRICAO", "DESCRICAO", "Qualid", 0}, {"DESC_IDADE", "DESC_IDADE", "Idade", 0},
        {"QUANTIDADE", "QUANTIDADE", "Qtde", 0}, {"PESO", "PESO", "Peso Bruto", 0},
        {"RASTREADO", "RASTREADO", "Ras.", 0}, {"ESPECIE_PAUTA", "ESPECIE_PAUTA", "Espécie Pauta", 1},
        {"ID_ESPECIE_GADO_NOTA", "ID_ESPECIE_GADO_NOTA", "Espécie Nota", 1},
        {"QUANTIDADE_ACERTO", "QUANTIDADE_ACERTO", "Qtde", 1}, {"DESCONTOEFETUADO", "DESCONTO EFETUADO", "Desc(%)", 0},
        {"VALOR_BONUS", "VALOR_BONUS", "Bônus", 0}, {"UNIDADE_BONUS", "UNIDADE_BONUS", "", 0},
        {"PESO_LIQUIDO", "PESO_LIQUIDO", "Peso Líq.(Kg)", 0}, {"VALOR_BASE", "VALOR_BASE", "Valor Base", 1},
        {"VALOR_BONUS_DESCONTO", "VALOR_BONUS_DESCONTO", "Bônus/Desconto", 1},
        {"UNIDADE_BONUS_DESCONTO", "UNIDADE_BONUS_DESCONTO", "", 1}, {"LINHA_ABATE", "LINHA_ABATE", "Classificação", 1},
        {"HABILITACAO", "HABILITACAO", "Habilitação", 1}, {"ACRESCIMO_HABILITACAO", "ACRESCIMO_HABILITACAO", "Bônus", 1},
        {"UNIDADE_ACRESCIMO_HABILITACAO", "UNIDADE_ACRESCIMO_HABILITACAO", "", 1},
        {"VALOR_NEGOCIADO", "VALOR_NEGOCIADO", "Unit. Negociado", 1},
        {"UNITARIO_CALCULADO", "UNITARIO_CALCULADO", "Unit. Calculado", 1},
        {"VALOR_UNITARIO", "VALOR_UNITARIO", "Unit. Ajustado", 1}, {"TOTAL", "TOTAL", "Total", 1},
        {"VALOR_DESCONTO_FUNRURAL", "VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural", 1},
        {"PERCENTUAL_ESPECIE", "PERCENTUAL_ESPECIE", "% Esp.", 1}, {"PERCENTUAL_TOTAL", "PERCENTUAL_TOTAL", "% Total", 1},
        {"SITUACAO_APROVACAO", "SITUACAO_APROVACAO", "", 0}, {"DESCONTO_PESO", "DESCONTO_PESO", "Desc(Kg)", 0},
    };
    for (const ColunaPreco& c : colunasPreco) {
        // The name and the field are separate here because two fields contain a space, "ESPECIE
        // PESAGEM" and "DESCONTO EFETUADO", and their component names are written without it.
        const std::string nome = std::string("cxGrid1DBBandedTableView1") + c.nome;
        auto* column = CreateComponent<TcxGridDBBandedColumn>(this, nome);
        column->DataBinding.FieldName = c.campo;
        column->Caption = c.titulo;
        column->Position.BandIndex = c.faixa;
        // Locks the column by default. A column that should be typed must be unlocked after this
        // loop, as is done for ESPECIE_PAUTA.
        column->Options.Editing = false;
        cxGrid1DBBandedTableView1->AddColumn(column);
    }
    // Looks a column up by its query field and not by its component name, so the space in "ESPECIE
    // PESAGEM" is required. The result is used directly in the lines below, so each field named
    // there must have an entry in the table above.
    auto coluna = [this](const char* campo) { return cxGrid1DBBandedTableView1->GetColumnByFieldName(campo); };
    coluna("ESPECIE PESAGEM")->Options.Focusing = false;
    coluna("ESPECIE_PAUTA")->Options.Editing = true;
    coluna("ESPECIE_PAUTA")->Options.Focusing = false;
    coluna("SITUACAO_APROVACAO")->Visible = false;
    // The footer sums the lot's net and gross weights.
    cxGrid1DBBandedTableView1->OptionsView.Footer = true;
    // The sum runs over the rows loaded in the grid. The query returns one lot and one weight type
    // at a time, so the footer gives the weights of that lot for that type and not of the whole
    // order.
    for (const char* campo : {"PESO_LIQUIDO", "PESO"}) coluna(campo)->Summary = {skSum, "##,###,##0.00"};
    // Shows six decimals, the precision to which the query rounds the calculated unit price in the
    // neighbouring column. That price takes the negotiated value, less the type discount, plus the
    // bonus: 250 with a 2% discount is 245, and a 1% bonus on the 250 makes it 247.5. When the
    // bonus kind is V, the bonus is added as an amount: with 3 it would be 248.
    coluna("VALOR_UNITARIO")->Properties.DisplayFormat = ",0.000000";
    // Both columns store a species id and show its description picked from a list. The list's
    // dataset must offer ID_ESPECIE_GADO and DESCRICAO, as Q_EspecieGado and Q_EspecieGadoPauta
    // do. With ImmediatePost a choice goes to the row as soon as it is picked, without waiting for
    // the cell to be left.
    for (const char* campo : {"ESPECIE_PAUTA", "ID_ESPECIE_GADO_NOTA"}) {
        coluna(campo)->Properties.KeyFieldNames = "ID_ESPECIE_GADO";
        coluna(campo)->Properties.ListFieldNames = "DESCRICAO";
        coluna(campo)->Properties.ImmediatePost = true;
    }
    cxGrid1DBBandedTableView1VALOR_DESCONTO_FUNRURAL = coluna("VALOR_DESCONTO_FUNRURAL");
    btnCancelaLote = Botao(this, TabSheet4, "btnCancelaLote", "Cancelar Lote");
    btnRetornaLote = Botao(this, TabSheet4, "btnRetornaLote", "Retornar Lote");
    btnAcerto = Botao(this, TabSheet4, "btnAcerto", "Acerto");
    // Starts disabled, so code that has checked the focused lot must enable it. The neighbouring
    // lot buttons start enabled.
    btnAcerto->SetEnabled(false);
    btnLiberarAcerto = Botao(this, TabSheet4, "btnLiberarAcerto", "Liberar Acerto");
    Panel3 = Painel(this, TabSheet4, "Panel3");
    Label21 = Rotulo(this, Panel3, "Label21", "Bônus");
    Label24 = Rotulo(this, Panel3, "Label24", "Valor Bônus");
    Label28 = Rotulo(this, TabSheet4, "Label28", "Bônus Qualidade");
    Label29 = Rotulo(this, TabSheet4, "Label29", "Bônus Fidelidade");
    Label26 = Rotulo(this, TabSheet4, "Label26", "Valor Líquido");
    Label75 = Rotulo(this, TabSheet4, "Label75", "Valor Total");
    // The lot's totals (bound to the lot totals by the window): the bonus
    // percentages and the European Union bonus in the bonus panel.
    DBText22 = Campo<TDBText>(this, TabSheet4, "DBText22", "TOTAL_GERAL");
    Label76 = Rotulo(this, TabSheet4, "Label76", "Funrural");
    // This and the other total texts have a field name and no source here. LigaControles would
    // bind them to the order, so the lot totals' source has to be set before it runs, or put in
    // its place afterwards. Otherwise VALOR_FUNRURAL could show the order's figure where the lot's
    // is expected.
    DBText23 = Campo<TDBText>(this, TabSheet4, "DBText23", "VALOR_FUNRURAL");
    DBText17 = Campo<TDBText>(this, TabSheet4, "DBText17", "BONUS_FIDELIDADE");
    DBText21 = Campo<TDBText>(this, TabSheet4, "DBText21", "BONUS_QUALIDADE");
    DBText19 = Campo<TDBText>(this, TabSheet4, "DBText19", "VALOR_LIQUIDO");
    Label77 = Rotulo(this, Panel3, "Label77", "Fidelidade");
    DBText24 = Campo<TDBText>(this, Panel3, "DBText24", "PERC_BONUS_FIDELIDADE");
    Label78 = Rotulo(this, Panel3, "Label78", "União Européia");
    DBText25 = Campo<TDBText>(this, Panel3, "DBText25", "PERC_BONUS_UE");
    DBText16 = Campo<TDBText>(this, Panel3, "DBText16", "BONUS_UE");
    Label79 = Rotulo(this, Panel3, "Label79", "Qualidade");
    DBText27 = Campo<TDBText>(this, Panel3, "DBText27", "PERC_BONUS_QUALIDADE");
    PopupMenuLote = CreateComponent<TPopupMenu>(this, "PopupMenuLote");
    MenuItem7 = Item(this, PopupMenuLote, "MenuItem7", "&Reclassificar Pesagem");
    MenuItem12 = Item(this, PopupMenuLote, "MenuItem12", "&Encerrar Pesagem");
    Visualizar1 = Item(this, PopupMenuLote, "Visualizar1", "Visualizar Tudo");
    // Hidden until code makes it visible. The item still exists in the menu, so it can be shown
    // without being rebuilt.
    Visualizar1->SetVisible(false);
    cxGrid2->SetPopupMenu(PopupMenuLote);

    // Payee accounts, integration, remarks, monitoring, tax guides.
    cxGrid3 = Grade(this, tabContaBancaria, "cxGrid3", DS_AcertoContasBancarias);
    btn_NovoContaBancaria = Botao(this, tabContaBancaria, "btn_NovoContaBancaria", "Nova Conta");
    btn_ExcluiContaBancaria = Botao(this, tabContaBancaria, "btn_ExcluiContaBancaria", "Exclui Conta");
    edtIdOrdemCompraIntegracao = Campo<TDBEdit>(this, tabApiIntegracao, "edtIdOrdemCompraIntegracao", "ID_ORDEM_COMPRA_INTEGRACAO");
    // The identifier is shown for reference and cannot be typed, though the control is bound like
    // the other order fields.
    edtIdOrdemCompraIntegracao->SetReadOnly(true);
    DBMemoRecebimento = Campo<TDBMemo>(this, TabSheet3, "DBMemoRecebimento", "Observação Recebimento");
    DBMemoGeral = Campo<TDBMemo>(this, TabSheet3, "DBMemoGeral", "Observação");
    DBMemoTransporte = Campo<TDBMemo>(this, TabSheet3, "DBMemoTransporte", "OBSERVACAO_TRANSPORTE");
    cxGridMonitoramento = GradeCx(this, tabMonitoramento, "cxGridMonitoramento");
    // The view is bound but has no columns at this point. CriaMonitoramento adds them, so it must
    // run after this method and exactly once.
    cxGridMonitoramentoView = Visao(this, cxGridMonitoramento, "cxGridMonitoramentoView", DS_OrdemCompraMonitoramento);
    DBGridGuia = Grade(this, TbS_GuiaRecolhimentoICMS, "DBGridGuia", DS_OrdemComprasGuia);
}

// Gives the order's source to the controls built without one. It can work only on components that
// already exist, so it has to run after CreateComponents. A second call with another source would
// not move the plain field controls, since they are no longer unbound, but it would move the cx
// ones, which are set without a test.
void TCF_OrdemCompraDetalhe::LigaControles(TDataSource* OrdemCompra) {
    // The walk covers components owned by the window, whatever panel or tab they sit on. This is
    // why the helpers are given the window as owner and the panel separately as parent: a control
    // owned by something else would be missed.
    for (TComponent* component : OwnedComponents()) {
        if (auto* control = dynamic_cast<TFieldControl*>(component)) {
            // A control bound to a dataset of its own keeps it.
            if (!control->DataField().empty() && !control->DataSource()) control->SetDataSource(OrdemCompra);
        } else if (auto* rg = dynamic_cast<TcxDBRadioGroup*>(component)) {
            // Unlike the plain field controls, a cx radio group or check box is overwritten even
            // if it had a source. One that should read another dataset must be bound after this
            // method has run.
            rg->DataBinding().SetDataSource(OrdemCompra);
        } else if (auto* cb = dynamic_cast<TcxDBCheckBox*>(component)) {
            cb->DataBinding().SetDataSource(OrdemCompra);
        }
    }
}

// Creates the datasets, the update statements of the editable ones and, at the end, the data
// sources. The SQL names its parameters and values are supplied before opening;
// ID_ORDEM_COMPRA_GADO is the usual one. The texts are raw strings that end at a closing
// parenthesis directly followed by a double quote, so quoted aliases in the SQL must not follow a
// parenthesis without a space or comma between them.
void TCF_OrdemCompraDetalhe::CriaConsultas() {
    // Reads the settings of one company. The result is empty when the company has no row, so code
    // that reads a setting must allow for that. The purchase limit switch ativa_alcada_compra is
    // turned from null into 0, while the other columns can still be null.
    Q_Parametros = Consulta(this, "Q_Parametros", R"(select filtra_ordem_fechada, aprovacao_ordem_compra,
       utiliza_aliquota_desconto, descricao_funrural, empenho_adiantamento_icms,
       utiliza_motivo_reclassificacao, cota_abate_data_digitacao, imprime_inss, funcao,
       impr_frete_comiss_despesa_gta, pesagem_item_recebimento, utiliza_workflow_preco_acerto,
       forma_controle_workflow_acerto, bloq_negociacao_oc_aprovada, imprime_despesas_acessorias_oc,
       validar_especie_negociada_oc, funrural_pessoa_fisica, funrural_pessoa_juridica,
       descricao_campo_fundepec, descricao_campo_fundeinfra, informar_animais_mortos,
       nvl(ativa_alcada_compra, 0) ativa_alcada_compra, imprimir_etiqueta_couro_p1
  from talpo_pec.parametros
 where codigo_empresa = :CODIGO_EMPRESA)");
    // The employee row of the session user: matched exactly, so a user name
    // holding "_" or "%" never reads another employee's rights.
    Q_Funcionario = Consulta(this, "Q_Funcionario", R"(select permite_alterar_precos_lote, cancelar_ordem_compra_gado,
       altera_tab_desconto_gado
  from talpo_rh.funcionario
 where username = :USUARIO)");
    // Both values come from scalar subqueries with no outer table, so one row is returned even
    // when neither code exists; a missing code then gives a null id. If a code matched more than
    // one row, the statement would fail. The parameter names must be used exactly as spelled here.
    Q_Tipo_Entidade = Consulta(this, "Q_Tipo_Entidade", R"(select
  (select id_tipo_entidade from talpo_ven.tipo_entidade where codigo = :CODIGO_TIPO_ASSESSOR) id_tipo_assessor,
  (select id_tipo_entidade from talpo_ven.tipo_entidade where codigo = :CODIGO_TIPO_POPRIETARIO) id_tipo_proprietario)");
    // Finds an entity by the code the user types, not by its internal id. Inactive entities are
    // returned too, with the column ativa telling them apart, so the caller has to decide whether
    // one may be used.
    Q_Entidade = Consulta(this, "Q_Entidade", R"(select id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, ativa
  from talpo_ven.entidade
 where codigo_entidade = :CODIGO_ENTIDADE)");
    // The rancher's most recently included signature card.
    Q_PecuaristaCartaoAssinatura = Consulta(this, "Q_PecuaristaCartaoAssinatura", R"(select s.data_vigencia,
       s.cartao_assinatura_nome, s.cartao_assinatura_arquivo
  from talpo_pec.pecuarista_assinatura s
  join talpo_pec.pecuarista p on p.id_pecuarista = s.id_pecuarista
 where p.id_entidade = :ID_ENTIDADE
 order by s.data_inclusao desc, s.id_pecuarista_assinatura desc
 limit 1)");

    // The quoted aliases are the field names used by the grid and by the update statements. A null
    // situation is read as O and shown as "Ok", and AM shows as "Preço Acima da Margem"; a code
    // outside the list gives no text. The species is an inner join, so an item needs an existing
    // species to appear, while the breed is optional.
    Q_Item_Ordem_Compra_Gado = Consulta(this, "Q_Item_Ordem_Compra_Gado", R"(select /*PRG# 3362*/
       e.id_especie_gado "Código", e.descricao "Espécie do Gado", i.quantidade "Quantidade",
       i.peso_medio "Média de Peso", i.valor_pauta "Valor Pauta", i.valor_arroba "Valor Arroba",
       i.id_item_ordem_compra_gado, i.id_ordem_compra_gado, i.observacao, i.forma_pagamento, i.id_raca,
       i.justificativa, i.usuario_criacao, i.data_criacao, ra.codigo_raca, ra.descricao descricao_raca,
       coalesce(i.situacao, 'O') situacao,
       case coalesce(i.situacao, 'O') when 'O' then 'Ok' when 'L' then 'Liberado' when 'A' then 'Ag. Liberação'
            when 'PO' then 'Preço Ok' when 'DM' then 'Preço Dentro da Margem'
            when 'AM' then 'Preço Acima da Margem' end descricao_situacao,
       i.aliquota_comissao
  from talpo_pec.item_ordem_compra_gado i
  join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
  left join talpo_pec.raca ra on ra.id_raca = i.id_raca
 where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by i.id_item_ordem_compra_gado)");
    // The insert records who created the item and when, and the update leaves those two columns
    // and the order id alone, so later edits keep the author and cannot move an item to another
    // order. Parameters with the prefix old_ carry the value the row had when it was read, which
    // finds the record even if the field was changed meanwhile. Descriptions from joined tables
    // are not written.
    UPD_Item_Ordem_Compra_Gado = Gravacao(this, Q_Item_Ordem_Compra_Gado, "UPD_Item_Ordem_Compra_Gado",
        R"(insert /*PRG# 3362*/ into talpo_pec.item_ordem_compra_gado (id_especie_gado, quantidade, peso_medio,
  valor_arroba, id_item_ordem_compra_gado, id_ordem_compra_gado, observacao, forma_pagamento, valor_pauta, id_raca,
  situacao, aliquota_comissao, justificativa, usuario_criacao, data_criacao)
values (:"Código", :"Quantidade", :"Média de Peso", :"Valor Arroba", :id_item_ordem_compra_gado,
  :id_ordem_compra_gado, :observacao, :forma_pagamento, :"Valor Pauta", :id_raca, :situacao, :aliquota_comissao,
  :justificativa, :usuario_criacao, :data_criacao))",
        R"(update /*PRG# 3362*/ talpo_pec.item_ordem_compra_gado
   set id_especie_gado = :"Código", quantidade = :"Quantidade", peso_medio = :"Média de Peso",
       valor_arroba = :"Valor Arroba", observacao = :observacao, forma_pagamento = :forma_pagamento,
       valor_pauta = :"Valor Pauta", id_raca = :id_raca, situacao = :situacao,
       aliquota_comissao = :aliquota_comissao, justificativa = :justificativa
 where id_item_ordem_compra_gado = :old_id_item_ordem_compra_gado)",
        "delete /*PRG# 3362*/ from talpo_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = :old_id_item_ordem_compra_gado");

    // The payment terms, with the day's purchase cash of each due date as it
    // reads now and the status of the instalment as last stored.
    Q_Forma_Pagamento = Consulta(this, "Q_Forma_Pagamento", R"(select /*PRG# 3362*/
       p.codigo_forma_pagamento "Código", f.descricao "Descrição", p.data "Data", p.porcentagem "Percentual",
       p.id_forma_pagamen_ordem_compra, p.id_ordem_compra_gado, p.sequencial_especie_titulo,
       e.codigo_especie especie_titulo, p.forma_pagamento, f.dias,
       case p.forma_pagamento when 'VI' then 'A Vista' when 'PR' then 'A Prazo' end descricao_forma_pagamento,
       coalesce(p.valor_parcela, 0) valor_parcela,
       coalesce((select a.caixa_disponivel from talpo_pec.alcada_compra_diaria a
                  where a.codigo_empresa = :CODIGO_EMPRESA and a.data = p.data), 0) caixa_disponivel,
       case when coalesce(p.valor_parcela, 0) <= coalesce(p.caixa_disponivel, 0) then 'OK' else 'Excedido' end status_cx
  from talpo_pec.forma_pagamento_ordem_compra p
  left join talpo_mat.forma_pagamento f on f.codigo_forma_pagamento = p.codigo_forma_pagamento
  left join talpo_fin.especie_titulo e on e.sequencial_especie_titulo = p.sequencial_especie_titulo
 where p.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by p.data, p.id_forma_pagamen_ordem_compra)");
    // Saving a row writes the dataset's caixa_disponivel into it, and the query filled that field
    // from the daily limit table. A save therefore renews the amount against which the status is
    // later judged. With an instalment of 1000 stored against 1200, saving it again while the
    // day's cash reads 300 turns the status from OK to Excedido.
    UPD_Forma_Pagamento = Gravacao(this, Q_Forma_Pagamento, "UPD_Forma_Pagamento",
        R"(insert /*PRG# 3362*/ into talpo_pec.forma_pagamento_ordem_compra (codigo_forma_pagamento, porcentagem,
  id_forma_pagamen_ordem_compra, id_ordem_compra_gado, sequencial_especie_titulo, forma_pagamento, data,
  valor_parcela, caixa_disponivel)
values (:"Código", :"Percentual", :id_forma_pagamen_ordem_compra, :id_ordem_compra_gado, :sequencial_especie_titulo,
  :forma_pagamento, :"Data", :valor_parcela, :caixa_disponivel))",
        R"(update /*PRG# 3362*/ talpo_pec.forma_pagamento_ordem_compra
   set codigo_forma_pagamento = :"Código", porcentagem = :"Percentual",
       id_forma_pagamen_ordem_compra = :id_forma_pagamen_ordem_compra, id_ordem_compra_gado = :id_ordem_compra_gado,
       sequencial_especie_titulo = :sequencial_especie_titulo, forma_pagamento = :forma_pagamento, data = :"Data",
       valor_parcela = :valor_parcela, caixa_disponivel = :caixa_disponivel
 where id_forma_pagamen_ordem_compra = :old_id_forma_pagamen_ordem_compra)",
        "delete /*PRG# 3362*/ from talpo_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = :old_id_forma_pagamen_ordem_compra");

    // The species an invoice of the order can name: those of its producer's
    // invoices and those it bought, so that a line's stored invoice species
    // shows its name before any invoice was typed.
    Q_EspecieGado = Consulta(this, "Q_EspecieGado", R"(select e.id_especie_gado, e.descricao
  from talpo_pec.especie_gado e
 where e.id_especie_gado in (select n.id_especie_gado from talpo_pec.nota_fiscal_produtor n
                              where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
                             union
                             select i.id_especie_gado from talpo_pec.item_ordem_compra_gado i
                              where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)
 order by e.descricao)");
    // A species can occur on many price lines of several lots, so the distinct keeps it to one
    // entry in the list. Lines without a matching species add nothing. The result is empty until
    // the order has lots with price lines.
    Q_EspecieGadoPauta = Consulta(this, "Q_EspecieGadoPauta", R"(select distinct e.id_especie_gado, e.descricao
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.especie_gado e on e.id_especie_gado = p.id_especie_gado
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by e.descricao)");
    // The order's sales-contract links with the production contract, its
    // client and trader, its situation and kind as text and the display mask
    // of its currency.
    Q_ContratoVenda = Consulta(this, "Q_ContratoVenda", R"(select c.id_ordem_compra_gado_contrato, c.id_ordem_compra_gado, c.id_contrato,
       ct.descricao, ct.data, ct.valor, cl.nome cliente, tr.nome trader,
       case ct.situacao when 1 then 'Ag. Liberação' when 2 then 'Em Produção' when 3 then 'Suspenso'
                        when 4 then 'Concluído' end descricao_situacao,
       case ct.tipo when 'I' then 'Consumo Interno' when 'E' then 'Exportação' end descricao_tipo,
       coalesce(m.mascara, ',0.00') mascara_moeda
  from talpo_pec.ordem_compra_gado_contrato c
  left join talpo_pcp.contrato ct on ct.id_contrato = c.id_contrato
  left join talpo_ven.entidade cl on cl.id_entidade = ct.id_entidade_cliente
  left join talpo_ven.entidade tr on tr.id_entidade = ct.id_entidade_trader
  left join talpo_fin.indice m on m.codigo_indice = ct.codigo_indice
 where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by c.id_contrato)");
    // With cached updates, posted changes stay in memory until they are applied, so they can be
    // saved or dropped together with the order. Closing or reloading the dataset before applying
    // them loses them.
    Q_ContratoVenda->SetCachedUpdates(true);

    // One row per lot of the order. A carcass-weight order leaves out lots
    // that started without received heads.
    Q_LoteAbate = Consulta(this, "Q_LoteAbate", R"(select /*PRG# 3362*/ x.*
  from (select l.id_lote_abate, l.numero_lote, l.sequencia, l.data, l.data_inicio, l.data_fim,
               substr((select string_agg(c.curral, ', ' order by c.curral) from talpo_pec.lote_abate_curral c
                        where c.id_lote_abate = l.id_lote_abate), 1, 40) curral,
               l.id_ordem_compra_gado, o.peso_morto,
               substr(coalesce(el.descricao,
                               (select string_agg(distinct e.descricao, ', ')
                                  from talpo_pec.item_ordem_compra_gado i
                                  join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
                                 where i.id_ordem_compra_gado = o.id_ordem_compra_gado)), 1, 200) especie,
               coalesce(nullif(l.pecuarista, ''), pe.nome, ag.nome) pecuarista,
               ag.nome assessor,
               coalesce(nullif(l.propriedade_rural_lote, ''), pr.descricao) procedencia,
               ci.descricao cidade, ci.uf, uf.descricao "NomeUF", pc.descricao propriedade_rural,
               (select sum(c.quantidade) from talpo_pec.lote_abate_curral c
                 where c.id_lote_abate = l.id_lote_abate) quantidade,
               case when exists (select 1 from talpo_pec.carcaca_pesagem cp where cp.id_lote_abate = l.id_lote_abate)
                    then 'ABATIDO' else 'CURRAL' end situacao_lote_grid,
               (select nvl(sum(i.quantidade), 0) from talpo_pec.item_ordem_compra_gado i
                 where i.id_ordem_compra_gado = o.id_ordem_compra_gado) quantidade_prevista,
               o.situacao situacao_oc,
               case when exists (select 1 from talpo_pec.acerto_lote al
                                   join talpo_pec.acerto a on a.id_acerto = al.id_acerto
                                  where al.id_lote_abate = l.id_lote_abate and a.encerrado = 1
                                    and nvl(a.cancelado, 0) = 0)
                    then 1 else 0 end existe_acerto,
               l.data_encerramento, l.usuario_encerramento,
               nvl(l.data_liberacao_fat, l.data_liberacao_fat_wf) data_liberacao_fat,
               l.observacoes_acerto, nvl(l.habilitado_ue, 0) habilitado_ue,
               nvl(pc.habilitado_ue, nvl(pr.habilitado_ue, 0)) propriedade_habilitado_ue,
               pkg_lote_abate.quantidade_graxaria(l.id_lote_abate) quantidade_graxaria,
               nvl(nullif(l.situacao, ''), 'A') situacao_lote_abate,
               case when nvl(nullif(l.situacao, ''), 'A') = 'C' then 'Sim' else 'Não' end situacao_lote_descricao,
               l.situacao,
               (select string_agg(distinct fi.descricao, ', ')
                  from talpo_pec.lote_abate_preco lp
                  join talpo_pec.faixa_idade fi on fi.id_idade = lp.id_idade
                 where lp.id_lote_abate = l.id_lote_abate) faixa_idade
          from talpo_pec.lote_abate l
          join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
          left join talpo_pec.especie_gado el on el.id_especie_gado = l.id_especie_gado
          left join talpo_ven.entidade pe on pe.id_entidade = o.id_entidade_proprietario
          left join talpo_ven.entidade ag on ag.id_entidade = o.id_entidade_acessor
          left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
          -- The property of the receiving that fed the lot's first pen.
          left join lateral (select r.id_propriedade_rural
                               from talpo_pec.lote_abate_curral c
                               join talpo_pec.item_recebimento_gado i on i.curral = c.curral
                               join talpo_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado
                              where c.id_lote_abate = l.id_lote_abate
                                and r.id_ordem_compra_gado = l.id_ordem_compra_gado
                              order by c.curral, i.id_item_recebimento_gado
                              limit 1) pen on true
          left join talpo_pec.propriedade_rural pc on pc.id_propriedade_rural = pen.id_propriedade_rural
          left join talpo_fin.cep cp on cp.cep = pc.cep
          left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
          left join talpo_mat.estado uf on uf.uf = ci.uf
         where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO) x
 where x.peso_morto <> 1 or x.data_inicio is null or x.quantidade is null or x.quantidade <> 0
 order by x.sequencia, x.id_lote_abate)");
    // The window writes only the remarks, the European Union flag and the situation of a lot.
    UPD_LoteAbate = Gravacao(this, Q_LoteAbate, "Upd_LoteAbate_obsAcerto",
        R"(insert into talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, observacoes_acerto,
  habilitado_ue, situacao)
values (:id_lote_abate, :id_ordem_compra_gado, :data, :observacoes_acerto, :habilitado_ue, :situacao))",
        R"(update talpo_pec.lote_abate
   set observacoes_acerto = :observacoes_acerto, habilitado_ue = :habilitado_ue, situacao = :situacao
 where id_lote_abate = :old_id_lote_abate)",
        "delete from talpo_pec.lote_abate where id_lote_abate = :old_id_lote_abate");

    // The price lines of a lot of one weight type ("M" carcass, "V" live);
    // a carcass-weight order shows only carcass lines.
    Q_LoteAbatePreco = Consulta(this, "Q_LoteAbatePreco", R"(select /*PRG# 3362*/ y.*,
       round(y.valor_negociado - round(y.valor_negociado * nvl(y.desconto, 0) / 100, 2)
             + round(case when y.tipo_bonus = 'V' then nvl(y.valor_bonus, 0)
                          else y.valor_negociado * nvl(y.valor_bonus, 0) / 100 end, 2), 6) unitario_calculado,
       round(sum(y.total) over (), 2) total_geral,
       case when sum(y.total) over () = 0 then 0
            else round(sum(y.total) over (partition by y.id_especie_gado) * 100 / sum(y.total) over (), 2)
       end percentual_especie,
       case when sum(y.total) over () = 0 then 0 else round(y.total * 100 / sum(y.total) over (), 2) end percentual_total,
       case when y.funrural <> 0 then y.funrural else sum(y.valor_desconto_funrural) over () end valor_funrural,
       round(sum(y.total) over (), 2) - y.despesas - y.valor_adiantamento
         - (case when y.funrural <> 0 then y.funrural else sum(y.valor_desconto_funrural) over () end)
         - y.valor_irrf - y.valor_csll valor_total_geral
  from (select p.id_lote_abate_preco, p.id_lote_abate, p.id_classificacao_pesagem, c.descricao classificacao,
               c.id_especie_gado, ec.descricao "ESPECIE PESAGEM",
               p.id_tipificacao_gado, substr(t.descricao, 1, 3) tipificacao, t.tipificacao_normal,
               p.id_qualidade_carcaca, q.descricao, p.id_idade faixa_idade, fi.descricao desc_idade,
               case when nvl(c.tipo_desconto, 'P') = 'P' then nvl(c.percentual_desconto, 0)
                    else nvl(pkg_classificacao_pesagem.valor_desconto_por_indice(c.id_classificacao_pesagem,
                                                                                 o.codigo_indice), 0)
               end desconto_classificacao,
               case when nvl(c.tipo_desconto, 'P') = 'P' then '%'
                    else substr(pkg_indice.cifra_moeda(o.codigo_indice), 1, 5) end unidade_desconto,
               case when substr(p.tipo_peso, 1, 1) = 'V' then 0 else nvl(t.percentual_desconto, 0) end desconto,
               nvl(p.desconto, 0) "DESCONTO EFETUADO",
               p.quantidade, nvl(p.quantidade_acerto, p.quantidade) quantidade_acerto,
               sum(p.quantidade) over () quantidade_total,
               p.peso, p.peso_liquido, p.percentual_aproveitamento, p.desconto_peso,
               p.valor_unitario_original, p.valor_unitario,
               -- A contract order negotiates the contract's base plus the line's
               -- bonus or discount and its destination's increase.
               case when nvl(o.id_contrato_mp, 0) > 0
                    then round(base.valor_base
                               + case when p.tipo_valor = 'V' then nvl(p.valor_bonus_desconto, 0)
                                      else base.valor_base * nvl(p.valor_bonus_desconto, 0) / 100 end
                               + case when p.tp_acrescimo_habilitacao = 'V' then nvl(p.acrescimo_habilitacao, 0)
                                      else base.valor_base * nvl(p.acrescimo_habilitacao, 0) / 100 end, 2)
                    else p.valor_unitario_original end valor_negociado,
               case when nvl(o.id_contrato_mp, 0) > 0 then base.valor_base else 0 end valor_base,
               p.tipo_bonus, p.valor_bonus,
               case when p.tipo_bonus = 'P' then '%' else ix.sigla end unidade_bonus,
               round(p.peso_liquido * p.valor_unitario
                     / case when nvl(pc.unidade_compra, 'A') in ('A', '@') then 15 else 1 end, 4) total,
               p.id_especie_gado_nota, en.descricao especie_nota, p.especie_pauta, ep.descricao desc_especie_pauta,
               nvl(p.valor_desconto_funrural, 0) valor_desconto_funrural,
               (select nvl(sum(a.valor_despesas), 0) from talpo_pec.acerto a
                  join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
                 where al.id_lote_abate = p.id_lote_abate and nvl(a.cancelado, 0) = 0) despesas,
               cast(:ADIANTAMENTO as numeric) valor_adiantamento,
               case when nvl(o.funrural_livre, 0) = 1 then 0
                    else (select nvl(sum(a.valor_funrural), 0) from talpo_pec.acerto a
                            join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
                           where al.id_lote_abate = p.id_lote_abate and nvl(a.cancelado, 0) = 0) end funrural,
               impostos.valor_irrf, impostos.valor_csll,
               p.rastreado, p.tipo_peso, p.id_lote_abate_preco_condenacao, p.justificativa_alteracao_valor,
               p.situacao_aprovacao, p.id_contrato_mp, p.valor_bonus_desconto, p.tipo_valor,
               case when nvl(p.valor_bonus_desconto, 0) = 0 then ''
                    when p.tipo_valor = 'V' then ix.sigla else '%' end unidade_bonus_desconto,
               p.acrescimo_habilitacao, p.tp_acrescimo_habilitacao,
               case when nvl(p.acrescimo_habilitacao, 0) = 0 then ''
                    when p.tp_acrescimo_habilitacao = 'V' then ix.sigla else '%' end unidade_acrescimo_habilitacao,
               la.descricao linha_abate, da.sigla habilitacao,
               cast(:ID_ORDEM_COMPRA_GADO as numeric) id_ordem_compra_gado,
               cast(:CODIGO_EMPRESA as numeric) codigo_empresa
          from talpo_pec.lote_abate_preco p
          join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
          join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
          -- The contract's base for males with its Funrural increase and its term adjustment.
          cross join lateral (
            select nvl(o.valor_base_macho, 0)
                   + nvl(o.valor_base_macho, 0) * nvl(o.percentual_acrescimo_funrural, 0) / 100
                   + case when o.tipo_ajuste_macho_prazo = 'V' then nvl(o.ajuste_macho_prazo, 0)
                          else nvl(o.valor_base_macho, 0) * nvl(o.ajuste_macho_prazo, 0) / 100 end valor_base) base
          left join talpo_pec.parametro_ordem_compra_gado pc on pc.codigo_empresa = o.codigo_empresa
          left join talpo_fin.indice ix on ix.codigo_indice = o.codigo_indice
          left join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
          left join talpo_pec.especie_gado ec on ec.id_especie_gado = nvl(c.id_especie_gado, p.id_especie_gado)
          left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
          left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
          left join talpo_pec.faixa_idade fi on fi.id_idade = p.id_idade
          left join talpo_pec.especie_gado en on en.id_especie_gado = p.id_especie_gado_nota
          left join talpo_pec.especie_gado ep on ep.id_especie_gado = p.especie_pauta
          left join talpo_pec.destino_abate da on da.id_destino_abate = p.id_destino_abate
          left join talpo_pec.linha_abate la on la.id_linha_abate = p.id_linha_abate
          -- Income tax (5) and social contribution (11) credited on the entry
          -- invoices of the lot's settlements, complementary invoices left out.
          cross join lateral (
            select nvl(sum(case when te.codigo_tipo_imposto = 5 then te.imposto_creditado end), 0) valor_irrf,
                   nvl(sum(case when te.codigo_tipo_imposto = 11 then te.imposto_creditado end), 0) valor_csll
              from talpo_pec.acerto a
              join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
              join talpo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto
              join talpo_mat.tributacao_entrada te on te.id_nota_entrada = an.id_nota_entrada
             where al.id_lote_abate = p.id_lote_abate and nvl(a.cancelado, 0) = 0
               and nvl(an.tipo_nota, ' ') <> 'C' and te.codigo_tipo_tributacao = 1) impostos
         where p.id_lote_abate = :ID_LOTE_ABATE
           and substr(p.tipo_peso, 1, 1) = :TIPO_PESO
           and p.quantidade > 0
           and (o.peso_morto <> 1 or :TIPO_PESO = 'M')) y
 order by y.tipo_peso, y."ESPECIE PESAGEM", y.id_lote_abate_preco)");
    // Lines come only from the database: the window never inserts or deletes one.
    UPD_LoteAbatePreco = Gravacao(this, Q_LoteAbatePreco, "Upd_LoteAbatePreco", "",
        R"(update talpo_pec.lote_abate_preco
   set quantidade = :quantidade, desconto = :"DESCONTO EFETUADO", peso_liquido = :peso_liquido,
       id_especie_gado_nota = :id_especie_gado_nota, especie_pauta = :especie_pauta,
       valor_unitario = :valor_unitario, quantidade_acerto = :quantidade_acerto, peso = :peso,
       valor_desconto_funrural = nvl(cast(:valor_desconto_funrural as numeric), 0),
       percentual_aproveitamento = :percentual_aproveitamento,
       id_classificacao_pesagem = :id_classificacao_pesagem, id_tipificacao_gado = :id_tipificacao_gado,
       id_qualidade_carcaca = :id_qualidade_carcaca, valor_unitario_original = :valor_unitario_original,
       justificativa_alteracao_valor = :justificativa_alteracao_valor
 where id_lote_abate_preco = :old_id_lote_abate_preco)",
        "");

    // The live-weight negotiation of each lot of the order: farm weight and
    // negotiated yield typed, the slaughter weight, the occurrences' kilo
    // discount and the real yield read.
    Q_LoteAbateNegociacao = Consulta(this, "Q_LoteAbateNegociacao", R"(select x.*,
       x.peso_fazenda - nvl(x.desconto_quilos, 0) peso_fazenda_liquido,
       case when x.peso_fazenda > 0 and x.peso_fazenda - nvl(x.desconto_quilos, 0) > 0
            then round(x.peso_abate / (x.peso_fazenda - nvl(x.desconto_quilos, 0)) * 100, 2)
            else 0 end rendimento
  from (select l.id_lote_abate, l.sequencia, l.data,
               substr(pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, null, l.id_lote_abate), 1, 200) especie,
               l.peso_fazenda, l.rendimento_negociado, l.data_liberacao_fat,
               (select nvl(sum(c.peso1 + nvl(c.peso2, 0)), 0) from talpo_pec.carcaca_pesagem c
                 where c.id_lote_abate = l.id_lote_abate) peso_abate,
               (select sum(o.desconto_quilos) from talpo_pec.registro_abate_ocorrencia o
                  join talpo_pec.registro_abate r on r.id_registro_abate = o.id_registro_abate
                 where r.id_lote_abate = l.id_lote_abate) desconto_quilos
          from talpo_pec.lote_abate l
         where l.id_ordem_compra_gado = :id_ordem_compra) x
 order by x.sequencia)");
    // The insert and delete texts are empty because the lots themselves are not created or removed
    // through this dataset. The update writes the two typed figures alone; the weights, the
    // discount and the yield are computed by the query and are read again from the database.
    UPD_LoteAbateNegociacao = Gravacao(this, Q_LoteAbateNegociacao, "UPDSQL_LoteAbateNefociacao", "",
        R"(update talpo_pec.lote_abate l
   set peso_fazenda = :peso_fazenda
      ,rendimento_negociado = :rendimento_negociado
 where id_lote_abate = :old_id_lote_abate)",
        "");

    Q_Recebimento = Consulta(this, "Q_Recebimento", R"(select r.*
  from talpo_pec.recebimento_gado r
 where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by r.numero, r.id_recebimento_gado)");
    // Created next to its query, while most sources are made together at the end of this method.
    // Either place works, because CriaAbas, which binds the grids, runs later.
    DS_Recebimento = Fonte(this, "DS_Recebimento", Q_Recebimento);
    // Takes a receiving and not an order as parameter, so it has to be given the current receiving
    // and opened again when that changes. The species is an outer join, so animals without one are
    // still listed.
    Q_GadoRecebido = Consulta(this, "Q_GadoRecebido", R"(select i.*, e.descricao especie
  from talpo_pec.item_recebimento_gado i
  left join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
 where i.id_recebimento_gado = :ID_RECEBIMENTO_GADO)");
    // The bank is an inner join, so an advance needs an existing bank code to be listed; the
    // commitment and the company may be missing. The order of date and then id keeps advances paid
    // on the same day in a stable sequence.
    Q_Adiantamento = Consulta(this, "Q_Adiantamento", R"(select /*PRG# 3362*/ a.data_pagamento "Data Pagamento", a.valor "Valor",
       a.tipo "Tipo", a.favorecido "Favorecido", a.cnpj_cpf_favorecido, a.codigo_banco "Banco", b.nome "Nome Banco",
       a.agencia "Agência", a.digito_agencia, a.conta_corrente "Conta Corrente", a.digito_conta_corrente,
       case when a.deduz_acerto_final = 0 then 'Não' else 'Sim' end "Deduzir", a.deduz_acerto_final,
       a.id_adiantamento_compra_gado, a.id_ordem_compra_gado, a.sequencial_especie_titulo, a.codigo_empenho,
       e.descricao descricao_empenho, a.sequencial_titulo_pagar, a.codigo_empresa_local,
       em.razao_social razao_social_empresa, a.tipo_conta, a.tipo_pessoa_favorecido
  from talpo_pec.adiantamento_compra_gado a
  join talpo_fin.banco b on b.codigo_banco = a.codigo_banco
  left join talpo_ger.empenho e on e.codigo_empenho = a.codigo_empenho
  left join talpo_fis.empresa em on em.codigo_empresa = a.codigo_empresa_local
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
/* Clausula WHERE */
/* Clausula ORDER BY */
 order by a.data_pagamento, a.id_adiantamento_compra_gado)");
    // The insert leaves out sequencial_titulo_pagar and the update writes it, so the number of the
    // payable title reaches the table through an update of an advance that already exists. Bank,
    // company and commitment names come from joins and are not saved. The order id is written on
    // insert alone, so an edit cannot move an advance to another order.
    UPD_Adiantamento = Gravacao(this, Q_Adiantamento, "UPD_Adiantamento",
        R"(insert into talpo_pec.adiantamento_compra_gado (data_pagamento, valor, tipo, favorecido, codigo_banco, agencia,
  conta_corrente, deduz_acerto_final, id_adiantamento_compra_gado, id_ordem_compra_gado, sequencial_especie_titulo,
  codigo_empenho, codigo_empresa_local, digito_agencia, digito_conta_corrente, tipo_conta, cnpj_cpf_favorecido,
  tipo_pessoa_favorecido)
values (:"Data Pagamento", :"Valor", :"Tipo", :"Favorecido", :"Banco", :"Agência", :"Conta Corrente",
  :deduz_acerto_final, :id_adiantamento_compra_gado, :id_ordem_compra_gado, :sequencial_especie_titulo,
  :codigo_empenho, :codigo_empresa_local, :digito_agencia, :digito_conta_corrente, :tipo_conta,
  :cnpj_cpf_favorecido, :tipo_pessoa_favorecido))",
        R"(update talpo_pec.adiantamento_compra_gado
   set data_pagamento = :"Data Pagamento", valor = :"Valor", tipo = :"Tipo", favorecido = :"Favorecido",
       codigo_banco = :"Banco", agencia = :"Agência", conta_corrente = :"Conta Corrente",
       deduz_acerto_final = :deduz_acerto_final, sequencial_especie_titulo = :sequencial_especie_titulo,
       codigo_empenho = :codigo_empenho, codigo_empresa_local = :codigo_empresa_local,
       digito_agencia = :digito_agencia, digito_conta_corrente = :digito_conta_corrente,
       cnpj_cpf_favorecido = :cnpj_cpf_favorecido, tipo_pessoa_favorecido = :tipo_pessoa_favorecido,
       tipo_conta = :tipo_conta, sequencial_titulo_pagar = :sequencial_titulo_pagar
 where id_adiantamento_compra_gado = :old_id_adiantamento_compra_gado)",
        "delete from talpo_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = :old_id_adiantamento_compra_gado");
    // The advances of a lot's settlements that are not cancelled.
    Q_AdiantamentoAcerto = Consulta(this, "Q_AdiantamentoAcerto", R"(select nvl(sum(a.valor_adiantamento), 0) adiantamento
  from talpo_pec.acerto a
  join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
 where al.id_lote_abate = :ID_LOTE_ABATE
   and nvl(a.cancelado, 0) = 0)");
    Q_TabelaDesconto = Consulta(this, "Q_TabelaDesconto", R"(select t.*, e.descricao especie
  from talpo_pec.ordem_compra_tabela_desconto t
  left join talpo_pec.especie_gado e on e.id_especie_gado = t.id_especie_gado
 where t.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by t.id_ordem_compra_tabela_desconto)");
    // Edits are held in memory until applied, as for the sales contracts. The query brings the
    // species name from a joined table, and that column does not belong to the discount table
    // itself.
    Q_TabelaDesconto->SetCachedUpdates(true);
    Q_AcertoContasBancarias = Consulta(this, "Q_AcertoContasBancarias", R"(select c.*
  from talpo_pec.acerto_conta_bancaria c
 where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by c.id_acerto_conta_bancaria)");
    Q_AcertoContasBancarias->SetCachedUpdates(true);
    Q_PropriedadeRural = Consulta(this, "Q_PropriedadeRural", R"(select p.roteiro, p.numero_car
  from talpo_pec.propriedade_rural p
 where p.id_propriedade_rural = :ID_PROPRIEDADE_RURAL)");
    // Must stay ahead of the sources created at the end of this method. It assigns
    // Q_OrdemCompraMonitoramento and Q_Monitoramento, and their sources are built from those
    // pointers.
    CriaConsultasMonitoramento();
    Qr_OrdemComprasGuia = Consulta(this, "Qr_OrdemComprasGuia", R"(select g.*
  from talpo_pec.ordem_compra_guia_rec_icms g
 where g.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by g.data_vencimento)");
    Qr_OrdemComprasGuia->SetCachedUpdates(true);
    // Reads a single price table for the three texts above the negotiated prices. The validity is
    // delivered as one text, the first and last day joined by "à", so code that has to compare
    // dates needs the underlying columns and not this one.
    QPrecoOriginacao = Consulta(this, "QPrecoOriginacao", R"(select p.id_preco_originacao, p.descricao,
       p.utiliza_preco_dias_prazo,
       to_char(p.vigencia_inicial, 'dd/mm/yyyy') || ' à ' || to_char(p.vigencia_final, 'dd/mm/yyyy') vigencia
  from talpo_pec.preco_originacao p
 where p.id_preco_originacao = :ID_PRECO_ORIGINACAO)");
    DS_PrecoOriginacao = Fonte(this, "DS_PrecoOriginacao", QPrecoOriginacao);
    // The table price is read from the order's own row, so it stays as stored there even if the
    // price table is changed later. The unit and the tolerance are read from the current table
    // item. If that item no longer exists the line remains, with no unit and a tolerance of 0.
    QNegociacaoEspecie = Consulta(this, "QNegociacaoEspecie", R"(select n.id_preco_originacao_item_oc, n.valor_tabela,
       n.valor_negociado, i.unidade_compra, nvl(i.valor_margem_negociacao, 0) valor_margem_negociacao,
       n.id_especie_gado, e.descricao
  from talpo_pec.preco_originacao_item_oc n
  left join talpo_pec.preco_originacao_item i on i.id_preco_originacao_item = n.id_preco_originacao_item
  left join talpo_pec.especie_gado e on e.id_especie_gado = n.id_especie_gado
 where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by n.id_especie_gado)");
    // Asks whether a lot has a settlement that is closed and not cancelled: a row means yes, an
    // empty result means no. Q_LoteAbate applies the same conditions to fill existe_acerto, so a
    // change to the rule has to be made in both places, or the lot list and this check would
    // disagree.
    Q_Consulta_Acerto = Consulta(this, "Q_Consulta_Acerto", R"(select a.id_acerto
  from talpo_pec.acerto a
  join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
 where al.id_lote_abate = :ID_LOTE_ABATE
   and a.encerrado = 1
   and coalesce(a.cancelado, 0) = 0)");
    // A lot's net weights as its lines' own values give them (the yield too,
    // and an empty discount as none); a lot released for invoicing keeps its lines.
    Q_Atualiza_Pesos = Consulta(this, "Q_Atualiza_Pesos", std::string(R"(update talpo_pec.lote_abate_preco p
   set peso_liquido = round()") + ordemcompra::lotes::kPesoLiquidoDaLinha + R"(, 3),
       quantidade_acerto = quantidade
 where p.id_lote_abate = :ID_LOTE_ABATE
   and exists (select 1
                 from talpo_pec.lote_abate l
                where l.id_lote_abate = p.id_lote_abate
                  and coalesce(l.data_liberacao_fat, l.data_liberacao_fat_wf) is null))");
    // The focused lot's weighings as the weighing lists read them.
    Q_Principal = Consulta(this, "Q_Principal", R"(select row_number() over (order by c.id_carcaca_pesagem) "Item",
       e.descricao "Espécie", c.carcaca1 "Número Carcaça1", c.peso1 "Peso", c.carcaca2 "Número Carcaça2",
       c.peso2 "Peso2", c.peso1 + c.peso2 "Total", round((c.peso1 + c.peso2) / 15, 2) "Peso@",
       c.id_carcaca_pesagem, c.id_lote_abate, c.id_tipificacao_gado, e.pesagem pesagem_unica,
       r.sequencia_abate sequencia_abate_registro
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  left join talpo_pec.registro_abate r on r.id_carcaca_pesagem = c.id_carcaca_pesagem
 where c.id_lote_abate = :ID_LOTE_ABATE
 order by c.id_carcaca_pesagem)");
    // Returns one row for each item and not for each species. An order with two items of the same
    // species gives two rows, possibly with different prices, so a search by species finds
    // whichever comes first.
    Q_ValorNegociado = Consulta(this, "Q_ValorNegociado", R"(select i.id_especie_gado, i.valor_arroba
  from talpo_pec.item_ordem_compra_gado i
 where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)");
    // Counts price lines and not lots. A count returns a row even when nothing matches, so the
    // test for "none released" is a quantity of 0 and not an empty dataset.
    Q_LoteAbatePrecoLiberado = Consulta(this, "Q_LoteAbatePrecoLiberado", R"(select count(*) quantidade
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and l.data_liberacao_fat is not null)");

    // Sources are created once the datasets they wrap exist. Not every query needs one:
    // Q_Atualiza_Pesos, for example, holds an update to be executed and not a list to be shown.
    // Running that statement also sets the settled quantity of the lot's lines back to the weighed
    // one, so quantities typed before it are replaced.
    DS_Item_Ordem_Compra_Gado = Fonte(this, "DS_Item_Ordem_Compra_Gado", Q_Item_Ordem_Compra_Gado);
    DS_Forma_Pagamento = Fonte(this, "DS_Forma_Pagamento", Q_Forma_Pagamento);
    DS_ContratoVenda = Fonte(this, "DS_ContratoVenda", Q_ContratoVenda);
    // On a carcass-weight order, a started lot whose pens add up to 0 head is left out. A lot with
    // no pen rows at all has a null quantity and stays, as does one that has not started. The
    // filter stands outside the inner select because it uses the computed quantity. The slaughter
    // state reads "ABATIDO" as soon as one carcass weighing exists for the lot.
    DS_LoteAbate = Fonte(this, "DS_LoteAbate", Q_LoteAbate);
    // A line's total is net weight times unit price, divided by 15 when the purchase unit is A, @
    // or null: 300 kg at 250 gives 5000. For a contract order the negotiated value starts from the
    // base: 200 plus a 1.5% increase (3) plus a 2% term adjustment (4) makes 207, and a fixed line
    // bonus of 5 makes 212. A change in the unit or the contract therefore alters prices without
    // touching the lines.
    DS_LoteAbatePreco = Fonte(this, "DS_LoteAbatePreco", Q_LoteAbatePreco);
    // The parameter here is id_ordem_compra, unlike the ID_ORDEM_COMPRA_GADO of the other order
    // queries. The yield compares slaughter weight with farm weight less the discounted kilos:
    // 10000 less 200 is 9800, and 5096 kg slaughtered gives 52.00. When the farm weight is missing
    // or the discount uses it up, the yield is 0, which also avoids a division by zero.
    DS_LoteAbateNegociacao = Fonte(this, "DS_LoteAbateNegociacao", Q_LoteAbateNegociacao);
    DS_GadoRecebido = Fonte(this, "DS_GadoRecebido", Q_GadoRecebido);
    // These are the advances of the order. The lot's net total uses another figure, the advances
    // recorded in its settlements, which Q_LoteAbatePreco receives as the parameter ADIANTAMENTO.
    // That must be a number: with 10000 in lines, 100 expenses, 2000 advances and 150 Funrural the
    // net is 7750, but a null advance would make the net null. Q_AdiantamentoAcerto returns 0 when
    // there are none.
    DS_Adiantamento = Fonte(this, "DS_Adiantamento", Q_Adiantamento);
    DS_TabelaDesconto = Fonte(this, "DS_TabelaDesconto", Q_TabelaDesconto);
    DS_AcertoContasBancarias = Fonte(this, "DS_AcertoContasBancarias", Q_AcertoContasBancarias);
    DS_PropriedadeRural = Fonte(this, "DS_PropriedadeRural", Q_PropriedadeRural);
    // The two monitoring sources depend on the query pointers set by CriaConsultasMonitoramento
    // earlier in this method.
    DS_OrdemCompraMonitoramento = Fonte(this, "DS_OrdemCompraMonitoramento", Q_OrdemCompraMonitoramento);
    DS_Monitoramento = Fonte(this, "DS_Monitoramento", Q_Monitoramento);
    DS_OrdemComprasGuia = Fonte(this, "DS_OrdemComprasGuia", Qr_OrdemComprasGuia);
    DS_NegociacaoEspecie = Fonte(this, "DS_NegociacaoEspecie", QNegociacaoEspecie);
}

// ---- Monitoring tab -------------------------------------------------------------

namespace {

// The monitoring's details that a reading copies into a request row.
constexpr const char* kColunasMonitoramento =
    "bioma, latitude, longitude, coordenadas_alteradas, parecer, tipo_monitoramento, data_monitoramento, anotacoes,"
    " status, latitude_decimal, longitude_decimal, id_smba, comercializacao, data_cadastro_partida,"
    " usuario_alteracao_pertida, blockchainhash, analise_cartografica_compl, analise_cartografica_parecer,"
    " link_pdf_resultado";

// The texts of the two status codes.
constexpr const char* kDescricoes = R"(
       case m.situacao_solicitacao when 0 then 'Em Aberto' when 1 then 'Em Análise' when 2 then 'Respondida'
            when 3 then 'Dados Insuficientes' end descricao_solicitacao,
       case m.situacao_monitoramento when 0 then 'Em Aberto' when 1 then 'Liberado' when 2 then 'Alerta'
            when 3 then 'Bloqueado' end descricao_monitoramento)";

// The details with the request table's alias.
std::string ColunasMonitoramentoDe(const char* alias) {
    // Turns "bioma, latitude" with the alias m into "m.bioma, m.latitude". Splitting at the commas
    // leaves a leading blank on the later names, so each is trimmed before the prefix is put on.
    // The alias is needed because the request query joins other tables that may have columns of
    // the same name.
    std::string lista;
    for (const std::string& coluna : Split(kColunasMonitoramento, ','))
        lista += (lista.empty() ? "" : ", ") + std::string(alias) + "." + Trim(coluna);
    return lista;
}

// Adds columns in list order and names them by position, such as cxGridMonitoramentoViewColuna1.
// The counter restarts at each call, so calling this twice for one view would repeat names.
// Inserting a column in the middle renumbers those after it, so code should find a column by its
// field and not by its component name.
void Colunas(TComponent* owner, TcxGridDBTableView* view, std::initializer_list<std::pair<const char*, const char*>> colunas) {
    int n = 0;
    for (const auto& [campo, titulo] : colunas) {
        auto* column = CreateComponent<TcxGridDBColumn>(owner, view->Name() + "Coluna" + std::to_string(++n));
        column->DataBinding.FieldName = campo;
        column->Caption = titulo;
        view->AddColumn(column);
    }
}

} // namespace

// Builds the select, insert and update texts of the monitoring requests from the shared column
// list. A column added to kColunasMonitoramento therefore reaches the queries and the update
// statements without further edits, provided the table has a column of that name. Showing it on
// screen still needs an entry in CriaMonitoramento.
void TCF_OrdemCompraDetalhe::CriaConsultasMonitoramento() {
    // The order's requests and those opened without an order for its
    // properties (scratch list 25), newest first.
    Q_OrdemCompraMonitoramento = Consulta(this, "Q_OrdemCompraMonitoramento", "");
    // The two property flags hold 1 or null, not 0. Both are 1 when the order uses the same
    // property for origin and receiving, and both are null for a request opened without an order,
    // since its order id matches nothing. The scratch list must be filled before the query is
    // opened; if it is empty, only requests that carry the order's id appear.
    Q_OrdemCompraMonitoramento->SQL().SetText(std::string(R"(select m.id_ordem_compra_monitoramento, m.id_ordem_compra_gado,
       m.id_propriedade_rural, m.id_solicitacao, m.data_solicitacao, m.usuario_solicitacao, m.situacao_solicitacao,
       m.data_conclusao, m.id_monitoramento, m.situacao_monitoramento, m.mensagem, )") + ColunasMonitoramentoDe("m") + "," +
                                              kDescricoes + R"(,
       p.descricao propriedade_rural, e.nome pecuarista,
       case when m.id_ordem_compra_gado = o.id_ordem_compra_gado
             and m.id_propriedade_rural = o.id_propriedade_rural then 1 end propriedade_principal,
       case when m.id_ordem_compra_gado = o.id_ordem_compra_gado
             and m.id_propriedade_rural = o.id_propriedade_rural_receb then 1 end propriedade_recebimento
  from talpo_pec.ordem_compra_monitoramento m
  left join talpo_pec.propriedade_rural p on p.id_propriedade_rural = m.id_propriedade_rural
  left join talpo_ven.entidade e on e.id_entidade = p.id_entidade
  left join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 where m.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
    or (m.id_ordem_compra_gado is null
        and m.id_propriedade_rural in (select c.numero from talpo.clausula_in c where c.chave = 25))
 order by m.id_ordem_compra_monitoramento desc)");
    // The columns that are saved. Status texts, property name, rancher name and the two property
    // flags are left out because the query derives them and the table does not store them.
    const std::string colunas = std::string("id_ordem_compra_monitoramento, id_ordem_compra_gado, id_propriedade_rural,"
                                            " id_solicitacao, data_solicitacao, usuario_solicitacao, situacao_solicitacao,"
                                            " data_conclusao, id_monitoramento, situacao_monitoramento, mensagem, ") +
                                kColunasMonitoramento;
    std::string valores, atribuicoes;
    // Builds two texts from the same list. For the column bioma, the insert values gain ", :bioma"
    // and the update gains ", bioma = :bioma". Values keep the same order as the column list,
    // which the insert relies on to pair them.
    for (const std::string& coluna : Split(colunas, ',')) {
        const std::string c = Trim(coluna);
        valores += (valores.empty() ? ":" : ", :") + c;
        // The key goes into the insert but is left out of the update, where it appears in the
        // where clause alone. As the key is the first column, the comma test looks at the
        // assignments text itself and not at the position in the list, so the first real
        // assignment gets no leading comma.
        if (c != "id_ordem_compra_monitoramento")
            atribuicoes += (atribuicoes.empty() ? "" : ", ") + c + " = :" + c;
    }
    // Attached to the query with empty texts first, because the statements are put together from
    // the lists above and set one by one below.
    UPD_OrdemCompraMonitoramento = Gravacao(this, Q_OrdemCompraMonitoramento, "UPD_OrdemCompraMonitoramento", "", "", "");
    UPD_OrdemCompraMonitoramento->InsertSQL().SetText("insert into talpo_pec.ordem_compra_monitoramento (" + colunas +
                                                      ") values (" + valores + ")");
    // The row is found by the key as it was read. The other listed columns are all written on each
    // update, so fields the user did not touch are sent back with the values loaded earlier.
    UPD_OrdemCompraMonitoramento->ModifySQL().SetText("update talpo_pec.ordem_compra_monitoramento set " + atribuicoes +
                                                      " where id_ordem_compra_monitoramento = :old_id_ordem_compra_monitoramento");
    UPD_OrdemCompraMonitoramento->DeleteSQL().SetText(
        "delete from talpo_pec.ordem_compra_monitoramento where id_ordem_compra_monitoramento = :old_id_ordem_compra_monitoramento");

    // The results of the current request's monitoring.
    Q_Monitoramento = Consulta(this, "Q_Monitoramento", "");
    // Selects by monitoring and not by request, so several requests that share one monitoring id
    // all appear, newest first. While a request has no monitoring its id is null, the comparison
    // matches nothing and the results grid is empty.
    Q_Monitoramento->SQL().SetText(std::string(R"(select m.id_monitoramento, m.data_conclusao, m.situacao_monitoramento,
       m.mensagem, )") + ColunasMonitoramentoDe("m") + "," + kDescricoes + R"(
  from talpo_pec.ordem_compra_monitoramento m
 where m.id_monitoramento = :ID_MONITORAMENTO
 order by m.id_ordem_compra_monitoramento desc)");
}

// Adds the request buttons and the columns of the two monitoring grids. The first button goes on
// the header panel and the second on the receiving property tab, so a request can be made for
// either property beside its number. This step relies on cxGridMonitoramentoView from CriaAbas and
// on DS_Monitoramento from CriaConsultas.
void TCF_OrdemCompraDetalhe::CriaMonitoramento() {
    btnIntegracaoNicePlanet = Botao(this, pnlNumeroMonitoramentoTac, "btnIntegracaoNicePlanet", "Solicitar Monitoramento");
    btnIntegracaoNicePlanetReceb =
        Botao(this, tbPropriedadeRecebimento, "btnIntegracaoNicePlanetReceb", "Solicitar Monitoramento");
    btnNovaSolicitacao = Botao(this, tabMonitoramento, "btnNovaSolicitacao", "Nova Solicitação");
    btnAtualizaSolicitacao = Botao(this, tabMonitoramento, "btnAtualizaSolicitacao", "Atualizar Solicitação");
    // The situation column shows the query's text and not the code: 1 appears as "Em Análise".
    // Code that tests the state should use situacao_solicitacao, which is in the dataset but not
    // in the grid.
    Colunas(this, cxGridMonitoramentoView,
            {{"id_solicitacao", "ID"}, {"data_solicitacao", "Data"}, {"usuario_solicitacao", "Usuário"},
             {"descricao_solicitacao", "Situação"}, {"pecuarista", "Pecuarista"},
             {"propriedade_rural", "Propriedade Rural"}, {"mensagem", "Mensagem"}});
    cxGridResultadoMonitoramento = GradeCx(this, tabMonitoramento, "cxGridResultadoMonitoramento");
    cxGridResultadoMonitoramentoView =
        Visao(this, cxGridResultadoMonitoramento, "cxGridResultadoMonitoramentoView", DS_Monitoramento);
    // Two columns carry the title "Data": data_conclusao, when the request was concluded, and
    // data_monitoramento, which is part of the copied details. The field usuario_alteracao_pertida
    // must stay spelled as in kColunasMonitoramento, since a corrected name here alone would no
    // longer match a field of the dataset.
    Colunas(this, cxGridResultadoMonitoramentoView,
            {{"id_monitoramento", "ID"}, {"data_conclusao", "Data"}, {"descricao_monitoramento", "Situação"},
             {"mensagem", "Mensagem"}, {"bioma", "Bioma"}, {"latitude", "Latitude"}, {"longitude", "Longitude"},
             {"coordenadas_alteradas", "Coordenadas Alteradas"}, {"parecer", "Parecer"}, {"tipo_monitoramento", "Tipo"},
             {"data_monitoramento", "Data"}, {"anotacoes", "Anotações"}, {"status", "Status"},
             {"latitude_decimal", "Latitude Decimal"}, {"longitude_decimal", "Longitude Decimal"},
             {"id_smba", "ID SMBA"}, {"comercializacao", "Comercialização"}, {"data_cadastro_partida", "Data Partida"},
             {"usuario_alteracao_pertida", "Usuário Partida"}, {"blockchainhash", "Código Hash"},
             {"analise_cartografica_compl", "Analise Cartográfica Complementar"},
             {"analise_cartografica_parecer", "Analise Cartográfica Receber"},
             {"link_pdf_resultado", "Arquivo Retorno NicePlanet"}});
}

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

template <typename T>
T* Campo(TComponent* owner, TWinControl* parent, const char* name, const char* field) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    control->SetDataField(field);
    if constexpr (std::is_base_of_v<TWinControl, T>) control->SetTabStop(true);
    return control;
}

TDBCheckBox* Marca(TComponent* owner, TWinControl* parent, const char* name, const char* field, const char* caption) {
    auto* box = Campo<TDBCheckBox>(owner, parent, name, field);
    box->SetCaption(caption);
    box->ValueChecked = "1";
    box->ValueUnchecked = "0";
    return box;
}

template <typename T>
T* CampoCx(TComponent* owner, TWinControl* parent, const char* name, const char* field) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    control->DataBinding().SetDataField(field);
    return control;
}

TDBGrid* Grade(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source) {
    auto* grid = CreateComponent<TDBGrid>(owner, name);
    grid->SetParent(parent);
    grid->SetDataSource(source);
    grid->SetTabStop(true);
    return grid;
}

TcxGridDBTableView* Visao(TComponent* owner, TcxGrid* grid, const char* name, TDataSource* source) {
    auto* view = CreateComponent<TcxGridDBTableView>(owner, name);
    view->DataController.DataSource = source;
    grid->SetActiveView(view);
    return view;
}

TcxGrid* GradeCx(TComponent* owner, TWinControl* parent, const char* name) {
    auto* grid = CreateComponent<TcxGrid>(owner, name);
    grid->SetParent(parent);
    return grid;
}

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

void TCF_OrdemCompraDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetCaption("Detalhe das Ordens de Compra de Matéria Prima");
    CriaConsultas();
    CriaPaginas();
    CriaCabecalho();
    CriaAbas();
    CriaMonitoramento();
}

void TCF_OrdemCompraDetalhe::CriaPaginas() {
    ToolBar2 = CreateComponent<TToolBar>(this, "ToolBar2");
    ToolBar2->SetParent(this);
    ToolBar2->SetShowCaptions(true);
    SpeedButton25 = Botao(this, ToolBar2, "SpeedButton25", "&Fechar");
    SpeedButton28 = Botao(this, ToolBar2, "SpeedButton28", "&Cancelar");
    SpeedButton38 = Botao(this, ToolBar2, "SpeedButton38", "A&provar");
    btnModificar = Botao(this, ToolBar2, "btnModificar", "&Modificar");
    SpeedButton39 = Botao(this, ToolBar2, "SpeedButton39", "C&alcular Acerto");
    SpeedButton39->SetVisible(false);
    for (TSpeedButton* b : {SpeedButton25, SpeedButton28, SpeedButton38, btnModificar, SpeedButton39})
        b->SetEnabled(false);
    SpeedButton3 = Botao(this, ToolBar2, "SpeedButton3", "Romaneio &Abate");

    PageControl2 = Paginas(this, this, "PageControl2");
    TabSheet2 = Aba(this, PageControl2, "TabSheet2", "Negociação");
    PageControl1 = Paginas(this, TabSheet2, "PageControl1");
    TabGeral = Aba(this, PageControl1, "TabGeral", "Geral");
    TabPesoVivo = Aba(this, PageControl1, "TabPesoVivo", "Peso Vivo");
    tbPropriedadeRecebimento = Aba(this, PageControl1, "tbPropriedadeRecebimento", "Propriedade Recebimento");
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
    for (TPageControl* pages : {PageControl2, PageControl1, pageControlItens, pgContratos, PageControlPrecosLote})
        pages->SetActivePageIndex(0);
}

void TCF_OrdemCompraDetalhe::CriaCabecalho() {
    TWinControl* geral = TabSheet2;
    Panel5 = Painel(this, geral, "Panel5");
    DBEdit7 = Campo<TDBEdit>(this, Panel5, "DBEdit7", "Código Funcionário");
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
    bVisualizarCartaoAssinatura = Botao(this, ToolBar1, "bVisualizarCartaoAssinatura", "&Cartão Assinatura");
    bVisualizarCartaoAssinatura->SetVisible(false);
    LbCar = Rotulo(this, geral, "LbCar", "CAR");
    DBCar = Campo<TDBText>(this, geral, "DBCar", "NUMERO_CAR");
    lblValidadeOc = Rotulo(this, geral, "lblValidadeOc", "Validade");
    DBTextValidade = Campo<TDBText>(this, geral, "DBTextValidade", "DATA_VALIDADE");
    pnlOrdemRecebimento = Painel(this, geral, "pnlOrdemRecebimento");
    pnlNumeroMonitoramentoTac = Painel(this, geral, "pnlNumeroMonitoramentoTac");
    DBEdtNumeroTAC = Campo<TDBEdit>(this, pnlNumeroMonitoramentoTac, "DBEdtNumeroTAC", "NUMERO_MONITORAMENTO_TAC");
    edtMonitTacReceb = Campo<TDBEdit>(this, tbPropriedadeRecebimento, "edtMonitTacReceb", "NUMERO_MONIT_TAC_RECEB");

    TWinControl* aba = TabGeral;
    AdrockDBDateTimeEdit1 = Campo<TDBDateEdit>(this, aba, "AdrockDBDateTimeEdit1", "Data Embarque");
    AdrockDBDateTimeEdit2 = Campo<TDBDateEdit>(this, aba, "AdrockDBDateTimeEdit2", "Data Abate");
    pnlTipoAbate = Painel(this, aba, "pnlTipoAbate");
    cxDBRadioGroup1 = CampoCx<TcxDBRadioGroup>(this, pnlTipoAbate, "cxDBRadioGroup1", "TIPO_ABATE");
    cxDBRadioGroup1->Properties.Items.SetText("Próprio\nTerceiros");
    cxDBRadioGroup1->Properties.Values.SetText("P\nT");
    DBCheckBox2 = Marca(this, aba, "DBCheckBox2", "Pesar Balança", "Pesar no Balanção");
    cxDBRadioGroupNegociacao = CampoCx<TcxDBRadioGroup>(this, aba, "cxDBRadioGroupNegociacao", "Peso Morto");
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
    ckbNegociacaoMercadoFuturo->Properties.ValueChecked = "1";
    ckbNegociacaoMercadoFuturo->Properties.ValueUnchecked = "0";
    lb_Comissao = Rotulo(this, aba, "lb_Comissao", "Valor Comissão");
    DBE_Comissao = Campo<TDBEdit>(this, aba, "DBE_Comissao", "VALOR_COMISSAO");
    lblFunrural = Rotulo(this, aba, "lblFunrural", "");
    Label27 = Rotulo(this, aba, "Label27", "");
    Label31 = Rotulo(this, aba, "Label31", "%");
    DBText20 = Campo<TDBText>(this, aba, "DBText20", "VALOR_FUNRURAL");
}

void TCF_OrdemCompraDetalhe::CriaAbas() {
    // Negotiated prices.
    pnlPrecoNegociadoDiasPrazo = Painel(this, TabSheetPrecosNegociados, "pnlPrecoNegociadoDiasPrazo");
    DBEdit5 = Campo<TDBEdit>(this, pnlPrecoNegociadoDiasPrazo, "DBEdit5", "DIAS_PRAZO_NEGOCIADO");
    cxGridPrecosNegociados = GradeCx(this, TabSheetPrecosNegociados, "cxGridPrecosNegociados");
    cxGridDBTableView1 = Visao(this, cxGridPrecosNegociados, "cxGridDBTableView1", DS_NegociacaoEspecie);
    Coluna(this, cxGridDBTableView1, "cxGridDBTableView1Especie", "ESPECIE", "Espécie");
    Coluna(this, cxGridDBTableView1, "cxGridDBTableView1ValorTabela", "VALOR_TABELA", "Valor Tabela");
    cxGridDBTableView1ValorNegociado =
        Coluna(this, cxGridDBTableView1, "cxGridDBTableView1ValorNegociado", "VALOR_NEGOCIADO", "Valor Negociado");
    cxButtonAlteraPrecoNegociado = CreateComponent<TButton>(this, "cxButtonAlteraPrecoNegociado");
    cxButtonAlteraPrecoNegociado->SetParent(TabSheetPrecosNegociados);
    cxButtonAlteraPrecoNegociado->SetCaption("Alterar Preço Negociado");

    // Items.
    DBGrid13 = Grade(this, tabItens, "DBGrid13", DS_Item_Ordem_Compra_Gado);
    DBGrid13->SetReadOnly(true);
    SpeedButton6 = Botao(this, tabItens, "SpeedButton6", "&Novo");
    SpeedButton11 = Botao(this, tabItens, "SpeedButton11", "&Altera");
    SpeedButton13 = Botao(this, tabItens, "SpeedButton13", "&Exclui");
    PopupMenuItens = CreateComponent<TPopupMenu>(this, "PopupMenuItens");
    Adiciona2 = Item(this, PopupMenuItens, "Adiciona2", "&Adiciona");
    Modifica2 = Item(this, PopupMenuItens, "Modifica2", "&Modifica");
    Exclui2 = Item(this, PopupMenuItens, "Exclui2", "&Exclui");
    Detalhe1 = Item(this, PopupMenuItens, "Detalhe1", "&Detalhe");
    DBGrid13->SetPopupMenu(PopupMenuItens);

    // Payment terms.
    grd_FormaPagamento = GradeCx(this, tabFormaPagamento, "grd_FormaPagamento");
    view_FormaPagamento = Visao(this, grd_FormaPagamento, "view_FormaPagamento", DS_Forma_Pagamento);
    Coluna(this, view_FormaPagamento, "view_FormaPagamentoCodigo", "CODIGO_FORMA_PAGAMENTO", "Código");
    Coluna(this, view_FormaPagamento, "view_FormaPagamentoPorcentagem", "PORCENTAGEM", "Porcentagem");
    Coluna(this, view_FormaPagamento, "view_FormaPagamentoData", "DATA", "Vencimento");
    view_FormaPagamentoValorParcela =
        Coluna(this, view_FormaPagamento, "view_FormaPagamentoValorParcela", "VALOR_PARCELA", "Valor Parcela");
    view_FormaPagamentoCaixaDisponivel = Coluna(this, view_FormaPagamento, "view_FormaPagamentoCaixaDisponivel",
                                                "CAIXA_DISPONIVEL", "Caixa Disponível");
    view_FormaPagamentoStatusCx = Coluna(this, view_FormaPagamento, "view_FormaPagamentoStatusCx", "STATUS_CX", "Status");
    SpeedButton15 = Botao(this, tabFormaPagamento, "SpeedButton15", "&Adiciona");
    SpeedButton16 = Botao(this, tabFormaPagamento, "SpeedButton16", "&Exclui");
    btnDisponibilidadeCaixa = Botao(this, tabFormaPagamento, "btnDisponibilidadeCaixa", "Disponibilidade Caixa");

    // Transport.
    AdrockDBRadioGroup1 = Campo<TDBRadioGroup>(this, tabTransporte, "AdrockDBRadioGroup1", "Tipo Frete");
    AdrockDBRadioGroup1->Items.SetText("Comprador\nProdutor");
    AdrockDBRadioGroup1->Values.SetText("C\nP");
    DBEdit6 = Campo<TDBEdit>(this, tabTransporte, "DBEdit6", "Código Transportadora");
    b_transportadora = Botao(this, tabTransporte, "b_transportadora");

    // Discount tables.
    DBGridTabelaDesconto = Grade(this, tabTabelaDesconto, "DBGridTabelaDesconto", DS_TabelaDesconto);
    btnIncluirTabelaDesconto = Botao(this, tabTabelaDesconto, "btnIncluirTabelaDesconto", "Incluir");
    btnAlterarTabelaDesconto = Botao(this, tabTabelaDesconto, "btnAlterarTabelaDesconto", "Alterar");

    // Advances and receipts.
    DBGridAdiantamento = Grade(this, TabSheet5, "DBGridAdiantamento", DS_Adiantamento);
    DBGridAdiantamento->SetReadOnly(true);
    for (const auto& [campo, titulo] : {std::pair{"Data Pagamento", "Data"}, {"Tipo", "Tipo"}, {"Favorecido", "Favorecido"},
                                        {"Banco", "Banco"}, {"Agência", "Agência"}, {"Conta Corrente", "Conta Corrente"},
                                        {"Valor", "Valor"}, {"Deduzir", "Deduzir"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"}}) {
        TColumn* column = DBGridAdiantamento->Columns().Add();
        column->FieldName = campo;
        column->Title.Caption = titulo;
    }
    SpeedButton7 = Botao(this, TabSheet5, "SpeedButton7", "Título");
    SpeedButton7->SetHint("Gera Título");
    PopupMenuAdiantamento = CreateComponent<TPopupMenu>(this, "PopupMenuAdiantamento");
    Adiciona4 = Item(this, PopupMenuAdiantamento, "Adiciona4", "&Adiciona");
    Modifica4 = Item(this, PopupMenuAdiantamento, "Modifica4", "&Modifica");
    Exclui4 = Item(this, PopupMenuAdiantamento, "Exclui4", "&Exclui");
    Detalhes1 = Item(this, PopupMenuAdiantamento, "Detalhes1", "&Detalhes");
    DBGridAdiantamento->SetPopupMenu(PopupMenuAdiantamento);
    DBGridRecebimento = Grade(this, TabSheet9, "DBGridRecebimento", DS_Recebimento);
    DBGridGadoRecebido = Grade(this, TabSheet9, "DBGridGadoRecebido", DS_GadoRecebido);
    PopupMenuRecebimento = CreateComponent<TPopupMenu>(this, "PopupMenuRecebimento");
    Adiciona3 = Item(this, PopupMenuRecebimento, "Adiciona3", "&Adiciona");
    Modifica3 = Item(this, PopupMenuRecebimento, "Modifica3", "&Modifica");
    Exclui3 = Item(this, PopupMenuRecebimento, "Exclui3", "&Exclui");
    Detalhe2 = Item(this, PopupMenuRecebimento, "Detalhe2", "&Detalhe");
    DBGridGadoRecebido->SetPopupMenu(PopupMenuRecebimento);

    // Lots, lot prices, settlement.
    cxGrid2 = GradeCx(this, TabSheet4, "cxGrid2");
    cxGrid2DBTableView1 = Visao(this, cxGrid2, "cxGrid2DBTableView1", DS_LoteAbate);
    Coluna(this, cxGrid2DBTableView1, "cxGrid2DBTableView1NumeroLote", "NUMERO_LOTE", "Lote");
    cxGrid2DBTableView1ESPECIE = Coluna(this, cxGrid2DBTableView1, "cxGrid2DBTableView1ESPECIE", "ESPECIE", "Espécie");
    cxGrid2DBTableView1HABILITADO_UE =
        Coluna(this, cxGrid2DBTableView1, "cxGrid2DBTableView1HABILITADO_UE", "HABILITADO_UE", "UE");
    cxGrid2DBTableView1FaixaIdade =
        Coluna(this, cxGrid2DBTableView1, "cxGrid2DBTableView1FaixaIdade", "FAIXA_IDADE", "Faixa Idade");
    cxGrid1 = GradeCx(this, TabSheetPesoMorto, "cxGrid1");
    cxGrid1DBTableView1 = Visao(this, cxGrid1, "cxGrid1DBTableView1", DS_LoteAbatePreco);
    for (const char* field : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO", "VALOR_UNITARIO"}) {
        const std::string name = std::string("cxGrid1DBTableView1") + field;
        Coluna(this, cxGrid1DBTableView1, name.c_str(), field, field);
    }
    cxGrid1DBTableView1VALOR_DESCONTO_FUNRURAL = Coluna(this, cxGrid1DBTableView1, "cxGrid1DBTableView1VALOR_DESCONTO_FUNRURAL",
                                                        "VALOR_DESCONTO_FUNRURAL", "Desconto Funrural");
    btnCancelaLote = Botao(this, TabSheet4, "btnCancelaLote", "Cancelar Lote");
    btnRetornaLote = Botao(this, TabSheet4, "btnRetornaLote", "Retornar Lote");
    btnAcerto = Botao(this, TabSheet4, "btnAcerto", "Acerto");
    btnAcerto->SetEnabled(false);
    btnLiberarAcerto = Botao(this, TabSheet4, "btnLiberarAcerto", "Liberar Acerto");
    Panel3 = Painel(this, TabSheet4, "Panel3");
    Label21 = Rotulo(this, Panel3, "Label21", "Bônus");
    Label24 = Rotulo(this, Panel3, "Label24", "Valor Bônus");
    Label28 = Rotulo(this, TabSheet4, "Label28", "Bônus Qualidade");
    Label29 = Rotulo(this, TabSheet4, "Label29", "Bônus Fidelidade");
    Label26 = Rotulo(this, TabSheet4, "Label26", "Valor Líquido");
    Label75 = Rotulo(this, TabSheet4, "Label75", "Valor Total");
    DBText16 = Campo<TDBText>(this, TabSheet4, "DBText16", "VALOR_BONUS");
    DBText17 = Campo<TDBText>(this, TabSheet4, "DBText17", "VALOR_BONUS_FIDELIDADE");
    DBText19 = Campo<TDBText>(this, TabSheet4, "DBText19", "VALOR_LIQUIDO");
    DBText21 = Campo<TDBText>(this, TabSheet4, "DBText21", "VALOR_BONUS_QUALIDADE");
    DBText22 = Campo<TDBText>(this, TabSheet4, "DBText22", "VALOR_BRUTO");
    PopupMenuLote = CreateComponent<TPopupMenu>(this, "PopupMenuLote");
    Adiciona5 = Item(this, PopupMenuLote, "Adiciona5", "&Adiciona");
    Exclui5 = Item(this, PopupMenuLote, "Exclui5", "&Exclui");
    MenuItem7 = Item(this, PopupMenuLote, "MenuItem7", "&Reclassificar Pesagem");
    MenuItem12 = Item(this, PopupMenuLote, "MenuItem12", "&Encerrar Pesagem");
    Visualizar1 = Item(this, PopupMenuLote, "Visualizar1", "Visualizar Tudo");
    Visualizar1->SetVisible(false);
    cxGrid2->SetPopupMenu(PopupMenuLote);

    // Payee accounts, integration, remarks, monitoring, tax guides.
    DBGridContaBancaria = Grade(this, tabContaBancaria, "DBGridContaBancaria", DS_AcertoContasBancarias);
    btn_NovoContaBancaria = Botao(this, tabContaBancaria, "btn_NovoContaBancaria", "Nova Conta");
    btn_ExcluiContaBancaria = Botao(this, tabContaBancaria, "btn_ExcluiContaBancaria", "Exclui Conta");
    DBEditOrdemCompraOrigem = Campo<TDBEdit>(this, tabApiIntegracao, "DBEditOrdemCompraOrigem", "ID_ORDEM_COMPRA_INTEGRACAO");
    DBEditOrdemCompraOrigem->SetReadOnly(true);
    DBMemoRecebimento = Campo<TDBMemo>(this, TabSheet3, "DBMemoRecebimento", "Observação Recebimento");
    DBMemoGeral = Campo<TDBMemo>(this, TabSheet3, "DBMemoGeral", "Observação");
    DBMemoTransporte = Campo<TDBMemo>(this, TabSheet3, "DBMemoTransporte", "OBSERVACAO_TRANSPORTE");
    cxGridMonitoramento = GradeCx(this, tabMonitoramento, "cxGridMonitoramento");
    cxGridMonitoramentoView = Visao(this, cxGridMonitoramento, "cxGridMonitoramentoView", DS_OrdemCompraMonitoramento);
    DBGridGuia = Grade(this, TbS_GuiaRecolhimentoICMS, "DBGridGuia", DS_OrdemComprasGuia);
}

void TCF_OrdemCompraDetalhe::LigaControles(TDataSource* OrdemCompra) {
    for (TComponent* component : OwnedComponents()) {
        if (auto* control = dynamic_cast<TFieldControl*>(component)) {
            if (!control->DataField().empty()) control->SetDataSource(OrdemCompra);
        } else if (auto* rg = dynamic_cast<TcxDBRadioGroup*>(component)) {
            rg->DataBinding().SetDataSource(OrdemCompra);
        } else if (auto* cb = dynamic_cast<TcxDBCheckBox*>(component)) {
            cb->DataBinding().SetDataSource(OrdemCompra);
        }
    }
}

void TCF_OrdemCompraDetalhe::CriaConsultas() {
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
    Q_Tipo_Entidade = Consulta(this, "Q_Tipo_Entidade", R"(select
  (select id_tipo_entidade from talpo_ven.tipo_entidade where codigo = :CODIGO_TIPO_ASSESSOR) id_tipo_assessor,
  (select id_tipo_entidade from talpo_ven.tipo_entidade where codigo = :CODIGO_TIPO_POPRIETARIO) id_tipo_proprietario)");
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

    Q_Forma_Pagamento = Consulta(this, "Q_Forma_Pagamento", R"(select f.id_forma_pagamen_ordem_compra, f.id_ordem_compra_gado,
       f.codigo_forma_pagamento, fp.descricao, f.porcentagem, f.data, f.valor_parcela, f.caixa_disponivel,
       f.sequencial_especie_titulo,
       case when nvl(f.valor_parcela, 0) <= nvl(f.caixa_disponivel, 0) then 'OK' else 'Excedido' end status_cx
  from talpo_pec.forma_pagamento_ordem_compra f
  left join talpo_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento
 where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by f.data, f.id_forma_pagamen_ordem_compra)");
    UPD_Forma_Pagamento = Gravacao(this, Q_Forma_Pagamento, "UPD_Forma_Pagamento",
        R"(insert into talpo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
  codigo_forma_pagamento, porcentagem, data, valor_parcela, caixa_disponivel, sequencial_especie_titulo)
values (:id_forma_pagamen_ordem_compra, :id_ordem_compra_gado, :codigo_forma_pagamento, :porcentagem, :data,
  :valor_parcela, :caixa_disponivel, :sequencial_especie_titulo))",
        R"(update talpo_pec.forma_pagamento_ordem_compra
   set codigo_forma_pagamento = :codigo_forma_pagamento, porcentagem = :porcentagem, data = :data,
       valor_parcela = :valor_parcela, caixa_disponivel = :caixa_disponivel,
       sequencial_especie_titulo = :sequencial_especie_titulo
 where id_forma_pagamen_ordem_compra = :old_id_forma_pagamen_ordem_compra)",
        "delete from talpo_pec.forma_pagamento_ordem_compra where id_forma_pagamen_ordem_compra = :old_id_forma_pagamen_ordem_compra");

    Q_EspecieGado = Consulta(this, "Q_EspecieGado", R"(select distinct e.id_especie_gado, e.descricao
  from talpo_pec.nota_fiscal_produtor n
  join talpo_pec.especie_gado e on e.id_especie_gado = n.id_especie_gado
 where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by e.descricao)");
    Q_EspecieGadoPauta = Consulta(this, "Q_EspecieGadoPauta", R"(select distinct e.id_especie_gado, e.descricao
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.especie_gado e on e.id_especie_gado = p.id_especie_gado
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by e.descricao)");
    Q_ContratoVenda = Consulta(this, "Q_ContratoVenda", R"(select c.id_ordem_compra_gado_contrato, c.id_ordem_compra_gado, c.id_contrato,
       c.valor, ',0.00' mascara_moeda
  from talpo_pec.ordem_compra_gado_contrato c
 where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by c.id_contrato)");
    Q_ContratoVenda->SetCachedUpdates(true);

    Q_LoteAbate = Consulta(this, "Q_LoteAbate", R"(select l.*, l.situacao situacao_lote_abate, e.descricao especie,
       (select count(*) from talpo_pec.carcaca_pesagem c where c.id_lote_abate = l.id_lote_abate) quantidade,
       case when exists (select 1 from talpo_pec.acerto_lote al
                           join talpo_pec.acerto a on a.id_acerto = al.id_acerto
                          where al.id_lote_abate = l.id_lote_abate and nvl(a.cancelado, 0) = 0)
            then 1 else 0 end existe_acerto,
       nvl(pec.habilitado_ue, 0) habilitado_ue, cast(null as varchar) faixa_idade
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.pecuarista pec on pec.id_entidade = o.id_entidade_proprietario
  left join talpo_pec.especie_gado e on e.id_especie_gado = l.id_especie_gado
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by l.numero_lote, l.id_lote_abate)");
    UPD_LoteAbate = Gravacao(this, Q_LoteAbate, "UPD_LoteAbate",
        R"(insert into talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data,
  sequencia, pecuarista, rastreado, linha_abate, id_especie_gado, quantidade_prevista, situacao, observacoes_acerto)
values (:id_lote_abate, :id_ordem_compra_gado, :codigo_empresa, :numero_lote, :data, :sequencia, :pecuarista,
  :rastreado, :linha_abate, :id_especie_gado, :quantidade_prevista, :situacao, :observacoes_acerto))",
        R"(update talpo_pec.lote_abate
   set numero_lote = :numero_lote, data = :data, sequencia = :sequencia, pecuarista = :pecuarista,
       rastreado = :rastreado, linha_abate = :linha_abate, id_especie_gado = :id_especie_gado,
       quantidade_prevista = :quantidade_prevista, situacao = :situacao, observacoes_acerto = :observacoes_acerto
 where id_lote_abate = :old_id_lote_abate)",
        "delete from talpo_pec.lote_abate where id_lote_abate = :old_id_lote_abate");

    Q_LoteAbatePreco = Consulta(this, "Q_LoteAbatePreco", R"(select p.*, c.descricao classificacao, t.descricao tipificacao,
       q.descricao descricao, t.percentual_aproveitamento,
       cast(:ADIANTAMENTO as numeric) adiantamento,
       cast(:ID_ORDEM_COMPRA_GADO as numeric) id_ordem_compra_gado,
       cast(:CODIGO_EMPRESA as numeric) codigo_empresa
  from talpo_pec.lote_abate_preco p
  left join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
 where p.id_lote_abate = :ID_LOTE_ABATE
 order by p.id_lote_abate_preco)");
    UPD_LoteAbatePreco = Gravacao(this, Q_LoteAbatePreco, "UPD_LoteAbatePreco",
        R"(insert into talpo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado,
  id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade, quantidade_acerto,
  peso, desconto, desconto_peso, peso_liquido, valor_unitario, valor_desconto_funrural, valor_bonus)
values (:id_lote_abate_preco, :id_lote_abate, :id_especie_gado, :id_classificacao_pesagem, :id_tipificacao_gado,
  :id_qualidade_carcaca, :tipo_peso, :quantidade, :quantidade_acerto, :peso, :desconto, :desconto_peso,
  :peso_liquido, :valor_unitario, :valor_desconto_funrural, :valor_bonus))",
        R"(update talpo_pec.lote_abate_preco
   set quantidade = :quantidade, quantidade_acerto = :quantidade_acerto, peso = :peso, desconto = :desconto,
       desconto_peso = :desconto_peso, peso_liquido = :peso_liquido, valor_unitario = :valor_unitario,
       valor_desconto_funrural = :valor_desconto_funrural, valor_bonus = :valor_bonus,
       justificativa_alteracao_valor = :justificativa_alteracao_valor
 where id_lote_abate_preco = :old_id_lote_abate_preco)",
        "delete from talpo_pec.lote_abate_preco where id_lote_abate_preco = :old_id_lote_abate_preco");

    Q_LoteAbateNegociacao = Consulta(this, "Q_LoteAbateNegociacao", R"(select n.*, e.descricao especie
  from talpo_pec.lote_abate_negociacao n
  left join talpo_pec.especie_gado e on e.id_especie_gado = n.id_especie_gado
 where n.id_ordem_compra_gado = :id_ordem_compra
 order by n.id_lote_abate_negociacao)");
    UPD_LoteAbateNegociacao = Gravacao(this, Q_LoteAbateNegociacao, "UPD_LoteAbateNegociacao",
        R"(insert into talpo_pec.lote_abate_negociacao (id_lote_abate_negociacao, id_ordem_compra_gado, id_lote_abate,
  id_especie_gado, quantidade, peso_vivo, rendimento, valor_arroba)
values (:id_lote_abate_negociacao, :id_ordem_compra_gado, :id_lote_abate, :id_especie_gado, :quantidade,
  :peso_vivo, :rendimento, :valor_arroba))",
        R"(update talpo_pec.lote_abate_negociacao
   set id_lote_abate = :id_lote_abate, id_especie_gado = :id_especie_gado, quantidade = :quantidade,
       peso_vivo = :peso_vivo, rendimento = :rendimento, valor_arroba = :valor_arroba
 where id_lote_abate_negociacao = :old_id_lote_abate_negociacao)",
        "delete from talpo_pec.lote_abate_negociacao where id_lote_abate_negociacao = :old_id_lote_abate_negociacao");

    Q_Recebimento = Consulta(this, "Q_Recebimento", R"(select r.*
  from talpo_pec.recebimento_gado r
 where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by r.numero, r.id_recebimento_gado)");
    DS_Recebimento = Fonte(this, "DS_Recebimento", Q_Recebimento);
    Q_GadoRecebido = Consulta(this, "Q_GadoRecebido", R"(select i.*, e.descricao especie
  from talpo_pec.item_recebimento_gado i
  left join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
 where i.id_recebimento_gado = :ID_RECEBIMENTO_GADO)");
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
       sequencial_titulo_pagar = :sequencial_titulo_pagar
 where id_adiantamento_compra_gado = :old_id_adiantamento_compra_gado)",
        "delete from talpo_pec.adiantamento_compra_gado where id_adiantamento_compra_gado = :old_id_adiantamento_compra_gado");
    Q_AdiantamentoAcerto = Consulta(this, "Q_AdiantamentoAcerto", R"(select nvl(sum(a.valor), 0) adiantamento
  from talpo_pec.adiantamento_compra_gado a
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and nvl(a.deduz_acerto_final, 1) = 1)");
    Q_TabelaDesconto = Consulta(this, "Q_TabelaDesconto", R"(select t.*, e.descricao especie
  from talpo_pec.ordem_compra_tabela_desconto t
  left join talpo_pec.especie_gado e on e.id_especie_gado = t.id_especie_gado
 where t.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by t.id_ordem_compra_tabela_desconto)");
    Q_TabelaDesconto->SetCachedUpdates(true);
    Q_AcertoContasBancarias = Consulta(this, "Q_AcertoContasBancarias", R"(select c.*
  from talpo_pec.acerto_conta_bancaria c
 where c.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by c.id_acerto_conta_bancaria)");
    Q_AcertoContasBancarias->SetCachedUpdates(true);
    Q_PropriedadeRural = Consulta(this, "Q_PropriedadeRural", R"(select p.roteiro, p.numero_car
  from talpo_pec.propriedade_rural p
 where p.id_propriedade_rural = :ID_PROPRIEDADE_RURAL)");
    CriaConsultasMonitoramento();
    Qr_OrdemComprasGuia = Consulta(this, "Qr_OrdemComprasGuia", R"(select g.*
  from talpo_pec.ordem_compra_guia_rec_icms g
 where g.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by g.data_vencimento)");
    Qr_OrdemComprasGuia->SetCachedUpdates(true);
    QPrecoOriginacao = Consulta(this, "QPrecoOriginacao", R"(select p.*
  from talpo_pec.preco_originacao p
 where p.id_preco_originacao = :ID_PRECO_ORIGINACAO)");
    QNegociacaoEspecie = Consulta(this, "QNegociacaoEspecie", R"(select n.*, e.descricao especie
  from talpo_pec.preco_originacao_item_oc n
  left join talpo_pec.especie_gado e on e.id_especie_gado = n.id_especie_gado
 where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by e.descricao)");
    Q_Consulta_Acerto = Consulta(this, "Q_Consulta_Acerto", R"(select a.id_acerto
  from talpo_pec.acerto a
  join talpo_pec.acerto_lote al on al.id_acerto = a.id_acerto
 where al.id_lote_abate = :ID_LOTE_ABATE
   and a.encerrado = 1
   and a.cancelado = 0)");
    Q_Atualiza_Pesos = Consulta(this, "Q_Atualiza_Pesos", R"(update talpo_pec.lote_abate_preco
   set peso_liquido = peso - desconto_peso - (peso * (desconto / 100)),
       quantidade_acerto = quantidade
 where id_lote_abate = :ID_LOTE_ABATE)");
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
    Q_ValorNegociado = Consulta(this, "Q_ValorNegociado", R"(select i.id_especie_gado, i.valor_arroba
  from talpo_pec.item_ordem_compra_gado i
 where i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)");
    Q_LoteAbatePrecoLiberado = Consulta(this, "Q_LoteAbatePrecoLiberado", R"(select count(*) quantidade
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and l.data_liberacao_fat is not null)");

    DS_Item_Ordem_Compra_Gado = Fonte(this, "DS_Item_Ordem_Compra_Gado", Q_Item_Ordem_Compra_Gado);
    DS_Forma_Pagamento = Fonte(this, "DS_Forma_Pagamento", Q_Forma_Pagamento);
    DS_ContratoVenda = Fonte(this, "DS_ContratoVenda", Q_ContratoVenda);
    DS_LoteAbate = Fonte(this, "DS_LoteAbate", Q_LoteAbate);
    DS_LoteAbatePreco = Fonte(this, "DS_LoteAbatePreco", Q_LoteAbatePreco);
    DS_LoteAbateNegociacao = Fonte(this, "DS_LoteAbateNegociacao", Q_LoteAbateNegociacao);
    DS_GadoRecebido = Fonte(this, "DS_GadoRecebido", Q_GadoRecebido);
    DS_Adiantamento = Fonte(this, "DS_Adiantamento", Q_Adiantamento);
    DS_TabelaDesconto = Fonte(this, "DS_TabelaDesconto", Q_TabelaDesconto);
    DS_AcertoContasBancarias = Fonte(this, "DS_AcertoContasBancarias", Q_AcertoContasBancarias);
    DS_PropriedadeRural = Fonte(this, "DS_PropriedadeRural", Q_PropriedadeRural);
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
    std::string lista;
    for (const std::string& coluna : Split(kColunasMonitoramento, ','))
        lista += (lista.empty() ? "" : ", ") + std::string(alias) + "." + Trim(coluna);
    return lista;
}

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

void TCF_OrdemCompraDetalhe::CriaConsultasMonitoramento() {
    // The order's requests and those opened without an order for its
    // properties (scratch list 25), newest first.
    Q_OrdemCompraMonitoramento = Consulta(this, "Q_OrdemCompraMonitoramento", "");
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
    const std::string colunas = std::string("id_ordem_compra_monitoramento, id_ordem_compra_gado, id_propriedade_rural,"
                                            " id_solicitacao, data_solicitacao, usuario_solicitacao, situacao_solicitacao,"
                                            " data_conclusao, id_monitoramento, situacao_monitoramento, mensagem, ") +
                                kColunasMonitoramento;
    std::string valores, atribuicoes;
    for (const std::string& coluna : Split(colunas, ',')) {
        const std::string c = Trim(coluna);
        valores += (valores.empty() ? ":" : ", :") + c;
        if (c != "id_ordem_compra_monitoramento")
            atribuicoes += (atribuicoes.empty() ? "" : ", ") + c + " = :" + c;
    }
    UPD_OrdemCompraMonitoramento = Gravacao(this, Q_OrdemCompraMonitoramento, "UPD_OrdemCompraMonitoramento", "", "", "");
    UPD_OrdemCompraMonitoramento->InsertSQL().SetText("insert into talpo_pec.ordem_compra_monitoramento (" + colunas +
                                                      ") values (" + valores + ")");
    UPD_OrdemCompraMonitoramento->ModifySQL().SetText("update talpo_pec.ordem_compra_monitoramento set " + atribuicoes +
                                                      " where id_ordem_compra_monitoramento = :old_id_ordem_compra_monitoramento");
    UPD_OrdemCompraMonitoramento->DeleteSQL().SetText(
        "delete from talpo_pec.ordem_compra_monitoramento where id_ordem_compra_monitoramento = :old_id_ordem_compra_monitoramento");

    // The results of the current request's monitoring.
    Q_Monitoramento = Consulta(this, "Q_Monitoramento", "");
    Q_Monitoramento->SQL().SetText(std::string(R"(select m.id_monitoramento, m.data_conclusao, m.situacao_monitoramento,
       m.mensagem, )") + ColunasMonitoramentoDe("m") + "," + kDescricoes + R"(
  from talpo_pec.ordem_compra_monitoramento m
 where m.id_monitoramento = :ID_MONITORAMENTO
 order by m.id_ordem_compra_monitoramento desc)");
}

void TCF_OrdemCompraDetalhe::CriaMonitoramento() {
    btnIntegracaoNicePlanet = Botao(this, pnlNumeroMonitoramentoTac, "btnIntegracaoNicePlanet", "Solicitar Monitoramento");
    btnIntegracaoNicePlanetReceb =
        Botao(this, tbPropriedadeRecebimento, "btnIntegracaoNicePlanetReceb", "Solicitar Monitoramento");
    btnNovaSolicitacao = Botao(this, tabMonitoramento, "btnNovaSolicitacao", "Nova Solicitação");
    btnAtualizaSolicitacao = Botao(this, tabMonitoramento, "btnAtualizaSolicitacao", "Atualizar Solicitação");
    Colunas(this, cxGridMonitoramentoView,
            {{"id_solicitacao", "ID"}, {"data_solicitacao", "Data"}, {"usuario_solicitacao", "Usuário"},
             {"descricao_solicitacao", "Situação"}, {"pecuarista", "Pecuarista"},
             {"propriedade_rural", "Propriedade Rural"}, {"mensagem", "Mensagem"}});
    cxGridResultadoMonitoramento = GradeCx(this, tabMonitoramento, "cxGridResultadoMonitoramento");
    cxGridResultadoMonitoramentoView =
        Visao(this, cxGridResultadoMonitoramento, "cxGridResultadoMonitoramentoView", DS_Monitoramento);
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

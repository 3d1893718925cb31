/*
 * Builds and runs the edit window for one purchase-order parameter row together with its payment
 * forms. Controls and queries are created first; on showing, the window binds them to the
 * MainTable it was given, positions the lists, opens the payments of that row and applies the show
 * and lock rules. Lookups write a key into the row and then call the matching exit handler, which
 * fills in the name. Payments are cached updates applied after each post, and the parameter row is
 * stored before a payment row that refers to it. Checks on the whole parameter row run in the list
 * window's before-post.
 */
#include "masterdata/TF_ParametroDetalhe.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_Parametro.h"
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
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"

#include <initializer_list>

using namespace platform;
using masterdata::Campo;
using masterdata::EmEdicao;
using masterdata::Lista;

// Set by CreateForm in the list window and cleared by this window's destructor. The list refuses
// to post while it is null.
TF_ParametroDetalhe* F_ParametroDetalhe = nullptr;

namespace {

// Description, days and species code come from the joined tables and are for display;
// Upd_Pagamento writes the columns of parametro_forma_pagamento alone. The left joins keep a
// payment row visible even when its form or species is missing.
const char* const kPagamento = R"(select /*PRG# 3381*/
       pf.id_parametro_forma_pagamento, pf.id_parametro_ordem_compra_gado, pf.codigo_forma_pagamento,
       f.descricao "Descrição", pf.sequencial_especie_titulo, et.codigo_especie especie_titulo,
       f.dias "Quantidade Dias", pf.porcentagem
  from talpo_pec.parametro_forma_pagamento pf
  left join talpo_mat.forma_pagamento f on f.codigo_forma_pagamento = pf.codigo_forma_pagamento
  left join talpo_fin.especie_titulo et on et.sequencial_especie_titulo = pf.sequencial_especie_titulo
 where pf.id_parametro_ordem_compra_gado = :ID_PARAMETRO
 order by pf.id_parametro_forma_pagamento)";

// The grid's columns: field, caption, read-only.
struct ColunaPagamento {
    // Field name in kPagamento, spelled as the alias there, accents and blanks included.
    const char* campo;
    const char* titulo;
    // Set for the columns that DBGridPagamentoColExit fills from the payment form, so the user
    // cannot type over them.
    bool somenteLeitura;
};
// The order of these entries is the order of the grid's columns, and the index constants below
// depend on it.
constexpr ColunaPagamento kColunasPagamento[] = {
    {"codigo_forma_pagamento", "Código", false},
    {"Descrição", "Forma de Pagamento", true},
    // The species' code (its key travels in sequencial_especie_titulo).
    {"especie_titulo", "Espécie", false},
    {"Quantidade Dias", "Quantidade Dias", true},
    {"porcentagem", "Porcentagem", false},
};
// Position in kColunasPagamento counted from 0, as are the next two. They are compared with the
// grid's SelectedIndex, so moving an entry means changing them too.
constexpr int kColunaCodigo = 0;
constexpr int kColunaEspecie = 2;
constexpr int kColunaPorcentagem = 4;

// The box stores "1" and "0", which is what the AsInteger tests and the statements expect of a
// flag.
TDBCheckBox* Marca(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source, const char* field,
                   const char* caption) {
    auto* check = Campo<TDBCheckBox>(owner, parent, name, source, field, caption);
    check->ValueChecked = "1";
    check->ValueUnchecked = "0";
    return check;
}

// Each pair holds the text shown and the value stored. Items and Values are filled in step, so the
// button at index i writes Values[i]; a pair moved in the list also moves its item index.
TDBRadioGroup* Opcoes(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source, const char* field,
                      const char* caption, std::initializer_list<std::pair<const char*, const char*>> itens) {
    auto* group = Campo<TDBRadioGroup>(owner, parent, name, source, field, caption);
    for (const auto& [texto, valor] : itens) {
        group->Items.Add(texto);
        group->Values.Add(valor);
    }
    return group;
}

// An edit that is editable with window colour, or read-only with button-face colour.
void Editavel(TCustomEdit* edit, bool editavel) {
    // Colour and read-only state change together, so a locked edit can be recognised; it stays
    // enabled and its text can still be selected.
    edit->SetReadOnly(!editavel);
    edit->SetColor(editavel ? clWindow : clBtnFace);
}

using framework::F3Pesquisa;

// With aborta true the method does not return, and the code after the call runs only when the
// check has passed. With false the user is merely told and the caller goes on.
void Mensagem(const std::string& texto, TMsgDlgType tipo, bool aborta) {
    MessageDlg(texto, tipo, {mbOK});
    if (aborta) Abort();
}

} // namespace

// The comparison keeps a window that is no longer the current one from clearing the pointer to a
// newer one. The null left behind is what the list's release guard and before-post test.
TF_ParametroDetalhe::~TF_ParametroDetalhe() {
    if (F_ParametroDetalhe == this) F_ParametroDetalhe = nullptr;
}

// ---- Creation --------------------------------------------------------------

void TF_ParametroDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_ParametroDetalhe");
    SetCaption("Detalhe dos Parâmetros para Ordem de Compra");
    // The queries and their sources come before the controls, because the lists and the grid are
    // bound to those sources as they are created.
    CriaConsultas();
    CriaCabecalho();
    PageControl1 = masterdata::Paginas(this, this, "PageControl1");
    // The header is aligned to the top, so the pages take the space that is left.
    PageControl1->SetAlign(alClient);
    CriaFormasPagamento();
    CriaPrecificacao();
    CriaNicePlanet();
    CriaRecebimentoEMercadoFuturo();
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

void TF_ParametroDetalhe::CriaConsultas() {
    // Starts without a dataset, because MainTable is known only when the window is shown; FormShow
    // connects it.
    DS_Parametro = masterdata::Fonte(this, "DS_Parametro", nullptr);
    // The code is padded to two digits for display, so company 7 is listed as "(07) " followed by
    // its name. The same permission test as in the list's select limits the choice.
    Q_Empresa = masterdata::Consulta(this, "Q_Empresa", R"(select /*PRG# 3381*/ e.codigo_empresa,
       '(' || lpad(e.codigo_empresa::text, 2, '0') || ') ' || e.razao_social descricao
  from talpo_fis.empresa e
 where talpo.permissao_empresa(e.codigo_empresa) = 1
 order by e.razao_social)");
    DS_Empresa = masterdata::Fonte(this, "DS_Empresa", Q_Empresa);
    Q_EspecieTitulo = masterdata::Consulta(this, "Q_EspecieTitulo",
                                           "select /*PRG# 3381*/ sequencial_especie_titulo, codigo_especie "
                                           "from talpo_fin.especie_titulo order by codigo_especie");
    DS_EspecieTitulo = masterdata::Fonte(this, "DS_EspecieTitulo", Q_EspecieTitulo);
    // Offers active categories alone, which agrees with ValidaCategoria in the list window, where
    // an inactive one is refused.
    Q_Categoria = masterdata::Consulta(this, "Q_Categoria",
                                       "select /*PRG# 3381*/ id_categoria_nota_entrada, descricao "
                                       "from talpo_mat.categoria_nota_entrada where ativa = 1 "
                                       "order by id_categoria_nota_entrada");
    DS_Categoria = masterdata::Fonte(this, "DS_Categoria", Q_Categoria);

    Q_Pagamento = masterdata::Consulta(this, "Q_Pagamento", kPagamento);
    // A posted payment stays in memory until Q_PagamentoAfterPost applies it. That is what allows
    // an empty row to be thrown away there without reaching the database.
    Q_Pagamento->SetCachedUpdates(true);
    Upd_Pagamento = CreateComponent<TUpdateSQL>(this, "Upd_Pagamento");
    Upd_Pagamento->InsertSQL().SetText(
        "insert /*PRG# 3381*/ into talpo_pec.parametro_forma_pagamento (id_parametro_forma_pagamento, "
        "id_parametro_ordem_compra_gado, codigo_forma_pagamento, porcentagem, sequencial_especie_titulo) "
        "values (:id_parametro_forma_pagamento, :id_parametro_ordem_compra_gado, :codigo_forma_pagamento, "
        ":porcentagem, :sequencial_especie_titulo)");
    // The parameter key is left out of the update, so a payment row stays with the parameter row
    // it was inserted for.
    Upd_Pagamento->ModifySQL().SetText(
        "update /*PRG# 3381*/ talpo_pec.parametro_forma_pagamento set codigo_forma_pagamento = "
        ":codigo_forma_pagamento, porcentagem = :porcentagem, sequencial_especie_titulo = :sequencial_especie_titulo "
        "where id_parametro_forma_pagamento = :OLD_id_parametro_forma_pagamento");
    Upd_Pagamento->DeleteSQL().SetText("delete /*PRG# 3381*/ from talpo_pec.parametro_forma_pagamento "
                                       "where id_parametro_forma_pagamento = :OLD_id_parametro_forma_pagamento");
    Q_Pagamento->SetUpdateObject(Upd_Pagamento);
    // The three handlers run in this order for a new row: the first gives it its keys, the second
    // checks it and can refuse the post, the third writes or drops it.
    Q_Pagamento->AfterInsert = [this](TDataSet* d) { Q_PagamentoAfterInsert(d); };
    Q_Pagamento->BeforePost = [this](TDataSet* d) { Q_PagamentoBeforePost(d); };
    Q_Pagamento->AfterPost = [this](TDataSet* d) { Q_PagamentoAfterPost(d); };
    DS_Pagamento = masterdata::Fonte(this, "DS_Pagamento", Q_Pagamento);
}

void TF_ParametroDetalhe::CriaCabecalho() {
    Panel_Cabecalho = masterdata::Painel(this, this, "Panel_Cabecalho");
    Panel_Cabecalho->SetAlign(alTop);
    TPanel* p = Panel_Cabecalho;
    masterdata::Rotulo(this, p, "Label_Empresa", "Empresa");
    // Not bound to the parameter row, and neither is lcbEspecie: AbreListas sets their key when
    // the window is shown, and the list window's CopiaListas reads the chosen row back before the
    // post.
    lcbEmpresa = Lista(this, p, "lcbEmpresa", DS_Empresa, "codigo_empresa", "descricao");
    masterdata::Rotulo(this, p, "Label_Especie", "Espécie do Título à Pagar");
    lcbEspecie = Lista(this, p, "lcbEspecie", DS_EspecieTitulo, "sequencial_especie_titulo", "codigo_especie");

    GroupBox_NotasFrete = masterdata::Grupo(this, p, "GroupBox_NotasFrete", "Notas de Frete");
    masterdata::Rotulo(this, GroupBox_NotasFrete, "Label_Natureza", "Natureza Operação");
    DBEditNatureza = Campo<TDBEdit>(this, GroupBox_NotasFrete, "DBEditNatureza", DS_Parametro, "natureza_operacao_ct");
    B_Natureza = masterdata::Botao(this, GroupBox_NotasFrete, "B_Natureza", "...", "Pesquisa (F3)");
    DBTextNatureza = Campo<TDBText>(this, GroupBox_NotasFrete, "DBTextNatureza", DS_Parametro, "Natureza Operacao");
    masterdata::Rotulo(this, GroupBox_NotasFrete, "Label_Categoria", "Categoria Entrada");
    lcbCategoria = Lista(this, GroupBox_NotasFrete, "lcbCategoria", DS_Categoria, "id_categoria_nota_entrada", "descricao");
    // Unlike the two lists above, this one is tied to a field of the parameter row, so it shows
    // and changes categoria_entrada_ct directly.
    lcbCategoria->SetDataSource(DS_Parametro);
    lcbCategoria->SetDataField("categoria_entrada_ct");
    B_Natureza->OnClick = [this](TComponent* s) { B_NaturezaClick(s); };
    DBEditNatureza->OnExit = [this](TComponent* s) { DBEditNaturezaExit(s); };
    F3Pesquisa(DBEditNatureza, B_Natureza);

    // The values are the window's own form of the unit; the list's write statement translates "@"
    // into "A".
    rgUnidadeCompra = Opcoes(this, p, "rgUnidadeCompra", DS_Parametro, "Unidade Compra", "Unidade Compra",
                             {{"@", "@"}, {"KG", "KG"}});
    struct Flag {
        // Address of the member that receives the control, so the loop below can both create the
        // box and store it. A new flag on the header needs just one more row in the table.
        TDBCheckBox** check;
        const char* name;
        const char* field;
        const char* caption;
    };
    const Flag flags[] = {
        {&chkVisualizaCompraTransferencia, "chkVisualizaCompraTransferencia", "Visualiza Compra/Transferência",
         "Visualizar Compra/Transferência"},
        {&chkLiberacaoPreco, "chkLiberacaoPreco", "utiliza_liberacao_preco",
         "Utiliza Liberação Preço para Valores Maiores que o Negociado"},
        {&chkProgramaBonus, "chkProgramaBonus", "programa_bonus", "Habilitar Programa Bônus Fidelidade/Qualidade"},
        {&chkValidaCAR, "chkValidaCAR", "valida_cadast_ambiental_rural", "Validar Cadastro Ambiental Rural"},
        {&chkInformarComprador, "chkInformarComprador", "informar_comprador_oc",
         "Informar Funcionário Comprador na Ordem de Compra"},
        {&chkControleDesconto, "chkControleDesconto", "controle_desconto",
         "Habilitar Controle de Tabela de Desconto Negociada"},
        {&chkContaBancaria, "chkContaBancaria", "conta_bancaria_favorecido", "Infomar Contas Bancárias do Favorecido"},
        {&chkFechamentoPrevisao, "chkFechamentoPrevisao", "utiliza_fechamento_previsao",
         "Utilizar Fechamento de Previsão Abate na Ordem de Compra"},
        {&chkPesoVivo, "chkPesoVivo", "visualiza_negociacao_peso_vivo", "Visualiza Negociação Peso Vivo"},
        {&chkSegmentarAcerto, "chkSegmentarAcerto", "segmentar_acerto_vivo_destino",
         "Segmentar Acerto Peso Vivo por Destino Abate"},
        {&chkNegociacaoLote, "chkNegociacaoLote", "negociacao_peso_vivo_lote", "Segmentar Negociação por Lote"},
        {&chkAcertoIdade, "chkAcertoIdade", "acerto_por_idade_animal",
         "Realizar Acerto de Peso Morto por Idade do Animal"},
        {&chkWorkflowPreco, "chkWorkflowPreco", "workflow_tabela_preco",
         "Utiliza Workflow para Aprovação de Tabela de Preços"},
        {&chkGuiaRecolhimento, "chkGuiaRecolhimento", "informar_guia_recolhimento",
         "Informar Guia de Recolhimento do ICMS"},
    };
    for (const Flag& f : flags) *f.check = Marca(this, p, f.name, DS_Parametro, f.field, f.caption);
    // The box for peso vivo controls whether chkSegmentarAcerto can be used.
    chkPesoVivo->OnClick = [this](TComponent* s) { chkPesoVivoClick(s); };
}

void TF_ParametroDetalhe::CriaFormasPagamento() {
    TabSheet_FormaPagamento = masterdata::Aba(this, PageControl1, "TabSheet_FormaPagamento", "Forma de Pagamento");
    Panel_BotoesPagamento = masterdata::Painel(this, TabSheet_FormaPagamento, "Panel_BotoesPagamento");
    Panel_BotoesPagamento->SetAlign(alRight);
    B_IncluiPagamento = masterdata::Botao(this, Panel_BotoesPagamento, "B_IncluiPagamento", "&Incluir",
                                          "Inclui uma forma de pagamento");
    B_RemovePagamento = masterdata::Botao(this, Panel_BotoesPagamento, "B_RemovePagamento", "&Remover",
                                          "Remove a forma de pagamento");
    // The context menu's entries go through these buttons too, so adding and removing have one
    // path each.
    B_IncluiPagamento->OnClick = [this](TComponent* s) { B_IncluiPagamentoClick(s); };
    B_RemovePagamento->OnClick = [this](TComponent* s) { B_RemovePagamentoClick(s); };

    DBGridPagamento = CreateComponent<TDBGrid>(this, "DBGridPagamento");
    DBGridPagamento->SetParent(TabSheet_FormaPagamento);
    DBGridPagamento->SetAlign(alClient);
    DBGridPagamento->SetDataSource(DS_Pagamento);
    // Columns are added in table order, which gives them the indexes that the column constants
    // name.
    for (const ColunaPagamento& c : kColunasPagamento) {
        TColumn* coluna = DBGridPagamento->Columns().Add();
        coluna->FieldName = c.campo;
        coluna->Title.Caption = c.titulo;
        coluna->ReadOnly = c.somenteLeitura;
    }
    DBGridPagamento->SetPopupMenu(PopupMenu2);
    // The four handlers work as a chain: entering the grid starts the edit, leaving a column
    // resolves the code typed in it, entering the next one may jump ahead, and F3 searches for a
    // code.
    DBGridPagamento->OnEnter = [this](TComponent* s) { DBGridPagamentoEnter(s); };
    DBGridPagamento->OnColEnter = [this](TComponent* s) { DBGridPagamentoColEnter(s); };
    DBGridPagamento->OnColExit = [this](TComponent* s) { DBGridPagamentoColExit(s); };
    DBGridPagamento->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBGridPagamentoKeyDown(s, k, sh); };
    // The context menu's Add and Remove run the buttons while they are enabled.
    Modifica1->SetVisible(false);
    Adiciona1->OnClick = [this](TComponent*) {
        if (B_IncluiPagamento->Enabled()) B_IncluiPagamento->Click();
    };
    Exclui1->OnClick = [this](TComponent*) {
        if (B_RemovePagamento->Enabled()) B_RemovePagamento->Click();
    };
}

void TF_ParametroDetalhe::CriaPrecificacao() {
    TabSheet_Precificacao = masterdata::Aba(this, PageControl1, "TabSheet_Precificacao", "Precificação do Gado");
    PageControl2 = masterdata::Paginas(this, TabSheet_Precificacao, "PageControl2");
    TabSheet_Geral = masterdata::Aba(this, PageControl2, "TabSheet_Geral", "Geral");
    // The stored values 0, 1 and 2 equal the item indexes, and LayoutValidacaoPreco decides by the
    // index. A new option in between would shift those tests.
    rgValidarCota = Opcoes(this, TabSheet_Geral, "rgValidarCota", DS_Parametro, "validar_cota_oc", "Validação Preço",
                           {{"Desativada", "0"}, {"Cota Compra Gado", "1"}, {"Tabela de Preços", "2"}});
    rgDataValidacao = Opcoes(this, TabSheet_Geral, "rgDataValidacao", DS_Parametro, "cota_abate_data_digitacao",
                             "Data para validação", {{"Data Abate", "0"}, {"Data Digitação", "1"}});
    // Besides labelling the method group it lends its top position to lblFechamentoOC, which takes
    // the group's place when the price table is chosen.
    lblMetodo = masterdata::Rotulo(this, TabSheet_Geral, "lblMetodo", "Método");
    lblMetodo->SetBounds(240, 8, 40, 13);
    rgMetodo = Opcoes(this, TabSheet_Geral, "rgMetodo", DS_Parametro, "validar_cota_metodo", "Método",
                      {{"Na gravação Ordem Compra", "G"}, {"Na Liberação Faturamento", "F"}});
    rgMetodo->SetBounds(240, 24, 200, 60);
    lblFechamentoOC = masterdata::Rotulo(this, TabSheet_Geral, "lblFechamentoOC", "No fechamento da Ordem de Compra");
    // Hidden until LayoutValidacaoPreco finds the price table selected.
    lblFechamentoOC->SetVisible(false);
    chkAprovacaoAutomatica = Marca(this, TabSheet_Geral, "chkAprovacaoAutomatica", DS_Parametro,
                                   "aprovacao_preco_acima_wf",
                                   "Aprovar Automaticamente O.C. com Preços dentro da Tolerância");
    chkPrecificacaoOC = Marca(this, TabSheet_Geral, "chkPrecificacaoOC", DS_Parametro, "informar_preco_tabela_oc",
                              "Ativar precificação por Ordem de Compra");
    TabSheet_Contrato = masterdata::Aba(this, PageControl2, "TabSheet_Contrato", "Contrato Fornecimento Matéria-Prima");
    rgContratoMP = Opcoes(this, TabSheet_Contrato, "rgContratoMP", DS_Parametro, "utiliza_contrato_mp",
                          "Contrato Fornecimento Matéria-Prima",
                          {{"Desativado", "0"}, {"Ativado", "1"}, {"Obrigatório em todos os Acertos", "2"}});
    rgValidarCota->OnClick = [this](TComponent* s) { rgValidarCotaClick(s); };
    rgContratoMP->OnClick = [this](TComponent* s) { rgValidarCotaClick(s); };
}

void TF_ParametroDetalhe::CriaNicePlanet() {
    TabSheet_NicePlanet = masterdata::Aba(this, PageControl1, "TabSheet_NicePlanet", "Integração Nice Planet");
    TTabSheet* t = TabSheet_NicePlanet;
    chkNicePlanet = Marca(this, t, "chkNicePlanet", DS_Parametro, "utiliza_integracao_niceplanet",
                          "Utiliza Integração Nice Planet");
    masterdata::Rotulo(this, t, "Label_Api", "Api");
    DBEditApi = Campo<TDBEdit>(this, t, "DBEditApi", DS_Parametro, "niceplanet_id_api");
    B_Api = masterdata::Botao(this, t, "B_Api", "...", "Pesquisa (F3)");
    DBTextApi = Campo<TDBText>(this, t, "DBTextApi", DS_Parametro, "niceplanet_nome_api");
    chkMonitoramentoObrigatorio = Marca(this, t, "chkMonitoramentoObrigatorio", DS_Parametro,
                                        "obrigat_numero_monitoramento", "Número Monitoramento TAC obrigatório");
    // Switching the integration on or off locks or frees the API fields at once through
    // AplicaMonitoramento.
    chkNicePlanet->OnClick = [this](TComponent* s) { chkNicePlanetClick(s); };
    B_Api->OnClick = [this](TComponent* s) { B_ApiClick(s); };
    DBEditApi->OnExit = [this](TComponent* s) { DBEditApiExit(s); };
    F3Pesquisa(DBEditApi, B_Api);

    GroupBox_PropriedadeBloqueada = masterdata::Grupo(this, t, "GroupBox_PropriedadeBloqueada",
                                                      "Notificação Propriedade Bloqueada");
    TGroupBox* g = GroupBox_PropriedadeBloqueada;
    // Bound to the computed flag of the list's select. The box has no column of its own, and what
    // remains after the post is the auto text.
    chkNotificacaoPropriedade = Marca(this, g, "chkNotificacaoPropriedade", DS_Parametro,
                                      "utiliza_notificacao_prop_bloq", "Utiliza Notificação Propriedade Bloqueada");
    masterdata::Rotulo(this, g, "Label_AutoTextoPropriedade", "Auto Texto");
    DBEditAutoTextoPropriedade = Campo<TDBEdit>(this, g, "DBEditAutoTextoPropriedade", DS_Parametro,
                                                "id_auto_texto_propriedade");
    B_AutoTextoPropriedade = masterdata::Botao(this, g, "B_AutoTextoPropriedade", "...", "Pesquisa (F3)");
    DBTextAutoTextoPropriedade = Campo<TDBText>(this, g, "DBTextAutoTextoPropriedade", DS_Parametro,
                                                "descricao_auto_texto_prop");
    masterdata::Rotulo(this, g, "Label_Destinatarios", "Destinatário(s)");
    DBMemoDestinatarios = Campo<TDBMemo>(this, g, "DBMemoDestinatarios", DS_Parametro, "email_dest_bloq_propriedade");
    chkNotificacaoPropriedade->OnClick = [this](TComponent* s) { chkNotificacaoPropriedadeClick(s); };
    B_AutoTextoPropriedade->OnClick = [this](TComponent* s) { B_AutoTextoPropriedadeClick(s); };
    DBEditAutoTextoPropriedade->OnExit = [this](TComponent* s) { DBEditAutoTextoPropriedadeExit(s); };
    F3Pesquisa(DBEditAutoTextoPropriedade, B_AutoTextoPropriedade);
}

void TF_ParametroDetalhe::CriaRecebimentoEMercadoFuturo() {
    TabSheet_Recebimento = masterdata::Aba(this, PageControl1, "TabSheet_Recebimento", "Recebimento Gado");
    // Stores "R" or "F"; a new row starts with "R" from the list's after-insert.
    rgExibicaoAssessor = Opcoes(this, TabSheet_Recebimento, "rgExibicaoAssessor", DS_Parametro,
                                "exibicao_assessor_recebimento", "Assessor Pecuário",
                                {{"Razão Social", "R"}, {"Nome Fantasia", "F"}});

    TabSheet_MercadoFuturo = masterdata::Aba(this, PageControl1, "TabSheet_MercadoFuturo", "Negociação Mercado Futuro");
    TTabSheet* t = TabSheet_MercadoFuturo;
    chkAceiteFuturo = Marca(this, t, "chkAceiteFuturo", DS_Parametro, "aceite_negociacao_futura",
                            "Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro");
    masterdata::Rotulo(this, t, "Label_UrlCriptografia", "URL Criptografia");
    DBEditUrlCriptografia = Campo<TDBEdit>(this, t, "DBEditUrlCriptografia", DS_Parametro, "url_criptografia_aceite_oc");
    masterdata::Rotulo(this, t, "Label_UrlWeb", "URL Aplicação WEB");
    DBEditUrlWeb = Campo<TDBEdit>(this, t, "DBEditUrlWeb", DS_Parametro, "url_processo_web_aceite_oc");
    masterdata::Rotulo(this, t, "Label_AutoTextoAceite", "Auto Texto");
    DBEditAutoTextoAceite = Campo<TDBEdit>(this, t, "DBEditAutoTextoAceite", DS_Parametro, "id_auto_texto_aceite_oc");
    B_AutoTextoAceite = masterdata::Botao(this, t, "B_AutoTextoAceite", "...", "Pesquisa (F3)");
    DBTextAutoTextoAceite = Campo<TDBText>(this, t, "DBTextAutoTextoAceite", DS_Parametro, "nome_auto_texto_aceite_oc");
    masterdata::Rotulo(this, t, "Label_Termo", "Termo de Aceite");
    DBMemoTermo = Campo<TDBMemo>(this, t, "DBMemoTermo", DS_Parametro, "termo_de_aceite");
    // The box drives the edits created above: with it off they are locked and, while the row is
    // being edited, emptied.
    chkAceiteFuturo->OnClick = [this](TComponent* s) { chkAceiteFuturoClick(s); };
    B_AutoTextoAceite->OnClick = [this](TComponent* s) { B_AutoTextoAceiteClick(s); };
    DBEditAutoTextoAceite->OnExit = [this](TComponent* s) { DBEditAutoTextoAceiteExit(s); };
    F3Pesquisa(DBEditAutoTextoAceite, B_AutoTextoAceite);
}

// ---- Showing and closing ---------------------------------------------------

void TF_ParametroDetalhe::FormShow(TComponent* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The connection has to come before the rules below, because they read the state of check
    // boxes and groups that take their values from this row.
    DS_Parametro->SetDataSet(MainTable);
    AbreListas();
    // The query is closed before its parameter changes and then opened for this row. A new row
    // already has its key from the list's after-insert, so the query opens without payments.
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName("ID_PARAMETRO")->SetValue(MainTable->FieldByName("id_parametro_ordem_compra_gado")->AsVariant());
    Q_Pagamento->Open();
    Q_Pagamento->FieldByName("porcentagem")->SetDisplayFormat("##,###,##0.00%");
    // The general lock goes first and the finer rules follow, since they may enable or disable
    // single controls again. The rules are called directly because most click handlers do nothing
    // until the window is visible.
    BloqueiaCabecalho();
    AplicaMonitoramento();
    LayoutValidacaoPreco();
    AplicaNotificacaoPropriedade();
    PageControl1->SetActivePage(TabSheet_FormaPagamento);
    // Has to follow BloqueiaCabecalho: it looks at whether chkPesoVivo is enabled, which that call
    // has just decided.
    chkPesoVivoClick(this);
    AplicaAceiteFuturo();
}

void TF_ParametroDetalhe::AbreListas() {
    // Reopened at each showing, so companies, species and categories added or changed since are
    // offered.
    for (TQuery* lista : {Q_Empresa, Q_EspecieTitulo, Q_Categoria}) {
        lista->Close();
        lista->Open();
    }
    const bool novo = MainTable->State() == TDataSetState::dsInsert;
    // A new row is proposed with the user's current company and the species with key 1; an
    // existing row brings its own values.
    const Variant empresa = novo ? u_talpo::EmpresaAtual() : MainTable->FieldByName("Código")->AsVariant();
    const Variant especie = novo ? Variant(1) : MainTable->FieldByName("sequencial_especie_titulo")->AsVariant();
    // Two steps are needed. Locate moves the query, whose current row CopiaListas reads at the
    // post, and SetKeyValue makes the control show the same entry.
    Q_Empresa->Locate("codigo_empresa", empresa);
    lcbEmpresa->SetKeyValue(empresa);
    lcbEmpresa->SetEnabled(novo);
    Q_EspecieTitulo->Locate("sequencial_especie_titulo", especie);
    lcbEspecie->SetKeyValue(especie);
    // The list holds the active categories only; a row whose category is no
    // longer active keeps the list on its first row.
    if (!novo) Q_Categoria->Locate("id_categoria_nota_entrada", MainTable->FieldByName("categoria_entrada_ct")->AsVariant());
}

// On a new row header, payment buttons and payment grid are open; on an existing one they are
// locked, so company and species cannot be exchanged afterwards.
void TF_ParametroDetalhe::BloqueiaCabecalho() {
    const bool novo = MainTable->State() == TDataSetState::dsInsert;
    u_talpo::HabilitaControles(Panel_Cabecalho, novo);
    u_talpo::HabilitaControles(Panel_BotoesPagamento, novo);
    for (TControl* c : std::initializer_list<TControl*>{lcbEspecie, lcbCategoria, DBGridPagamento}) c->SetEnabled(novo);
    lcbEmpresa->SetEnabled(novo);
    // These boxes stay usable on existing rows as well. The last two sit on the header panel, so
    // this has to come after the call that locks the panel.
    for (TControl* c : std::initializer_list<TControl*>{chkNicePlanet, chkFechamentoPrevisao, chkGuiaRecolhimento})
        c->SetEnabled(true);
}

void TF_ParametroDetalhe::FormClose(TComponent* Sender, TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // With caNone the window stays open and its row must not be touched. Without the list window
    // there is nothing to refresh.
    if (Action == caNone || !F_Parametro) return;
    // Changes not yet stored are discarded before the refresh, because the refresh closes this
    // very dataset.
    if (EmEdicao(MainTable)) MainTable->Cancel();
    F_Parametro->B_LocalizaClick(this);
}

// ---- Lookups and exit checks -----------------------------------------------

void TF_ParametroDetalhe::Escreve(const char* campo, const Variant& valor) {
    // A field may be written only while its row is in edit or insert state. The test also keeps a
    // running insert or edit from being started a second time.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(campo)->SetAsVariant(valor);
}

void TF_ParametroDetalhe::B_NaturezaClick(TComponent*) {
    const Variant codigo = masterdata::Pesquisa(
        "select codigo_natureza_operacao \"Código\", nome \"Nome\" from talpo_mat.natureza_operacao", 2, 3,
        pgWordSearch);
    // Null means nothing was chosen; the row then keeps its value and is not put into edit.
    if (codigo.IsNull()) return;
    Escreve("natureza_operacao_ct", codigo);
    // Writing the field from code does not leave the control, so the exit handler is called by
    // hand to fetch the name.
    DBEditNaturezaExit(DBEditNatureza);
}

void TF_ParametroDetalhe::DBEditNaturezaExit(TComponent*) {
    const Variant codigo = MainTable->FieldByName("natureza_operacao_ct")->AsVariant();
    // Missing and zero codes get a message without an abort, so the user can still leave the
    // field; the name lookup and the automatic payment row below are skipped.
    if (codigo.IsNull() || codigo.AsFloat() == 0) {
        Mensagem("Esta Natureza não existe!", mtInformation, false);
        return;
    }
    const Variant nome =
        u_talpo::BuscaValor("talpo_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "", codigo);
    // A code that is not found writes an empty name, so the name of the previous code does not
    // stay beside the new one.
    Escreve("Natureza Operacao", nome.IsNull() ? Variant("") : nome);
    // On a new row, leaving this field goes straight on to the first payment.
    // B_IncluiPagamentoClick stores the row on the way and then continues in change mode, so the
    // insert test is not met again for it.
    if (MainTable->State() == TDataSetState::dsInsert) B_IncluiPagamentoClick(this);
}

void TF_ParametroDetalhe::B_ApiClick(TComponent*) {
    const Variant id = masterdata::Pesquisa("select id_integracao_api \"ID\", nome \"Descrição\" "
                                            "from talpo_mat.integracao_api order by id_integracao_api",
                                            2, 3, pgWordSearch);
    if (id.IsNull()) return;
    Escreve("niceplanet_id_api", id);
    // Fetches the API's name for the display field, as the control's own exit would.
    DBEditApiExit(DBEditApi);
}

void TF_ParametroDetalhe::DBEditApiExit(TComponent*) {
    const Variant id = MainTable->FieldByName("niceplanet_id_api")->AsVariant();
    // An empty key is allowed here and ends without a message, since the integration is optional.
    if (id.IsNull()) return;
    const Variant nome = u_talpo::BuscaValor("talpo_mat.integracao_api", "nome", "id_integracao_api", "", id);
    if (!nome.IsNull()) Escreve("niceplanet_nome_api", nome);
}

namespace {
// Limits the search to one notification process. The callers pass the same number as
// ValidaAutoTexto and the list's checks, so what is offered here is also accepted there.
std::string SqlAutoTexto(int processo) {
    return "select id_auto_texto \"Código\", nome \"Descrição\" from talpo.auto_texto where id_processo_notificacao = " +
           std::to_string(processo);
}
} // namespace

void TF_ParametroDetalhe::B_AutoTextoPropriedadeClick(TComponent*) {
    // The button's state is tested in the handler as well, so a call that comes by another way
    // than a mouse click also does nothing while the notification is off.
    if (!B_AutoTextoPropriedade->Enabled()) return;
    const Variant id = masterdata::Pesquisa(SqlAutoTexto(8), 2, 3, pgWordSearch);
    if (id.IsNull()) return;
    Escreve("id_auto_texto_propriedade", id);
    DBEditAutoTextoPropriedadeExit(DBEditAutoTextoPropriedade);
}

void TF_ParametroDetalhe::B_AutoTextoAceiteClick(TComponent*) {
    if (!B_AutoTextoAceite->Enabled()) return;
    // Acceptance texts belong to process 2, and the blocked-property texts above to process 8; a
    // key of one is not found under the other.
    const Variant id = masterdata::Pesquisa(SqlAutoTexto(2), 2, 3, pgWordSearch);
    if (id.IsNull()) return;
    Escreve("id_auto_texto_aceite_oc", id);
    DBEditAutoTextoAceiteExit(DBEditAutoTextoAceite);
}

// Shared by both auto text fields: it looks the key up within its process and writes the name into
// the display field, or stops the exit with a warning.
void TF_ParametroDetalhe::ValidaAutoTexto(const char* campoId, const char* campoNome, int processo) {
    const Variant id = MainTable->FieldByName(campoId)->AsVariant();
    if (id.IsNull() || id.AsString().empty()) {
        // The name is cleared only if there is one. Escreve would otherwise put the row into edit
        // merely because the user passed through an empty field.
        if (!MainTable->FieldByName(campoNome)->IsNull()) Escreve(campoNome, Variant());
        return;
    }
    const Variant nome = u_talpo::BuscaValor("talpo.auto_texto", "nome", "id_auto_texto",
                                             "id_processo_notificacao = " + std::to_string(processo), id);
    // Aborts here, so the line below always has a name to write, and the display field keeps its
    // old content when the key is unknown.
    if (nome.IsNull()) Mensagem("Atenção! Auto Texto não localizado. Por favor verifique.", mtWarning, true);
    Escreve(campoNome, nome);
}

void TF_ParametroDetalhe::DBEditAutoTextoPropriedadeExit(TComponent*) {
    ValidaAutoTexto("id_auto_texto_propriedade", "descricao_auto_texto_prop", 8);
}

void TF_ParametroDetalhe::DBEditAutoTextoAceiteExit(TComponent*) {
    ValidaAutoTexto("id_auto_texto_aceite_oc", "nome_auto_texto_aceite_oc", 2);
}

// ---- Show and lock rules ---------------------------------------------------

void TF_ParametroDetalhe::AplicaMonitoramento() {
    // Reads the box and not the field, so the rule follows the click at once.
    const bool ligado = chkNicePlanet->Checked();
    for (TControl* c : std::initializer_list<TControl*>{DBEditApi, B_Api, DBTextApi, chkMonitoramentoObrigatorio})
        c->SetEnabled(ligado);
    DBEditApi->SetReadOnly(!ligado);
}

void TF_ParametroDetalhe::AplicaNotificacaoPropriedade() {
    const bool ligado = chkNotificacaoPropriedade->Checked();
    Editavel(DBEditAutoTextoPropriedade, ligado);
    Editavel(DBMemoDestinatarios, ligado);
    B_AutoTextoPropriedade->SetEnabled(ligado);
    // With the box on, the contents stay. With it off they are emptied, but only while the row is
    // being edited: a row merely shown must not be changed, and its fields could not be written.
    if (ligado || !EmEdicao(MainTable)) return;
    for (const char* campo : {"id_auto_texto_propriedade", "descricao_auto_texto_prop", "email_dest_bloq_propriedade"})
        if (!MainTable->FieldByName(campo)->IsNull()) MainTable->FieldByName(campo)->Clear();
}

void TF_ParametroDetalhe::AplicaAceiteFuturo() {
    const bool ligado = chkAceiteFuturo->Checked();
    for (TCustomEdit* edit :
         std::initializer_list<TCustomEdit*>{DBEditUrlCriptografia, DBEditUrlWeb, DBEditAutoTextoAceite, DBMemoTermo})
        Editavel(edit, ligado);
    B_AutoTextoAceite->SetEnabled(ligado);
    // Same rule as for the property notification: locking applies in every state, emptying only
    // during an edit. The list's before-post clears these fields again at the post.
    if (ligado || !EmEdicao(MainTable)) return;
    for (const char* campo : {"url_criptografia_aceite_oc", "url_processo_web_aceite_oc", "id_auto_texto_aceite_oc",
                              "nome_auto_texto_aceite_oc", "termo_de_aceite"})
        if (!MainTable->FieldByName(campo)->IsNull()) MainTable->FieldByName(campo)->Clear();
}

void TF_ParametroDetalhe::LayoutValidacaoPreco() {
    // An index below 0 means no option is selected, for instance when the field holds no listed
    // value; the layout then stays as it is.
    const int item = rgValidarCota->ItemIndex();
    if (item < 0) return;
    const bool tabela = item == 2;
    // Item 0 disables date and method. Item 1 enables both. Item 2 keeps the date enabled, hides
    // the method group and shows the closing label and the two check boxes for the price table.
    rgDataValidacao->SetEnabled(item != 0);
    rgMetodo->SetEnabled(item == 1);
    rgMetodo->SetVisible(!tabela);
    lblFechamentoOC->SetVisible(tabela);
    if (tabela) {
        // The label takes the hidden group's place: with the positions set in CriaPrecificacao it
        // goes to top 8 and left 240 + 10 = 250.
        lblFechamentoOC->SetTop(lblMetodo->Top());
        lblFechamentoOC->SetLeft(rgMetodo->Left() + 10);
    }
    chkAprovacaoAutomatica->SetVisible(tabela);
    // Automatic approval applies to the price table alone, so leaving that option removes the
    // tick, and the field is set to 0 as well if the row is being edited. The tick must not
    // survive in a box the user can no longer see.
    if (!tabela && chkAprovacaoAutomatica->Checked()) {
        chkAprovacaoAutomatica->SetChecked(false);
        if (MainTable && EmEdicao(MainTable)) MainTable->FieldByName("aprovacao_preco_acima_wf")->SetAsInteger(0);
    }
    // Changes just the visibility; AjustaIntegracaoEPrecificacao in the list window sets the field
    // to 0 at the post.
    chkPrecificacaoOC->SetVisible(tabela);
}

void TF_ParametroDetalhe::rgValidarCotaClick(TComponent*) {
    // Clicks that arrive before the window is visible, for example while the controls take over
    // the row's values, are ignored; FormShow applies the layout itself. The other handlers with
    // this test follow the same rule.
    if (MainTable && Visible()) LayoutValidacaoPreco();
}

void TF_ParametroDetalhe::chkNicePlanetClick(TComponent*) {
    if (MainTable && Visible()) AplicaMonitoramento();
}

void TF_ParametroDetalhe::chkNotificacaoPropriedadeClick(TComponent*) {
    if (MainTable && Visible()) AplicaNotificacaoPropriedade();
}

void TF_ParametroDetalhe::chkPesoVivoClick(TComponent*) {
    if (!MainTable) return;
    // Both conditions count: on a locked row the tick may be set, but the dependent box must stay
    // locked along with chkPesoVivo. There is no test for visibility because FormShow relies on
    // this call.
    chkSegmentarAcerto->SetEnabled(chkPesoVivo->Checked() && chkPesoVivo->Enabled());
}

void TF_ParametroDetalhe::chkAceiteFuturoClick(TComponent*) {
    if (MainTable && Visible()) AplicaAceiteFuturo();
}

// ---- Payment forms ---------------------------------------------------------

void TF_ParametroDetalhe::B_IncluiPagamentoClick(TComponent*) {
    // A payment row refers to the parameter row, so a new one is stored first and then taken back
    // into change mode. An existing row skips this step.
    if (MainTable->State() == TDataSetState::dsInsert) {
        Grava();
        Altera();
    }
    // Triggers Q_PagamentoAfterInsert, which fills both keys of the payment row.
    Q_Pagamento->Insert();
    PageControl1->SetActivePage(TabSheet_FormaPagamento);
    // SetFocus on a control that is disabled or not visible raises an error, hence the test.
    if (DBGridPagamento->CanFocus()) DBGridPagamento->SetFocus();
}

void TF_ParametroDetalhe::B_RemovePagamentoClick(TComponent*) {
    // Without a current payment row there is nothing to delete.
    if (!Q_Pagamento->Active() || Q_Pagamento->IsEmpty()) return;
    // The protocol works on the dataset it is given; the window's own row stays its MainTable.
    struct Devolve {
        // A reference to the window's MainTable member, while principal keeps the pointer it held.
        // The destructor puts that pointer back on every way out, including an abort during the
        // deletion; otherwise the window would go on working on the payment query.
        TQuery*& atual;
        TQuery* principal;
        ~Devolve() { atual = principal; }
    } devolve{MainTable, MainTable};
    ExcluiRegistro(Q_Pagamento, true, 0);
}

void TF_ParametroDetalhe::DBGridPagamentoEnter(TComponent*) {
    // Starts the edit on entry, because the column exit and F3 handlers do nothing outside edit
    // state. A row already being edited or inserted is left alone, and an empty grid gets no new
    // row from here.
    if (Q_Pagamento->Active() && !Q_Pagamento->IsEmpty() && Q_Pagamento->State() == TDataSetState::dsBrowse)
        Q_Pagamento->Edit();
}

void TF_ParametroDetalhe::DBGridPagamentoColEnter(TComponent*) {
    if (!irParaPorcentagem_) return;
    // Cleared before the selection moves, since moving it can raise this event again. The jump
    // goes from the species column (2) past the read-only days column (3) to the percentage (4).
    irParaPorcentagem_ = false;
    DBGridPagamento->SetSelectedIndex(kColunaPorcentagem);
}

namespace {

// The code of a title species by its key (null for none).
Variant CodigoEspecie(const Variant& chave) {
    if (chave.IsNull()) return Variant();
    return u_talpo::BuscaValor("talpo_fin.especie_titulo", "codigo_especie", "sequencial_especie_titulo", "", chave);
}

} // namespace

void TF_ParametroDetalhe::DBGridPagamentoColExit(TComponent*) {
    if (!EmEdicao(Q_Pagamento)) return;
    const int coluna = DBGridPagamento->SelectedIndex();
    // Description and days follow from the code typed. If no payment form has that code, both are
    // emptied, so they never show the data of another form.
    if (coluna == kColunaCodigo) {
        const auto forma = u_talpo::BuscaRegistro("talpo_mat.forma_pagamento", "descricao, dias",
                                                  "codigo_forma_pagamento", "",
                                                  Q_Pagamento->FieldByName("codigo_forma_pagamento")->AsVariant());
        Q_Pagamento->FieldByName("Descrição")->SetAsVariant(forma ? forma->ParamByName("descricao")->Value() : Variant());
        Q_Pagamento->FieldByName("Quantidade Dias")->SetAsVariant(forma ? forma->ParamByName("dias")->Value() : Variant());
    } else if (coluna == kColunaEspecie) {
        // The code typed (or chosen) names the species; an unknown code leaves none.
        TField* sigla = Q_Pagamento->FieldByName("especie_titulo");
        // The row stores the species' key while the user types its code, so the key is looked up
        // here. An empty code gives a null key without a search.
        const Variant chave = sigla->AsString().empty()
                                  ? Variant()
                                  : u_talpo::BuscaValor("talpo_fin.especie_titulo", "sequencial_especie_titulo",
                                                        "codigo_especie", "", sigla->AsVariant());
        Q_Pagamento->FieldByName("sequencial_especie_titulo")->SetAsVariant(chave);
        // The code is written back from the key that was found. An unknown code has led to a null
        // key, so the text typed disappears and code and key always agree.
        sigla->SetAsVariant(CodigoEspecie(chave));
        // Taken up by the next DBGridPagamentoColEnter, which moves on to the percentage.
        irParaPorcentagem_ = true;
    }
}

void TF_ParametroDetalhe::DBGridPagamentoKeyDown(TComponent*, Word& Key, TShiftState) {
    // Other keys keep their normal effect, and F3 works only in a row that is being edited,
    // because the choice is written into it.
    if (Key != VK_F3 || !EmEdicao(Q_Pagamento)) return;
    const int coluna = DBGridPagamento->SelectedIndex();
    Variant escolhido;
    const char* campo = nullptr;
    if (coluna == kColunaCodigo) {
        escolhido = masterdata::Pesquisa(
            "select codigo_forma_pagamento \"Código\", descricao \"Descrição\" from talpo_mat.forma_pagamento", 2, 1,
            pgSingle);
        campo = "codigo_forma_pagamento";
    } else if (coluna == kColunaEspecie) {
        escolhido = masterdata::Pesquisa("select sequencial_especie_titulo \"Código\", codigo_especie \"Sigla\", "
                                         "descricao \"Descrição\" from talpo_fin.especie_titulo",
                                         3, 1, pgSingle);
        campo = "sequencial_especie_titulo";
    } else {
        return;
    }
    // Marks the key as handled, also when the search ends without a choice. In the other columns
    // the method has already returned and the key passes on.
    Key = 0;
    if (escolhido.IsNull()) return;
    Q_Pagamento->FieldByName(campo)->SetAsVariant(escolhido);
    // The code must be set before the exit handler runs. That handler derives the key from the
    // code, so with the old code still in the field it would overwrite the key just chosen.
    if (coluna == kColunaEspecie) Q_Pagamento->FieldByName("especie_titulo")->SetAsVariant(CodigoEspecie(escolhido));
    // Finishes the choice as if the column had been left: description and days are filled for a
    // payment form, and the jump to the percentage is prepared for a species.
    DBGridPagamentoColExit(DBGridPagamento);
}

void TF_ParametroDetalhe::Q_PagamentoAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("id_parametro_forma_pagamento")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO"));
    // Takes the key from the window's MainTable, so that must point at the parameter row, not at
    // the payments, when a row is inserted.
    DataSet->FieldByName("id_parametro_ordem_compra_gado")
        ->SetAsVariant(MainTable->FieldByName("id_parametro_ordem_compra_gado")->AsVariant());
}

void TF_ParametroDetalhe::Q_PagamentoBeforePost(TDataSet* DataSet) {
    // Pending changes of the parameter row are stored before the payment is checked and written,
    // and editing of that row then continues.
    if (EmEdicao(MainTable)) {
        Grava();
        Altera();
    }
    TField* forma = DataSet->FieldByName("codigo_forma_pagamento");
    TField* porcentagem = DataSet->FieldByName("porcentagem");
    // An empty row is dropped after the post; a percentage without a form
    // would escape the sum and is refused.
    if (forma->IsNull()) {
        // With form and percentage both empty the post is let through unchecked;
        // Q_PagamentoAfterPost makes the same test and discards the row.
        if (porcentagem->IsNull()) return;
        Mensagem("Atenção, Forma de Pagamento é um campo necessário", mtWarning, true);
    }
    // The range and the sum are compared as decimals, by the database: the
    // other stored rows of the parameter row plus this one may reach 100.
    TQuery soma;
    soma.SetDatabaseName("Data_Base");
    // The row's own stored value is left out of the sum, or a change would count twice. With
    // others at 30 and this row raised from 60 to 70, the result is 30 + 70 = 100 and passes; 71
    // would give 101 and be refused. The coalesce around the range test turns a null percentage
    // into false, and the one around the sum turns no other rows into 0.
    soma.SQL().SetText(R"(select /*PRG# 3381*/
       coalesce(:PORCENTAGEM > 0 and :PORCENTAGEM <= 100, false) valida,
       coalesce((select sum(porcentagem) from talpo_pec.parametro_forma_pagamento
                  where id_parametro_ordem_compra_gado = :ID_PARAMETRO
                    and id_parametro_forma_pagamento <> :ID_FORMA), 0) + :PORCENTAGEM > 100 excede)");
    soma.ParamByName("PORCENTAGEM")->SetValue(porcentagem->AsVariant());
    // The type is stated explicitly because a null percentage carries none of its own.
    soma.ParamByName("PORCENTAGEM")->SetDataType(TFieldType::ftFloat);
    soma.ParamByName("ID_PARAMETRO")->SetValue(DataSet->FieldByName("id_parametro_ordem_compra_gado")->AsVariant());
    soma.ParamByName("ID_FORMA")->SetValue(DataSet->FieldByName("id_parametro_forma_pagamento")->AsVariant());
    soma.Open();
    // Tested before the sum: for a null percentage the second column is null, and the first one
    // already refuses the row.
    if (!soma.FieldByName("valida")->AsBoolean())
        Mensagem("Atenção, Porcentagem é um campo necessário", mtConfirmation, true);
    if (soma.FieldByName("excede")->AsBoolean())
        Mensagem("Soma da Porcentagem não deve ultrapassar 100%", mtError, true);
}

void TF_ParametroDetalhe::Q_PagamentoAfterPost(TDataSet* DataSet) {
    // Must match the test at the start of Q_PagamentoBeforePost, which let exactly this kind of
    // row pass. RevertRecord takes it out of the cache, so no insert is sent.
    if (DataSet->FieldByName("codigo_forma_pagamento")->IsNull() && DataSet->FieldByName("porcentagem")->IsNull()) {
        Q_Pagamento->RevertRecord();
        return;
    }
    // ApplyUpdates sends the row through Upd_Pagamento, and CommitUpdates then empties the cache
    // so that it is not sent again. Applying after each post also keeps the sum check right,
    // because that check reads the other rows from the database.
    Q_Pagamento->ApplyUpdates();
    Q_Pagamento->CommitUpdates();
}

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "platform/core/FormatFloat.h"
#include "integrations/TOrdemCompraAnimais.h"
#include "purchaseorders/TF_JustificativaOrdemCompraGado.h"
#include "purchaseorders/TF_LoginOrdemCompra.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "shell/U_TALPO.h"

#include <memory>

using namespace platform;

TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;

namespace {

bool EmEdicao(const TDataSet* dataSet) {
    if (!dataSet || !dataSet->Active()) return false;
    return dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert;
}

// A flag of a dataset's current row: set only when it is exactly 1.
bool Ligado(const TDataSet* dataSet, const char* field) {
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return false;
    const TField* f = dataSet->FindField(field);
    return f && !f->IsNull() && f->AsFloat() == 1;
}

double Numero(const TDataSet* dataSet, const char* field) {
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return 0;
    const TField* f = dataSet->FindField(field);
    return f ? f->AsFloat() : 0;
}

std::unique_ptr<TQuery> NovaConsulta(const char* sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

void Reabre(TQuery* query, const char* param, const Variant& value) {
    query->Close();
    query->ParamByName(param)->SetValue(value);
    query->Open();
}

// Reopens a query of the order's rows, prepared once.
void ReabreDaOrdem(TQuery* query, double ordem) {
    query->Close();
    if (!query->Prepared()) query->Prepare();
    query->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
    query->Open();
}

// Posts a cached dataset that is being edited and writes its change at once.
void GravaSeEditando(TQuery* query) {
    if (!EmEdicao(query)) return;
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
}

void Habilita(std::initializer_list<TControl*> controls, bool enabled) {
    for (TControl* c : controls) c->SetEnabled(enabled);
}

// Holds a flag set for as long as it lives, whatever ends the step.
class Sinaliza {
public:
    explicit Sinaliza(bool& flag) : flag_(flag) { flag_ = true; }
    ~Sinaliza() { flag_ = false; }
    Sinaliza(const Sinaliza&) = delete;
    Sinaliza& operator=(const Sinaliza&) = delete;

private:
    bool& flag_;
};

// A situation as the windows read it: blank is "PE".
std::string SituacaoDe(const TDataSet* table) {
    const std::string situacao = Trim(table->FieldByName("Situação")->AsString());
    return situacao.empty() ? "PE" : situacao;
}

double ChaveDe(const TDataSet* table) { return table->FieldByName("Número Ordem Compra")->AsFloat(); }

bool Pergunta(const std::string& texto) { return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}) == mrYes; }

// A window made for one step, freed when the step ends, whatever the outcome.
template <typename T>
using JanelaDoPasso = std::unique_ptr<T, decltype([](T* janela) { Free(janela); })>;

} // namespace

// ---- Building ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::CreateComponents() {
    TCF_OrdemCompraDetalhe::CreateComponents();
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnKeyPress = [this](TComponent* s, char& key) { FormKeyPress(s, key); };
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    SpeedButton25->OnClick = [this](TComponent* s) { SpeedButton25Click(s); };
    SpeedButton28->OnClick = [this](TComponent* s) { SpeedButton28Click(s); };
    SpeedButton38->OnClick = [this](TComponent* s) { SpeedButton38Click(s); };
    btnModificar->OnClick = [this](TComponent* s) { btnModificarClick(s); };
    PageControl1->OnChange = [this](TComponent* s) { PageControl1Change(s); };
    PageControl2->OnChange = [this](TComponent* s) { PageControl2Change(s); };
    pageControlItens->OnChange = [this](TComponent* s) { pageControlItensChange(s); };
    Q_Principal->BeforeOpen = [this](TDataSet* d) { Q_PrincipalBeforeOpen(d); };
    Q_ContratoVenda->AfterOpen = [this](TDataSet* d) { Q_ContratoVendaAfterOpen(d); };
}

void TF_OrdemCompraDetalhe::FormCreate(TComponent* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    if (F_OrdemCompra) LigaControles(F_OrdemCompra->DS_MainTable);
}

void TF_OrdemCompraDetalhe::FormDestroy(TComponent*) {
    // The package variable never outlives the window, whatever ended it.
    try {
        GerarRegistros(false);
    } catch (...) {
    }
    if (F_OrdemCompraDetalhe == this) F_OrdemCompraDetalhe = nullptr;
}

// ---- Small readers -----------------------------------------------------------------

TQuery& TF_OrdemCompraDetalhe::Ordem() const {
    if (MainTable) return *MainTable;
    if (F_OrdemCompra && F_OrdemCompra->MainTable) return *F_OrdemCompra->MainTable;
    throw Exception("A ordem de compra não está aberta");
}

double TF_OrdemCompraDetalhe::IdOrdem() const { return Ordem().FieldByName("Número Ordem Compra")->AsFloat(); }

std::string TF_OrdemCompraDetalhe::Situacao() const { return SituacaoDe(&Ordem()); }

bool TF_OrdemCompraDetalhe::Editando() const { return Ordem().State() == TDataSetState::dsEdit; }

bool TF_OrdemCompraDetalhe::ParametroCompra(const char* Campo) const {
    return F_OrdemCompra && Ligado(F_OrdemCompra->Q_Parametro_Compra, Campo);
}

bool TF_OrdemCompraDetalhe::Parametro(const char* Campo) const { return Ligado(Q_Parametros, Campo); }

double TF_OrdemCompraDetalhe::ValorParametro(const char* Campo) const { return Numero(Q_Parametros, Campo); }

bool TF_OrdemCompraDetalhe::PermissaoFuncionario(const char* Campo) const { return Ligado(Q_Funcionario, Campo); }

std::string TF_OrdemCompraDetalhe::situacao_ordem_compra() { return situacao_ordem_compra(IdOrdem()); }

std::string TF_OrdemCompraDetalhe::situacao_ordem_compra(double v_id_ordem_comrpa) {
    const Variant situacao = u_talpo::BuscaValor("talpo_pec.ordem_compra_gado", "situacao", "id_ordem_compra_gado", "",
                                                 Variant(v_id_ordem_comrpa));
    return Trim(situacao.AsString()).empty() ? "PE" : situacao.AsString();
}

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() {
    const std::string situacao = Situacao();
    if (situacao != "AP" && situacao != "RE") return false;
    if (F_OrdemCompra && Numero(F_OrdemCompra->Q_Parametro_Compra, "VALIDAR_COTA_OC") == 1) return true;
    return Parametro("VALIDAR_ESPECIE_NEGOCIADA_OC");
}

std::string TF_OrdemCompraDetalhe::Glifo(const TSpeedButton* Button) const {
    const auto found = glifos_.find(Button);
    return found == glifos_.end() ? std::string() : found->second;
}

void TF_OrdemCompraDetalhe::DefineGlifo(TSpeedButton* Button, const char* Glyph, const char* Hint) {
    glifos_[Button] = Glyph;
    Button->SetHint(Hint);
}

TColor TF_OrdemCompraDetalhe::DBGrid13DrawColumnCell(int RecNo, bool FocusedSelected) const {
    if (FocusedSelected) return clWhite;
    const TField* situacao = Q_Item_Ordem_Compra_Gado->FindField("SITUACAO");
    if (situacao && Q_Item_Ordem_Compra_Gado->ValueAt(RecNo, situacao).AsString() == "A") return clRed;
    return clWindowText;
}

// ---- Showing -----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::GravaSituacaoLida() {
    if (!Editando()) return;
    const Sinaliza atualizando(v_atualizando_situacao);
    Ordem().FieldByName("Situação")->SetAsString(situacao_ordem_compra());
    Grava();
    Altera();
}

void TF_OrdemCompraDetalhe::GerarRegistros(bool Ligado) {
    // The assignment of the package variable, as a session setting.
    auto query = NovaConsulta("select set_config('pkg_lote_abate_preco.g_gerar_registros', :VALOR, false)");
    query->ParamByName("VALOR")->SetAsString(Ligado ? "1" : "0");
    query->Open();
}

void TF_OrdemCompraDetalhe::LePermissaoLotes() {
    auto query = NovaConsulta(R"(select permissao_ordem_compra_gado
  from talpo_rh.funcionario
 where username = :USUARIO)");
    query->ParamByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    query->Open();
    if (!query->IsEmpty()) TabSheet12->SetTabVisible(query->Fields(0)->AsFloat() == 1);
}

void TF_OrdemCompraDetalhe::AtivaQuery() { ReabreDaOrdem(Q_Item_Ordem_Compra_Gado, IdOrdem()); }

void TF_OrdemCompraDetalhe::AbreDadosDaOrdem() {
    Reabre(Q_Tipo_Entidade, "CODIGO_TIPO_ASSESSOR", Variant(int64_t{6}));
    Q_Tipo_Entidade->Close();
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_POPRIETARIO")->SetAsInteger(5);
    Q_Tipo_Entidade->Open();
    const Variant id(IdOrdem());
    Reabre(Q_Forma_Pagamento, "ID_ORDEM_COMPRA_GADO", id);
    AtivaQuery();
    Reabre(Q_EspecieGado, "ID_ORDEM_COMPRA_GADO", id);
    Reabre(Q_EspecieGadoPauta, "ID_ORDEM_COMPRA_GADO", id);
}

void TF_OrdemCompraDetalhe::ReabreLotes() { ReabreDaOrdem(Q_LoteAbate, IdOrdem()); }

void TF_OrdemCompraDetalhe::AplicaSomenteLeitura() {
    u_talpo::HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    for (TMenuItem* item : {Detalhe1, Detalhe2, MenuItem7, Adiciona1, Adiciona2, Adiciona4, Adiciona5, Modifica1,
                            Modifica2, Modifica4, Exclui1, Exclui2, Exclui4, Exclui5, Detalhes1, MenuItem12})
        item->SetEnabled(false);
    Habilita({DBCheckBox2, cxDBRadioGroupNegociacao, DBCheckBox4, SpeedButton3}, false);
}

void TF_OrdemCompraDetalhe::ConfiguraMonitoramento() {
    const bool niceplanet = ParametroCompra("UTILIZA_INTEGRACAO_NICEPLANET");
    pnlNumeroMonitoramentoTac->SetVisible(niceplanet);
    tbPropriedadeRecebimento->SetTabVisible(niceplanet);
    const bool pendente = Situacao() == "PE";
    DBEdtNumeroTAC->SetEnabled(pendente);
    edtMonitTacReceb->SetEnabled(pendente);
    if (!niceplanet) {
        tabMonitoramento->SetTabVisible(false);
        return;
    }
    u_talpo::LimpaClausulaIn(25);
    // A new order may have no property yet: nothing to list for it.
    const TField* propriedade = Ordem().FieldByName("ID_PROPRIEDADE_RURAL");
    if (!propriedade->IsNull()) u_talpo::InsereClausulaIn(25, Variant(propriedade->AsFloat()));
    const TField* recebimento = Ordem().FindField("ID_PROPRIEDADE_RURAL_RECEB");
    if (recebimento && recebimento->AsFloat() != 0) u_talpo::InsereClausulaIn(25, Variant(recebimento->AsFloat()));
    tabMonitoramento->SetTabVisible(true);
    Reabre(Q_OrdemCompraMonitoramento, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
}

void TF_OrdemCompraDetalhe::VerificaPecuarista() {
    const TField* codigo = Ordem().FieldByName("Código Pecuarista");
    if (codigo->IsNull() || codigo->AsFloat() == 0) return;
    Reabre(Q_Entidade, "CODIGO_ENTIDADE", Variant(codigo->AsFloat()));
    if (Q_Entidade->IsEmpty()) return;
    const double entidade = Q_Entidade->FieldByName("ID_ENTIDADE")->AsFloat();
    auto relacao = NovaConsulta(R"(select 1
  from talpo_ven.relacionamento_entidade r
 where r.id_entidade = :ID_ENTIDADE
   and r.id_tipo_entidade = :ID_TIPO_ENTIDADE)");
    relacao->ParamByName("ID_ENTIDADE")->SetAsFloat(entidade);
    relacao->ParamByName("ID_TIPO_ENTIDADE")->SetAsFloat(Numero(Q_Tipo_Entidade, "ID_TIPO_PROPRIETARIO"));
    relacao->Open();
    if (!relacao->IsEmpty()) {
        if (EmEdicao(&Ordem())) Ordem().FieldByName("Pecuarista")->SetAsString(Q_Entidade->FieldByName("NOME")->AsString());
    } else {
        MessageDlg("O Código selecionado não é um pecuarista válido! ", mtInformation, {mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        if (EmEdicao(&Ordem())) Ordem().FieldByName("Pecuarista")->Clear();
    }
    const Variant destaca =
        u_talpo::BuscaValor("talpo_pec.pecuarista", "destaca_funrural", "id_entidade", "", Variant(entidade));
    if (!destaca.IsNull()) DBCheckBox4->SetVisible(destaca.AsFloat() == 1);
}

void TF_OrdemCompraDetalhe::FormShow(TComponent* Sender) {
    TQuery& ordem = Ordem();
    // 1. The stored situation wins over the one the list read.
    v_modifica = false;
    GravaSituacaoLida();
    // 2-3.
    quantidade_inicial = 0;
    vLiberandoFaturamento = false;
    if (AdrockDBRadioGroup1->Enabled() && AdrockDBRadioGroup1->OnClick) AdrockDBRadioGroup1->OnClick(AdrockDBRadioGroup1);
    v_aliquota_funrural = 0;
    v_id_modifica_oc = ordem.FieldByName("ID_MODIFICA_OC")->AsFloat();
    const Variant empresa = ordem.FieldByName("Empresa")->AsVariant();
    Reabre(Q_Parametros, "CODIGO_EMPRESA", empresa);
    vAssessorAnterior = static_cast<int>(ordem.FieldByName("Código Assessor")->AsInteger());
    // 4.
    const bool validade = Numero(&ordem, "utiliza_validade_oc") == 1;
    lblValidadeOc->SetVisible(validade);
    DBTextValidade->SetVisible(validade);
    pnlOrdemRecebimento->SetVisible(u_talpo::ValorConfiguracao("UTILIZA_ORDEM_RECEBIMENTO").AsFloat() == 1);
    // 5.
    gera_faturamento_ordem_compra =
        static_cast<int>(u_talpo::ValorConfiguracao("gera_faturamento_ordem_compra").AsInteger());
    DBCheckBox4->SetVisible(false);
    if (!Q_ValorNegociado->Prepared()) Q_ValorNegociado->Prepare();
    if (!Q_LoteAbatePrecoLiberado->Prepared()) Q_LoteAbatePrecoLiberado->Prepare();
    // 6.
    if (F_OrdemCompra) Reabre(F_OrdemCompra->Q_Parametro_Compra, "CODIGO_EMPRESA", empresa);
    const bool pesoVivo = ParametroCompra("VISUALIZA_NEGOCIACAO_PESO_VIVO");
    const bool porLote = ParametroCompra("NEGOCIACAO_PESO_VIVO_LOTE");
    TabPesoVivo->SetTabVisible(pesoVivo && Numero(F_OrdemCompra->Q_Parametro_Compra, "NEGOCIACAO_PESO_VIVO_LOTE") == 0);
    TabPesoVivoLote->SetTabVisible(pesoVivo && porLote);
    // 7-8.
    Reabre(Q_Funcionario, "USUARIO", Variant(u_talpo::UsuarioBanco()));
    DBCheckBox1->SetVisible(ParametroCompra("VISUALIZA_COMPRA_TRANSFERENCIA"));
    if (F_OrdemCompra && F_OrdemCompra->form == "O") LePermissaoLotes();
    // 9-10.
    AbreDadosDaOrdem();
    Visualizar1->SetShortCut(Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName("FUNCAO")->AsString());
    Reabre(Q_ContratoVenda, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    // 11.
    DBCheckBox4->SetCaption(Parametro("UTILIZA_ALIQUOTA_DESCONTO") ? "Funrural Livre" : "Desconto Livre");
    DBCheckDesconsideraDespesaAcessoria->SetVisible(ValorParametro("IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);
    // 12.
    const bool consulta = F_OrdemCompra && F_OrdemCompra->form == "C";
    if (consulta) AplicaSomenteLeitura();
    else AtivaBotoes(MainTable);
    // 13.
    ReabreLotes();
    if (EmEdicao(&ordem)) {
        static const std::pair<const char*, const char*> descricoes[] = {
            {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
        const std::string situacao = ordem.FieldByName("Situação")->AsString();
        for (const auto& [codigo, descricao] : descricoes)
            if (situacao == codigo) ordem.FieldByName("Descrição Situação")->SetAsString(descricao);
    }
    // 14.
    GerarRegistros(true);
    // 15.
    if (gera_faturamento_ordem_compra != 0) {
        AtivaBotoes(MainTable);
    } else if (Editando()) {
        if (F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate())
            Habilita({DBEdit2, DBEdit3, SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate}, false);
        if (!Q_LoteAbate->IsEmpty()) {
            Reabre(Q_Consulta_Acerto, "ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant());
            if (!Q_Consulta_Acerto->IsEmpty()) {
                AplicaSomenteLeitura();
                view_FormaPagamento->OptionsData.Editing = false;
            }
        }
    }
    // 16.
    const Variant digita = u_talpo::BuscaValor("talpo_pec.parametros", "digita_funrural_ordem_compra",
                                               "codigo_empresa", "", empresa);
    digita_funrural_ordem_compra = digita.IsNull() ? 0 : static_cast<int>(digita.AsInteger());
    cxGrid1DBTableView1VALOR_DESCONTO_FUNRURAL->Visible = digita_funrural_ordem_compra != 0;
    AdrockDBRadioGroup1->SetEnabled(true);
    // 17.
    const std::string situacao = Situacao();
    if (Parametro("APROVACAO_ORDEM_COMPRA") &&
        (situacao == "AP" || situacao == "RE" || situacao == "FE" || situacao == "CA"))
        BloqueioAprovacao(true);
    // 18. Bonus programme.
    const bool bonus = ParametroCompra("PROGRAMA_BONUS");
    const bool inss = Parametro("IMPRIME_INSS");
    for (TControl* c : std::initializer_list<TControl*>{DBCheckBox5, Panel3, Label21, Label24, Label28, Label29})
        c->SetVisible(bonus);
    cxGrid2DBTableView1HABILITADO_UE->Visible = bonus;
    cxGrid2DBTableView1ESPECIE->Width = bonus ? 54 : 154;
    Label26->SetVisible(bonus || inss);
    DBText19->SetVisible(bonus || inss);
    for (TControl* c : std::initializer_list<TControl*>{DBText21, DBText22, DBText16, DBText17}) c->SetVisible(bonus);
    Label75->SetCaption(bonus ? "Valor Bruto" : "Valor Total");
    // 19. INSS and Funrural.
    for (TControl* c : std::initializer_list<TControl*>{Label27, Label31, DBText20, lblFunrural}) c->SetVisible(inss);
    if (inss) {
        if (ordem.FieldByName("Funrural")->AsFloat() != 0) {
            lblFunrural->SetCaption("0");
            Label27->SetCaption("");
            for (TControl* c : std::initializer_list<TControl*>{Label27, Label31, DBText20, lblFunrural})
                c->SetVisible(false);
        } else {
            lblFunrural->SetCaption(FloatToStr(ValorParametro("FUNRURAL_PESSOA_FISICA")));
            Label27->SetCaption(Q_Parametros->IsEmpty() ? std::string()
                                                         : Q_Parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString());
        }
    }
    // 20.
    LbCar->SetVisible(true);
    DBCar->SetVisible(true);
    Panel5->SetVisible(ParametroCompra("INFORMAR_COMPRADOR_OC"));
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
    else if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // 21.
    VerificaPecuarista();
    // 22.
    const bool desconto = ParametroCompra("CONTROLE_DESCONTO");
    tabTabelaDesconto->SetTabVisible(desconto);
    if (desconto) Reabre(Q_TabelaDesconto, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    pageControlItens->SetActivePageIndex(0);
    // 23.
    const Variant acertos = u_talpo::BuscaValor("talpo_pec.acerto", "count(*)", "id_ordem_compra_gado",
                                                "nvl(cancelado, 0) = 0", Variant(IdOrdem()));
    DBCheckDesconsideraDespesaAcessoria->SetEnabled(acertos.AsFloat() == 0);
    // 24.
    auto comissao = NovaConsulta(R"(select t.metodo_calculo
  from talpo_pec.assessor_pecuario a
  join talpo_pec.tipo_comissao t on t.id_tipo_comissao = a.id_tipo_comissao
 where a.id_entidade = :ID_ENTIDADE)");
    comissao->ParamByName("ID_ENTIDADE")->SetValue(ordem.FieldByName("ID_ENTIDADE_ACESSOR")->AsVariant());
    comissao->Open();
    const Variant metodo = comissao->IsEmpty() ? Variant() : comissao->Fields(0)->AsVariant();
    digita_comissao = metodo.AsString() == "F";
    // 25.
    tabContaBancaria->SetTabVisible(ParametroCompra("CONTA_BANCARIA_FAVORECIDO"));
    Reabre(Q_AcertoContasBancarias, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    Habilita({btn_NovoContaBancaria, btn_ExcluiContaBancaria}, true);
    // 26.
    Reabre(Q_PropriedadeRural, "ID_PROPRIEDADE_RURAL", ordem.FieldByName("ID_PROPRIEDADE_RURAL")->AsVariant());
    ConfiguraMonitoramento();
    // 27.
    tabApiIntegracao->SetTabVisible(F_OrdemCompra && Ligado(F_OrdemCompra->Q_Empresa, "utiliza_integ_api_kestrova"));
    PageControl2->SetActivePage(TabSheet2);
    gbNegociacaoMercadoFuturo->SetVisible(ParametroCompra("ACEITE_NEGOCIACAO_FUTURA"));
    ConfiguraMonitoramento();
    // 28.
    Habilita({cxGrid2, cxGrid1}, true);
    DBCheckRastreado->SetReadOnly(true);
    u_talpo::HabilitaControles(pnlTipoAbate, !(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
    // 29.
    PageControl2->SetActivePage(TabSheet2);
    PageControl1->SetActivePageIndex(1);
    PageControl1->SetActivePageIndex(0);
    PageControl1->SetActivePage(TabGeral);
    TabSheetPesoVivo->SetTabVisible(ordem.FieldByName("Peso Morto")->AsFloat() == 0);
    PageControlPrecosLote->SetActivePage(TabSheetPesoMorto);
    if (TabPesoVivoLote->TabVisible())
        Reabre(Q_LoteAbateNegociacao, "id_ordem_compra", Variant(IdOrdem()));
    // 30.
    const bool guia = ParametroCompra("INFORMAR_GUIA_RECOLHIMENTO");
    TbS_GuiaRecolhimentoICMS->SetTabVisible(guia);
    if (guia) Reabre(Qr_OrdemComprasGuia, "ID_ORDEM_COMPRA_GADO", ordem.FieldByName("ID_ORDEM_COMPRA_GADO")->AsVariant());
    DBCheckBoxEtiquetaCouro->SetVisible(Parametro("IMPRIMIR_ETIQUETA_COURO_P1"));
    // 31.
    HabilitaEdicaoPorAlcada();
    HabilitaBotoesLote();
    // 32.
    const bool tabelaPreco = ParametroCompra("INFORMAR_PRECO_TABELA_OC");
    if (tabelaPreco && ordem.FieldByName("id_preco_originacao")->AsFloat() > 0) {
        Reabre(QPrecoOriginacao, "ID_PRECO_ORIGINACAO", ordem.FieldByName("id_preco_originacao")->AsVariant());
        Reabre(QNegociacaoEspecie, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
        pnlPrecoNegociadoDiasPrazo->SetVisible(Ligado(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO"));
    }
    TabSheetPrecosNegociados->SetTabVisible(tabelaPreco);
    const double contrato = F_OrdemCompra ? Numero(F_OrdemCompra->Q_Parametro_Compra, "UTILIZA_CONTRATO_MP") : 0;
    TabSheet1->SetTabVisible(contrato == 1 || contrato == 2);
    // 33.
    btnLiberarAcerto->SetCaption(ordem.FieldByName("liberado_para_acerto")->AsFloat() != 0 ? "Desfazer Liberação Acerto"
                                                                                          : "Liberar Acerto");
    (void)Sender;
}

// ---- Buttons and locks ---------------------------------------------------------------

namespace {

// What a situation does to a button: enable, disable, keep, or follow a permission.
enum class Estado { Sim, Nao, Mantem, PermCancelar, Aprovador, PermDesconto };

struct LinhaSituacao {
    const char* situacao;
    int modificacao; // -1 any, 0 null, 1 above 0
    Estado fechar, cancelar, aprovar, modificar, desconto, futuro;
    const char *glifoFechar, *glifoCancelar, *glifoAprovar;
    const char *dicaFechar, *dicaCancelar, *dicaAprovar;
};

const LinhaSituacao Situacoes[] = {
    {"PE", -1, Estado::Sim, Estado::Sim, Estado::Nao, Estado::Mantem, Estado::Sim, Estado::Sim, "Fechar", "Cancelar",
     "Aprovar", "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"FE", 0, Estado::Sim, Estado::PermCancelar, Estado::Aprovador, Estado::Nao, Estado::PermDesconto, Estado::Nao,
     "Retorna", "Cancelar", "Aprovar", "Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"CA", -1, Estado::Nao, Estado::Sim, Estado::Nao, Estado::Nao, Estado::Sim, Estado::Nao, "Fechar", "Retorna",
     "Aprovar", "Fecha Ordem Compra", "Desfazer cancelamento", "Aprova Ordem Compra"},
    {"AC", -1, Estado::Nao, Estado::Nao, Estado::Nao, Estado::Nao, Estado::Sim, Estado::Nao, "Fechar", "Cancelar",
     "Aprovar", "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"FE", 1, Estado::Nao, Estado::PermCancelar, Estado::Aprovador, Estado::Nao, Estado::PermDesconto, Estado::Nao,
     "Fechar", "Cancelar", "Aprovar", "Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra"},
    {"AP", -1, Estado::Nao, Estado::PermCancelar, Estado::Aprovador, Estado::Sim, Estado::PermDesconto, Estado::Nao,
     "Fechar", "Cancelar", "Retorna", "Fecha Ordem Compra", "Cancela Aprovação", "Desfazer aprovação"},
    {"RE", -1, Estado::Nao, Estado::Nao, Estado::Nao, Estado::Sim, Estado::PermDesconto, Estado::Nao, "Fechar",
     "Cancelar", "Aprovar", "Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra"},
};

} // namespace

void TF_OrdemCompraDetalhe::AtivaBotoes(TQuery*& M_Table) {
    ConfiguraMonitoramento();
    if (!M_Table) return;
    std::string situacao = Trim(M_Table->FieldByName("Situação")->AsString());
    if (situacao.empty()) situacao = "PE";
    const TField* modifica = M_Table->FieldByName("ID_MODIFICA_OC");
    const int modificacao = modifica->IsNull() ? 0 : modifica->AsFloat() > 0 ? 1 : -2;

    const bool permCancelar = PermissaoFuncionario("CANCELAR_ORDEM_COMPRA_GADO");
    const bool permDesconto = PermissaoFuncionario("ALTERA_TAB_DESCONTO_GADO");
    const bool aprovador = Parametro("APROVACAO_ORDEM_COMPRA") && F_OrdemCompra && F_OrdemCompra->Q_Permissao &&
                           F_OrdemCompra->Q_Permissao->Active() && !F_OrdemCompra->Q_Permissao->IsEmpty();
    auto aplica = [&](Estado estado, std::initializer_list<TControl*> controls) {
        bool valor = false;
        switch (estado) {
        case Estado::Mantem: return;
        case Estado::Sim: valor = true; break;
        case Estado::Nao: valor = false; break;
        case Estado::PermCancelar: valor = permCancelar; break;
        case Estado::Aprovador: valor = aprovador; break;
        case Estado::PermDesconto: valor = permDesconto; break;
        }
        Habilita(controls, valor);
    };

    for (const LinhaSituacao& linha : Situacoes) {
        if (situacao != linha.situacao) continue;
        if (linha.modificacao != -1 && linha.modificacao != modificacao) continue;
        aplica(linha.fechar, {SpeedButton25});
        aplica(linha.cancelar, {SpeedButton28});
        aplica(linha.aprovar, {SpeedButton38});
        aplica(linha.modificar, {btnModificar});
        aplica(linha.desconto, {btnIncluirTabelaDesconto, btnAlterarTabelaDesconto});
        aplica(linha.futuro, {ckbNegociacaoMercadoFuturo});
        DefineGlifo(SpeedButton25, linha.glifoFechar, linha.dicaFechar);
        DefineGlifo(SpeedButton28, linha.glifoCancelar, linha.dicaCancelar);
        DefineGlifo(SpeedButton38, linha.glifoAprovar, linha.dicaAprovar);
        break;
    }

    // Item and payment editing by situation.
    if (situacao == "PE" || (situacao == "FE" && modificacao == 1)) {
        Habilita({SpeedButton15, SpeedButton16, SpeedButton6, cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13},
                 true);
        cxGridDBTableView1ValorNegociado->Options.Editing = true;
        if (situacao == "PE") view_FormaPagamento->OptionsData.Editing = true;
    } else if (situacao == "RE") {
        SpeedButton6->SetEnabled(habilitaBotaoInclui());
        cxGridDBTableView1ValorNegociado->Options.Editing = false;
        cxButtonAlteraPrecoNegociado->SetEnabled(false);
        Habilita({SpeedButton11, SpeedButton13}, true);
    }

    // The approval lock.
    if (Parametro("APROVACAO_ORDEM_COMPRA") && (situacao == "AP" || situacao == "RE" || situacao == "FE"))
        BloqueioAprovacao(false);

    // The discount tables follow the order's first lot.
    ReabreLotes();
    if (!Q_LoteAbate->IsEmpty() && !Q_LoteAbate->FieldByName("DATA_LIBERACAO_FAT")->IsNull())
        Habilita({btnIncluirTabelaDesconto, btnAlterarTabelaDesconto}, false);

    if (gera_faturamento_ordem_compra == 1) BotaoAcerto();
}

void TF_OrdemCompraDetalhe::BloqueioAprovacao(bool DoShow) {
    const std::string situacao = Situacao();
    SpeedButton6->SetEnabled(habilitaBotaoInclui());
    cxGridDBTableView1ValorNegociado->Options.Editing = false;
    Habilita({cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13, DBEdit1, DBEdit2, DBEdit3, SpeedButton12,
              SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate},
             false);
    if (DoShow) {
        AdrockDBRadioGroup1->SetEnabled(false);
        DBEdit6->SetReadOnly(true);
        b_transportadora->SetEnabled(false);
        const bool acertado = situacao == "RE" && Numero(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        if (acertado || situacao == "AP") Habilita({SpeedButton15, SpeedButton16}, false);
    } else if (situacao == "RE" || situacao == "AP") {
        Habilita({SpeedButton15, SpeedButton16}, false);
    }
    Habilita({AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}, false);
    view_FormaPagamento->OptionsData.Editing = false;

    const bool bloqueia = Parametro("BLOQ_NEGOCIACAO_OC_APROVADA");
    Habilita({cxDBRadioGroup1, DBCheckBox2, cxDBRadioGroupNegociacao, DBEdit4, b_moeda}, !bloqueia);
    if (bloqueia) {
        Habilita({SpeedButton15, SpeedButton16}, false);
        Habilita({AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}, true);
        view_FormaPagamento->OptionsData.Editing = false;
    } else if (!DoShow) {
        Habilita({SpeedButton15, SpeedButton16}, true);
        view_FormaPagamento->OptionsData.Editing = true;
    }
}

void TF_OrdemCompraDetalhe::BotaoAcerto() {
    auto precos = NovaConsulta(R"(select count(*) quantidade
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and p.valor_unitario is not null and p.id_especie_gado_nota is not null and p.especie_pauta is not null
   and p.desconto is not null and p.peso_liquido is not null)");
    precos->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    precos->Open();
    if (precos->Fields(0)->AsFloat() == 0) {
        btnAcerto->SetEnabled(false);
        return;
    }
    auto acertos = NovaConsulta(R"(select a.encerrado, max(n.id_nota_entrada) sequencial_nota_entrada
  from talpo_pec.acerto a
  left join talpo_pec.acerto_nota_fiscal n on n.id_acerto = a.id_acerto
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 group by a.encerrado
 order by 2)");
    acertos->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    acertos->Open();
    if (acertos->IsEmpty()) {
        btnAcerto->SetEnabled(false);
        return;
    }
    if (Situacao() != "AC") return;
    const TField* nota = acertos->FieldByName("sequencial_nota_entrada");
    if (nota->IsNull() || acertos->FieldByName("encerrado")->AsFloat() == 1) btnAcerto->SetEnabled(true);
}

void TF_OrdemCompraDetalhe::HabilitaEdicaoPorAlcada() {
    if (ValorParametro("ATIVA_ALCADA_COMPRA") != 1) return;
    const bool pendente = Situacao() == "PE";
    DBGrid13->SetReadOnly(!pendente);
    view_FormaPagamento->OptionsData.Editing = pendente;
    cxGridDBTableView1ValorNegociado->Options.Editing = pendente;
    Habilita({SpeedButton6, SpeedButton11, SpeedButton13, cxButtonAlteraPrecoNegociado, SpeedButton15, SpeedButton16},
             pendente);
}

void TF_OrdemCompraDetalhe::HabilitaBotoesLote() {
    if (ValorParametro("ATIVA_ALCADA_COMPRA") != 1) {
        btnCancelaLote->SetVisible(false);
        btnRetornaLote->SetVisible(false);
        return;
    }
    const bool lote = Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty();
    bool semPreco = true;
    if (lote) {
        const Variant precos = u_talpo::BuscaValor("talpo_pec.lote_abate_preco", "count(*)", "id_lote_abate", "",
                                                   Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant());
        semPreco = precos.AsFloat() == 0;
    }
    const bool habilita = lote && Q_LoteAbate->FieldByName("QUANTIDADE")->AsFloat() == 0 && semPreco;
    Habilita({btnCancelaLote, btnRetornaLote}, habilita);
    const std::string situacao = lote ? Q_LoteAbate->FieldByName("SITUACAO_LOTE_ABATE")->AsString() : "";
    btnCancelaLote->SetVisible(situacao == "A");
    btnRetornaLote->SetVisible(situacao == "C");
}

// ---- Page changes ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::PageControl1Change(TComponent*) {
    if (PageControl1->ActivePage() == TabPesoVivoLote) Reabre(Q_LoteAbateNegociacao, "id_ordem_compra", Variant(IdOrdem()));
}

void TF_OrdemCompraDetalhe::PageControl2Change(TComponent*) {
    GravaSeEditando(Q_LoteAbatePreco);
    TTabSheet* page = PageControl2->ActivePage();
    if (page == TabSheet2) {
        AtivaQuery();
    } else if (page == TabSheet9) {
        ReabreDaOrdem(Q_Recebimento, IdOrdem());
        Reabre(Q_GadoRecebido, "ID_RECEBIMENTO_GADO",
               Q_Recebimento->IsEmpty() ? Variant() : Q_Recebimento->FieldByName("ID_RECEBIMENTO_GADO")->AsVariant());
        if (Q_GadoRecebido->IsEmpty())
            for (TMenuItem* item : {Adiciona3, Modifica3, Exclui3}) item->SetEnabled(false);
    } else if (page == TabSheet5) {
        Reabre(Q_Adiantamento, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    } else if (page == TabSheet12) {
        const Variant acertos = u_talpo::BuscaValor("talpo_pec.acerto", "count(*)", "id_ordem_compra_gado",
                                                    "nvl(cancelado, 0) = 0", Variant(IdOrdem()));
        if (acertos.AsFloat() == 0 && Editando()) {
            Grava();
            Altera();
        }
        ReabreLotes();
        if (!Q_LoteAbate->IsEmpty() && Ordem().FieldByName("Peso Morto")->AsFloat() == 0) {
            Reabre(Q_AdiantamentoAcerto, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
            Q_LoteAbatePreco->Close();
            Q_LoteAbatePreco->ParamByName("ID_LOTE_ABATE")->SetValue(Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant());
            Q_LoteAbatePreco->ParamByName("ADIANTAMENTO")->SetAsFloat(Q_AdiantamentoAcerto->Fields(0)->AsFloat());
            Q_LoteAbatePreco->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
            Q_LoteAbatePreco->ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
            Q_LoteAbatePreco->Open();
            quantidade_inicial = Numero(Q_LoteAbatePreco, "QUANTIDADE_ACERTO");
        }
        for (int i = 0; i < cxGrid1DBTableView1->ColumnCount(); ++i) {
            TcxGridColumn* column = cxGrid1DBTableView1->Columns(i);
            for (const char* field : {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
                if (SameText(column->DataBinding.FieldName, field)) {
                    column->Options.Editing = false;
                    column->Options.Focusing = false;
                }
        }
        permite_alterar_precos_lote = false;
        login_alteracao_LoteAbatePreco = false;
    }
    u_talpo::HabilitaControles(pnlTipoAbate, !(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
}

void TF_OrdemCompraDetalhe::pageControlItensChange(TComponent*) {
    const bool alcada = ValorParametro("ATIVA_ALCADA_COMPRA") == 1;
    view_FormaPagamentoValorParcela->Visible = alcada;
    view_FormaPagamentoCaixaDisponivel->Visible = alcada;
    view_FormaPagamentoStatusCx->Visible = alcada;
    btnDisponibilidadeCaixa->SetVisible(alcada);
    HabilitaEdicaoPorAlcada();
    if (pageControlItens->ActivePage() == TabSheetPrecosNegociados) {
        Reabre(QPrecoOriginacao, "ID_PRECO_ORIGINACAO", Ordem().FieldByName("id_preco_originacao")->AsVariant());
        pnlPrecoNegociadoDiasPrazo->SetVisible(Ligado(QPrecoOriginacao, "UTILIZA_PRECO_DIAS_PRAZO"));
    }
}

void TF_OrdemCompraDetalhe::Q_PrincipalBeforeOpen(TDataSet*) {
    Q_Principal->ParamByName("ID_LOTE_ABATE")->SetValue(
        Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty() ? Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant() : Variant());
}

void TF_OrdemCompraDetalhe::Q_ContratoVendaAfterOpen(TDataSet*) {
    TField* mascara = Q_ContratoVenda->FieldByName("MASCARA_MOEDA");
    Q_ContratoVenda->FieldByName("VALOR")->OnGetText = [mascara](TField* sender, std::string& text, bool) {
        const std::string mask = mascara->AsString().empty() ? ",0.00" : mascara->AsString();
        text = sender->IsNull() ? std::string() : FormatFloat(mask, sender->AsFloat());
    };
}

// ---- Saving, New, Exit, Close --------------------------------------------------------------

void TF_OrdemCompraDetalhe::B_GravaClick(TComponent* Sender) {
    TF_DetailGrid5::B_GravaClick(Sender);
    // Each on its own, after the order row is committed.
    GravaSeEditando(Q_Forma_Pagamento);
    GravaSeEditando(Q_LoteAbate);
    GravaSeEditando(Q_LoteAbatePreco);
}

void TF_OrdemCompraDetalhe::B_NovoClick(TComponent* Sender) {
    TF_DetailGrid5::B_NovoClick(Sender);
    LePermissaoLotes();
    PageControl2->SetActivePage(TabSheet2);
    u_talpo::HabilitaControles(this, true);
    AtivaBotoes(MainTable);
    Habilita({DBEdit1, DBEdit7, DBEdit2, DBEDT_ResponsavelAbate, DBEdit3}, true);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    if (AdrockDBRadioGroup1->Enabled() && AdrockDBRadioGroup1->OnClick) AdrockDBRadioGroup1->OnClick(AdrockDBRadioGroup1);
    AbreDadosDaOrdem();
    Reabre(Q_Parametros, "CODIGO_EMPRESA", Ordem().FieldByName("Empresa")->AsVariant());
    Reabre(Q_ContratoVenda, "ID_ORDEM_COMPRA_GADO", Variant(IdOrdem()));
    view_FormaPagamento->OptionsData.Editing = true;
}

void TF_OrdemCompraDetalhe::B_SairClick(TComponent* Sender) {
    if (PageControl2->ActivePage() == TabSheet12 && cxGrid2->CanFocus()) cxGrid2->SetFocus();
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_OrdemCompraDetalhe::FormKeyPress(TComponent* Sender, char& Key) {
    if (grd_FormaPagamento->Focused()) return;
    TF_DetailGrid5::FormKeyPress(Sender, Key);
}

void TF_OrdemCompraDetalhe::VerificaPesosDivergentes() {
    auto divergentes = NovaConsulta(R"(select l.id_lote_abate
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and (p.peso - p.desconto_peso - p.peso * nvl(p.desconto, 0) / 100) * t.percentual_aproveitamento / 100
       <> p.peso_liquido
 order by l.id_lote_abate)");
    divergentes->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    divergentes->Open();
    if (divergentes->IsEmpty()) return;
    if (MessageDlg("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Q_Atualiza_Pesos->ParamByName("ID_LOTE_ABATE")->SetValue(divergentes->Fields(0)->AsVariant());
    Q_Atualiza_Pesos->ExecSQL();
}

void TF_OrdemCompraDetalhe::GravaPendentes() {
    if (EmEdicao(Q_Forma_Pagamento) && !Q_Forma_Pagamento->FieldByName("CODIGO_FORMA_PAGAMENTO")->IsNull())
        Q_Forma_Pagamento->Post();
    if (Q_LoteAbatePreco->Active() && Q_LoteAbatePreco->State() == TDataSetState::dsEdit) Q_LoteAbatePreco->Post();
    if (EmEdicao(Q_LoteAbate)) Q_LoteAbate->Post();
    if (Q_LoteAbateNegociacao->Active() && Q_LoteAbateNegociacao->State() == TDataSetState::dsEdit)
        Q_LoteAbateNegociacao->Post();
}

void TF_OrdemCompraDetalhe::AtualizaLista() {
    TQuery& lista = Ordem();
    TBookmark marca = lista.GetBookmark();
    lista.Close();
    lista.Open();
    if (!lista.IsEmpty() && lista.BookmarkValid(marca)) lista.GotoBookmark(marca);
    lista.FreeBookmark(marca);
}

void TF_OrdemCompraDetalhe::FormClose(TComponent* Sender, TCloseAction& Action) {
    if (DBEdit1->Enabled() && EmEdicao(&Ordem()) && DBEdit1->CanFocus()) DBEdit1->SetFocus();
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == caNone) return;
    GerarRegistros(false);
    VerificaPesosDivergentes();
    GravaPendentes();
    const double modifica = Ordem().FieldByName("ID_MODIFICA_OC")->AsFloat();
    if (modifica > 0 && modifica != v_id_modifica_oc) {
        auto aprovacao = NovaConsulta("select pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:ID)");
        aprovacao->ParamByName("ID")->SetAsFloat(IdOrdem());
        aprovacao->Open();
        TDatabase& database = aprovacao->Database();
        if (database.InTransaction()) database.Commit();
        v_id_modifica_oc = modifica;
    }
    if (ValorParametro("ATIVA_ALCADA_COMPRA") == 1 && v_modifica && modifica > 0) {
        auto saldo = NovaConsulta(
            "select pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:CODIGO_EMPRESA, :ID_ORDEM_COMPRA_GADO)");
        saldo->ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
        saldo->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
        saldo->Open();
    }
    AtualizaLista();
}

// ---- Situations ------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::ChamaPacote(const char* Procedimento, double Ordem) {
    auto bloco = NovaConsulta(
        ("select pkg_ordem_compra_gado." + std::string(Procedimento) + "(:ID_ORDEM_COMPRA_GADO)").c_str());
    bloco->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(Ordem);
    bloco->Open();
}

void TF_OrdemCompraDetalhe::AtualizaSituacao(TQuery*& M_Table) {
    if (!EmEdicao(M_Table)) M_Table->Edit();
    const Sinaliza atualizando(v_atualizando_situacao);
    M_Table->FieldByName("Situação")->SetAsString(situacao_ordem_compra(ChaveDe(M_Table)));
    M_Table->Post();
    M_Table->ApplyUpdates();
    M_Table->CommitUpdates();
    M_Table->Edit();
}

// After a rolled-back approval the row's cache still holds the situation
// written inside the transaction. The database holds the one from before, so
// the row takes that one as its read value (nothing is written: the database
// already has it), and the next save passes the concurrent-change check.
void TF_OrdemCompraDetalhe::MostraSituacaoGravada(TQuery* M_Table) {
    if (!M_Table->Active() || M_Table->IsEmpty() || M_Table->UpdatesPending()) return;
    const std::string gravada = situacao_ordem_compra(ChaveDe(M_Table));
    TField* situacao = M_Table->FieldByName("Situação");
    if (situacao->OldValue().AsString() == gravada && situacao->AsString() == gravada) return;
    const Sinaliza atualizando(v_atualizando_situacao);
    if (!EmEdicao(M_Table)) M_Table->Edit();
    situacao->SetAsString(gravada);
    M_Table->Post();
    M_Table->CommitUpdates();
    M_Table->Edit();
}

void TF_OrdemCompraDetalhe::ValidaFormaPagamento(double Ordem) {
    auto Q_ValidaFormaPagamento = NovaConsulta(R"(select p.id_forma_pagamen_ordem_compra, p.porcentagem,
       sum(p.porcentagem) over () soma_porcentagem
  from talpo_pec.forma_pagamento_ordem_compra p
 where p.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)");
    Q_ValidaFormaPagamento->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(Ordem);
    Q_ValidaFormaPagamento->Open();
    std::string erro;
    if (Q_ValidaFormaPagamento->IsEmpty()) {
        erro = "É necessário cadastrar as Formas de Pagamento! ";
    } else {
        const double soma = Q_ValidaFormaPagamento->FieldByName("SOMA_PORCENTAGEM")->AsFloat();
        if (soma < 100) erro = "A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ";
        else if (soma > 100) erro = "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ";
    }
    if (erro.empty()) return;
    MessageDlg(erro, mtError, {mbOK});
    Abort();
}

bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramento() {
    if (!ParametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") || !ParametroCompra("OBRIGAT_NUMERO_MONITORAMENTO")) return true;
    if (!Trim(DBEdtNumeroTAC->Text()).empty()) return true;
    MessageDlg("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" ", mtWarning, {mbOK});
    if (DBEdtNumeroTAC->CanFocus()) DBEdtNumeroTAC->SetFocus();
    return false;
}

bool TF_OrdemCompraDetalhe::Fechar(TQuery*& M_Table) {
    const double ordem = ChaveDe(M_Table);
    if (SituacaoDe(M_Table) != "FE") {
        if (!Pergunta("Deseja fechar a ordem selecionada?")) return false;
        ValidaFormaPagamento(ordem);
        if (!ValidaNumeroMonitoramento()) Abort();
        ChamaPacote("fechar", ordem);
    } else {
        if (!Pergunta("Deseja desfazer o fechamento?")) return false;
        ChamaPacote("desfazer_fechar", ordem);
    }
    AtualizaSituacao(M_Table);
    return true;
}

bool TF_OrdemCompraDetalhe::Cancelar(TQuery*& M_Table) {
    const double ordem = ChaveDe(M_Table);
    if (SituacaoDe(M_Table) != "CA") {
        auto lancados = NovaConsulta(R"(select (exists (select 1 from talpo_pec.recebimento_gado r
                         where r.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)
        or exists (select 1 from talpo_pec.nota_fiscal_produtor n
                    where n.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO))::int lancados)");
        lancados->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem);
        lancados->Open();
        if (lancados->Fields(0)->AsInteger() == 1) {
            MessageDlg("Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de "
                       "Compra,antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas Fiscais "
                       "sejam excluídos!",
                       mtInformation, {mbOK});
            Abort();
        }
        if (!Pergunta("Deseja cancelar a ordem selecionada?")) return false;
        {
            JanelaDoPasso<TF_JustificativaOrdemCompraGado> justificativa(NewForm<TF_JustificativaOrdemCompraGado>(this));
            auto* fonte = CreateComponent<TDataSource>(justificativa.get(), "DS_OrdemCompra");
            fonte->SetDataSet(M_Table);
            justificativa->Liga(fonte, M_Table);
            justificativa->ShowModal();
        }
        ChamaPacote("cancelar", ordem);
    } else {
        if (!Pergunta("Deseja desfazer o cancelamento?")) return false;
        ChamaPacote("desfazer_cancelar", ordem);
    }
    AtualizaSituacao(M_Table);
    return true;
}

bool TF_OrdemCompraDetalhe::Aprovar(TQuery*& M_Table) {
    TDatabase& database = M_Table->Database();
    if (!database.InTransaction()) database.StartTransaction();
    bool executou = false;
    try {
        const double ordem = ChaveDe(M_Table);
        const bool desfazer = SituacaoDe(M_Table) == "AP";
        if (Pergunta(desfazer ? "Deseja desfazer aprovação?" : "Deseja aprovar a ordem selecionada?")) {
            ChamaPacote(desfazer ? "desfazer_aprovar" : "aprovar", ordem);
            AtualizaSituacao(M_Table);
            EnviaWebhookOrdemCompra(FormatFloat("0", ordem), desfazer ? "D" : "I");
            executou = true;
        }
        if (database.InTransaction()) database.Commit();
    } catch (...) {
        if (database.InTransaction()) database.Rollback();
        try {
            MostraSituacaoGravada(M_Table);
        } catch (const std::exception&) {
            // The original failure is the one to report.
        }
        throw;
    }
    return executou;
}

void TF_OrdemCompraDetalhe::EnviaWebhookOrdemCompra(const std::string& Id, const std::string& Operacao) {
    if (!u_talpo::RecursoIntegracaoHabilitado(integrations::TOrdemCompraAnimais::kNomeApi,
                                              integrations::TOrdemCompraAnimais::kNomeRecurso))
        return;
    try {
        integrations::TOrdemCompraAnimais webhook;
        webhook.ConnectTimeout = WebhookConnectTimeout;
        webhook.ReadTimeout = WebhookReadTimeout;
        const std::string resultado = webhook.Post_OrdemCompraAnimais(Id, Operacao, "N");
        if (resultado != "OK") throw Exception(resultado);
    } catch (const std::exception& erro) {
        throw Exception(std::string("Erro ao comunicar com o WebHooks \r") + erro.what());
    }
}

void TF_OrdemCompraDetalhe::HabilitaPartes(bool Habilitar) {
    if (!Parametro("APROVACAO_ORDEM_COMPRA")) return;
    Habilita({DBEdit1, DBEdit2, DBEdit3, SpeedButton12, SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate,
              BTN_ResponsavelAbate},
             Habilitar);
}

bool TF_OrdemCompraDetalhe::PermissaoAprovacao() const {
    TQuery* permissao = F_OrdemCompra ? F_OrdemCompra->Q_Permissao : nullptr;
    return permissao && permissao->Active() && !permissao->IsEmpty() &&
           permissao->FieldByName("USUARIO")->AsString() == u_talpo::UsuarioBanco();
}

// The header once an approval ran or was undone, when approval is in use.
void TF_OrdemCompraDetalhe::BloqueioAposAprovacao() {
    if (!Parametro("APROVACAO_ORDEM_COMPRA")) return;
    const std::string situacao = Situacao();
    const bool travada = situacao == "AP" || situacao == "RE" || situacao == "FE";
    if (travada) {
        SpeedButton6->SetEnabled(habilitaBotaoInclui());
        const bool acertado = situacao == "RE" && Numero(Q_LoteAbate, "EXISTE_ACERTO") == 1;
        if (acertado || situacao == "AP") Habilita({SpeedButton15, SpeedButton16}, false);
    } else {
        SpeedButton6->SetEnabled(true);
    }
    cxGridDBTableView1ValorNegociado->Options.Editing = !travada;
    Habilita({cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2},
             !travada);
    HabilitaPartes(!travada);
    view_FormaPagamento->OptionsData.Editing = false;
}

// The list's row, saved when it is being edited, and put back into edit.
void TF_OrdemCompraDetalhe::GravaOrdemEmEdicao() {
    if (!MainTable || !EmEdicao(MainTable)) return;
    Grava();
    Altera();
}

void TF_OrdemCompraDetalhe::SpeedButton25Click(TComponent*) {
    GravaSeEditando(Q_Forma_Pagamento);
    GravaOrdemEmEdicao();
    TQuery* tabela = &Ordem();
    const double ordem = ChaveDe(tabela);
    if (SituacaoDe(tabela) == "FE" && F_OrdemCompra && !F_OrdemCompra->ValidaPlanejamentos()) return;
    if (F_OrdemCompra) F_OrdemCompra->validaFormaPagamento(ordem);
    GravaSeEditando(Q_LoteAbate);
    if (!Fechar(tabela)) {
        HabilitaEdicaoPorAlcada();
        return;
    }
    const bool futuro = ParametroCompra("ACEITE_NEGOCIACAO_FUTURA") && Ligado(tabela, "NEGOCIACAO_MERCADO_FUTURO");
    if (SituacaoDe(tabela) == "PE") {
        if (!EmEdicao(tabela)) tabela->Edit();
        tabela->FieldByName("Situação")->SetAsString("PE");
        tabela->FieldByName("Descrição Situação")->SetAsString("Pendente");
        tabela->FieldByName("DATA_FECHAMENTO")->Clear();
        tabela->FieldByName("USUARIO_FECHAMENTO")->Clear();
        if (futuro) {
            tabela->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->SetAsString("P");
            tabela->FieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO")->SetAsString("Pendente");
            tabela->FieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO")->Clear();
            tabela->FieldByName("JUSTIFICA_RECUSA_NEGOCIACAO")->Clear();
        }
        AtivaBotoes(tabela);
        HabilitaPartes(true);
        HabilitaEdicaoPorAlcada();
        return;
    }
    if (!F_OrdemCompra || !F_OrdemCompra->validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
    {
        // The list's closing steps write the row as the re-read left it.
        const Sinaliza atualizando(v_atualizando_situacao);
        F_OrdemCompra->fecharOrdemCompraGado();
        F_OrdemCompra->gerarAnexoParaAprovacao();
        if (futuro) F_OrdemCompra->gravaPDFOrdemCompra(tabela->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat());
    }
    AtivaBotoes(tabela);
    HabilitaPartes(false);
    HabilitaEdicaoPorAlcada();
}

void TF_OrdemCompraDetalhe::SpeedButton28Click(TComponent*) {
    GravaOrdemEmEdicao();
    TQuery* tabela = &Ordem();
    try {
        if (Cancelar(tabela)) AtivaBotoes(tabela);
    } catch (...) {
        HabilitaEdicaoPorAlcada();
        throw;
    }
    HabilitaEdicaoPorAlcada();
}

void TF_OrdemCompraDetalhe::SpeedButton38Click(TComponent*) {
    JanelaDoPasso<TF_LoginOrdemCompra> login(NewForm<TF_LoginOrdemCompra>(this));
    login->ShowModal();
    if (!login->conectou) {
        MessageDlg("Usuário e Senha não conferem!", mtWarning, {mbOK});
        return;
    }
    if (!PermissaoAprovacao()) {
        MessageDlg("Usuário sem permissão para esta operação!", mtWarning, {mbOK});
        return;
    }
    TQuery* tabela = &Ordem();
    TF_OrdemCompraDetalhe* janela = F_OrdemCompraDetalhe ? F_OrdemCompraDetalhe : this;
    if (janela->Aprovar(tabela)) {
        const double ordem = ChaveDe(tabela);
        if (!EmEdicao(tabela)) tabela->Edit();
        if (SituacaoDe(tabela) != "FE") {
            tabela->FieldByName("Situação")->SetAsString("AP");
            tabela->FieldByName("Descrição Situação")->SetAsString("Aprovada");
            if (F_OrdemCompra) F_OrdemCompra->InsereLog(ordem, "AP");
        } else {
            tabela->FieldByName("Situação")->SetAsString("FE");
            tabela->FieldByName("Descrição Situação")->SetAsString("Fechada");
            tabela->FieldByName("DATA_FECHAMENTO")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
            tabela->FieldByName("USUARIO_FECHAMENTO")->SetAsString(u_talpo::UsuarioBanco());
            if (F_OrdemCompra) F_OrdemCompra->InsereLog(ordem, "CA");
        }
        AtivaBotoes(tabela);
    }
    BloqueioAposAprovacao();
}

bool TF_OrdemCompraDetalhe::AutorizaAlteracaoNegociado() {
    const Variant acertos = u_talpo::BuscaValor("talpo_pec.acerto", "count(*)", "id_ordem_compra_gado",
                                                "cancelado = 0", Variant(IdOrdem()));
    if (acertos.AsFloat() > 0) {
        MessageDlg("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!", mtWarning,
                   {mbOK});
        Abort();
    }
    JanelaDoPasso<TF_LoginOrdemCompra> login(NewForm<TF_LoginOrdemCompra>(this));
    login->ShowModal();
    if (!login->conectou) Abort();
    auto funcionario = NovaConsulta(R"(select 1
  from talpo_rh.funcionario f
 where f.username = :USUARIO
   and f.alterar_valor_negociado = 1)");
    funcionario->ParamByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    funcionario->Open();
    if (funcionario->IsEmpty()) {
        MessageDlg("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no cadastro "
                   "de funcionário.",
                   mtWarning, {mbOK});
        Abort();
    }
    return true;
}

void TF_OrdemCompraDetalhe::btnModificarClick(TComponent*) {
    GravaOrdemEmEdicao();
    TQuery* tabela = &Ordem();
    const double ordem = ChaveDe(tabela);
    const Variant recebimentos = u_talpo::BuscaValor("talpo_pec.recebimento_gado", "count(*)", "id_ordem_compra_gado",
                                                     "", Variant(ordem));
    if (recebimentos.AsFloat() > 0) {
        Application->MessageBox("Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento "
                                "para modificar!",
                                Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!AutorizaAlteracaoNegociado()) return;
    try {
        ChamaPacote("gera_log_modificao_oc", ordem);
        v_modifica = true;
        const Variant modificacao = u_talpo::BuscaValor("talpo_pec.ordem_compra_gado", "id_modifica_oc",
                                                        "id_ordem_compra_gado", "", Variant(ordem));
        if (!EmEdicao(tabela)) tabela->Edit();
        tabela->FieldByName("ID_MODIFICA_OC")->SetAsVariant(modificacao);
        if (SituacaoDe(tabela) == "AP") {
            tabela->FieldByName("Situação")->SetAsString("FE");
            tabela->FieldByName("Descrição Situação")->SetAsString("Fechada");
            tabela->FieldByName("DATA_FECHAMENTO")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
            tabela->FieldByName("USUARIO_FECHAMENTO")->SetAsString(u_talpo::UsuarioBanco());
            GravaOrdemEmEdicao();
            if (F_OrdemCompra) F_OrdemCompra->InsereLog(ordem, "CA");
            AtivaBotoes(tabela);
        }
    } catch (const std::exception&) {
        MessageDlg("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.", mtError, {mbOK});
    }
}

// ---- The order list's view of this window ----------------------------------------------------

namespace {

// The detail window of one action of the list, released when the action ends.
class DetalheDaLista : public TOrdemCompraDetalheAcoes {
public:
    explicit DetalheDaLista(TComponent* owner) {
        Application->CreateForm(owner, &F_OrdemCompraDetalhe);
        janela_ = F_OrdemCompraDetalhe;
    }
    ~DetalheDaLista() override {
        TF_OrdemCompraDetalhe* janela = janela_;
        janela_ = nullptr;
        if (F_OrdemCompraDetalhe == janela) F_OrdemCompraDetalhe = nullptr;
        Free(janela);
    }
    DetalheDaLista(const DetalheDaLista&) = delete;
    DetalheDaLista& operator=(const DetalheDaLista&) = delete;

    void NovoRegistro(TQuery*& MTable) override { janela_->NovoRegistro(MTable); }
    void AlteraRegistro(TQuery*& MTable) override { janela_->AlteraRegistro(MTable); }
    void ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno) override {
        janela_->ExcluiRegistro(MTable, Pergunta, Retorno);
    }
    bool Fechar(TQuery*& M_Table) override { return janela_->Fechar(M_Table); }
    bool Cancelar(TQuery*& M_Table) override { return janela_->Cancelar(M_Table); }
    bool Aprovar(TQuery*& M_Table) override { return janela_->Aprovar(M_Table); }
    bool AtualizandoSituacao() const override { return janela_->v_atualizando_situacao; }
    void SetAtualizandoSituacao(bool value) override { janela_->v_atualizando_situacao = value; }
    bool Modifica() const override { return janela_->v_modifica; }
    bool HabilitaBotaoInclui() const override { return janela_->habilitaBotaoInclui(); }
    void SetIdModificaOC(double value) override { janela_->v_id_modifica_oc = value; }

private:
    TF_OrdemCompraDetalhe* janela_ = nullptr;
};

} // namespace

namespace ordemcompradetalhe {

void Instala() {
    DetalheOrdemCompra = [](TComponent* owner) -> std::unique_ptr<TOrdemCompraDetalheAcoes> {
        return std::make_unique<DetalheDaLista>(owner);
    };
}

} // namespace ordemcompradetalhe

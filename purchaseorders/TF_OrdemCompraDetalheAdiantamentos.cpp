// The order detail's advances tab: new, change and delete through the advance
// dialog, the totals above the grid, and the rules of the advance's dataset
// (defaults, the checks before a post, the payee's account register after it,
// and the settled title that blocks a delete).

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraAdiantamento.h"
#include "purchaseorders/TF_RAdiantamentoRecibo.h"
#include "framework/TF_Preview.h"
#include "platform/report/Report.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;

namespace {

// Groups thousands and keeps two decimals, so 1234.5 is shown with a thousands separator and as
// ,234 plus 50 cents, and zero still shows 0.00 rather than an empty text.
constexpr const char* kMascaraValor = "##,###,##0.00";

// A field holding only spaces counts as empty, the same as null, so a value of "   " does not pass
// the required-field checks below.
bool Vazio(const TField* field) { return field->IsNull() || Trim(field->AsString()).empty(); }

// The dialog keeps the setting from its last show; a post from elsewhere reads it.
bool PlanoContasUnificado() {
    // Once the dialog has been created its own copy of the setting decides, even while it is
    // hidden. The configuration is queried only when there is no dialog yet.
    if (F_OrdemCompraAdiantamento) return F_OrdemCompraAdiantamento->plano_contas_unificado == 1;
    const Variant unificado = u_talpo::ValorConfiguracao("plano_contas_unificado");
    // A setting that is not configured comes back null and counts as off; only the value 1 turns
    // the unified chart of accounts on.
    return !unificado.IsNull() && unificado.AsInteger() == 1;
}

// Shows the message and then leaves through Abort. Control does not come back to the caller, so
// each check that calls it can go on to the next one without an else or a return.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo = mtWarning) {
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

} // namespace

// Creates the buttons, the totals query and its labels, and then connects the events. It
// dereferences Panel40, TabSheet5, DBGrid15, the menu items and Q_Adiantamento, so all of these
// must exist before it is called.
void TF_OrdemCompraDetalhe::LigaAdiantamentos() {
    SpeedButton18 = framework::Botao(this, Panel40, "SpeedButton18", "", "Inclui Adiantamento na Ordem de Compra");
    SpeedButton19 = framework::Botao(this, Panel40, "SpeedButton19", "", "Altera Adiantamento da Ordem de Compra");
    SpeedButton20 = framework::Botao(this, Panel40, "SpeedButton20", "", "Exclui Adiantamento da Ordem de Compra");
    SpeedButton8 = framework::Botao(this, Panel40, "SpeedButton8", "", "Recibo");
    SpeedButton8->OnClick = [this](TComponent* s) { SpeedButton8Click(s); };
    // Both totals come from one pass over the order's advances. With 1000.00 marked for deduction
    // and 500.00 not marked, "Valor Total" is 1500.00 and "TOTAL SIM" is 1000.00. The coalesce
    // gives zero instead of null for an order without advances.
    Q_Total_Adiantamento = framework::Consulta(this, "Q_Total_Adiantamento", R"(select
       coalesce(sum(a.valor), 0) "Valor Total",
       coalesce(sum(case when a.deduz_acerto_final = 1 then a.valor else 0 end), 0) "TOTAL SIM"
  from talpo_pec.adiantamento_compra_gado a
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)");
    DS_Total_Adiantamento = framework::Fonte(this, "DS_Total_Adiantamento", Q_Total_Adiantamento);
    framework::Rotulo(this, TabSheet5, "LabelValorTotal", "Valor Total");
    DBTextValorTotal = framework::Campo<TDBText>(this, TabSheet5, "DBTextValorTotal", DS_Total_Adiantamento, "Valor Total");
    framework::Rotulo(this, TabSheet5, "LabelDeducaoAcerto", "Dedução no Acerto");
    DBTextTotalSim = framework::Campo<TDBText>(this, TabSheet5, "DBTextTotalSim", DS_Total_Adiantamento, "TOTAL SIM");

    // The three buttons, the three menu items and the grid's double click share one handler, which
    // tells them apart by the sender. A new control connected here is treated as a change unless
    // the handler is taught to recognise it.
    for (TComponent* c : std::initializer_list<TComponent*>{SpeedButton18, SpeedButton19, SpeedButton20})
        static_cast<TSpeedButton*>(c)->OnClick = [this](TComponent* s) { SpeedButton18Click(s); };
    Adiciona2->OnClick = [this](TComponent* s) { SpeedButton18Click(s); };
    Modifica2->OnClick = [this](TComponent* s) { SpeedButton18Click(s); };
    Exclui2->OnClick = [this](TComponent* s) { SpeedButton18Click(s); };
    DBGrid15->OnDblClick = [this](TComponent* s) { SpeedButton18Click(s); };
    DBGrid15->OnTitleClick = [this](TColumn* c) { DBGrid15TitleClick(c); };
    Q_Adiantamento->AfterInsert = [this](TDataSet* d) { Q_AdiantamentoAfterInsert(d); };
    Q_Adiantamento->BeforePost = [this](TDataSet* d) { Q_AdiantamentoBeforePost(d); };
    Q_Adiantamento->AfterPost = [this](TDataSet* d) { Q_AdiantamentoAfterPost(d); };
    Q_Adiantamento->BeforeDelete = [this](TDataSet* d) { Q_AdiantamentoBeforeDelete(d); };
    Q_Total_Adiantamento->AfterOpen = [this](TDataSet* d) { Q_Total_AdiantamentoAfterOpen(d); };
}

// The advances grid sorts by the clicked column, as the base window's grids do.
void TF_OrdemCompraDetalhe::DBGrid15TitleClick(TColumn* Column) { CliqueTitulo(Column); }

// The names must match the quoted aliases in the totals query, since the fields are looked up by
// them. Hanging on AfterOpen, the mask is set again each time the query is opened.
void TF_OrdemCompraDetalhe::Q_Total_AdiantamentoAfterOpen(TDataSet* DataSet) {
    DataSet->FieldByName("Valor Total")->SetDisplayFormat(kMascaraValor);
    DataSet->FieldByName("TOTAL SIM")->SetDisplayFormat(kMascaraValor);
}

// New, change or delete of an advance, by the control used, through the
// advance dialog; the tab is reopened afterwards, also on an error.
void TF_OrdemCompraDetalhe::SpeedButton18Click(TComponent* Sender) {
    // When the order window exists, its check of the order's situation can stop the action before
    // anything is saved or shown.
    if (F_OrdemCompra && !F_OrdemCompra->VerificaSituacao(false)) return;
    // The enabled state of this one button governs every path into the handler, so disabling it
    // also blocks change, delete, the menu items and the double click.
    if (!SpeedButton18->Enabled()) return;
    // An order still being inserted is saved first and then put back into editing, so that the
    // advance refers to an order already recorded. This happens outside the try below: if saving
    // fails, no dialog opens and the tab is not reopened.
    if (Ordem().State() == TDataSetState::dsInsert) {
        Grava();
        Altera();
    }
    // The dialog is created on first use and kept in the global pointer for later clicks. A
    // non-null pointer therefore does not mean that the dialog is on screen, which is why the
    // check before a post also tests Visible.
    if (!F_OrdemCompraAdiantamento) F_OrdemCompraAdiantamento = NewForm<TF_OrdemCompraAdiantamento>(this);
    TF_OrdemCompraAdiantamento& dialogo = *F_OrdemCompraAdiantamento;
    try {
        if (Sender == SpeedButton18 || Sender == Adiciona2) {
            dialogo.NovoRegistro(Q_Adiantamento);
        } else if (Sender == SpeedButton20 || Sender == Exclui2) {
            // Deleting, like changing below, needs a current advance; on an empty grid the click
            // passes through without opening anything, and the tab is still reopened.
            if (!Q_Adiantamento->IsEmpty()) dialogo.ExcluiRegistro(Q_Adiantamento, true, 0);
        } else if (!Q_Adiantamento->IsEmpty()) {
            // Reached by the change button, its menu item and the double click on the grid, none
            // of which is tested by name.
            dialogo.AlteraRegistro(Q_Adiantamento);
        }
    } catch (...) {
        // Reopened on the error too; the dialog's failure is the one the user reads.
        try {
            // A second failure here is swallowed inside its own handler, so the bare throw that
            // follows still passes on the first exception, the one raised by the dialog.
            Ativa_Adiantamento();
        } catch (...) {
        }
        throw;
    }
    Ativa_Adiantamento();
}

// Fills a new advance from the order: key, order number, company, and the order's rancher as the
// payee. These are starting values that can be changed before the post, where the required ones
// are checked.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterInsert(TDataSet* DataSet) {
    TQuery& ordem = Ordem();
    DataSet->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO"));
    DataSet->FieldByName("ID_ORDEM_COMPRA_GADO")->SetAsVariant(ordem.FieldByName("Número Ordem Compra")->AsVariant());
    // DateOf drops the time of day, so the payment date defaults to today's date alone.
    DataSet->FieldByName("Data Pagamento")->SetAsDateTime(DateOf(workstation::Now()));
    // The deduction choice is held twice, as the number 1 or 0 and as the text "Sim" or "Não".
    // Both must be set together, here and before a post, or the grid and the totals would
    // disagree.
    DataSet->FieldByName("DEDUZ_ACERTO_FINAL")->SetAsInteger(1);
    DataSet->FieldByName("Deduzir")->SetAsString("Sim");
    const Variant empresa = ordem.FieldByName("Empresa")->AsVariant();
    DataSet->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(empresa);
    DataSet->FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->SetAsVariant(u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa));
    DataSet->FieldByName("Favorecido")->SetAsVariant(ordem.FieldByName("PECUARISTA")->AsVariant());
    // The document is looked up by the rancher's code, while the payee's name is copied straight
    // from the order.
    DataSet->FieldByName("CNPJ_CPF_FAVORECIDO")
        ->SetAsVariant(u_talpo::BuscaValor("TALPO_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", "",
                                           ordem.FieldByName("Código Pecuarista")->AsVariant()));
    DataSet->FieldByName("TIPO_CONTA")->SetAsInteger(1);
    DataSet->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("J");
}

// Runs before each post of an advance, new or changed. It first takes over the dialog's choices,
// then goes through the checks in order; the first one that fails shows its message and stops the
// post.
void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforePost(TDataSet* DataSet) {
    // The dialog's choices apply to the advance it edits; a post from elsewhere
    // (the title link) keeps the advance's own.
    TF_OrdemCompraAdiantamento* dialogo = F_OrdemCompraAdiantamento;
    if (dialogo && dialogo->Visible()) {
        const Variant especie = dialogo->EspecieEscolhida();
        // With no title kind chosen in the dialog, the one already in the advance stays as it is.
        if (!especie.IsNull()) DataSet->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsVariant(especie);
        const bool deduz = dialogo->DBCheckBox1->Checked();
        DataSet->FieldByName("DEDUZ_ACERTO_FINAL")->SetAsInteger(deduz ? 1 : 0);
        DataSet->FieldByName("Deduzir")->SetAsString(deduz ? "Sim" : "Não");
    }

    // One settlement of this order that used an advance value and is not cancelled is enough to
    // block the post. A null in cancelado counts as not cancelled, and a settlement with a zero
    // advance value does not block.
    auto acerto = AbreConsulta(R"(select 1 from talpo_pec.acerto
 where id_ordem_compra_gado = :ID and valor_adiantamento > 0 and coalesce(cancelado, 0) = 0
 limit 1)", {{"ID", Variant(IdOrdem())}});
    if (!acerto->IsEmpty())
        Recusa("ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou modificar "
               "Adiantamento(s)! ");

    // Gathers the payee's name, bank, agency and account into one answer for the ICMS rule. The
    // general checks further down test them one at a time to name the one that is missing.
    const bool semFavorecido = Vazio(DataSet->FieldByName("Favorecido")) || Vazio(DataSet->FieldByName("Banco")) ||
                               Vazio(DataSet->FieldByName("Agência")) || Vazio(DataSet->FieldByName("Conta Corrente"));
    // Stands before the general payee checks so that this kind of advance gets its own message;
    // after them, a blank name or account would already have been refused with the general text.
    if (DataSet->FieldByName("Tipo")->AsString() == "ICMS COMPRA" && semFavorecido)
        Recusa("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ", mtError);

    // The account is checked only under the unified chart of accounts and only when one was
    // entered, so an advance without it passes. The dialog's own query is wrapped as a subquery,
    // which accepts here just the accounts that query returns for the company.
    if (PlanoContasUnificado() && !Vazio(DataSet->FieldByName("CODIGO_EMPENHO"))) {
        auto conta = AbreConsulta("select 1 from (" + TF_OrdemCompraAdiantamento::SqlEmpenhos(true) +
                                      R"() x where x."Código Conta Contábil" = :EMPENHO)",
                                  {{"EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()},
                                   {"EMPENHO", DataSet->FieldByName("CODIGO_EMPENHO")->AsVariant()}});
        if (conta->IsEmpty())
            Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                   "configurá-la no cadastro de Plano de Contas! ",
                   mtError);
    }

    TField* banco = DataSet->FieldByName("Banco");
    // The null test comes first, so the lookup runs only with a bank code to search for. A code
    // that is filled in but not registered gets the same message as a missing one.
    if (banco->IsNull() ||
        u_talpo::BuscaValor("talpo_fin.banco", "codigo_banco", "codigo_banco", "", banco->AsVariant()).IsNull())
        Recusa("ATENÇÃO: Banco Inexistente ou não informado! ");
    if (Vazio(DataSet->FieldByName("Favorecido"))) Recusa("ATENÇÃO: Nome do Favorecido não informado! ");
    if (Vazio(DataSet->FieldByName("Agência"))) Recusa("ATENÇÃO: Agência do Favorecido não informada! ");
    if (Vazio(DataSet->FieldByName("Conta Corrente"))) Recusa("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
}

// The payee's account goes into the owner's register: its document is kept
// current, and an account not there yet is added when the user says so.
void TF_OrdemCompraDetalhe::Q_AdiantamentoAfterPost(TDataSet* DataSet) {
    // The register is searched under the order's owner, not under the payee named in the advance.
    // Bank, account and agency must all match for the account to count as already there.
    const Variant proprietario = Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant();
    auto conta = AbreConsulta(R"(select id_conta_corrente_entidade from talpo_fin.conta_corrente_entidade
 where id_entidade = :ID_ENTIDADE and codigo_banco = :BANCO and conta = :CONTA and agencia = :AGENCIA)",
                              {{"ID_ENTIDADE", proprietario},
                               {"BANCO", DataSet->FieldByName("Banco")->AsVariant()},
                               {"CONTA", DataSet->FieldByName("Conta Corrente")->AsVariant()},
                               {"AGENCIA", DataSet->FieldByName("Agência")->AsVariant()}});
    if (!conta->IsEmpty()) {
        // A blank document is not written, because it would wipe the one the register already
        // holds.
        if (!Vazio(DataSet->FieldByName("CNPJ_CPF_FAVORECIDO")))
            ExecutaComando("update talpo_fin.conta_corrente_entidade set cnpj_cpf_favorecido = :DOC "
                           "where id_conta_corrente_entidade = :ID",
                           {{"DOC", DataSet->FieldByName("CNPJ_CPF_FAVORECIDO")->AsVariant()},
                            {"ID", conta->Fields(0)->AsVariant()}});
        return;
    }
    // The advance is already posted at this point, so any answer but yes only leaves the register
    // without the account.
    if (MessageDlg("Deseja incluir no cadastro de contas correntes?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    IncluiContaDoFavorecido(*DataSet);
}

// Adds the advance's account to the register as active, under the owner's id and with a new key.
// It does not look for an existing one, so the caller must have done that first or the account
// would be duplicated.
void TF_OrdemCompraDetalhe::IncluiContaDoFavorecido(TDataSet& Adiantamento) {
    auto campo = [&Adiantamento](const char* nome) { return Adiantamento.FieldByName(nome)->AsVariant(); };
    ExecutaComando(R"(insert into talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco,
  id_entidade, conta, agencia, nome, ativa, tipo, cnpj_cpf_favorecido, tipo_pessoa_favorecido, digito_agencia, digito_conta)
values (:ID, :BANCO, :ID_ENTIDADE, :CONTA, :AGENCIA, :NOME, 1, :TIPO, :DOC, :PESSOA, :DIGITO_AGENCIA, :DIGITO_CONTA))",
                   {{"ID", Variant(u_talpo::ProximoSequencial("TALPO_FIN.SQ_CONTA_CORRENTE_ENTIDADE"))},
                    {"BANCO", campo("Banco")},
                    {"ID_ENTIDADE", Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant()},
                    {"CONTA", campo("Conta Corrente")},
                    {"AGENCIA", campo("Agência")},
                    {"NOME", campo("Favorecido")},
                    {"TIPO", campo("Tipo")},
                    {"DOC", campo("CNPJ_CPF_FAVORECIDO")},
                    {"PESSOA", campo("TIPO_PESSOA_FAVORECIDO")},
                    // The agency's own digit, not the account's.
                    {"DIGITO_AGENCIA", campo("DIGITO_AGENCIA")},
                    {"DIGITO_CONTA", campo("DIGITO_CONTA_CORRENTE")}});
}

// An advance with no linked payable title can be deleted, and so can one whose title has no
// settlement date yet. Only a title with data_baixa filled in shows the message and stops the
// delete through Abort.
void TF_OrdemCompraDetalhe::Q_AdiantamentoBeforeDelete(TDataSet* DataSet) {
    TField* chave = DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR");
    if (chave->IsNull()) return;
    auto titulo = AbreConsulta("select 1 from talpo_fin.titulo_pagar where sequencial_titulo_pagar = :CHAVE "
                               "and data_baixa is not null",
                               {{"CHAVE", chave->AsVariant()}});
    if (titulo->IsEmpty()) return;
    Application->MessageBox("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                            "Baixado(Liquidado).\rTitulo a Pagar Chave: " + chave->AsString(),
                            "Atenção", MB_OK | MB_ICONWARNING);
    Abort();
}

// The receipt of the current advance, shown in the report viewer.
void TF_OrdemCompraDetalhe::SpeedButton8Click(TComponent*) {
    // Without an open query and a current advance there is nothing to print, so the click does
    // nothing.
    if (!Q_Adiantamento->Active() || Q_Adiantamento->IsEmpty()) return;
    // The coalesce around the number and the postal code keeps the joined text alive: in SQL,
    // joining a null would turn the whole address line into null.
    auto empresa = AbreConsulta(R"(select razao_social, uf, endereco || ', ' || coalesce(numero, '') "Filial",
       cidade || ' - ' || coalesce(cep, '') "Endereço", cidade, fax, cgc, inscricao_estadual
  from talpo_fis.empresa
 where codigo_empresa = :EMPRESA)", {{"EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()}});
    // The receipt form is a local object and goes away when this method returns, so its report may
    // be used only during the call to the viewer.
    TF_RAdiantamentoRecibo recibo(this, *empresa, Ordem(), *Q_Adiantamento);
    recibo.Relatorio->DeviceType = "Screen";
    recibo.Relatorio->AllowPrintToFile = true;
    VisualizaRelatorio(recibo.Relatorio);
}

/*
 * Builds and drives a dialog that edits one advance payment of a purchase order. CreateComponents
 * lays out the bound controls and queries and wires the events; FormShow then attaches them to
 * MainTable, the dataset the handlers share. Leaving a field or picking from a search writes a
 * code into MainTable and then looks up the description shown beside it. Saving runs in a fixed
 * order: the payee account is checked, the owner's supplier data is updated if asked for, and the
 * base class stores the advance. Owner, company and order number are read from the order form,
 * which must exist by then.
 */
#include "purchaseorders/TF_OrdemCompraAdiantamento.h"

#include "framework/Componentes.h"
#include "framework/TF_Global_Form5.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/ContaFavorecido.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include <algorithm>
#include <iterator>

using namespace platform;
using framework::Botao;
using framework::Campo;
using framework::Consulta;
using framework::Fonte;
using framework::Gravacao;
using framework::Rotulo;
using ordemcompra::AbreConsulta;

// The destructor sets this back to null, so a caller can test it before using the dialog.
TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento = nullptr;

namespace {

// Blanks count as empty as well as null, so a field holding "  " is empty while one holding "0" is
// not.
bool Vazio(const TField* field) { return field->IsNull() || Trim(field->AsString()).empty(); }

// A control that is disabled or cannot take the focus is skipped, so callers need not test it
// first. DBEdit7, for instance, is disabled while an existing advance is edited.
void Foca(TWinControl* control) {
    if (control->Enabled() && control->CanFocus()) control->SetFocus();
}

// The order header behind this advance. The pointer is not tested, so F_OrdemCompra and its
// MainTable must be set before a handler reads the owner, company or order number.
TQuery& Ordem() { return *F_OrdemCompra->MainTable; }

} // namespace

// The base class runs first because the toolbar, B_Grava and Grava1 used below are inherited. The
// events are wired at the end, once the controls they hang on have been created.
void TF_OrdemCompraAdiantamento::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_OrdemCompraAdiantamento");
    SetCaption("Adiantamentos");
    // Starts without a dataset; FormShow points it at MainTable each time the dialog is shown.
    DS_Adiantamento = Fonte(this, "DS_Adiantamento", nullptr);

    Rotulo(this, this, "LabelData", "Data Pagamento");
    AdrockDBDateTimeEdit1 = Campo<TDBDateEdit>(this, this, "AdrockDBDateTimeEdit1", DS_Adiantamento, "Data Pagamento");
    Rotulo(this, this, "LabelValor", "Valor");
    DBEdit1 = Campo<TDBEdit>(this, this, "DBEdit1", DS_Adiantamento, "Valor");
    Rotulo(this, this, "LabelTipo", "Tipo");
    DBComboBox1 = Campo<TDBComboBox>(this, this, "DBComboBox1", DS_Adiantamento, "Tipo");
    // These texts are data as well as captions. ContaDoTipo matches the stored one against the
    // account register's tipo column, and DBComboBox1Exit compares it with "ICMS COMPRA", so a
    // changed spelling would break both.
    DBComboBox1->Items.SetText("COMPRA\nICMS COMPRA\nFRETE\nICMS FRETE\nTAXA\nGTA\nOUTROS");
    DBCheckBox1 = Campo<TDBCheckBox>(this, this, "DBCheckBox1", DS_Adiantamento, "DEDUZ_ACERTO_FINAL",
                                     "Deduzir do Acerto Final");
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";

    // The join limits the list to the title kinds linked to :USUARIO, which FormShow fills before
    // opening. The order by also decides which row is current at first, and EspecieEscolhida may
    // fall back on that row.
    Q_Especie_Titulo = Consulta(this, "Q_Especie_Titulo", R"(select e.sequencial_especie_titulo, e.descricao
  from talpo_fin.especie_titulo e
  join talpo_fin.especie_titulo_usuario u on u.sequencial_especie_titulo = e.sequencial_especie_titulo
 where u.usuario = :USUARIO
 order by e.descricao)");
    DS_Especie_Titulo = Fonte(this, "DS_Especie_Titulo", Q_Especie_Titulo);
    Rotulo(this, this, "LabelEspecie", "Espécie Título");
    DBLookupComboBox1 = Campo<TDBLookupComboBox>(this, this, "DBLookupComboBox1", DS_Adiantamento,
                                                 "SEQUENCIAL_ESPECIE_TITULO");
    DBLookupComboBox1->SetListSource(DS_Especie_Titulo);
    DBLookupComboBox1->KeyField = "SEQUENCIAL_ESPECIE_TITULO";
    DBLookupComboBox1->ListField = "DESCRICAO";

    Label1 = Rotulo(this, this, "Label1", "Empenho");
    DBEdit6 = Campo<TDBEdit>(this, this, "DBEdit6", DS_Adiantamento, "CODIGO_EMPENHO");
    SpeedButton1 = Botao(this, this, "SpeedButton1");
    DBTextEmpenho = Campo<TDBText>(this, this, "DBTextEmpenho", DS_Adiantamento, "DESCRICAO_EMPENHO");
    Rotulo(this, this, "LabelLocal", "Local");
    DBEdit7 = Campo<TDBEdit>(this, this, "DBEdit7", DS_Adiantamento, "CODIGO_EMPRESA_LOCAL");
    SpeedButton2 = Botao(this, this, "SpeedButton2");
    DBTextEmpresa = Campo<TDBText>(this, this, "DBTextEmpresa", DS_Adiantamento, "RAZAO_SOCIAL_EMPRESA");

    Rotulo(this, this, "LabelFavorecido", "Favorecido");
    DBEdit2 = Campo<TDBEdit>(this, this, "DBEdit2", DS_Adiantamento, "Favorecido");
    Rotulo(this, this, "LabelBanco", "Banco");
    DBEdit3 = Campo<TDBEdit>(this, this, "DBEdit3", DS_Adiantamento, "Banco");
    SpeedButton12 = Botao(this, this, "SpeedButton12", "", "Pesquisa Bancos");
    DBTextBanco = Campo<TDBText>(this, this, "DBTextBanco", DS_Adiantamento, "Nome Banco");
    Rotulo(this, this, "LabelAgencia", "Agência");
    DBEdit4 = Campo<TDBEdit>(this, this, "DBEdit4", DS_Adiantamento, "Agência");
    DBEdit8 = Campo<TDBEdit>(this, this, "DBEdit8", DS_Adiantamento, "DIGITO_AGENCIA");
    Rotulo(this, this, "LabelConta", "Conta Corrente");
    DBEdit5 = Campo<TDBEdit>(this, this, "DBEdit5", DS_Adiantamento, "Conta Corrente");
    DBEdit9 = Campo<TDBEdit>(this, this, "DBEdit9", DS_Adiantamento, "DIGITO_CONTA_CORRENTE");
    DBRadioGroup1 = Campo<TDBRadioGroup>(this, this, "DBRadioGroup1", DS_Adiantamento, "TIPO_CONTA", "Tipo de Conta");
    // Captions and stored values pair up by position: the first stores "1" and the second, "Conta
    // Poupança", stores "2". Both lists must keep the same order and length.
    DBRadioGroup1->Items.SetText("Conta Corrente\nConta Poupança");
    DBRadioGroup1->Values.SetText("1\n2");
    // Unlike DBRadioGroup1, this group is not bound to a field. FormShow and AplicaContaEscolhida
    // set it from TIPO_PESSOA_FAVORECIDO, and rdgTipoFavorecidoClick writes the choice back. The
    // item order matters: TipoFavorecido reads index 1 as "F".
    rdgTipoFavorecido = CreateComponent<TRadioGroup>(this, "rdgTipoFavorecido");
    rdgTipoFavorecido->SetParent(this);
    rdgTipoFavorecido->SetCaption("Tipo Favorecido");
    rdgTipoFavorecido->Items.SetText("Pessoa Jurídica\nPessoa Física");
    rdgTipoFavorecido->SetItemIndex(0);
    Label14 = Rotulo(this, this, "Label14", "CNPJ");
    edtCnpjCpf = Campo<TDBEdit>(this, this, "edtCnpjCpf", DS_Adiantamento, "CNPJ_CPF_FAVORECIDO");
    ChkBxIncluirContaCorrenteEntidade = CreateComponent<TCheckBox>(this, "ChkBxIncluirContaCorrenteEntidade");
    ChkBxIncluirContaCorrenteEntidade->SetParent(this);
    ChkBxIncluirContaCorrenteEntidade->SetCaption("Atualizar Conta no Cadastro do Fornecedor");
    SpeedButton3 = Botao(this, this, "SpeedButton3", "", "Pesquisa Bancos");
    B_Imprimir = framework::CriaBotao(this, ToolBar1, "B_Imprimir", "&Imprimir", "");
    // Stays off until FormShow finds that an existing advance is being edited.
    B_Imprimir->SetEnabled(false);

    // The commitment and value an "ICMS COMPRA" advance starts from.
    Q_AdiantamentoICMS = Consulta(this, "Q_AdiantamentoICMS", R"(select p.empenho_adiantamento_icms,
       pkg_adiantamento_compra_gado.valor_adiantamento_icms(:ID_ORDEM_COMPRA_GADO) valor_adiantamento_icms
  from talpo_pec.parametros p
 where p.codigo_empresa = :CODIGO_EMPRESA)");

    // The property owner's supplier row: its bank data is written at once.
    Q_Fornecedor = Consulta(this, "Q_Fornecedor", R"(select f.id_entidade, f.cgc, f.codigo_banco, f.codigo_agencia,
       f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, f.tipo_conta
  from talpo_mat.fornecedor f
 where f.id_entidade = :ID_ENTIDADE)");
    // The row is found by its key as it was read (old_id_entidade). The columns set here are the
    // ones AtualizaContaDoFornecedor fills, so a new column has to be added in the select, in this
    // statement and there.
    UPD_Fornecedor = Gravacao(this, Q_Fornecedor, "UPD_Fornecedor", "", R"(update talpo_mat.fornecedor
   set codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia, digito_agencia = :digito_agencia,
       conta_corrente_fornecedor = :conta_corrente_fornecedor, digito_conta_corrente = :digito_conta_corrente,
       tipo_conta = :tipo_conta
 where id_entidade = :old_id_entidade)", "");

    OnShow = [this](TComponent* s) { FormShow(s); };
    // The button and the menu entry share one handler, so saving from the menu goes through the
    // same account check as saving from the toolbar.
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    Grava1->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    rdgTipoFavorecido->OnClick = [this](TComponent* s) { rdgTipoFavorecidoClick(s); };
    DBComboBox1->OnExit = [this](TComponent* s) { DBComboBox1Exit(s); };
    SpeedButton12->OnClick = [this](TComponent* s) { SpeedButton12Click(s); };
    DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
    DBEdit6->OnExit = [this](TComponent* s) { DBEdit6Exit(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    DBEdit7->OnExit = [this](TComponent* s) { DBEdit7Exit(s); };
    DBEdit3->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    DBEdit6->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit6KeyDown(s, k, sh); };
    DBEdit7->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit7KeyDown(s, k, sh); };
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    B_Imprimir->OnClick = [this](TComponent* s) { B_ImprimirClick(s); };
}

TF_OrdemCompraAdiantamento::~TF_OrdemCompraAdiantamento() {
    // The comparison keeps a dying instance from clearing a pointer that already refers to another
    // one.
    if (F_OrdemCompraAdiantamento == this) F_OrdemCompraAdiantamento = nullptr;
}

// The lookup's own pick wins. Without one, the answer is the row the list query stands on, which
// just after opening is the first by description. A closed or empty query gives a null Variant, so
// callers must be ready for null.
Variant TF_OrdemCompraAdiantamento::EspecieEscolhida() const {
    if (!DBLookupComboBox1->KeyValue().IsNull()) return DBLookupComboBox1->KeyValue();
    if (!Q_Especie_Titulo->Active() || Q_Especie_Titulo->IsEmpty()) return Variant();
    return Q_Especie_Titulo->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant();
}

TF_OrdemCompraDetalhe& TF_OrdemCompraAdiantamento::Detalhe() const {
    // Failing with a message here spares the callers a null test, since they get a reference.
    if (!F_OrdemCompraDetalhe) throw Exception("O detalhe da ordem de compra não está aberto");
    return *F_OrdemCompraDetalhe;
}

std::string TF_OrdemCompraAdiantamento::TipoFavorecido() const {
    // Index 1 is the person; any other index, including -1 for no selection, counts as a legal
    // entity.
    return rdgTipoFavorecido->ItemIndex() == 1 ? "F" : "J";
}

void TF_OrdemCompraAdiantamento::FormShow(TComponent* Sender) {
    // Bound at show time rather than at creation, so the controls work on the dataset that
    // MainTable holds now.
    DS_Adiantamento->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    Foca(AdrockDBDateTimeEdit1);

    // Closed first so that the reopened query reads the rows for the current user. The name is
    // trimmed and put in upper case before the comparison: " ana " is looked up as "ANA".
    Q_Especie_Titulo->Close();
    Q_Especie_Titulo->ParamByName("USUARIO")->SetAsString(UpperCase(Trim(u_talpo::UsuarioBanco())));
    Q_Especie_Titulo->Open();

    const bool alterando = ordemcompra::EmAlteracao(MainTable);
    if (alterando) {
        const Variant especie = MainTable->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant();
        // Moving the list to the stored kind keeps its current row in step with the lookup's key,
        // the two places EspecieEscolhida reads. A null kind has nothing to locate and leaves the
        // list on its first row.
        if (!especie.IsNull()) Q_Especie_Titulo->Locate("SEQUENCIAL_ESPECIE_TITULO", especie);
        DBLookupComboBox1->SetKeyValue(especie);
    }
    // The local company can be chosen only while the advance is new. The search button is switched
    // off along with the field, and since DBEdit7KeyDown tests that button, F3 is closed too.
    DBEdit7->SetEnabled(!alterando);
    DBEdit7->SetColor(alterando ? clMenu : clWindow);
    SpeedButton2->SetEnabled(!alterando);
    B_Imprimir->SetEnabled(alterando);

    const Variant unificado = u_talpo::ValorConfiguracao("plano_contas_unificado");
    // A missing setting counts as 0, which means separate commitments. The value is kept because
    // SpeedButton1Click uses it to choose the search that matches this caption.
    plano_contas_unificado = unificado.IsNull() ? 0 : unificado.AsInteger();
    Label1->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");

    // Only "F" selects the person; null or another text falls to the legal entity. The index must
    // be set before MascaraDocumento, which reads the person type from the radio group and not
    // from the field.
    rdgTipoFavorecido->SetItemIndex(MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == "F" ? 1 : 0);
    MascaraDocumento();
}

// "CNPJ" and its mask for a legal entity, "CPF" and its mask for a person.
void TF_OrdemCompraAdiantamento::MascaraDocumento() {
    const bool fisica = TipoFavorecido() == "F";
    Label14->SetCaption(fisica ? "CPF" : "CNPJ");
    auto mascara = AbreConsulta(fisica ? "select mascara_cpf from talpo.config_talpo"
                                       : "select mascara_cnpj from talpo.config_talpo");
    // With no configuration row the mask is emptied, so the mask of the previous person type does
    // not linger.
    edtCnpjCpf->SetEditMask(mascara->IsEmpty() ? std::string() : mascara->Fields(0)->AsString());
}

void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick(TComponent*) {
    // The field is written only while the record is open for editing, but the caption and mask
    // below follow the click in either case.
    if (ordemcompra::EmEdicaoOuInsercao(MainTable))
        MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString(TipoFavorecido());
    MascaraDocumento();
}

// With no payee given yet, the owner's registered account for this kind fills it.
void TF_OrdemCompraAdiantamento::DBComboBox1Exit(TComponent*) {
    // Just passing through the field of a record that is being viewed must change nothing.
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) return;
    TQuery& a = *MainTable;
    const char* campos[] = {"Favorecido", "Banco", "Agência", "Conta Corrente"};
    // All four fields must be empty before the register is consulted. If the user has typed only
    // an account number, for example, that entry counts as a payee and is kept.
    const bool semFavorecido =
        std::all_of(std::begin(campos), std::end(campos), [&a](const char* campo) { return Vazio(a.FieldByName(campo)); });
    if (semFavorecido) ContaDoTipo();
    TField* valor = a.FieldByName("Valor");
    // Null and zero both count as no value, so 0.00 is replaced by the computed ICMS amount while
    // a typed 150.00 stays.
    const bool semValor = valor->IsNull() || valor->AsDecimal().IsZero();
    if (a.FieldByName("Tipo")->AsString() == "ICMS COMPRA" && semValor) ValorAdiantamentoICMS();
}

// The owner's registered account of the advance's kind, else nothing.
void TF_OrdemCompraAdiantamento::ContaDoTipo() {
    TQuery& a = *MainTable;
    const char* campos[] = {"Favorecido", "Banco", "Agência", "Conta Corrente"};
    // Several accounts may match the kind; the order by makes the one with the lowest id the first
    // row, and that row is used.
    auto conta = AbreConsulta(R"(select codigo_banco, agencia, conta, nome
  from talpo_fin.conta_corrente_entidade
 where tipo = :TIPO and id_entidade = :ID_ENTIDADE
 order by id_conta_corrente_entidade)",
                              {{"TIPO", a.FieldByName("Tipo")->AsVariant()},
                               {"ID_ENTIDADE", Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant()}});
    // Pairs by position with campos above: NOME goes to Favorecido, CODIGO_BANCO to Banco, AGENCIA
    // to Agência and CONTA to Conta Corrente. A change in one list needs the same change in the
    // other, and in the loop's limit of 4.
    const char* origem[] = {"NOME", "CODIGO_BANCO", "AGENCIA", "CONTA"};
    for (int i = 0; i < 4; ++i) {
        // With no matching account the fields become null. Nothing typed is lost, because the
        // caller comes here only when all four are already empty.
        if (conta->IsEmpty()) a.FieldByName(campos[i])->Clear();
        else a.FieldByName(campos[i])->SetAsVariant(conta->FieldByName(origem[i])->AsVariant());
    }
    if (!conta->IsEmpty())
        a.FieldByName("Nome Banco")->SetAsVariant(u_talpo::BuscaValor("talpo_fin.banco", "nome", "codigo_banco", "",
                                                                      conta->FieldByName("CODIGO_BANCO")->AsVariant()));
}

void TF_OrdemCompraAdiantamento::SpeedButton12Click(TComponent*) {
    Foca(DBEdit3);
    const Variant escolhido = F_PesquisaGlobal5->Open(
        R"( select /*PRG# 3357*/ codigo_banco "Banco", nome "Nome" from talpo_fin.banco )", 1, 2, 3, pgWordSearch, "");
    // Null means nothing was picked, so the bank already entered stays.
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("Banco")->SetAsVariant(escolhido);
    // Setting the field from code does not leave the edit, so the exit handler is called directly
    // to bring the bank name up to date.
    DBEdit3Exit(DBEdit3);
}

void TF_OrdemCompraAdiantamento::DBEdit3Exit(TComponent*) {
    TField* banco = MainTable->FieldByName("Banco");
    // Null and 0 both count as no bank and stop before the lookup. This is stricter than the
    // commitment and local company fields, which may be left blank.
    if (banco->IsNull() || banco->AsFloat() == 0) {
        MessageDlg("Este Banco não existe!", mtError, {mbOK});
        return;
    }
    MainTable->FieldByName("Nome Banco")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_fin.banco", "nome", "codigo_banco", "", banco->AsVariant()));
}

void TF_OrdemCompraAdiantamento::DBEdit6Exit(TComponent*) {
    TField* empenho = MainTable->FieldByName("CODIGO_EMPENHO");
    // A blank commitment is accepted. Its description is cleared so that the text of the former
    // code does not stay on the screen.
    if (Vazio(empenho)) {
        MainTable->FieldByName("DESCRICAO_EMPENHO")->Clear();
        return;
    }
    MainTable->FieldByName("DESCRICAO_EMPENHO")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_ger.empenho", "descricao", "codigo_empenho", "", empenho->AsVariant()));
}

void TF_OrdemCompraAdiantamento::SpeedButton2Click(TComponent*) {
    Foca(DBEdit7);
    const Variant escolhido = F_PesquisaGlobal5->Open(
        R"( SELECT /*PRG# 3357*/ CODIGO_EMPRESA "Código",RAZAO_SOCIAL "Razão Social"  FROM TALPO_FIS.EMPRESA )", 1, 2, 3,
        pgWordSearch, "");
    // Leaving the search without a choice keeps the current company. After a choice, the direct
    // call to the exit handler refreshes the company name.
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(escolhido);
    DBEdit7Exit(DBEdit7);
}

void TF_OrdemCompraAdiantamento::DBEdit7Exit(TComponent*) {
    TField* empresa = MainTable->FieldByName("CODIGO_EMPRESA_LOCAL");
    // A blank company is accepted too, and the old name is removed with it.
    if (Vazio(empresa)) {
        MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA")->Clear();
        return;
    }
    MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_fis.empresa", "razao_social", "codigo_empresa", "", empresa->AsVariant()));
}

// The owner's supplier bank data takes the advance's account. An owner without
// a supplier row has nothing to update; its register accounts still take the
// chosen person type.
bool TF_OrdemCompraAdiantamento::AtualizaContaDoFornecedor() {
    TQuery& a = *MainTable;
    // Each entry ties a required field to the control that gets the focus when it is missing; the
    // messages below follow the same order.
    const std::pair<const char*, TWinControl*> exigidos[] = {
        {"Favorecido", DBEdit2}, {"Banco", DBEdit3}, {"Agência", DBEdit4}, {"Conta Corrente", DBEdit5}};
    const char* mensagens[] = {"Atenção! Nome do Favorecido não informado!", "Atenção! Banco do Favorecido não informado!",
                               "Atenção! Agência do Favorecido não informado!",
                               "Atenção! Conta Corrente do Favorecido não informado!"};
    // The check stops at the first gap, before anything is written. With both Agência and Conta
    // Corrente blank, only the Agência message appears, and the false result makes B_GravaClick
    // abandon the save.
    for (int i = 0; i < 4; ++i) {
        if (!Vazio(a.FieldByName(exigidos[i].first))) continue;
        Application->MessageBox(mensagens[i], "Atenção", MB_OK | MB_ICONWARNING);
        Foca(exigidos[i].second);
        return false;
    }
    const Variant proprietario = Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant();
    // Reopened on each call because the owner depends on the order, and so that the edit starts
    // from the stored row.
    Q_Fornecedor->Close();
    Q_Fornecedor->ParamByName("ID_ENTIDADE")->SetValue(proprietario);
    Q_Fornecedor->Open();
    if (!Q_Fornecedor->IsEmpty()) {
        Q_Fornecedor->Edit();
        Q_Fornecedor->FieldByName("CODIGO_BANCO")->SetAsVariant(a.FieldByName("Banco")->AsVariant());
        Q_Fornecedor->FieldByName("CONTA_CORRENTE_FORNECEDOR")->SetAsVariant(a.FieldByName("Conta Corrente")->AsVariant());
        Q_Fornecedor->FieldByName("CODIGO_AGENCIA")->SetAsVariant(a.FieldByName("Agência")->AsVariant());
        Q_Fornecedor->FieldByName("DIGITO_CONTA_CORRENTE")->SetAsVariant(a.FieldByName("DIGITO_CONTA_CORRENTE")->AsVariant());
        Q_Fornecedor->FieldByName("DIGITO_AGENCIA")->SetAsVariant(a.FieldByName("DIGITO_AGENCIA")->AsVariant());
        Q_Fornecedor->FieldByName("TIPO_CONTA")->SetAsVariant(a.FieldByName("TIPO_CONTA")->AsVariant());
        // Post only places the change in the query's cache; ApplyUpdates then sends it through
        // UPD_Fornecedor, and CommitUpdates clears the cache. The three must stay in this order.
        Q_Fornecedor->Post();
        Q_Fornecedor->ApplyUpdates();
        Q_Fornecedor->CommitUpdates();
    }
    ordemcompra::ExecutaComando("update talpo_fin.conta_corrente_entidade set tipo_pessoa_favorecido = :TIPO "
                                "where id_entidade = :ID_ENTIDADE",
                                {{"TIPO", Variant(TipoFavorecido())}, {"ID_ENTIDADE", proprietario}});
    // Also reached when the owner has no supplier row, so that case does not hold up the save.
    return true;
}

// An account the register holds as inactive may not take the payment.
bool TF_OrdemCompraAdiantamento::ContaFavorecidoAtiva() {
    TQuery& a = *MainTable;
    // Agency and account are compared as text, which preserves leading zeros: "0012" does not turn
    // into 12.
    const bool ativa = ordemcompra::ValidaContaFavorecido(Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat(),
                                                          a.FieldByName("Banco")->AsFloat(),
                                                          a.FieldByName("Agência")->AsString(),
                                                          a.FieldByName("Conta Corrente")->AsString());
    if (ativa) return true;
    Application->MessageBox("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser "
                            "utilizada, por favor verifique.",
                            "Atenção", MB_OK | MB_ICONWARNING);
    Foca(DBEdit3);
    return false;
}

// The account check comes before the supplier update, so a refused account leaves the supplier row
// and the register as they were.
void TF_OrdemCompraAdiantamento::B_GravaClick(TComponent* Sender) {
    // A failed check ends the save without a message of its own.
    try {
        if (!ContaFavorecidoAtiva()) return;
    } catch (const Exception&) {
        return;
    }
    // The supplier update runs only when the box is checked, and it is done before the base class
    // stores the advance. A missing payee field therefore stops both writes.
    if (ChkBxIncluirContaCorrenteEntidade->Checked() && !AtualizaContaDoFornecedor()) return;
    TF_DetailGrid5::B_GravaClick(Sender);
}

// An "ICMS COMPRA" advance without a value takes what the order owes in ICMS
// and the company's ICMS commitment.
void TF_OrdemCompraAdiantamento::ValorAdiantamentoICMS() {
    Q_AdiantamentoICMS->Close();
    Q_AdiantamentoICMS->ParamByName("CODIGO_EMPRESA")->SetValue(Ordem().FieldByName("Empresa")->AsVariant());
    Q_AdiantamentoICMS->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->SetValue(Ordem().FieldByName("Número Ordem Compra")->AsVariant());
    Q_AdiantamentoICMS->Open();
    // A company without a parameter row leaves the value and commitment as they are.
    if (Q_AdiantamentoICMS->IsEmpty()) return;
    MainTable->FieldByName("Valor")->SetAsVariant(Q_AdiantamentoICMS->FieldByName("VALOR_ADIANTAMENTO_ICMS")->AsVariant());
    MainTable->FieldByName("CODIGO_EMPENHO")->SetAsVariant(Q_AdiantamentoICMS->FieldByName("EMPENHO_ADIANTAMENTO_ICMS")->AsVariant());
    // Brings the description in line with the commitment just set; if the parameter holds none,
    // the description is cleared.
    DBEdit6Exit(DBEdit6);
}

std::string TF_OrdemCompraAdiantamento::SqlEmpenhos(bool PlanoContasUnificado) {
    // Both variants list the description and then the code, and both take just :EMPRESA, so
    // SpeedButton1Click can open either with the same arguments. Keep that shape when changing
    // one. The distinct is needed here because an account with several cost objects would
    // otherwise repeat its commitment.
    if (PlanoContasUnificado)
        return R"(select distinct e.descricao "Descrição", e.codigo_empenho "Código Conta Contábil"
  from talpo_ger.empenho e
  join talpo_fis.conta_contabil c on c.conta = e.codigo_empenho
  left join talpo_fis.conta_contabil_objeto_custo co on co.codigo_conta_contabil = c.codigo_conta_contabil
 where e.ativo = 1
   and e.tipo_empenho_financeiro = 1
   and (c.codigo_empresa = cast(:EMPRESA as numeric)
        or c.codigo_empresa in (select f.codigo_empresa from talpo_fis.filial f
                                 where f.codigo_empresa_filial = cast(:EMPRESA as numeric)))
   and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)";
    // The path runs from the commitment through its accounts in the company to the cost objects of
    // the employee whose username is the database session user in upper case. A commitment reached
    // through two of that employee's cost objects would appear twice; distinct folds it into one
    // row.
    return R"(select distinct e.descricao "Descrição", e.codigo_empenho "Código Empenho"
  from talpo_ger.empenho e
  join talpo_ger.grupo_empenho g on g.codigo_grupo_empenho = e.codigo_grupo_empenho
  join talpo_ger.empenho_conta ec on ec.codigo_empenho = e.codigo_empenho
  join talpo_ger.objeto_custo_funcionario ocf on ocf.codigo_objeto_custo = ec.codigo_objeto_custo
  join talpo_rh.funcionario fu on fu.codigo_funcionario = ocf.codigo_funcionario
 where e.ativo = 1
   and e.tipo_empenho_financeiro = 1
   and ec.codigo_empresa = cast(:EMPRESA as numeric)
   and fu.username = upper(session_user))";
}

void TF_OrdemCompraAdiantamento::SpeedButton1Click(TComponent*) {
    Foca(DBEdit6);
    // The company comes from the order header, not from the advance's local company field. A
    // setting of exactly 1 selects the unified chart; other values give the list tied to the user.
    const Variant escolhido = F_PesquisaGlobal5->Open(SqlEmpenhos(plano_contas_unificado == 1), 2, 1, 3, pgWordSearch, "",
                                                      {{"EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()}});
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("CODIGO_EMPENHO")->SetAsVariant(escolhido);
    DBEdit6Exit(DBEdit6);
}

void TF_OrdemCompraAdiantamento::DBEdit3KeyDown(TComponent* Sender, Word& Key, TShiftState) {
    // F3 works as a shortcut for the search button and obeys its enabled state.
    if (Key == VK_F3 && SpeedButton12->Enabled()) SpeedButton12Click(Sender);
}

void TF_OrdemCompraAdiantamento::DBEdit6KeyDown(TComponent* Sender, Word& Key, TShiftState) {
    if (Key == VK_F3 && SpeedButton1->Enabled()) SpeedButton1Click(Sender);
}

void TF_OrdemCompraAdiantamento::DBEdit7KeyDown(TComponent* Sender, Word& Key, TShiftState) {
    // The test matters most here: FormShow disables this button for an existing advance, and
    // without it F3 would still let the company be changed.
    if (Key == VK_F3 && SpeedButton2->Enabled()) SpeedButton2Click(Sender);
}

// The payee from the owner's bank accounts (register and supplier row).
void TF_OrdemCompraAdiantamento::SpeedButton3Click(TComponent*) {
    const double proprietario = Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat();
    const Variant seq = ordemcompra::PesquisaContaFavorecido(proprietario, false);
    // A null key means no account was picked, and the advance stays untouched.
    if (!seq.IsNull()) AplicaContaEscolhida(seq);
}

void TF_OrdemCompraAdiantamento::AplicaContaEscolhida(const Variant& Seq) {
    auto lista = ordemcompra::ContaFavorecidoEscolhida(Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat(), Seq, false);
    // The chosen row is read again by its key; if it is not found, the function returns before the
    // record is put into edit state.
    if (lista->IsEmpty()) return;
    TQuery& a = *MainTable;
    // The search button can be pressed while the record is only being viewed, so it is opened for
    // editing before the writes below.
    if (!ordemcompra::EmEdicaoOuInsercao(&a)) a.Edit();
    // Target field on the left, column of the account list on the right. The account type is left
    // out because its text must first be translated by TipoContaGravado.
    const std::pair<const char*, const char*> campos[] = {
        {"Favorecido", "Favorecido"}, {"CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"}, {"Banco", "Banco"},
        {"Agência", "Agência"},       {"DIGITO_AGENCIA", "Dígito Agência"}, {"Conta Corrente", "Conta"},
        {"DIGITO_CONTA_CORRENTE", "Dígito Conta"}, {"TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa"}};
    for (const auto& [destino, origem] : campos) a.FieldByName(destino)->SetAsVariant(lista->FieldByName(origem)->AsVariant());
    // Must follow the copy, since it looks up the name from the Banco field just written.
    DBEdit3Exit(DBEdit3);
    const std::string tipoConta = ordemcompra::TipoContaGravado(lista->FieldByName("Tipo Conta")->AsString());
    // An account type without a stored equivalent clears the field, so the type of the previous
    // payee is not carried over to the new account.
    if (tipoConta.empty()) a.FieldByName("TIPO_CONTA")->Clear();
    else a.FieldByName("TIPO_CONTA")->SetAsString(tipoConta);
    // The radio group is aligned with the copied person type first, because the caption on the
    // next line is taken from it. The mask comes from the payee's own code here, in place of a
    // call to MascaraDocumento.
    rdgTipoFavorecido->SetItemIndex(a.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == "F" ? 1 : 0);
    Label14->SetCaption(TipoFavorecido() == "F" ? "CPF" : "CNPJ");
    edtCnpjCpf->SetEditMask(ordemcompra::MascaraDoFavorecido(lista->FieldByName("Código Favorecido")->AsVariant()));
}

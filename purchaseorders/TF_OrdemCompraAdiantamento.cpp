#include "purchaseorders/TF_OrdemCompraAdiantamento.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

using namespace platform;
using framework::Botao;
using framework::Campo;
using framework::Consulta;
using framework::Fonte;
using framework::Gravacao;
using framework::Rotulo;
using ordemcompra::AbreConsulta;

TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento = nullptr;

namespace {

bool Vazio(const TField* field) { return field->IsNull() || Trim(field->AsString()).empty(); }

void Foca(TWinControl* control) {
    if (control->Enabled() && control->CanFocus()) control->SetFocus();
}

TQuery& Ordem() { return *F_OrdemCompra->MainTable; }

} // namespace

void TF_OrdemCompraAdiantamento::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_OrdemCompraAdiantamento");
    SetCaption("Adiantamentos");
    DS_Adiantamento = Fonte(this, "DS_Adiantamento", nullptr);

    Rotulo(this, this, "LabelData", "Data Pagamento");
    AdrockDBDateTimeEdit1 = Campo<TDBDateEdit>(this, this, "AdrockDBDateTimeEdit1", DS_Adiantamento, "Data Pagamento");
    Rotulo(this, this, "LabelValor", "Valor");
    DBEdit1 = Campo<TDBEdit>(this, this, "DBEdit1", DS_Adiantamento, "Valor");
    Rotulo(this, this, "LabelTipo", "Tipo");
    DBComboBox1 = Campo<TDBComboBox>(this, this, "DBComboBox1", DS_Adiantamento, "Tipo");
    DBComboBox1->Items.SetText("COMPRA\nICMS COMPRA\nFRETE\nICMS FRETE\nTAXA\nGTA\nOUTROS");
    DBCheckBox1 = Campo<TDBCheckBox>(this, this, "DBCheckBox1", DS_Adiantamento, "DEDUZ_ACERTO_FINAL",
                                     "Deduzir do Acerto Final");
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";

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
    DBRadioGroup1->Items.SetText("Conta Corrente\nConta Poupança");
    DBRadioGroup1->Values.SetText("1\n2");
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

    // The property owner's supplier row: its bank data is written at once.
    Q_Fornecedor = Consulta(this, "Q_Fornecedor", R"(select f.id_entidade, f.cgc, f.codigo_banco, f.codigo_agencia,
       f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, f.tipo_conta
  from talpo_mat.fornecedor f
 where f.id_entidade = :ID_ENTIDADE)");
    UPD_Fornecedor = Gravacao(this, Q_Fornecedor, "UPD_Fornecedor", "", R"(update talpo_mat.fornecedor
   set codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia, digito_agencia = :digito_agencia,
       conta_corrente_fornecedor = :conta_corrente_fornecedor, digito_conta_corrente = :digito_conta_corrente,
       tipo_conta = :tipo_conta
 where id_entidade = :old_id_entidade)", "");

    OnShow = [this](TComponent* s) { FormShow(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    Grava1->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    rdgTipoFavorecido->OnClick = [this](TComponent* s) { rdgTipoFavorecidoClick(s); };
    DBComboBox1->OnExit = [this](TComponent* s) { DBComboBox1Exit(s); };
    SpeedButton12->OnClick = [this](TComponent* s) { SpeedButton12Click(s); };
    DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
    DBEdit6->OnExit = [this](TComponent* s) { DBEdit6Exit(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    DBEdit7->OnExit = [this](TComponent* s) { DBEdit7Exit(s); };
}

TF_OrdemCompraAdiantamento::~TF_OrdemCompraAdiantamento() {
    if (F_OrdemCompraAdiantamento == this) F_OrdemCompraAdiantamento = nullptr;
}

Variant TF_OrdemCompraAdiantamento::EspecieEscolhida() const {
    if (!DBLookupComboBox1->KeyValue().IsNull()) return DBLookupComboBox1->KeyValue();
    if (!Q_Especie_Titulo->Active() || Q_Especie_Titulo->IsEmpty()) return Variant();
    return Q_Especie_Titulo->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant();
}

TF_OrdemCompraDetalhe& TF_OrdemCompraAdiantamento::Detalhe() const {
    if (!F_OrdemCompraDetalhe) throw Exception("O detalhe da ordem de compra não está aberto");
    return *F_OrdemCompraDetalhe;
}

std::string TF_OrdemCompraAdiantamento::TipoFavorecido() const {
    return rdgTipoFavorecido->ItemIndex() == 1 ? "F" : "J";
}

void TF_OrdemCompraAdiantamento::FormShow(TComponent* Sender) {
    DS_Adiantamento->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    Foca(AdrockDBDateTimeEdit1);

    Q_Especie_Titulo->Close();
    Q_Especie_Titulo->ParamByName("USUARIO")->SetAsString(UpperCase(Trim(u_talpo::UsuarioBanco())));
    Q_Especie_Titulo->Open();

    const bool alterando = ordemcompra::EmAlteracao(MainTable);
    if (alterando) {
        const Variant especie = MainTable->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->AsVariant();
        if (!especie.IsNull()) Q_Especie_Titulo->Locate("SEQUENCIAL_ESPECIE_TITULO", especie);
        DBLookupComboBox1->SetKeyValue(especie);
    }
    DBEdit7->SetEnabled(!alterando);
    DBEdit7->SetColor(alterando ? clMenu : clWindow);
    SpeedButton2->SetEnabled(!alterando);

    const Variant unificado = u_talpo::ValorConfiguracao("plano_contas_unificado");
    plano_contas_unificado = unificado.IsNull() ? 0 : unificado.AsInteger();
    Label1->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");

    rdgTipoFavorecido->SetItemIndex(MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == "F" ? 1 : 0);
    MascaraDocumento();
}

// "CNPJ" and its mask for a legal entity, "CPF" and its mask for a person.
void TF_OrdemCompraAdiantamento::MascaraDocumento() {
    const bool fisica = TipoFavorecido() == "F";
    Label14->SetCaption(fisica ? "CPF" : "CNPJ");
    auto mascara = AbreConsulta(fisica ? "select mascara_cpf from talpo.config_talpo"
                                       : "select mascara_cnpj from talpo.config_talpo");
    edtCnpjCpf->SetEditMask(mascara->IsEmpty() ? std::string() : mascara->Fields(0)->AsString());
}

void TF_OrdemCompraAdiantamento::rdgTipoFavorecidoClick(TComponent*) {
    if (ordemcompra::EmEdicaoOuInsercao(MainTable))
        MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString(TipoFavorecido());
    MascaraDocumento();
}

// With no payee given yet, the owner's registered account for this kind fills it.
void TF_OrdemCompraAdiantamento::DBComboBox1Exit(TComponent*) {
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) return;
    TQuery& a = *MainTable;
    const char* campos[] = {"Favorecido", "Banco", "Agência", "Conta Corrente"};
    for (const char* campo : campos)
        if (!Vazio(a.FieldByName(campo))) return;
    auto conta = AbreConsulta(R"(select codigo_banco, agencia, conta, nome
  from talpo_fin.conta_corrente_entidade
 where tipo = :TIPO and id_entidade = :ID_ENTIDADE
 order by id_conta_corrente_entidade)",
                              {{"TIPO", a.FieldByName("Tipo")->AsVariant()},
                               {"ID_ENTIDADE", Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant()}});
    const char* origem[] = {"NOME", "CODIGO_BANCO", "AGENCIA", "CONTA"};
    for (int i = 0; i < 4; ++i) {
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
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("Banco")->SetAsVariant(escolhido);
    DBEdit3Exit(DBEdit3);
}

void TF_OrdemCompraAdiantamento::DBEdit3Exit(TComponent*) {
    TField* banco = MainTable->FieldByName("Banco");
    if (banco->IsNull() || banco->AsFloat() == 0) {
        MessageDlg("Este Banco não existe!", mtError, {mbOK});
        return;
    }
    MainTable->FieldByName("Nome Banco")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_fin.banco", "nome", "codigo_banco", "", banco->AsVariant()));
}

void TF_OrdemCompraAdiantamento::DBEdit6Exit(TComponent*) {
    TField* empenho = MainTable->FieldByName("CODIGO_EMPENHO");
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
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(escolhido);
    DBEdit7Exit(DBEdit7);
}

void TF_OrdemCompraAdiantamento::DBEdit7Exit(TComponent*) {
    TField* empresa = MainTable->FieldByName("CODIGO_EMPRESA_LOCAL");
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
    const std::pair<const char*, TWinControl*> exigidos[] = {
        {"Favorecido", DBEdit2}, {"Banco", DBEdit3}, {"Agência", DBEdit4}, {"Conta Corrente", DBEdit5}};
    const char* mensagens[] = {"Atenção! Nome do Favorecido não informado!", "Atenção! Banco do Favorecido não informado!",
                               "Atenção! Agência do Favorecido não informado!",
                               "Atenção! Conta Corrente do Favorecido não informado!"};
    for (int i = 0; i < 4; ++i) {
        if (!Vazio(a.FieldByName(exigidos[i].first))) continue;
        Application->MessageBox(mensagens[i], "Atenção", MB_OK | MB_ICONWARNING);
        Foca(exigidos[i].second);
        return false;
    }
    const Variant proprietario = Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant();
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
        Q_Fornecedor->Post();
        Q_Fornecedor->ApplyUpdates();
        Q_Fornecedor->CommitUpdates();
    }
    ordemcompra::ExecutaComando("update talpo_fin.conta_corrente_entidade set tipo_pessoa_favorecido = :TIPO "
                                "where id_entidade = :ID_ENTIDADE",
                                {{"TIPO", Variant(TipoFavorecido())}, {"ID_ENTIDADE", proprietario}});
    return true;
}

void TF_OrdemCompraAdiantamento::B_GravaClick(TComponent* Sender) {
    if (ChkBxIncluirContaCorrenteEntidade->Checked() && !AtualizaContaDoFornecedor()) return;
    TF_DetailGrid5::B_GravaClick(Sender);
}

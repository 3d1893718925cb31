#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_Titulo_Pagar.h"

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

using namespace platform;

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// The origins as the choice offers them, by item.
constexpr const char* Origens[][2] = {{"Notas de Entrada", "M"}, {"Contratos", "T"},      {"Adiantamento", "A"},
                                      {"Outras Despesas", "D"},  {"Previsões", "P"},      {"Acadêmico", "C"},
                                      {"Conversão", "O"},        {"Folha Pagamento", "L"}};
constexpr int ItemAdiantamento = 2;
constexpr int ItemAcademico = 5;
constexpr int ItemConversao = 6;
constexpr int ItemFolha = 7;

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

} // namespace

void TF_Titulo_Pagar_Detalhe::CreateComponents() {
    TF_DetailGrid2::CreateComponents();
    SetCaption("Título Pagar Detalhe");
    auto* lista = dynamic_cast<TF_Titulo_Pagar*>(Owner());
    TDataSource* titulo = lista ? lista->DS_TituloPagar : nullptr;

    Panel1 = CreateComponent<TPanel>(this, "Panel1");
    Panel1->SetParent(this);
    DBEdit3 = Campo<TDBEdit>(this, Panel1, "DBEdit3", titulo, "SEQUENCIAL_TITULO_PAGAR");
    DBEdit3->SetReadOnly(true);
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
    TabSheet1 = CreateComponent<TTabSheet>(this, "TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption("Documento");
    TabSheet2 = CreateComponent<TTabSheet>(this, "TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("Distribuição Financeira");
    TabSheet6 = CreateComponent<TTabSheet>(this, "TabSheet6");
    TabSheet6->SetPageControl(PageControl1);
    TabSheet6->SetCaption("Nota Entrada");

    Label6 = CreateComponent<TLabel>(this, "Label6");
    Label6->SetParent(TabSheet1);
    Label6->SetCaption("Emissão");
    DBDateEdit1 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit1", titulo, "DATA_EMISSAO");
    DBDateEdit2 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit2", titulo, "DATA_VENCIMENTO");
    DBDateEdit3 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit3", titulo, "DATA_VENCIMENTO_ORIGINAL");
    DBEdit7 = Campo<TDBEdit>(this, TabSheet1, "DBEdit7", titulo, "VALOR");
    DBEdit4 = Campo<TDBEdit>(this, TabSheet1, "DBEdit4", titulo, "CODIGO_INDICE");
    b_indice = Botao(this, TabSheet1, "b_indice");
    AdrockDBCalcEdit4 = Campo<TDBEdit>(this, TabSheet1, "AdrockDBCalcEdit4", titulo, "DESCONTO");
    DBComboBox1 = Campo<TDBComboBox>(this, TabSheet1, "DBComboBox1", titulo, "DESC_TIPO_DESCONTO");
    DBComboBox1->Items.SetText("%\n$");
    DBDateEdit4 = Campo<TDBDateEdit>(this, TabSheet1, "DBDateEdit4", titulo, "DATA_DESCONTO");
    DBEdit10 = Campo<TDBEdit>(this, TabSheet1, "DBEdit10", titulo, "CODIGO_BANCO");
    b_Banco = Botao(this, TabSheet1, "b_Banco");
    edmObservacao = Campo<TDBMemo>(this, TabSheet1, "edmObservacao", titulo, "OBSERVACAO");
    edmObservacao->SetMaxLength(1024);
    edmObservacaoPagEletronico = Campo<TDBMemo>(this, TabSheet1, "edmObservacaoPagEletronico", titulo, "OBSERVACAO_PAGFOR");
    edmObservacaoPagEletronico->SetMaxLength(40);
    b_parcela = Botao(this, ToolBar1, "b_parcela", "&Parcelas");

    Q_Total = CreateComponent<TQuery>(this, "Q_Total");
    Q_Total->SetDatabaseName("Data_Base");
    // The advance's totals: what of it was compensated or reimbursed is not
    // recorded by this library, so the balance is the title's amount.
    Q_Total->SQL().SetText(R"(SELECT /*PRG #4044*/ T.VALOR VALOR_ADIANTAMENTO, 0 T_COMPENSADO, 0 T_RESARCIDO, T.VALOR SALDO
  FROM TALPO_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE
   AND T.ORIGEM = 'A' AND COALESCE(T.SITUACAO_APROVACAO, 'N') <> 'R')");
    DS_Total = CreateComponent<TDataSource>(this, "DS_Total");
    DS_Total->SetDataSet(Q_Total);
    Q_Custo_Titulo_Pagar = CreateComponent<TQuery>(this, "Q_Custo_Titulo_Pagar");
    Q_Custo_Titulo_Pagar->SetDatabaseName("Data_Base");
    Q_Custo_Titulo_Pagar->SQL().SetText(R"(SELECT /*PRG #4044*/ C.*
  FROM TALPO_FIN.CUSTO_TITULO_PAGAR C
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY C.ID_CUSTO_TITULO_PAGAR)");
    Q_Custo_Titulo_Pagar->SetCachedUpdates(true);
    Upd_Custo_Titulo_Pagar = CreateComponent<TUpdateSQL>(this, "Upd_Custo_Titulo_Pagar");
    Upd_Custo_Titulo_Pagar->InsertSQL().SetText(
        "INSERT INTO TALPO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO, VALOR, PERCENTUAL) VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, "
        ":CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :VALOR, :PERCENTUAL)");
    Upd_Custo_Titulo_Pagar->ModifySQL().SetText(
        "UPDATE TALPO_FIN.CUSTO_TITULO_PAGAR SET CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO = "
        ":CODIGO_OBJETO_CUSTO, VALOR = :VALOR, PERCENTUAL = :PERCENTUAL WHERE ID_CUSTO_TITULO_PAGAR = "
        ":OLD_ID_CUSTO_TITULO_PAGAR");
    Upd_Custo_Titulo_Pagar->DeleteSQL().SetText(
        "DELETE FROM TALPO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    Q_Custo_Titulo_Pagar->SetUpdateObject(Upd_Custo_Titulo_Pagar);
    DS_Custo_Titulo_Pagar = CreateComponent<TDataSource>(this, "DS_Custo_Titulo_Pagar");
    DS_Custo_Titulo_Pagar->SetDataSet(Q_Custo_Titulo_Pagar);
    DBGrid2 = CreateComponent<TDBGrid>(this, "DBGrid2");
    DBGrid2->SetParent(TabSheet2);
    DBGrid2->SetDataSource(DS_Custo_Titulo_Pagar);
    DBGrid2->SetReadOnly(true);

    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

// ---- Creation and opening ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormCreate(TComponent* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    nao_gravou = false;
    // The dialogs of cost lines, instructions, instalments, occurrences and
    // attachments belong to the title's child records, not part of this build.
    RG_Origem->Items.Clear();
    RG_Origem->Values.Clear();
    const bool academico = u_talpo::ValorConfiguracao("utiliza_academico").AsString() == "1";
    for (int i = 0; i < 8; ++i) {
        RG_Origem->Items.Add(Origens[i][0]);
        RG_Origem->Values.Add(Origens[i][1]);
    }
    if (!academico) RG_Origem->SetItemEnabled(ItemAcademico, false);
    RG_Origem->SetItemEnabled(ItemAdiantamento, false);
}

void TF_Titulo_Pagar_Detalhe::AbrePorTitulo(TQuery* query) {
    query->Close();
    query->Params()[0]->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    query->Open();
}

void TF_Titulo_Pagar_Detalhe::FormShow(TComponent* Sender) {
    TQuery* titulo = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : MainTable;
    MainTable = titulo;
    AbrePorTitulo(Q_Total);
    FirstTabField = RG_Origem->Enabled() ? static_cast<TWinControl*>(RG_Origem)
                    : DBEdit13->Enabled() ? static_cast<TWinControl*>(DBEdit13)
                    : DBEdit20->Enabled() ? static_cast<TWinControl*>(DBEdit20)
                                          : static_cast<TWinControl*>(DBEdit15);
    TF_DetailGrid2::FormShow(Sender);
    plano_contas_unificado = static_cast<int>(u_talpo::ValorConfiguracao("plano_contas_unificado").AsFloat());
    PageControl1->SetActivePage(TabSheet1);

    const std::string formato = titulo->FieldByName("VALOR")->DisplayFormat();
    for (const char* campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                              "DESCONTO_DIARIO"})
        titulo->FieldByName(campo)->SetDisplayFormat(formato);
    AbrePorTitulo(Q_Custo_Titulo_Pagar);
    if (Editando(titulo) && titulo->FieldByName("ORIGEM")->AsString().empty()) titulo->FieldByName("ORIGEM")->SetAsString("M");

    const std::string origem = titulo->FieldByName("ORIGEM")->AsString();
    const bool origemComNota = origem == "M" || origem == "T" || origem == "A";
    if (titulo->State() == TDataSetState::dsInsert) {
        for (TControl* c : std::initializer_list<TControl*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,
                                                            DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                                                            b_Fornecedor})
            c->SetEnabled(true);
        Label32->SetVisible(origemComNota);
        TabSheet6->SetTabVisible(origemComNota);
    }
    gerou_parcela = 0;
    AtivaDesativaControle();
    if (titulo->State() == TDataSetState::dsInsert) {
        DBEdit20->SetEnabled(true);
        DBEdit20->SetReadOnly(false);
        b_Empresa->SetEnabled(true);
    }
    // Origins that cannot be chosen here.
    RG_Origem->SetItemEnabled(ItemConversao, false);
    RG_Origem->SetItemEnabled(ItemFolha, !Editando(titulo));
    if (origem == "O") RG_Origem->SetEnabled(false);
    RG_Origem->SetItemEnabled(ItemAdiantamento, false);
    // An advance's title keeps the advance's supplier and origin.
    if (origem == "A")
        for (TControl* c : std::initializer_list<TControl*>{RG_Origem, DBEdit2, b_Fornecedor, b_parcela}) c->SetEnabled(false);
    if (origem == "M")
        for (TControl* c : std::initializer_list<TControl*>{DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}) c->SetEnabled(false);
    for (TControl* c : std::initializer_list<TControl*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3,
                                                        DBEdit7, DBEdit2, DBEdit4})
        Colore(c);
    // The issue date may be typed only where the list allows it.
    DBDateEdit1->SetEnabled(F_Titulo_Pagar && F_Titulo_Pagar->habilitarDataEmissao(titulo));
    Colore(DBDateEdit1);
}

void TF_Titulo_Pagar_Detalhe::RegraEmpresaPorReplicacao() {
    const bool replica = u_talpo::ValorConfiguracao("utiliza_replicacao_dados").AsString() == "1";
    DBEdit20->SetEnabled(!replica);
    b_Empresa->SetEnabled(!replica);
    DBEdit20->SetReadOnly(replica);
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    TControl* const valores[] = {DBEdit4, DBEdit10, b_indice, b_Banco};
    if (AtivaOuDesativa) {
        RegraEmpresaPorReplicacao();
        DBEdit13->SetEnabled(true);
        B_Local->SetEnabled(true);
        RG_Origem->SetReadOnly(false);
        B_Novo->SetVisible(true);
        Novo1->SetEnabled(true);
        b_parcela->SetEnabled(true);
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
    for (TMenuItem* item : {Novo1, Adiciona1, Modifica1, Exclui1}) item->SetEnabled(false);
    B_Novo->SetEnabled(false);
    for (TControl* c : valores) c->SetEnabled(false);
    RegraEmpresaPorReplicacao();
    // The lock of approved titles is the title's company's.
    const bool altera = F_Titulo_Pagar && MainTable && MainTable->Active() && !MainTable->IsEmpty() &&
                        F_Titulo_Pagar->AlteraTituloPagar(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant()) != 0;
    for (TControl* c : std::initializer_list<TControl*>{DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit2, DBDateEdit3,
                                                        DBEdit7, AdrockDBCalcEdit4, DBComboBox1, DBDateEdit4, DBEdit1})
        c->SetEnabled(altera);
    DBComboBox1->SetColor(altera ? clWindow : clMenu);
    if (!altera) DBDateEdit1->SetEnabled(false);
    edmObservacao->SetReadOnly(!altera);
    edmObservacaoPagEletronico->SetReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::AjustaOrigens() {
    if (!MainTable || !MainTable->Active()) return;
    const std::string origem = MainTable->FieldByName("ORIGEM")->AsString();
    if (origem == "O") {
        RG_Origem->SetEnabled(false);
    } else {
        RG_Origem->SetItemEnabled(ItemConversao, false);
        RG_Origem->SetItemEnabled(ItemFolha, false);
    }
    RG_Origem->SetItemEnabled(ItemAdiantamento, false);
}

bool TF_Titulo_Pagar_Detalhe::PossuiCustos() const {
    return Q_Custo_Titulo_Pagar->Active() && !Q_Custo_Titulo_Pagar->IsEmpty();
}

// ---- Save, New and close -----------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_GravaClick(TComponent* Sender) {
    if (Trim(MainTable->FieldByName("NUMERO_TITULO")->AsString()).empty()) {
        MessageDlg("Numero do Titulo Precisa Ser Preenchido !", mtError, {mbOK}, 0);
        return;
    }
    if (Trim(MainTable->FieldByName("CODIGO_ESPECIE")->AsString()).empty()) {
        MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", mtError, {mbOK}, 0);
        return;
    }
    if (!Editando(MainTable)) MainTable->Edit();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(TComponent* Sender) {
    GeraCustoTituloPagar();
    if (!Editando(MainTable)) MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
    DBEdit20->SetEnabled(true);
    DBEdit20->SetReadOnly(false);
    DBEdit20->SetColor(clWindow);
    for (TControl* c : std::initializer_list<TControl*>{b_Empresa, AdrockDBCalcEdit4, DBDateEdit4}) c->SetEnabled(true);
    edmObservacao->SetReadOnly(false);
    edmObservacaoPagEletronico->SetReadOnly(false);
}

void TF_Titulo_Pagar_Detalhe::FormClose(TComponent*, TCloseAction& Action) {
    const int resposta = PerguntaSeGrava("Dados alterados. Deseja gravar o registro?", Action, [this] { Grava(); });
    if (resposta == mrNo) nao_gravou = true;
    if (Action == caNone) return;
    // Everything the show may have locked is open again for the next opening.
    for (TControl* c : std::initializer_list<TControl*>{DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit20, DBEdit4, DBEdit7,
                                                        DBEdit10, B_Local, b_Empresa, B_Especie, b_Fornecedor, b_indice,
                                                        b_Banco, DBDateEdit2, DBDateEdit3, DBDateEdit4, DBComboBox1,
                                                        AdrockDBCalcEdit4, RG_Origem})
        c->SetEnabled(true);
    edmObservacao->SetReadOnly(false);
    edmObservacaoPagEletronico->SetReadOnly(false);
    if (Editando(MainTable)) MainTable->Cancel();
}

/*
 * Edits one discount row: a percentage set for a combination of species, weight classification,
 * typification and carcass quality. Each of the four keys can be typed or picked from a search
 * opened by its button or F3, and both ways end in that key's exit handler, which reads the
 * description back from the database into the same record. All of this works on MainTable, which
 * must be assigned before the form is shown. Its insert state decides whether the keys can be
 * changed at all; on an existing row only the percentage stays open.
 */
#include "purchaseorders/TF_TabelaDescontoDetalhe.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;
using framework::Campo;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;

// The inherited call comes first because B_Novo, wired further down, is not created here. The data
// source starts without a dataset, so the bound controls stay empty until FormShow attaches
// MainTable.
void TF_TabelaDescontoDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_TabelaDescontoDetalhe");
    SetCaption("Tabela Desconto Detalhe");
    DS_TabelaDesconto = framework::Fonte(this, "DS_TabelaDesconto", nullptr);
    framework::Rotulo(this, this, "LabelEmpresa", "Empresa");
    DBTextEmpresa = Campo<TDBText>(this, this, "DBTextEmpresa", DS_TabelaDesconto, "EMPRESA");
    // Builds the row of controls for one key: label, edit, search button and description text. The
    // button and text members are passed as references to pointers so that the lambda can fill
    // them, while the edit is returned for the caller to store.
    auto chave = [this](const char* rotulo, const char* nome, const char* campo, TSpeedButton*& botao,
                        const char* nomeBotao, TDBText*& texto, const char* nomeTexto, const char* campoTexto) {
        framework::Rotulo(this, this, (std::string("Label") + nome).c_str(), rotulo);
        auto* edit = Campo<TDBEdit>(this, this, nome, DS_TabelaDesconto, campo);
        botao = framework::Botao(this, this, nomeBotao);
        texto = Campo<TDBText>(this, this, nomeTexto, DS_TabelaDesconto, campoTexto);
        return edit;
    };
    edtEspecie = chave("Espécie", "edtEspecie", "ID_ESPECIE_GADO", btnEspecie, "btnEspecie", DBTextEspecie,
                       "DBTextEspecie", "ESPECIE");
    edtClassificacao = chave("Classificação", "edtClassificacao", "ID_CLASSIFICACAO_PESAGEM", btnClassificacao,
                             "btnClassificacao", DBTextClassificacao, "DBTextClassificacao", "CLASSIFICACAO");
    edtTipificacao = chave("Tipificação", "edtTipificacao", "ID_TIPIFICACAO_GADO", btnTipificacao, "btnTipificacao",
                           DBTextTipificacao, "DBTextTipificacao", "DESCRICAO_TIPIFICACAO");
    edtQualidade = chave("Qualidade", "edtQualidade", "ID_QUALIDADE_CARCACA", btnQualidade, "btnQualidade",
                         DBTextQualidade, "DBTextQualidade", "QUALIDADE");
    framework::Rotulo(this, this, "LabelPercentual", "% Desconto");
    edtPercentual = Campo<TDBEdit>(this, this, "edtPercentual", DS_TabelaDesconto, "PERCENTUAL_DESCONTO");

    OnShow = [this](TComponent* s) { FormShow(s); };
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    using T = TF_TabelaDescontoDetalhe;
    // Gives a key its three events. The member pointers are captured by value because the
    // parameters of this lambda are gone by the time an event fires. The percentage has no lookup,
    // so it is not wired here.
    auto liga = [this](TDBEdit* campo, TSpeedButton* botao, void (T::*clique)(TComponent*), void (T::*saida)(TComponent*)) {
        botao->OnClick = [this, clique](TComponent* s) { (this->*clique)(s); };
        campo->OnExit = [this, saida](TComponent* s) { (this->*saida)(s); };
        campo->OnKeyDown = [this, clique](TComponent* s, Word& k, TShiftState) {
            if (k == VK_F3) (this->*clique)(s);
        };
    };
    liga(edtEspecie, btnEspecie, &T::btnEspecieClick, &T::edtEspecieExit);
    liga(edtClassificacao, btnClassificacao, &T::btnClassificacaoClick, &T::edtClassificacaoExit);
    liga(edtTipificacao, btnTipificacao, &T::btnTipificacaoClick, &T::edtTipificacaoExit);
    liga(edtQualidade, btnQualidade, &T::btnQualidadeClick, &T::edtQualidadeExit);
}

// The dataset is attached before the inherited FormShow runs, so the bound controls already have
// their record. The company code is read once per showing and later filters the classification
// search.
void TF_TabelaDescontoDetalhe::FormShow(TComponent* Sender) {
    DS_TabelaDesconto->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    vCodigoEmpresa = MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger();
    HabilitaChaves();
}

// Opens the four keys and their buttons only while a row is being inserted. The enabling comes
// before the focus change, since a disabled species edit could not take the focus. An existing row
// starts on the percentage instead.
void TF_TabelaDescontoDetalhe::HabilitaChaves() {
    const bool inserindo = MainTable->State() == TDataSetState::dsInsert;
    for (TWinControl* c : std::initializer_list<TWinControl*>{edtEspecie, edtClassificacao, edtTipificacao, edtQualidade})
        c->SetEnabled(inserindo);
    for (TSpeedButton* b : {btnEspecie, btnClassificacao, btnTipificacao, btnQualidade}) b->SetEnabled(inserindo);
    TWinControl* foco = inserindo ? static_cast<TWinControl*>(edtEspecie) : edtPercentual;
    if (foco->CanFocus()) foco->SetFocus();
}

void TF_TabelaDescontoDetalhe::B_NovoClick(TComponent* Sender) {
    if (!B_Novo->Visible()) return;
    TF_DetailGrid5::B_NovoClick(Sender);
    // Must follow the inherited handler, because the keys are opened according to the dataset
    // state found at this moment.
    HabilitaChaves();
}

// ---- Lookups ---------------------------------------------------------------------

void TF_TabelaDescontoDetalhe::Pesquisa(TDBEdit* Campo, const char* NomeCampo, const std::string& SQL,
                                        void (TF_TabelaDescontoDetalhe::*Saida)(TComponent*), bool ComEspecie) {
    if (Campo->CanFocus()) Campo->SetFocus();
    framework::ValoresPesquisa valores;
    // The names must match the :EMPRESA and :ESPECIE parameters of the SQL, so this is set only
    // for the query that contains them.
    if (ComEspecie) {
        valores.emplace_back("EMPRESA", Variant(static_cast<double>(vCodigoEmpresa)));
        valores.emplace_back("ESPECIE", MainTable->FieldByName("ID_ESPECIE_GADO")->AsVariant());
    }
    const Variant codigo = F_PesquisaGlobal5->Open(SQL, 1, 2, 3, pgWordSearch, "", valores);
    // A null result ends here, before Edit, so the record is neither changed nor put into edit
    // mode.
    if (codigo.IsNull()) return;
    if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(NomeCampo)->SetValue(codigo);
    (this->*Saida)(Campo);
}

void TF_TabelaDescontoDetalhe::btnEspecieClick(TComponent*) {
    // F3 calls this handler without going through the button, so the enabled state is tested here
    // as well.
    if (!btnEspecie->Enabled()) return;
    Pesquisa(edtEspecie, "ID_ESPECIE_GADO", R"(select id_especie_gado "Código", descricao "Descrição"
  from talpo_pec.especie_gado order by descricao)", &TF_TabelaDescontoDetalhe::edtEspecieExit);
}

void TF_TabelaDescontoDetalhe::btnClassificacaoClick(TComponent*) {
    if (!btnClassificacao->Enabled()) return;
    // Classifications are listed per species, and comparing with a null species in SQL would match
    // no row, so the species is demanded first.
    if (MainTable->FieldByName("ID_ESPECIE_GADO")->IsNull()) {
        MessageDlg("É necessário informar a Espécie Gado!", mtWarning, {mbOK});
        if (edtEspecie->CanFocus()) edtEspecie->SetFocus();
        return;
    }
    // The nvl lets through classifications that have no company: for company 3, rows with a null
    // company or company 3 are listed, and those of company 5 are not.
    Pesquisa(edtClassificacao, "ID_CLASSIFICACAO_PESAGEM", R"(select c.id_classificacao_pesagem "Código",
       c.descricao "Descrição", c.peso_inicial "Peso Inicial", c.peso_final "Peso Final"
  from talpo_pec.classificacao_pesagem c
 where nvl(c.codigo_empresa, :EMPRESA) = :EMPRESA and c.id_especie_gado = :ESPECIE
 order by c.descricao)",
             &TF_TabelaDescontoDetalhe::edtClassificacaoExit, true);
}

void TF_TabelaDescontoDetalhe::btnTipificacaoClick(TComponent*) {
    if (!btnTipificacao->Enabled()) return;
    Pesquisa(edtTipificacao, "ID_TIPIFICACAO_GADO", R"(select id_tipificacao_gado "Código", descricao "Descrição"
  from talpo_pec.tipificacao_gado order by descricao)", &TF_TabelaDescontoDetalhe::edtTipificacaoExit);
}

void TF_TabelaDescontoDetalhe::btnQualidadeClick(TComponent*) {
    if (!btnQualidade->Enabled()) return;
    Pesquisa(edtQualidade, "ID_QUALIDADE_CARCACA", R"(select id_qualidade_carcaca "Código", descricao "Descrição"
  from talpo_pec.qualidade_carcaca order by descricao)", &TF_TabelaDescontoDetalhe::edtQualidadeExit);
}

// ---- Exits -----------------------------------------------------------------------

void TF_TabelaDescontoDetalhe::Descreve(TDBEdit* Campo, const char* NomeCampo, const char* Tabela, const char* Chave,
                                        std::initializer_list<std::pair<const char*, const char*>> Campos) {
    TField* codigo = MainTable->FieldByName(NomeCampo);
    if (codigo->IsNull() || Trim(codigo->AsString()).empty()) return;
    std::string colunas;
    // For the classification this gives "descricao, peso_inicial, peso_final"; the comma is put
    // before every column but the first.
    for (const auto& [coluna, campo] : Campos) colunas += (colunas.empty() ? "" : ", ") + std::string(coluna);
    auto linha = AbreConsulta("select " + colunas + " from " + Tabela + " where " + Chave + " = :CODIGO",
                              {{"CODIGO", codigo->AsVariant()}});
    if (!EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    // An unknown code is wiped together with its descriptions, and the focus goes back to the
    // field for another try.
    if (linha->IsEmpty()) {
        codigo->Clear();
        for (const auto& [coluna, campo] : Campos) MainTable->FieldByName(campo)->Clear();
        if (Campo->CanFocus()) Campo->SetFocus();
        return;
    }
    for (const auto& [coluna, campo] : Campos) MainTable->FieldByName(campo)->SetValue(linha->FieldByName(coluna)->AsVariant());
}

void TF_TabelaDescontoDetalhe::edtEspecieExit(TComponent*) {
    Descreve(edtEspecie, "ID_ESPECIE_GADO", "talpo_pec.especie_gado", "id_especie_gado", {{"descricao", "ESPECIE"}});
}

// Besides the description, the weight range of the classification is copied into the record.
void TF_TabelaDescontoDetalhe::edtClassificacaoExit(TComponent*) {
    Descreve(edtClassificacao, "ID_CLASSIFICACAO_PESAGEM", "talpo_pec.classificacao_pesagem", "id_classificacao_pesagem",
             {{"descricao", "CLASSIFICACAO"}, {"peso_inicial", "PESO_INICIAL"}, {"peso_final", "PESO_FINAL"}});
}

void TF_TabelaDescontoDetalhe::edtTipificacaoExit(TComponent*) {
    Descreve(edtTipificacao, "ID_TIPIFICACAO_GADO", "talpo_pec.tipificacao_gado", "id_tipificacao_gado",
             {{"descricao", "DESCRICAO_TIPIFICACAO"}});
}

void TF_TabelaDescontoDetalhe::edtQualidadeExit(TComponent*) {
    TField* codigo = MainTable->FieldByName("ID_QUALIDADE_CARCACA");
    // While inserting, a quality of 0 stands for all qualities. It is labelled here and skips the
    // lookup, which would clear the code if no row had that id.
    if (MainTable->State() == TDataSetState::dsInsert && Trim(codigo->AsString()) == "0") {
        MainTable->FieldByName("QUALIDADE")->SetAsString("< Todas >");
        return;
    }
    Descreve(edtQualidade, "ID_QUALIDADE_CARCACA", "talpo_pec.qualidade_carcaca", "id_qualidade_carcaca",
             {{"descricao", "QUALIDADE"}});
}

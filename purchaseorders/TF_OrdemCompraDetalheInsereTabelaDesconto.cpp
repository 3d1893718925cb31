/*
 * Builds a dialog with four numeric filters and a confirm button that copies discount tables into
 * the purchase order open in F_OrdemCompra. Each filter has an edit, a lookup button and a
 * description label; typing a code or picking one in the search window both end in the field's
 * exit handler, which refreshes the label. Confirming turns the four texts into numbers, lists the
 * tables the order lacks, asks for consent and calls a stored procedure once per table. The
 * company and order number come from F_OrdemCompra->MainTable, so that window must exist and stand
 * on the order while this one is used.
 */
#include "purchaseorders/TF_OrdemCompraDetalheInsereTabelaDesconto.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include <charconv>

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::ExecutaComando;

namespace {

// Caption of a filter that restricts nothing. CreateComponents and Descreve share it, so a filter
// reset to 0 reads the same as one never touched.
constexpr const char* kTodas = "< Todas > ";

// Creates the label and the edit of one filter. The edit starts at "0", which Filtro reads as no
// restriction, so a dialog confirmed untouched considers the company's tables of every species,
// classification, typification and quality.
TEdit* CampoFiltro(TComponent* owner, TWinControl* parent, const char* nome, const char* rotulo) {
    framework::Rotulo(owner, parent, (std::string(nome) + "Rotulo").c_str(), rotulo);
    auto* campo = CreateComponent<TEdit>(owner, nome);
    campo->SetParent(parent);
    campo->SetTabStop(true);
    campo->SetText("0");
    return campo;
}

} // namespace

void TF_OrdemCompraDetalheInsereTabelaDesconto::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_OrdemCompraDetalheInsereTabelaDesconto");
    SetCaption("Ordem Compra Inserir Tabela Desconto");
    lblEmpresa = framework::Rotulo(this, this, "lblEmpresa", "");
    nedtEspecie = CampoFiltro(this, this, "nedtEspecie", "Espécie");
    btnEspecie = framework::Botao(this, this, "btnEspecie");
    lblEspecie = framework::Rotulo(this, this, "lblEspecie", kTodas);
    nedtClassificacao = CampoFiltro(this, this, "nedtClassificacao", "Classificação");
    btnClassificacao = framework::Botao(this, this, "btnClassificacao");
    lblClassificacao = framework::Rotulo(this, this, "lblClassificacao", kTodas);
    nedtTipificacao = CampoFiltro(this, this, "nedtTipificacao", "Tipificação");
    btnTipificacao = framework::Botao(this, this, "btnTipificacao");
    lblTipificacao = framework::Rotulo(this, this, "lblTipificacao", kTodas);
    nedtQualidade = CampoFiltro(this, this, "nedtQualidade", "Qualidade");
    btnQualidade = framework::Botao(this, this, "btnQualidade");
    lblQualidade = framework::Rotulo(this, this, "lblQualidade", kTodas);
    btnConfirma = framework::Botao(this, this, "btnConfirma", "&Confirma");
    ProgressBar1 = CreateComponent<TProgressBar>(this, "ProgressBar1");
    ProgressBar1->SetParent(this);

    OnShow = [this](TComponent* s) { FormShow(s); };
    using T = TF_OrdemCompraDetalheInsereTabelaDesconto;
    using Saida = void (T::*)(TComponent*);
    using Tecla = void (T::*)(TComponent*, Word&, TShiftState);
    // Wires one filter's click, exit and key events to its three methods. The inner lambdas take
    // the member pointers by value, because the parameters of this helper are gone long before the
    // user triggers an event.
    auto liga = [this](TEdit* campo, TSpeedButton* botao, Saida clique, Saida saida, Tecla tecla) {
        botao->OnClick = [this, clique](TComponent* s) { (this->*clique)(s); };
        campo->OnExit = [this, saida](TComponent* s) { (this->*saida)(s); };
        campo->OnKeyDown = [this, tecla](TComponent* s, Word& k, TShiftState sh) { (this->*tecla)(s, k, sh); };
    };
    liga(nedtEspecie, btnEspecie, &T::btnEspecieClick, &T::nedtEspecieExit, &T::nedtEspecieKeyDown);
    liga(nedtClassificacao, btnClassificacao, &T::btnClassificacaoClick, &T::nedtClassificacaoExit,
         &T::nedtClassificacaoKeyDown);
    liga(nedtTipificacao, btnTipificacao, &T::btnTipificacaoClick, &T::nedtTipificacaoExit, &T::nedtTipificacaoKeyDown);
    liga(nedtQualidade, btnQualidade, &T::btnQualidadeClick, &T::nedtQualidadeExit, &T::nedtQualidadeKeyDown);
    btnConfirma->OnClick = [this](TComponent* s) { btnConfirmaClick(s); };
}

// Read from the order window's current row at each call and not kept here, so the header, the
// classification lookup and the copy follow whatever order MainTable stands on.
double TF_OrdemCompraDetalheInsereTabelaDesconto::Empresa() const {
    return F_OrdemCompra->MainTable->FieldByName("Empresa")->AsFloat();
}

double TF_OrdemCompraDetalheInsereTabelaDesconto::Filtro(const TEdit* Campo) {
    const std::string texto = Trim(Campo->Text());
    long long valor = 0;
    // The whole trimmed text must be consumed for the number to count: " 12 " gives 12, while
    // "12a" and "1,5" stop before the end and give 0. Empty text and a number too large for long
    // long set an error code and also give 0.
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return erro == std::errc() && fim == texto.data() + texto.size() ? static_cast<double>(valor) : 0;
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    if (nedtEspecie->CanFocus()) nedtEspecie->SetFocus();
    const double empresa = Empresa();
    const Variant razao = u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Variant(empresa));
    // The "00" mask pads the company code to two digits, so company 3 is shown as "03 - " and its
    // registered name.
    lblEmpresa->SetCaption(FormatFloat("00", empresa) + " - " + razao.AsString());
    ProgressBar1->SetPosition(0);
}

// ---- Lookups ---------------------------------------------------------------------

void TF_OrdemCompraDetalheInsereTabelaDesconto::Pesquisa(TEdit* Campo, const std::string& SQL,
                                                         const framework::ValoresPesquisa& Valores, void (TF_OrdemCompraDetalheInsereTabelaDesconto::*Saida)(TComponent*)) {
    // The focus moves to the filter before the search opens, so the user is back on that field
    // whether or not a row is picked.
    if (Campo->CanFocus()) Campo->SetFocus();
    const Variant codigo = F_PesquisaGlobal5->Open(SQL, 1, 2, 3, pgWordSearch, "", Valores);
    // Null means nothing was chosen; the typed code and its description both stay as they were.
    if (codigo.IsNull()) return;
    // The "0" mask writes the code without decimals, a form Filtro can parse in full. Setting the
    // text does not leave the field, so the exit handler is called directly to refresh the
    // description.
    Campo->SetText(FormatFloat("0", codigo.AsFloat()));
    (this->*Saida)(Campo);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick(TComponent*) {
    // F3 in the edit calls this method without passing through the button, so a disabled button
    // has to be respected here as well. The other three lookups begin with the same test for the
    // same reason.
    if (!btnEspecie->Enabled()) return;
    Pesquisa(nedtEspecie, R"(select id_especie_gado "Código", descricao "Descrição" from talpo_pec.especie_gado
 order by descricao)", {}, &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick(TComponent*) {
    if (!btnClassificacao->Enabled()) return;
    // Just a blank species stops the lookup; the initial "0" passes. The user is sent back to the
    // species field because its value narrows the list below.
    if (Trim(nedtEspecie->Text()).empty()) {
        MessageDlg("É necessário informar a Espécie Gado!", mtWarning, {mbOK});
        if (nedtEspecie->CanFocus()) nedtEspecie->SetFocus();
        return;
    }
    // A species 0 lists the company's classifications of every species; a
    // classification without a company is every company's.
    Pesquisa(nedtClassificacao, R"(select c.id_classificacao_pesagem "Código", c.descricao "Descrição",
       c.peso_inicial "Peso Inicial", c.peso_final "Peso Final"
  from talpo_pec.classificacao_pesagem c
 where nvl(c.codigo_empresa, :EMPRESA) = :EMPRESA
   and (cast(:ESPECIE as numeric) = 0 or c.id_especie_gado = :ESPECIE)
 order by c.descricao)",
             {{"EMPRESA", Variant(Empresa())}, {"ESPECIE", Variant(Filtro(nedtEspecie))}},
             &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick(TComponent*) {
    if (!btnTipificacao->Enabled()) return;
    Pesquisa(nedtTipificacao, R"(select id_tipificacao_gado "Código", descricao "Descrição" from talpo_pec.tipificacao_gado
 order by descricao)", {}, &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick(TComponent*) {
    if (!btnQualidade->Enabled()) return;
    Pesquisa(nedtQualidade, R"(select id_qualidade_carcaca "Código", descricao "Descrição" from talpo_pec.qualidade_carcaca
 order by descricao)", {}, &TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit);
}

// ---- Filters ---------------------------------------------------------------------

void TF_OrdemCompraDetalheInsereTabelaDesconto::Descreve(TEdit* Campo, TLabel* Rotulo, const char* Tabela,
                                                         const char* Chave) {
    const double valor = Filtro(Campo);
    // Zero, unreadable text and negative numbers show the caption for no restriction without
    // querying the database.
    if (valor <= 0) {
        Rotulo->SetCaption(kTodas);
        return;
    }
    const Variant descricao = u_talpo::BuscaValor(Tabela, "DESCRICAO", Chave, "", Variant(valor));
    Rotulo->SetCaption(descricao.IsNull() ? "" : descricao.AsString());
    // A code with no row in the table leaves the label blank and pulls the focus back to the
    // field. The typed code is not erased, so it can be corrected.
    if (descricao.IsNull() && Campo->CanFocus()) Campo->SetFocus();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit(TComponent*) {
    Descreve(nedtEspecie, lblEspecie, "TALPO_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO");
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit(TComponent*) {
    Descreve(nedtClassificacao, lblClassificacao, "TALPO_PEC.CLASSIFICACAO_PESAGEM", "ID_CLASSIFICACAO_PESAGEM");
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit(TComponent*) {
    Descreve(nedtTipificacao, lblTipificacao, "TALPO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO");
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit(TComponent*) {
    Descreve(nedtQualidade, lblQualidade, "TALPO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA");
}

// F3 is the keyboard way to the lookup. It calls the button's handler, so the keyboard and the
// mouse go through the same checks.
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieKeyDown(TComponent* s, Word& Key, TShiftState) {
    if (Key == VK_F3) btnEspecieClick(s);
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoKeyDown(TComponent* s, Word& Key, TShiftState) {
    if (Key == VK_F3) btnClassificacaoClick(s);
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoKeyDown(TComponent* s, Word& Key, TShiftState) {
    if (Key == VK_F3) btnTipificacaoClick(s);
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeKeyDown(TComponent* s, Word& Key, TShiftState) {
    if (Key == VK_F3) btnQualidadeClick(s);
}

// ---- Copy ------------------------------------------------------------------------

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick(TComponent*) {
    // Read once, so the search for missing tables and each copy below refer to the same order even
    // while the loop runs.
    const double ordem = F_OrdemCompra->MainTable->FieldByName("Número Ordem Compra")->AsFloat();
    // A filter of 0 makes its own condition true and drops out: species 2 with the other three at
    // 0 keeps every classification, typification and quality of species 2. The casts give the
    // parameters a numeric type when compared with the literal 0. Tables already linked to the
    // order are excluded by the "not exists", so they are neither counted nor copied again.
    auto candidatos = AbreConsulta(R"(select t.id_tabela_desconto
  from talpo_pec.tabela_desconto t
  join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem
 where t.codigo_empresa = :EMPRESA
   and (cast(:ESPECIE as numeric) = 0 or c.id_especie_gado = :ESPECIE)
   and (cast(:CLASSIFICACAO as numeric) = 0 or t.id_classificacao_pesagem = :CLASSIFICACAO)
   and (cast(:TIPIFICACAO as numeric) = 0 or t.id_tipificacao_gado = :TIPIFICACAO)
   and (cast(:QUALIDADE as numeric) = 0 or t.id_qualidade_carcaca = :QUALIDADE)
   and not exists (select 1 from talpo_pec.ordem_compra_tabela_desconto o
                    where o.id_ordem_compra_gado = :ORDEM and o.id_tabela_desconto = t.id_tabela_desconto)
 order by t.codigo_empresa, c.id_especie_gado, t.id_classificacao_pesagem, t.id_tipificacao_gado,
          t.id_qualidade_carcaca)",
                                   {{"EMPRESA", Variant(Empresa())},
                                    {"ESPECIE", Variant(Filtro(nedtEspecie))},
                                    {"CLASSIFICACAO", Variant(Filtro(nedtClassificacao))},
                                    {"TIPIFICACAO", Variant(Filtro(nedtTipificacao))},
                                    {"QUALIDADE", Variant(Filtro(nedtQualidade))},
                                    {"ORDEM", Variant(ordem)}});
    const int total = candidatos->RecordCount();
    // An empty result leaves the dialog open, so the user can change the filters and confirm
    // again.
    if (total == 0) {
        MessageDlg("Não existem registros a serem gerado(s).", mtWarning, {mbOK});
        return;
    }
    // Any answer but Yes returns before the first copy, with the order untouched and the filters
    // kept.
    if (MessageDlg("Existem " + std::to_string(total) + " registro(s) a ser(em) gerados. Deseja continuar?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The bar runs from 0 to the number of tables, so with 3 candidates each finished copy moves
    // it a third of the way.
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(total);
    ProgressBar1->SetPosition(0);
    for (candidatos->First(); !candidatos->Eof(); candidatos->Next()) {
        ExecutaComando("call talpo_pec.copia_tabela_desconto_oc(:ID_TABELA_DESCONTO, :ID_ORDEM_COMPRA_GADO)",
                       {{"ID_TABELA_DESCONTO", candidatos->FieldByName("id_tabela_desconto")->AsVariant()},
                        {"ID_ORDEM_COMPRA_GADO", Variant(ordem)}});
        // Advanced after the call returns, so the position counts copies done and not copies
        // started.
        ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
    }
    // Reached only when the loop has gone through the whole list; an exception from a copy leaves
    // the method before the dialog closes.
    Close();
}

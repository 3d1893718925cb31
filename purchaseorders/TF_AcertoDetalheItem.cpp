/*
 * Edits one payment row and fills in what follows from each entry as the user leaves the field.
 * The payment form sets the due date and proposes a budget item, the percentage gives the amount,
 * and the item is checked to be active and financial. The settlement is read through the owner
 * form, and the transfer item comes from the query of the list form. FormShow must run before any
 * of this, as it connects the row and loads the chart setting, which picks the accounts the lookup
 * offers and is read again by the owner when the row is posted.
 */
#include "purchaseorders/TF_AcertoDetalheItem.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_Acerto.h"
#include "purchaseorders/TF_AcertoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using framework::Campo;
using framework::Rotulo;

namespace {

// The payment form whose due date the user types.
constexpr double kFormaDataLivre = 99;

// Null and empty text both count as not filled in, so a cleared edit does not start a lookup.
bool Vazio(const TField* campo) { return campo->IsNull() || campo->AsString().empty(); }

// A null amount counts as zero, so the arithmetic needs no null checks of its own.
Decimal Numero(const TField* campo) { return campo->IsNull() ? Decimal() : campo->AsDecimal(); }

// The active financial budget items of the setting's group; with the unified
// chart only the ledger accounts the settlement's company may charge.
std::string SqlEmpenhos(bool PlanoUnificado) {
    std::string sql = R"(select em.codigo_empenho "Código", em.descricao "Descrição"
  from talpo_ger.empenho em
 where em.ativo = 1
   and em.tipo_empenho_financeiro = 1
   and em.codigo_grupo_empenho = :grupo_empenho)";
    // The added condition brings in :codigo_empresa, so the caller has to bind that parameter
    // exactly when PlanoUnificado is true.
    if (PlanoUnificado) sql += std::string("\n   and ") + TF_AcertoDetalhe::kContaContabilDaEmpresa;
    return sql;
}

} // namespace

void TF_AcertoDetalheItem::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_AcertoDetalheItem");
    SetCaption("Itens do Acerto Forma de Pagamento");
    // Gets its dataset in FormShow, when the owner's payment query has been handed over as
    // MainTable.
    DS_FormaPagamento = framework::Fonte(this, "DS_FormaPagamento", nullptr);
    TPanel* painel = framework::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);

    Rotulo(this, painel, "Label1", "Forma Pagamento");
    DBEdit1 = Campo<TDBEdit>(this, painel, "DBEdit1", DS_FormaPagamento, "codigo_forma_pagamento");
    SpeedButton12 = framework::Botao(this, painel, "SpeedButton12");
    DBTextForma = Campo<TDBText>(this, painel, "DBTextForma", DS_FormaPagamento, "descricao_forma");

    Rotulo(this, painel, "Label2", "Espécie Título");
    Q_EspecieTitulo = framework::Consulta(this, "Q_EspecieTitulo", R"(select sequencial_especie_titulo, codigo_especie, descricao
  from talpo_fin.especie_titulo
 order by codigo_especie)");
    DS_EspecieTitulo = framework::Fonte(this, "DS_EspecieTitulo", Q_EspecieTitulo);
    DBLookupComboBox1 = Campo<TDBLookupComboBox>(this, painel, "DBLookupComboBox1", DS_FormaPagamento,
                                                 "sequencial_especie_titulo");
    // The combo lists the title kinds by code but stores their sequence number in the payment row,
    // so KeyField must match the type of key the row holds.
    DBLookupComboBox1->SetListSource(DS_EspecieTitulo);
    DBLookupComboBox1->KeyField = "sequencial_especie_titulo";
    DBLookupComboBox1->ListField = "codigo_especie";

    Rotulo(this, painel, "Label3", "Vencimento");
    DBDateEdit1 = Campo<TDBDateEdit>(this, painel, "DBDateEdit1", DS_FormaPagamento, "data");
    Rotulo(this, painel, "Label4", "Porcentagem");
    DBEdit3 = Campo<TDBEdit>(this, painel, "DBEdit3", DS_FormaPagamento, "percentagem");
    Rotulo(this, painel, "Label5", "%");
    Rotulo(this, painel, "Label6", "Valor");
    DBEdit4 = Campo<TDBEdit>(this, painel, "DBEdit4", DS_FormaPagamento, "valor");

    LabelEmpenho = Rotulo(this, painel, "LabelEmpenho", "Empenho");
    DBEdit2 = Campo<TDBEdit>(this, painel, "DBEdit2", DS_FormaPagamento, "codigo_empenho");
    SpeedButton1 = framework::Botao(this, painel, "SpeedButton1");
    DBTextEmpenho = Campo<TDBText>(this, painel, "DBTextEmpenho", DS_FormaPagamento, "descricao_empenho");

    SpeedButton12->OnClick = [this](TComponent* s) { SpeedButton12Click(s); };
    DBEdit1->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit2KeyDown(s, k, sh); };
    SetActiveControl(DBEdit1);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// The settlement the row pays: the current row of the settlement list.
TDataSet& TF_AcertoDetalheItem::Acerto() const {
    // The cast ties this window to its creator: it works only when owned by TF_AcertoDetalhe. Any
    // other owner, or a detail without a table, raises an exception instead of using a null
    // pointer.
    auto* detalhe = dynamic_cast<TF_AcertoDetalhe*>(Owner());
    if (!detalhe || !detalhe->MainTable) throw Exception("O acerto não está aberto");
    return *detalhe->MainTable;
}

void TF_AcertoDetalheItem::FormShow(TComponent* Sender) {
    DS_FormaPagamento->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    // Read on each show, so a changed setting takes effect the next time the window opens. The
    // value 1 turns the item into a ledger account, for the caption, the lookup and the check
    // before posting.
    plano_contas_unificado = u_talpo::ValorConfiguracao("PLANO_CONTAS_UNIFICADO").AsInteger();
    LabelEmpenho->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->Open();
    valor_anterior = Numero(MainTable->FieldByName("valor"));
    porcentagem_anterior = Numero(MainTable->FieldByName("percentagem"));
    const TField* forma = MainTable->FieldByName("codigo_forma_pagamento");
    // For an existing row the due date is open only if its form is 99; a row with another form, or
    // none, shows it locked. A new row has no form yet, and the date is settled when the user
    // leaves that field.
    if (MainTable->State() == TDataSetState::dsEdit)
        HabilitaVencimento(!forma->IsNull() && forma->AsFloat() == kFormaDataLivre);
}

void TF_AcertoDetalheItem::HabilitaVencimento(bool Habilita) {
    DBDateEdit1->SetReadOnly(!Habilita);
    DBDateEdit1->SetEnabled(Habilita);
}

void TF_AcertoDetalheItem::SpeedButton12Click(TComponent* Sender) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // A null result means nothing was chosen, and the row is left untouched, not even put into
    // edit state.
    const Variant codigo = F_PesquisaGlobal5->Open(R"(select codigo_forma_pagamento "Código", descricao "Descrição"
  from talpo_mat.forma_pagamento)",
                                                   1, 2, 1, pgSingle, "");
    if (codigo.IsNull()) return;
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("codigo_forma_pagamento")->SetValue(codigo);
    // Assigning the field from code does not fire the edit's exit event, so the handler is called
    // directly to fill the description, due date and item.
    DBEdit1Exit(Sender);
}

void TF_AcertoDetalheItem::DBEdit1KeyDown(TComponent* Sender, Word& Key, TShiftState) {
    if (Key == VK_F3) SpeedButton12Click(Sender);
}

// A payment form proposes the due date (its days after the server's date,
// fixed) and the budget item; form 99 leaves the due date to the user.
void TF_AcertoDetalheItem::DBEdit1Exit(TComponent*) {
    const TField* forma = MainTable->FieldByName("codigo_forma_pagamento");
    // No code, or code 0, leaves the due date and the item as they are.
    if (Vazio(forma) || forma->AsFloat() == 0) return;
    auto registro = ordemcompra::AbreConsulta(
        "select descricao, dias from talpo_mat.forma_pagamento where codigo_forma_pagamento = :codigo",
        {{"codigo", forma->AsVariant()}});
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    // An unknown code clears the description, so that the text of the previous form does not stay
    // beside it.
    MainTable->FieldByName("descricao_forma")
        ->SetValue(registro->IsEmpty() ? Variant() : registro->FieldByName("descricao")->AsVariant());
    const double dias = registro->IsEmpty() ? 0 : registro->FieldByName("dias")->AsFloat();
    if (forma->AsFloat() != kFormaDataLivre) {
        // With 30 days and a server date of 10 March the due date becomes 9 April; DateOf drops
        // the time, so only whole days count. An unknown form keeps the date already in the row,
        // since its days are not known.
        if (!registro->IsEmpty())
            MainTable->FieldByName("data")->SetAsDateTime(
                IncDay(DateOf(u_talpo::DataServidor()), static_cast<int>(dias)));
        HabilitaVencimento(false);
        // With the date locked, the next field to fill is the title kind, so the focus goes there.
        if (DBLookupComboBox1->CanFocus()) DBLookupComboBox1->SetFocus();
    } else {
        HabilitaVencimento(true);
    }
    // Done for form 99 too, with that form's own days. It runs whenever the form field is left
    // with a code, so an item entered earlier is replaced by the proposal.
    PropoeEmpenho(dias);
}

// A transfer purchase charges the company's transfer item; any other the
// term item for forms of more than 10 days, else the cash item.
void TF_AcertoDetalheItem::PropoeEmpenho(double Dias) {
    Variant empenho;
    if (Acerto().FieldByName("compra_transferencia")->AsFloat() != 0) {
        // The list form may be absent and its query closed or empty; the item then stays null, and
        // the lines below clear both the code and the description.
        const TQuery* parametros = F_Acerto ? F_Acerto->Q_Parametros : nullptr;
        if (parametros && parametros->Active() && !parametros->IsEmpty())
            empenho = parametros->FieldByName("empenho_transferencia")->AsVariant();
    } else {
        // The limit is strict: 10 days still gives the cash item, 11 days the term item. An
        // unknown form arrives with 0 days and so gets the cash item.
        empenho = u_talpo::ValorConfiguracao(Dias > 10 ? "EMPENHO_A_PRAZO" : "EMPENHO_A_VISTA");
    }
    MainTable->FieldByName("codigo_empenho")->SetValue(empenho);
    MainTable->FieldByName("descricao_empenho")
        ->SetValue(empenho.IsNull()
                       ? Variant()
                       : u_talpo::BuscaValor("talpo_ger.empenho", "descricao", "codigo_empenho", "", empenho));
}

// An empty amount is the percentage of the settlement's net value.
void TF_AcertoDetalheItem::DBEdit3Exit(TComponent*) {
    TField* valor = MainTable->FieldByName("valor");
    // An amount other than zero is kept, even if the percentage has changed since; to have it
    // calculated again the user clears it or enters 0.
    if (!valor->IsNull() && valor->AsDecimal() != Decimal()) return;
    const Decimal liquido = Numero(Acerto().FieldByName("valor_liquido"));
    const Decimal percentual = Numero(MainTable->FieldByName("percentagem"));
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    // Multiplying before dividing puts off any loss of digits until the end. For 12.5 percent of
    // 100.20 the product is 1252.5, the division gives 12.525, and rounding half to even stores
    // 12.52. An empty percentage counts as zero and gives an amount of 0.
    valor->SetAsDecimal(Redonda((percentual * liquido).Divide(Decimal(100), 10), 2));
}

void TF_AcertoDetalheItem::SpeedButton1Click(TComponent* Sender) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    const bool unificado = plano_contas_unificado == 1;
    // The item group is always bound, while the company is added only with the unified chart, in
    // step with the text SqlEmpenhos builds from the same flag.
    framework::ValoresPesquisa valores{{"grupo_empenho", u_talpo::ValorConfiguracao("GRUPO_EMPENHO")}};
    if (unificado) valores.emplace_back("codigo_empresa", Acerto().FieldByName("Empresa")->AsVariant());
    const Variant codigo = F_PesquisaGlobal5->Open(SqlEmpenhos(unificado), 1, 2, 1, pgSingle, "", valores);
    if (codigo.IsNull()) return;
    if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("codigo_empenho")->SetValue(codigo);
    // Runs the same checks as a typed code, and loads the description, since the field was set
    // from code.
    DBEdit2Exit(Sender);
}

void TF_AcertoDetalheItem::DBEdit2KeyDown(TComponent* Sender, Word& Key, TShiftState) {
    if (Key == VK_F3) SpeedButton1Click(Sender);
}

void TF_AcertoDetalheItem::DBEdit2Exit(TComponent*) {
    const TField* empenho = MainTable->FieldByName("codigo_empenho");
    // The item may be left empty; there is nothing to look up or to check.
    if (Vazio(empenho)) return;
    auto registro = ordemcompra::AbreConsulta(
        "select descricao, ativo, tipo_empenho_financeiro from talpo_ger.empenho where codigo_empenho = :codigo",
        {{"codigo", empenho->AsVariant()}});
    // The description follows the code before the checks, so the user sees which item a warning is
    // about. Code 0 leaves the description alone.
    if (empenho->AsFloat() != 0) {
        if (!ordemcompra::EmEdicaoOuInsercao(MainTable)) MainTable->Edit();
        MainTable->FieldByName("descricao_empenho")
            ->SetValue(registro->IsEmpty() ? Variant() : registro->FieldByName("descricao")->AsVariant());
    }
    // An unknown code has no flags to test and leaves here without a warning, its description
    // already cleared.
    if (registro->IsEmpty()) return;
    const char* aviso = nullptr;
    // The inactive flag is tested first, so an item that is both inactive and not financial gives
    // only the first warning.
    if (registro->FieldByName("ativo")->AsFloat() != 1)
        aviso = "Empenho Desativado!!";
    else if (registro->FieldByName("tipo_empenho_financeiro")->AsFloat() != 1)
        aviso = "Empenho não ativado para Financeiro!!";
    if (!aviso) return;
    MessageDlg(aviso, mtWarning, {mbOK});
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    // The focus returns to the item and Abort stops whatever led here, so the steps after leaving
    // the field do not run with a rejected item.
    Abort();
}

// Ties go to the even digit, so with two places 2.345 becomes 2.34 and 2.355 becomes 2.36. Over
// many amounts this avoids the upward drift of always rounding halves up. Decimal holds such
// values exactly; in binary floating point a tie like these would often not be seen as one.
Decimal TF_AcertoDetalheItem::Redonda(const Decimal& VR, int casas) {
    return VR.Round(casas, TRoundingMode::HalfEven);
}

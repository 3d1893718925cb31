/*
 * Edits one item of a cattle purchase order through controls bound to the item dataset. Showing
 * the form binds that dataset, reads the commission settings and then decides which controls are
 * visible and enabled. Leaving a code edit, or picking a code in a search, fills in its
 * description; the species handler may also fill the commission rate and the price. The order form
 * and its detail must already be open, because parameters and the parent order are read from them.
 */
#include "purchaseorders/TF_OrdemCompraItens.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;

TF_OrdemCompraItens* F_OrdemCompraItens = nullptr;

namespace {

// FormShow picks between the two heights; the difference of 88 is the room given to the
// justification label and memo.
constexpr int kAlturaComJustificativa = 344;
constexpr int kAlturaSemJustificativa = 256;

template <typename T>
T* Controle(TComponent* owner, TWinControl* parent, const char* name) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    return control;
}

TLabel* Rotulo(TComponent* owner, TWinControl* parent, const char* name, const char* caption) {
    auto* label = Controle<TLabel>(owner, parent, name);
    label->SetCaption(caption);
    return label;
}

template <typename T>
T* Campo(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source, const char* field) {
    // DS_Item has no dataset while the controls are built; FormShow supplies it, and the field
    // names take effect then.
    auto* control = Controle<T>(owner, parent, name);
    control->SetDataSource(source);
    control->SetDataField(field);
    return control;
}

void Foca(TWinControl* control) {
    // Does nothing for a control that is disabled or cannot take focus, such as the breed edit of
    // a locked item.
    if (control->Enabled() && control->CanFocus()) control->SetFocus();
}

void ClicaSeHabilitado(Word key, TSpeedButton* button) {
    // F3 acts as a click on the search button. Testing Enabled keeps the lock set by
    // TravaIdentidade in force for the keyboard too.
    if (key == VK_F3 && button->Enabled() && button->OnClick) button->OnClick(button);
}

} // namespace

void TF_OrdemCompraItens::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_OrdemCompraItens");
    SetCaption("Itens da Compra de Gado");
    SetHeight(kAlturaSemJustificativa);
    DS_Item = CreateComponent<TDataSource>(this, "DS_Item");

    Label5 = Rotulo(this, this, "Label5", "Raça");
    DBEdit5 = Campo<TDBEdit>(this, this, "DBEdit5", DS_Item, "CODIGO_RACA");
    b_raca = Controle<TSpeedButton>(this, this, "b_raca");
    DBText1 = Campo<TDBText>(this, this, "DBText1", DS_Item, "DESCRICAO_RACA");
    Label1 = Rotulo(this, this, "Label1", "Espécie");
    DBEdit1 = Campo<TDBEdit>(this, this, "DBEdit1", DS_Item, "Código");
    SpeedButton12 = Controle<TSpeedButton>(this, this, "SpeedButton12");
    SpeedButton12->SetHint("Pesquisa Espécie");
    DBText2 = Campo<TDBText>(this, this, "DBText2", DS_Item, "Espécie do Gado");
    Label2 = Rotulo(this, this, "Label2", "Quantidade");
    DBEdit2 = Campo<TDBEdit>(this, this, "DBEdit2", DS_Item, "Quantidade");
    Label3 = Rotulo(this, this, "Label3", "Média de Peso");
    DBEdit3 = Campo<TDBEdit>(this, this, "DBEdit3", DS_Item, "Média de Peso");
    Label7 = Rotulo(this, this, "Label7", "");
    Label4 = Rotulo(this, this, "Label4", "Valor Unitário");
    DBEditValorUnitario = Campo<TDBEdit>(this, this, "DBEditValorUnitario", DS_Item, "Valor Arroba");
    rdgFormaPagamento = Campo<TDBRadioGroup>(this, this, "rdgFormaPagamento", DS_Item, "FORMA_PAGAMENTO");
    rdgFormaPagamento->SetCaption("Forma de Pagamento");
    rdgFormaPagamento->Items.SetText("A vista\nA prazo");
    // Values pair with Items by position: "A vista" stores VI and "A prazo" stores PR, so both
    // lists must keep the same order.
    rdgFormaPagamento->Values.SetText("VI\nPR");
    Label6 = Rotulo(this, this, "Label6", "Comissáo (%)");
    DBEdit6 = Campo<TDBEdit>(this, this, "DBEdit6", DS_Item, "ALIQUOTA_COMISSAO");
    lblJustificativa = Rotulo(this, this, "lblJustificativa", "Justificativa");
    mmJustificativa = Campo<TDBMemo>(this, this, "mmJustificativa", DS_Item, "JUSTIFICATIVA");
    for (TWinControl* c : std::initializer_list<TWinControl*>{DBEdit5, DBEdit1, DBEdit2, DBEdit3, DBEditValorUnitario,
                                                              rdgFormaPagamento, DBEdit6, mmJustificativa})
        c->SetTabStop(true);
    SetActiveControl(DBEdit5);

    OnShow = [this](TComponent* s) { FormShow(s); };
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    SpeedButton12->OnClick = [this](TComponent* s) { SpeedButton12Click(s); };
    b_raca->OnClick = [this](TComponent* s) { b_racaClick(s); };
    DBEdit1->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
    DBEdit5->OnExit = [this](TComponent* s) { DBEdit5Exit(s); };
    DBEdit1->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    DBEdit5->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit5KeyDown(s, k, sh); };
}

// Heads, weights and prices below zero mean nothing on a purchase: every save
// of the item (Grava, Novo, the close question's Yes) refuses them inside its
// transaction, which is then undone; the item stays in edit with the values
// typed, and Sair still leaves it.
void TF_OrdemCompraItens::RecusaNegativos() {
    for (TDBEdit* edit : {DBEdit2, DBEdit3, DBEditValorUnitario}) {
        TField* campo = edit->Field();
        // Null and zero pass; only a value such as -1 is refused.
        if (!campo || campo->IsNull() || campo->AsFloat() >= 0) continue;
        MessageDlg("O campo " + campo->DisplayLabel() + " não pode ser negativo!", mtWarning, {mbOK}, 0);
        Foca(edit);
        // Abort leaves by exception, so the message and the focus change have to come first, and
        // only the first negative field is reported.
        Abort();
    }
}

TF_OrdemCompraDetalhe& TF_OrdemCompraItens::Detalhe() const {
    // Turns a detail that is not open into a readable error instead of a null dereference; the
    // handlers reach the detail through here for that reason.
    if (!F_OrdemCompraDetalhe) throw Exception("O detalhe da ordem de compra não está aberto");
    return *F_OrdemCompraDetalhe;
}

// Both the form and the memo must be visible, so a dialog that is not showing never asks for a
// justification.
bool TF_OrdemCompraItens::PedeJustificativa() const { return Visible() && mmJustificativa->Visible(); }

void TF_OrdemCompraItens::FormShow(TComponent* Sender) {
    OnCommit = [this](int tipo) {
        // Only a commit of type 0 is checked; other types go through without the negative test.
        if (tipo == 0) RecusaNegativos();
    };
    // The handlers write to MainTable's fields, and this binding is what makes those values appear
    // in the controls.
    DS_Item->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    TF_OrdemCompraDetalhe& detalhe = Detalhe();
    TQuery& ordem = *F_OrdemCompra->MainTable;
    Label7->SetCaption(F_OrdemCompra->Q_Parametro_Compra->Active()
                           ? F_OrdemCompra->Q_Parametro_Compra->FieldByName("UNIDADE_COMPRA")->AsString()
                           : std::string());

    // Must be loaded before TravaIdentidade runs, since that method reads it to enable the rate;
    // DBEdit1Exit uses it later as well.
    Comissao = detalhe.ComissaoEspecie(ordem.FieldByName("Código Assessor")->AsString());
    DBEdit6->SetVisible(Comissao.utiliza == 1);
    Label6->SetVisible(Comissao.utiliza == 1);

    TravaIdentidade();

    // The memo needs habilitaBotaoInclui plus either a new item or a text already stored. An
    // edited item whose justification holds only spaces trims to empty, so the memo stays hidden
    // and the height is 256.
    const bool inserindo = MainTable->State() == TDataSetState::dsInsert;
    const bool justifica = detalhe.habilitaBotaoInclui() &&
                           (inserindo || !Trim(MainTable->FieldByName("JUSTIFICATIVA")->AsString()).empty());
    lblJustificativa->SetVisible(justifica);
    mmJustificativa->SetVisible(justifica);
    SetHeight(justifica ? kAlturaComJustificativa : kAlturaSemJustificativa);

    // The price is locked only when the parameters are 2 and 1 together; with 2 and 0 it can be
    // typed. In the locked case DBEdit1Exit fills it from the negotiated prices.
    DBEditValorUnitario->SetEnabled(!(detalhe.ParametroDeCompra("VALIDAR_COTA_OC") == 2 &&
                                      detalhe.ParametroDeCompra("INFORMAR_PRECO_TABELA_OC") == 1));
}

// A changed item of a reopened modification, or of an approved order that
// takes new items by quota, keeps its breed, species, weight and rate.
void TF_OrdemCompraItens::TravaIdentidade() {
    TF_OrdemCompraDetalhe& detalhe = Detalhe();
    TQuery& ordem = *F_OrdemCompra->MainTable;
    // An item being inserted is never locked, whatever the state of the order.
    const bool alterando = MainTable->State() == TDataSetState::dsEdit;
    const bool modificacaoReaberta = ordemcompra::SituacaoDaOrdem(&ordem) == "FE" &&
                                     ordem.FieldByName("ID_MODIFICA_OC")->AsFloat() > 0;
    // Either route locks an item in edit. For example, an FE order with ID_MODIFICA_OC of 0 fails
    // the first, and locks only if habilitaBotaoInclui holds while the company parameter is off.
    const bool travado = alterando && (modificacaoReaberta || (detalhe.habilitaBotaoInclui() &&
                                                              !detalhe.ParametroDaEmpresa("VALIDAR_ESPECIE_NEGOCIADA_OC")));
    for (TControl* c : std::initializer_list<TControl*>{DBEdit5, b_raca, DBEdit1, SpeedButton12, DBEdit3, B_Novo})
        c->SetEnabled(!travado);
    // The menu entry follows B_Novo, so a locked item offers neither way to start a new one.
    Novo1->SetEnabled(!travado);
    if (travado) {
        DBEdit6->SetEnabled(false);
    } else {
        // The locked branch leaves the head count alone, so this lock does not stop the quantity
        // from being changed.
        DBEdit2->SetEnabled(true);
        // Both flags are needed: with utiliza 1 and permite_alterar_aliquota 0 the rate is shown
        // but cannot be typed.
        DBEdit6->SetEnabled(Comissao.utiliza == 1 && Comissao.permite_alterar_aliquota == 1);
    }
}

void TF_OrdemCompraItens::B_NovoClick(TComponent* Sender) {
    // Moving the focus first lets another edit being left run its exit handler against the current
    // item, before the base handler starts the new one.
    Foca(DBEdit5);
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_OrdemCompraItens::SpeedButton12Click(TComponent*) {
    Foca(DBEdit1);
    const Variant escolhido = F_PesquisaGlobal5->Open(
        R"( select id_especie_gado "Código", descricao "Descrição" from talpo_pec.especie_gado where ativo = 1)", 1, 2,
        3, pgWordSearch, "");
    // Null means nothing was picked, and the item keeps its present code.
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("Código")->SetAsVariant(escolhido);
    // Setting the field from code does not fire the edit's exit event, so the handler is called
    // directly to validate the code and fill the dependent fields.
    DBEdit1Exit(DBEdit1);
}

void TF_OrdemCompraItens::DBEdit1Exit(TComponent*) {
    TField* codigo = MainTable->FieldByName("Código");
    // An empty or zero code is not an error here: the description is cleared and the user may
    // leave the edit.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        MainTable->FieldByName("Espécie do Gado")->Clear();
        return;
    }
    auto especie = ordemcompra::AbreConsulta(
        "select descricao, ativo from talpo_pec.especie_gado where id_especie_gado = :ID",
        {{"ID", codigo->AsVariant()}});
    const std::string descricao = especie->IsEmpty() ? std::string() : especie->FieldByName("DESCRICAO")->AsString();
    // An unknown code is refused just like an inactive one; its message simply carries no name.
    if (especie->IsEmpty() || especie->FieldByName("ATIVO")->AsFloat() == 0) {
        MessageDlg("Atenção! Esta espécie " + descricao + " está inativado no sistema!", mtInformation, {mbOK});
        // Cleared before Abort so that the name of the previous species does not remain beside the
        // refused code.
        MainTable->FieldByName("Espécie do Gado")->Clear();
        Foca(DBEdit1);
        Abort();
    }
    MainTable->FieldByName("Espécie do Gado")->SetAsString(descricao);
    TField* aliquota = MainTable->FieldByName("ALIQUOTA_COMISSAO");
    // Only a null or zero rate is filled, so one already present, say 2.5, survives a change of
    // species.
    if (Comissao.utiliza == 1 && (aliquota->IsNull() || aliquota->AsFloat() == 0))
        aliquota->SetAsFloat(Detalhe().aliquotaComissaoEspecie(Comissao.idEspecieComissao, codigo->AsInteger()));
    TF_OrdemCompraDetalhe& detalhe = Detalhe();
    // The same condition disables the price edit in FormShow, so the price has to come from here.
    // The query must be active before Locate is tried, and Locate leaves the cursor on the row
    // whose VALOR_NEGOCIADO is copied below.
    if (detalhe.ParametroDeCompra("VALIDAR_COTA_OC") == 2 && detalhe.ParametroDeCompra("INFORMAR_PRECO_TABELA_OC") == 1) {
        if (!detalhe.QNegociacaoEspecie->Active() ||
            !detalhe.QNegociacaoEspecie->Locate("ID_ESPECIE_GADO", codigo->AsVariant())) {
            MessageDlg("Atenção! Espécie não informada em \"Preços Negociados\"", mtWarning, {mbOK});
            // Without a negotiated price the exit stops here, as the user could not type one in
            // the disabled edit.
            Abort();
        }
        MainTable->FieldByName("Valor Arroba")
            ->SetAsVariant(detalhe.QNegociacaoEspecie->FieldByName("VALOR_NEGOCIADO")->AsVariant());
    }
}

void TF_OrdemCompraItens::DBEdit1KeyDown(TComponent*, Word& Key, TShiftState) { ClicaSeHabilitado(Key, SpeedButton12); }

void TF_OrdemCompraItens::b_racaClick(TComponent*) {
    Foca(DBEdit5);
    const Variant escolhido = F_PesquisaGlobal5->Open(
        R"( select codigo_raca "Código", descricao "Descrição" from talpo_pec.raca)", 1, 2, 3, pgWordSearch, "");
    if (escolhido.IsNull()) return;
    MainTable->FieldByName("CODIGO_RACA")->SetAsVariant(escolhido);
    // As with the species, the exit handler is called by hand to fetch the description of the
    // picked code.
    DBEdit5Exit(DBEdit5);
}

void TF_OrdemCompraItens::DBEdit5Exit(TComponent*) {
    // A code made only of spaces counts as empty and clears the description without a lookup.
    if (Trim(MainTable->FieldByName("CODIGO_RACA")->AsString()).empty()) {
        MainTable->FieldByName("DESCRICAO_RACA")->Clear();
        return;
    }
    // Unlike the species handler, this one has no refusal of its own: the description takes
    // whatever the lookup returns for the code.
    MainTable->FieldByName("DESCRICAO_RACA")
        ->SetAsVariant(u_talpo::BuscaValor("talpo_pec.raca", "descricao", "codigo_raca", "",
                                           MainTable->FieldByName("CODIGO_RACA")->AsString()));
}

// F3 goes through the button's own click handler, so a breed picked this way also gets its
// description filled.
void TF_OrdemCompraItens::DBEdit5KeyDown(TComponent*, Word& Key, TShiftState) { ClicaSeHabilitado(Key, b_raca); }

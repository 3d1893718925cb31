// The order's receiving property: when the cattle are received on a property
// other than the one of origin, its owner, the property and its monitoring
// number are stored with the order row.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;

namespace {

// Skips the request when the control reports that it cannot take the focus, so callers can go on
// to their message or to Abort either way.
void FocaSePuder(TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
}

// Null and 0 both count as "no code", so typing 0 clears the derived columns just as emptying the
// edit does, instead of starting a lookup for an entity or property 0.
bool SemCodigo(const TField* field) { return field->IsNull() || field->AsFloat() == 0; }

// Creates a data-bound control: name is the component's name, field the column of the order row it
// shows. No data source is set here, only the column.
template <typename T>
T* CampoDaOrdem(TComponent* owner, TWinControl* parent, const char* name, const char* field) {
    auto* control = CreateComponent<T>(owner, name);
    control->SetParent(parent);
    // Decided at compile time, because a T that does not derive from TWinControl need not have
    // SetTabStop at all; such a control is simply left without a tab stop.
    if constexpr (std::is_base_of_v<TWinControl, T>) control->SetTabStop(true);
    control->SetDataField(field);
    return control;
}

} // namespace

// Builds the tab's controls first and wires the events last, since the handlers are set through
// the member pointers filled here. The two name texts are bound to order columns that the Exit
// handlers write, so they follow the codes without code of their own.
void TF_OrdemCompraDetalhe::LigaPropriedadeRecebimento() {
    TWinControl* aba = tbPropriedadeRecebimento;
    framework::Rotulo(this, aba, "lblPecuaristaReceb", "Proprietário");
    edtPecuaristaReceb = CampoDaOrdem<TDBEdit>(this, aba, "edtPecuaristaReceb", "CODIGO_ENTIDADE_RECEB");
    btnPecuaristaReceb = framework::Botao(this, aba, "btnPecuaristaReceb");
    DBTextNomeEntidadeReceb = CampoDaOrdem<TDBText>(this, aba, "DBTextNomeEntidadeReceb", "NOME_ENTIDADE_RECEB");
    framework::Rotulo(this, aba, "lblPropriedadeReceb", "Propriedade Rural");
    edtPropriedadeReceb = CampoDaOrdem<TDBEdit>(this, aba, "edtPropriedadeReceb", "ID_PROPRIEDADE_RURAL_RECEB");
    btnPropriedadeReceb = framework::Botao(this, aba, "btnPropriedadeReceb");
    DBTextPropriedadeReceb =
        CampoDaOrdem<TDBText>(this, aba, "DBTextPropriedadeReceb", "DESC_PROPRIEDADE_RECEBIMENTO");

    // Each edit is served by three events that meet in its Exit handler: leaving the edit runs it,
    // and the button and the F3 key both start a search that is handed the same handler.
    btnPecuaristaReceb->OnClick = [this](TComponent* s) { btnPecuaristaRecebClick(s); };
    edtPecuaristaReceb->OnExit = [this](TComponent* s) { edtPecuaristaRecebExit(s); };
    edtPecuaristaReceb->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { edtPecuaristaRecebKeyDown(s, k, sh); };
    btnPropriedadeReceb->OnClick = [this](TComponent* s) { btnPropriedadeRecebClick(s); };
    edtPropriedadeReceb->OnExit = [this](TComponent* s) { edtPropriedadeRecebExit(s); };
    edtPropriedadeReceb->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) {
        edtPropriedadeRecebKeyDown(s, k, sh);
    };
}

void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick(TComponent*) {
    // The search receives the column to fill and the Exit handler that checks a typed code. The
    // distinct keeps an entity with several matching relationship rows from being listed more than
    // once.
    Pesquisa(edtPecuaristaReceb, "CODIGO_ENTIDADE_RECEB",
             R"(select distinct e.codigo_entidade "Entidade", e.nome "Nome", e.cpf_cnpj "CPF_CNPJ"
  from talpo_ven.v_entidade e
  join talpo_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade
  join talpo_pec.pecuarista p on p.id_entidade = e.id_entidade
 where r.id_tipo_entidade = (select t.id_tipo_entidade from talpo_ven.tipo_entidade t where t.codigo = 5))",
             &TF_OrdemCompraDetalhe::edtPecuaristaRecebExit);
}

// Derives the owner's id and name from the code in the row. The id matters beyond this tab's
// display: the property search and the property check both read ID_ENTIDADE_PROPRIETARIO_RECEB,
// not the code.
void TF_OrdemCompraDetalhe::edtPecuaristaRecebExit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    const TField* codigo = ordem.FieldByName("CODIGO_ENTIDADE_RECEB");
    TField* proprietario = ordem.FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB");
    TField* nome = ordem.FieldByName("NOME_ENTIDADE_RECEB");
    // Without a code both derived columns are emptied, so the id of a former owner cannot go on
    // filtering the property search.
    if (SemCodigo(codigo)) {
        nome->Clear();
        proprietario->Clear();
        return;
    }
    // Must come before Q_Entidade is read: the id and the name below are taken from that query's
    // current row.
    AtivaEntidade(codigo->AsVariant());
    proprietario->SetAsVariant(Q_Entidade->FieldByName("ID_ENTIDADE")->AsVariant());
    // An answer of 0 means inactive. Abort leaves the handler by exception, so the type test and
    // the name below are not reached.
    if (u_talpo::EntidadeAtiva(proprietario->AsFloat()) == 0) {
        MessageDlg("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   mtError, {mbOK});
        Abort();
    }
    // The name is written only for an entity that has the owner type. Otherwise the user is told
    // and the name cleared, but unlike the inactive case this branch does not abort.
    if (TemTipoEntidade(proprietario->AsVariant(), "ID_TIPO_PROPRIETARIO")) {
        nome->SetAsString(Q_Entidade->FieldByName("NOME")->AsString());
    } else {
        MessageDlg("O Código selecionado não é um pecuarista válido! ", mtInformation, {mbOK});
        FocaSePuder(edtPecuaristaReceb);
        nome->Clear();
    }
}

void TF_OrdemCompraDetalhe::edtPecuaristaRecebKeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key == VK_F3) btnPecuaristaRecebClick(btnPecuaristaReceb);
}

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick(TComponent*) {
    // Done before the owner is tested, so the focus is on the property edit also when the search
    // is refused.
    FocaSePuder(edtPropriedadeReceb);
    if (SemCodigo(Ordem().FieldByName("CODIGO_ENTIDADE_RECEB"))) {
        MessageDlg("Informe o pecuarista!!", mtWarning, {mbOK});
        return;
    }
    // The owner's id comes from the database row, never from typed text.
    const TField* proprietario = Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB");
    // The "0" format gives plain digits without decimals or exponent, fit for the SQL text:
    // 1234567 becomes "1234567". A null id becomes the word null, and a comparison with null is
    // not true for any row, so the list comes up empty instead of the statement failing.
    const std::string dono = proprietario->IsNull() ? "null" : FormatFloat("0", proprietario->AsFloat());
    // A property is left out when its newest history row is of type 'B'; on equal dates the higher
    // id counts as newer. One blocked and later given another type is listed again, and one
    // without history yields ' ', which differs from 'B', so it is listed too.
    Pesquisa(edtPropriedadeReceb, "ID_PROPRIEDADE_RURAL_RECEB",
             R"(select p.id_propriedade_rural "Propriedade Rural", p.descricao "Descrição", p.cep "Cep",
       p.endereco || ' ' || p.numero "Endereço", p.telefone "Telefone"
  from talpo_pec.propriedade_rural p
 where p.id_entidade = )" + dono + R"(
   and nvl((select h.tipo
              from talpo_pec.historico_bloqueio_propriedade h
             where h.id_propriedade_rural = p.id_propriedade_rural
             order by h.data desc, h.id_historico_bloqueio desc
             limit 1), ' ') <> 'B')",
             &TF_OrdemCompraDetalhe::edtPropriedadeRecebExit);
}

void TF_OrdemCompraDetalhe::edtPropriedadeRecebExit(TComponent*) {
    TQuery& ordem = LinhaEmEdicao();
    const TField* propriedade = ordem.FieldByName("ID_PROPRIEDADE_RURAL_RECEB");
    TField* descricao = ordem.FieldByName("DESC_PROPRIEDADE_RECEBIMENTO");
    // No property means nothing to validate: the description is emptied and the checks below are
    // skipped.
    if (SemCodigo(propriedade)) {
        descricao->Clear();
        return;
    }
    const double id = propriedade->AsFloat();
    // Both checks borrow the order window, its validation method and its query. When that window
    // does not exist they are skipped and just the description is looked up.
    if (F_OrdemCompra) {
        // The property is checked against the owner's id in the row. A refusal puts the focus back
        // and aborts, so the description is not updated.
        if (!F_OrdemCompra->ValidaPropriedade(ordem.FieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")->AsFloat(), id)) {
            FocaSePuder(edtPropriedadeReceb);
            Abort();
        }
        TQuery* bloqueio = F_OrdemCompra->Q_VerificaSituacao;
        // Closed before the parameter changes, so that Open asks again for this property instead
        // of keeping the rows of the one checked before.
        bloqueio->Close();
        bloqueio->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(id);
        bloqueio->Open();
        // Refuses a block that is not approved: type "B" with approval "A" passes, "B" with
        // another approval value is stopped, and a property without a row passes.
        if (!bloqueio->IsEmpty() && bloqueio->FieldByName("Tipo")->AsString() == "B" &&
            bloqueio->FieldByName("SITUACAO_APROVACAO")->AsString() != "A") {
            Application->MessageBox("Atenção! Propriedade Rural Bloqueada!\rMotivo: " +
                                        bloqueio->FieldByName("Motivo")->AsString(),
                                    "Atenção", MB_OK | MB_ICONWARNING);
            FocaSePuder(edtPropriedadeReceb);
            Abort();
        }
    }
    // Reached after the checks have passed, or at once without the order window; the text is read
    // from the property table by id.
    descricao->SetAsVariant(u_talpo::BuscaValor("talpo_pec.propriedade_rural", "descricao", "id_propriedade_rural",
                                                "", Variant(id)));
}

void TF_OrdemCompraDetalhe::edtPropriedadeRecebKeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key == VK_F3) btnPropriedadeRecebClick(btnPropriedadeReceb);
}

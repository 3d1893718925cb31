/*
 * Lets the user complete the supplier row open in the contract window's Q_Fornecedor by choosing a
 * rancher and then one of his rural properties. The rancher's code, typed or found by search, is
 * resolved to a name and id, and that same row supplies the parameters of the property list. Ok
 * copies the chosen property into the row and posts it; cancelling or closing discards a row still
 * being edited. The dialog holds no supplier data of its own, so F_ContratoFornecimentoMPDetalhe
 * and its query must exist before it is shown.
 */
#include "masterdata/TF_ContratoFornecimentoMPDetalheFornecedor.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_ContratoFornecimentoMP.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using framework::EmEdicao;

void TF_ContratoFornecimentoMPDetalheFornecedor::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_ContratoFornecimentoMPDetalheFornecedor");
    SetCaption("Contrato Fornecimento de Matéria-Prima - Detalhe - Fonecedores");
    btnOk = masterdata::Botao(this, ToolBar1, "btnOk", "&Ok");
    btnOk->OnClick = [this](TComponent* s) { btnOkClick(s); };
    // The base's exit button searches here.
    B_Sair->SetCaption("&Localizar");
    // The inherited exit button reruns the property search instead of leaving, so the dialog is
    // left through btnOk, btnCancelar or the window's own close.
    B_Sair->OnClick = [this](TComponent* s) { B_LocalizarClick(s); };
    btnCancelar = masterdata::Botao(this, ToolBar1, "btnCancelar", "&Cancelar");
    btnCancelar->OnClick = [this](TComponent* s) { btnCancelarClick(s); };

    // Created without a dataset because the row belongs to another window; FormShow connects it
    // each time.
    DS_Fornecedor = masterdata::Fonte(this, "DS_Fornecedor", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alTop);
    masterdata::Rotulo(this, painel, "Label1", "Fornecedor");
    DBEditCodigoPecuarista =
        masterdata::Campo<TDBEdit>(this, painel, "DBEditCodigoPecuarista", DS_Fornecedor, "codigo_pecuarista");
    DBEditCodigoPecuarista->OnExit = [this](TComponent* s) { DBEditCodigoPecuaristaExit(s); };
    DBEditCodigoPecuarista->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3) btnPecuaristaClick(s);
    };
    btnPecuarista = masterdata::Botao(this, painel, "btnPecuarista");
    btnPecuarista->OnClick = [this](TComponent* s) { btnPecuaristaClick(s); };
    DBTextNomePecuarista = masterdata::Campo<TDBText>(this, painel, "DBTextNomePecuarista", DS_Fornecedor, "nome_pecuarista");

    // Lists the rancher's properties except those already stored for this contract, so the same
    // property cannot be picked twice. The left joins keep a property whose postal code or city is
    // not registered; its city and state just stay blank.
    Q_Propriedades = masterdata::Consulta(this, "Q_Propriedades", R"(select pr.id_propriedade_rural, pr.descricao,
       ci.descricao cidade, ci.uf estado
  from talpo_pec.propriedade_rural pr
  join talpo_ven.entidade e on e.id_entidade = pr.id_entidade
  left join talpo_fin.cep cep on cep.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cep.id_cidade
 where e.codigo_entidade = :CODIGO_PECUARISTA
   and not exists (select 1 from talpo_pec.contrato_mp_propriedades p
                    where p.id_contrato_mp = :ID_CONTRATO_MP and p.id_propriedade_rural = pr.id_propriedade_rural)
 order by pr.id_propriedade_rural)");
    DS_Propriedades = masterdata::Fonte(this, "DS_Propriedades", Q_Propriedades);
    TGroupBox* grupo = masterdata::Grupo(this, this, "GroupBox_Propriedades", "Propriedades Rurais");
    grupo->SetAlign(alClient);
    DBGridPropriedades = masterdata::GradeLista(this, grupo, "DBGridPropriedades", DS_Propriedades,
                                                {{"id_propriedade_rural", "Código"},
                                                 {"descricao", "Descrição"},
                                                 {"cidade", "Cidade"},
                                                 {"estado", "Estado"}});
    DBGridPropriedades->OnDblClick = [this](TComponent* s) { btnOkClick(s); };
    SetActiveControl(DBEditCodigoPecuarista);
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

// Fetched anew on each call rather than kept in a field, so the dialog works on whatever query the
// contract window holds at that moment.
TQuery* TF_ContratoFornecimentoMPDetalheFornecedor::Fornecedor() const {
    return F_ContratoFornecimentoMPDetalhe->Q_Fornecedor;
}

void TF_ContratoFornecimentoMPDetalheFornecedor::FormShow(TComponent* Sender) {
    // Connected before the base's FormShow runs, so the bound controls already have their row by
    // then.
    DS_Fornecedor->SetDataSet(Fornecedor());
    TF_Single_Form5::FormShow(Sender);
    CarregaPropriedades();
}

void TF_ContratoFornecimentoMPDetalheFornecedor::CarregaPropriedades() {
    // The query is closed first so that reopening it runs with the new rancher and contract; an
    // open result would still show the previous rancher's properties.
    Q_Propriedades->Close();
    Q_Propriedades->ParamByName("CODIGO_PECUARISTA")->SetAsFloat(Fornecedor()->FieldByName("codigo_pecuarista")->AsFloat());
    Q_Propriedades->ParamByName("ID_CONTRATO_MP")->SetAsFloat(Fornecedor()->FieldByName("id_contrato_mp")->AsFloat());
    Q_Propriedades->Open();
}

void TF_ContratoFornecimentoMPDetalheFornecedor::B_LocalizarClick(TComponent*) { CarregaPropriedades(); }

void TF_ContratoFornecimentoMPDetalheFornecedor::DBEditCodigoPecuaristaExit(TComponent*) {
    TQuery* fornecedor = Fornecedor();
    TField* codigo = fornecedor->FieldByName("codigo_pecuarista");
    // Without a valid rancher the name, the id and the property list go together. The closed list
    // also makes btnOkClick return without posting.
    auto limpa = [fornecedor, this] {
        fornecedor->FieldByName("nome_pecuarista")->Clear();
        fornecedor->FieldByName("id_pecuarista")->Clear();
        Q_Propriedades->Close();
    };
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        limpa();
        return;
    }
    double id = 0;
    std::string nome;
    if (!masterdata::BuscaPecuarista(this, codigo->AsFloat(), id, nome)) {
        MessageDlg("Atenção! Pecuarista não encontrado no Sistema! ", mtError, {mbOK});
        limpa();
        if (DBEditCodigoPecuarista->CanFocus()) DBEditCodigoPecuarista->SetFocus();
        // Abort leaves by exception, so the name and id below are not written for an unknown code.
        Abort();
    }
    fornecedor->FieldByName("nome_pecuarista")->SetAsString(nome);
    fornecedor->FieldByName("id_pecuarista")->SetAsFloat(id);
    CarregaPropriedades();
}

void TF_ContratoFornecimentoMPDetalheFornecedor::btnPecuaristaClick(TComponent* Sender) {
    const Variant codigo = masterdata::PesquisaPecuarista();
    if (codigo.IsNull()) return;
    if (!EmEdicao(Fornecedor())) Fornecedor()->Edit();
    Fornecedor()->FieldByName("codigo_pecuarista")->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit handler is called by hand
    // to fill the name, the id and the property list.
    DBEditCodigoPecuaristaExit(Sender);
}

void TF_ContratoFornecimentoMPDetalheFornecedor::btnOkClick(TComponent*) {
    if (!Q_Propriedades->Active() || Q_Propriedades->IsEmpty()) return;
    TQuery* fornecedor = Fornecedor();
    if (!EmEdicao(fornecedor)) fornecedor->Edit();
    fornecedor->FieldByName("id_propriedade_rural")->SetValue(Q_Propriedades->FieldByName("id_propriedade_rural")->AsVariant());
    // A supplier added here goes in as not the principal one.
    fornecedor->FieldByName("principal")->SetAsFloat(0);
    // Posting takes the row out of edit state before the dialog closes; otherwise FormClose would
    // cancel it.
    fornecedor->Post();
    SetModalResult(mrOk);
}

void TF_ContratoFornecimentoMPDetalheFornecedor::btnCancelarClick(TComponent*) {
    if (EmEdicao(Fornecedor())) Fornecedor()->Cancel();
    SetModalResult(mrCancel);
}

// However the dialog closes, no half-typed supplier row stays behind.
void TF_ContratoFornecimentoMPDetalheFornecedor::FormClose(TComponent*, TCloseAction&) {
    if (EmEdicao(Fornecedor())) Fornecedor()->Cancel();
}

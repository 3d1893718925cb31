/*
 * Shows one settlement, lets its ICMS statement be edited and keeps the payment rows that split
 * its net value. FormShow ties the controls to the list's current row and loads the rows of that
 * settlement. The include, change and delete buttons share one handler, which opens the row window
 * on Q_FormaPagamento and reads the rows again when it ends. Events on that query complete a new
 * row and, with the unified chart of accounts, refuse a ledger account the company may not charge.
 * That check reads a setting from the row window, so F_AcertoDetalheItem must point to it while a
 * row is posted.
 */
#include "purchaseorders/TF_AcertoDetalhe.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_AcertoDetalheItem.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using framework::Botao;
using framework::Campo;
using framework::Rotulo;

// A fragment and not a whole query: the text around it must name the budget item table em and bind
// :codigo_empresa, which appears twice. If company 3 is a branch of company 1, an item passes for
// company 3 when its code equals the account code of a childless account of either 3 or 1. Both
// the lookup in the row window and the check before posting use this text, so what the lookup
// offers is also what the post accepts.
const char* const TF_AcertoDetalhe::kContaContabilDaEmpresa = R"(exists (select 1 from talpo_fis.conta_contabil c
                where c.conta = em.codigo_empenho
                  and (c.codigo_empresa = :codigo_empresa
                       or c.codigo_empresa in (select f.codigo_empresa from talpo_fis.filial f
                                                where f.codigo_empresa_filial = :codigo_empresa))
                  and pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0))";

namespace {

// The left joins keep a payment row in the list even when its form, title kind or budget item is
// not filled in; inner joins would hide such a row. The joined descriptions are for display and
// are not among the columns written back.
constexpr const char* kFormaPagamento = R"(select f.id_acerto_forma_pagamento, f.id_acerto, f.codigo_forma_pagamento,
       fp.descricao descricao_forma, fp.dias, f.sequencial_especie_titulo, e.codigo_especie,
       e.descricao descricao_especie, f.data, f.percentagem, f.valor, f.codigo_empenho,
       em.descricao descricao_empenho, f.situacao_pagamento, f.sequencial_titulo_pagar
  from talpo_pec.acerto_forma_pagamento f
  left join talpo_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento
  left join talpo_fin.especie_titulo e on e.sequencial_especie_titulo = f.sequencial_especie_titulo
  left join talpo_ger.empenho em on em.codigo_empenho = f.codigo_empenho
 where f.id_acerto = :id_acerto
   and f.situacao_pagamento = 'C'
 order by f.id_acerto_forma_pagamento)";

// A ledger account the settlement's company may charge: an active financial
// budget item whose code is such an account.
std::string SqlContaContabilValida() {
    // The text ends in "and" so that the shared condition completes it. It selects a constant
    // because the caller only asks whether a row exists.
    return std::string(R"(select 1
  from talpo_ger.empenho em
 where em.codigo_empenho = :codigo_empenho
   and em.ativo = 1
   and em.tipo_empenho_financeiro = 1
   and )") + TF_AcertoDetalhe::kContaContabilDaEmpresa;
}

// Adds a caption and a read-only text for one field. The label's name is derived from the text's,
// so "DBTextNfp" gets "LabelDBTextNfp", and distinct field names give distinct label names.
void Valor(TComponent* owner, TWinControl* parent, TDataSource* fonte, const char* nome, const char* rotulo,
           const char* campo) {
    Rotulo(owner, parent, (std::string("Label") + nome).c_str(), rotulo);
    Campo<TDBText>(owner, parent, nome, fonte, campo);
}

} // namespace

void TF_AcertoDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_AcertoDetalhe");
    SetCaption("Detalhe Acerto");
    // Created without a dataset, since the settlement list is known only when the form is shown;
    // FormShow connects it.
    DS_Acerto = framework::Fonte(this, "DS_Acerto", nullptr);

    TPanel* cabecalho = framework::Painel(this, this, "Panel1");
    Rotulo(this, cabecalho, "Label1", "Data");
    DBEditData = Campo<TDBEdit>(this, cabecalho, "DBEditData", DS_Acerto, "data");
    Rotulo(this, cabecalho, "Label2", "Pecuarista");
    DBEditPecuarista = Campo<TDBEdit>(this, cabecalho, "DBEditPecuarista", DS_Acerto, "codigo_entidade");
    SpeedButton4 = Botao(this, cabecalho, "SpeedButton4");
    DBTextPecuarista = Campo<TDBText>(this, cabecalho, "DBTextPecuarista", DS_Acerto, "proprietario");
    Rotulo(this, cabecalho, "Label3", "Propriedade Rural");
    DBEditPropriedade = Campo<TDBEdit>(this, cabecalho, "DBEditPropriedade", DS_Acerto, "id_propriedade_rural");
    SpeedButton5 = Botao(this, cabecalho, "SpeedButton5");
    DBTextPropriedade = Campo<TDBText>(this, cabecalho, "DBTextPropriedade", DS_Acerto, "descricao");
    // The settlement's date, rancher and property are the packages': shown only.
    for (TDBEdit* e : {DBEditData, DBEditPecuarista, DBEditPropriedade}) e->SetReadOnly(true);

    GroupFaturamento = framework::Grupo(this, this, "GroupFaturamento", "Faturamento");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextValorBruto", "Valor Bruto", "valor_bruto");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextIcmsOrigem", "ICMS Origem", "icms_origem");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextNfp", "NFP", "nfp");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextDesconto", "Desconto", "valor_funrural");
    Rotulo(this, GroupFaturamento, "LabelAliquota", "2.3");
    Rotulo(this, GroupFaturamento, "LabelPorcento", "%");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextAdiantamentos", "Adiantamentos", "valor_adiantamento");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextLiquido", "Líquido", "valor_liquido");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextIrrf", "IRRF", "valor_irrf");
    Valor(this, GroupFaturamento, DS_Acerto, "DBTextCsll", "CSLL", "valor_csll");

    GroupPagamento = framework::Grupo(this, this, "GroupPagamento", "Pagamento");
    Q_FormaPagamento = framework::Consulta(this, "Q_FormaPagamento", kFormaPagamento);
    // Only columns of acerto_forma_pagamento are written. An update leaves the key, the settlement
    // and the situation as they were, and finds its row by the key's value from before the edit.
    UPD_FormaPagamento = framework::Gravacao(
        this, Q_FormaPagamento, "UPD_FormaPagamento",
        R"(insert into talpo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
       sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)
values (:id_acerto_forma_pagamento, :id_acerto, :codigo_forma_pagamento, :sequencial_especie_titulo, :data,
        :percentagem, :valor, :codigo_empenho, :situacao_pagamento))",
        R"(update talpo_pec.acerto_forma_pagamento
   set codigo_forma_pagamento = :codigo_forma_pagamento, sequencial_especie_titulo = :sequencial_especie_titulo,
       data = :data, percentagem = :percentagem, valor = :valor, codigo_empenho = :codigo_empenho
 where id_acerto_forma_pagamento = :OLD_id_acerto_forma_pagamento)",
        "delete from talpo_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = :OLD_id_acerto_forma_pagamento");
    Q_FormaPagamento->AfterOpen = [this](TDataSet* d) { Q_FormaPagamentoAfterOpen(d); };
    Q_FormaPagamento->AfterInsert = [this](TDataSet* d) { Q_FormaPagamentoAfterInsert(d); };
    Q_FormaPagamento->BeforePost = [this](TDataSet* d) { Q_FormaPagamentoBeforePost(d); };
    DS_FormaPagamento = framework::Fonte(this, "DS_FormaPagamento", Q_FormaPagamento);
    DBGrid2 = framework::Grade(this, GroupPagamento, "DBGrid2", DS_FormaPagamento,
                               {{"descricao_forma", "Forma"},
                                {"codigo_especie", "Espécie"},
                                {"percentagem", "Porcentagem"},
                                {"data", "Vencimento"},
                                {"valor", "Valor"}});
    DBGrid2->OnDblClick = [this](TComponent* s) { DBGrid2DblClick(s); };
    SpeedButton1 = Botao(this, GroupPagamento, "SpeedButton1", "Incluir");
    SpeedButton2 = Botao(this, GroupPagamento, "SpeedButton2", "Alterar");
    SpeedButton3 = Botao(this, GroupPagamento, "SpeedButton3", "Excluir");
    // One handler serves the three buttons and compares Sender with them, so a new button wired to
    // it would be taken for a change unless the handler is extended.
    for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };

    GroupIcms = framework::Grupo(this, this, "GroupIcms", "Demonstrativo de ICMS");
    Rotulo(this, GroupIcms, "LabelDataIcms", "Data");
    Campo<TDBEdit>(this, GroupIcms, "DBEditDataIcms", DS_Acerto, "data_icms");
    Rotulo(this, GroupIcms, "LabelCidadeIcms", "Cidade");
    Campo<TDBEdit>(this, GroupIcms, "DBEditCidadeIcms", DS_Acerto, "cidade_icms");
    Rotulo(this, GroupIcms, "LabelEspecieIcms", "Espécie");
    Campo<TDBEdit>(this, GroupIcms, "DBEditEspecieIcms", DS_Acerto, "especie_icms");
    Rotulo(this, GroupIcms, "LabelSerieIcms", "Série");
    Campo<TDBEdit>(this, GroupIcms, "DBEditSerieIcms", DS_Acerto, "serie_icms");
    Rotulo(this, GroupIcms, "LabelDocumentosIcms", "Documentos");
    Campo<TDBEdit>(this, GroupIcms, "DBEditDocumentosIcms", DS_Acerto, "documento_icms");

    B_Novo->SetVisible(false);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// The data source is connected before the framework's FormShow so that the controls already have a
// dataset when it runs. The payment rows come last because their query takes the key of the
// current settlement. The form is reused, so without this reload it would show the rows of the
// settlement opened before.
void TF_AcertoDetalhe::FormShow(TComponent* Sender) {
    DS_Acerto->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    ReabreFormaPagamento();
}

void TF_AcertoDetalhe::ReabreFormaPagamento() {
    // The parameter takes effect only when the query runs, hence the close, bind, open order.
    // MainTable must stand on the settlement whose rows are wanted.
    Q_FormaPagamento->Close();
    Q_FormaPagamento->ParamByName("id_acerto")->SetValue(MainTable->FieldByName("id_acerto")->AsVariant());
    Q_FormaPagamento->Open();
}

// Include, change and delete of a payment row, told apart by the button.
// The row's window lives for the one action; the rows are read again after
// it, whatever its outcome.
void TF_AcertoDetalhe::SpeedButton1Click(TComponent* Sender) {
    // The include button's state decides for all three actions, and for the grid's double click as
    // well, which ends up here.
    if (!SpeedButton1->Enabled()) return;
    // Payment rows carry the key of their settlement and are stored at once, so a settlement still
    // being inserted is saved first. Saving ends the insert state, and Edit puts the settlement
    // back into editing.
    if (MainTable->State() == TDataSetState::dsInsert) {
        Grava();
        MainTable->Edit();
    }
    const bool inclui = Sender == SpeedButton1;
    // Change and delete need a current row; with a closed or empty query there is none, and
    // nothing happens. Include goes on even when the list is empty.
    if (!inclui && (!Q_FormaPagamento->Active() || Q_FormaPagamento->IsEmpty())) return;
    ordemcompra::JanelaDoPasso<TF_AcertoDetalheItem> item(NewForm<TF_AcertoDetalheItem>(this));
    // Set before the action starts, because posting the row fires Q_FormaPagamentoBeforePost,
    // which reads the chart setting through this pointer. Were it still null, the account check
    // would be skipped.
    F_AcertoDetalheItem = item.get();
    // Does the closing work in a destructor so that it also runs when the action leaves by an
    // exception, such as the Abort of a refused post. It is declared after item and so destroyed
    // before it: the pointer is cleared while the window still exists.
    struct Reabre {
        TF_AcertoDetalhe& detalhe;
        ~Reabre() {
            detalhe.F_AcertoDetalheItem = nullptr;
            // A destructor that lets an exception out while another is in flight ends the program,
            // so errors of the reload stay here.
            try {
                detalhe.ReabreFormaPagamento();
                // The settlement returns to edit state if the action left it in another, so the
                // user can go on with the ICMS statement.
                if (!ordemcompra::EmEdicaoOuInsercao(detalhe.MainTable)) detalhe.MainTable->Edit();
            } catch (...) {
            }
        }
    } reabre{*this};
    // Include is the first case, delete the second, and what remains is a change.
    if (inclui)
        item->NovoRegistro(Q_FormaPagamento);
    else if (Sender == SpeedButton3)
        item->ExcluiRegistro(Q_FormaPagamento, true, 0);
    else
        item->AlteraRegistro(Q_FormaPagamento);
}

// Passes the change button as sender, since the handler would not recognise the grid as one of its
// three buttons.
void TF_AcertoDetalhe::DBGrid2DblClick(TComponent*) { SpeedButton1Click(SpeedButton2); }

void TF_AcertoDetalhe::Q_FormaPagamentoAfterOpen(TDataSet*) {
    // Percentages are shown like amounts, with two decimals. The formats are set again at each
    // open, which happens after every row action.
    for (const char* campo : {"PERCENTAGEM", "VALOR"})
        Q_FormaPagamento->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
}

// A new row belongs to this settlement and is shown with the current ones.
void TF_AcertoDetalhe::Q_FormaPagamentoAfterInsert(TDataSet* DataSet) {
    // The key is drawn from the database sequence as soon as the row is inserted, before the user
    // fills it in; a cancelled include therefore leaves a gap in the numbers.
    DataSet->FieldByName("id_acerto_forma_pagamento")
        ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_acerto_forma_pagamento"));
    DataSet->FieldByName("id_acerto")->SetValue(MainTable->FieldByName("id_acerto")->AsVariant());
    // The query lists only rows in situation "C", so without this value a new row would vanish
    // from the grid at the next reload.
    DataSet->FieldByName("situacao_pagamento")->SetAsString("C");
}

// Last check before a payment row is stored. It applies only while the row window is open and the
// unified chart setting is 1; otherwise the item is an ordinary budget item and passes. A row
// without an item passes too.
void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost(TDataSet* DataSet) {
    if (!F_AcertoDetalheItem || F_AcertoDetalheItem->plano_contas_unificado != 1) return;
    const TField* empenho = DataSet->FieldByName("codigo_empenho");
    if (empenho->IsNull()) return;
    auto conta = ordemcompra::AbreConsulta(SqlContaContabilValida(),
                                           {{"codigo_empenho", empenho->AsVariant()},
                                            {"codigo_empresa", MainTable->FieldByName("Empresa")->AsVariant()}});
    // A returned row means the account is active, financial and chargeable by the settlement's
    // company. No row covers every other case, an unknown code included, which is why one message
    // names several causes.
    if (!conta->IsEmpty()) return;
    MessageDlg("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
               "configurá-la no cadastro de Plano de Contas! ",
               mtError, {mbOK});
    // Abort raises the silent exception, which stops the post without a second message; a plain
    // return would let the row be stored.
    Abort();
}

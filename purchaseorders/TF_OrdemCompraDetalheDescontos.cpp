// The order detail's discount-tables tab: the order's copy of the company's
// discount table, one percentage per classification, typification and
// quality. Rows are copied in through the insert dialog (each committed on
// its own) and a copied row's percentage changed in the change window.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchaseorders/TF_TabelaDescontoDetalhe.h"

using namespace platform;
using ordemcompra::JanelaDoPasso;

// Prepares the tab without opening its query; ReabreTabelaDesconto does that once the order is
// known. The buttons, grid and query used here must already exist.
void TF_OrdemCompraDetalhe::LigaTabelaDesconto() {
    btnIncluirTabelaDesconto->OnClick = [this](TComponent* s) { btnIncluirTabelaDescontoClick(s); };
    btnAlterarTabelaDesconto->OnClick = [this](TComponent* s) { btnAlterarTabelaDescontoClick(s); };
    DBGridTabelaDesconto->OnDblClick = [this](TComponent* s) { tbvTabelaDescontoDblClick(s); };

    // The percentage comes from the order's copy (o), the company, classification and quality from
    // the table it was copied from (t). Changing it therefore leaves the company's table as it is.
    // The left joins keep a row whose description is missing.
    Q_TabelaDesconto->SQL().SetText(R"(select o.id_ordem_compra_tabela_desconto, o.id_tabela_desconto, o.id_ordem_compra_gado,
       o.percentual_desconto, o.data_criacao, o.usuario_criacao, o.data_alteracao, o.usuario_alteracao,
       t.codigo_empresa, lpad(cast(t.codigo_empresa as varchar), 2, '0') || ' - ' || em.razao_social empresa,
       t.id_classificacao_pesagem, c.descricao classificacao, c.peso_inicial, c.peso_final,
       c.id_especie_gado, e.descricao especie, t.id_tipificacao_gado, tg.descricao descricao_tipificacao,
       t.id_qualidade_carcaca, q.descricao qualidade
  from talpo_pec.ordem_compra_tabela_desconto o
  join talpo_pec.tabela_desconto t on t.id_tabela_desconto = o.id_tabela_desconto
  left join talpo_fis.empresa em on em.codigo_empresa = t.codigo_empresa
  left join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem
  left join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  left join talpo_pec.tipificacao_gado tg on tg.id_tipificacao_gado = t.id_tipificacao_gado
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = t.id_qualidade_carcaca
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by e.descricao, c.descricao, t.id_tipificacao_gado, t.id_qualidade_carcaca, o.id_ordem_compra_tabela_desconto)");
    // Only the order's percentage is written, stamped with the change.
    UPD_TabelaDesconto = framework::Gravacao(this, Q_TabelaDesconto, "UPD_TabelaDesconto", "",
        R"(update talpo_pec.ordem_compra_tabela_desconto
   set percentual_desconto = :percentual_desconto, data_alteracao = talpo.data_servidor(),
       usuario_alteracao = upper(session_user)
 where id_ordem_compra_tabela_desconto = :old_id_ordem_compra_tabela_desconto)",
        "");
    Q_TabelaDesconto->AfterOpen = [this](TDataSet* d) { Q_TabelaDescontoAfterOpen(d); };
    // A changed percentage is written first and then refreshes the lots'
    // totals, as a saved lot does: the totals read the new percentage.
    Q_TabelaDesconto->AfterPost = [this](TDataSet*) {
        // A write that throws leaves the handler here, so neither the totals nor the daily balance
        // is refreshed from a percentage that was not stored.
        Q_TabelaDesconto->ApplyUpdates();
        Q_TabelaDesconto->CommitUpdates();
        ReabreTotais();
        ReprocessaSaldoDiario();
    };

    // Nothing is typed in the grid; a double click or the change button opens the window instead.
    // Selecting whole rows shows which one it will take.
    DBGridTabelaDesconto->SetReadOnly(true);
    DBGridTabelaDesconto->SetOptions(DBGridTabelaDesconto->Options() | dgRowSelect);
    // The field names must match the names and aliases of the query above, and the order here is
    // the order on screen.
    const std::pair<const char*, const char*> colunas[] = {
        {"especie", "Espécie"},           {"classificacao", "Classificação"},
        {"peso_inicial", "Peso Inicial"}, {"peso_final", "Peso Final"},
        {"id_tipificacao_gado", "Tipificação"}, {"descricao_tipificacao", "Descrição Tipificação"},
        {"qualidade", "Qualidade"},       {"percentual_desconto", "% Desconto"},
        {"data_alteracao", "Data Alteração"}, {"usuario_alteracao", "Usuário Alteração"},
        {"data_criacao", "Data Criação"}, {"usuario_criacao", "Usuário Criação"}};
    for (const auto& [campo, titulo] : colunas) {
        TColumn* coluna = DBGridTabelaDesconto->Columns().Add();
        coluna->FieldName = campo;
        coluna->Title.Caption = titulo;
    }
}

void TF_OrdemCompraDetalhe::Q_TabelaDescontoAfterOpen(TDataSet* DataSet) {
    // Weights show three places and the percentage two; the stored values are not rounded.
    DataSet->FieldByName("percentual_desconto")->SetDisplayFormat("##,###,##0.00");
    DataSet->FieldByName("peso_inicial")->SetDisplayFormat("##,###,##0.000");
    DataSet->FieldByName("peso_final")->SetDisplayFormat("##,###,##0.000");
}

// Closing first makes the query run again with the current order's key, which is how rows written
// outside this dataset appear in the grid.
void TF_OrdemCompraDetalhe::ReabreTabelaDesconto() {
    Q_TabelaDesconto->Close();
    Q_TabelaDesconto->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_TabelaDesconto->Open();
}

void TF_OrdemCompraDetalhe::btnIncluirTabelaDescontoClick(TComponent*) {
    // Checked here too, so a call that does not come from a click on the button respects its
    // disabled state.
    if (!btnIncluirTabelaDesconto->Enabled()) return;
    {
        // The inner block ends the dialog's holder before the list is read again.
        JanelaDoPasso<TF_OrdemCompraDetalheInsereTabelaDesconto> janela(
            NewForm<TF_OrdemCompraDetalheInsereTabelaDesconto>(this));
        janela->ShowModal();
    }
    // Reopened however the dialog was closed, since rows it committed one by one exist even if the
    // user then cancelled.
    ReabreTabelaDesconto();
}

void TF_OrdemCompraDetalhe::btnAlterarTabelaDescontoClick(TComponent*) {
    // The double click on the grid ends up here as well, and without this test it would open the
    // window while the button is disabled.
    if (!btnAlterarTabelaDesconto->Enabled()) return;
    if (!Q_TabelaDesconto->Active() || Q_TabelaDesconto->IsEmpty()) return;
    {
        JanelaDoPasso<TF_TabelaDescontoDetalhe> janela(NewForm<TF_TabelaDescontoDetalhe>(this));
        // The window is limited to changing the current row: the two buttons are hidden before it
        // is shown.
        janela->Grava1->SetVisible(false);
        janela->B_Novo->SetVisible(false);
        // The window receives this dataset itself, so a post on it runs the AfterPost set in
        // LigaTabelaDesconto, with the write and the refresh of the totals.
        janela->AlteraRegistro(Q_TabelaDesconto);
    }
    // The change date and user are set by the update statement in the database, so they appear in
    // the grid only after reading again.
    ReabreTabelaDesconto();
}

// Goes through the button's handler, so its checks for a disabled button and an empty list hold
// here too.
void TF_OrdemCompraDetalhe::tbvTabelaDescontoDblClick(TComponent* Sender) { btnAlterarTabelaDescontoClick(Sender); }

/*
 * Edits one price-index row of a contract on the base's MainTable. Choosing an index brings its
 * description and its segmentar value into the row; that value decides through RegraRegiao whether
 * a region may be given, and PropoeEstado may then fill in the state from the index's quotes. The
 * search buttons only put a code in the field and run the matching exit handler, so typed and
 * searched codes go through the same checks. PropoeEstado also reads the validity dates of the
 * contract open in F_ContratoFornecimentoMPDetalhe.
 */
#include "masterdata/TF_ContratoFornecimentoMPDetalheIndicadores.h"

#include "helpers/U_TALPO.h"
#include "masterdata/Componentes.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/data/DataSource.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"

using namespace platform;
using framework::EmEdicao;

void TF_ContratoFornecimentoMPDetalheIndicadores::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_ContratoFornecimentoMPDetalheIndicadores");
    SetCaption("Contrato Fornecimento de Matéria-Prima - Detalhe - Indicadores");
    DS_Indice = masterdata::Fonte(this, "DS_Indice", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);
    masterdata::Rotulo(this, painel, "Label1", "Indicador");
    DBEditIndice = masterdata::Campo<TDBEdit>(this, painel, "DBEditIndice", DS_Indice, "id_indice_mp");
    DBEditIndice->OnExit = [this](TComponent* s) { DBEditIndiceExit(s); };
    DBEditIndice->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3) btnIndiceClick(s);
    };
    btnIndice = masterdata::Botao(this, painel, "btnIndice");
    btnIndice->OnClick = [this](TComponent* s) { btnIndiceClick(s); };
    DBTextIndice = masterdata::Campo<TDBText>(this, painel, "DBTextIndice", DS_Indice, "descricao_indice");
    masterdata::Rotulo(this, painel, "Label2", "Estado");
    DBComboBoxUF = masterdata::Campo<TDBComboBox>(this, painel, "DBComboBoxUF", DS_Indice, "uf");
    // The drop-down-list style allows only the states that EstadosCompra puts in Items, with no
    // free typing.
    DBComboBoxUF->SetStyle(csDropDownList);
    masterdata::EstadosCompra(DBComboBoxUF->Items);
    masterdata::Rotulo(this, painel, "Label3", "Região");
    DBEditRegiao = masterdata::Campo<TDBEdit>(this, painel, "DBEditRegiao", DS_Indice, "id_regiao_compra_materia_prima");
    DBEditRegiao->OnExit = [this](TComponent* s) { DBEditRegiaoExit(s); };
    btnRegiao = masterdata::Botao(this, painel, "btnRegiao");
    btnRegiao->OnClick = [this](TComponent* s) { btnRegiaoClick(s); };
    DBTextRegiao = masterdata::Campo<TDBText>(this, painel, "DBTextRegiao", DS_Indice, "descricao_regiao");
    SetActiveControl(DBEditIndice);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_ContratoFornecimentoMPDetalheIndicadores::FormShow(TComponent* Sender) {
    DS_Indice->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    // Comes after the dataset is connected, since it reads segmentar from the row, and makes the
    // region controls fit an existing row from the start.
    RegraRegiao();
}

void TF_ContratoFornecimentoMPDetalheIndicadores::RegraRegiao() {
    // An index with segmentar "E" is quoted by state alone, so the region is locked and greyed.
    // Any other value, an empty one included, leaves the region open.
    const bool porEstado = MainTable->FieldByName("segmentar")->AsString() == "E";
    DBEditRegiao->SetEnabled(!porEstado);
    btnRegiao->SetEnabled(!porEstado);
    DBEditRegiao->SetColor(porEstado ? clBtnFace : clWindow);
    // A region left over from an earlier index would stay in a row where the user can no longer
    // reach it, so it is removed. The test for null avoids putting a row into edit state when
    // there is nothing to clear.
    if (porEstado && !MainTable->FieldByName("id_regiao_compra_materia_prima")->IsNull()) {
        if (!EmEdicao(MainTable)) MainTable->Edit();
        MainTable->FieldByName("id_regiao_compra_materia_prima")->Clear();
        MainTable->FieldByName("descricao_regiao")->Clear();
    }
}

void TF_ContratoFornecimentoMPDetalheIndicadores::DBEditIndiceExit(TComponent*) {
    TField* indice = MainTable->FieldByName("id_indice_mp");
    // An empty or zero code only clears the description; the segmentar value, the state and the
    // region stay as they were.
    if (indice->IsNull() || indice->AsFloat() == 0) {
        MainTable->FieldByName("descricao_indice")->Clear();
        return;
    }
    const auto registro = u_talpo::BuscaRegistro("talpo_pec.indice_preco_mp", "descricao, segmentar",
                                                 "id_indice_preco_mp", "", indice->AsVariant());
    if (!registro) {
        MessageDlg("Atenção! Indicador não cadastrado!", mtError, {mbOK});
        MainTable->FieldByName("descricao_indice")->Clear();
        Abort();
    }
    MainTable->FieldByName("descricao_indice")->SetAsString(registro->ParamByName("descricao")->AsString());
    // Must be set before RegraRegiao, which reads it from the row and would otherwise apply the
    // rule of the previous index.
    MainTable->FieldByName("segmentar")->SetAsString(registro->ParamByName("segmentar")->AsString());
    RegraRegiao();
    PropoeEstado();
}

// The state of the index's quotes within the contract's validity, when they come from one state only.
void TF_ContratoFornecimentoMPDetalheIndicadores::PropoeEstado() {
    TQuery* contrato = F_ContratoFornecimentoMPDetalhe->MainTable;
    auto estados = framework::NovaConsulta(this, R"(select distinct m.uf
  from talpo_pec.indice_preco_mp_movimento m
 where m.id_indice_preco_mp = :ID_INDICE
   and m.data_indicador between :INICIO and :FIM)");
    estados->ParamByName("ID_INDICE")->SetAsFloat(MainTable->FieldByName("id_indice_mp")->AsFloat());
    // DateOf drops the time of day from both limits, and between includes both of them.
    estados->ParamByName("INICIO")->SetAsDateTime(DateOf(contrato->FieldByName("data_vigencia_inicial")->AsDateTime()));
    estados->ParamByName("FIM")->SetAsDateTime(DateOf(contrato->FieldByName("data_vigencia_final")->AsDateTime()));
    estados->Open();
    // With quotes from SP alone the query gives one row and uf becomes SP, replacing a state
    // already chosen. With SP and MS it gives two rows, and with no quotes none; in both cases the
    // state is left to the user.
    if (estados->RecordCount() == 1) MainTable->FieldByName("uf")->SetAsString(estados->FieldByName("uf")->AsString());
}

void TF_ContratoFornecimentoMPDetalheIndicadores::btnIndiceClick(TComponent* Sender) {
    const Variant escolhido = masterdata::Pesquisa("select id_indice_preco_mp \"Código\", descricao \"Descrição\" "
                                                   "from talpo_pec.indice_preco_mp order by descricao",
                                                   2, 3, pgWordSearch);
    // A null result means nothing was picked, and the row is left untouched without entering edit
    // state.
    if (escolhido.IsNull()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("id_indice_mp")->SetValue(escolhido);
    // Called by hand because setting the field does not fire OnExit; it brings the description,
    // the region rule and the proposed state.
    DBEditIndiceExit(Sender);
}

void TF_ContratoFornecimentoMPDetalheIndicadores::DBEditRegiaoExit(TComponent*) {
    TField* regiao = MainTable->FieldByName("id_regiao_compra_materia_prima");
    // The region is optional here: an empty or zero code clears its description and raises no
    // message.
    if (regiao->IsNull() || regiao->AsFloat() == 0) {
        MainTable->FieldByName("descricao_regiao")->Clear();
        return;
    }
    const Variant descricao = u_talpo::BuscaValor("talpo_pec.regiao_compra_materia_prima", "descricao",
                                                  "id_regiao_compra_materia_prima", "", regiao->AsVariant());
    if (descricao.IsNull()) {
        MessageDlg("Atenção! Região não cadastrada!", mtError, {mbOK});
        MainTable->FieldByName("descricao_regiao")->Clear();
        // The unknown code stays in the field, but its description is cleared and the exception
        // stops the handler before a null description is written.
        Abort();
    }
    MainTable->FieldByName("descricao_regiao")->SetAsString(descricao.AsString());
}

void TF_ContratoFornecimentoMPDetalheIndicadores::btnRegiaoClick(TComponent* Sender) {
    const Variant escolhido = masterdata::Pesquisa(
        "select id_regiao_compra_materia_prima \"Código\", descricao \"Descrição\" "
        "from talpo_pec.regiao_compra_materia_prima order by descricao",
        2, 3, pgWordSearch);
    if (escolhido.IsNull()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("id_regiao_compra_materia_prima")->SetValue(escolhido);
    // Fills the description of the chosen region through the same check as a typed one.
    DBEditRegiaoExit(Sender);
}

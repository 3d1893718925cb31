/*
 * Edits one bonus row tied to a slaughter destination, directly on the MainTable row that the base
 * grid window works with. The user types the destination's sigla or finds it with F3 or the
 * button, and both ways end in DBEditSiglaExit, which turns the sigla into the id and description
 * held by the row. The male and female values and their type are bound straight to the fields.
 */
#include "masterdata/TF_ContratoFornecimentoMPDetalheHabilitacao.h"

#include "masterdata/Componentes.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"

using namespace platform;
using framework::EmEdicao;

void TF_ContratoFornecimentoMPDetalheHabilitacao::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_ContratoFornecimentoMPDetalheHabilitacao");
    SetCaption("Contrato Fornecimento de Matéria-Prima-Detalhe-Adicionar por Habilitação");
    // Has no dataset yet; FormShow connects MainTable before the base's FormShow runs.
    DS_Habilitacao = masterdata::Fonte(this, "DS_Habilitacao", nullptr);
    TPanel* painel = masterdata::Painel(this, this, "Panel1");
    painel->SetAlign(alClient);
    masterdata::Rotulo(this, painel, "Label1", "Habilitação");
    DBEditSigla = masterdata::Campo<TDBEdit>(this, painel, "DBEditSigla", DS_Habilitacao, "sigla");
    DBEditSigla->OnExit = [this](TComponent* s) { DBEditSiglaExit(s); };
    DBEditSigla->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3) btnSiglaClick(s);
    };
    btnSigla = masterdata::Botao(this, painel, "btnSigla");
    btnSigla->OnClick = [this](TComponent* s) { btnSiglaClick(s); };
    DBTextDestino = masterdata::Campo<TDBText>(this, painel, "DBTextDestino", DS_Habilitacao, "descricao_destino");
    masterdata::Rotulo(this, painel, "Label2", "Macho");
    DBEditValorMacho = masterdata::Campo<TDBNumEdit>(this, painel, "DBEditValorMacho", DS_Habilitacao, "valor_macho");
    masterdata::Rotulo(this, painel, "Label3", "Fêmea");
    DBEditValorFemea = masterdata::Campo<TDBNumEdit>(this, painel, "DBEditValorFemea", DS_Habilitacao, "valor_femea");
    rgTipoValor = masterdata::Campo<TDBRadioGroup>(this, painel, "rgTipoValor", DS_Habilitacao, "tipo_valor",
                                                   "Tipo do Ajuste");
    // Items and Values are paired by position: "R$" stores "V" and "%" stores "P". Adding or
    // reordering an entry in one list requires the same change in the other.
    rgTipoValor->Items.Add("R$");
    rgTipoValor->Items.Add("%");
    rgTipoValor->Values.Add("V");
    rgTipoValor->Values.Add("P");
    SetActiveControl(DBEditSigla);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_ContratoFornecimentoMPDetalheHabilitacao::FormShow(TComponent* Sender) {
    DS_Habilitacao->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_ContratoFornecimentoMPDetalheHabilitacao::DBEditSiglaExit(TComponent*) {
    // Trimmed so that a sigla of blanks counts as empty, which clears the destination's id and
    // description instead of searching for it.
    const std::string sigla = Trim(MainTable->FieldByName("sigla")->AsString());
    if (sigla.empty()) {
        MainTable->FieldByName("descricao_destino")->Clear();
        MainTable->FieldByName("id_destino_abate")->Clear();
        return;
    }
    // Only active destinations of type 'P' are accepted. btnSiglaClick searches with the same two
    // conditions, so a sigla picked there is found again here; keep both queries in step.
    auto destino = framework::NovaConsulta(this, "select d.id_destino_abate, d.descricao from talpo_pec.destino_abate d "
                                                 "where d.sigla = :SIGLA and d.ativo = 1 and d.tipo_destino = 'P'");
    destino->ParamByName("SIGLA")->SetAsString(sigla);
    destino->Open();
    if (destino->IsEmpty()) {
        MessageDlg("Atenção! Destino não localizado!", mtError, {mbOK});
        // Leaves the handler by exception, so no field is read from the empty result.
        Abort();
    }
    MainTable->FieldByName("descricao_destino")->SetAsString(destino->FieldByName("descricao")->AsString());
    MainTable->FieldByName("id_destino_abate")->SetValue(destino->FieldByName("id_destino_abate")->AsVariant());
}

void TF_ContratoFornecimentoMPDetalheHabilitacao::btnSiglaClick(TComponent* Sender) {
    const Variant sigla = F_PesquisaGlobal5->Open(
        "select id_destino_abate \"Código\", sigla, descricao \"Descrição\" from talpo_pec.destino_abate "
        "where tipo_destino = 'P' and ativo = 1",
        2, 2, 3, pgWordSearch, "");
    if (sigla.IsNull()) return;
    // A field can be changed only while the row is in edit or insert state, and the search may be
    // opened on a row that is just being viewed.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("sigla")->SetValue(sigla);
    DBEditSiglaExit(Sender);
}

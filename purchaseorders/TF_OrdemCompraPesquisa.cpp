/*
 * Turns what the user types into the parameters of the list's two queries, orders and totals, and
 * reopens them. Leaving a code field resolves the code to an entity id kept in assessor or
 * proprietario, and DefineCriterios later sends those ids rather than the codes. Both rancher
 * fields write to proprietario, which is why filling one disables the other. FormShow has to run
 * before the exits, since it opens the type query they compare against and resets codes and ids
 * together.
 */
#include "purchaseorders/TF_OrdemCompraPesquisa.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;

namespace {

// The type codes of the agents and of the ranchers (owners) in
// talpo_ven.tipo_entidade, as the order detail checks them.
const char* const kTipoAssessor = "6";
const char* const kTipoPecuarista = "5";

// Position i belongs to CheckBox i+1 and to parameter SITUACAO i+1, so this order must match
// caixas in DefineCriterios: CheckBox2 ticked sends "FE" in SITUACAO2.
const char* const kSituacoes[6] = {"PE", "FE", "RE", "AC", "AP", "CA"};
// These are parameter names and, by position, the items of RadioGroup1: with item 1 chosen and
// CheckBox7 ticked, ABATE gets 1 and the others 0.
const char* const kDatas[4] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};

// A blank field counts as 0, the same as a typed 0, so callers need a single test for "no code".
double Codigo(const TNumEdit* edit) { return Trim(edit->Text()).empty() ? 0 : edit->Value(); }

} // namespace

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(TF_OrdemCompra* Lista) : TCF_OrdemCompraPesquisa(Lista), lista_(Lista) {}

void TF_OrdemCompraPesquisa::CreateComponents() {
    // None of the controls wired below is created here, so the base call must come first.
    TCF_OrdemCompraPesquisa::CreateComponents();
    OnShow = [this](TComponent* s) { FormShow(s); };
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    Localizar1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    CheckBox7->OnClick = [this](TComponent* s) { CheckBox7Click(s); };
    NumEdit4->OnExit = [this](TComponent* s) { NumEdit4Exit(s); };
    NumEdit5->OnExit = [this](TComponent* s) { NumEdit5Exit(s); };
    NumEdit1->OnExit = [this](TComponent* s) { NumEdit1Exit(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TComponent* s) { SpeedButton4Click(s); };
    framework::F3Pesquisa(NumEdit4, SpeedButton2);
    framework::F3Pesquisa(NumEdit5, SpeedButton3);
    framework::F3Pesquisa(NumEdit1, SpeedButton4);
}

void TF_OrdemCompraPesquisa::FormShow(TComponent*) {
    // Reopened so that the type codes apply. EntidadeDoTipo later reads this row's Assessor and
    // Pecuarista columns to learn which type id an entity must have.
    Q_Tipo_Entidade->Close();
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_ASSESSOR")->SetAsString(kTipoAssessor);
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_PECUARISTA")->SetAsString(kTipoPecuarista);
    Q_Tipo_Entidade->Open();
    Q_EspecieGado->Close();
    Q_EspecieGado->Open();

    AdrockDateTimeEdit1->SetDate(workstation::Date());
    AdrockDateTimeEdit2->SetDate(workstation::Date());
    // Key 0 and a null key end up the same in DefineCriterios, which sends 0 for both.
    DBLookupComboBox1->SetKeyValue(Variant(0));
    // The codes start over at 0, so neither rancher code excludes the other.
    for (TNumEdit* edit : {NumEdit4, NumEdit5, NumEdit1}) edit->SetValue(0);
    for (TLabel* label : {Label6, Label7, Label8}) label->SetCaption("");
    for (TWinControl* c : {static_cast<TWinControl*>(NumEdit5), static_cast<TWinControl*>(NumEdit1)}) c->SetEnabled(true);
    for (TSpeedButton* b : {SpeedButton3, SpeedButton4}) b->SetEnabled(true);
    // Cleared together with the codes above, so no id outlives the code it was found for.
    assessor = 0;
    proprietario = 0;
}

void TF_OrdemCompraPesquisa::CheckBox7Click(TComponent*) {
    const bool marcado = CheckBox7->Checked();
    RadioGroup1->SetEnabled(marcado);
    AdrockDateTimeEdit1->SetEnabled(marcado);
    AdrockDateTimeEdit2->SetEnabled(marcado);
    // Unticking sets both dates to the zero TDateTime, which DefineCriterios takes as no dates
    // given; ticking again starts from today.
    const TDateTime data = marcado ? workstation::Date() : TDateTime();
    AdrockDateTimeEdit1->SetDate(data);
    AdrockDateTimeEdit2->SetDate(data);
}

// ---- Code exits --------------------------------------------------------------

void TF_OrdemCompraPesquisa::EntidadeDoTipo(TNumEdit* Edit, TLabel* Nome, const char* CampoTipo, const char* Recusa,
                                            double& Id, const std::function<void()>& AoRecusar) {
    // Zeroed before anything else, so a blank code, a refusal or a failing query cannot leave the
    // id of an earlier code behind.
    Id = 0;
    const double codigo = Codigo(Edit);
    if (codigo == 0) {
        Nome->SetCaption("<Todos>");
        return;
    }
    Nome->SetCaption(
        u_talpo::BuscaValor("talpo_ven.entidade", "nome", "codigo_entidade", "", Variant(codigo)).AsString());
    Q_Entidade->Close();
    Q_Entidade->ParamByName("ENTIDADE")->SetAsFloat(codigo);
    Q_Entidade->Open();
    bool doTipo = false;
    if (!Q_Entidade->IsEmpty()) {
        // Asks only whether a row links this entity to the wanted type, so other types the entity
        // may have do not matter. A code that matches no entity skips this and is refused the same
        // way.
        auto relacao = framework::NovaConsulta(this, R"(select 1
  from talpo_ven.relacionamento_entidade r
 where r.id_entidade = :ID_ENTIDADE
   and r.id_tipo_entidade = :ID_TIPO_ENTIDADE)");
        relacao->ParamByName("ID_ENTIDADE")->SetAsFloat(Q_Entidade->FieldByName("ID_ENTIDADE")->AsFloat());
        relacao->ParamByName("ID_TIPO_ENTIDADE")->SetValue(Q_Tipo_Entidade->FieldByName(CampoTipo)->AsVariant());
        relacao->Open();
        doTipo = !relacao->IsEmpty();
    }
    if (!doTipo) {
        MessageDlg(Recusa, mtInformation, {mbOK});
        Edit->SetText("");
        Nome->SetCaption("");
        // Must run before Abort, which does not return: this is how PecuaristaExit gives the other
        // rancher field back.
        if (AoRecusar) AoRecusar();
        // The edit keeps the focus: the exit stops here.
        if (Edit->CanFocus()) Edit->SetFocus();
        Abort();
    }
    Id = Q_Entidade->FieldByName("ID_ENTIDADE")->AsFloat();
}

void TF_OrdemCompraPesquisa::NumEdit4Exit(TComponent*) {
    EntidadeDoTipo(NumEdit4, Label6, "Assessor", "O Código selecionado não é um assessor válido!", assessor);
}

void TF_OrdemCompraPesquisa::PecuaristaExit(TNumEdit* Edit, TLabel* Nome, TNumEdit* Outro, TSpeedButton* OutroBotao) {
    // The other code is greyed while this one is filled, and comes back
    // when this one is 0 again (also after a refused code).
    auto habilitaOutro = [Outro, OutroBotao](bool habilitado) {
        Outro->SetEnabled(habilitado);
        OutroBotao->SetEnabled(habilitado);
    };
    // Done before the check because EntidadeDoTipo can leave by exception. With 12 typed the other
    // field is disabled at once; if 12 is refused, the callback enables it again.
    habilitaOutro(Codigo(Edit) == 0);
    EntidadeDoTipo(Edit, Nome, "Pecuarista", "O Código selecionado não é um pecuarista válido!", proprietario,
                   [&] { habilitaOutro(true); });
}

void TF_OrdemCompraPesquisa::NumEdit5Exit(TComponent*) { PecuaristaExit(NumEdit5, Label7, NumEdit1, SpeedButton4); }

void TF_OrdemCompraPesquisa::NumEdit1Exit(TComponent*) { PecuaristaExit(NumEdit1, Label8, NumEdit5, SpeedButton3); }

// ---- Lookups -------------------------------------------------------------------

void TF_OrdemCompraPesquisa::PesquisaEntidade(TNumEdit* Edit, const char* CodigoTipo,
                                              void (TF_OrdemCompraPesquisa::*Saida)(TComponent*)) {
    if (Edit->CanFocus()) Edit->SetFocus();
    // CodigoTipo becomes part of the SQL text and has to read as a number there; the callers pass
    // the type constants defined at the top.
    const std::string sql =
        std::string(R"(select distinct e.codigo_entidade "Entidade", e.nome "Nome", e.cpf_cnpj "CPF_CNPJ"
  from talpo_ven.entidade e
  join talpo_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade
  join talpo_ven.tipo_entidade t on t.id_tipo_entidade = r.id_tipo_entidade
 where t.codigo = )") + CodigoTipo;
    const Variant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
    // A null choice means nothing was picked: the code, name and id stay as they were.
    if (escolhido.IsNull()) return;
    // The value is set from code, so the field's exit handler is then called by hand to find the
    // name and id; a refusal aborts from there.
    Edit->SetValue(escolhido.AsFloat());
    (this->*Saida)(Edit);
}

void TF_OrdemCompraPesquisa::SpeedButton2Click(TComponent*) {
    PesquisaEntidade(NumEdit4, kTipoAssessor, &TF_OrdemCompraPesquisa::NumEdit4Exit);
}

void TF_OrdemCompraPesquisa::SpeedButton3Click(TComponent*) {
    PesquisaEntidade(NumEdit5, kTipoPecuarista, &TF_OrdemCompraPesquisa::NumEdit5Exit);
}

void TF_OrdemCompraPesquisa::SpeedButton4Click(TComponent*) {
    PesquisaEntidade(NumEdit1, kTipoPecuarista, &TF_OrdemCompraPesquisa::NumEdit1Exit);
}

// ---- Search ----------------------------------------------------------------------

void TF_OrdemCompraPesquisa::DefineCriterios(TQuery& Consulta) {
    Consulta.ParamByName("ID_LINHA_PRODUCAO")->SetAsFloat(lista_->LinhaProducao());
    Consulta.ParamByName("EMPRESA")->SetAsFloat(lista_->Empresa());
    // The code in the field decides whether the id counts: with the field blank or 0, 0 is sent
    // even if an id is still held.
    Consulta.ParamByName("ASSESSOR")->SetAsFloat(Codigo(NumEdit4) != 0 ? assessor : 0);
    const bool pecuaristaOC = Codigo(NumEdit5) != 0;
    const bool pecuaristaNota = Codigo(NumEdit1) != 0;
    Consulta.ParamByName("PROPRIETARIO")->SetAsFloat(pecuaristaOC || pecuaristaNota ? proprietario : 0);
    // Tells the query which field the shared id came from: 1 for NumEdit1, 0 for NumEdit5 or for
    // neither. NumEdit5 would win if both held a code.
    Consulta.ParamByName("PROPRIETARIO_NOTA")->SetAsFloat(!pecuaristaOC && pecuaristaNota ? 1 : 0);
    const Variant especie = DBLookupComboBox1->KeyValue();
    Consulta.ParamByName("ID_ESPECIE_GADO")->SetAsFloat(especie.IsNull() ? 0 : especie.AsFloat());
    Consulta.ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(Codigo(NumEdit6));

    const TDateTime inicio = AdrockDateTimeEdit1->Date();
    const TDateTime fim = AdrockDateTimeEdit2->Date();
    // Both dates count or neither does: with only one filled, the server's current date is sent
    // for both ends.
    const bool datas = inicio != TDateTime() && fim != TDateTime();
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    Consulta.ParamByName("DATA_INICIO")->SetAsDateTime(datas ? inicio : hoje);
    Consulta.ParamByName("DATA_FIM")->SetAsDateTime(datas ? fim : hoje);
    for (int i = 0; i < 4; ++i)
        Consulta.ParamByName(kDatas[i])->SetAsFloat(CheckBox7->Checked() && RadioGroup1->ItemIndex() == i ? 1 : 0);
    const TCheckBox* caixas[6] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
    for (int i = 0; i < 6; ++i)
        Consulta.ParamByName("SITUACAO" + std::to_string(i + 1))->SetAsString(caixas[i]->Checked() ? kSituacoes[i] : "");
}

bool TF_OrdemCompraPesquisa::DatasValidas() {
    // Stops at the first date that fails, so the user gets one message and the focus lands on the
    // field it is about.
    for (TDateEdit* edit : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) {
        TDateTime data;
        const std::string texto = Trim(edit->Text());
        if (texto.empty() || TryStrToDateTime(texto, data)) continue;
        MessageDlg(framework::MensagemDataInvalida, mtError, {mbOK}, 0);
        if (edit->CanFocus()) edit->SetFocus();
        return false;
    }
    return true;
}

void TF_OrdemCompraPesquisa::SpeedButton1Click(TComponent*) {
    // A date that cannot be (31/13, 31/02) is refused before the list is
    // touched: searching the server's date in its place would show orders
    // the user did not ask for.
    if (!DatasValidas()) return;
    TQuery& ordens = *lista_->MainTable;
    TQuery& totais = *lista_->Q_TotalOrdemCompra;
    ordens.Close();
    ordens.Prepare();
    // Both queries are closed before any parameter changes, and both get their criteria before
    // either opens, so the totals are asked for with the same filter as the orders.
    totais.Close();
    DefineCriterios(ordens);
    DefineCriterios(totais);
    ordens.Open();
    totais.Open();
}

/*
 * Lets the user enter the dead animals of one slaughter lot and stores the two counts only when
 * they agree with the lot's weighings. Leaving a count field refreshes the total on screen.
 * Saving, by the button or while closing, posts the row; MainTableBeforePost then reads the
 * parameters and weighings through Q_ValidaDados and stops the post with a message at the first
 * disagreement. vConfirmado carries the outcome to the caller, and the save paths run inside
 * NaoConfirmaSeFalhar so that a failure clears it.
 */
#include "purchaseorders/TF_LoteAbateQuantidadeMortos.h"

#include "framework/Componentes.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;

TF_LoteAbateQuantidadeMortos* F_LoteAbateQuantidadeMortos = nullptr;

namespace {

constexpr const char* kFormatoPeso = "##,###,##0.00";

// A column that is missing and one that is null both count as 0, so the checks below can compare
// plain numbers.
double Numero(const TDataSet& d, const char* campo) {
    const TField* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

void TF_LoteAbateQuantidadeMortos::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_LoteAbateQuantidadeMortos");
    SetCaption("Quantidade Animais Mortos Lote");
    B_Novo->SetVisible(false);

    // The weights, the company and the weighed count are the caller's to fill.
    Q_LoteAbate = framework::Consulta(this, "MainTable", R"(select /*PRG# 3362*/ id_lote_abate,
       nvl(qtde_mortos_viagem, 0) qtde_mortos_viagem, nvl(qtde_mortos_sequestro, 0) qtde_mortos_sequestro,
       nvl(qtde_mortos_viagem, 0) + nvl(qtde_mortos_sequestro, 0) total_mortos,
       cast(0 as numeric) peso_mortos_viagem, cast(0 as numeric) peso_mortos_sequestro,
       cast(0 as numeric) peso_total_mortos, cast(0 as numeric) codigo_empresa, cast(0 as numeric) qtde_pesadas
  from talpo_pec.lote_abate
 where id_lote_abate = :ID_LOTE_ABATE)");
    // Only the two counts go back to the lot. The total and the weights live in the row for
    // display, and the company and weighed count serve the checks.
    UPD_MainTable = framework::Gravacao(this, Q_LoteAbate, "UPD_MainTable", "",
                                        R"(update /*PRG# 3362*/ talpo_pec.lote_abate
   set qtde_mortos_viagem = :QTDE_MORTOS_VIAGEM, qtde_mortos_sequestro = :QTDE_MORTOS_SEQUESTRO
 where id_lote_abate = :OLD_ID_LOTE_ABATE)",
                                        "");
    DS_MainTable = framework::Fonte(this, "DS_MainTable", Q_LoteAbate);
    // Returns the parameters of one company with the lot's figures beside them: weighings counted
    // per typification, and heads received as dead plus live over the lot's pens. Null quantities
    // count as 0.
    Q_ValidaDados = framework::Consulta(this, "Q_ValidaDados", R"(select /*PRG# 3362*/
       p.tipificacao_mortos, p.tipificacao_sequestro,
       (select count(*) from talpo_pec.carcaca_pesagem c
         where c.id_lote_abate = :ID_LOTE_ABATE and c.id_tipificacao_gado = p.tipificacao_sequestro) qtde_mortos_sequestro,
       (select count(*) from talpo_pec.carcaca_pesagem c
         where c.id_lote_abate = :ID_LOTE_ABATE and c.id_tipificacao_gado = p.tipificacao_mortos) qtde_mortos_viagem,
       (select nvl(sum(nvl(lc.quantidade_morto, 0) + nvl(lc.quantidade, 0)), 0) from talpo_pec.lote_abate_curral lc
         where lc.id_lote_abate = :ID_LOTE_ABATE) qtde_recebida
  from talpo_pec.parametros p
 where p.codigo_empresa = :CODIGO_EMPRESA)");

    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    framework::Rotulo(this, Panel1, "Label1", "Quantidade Animais");
    framework::Rotulo(this, Panel1, "Label2", "Peso");
    const auto campo = [this](const char* nome, const char* field) {
        return framework::Campo<TDBEdit>(this, Panel1, nome, DS_MainTable, field);
    };
    framework::Rotulo(this, Panel1, "Label3", "Mortos Viagem");
    DBEdit9 = campo("DBEdit9", "QTDE_MORTOS_VIAGEM");
    DBEdit12 = campo("DBEdit12", "PESO_MORTOS_VIAGEM");
    framework::Rotulo(this, Panel1, "Label4", "Mortos Sequestro");
    DBEdit10 = campo("DBEdit10", "QTDE_MORTOS_SEQUESTRO");
    DBEdit13 = campo("DBEdit13", "PESO_MORTOS_SEQUESTRO");
    framework::Rotulo(this, Panel1, "Label5", "Total Mortos");
    DBEdit11 = campo("DBEdit11", "TOTAL_MORTOS");
    DBEdit14 = campo("DBEdit14", "PESO_TOTAL_MORTOS");
    DBEdit9->SetReadOnly(true);
    DBEdit9->SetColor(clBtnFace);
    for (TDBEdit* e : {DBEdit11, DBEdit12, DBEdit13, DBEdit14}) {
        e->SetReadOnly(true);
        e->SetTabStop(false);
    }
    SetActiveControl(DBEdit10);

    OnShow = [this](TComponent* s) { FormShow(s); };
    Q_LoteAbate->AfterOpen = [this](TDataSet* d) { MainTableAfterOpen(d); };
    Q_LoteAbate->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    // Both counts share one exit handler because the total is their sum, whichever of them was
    // left.
    DBEdit9->OnExit = [this](TComponent* s) { DBEdit9Exit(s); };
    DBEdit10->OnExit = [this](TComponent* s) { DBEdit9Exit(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
}

void TF_LoteAbateQuantidadeMortos::FormShow(TComponent* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    vConfirmado = false;
    if (DBEdit10->CanFocus()) DBEdit10->SetFocus();
}

void TF_LoteAbateQuantidadeMortos::MainTableAfterOpen(TDataSet* DataSet) {
    for (const char* campo : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
        DataSet->FieldByName(campo)->SetDisplayFormat(kFormatoPeso);
}

void TF_LoteAbateQuantidadeMortos::DBEdit9Exit(TComponent*) {
    // Outside an edit the row is left alone, so walking through the fields does not try to change
    // it.
    if (!ordemcompra::EmEdicaoOuInsercao(Q_LoteAbate)) return;
    TDataSet& d = *Q_LoteAbate;
    d.FieldByName("TOTAL_MORTOS")->SetAsFloat(Numero(d, "QTDE_MORTOS_VIAGEM") + Numero(d, "QTDE_MORTOS_SEQUESTRO"));
}

void TF_LoteAbateQuantidadeMortos::Recusa(const std::string& texto) {
    // The acceptance is withdrawn before the message, and Abort then leaves by an exception. A
    // call to this method therefore ends the checks, and the row is not posted.
    vConfirmado = false;
    MessageDlg(texto, mtWarning, {mbOK});
    Abort();
}

// Any save accepts the counts, "Grava" as well as Yes to the question on
// leaving; a failed check, or a write that fails after the checks, takes the
// acceptance back (Recusa, NaoConfirmaSeFalhar).
void TF_LoteAbateQuantidadeMortos::MainTableBeforePost(TDataSet* DataSet) {
    vConfirmado = true;
    const TDataSet& d = *DataSet;
    Q_ValidaDados->Close();
    // The lot and the company come from the row being posted, so the company has to be filled in
    // by then; the query itself selects 0 for it.
    Q_ValidaDados->ParamByName("ID_LOTE_ABATE")->SetValue(d.FieldByName("ID_LOTE_ABATE")->AsVariant());
    Q_ValidaDados->ParamByName("CODIGO_EMPRESA")->SetValue(d.FieldByName("CODIGO_EMPRESA")->AsVariant());
    Q_ValidaDados->Open();
    const TDataSet& v = *Q_ValidaDados;
    // The two typifications are tested before the counts. With one of them missing its weighings
    // would count as 0, and an entered 0 would seem to agree.
    if (Numero(v, "TIPIFICACAO_MORTOS") == 0)
        Recusa("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra "
               "Gado! Verifique!");
    if (Numero(v, "TIPIFICACAO_SEQUESTRO") == 0)
        Recusa("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra "
               "Gado! Verifique!");
    // The counts must be equal, not merely within the weighings: 2 entered against 3 weighed is
    // refused just like 3 against 2.
    if (Numero(d, "QTDE_MORTOS_SEQUESTRO") != Numero(v, "QTDE_MORTOS_SEQUESTRO"))
        Recusa("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para "
               "este Lote! Verifique!");
    if (Numero(d, "QTDE_MORTOS_VIAGEM") != Numero(v, "QTDE_MORTOS_VIAGEM"))
        Recusa("\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para "
               "este Lote! Verifique!");
    const double recebida = Numero(v, "QTDE_RECEBIDA");
    const double pesadas = Numero(d, "QTDE_PESADAS");
    // Fewer weighed than received is accepted: 50 received and 48 weighed pass, while 51 weighed
    // against 50 received stop the save.
    if (recebida < pesadas)
        Recusa("\"Operação não permitida! Quantidade de animais Pesadas(" + FormatFloat("0", pesadas) +
               ") ultrapassou a quantidade Recebida(" + FormatFloat("0", recebida) + ")!");
}

void TF_LoteAbateQuantidadeMortos::NaoConfirmaSeFalhar(const std::function<void()>& Gravacao) {
    try {
        Gravacao();
    } catch (...) {
        vConfirmado = false;
        // Rethrown so that the failure still reaches the code that asked for the save.
        throw;
    }
}

void TF_LoteAbateQuantidadeMortos::B_GravaClick(TComponent* Sender) {
    // Taking the focus away makes the edit in use hand its text to the field and run its exit
    // handler, so the post sees the count just typed.
    SetActiveControl(nullptr);
    NaoConfirmaSeFalhar([&] { TF_DetailGrid5::B_GravaClick(Sender); });
}

void TF_LoteAbateQuantidadeMortos::FormClose(TComponent* Sender, TCloseAction& Action) {
    // Closing can save as well, after the question on leaving, so it gets the same protection as
    // the button.
    NaoConfirmaSeFalhar([&] { TF_DetailGrid5::FormClose(Sender, Action); });
}

void TF_LoteAbateQuantidadeMortos::B_SairClick(TComponent* Sender) {
    TF_DetailGrid5::B_SairClick(Sender);
    SetActiveControl(nullptr);
}

/*
 * Closes or reopens the slaughter forecast of one day and production line, taking the direction
 * from the button's caption. A click reads the date, runs the check for that direction, calls the
 * matching database procedure and closes the form; a refused check or a failed call leaves it
 * open. Both checks share one order filter, bound to the same line and day.
 */
#include "purchaseorders/TF_OrdemCompraFecharPrevisaoEscala.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;
using namespace framework;
using ordemcompra::AbreConsulta;
using ordemcompra::ExecutaComando;

namespace {

// Serves as the starting caption and as the value btnFecharClick compares with, so any other
// caption selects reopening.
const char* const kFechar = "&Fechar Previsão Abate";

// The orders of the line slaughtered that day.
const char* const kOrdensDoDia = R"(from talpo_pec.ordem_compra_gado o
 where o.id_linha_producao = :ID_LINHA_PRODUCAO
   and o.data_abate >= :DATA_ABATE and o.data_abate < :DATA_ABATE + interval '1 day')";

// The constant false lets a check warn and refuse in one return statement.
bool Avisa(const char* mensagem) {
    MessageDlg(mensagem, mtWarning, {mbOK});
    return false;
}

} // namespace

void TF_OrdemCompraFecharPrevisaoEscala::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_OrdemCompraFecharPrevisaoEscala");
    SetCaption("Fechar Previsão de Abate");
    btnFechar = Botao(this, ToolBar1, "btnFechar", kFechar);
    btnFechar->SetShowHint(true);
    btnFechar->OnClick = [this](TComponent* s) { btnFecharClick(s); };
    Rotulo(this, this, "lblDataAbate", "Data Abate");
    edtDataAbate = CreateComponent<TDateEdit>(this, "edtDataAbate");
    edtDataAbate->SetParent(this);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Only a starting value: the click reads the edit, so the user may choose another day.
    edtDataAbate->SetDate(vDataAbate);
}

bool TF_OrdemCompraFecharPrevisaoEscala::PodeFechar(TDateTime Data) {
    if (MessageDlg("Deseja Fechar a Previsão da Escala de Abate?", mtConfirmation, mbYesNo) != mrYes) return false;
    // A null or blank status reads as PE, which the loop below refuses. The day is a half-open
    // range: for the 10th at midnight, orders from the 10th 00:00 up to, but not including, the
    // 11th 00:00 count.
    auto ordens = AbreConsulta(std::string("select coalesce(nullif(trim(o.situacao), ''), 'PE') situacao ") + kOrdensDoDia,
                               {{"ID_LINHA_PRODUCAO", Variant(vIdLinhaProducao)}, {"DATA_ABATE", Variant(Data)}});
    if (ordens->IsEmpty()) return Avisa("Não possui ordem de compra para esta data informada!");
    for (ordens->First(); !ordens->Eof(); ordens->Next()) {
        const std::string situacao = ordens->FieldByName("SITUACAO")->AsString();
        // Every order must carry one of these codes; with AP, FE, PE the third one refuses the
        // whole day.
        if (situacao != "AP" && situacao != "FE" && situacao != "RE" && situacao != "CA")
            return Avisa("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas!");
    }
    return true;
}

bool TF_OrdemCompraFecharPrevisaoEscala::PodeReabrir(TDateTime Data) {
    if (MessageDlg("Deseja Reabrir a Previsão da Escala de Abate?", mtConfirmation, mbYesNo) != mrYes) return false;
    const ordemcompra::Parametros dia{{"ID_LINHA_PRODUCAO", Variant(vIdLinhaProducao)}, {"DATA_ABATE", Variant(Data)}};
    // One closed lot on any order of the day is enough to refuse, so here a row found means no.
    auto fechados = AbreConsulta(std::string("select 1 ") + kOrdensDoDia + R"(
   and exists (select 1 from talpo_pec.lote_abate l
                where l.id_ordem_compra_gado = o.id_ordem_compra_gado and l.data_fechamento is not null))", dia);
    if (!fechados->IsEmpty())
        return Avisa("Não é permitido reabrir a previsão de abate, pois a escala já está fechada!");
    // A day without orders also has no closed lots and would pass the test above, hence this
    // second query.
    auto ordens = AbreConsulta(std::string("select 1 ") + kOrdensDoDia, dia);
    if (ordens->IsEmpty()) return Avisa("Não possui ordem de compra para esta data informada!");
    return true;
}

void TF_OrdemCompraFecharPrevisaoEscala::ExecutaPrevisao(const char* Procedimento, TDateTime Data) {
    // The procedure name is joined into the SQL text, so pass only fixed literals, as
    // btnFecharClick does; the values go as parameters.
    ExecutaComando(std::string("call pkg_escala_ordem_compra.") + Procedimento + "(:id_linha_producao, :data_abate)",
                   {{"id_linha_producao", Variant(vIdLinhaProducao)}, {"data_abate", Variant(Data)}});
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick(TComponent*) {
    const TDateTime data = edtDataAbate->Date();
    // A default-constructed date stands for an empty edit.
    if (data == TDateTime()) {
        Avisa("É Necessário informar a Data do Abate!");
        return;
    }
    const bool fechar = btnFechar->Caption() == kFechar;
    if (fechar ? !PodeFechar(data) : !PodeReabrir(data)) return;
    try {
        ExecutaPrevisao(fechar ? "fechar_previsao_escala_e_confirma" : "reabrir_previsao_escala_e_confirma", data);
    } catch (const std::exception& e) {
        MessageDlg("Erro ao Fechar Escala: " + std::string(e.what()), mtWarning, {mbOK});
        return;
    }
    Close();
}

/*
 * Asks for two dates, checks them and the order's stored state, then has a database function move
 * the order. The click handler runs ValidaReprogramacao, a confirmation and Reprograma in that
 * sequence, and Reprograma depends on it: it takes the company from Q_OrdemCompra, which the
 * validation leaves open. The window ends with mrOk only once the database call has succeeded; a
 * refusal or a failure keeps it open.
 */
#include "purchaseorders/TF_OrdemCompraReprogramar.h"

#include "framework/Componentes.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using namespace framework;

// A virtual call made while the base is being constructed would not reach this class, so the
// controls and queries are made later in CreateComponents; until then their pointers are null.
TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(TComponent* AOwner, double AID)
    : TF_Single_Form5(AOwner), FIDOrdemCompraGado(AID) {}

void TF_OrdemCompraReprogramar::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_OrdemCompraReprogramar");
    SetCaption("Reprogramar para Nova Data de Abate");
    btnReprogramar = Botao(this, ToolBar1, "btnReprogramar", "&Reprogramar");
    btnReprogramar->OnClick = [this](TComponent* s) { btnReprogramarClick(s); };
    Rotulo(this, this, "lblDataAbate", "Nova Data de Abate");
    edtDataAbate = CreateComponent<TDateEdit>(this, "edtDataAbate");
    edtDataAbate->SetParent(this);
    Rotulo(this, this, "lblDataEmbarque", "Data Embarque");
    edtDataEmbarque = CreateComponent<TDateEdit>(this, "edtDataEmbarque");
    edtDataEmbarque->SetParent(this);

    // One row brings the company and everything that can block the move. The left join keeps the
    // order's row when its company has no parameters, and coalesce then gives 0, so missing
    // settings never block.
    Q_OrdemCompra = Consulta(this, "Q_OrdemCompra", R"(select o.codigo_empresa,
       coalesce(p.aceite_negociacao_futura, 0) aceite_negociacao_futura,
       coalesce(o.negociacao_mercado_futuro, 0) negociacao_mercado_futuro,
       coalesce(o.situacao_negociacao_m_futuro, 'P') situacao_negociacao_m_futuro,
       case when exists (select 1
                           from talpo_pec.registro_abate r
                           join talpo_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate
                          where l.id_ordem_compra_gado = o.id_ordem_compra_gado) then 1 else 0 end abate_iniciado
  from talpo_pec.ordem_compra_gado o
  left join talpo_pec.parametro_ordem_compra_gado p on p.codigo_empresa = o.codigo_empresa
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)");
    Q_Parametro = Consulta(this, "Q_Parametro", R"(select coalesce(p.ativa_alcada_compra, 0) ativa_alcada_compra
  from talpo_pec.parametros p
 where p.codigo_empresa = :CODIGO_EMPRESA)");
    // The function is called through a select, so opening this query is what carries out the
    // change.
    Q_ExecutaAlteracao = Consulta(this, "Q_ExecutaAlteracao",
                                  "select pkg_ordem_compra_gado.atualiza_ordem_compra_reproc(:ID_ORDEM_COMPRA_GADO, "
                                  ":DATA_ABATE, :DATA_EMBARQUE, :ATIVA_ALCADA_COMPRA)");
}

bool TF_OrdemCompraReprogramar::ValidaReprogramacao() {
    const TDateTime hoje = workstation::Date();
    const TDateTime abate = edtDataAbate->Date();
    const TDateTime embarque = edtDataEmbarque->Date();
    auto recusa = [](const char* mensagem) {
        MessageDlg(mensagem, mtError, {mbOK});
        return false;
    };
    // An empty field reads as the zero TDateTime. It is tested before the comparison with today,
    // which would otherwise refuse it with the wrong message.
    if (abate == TDateTime()) return recusa("É obrigatório informar a Nova Data de Abate!");
    // Today itself is accepted, as DateOf drops the time of day: if today is the 10th, the 10th
    // passes and the 9th is refused.
    if (DateOf(abate) < hoje) return recusa("A Nova Data de Abate não pode ser menor que HOJE!");
    if (embarque == TDateTime()) return recusa("É obrigatório informar a Data Embarque!");
    if (DateOf(embarque) < hoje) return recusa("A Data Embarque não pode ser menor que HOJE!");

    // Queried again on each click, so a slaughter begun or an acceptance given while the window
    // was open is noticed.
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(FIDOrdemCompraGado);
    Q_OrdemCompra->Open();
    if (Q_OrdemCompra->FieldByName("ABATE_INICIADO")->AsInteger() == 1)
        return recusa("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    // All three conditions must hold to block the move: with 1, 1 and 'P' the order may still go
    // to another date.
    if (Q_OrdemCompra->FieldByName("ACEITE_NEGOCIACAO_FUTURA")->AsInteger() == 1 &&
        Q_OrdemCompra->FieldByName("NEGOCIACAO_MERCADO_FUTURO")->AsInteger() == 1 &&
        Q_OrdemCompra->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString() == "A")
        return recusa("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!");
    return true;
}

void TF_OrdemCompraReprogramar::Reprograma() {
    Q_Parametro->Close();
    Q_Parametro->ParamByName("CODIGO_EMPRESA")->SetValue(Q_OrdemCompra->FieldByName("CODIGO_EMPRESA")->AsVariant());
    Q_Parametro->Open();
    // A company without a parameter row gets 0, the same value the query's coalesce gives for a
    // null setting.
    const double alcada = Q_Parametro->IsEmpty() ? 0 : Q_Parametro->FieldByName("ATIVA_ALCADA_COMPRA")->AsFloat();
    Q_ExecutaAlteracao->Close();
    Q_ExecutaAlteracao->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(FIDOrdemCompraGado);
    Q_ExecutaAlteracao->ParamByName("DATA_ABATE")->SetAsDateTime(DateOf(edtDataAbate->Date()));
    Q_ExecutaAlteracao->ParamByName("DATA_EMBARQUE")->SetAsDateTime(DateOf(edtDataEmbarque->Date()));
    Q_ExecutaAlteracao->ParamByName("ATIVA_ALCADA_COMPRA")->SetAsFloat(alcada);
    Q_ExecutaAlteracao->Open();
    // The function's result is not read; the query is closed as soon as it has run.
    Q_ExecutaAlteracao->Close();
}

void TF_OrdemCompraReprogramar::btnReprogramarClick(TComponent*) {
    if (!ValidaReprogramacao()) return;
    if (MessageDlg("Deseja mover a ordem de compra para nova data informada?", mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        Reprograma();
    } catch (const std::exception& e) {
        // The window stays open with its dates after a failure, so the user can change them and
        // try again.
        MessageDlg("Falha ao Reprogramar a Ordem de Compra!\rErro: " + std::string(e.what()), mtError, {mbOK});
        return;
    }
    SetModalResult(mrOk);
}

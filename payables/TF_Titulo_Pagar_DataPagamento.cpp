/*
 * Asks for one payment date and hands it out as the date of the receipts. CreateComponents builds
 * the date field and then the receipt queries and reports, OK refuses a zero date, and DataRecibo
 * turns what was typed into a date or null.
 */
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

void TF_Titulo_Pagar_DataPagamento::CreateComponents() {
    TFilter::CreateComponents();
    SetCaption("Informe a data");
    Label1 = framework::Rotulo(this, this, "Label1", "Data Pagamento");
    data_pagamento = CreateComponent<TDateEdit>(this, "data_pagamento");
    data_pagamento->SetParent(this);
    data_pagamento->SetTabStop(true);
    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    // The queries come first: CriaRelatoriosRecibo builds its pipelines on Q_Recibo and
    // Q_Recibo_layoutA.
    CriaConsultasRecibo();
    CriaRelatoriosRecibo();
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::FormCreate(TComponent*) { v_lista_valor_liquidado = "N"; }

void TF_Titulo_Pagar_DataPagamento::B_OKClick(TComponent*) {
    if (data_pagamento->Date() == TDateTime(0)) {
        MessageDlg("Informe uma data válida !", mtError, {mbOK}, 0);
        data_pagamento->SetFocus();
        // The exception leaves before the modal result is set, so the dialog stays open.
        Abort();
    }
    SetModalResult(mrOk);
}

Variant TF_Titulo_Pagar_DataPagamento::DataRecibo() const {
    const TDateTime data = DateOf(data_pagamento->Date());
    const TDateTime inicio = EncodeDate(1970, 1, 1);
    // 3650 days, not ten calendar years: leap days make the limit fall a little short.
    const TDateTime fim = DateOf(u_talpo::DataServidor()) + 3650;
    if (data < inicio || data > fim) return Variant();
    return Variant(data);
}

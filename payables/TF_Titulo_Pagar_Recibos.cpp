// The payables list's payment receipt and cheque request over the titles
// selected in its grid, and the payment-date dialog that lives with the list.

#include "payables/TF_Titulo_Pagar.h"

#include "payables/TF_Relatorio_Solicitacao_Cheque.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/Componentes.h"
#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

void TF_Titulo_Pagar::CriaRecibos() {
    // B_ReciboClick dereferences this dialog's global without a null test, so this method has to
    // run before the first receipt is requested.
    Application->CreateForm(this, &F_Titulo_Pagar_DataPagamento);
    b_solicitacao->SetCaption("Solicitação de C&heque");
    b_solicitacao->OnClick = [this](TComponent* s) { b_solicitacaoClick(s); };
    B_Recibo->SetHint("Imprime o recibo de pagamento");
    B_Recibo->OnClick = [this](TComponent* s) { B_ReciboClick(s); };
    // Added to the options already set. Without multiple selection the grid could not hand several
    // titles to the receipt or the cheque request.
    DBGrid1->SetOptions(DBGrid1->Options() | dgMultiSelect);
}

// Undoes CriaRecibos and leaves the global null, so no receipt may be requested afterwards.
void TF_Titulo_Pagar::LiberaRecibos() { FreeAndNil(F_Titulo_Pagar_DataPagamento); }

// The keys of the grid's selected rows; the dataset ends on its first row.
std::vector<long long> TF_Titulo_Pagar::ChavesSelecionadas() {
    std::vector<long long> chaves;
    TDataSet* titulos = Q_TituloPagar;
    // Reading the keys moves the cursor to each selected row; with the controls disabled the grid
    // does not follow these jumps.
    titulos->DisableControls();
    try {
        TBookmarkList& selecionados = DBGrid1->SelectedRows();
        for (int i = 0; i < selecionados.Count(); ++i) {
            titulos->GotoBookmark(selecionados.Items(i));
            // The key is read as a floating-point number and rounded, so a value such as
            // 41.9999999 gives 42, where truncation would give 41.
            chaves.push_back(std::llround(titulos->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat()));
        }
        titulos->First();
    } catch (...) {
        // The controls are enabled on the failure path too, or the grid would stay frozen after an
        // error.
        titulos->EnableControls();
        throw;
    }
    titulos->EnableControls();
    return chaves;
}

// The request is printed on the printer the dialog chose; the titles are
// marked as requested only once it printed, so a failed print can be repeated.
void TF_Titulo_Pagar::b_solicitacaoClick(TComponent*) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    auto impressora = std::unique_ptr<TPrintDialog>(CreateComponent<TPrintDialog>(nullptr, "PrintDialog1"));
    if (!impressora->Execute()) return;
    const std::vector<long long> chaves = ChavesSelecionadas();
    // An empty list would leave "IN ()" in the update below, which is not valid SQL.
    if (chaves.empty()) return;
    {
        // The inner block destroys the report before the titles are marked.
        auto relatorio = std::make_unique<TF_Relatorio_Solicitacao_Cheque>(this);
        relatorio->AbreTitulos(chaves);
        relatorio->QuickRep1->DeviceType = "Printer";
        // The user has already confirmed a printer in the dialog above, so the report must not ask
        // a second time.
        relatorio->QuickRep1->ShowPrintDialog = false;
        relatorio->QuickRep1->Print();
    }
    std::string lista;
    // The keys are integers, so the list holds only numbers and separators: 12 and 15 give "12,
    // 15".
    for (const long long chave : chaves) lista += (lista.empty() ? "" : ", ") + std::to_string(chave);
    auto marca = framework::NovaConsulta(this, "UPDATE /*PRG #4043*/ TALPO_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 "
                                               "WHERE SEQUENCIAL_TITULO_PAGAR IN (" + lista + ")");
    marca->ExecSQL();
}

// The selected titles into scratch list 0, the dataset back on the row that
// was current. False when no row is selected or the current one is not.
bool TF_Titulo_Pagar::ListaTitulosRecibo() {
    TBookmarkList& selecionados = DBGrid1->SelectedRows();
    // The current row must belong to the selection because B_ReciboClick takes the company, the
    // last payment and the title number from it.
    if (selecionados.Count() == 0 || !selecionados.CurrentRowSelected()) return false;
    TDataSet* titulos = Q_TituloPagar;
    const TBookmark atual = titulos->GetBookmark();
    titulos->DisableControls();
    try {
        // The list is emptied first so that titles of an earlier receipt do not get into this one.
        u_talpo::LimpaClausulaIn(0);
        for (int i = 0; i < selecionados.Count(); ++i) {
            titulos->GotoBookmark(selecionados.Items(i));
            u_talpo::InsereClausulaIn(0, Variant(titulos->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat()));
        }
        titulos->GotoBookmark(atual);
    } catch (...) {
        // The cursor goes back to the user's row before the controls are enabled, on failure as on
        // success.
        titulos->GotoBookmark(atual);
        titulos->EnableControls();
        throw;
    }
    titulos->EnableControls();
    return true;
}

void TF_Titulo_Pagar::B_ReciboClick(TComponent* Sender) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    if (!ListaTitulosRecibo()) {
        MessageDlg("ATENÇÃO: É necessário selecionar o(s) Título(s) !", mtInformation, {mbOK}, 0);
        DBGrid1->SetFocus();
        Abort();
    }
    TF_Titulo_Pagar_DataPagamento& recibos = *F_Titulo_Pagar_DataPagamento;
    // This is a reference to the live dataset, not a copy of a row. It reads the right title
    // because ListaTitulosRecibo put the cursor back.
    const TDataSet& titulo = *Q_TituloPagar;
    recibos.AbreEmpresa(titulo.FieldByName("CODIGO_EMPRESA")->AsVariant());
    const std::string layout = u_talpo::ValorConfiguracao("IMPRIME_RECIBO_PAGAR").AsString();

    // Layouts by date propose the day of the current title's last payment, without its time, and
    // go on only if the user confirms the dialog. With no payment there is no date to propose, so
    // the receipt stops.
    if (TF_Titulo_Pagar_DataPagamento::LayoutPorData(layout)) {
        const Variant ultimo = recibos.UltimoPagamento(titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
        if (ultimo.IsNull()) {
            MessageDlg("Não existe Pagamento nesta data!", mtWarning, {mbOK}, 0);
            Abort();
        }
        recibos.data_pagamento->SetDate(DateOf(ultimo.AsDateTime()));
        if (recibos.ShowModal() != mrOk) Abort();
    }

    // This test is independent of the one by date. Layouts that pass it need a paid amount above
    // zero; the others open their data without that check.
    if (TF_Titulo_Pagar_DataPagamento::LayoutPorFavorecido(layout)) {
        recibos.AbreRecibo();
        if (recibos.ValorPago() <= Decimal()) {
            MessageDlg("Não existe pagamento para o título " + titulo.FieldByName("NUMERO_TITULO")->AsString() + "!",
                       mtWarning, {mbOK}, 0);
            Abort();
        }
    } else {
        recibos.AbreReciboLayoutA();
    }

    report::TReport* relatorio = recibos.RelatorioDoLayout(layout);
    relatorio->AllowPrintToFile = true;
    // Only B_Recibo leads to the screen; a call with any other sender goes to the printer.
    relatorio->DeviceType = Sender == B_Recibo ? "Screen" : "Printer";
    VisualizaRelatorio(relatorio);
}

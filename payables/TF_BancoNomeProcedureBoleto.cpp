/*
 * Edits one column of the bank's row, PROCEDURE_IMPRIME_BOLETO, through a dataset the caller must
 * attach to DS_Banco before showing the window. Ok posts the row and puts it back into edit.
 */
#include "payables/TF_BancoNomeProcedureBoleto.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

void TF_BancoNomeProcedureBoleto::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_BancoNomeProcedureBoleto");
    SetCaption("Impressão de Boletos");
    DS_Banco = framework::Fonte(this, "DS_Banco", nullptr);
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    framework::Rotulo(this, Panel1, "Label1", "Nome do procedimento que imprimirá os Boletos");
    DBEdit1 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit1", DS_Banco, "PROCEDURE_IMPRIME_BOLETO");
    B_Ok = framework::Botao(this, Panel1, "B_Ok", "&Ok");
    B_Cancela = framework::Botao(this, Panel1, "B_Cancela", "&Cancela");
    B_Ok->OnClick = [this](TComponent* s) { B_OkClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
}

// Into the bank's cached row: the bank's save writes it.
void TF_BancoNomeProcedureBoleto::B_OkClick(TComponent*) {
    // Removing the focus makes DBEdit1 hand its typed text to the field; without it, Post could
    // miss the last typing.
    SetActiveControl(nullptr);
    TDataSet* banco = DS_Banco->DataSet();
    // Post is valid only for a row in edit or insert. The Edit after it returns the row to the
    // state in which the bank's window left it.
    if (banco && framework::EmEdicao(banco)) {
        banco->Post();
        banco->Edit();
    }
    Close();
}

void TF_BancoNomeProcedureBoleto::B_CancelaClick(TComponent*) { Close(); }

// The title detail's instalment button, the reload of the list's row that
// follows it or a change of occurrences, and the list's search reset at close.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar.h"

#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

#include <exception>

using namespace platform;

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(TComponent*) {
    if (Trim(DBEdit7->Text()).empty()) {
        MessageDlg("Valor deve ser digitado !", mtError, {mbOK}, 0);
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    GeraCustoTituloPagar();
    TQuery& t = *MainTable;
    if (AtivaOuDesativa && t.FieldByName("DATA_BAIXA")->IsNull() && framework::EmEdicao(&t)) Grava();

    TF_GerarParcelasContasPagar& parcelas = *F_GerarParcelasContasPagar;
    parcelas.Edit1->SetText("1");
    parcelas.Label7->SetCaption(FormatFloat("##,###,##0.00", t.FieldByName("VALOR")->AsDecimal()));
    parcelas.cxDateEdit1->SetDate(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    for (TControl* c : std::initializer_list<TControl*>{parcelas.Label5, parcelas.Label8, parcelas.Label6, parcelas.DBText1})
        c->SetVisible(false);
    parcelas.AdrockRadioGroup1->SetItemIndex(2);
    parcelas.ShowModal();

    const Variant chave = parcelas.v_new_sequencial != 0 ? Variant(parcelas.v_new_sequencial)
                                                         : t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    RecarregaLista(chave);
    ReabreCustos(chave);
    // The instruction list follows the row to the instalment shown.
    ReabreModalidades();
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    gerou_parcela = 1;
}

// The list's row on one title, put into edit.
void TF_Titulo_Pagar_Detalhe::RecarregaLista(const Variant& chave) {
    TQuery& t = *MainTable;
    t.Close();
    if (F_Titulo_Pagar && !F_Titulo_Pagar->sql_titulo_pagar.empty()) t.SQL().SetText(F_Titulo_Pagar->sql_titulo_pagar);
    t.ParamByName("EMPRESA")->SetAsFloat(0);
    t.ParamByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    t.ParamByName("CHAVE")->SetValue(chave);
    for (const char* estado : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(estado)->SetAsString("S");
    t.Open();
    if (!t.IsEmpty()) t.Edit();
}

void TF_Titulo_Pagar_Detalhe::ReiniciaPesquisaLista() {
    if (!F_Titulo_Pagar) return;
    TF_Titulo_Pagar& lista = *F_Titulo_Pagar;
    lista.Q_TituloPagar->Close();
    lista.Q_TituloPagar->ParamByName("CHAVE")->SetAsFloat(0);
    lista.Combo_Empresa->SetKeyValue(Variant(0));
    lista.CheckBox1->SetChecked(true);
    lista.CheckBox2->SetChecked(false);
    lista.CheckBox3->SetChecked(false);
    lista.ComboBox1->SetItemIndex(0);
    lista.ComboBox2->SetItemIndex(0);
    lista.Word_Search->SetText("");
    lista.B_Pesquisa->Click();
}

// The list's row read again from the stored title (occurrences may have
// changed it in the database), with nothing pending; the header locked.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    TQuery& t = *MainTable;
    const Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    // The steps after the read run also when it fails; its error is raised after them.
    std::exception_ptr erro;
    try {
        if (framework::EmEdicao(&t)) t.Cancel();
        t.CancelUpdates();
        t.Refresh();
        if (!t.Locate("SEQUENCIAL_TITULO_PAGAR", chave)) {
            RecarregaLista(chave);
            if (framework::EmEdicao(&t)) t.Cancel();
        }
    } catch (...) {
        erro = std::current_exception();
    }
    ReabreCustos(chave);
    for (TControl* c : std::initializer_list<TControl*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,
                                                        DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                                                        b_Fornecedor})
        c->SetEnabled(false);
    const std::string origem = t.Active() && !t.IsEmpty() ? t.FieldByName("ORIGEM")->AsString() : std::string();
    const bool comNota = origem == "M" || origem == "T" || origem == "A";
    Label32->SetVisible(comNota);
    TabSheet6->SetTabVisible(comNota);
    if (erro) std::rethrow_exception(erro);
}

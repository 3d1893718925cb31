/*
 * Builds the parts of a lookup dialog and runs its query from the first opening to the value taken
 * from the current row. AbreConsulta wraps the caller's statement as a sub-select and ends it with
 * the two marker lines; PreparaPainel then offers the query's fields as search columns, and
 * Pesquisa has the text after the WHERE marker rewritten and the query reopened. The state lives
 * in the components themselves, so CriaComponentesPesquisa must run before any function that takes
 * their pointers. Callers count columns and operators from 1, the components from 0.
 */
#include "framework/TF_Global_Form5.h"
#include "framework/PesquisaComum.h"

#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace framework {

namespace {
} // namespace

// The form is passed as the owner of each component, so the returned struct holds plain pointers
// to use only while the form lives. No click handler is assigned here; connecting them is left to
// the dialog.
ComponentesPesquisa CriaComponentesPesquisa(TCustomForm* form, const NomesPesquisa& nomes) {
    ComponentesPesquisa c{};
    form->SetCaption("Pesquisa ");
    form->SetKeyPreview(true);
    form->SetPosition(poScreenCenter);

    auto* painel = CreateComponent<TPanel>(form, "Panel_ToolBar");
    painel->SetParent(form);
    painel->SetAlign(alTop);
    painel->SetColor(clWhite);
    c.ToolBar1 = CreateComponent<TToolBar>(form, "ToolBar1");
    c.ToolBar1->SetParent(painel);
    c.ToolBar1->SetButtonWidth(70);
    c.ToolBar1->SetButtonHeight(26);
    c.B_OK = framework::CriaBotao(form, c.ToolBar1, "B_OK", "&OK");
    c.B_Cancela = framework::CriaBotao(form, c.ToolBar1, "B_Cancela", "&Cancela");
    c.B_Busca = framework::CriaBotao(form, c.ToolBar1, nomes.botao, nomes.captionBotao);
    c.B_Busca->SetHint("Localiza um registro");
    c.B_Busca->SetShowHint(true);
    // Stays disabled until the dialog enables it; AplicaEstilo changes only its visibility.
    c.B_Busca->SetEnabled(false);
    c.B_Tabela = framework::CriaBotao(form, c.ToolBar1, "B_Tabela", "&Tabela");
    c.B_Tabela->SetVisible(false);

    c.Panel1 = CreateComponent<TPanel>(form, "Panel1");
    c.Panel1->SetParent(form);
    c.Panel1->SetAlign(alTop);
    c.ComboBox1 = CreateComponent<TComboBox>(form, "ComboBox1");
    c.ComboBox1->SetParent(c.Panel1);
    c.ComboBox1->SetStyle(csDropDownList);
    c.ComboBox1->SetTabStop(true);
    c.ComboBox2 = CreateComponent<TComboBox>(form, "ComboBox2");
    c.ComboBox2->SetParent(c.Panel1);
    c.ComboBox2->SetStyle(csDropDownList);
    c.ComboBox2->SetTabStop(true);
    // The order given here is what DefaultOperator counts in: with "Contendo", "Iniciado" a
    // default of 2 selects "Iniciado".
    for (const char* operador : nomes.operadores) c.ComboBox2->Items.Add(operador);
    c.Word_Search = CreateComponent<TEdit>(form, "Word_Search");
    c.Word_Search->SetParent(c.Panel1);
    c.Word_Search->SetTabStop(true);
    c.RadioMaiuscula = CreateComponent<TRadioButton>(form, "RadioMaiuscula");
    c.RadioMaiuscula->SetParent(c.Panel1);
    c.RadioMaiuscula->SetCaption("&Maiúsculas");
    c.RadioMinuscula = CreateComponent<TRadioButton>(form, "RadioMinuscula");
    c.RadioMinuscula->SetParent(c.Panel1);
    c.RadioMinuscula->SetCaption("Mi&núsculas");
    c.RadioIdentico = CreateComponent<TRadioButton>(form, "RadioIdentico");
    c.RadioIdentico->SetParent(c.Panel1);
    c.RadioIdentico->SetCaption("&Idêntico");
    c.RadioMaiuscula->SetChecked(true);

    c.Query = CreateComponent<TQuery>(form, "Query");
    c.Query->SetDatabaseName("Data_Base");
    c.DataSource1 = CreateComponent<TDataSource>(form, "DataSource1");
    c.DataSource1->SetDataSet(c.Query);
    c.DBGrid1 = CreateComponent<TDBGrid>(form, "DBGrid1");
    c.DBGrid1->SetParent(form);
    c.DBGrid1->SetAlign(alClient);
    c.DBGrid1->SetReadOnly(true);
    c.DBGrid1->SetTabStop(true);
    c.DBGrid1->SetDataSource(c.DataSource1);

    c.PopupMenu1 = CreateComponent<TPopupMenu>(form, "PopupMenu1");
    c.Pesquisar1 = c.PopupMenu1->AddItem(form, "Pesquisar1", nomes.captionMenu, "F3");
    c.N1 = c.PopupMenu1->AddItem(form, "N1", "-");
    c.OK1 = c.PopupMenu1->AddItem(form, "OK1", "OK", "Enter");
    c.Cancela1 = c.PopupMenu1->AddItem(form, "Cancela1", "Cancela", "Esc");
    form->SetPopupMenu(c.PopupMenu1);
    c.PopupMenu2 = CreateComponent<TPopupMenu>(form, "PopupMenu2");
    c.Localizar1 = c.PopupMenu2->AddItem(form, "Localizar1", "Localizar", "Enter");
    c.Word_Search->SetPopupMenu(c.PopupMenu2);
    return c;
}

void AbreConsulta(TQuery& query, const std::string& SQL, const std::string& OrderField,
                  const ValoresPesquisa& Valores) {
    query.Close();
    TStringList& sql = query.SQL();
    sql.Clear();
    sql.Add("SELECT * FROM (");
    sql.Add(SQL);
    sql.Add(") pesquisa"); // this server wants a name for a sub-select
    // Both markers go in even without a condition or an order, because the later searches and
    // sorts find their place by them.
    sql.Add(MarcadorWhere);
    sql.Add(MarcadorOrderBy);
    // An OrderField of " NOME " becomes ORDER BY "NOME"; a blank one leaves the part after the
    // marker empty.
    if (!Trim(OrderField).empty()) sql.Add("ORDER BY " + NomeEntreAspas(Trim(OrderField)));
    // Nothing of an earlier caller's values is left behind.
    for (int i = 0; i < query.ParamCount(); ++i) query.Params().Items(i)->Clear();
    // Binding comes after the clearing; the other way round the new values would be wiped.
    for (const auto& [nome, valor] : Valores) query.ParamByName(nome)->SetValue(valor);
    query.Open();
}

void AplicaEstilo(TCustomForm& form, const ComponentesPesquisa& c, bool palavra) {
    c.B_Busca->SetVisible(palavra);
    c.Panel1->SetVisible(palavra);
    c.Pesquisar1->SetEnabled(palavra);
    form.SetTag(palavra ? 1 : 0);
}

ModoCaixa ModoEscolhido(const ComponentesPesquisa& c) {
    // The buttons are asked in turn, and with neither of the first two checked the text is taken
    // as typed.
    if (c.RadioMaiuscula->Checked()) return ModoCaixa::Maiusculas;
    if (c.RadioMinuscula->Checked()) return ModoCaixa::Minusculas;
    return ModoCaixa::Identico;
}

void PreparaPainel(const ComponentesPesquisa& c, int DefaultField, int DefaultOperator) {
    c.Query->GetFieldNames(c.ComboBox1->Items);
    // From 1-based to 0-based, once the list is filled: 1 selects item 0, while 0 gives -1, which
    // selects nothing.
    c.ComboBox1->SetItemIndex(DefaultField - 1);
    c.ComboBox2->SetItemIndex(DefaultOperator - 1);
}

bool Pesquisa(const ComponentesPesquisa& c) {
    // Declared first so that the hourglass covers the reopening and is also taken back on the
    // early return or a failure.
    CursorAmpulheta ampulheta;
    if (!AplicaPesquisa(*c.Query, c.ComboBox1->Text(), c.ComboBox2->Text(), ModoEscolhido(c), c.Word_Search->Text()))
        return false;
    // AplicaPesquisa only rewrites the statement; the rows change when the query runs again.
    c.Query->Close();
    c.Query->Open();
    return true;
}

// ResultField must lie between 1 and the number of fields: 3 reads Fields(2).
Variant CampoResultado(TQuery& query, int ResultField) { return query.Fields(ResultField - 1)->AsVariant(); }

} // namespace framework

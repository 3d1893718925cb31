/*
 * Adds the search, detail, chart and print buttons to the toolbar of the base window and connects
 * the search button and the title-click sort.
 */
#include "framework/TF_Consult_Form5.h"

#include "framework/FormRotinas.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"

using namespace platform;

void TF_Consult_Form5::CreateComponents() {
    // Must come first: the base creates the ToolBar1 and B_Sair used below.
    TF_Single_Form5::CreateComponents();
    B_Localiza = framework::CriaBotao(this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = framework::CriaBotao(this, ToolBar1, "b_detalhe", "", "Exibir detalhes do item selecionado");
    b_grafico = framework::CriaBotao(this, ToolBar1, "b_grafico", "");
    b_imprime = framework::CriaBotao(this, ToolBar1, "b_imprime", "");
    // The exit button stays the last of the toolbar.
    B_Sair->SetParent(nullptr);
    // Leaving the toolbar and entering it again puts the button behind those just added.
    B_Sair->SetParent(ToolBar1);
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
}

void TF_Consult_Form5::B_LocalizaClick(TComponent*) { SetActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(TColumn* Column) {
    framework::OrdenaPorTitulo(Column, framework::MarcaWhere::SemOrderBy);
}

/*
 * Lets the user pick a file for the current attachment row and describe it. FormShow ties the data
 * source to MainTable and drops any earlier choice. B_AnexoClick then keeps the full path in
 * arquivoAnexado and writes only the file name to the row, so the save must take the path from
 * arquivoAnexado and not from NOME_ARQUIVO.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

#include <filesystem>

using namespace platform;

TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() {
    // The test matters if a second instance is destroyed: the pointer to the other form then stays
    // as it is.
    if (F_Titulo_Pagar_Detalhe_Anexos == this) F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_Titulo_Pagar_Detalhe_Anexos");
    SetCaption("Título Pagar Detalhe Anexos");
    DS_TituloPagarAnexos = framework::Fonte(this, "DS_TituloPagarAnexos", nullptr);
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    framework::Rotulo(this, Panel1, "Label1", "Arquivo");
    edtArquivo = framework::Campo<TDBEdit>(this, Panel1, "edtArquivo", DS_TituloPagarAnexos, "NOME_ARQUIVO");
    edtArquivo->SetReadOnly(true);
    B_Anexo = framework::Botao(this, Panel1, "B_Anexo", "...", "Anexar arquivo");
    framework::Rotulo(this, Panel1, "Label2", "Descrição");
    edtDescricao = framework::Campo<TDBEdit>(this, Panel1, "edtDescricao", DS_TituloPagarAnexos, "DESCRICAO");
    edtDescricao->SetMaxLength(250);
    OpenDialogAnexo = CreateComponent<TOpenDialog>(this, "OpenDialogAnexo");
    OpenDialogAnexo->Filter = "*.*";

    B_Anexo->OnClick = [this](TComponent* s) { B_AnexoClick(s); };
    framework::F3Pesquisa(edtArquivo, B_Anexo);
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(TComponent* Sender) {
    DS_TituloPagarAnexos->SetDataSet(MainTable);
    // The form can be shown again for another row, and a path left from the last showing would be
    // taken as a new choice.
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(TComponent*) {
    if (!OpenDialogAnexo->Execute()) return;
    arquivoAnexado = OpenDialogAnexo->FileName;
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    // Only the last path component is stored: "/docs/nota.pdf" becomes "nota.pdf". The field is
    // written after Edit because a row that is only being browsed does not accept values.
    MainTable->FieldByName("NOME_ARQUIVO")->SetAsString(std::filesystem::path(arquivoAnexado).filename().string());
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(TComponent* Sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

#pragma once
// "Título Pagar Detalhe Anexos": one attachment of a payable title, edited on
// the title detail's attachment dataset. The file chosen here is stored when
// the attachment is saved; changing only the description keeps the stored bytes.

#include "framework/TF_DetailGrid5.h"

#include <string>

namespace platform {
class TDataSource;
class TDBEdit;
class TOpenDialog;
class TPanel;
class TSpeedButton;
} // namespace platform

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;
    // The application owns the one instance: its variable is cleared with it.
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    platform::TPanel* Panel1 = nullptr;
    platform::TDataSource* DS_TituloPagarAnexos = nullptr;
    platform::TDBEdit* edtArquivo = nullptr;   // "Arquivo"
    platform::TSpeedButton* B_Anexo = nullptr;
    platform::TDBEdit* edtDescricao = nullptr; // "Descrição"
    platform::TOpenDialog* OpenDialogAnexo = nullptr;
    // The full path of the file chosen in this showing; empty when none.
    std::string arquivoAnexado;

    void FormShow(platform::TComponent* Sender);
    void B_AnexoClick(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;

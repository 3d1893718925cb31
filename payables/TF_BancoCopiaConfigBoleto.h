#pragma once
// "Copiar Configuração do Boleto de um Banco para Outro": copies a bank's
// field positions of the ticked types to another bank, replacing the
// destination's positions of those types, all in one transaction.

#include "framework/TF_Single_Form5.h"

#include <string>

namespace platform {
class TCheckBox;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
} // namespace platform

class TF_BancoCopiaConfigBoleto : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TPanel* Panel1 = nullptr;
    platform::TLabel* lblBancoOrigem = nullptr;  // code
    platform::TLabel* lblNomeOrigem = nullptr;   // name
    platform::TCheckBox* CheckBox1 = nullptr;    // "Código de Barras"
    platform::TCheckBox* CheckBox2 = nullptr;    // "Linha Digitável"
    platform::TEdit* edtBancoDestino = nullptr;
    platform::TSpeedButton* b_banco = nullptr;
    platform::TLabel* lblNomeDestino = nullptr;
    platform::TSpeedButton* B_Ok = nullptr;
    platform::TSpeedButton* B_Cancela = nullptr;

    void Origem(const std::string& codigo, const std::string& nome);
    void FormShow(platform::TComponent* Sender);
    void b_bancoClick(platform::TComponent* Sender);
    void edtBancoDestinoExit(platform::TComponent* Sender);
    void B_OkClick(platform::TComponent* Sender);
    void B_CancelaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    // Yes to go on without positions of a type (the type is then unticked); false to stop.
    bool ConfirmaTipoSemOrigem(platform::TCheckBox* caixa, int tipo, const char* nomeTipo);
};

#pragma once
// TF_SEFAZ: the taxpayer-registry lookup. The order list creates it hidden
// and calls ConsultaCNPJ before a purchase order is saved; it can also run as
// a dialog (ConsultaNovoCNPJ) in which the user picks the state and may take
// the postal service's address in place of the registry's.
//
// Result codes: 0 the registration is active, 1 it is not, -1 the lookup
// failed or found no usable registration; the dialog adds 3 (the registry's
// CEP is unknown to the postal service) and 9 (the postal service failed).

#include "integrations/TF_CEP.h"
#include "integrations/SefazConsulta.h"
#include "platform/ui/Forms.h"

#include <chrono>
#include <memory>
#include <string>

namespace platform {
class TLabel;
class TEdit;
class TComboBox;
class TButton;
class TPanel;
class TRadioButton;
} // namespace platform

class TF_SEFAZ : public platform::TForm {
public:
    explicit TF_SEFAZ(platform::TComponent* owner);
    ~TF_SEFAZ() override;

    // The last result.
    sefaz::TXMLCadastro XMLCadastro;

    // Whether CNPJ is an active taxpayer in UF, asked of the manager of the
    // session's current company. Never raises.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    // Shows the window as a dialog for the CNPJ; the user picks the state.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);
    // Empties XMLCadastro and sets the result to -1.
    void Inicializa(double CodigoEmpresa);

    // The registry's exchange (read time-out, trusted authorities).
    sefaz::TConsultaCadastro& Consulta() { return consulta_; }
    int Resultado() const { return _Resultado; }

    // Components.
    platform::TLabel* lblDocumento = nullptr;
    platform::TEdit* edtDocumento = nullptr;
    platform::TLabel* lblUF = nullptr;
    platform::TComboBox* cbxUF = nullptr;
    platform::TButton* btnProsseguir = nullptr;
    platform::TLabel* lblProgresso = nullptr;
    platform::TPanel* pnlInferior = nullptr;
    platform::TLabel* lblNome = nullptr;
    platform::TLabel* lblEndereco = nullptr;
    platform::TLabel* lblCEP = nullptr;
    platform::TRadioButton* rbEnderecoSefaz = nullptr;
    platform::TRadioButton* rbEnderecoCEP = nullptr;
    platform::TButton* btnConfirmar = nullptr;
    platform::TButton* btnCancelar = nullptr;

    // Handlers.
    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void btnProsseguirClick(platform::TComponent* Sender);
    void btnConfirmarClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    void Progresso(const std::string& texto);
    void MostraCadastro();
    int AnalisaVariosCadastros();
    std::string InscricaoCliente(const std::string& CNPJ);
    void ValidaCEP();

    double _CodigoEmpresa = 0;
    sefaz::TTipoDocumentoConsulta _TipoDocumento = sefaz::tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;
    TF_CEP* _F_CEP = nullptr; // owned by the application, freed with this window
    int v_Height = 0;
    sefaz::TConsultaCadastro consulta_;
};

#pragma once
// TF_CEP: the client of the ERP's own postal-code (CEP) service, a SOAP 1.1
// service. Consulta looks up one CEP and copies the answer into Dados,
// adding the city and the CEP to the address tables when they are missing;
// the window itself, "Pesquisa CEP", searches CEPs by address and lets the
// user pick one.
//
// The service's address and the fixed pieces of the authentication digest
// are installation settings, read from the workstation's environment:
// TALPO_CEP_URL (the service's base address), TALPO_CEP_PREFIXO (two
// digits), TALPO_CEP_SERVICO (one character) and TALPO_CEP_SUFIXO (seven
// digits). Without an address every lookup answers 9 and sends nothing. The
// digest and its pieces never reach a message or an exception.

#include "platform/ui/Forms.h"

#include <chrono>
#include <string>
#include <vector>

namespace platform {
class TClientDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TSpeedButton;
} // namespace platform

// The address the service gives for a CEP.
struct TDadosCEP {
    double IDCidade = 0; // the city's id in talpo_fin.cidade
    std::string CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

// One element of the service's answer (CepStruct).
struct TCepStruct {
    std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

class TF_CEP : public platform::TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TF_CEP"; }

    // Bounded time-outs of the SOAP client; tests shorten them.
    std::chrono::milliseconds ConnectTimeout{10000};
    std::chrono::milliseconds ReadTimeout{30000};

    // The last CEP found.
    TDadosCEP Dados;

    // 0 found (Dados filled), -1 not found, 9 the service was unreachable or
    // failed. Never raises.
    int Consulta(const std::string& pCEP);
    // Shows the search; OK: Consulta of the chosen row's CEP, else -2.
    int Pesquisa();
    void Inicializa();
    // Adds the city and the CEP of Dados to the address tables when missing.
    void SincronizaTabelas();

    // The authentication digest and the session description every request carries.
    std::string HashAutenticacao();
    std::string InformacaoSessao();

    // Components of the search.
    platform::TLabel* lblMunicipio = nullptr;
    platform::TEdit* edtMunicipio = nullptr;
    platform::TLabel* lblUF = nullptr;
    platform::TEdit* edtUF = nullptr;
    platform::TLabel* lblEndereco = nullptr;
    platform::TEdit* edtEndereco = nullptr;
    platform::TLabel* lblBairro = nullptr;
    platform::TEdit* edtBairro = nullptr;
    platform::TLabel* lblLimite = nullptr;
    platform::TEdit* edtLimite = nullptr;
    platform::TSpeedButton* btnLocalizar = nullptr;
    platform::TClientDataSet* cdsCEP = nullptr;
    platform::TDataSource* dsCEP = nullptr;
    platform::TDBGrid* grdCEP = nullptr;
    platform::TSpeedButton* btnOK = nullptr;
    platform::TSpeedButton* btnCancela = nullptr;

    void btnLocalizarClick(platform::TComponent* Sender);
    void btnOKClick(platform::TComponent* Sender);
    void btnCancelaClick(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    // One SOAP call; raises on any failure (connection, fault, unreadable answer).
    std::vector<TCepStruct> Chama(const std::string& operacao,
                                  const std::vector<std::pair<std::string, std::string>>& argumentos);
};

// A CEP of eight digits written with its hyphen ("12345678" -> "12345-678").
std::string CEPComHifen(const std::string& cep);

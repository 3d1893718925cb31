#pragma once
// The postal-code check that the taxpayer-registry dialog runs on the
// registry's CEP. The postal-code window of the ERP's own CEP service plugs in
// here through SetFabricaConsultaCEP; until one is plugged in, every check
// answers that the service cannot be reached (9).

#include <functional>
#include <memory>
#include <string>

namespace platform {
class TComponent;
}

namespace sefaz {

// The address the postal-code service gives for a CEP.
struct TDadosCEP {
    double IDCidade = 0;
    std::string CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

class TConsultaCEP {
public:
    virtual ~TConsultaCEP() = default;
    // 0 found (Dados filled), -1 not found, 9 the service failed. Never raises.
    virtual int Consulta(const std::string& pCEP) = 0;
    virtual const TDadosCEP& Dados() const = 0;
};

// Makes the postal-code check of one registry window; the window owns it.
using TFabricaConsultaCEP = std::function<std::unique_ptr<TConsultaCEP>(platform::TComponent* owner)>;

// Installs the maker (an empty one puts back the unreachable service); returns the previous one.
TFabricaConsultaCEP SetFabricaConsultaCEP(TFabricaConsultaCEP fabrica);
std::unique_ptr<TConsultaCEP> CriaConsultaCEP(platform::TComponent* owner);

} // namespace sefaz

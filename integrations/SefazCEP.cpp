#include "integrations/SefazCEP.h"

#include <utility>

namespace sefaz {

namespace {

class TCEPIndisponivel : public TConsultaCEP {
public:
    int Consulta(const std::string&) override {
        dados_ = {};
        return 9;
    }
    const TDadosCEP& Dados() const override { return dados_; }

private:
    TDadosCEP dados_;
};

TFabricaConsultaCEP& Fabrica() {
    static TFabricaConsultaCEP fabrica;
    return fabrica;
}

} // namespace

TFabricaConsultaCEP SetFabricaConsultaCEP(TFabricaConsultaCEP fabrica) {
    return std::exchange(Fabrica(), std::move(fabrica));
}

std::unique_ptr<TConsultaCEP> CriaConsultaCEP(platform::TComponent* owner) {
    if (Fabrica())
        if (auto consulta = Fabrica()(owner))
            return consulta;
    return std::make_unique<TCEPIndisponivel>();
}

} // namespace sefaz

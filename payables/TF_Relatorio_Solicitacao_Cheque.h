#pragma once
// The cheque request of the selected payable titles: an A4 portrait report
// over the titles with their late charge to today and their discount.

#include "platform/core/Component.h"

#include <vector>

namespace platform {
class TQuery;
namespace report {
class TReport;
}
} // namespace platform

class TF_Relatorio_Solicitacao_Cheque : public platform::TComponent {
public:
    explicit TF_Relatorio_Solicitacao_Cheque(platform::TComponent* owner);
    const char* ClassName() const override { return "TF_Relatorio_Solicitacao_Cheque"; }

    platform::report::TReport* QuickRep1 = nullptr;
    platform::TQuery* Q_Relatorio = nullptr;

    // Points the query at the titles of `chaves` and opens it.
    void AbreTitulos(const std::vector<long long>& chaves);
};

#pragma once
// The receipt of an advance of a cattle purchase order: the same text twice
// on one A4 page ("1ª Via" and "2ª Via", the second marked "Cópia"), the
// amount also in words, upper case, between parentheses.

#include "platform/core/Component.h"
#include "platform/core/Variant.h"

namespace platform {
class TDataSet;
namespace report {
class TReport;
}
} // namespace platform

class TF_RAdiantamentoRecibo : public platform::TComponent {
public:
    // Empresa: the company row (RAZAO_SOCIAL, Filial, Endereço, CIDADE, FAX,
    // CGC, INSCRICAO_ESTADUAL); Ordem: the order list's row; Adiantamento:
    // the advance. The texts are read now.
    TF_RAdiantamentoRecibo(platform::TComponent* owner, const platform::TDataSet& Empresa,
                           const platform::TDataSet& Ordem, const platform::TDataSet& Adiantamento);
    const char* ClassName() const override { return "TF_RAdiantamentoRecibo"; }

    platform::report::TReport* Relatorio = nullptr;

private:
    void Via(double topo, const char* via, bool copia);
    const platform::TDataSet& empresa_;
    const platform::TDataSet& ordem_;
    const platform::TDataSet& adiantamento_;
    platform::Bytes logo_; // loaded once for both copies
};

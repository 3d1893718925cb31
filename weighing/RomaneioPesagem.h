#pragma once
// The weighing list ("romaneio de pesagem") of a slaughter lot on the text
// printer, 66 lines by 90 columns: one row per carcass weighing (two to a line
// in "LAYOUT_A"), the closing lines with "TOTAL GERAL", the tables by species,
// weight classification, typification and quality (or one combined table in
// "LAYOUT_D"), and the summary of all species.
//
// Three printers work on what the order window gives them (its open text
// printer, the focused lot's header row and weighings, the company and its
// first and last weighing key) and neither open nor close the printer:
// ImprimeRomaneioPesagem (the fixed layout), ImprimeRomaneioPesagemLayout (the
// layout of the setting layout_pesagem_carcaca) and
// ImprimeRomaneioPesagemOrdemCompra (its purchase-order variant).
// ImprimeRomaneioPesagemEmail writes the purchase-order variant of any lot
// into a text file (or prints it) on its own datasets, opening and closing
// the printer it receives.

#include "platform/core/Variant.h"

#include <string>

namespace platform {
class TDataSet;
class TRDprint;
} // namespace platform

namespace romaneiopesagem {

// What the order window lends a list while it prints.
struct TDadosOrdemCompra {
    platform::TRDprint* RDprint1 = nullptr;         // open, 66 x 90
    platform::TDataSet* Q_PesagemCarcaca = nullptr; // the focused lot's header row
    platform::TDataSet* Q_Principal = nullptr;      // its weighings (SQLPesagens)
    platform::Variant CodigoEmpresa;                // for the title
    double* primeira_cabeca = nullptr;              // key range of the summaries
    double* ultima_cabeca = nullptr;
};

void ImprimeRomaneioPesagem(TDadosOrdemCompra& Detalhe);
void ImprimeRomaneioPesagemLayout(TDadosOrdemCompra& Detalhe);
void ImprimeRomaneioPesagemOrdemCompra(TDadosOrdemCompra& Detalhe);

void ImprimeRomaneioPesagemEmail(platform::TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                                 const platform::Variant& CodigoEmpresa, double IdLoteAbate);

} // namespace romaneiopesagem

#pragma once
// The slaughter lists ("ROMANEIO DE ABATE") of one slaughter lot on the text
// printer, 66 lines by 90 columns at 12 characters per inch: the carcasses in
// slaughter order with the shrink of each carcass's weight discount, and a
// summary by species, weight class and destination.
//
// ImprimeRomaneioAbate prints gross and net weights of each side and the
// destination; ImprimeRomaneioAbateFaixaPeso, the weight-range variant, gross
// weights only and arrobas in the summary. Both open and close the text
// printer themselves: with Imprimir the print dialog, else the text file
// NomeArquivo. Whatever fails, the printer is closed before the error goes on.

#include <string>

namespace platform {
class TRDprint;
}

namespace romaneioabate {

void ImprimeRomaneioAbate(platform::TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                          double IdLoteAbate);
void ImprimeRomaneioAbateFaixaPeso(platform::TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                                   double IdLoteAbate);

} // namespace romaneioabate

#pragma once
// The weighing report ("RELATORIO DE PESAGENS") of one slaughter lot on the
// text printer, 66 lines by 80 columns: every carcass in two columns of 40
// characters, then the weights by species and grade, the carcasses
// sequestered for condemnation apart.
//
// ImprimeRelatorioPesagens prints on a text printer that its caller has set
// to 66 x 80 and opened, and confirms and closes afterwards.
// ImprimeRelatorioPesagensEmail opens and closes the printer it receives:
// with Imprimir the print dialog, else the text file NomeArquivo; its counts
// have no decimals. Whatever fails, it closes the printer before the error
// goes on.

#include <string>

namespace platform {
class TRDprint;
}

namespace relatoriopesagens {

void ImprimeRelatorioPesagens(platform::TRDprint& RDprint1, double IdLoteAbate);
void ImprimeRelatorioPesagensEmail(platform::TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                                   double IdLoteAbate);

// The row after which the last page's list moves to the right column: its
// left column holds the larger half of the carcasses of that page.
int PontoDivisaoColunas(int n);

} // namespace relatoriopesagens

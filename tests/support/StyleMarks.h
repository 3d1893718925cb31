#pragma once
// The style of each cell of a text-printer line as one mark: "." normal,
// "N" negrito, "E" expandido, "C" comp17, "*" any other combination, " " a
// cell nothing wrote; the cells of the line as the text file writes it.

#include "platform/textprint/RDprint.h"

#include <string>

namespace testsupport {

// The marks of line `line` of page `page`, without the trailing blanks.
inline std::string StyleMarks(const platform::TRDprint& p, int page, int line) {
    using platform::TEstilo;
    std::string marks;
    for (int c = 1; c <= p.ColunasTXT(); ++c) {
        const platform::TCelulaTexto& cell = p.Celula(page, line, c);
        if (cell.chamada == 0) { marks += ' '; continue; }
        switch (cell.estilo) {
        case TEstilo::normal: marks += '.'; break;
        case TEstilo::negrito: marks += 'N'; break;
        case TEstilo::expandido: marks += 'E'; break;
        case TEstilo::comp17: marks += 'C'; break;
        default: marks += '*';
        }
    }
    while (!marks.empty() && marks.back() == ' ') marks.pop_back();
    return marks;
}

} // namespace testsupport

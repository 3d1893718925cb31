#pragma once
// What a reader of a printed report could not read, found in the rendered
// pages with the report engine's own fonts and metrics:
//   - two texts printed one over the other, or so close on one line that
//     they touch ("Agência" against "Conta Corrente"); on a text printer's
//     character grid, two texts that share a cell;
//   - a text that its box cuts ("Categori" for "Categoria").
// The findings come one a line, each naming the page and the printables, so
// a test shows them all at once; none is the empty text. Further statements about a page belong here
// too, so that every report checked gets them.

#include "platform/report/PageModel.h"

#include <string>

namespace testsupport {

std::string DefeitosDeImpressao(const platform::report::TRenderedDocument& documento);

} // namespace testsupport

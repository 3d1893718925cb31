#pragma once
// Gives the order detail the slaughter report window of a lot, which lives
// above the order windows.

namespace relatorioromaneioabate {

void Instala();

} // namespace relatorioromaneioabate

#pragma once
// Gives the order detail the text-printer lists of a lot (weighing lists,
// weighing report, slaughter lists), which live above the order windows.

namespace listaslote {

void Instala();

} // namespace listaslote

#pragma once
// Gives the order detail its settlement statement window, which lives above
// the order windows.

namespace relatorioacerto {

void Instala();

} // namespace relatorioacerto

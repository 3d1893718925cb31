#pragma once
// A folder of the user's temporary folder that only this process's user can
// enter (0700), made fresh for one action and removed with everything in it
// when the holder goes. Files the library writes for a moment go there, so
// nobody else can plant a link or a file under the name the library uses.

#include "platform/core/Variant.h"

#include <string>

namespace u_talpo {

class PastaPrivada {
public:
    PastaPrivada();
    ~PastaPrivada();
    PastaPrivada(const PastaPrivada&) = delete;
    PastaPrivada& operator=(const PastaPrivada&) = delete;

    // The folder, with a trailing "/".
    const std::string& Caminho() const { return caminho_; }
    // Creates `nome` (a plain name, no folder) in the folder, exclusively and
    // without following links, empty and readable only by the user; returns
    // its path.
    std::string CriaArquivo(const std::string& nome) const;
    // The bytes of a file of the folder.
    platform::Bytes LeArquivo(const std::string& caminho) const;

private:
    std::string caminho_;
};

} // namespace u_talpo

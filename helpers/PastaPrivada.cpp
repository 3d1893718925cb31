/*
 * Makes a uniquely named folder, creates and reads files in it, and deletes the whole tree when
 * the object goes. CriaArquivo joins a plain name to the stored path and returns the full path,
 * which is the form LeArquivo takes. Failed system calls raise an Exception with the system's
 * error text, except in the destructor.
 */
#include "helpers/PastaPrivada.h"

#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace u_talpo {

PastaPrivada::PastaPrivada() {
    std::string modelo = DiretorioTemporario() + "talpo-XXXXXX";
    // mkdtemp writes the final name over the six X's, so it needs a writable buffer ending in a
    // null character.
    std::vector<char> nome(modelo.begin(), modelo.end());
    nome.push_back('\0');
    // mkdtemp makes a new folder of mode 0700 under a name nobody held.
    if (!mkdtemp(nome.data()))
        throw Exception("Não foi possível criar a pasta temporária em " + DiretorioTemporario() + ": " +
                        std::strerror(errno));
    caminho_ = std::string(nome.data()) + "/";
}

PastaPrivada::~PastaPrivada() {
    // With an error_code remove_all reports a failed deletion without throwing; an exception
    // leaving a destructor would end the program.
    std::error_code erro;
    std::filesystem::remove_all(caminho_, erro);
}

std::string PastaPrivada::CriaArquivo(const std::string& nome) const {
    if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..")
        throw Exception("Nome de arquivo temporário inválido: " + nome);
    const std::string caminho = caminho_ + nome;
    // O_EXCL makes the call fail when the name exists, so asking twice for the same name raises
    // instead of reusing the file.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw Exception("Não foi possível criar o arquivo " + caminho + ": " + std::strerror(errno));
    ::close(fd);
    return caminho;
}

Bytes PastaPrivada::LeArquivo(const std::string& caminho) const {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw Exception("Não foi possível ler o arquivo " + caminho + ": " + std::strerror(errno));
    Bytes conteudo;
    unsigned char bloco[65536];
    for (;;) {
        const ssize_t lidos = ::read(fd, bloco, sizeof bloco);
        if (lidos < 0) {
            // Saved first, because close may overwrite errno.
            const int erro = errno;
            ::close(fd);
            throw Exception("Não foi possível ler o arquivo " + caminho + ": " + std::strerror(erro));
        }
        if (lidos == 0) break;
        // A read may bring fewer bytes than the block holds, so only the `lidos` bytes are
        // appended.
        conteudo.insert(conteudo.end(), bloco, bloco + lidos);
    }
    ::close(fd);
    return conteudo;
}

} // namespace u_talpo

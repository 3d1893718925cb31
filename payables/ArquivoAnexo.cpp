#include "payables/ArquivoAnexo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"
#include "platform/ui/Forms.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace payables {

namespace {

// Closes a descriptor when it goes out of scope.
class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void Falha(const std::string& o_que, const std::string& caminho) {
    throw Exception("Não foi possível gravar o arquivo " + caminho + ": " + o_que + " (" + std::strerror(errno) + ")");
}

} // namespace

std::string NomeArquivoSeguro(const std::string& nome) {
    const auto barra = nome.find_last_of("/\\");
    const std::string arquivo = barra == std::string::npos ? nome : nome.substr(barra + 1);
    if (arquivo.empty() || arquivo == "." || arquivo == "..") throw Exception("Nome de arquivo inválido!");
    return arquivo;
}

std::string PastaAnexos() {
    const std::string pasta = workstation::TemporaryFolder() + "talpo-anexos-" + std::to_string(::getuid());
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) Falha("pasta", pasta);
    // The folder must be our own directory, not a link and closed to others.
    struct stat info {};
    if (::lstat(pasta.c_str(), &info) != 0) Falha("pasta", pasta);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        errno = EPERM;
        Falha("pasta insegura", pasta);
    }
    return pasta + "/";
}

std::string GravaArquivoAnexo(const std::string& nome, const Bytes& conteudo) {
    const std::string arquivo = NomeArquivoSeguro(nome);
    const std::string pasta = PastaAnexos();
    const Descritor dir(::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) Falha("pasta", pasta);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir.get(), arquivo.c_str(), flags, 0600);
    if (fd < 0 && errno == ELOOP) {
        // A link of that name is removed, never followed; the file takes its place.
        if (::unlinkat(dir.get(), arquivo.c_str(), 0) != 0) Falha("link", pasta + arquivo);
        fd = ::openat(dir.get(), arquivo.c_str(), flags | O_EXCL, 0600);
    }
    const Descritor saida(fd);
    if (saida.get() < 0) Falha("abertura", pasta + arquivo);
    struct stat info {};
    if (::fstat(saida.get(), &info) != 0 || !S_ISREG(info.st_mode)) Falha("não é um arquivo", pasta + arquivo);
    if (::fchmod(saida.get(), 0600) != 0) Falha("permissão", pasta + arquivo);
    size_t escrito = 0;
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(saida.get(), conteudo.data() + escrito, conteudo.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            Falha("escrita", pasta + arquivo);
        }
        escrito += static_cast<size_t>(n);
    }
    return pasta + arquivo;
}

void AbreArquivoAnexo(const std::string& nome, const Bytes& conteudo) {
    Application->Driver().OpenDocument(GravaArquivoAnexo(nome, conteudo));
}

} // namespace payables

/*
 * Turns a stored name and its bytes into a file in the private attachments folder and hands its
 * path to the UI driver to open. The name is cut to its last part first, so it cannot choose
 * another folder.
 */
#include "payables/ArquivoAnexo.h"

#include "platform/core/Exceptions.h"
#include "platform/core/PrivateFiles.h"
#include "platform/ui/Forms.h"

#include <filesystem>

using namespace platform;

namespace payables {

std::string NomeArquivoSeguro(const std::string& nome) {
    // Either separator counts and the last one wins: "a\b/c.pdf" gives "c.pdf", while "a/" gives
    // an empty name, refused below.
    const auto barra = nome.find_last_of("/\\");
    const std::string arquivo = barra == std::string::npos ? nome : nome.substr(barra + 1);
    if (arquivo.empty() || arquivo == "." || arquivo == "..") throw Exception("Nome de arquivo inválido!");
    return arquivo;
}

std::string PastaAnexos() { return MakePrivateFolder(ProcessTemporaryFolder() + "anexos"); }

std::string GravaArquivoAnexo(const std::string& nome, const Bytes& conteudo) {
    const std::string arquivo = NomeArquivoSeguro(nome);
    const std::string pasta = PastaAnexos();
    // Opening a file again writes it anew; whatever holds its name (a link
    // too) is removed, never followed.
    std::error_code semArquivo;
    // With the error_code overload, a name that does not exist yet raises nothing.
    std::filesystem::remove(pasta + arquivo, semArquivo);
    return CreateExclusiveFile(pasta, arquivo, std::string(conteudo.begin(), conteudo.end()));
}

void AbreArquivoAnexo(const std::string& nome, const Bytes& conteudo) {
    Application->Driver().OpenDocument(GravaArquivoAnexo(nome, conteudo));
}

} // namespace payables

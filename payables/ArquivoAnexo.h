#pragma once
// Opening a file stored in the database: its bytes are written into the
// user's private folder of the temporary folder and handed to the program
// associated with its type (through the UI driver, never a shell).

#include "platform/core/Variant.h"

#include <string>

namespace payables {

// The stored name reduced to its file-name part (after the last "/" or "\");
// "", "." and ".." are refused with "Nome de arquivo inválido!".
std::string NomeArquivoSeguro(const std::string& nome);

// The attachments' folder of the process's private temporary folder (0700,
// made without following links, removed when the library is torn down), with
// its trailing "/".
std::string PastaAnexos();

// Writes the bytes under the file's name into that folder (0600, never
// through a link; an existing file of that name is replaced) and answers the path.
std::string GravaArquivoAnexo(const std::string& nome, const platform::Bytes& conteudo);

// Writes the file and opens it.
void AbreArquivoAnexo(const std::string& nome, const platform::Bytes& conteudo);

} // namespace payables

#include "helpers/U_TALPO_Texto.h"

#include "platform/core/Text.h"
#include "platform/core/Workstation.h"

namespace u_talpo {
namespace {

// The markers of one passage name in one state.
struct Marcas {
    std::string abre;
    std::string fecha;
    std::string doisPontos;
};

Marcas Desligado(const std::string& nome) { return {"/*" + nome + "(R)", nome + "(R)*/", "::"}; }
Marcas Ligado(const std::string& nome) { return {"/*" + nome + "(I)*/", "/*" + nome + "(F)*/", ":"}; }

// Rewrites every passage written with the markers `de` into the markers
// `para`. The search for the next passage starts after the one just
// rewritten, so a text whose markers are out of order cannot loop.
std::string TrocaMarcas(std::string texto, const Marcas& de, const Marcas& para) {
    std::string::size_type desde = 0;
    for (;;) {
        const auto inicio = texto.find(de.abre, desde);
        if (inicio == std::string::npos) break;
        const auto fecha = texto.find(de.fecha, inicio);
        if (fecha == std::string::npos) break;
        const auto fim = fecha + de.fecha.size();
        std::string trecho = texto.substr(inicio, fim - inicio);
        trecho = SubstituiTexto(trecho, de.abre, para.abre);
        trecho = SubstituiTexto(trecho, de.fecha, para.fecha);
        trecho = SubstituiTexto(trecho, de.doisPontos, para.doisPontos);
        texto.replace(inicio, fim - inicio, trecho);
        desde = inicio + trecho.size();
    }
    return texto;
}

bool EhLetraOuDigito(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A "ClientName" that names a real remote client: console sessions and
// garbage left by some terminal clients do not.
bool NomeClienteUsavel(const std::string& valor) {
    const std::string nome = platform::Trim(valor);
    return !nome.empty() && nome != "Console" && nome != "MS Sans Serif" && platform::Utf8Length(nome) >= 4 &&
           valor.find('?') == std::string::npos && valor.find("\xC3\xBF") == std::string::npos &&
           valor.find('\xFF') == std::string::npos;
}

} // namespace

std::string SubstituiTexto(const std::string& Texto, const std::string& Antigo, const std::string& Novo) {
    return platform::ReplaceAll(Texto, Antigo, Novo);
}

std::string AtivaTrechoTexto(const std::string& Texto, const std::vector<std::string>& Trechos, bool Ativa) {
    std::string texto = Texto;
    for (const std::string& nome : Trechos)
        texto = Ativa ? TrocaMarcas(texto, Desligado(nome), Ligado(nome))
                      : TrocaMarcas(texto, Ligado(nome), Desligado(nome));
    return texto;
}

bool CaracteresValidos(const std::string& Texto) {
    for (char c : Texto)
        if (!EhLetraOuDigito(c) && c != '-' && c != '.' && c != '_') return false;
    return true;
}

bool EmailValido(const std::string& Email) {
    if (platform::Trim(Email).empty()) return true;
    const auto arroba = Email.find('@');
    if (arroba == std::string::npos) return false;
    const std::string local = Email.substr(0, arroba);
    const std::string dominio = Email.substr(arroba + 1);
    // Lengths in bytes: any character outside ASCII fails CaracteresValidos
    // below, so counting characters instead could not change the verdict.
    if (local.empty() || dominio.size() < 5) return false;
    const auto ponto = dominio.find('.');
    if (ponto == std::string::npos || ponto + 2 >= dominio.size()) return false;
    return CaracteresValidos(local) && CaracteresValidos(dominio);
}

std::string NomeTerminal() {
    namespace ws = platform::workstation;
    const std::string cliente = ws::EnvironmentVariable("ClientName").value_or("");
    return platform::UpperCase(NomeClienteUsavel(cliente) ? platform::Trim(cliente) : ws::ComputerName());
}

} // namespace u_talpo

#include "integrations/MascaraSegredo.h"

#include "platform/core/Text.h"
#include "platform/net/Http.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace integrations {

namespace {

constexpr size_t npos = std::string::npos;

// The characters of the text that a mask replaces.
struct Trecho {
    size_t inicio = 0;
    size_t fim = 0; // one past the last
};

// Names of the JSON members and headers that carry a credential.
bool NomeDeCredencial(const std::string& nome) {
    const std::string minusculo = platform::LowerCase(nome);
    for (const char* palavra :
         {"senha", "password", "passwd", "pwd", "token", "secret", "authorization", "credential", "apikey", "api-key",
          "api_key"})
        if (minusculo.find(palavra) != npos) return true;
    return false;
}

// An authorization scheme that the credential itself follows.
bool EsquemaDeAutorizacao(const std::string& nome) {
    return platform::SameText(nome, "Basic") || platform::SameText(nome, "Bearer");
}

bool CaractereDeNome(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A character that goes on a word, a token or a Base64 text: a secret followed
// by one is only the beginning of some other value.
bool ContinuaValor(char c) {
    return CaractereDeNome(c) || static_cast<unsigned char>(c) >= 0x80 || std::string_view(".~+/=").find(c) != npos;
}

bool Espaco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t PulaEspacos(const std::string& texto, size_t pos) {
    while (pos < texto.size() && Espaco(texto[pos])) ++pos;
    return pos;
}

size_t FimDoNome(const std::string& texto, size_t pos) {
    while (pos < texto.size() && CaractereDeNome(texto[pos])) ++pos;
    return pos;
}

bool EhSegredo(const std::string& valor, const std::vector<std::string>& segredos) {
    return std::find(segredos.begin(), segredos.end(), valor) != segredos.end();
}

// The length of the longest secret that stands whole at `pos`; 0 when none does.
size_t SegredoInteiroEm(const std::string& texto, size_t pos, const std::vector<std::string>& segredos) {
    size_t maior = 0;
    for (const std::string& segredo : segredos) {
        const size_t fim = pos + segredo.size();
        if (segredo.size() > maior && fim <= texto.size() && texto.compare(pos, segredo.size(), segredo) == 0 &&
            (fim == texto.size() || !ContinuaValor(texto[fim])))
            maior = segredo.size();
    }
    return maior;
}

// One past the closing quote of the JSON string that opens at `inicio`; npos
// when none opens there or it does not close on its line.
size_t FimDaString(const std::string& texto, size_t inicio) {
    if (inicio >= texto.size() || texto[inicio] != '"') return npos;
    for (size_t pos = inicio + 1; pos < texto.size(); ++pos) {
        if (texto[pos] == '\\')
            ++pos;
        else if (texto[pos] == '"')
            return pos + 1;
        else if (texto[pos] == '\n')
            return npos;
    }
    return npos;
}

// What a JSON string of the text says, its escapes read; nothing when it is none.
std::optional<std::string> LeString(const std::string& texto, size_t inicio, size_t fim) {
    const std::string_view conteudo = std::string_view(texto).substr(inicio + 1, fim - inicio - 2);
    if (conteudo.find('\\') == npos) return std::string(conteudo);
    const auto valor = nlohmann::json::parse(texto.begin() + inicio, texto.begin() + fim, nullptr, false);
    if (!valor.is_string()) return std::nullopt;
    return valor.get<std::string>();
}

// {"senha":"<secret>"}: the value of a member whose name carries a credential.
std::optional<Trecho> ValorDeMembro(const std::string& texto, size_t pos, const std::vector<std::string>& segredos) {
    // A quote after a backslash belongs to a string; it opens no member (and
    // reading on from each would take a long escaped text over and over).
    if (pos > 0 && texto[pos - 1] == '\\') return std::nullopt;
    const size_t fimNome = FimDaString(texto, pos);
    if (fimNome == npos) return std::nullopt;
    const size_t doisPontos = PulaEspacos(texto, fimNome);
    if (doisPontos >= texto.size() || texto[doisPontos] != ':') return std::nullopt;
    const std::optional<std::string> nome = LeString(texto, pos, fimNome);
    if (!nome || !NomeDeCredencial(*nome)) return std::nullopt;
    const size_t valor = PulaEspacos(texto, doisPontos + 1);
    const size_t fimValor = FimDaString(texto, valor);
    if (fimValor == npos) return std::nullopt;
    const std::optional<std::string> conteudo = LeString(texto, valor, fimValor);
    if (!conteudo || !EhSegredo(*conteudo, segredos)) return std::nullopt;
    return Trecho{valor + 1, fimValor - 1};
}

// "X-Token: <secret>", or a scheme and its credential: "Basic <secret>".
std::optional<Trecho> ValorDeCabecalho(const std::string& texto, size_t pos, const std::vector<std::string>& segredos) {
    if (pos > 0 && CaractereDeNome(texto[pos - 1])) return std::nullopt; // inside a word
    const size_t fimNome = FimDoNome(texto, pos);
    if (fimNome == pos || fimNome == texto.size()) return std::nullopt;
    size_t valor = npos;
    if (texto[fimNome] == ':' && NomeDeCredencial(texto.substr(pos, fimNome - pos)))
        valor = PulaEspacos(texto, fimNome + 1);
    else if (Espaco(texto[fimNome]) && EsquemaDeAutorizacao(texto.substr(pos, fimNome - pos)))
        valor = PulaEspacos(texto, fimNome);
    if (valor == npos) return std::nullopt;
    const size_t tamanho = SegredoInteiroEm(texto, valor, segredos);
    if (tamanho == 0) return std::nullopt;
    return Trecho{valor, valor + tamanho};
}

// "https://user:<secret>@host": the password of a URL's user info, also where
// a JSON text writes the slashes escaped ("https:\/\/...").
std::optional<Trecho> SenhaDeUrl(const std::string& texto, size_t pos, const std::vector<std::string>& segredos) {
    size_t inicio = npos;
    for (const std::string_view separador : {std::string_view("://"), std::string_view(R"(:\/\/)")})
        if (texto.compare(pos, separador.size(), separador) == 0) inicio = pos + separador.size();
    if (inicio == npos) return std::nullopt;
    const size_t fim = std::min(texto.find_first_of("/?#\"'<>\\ \t\r\n", inicio), texto.size());
    if (fim == inicio) return std::nullopt;
    const size_t arroba = texto.rfind('@', fim - 1);
    if (arroba == npos || arroba < inicio) return std::nullopt;
    const size_t doisPontos = texto.find(':', inicio);
    if (doisPontos >= arroba) return std::nullopt;
    const std::string senha = texto.substr(doisPontos + 1, arroba - doisPontos - 1);
    if (senha.empty() || (!EhSegredo(senha, segredos) && !EhSegredo(platform::net::UrlDecode(senha), segredos)))
        return std::nullopt;
    return Trecho{doisPontos + 1, arroba};
}

} // namespace

std::string MascaraSegredos(const std::string& texto, const std::vector<std::string>& segredos) {
    std::vector<std::string> validos;
    std::copy_if(segredos.begin(), segredos.end(), std::back_inserter(validos),
                 [](const std::string& segredo) { return !segredo.empty(); });
    if (validos.empty()) return texto;

    // The result is built beside the text, and the reading goes on after each
    // credential it masked: no mask is ever read again.
    std::string resultado;
    size_t copiado = 0;
    for (size_t pos = 0; pos < texto.size();) {
        std::optional<Trecho> trecho = ValorDeMembro(texto, pos, validos);
        if (!trecho) trecho = ValorDeCabecalho(texto, pos, validos);
        if (!trecho) trecho = SenhaDeUrl(texto, pos, validos);
        if (!trecho) {
            ++pos;
            continue;
        }
        resultado.append(texto, copiado, trecho->inicio - copiado);
        resultado += kMascaraSegredo;
        pos = copiado = trecho->fim;
    }
    resultado.append(texto, copiado, npos);
    return resultado;
}

} // namespace integrations
